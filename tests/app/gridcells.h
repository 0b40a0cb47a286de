// tests/app/gridcells.h: the cells of the rule grids and of the mark-for-deletion dialog's grid
// for tests that also use the message list: the grid headers and the list view's cannot share a
// translation unit, so these are reached through gridcells.cpp.
#pragma once

#include <string>
#include <vector>

class TAdvStringGrid;
class TStringGrid;

namespace TestSupport {

std::string Cell(const TStringGrid* Grid, int Col, int Row);
std::string Cell(const TAdvStringGrid* Grid, int Col, int Row);
void SetCell(TStringGrid* Grid, int Col, int Row, const std::string& Text);
int RowCount(const TStringGrid* Grid);
int RowCount(const TAdvStringGrid* Grid);
int ColCount(const TStringGrid* Grid);
// Rule row Row of Grid from column 1 on, the grid grown to hold it.
void SetRuleRow(TAdvStringGrid* Grid, int Row, const std::vector<std::string>& Cells);
// Rows from 1 of the rule file Path, columns FirstCol to LastCol.
std::vector<std::vector<std::string>> RuleFileRows(const std::string& Path, int FirstCol,
                                                   int LastCol);

} // namespace TestSupport
