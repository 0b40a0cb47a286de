// app/optsubj.cpp: the subject rule dialog.
#include "app/optsubj.h"

#include "app/ruledialog.h"
#include "app/textrules.h"
#include "controls/decor/eslabel.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/label.h"

namespace {

using namespace ruledialog;

// Phrases offered in edit1's drop-down; the user may still type any other text. "MLM" and "mlm"
// are both listed because the case check can make them match differently.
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

TfrmOptionsSubject::TfrmOptionsSubject(TComponent* AOwner) : TMarkingRuleForm(AOwner)
{
    // Names the form, sets its caption and gives it a starting size of 420 by 330.
    SetUpDialog(this, "frmOptionsSubject", "Subject line options", 420, 330);

    lblTitle = PlaceTitle(this, 396, "The Subject line characteristics");
    lblText = PlaceText(this, 42, 396, 44,
                        "If text in the subject line follows any of these patterns it will be "
                        "marked for deletion since it looks like a potential spam.");
    lblSubject = Place<TLabel>(this, this, "lblSubject", 12, 94, 120, 18);
    lblSubject->SetCaption("The subject line:");

    // cbWhatClick and btOKClick treat indices 0 to 4 as operators that need match text. The three
    // entries given here come from "Is blank or empty" on, so they need no text.
    cbWhat = PlaceOperators(
        this, this, 12, 114, 250,
        {"Is blank or empty", "Is all UPPERCASE", "Contains 3 or more consecutive spaces"});
    cbWhat->SetDropDownCount(8);
    cbWhat->SetHelpContext(2001);
    cbWhat->OnClick = [this](TObject* Sender) { cbWhatClick(Sender); };
    edit1 = Place<TComboBox>(this, this, "edit1", 12, 144, 396, 24);
    AddItems(edit1, Suggestions);
    edit1->SetHelpContext(2000);
    cbCase = PlaceCaseCheck(this, this, 12, 174, 300);

    // The verdict group, captioned "check &mark", with help context 2003; its controls are placed
    // from the offsets in this struct.
    PlaceMarkGroup(this,
                   {.Top = 204,
                    .Width = 396,
                    .Height = 76,
                    .CheckWidth = 140,
                    .QuestionLeft = 170,
                    .QuestionWidth = 160,
                    .NoteTop = 48,
                    .NoteWidth = 370},
                   "check &mark", 2003);

    PlaceOkCancel(this, this, 232, 328, 292);
    // Runs after all controls are placed, widening the dialog to fit the title and note texts.
    WidenForTexts(this, {lblTitle, lblNote});

    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

void TfrmOptionsSubject::FormShow(TObject* Sender)
{
    // Reuses the operator handler so the text fields match the operator set before showing. For
    // example, editing an "Is all UPPERCASE" rule opens with edit1 and cbCase hidden.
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
    // An operator from 0 to 4 with blank text, for example 0 with "   ", is rejected.
    const int Operator = cbWhat->ItemIndex();
    if (Operator >= 0 && Operator <= 4 && IsBlankText(edit1->Text())) {
        // mrNone keeps the modal dialog open so the user can fix the text.
        SetModalResult(mrNone);
        MessageDlg("The subject text cannot be blank", mtError, TMsgDlgButtons{mbOK}, 0);
        edit1->SetFocus();
        return;
    }
    // Surrounding blanks are trimmed before the text is read back.
    edit1->SetText(Trim(edit1->Text()));
}
