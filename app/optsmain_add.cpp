// app/optsmain_add.cpp: rules added to the lists from outside the window: the main window's
// commands on selected messages and the general settings' mailbox rules.
#include "app/optsmain.h"

#include "controls/grid/advgrid.h"

#include <initializer_list>
#include <string>

namespace {

// A grid as the settings leave it without rules: headings and one empty rule row.
bool IsEmptyGrid(const TAdvStringGrid* Grid)
{
    return Grid->RowCount() == 2 && Grid->Cells(1, 1).empty();
}

// The row an addition goes to at the end: the only rule row while it is still empty, else a
// new last row.
int AppendRuleRow(TAdvStringGrid* Grid)
{
    if (IsEmptyGrid(Grid))
        return 1;
    Grid->SetRowCount(Grid->RowCount() + 1);
    return Grid->RowCount() - 1;
}

// A new first rule row (row 1); a fresh grid's single empty row is filled instead, so that no
// empty row is left behind the new rule.
int InsertFirstRuleRow(TAdvStringGrid* Grid)
{
    if (!IsEmptyGrid(Grid))
        Grid->InsertRows(1, 1);
    return 1;
}

// Cells from column First on.
void SetRowCells(TAdvStringGrid* Grid, int Row, int First,
                 std::initializer_list<std::string> Values)
{
    int Col = First;
    for (const std::string& Value : Values)
        Grid->SetCells(Col++, Row, Value);
}

} // namespace

void TfrmOptionsMain::AppendWhiteListAddress(const std::string& Address)
{
    const int Row = AppendRuleRow(gridExcept);
    SetRowCells(gridExcept, Row, 0, {"E-mail address", "Equals", Address, "No", "0"});
    gridExcept->SetCells(6, Row, "3");
    try {
        gridExcept->AddCellImageIndex(5, Row, 3, ihpBeforeText, ivpCentre);
    } catch (const Exception&) {
        // The picture is cosmetic: the rule stands without it.
    }
}

void TfrmOptionsMain::AddSenderRule(bool First, const std::string& Target,
                                    const std::string& Operator, const std::string& Text,
                                    const std::string& Hits)
{
    const int Row = First ? InsertFirstRuleRow(gridFrom) : AppendRuleRow(gridFrom);
    SetRowCells(gridFrom, Row, 1, {Target, Operator, Text, "Yes", Hits});
    CheckGridAdv(gridFrom, Row, true);
}

void TfrmOptionsMain::InsertSubjectRule(const std::string& Subject)
{
    const int Row = InsertFirstRuleRow(gridSubject);
    SetRowCells(gridSubject, Row, 1, {"Contains", Subject, "Yes", "Yes", "1"});
    CheckGridAdv(gridSubject, Row, true);
}

void TfrmOptionsMain::InsertMailboxRule(const std::string& Address, int Slot)
{
    const int Row = InsertFirstRuleRow(gridHeader);
    SetRowCells(
        gridHeader, Row, 1,
        {"To does not contain", Address + " - MailBox #" + std::to_string(Slot), "No", "Yes", "0"});
    CheckGridAdv(gridHeader, Row, true);
}
