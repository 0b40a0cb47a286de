/*
 * Chart series. TCustomChartSeries holds the legend flag, title, identifier and style bits, the
 * last two streamed as extra properties. TChartSeries owns its points (X and Y lists plus optional
 * colours and labels), its marks, an optional function and its links to sources and dependants.
 * Adding, deleting, clearing or changing points calls NotifyDependents, which has each dependant
 * copy, delete, clear or rebuild according to its recalc options. FMainValues and FPositionValues
 * point at Y and X, swapped by SetHorizontalOrientation, and choose the list that AddValue,
 * stacking, sorting and text formatting use. Streamed source names are resolved in Loaded.
 */
#include "chart/core/chartseries.h"

#include "chart/core/axispanel.h"
#include "chart/core/serieslegend.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/seriessamples.h"
#include "chart/core/teedatetimestep.h"
#include "chart/core/teefunction.h"
#include "chart/core/teepalette.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/writer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr const char* DefaultValueFormat = "#,##0.###";
constexpr const char* DefaultPercentFormat = "##0.## %";
constexpr unsigned StyleBits = 0x3F;

// A format is written only when it differs from the default.
bool ValueFormatStored(const TChartSeries& S)
{
    return S.ValueFormat() != DefaultValueFormat;
}

bool PercentFormatStored(const TChartSeries& S)
{
    return S.PercentFormat() != DefaultPercentFormat;
}

} // namespace

void PublishChartSeries()
{
    static const bool Done = [] {
        PublishChartValueList();
        PublishSeriesMarks();
        RegisterEnumeration<THorizAxis>(
            {"aTopAxis", "aBottomAxis", "aBothHorizAxis", "aCustomHorizAxis"});
        RegisterEnumeration<TVertAxis>(
            {"aLeftAxis", "aRightAxis", "aBothVertAxis", "aCustomVertAxis"});
        using C = TCustomChartSeries;
        TPublished<C>()
            .Property("Active", &C::Active, &C::SetActive)
            .Default(true)
            .Property("ShowInLegend", &C::ShowInLegend, &C::SetShowInLegend)
            .Default(true)
            .Property("Title", &C::Title, &C::SetTitle);
        using S = TChartSeries;
        TPublished<S>()
            .Property("ColorEachPoint", &S::ColorEachPoint, &S::SetColorEachPoint)
            .Default(false)
            .Property("ColorSource", &S::ColorSource, &S::SetColorSource)
            .Property("Cursor", &S::Cursor, &S::SetCursor)
            .Default(0)
            .Property("Depth", &S::Depth, &S::SetDepth)
            .Default(-1)
            .Property("HorizAxis", &S::HorizAxis, &S::SetHorizAxis)
            .Default(aBottomAxis)
            .Property("Marks", &S::Marks, &S::SetMarks)
            .Property("DataSource", &S::DataSource, &S::SetDataSource)
            .Property("PercentFormat", &S::PercentFormat, &S::SetPercentFormat)
            .Stored(&PercentFormatStored)
            .Property("SeriesColor", &S::SeriesColor, &S::SetSeriesColor, "TColor")
            .Default(clTeeSeriesColor)
            .Property("ValueFormat", &S::ValueFormat, &S::SetValueFormat)
            .Stored(&ValueFormatStored)
            .Property("VertAxis", &S::VertAxis, &S::SetVertAxis)
            .Default(aLeftAxis)
            .Property("XLabelsSource", &S::XLabelsSource, &S::SetXLabelsSource)
            .Property("XValues", &S::XValues, &S::SetXValues)
            .Property("YValues", &S::YValues, &S::SetYValues);
        return true;
    }();
    (void)Done;
}

// TCustomChartSeries

TCustomChartSeries::TCustomChartSeries(TComponent* AOwner) : TCustomChartElement(AOwner) {}

TCustomChartSeries::~TCustomChartSeries() = default;

void TCustomChartSeries::Assign(const TPersistent* Source)
{
    if (auto Other = dynamic_cast<const TCustomChartSeries*>(Source)) {
        FShowInLegend = Other->FShowInLegend;
        FTitle = Other->FTitle;
        FIdentifier = Other->FIdentifier;
        FStyle = Other->FStyle;
    }
    TCustomChartElement::Assign(Source);
}

