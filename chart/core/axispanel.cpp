/*
 * Runs a chart panel that owns five standard axes, custom axes, a series list and tools, and lays
 * out and paints one frame per InternalDraw call. Each frame's layout runs in a fixed order: depth
 * order, walls, axis rectangle, series bands, then series margins. That sequence repeats while the
 * legend or the 3D depth gives way, or once more if logarithmic labels outgrew their room.
 * Painting then goes walls, axes behind the series, the series (grouped where they share a depth),
 * axes in front, titles, legend, zoom and tools. FDrawing holds off Invalidate for the whole
 * frame, FDepthMost is reset each frame and may be lowered by DepthGivesWay for CalcSize3D, and
 * FDepthGroups is filled only while the series are drawn. Paging narrows the axis limits to the
 * points of the current page.
 */
#include "chart/core/axispanel.h"

#include "chart/core/axispaneldraw.h"
#include "chart/core/axispanelprint.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartseries.h"
#include "chart/core/seriesmarks.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stringlist.h"
#include "platform/ui/printers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

void PublishAxisPanel()
{
    // The static's initializer runs once per process, and the language makes that first run
    // thread-safe, so many panels register the published properties only once. A Default value
    // marks what a stream leaves out.
    static const bool Done = [] {
        // A stream of a panel names its axes' classes.
        RegisterChartAxisClasses();
        using P = TCustomAxisPanel;
        TPublished<P>()
            .Property("AxisBehind", &P::AxisBehind, &P::SetAxisBehind)
            .Default(true)
            .Property("AxisVisible", &P::AxisVisible, &P::SetAxisVisible)
            .Default(true)
            .Property("BottomAxis", &P::BottomAxis, &P::SetBottomAxis)
            .Property("ClipPoints", &P::ClipPoints, &P::SetClipPoints)
            .Default(true)
            .Property("CustomAxes", &P::CustomAxes, &P::SetCustomAxes)
            .Stored(&P::IsCustomAxesStored)
            .Property("DepthAxis", &P::DepthAxis, &P::SetDepthAxis)
            .Property("LeftAxis", &P::LeftAxis, &P::SetLeftAxis)
            .Property("MaxPointsPerPage", &P::MaxPointsPerPage, &P::SetMaxPointsPerPage)
            .Default(0)
            .Property("Page", &P::Page, &P::SetPage)
            .Default(1)
            .Property("RightAxis", &P::RightAxis, &P::SetRightAxis)
            .Property("ScaleLastPage", &P::ScaleLastPage, &P::SetScaleLastPage)
            .Default(true)
            .Property("TopAxis", &P::TopAxis, &P::SetTopAxis)
            .Property("View3DWalls", &P::View3DWalls, &P::SetView3DWalls)
            .Default(true)
            .Field("OnBeforeDrawAxes", &P::OnBeforeDrawAxes)
            .Field("OnBeforeDrawChart", &P::OnBeforeDrawChart)
            .Field("OnBeforeDrawSeries", &P::OnBeforeDrawSeries)
            .Field("OnPageChange", &P::OnPageChange);
        return true;
    }();
    (void)Done;
}

void Fire(const TNotifyEvent& Event, TObject* Sender)
{
    // Events that were never assigned are skipped.
    if (Event)
        Event(Sender);
}

} // namespace

TCustomAxisPanel::TCustomAxisPanel(TComponent* AOwner)
    : TCustomTeePanelExtended(AOwner), FAxes(std::make_unique<TChartAxes>()),
      FCustomAxes(std::make_unique<TChartCustomAxes>(this)),
      FSeriesList(std::make_unique<TChartSeriesList>(this)), FTools(std::make_unique<TChartTools>())
{
    // Registration comes before the axes are built, so streaming can find the axis classes.
    PublishAxisPanel();
    FBottomAxis = new TChartAxis(FCustomAxes.get());
    FBottomAxis->SetHorizontal(true);
    FTopAxis = new TChartAxis(FCustomAxes.get());
    FTopAxis->SetHorizontal(true);
    FTopAxis->SetOtherSide(true);
    FLeftAxis = new TChartAxis(FCustomAxes.get());
    // Setting both the angle and its default makes the rotated title the axis' own default. The
    // right axis gets the same treatment at 270.
    FLeftAxis->Title()->SetAngle(90);
    FLeftAxis->Title()->SetDefaultAngle(90);
    FRightAxis = new TChartAxis(FCustomAxes.get());
    FRightAxis->Title()->SetAngle(270);
    FRightAxis->Title()->SetDefaultAngle(270);
    FRightAxis->SetOtherSide(true);
    FDepthAxis = new TChartDepthAxis(FCustomAxes.get());
    // The top, right and depth axes stand on the other side of the plot.
    FDepthAxis->SetOtherSide(true);
}

TCustomAxisPanel::~TCustomAxisPanel()
{
    // The series go first, while the series list, axes and tools they may reach still exist.
    // FreeAllSeries itself walks FSeriesList, so it must run before that list is reset.
    FreeAllSeries();
    FAxes->Clear();
    FAxes.reset();
    FCustomAxes.reset();
    FSeriesList.reset();
    // A tool freed here tells its owner, whose other components (this chart among them) look at
    // the list: it must still be there.
    FTools->Clear();
    FTools.reset();
}

void TCustomAxisPanel::Assign(const TPersistent* Source)
{
    // Panel fields are copied only from another axis panel; the base class always assigns. The
    // source's page is passed as its own limit, so it is not checked against this chart's page
    // count.
    if (const auto* P = dynamic_cast<const TCustomAxisPanel*>(Source)) {
        FAxisBehind = P->FAxisBehind;
        FAxisVisible = P->FAxisVisible;
        FBottomAxis->Assign(P->FBottomAxis);
        FTopAxis->Assign(P->FTopAxis);
        FLeftAxis->Assign(P->FLeftAxis);
        FRightAxis->Assign(P->FRightAxis);
        FDepthAxis->Assign(P->FDepthAxis);
        FClipPoints = P->FClipPoints;
        FCustomAxes->Assign(P->FCustomAxes.get());
        FPaging.SetMaxPointsPerPage(P->MaxPointsPerPage());
        FPaging.SetPage(P->Page(), P->Page());
        FPaging.SetScaleLastPage(P->ScaleLastPage());
        FView3DWalls = P->FView3DWalls;
    }
    TCustomTeePanelExtended::Assign(Source);
}

