// tests/support/layoutprobes_grid.h: what the layout audit must know of the advanced string
// grid: its headings are drawn in the fixed font, inside its cell offsets, beside the sort mark.
#pragma once

#include "tests/support/layoutaudit.h"

#include "controls/grid/advgrid.h"

#include <algorithm>
#include <string>

namespace TestSupport {

inline void AdvGridProbe(TControl* Control, TControlLayout& Layout)
{
    auto* Grid = dynamic_cast<TAdvStringGrid*>(Control);
    if (Grid == nullptr)
        return;
    // The string grid's headings, measured as this grid draws them instead.
    std::erase_if(Layout.Texts,
                  [](const TTextRoom& Text) { return Text.What.rfind("heading ", 0) == 0; });
    TGridHeadings How;
    How.Font = Grid->FixedFont();
    How.FixedRows = Grid->FixedRows();
    How.FixedCols = Grid->FixedCols();
    How.LeftMargin = Grid->XYOffsetX();
    How.TopMargin = Grid->XYOffsetY();
    How.RightMargin = 2;
    How.Cell = [Grid](int Col, int Row) { return Grid->Cells(Col, Row); };
    How.Aside = [Grid](int Col, int Row) {
        return Row == 0 && Grid->SortShow() && Col == Grid->SortColumn() ? 14 : 0;
    };
    AddGridHeadings(Grid, How, Layout.Texts);
}

inline TLayoutAudit& AddGridProbes(TLayoutAudit& Auditor)
{
    return Auditor.AddProbe(AdvGridProbe);
}

} // namespace TestSupport
