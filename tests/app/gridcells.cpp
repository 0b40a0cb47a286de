// tests/app/gridcells.cpp: grid cells for the tests that also use the message list.
#include "tests/app/gridcells.h"

#include "controls/grid/advgrid.h"

namespace TestSupport {

// Each helper only forwards to the grid's own accessor, so callers need nothing beyond the forward
// declarations in gridcells.h.
std::string Cell(const TStringGrid* Grid, int Col, int Row)
{
    return Grid->Cells(Col, Row);
}
std::string Cell(const TAdvStringGrid* Grid, int Col, int Row)
{
    return Grid->Cells(Col, Row);
}
void SetCell(TStringGrid* Grid, int Col, int Row, const std::string& Text)
{
    Grid->SetCells(Col, Row, Text);
}
int RowCount(const TStringGrid* Grid)
{
    return Grid->RowCount();
}
int RowCount(const TAdvStringGrid* Grid)
{
    return Grid->RowCount();
}
int ColCount(const TStringGrid* Grid)
{
    return Grid->ColCount();
}

// A row at or past the end grows the grid, so row 3 of a two-row grid makes RowCount 4. Cells fill
// from column 1 and leave column 0 alone.
void SetRuleRow(TAdvStringGrid* Grid, int Row, const std::vector<std::string>& Cells)
{
    if (Grid->RowCount() <= Row)
        Grid->SetRowCount(Row + 1);
    for (std::size_t C = 0; C < Cells.size(); ++C)
        Grid->SetCells(static_cast<int>(C) + 1, Row, Cells[C]);
}

// Row 0 is skipped. Each returned row holds LastCol - FirstCol + 1 cells, or none when FirstCol is
// past LastCol.
std::vector<std::vector<std::string>> RuleFileRows(const std::string& Path, int FirstCol,
                                                   int LastCol)
{
    TAdvStringGrid Grid(nullptr);
    Grid.LoadFromFile(Path);
    std::vector<std::vector<std::string>> Result;
    for (int R = 1; R < Grid.RowCount(); ++R) {
        std::vector<std::string> Cells;
        for (int C = FirstCol; C <= LastCol; ++C)
            Cells.push_back(Grid.Cells(C, R));
        Result.push_back(Cells);
    }
    return Result;
}

} // namespace TestSupport
