// tests/support/layoutprobes_grid.h: what the layout inspector must know of the advanced string
// grid: its headings are drawn in the fixed font, inside its cell offsets, beside the sort mark.
#pragma once

#include "tests/support/layoutinspector.h"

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
    for (int Row = 0; Row < Grid->FixedRows(); ++Row)
        for (int Col = 0; Col < Grid->ColCount(); ++Col) {
            const std::string Heading = Grid->Cells(Col, Row);
            if (Heading.empty() || Grid->ColWidths(Col) <= 0)
                continue;
            const int SortSpace =
                Row == 0 && Grid->SortShow() && Col == Grid->SortColumn() ? 14 : 0;
            TTextRoom Text{"heading " + std::to_string(Col + 1) +
                               (Row > 0 ? " row " + std::to_string(Row + 1) : ""),
                           Heading, Grid->FixedFont(),
                           Rect(Grid->XYOffsetX(), Grid->XYOffsetY(),
                                Grid->ColWidths(Col) - 2 - SortSpace, Grid->RowHeights(Row))};
            Text.Format = DT_SINGLELINE | DT_NOPREFIX;
            Layout.Texts.push_back(Text);
        }
}

inline TLayoutInspector& AddGridProbes(TLayoutInspector& Inspector)
{
    return Inspector.AddProbe(AdvGridProbe);
}

} // namespace TestSupport
