// chart/tools/chartgrid.h: TCustomChartGrid and TChartGrid, the points of one series, or of all
// series of a chart side by side, in an editable grid: a row per point, a column per value
// list, a label column and the index column; an edit changes the series at once. A facade over
// the layout (chartgridlayout) and the cell texts and editing (chartgridcells).
#pragma once

#include "chart/core/chart.h"
#include "chart/core/teeevents.h"
#include "chart/tools/chartgridlayout.h"
#include "chart/tools/chartlistenerref.h"
#include "platform/stdctrls/grids.h"

#include <functional>
#include <string>
#include <vector>

class TChartGridNavigator;

using TChartGridSelectNotify =
    std::function<void(TObject* Sender, int ACol, bool& CanSelect, int ARow)>;

class TCustomChartGrid : public TCustomGrid, public IChartEventSink {
public:
    explicit TCustomChartGrid(TComponent* AOwner);
    ~TCustomChartGrid() override;

    TCustomChart* Chart() const { return FChart; }
    void SetChart(TCustomChart* Value);
    TChartSeries* Series() const { return FSeries; }
    void SetSeries(TChartSeries* Value);
    bool ShowLabels() const { return FShowLabels; }
    void SetShowLabels(bool Value);
    TChartGridNavigator* Navigator() const { return FNavigator; }
    void SetNavigator(TChartGridNavigator* Value);

    // Series has points, or without it any series of Chart.
    bool HasPoints() const;
    void AppendRow();
    void DeleteRow();
    void StartEdit();
    void EndEdit(bool Restore);
    // The series shown: the one series, or the chart's in order.
    std::vector<TChartSeries*> ShownSeries() const;
    const TChartGridLayout& Layout() const { return FLayout; }
    // Whether each shown series has a position column (one entry per series).
    const std::vector<bool>& PositionColumns() const { return FLayout.PositionColumns; }
    std::string CellText(int ACol, int ARow) const;
    void RecalcDimensions();

    void ReceiveChartEvent(TTeeEvent* Event) override;
    void KeyDown(Word& Key, TShiftState Shift) override;

    // Set by the navigator.
    TNotifyEvent OnChange;
    TChartGridSelectNotify OnSelectCell;

protected:
    void DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState) override;
    bool SelectCell(int ACol, int ARow) override;
    std::string GetEditText(int ACol, int ARow) override;
    void SetEditText(int ACol, int ARow, const std::string& Value) override;
    bool CanEditModify() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Loaded() override;

private:
    void NotifyChange();
    void FitColumns();
    TChartSeries* ColumnSeries(int ACol) const;
    void UpdateNavigator();

    TChartListenerRef<TCustomChart> FChart{this, this, [this] { SetChart(nullptr); }};
    TComponentRef<TChartSeries> FSeries{this, [this] { SetSeries(nullptr); }};
    TComponentRef<TChartGridNavigator> FNavigator{this};
    TChartGridLayout FLayout;
    std::string FSavedText;
    bool FStartedOnNull = false;
    bool FShowLabels = true;
};

class TChartGrid : public TCustomChartGrid {
public:
    explicit TChartGrid(TComponent* AOwner) : TCustomChartGrid(AOwner) {}
};
