// app/optsmain_rows.cpp: the mapping between the rule dialogs and one row of their grid, both
// ways: a dialog's answers written into a row, and a row shown in its dialog for editing.
#include "app/optsmain.h"

#include "app/header.h"
#include "app/optalway.h"
#include "app/optfrom.h"
#include "app/optsubj.h"
#include "app/rulewords.h"
#include "controls/grid/advgrid.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/radiobutton.h"

#include <string>

namespace {

// Turns a combo box index into an operator's grid text; an index outside the table, such as -1 for
// no selection, gives an empty cell.
template <std::size_t N>
std::string OperatorText(const char* const (&Texts)[N], int Index)
{
    return Index >= 0 && Index < static_cast<int>(N) ? Texts[Index] : "";
}

// The item index of a grid text among the first Count operators; -1 when none has it.
template <std::size_t N>
int OperatorIndex(const char* const (&Texts)[N], const std::string& Text, int Count = N)
{
    // The header and exceptions mappings pass TextOperators, so their special texts such as
    // "Sender" match no operator.
    for (int I = 0; I < Count; ++I)
        if (Text == Texts[I])
            return I;
    return -1;
}

// An index of -1 leaves the combo box's current selection as it is.
void SelectOperator(TComboBox* Box, int Index)
{
    if (Index >= 0)
        Box->SetItemIndex(Index);
}

std::string YesNo(bool Value)
{
    return Value ? "Yes" : "No";
}

// The marking dialogs keep their mark in column 4, "Yes" for a check mark, with the row's
// picture; a new row's hit count, column 5, starts at 0.
void MarkToRow(TfrmOptionsMain* Options, const TMarkingRuleForm* Dialog, TAdvStringGrid* Grid,
               int Row)
{
    Options->CheckGridAdv(Grid, Row, Dialog->rbCheck->Checked());
    Grid->SetCells(4, Row, YesNo(Dialog->rbCheck->Checked()));
    // A row being edited keeps its existing hit count.
    if (Grid->Cells(5, Row).empty())
        Grid->SetCells(5, Row, "0");
}

void MarkToDialog(TMarkingRuleForm* Dialog, const std::string& Cell)
{
    // Anything other than "Yes", an empty cell included, selects the question mark.
    if (Cell == "Yes")
        Dialog->rbCheck->SetChecked(true);
    else
        Dialog->rbQuestion->SetChecked(true);
}

const std::string MailboxMark = " - MailBox #";

} // namespace

void TfrmOptionsMain::subjectAfterShowmodal(TfrmOptionsSubject* Dialog, int Row)
{
    TAdvStringGrid* Grid = gridSubject;
    const int Operator = Dialog->cbWhat->ItemIndex();
    Grid->SetCells(1, Row, OperatorText(SubjectOperators, Operator));
    Grid->SetCells(2, Row, Dialog->edit1->Text());
    Grid->SetCells(3, Row, YesNo(Dialog->cbCase->Checked()));
    // Operators from TextOperators on take no match text, so their match and case cells are left
    // empty.
    if (Operator >= TextOperators) {
        Grid->SetCells(2, Row, "");
        Grid->SetCells(3, Row, "");
    }
    MarkToRow(this, Dialog, Grid, Row);
}

void TfrmOptionsMain::subjectToDialog(TfrmOptionsSubject* Dialog, int Row)
{
    TAdvStringGrid* Grid = gridSubject;
    SelectOperator(Dialog->cbWhat, OperatorIndex(SubjectOperators, Grid->Cells(1, Row)));
    Dialog->edit1->SetText(Grid->Cells(2, Row));
    Dialog->cbCase->SetChecked(Grid->Cells(3, Row) == "Yes");
    MarkToDialog(Dialog, Grid->Cells(4, Row));
}

