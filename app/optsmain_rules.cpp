// app/optsmain_rules.cpp: adding and editing rules through the rule dialogs.
#include "app/optsmain.h"

#include "controls/grid/advgrid.h"
#include "platform/ui/dialogservice.h"

void TfrmOptionsMain::MakeRoomForRule(TAdvStringGrid* Grid)
{
    const bool EmptyState = Grid->RowCount() == 2 && Grid->Cells(1, 1).empty();
    if (!EmptyState)
        Grid->InsertRows(Grid->Row(), 1);
}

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

// Until the rule dialogs are in, adding and editing do nothing.
void TfrmOptionsMain::btAddSubjectClick(TObject*) {}
void TfrmOptionsMain::btEditSubjectClick(TObject*) {}
void TfrmOptionsMain::btAddHeaderClick(TObject*) {}
void TfrmOptionsMain::btEditHeaderClick(TObject*) {}
void TfrmOptionsMain::btAddFromClick(TObject*) {}
void TfrmOptionsMain::btEditFromClick(TObject*) {}
void TfrmOptionsMain::btAddExceptClick(TObject*) {}
void TfrmOptionsMain::btEditExceptClick(TObject*) {}