void TCustomChartSeries::SetActive(bool Value)
{
    if (Active() == Value)
        return;
    TCustomChartElement::SetActive(Value);
    BroadcastSeriesEvent(5);
}

void TCustomChartSeries::SetTitle(const std::string& Value)
{
    if (FTitle == Value)
        return;
    FTitle = Value;
    InvalidateChart();
    BroadcastSeriesEvent(2);
}

void TCustomChartSeries::GetHorizMargins(int& Left, int& Right)
{
    Left = 0;
    Right = 0;
}

void TCustomChartSeries::GetVertMargins(int& Top, int& Bottom)
{
    Top = 0;
    Bottom = 0;
}

void TCustomChartSeries::Removed()
{
    TCustomChartElement::SetParentChart(nullptr);
}

void TCustomChartSeries::DefineProperties(TFiler* Filer)
{
    TCustomChartElement::DefineProperties(Filer);
    Filer->DefineProperty(
        "Identifier", [this](TReader* Reader) { FIdentifier = Reader->ReadString(); },
        [this](TWriter* Writer) { Writer->WriteString(FIdentifier); }, !FIdentifier.empty());
    // Only the low six bits are kept, when writing and when reading; Style is written only when
    // they are not all zero. Bits is taken when DefineProperties runs.
    const unsigned Bits = static_cast<unsigned>(FStyle.Bits()) & StyleBits;
    Filer->DefineProperty(
        "Style",
        [this](TReader* Reader) {
            FStyle = TChartSeriesStyle::FromBits(static_cast<unsigned>(Reader->ReadInteger()) &
                                                 StyleBits);
        },
        [Bits](TWriter* Writer) { Writer->WriteInteger(Bits); }, Bits != 0);
}

// TChartSeries

TChartSeries::TChartSeries(TComponent* AOwner)
    : TCustomChartSeries(AOwner), FPoints(std::make_unique<TSeriesPoints>(this)),
      FLinks(this, [this] { FSourceGone = true; }), FValueFormat(DefaultValueFormat),
      FPercentFormat(DefaultPercentFormat), FMarks(std::make_unique<TSeriesMarks>(this))
{
    // Publishing runs first, then the main and position lists are set from the point lists.
    PublishChartSeries();
    FMainValues = FPoints->YValues();
    FPositionValues = FPoints->XValues();
}

TChartSeries::~TChartSeries()
{
    // The function pointer and the function's parent are cleared before the delete, so during it
    // neither side points at the other.
    Destroying();
    if (TTeeFunction* Function = FFunction) {
        FFunction = nullptr;
        Function->FParent = nullptr;
        delete Function;
    }
    // Sources and dependants hear of this series' end through their references; the chart
    // through SetParentChart, while this is still a series.
    SetParentChart(static_cast<TChartElementParent*>(nullptr));
    // Points are discarded last, after the chart is detached.
    FPoints->Discard();
}

void TChartSeries::RepaintWhenActive()
{
    if (Active())
        RepaintChart();
}

void TChartSeries::CheckPointIndex(int Index) const
{
    // For an empty series the message reads "0 to -1".
    if (Index < 0 || Index >= Count())
        throw ChartException("Series Delete: ValueIndex " + std::to_string(Index) +
                             " out of bounds (0 to " + std::to_string(Count() - 1) + ").");
}

void TChartSeries::SetSeriesColor(TColor Value)
{
    if (FSeriesColor == Value)
        return;
    Recolour(Value);
    InvalidateChart();
    BroadcastSeriesEvent(3);
}

void TChartSeries::SetColorEachPoint(bool Value)
{
    if (FColorEachPoint == Value)
        return;
    FColorEachPoint = Value;
    // Turning ColorEachPoint off drops stored per-point colours; turning it back on does not
    // restore them.
    if (!Value)
        FPoints->DropColors();
    InvalidateChart();
}

void TChartSeries::SetColorSource(const std::string& Value)
{
    if (FColorSource == Value)
        return;
    FColorSource = Value;
    // Changing a source-related name refreshes the data from the source.
    RefreshFromSource();
}

void TChartSeries::SetXLabelsSource(const std::string& Value)
{
    if (FXLabelsSource == Value)
        return;
    FXLabelsSource = Value;
    RefreshFromSource();
}

