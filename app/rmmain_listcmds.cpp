// app/rmmain_listcmds.cpp: the commands that change verdicts by hand and the ones that turn
// selected messages into rules.
#include "app/markdel.h"
#include "app/optsmain.h"
#include "app/rmmain.h"

#include "controls/decor/explbtn.h"
#include "controls/entry/ovctimer.h"
#include "mail/mspop3.h"
#include "platform/forms/menus.h"
#include "platform/stdctrls/listview.h"
#include "platform/ui/dialogservice.h"

#include <memory>
#include <string>

// Double-clicking a row does what the Mark button does. The POP events are passed to the form's
// own handlers with their message number and, for saving, the message contents.
void TfrmMain::BindListHandlers()
{
    btMark->OnClick = [this](TObject* Sender) { btMarkClick(Sender); };
    btResetAll->OnClick = [this](TObject* Sender) { ResetButtonClick(Sender); };
    btRemark->OnClick = [this](TObject* Sender) { btRemarkClick(Sender); };
    ListView1->OnDblClick = [this](TObject* Sender) { btMarkClick(Sender); };
    Why1->OnClick = [this](TObject* Sender) { Why1Click(Sender); };
    ViewHeader1->OnClick = [this](TObject* Sender) { ViewHeader1Click(Sender); };
    ViewMessages1->OnClick = [this](TObject* Sender) { ViewMessages1Click(Sender); };
    AddtoSPAMlist1->OnClick = [this](TObject* Sender) { AddtoSPAMlist1Click(Sender); };
    AddtoExceptions1->OnClick = [this](TObject* Sender) { AddtoExceptions1Click(Sender); };
    Addselectedsendersdomaintospamlist1->OnClick = [this](TObject* Sender) {
        Addselectedsendersdomaintospamlist1Click(Sender);
    };
    Addcountrytospamlist1->OnClick = [this](TObject* Sender) {
        Addcountrytospamlist1Click(Sender);
    };
    msRemotePOP1->OnRetrieving = [this](TObject* Sender, int Num) {
        msRemotePOP1Retrieving(Sender, Num);
    };
    msRemotePOP1->OnRetrieved = [this](TObject* Sender, int Num) {
        msRemotePOP1Retrieved(Sender, Num);
    };
    msRemotePOP1->OnUserMessageSave = [this](TObject* Sender, int Num, TMemoryStream* Contents) {
        msRemotePOP1UserMessageSave(Sender, Num, Contents);
    };
}

// Gives the first selected row after After, or nullptr when none is left. The loops below start
// from nullptr and stop at nullptr, so each selected row is visited once.
TListItem* TfrmMain::NextSelected(TListItem* After) const
{
    return ListView1->GetNextItem(After, sdAll, TItemStates{isSelected});
}

void TfrmMain::NadaSelected()
{
    // The hint depends on whether anything is listed. Rows present means the user selected none;
    // an empty list means no mail was fetched yet.
    if (ListView1->Items()->Count() > 0)
        MessageDlg("No messages were selected.  To select one message click on a subject.  To "
                   "select multiple messages drag the mouse over the list of desired subjects.",
                   mtInformation, TMsgDlgButtons{mbOK}, 0);
    else
        MessageDlg("Either there are no e-mail messages waiting on the mail server or you have "
                   "not yet clicked on the \"Check E-Mail\" button.",
                   mtInformation, TMsgDlgButtons{mbOK}, 0);
}

void TfrmMain::btMarkClick(TObject*)
{
    playAlarmSound(false);
    TListItem* Row = NextSelected(nullptr);
    if (Row == nullptr) {
        NadaSelected();
        return;
    }
    for (; Row != nullptr; Row = NextSelected(Row))
        Row->SetStateIndex(Row->StateIndex() == 0 ? -1 : 0);
    ShowTotalCount();
}

void TfrmMain::ResetButtonClick(TObject*)
{
    TListItems* Items = ListView1->Items();
    for (int I = 0; I < Items->Count(); ++I)
        Items->Item(I)->SetStateIndex(-1);
    ShowTotalCount();
}

