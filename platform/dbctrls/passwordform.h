// platform/dbctrls/passwordform.h: TPasswordForm, the password box as a form: the password typed
// behind stars, OK and Cancel, and Add, Remove and Remove all, which change the session's
// passwords while the box stays up.
#pragma once

#include "platform/dialogs/dialogform.h"
#include "platform/ui/dialogservice.h"

class TButton;
class TEdit;
class TLabel;
class TSession;

class TPasswordForm : public TDialogForm {
public:
    TPasswordForm(TComponent* AOwner, TSession* ASession, HWND OwnerWindow = 0);

    // Once ShowModal has returned: mrOk with the password in Value, else mrCancel.
    TDialogAnswer Answer() const;

    TEdit* Password() const { return FPassword; }
    TButton* OKButton() const { return FOK; }
    TButton* CancelButton() const { return FCancel; }
    TButton* AddButton() const { return FAdd; }
    TButton* RemoveButton() const { return FRemove; }
    TButton* RemoveAllButton() const { return FRemoveAll; }

private:
    // Add and Remove take the password typed and leave the edit empty for the next.
    void Take(bool Adding);

    TSession* FSession;
    TEdit* FPassword = nullptr;
    TButton* FOK = nullptr;
    TButton* FCancel = nullptr;
    TButton* FAdd = nullptr;
    TButton* FRemove = nullptr;
    TButton* FRemoveAll = nullptr;
};
