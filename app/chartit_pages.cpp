// app/chartit_pages.cpp: the statistics window's eight pages and the six charts on them.
#include "app/chartit.h"

#include "chart/core/barseries.h"
#include "chart/core/chart.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartaxistitle.h"
#include "chart/core/chartlegend.h"
#include "chart/core/charttitle.h"
#include "chart/core/chartvaluelist.h"
#include "chart/core/chartwalls.h"
#include "chart/core/horizbarseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teecanvas3d.h"
#include "chart/core/teegradient.h"
#include "chart/core/teezoom.h"
#include "chart/core/trendfunctions.h"
#include "platform/stdctrls/pagecontrol.h"

#include <algorithm>
#include <cmath>

namespace {

TTabSheet* NewPage(TForm* Form, TPageControl* Pages, const char* Name, const char* Caption)
{
    auto* Sheet = new TTabSheet(Form);
    Sheet->SetName(Name);
    Sheet->SetPageControl(Pages);
    Sheet->SetCaption(Caption);
    return Sheet;
}

// Every statistics chart hides its title, keeps a white transparent back wall and names its
// series in a legend above the plot with symbols a quarter of the text's width.
TChart* NewChart(TForm* Form, TTabSheet* Sheet, const char* Name)
{
    auto* Chart = new TChart(Form);
    Chart->SetName(Name);
    Chart->SetParent(Sheet);
    Chart->SetAlign(alClient);
    Chart->Title()->SetVisible(false);
    Chart->BackWall()->SetColor(clWhite);
    Chart->BackWall()->SetTransparent(true);
    Chart->Legend()->SetAlignment(laTop);
    Chart->Legend()->SetColorWidth(25);
    return Chart;
}

template <class TSeries>
TSeries* NewSeries(TForm* Form, TChart* Chart, const char* Name, const char* Title, TColor Color,
                   bool Marks)
{
    auto* Series = new TSeries(Form);
    Series->SetName(Name);
    Series->SetParentChart(Chart);
    if (Title != nullptr)
        Series->SetTitle(Title);
    if (Color != clNone)
        Series->SetSeriesColor(Color);
    Series->Marks()->SetVisible(Marks);
    return Series;
}

} // namespace

void TfrmChart::BuildPages()
{
    PageControl1 = new TPageControl(this);
    PageControl1->SetName("PageControl1");
    PageControl1->SetParent(this);
    PageControl1->SetAlign(alClient);
    tsWeek = NewPage(this, PageControl1, "tsWeek", "Day of week");
    tsHour = NewPage(this, PageControl1, "tsHour", "Hour of day");
    tsDay = NewPage(this, PageControl1, "tsDay", "Day by day");
    tsPie = NewPage(this, PageControl1, "tsPie", "% Deleted");
    tsDomains = NewPage(this, PageControl1, "tsDomains", "Top 10 Spam Domains");
    tsSpammers = NewPage(this, PageControl1, "tsSpammers", "Top 10 Spammers");
    tsTraffic = NewPage(this, PageControl1, "tsTraffic", "Email traffic");
    tsDeleted = NewPage(this, PageControl1, "tsDeleted", "Spam Deleted");
    BuildWeekChart();
    BuildHourChart();
    BuildDayChart();
    BuildPieChart();
    BuildTopCharts();
}

void TfrmChart::BuildWeekChart()
{
    Chart1 = NewChart(this, tsWeek, "Chart1");
    Chart1->LeftAxis()->Title()->SetCaption("Frequency");
    Series1 = NewSeries<TBarSeries>(this, Chart1, "Series1", "E-mail Check", clBlue, false);
    Series2 = NewSeries<TBarSeries>(this, Chart1, "Series2", "Number Found", clLime, false);
    Series3 = NewSeries<TBarSeries>(this, Chart1, "Series3", "Number Deleted", clRed, false);
}

void TfrmChart::BuildHourChart()
{
    Chart4 = NewChart(this, tsHour, "Chart4");
    Chart4->SetChart3DPercent(5);
    // All 48 half hours on the one page the window shows.
    Chart4->SetMaxPointsPerPage(48);
    Chart4->BottomAxis()->SetAutomatic(false);
    Chart4->BottomAxis()->SetMinimum(0);
    Chart4->BottomAxis()->SetMaximum(47);
    se48check = NewSeries<TLineSeries>(this, Chart4, "se48check", "E-mail Check", clBlue, false);
    se48found = NewSeries<TLineSeries>(this, Chart4, "se48found", "Number Found", clLime, false);
    se48delete = NewSeries<TLineSeries>(this, Chart4, "se48delete", "Number Deleted", clRed, false);
    // The check boxes may leave one line on: the legend still names lines, not 48 values.
    Chart4->Legend()->SetLegendStyle(lsSeries);
    // Labels of different widths, each kept when clear of the one before, would stand unevenly:
    // only every step-th one is offered, worked out afresh with the first label of a drawing.
    Chart4->OnGetAxisLabel = [this](TChartAxis* Axis, TChartSeries* Series, int Index,
                                    std::string& Text) {
        if (Axis != Chart4->BottomAxis() || Series == nullptr || Index < 0)
            return;
        if (Index == 0 || FHourLabelStep == 0)
            FHourLabelStep = HourLabelStep();
        if (Index % FHourLabelStep != 0)
            Text.clear();
    };
}

