// chart/tools/editformmainpages.h: the chart editor's main pages beside "Chart" and "Series":
// "Data" (the chart grid with its navigator), "Tools" (the tools page), "Export" (the export
// dialog) and "Print" (the print preview), each built the first time it shows.
#pragma once

class TChartGrid;
class TChartGridNavigator;
class TChartPreview;
class TComponent;
class TCustomChart;
class TFormTeeTools;
class TTabSheet;
class TTeeCustomTool;
class TTeeExportForm;

class TEditFormMainPages {
public:
    explicit TEditFormMainPages(TComponent* Owner) : FOwner(Owner) {}

    // Every time "Data" shows: the grid (made once) takes the chart, rebuilds and is focused.
    void ShowData(TTabSheet* Sheet, TCustomChart* Chart);
    // "Tools" the first time; Tool, when given, is selected and shown.
    void ShowTools(TTabSheet* Sheet, TCustomChart* Chart, TTeeCustomTool* Tool);
    void ShowExport(TTabSheet* Sheet, TCustomChart* Chart);
    void ShowPrint(TTabSheet* Sheet, TCustomChart* Chart);

    TChartGrid* Grid() const { return FGrid; }
    TChartGridNavigator* Navigator() const { return FNavigator; }
    TFormTeeTools* Tools() const { return FTools; }
    TTeeExportForm* Export() const { return FExport; }
    TChartPreview* Preview() const { return FPreview; }

private:
    TComponent* FOwner;
    TChartGrid* FGrid = nullptr;
    TChartGridNavigator* FNavigator = nullptr;
    TFormTeeTools* FTools = nullptr;
    TTeeExportForm* FExport = nullptr;
    TChartPreview* FPreview = nullptr;
};
