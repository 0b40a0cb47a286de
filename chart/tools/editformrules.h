// chart/tools/editformrules.h: the chart editor form's choices as plain functions: which of its
// sub-pages a start page opens, and which series buttons are enabled for the selected series.
#pragma once

#include "chart/core/chartseries.h"
#include "platform/rtl/sets.h"

#include <array>

// The pages a caller may hide, by bit.
enum TChartEditorHiddenPage {
    cetSeriesList,
    cetGeneral,
    cetAxis,
    cetTitles,
    cetLegend,
    cetPanel,
    cetPaging,
    cetWalls,
    cet3D,
    cetSeriesGeneral,
    cetSeriesMarks,
    cetChartPagesOnly,
    cetData,
    cetExport,
    cetTools,
    cetPrint
};
using TChartEditorHiddenPages = TSet<TChartEditorHiddenPage>;

// The series buttons a caller may allow, by bit.
enum TChartEditorSeriesButton {
    cebAdd,
    cebDelete,
    cebChange,
    cebClone,
    cebDataSource,
    cebTitle,
    cebSpare
};
using TChartEditorSeriesButtons = TSet<TChartEditorSeriesButton>;
inline constexpr TChartEditorSeriesButtons DefaultSeriesButtons =
    TChartEditorSeriesButtons::FromBits(127);

// The sub-pages of "Chart", by index: "Series" (0) to "3D" (8).
inline constexpr int ChartSubPageCount = 9;
using TSubPagesVisible = std::array<bool, ChartSubPageCount>;

// The sub-page a start page opens: the first visible one at or after it, else the nearest
// visible one before it; -1 when StartPage is outside the sub-pages or none is visible.
int ChooseStartPage(int StartPage, const TSubPagesVisible& Visible);

struct TSeriesButtonInput {
    bool HasSeries = false; // a series is selected
    bool Inherited = false; // it comes from an ancestor form
    TChartSeriesStyle Style;
    int SelectedCount = 0;
    int Index = -1; // its row
    int Count = 0;  // the rows
    TChartEditorSeriesButtons Allowed = DefaultSeriesButtons;
};

struct TSeriesButtonStates {
    bool Add = false;
    bool Delete = false;
    bool Title = false;
    bool Change = false;
    bool Clone = false;
    bool Up = false;
    bool Down = false;
};

TSeriesButtonStates SeriesButtonStates(const TSeriesButtonInput& In);
