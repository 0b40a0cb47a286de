// The series' side of its chart and axes: joining and leaving a chart, the axes it is drawn
// against, screen positions, visible range and depth, the legend symbol and the stream
// properties that name the chart's custom axes.
#include "chart/core/axispanel.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartseries.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teecanvas.h"
#include "chart/core/teecanvas3d.h"
#include "chart/core/teepanel.h"
#include "chart/core/view3doptions.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/writer.h"

#include <algorithm>
#include <cmath>

void TCustomChartSeries::ParentChartChanged()
{
    TCustomChartElement::ParentChartChanged();
    FAxisPanel = dynamic_cast<TCustomAxisPanel*>(TCustomChartElement::ParentChart());
}

void TCustomChartSeries::SetChartView3D(bool Value)
{
    if (TCustomTeePanel* Chart = TCustomChartElement::ParentChart())
        Chart->SetView3D(Value);
}

void TCustomChartSeries::BroadcastSeriesEvent(Byte Code)
{
    TCustomTeePanel* Chart = TCustomChartElement::ParentChart();
    if (Chart == nullptr || Chart->ComponentState().Contains(csDestroying))
        return;
    TTeeSeriesEvent Event;
    Event.Event = Code;
    Event.Series = this;
    Chart->BroadcastEvent(&Event);
}

// Returns at once when the chart is unchanged, so the series is not removed and re-added.
// Otherwise the order matters: the old chart drops the series, the parent is set, the marks follow
// it, and only then does the new chart add the series. With no new chart, RecalcAxes clears both
// axis objects.
void TChartSeries::SetParentChart(TChartElementParent* Value)
{
    if (TCustomChartElement::ParentChart() == Value)
        return;
    if (TCustomAxisPanel* Old = ParentChart())
        Old->RemoveSeries(this);
    TCustomChartSeries::SetParentChart(Value);
    FMarks->SetParentChart(Value);
    if (TCustomAxisPanel* Chart = ParentChart())
        Chart->AddSeries(this);
    else
        RecalcAxes();
}

// The chart's series list is told of the new colour so that its colour counts stay in step.
// Recoloured ignores a series the list does not hold.
void TChartSeries::Recolour(TColor Value)
{
    FSeriesColor = Value;
    if (TCustomAxisPanel* Chart = ParentChart())
        Chart->SeriesList()->Recoloured(this, Value);
}

// Runs only with an axis chart. A colour still equal to clTeeSeriesColor is replaced by a free
// colour from the chart. The axes are resolved before any data arrives. At design time a series
// without FFunction gets sample values; in every other case it is filled from its source.
void TChartSeries::Added()
{
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart == nullptr)
        return;
    FMarks->SetParentChart(Chart);
    if (FSeriesColor == clTeeSeriesColor)
        Recolour(Chart->GetFreeSeriesColor(true));
    RecalcAxes();
    if (ComponentState().Contains(csDesigning) && FFunction == nullptr)
        FillSampleValues(NumSampleValues());
    else
        RefreshFromSource();
}

// Sources are unlinked before the base removal. The axis objects are then cleared, so the pixel
// conversions below return 0 until the series joins a chart again.
void TChartSeries::Removed()
{
    UnlinkSources();
    TCustomChartSeries::Removed();
    FMarks->SetParentChart(nullptr);
    FHorizAxisObject = nullptr;
    FVertAxisObject = nullptr;
}

// Bottom and left are the defaults. Top and right are chosen by the enums, and a custom axis is
// used only when chosen and set. A custom choice with no axis set, or aBothHorizAxis and
// aBothVertAxis, fall back to bottom and left.
void TChartSeries::RecalcAxes()
{
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart == nullptr) {
        FHorizAxisObject = nullptr;
        FVertAxisObject = nullptr;
        return;
    }
    FHorizAxisObject = Chart->BottomAxis();
    if (FHorizAxis == aTopAxis)
        FHorizAxisObject = Chart->TopAxis();
    else if (FHorizAxis == aCustomHorizAxis && FCustomHorizAxis != nullptr)
        FHorizAxisObject = FCustomHorizAxis;
    FVertAxisObject = Chart->LeftAxis();
    if (FVertAxis == aRightAxis)
        FVertAxisObject = Chart->RightAxis();
    else if (FVertAxis == aCustomVertAxis && FCustomVertAxis != nullptr)
        FVertAxisObject = FCustomVertAxis;
}

void TChartSeries::RefreshFromSource()
{
    if (TCustomAxisPanel* Chart = ParentChart())
        Chart->CheckDatasource(this);
}