void TCustomAxisPanel::SetCustomAxes(TChartCustomAxes* Value)
{
    // Each of these setters copies into the object the panel already owns rather than replacing
    // it, so the pointers given out stay valid.
    FCustomAxes->Assign(Value);
}

void TCustomAxisPanel::SetBottomAxis(TChartAxis* Value)
{
    FBottomAxis->Assign(Value);
}

void TCustomAxisPanel::SetTopAxis(TChartAxis* Value)
{
    FTopAxis->Assign(Value);
}

void TCustomAxisPanel::SetLeftAxis(TChartAxis* Value)
{
    FLeftAxis->Assign(Value);
}

void TCustomAxisPanel::SetRightAxis(TChartAxis* Value)
{
    FRightAxis->Assign(Value);
}

void TCustomAxisPanel::SetDepthAxis(TChartDepthAxis* Value)
{
    FDepthAxis->Assign(Value);
}

namespace {

bool Change(bool& Field, bool Value)
{
    // Reports whether the field changed, so the setters below repaint only on a real change.
    if (Field == Value)
        return false;
    Field = Value;
    return true;
}

} // namespace

void TCustomAxisPanel::SetAxisBehind(bool Value)
{
    if (Change(FAxisBehind, Value))
        Invalidate();
}

void TCustomAxisPanel::SetAxisVisible(bool Value)
{
    if (Change(FAxisVisible, Value))
        Invalidate();
}

void TCustomAxisPanel::SetClipPoints(bool Value)
{
    if (Change(FClipPoints, Value))
        Invalidate();
}

void TCustomAxisPanel::SetView3DWalls(bool Value)
{
    if (Change(FView3DWalls, Value))
        Invalidate();
}

bool TCustomAxisPanel::IsCustomAxesStored() const
{
    // Custom axes are streamed only when there is at least one.
    return FCustomAxes->Count() > 0;
}

// Series.

void TCustomAxisPanel::BroadcastSeriesEvent(Byte Code, TCustomChartSeries* Series)
{
    // The codes used in this file are 0 for an added series, 1 for a removed one, and 4 with a
    // null series after a swap.
    TTeeSeriesEvent Event;
    Event.Event = Code;
    Event.Series = Series;
    BroadcastEvent(&Event);
}

void TCustomAxisPanel::AddSeries(TChartSeries* Series)
{
    // A series already listed is ignored, so adding twice does nothing.
    if (FSeriesList->IndexOfSeries(Series) >= 0)
        return;
    if (Series->ParentChart() != this)
        Series->SetParentChart(this);
    // SetParentChart may have re-entered AddSeries and listed the series already; without this
    // check it would be listed twice.
    if (FSeriesList->IndexOfSeries(Series) >= 0)
        return; // SetParentChart came back here
    // The order of steps is: the series hears it is added, is listed, hears it is listed, then
    // listeners are told and the chart repaints.
    Series->Added();
    FSeriesList->Add(Series);
    FSeriesList->Listed(Series);
    BroadcastSeriesEvent(0, Series);
    Invalidate();
}

void TCustomAxisPanel::RemoveSeries(TChartSeries* Series)
{
    // A series not in the list is ignored.
    const int Index = FSeriesList->IndexOfSeries(Series);
    if (Index < 0)
        return;
    Series->Removed();
    FSeriesList->Delete(Index);
    FSeriesList->Unlisted(Series);
    BroadcastSeriesEvent(1, Series);
    Invalidate();
}

void TCustomAxisPanel::FreeAllSeries(const std::function<bool(TChartSeries*)>& Kind)
{
    // The walk runs from the end because freed series leave the list. Freeing one may also take
    // others with it, hence the bound check.
    for (int i = FSeriesList->Count() - 1; i >= 0; --i) {
        if (i >= FSeriesList->Count())
            continue;
        TChartSeries* S = FSeriesList->Series(i);
        // An empty Kind frees every series; otherwise only the series it accepts are freed.
        if (Kind && !Kind(S))
            continue;
        S->SetParentChart(static_cast<TCustomAxisPanel*>(nullptr));
        // A series told of this chart's removal from its owner has let go of the chart already,
        // so leaving it did not take it off the list.
        const int Left = FSeriesList->IndexOfSeries(S);
        if (Left >= 0) {
            FSeriesList->Delete(Left);
            FSeriesList->Unlisted(S);
        }
        delete S;
    }
}

void TCustomAxisPanel::SwapSeries(int Index1, int Index2)
{
    TChartSeries* A = FSeriesList->Series(Index1);
    TChartSeries* B = FSeriesList->Series(Index2);
    FSeriesList->Exchange(Index1, Index2);
    // When both series share an owner, their component indexes are swapped too, so streamed order
    // follows the new list order.
    if (A->Owner() && A->Owner() == B->Owner()) {
        const int IA = A->ComponentIndex();
        const int IB = B->ComponentIndex();
        A->SetComponentIndex(IB);
        B->SetComponentIndex(IA);
    }
    BroadcastSeriesEvent(4, nullptr);
    Invalidate();
}

TColor TCustomAxisPanel::GetFreeSeriesColor(bool CheckBackground)
{
    // The list picks the colour, and this panel's IsFreeSeriesColor decides which colours are
    // still free.
    return TChartSeriesList::FreeSeriesColor(
        [&](TColor C) { return IsFreeSeriesColor(C, CheckBackground); });
}

std::string TCustomAxisPanel::SeriesTitleForLegendLine(int Line, bool ActiveOnly) const
{
    TChartSeries* S = SeriesForLegendLine(Line, ActiveOnly);
    return S ? SeriesDisplayName(S) : std::string();
}