// The operator, header text and case are written first. A checked special radio button then
// overwrites columns 1 to 3, so the last matching block wins. The mark and hit count written by
// MarkToRow are left alone by these blocks.
void TfrmOptionsMain::headerAfterShowmodal(TfrmHeaders* Dialog, int Row)
{
    TAdvStringGrid* Grid = gridHeader;
    Grid->SetCells(1, Row, OperatorText(SubjectOperators, Dialog->cbWhat->ItemIndex()));
    Grid->SetCells(2, Row, Dialog->cbHeader->Text());
    Grid->SetCells(3, Row, YesNo(Dialog->cbCase->Checked()));
    MarkToRow(this, Dialog, Grid, Row);
    if (Dialog->rbReplyTomatch->Checked()) {
        Grid->SetCells(1, Row, "Sender");
        Grid->SetCells(2, Row, "does not match Reply-to");
        Grid->SetCells(3, Row, "No");
    }
    if (Dialog->rbTo->Checked()) {
        // An address edited from a stored rule may still carry its mailbox mark.
        std::string Address = Dialog->edTo->Text();
        const int Mark = Pos(MailboxMark, Address);
        if (Mark > 0) {
            Address = Copy(Address, 1, Mark - 1);
            Dialog->edTo->SetText(Address);
        }
        const std::string Mailbox = Dialog->cbMailBox->Text();
        // The mailbox number is the item's text before ")"; an item without ")" gives an empty
        // number.
        const int Bracket = Pos(")", Mailbox);
        const std::string Number = Bracket > 0 ? Copy(Mailbox, 1, Bracket - 1) : std::string();
        Grid->SetCells(1, Row, "To does not contain");
        Grid->SetCells(2, Row, Address + MailboxMark + Number);
        Grid->SetCells(3, Row, "No");
    }
    if (Dialog->rbFromEqualsTo->Checked()) {
        Grid->SetCells(1, Row, "Sender");
        Grid->SetCells(2, Row, "equals To field");
        Grid->SetCells(3, Row, "No");
    }
}

// Fills the header dialog from Row with the ordinary fields first. For the special rule texts it
// then checks the matching radio button and hides the controls that do not apply.
void TfrmOptionsMain::headerToDialog(TfrmHeaders* Dialog, int Row)
{
    TAdvStringGrid* Grid = gridHeader;
    const std::string Kind = Grid->Cells(1, Row);
    const std::string Text = Grid->Cells(2, Row);
    SelectOperator(Dialog->cbWhat, OperatorIndex(SubjectOperators, Kind, TextOperators));
    Dialog->cbHeader->SetText(Text);
    Dialog->cbCase->SetChecked(Grid->Cells(3, Row) == "Yes");
    MarkToDialog(Dialog, Grid->Cells(4, Row));

    auto HideHeaderControls = [Dialog]() {
        Dialog->cbWhat->Hide();
        Dialog->cbHeader->Hide();
        Dialog->cbCase->Hide();
    };
    if (Text == "does not match Reply-to" || Text == "equals To field") {
        Dialog->cbHeader->SetText("");
        (Text == "equals To field" ? Dialog->rbFromEqualsTo : Dialog->rbReplyTomatch)
            ->SetChecked(true);
        HideHeaderControls();
        Dialog->edTo->Hide();
    }
    // Recognised by "To does not contain" anywhere in column 1.
    if (Pos("To does not contain", Kind) > 0) {
        Dialog->cbHeader->SetText("");
        Dialog->rbTo->SetChecked(true);
        const int Mark = Pos(MailboxMark, Text);
        Dialog->edTo->Show();
        Dialog->edTo->SetText(Mark > 0 ? Copy(Text, 1, Mark - 1) : Text);
        const std::string Number =
            Mark > 0 ? Copy(Text, Mark + static_cast<int>(MailboxMark.size()), Text.size())
                     : std::string();
        TStrings* Items = Dialog->cbMailBox->Items();
        // The first mailbox item whose text before ")" equals the number is selected; if none
        // matches, the selection is unchanged.
        for (int I = 0; I < Items->Count(); ++I) {
            const std::string Item = Items->Strings(I);
            const int Bracket = Pos(")", Item);
            if (Bracket > 0 && Copy(Item, 1, Bracket - 1) == Number) {
                Dialog->cbMailBox->SetItemIndex(I);
                break;
            }
        }
        HideHeaderControls();
    }
}

void TfrmOptionsMain::FromAfterShowModal(TfrmOptionsFROM* Dialog, int Row)
{
    TAdvStringGrid* Grid = gridFrom;
    const int Target = Dialog->cbDomain->ItemIndex();
    // Index 0 writes the address target and 1 the domain; any other index, -1 included, writes
    // "Real name".
    Grid->SetCells(1, Row,
                   Target == 0   ? "E-mail address"
                   : Target == 1 ? "Domain name"
                                 : "Real name");
    const int Operator = Dialog->cbWhat->ItemIndex();
    Grid->SetCells(2, Row, OperatorText(SenderOperators, Operator));
    // Only text operators carry a match text; other operators, or no selection, leave the cell
    // empty.
    Grid->SetCells(3, Row, Operator >= 0 && Operator < TextOperators ? Dialog->edit1->Text() : "");
    MarkToRow(this, Dialog, Grid, Row);
}