void TfrmMain::btRemarkClick(TObject*)
{
    playAlarmSound(false);
    TListItems* Items = ListView1->Items();
    for (int I = 0; I < Items->Count(); ++I)
        Items->Item(I)->SetStateIndex(-1);
    MarkForDeletion(-1);
    bool AnyMarked = false;
    // Only delete (0) and known spammer (2) count as a match. A question (1) or a white-list
    // picture (3 to 14) alone still brings up the box.
    for (int I = 0; I < Items->Count() && !AnyMarked; ++I) {
        const int State = Items->Item(I)->StateIndex();
        AnyMarked = State == 0 || State == 2;
    }
    if (!AnyMarked)
        MessageDlg("None of the messages matched any of the spam criteria.", mtInformation,
                   TMsgDlgButtons{mbOK}, 0);
    ShowTotalCount();
}

void TfrmMain::SaveRuleFiles()
{
    // Savesettings returns one text per failure, so an empty list means everything was saved.
    const std::vector<std::string> Failures = frmOptionsMain->Savesettings();
    if (Failures.empty())
        return;
    // All failures go into one error box, one per line.
    std::string Text = "The settings could not all be saved:";
    for (const std::string& F : Failures)
        Text += "\n" + F;
    MessageDlg(Text, mtError, TMsgDlgButtons{mbOK}, 0);
}

namespace {

// Runs Add for the address of every selected row, then saves the rules and judges the list
// again with them; with nothing selected, only the box saying so.
template <class TAdd>
void AddRowsForSelection(TfrmMain* Main, TAdd Add)
{
    TListItem* Row = Main->NextSelected(nullptr);
    if (Row == nullptr) {
        Main->NadaSelected();
        return;
    }
    for (; Row != nullptr; Row = Main->NextSelected(Row))
        Add(Row->SubItems()->Strings(0));
    // Rules are saved once, after every selected row is added. Re-judging then applies them to the
    // whole list.
    Main->SaveRuleFiles();
    Main->btRemarkClick(Main);
}

} // namespace

void TfrmMain::AddtoExceptions1Click(TObject*)
{
    AddRowsForSelection(this, [this](const std::string& Address) { AddWhiteListRow(Address); });
}

void TfrmMain::Addselectedsendersdomaintospamlist1Click(TObject*)
{
    AddRowsForSelection(this, [this](const std::string& Address) { AddDomainRow(Address); });
}

void TfrmMain::Addcountrytospamlist1Click(TObject*)
{
    AddRowsForSelection(this, [this](const std::string& Address) {
        const std::string Country = ExtractCountryDomain(Address);
        if (!Country.empty())
            AddCountryRow(Country);
    });
}

void TfrmMain::AddtoSPAMlist1Click(TObject*)
{
    if (NextSelected(nullptr) == nullptr) {
        NadaSelected();
        return;
    }
    // The check trigger is paused while the modal dialog is open. Afterwards it returns to
    // whatever state it had, not simply to enabled.
    const bool WasEnabled = TimerPool->GetTriggerEnabled(CheckTrigger);
    TimerPool->SetTriggerEnabled(CheckTrigger, false);
    auto Dialog = std::make_unique<TfrmMarkForDeletion>(this);
    // K numbers the selected rows from 1, in list order.
    int K = 1;
    for (TListItem* Row = NextSelected(nullptr); Row != nullptr; Row = NextSelected(Row), ++K)
        Dialog->SetMessage(K, StripReplyPrefixes(Row->Caption()), Row->SubItems()->Strings(0),
                           Row->SubItems()->Strings(1));
    Dialog->ShowModal();
    // The dialog is destroyed before the trigger resumes and the list is judged again with
    // whatever it added.
    Dialog.reset();
    TimerPool->SetTriggerEnabled(CheckTrigger, WasEnabled);
    btRemarkClick(this);
}