void TChartSeries::SetHorizAxis(THorizAxis Value)
{
    if (FHorizAxis == Value)
        return;
    FHorizAxis = Value;
    RecalcAxes();
    InvalidateChart();
}

void TChartSeries::SetVertAxis(TVertAxis Value)
{
    if (FVertAxis == Value)
        return;
    FVertAxis = Value;
    RecalcAxes();
    InvalidateChart();
}

void TChartSeries::SetCustomHorizAxis(TChartAxis* Value)
{
    FCustomHorizAxis = Value;
    // A null axis falls back to the bottom axis; SetCustomVertAxis likewise falls back to the left
    // one.
    FHorizAxis = Value != nullptr ? aCustomHorizAxis : aBottomAxis;
    RecalcAxes();
    InvalidateChart();
}

void TChartSeries::SetCustomVertAxis(TChartAxis* Value)
{
    FCustomVertAxis = Value;
    FVertAxis = Value != nullptr ? aCustomVertAxis : aLeftAxis;
    RecalcAxes();
    InvalidateChart();
}

void TChartSeries::SetMarks(TSeriesMarks* Value)
{
    // The given marks are copied in; this series keeps its own.
    FMarks->Assign(Value);
}

void TChartSeries::SetXValues(TChartValueList* Value)
{
    XValues()->Assign(Value);
    RepaintChart();
}

void TChartSeries::SetYValues(TChartValueList* Value)
{
    YValues()->Assign(Value);
    RepaintChart();
}

void TChartSeries::SetFixedDepthOrder(int Value)
{
    if (FDrawing.FixedDepthOrder() == Value)
        return;
    FDrawing.SetFixedDepthOrder(Value);
    InvalidateChart();
}

void TChartSeries::SetHorizontalOrientation()
{
    // X becomes the main list, so AddValue then puts the value on X and the count on Y.
    FMainValues = XValues();
    FPositionValues = YValues();
    FVerticalValues = false;
}

void TChartSeries::SetFunction(TTeeFunction* Value)
{
    if (FFunction == Value)
        return;
    // The old function is deleted before the new one is linked; the series then owns Value and
    // refreshes from its source.
    if (TTeeFunction* Old = FFunction) {
        FFunction = nullptr;
        Old->FParent = nullptr;
        delete Old;
    }
    if (Value != nullptr) {
        Value->LinkParent(this);
        FreeNotification(Value);
    }
    FFunction = Value;
    RefreshFromSource();
}

void TChartSeries::ReleaseFunction(TTeeFunction* Function)
{
    // Only the current function is released, and it is not deleted.
    if (FFunction != Function)
        return;
    FFunction = nullptr;
    RemoveFreeNotification(Function);
}

void TChartSeries::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    TCustomChartSeries::GetChildren(Proc, Root);
    if (FFunction != nullptr)
        Proc(FFunction);
}

// Point access

TColor TChartSeries::GetPointColor(int Index) const
{
    // Colour order: an explicit stored colour, then the palette by index when ColorEachPoint is
    // set (a negative index uses entry 0), then the series colour.
    const TColor Stored = FPoints->StoredColor(Index);
    if (Stored != clTeeSeriesColor)
        return Stored;
    if (FColorEachPoint)
        return DefaultPaletteColor(std::max(0, Index));
    return FSeriesColor;
}

std::string TChartSeries::GetPointLabel(int Index) const
{
    return FPoints->Label(Index);
}

double TChartSeries::GetXValue(int Index) const
{
    return XValues()->Value(Index);
}

double TChartSeries::GetYValue(int Index) const
{
    return YValues()->Value(Index);
}

double TChartSeries::GetStackingValue(int Index) const
{
    // Stacking and primary values both come from the main list, whichever orientation is set.
    return FMainValues->Value(Index);
}

double TChartSeries::GetPrimaryValue(int Index) const
{
    return FMainValues->Value(Index);
}

void TChartSeries::SetPointColor(int Index, TColor Color)
{
    // Repaints only when SetColor reports a change.
    if (FPoints->SetColor(Index, Color))
        RepaintChart();
}

void TChartSeries::SetPointLabel(int Index, const std::string& Text)
{
    FPoints->SetLabel(Index, Text);
    RepaintChart();
}