std::string TCustomAxisPanel::SeriesDisplayName(const TChartSeries* Series) const
{
    // The title is tried first, then the component name, then "Series " with the list index. For
    // example, the third series with neither gives "Series 2"; a series outside the list gives
    // "Series -1".
    if (!Series->Title().empty())
        return Series->Title();
    if (!Series->Name().empty())
        return Series->Name();
    return "Series " + std::to_string(FSeriesList->IndexOfSeries(Series));
}

void TCustomAxisPanel::FillSeriesTitles(TStrings* Strings) const
{
    // Internal series are left out, and each title carries its series as the attached object.
    for (int i = 0; i < SeriesCount(); ++i)
        if (!Series(i)->InternalSeries())
            Strings->AddObject(SeriesDisplayName(Series(i)), Series(i));
}

void TCustomAxisPanel::CheckCircularSource(TChartSeries* Series, TChartSeries* Candidate) const
{
    // Bounded by the number of series: a chain longer than that has gone round already.
    std::vector<TChartSeries*> Pending{Candidate};
    std::vector<TChartSeries*> Seen;
    while (!Pending.empty()) {
        TChartSeries* C = Pending.back();
        Pending.pop_back();
        if (std::find(Seen.begin(), Seen.end(), C) != Seen.end())
            continue;
        Seen.push_back(C);
        const std::vector<TComponent*> Sources = C->DataSources();
        if (Sources.empty())
            continue;
        // Only the first data source is compared with Series. Reaching it means Series would feed
        // itself.
        if (C->DataSource() == Series)
            throw ChartException("Circular Series dependences are not allowed");
        if (dynamic_cast<TChartSeries*>(C->DataSource()) == nullptr)
            continue;
        for (TComponent* Source : Sources)
            if (auto* Next = dynamic_cast<TChartSeries*>(Source))
                Pending.push_back(Next);
    }
}

bool TCustomAxisPanel::IsValidDataSource(TChartSeries* Series, TComponent* Source) const
{
    auto* S = dynamic_cast<TChartSeries*>(Source);
    // A valid source must be a series, must not be Series itself, and must be accepted by Series.
    return S && S != Series && Series->IsValidSourceOf(S);
}

void TCustomAxisPanel::CheckDatasource(TChartSeries* Series)
{
    // While loading, sources may not be read yet, so nothing is rebuilt.
    if (Series->ComponentState().Contains(csLoading))
        return;
    if (auto* Source = dynamic_cast<TChartSeries*>(Series->DataSource()))
        Series->RebuildFromSeries(Source);
}

// Axis services.

bool TCustomAxisPanel::AxisIsShown(TChartAxis* Axis)
{
    // The master switch and the axis' own flag come first. The depth axis then shows only in 3D,
    // and any other axis shows when a series needs it.
    if (!FAxisVisible || !Axis->Visible())
        return false;
    if (Axis == FDepthAxis)
        return View3D();
    return FSeriesList->AxisShownBySeries(Axis);
}

double TCustomAxisPanel::SeriesLimitForAxis(TChartAxis* Axis, bool Lowest, bool AlongX)
{
    if (Axis->IsDepthAxis()) {
        // A depth axis with value labels spans the active series' Z values; with no active series
        // it returns 0.
        if (Axis->EffectiveLabelStyle() == talValue) {
            bool Found = false;
            double Result = 0;
            for (int i = 0; i < SeriesCount(); ++i) {
                TChartSeries* S = Series(i);
                if (!S->Active())
                    continue;
                const double V = Lowest ? S->LowestZ() : S->HighestZ();
                Result = !Found ? V : Lowest ? std::min(Result, V) : std::max(Result, V);
                Found = true;
            }
            return Result;
        }
        // A text depth axis puts each band on an integer, half a band either side. For example,
        // FMaxDepthOrder 2 gives -0.5 to 2.5.
        return Lowest ? -0.5 : FMaxDepthOrder + 0.5;
    }
    TChartSeries* S = FirstSeriesForAxis(Axis);
    // Positions run along X for a series whose values are vertical. Without a series, X is taken
    // as the positions' direction.
    const bool AlongPositions = S ? (S->VerticalValues() == AlongX) : AlongX;
    // With paging on, the positions axis covers only the current page's points, First to Last, and
    // an empty series gives 0.
    if (FPaging.MaxPointsPerPage() > 0 && AlongPositions) {
        if (!S || S->Count() == 0)
            return 0;
        int First = 0, Last = 0;
        FPaging.PageRange(S->Count(), First, Last);
        const TChartValueList* Values = AlongX ? S->XValues() : S->YValues();
        return FPaging.PageLimit(Values->Value(First), Values->Value(Last), First, Last, Lowest);
    }
    return FSeriesList->SeriesLimit(Axis, Lowest, AlongX);
}

int TCustomAxisPanel::MultiLineTextWidth(const std::string& Text, int& Lines) const
{
    // Lines is reset first, so empty text reports 0 lines and width 0.
    Lines = 0;
    if (Text.empty())
        return 0;
    int Widest = 0;
    std::string::size_type At = 0;
    for (;;) {
        // Lines split at each CR, and an LF right after it is skipped. For example, "ab\r\ncde"
        // gives 2 lines, and the width of the wider one is returned. A trailing CR adds an empty
        // last line.
        const std::string::size_type End = Text.find('\r', At);
        const std::string Line =
            Text.substr(At, End == std::string::npos ? std::string::npos : End - At);
        ++Lines;
        Widest = std::max(Widest, ChartCanvas()->TextWidth(Line));
        if (End == std::string::npos)
            break;
        At = End + 1;
        if (At < Text.size() && Text[At] == '\n')
            ++At;
    }
    return Widest;
}

int TCustomAxisPanel::MaxLabelTextWidth()
{
    // Every point label of every series is measured, active or not; the line count is dropped.
    int Widest = 0;
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* S = Series(i);
        for (int j = 0; j < S->Count(); ++j) {
            int Lines = 0;
            Widest = std::max(Widest, MultiLineTextWidth(S->PointLabel(j), Lines));
        }
    }
    return Widest;
}

