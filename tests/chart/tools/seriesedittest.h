// tests/chart/tools/seriesedittest.h: a shown host form with a chart and the series editor
// embedded in it, as the chart editor form holds it, for the series editor's tests.
#pragma once

#include "tests/platform/stdctrls/stdctrlstest.h"

#include "chart/core/chart.h"
#include "chart/core/chartseries.h"
#include "chart/tools/embededitorform.h"
#include "chart/tools/teeediseri.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/pagecontrol.h"

#include <cctype>
#include <string>
#include <vector>

struct TSeriesEditFixture {
    TSeriesEditFixture() : Host(ShownForm(&App, 720, 420))
    {
        Chart = new TChart(Host);
        Chart->SetParent(Host);
        Chart->SetBounds(420, 0, 290, 280);
        Editor = new TFormTeeSeries(Host);
        EmbedEditorForm(Editor, Host, nullptr);
        Editor->SetBounds(0, 0, 410, 300);
        Pump();
    }
    ~TSeriesEditFixture() { delete Host; }
    TSeriesEditFixture(const TSeriesEditFixture&) = delete;
    TSeriesEditFixture& operator=(const TSeriesEditFixture&) = delete;

    // A series of type T in the chart, owned by the host, with Points sample values.
    template <class T>
    T* Add(int Points = 0)
    {
        auto* Series = new T(Host);
        Series->SetName("Series" + std::to_string(++Made));
        Series->SetParentChart(Chart);
        for (int I = 0; I < Points; ++I)
            Series->Add(10 + 3 * I, "P" + std::to_string(I));
        return Series;
    }
    // Chooses Series in the editor's series list, as the chart editor form does.
    void Show(TChartSeries* Series)
    {
        Editor->CBSeries->Items()->Clear();
        Chart->FillSeriesTitles(Editor->CBSeries->Items());
        Editor->SetEditedSeries(Series);
        Editor->SelectSeriesInList();
        Pump();
    }
    // The captions of the tabs shown, in order.
    std::vector<std::string> Tabs() const
    {
        std::vector<std::string> Captions;
        for (int I = 0; I < Editor->PageSeries->PageCount(); ++I)
            if (Editor->PageSeries->Pages(I)->TabVisible())
                Captions.push_back(PageCaptionKey(Editor->PageSeries->Pages(I)));
        return Captions;
    }
    std::string ActiveTab() const { return PageCaptionKey(Editor->PageSeries->ActivePage()); }
    void Activate(TTabSheet* Sheet)
    {
        bool Allow = true;
        Editor->PageSeriesChanging(Editor->PageSeries, Allow);
        if (!Allow)
            return;
        Editor->PageSeries->SetActivePage(Sheet);
        Editor->PageSeriesChange(Editor->PageSeries);
        Pump();
    }
    // Empties Edit and types Text into it through the keyboard.
    static void TypeInto(TCustomEdit* Edit, const std::string& Text)
    {
        Edit->SetFocus();
        Edit->SetText("");
        Pump();
        for (char C : Text)
            InjectKeyPress(KeyOf(C), std::string(1, C));
        Pump();
    }
    static int KeyOf(char C)
    {
        switch (C) {
        case '.':
            return 0xBE; // VK_OEM_PERIOD
        case '-':
            return 0xBD; // VK_OEM_MINUS
        case ' ':
            return 0x20;
        default:
            return std::toupper(static_cast<unsigned char>(C));
        }
    }

    TTestApplication App;
    TDeterministicFonts Fonts;
    TForm* Host;
    TChart* Chart = nullptr;
    TFormTeeSeries* Editor = nullptr;
    int Made = 0;
};
