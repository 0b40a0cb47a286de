// app/rmmain_views.cpp: the views behind a verdict: the reasons, the header lines as received
// and the decoded body fetched from the server.
#include "app/activitylog.h"
#include "app/general.h"
#include "app/retrieving.h"
#include "app/rmmain.h"
#include "app/viewhdr.h"

#include "controls/entry/ovctimer.h"
#include "mail/msmsg.h"
#include "mail/mspop3.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/files.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/listview.h"
#include "platform/stdctrls/memo.h"
#include "platform/ui/dialogservice.h"

#include <memory>
#include <string>

namespace {

// Above this many bytes the user is asked before a body is fetched.
constexpr int LargeMessageBytes = 50000;

// The row a one-message view shows: the first selected, with a word when there are more; nil
// (after the box saying so) when none is.
TListItem* OneSelectedRow(TfrmMain* Main)
{
    TListItem* Row = Main->NextSelected(nullptr);
    if (Row == nullptr) {
        Main->NadaSelected();
        return nullptr;
    }
    if (Main->NextSelected(Row) != nullptr)
        MessageDlg("You have selected more than one message to view.  Only one message can be "
                   "viewed at one time.  The first one selected will be displayed.",
                   mtInformation, TMsgDlgButtons{mbOK}, 0);
    return Row;
}

// The viewer with Lines, shown modally and freed.
void ShowInViewer(TfrmMain* Main, const TStrings* Lines, bool Headers, bool Reasons)
{
    auto Viewer = std::make_unique<TfrmViewHeader>(Main);
    Viewer->ShowHeaders = Headers;
    Viewer->ShowReasons = Reasons;
    Viewer->Memo1->Lines()->Assign(Lines);
    Viewer->ShowModal();
}

void UnmarkAll(ZevRemotePOP* POP)
{
    for (int I = 0; I < POP->RemoteInfo()->GetCount(); ++I)
        POP->Unmark(I);
}

} // namespace

void TfrmMain::Why1Click(TObject*)
{
    TQuietCommand Quiet(this);
    TListItem* Row = OneSelectedRow(this);
    if (Row == nullptr)
        return;
    TStrings* Why = memoWhy->Lines();
    Why->Clear();
    Why->Add("Message from " + Row->SubItems()->Strings(0));
    Why->Add("Subject of   " + Row->Caption());
    Why->Add("");
    const int Remembered = Row->StateIndex();
    Row->SetStateIndex(-1);
    WhyMode = true;
    try {
        MarkForDeletion(Row->Index());
    } catch (...) {
        WhyMode = false;
        Row->SetStateIndex(Remembered);
        throw;
    }
    WhyMode = false;
    const int Recomputed = Row->StateIndex();
    if (Why->Count() == 3)
        Why->Add("Message was neither on the White List nor on the list of matching criteria");
    if (Remembered == 0 && Recomputed != 0)
        Why->Add("** You marked this message **");
    if (Remembered == -1 && Recomputed != -1)
        Why->Add("** You un-marked this message **");
    Row->SetStateIndex(Remembered);
    ShowInViewer(this, Why, false, true);
}

void TfrmMain::ViewHeader1Click(TObject*)
{
    TQuietCommand Quiet(this);
    TListItem* Row = NextSelected(nullptr);
    if (Row == nullptr) {
        NadaSelected();
        return;
    }
    const std::string Stars(38, '*');
    TStringList Lines;
    const ZevRemoteInfo* Info = msRemotePOP1->RemoteInfo();
    for (; Row != nullptr; Row = NextSelected(Row)) {
        Lines.Add(Stars);
        Lines.Add("Subject : " + Row->Caption() + " Sender : " + Row->SubItems()->Strings(0));
        Lines.Add(Stars);
        // A row is message Index of the listing; the list and the listing only part after a
        // cancel, when there is nothing more to show.
        if (Row->Index() < Info->GetCount())
            Lines.AddStrings(Info->GetItem(Row->Index())->Headers());
    }
    ShowInViewer(this, &Lines, true, false);
}

void TfrmMain::ViewMessages1Click(TObject*)
{
    if (ServerBusy())
        return;
    TQuietCommand Quiet(this);
    TListItem* Row = OneSelectedRow(this);
    if (Row == nullptr)
        return;
    const std::string Size = Row->SubItems()->Strings(2);
    if (StrToIntDef(Size, 0) > LargeMessageBytes &&
        MessageDlg("The message you have selected to view is quite large - " + Size + " bytes. " +
                       "Are you sure you wish to download and view it?",
                   mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes)
        return;
    const int Index = Row->Index();
    msRemotePOP1->SetMessageDirectory(ProgramFolder());
    const std::string FileName =
        msRemotePOP1->MessageDirectory() + "msg_" + IntToStr(Index) + ".eml";
    // A copy from before must not pass for this retrieval's result.
    if (FileExists(FileName))
        DeleteFile(FileName);
    // Marks a failed deletion left must not ride along.
    UnmarkAll(msRemotePOP1);
    msRemotePOP1->MarkRetrieve(Index);
    bool Failed = false;
    std::string Failure;
    InRetrieve = true;
    disableAllButtons();
    frmRetrieving->Show();
    try {
        msRemotePOP1->ProcessMarked();
    } catch (const Exception& E) {
        Failed = true;
        Failure = WithoutPassword(E.Message(), msRemotePOP1->Password());
    }
    InRetrieve = false;
    UnmarkAll(msRemotePOP1);
    frmRetrieving->Hide();
    enableAllButtons();
    if (Failed) {
        CloseLogFile();
        RestoreExitButton();
        SetStatus(Failure);
    }
    // A close asked for meanwhile goes first; then there is nothing more to show.
    const bool Closing = CloseWhenIdle;
    ServerWorkEnded();
    if (Closing || Failed)
        return;
    if (!FileExists(FileName)) {
        MessageDlg("Message " + IntToStr(Index + 1) + " is no longer on the server", mtInformation,
                   TMsgDlgButtons{mbOK}, 0);
        return;
    }
    msMessage1->LoadFromFile(FileName);
    ShowInViewer(this, msMessage1->Body(), false, false);
}

void TfrmMain::msRemotePOP1Retrieving(TObject*, int Num)
{
    if (frmRetrieving != nullptr)
        frmRetrieving->SetMessage("Retrieving ... ");
    SetStatus("Retrieving " + IntToStr(Num + 1));
}

void TfrmMain::msRemotePOP1Retrieved(TObject*, int Num)
{
    SetStatus("Message " + IntToStr(Num + 1) + " retrieved");
}

void TfrmMain::msRemotePOP1UserMessageSave(TObject*, int Num, TMemoryStream* Contents)
{
    Contents->SaveToFile(msRemotePOP1->MessageDirectory() + "msg_" + IntToStr(Num) + ".eml");
}
