// platform/dbctrls/passwordbox.cpp: the password box.
#include "platform/dbctrls/passwordbox.h"

#include "platform/db/session.h"
#include "platform/dbctrls/passwordform.h"
#include "platform/dialogs/formdialogs.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/screen.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Where the boxes are forms, the box is this library's form, transient for the active form;
// any other service (the scripted one of the tests, the built-in one) is asked the input box.
TDialogAnswer AskPassword(TSession* ASession, const TDialogRequest& Request)
{
    if (Application == nullptr || dynamic_cast<TFormDialogs*>(&DialogService()) == nullptr)
        return DialogService().Show(Request);
    TCustomForm* Active = Screen != nullptr ? Screen->ActiveForm() : nullptr;
    const HWND OwnerWindow = Active != nullptr && Active->HandleAllocated() ? Active->Handle() : 0;
    auto Form = std::make_unique<TPasswordForm>(nullptr, ASession, OwnerWindow);
    Form->ShowModal();
    return Form->Answer();
}

} // namespace

bool PasswordDialog(TSession* ASession)
{
    TDialogRequest Request;
    Request.Kind = TDialogKind::InputQuery;
    Request.Caption = SPasswordCaption;
    Request.Text = SPasswordPrompt;
    const std::vector<std::string> Before = ASession->Passwords();
    const TDialogAnswer Answer = AskPassword(ASession, Request);
    if (Answer.Result != mrOk)
        return false;
    if (!Answer.Value.empty())
        ASession->AddPassword(Answer.Value);
    // Trying again is worth it only with other passwords: a box confirmed without a change (the
    // built-in service answers every box so) would have the caller ask for ever.
    return ASession->Passwords() != Before;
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