int TCustomAxisPanel::MaxMarkTextWidth()
{
    // Only active series count here.
    int Widest = 0;
    for (int i = 0; i < SeriesCount(); ++i)
        if (Series(i)->Active())
            Widest = std::max(Widest, Series(i)->MaxMarkWidth());
    return Widest;
}

double TCustomAxisPanel::DepthSlope() const
{
    // An orthogonal view rises by the tangent of its angle per pixel of depth, close to 1 at 45
    // degrees. Any other view uses 1.
    return View3DOptions()->Orthogonal() ? std::tan(View3DOptions()->OrthoAngle() * M_PI / 180.0)
                                         : 1.0;
}

bool TCustomAxisPanel::DepthGivesWay(const TRect& Chart)
{
    // Only an orthogonal view takes the depth's room from the plot.
    if (!View3D() || !View3DOptions()->Orthogonal() || FSeriesDepth <= 0)
        return false;
    // The plot lacks what it is short of its quarter; one the axes left no room at all lacks at
    // least what the chart is short of it less the depth. The bands' depth gives that back.
    const TRect Panel = ChartBounds();
    const TRect Plot = ChartRect();
    int Wide = Plot.Width();
    int High = Plot.Height();
    if (Wide <= 0 || High <= 0 || Plot.Left < Chart.Left || Plot.Top < Chart.Top ||
        Plot.Right > Chart.Right || Plot.Bottom > Chart.Bottom) {
        Wide = Chart.Width() - std::abs(Width3D());
        High = Chart.Height() - std::abs(Height3D());
    }
    const int Bands = std::max(1, FMaxDepthOrder + 1);
    const double Slope = std::fabs(DepthSlope());
    int Depth = FSeriesDepth;
    // Worked example: a 400-wide panel needs 100. A plot 80 wide lacks 20; with Width3D 60 and 3
    // bands, the depth per band becomes (60 - 20) / 3 = 13. The shortfall is taken from all bands
    // at once.
    const int LackX = (Panel.Width() + 3) / 4 - Wide;
    if (LackX > 0)
        Depth = std::min(Depth, std::max(0, std::abs(Width3D()) - LackX) / Bands);
    const int LackY = (Panel.Height() + 3) / 4 - High;
    // Vertically, the rise left per band is turned back into depth through the slope.
    if (LackY > 0 && FSeriesHeight3D != 0 && Slope > 0) {
        const int Rise = std::max(0, std::abs(Height3D()) - LackY) / Bands;
        Depth = std::min(Depth, static_cast<int>(Rise / Slope));
    }
    // When the depth does not shrink, it returns false and the layout is not redone. Otherwise
    // FDepthMost caps CalcSize3D on the next pass.
    if (Depth >= FSeriesDepth)
        return false;
    FDepthMost = Depth;
    return true;
}

int TCustomAxisPanel::CalcSize3D()
{
    // Flat charts have no depth at all, and the function returns 0 bands.
    if (!View3D()) {
        FSeriesDepth = 0;
        FSeriesHeight3D = 0;
        SetWidth3D(0);
        SetHeight3D(0);
        return 0;
    }
    // Rounds to the nearest integer, clamps to the int range, and gives 0 for NaN or infinity.
    auto Nearest = [](double V) {
        if (!std::isfinite(V))
            return 0;
        return static_cast<int>(std::clamp(std::nearbyint(V), -2147483647.0, 2147483647.0));
    };
    // Chart3DPercent is read in tenths of a percent of the width: a width of 600 at 15 gives 9. A
    // perspective view doubles it.
    FSeriesDepth = Nearest(ChartWidth() * Chart3DPercent() * 0.001);
    if (!View3DOptions()->Orthogonal())
        FSeriesDepth *= 2;
    const double K = DepthSlope();
    // Steep orthogonal angles shrink the depth, so its rise stays near the unsteepened size.
    if (K > 1)
        FSeriesDepth = Nearest(FSeriesDepth / K);
    // Less only where the plot would otherwise fall below its quarter of the panel.
    if (FDepthMost >= 0)
        FSeriesDepth = std::min(FSeriesDepth, FDepthMost);
    // The totals are per-band sizes times the band count. For example, 9 pixels at 45 degrees with
    // 2 bands gives 18 by 18.
    FSeriesHeight3D = Nearest(K * FSeriesDepth);
    const int Bands = std::max(1, FMaxDepthOrder + 1);
    SetHeight3D(Bands * FSeriesHeight3D);
    SetWidth3D(Bands * FSeriesDepth);
    return Bands;
}

// Paging.

void TCustomAxisPanel::BroadcastChangePage()
{
    TChartChangePage Event;
    BroadcastEvent(&Event);
}

void TCustomAxisPanel::SetPage(int Value)
{
    // FPaging refuses a page it does not accept, and a refused page changes nothing. An accepted
    // one repaints, tells listeners, then fires OnPageChange, in that order.
    if (!FPaging.SetPage(Value, NumPages()))
        return;
    Invalidate();
    BroadcastChangePage();
    Fire(OnPageChange, this);
}

void TCustomAxisPanel::SetMaxPointsPerPage(int Value)
{
    // A smaller page count pulls the current page back to the last page. SetPage then broadcasts
    // on its own before the broadcast below.
    const bool Changed = FPaging.SetMaxPointsPerPage(Value);
    if (Changed)
        Invalidate();
    if (NumPages() < Page())
        SetPage(NumPages());
    if (Changed)
        BroadcastChangePage();
}

void TCustomAxisPanel::SetScaleLastPage(bool Value)
{
    if (FPaging.SetScaleLastPage(Value))
        Invalidate();
}

int TCustomAxisPanel::NumPages() const
{
    // With paging off or no series there is one page.
    if (FPaging.MaxPointsPerPage() < 1 || SeriesCount() == 0)
        return 1;
    TChartSeries* First = Series(0);
    // The first series' orientation picks which axis pair carries positions. The pair with the
    // most pages wins.
    const bool Vertical = First->VerticalValues();
    TChartAxis* A = Vertical ? FTopAxis : FLeftAxis;
    TChartAxis* B = Vertical ? FBottomAxis : FRightAxis;
    return std::max(FPaging.PagesFor(FSeriesList->MaxPointCountForAxis(A)),
                    FPaging.PagesFor(FSeriesList->MaxPointCountForAxis(B)));
}

