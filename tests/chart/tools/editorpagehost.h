// tests/chart/tools/editorpagehost.h: a window with a chart holding a bar, a line and a pie
// series, on which the editor page tests embed their page as the chart editor does.
#pragma once

#include "chart/core/barseries.h"
#include "chart/core/chart.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/tools/embededitorform.h"
#include "platform/ui/dialogservice.h"
#include "tests/platform/forms/formstest.h"

class TEditorPageHost {
public:
    TEditorPageHost()
    {
        Window.SetBounds(0, 0, 900, 320);
        Chart = new TChart(&Window);
        Chart->SetParent(&Window);
        Chart->SetBounds(440, 0, 440, 300);
        Bar = AddSeries<TBarSeries>("Spam");
        Line = AddSeries<TLineSeries>("Ham");
        Pie = AddSeries<TPieSeries>("Share");
        Holder = new TForm(&Window);
        Holder->SetParent(&Window);
        Holder->SetBorderStyle(bsNone);
        Holder->SetBounds(0, 0, 430, 300);
        Holder->SetVisible(true);
        Window.Show();
        Pump();
    }

    // Page goes on the holder as the editor places it, and shows.
    void Embed(TCustomForm* Page)
    {
        EmbedEditorForm(Page, Holder, nullptr);
        Pump();
    }

    TTestApplication App;
    TScriptedDialogs Dialogs;
    TForm Window{nullptr};
    TChart* Chart = nullptr;
    TBarSeries* Bar = nullptr;
    TLineSeries* Line = nullptr;
    TPieSeries* Pie = nullptr;
    TForm* Holder = nullptr;

private:
    template <class T>
    T* AddSeries(const char* Title)
    {
        auto* Series = new T(&Window);
        Series->SetTitle(Title);
        Series->SetParentChart(Chart);
        const double Values[] = {4, 7, 3, 9};
        for (double V : Values)
            Series->Add(V);
        return Series;
    }
};