void TfrmOptionsMain::FromToDialog(TfrmOptionsFROM* Dialog, int Row)
{
    TAdvStringGrid* Grid = gridFrom;
    const std::string Target = Grid->Cells(1, Row);
    // A target not listed here leaves the dialog's own selection.
    if (Target == "E-mail address")
        Dialog->cbDomain->SetItemIndex(0);
    else if (Target == "Domain name")
        Dialog->cbDomain->SetItemIndex(1);
    else if (Target == "Real name")
        Dialog->cbDomain->SetItemIndex(2);
    const int Operator = OperatorIndex(SenderOperators, Grid->Cells(2, Row));
    SelectOperator(Dialog->cbWhat, Operator);
    MarkToDialog(Dialog, Grid->Cells(4, Row));
    // edit1 is filled only for text operators, just as FromAfterShowModal writes match text only
    // for them.
    if (Operator >= 0 && Operator < TextOperators)
        Dialog->edit1->SetText(Grid->Cells(3, Row));
}

void TfrmOptionsMain::exceptAfterShowmodal(TfrmAlwaysAccept* Dialog, int Row)
{
    TAdvStringGrid* Grid = gridExcept;
    // The address and domain choices always use "Equals"; the third choice takes its line from the
    // dialog and its operator from the subject operator table.
    if (Dialog->rbEmail->Checked()) {
        Grid->SetCells(0, Row, "E-mail address");
        Grid->SetCells(2, Row, Dialog->edEmail->Text());
        Grid->SetCells(1, Row, "Equals");
    } else if (Dialog->rbDomain->Checked()) {
        Grid->SetCells(0, Row, "Domain name");
        Grid->SetCells(2, Row, Dialog->edDomain->Text());
        Grid->SetCells(1, Row, "Equals");
    } else {
        Grid->SetCells(0, Row, Dialog->cbLine->Text());
        Grid->SetCells(2, Row, Dialog->edSubject->Text());
        Grid->SetCells(1, Row, OperatorText(SubjectOperators, Dialog->cbWhat->ItemIndex()));
    }
    Grid->SetCells(3, Row, YesNo(Dialog->cbCase->Checked()));
    // A row being edited keeps its hit count.
    if (Grid->Cells(4, Row).empty())
        Grid->SetCells(4, Row, "0");
    // The picture number is kept as text in hidden column 6 so exceptToDialog can give it back to
    // the dialog; column 5 shows the picture itself.
    Grid->SetCells(6, Row, IntToStr(Dialog->PictureIndex));
    try {
        Grid->AddCellImageIndex(5, Row, Dialog->PictureIndex, ihpBeforeText, ivpCentre);
    } catch (const Exception&) {
        // The picture is cosmetic: the row is written all the same.
    }
}

void TfrmOptionsMain::exceptToDialog(TfrmAlwaysAccept* Dialog, int Row)
{
    TAdvStringGrid* Grid = gridExcept;
    const std::string Target = Grid->Cells(0, Row);
    if (Target == "Domain name") {
        Dialog->rbDomain->SetChecked(true);
        Dialog->edDomain->SetText(Grid->Cells(2, Row));
    } else if (Target == "E-mail address") {
        Dialog->rbEmail->SetChecked(true);
        Dialog->edEmail->SetText(Grid->Cells(2, Row));
    } else {
        Dialog->rbSubject->SetChecked(true);
        Dialog->edSubject->SetText(Grid->Cells(2, Row));
        int Line = -1;
        // "Subject" is taken as item 0 without a search. Other targets are looked up among the
        // line items ignoring case, and a target not found gives -1, clearing the selection.
        if (Target == "Subject") {
            Line = 0;
        } else {
            TStrings* Items = Dialog->cbLine->Items();
            for (int I = 0; I < Items->Count() && Line < 0; ++I)
                if (SameText(Items->Strings(I), Target))
                    Line = I;
        }
        Dialog->cbLine->SetItemIndex(Line);
    }
    SelectOperator(Dialog->cbWhat,
                   OperatorIndex(SubjectOperators, Grid->Cells(1, Row), TextOperators));
    Dialog->cbCase->SetChecked(Grid->Cells(3, Row) == "Yes");
    // A picture number that does not read as one falls back to the first picture rather than
    // refusing to edit the row.
    int Picture = 3;
    // 3 is also the picture number that AppendWhiteListAddress and the address import give new
    // rows.
    if (!TryStrToInt(Grid->Cells(6, Row), Picture))
        Picture = 3;
    Dialog->PictureIndex = Picture;
}