// Passing null drops every link. The series then gets sample values at design time on a chart, or
// is emptied, and is repainted. Passing a non-null source needs a chart that accepts it. A source
// already linked is a no-op, and a series source is checked for circular links. While loading,
// existing links are kept and the chart's check is skipped, so several streamed sources
// accumulate. Otherwise the new source replaces all links and is read at once.
void TChartSeries::SetDataSource(TComponent* Value)
{
    if (Value == nullptr) {
        UnlinkSources();
        TCustomAxisPanel* Chart = ParentChart();
        if (Chart != nullptr && ComponentState().Contains(csDesigning))
            FillSampleValues(NumSampleValues());
        else
            Clear();
        RepaintChart();
        return;
    }
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart == nullptr)
        throw ChartException("No ParentChart to validate DataSource");
    if (!Chart->IsValidDataSource(this, Value))
        throw ChartException("No valid DataSource: " + Value->Name());
    if (FLinks.HasSource(Value))
        return;
    if (dynamic_cast<TChartSeries*>(Value) != nullptr)
        CheckCircularSource(this, Value);
    const bool Loading = ComponentState().Contains(csLoading);
    if (!Loading)
        UnlinkSources();
    AddSource(Value);
    if (!Loading)
        Chart->CheckDatasource(this);
}

// With a horizontal axis the value gets that axis' label format; without one it is formatted with
// FValueFormat.
std::string TChartSeries::XValueText(int Index) const
{
    const double X = XValues()->Value(Index);
    if (FHorizAxisObject != nullptr)
        return FHorizAxisObject->FormatLabelValue(X);
    return FormatFloat(FValueFormat, X);
}

std::string TChartSeries::LegendTextForMark(int Index)
{
    if (TCustomAxisPanel* Chart = ParentChart())
        return Chart->GetLegendTextForPoint(this, Index);
    return {};
}

// If any series on the chart is active and has points, this series' axes give the ranges. The Y
// range is widened with 1000 and the X range with Count. A series whose values are not vertical
// gets X and Y swapped. With no data anywhere, X runs from 0, or from today's date for date-time X
// values, over Count steps: Count 5 gives 0 to 4. Y is left as default.
TSampleBounds TChartSeries::SampleBounds(int Count)
{
    TSampleBounds Bounds;
    TCustomAxisPanel* Chart = ParentChart();
    bool FromChart = false;
    if (Chart != nullptr)
        for (int I = 0; I < Chart->SeriesCount(); ++I) {
            TChartSeries* S = Chart->Series(I);
            if (S->Active() && S->Count() > 0)
                FromChart = true;
        }
    if (FromChart && FHorizAxisObject != nullptr && FVertAxisObject != nullptr) {
        Bounds.YMin = Chart->MinYValue(FVertAxisObject);
        Bounds.YMax = Chart->MaxYValue(FVertAxisObject);
        Bounds.XMin = Chart->MinXValue(FHorizAxisObject);
        Bounds.XMax = Chart->MaxXValue(FHorizAxisObject);
        WidenSampleLimits(Bounds.YMin, Bounds.YMax, 1000);
        WidenSampleLimits(Bounds.XMin, Bounds.XMax, Count);
        if (!FVerticalValues) {
            std::swap(Bounds.XMin, Bounds.YMin);
            std::swap(Bounds.XMax, Bounds.YMax);
        }
        return Bounds;
    }
    Bounds.XMin = 0;
    if (XValues()->DateTime())
        Bounds.XMin = static_cast<double>(Date());
    Bounds.XMax = Bounds.XMin + Count - 1;
    return Bounds;
}

// Each conversion below yields 0 when the series has no axis of that orientation, as it does off a
// chart.
int TChartSeries::XValueToPixel(double Value) const
{
    return FHorizAxisObject != nullptr ? FHorizAxisObject->ValueToPixelX(Value) : 0;
}

int TChartSeries::XSpanToPixels(double Value) const
{
    return FHorizAxisObject != nullptr ? FHorizAxisObject->SpanToPixels(Value) : 0;
}

double TChartSeries::XPixelToValue(int Pixel) const
{
    return FHorizAxisObject != nullptr ? FHorizAxisObject->PixelToValue(Pixel) : 0;
}

int TChartSeries::YValueToPixel(double Value) const
{
    return FVertAxisObject != nullptr ? FVertAxisObject->ValueToPixelY(Value) : 0;
}

int TChartSeries::YSpanToPixels(double Value) const
{
    return FVertAxisObject != nullptr ? FVertAxisObject->SpanToPixels(Value) : 0;
}