int TfrmChart::HourLabelStep()
{
    TChartAxis* Axis = Chart4->BottomAxis();
    TTeeCanvas3D* Canvas = Chart4->ChartCanvas();
    Canvas->AssignFont(Axis->LabelsFont());
    int Widest = 0;
    for (const std::string& Label : se48check->PointLabels())
        Widest = std::max(Widest, Canvas->TextWidth(Label));
    // As the axis keeps labels apart: their width and the separation, and a pixel of rounding
    // on either side.
    const int Room = Widest + Widest * Axis->LabelsSeparation() / 50 + 2;
    const double PerSlot = std::abs(Axis->ValueToPixel(StatsSlots - 1) - Axis->ValueToPixel(0)) /
                           double(StatsSlots - 1);
    for (const int Step : {1, 2, 4, 6, 8, 12, 24})
        if (Step * PerSlot >= Room)
            return Step;
    return StatsSlots;
}

void TfrmChart::BuildDayChart()
{
    Chart2 = NewChart(this, tsDay, "Chart2");
    Chart2->SetChart3DPercent(5);
    Series5 = NewSeries<TLineSeries>(this, Chart2, "Series5", "E-mail Check", clBlue, false);
    Series4 = NewSeries<TLineSeries>(this, Chart2, "Series4", "Number Found", clLime, false);
    Series6 = NewSeries<TLineSeries>(this, Chart2, "Series6", "Number Deleted", clRed, false);
    Chart2->Legend()->SetLegendStyle(lsSeries);
    const char* TrendNames[] = {"Series9", "Series10", "Series11"};
    int Index = 0;
    for (TLineSeries* Line : {Series5, Series4, Series6}) {
        Line->XValues()->SetDateTime(true);
        // Each line keeps its trend, which is never shown.
        auto* Trend =
            NewSeries<TLineSeries>(this, Chart2, TrendNames[Index++], nullptr, clNone, false);
        Trend->SetDataSource(Line);
        auto* Function = new TTrendFunction(this);
        Function->SetParentSeries(Trend);
        Trend->SetActive(false);
        Trend->SetShowInLegend(false);
    }
    Chart2->BottomAxis()->SetDateTimeFormat("dd/mmm/yy");
    // A day at least between labels, more as the axis needs them apart: a week would leave the
    // days of one week with a single label.
    Chart2->BottomAxis()->SetIncrement(1);
    Chart2->BottomAxis()->SetExactDateTime(true);
}

void TfrmChart::BuildPieChart()
{
    Chart3 = NewChart(this, tsPie, "Chart3");
    Chart3->SetChart3DPercent(10);
    Chart3->Gradient()->SetVisible(true);
    // The pie's own tilted view, kept while the pie is away; a drag neither zooms nor pans it.
    Chart3->View3DOptions()->SetOrthogonal(false);
    Chart3->View3DOptions()->SetRotation(360);
    Chart3->View3DOptions()->SetElevation(315);
    Chart3->Zoom()->SetAllow(false);
    Chart3->SetAllowPanning(pmNone);
    Series7 = NewSeries<TPieSeries>(this, Chart3, "Series7", nullptr, clNone, true);
    Series7->Marks()->SetStyle(smsLabelPercent);
}

void TfrmChart::BuildTopCharts()
{
    Chart5 = NewChart(this, tsDomains, "Chart5");
    Series8 = NewSeries<THorizBarSeries>(this, Chart5, "Series8", nullptr, clNone, true);
    Chart6 = NewChart(this, tsSpammers, "Chart6");
    HorizBarSeries1 =
        NewSeries<THorizBarSeries>(this, Chart6, "HorizBarSeries1", nullptr, clNone, true);
    // The largest count, added first, stands at the top; each bar ends in its count.
    for (TChart* Chart : {Chart5, Chart6})
        Chart->LeftAxis()->SetInverted(true);
    for (THorizBarSeries* Series : {Series8, HorizBarSeries1})
        Series->Marks()->SetStyle(smsValue);
}
