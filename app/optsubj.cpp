// app/optsubj.cpp: the subject rule dialog.
#include "app/optsubj.h"

#include "app/textrules.h"
#include "controls/decor/eslabel.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/radiobutton.h"

namespace {

template <class T>
T* Place(TForm* Form, TWinControl* Parent, const char* Name, int Left, int Top, int Width,
         int Height)
{
    T* Control = new T(Form);
    Control->SetName(Name);
    Control->SetParent(Parent);
    Control->SetBounds(Left, Top, Width, Height);
    return Control;
}

const char* const Operators[] = {"Contains",
                                 "Contains (whole word)",
                                 "Equals (exact match)",
                                 "Starts with",
                                 "Ends with",
                                 "Is blank or empty",
                                 "Is all UPPERCASE",
                                 "Contains 3 or more consecutive spaces"};

const char* const Suggestions[] = {
    "!!",          "$$",          "==",           "adult site", "adults only",
    "advertise",   "advertising", "bulk",         "buy",        "call 800",
    "dollar",      "exciting",    "extra income", "for only",   "free",
    "guaranteed",  "help wanted", "huge",         "income",     "incredible deal",
    "lottery",     "make money",  "market",       "million",    "MLM",
    "mlm",         "naked",       "nude",         "offer",      "opportunity",
    "please read", "profit",      "read this",    "rich",       "save $",
    "secret",      "sex",         "spam",         "specials",   "weight",
    "win $",       "women",       "work at home", "XXX"};

} // namespace

TfrmOptionsSubject::TfrmOptionsSubject(TComponent* AOwner) : TForm(AOwner)
{
    SetName("frmOptionsSubject");
    SetCaption("Subject line options");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(420);
    SetClientHeight(330);

    lblTitle = Place<TEsLabel>(this, this, "lblTitle", 12, 8, 396, 28);
    lblTitle->SetCaption("The Subject line characteristics");
    lblTitle->SetAppearance(eslabel::apCustom);
    lblTitle->CustomSettings()->SetShadowColor(clOlive);
    lblTitle->CustomSettings()->SetShadowDepth(4);
    lblTitle->CustomSettings()->SetShadowStyle(eslabel::ssExtrude);
    lblText = Place<TLabel>(this, this, "lblText", 12, 42, 396, 44);
    lblText->SetWordWrap(true);
    lblText->SetCaption("If text in the subject line follows any of these patterns it will be "
                        "marked for deletion since it looks like a potential spam.");
    lblSubject = Place<TLabel>(this, this, "lblSubject", 12, 94, 120, 18);
    lblSubject->SetCaption("The subject line:");

    cbWhat = Place<TComboBox>(this, this, "cbWhat", 12, 114, 250, 24);
    cbWhat->SetStyle(csDropDownList);
    for (const char* Item : Operators)
        cbWhat->Items()->Add(Item);
    cbWhat->SetDropDownCount(8);
    cbWhat->SetItemIndex(0);
    cbWhat->SetHelpContext(2001);
    cbWhat->OnClick = [this](TObject* Sender) { cbWhatClick(Sender); };
    edit1 = Place<TComboBox>(this, this, "edit1", 12, 144, 396, 24);
    for (const char* Item : Suggestions)
        edit1->Items()->Add(Item);
    edit1->SetHelpContext(2000);
    cbCase = Place<TCheckBox>(this, this, "cbCase", 12, 174, 300, 20);
    cbCase->SetCaption("&Check if case matters (upper/lower)");
    cbCase->SetHelpContext(2002);

    gbMark = Place<TGroupBox>(this, this, "gbMark", 12, 204, 396, 76);
    gbMark->SetCaption("Mark message with :");
    rbCheck = Place<TRadioButton>(this, gbMark, "rbCheck", 12, 20, 140, 20);
    rbCheck->SetCaption("check &mark");
    rbCheck->SetHelpContext(2003);
    rbQuestion = Place<TRadioButton>(this, gbMark, "rbQuestion", 170, 20, 160, 20);
    rbQuestion->SetCaption("&question mark");
    rbQuestion->SetHelpContext(2003);
    lblNote = Place<TLabel>(this, gbMark, "lblNote", 12, 48, 370, 18);
    lblNote->SetCaption("Note: Only messages with a check mark will be deleted.");

    btOK = Place<TButton>(this, this, "btOK", 232, 292, 80, 28);
    btOK->SetCaption("OK");
    btOK->SetDefault(true);
    btOK->SetModalResult(mrOk);
    btOK->OnClick = [this](TObject* Sender) { btOKClick(Sender); };
    btCancel = Place<TButton>(this, this, "btCancel", 328, 292, 80, 28);
    btCancel->SetCaption("Cancel");
    btCancel->SetCancel(true);
    btCancel->SetModalResult(mrCancel);

    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

void TfrmOptionsSubject::FormShow(TObject* Sender)
{
    cbWhatClick(Sender);
}

void TfrmOptionsSubject::cbWhatClick(TObject*)
{
    // Operators from "Is blank or empty" on need no match text.
    const bool NeedsText = cbWhat->ItemIndex() >= 0 && cbWhat->ItemIndex() <= 4;
    edit1->SetVisible(NeedsText);
    cbCase->SetVisible(NeedsText);
}

void TfrmOptionsSubject::btOKClick(TObject*)
{
    const int Operator = cbWhat->ItemIndex();
    if (Operator >= 0 && Operator <= 4 && IsBlankText(edit1->Text())) {
        SetModalResult(mrNone);
        MessageDlg("The subject text cannot be blank", mtError, TMsgDlgButtons{mbOK}, 0);
        edit1->SetFocus();
        return;
    }
    edit1->SetText(Trim(edit1->Text()));
}
