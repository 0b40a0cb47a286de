// tests/chart/tools/charteditformtest.h: a shown host window with a chart of a bar, a line and
// a pie series, and the chart editor form on it, for the editor form's tests and pictures.
#pragma once

#include "tests/platform/stdctrls/stdctrlstest.h"

#include "chart/core/barseries.h"
#include "chart/core/chart.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/tools/teeeditcha.h"
#include "platform/ui/dialogservice.h"

#include <string>

// Builds, in member order, a test application, fixed fonts and scripted dialogs, then a shown
// 420x320 host form holding the chart, its three series and an editor form pointed at that chart.
// Each series gets the values 4, 7, 3 and 9. Show and the two page switches pump messages after
// each change, so a test can read or paint the editor straight after calling them.
struct TChartEditFixture {
    TChartEditFixture() : Host(ShownForm(&App, 420, 320))
    {
        Chart = new TChart(Host);
        Chart->SetName("Chart1");
        Chart->SetParent(Host);
        Chart->SetBounds(0, 0, 400, 300);
        Bar = Add<TBarSeries>("Spam", clRed);
        Line = Add<TLineSeries>("Ham", clGreen);
        Pie = Add<TPieSeries>("Share", clNone);
        Editor = new TChartEditForm(&App);
        Editor->SetEditedChart(Chart);
    }
    ~TChartEditFixture()
    {
        // The editor goes first, while the chart it edits still exists.
        delete Editor;
        delete Host;
    }
    // The destructor deletes raw pointers, so a copy would delete them a second time.
    TChartEditFixture(const TChartEditFixture&) = delete;
    TChartEditFixture& operator=(const TChartEditFixture&) = delete;

    template <class T>
    T* Add(const char* Title, TColor Color)
    {
        auto* Series = new T(Host);
        // The name is set before the series joins the chart, so the count is of earlier series
        // only: the first call gives Series1 and the pie gets Series3.
        Series->SetName(std::string("Series") + std::to_string(Chart->SeriesCount() + 1));
        Series->SetTitle(Title);
        // clNone leaves the series its own color, as the pie gets.
        if (Color != clNone)
            Series->SetSeriesColor(Color);
        Series->SetParentChart(Chart);
        for (double V : {4.0, 7.0, 3.0, 9.0})
            Series->Add(V);
        return Series;
    }

    void Show()
    {
        Editor->SetPosition(poDesigned);
        Editor->SetLeft(0);
        Editor->SetTop(0);
        Editor->Show();
        Pump();
    }

    // Changes the main page as a click on its tab would.
    void Main(TTabSheet* Sheet)
    {
        bool Allow = true;
        // The changing handler may clear Allow; then the page stays and no change handler runs.
        Editor->MainPageChanging(Editor->MainPage, Allow);
        if (!Allow)
            return;
        Editor->MainPage->SetActivePage(Sheet);
        Editor->MainPageChange(Editor->MainPage);
        Pump();
    }
    void Sub(TTabSheet* Sheet)
    {
        Editor->SubPage->SetActivePage(Sheet);
        Editor->SubPageChange(Editor->SubPage);
        Pump();
    }

    // Declared before Host, so the application exists when ShownForm runs in the initializer list,
    // and is destroyed after everything made on it.
    TTestApplication App;
    TDeterministicFonts Fonts;
    TScriptedDialogs Dialogs;
    TForm* Host;
    TChart* Chart = nullptr;
    TBarSeries* Bar = nullptr;
    TLineSeries* Line = nullptr;
    TPieSeries* Pie = nullptr;
    TChartEditForm* Editor = nullptr;
};