double TChartSeries::HighestX() const
{
    return XValues()->MaxValue();
}

double TChartSeries::HighestY() const
{
    return YValues()->MaxValue();
}

double TChartSeries::LowestX() const
{
    return XValues()->MinValue();
}

double TChartSeries::LowestY() const
{
    return YValues()->MinValue();
}

TChartValueList* TChartSeries::FindValueList(const std::string& Name) const
{
    // Searches lists past the first two (X and Y) by case-insensitive name; no match gives the Y
    // list.
    for (int I = 2; I < FValueLists.Count(); ++I) {
        TChartValueList* List = FValueLists.GetValueList(I);
        if (SameText(List->Name(), Name))
            return List;
    }
    return YValues();
}

// Adding and removing

int TChartSeries::AddPoint(double X, double Y, const std::string& Label, TColor Color)
{
    // Pending values are set before OnBeforeAdd so the handler can read them; a false answer adds
    // nothing and returns -1.
    XValues()->SetPendingValue(X);
    YValues()->SetPendingValue(Y);
    if (OnBeforeAdd && !OnBeforeAdd(this))
        return -1;
    const int Index = FPoints->Add(X, Y, Label, Color);
    PointAdded(Index);
    return Index;
}

int TChartSeries::AddValue(double Value, const std::string& Label, TColor Color)
{
    // The other coordinate is the current count, so values line up as 0, 1, 2: a third AddValue(7)
    // on a vertical series adds (2, 7).
    if (FMainValues == YValues())
        return AddPoint(XValues()->Count(), Value, Label, Color);
    return AddPoint(Value, YValues()->Count(), Label, Color);
}

int TChartSeries::AddNullValue(const std::string& Label)
{
    // A null value is a zero carrying the null-point colour.
    return AddValue(0, Label, clTeeNullPoint);
}

int TChartSeries::AddNullPoint(double X, double Y, const std::string& Label)
{
    return AddPoint(X, Y, Label, clTeeNullPoint);
}

void TChartSeries::PointAdded(int Index)
{
    if (OnAfterAdd)
        OnAfterAdd(this, Index);
    NotifyDependents(1, Index);
    RepaintWhenActive();
}

void TChartSeries::DeletePoint(int Index)
{
    // The index is checked before anything is removed; mark positions are deleted in step so
    // indexes stay aligned.
    CheckPointIndex(Index);
    FPoints->Delete(Index);
    FMarks->Positions()->Delete(Index);
    NotifyDependents(2, Index);
    RepaintWhenActive();
}

void TChartSeries::DiscardPoints()
{
    // Discarding neither notifies nor repaints; Clear adds both.
    FPoints->Discard();
    FMarks->Positions()->Clear();
}

void TChartSeries::Clear()
{
    DiscardPoints();
    if (OnClearValues)
        OnClearValues(this);
    NotifyDependents(0, 0);
    // No repaint while the series is being destroyed.
    if (Active() && !ComponentState().Contains(csDestroying))
        RepaintChart();
}

void TChartSeries::ExchangePoints(int Index1, int Index2)
{
    // Indexes are not checked here and nothing repaints; dependants with rOnModify rebuild.
    FPoints->Exchange(Index1, Index2);
    FMarks->Positions()->Exchange(Index1, Index2);
    NotifyDependents(ValuesModifiedEvent, Index1);
}

void TChartSeries::SourcePointDeleted(TChartSeries* Source, int Index)
{
    (void)Source;
    DeletePoint(Index);
}

// Dependants and sources

