// app/optsmain_rules.cpp: adding and editing rules through the rule dialogs, each made for one
// rule and freed afterwards.
#include "app/optsmain.h"

#include "app/header.h"
#include "app/optalway.h"
#include "app/optfrom.h"
#include "app/optsubj.h"
#include "controls/grid/advgrid.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/ui/dialogservice.h"

#include <memory>

// A grid holding only its header row and one row whose column 1 is empty counts as an empty list,
// and the new rule goes into that row. In any other case a blank row is inserted at the current
// row index, and the caller then fills that index.
void TfrmOptionsMain::MakeRoomForRule(TAdvStringGrid* Grid)
{
    // For example, RowCount 2 with Cells(1,1) empty reuses row 1, while RowCount 2 with text in
    // that cell inserts a row.
    const bool EmptyState = Grid->RowCount() == 2 && Grid->Cells(1, 1).empty();
    if (!EmptyState)
        Grid->InsertRows(Grid->Row(), 1);
}

// Returns true, after telling the user, when column 1 of the current row is empty. PlainBox picks
// a plain message box over an error dialog, and only the sender list passes true.
bool TfrmOptionsMain::NothingToEdit(TAdvStringGrid* Grid, bool PlainBox)
{
    if (!Grid->Cells(1, Grid->Row()).empty())
        return false;
    if (PlainBox)
        ShowMessage("Error: nothing selected to edit");
    else
        MessageDlg("Error: nothing selected to edit", mtError, TMsgDlgButtons{mbOK}, 0);
    return true;
}

// ---- subject ----

void TfrmOptionsMain::btAddSubjectClick(TObject*)
{
    auto Dialog = std::make_unique<TfrmOptionsSubject>(this);
    Dialog->rbCheck->SetChecked(true);
    Dialog->cbWhat->SetItemIndex(0);
    // Room is made and the row is written only on OK, so Cancel leaves the grid as it was. The row
    // index is read after MakeRoomForRule, so the rule goes to the row it prepared.
    if (Dialog->ShowModal() == mrOk) {
        MakeRoomForRule(gridSubject);
        subjectAfterShowmodal(Dialog.get(), gridSubject->Row());
    }
    Dialog.reset();
    // Counts are refreshed whether the dialog was confirmed or cancelled.
    updateCounts();
}

void TfrmOptionsMain::btEditSubjectClick(TObject*)
{
    // Editing an empty row returns at once, without creating a dialog.
    if (NothingToEdit(gridSubject, false))
        return;
    // The row is captured before the dialog opens, so the rule is loaded from and written back to
    // this same row.
    const int Row = gridSubject->Row();
    auto Dialog = std::make_unique<TfrmOptionsSubject>(this);
    subjectToDialog(Dialog.get(), Row);
    if (Dialog->ShowModal() == mrOk)
        subjectAfterShowmodal(Dialog.get(), Row);
    Dialog.reset();
    updateCounts();
}

// ---- header ----

void TfrmOptionsMain::btAddHeaderClick(TObject*)
{
    auto Dialog = std::make_unique<TfrmHeaders>(this);
    // The country button is shown only when adding a header rule; editing hides it.
    Dialog->btCountry->SetVisible(true);
    Dialog->rbCheck->SetChecked(true);
    Dialog->cbWhat->SetItemIndex(0);
    // Guarded so that an empty header list never asks for item 0.
    if (Dialog->cbHeader->Items()->Count() > 0)
        Dialog->cbHeader->SetText(Dialog->cbHeader->Items()->Strings(0));
    Dialog->rbHeader->SetChecked(true);
    // The radio button's handler runs by hand for rbHeader before showing, so the dialog starts in
    // its header-name state.
    Dialog->rbClick(Dialog->rbHeader);
    if (Dialog->ShowModal() == mrOk) {
        MakeRoomForRule(gridHeader);
        headerAfterShowmodal(Dialog.get(), gridHeader->Row());
    }
    Dialog.reset();
    updateCounts();
}

void TfrmOptionsMain::btEditHeaderClick(TObject*)
{
    if (NothingToEdit(gridHeader, false))
        return;
    const int Row = gridHeader->Row();
    auto Dialog = std::make_unique<TfrmHeaders>(this);
    Dialog->btCountry->SetVisible(false);
    headerToDialog(Dialog.get(), Row);
    if (Dialog->ShowModal() == mrOk)
        headerAfterShowmodal(Dialog.get(), Row);
    Dialog.reset();
    updateCounts();
}

// ---- sender ----

void TfrmOptionsMain::btAddFromClick(TObject*)
{
    auto Dialog = std::make_unique<TfrmOptionsFROM>(this);
    Dialog->btCountry->SetVisible(true);
    Dialog->cbWhat->SetItemIndex(2);   // "Equals (exact match)"
    Dialog->cbDomain->SetItemIndex(1); // "Domain name"
    if (Dialog->ShowModal() == mrOk) {
        MakeRoomForRule(gridFrom);
        FromAfterShowModal(Dialog.get(), gridFrom->Row());
    }
    Dialog.reset();
    updateCounts();
}

void TfrmOptionsMain::btEditFromClick(TObject*)
{
    // The sender list reports an empty selection with the plain message box.
    if (NothingToEdit(gridFrom, true))
        return;
    const int Row = gridFrom->Row();
    auto Dialog = std::make_unique<TfrmOptionsFROM>(this);
    Dialog->btCountry->SetVisible(false);
    FromToDialog(Dialog.get(), Row);
    if (Dialog->ShowModal() == mrOk)
        FromAfterShowModal(Dialog.get(), Row);
    Dialog.reset();
    updateCounts();
}

// ---- white list ----

void TfrmOptionsMain::btAddExceptClick(TObject*)
{
    auto Dialog = std::make_unique<TfrmAlwaysAccept>(this);
    // A new exception starts with the e-mail choice selected.
    Dialog->rbEmail->SetChecked(true);
    if (Dialog->ShowModal() == mrOk) {
        MakeRoomForRule(gridExcept);
        exceptAfterShowmodal(Dialog.get(), gridExcept->Row());
    }
    Dialog.reset();
    updateCounts();
}

void TfrmOptionsMain::btEditExceptClick(TObject*)
{
    if (NothingToEdit(gridExcept, false))
        return;
    const int Row = gridExcept->Row();
    auto Dialog = std::make_unique<TfrmAlwaysAccept>(this);
    exceptToDialog(Dialog.get(), Row);
    if (Dialog->ShowModal() == mrOk)
        exceptAfterShowmodal(Dialog.get(), Row);
    Dialog.reset();
    updateCounts();
}