void TCustomAxisPanel::PrintPageRange(int FromPage, int ToPage)
{
    // The printing helper switches pages and prints through these callbacks, which all act on this
    // panel.
    TPageRangeJob Job;
    Job.Title = Name();
    Job.NumPages = [this] { return NumPages(); };
    Job.Page = [this] { return Page(); };
    Job.SetPage = [this](int P) { SetPage(P); };
    Job.PrinterRect = [this] { return MarginsToPrinterRect(); };
    Job.PrintInRect = [this](const TRect& R) { PrintInRect(R); };
    ::PrintPageRange(Printer(), Job, FromPage, ToPage);
}

// Drawing.

void TCustomAxisPanel::ChangeNotify()
{
    // Any change of an owned part repaints, subject to the drawing guard in Invalidate.
    Invalidate();
}

void TCustomAxisPanel::Invalidate()
{
    // A setter called by a drawing event asks for nothing: this frame already shows it.
    if (FDrawing)
        return;
    TCustomTeePanelExtended::Invalidate();
}

void TCustomAxisPanel::CalcDepthOrder()
{
    // A flat chart keeps every series at depth order 0.
    FMaxDepthOrder = 0;
    if (View3D()) {
        FMaxDepthOrder = -1;
        for (int i = 0; i < SeriesCount(); ++i)
            if (Series(i)->Active())
                Series(i)->AssignDepthOrder();
    }
    // In 3D each active series' order is mirrored against FMaxDepthOrder. For example, orders 0, 1
    // and 2 with a maximum of 2 become 2, 1 and 0.
    for (int i = 0; i < SeriesCount(); ++i)
        if (Series(i)->Active())
            Series(i)->SetDepthOrder(View3D() ? FMaxDepthOrder - Series(i)->DepthOrder() : 0);
}

void TCustomAxisPanel::CalcAxisRect()
{
    // Limits and pixel extents are refreshed before any axis reserves its space, because label
    // sizes depend on them.
    for (int i = 0; i < FAxes->Count(); ++i)
        FAxes->Items(i)->RecalcMinMax();
    for (int i = 0; i < FAxes->Count(); ++i)
        FAxes->Items(i)->ComputePixelExtent();
    const TRect Whole = ChartRect();
    TRect Start = Whole;
    // A value label at the end of the bottom or top axis stands centred on its tick: the plot
    // gives up the room it reaches past the chart's edge, up to a quarter of its width (a wider
    // label is moved inside instead). A narrower plot may change the labels: measured again.
    for (int Pass = 0;; ++Pass) {
        TRect Rect = Start;
        FPlotSqueezed = false;
        for (int i = 0; i < FAxes->Count(); ++i) {
            TChartAxis* A = FAxes->Items(i);
            if (!AxisIsShown(A))
                continue;
            TRect Copy = Rect;
            // Each shown axis trims a copy of the rectangle, and the plot keeps only what every
            // axis leaves. The i < 5 flag is set for the first five axes of the list.
            A->ReserveAxisSpace(Copy, i < 5);
            TRect Both;
            if (!IntersectRect(Both, Rect, Copy)) {
                Both = TRect{Rect.Left, Rect.Top, Rect.Left, Rect.Top};
                FPlotSqueezed = true; // the labels leave the plot nothing
            }
            Rect = Both;
        }
        SetChartRect(Rect);
        for (int i = 0; i < FAxes->Count(); ++i)
            FAxes->Items(i)->ComputePixelExtent();
        // There are at most three passes. Perspective views keep the first result.
        if (Pass == 2 || FPlotSqueezed || (View3D() && !View3DOptions()->Orthogonal()))
            break;
        ChartCanvas()->SetProjectionCentre(Width3D(), Rect);
        int Left = 0;
        int Right = 0;
        for (TChartAxis* A : {FBottomAxis, FTopAxis}) {
            if (!AxisIsShown(A))
                continue;
            const auto [L, R] = A->LabelsOverhang();
            Left = std::max(Left, L);
            Right = std::max(Right, R);
        }
        // Given is the room already taken from both sides in earlier passes, widened to 64 bits
        // against overflow.
        const std::int64_t Given =
            std::int64_t{Start.Left} - Whole.Left + Whole.Right - Start.Right;
        // Worked example: a plot 400 wide with Given 0, overhanging 12 on the left and 20 on the
        // right, gives 32, which does not exceed 100. The next pass starts 12 and 20 narrower.
        if (Left + Right == 0 || Given + Left + Right > (Rect.Width() + Given) / 4)
            break;
        Start.Left += Left;
        Start.Right -= Right;
    }
}

void TCustomAxisPanel::CalcSeriesBands()
{
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* S = Series(i);
        if (!S->Active())
            continue;
        // Bands follow depth order. With a depth of 9, order 2 spans 18 to 27, or 18 plus the
        // series' own Depth when that is not -1.
        const int Start = FSeriesDepth * S->DepthOrder();
        const int End = S->Depth() == -1 ? Start + FSeriesDepth : Start + S->Depth();
        S->SetDepthBand(Start, End);
        // Marks stand at the middle of their series' band.
        S->Marks()->SetZPosition(S->MiddleZ());
    }
}

void TCustomAxisPanel::CalcSeriesMargins()
{
    TChartAxis* List[] = {FBottomAxis, FTopAxis, FLeftAxis, FRightAxis};
    // Only the four flat axes widen their scale for margins.
    for (TChartAxis* A : List) {
        int Low = 0, High = 0;
        // The largest margin among the active series using the axis is kept, and only at ends the
        // axis picks itself.
        for (int i = 0; i < SeriesCount(); ++i) {
            TChartSeries* S = Series(i);
            if (!S->Active() || !S->UsesAxis(A))
                continue;
            int L = 0, H = 0;
            if (A->Horizontal()) {
                S->GetHorizMargins(L, H);
                if (A->AutomaticMinimum())
                    Low = std::max(Low, L);
                if (A->AutomaticMaximum())
                    High = std::max(High, H);
            } else {
                // A vertical axis starts at its top: the top margin is its low pixel end, where
                // the maximum stands.
                S->GetVertMargins(L, H);
                if (A->AutomaticMaximum())
                    Low = std::max(Low, L);
                if (A->AutomaticMinimum())
                    High = std::max(High, H);
            }
        }
        // Margins that together reach the axis' length leave the plot nothing, which counts as
        // squeezed, like labels that fill it.
        if (AxisIsShown(A) && std::int64_t{Low} + High >= A->SizePixels())
            FPlotSqueezed = true;
        A->WidenScaleForMargins(Low, High);
    }
}