void TChartSeries::NotifyDependents(int Event, int Index)
{
    // A chain that leads back (joined without the checks) is told once round, not for ever.
    if (FLinks.UpdateCount() > 0 || FNotifying || !FLinks.HasDependants())
        return;
    // FNotifying is reset by Reset's destructor on every exit, including an exception from a
    // dependant.
    FNotifying = true;
    struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
    } Reset{FNotifying};
    for (TChartSeries* Dependant : FLinks.Dependants()) {
        // One being freed is told nothing: only its component part is left.
        if (Dependant->ComponentState().Contains(csDestroying))
            continue;
        const TSeriesRecalcOptions Options = Dependant->RecalcOptions();
        const bool NoFunction = Dependant->FunctionType() == nullptr;
        // Event 0 clears, 1 copies the new point, 2 deletes the same index (both only without a
        // function), 3 always rebuilds, and ValuesModifiedEvent rebuilds when rOnModify is set.
        switch (Event) {
        case 0:
            if (Options.Contains(rOnClear))
                Dependant->Clear();
            break;
        case 1:
            if (Options.Contains(rOnInsert) && NoFunction)
                Dependant->AddPointFrom(this, Index);
            break;
        case 2:
            if (Options.Contains(rOnDelete) && NoFunction)
                Dependant->SourcePointDeleted(this, Index);
            break;
        case 3:
            Dependant->RebuildFromSeries(this);
            break;
        case ValuesModifiedEvent:
            if (Options.Contains(rOnModify))
                Dependant->RebuildFromSeries(this);
            break;
        default:
            break;
        }
    }
}

void TChartSeries::EndUpdate()
{
    // Only when FLinks.EndUpdate returns true do dependants rebuild in full and the broadcast go
    // out.
    if (!FLinks.EndUpdate())
        return;
    NotifyDependents(3, 0);
    BroadcastSeriesEvent(6);
}

int TChartSeries::CopyValuesFrom(TChartSeries* Source, int Index)
{
    // Values are swapped when the orientations differ, so the source's main value stays main here.
    double X = Source->XValues()->Value(Index);
    double Y = Source->YValues()->Value(Index);
    if (Source->VerticalValues() != FVerticalValues)
        std::swap(X, Y);
    // X's AddValue returns the index the point takes; Y and the extra lists are inserted at that
    // same index, and extra lists the source lacks get 0.
    const int New = XValues()->AddValue(X);
    YValues()->InsertValue(New, Y);
    for (int I = 2; I < FValueLists.Count(); ++I) {
        const double V =
            I < Source->FValueLists.Count() ? Source->FValueLists.GetValueList(I)->Value(Index) : 0;
        FValueLists.GetValueList(I)->InsertValue(New, V);
    }
    return New;
}

void TChartSeries::AddPointFrom(TChartSeries* Source, int Index)
{
    const int New = CopyValuesFrom(Source, Index);
    const auto* Colors = Source->PointColors();
    // When the source has no colour for the index, a placeholder is inserted if this series keeps
    // colours, so the colour list stays aligned with the points; labels are handled the same way.
    if (Colors != nullptr && static_cast<std::size_t>(Index) < Colors->size())
        FPoints->InsertColor(New, (*Colors)[static_cast<std::size_t>(Index)]);
    else if (FPoints->HasColors())
        FPoints->InsertColor(New, clTeeSeriesColor);
    if (static_cast<std::size_t>(Index) < Source->PointLabels().size())
        FPoints->InsertLabel(New, Source->PointLabels()[static_cast<std::size_t>(Index)]);
    else if (!FPoints->Labels().empty())
        FPoints->InsertLabel(New, {});
    PointAdded(New);
}

