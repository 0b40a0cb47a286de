// platform/dbctrls/passwordbox.cpp: the password box.
#include "platform/dbctrls/passwordbox.h"

#include "platform/db/session.h"
#include "platform/ui/dialogservice.h"

bool PasswordDialog(TSession* ASession)
{
    TDialogRequest Request;
    Request.Kind = TDialogKind::InputQuery;
    Request.Caption = SPasswordCaption;
    Request.Text = SPasswordPrompt;
    const TDialogAnswer Answer = DialogService().Show(Request);
    if (Answer.Result != mrOk)
        return false;
    if (!Answer.Value.empty())
        ASession->AddPassword(Answer.Value);
    return true;
}

void InstallPasswordDialog()
{
    TSession::SetPasswordDialog(&PasswordDialog);
}

void InstallPasswordDialogOnce()
{
    static const bool Installed = (InstallPasswordDialog(), true);
    (void)Installed;
}
