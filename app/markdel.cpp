// app/markdel.cpp: the mark-for-deletion dialog.
#include "app/markdel.h"

#include "app/rmmain.h"
#include "app/ruledialog.h"
#include "controls/decor/eslabel.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/grids.h"

using namespace ruledialog;

TfrmMarkForDeletion::TfrmMarkForDeletion(TComponent* AOwner) : TForm(AOwner)
{
    SetUpDialog(this, "frmMarkForDeletion", "Mark e-mail for deletion", 640, 440);
    lblTitle = PlaceTitle(this, 400, "Mark these messages to delete");

    grid = Place<TStringGrid>(this, "grid", 12, 44, 620, 270);
    grid->SetColCount(3);
    grid->SetFixedCols(0);
    grid->SetFixedRows(1);
    // The grid starts with MinimumRows rows, the heading included; SetMessage adds rows past that
    // when it needs them.
    grid->SetRowCount(MinimumRows);
    TGridOptions Options = grid->Options();
    // goEditing lets the user edit any cell before pressing OK.
    Options.Include(goEditing);
    Options.Include(goColSizing);
    grid->SetOptions(Options);
    const struct {
        const char* Heading;
        int Width;
    } Columns[] = {{"Subject", 229}, {"From", 152}, {"Real name", 216}};
    for (int C = 0; C < 3; ++C) {
        grid->SetCells(C, 0, Columns[C].Heading);
        grid->SetColWidths(C, Columns[C].Width);
    }

    const struct {
        TCheckBox** Box;
        const char* Name;
        const char* Caption;
    } Boxes[] = {
        {&cbSubject, "cbSubject", "Always &delete mail with these particular subject headings"},
        {&cbFrom, "cbFrom", "&Always delete mail from these particular senders"},
        {&cbNames, "cbNames", "&Always delete mail with these real names"}};
    // The check boxes sit at 322, 346 and 370, each one 24 pixels below the one before.
    int Top = 322;
    for (const auto& B : Boxes) {
        *B.Box = Place<TCheckBox>(this, B.Name, 12, Top, 440, 20);
        (*B.Box)->SetCaption(B.Caption);
        (*B.Box)->SetChecked(true);
        Top += 24;
    }
    PlaceOkCancel(this, this, 452, 544, 400);
}

void TfrmMarkForDeletion::SetMessage(int Row, const std::string& Subject, const std::string& From,
                                     const std::string& RealName)
{
    // For example, Row 250 with 250 rows already makes the row count 251.
    if (Row >= grid->RowCount())
        grid->SetRowCount(Row + 1);
    grid->SetCells(0, Row, Subject);
    grid->SetCells(1, Row, From);
    grid->SetCells(2, Row, RealName);
}

void TfrmMarkForDeletion::btOKClick(TObject*)
{
    // Without the main window, nothing is added and nothing is saved.
    if (frmMain == nullptr)
        return;
    // A part whose box is unchecked goes in blank, which addToList skips.
    auto Part = [this](TCheckBox* Box, int Col, int Row) {
        return Box->Checked() ? grid->Cells(Col, Row) : std::string();
    };
    // The loop starts at 1 to skip the heading row. A row whose Subject cell is empty is skipped
    // completely, even if its other cells are filled, and this check reads the cell whether or not
    // cbSubject is checked.
    for (int Row = 1; Row < grid->RowCount(); ++Row)
        if (!grid->Cells(0, Row).empty())
            frmMain->addToList(Part(cbSubject, 0, Row), Part(cbFrom, 1, Row),
                               Part(cbNames, 2, Row));
    // Saved once, after every row has been handed over, even when no row was added.
    frmMain->SaveRuleFiles();
}