void TCustomAxisPanel::DrawAxes()
{
    // OnBeforeDrawAxes fires before anything is drawn, and the label boxes of the last drawing are
    // cleared.
    Fire(OnBeforeDrawAxes, this);
    FAxisLabelBoxes.clear();
    for (int i = 0; i < FAxes->Count(); ++i)
        if (AxisIsShown(FAxes->Items(i)))
            FAxes->Items(i)->DrawAxis(true, false);
    // Under the series, the grid lines leave the walls' frames whole.
    if (AxisBehind())
        DrawWallFrames();
    // The lines over every axis' marks: another axis' tick or grid line never cuts one.
    for (int i = 0; i < FAxes->Count(); ++i)
        if (AxisIsShown(FAxes->Items(i)))
            FAxes->Items(i)->DrawAxisLine();
}

const TCustomAxisPanel::TDepthGroup* TCustomAxisPanel::DepthGroup(int Depth) const
{
    // Returns null when no series stands at that depth.
    const auto Found = FDepthGroups.find(Depth);
    return Found != FDepthGroups.end() ? &Found->second : nullptr;
}

bool TCustomAxisPanel::ClipsSeries(const TChartSeries* Series) const
{
    // Clipping needs all three: a series drawn against axes, ClipPoints on, and clipping allowed.
    return Series->NeedsAxes() && FClipPoints && ClippingAllowed();
}

bool TCustomAxisPanel::ClipBarWithinAxisLines(const TChartSeries* Series, const TRect& Bar)
{
    // Only flat charts clip bars to the axis lines. A bar inside the plot sets no clip and returns
    // false.
    if (View3D() || !ClipsSeries(Series))
        return false;
    const TRect Plot = ChartRect();
    const bool Above = Bar.Top < Plot.Top;
    const bool Below = Bar.Bottom > Plot.Bottom;
    const bool Before = Bar.Left < Plot.Left;
    const bool After = Bar.Right > Plot.Right;
    if (!Above && !Below && !Before && !After)
        return false;
    // The widest shown axis line on an edge; a pen of width W is centred on its pixel, covering
    // W / 2 pixels before it and (W - 1) / 2 after it.
    const auto LineWidth = [this](bool Horizontal, int Pixel) {
        int Width = 0;
        for (int i = 0; i < FAxes->Count(); ++i) {
            TChartAxis* A = FAxes->Items(i);
            if (!A->IsDepthAxis() && A->Horizontal() == Horizontal && A->AxisPixel() == Pixel &&
                A->Axis()->Visible() && AxisIsShown(A))
                Width = std::max(Width, A->Axis()->Width());
        }
        return Width;
    };
    // As ClipSeries' box, each edge passed moved in by the line's pixels inside the plot.
    TRect R = Plot;
    ++R.Bottom;
    if (Above)
        R.Top += std::max(LineWidth(true, Plot.Top) - 1, 0) / 2;
    else if (Series->OutlinesOnPlotTop())
        --R.Top;
    if (Below)
        R.Bottom -= LineWidth(true, Plot.Bottom) / 2;
    if (Before)
        R.Left += std::max(LineWidth(false, Plot.Left) - 1, 0) / 2;
    if (After)
        R.Right -= LineWidth(false, Plot.Right) / 2;
    ChartCanvas()->ClipBox3D(R, 0, Width3D());
    return true;
}

void TCustomAxisPanel::ClipSeries(TChartSeries* Series)
{
    if (!ClipsSeries(Series))
        return;
    TRect R = ChartRect();
    // The clip reaches one row further down than the plot's rectangle.
    ++R.Bottom;
    // Flat, the clip keeps inside the plot's frame; an outline on the top row is drawn over it.
    if (!View3D() && Series->OutlinesOnPlotTop())
        --R.Top;
    ChartCanvas()->ClipBox3D(R, 0, Width3D());
}

void TCustomAxisPanel::DrawSeriesMarks(TChartSeries* Series)
{
    // Empty series and hidden marks draw nothing.
    if (Series->Count() == 0 || !Series->Marks()->Visible())
        return;
    const bool Clip = Series->Marks()->Clip() && ClippingAllowed();
    if (Clip)
        ClipSeries(Series);
    Series->DrawMarks();
    // The clip is released only where ClipSeries set one: the mark clip flag and the series'
    // clipping rules must both hold.
    if (Clip && Series->NeedsAxes() && FClipPoints)
        ChartCanvas()->ReleaseClip();
}

