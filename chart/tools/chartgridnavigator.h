// chart/tools/chartgridnavigator.h: TChartGridNavigator, the navigator bar of a chart grid:
// rows first, prior, next and last; insert, delete, edit, post and cancel.
#pragma once

#include "chart/tools/chartgrid.h"
#include "chart/tools/teenavigator.h"

class TChartGridNavigator : public TCustomChartNavigator {
public:
    explicit TChartGridNavigator(TComponent* AOwner);
    ~TChartGridNavigator() override;

    TChartGrid* Grid() const { return FGrid; }
    void SetGrid(TChartGrid* Value);

    void BtnClick(int Index) override;
    void EnableButtons() override;

private:
    void EnableButtonsForRow(int Row);

    TComponentRef<TChartGrid> FGrid{this, [this] { SetGrid(nullptr); }};
};
