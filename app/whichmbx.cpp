// app/whichmbx.cpp: the mailbox chooser, one item for each mailbox that takes part in a check.
#include "app/whichmbx.h"

#include "app/general.h"
#include "app/ruledialog.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/format.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/ui/dialogservice.h"

#include <string>

using namespace ruledialog;

TfrmWhichMailbox::TfrmWhichMailbox(TComponent* AOwner) : TForm(AOwner)
{
    SetUpDialog(this, "frmWhichMailbox", "Which Mail Box?", 380, 130);
    SetFormStyle(fsStayOnTop);

    lblTitle = Place<TLabel>(this, "lblTitle", 12, 12, 356, 18);
    lblTitle->SetCaption("Which mailbox do you wish to check?");
    cbWhich = Place<TComboBox>(this, "cbWhich", 12, 40, 356, 24);
    cbWhich->SetStyle(csDropDownList);
    cbWhich->OnKeyUp = [this](TObject* Sender, Word& Key, TShiftState Shift) {
        cbWhichKeyUp(Sender, Key, Shift);
    };
    // The OK handler closes only with a mailbox chosen.
    PlaceOkCancel(this, this, 200, 288, 90, mrNone);
    SetActiveControl(cbWhich);

    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

void TfrmWhichMailbox::FormShow(TObject*)
{
    // The list is rebuilt at every show, so a slot switched off or left with no server since the
    // last show no longer appears; if MailboxNumber's slot is among those skipped, Preselect stays
    // -1 and nothing is selected.
    cbWhich->Items()->Clear();
    int Preselect = -1;
    for (int N = 1; N <= 12; ++N) {
        const TMailAccount Account = frmGeneral->Account(N);
        if (!Account.Checked || Account.Server.empty())
            continue;
        const std::string& Name = Account.User;
        const std::string& Server = Account.Server;
        // Slots 10 to 12 go by a letter, so that one key press picks each of them.
        const std::string Item = N < 10 ? Format("%d) Mailbox %s - Server %s", N, Name, Server)
                                        : Format("%s) Mailbox %s - Server %s",
                                                 std::string(1, char('a' + N - 10)), Name, Server);
        if (N == MailboxNumber)
            Preselect = cbWhich->Items()->Count();
        cbWhich->Items()->Add(Item);
    }
    cbWhich->SetItemIndex(Preselect);
}

void TfrmWhichMailbox::btOKClick(TObject*)
{
    const int Index = cbWhich->ItemIndex();
    if (Index < 0) {
        MessageDlg("Mailbox not selected.", mtError, TMsgDlgButtons{mbOK}, 0);
        return;
    }
    const std::string Item = cbWhich->Items()->Strings(Index);
    // The slot is the text before ')': "7" reads as 7, while a letter fails TryStrToInt and maps
    // through its character code, so "b" (98) gives 98 - 87 = 11.
    const std::string Slot = Item.substr(0, Item.find(')'));
    int Number = 0;
    if (!TryStrToInt(Slot, Number))
        Number = Slot.empty() ? 0 : static_cast<unsigned char>(Slot[0]) - 87;
    MailboxNumber = Number;
    SetModalResult(mrOk);
}

void TfrmWhichMailbox::cbWhichKeyUp(TObject*, Word& Key, TShiftState)
{
    const bool Digit = Key >= '1' && Key <= '9';
    const bool Letter = Key >= 'A' && Key <= 'C';
    // Only keys that can begin an item matter: 1 to 9 and A to C, the letter key codes being upper
    // case while the items use lower case.
    if (!Digit && !Letter)
        return;
    const int Index = cbWhich->ItemIndex();
    if (Index < 0)
        return;
    const std::string Item = cbWhich->Items()->Strings(Index);
    const char Expected = Digit ? char(Key) : char(Key - 'A' + 'a');
    // OK is pressed only when the selected item begins with the key's character, so pressing C
    // with "c) Mailbox ..." selected confirms slot 12, and a key naming another slot leaves the
    // dialog open.
    if (!Item.empty() && Item[0] == Expected)
        btOK->Click();
}
