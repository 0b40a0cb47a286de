// app/whichmbx.h: the mailbox chooser, shown by the check when several mailboxes take part.
#pragma once

#include "platform/forms/form.h"

class TButton;
class TComboBox;
class TLabel;

class TfrmWhichMailbox : public TForm {
public:
    explicit TfrmWhichMailbox(TComponent* AOwner);

    TLabel* lblTitle = nullptr;
    TComboBox* cbWhich = nullptr;
    TButton* btOK = nullptr;
    TButton* btCancel = nullptr;

    // On entry the slot to preselect, on exit the chosen one.
    int MailboxNumber = 0;

    void FormShow(TObject* Sender);
    void btOKClick(TObject* Sender);
    void cbWhichKeyUp(TObject* Sender, Word& Key, TShiftState Shift);
};