// A series that needs no axes uses none. aBothHorizAxis and aBothVertAxis match every axis of
// their orientation; otherwise only the resolved axis object matches.
bool TChartSeries::UsesAxis(const TChartAxis* Axis) const
{
    if (!NeedsAxes() || Axis == nullptr)
        return false;
    if (Axis->Horizontal())
        return FHorizAxis == aBothHorizAxis || Axis == FHorizAxisObject;
    return FVertAxis == aBothVertAxis || Axis == FVertAxisObject;
}

// The range is reset to -1, -1 and stays so for an empty series. Clipping needs
// FClipToVisibleByOrder, ordered position values, a chart and the axis the positions lie along:
// the horizontal one for vertical values. Without these, all points are visible. The chart
// rectangle's edges are ordered from low to high value. On a vertical axis the bottom edge is low,
// because pixel Y grows downward. Inversion swaps the edges. Both edges are then turned into
// values for FDrawing.
void TChartSeries::CalcVisibleRange()
{
    FDrawing.SetVisibleRange(-1, -1);
    if (Count() == 0)
        return;
    TChartAxis* Axis = FVerticalValues ? FHorizAxisObject : FVertAxisObject;
    TCustomAxisPanel* Chart = ParentChart();
    if (!FClipToVisibleByOrder || FPositionValues->Order() == loNone || Axis == nullptr ||
        Chart == nullptr) {
        FDrawing.AllVisible(Count());
        return;
    }
    const TRect R = Chart->ChartRect();
    int LowEdge = 0;
    int HighEdge = 0;
    if (Axis->Horizontal()) {
        LowEdge = Axis->Inverted() ? R.Right : R.Left;
        HighEdge = Axis->Inverted() ? R.Left : R.Right;
    } else {
        LowEdge = Axis->Inverted() ? R.Top : R.Bottom;
        HighEdge = Axis->Inverted() ? R.Bottom : R.Top;
    }
    FDrawing.CalcVisibleRange(FPositionValues, Axis->PixelToValue(LowEdge),
                              Axis->PixelToValue(HighEdge), FDrawOnePastEdge);
}

int TChartSeries::MainValueToPixel(double Value) const
{
    return FVerticalValues ? YValueToPixel(Value) : XValueToPixel(Value);
}

int TChartSeries::PointScreenX(int Index)
{
    return XValueToPixel(XValues()->Value(Index));
}

int TChartSeries::PointScreenY(int Index)
{
    return YValueToPixel(YValues()->Value(Index));
}

// The chart's running maximum depth goes through FDrawing.AssignDepthOrder and is stored back, so
// series called in turn build on one count.
void TChartSeries::AssignDepthOrder()
{
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart == nullptr)
        return;
    int Max = Chart->MaxDepthOrder();
    FDrawing.AssignDepthOrder(Max, Chart->View3D());
    Chart->SetMaxDepthOrder(Max);
}

// With depth groups known, this series is taken out of its group's Flat count when it counts
// itself (active, without own Z values). For example, Flat 2 gives 1, which means shared, and Flat
// 1 gives 0, which means not shared. Otherwise the chart's series are scanned for another active
// one at the same depth without own Z values.
bool TChartSeries::SharesDepthWithOther() const
{
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart == nullptr)
        return false;
    if (Chart->DepthGroupsKnown()) {
        const TCustomAxisPanel::TDepthGroup* Group = Chart->DepthGroup(DepthPosition());
        const int Mine = Active() && !HasOwnZValues() ? 1 : 0;
        return Group != nullptr && Group->Flat - Mine > 0;
    }
    for (int I = 0; I < Chart->SeriesCount(); ++I) {
        const TChartSeries* S = Chart->Series(I);
        if (S != this && S->Active() && !S->HasOwnZValues() &&
            S->DepthPosition() == DepthPosition())
            return true;
    }
    return false;
}

// An inactive series is never first, and one off a chart always is. With groups known, the group's
// first member decides. Otherwise any active series at the same depth listed before this one makes
// it not first.
bool TChartSeries::FirstInDepthGroup() const
{
    if (!Active())
        return false;
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart == nullptr)
        return true;
    if (Chart->DepthGroupsKnown()) {
        const TCustomAxisPanel::TDepthGroup* Group = Chart->DepthGroup(DepthPosition());
        return Group == nullptr || Group->Members.front() == this;
    }
    for (int I = 0; I < Chart->SeriesCount(); ++I) {
        const TChartSeries* S = Chart->Series(I);
        if (S == this)
            return true;
        if (S->Active() && S->DepthPosition() == DepthPosition())
            return false;
    }
    return true;
}

