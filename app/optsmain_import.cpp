// app/optsmain_import.cpp: the keyword and address imports of the spam settings window, and its
// non-English sensitivity.
#include "app/optsmain.h"

#include "app/ascii.h"
#include "app/import.h"
#include "controls/decor/eslabel.h"
#include "controls/grid/advgrid.h"
#include "platform/stdctrls/combobox.h"

#include <memory>

namespace {

// The row a new rule goes into: row 1 while the grid holds only its empty placeholder row,
// otherwise a new last row.
int NewRuleRow(TAdvStringGrid* Grid)
{
    if (Grid->RowCount() == 2 && Grid->Cells(1, 1).empty())
        return 1;
    Grid->SetRowCount(Grid->RowCount() + 1);
    return Grid->RowCount() - 1;
}

} // namespace

void TfrmOptionsMain::btImportClick(TObject*)
{
    auto Dialog = std::make_unique<TfrmImportSpam>(this);
    if (Dialog->ShowModal() == mrOk) {
        for (const std::string& Entry : Dialog->Entries()) {
            const int Row = NewRuleRow(gridSubject);
            gridSubject->SetCells(1, Row, "Contains (whole word)");
            gridSubject->SetCells(2, Row, Entry);
            gridSubject->SetCells(3, Row, "No");
            gridSubject->SetCells(4, Row, "Yes");
            gridSubject->SetCells(5, Row, "0");
            CheckGridAdv(gridSubject, Row, true);
        }
    }
    Dialog.reset();
    Savesettings();
    updateCounts();
}

void TfrmOptionsMain::btImportExceptionsClick(TObject*)
{
    auto Dialog = std::make_unique<TfrmImportSpam>(this);
    Dialog->lblTitle->SetCaption("Import e-mail addresses");
    if (Dialog->ShowModal() == mrOk) {
        for (const std::string& Entry : Dialog->Entries()) {
            const int Row = NewRuleRow(gridExcept);
            gridExcept->SetCells(0, Row, "E-mail address");
            gridExcept->SetCells(1, Row, "Equals");
            gridExcept->SetCells(2, Row, Entry);
            gridExcept->SetCells(3, Row, "No");
            gridExcept->SetCells(4, Row, "0");
            gridExcept->SetCells(6, Row, "3");
            try {
                gridExcept->AddCellImageIndex(5, Row, 3, ihpBeforeText, ivpCentre);
            } catch (const Exception&) {
                // The picture is cosmetic: the address is imported all the same.
            }
        }
    }
    Dialog.reset();
    Savesettings();
    updateCounts();
}

void TfrmOptionsMain::btAsciiClick(TObject*)
{
    auto Dialog = std::make_unique<TfrmAscii>(this);
    if (Dialog->ShowModal() == mrOk)
        AsciiRange = Dialog->cbRange->ItemIndex();
}
