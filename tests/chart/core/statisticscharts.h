// tests/chart/core/statisticscharts.h: the six charts of the statistics window as its form
// builds them (the panel's own colour and frame, hidden titles, white transparent back walls,
// legends on top with a colour width of 25, the lines' legends naming series, 3-D effects of 5
// and 10 percent, the pie's gradient background and turned view, marks on the pie and the
// horizontal bars, the top-10 charts' inverted vertical axis), each filled with the same fixed
// week of the activity log.
#pragma once

#include "chart/core/barseries.h"
#include "chart/core/chart.h"
#include "chart/core/chartaxis.h"
#include "chart/core/horizbarseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/core/seriesmarks.h"

#include <string>

namespace StatisticsCharts {

// Sunday 1 March 2026 and the six days after it: checks, messages found, messages deleted.
constexpr double FirstDay = 46082;
constexpr int Checks[7] = {12, 30, 28, 31, 27, 25, 10};
constexpr int Found[7] = {40, 95, 88, 102, 90, 77, 35};
constexpr int Deleted[7] = {22, 60, 51, 70, 58, 49, 18};

inline void CommonLook(TChart& Chart, int Percent3D)
{
    Chart.Title()->SetVisible(false);
    Chart.Title()->Text()->Add("TChart");
    Chart.BackWall()->SetColor(clWhite);
    Chart.BackWall()->SetTransparent(true);
    Chart.Legend()->SetAlignment(laTop);
    Chart.Legend()->SetColorWidth(25);
    Chart.SetChart3DPercent(Percent3D);
}

template <class S>
S* NewSeries(TChart& Chart, const std::string& Name, const std::string& Title, TColor Color)
{
    auto* Series = new S(Chart.Owner() != nullptr ? Chart.Owner() : &Chart);
    Series->SetName(Name);
    Series->SetParentChart(&Chart);
    Series->SetTitle(Title);
    if (Color != clTeeColor)
        Series->SetSeriesColor(Color);
    return Series;
}

// "Day of week": three bar series side by side, a bar per weekday.
inline void DayOfWeek(TChart& Chart)
{
    CommonLook(Chart, 15);
    Chart.LeftAxis()->Title()->SetCaption("Frequency");
    const char* Days[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                          "Thursday", "Friday", "Saturday"};
    auto* A = NewSeries<TBarSeries>(Chart, "Series1", "E-mail Check", clBlue);
    auto* B = NewSeries<TBarSeries>(Chart, "Series2", "Number Found", clLime);
    auto* C = NewSeries<TBarSeries>(Chart, "Series3", "Number Deleted", clRed);
    for (TBarSeries* S : {A, B, C})
        S->Marks()->SetVisible(false);
    for (int d = 0; d < 7; ++d) {
        A->AddValue(Checks[d], Days[d], clTeeColor);
        B->AddValue(Found[d], Days[d], clTeeColor);
        C->AddValue(Deleted[d], Days[d], clTeeColor);
    }
}

// "Hour of day": 48 half hours on a fixed bottom axis, all on the one page, 3-D at 5 percent.
inline void HourOfDay(TChart& Chart)
{
    CommonLook(Chart, 5);
    Chart.SetMaxPointsPerPage(48);
    Chart.BottomAxis()->SetAutomatic(false);
    Chart.BottomAxis()->SetMinimum(0);
    Chart.BottomAxis()->SetMaximum(47);
    Chart.Legend()->SetLegendStyle(lsSeries);
    auto* A = NewSeries<TLineSeries>(Chart, "se48check", "E-mail Check", clBlue);
    auto* B = NewSeries<TLineSeries>(Chart, "se48found", "Number Found", clLime);
    auto* C = NewSeries<TLineSeries>(Chart, "se48delete", "Number Deleted", clRed);
    for (int j = 0; j < 48; ++j) {
        const std::string Label =
            std::to_string(j / 2) + ":" + (j % 2 == 0 ? std::string("00") : std::string("30"));
        const int Busy = j >= 14 && j <= 44 ? 1 : 0;
        A->AddPoint(j, Busy * (2 + j % 3), Label);
        B->AddPoint(j, Busy * (5 + (j * 7) % 9), Label);
        C->AddPoint(j, Busy * (3 + (j * 5) % 6), Label);
    }
}

// "Day by day": one point a day on a date axis of daily steps at least (more as the labels
// need room), 3-D at 5 percent.
inline void DayByDay(TChart& Chart)
{
    CommonLook(Chart, 5);
    Chart.Legend()->SetLegendStyle(lsSeries);
    Chart.BottomAxis()->SetDateTimeFormat("dd/mmm/yy");
    Chart.BottomAxis()->SetIncrement(1);
    Chart.BottomAxis()->SetExactDateTime(true);
    auto* A = NewSeries<TLineSeries>(Chart, "Series5", "E-mail Check", clBlue);
    auto* B = NewSeries<TLineSeries>(Chart, "Series4", "Number Found", clLime);
    auto* C = NewSeries<TLineSeries>(Chart, "Series6", "Number Deleted", clRed);
    for (TLineSeries* S : {A, B, C})
        S->XValues()->SetDateTime(true);
    for (int d = 0; d < 7; ++d) {
        A->AddPoint(FirstDay + d, Checks[d]);
        B->AddPoint(FirstDay + d, Found[d]);
        C->AddPoint(FirstDay + d, Deleted[d]);
    }
}

// "% Deleted": the 3-D pie at 10 percent on the panel's gradient, turned, with
// label-and-percent marks; no panning or zoom.
inline void PercentDeleted(TChart& Chart)
{
    CommonLook(Chart, 10);
    Chart.Gradient()->SetVisible(true);
    Chart.SetAllowPanning(pmNone);
    Chart.Zoom()->SetAllow(false);
    Chart.View3DOptions()->SetOrthogonal(false);
    Chart.View3DOptions()->SetElevation(315);
    Chart.View3DOptions()->SetRotation(360);
    auto* Pie = NewSeries<TPieSeries>(Chart, "Series7", "", clTeeColor);
    Pie->Marks()->SetVisible(true);
    Pie->Marks()->SetStyle(smsLabelPercent);
    int FoundAll = 0, DeletedAll = 0;
    for (int d = 0; d < 7; ++d) {
        FoundAll += Found[d];
        DeletedAll += Deleted[d];
    }
    Pie->AddValue(FoundAll - DeletedAll, "Normal E-mail", TColor(65280));
    Pie->AddValue(DeletedAll, "Spam Deleted", TColor(255));
}

// "Top 10 ...": horizontal bars with value marks, the largest on top of the inverted axis.
inline void TopTen(TChart& Chart, const std::string& Name, const char* const (&Texts)[10])
{
    CommonLook(Chart, 15);
    Chart.LeftAxis()->SetInverted(true);
    auto* Bars = NewSeries<THorizBarSeries>(Chart, Name, "", clRed);
    Bars->Marks()->SetVisible(true);
    Bars->Marks()->SetStyle(smsValue);
    const int Counts[10] = {31, 24, 19, 12, 9, 7, 5, 3, 2, 1};
    for (int i = 0; i < 10; ++i)
        Bars->AddValue(Counts[i], Texts[i], clTeeColor);
}

inline void TopDomains(TChart& Chart)
{
    static const char* const Domains[10] = {
        "bulk.example", "offers.test",   "pills.invalid", "win.example",  "cheap.test",
        "mail.invalid", "promo.example", "deals.test",    "news.invalid", "shop.example"};
    TopTen(Chart, "Series8", Domains);
}

inline void TopSpammers(TChart& Chart)
{
    static const char* const Senders[10] = {
        "sales@bulk.example", "win@offers.test",   "rx@pills.invalid", "lotto@win.example",
        "best@cheap.test",    "info@mail.invalid", "hi@promo.example", "now@deals.test",
        "daily@news.invalid", "buy@shop.example"};
    TopTen(Chart, "HorizBarSeries1", Senders);
}

} // namespace StatisticsCharts