void TCustomAxisPanel::DrawSeries(TChartSeries* S)
{
    // A series alone draws its values, then its marks, between the before and after hooks, and
    // nothing when no value is visible.
    const bool Shared = View3D() && S->SharesDepthWithOther();
    if (!Shared) {
        S->CalcVisibleRange();
        if (S->FirstVisible() < 0)
            return;
        S->DoBeforeDrawValues();
        ClipSeries(S);
        S->DrawAllValues();
        if (S->NeedsAxes() && FClipPoints && ClippingAllowed())
            ChartCanvas()->ReleaseClip();
        DrawSeriesMarks(S);
        S->DoAfterDrawValues();
        return;
    }
    // Series sharing a depth are drawn together, by the group's first member only; the others
    // return here.
    if (!S->FirstInDepthGroup())
        return;
    std::vector<TChartSeries*> Group;
    // The group recorded for this frame is used when present. Otherwise the active series at this
    // depth from S onward make it up.
    if (const TDepthGroup* Known = FDepthGroupsKnown ? DepthGroup(S->DepthPosition()) : nullptr) {
        Group = Known->Members; // S is the first of them
    } else {
        const int From = FSeriesList->IndexOfSeries(S);
        for (int i = From; i < SeriesCount(); ++i) {
            TChartSeries* M = Series(i);
            if (M->Active() && M->DepthPosition() == S->DepthPosition())
                Group.push_back(M);
        }
    }
    std::vector<TDepthMember> Members;
    for (TChartSeries* M : Group) {
        M->CalcVisibleRange();
        Members.push_back({M->Count(), M->FirstVisible(), M->LastVisible()});
        if (M->Count() > 0)
            M->DoBeforeDrawValues();
    }
    ClipSeries(S);
    // DepthGroupOrder interleaves the members' values, with one value of one member per step, in
    // the order S and the members ask for.
    for (const TDepthStep& Step : DepthGroupOrder(
             Members, S->DrawValuesAscending(),
             [S](int Index) { return S->DrawSeriesAscendingAt(Index); },
             [&Group](int M, int Index) {
                 return Group[static_cast<std::size_t>(M)]->DrawsFirstAt(Index);
             }))
        Group[static_cast<std::size_t>(Step.Member)]->DrawValue(Step.Index);
    if (S->NeedsAxes() && FClipPoints && ClippingAllowed())
        ChartCanvas()->ReleaseClip();
    // Marks and after-draw hooks run only for members with a visible value.
    for (TChartSeries* M : Group)
        if (M->FirstVisible() >= 0) {
            DrawSeriesMarks(M);
            M->DoAfterDrawValues();
        }
}

void TCustomAxisPanel::InternalDraw(const TRect& Rect)
{
    // FDrawing is set for the whole frame and cleared on any exit, exceptions included.
    struct TDrawingFlag {
        bool& Flag;
        explicit TDrawingFlag(bool& F) : Flag(F) { Flag = true; }
        ~TDrawingFlag() { Flag = false; }
    } Guard(FDrawing);
    ++FDrawingNumber;
    // State left by the last frame is reset: the legend's give-way, the depth cap, each axis'
    // label room and the boxes collected while drawing.
    GiveWayToPlot(false, {});
    FDepthMost = -1;
    for (int i = 0; i < FAxes->Count(); ++i)
        FAxes->Items(i)->ForgetLabelsRoom();
    FMarkBoxes.clear();
    FPointBoxes.clear();
    FBarBoxes.clear();
    FOutlinePieces.clear();
    ForgetMarkCovers();
    DrawPanelBackground(Rect);
    Fire(OnBeforeDrawChart, this);
    for (int i = 0; i < SeriesCount(); ++i)
        if (Series(i)->Active())
            Series(i)->PrepareForDraw();
    const bool FullRotation = !ClippingAllowed();
    const TRect Whole = ChartRect();
    bool LabelsWidened = false;
    // Each repeat restores the starting rectangle and repaints the background, so the layout
    // starts from scratch.
    for (;;) {
        if (!FullRotation)
            DrawTitlesAndLegend(true);
        CalcDepthOrder();
        const TRect Chart = ChartRect();
        CalcWallsRect();
        CalcAxisRect();
        CalcSeriesBands();
        CalcSeriesMargins();
        // A wide legend must not leave the bars no length: it gives way, and the frame is laid
        // out again with less of it or without it; where that is not enough, so does the depth.
        bool Again = GiveWayToPlot(true, PlotShort()) || DepthGivesWay(Chart);
        // The series' margins may widen a logarithmic scale by decades whose labels are wider
        // than those measured: laid out again, once, with room for them.
        if (!Again && !LabelsWidened)
            Again = LabelsWidened = LogLabelsOutgrewRoom();
        if (!Again)
            break;
        SetChartRect(Whole);
        DrawPanelBackground(Rect);
    }
    ChartCanvas()->SetProjectionCentre(Width3D(), ChartRect());
    // Without clipping, titles and legend are placed against the whole Rect after the layout, and
    // the plot rectangle is restored afterwards.
    if (FullRotation) {
        const TRect Saved = ChartRect();
        SetChartRect(Rect);
        DrawTitlesAndLegend(true);
        SetChartRect(Saved);
    }
    DrawWalls();
    if (FAxisVisible && FAxisBehind)
        DrawAxes();
    NotifyTools(1);
    Fire(OnBeforeDrawSeries, this);
    {
        // Who shares a depth is known while the series are drawn.
        struct TDepthGroupsScope {
            TCustomAxisPanel& Panel;
            // The groups are dropped when series drawing ends, even by an exception, so DrawSeries
            // outside it rescans.
            ~TDepthGroupsScope()
            {
                Panel.FDepthGroups.clear();
                Panel.FDepthGroupsKnown = false;
            }
        } Scope{*this};
        FDepthGroups.clear();
        for (int i = 0; i < SeriesCount(); ++i) {
            TChartSeries* S = Series(i);
            if (!S->Active())
                continue;
            TDepthGroup& Group = FDepthGroups[S->DepthPosition()];
            Group.Members.push_back(S);
            // Flat counts the members without their own Z values.
            Group.Flat += S->HasOwnZValues() ? 0 : 1;
        }
        FDepthGroupsKnown = true;
        for (int i = 0; i < SeriesCount(); ++i)
            if (Series(i)->Active())
                DrawSeries(Series(i));
    }
    if (FAxisVisible && !FAxisBehind)
        DrawAxes();
    DrawTitlesAndLegend(false);
    if (Zoom()->Active)
        DrawZoomRectangle();
    NotifyTools(0);
    ChartCanvas()->ResetState();
    Fire(OnAfterDraw, this);
}

bool TCustomAxisPanel::LogLabelsOutgrewRoom()
{
    bool Grew = false;
    // Every shown axis among the first five is asked, and there is no early exit.
    for (int i = 0; i < FAxes->Count() && i < 5; ++i)
        if (AxisIsShown(FAxes->Items(i)) && FAxes->Items(i)->LabelsOutgrewRoom())
            Grew = true;
    return Grew;
}

