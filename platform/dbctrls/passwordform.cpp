// platform/dbctrls/passwordform.cpp: the password box's form.
#include "platform/dbctrls/passwordform.h"

#include "platform/db/session.h"
#include "platform/dbctrls/passwordbox.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"

namespace {

constexpr int ClientW = 262;
constexpr int ClientH = 120;
constexpr int ButtonH = 23;
using dialoglayout::ButtonW;

} // namespace

TPasswordForm::TPasswordForm(TComponent* AOwner, TSession* ASession, HWND OwnerWindow)
    : TDialogForm(AOwner, OwnerWindow), FSession(ASession)
{
    SetBorderStyle(bsDialog);
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetColor(clBtnFace);
    SetCaption(SPasswordCaption);
    HandleNeeded();
    SetClientWidth(ClientW);
    SetClientHeight(ClientH);

    TLabel* Prompt = AddLabel(this, "PasswordLabel", "&Password:", 8, 10);
    // The edit spans the client width less an 8-pixel margin on each side.
    FPassword = AddEdit(this, "Password", 8, 26, ClientW - 16);
    FPassword->SetPasswordChar('*');
    // The label's accelerator moves the focus to the edit.
    Prompt->SetFocusControl(FPassword);

    auto AddButton = [this](const char* Name, const std::string& Caption, int X, int Y) {
        auto* Button = new TButton(this);
        Button->SetName(Name);
        Button->SetParent(this);
        Button->SetCaption(Caption);
        Button->SetBounds(X, Y, ButtonW, ButtonH);
        return Button;
    };
    // The session's list first, then the answer, right-aligned as the boxes' buttons are.
    const int Gap = (ClientW - 16 - 3 * ButtonW) / 2;
    // Gap spreads the three buttons between the margins. The third starts at 8 + 2 * (ButtonW +
    // Gap), so with an even remainder it ends at 262 - 8 = 254.
    FAdd = AddButton("AddButton", "&Add", 8, 56);
    FAdd->OnClick = [this](TObject*) { Take(true); };
    FRemove = AddButton("RemoveButton", "&Remove", 8 + ButtonW + Gap, 56);
    FRemove->OnClick = [this](TObject*) { Take(false); };
    FRemoveAll = AddButton("RemoveAllButton", "Remove a&ll", 8 + 2 * (ButtonW + Gap), 56);
    FRemoveAll->OnClick = [this](TObject*) {
        // Remove all acts on the session at once; the edit keeps its text.
        FSession->RemoveAllPasswords();
        FPassword->SetFocus();
    };
    // OK and Cancel sit flush right with 6 pixels between them. OK ends at ClientW - ButtonW - 14,
    // and Cancel starts at ClientW - ButtonW - 8.
    FOK = AddButton("OKButton", "OK", ClientW - 2 * ButtonW - 14, 88);
    FOK->SetDefault(true);
    FOK->SetModalResult(mrOk);
    FCancel = AddButton("CancelButton", "Cancel", ClientW - ButtonW - 8, 88);
    FCancel->SetCancel(true);
    FCancel->SetModalResult(mrCancel);

    SetActiveControl(FPassword);
    PlaceOverOwner();
}

void TPasswordForm::Take(bool Adding)
{
    const std::string Typed = FPassword->Text();
    // An empty edit changes nothing in the session, but the focus still returns to it.
    if (!Typed.empty()) {
        if (Adding)
            FSession->AddPassword(Typed);
        else
            FSession->RemovePassword(Typed);
    }
    FPassword->SetText("");
    FPassword->SetFocus();
}

TDialogAnswer TPasswordForm::Answer() const
{
    TDialogAnswer Result;
    // Any result other than mrOk, such as closing the box, counts as Cancel, and the password is
    // given only with OK.
    Result.Result = ModalResult() == mrOk ? mrOk : mrCancel;
    if (Result.Result == mrOk)
        Result.Value = FPassword->Text();
    return Result;
}
