// dataaware/grid/wwgridlayout.cpp: the grid's layout and scrolling.
#include "dataaware/grid/wwgridlayout.h"

#include "dataaware/grid/wwcustomdbgrid.h"

TwwGridLayout::TwwGridLayout(TwwCustomDBGrid& Grid) : FGrid(Grid) {}

TwwGridLayout::~TwwGridLayout() = default;

void TwwGridLayout::LayoutChanged()
{
    if (LayoutBusy())
        return;
    BeginLayout();
    try {
        FGrid.DataLink()->ClearMapping();
        if (FGrid.DataLink()->Active())
            FGrid.DefineFieldMap();
        const int Offset = FGrid.IndicatorOffset();
        const int Columns = FGrid.FieldCount() > 0 ? FGrid.FieldCount() : FGrid.Selected()->Count();
        FGrid.SetColCount(std::max(Columns, 1) + Offset);
        if (FGrid.FixedCols() != Offset)
            FGrid.SetFixedCols(Offset);
        if (Offset > 0)
            FGrid.SetColWidths(0, FIndicatorWidth);
        FGrid.Records()->UpdateRowCount();
    } catch (...) {
        EndLayout();
        throw;
    }
    EndLayout();
    FGrid.SetColumnAttributes();
}

void TwwGridLayout::UpdateScrollBar() {}

bool TwwCustomDBGrid::UsesProportionalColumns()
{
    return !UseTFields() && Options().Contains(dgProportionalColResize);
}

void TwwCustomDBGrid::LayoutChanged()
{
    FLayout->LayoutChanged();
}

void TwwCustomDBGrid::ApplyProportionalColWidths() {}

void TwwCustomDBGrid::SetColumnAttributes()
{
    BuildColumnInfoCache();
}

TRect TwwCustomDBGrid::GetFooterRect()
{
    return TRect{};
}

void TwwCustomDBGrid::CalcRowHeights() {}
