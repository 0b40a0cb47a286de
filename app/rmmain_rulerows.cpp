// app/rmmain_rulerows.cpp: selected messages turned into rows of the spam settings' rule
// grids.
#include "app/optsmain.h"
#include "app/rmmain.h"
#include "app/textrules.h"

#include "controls/grid/advgrid.h"
#include "platform/rtl/strings.h"

#include <initializer_list>
#include <string>

namespace {

// A grid as the settings leave it without rules: headings and one empty rule row.
bool IsEmptyGrid(const TAdvStringGrid* Grid)
{
    return Grid->RowCount() == 2 && Grid->Cells(1, 1).empty();
}

// The row a command appends to: the only rule row while it is still empty, else a new last
// row.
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

// A deleting sender rule counting Hits from the start.
void AddSenderRule(TAdvStringGrid* Grid, int Row, const std::string& Target,
                   const std::string& Operator, const std::string& Text, const char* Hits)
{
    SetRowCells(Grid, Row, 1, {Target, Operator, Text, "Yes", Hits});
    frmOptionsMain->CheckGridAdv(Grid, Row, true);
}

} // namespace

std::string TfrmMain::StripReplyPrefixes(const std::string& Subject)
{
    static const char* const Prefixes[] = {"RE: ", "FWD: ", "RE:", "FWD:"};
    std::string Text = Subject;
    bool Changed = true;
    while (Changed) {
        Changed = false;
        for (const char* Prefix : Prefixes) {
            const std::string P = Prefix;
            if (UpperCase(Text.substr(0, P.size())) == P) {
                Text.erase(0, P.size());
                Changed = true;
            }
        }
    }
    return Text;
}

std::string TfrmMain::ExtractCountryDomain(const std::string& Address)
{
    const std::string::size_type Length = Address.size();
    for (std::string::size_type Back = 1; Back <= 3 && Back <= Length; ++Back)
        if (Address[Length - Back] == '.')
            return Address.substr(Length - Back);
    return std::string();
}

void TfrmMain::AddWhiteListRow(const std::string& Address)
{
    TAdvStringGrid* Grid = frmOptionsMain->gridExcept;
    const int Row = AppendRuleRow(Grid);
    SetRowCells(Grid, Row, 0, {"E-mail address", "Equals", Address, "No", "0"});
    Grid->SetCells(6, Row, "3");
    try {
        Grid->AddCellImageIndex(5, Row, 3, ihpBeforeText, ivpCentre);
    } catch (const Exception&) {
        // The picture is cosmetic: the rule stands without it.
    }
}

void TfrmMain::AddDomainRow(const std::string& Address)
{
    if (IsBlankText(Address))
        return;
    TAdvStringGrid* Grid = frmOptionsMain->gridFrom;
    AddSenderRule(Grid, AppendRuleRow(Grid), "Domain name", "Equals", ExtractMailDomain(Address),
                  "0");
}

void TfrmMain::AddCountryRow(const std::string& CountryDomain)
{
    TAdvStringGrid* Grid = frmOptionsMain->gridFrom;
    AddSenderRule(Grid, AppendRuleRow(Grid), "Domain name", "Ends with", CountryDomain, "0");
}

void TfrmMain::addToList(const std::string& Subject, const std::string& Address,
                         const std::string& RealName)
{
    if (!IsBlankText(Subject)) {
        TAdvStringGrid* Grid = frmOptionsMain->gridSubject;
        const int Row = InsertFirstRuleRow(Grid);
        SetRowCells(Grid, Row, 1, {"Contains", Subject, "Yes", "Yes", "1"});
        frmOptionsMain->CheckGridAdv(Grid, Row, true);
    }
    TAdvStringGrid* Senders = frmOptionsMain->gridFrom;
    if (!IsBlankText(Address))
        AddSenderRule(Senders, InsertFirstRuleRow(Senders), "E-mail address", "Equals", Address,
                      "1");
    if (!IsBlankText(RealName))
        AddSenderRule(Senders, InsertFirstRuleRow(Senders), "Real name", "Equals", RealName, "1");
}