// Line -1 is the symbol for the whole series, which is skipped when each point has its own colour.
// Other lines take the item's colour, and clTeeNullPoint draws nothing. The background starts as
// the legend colour and may be changed by AdjustSymbolFill. If it ends as clTeeSeriesColor, the
// legend colour and then the chart colour replace it. A brush with an image keeps its style.
void TChartSeries::DrawLegendSymbol(int Line, const TRect& R)
{
    if (Line == -1 && FColorEachPoint)
        return;
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart == nullptr || Chart->ChartCanvas() == nullptr)
        return;
    TCanvas3D* Canvas = Chart->ChartCanvas();
    Canvas->AssignVisiblePen(Pen());
    const TColor Color = Line == -1 ? FSeriesColor : GetLegendItemColor(Line);
    if (Color == clTeeNullPoint)
        return;
    TColor Back = Chart->LegendColor();
    TBrushStyle Style = bsSolid;
    AdjustSymbolFill(Line, Back, Style);
    if (Back == clTeeSeriesColor) {
        Back = Chart->LegendColor();
        if (Back == clTeeSeriesColor)
            Back = Chart->Color();
    }
    if (!Brush()->HasImage())
        Brush()->SetStyle(Style);
    Canvas->AssignBrush(Brush(), Color, Back);
    PaintLegendShape(Line, R);
}

// The outline is drawn only when the fill equals the legend colour. A black fill switches the pen
// to white for it, and the old pen colour is restored afterwards.
void TChartSeries::PaintLegendShape(int Line, const TRect& R)
{
    (void)Line;
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart == nullptr || Chart->ChartCanvas() == nullptr)
        return;
    TCanvas3D* Canvas = Chart->ChartCanvas();
    Canvas->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
    // A symbol of the legend's own colour would vanish: it gets an outline, white on black.
    const TColor Fill = Canvas->Brush()->Color();
    if (Fill != Chart->LegendColor())
        return;
    const TColor OldPen = Canvas->Pen()->Color();
    if (Fill == clBlack)
        Canvas->Pen()->SetColor(clWhite);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
    Canvas->Pen()->SetColor(OldPen);
}

// Measures with whatever font the canvas holds, so AssignMarksFont should come first. Gives 0
// without a canvas or points.
int TChartSeries::MaxMarkWidth()
{
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart == nullptr || Chart->ChartCanvas() == nullptr)
        return 0;
    int Widest = 0;
    for (int I = 0; I < Count(); ++I)
        Widest = std::max(Widest, Chart->ChartCanvas()->TextWidth(GetMarkText(I)));
    return Widest;
}

// Assumes a parent chart with a canvas; nothing here checks. Zoom is in percent: size 10 at zoom
// 150 becomes 15, and the result is never below 1.
void TChartSeries::AssignMarksFont()
{
    TCustomAxisPanel* Chart = ParentChart();
    TCanvas3D* Canvas = Chart->ChartCanvas();
    Canvas->AssignFont(FMarks->Font());
    if (Chart->View3D() && !Canvas->HasFullRotation() && Chart->View3DOptions()->ZoomText()) {
        const int Size = Canvas->Font()->Size();
        Canvas->Font()->SetSize(std::max(
            1, static_cast<int>(std::lround(Size * Chart->View3DOptions()->Zoom() * 0.01))));
    }
}

// Assumes a chart with a canvas. For example, a text 40 wide on 2 lines, "W" 8 wide, font height
// 12 and a visible frame of width 1 give a box 50 by 26.
TSize TChartSeries::MarkBoxSize(const std::string& Text)
{
    TCustomAxisPanel* Chart = ParentChart();
    TCanvas3D* Canvas = Chart->ChartCanvas();
    int Lines = 0;
    // The "W" keeps the text off the frame.
    TSize Box{Chart->MultiLineTextWidth(Text, Lines) + Canvas->TextWidth("W"),
              std::max(1, Lines) * Canvas->FontHeight()};
    if (FMarks->Frame()->Visible()) {
        Box.cx += 2 * FMarks->Frame()->Width();
        Box.cy += 2 * FMarks->Frame()->Width();
    } else
        Box.cy += 1;
    return Box;
}

