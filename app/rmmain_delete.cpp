// app/rmmain_delete.cpp: deleting the marked messages on the server, their DELETE SPAM blocks in
// the activity log, the deleted-spam counter and the hand-over to the mail program.
#include "app/activitylog.h"
#include "app/general.h"
#include "app/retrieving.h"
#include "app/rmmain.h"

#include "controls/decor/explbtn.h"
#include "controls/entry/ovctimer.h"
#include "desktop/pgtray95.h"
#include "mail/mspop3.h"
#include "platform/forms/menus.h"
#include "platform/stdctrls/image.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/listview.h"
#include "platform/ui/dialogservice.h"

#include <exception>
#include <string>

namespace {

bool MarkedState(const TListItem* Row)
{
    return Row->StateIndex() == 0 || Row->StateIndex() == 2;
}

std::string Cell(const TListItem* Row, int Index)
{
    return Index < Row->SubItems()->Count() ? Row->SubItems()->Strings(Index) : std::string();
}

// Every mark on the component's items goes, so that none rides along with a later operation.
void ClearMarks(ZevRemotePOP* Pop)
{
    for (int I = 0; I < Pop->RemoteInfo()->GetCount(); ++I)
        Pop->Unmark(I);
}

} // namespace

void TfrmMain::BindDeleteHandlers()
{
    btDelete->OnClick = [this](TObject* Sender) { btDeleteClick(Sender); };
    msRemotePOP1->OnDeleting = [this](TObject* Sender, int Num) {
        msRemotePOP1Deleting(Sender, Num);
    };
}

void TfrmMain::btDeleteClick(TObject*)
{
    // One server operation at a time: a deletion asked for during another does nothing.
    if (ServerBusy())
        return;
    InDelete = true;
    playAlarmSound(false);
    TimerPool->SetTriggerEnabled(CheckTrigger, false);
    LaunchAfterDeletion = false;
    try {
        DeleteMessages();
    } catch (...) {
        // The failure path has put the window back and shown the error.
    }
    InDelete = false;
    // The mail program takes over only once the deletion is over, so that its ending of the
    // session is not taken for the cancel of a running one.
    if (LaunchAfterDeletion) {
        LaunchAfterDeletion = false;
        btLaunchClick(this);
    }
    if (frmGeneral != nullptr)
        UpdateAutomaticCaptions(frmGeneral->ChecksAutomatically(),
                                frmGeneral->MinutesBetweenChecks());
    ServerWorkEnded();
}