TCustomAxisPanel::TPlotShort TCustomAxisPanel::PlotShort() const
{
    // The plot keeps at least a quarter of the panel each way.
    const TRect Plot = ChartRect();
    const TRect Panel = ChartBounds();
    TPlotShort Short;
    // Worked example: a 400-wide panel with a 99-wide plot gives 396 < 400, so the plot is short.
    // The 64-bit product cannot overflow.
    Short.Room = FPlotSqueezed;
    Short.Width = std::int64_t{Plot.Width()} * 4 < Panel.Width();
    Short.Height = std::int64_t{Plot.Height()} * 4 < Panel.Height();
    return Short;
}

bool TCustomAxisPanel::AxisSeriesDateTime(TChartAxis* Axis)
{
    // The first active series using the axis decides. A horizontal axis reads its X values, a
    // vertical one its Y values.
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* S = Series(i);
        if (S->Active() && S->UsesAxis(Axis))
            return Axis->Horizontal() ? S->XValues()->DateTime() : S->YValues()->DateTime();
    }
    return false;
}

TAxisLabelStyle TCustomAxisPanel::AxisAutoLabelStyle(TChartAxis* Axis)
{
    // The depth axis shows values once any active series has its own Z or a spread of Z. Otherwise
    // it names bands by text.
    if (Axis->IsDepthAxis()) {
        for (int i = 0; i < SeriesCount(); ++i) {
            TChartSeries* S = Series(i);
            if (S->Active() && (S->HasOwnZValues() || S->LowestZ() != S->HighestZ()))
                return talValue;
        }
        return talText;
    }
    bool Used = false;
    bool Points = false;
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* S = Series(i);
        if (!S->Active() || !S->UsesAxis(Axis))
            continue;
        Used = true;
        Points = Points || S->Count() > 0;
        // Along its positions: a horizontal axis under a vertical series, or the reverse.
        if (Axis->Horizontal() == S->VerticalValues() && S->Count() > 0 &&
            !S->PointLabel(0).empty())
            return talText;
    }
    // Dates without points would be the dates of an empty scale, around day 0 (30 December
    // 1899): an automatic date axis of series without points names none.
    if (Used && !Points && AxisSeriesDateTime(Axis) &&
        (Axis->AutomaticMinimum() || Axis->AutomaticMaximum()))
        return talNone;
    return Used ? talValue : talNone;
}

std::vector<TAxisPointLabel> TCustomAxisPanel::AxisPointLabels(TChartAxis* Axis, bool MarkTexts)
{
    std::vector<TAxisPointLabel> Result;
    TChartSeries* S = nullptr;
    // Labels come from the first active series using the axis, over its visible range, bounded by
    // its point count as well.
    for (int i = 0; i < SeriesCount() && !S; ++i)
        if (Series(i)->Active() && Series(i)->UsesAxis(Axis))
            S = Series(i);
    if (!S)
        return Result;
    S->CalcVisibleRange();
    if (S->FirstVisible() < 0)
        return Result;
    const TChartValueList* Values = Axis->Horizontal() ? S->XValues() : S->YValues();
    for (int i = S->FirstVisible(); i <= S->LastVisible() && i < S->Count(); ++i) {
        TAxisPointLabel Label;
        Label.Series = S;
        Label.ValueIndex = i;
        Label.Value = Values->Value(i);
        Label.Text = MarkTexts ? S->GetMarkText(i) : S->PointLabel(i);
        Result.push_back(std::move(Label));
    }
    return Result;
}

std::vector<std::string> TCustomAxisPanel::AxisDepthTitles()
{
    std::vector<TChartSeries*> Active;
    for (int i = 0; i < SeriesCount(); ++i)
        if (Series(i)->Active())
            Active.push_back(Series(i));
    // The stable sort keeps list order among series at the same depth.
    std::stable_sort(Active.begin(), Active.end(), [](TChartSeries* A, TChartSeries* B) {
        return A->DepthPosition() < B->DepthPosition();
    });
    std::vector<std::string> Result;
    for (TChartSeries* S : Active)
        Result.push_back(SeriesDisplayName(S));
    return Result;
}

void TCustomAxisPanel::DoGetAxisLabel(TChartAxis* Axis, TChartSeries* Series, int ValueIndex,
                                      std::string& Text)
{
    // The text is left as it came when no handler is set.
    if (OnGetAxisLabel)
        OnGetAxisLabel(Axis, Series, ValueIndex, Text);
}

void TCustomAxisPanel::DoGetNextAxisLabel(TChartAxis* Axis, int LabelIndex, double& Value,
                                          bool& Stop)
{
    // The value and Stop are left as they came when no handler is set.
    if (OnGetNextAxisLabel)
        OnGetNextAxisLabel(Axis, LabelIndex, Value, Stop);
}

void TCustomAxisPanel::AxisFreed(TChartAxis* Axis)
{
    // Series that use the freed axis fall back to their standard axes instead of keeping a
    // dangling pointer.
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* S = Series(i);
        if (S->CustomHorizAxis() == Axis)
            S->SetCustomHorizAxis(nullptr);
        if (S->CustomVertAxis() == Axis)
            S->SetCustomVertAxis(nullptr);
    }
}

// Streaming.

void TCustomAxisPanel::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    // Internal series are not streamed as children.
    TCustomTeePanelExtended::GetChildren(Proc, Root);
    for (int i = 0; i < SeriesCount(); ++i)
        if (!Series(i)->InternalSeries())
            Proc(Series(i));
}

void TCustomAxisPanel::Loaded()
{
    TCustomTeePanelExtended::Loaded();
}

void TCustomAxisPanel::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomTeePanelExtended::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // A removed series leaves the list, and a removed tool leaves the tools.
    if (auto* S = dynamic_cast<TChartSeries*>(AComponent))
        RemoveSeries(S);
    // FTools is null once the destructor has reset it, but notifications may still arrive.
    if (!FTools)
        return;
    // The walk runs backwards because Delete shifts the later tools.
    for (int i = FTools->Count() - 1; i >= 0; --i)
        if (FTools->Tool(i) == AComponent)
            FTools->Delete(i);
}
