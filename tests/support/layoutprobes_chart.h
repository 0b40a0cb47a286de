// tests/support/layoutprobes_chart.h: what the layout audit must know of the chart tools'
// controls: the chart grid draws its own headings, a value list's or series' name beside the
// series' symbol, the label column's heading as a cell text.
#pragma once

#include "tests/support/layoutaudit.h"

#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/tools/chartgrid.h"

#include <string>

namespace TestSupport {

// Each heading in the whole width of its column: the grid scrolls sideways to any column, so a
// column past its edge is not a fault, one narrower than its heading is.
inline void ChartGridProbe(TControl* Control, TControlLayout& Layout)
{
    auto* Grid = dynamic_cast<TCustomChartGrid*>(Control);
    if (Grid == nullptr || (Grid->Chart() == nullptr && Grid->Series() == nullptr))
        return;
    const std::vector<TChartGridColumn>& Columns = Grid->Layout().Columns;
    const int Count = std::min(Grid->ColCount(), static_cast<int>(Columns.size()));
    int X = 0;
    for (int Col = 0; Col < Count; ++Col) {
        const int Width = Grid->ColWidths(Col);
        const TChartGridColumn& Column = Columns[static_cast<std::size_t>(Col)];
        std::string Heading = Grid->CellText(Col, 0);
        // Texts start 2 pixels in; a value heading 18, past the series' symbol, and 4 down.
        int Left = X + 2, Top = 2;
        if (Column.Kind == TChartGridColumn::ckValue) {
            Left = X + 18;
            Top = 4;
            if (Grid->Series() != nullptr)
                Heading = Column.List->Name();
            else if (Column.FirstOfSeries)
                Heading = Grid->Chart()->SeriesDisplayName(Column.Series);
        }
        if (Width > 0 && !Heading.empty())
            Layout.Texts.emplace_back(
                "heading " + std::to_string(Col + 1), Heading, Grid->Font(),
                Rect(Left, Top, std::max(Left, X + Width - 2), Grid->RowHeights(0)),
                DT_SINGLELINE | DT_NOPREFIX);
        if (Width > 0)
            X += Width + Grid->GridLineWidth();
    }
}

inline TLayoutAudit& AddChartProbes(TLayoutAudit& Auditor)
{
    return Auditor.AddProbe(ChartGridProbe);
}

} // namespace TestSupport