void TChartSeries::RebuildFromSeries(TChartSeries* Source)
{
    // Skipped unless Source is a valid source; the update bracket means dependants hear a single
    // event 3 at the end, even when an exception is rethrown.
    if (!IsValidSourceOf(Source))
        return;
    BeginUpdate();
    try {
        Clear();
        if (FFunction != nullptr) {
            // With a function, the date-time flags are copied and the function recomputes; without
            // one, every source point is copied.
            XValues()->SetDateTime(Source->XValues()->DateTime());
            YValues()->SetDateTime(Source->YValues()->DateTime());
            FFunction->RecomputeFrom(Source);
        } else {
            for (int I = 0; I < Source->Count(); ++I)
                AddPointFrom(Source, I);
        }
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TChartSeries::AddSource(TComponent* Source)
{
    // Only a newly linked source counts; a series source also takes this series as its dependant.
    if (!FLinks.AddSource(Source))
        return;
    if (auto Series = dynamic_cast<TChartSeries*>(Source))
        Series->AddDependentSeries(this);
}

void TChartSeries::RemoveSource(TComponent* Source)
{
    if (auto Series = dynamic_cast<TChartSeries*>(Source))
        Series->RemoveDependentSeries(this);
    FLinks.RemoveSource(Source);
}

void TChartSeries::UnlinkSources()
{
    for (TComponent* Source : FLinks.Sources())
        if (auto Series = dynamic_cast<TChartSeries*>(Source))
            Series->RemoveDependentSeries(this);
    FLinks.ClearSources();
}

void TChartSeries::Notification(TComponent* AComponent, TOperation Operation)
{
    // The inherited step releases the references to a freed source; this reacts afterwards.
    TCustomChartSeries::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // FSourceGone is set by the links' callback when a source is freed; the data source is then
    // cleared, unless this series is itself being destroyed.
    if (FSourceGone) {
        FSourceGone = false;
        if (!ComponentState().Contains(csDestroying))
            SetDataSource(nullptr);
    }
}

// Texts

std::string TChartSeries::ValueText(double Value) const
{
    // A date-time main list uses a format that PickDateTimeFormatForStep derives from the value
    // itself.
    if (FMainValues->DateTime())
        return FormatDateTime(PickDateTimeFormatForStep(Value), Value);
    return FormatFloat(FValueFormat, Value);
}

void TChartSeries::GetLegendItemText(int Line, TLegendTextStyle Style, std::string& Text)
{
    Text = SeriesLegendText(this, LegendItemToPoint(Line), Style);
}

std::string TChartSeries::PercentText(int Index, bool WithTotal)
{
    return SeriesPercentText(this, Index, WithTotal, FMarks->MultiLine());
}

std::string TChartSeries::GetMarkText(int Index)
{
    // Legend text is built only for the legend mark style; OnGetMarkText may then rewrite the
    // result.
    std::string Text =
        SeriesMarkText(this, Index, FMarks->Style(), FMarks->MultiLine(),
                       FMarks->Style() == smsLegend ? LegendTextForMark(Index) : std::string());
    if (OnGetMarkText)
        OnGetMarkText(this, Index, Text);
    return Text;
}

void TChartSeries::DrawMark(int Index, const std::string& Text, TSeriesMarkPosition* Position)
{
    // A mark the user moved stays where it was put; others keep inside the plot, clear of other
    // series' marks, or give way.
    std::string Shown = Text;
    const TSeriesMarkPosition* Stored = FMarks->Positions()->Get(Index);
    TCustomAxisPanel* Chart = ParentChart();
    // When PlaceMark refuses a mark that was not placed by hand, its stored position is forgotten
    // and nothing is drawn.
    if (Chart != nullptr && (Stored == nullptr || !Stored->Custom) &&
        !Chart->PlaceMark(this, Shown, *Position)) {
        FMarks->Positions()->Forget(Index);
        return;
    }
    FMarks->DrawItem(Index, GetPointColor(Index), Position, Shown);
}

// Samples

void TChartSeries::FillSampleValues(int NumValues)
{
    // Fewer than one value throws before anything is cleared; Clear runs outside the update
    // bracket, so its notification goes out on its own.
    if (NumValues < 1)
        throw ChartException("FillSampleValues NumValues must be > 0");
    Clear();
    BeginUpdate();
    try {
        RandSeed = static_cast<std::uint32_t>(Random(7774444));
        AddSampleValues(NumValues);
        SortByOrderedList();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TChartSeries::AddSampleValues(int NumValues)
{
    const TSampleBounds Bounds = SampleBounds(NumValues);
    for (const TSamplePoint& P : RandomSamplePoints(NumValues, Bounds)) {
        // A vertical series takes the samples as they are; a horizontal one swaps them.
        if (FVerticalValues)
            AddPoint(P.X, P.Y);
        else
            AddPoint(P.Y, P.X);
    }
}

void TChartSeries::SortByOrderedList()
{
    // Sorting happens only with an order set; afterwards the position list is renumbered 0, 1, 2
    // so the sorted points sit at consecutive positions.
    if (FMainValues->Order() == loNone)
        return;
    FMainValues->SortByOrder();
    FPositionValues->FillWithIndexes();
    RepaintChart();
}

void TChartSeries::ListGalleryStyles(const std::function<void(const std::string&)>& Callback)
{
    Callback("Normal");
}

void TChartSeries::DoAfterDrawValues()
{
    if (AfterDrawValues)
        AfterDrawValues(this);
}

void TChartSeries::DoBeforeDrawValues()
{
    if (BeforeDrawValues)
        BeforeDrawValues(this);
}

void TChartSeries::DrawAllValues()
{
    // Each visible index is drawn in the order DrawValuesAscending gives.
    FDrawing.ForEachVisible(DrawValuesAscending(), [this](int I) { DrawValue(I); });
}

// Assign and streams

void TChartSeries::Assign(const TPersistent* Source)
{
    auto Other = dynamic_cast<const TChartSeries*>(Source);
    // From anything other than a series, only the base part is copied.
    if (Other == nullptr) {
        TCustomChartSeries::Assign(Source);
        return;
    }
    TCustomChartSeries::Assign(Source);
    // The data source is dropped before copying; X and Y swap when the orientations differ.
    SetDataSource(nullptr);
    if (Other->FVerticalValues == FVerticalValues) {
        XValues()->Assign(Other->XValues());
        YValues()->Assign(Other->YValues());
    } else {
        XValues()->Assign(Other->YValues());
        YValues()->Assign(Other->XValues());
    }
    FXLabelsSource = Other->FXLabelsSource;
    FColorSource = Other->FColorSource;
    for (int I = 2; I < std::min(FValueLists.Count(), Other->FValueLists.Count()); ++I)
        FValueLists.GetValueList(I)->Assign(Other->FValueLists.GetValueList(I));
    // A function is cloned only when this series has none, created from its class with this
    // series' owner.
    if (FFunction == nullptr && Other->FFunction != nullptr) {
        auto* Copy = dynamic_cast<TTeeFunction*>(Other->FFunction->ClassType()->Create(Owner()));
        if (Copy != nullptr) {
            Copy->Assign(Other->FFunction);
            SetFunction(Copy);
        }
    }
    // Sources are shared when the other series has any; otherwise, outside design time, the points
    // are rebuilt and colours and labels copied by index.
    if (Other->DataSource() != nullptr) {
        for (TComponent* S : Other->DataSources())
            AddSource(S);
    } else if (!Other->ComponentState().Contains(csDesigning)) {
        auto* From = const_cast<TChartSeries*>(Other);
        RebuildFromSeries(From);
        if (From->PointColors() == nullptr)
            FPoints->ClearColors();
        else
            for (int I = 0; I < Count(); ++I)
                FPoints->SetColor(I, From->Points()->StoredColor(I));
        for (int I = 0; I < Count(); ++I)
            FPoints->SetLabel(I, From->PointLabel(I));
    }
    FMarks->Assign(Other->FMarks.get());
    Recolour(Other->FSeriesColor);
    FColorEachPoint = Other->FColorEachPoint;
    FValueFormat = Other->FValueFormat;
    FPercentFormat = Other->FPercentFormat;
    FHorizAxis = Other->FHorizAxis;
    FVertAxis = Other->FVertAxis;
    FLinks.SetRecalcOptions(Other->RecalcOptions());
    FCursor = Other->FCursor;
    FDepth = Other->FDepth;
    // Axes are recomputed and the data refreshed after all fields are copied.
    RecalcAxes();
    RefreshFromSource();
}

void TChartSeries::ReadDataSources(TReader* Reader)
{
    std::vector<std::string> Names;
    Reader->ReadListBegin();
    while (!Reader->EndOfList())
        Names.push_back(Reader->ReadString());
    Reader->ReadListEnd();
    // Names are only kept here; Loaded resolves them once the owner's components have been read.
    FLinks.SetPendingNames(std::move(Names));
}

void TChartSeries::WriteDataSources(TWriter* Writer)
{
    Writer->WriteListBegin();
    for (TComponent* Source : FLinks.Sources())
        Writer->WriteString(Source->Name());
    Writer->WriteListEnd();
}

void TChartSeries::Loaded()
{
    TCustomChartSeries::Loaded();
    // Pending names replace the current sources; names not found under the owner are skipped, the
    // list is then cleared, and the data is refreshed in either case.
    if (FLinks.HasPendingNames()) {
        UnlinkSources();
        TComponent* Root = Owner();
        for (const std::string& Name : *FLinks.PendingNames()) {
            TComponent* Source = Root != nullptr ? Root->FindComponent(Name) : nullptr;
            if (Source != nullptr)
                AddSource(Source);
        }
        FLinks.ClearPendingNames();
    }
    RefreshFromSource();
}
