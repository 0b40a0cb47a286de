// dataaware/grid/wwgridfrozen.h: the published grid's frozen data columns: how many, applied to
// the base grid's fixed columns, their colour, and the hit test that lets their borders be
// dragged (the base grid's sizing loop then does the rest).
#pragma once

#include "platform/gfx/color.h"

#include <vector>

class TwwCustomDBGrid;

// Where a border of the fixed area lies under X: the column it ends and the border's running
// position. Widths are the fixed columns' (indicator first when it shows); a column's border
// matches X within [s - b, s + max(LineWidth, 7) - b], b = 0 for lines wider than 6, else
// (7 - LineWidth) / 2. The indicator is never sized.
struct TwwFrozenBorder {
    int Column = -1;
    int Position = 0;
};
TwwFrozenBorder wwFrozenBorderAt(const std::vector<int>& Widths, int LineWidth, bool Indicator,
                                 int X);

class TwwGridFrozenColumns {
public:
    explicit TwwGridFrozenColumns(TwwCustomDBGrid& Grid);

    int FixedCols() const { return FFixedCols; }
    // At design time, with active data, a count that leaves no scrolling column or a negative
    // one is refused with a warning; otherwise stored and the grid laid out again.
    void SetFixedCols(int Value);
    // The base grid's fixed columns: the indicator and the frozen ones.
    void Apply();
    // The background of a fixed column: the title colour up to the frozen ones.
    TColor ColumnColor(int ACol) const;
    // A border of the frozen columns under (X, Y) in the title rows; false when there is none
    // (the core's own hit test answers then), also for points below the titles without row
    // sizing, where no sizing is offered at all (Refused).
    bool SizingBorder(int X, int Y, int& Index, int& SizingPos, int& SizingOfs,
                      bool& Refused) const;

private:
    TwwCustomDBGrid& FGrid;
    int FFixedCols = 0;
};