void TfrmMain::DeleteMessages()
{
    if (frmGeneral == nullptr)
        return;
    TListItems* Items = ListView1->Items();
    const int Total = Items->Count();
    int Marked = 0;
    for (int I = 0; I < Total; ++I)
        if (MarkedState(Items->Item(I)))
            ++Marked;

    if (Marked == 0) {
        if (!frmGeneral->ChecksAutomatically() && frmGeneral->ConfirmsDeletions())
            MessageDlg("There were no messages marked to delete!", mtInformation,
                       TMsgDlgButtons{mbOK}, 0);
        return;
    }
    if (frmGeneral->ChecksManually() && frmGeneral->ConfirmsDeletions() &&
        MessageDlg("Really delete " + std::to_string(Marked) + " messages from server?",
                   mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes)
        return;

    ClearMarks(msRemotePOP1);
    // Row I is the message listed at I.
    const int Listed = msRemotePOP1->RemoteInfo()->GetCount();
    for (int I = 0; I < Total && I < Listed; ++I)
        if (MarkedState(Items->Item(I)))
            msRemotePOP1->MarkDelete(I);

    DeleteTotal = Marked;
    DeletePosition = 1;
    DeletionRecords.clear();
    disableAllButtons();
    btExit->SetCaption("Cancel");
    if (Exit1 != nullptr)
        Exit1->SetCaption("Cancel");
    btExit->SetBitmap(imStop->Picture()->Bitmap());
    btExit->SetNoFocusBitmap(imStop->Picture()->Bitmap());
    if (frmRetrieving != nullptr) {
        // Showing the window puts the listing's title back: the deletion's goes on after.
        if (Attended(this))
            frmRetrieving->Show();
        frmRetrieving->SetTitle("Deleting messages ... standby");
    }

    const std::string Password = msRemotePOP1->Password();
    const bool FromWholeListing = ListingSucceeded;
    int Deleted = 0;
    try {
        msRemotePOP1->ProcessMarked();
        // The QUIT has committed exactly the deletions the server took: only they are logged
        // and counted.
        Deleted = static_cast<int>(DeletionRecords.size());
        ClearMarks(msRemotePOP1);
        OpenLogFile();
        for (const std::vector<std::string>& Record : DeletionRecords)
            WriteLogRecord(Record);
        CloseLogFile();
        DeletionRecords.clear();
        frmGeneral->AddToDeletedCount(Deleted);
        frmGeneral->SaveGeneralSettings();

        Items->Clear();
        if (Total != Marked && frmGeneral->ChecksManually() &&
            frmGeneral->LaunchesMailProgramAfterDeletion()) {
            // The mail program shows what is left.
        } else {
            if (frmRetrieving != nullptr) {
                if (Attended(this))
                    frmRetrieving->Show();
                frmRetrieving->SetTitle("Retrieving messages ... standby");
            }
            msRemotePOP1->UpdateInfo();
        }
    } catch (const std::exception& E) {
        // A session left open after a refused command ends without QUIT, which would commit
        // deletions not counted here.
        if (msRemotePOP1->GetConnected())
            msRemotePOP1->Close();
        ClearMarks(msRemotePOP1);
        DeletionRecords.clear();
        CloseLogFile();
        if (frmRetrieving != nullptr)
            frmRetrieving->Hide();
        enableAllButtons();
        RestoreExitButton();
        btList->SetBitmap((Items->Count() == 0 ? imDown : imUP)->Picture()->Bitmap());
        SetStatus(WithoutPassword(E.what(), Password));
        throw;
    }

    enableAllButtons();
    RestoreExitButton();
    SetStatus("There were " + std::to_string(Deleted) + " messages deleted");
    trayIcon->SetHint(std::to_string(Deleted) + " spams deleted");
    btList->SetBitmap((Items->Count() == 0 ? imDown : imUP)->Picture()->Bitmap());
    if (frmRetrieving != nullptr)
        frmRetrieving->Hide();
    // Marks on messages the server no longer holds as listed were left alone: the user hears why
    // the count falls short.
    if (const int LeftAlone = msRemotePOP1->DeletionsNotFound(); LeftAlone > 0)
        ReportLeftAlone(LeftAlone, FromWholeListing);
    if (Total != Marked && Attended(this) && frmGeneral->LaunchesMailProgramAfterDeletion())
        LaunchAfterDeletion = true;
}

void TfrmMain::ReportLeftAlone(int Count, bool FromWholeListing)
{
    const std::string Messages =
        Count == 1 ? "1 marked message was" : std::to_string(Count) + " marked messages were";
    const std::string Text =
        Messages + " not deleted: the server no longer holds " + (Count == 1 ? "it" : "them") +
        " as listed, so " + (Count == 1 ? "it was" : "they were") + " left alone. " +
        (FromWholeListing ? "Another program may have changed the mailbox since the check."
                          : "The last check of this mailbox did not finish, and the mailbox "
                            "has changed since.");
    LogRecord({ErrorLine(Text, msRemotePOP1->UserName(), msRemotePOP1->Server())});
    if (Attended(this))
        MessageDlg(Text, mtInformation, TMsgDlgButtons{mbOK}, 0);
}

void TfrmMain::msRemotePOP1Deleting(TObject*, int Num)
{
    const TListItems* Items = ListView1->Items();
    if (Num < 0 || Num >= Items->Count())
        return;
    const TListItem* Row = Items->Item(Num);
    const std::string Subject = Row->Caption();
    if (frmRetrieving != nullptr) {
        frmRetrieving->SetMessage("Deleting " + Subject);
        frmRetrieving->SetBarVisible(true);
        frmRetrieving->SetBar(DeletePosition, DeleteTotal);
    }
    ++DeletePosition;
    SetStatus("Deleting " + std::to_string(Num + 1) + " " + Subject);
    DeletionRecords.push_back(DeleteSpamLines(msRemotePOP1->Server(), msRemotePOP1->UserName(),
                                              Subject, Cell(Row, 0), Cell(Row, 1), Cell(Row, 2),
                                              Cell(Row, 3)));
}
