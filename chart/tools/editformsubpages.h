// chart/tools/editformsubpages.h: the chart editor's sub-pages of "Chart" (General, Axis,
// Titles, Legend, Panel, Paging, Walls, 3D), each a page form built the first time its sheet
// shows and kept until the editor goes.
#pragma once

#include <array>

class TChartAxis;
class TChartTitle;
class TChartWall;
class TComponent;
class TCustomChart;
class TCustomForm;
class TTabSheet;

// What the pages edit: the chart, and the axis, title and wall chosen by the editor's caller.
struct TSubPageTargets {
    TCustomChart* Chart = nullptr;
    TChartAxis* Axis = nullptr;
    TChartTitle* Title = nullptr;
    TChartWall* Wall = nullptr;
};

// Whether the 3D page lets the chart turn: its canvas rotates fully, or its first active series
// is not a pie.
bool ChartMayRotate(const TCustomChart* Chart);

class TEditFormSubPages {
public:
    explicit TEditFormSubPages(TComponent* Owner) : FOwner(Owner) {}

    // The page form of sub-page Index (1 to 8) on Sheet, made when the sheet has no controls
    // yet and a chart is set; nil for "Series" (0) or without a chart.
    TCustomForm* Build(int Index, TTabSheet* Sheet, const TSubPageTargets& Targets);
    TCustomForm* Page(int Index) const;
    // The 3D page's rotation controls for the chart (ChartMayRotate).
    void Update3D(TCustomChart* Chart);
    // Forgets every page form (they go with their owner).
    void Clear() { FPages.fill(nullptr); }

private:
    TComponent* FOwner;
    std::array<TCustomForm*, 9> FPages{};
};
