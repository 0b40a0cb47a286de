// The series' side of its chart and axes: joining and leaving a chart, the axes it is drawn
// against, screen positions, visible range and depth, the legend symbol and the stream
// properties that name the chart's custom axes.
#include "chart/core/chartseries.h"

#include "chart/core/seriesmarks.h"
#include "chart/core/teecanvas.h"
#include "chart/core/teepanel.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/writer.h"

TCustomAxisPanel* TCustomChartSeries::ParentChart() const
{
    return nullptr;
}

void TCustomChartSeries::SetChartView3D(bool Value)
{
    if (TCustomTeePanel* Chart = TCustomChartElement::ParentChart())
        Chart->SetView3D(Value);
}

void TCustomChartSeries::BroadcastSeriesEvent(Byte Code)
{
    TCustomTeePanel* Chart = TCustomChartElement::ParentChart();
    if (Chart == nullptr)
        return;
    TTeeSeriesEvent Event;
    Event.Event = Code;
    Event.Series = this;
    Chart->BroadcastEvent(&Event);
}

void TChartSeries::SetParentChart(TChartElementParent* Value)
{
    TCustomChartSeries::SetParentChart(Value);
    FMarks->SetParentChart(Value);
    RecalcAxes();
}

void TChartSeries::SetParentChart(TCustomAxisPanel* Value)
{
    (void)Value;
    SetParentChart(static_cast<TChartElementParent*>(nullptr));
}

void TChartSeries::RecalcAxes()
{
    FHorizAxisObject = nullptr;
    FVertAxisObject = nullptr;
}

bool TChartSeries::UsesAxis(const TChartAxis* Axis) const
{
    (void)Axis;
    return false;
}

void TChartSeries::RefreshFromSource() {}

void TChartSeries::SetDataSource(TComponent* Value)
{
    if (Value == nullptr) {
        UnlinkSources();
        Clear();
        RepaintChart();
        return;
    }
    throw ChartException("No ParentChart to validate DataSource");
}

std::string TChartSeries::XValueText(int Index) const
{
    return FormatFloat(FValueFormat, XValues()->Value(Index));
}

std::string TChartSeries::LegendTextForMark(int Index)
{
    (void)Index;
    return {};
}

TSampleBounds TChartSeries::SampleBounds(int Count)
{
    TSampleBounds Bounds;
    Bounds.XMin = 0;
    Bounds.XMax = Count - 1;
    if (XValues()->DateTime()) {
        Bounds.XMin = static_cast<double>(Date());
        Bounds.XMax = Bounds.XMin + Count - 1;
    }
    return Bounds;
}

int TChartSeries::XValueToPixel(double Value) const
{
    (void)Value;
    return 0;
}

int TChartSeries::XSpanToPixels(double Value) const
{
    (void)Value;
    return 0;
}

double TChartSeries::XPixelToValue(int Pixel) const
{
    (void)Pixel;
    return 0;
}

int TChartSeries::YValueToPixel(double Value) const
{
    (void)Value;
    return 0;
}

int TChartSeries::YSpanToPixels(double Value) const
{
    (void)Value;
    return 0;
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

void TChartSeries::CalcVisibleRange()
{
    FDrawing.AllVisible(Count());
}

void TChartSeries::AssignDepthOrder() {}

bool TChartSeries::SharesDepthWithOther() const
{
    return false;
}

bool TChartSeries::FirstInDepthGroup() const
{
    return Active();
}

void TChartSeries::DrawLegendSymbol(int Line, const TRect& R)
{
    (void)Line, (void)R;
}

void TChartSeries::PaintLegendShape(int Line, const TRect& R)
{
    (void)Line, (void)R;
}

int TChartSeries::MaxMarkWidth()
{
    return 0;
}

void TChartSeries::DrawMarks() {}

void TChartSeries::PrepareForGallery(bool Enabled)
{
    (void)Enabled;
}

void TChartSeries::DefineProperties(TFiler* Filer)
{
    TCustomChartSeries::DefineProperties(Filer);
    Filer->DefineProperty(
        "DataSources", [this](TReader* Reader) { ReadDataSources(Reader); },
        [this](TWriter* Writer) { WriteDataSources(Writer); }, FLinks.SourceCount() > 1);
}