// Empty texts are skipped. The result is the widest and the tallest box taken separately, measured
// in the canvas' current font.
TSize TChartSeries::MaxMarkBoxSize()
{
    TSize Largest;
    for (int I = 0; I < Count(); ++I) {
        const std::string Text = GetMarkText(I);
        if (Text.empty())
            continue;
        const TSize Box = MarkBoxSize(Text);
        Largest = TSize{std::max(Largest.cx, Box.cx), std::max(Largest.cy, Box.cy)};
    }
    return Largest;
}

// Nothing is drawn without a canvas or with no visible range. Every is applied to the absolute
// index: with 2, marks go on points 0, 2, 4 whatever the first visible one is. The font is set
// before each box is measured. The box is centred over the point with its bottom row on it.
void TChartSeries::DrawMarks()
{
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart == nullptr || Chart->ChartCanvas() == nullptr || FirstVisible() < 0)
        return;
    TCanvas3D* Canvas = Chart->ChartCanvas();
    const int Every = FMarks->EffectiveDrawEvery();
    for (int I = FirstVisible(); I <= LastVisible() && I < Count(); ++I) {
        if (I % Every != 0 || IsNull(I))
            continue;
        const std::string Text = GetMarkText(I);
        if (Text.empty())
            continue;
        AssignMarksFont();
        TSeriesMarkPosition Position;
        const TSize Box = MarkBoxSize(Text);
        Position.Width = Box.cx;
        Position.Height = Box.cy;
        Canvas->AssignVisiblePen(FMarks->Frame());
        // A point far off the chart keeps its mark far off, but within reach of the box's
        // sizes and the arrow without overflowing.
        constexpr int FarOff = 1 << 24;
        Position.ArrowTo = TPoint{std::clamp(PointScreenX(I), -FarOff, FarOff),
                                  std::clamp(PointScreenY(I), -FarOff, FarOff)};
        Position.ArrowFrom = Position.ArrowTo;
        Position.LeftTop = TPoint{Position.ArrowTo.X - Position.Width / 2,
                                  Position.ArrowTo.Y - Position.Height + 1};
        DrawMark(I, Text, &Position);
    }
}

// Four sample points are set, and marks are configured but hidden. The colour is silver when
// disabled, red for the chart's first series and blue otherwise.
void TChartSeries::PrepareForGallery(bool Enabled)
{
    FillSampleValues(4);
    FMarks->SetVisible(false);
    FMarks->Font()->SetSize(7);
    FMarks->SetArrowLength(4);
    FMarks->SetDrawEvery(2);
    SetColorEachPoint(false);
    TCustomAxisPanel* Chart = ParentChart();
    if (!Enabled)
        SetSeriesColor(clSilver);
    else if (Chart != nullptr && Chart->SeriesCount() > 0 && Chart->Series(0) == this)
        SetSeriesColor(clRed);
    else
        SetSeriesColor(clBlue);
}

// DataSources is streamed only when more than one source is linked.
void TChartSeries::DefineProperties(TFiler* Filer)
{
    TCustomChartSeries::DefineProperties(Filer);
    Filer->DefineProperty(
        "DataSources", [this](TReader* Reader) { ReadDataSources(Reader); },
        [this](TWriter* Writer) { WriteDataSources(Writer); }, FLinks.SourceCount() > 1);
    // Custom axes go by their index in the chart's collection.
    auto ReadAxis = [this](TReader* Reader, bool Horizontal) {
        const int Index = Reader->ReadInteger();
        TCustomAxisPanel* Chart = ParentChart();
        // A missing chart or collection, or an index out of range, leaves the custom axis unset
        // without error.
        if (Chart == nullptr || Chart->CustomAxes() == nullptr || Index < 0 ||
            Index >= Chart->CustomAxes()->Count())
            return;
        TChartAxis* Axis = Chart->CustomAxes()->Items(Index);
        if (Horizontal)
            SetCustomHorizAxis(Axis);
        else
            SetCustomVertAxis(Axis);
    };
    // The writer dereferences FCustomHorizAxis and so relies on the filer calling it only when the
    // last argument, a non-null axis, holds; the same applies to the vertical property below.
    Filer->DefineProperty(
        "CustomHorizAxis", [ReadAxis](TReader* Reader) { ReadAxis(Reader, true); },
        [this](TWriter* Writer) { Writer->WriteInteger(FCustomHorizAxis->Index()); },
        FCustomHorizAxis != nullptr);
    Filer->DefineProperty(
        "CustomVertAxis", [ReadAxis](TReader* Reader) { ReadAxis(Reader, false); },
        [this](TWriter* Writer) { Writer->WriteInteger(FCustomVertAxis->Index()); },
        FCustomVertAxis != nullptr);
}
