// app/optfrom.cpp: the sender rule dialog.
#include "app/optfrom.h"

#include "app/internt.h"
#include "app/ruledialog.h"
#include "app/textrules.h"
#include "controls/decor/eslabel.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/radiobutton.h"

#include <memory>

namespace {

using namespace ruledialog;

// These are cbDomain's items. btCountryClick selects the domain entry by its position 1, so this
// order must be kept.
const char* const Targets[] = {"E-mail address", "Domain name", "Real name"};

// Sender names offered in edit1's drop-down list. Because edit1 is a combo box, it also accepts
// any typed text.
const char* const Suggestions[] = {
    "bigbucks",    "bulkemail", "business",   "cableguys", "canceranswer",
    "careers",     "cash",      "casino",     "clubmail",  "credaid",
    "credaide",    "credit",    "directmail", "dontreply", "energy",
    "erotic",      "floodgate", "fortune",    "freedom",   "freesoftware",
    "friend",      "friends",   "global",     "golf",      "gorgeousgirls",
    "health",      "help",      "helpcrdt",   "homebiz",   "hotbabe69",
    "important",   "info",      "internet",   "market",    "nobody",
    "opportunity", "platinum",  "politics",   "profit",    "promotion",
    "psychic",     "remove",    "sales",      "scoop",     "selective.marketing",
    "sender",      "sexy",      "stop",       "stopnow",   "success",
    "video",       "virtual",   "wealth",     "xxx"};

} // namespace

TfrmOptionsFROM::TfrmOptionsFROM(TComponent* AOwner) : TMarkingRuleForm(AOwner)
{
    SetUpDialog(this, "frmOptionsFROM", "Sender characteristics", 470, 400);

    lblTitle = PlaceTitle(this, 446, "The Sender characteristics");
    lblText = PlaceText(this, 42, 446, 36,
                        "If the sender matches the distinguishing characteristics below it will "
                        "be marked for deletion.");
    lblSender = Place<TLabel>(this, this, "lblSender", 12, 84, 446, 18);
    lblSender->SetCaption("The sender's e-mail/domain address (as viewed on the main screen):");

    cbDomain = PlaceChoice(this, this, "cbDomain", 12, 106, 140, Targets);
    // These tests are added to the operators that PlaceOperators supplies. cbWhatClick shows edit1
    // only for operator indices 0 to 4.
    cbWhat = PlaceOperators(this, this, 160, 106, 200,
                            {"Is blank or empty", "Is all UPPERCASE", "Is ALL numeric",
                             "Is at least 1/2 numeric", "Starts with a number"});
    cbWhat->SetDropDownCount(10);
    cbWhat->SetHelpContext(2001);
    cbWhat->OnClick = [this](TObject* Sender) { cbWhatClick(Sender); };
    // edit1 is a combo box so the suggestions below can be picked from a list while any other
    // sender text can still be typed.
    edit1 = Place<TComboBox>(this, this, "edit1", 12, 136, 446, 24);
    AddItems(edit1, Suggestions);
    edit1->SetHelpContext(2000);

    lblHint = Place<TLabel>(this, this, "lblHint", 12, 170, 40, 18);
    lblHint->SetCaption("Hint:");
    lblHint1 = Place<TLabel>(this, this, "lblHint1", 56, 170, 400, 18);
    lblHint1->SetCaption("An e-mail address includes the domain.");
    lblHint2 = Place<TLabel>(this, this, "lblHint2", 56, 190, 400, 18);
    lblHint2->SetCaption("The domain is after the @ symbol.");
    lblNumeric = Place<TLabel>(this, this, "lblNumeric", 56, 210, 400, 18);
    lblNumeric->SetCaption("All numeric: 20031215@4711.com");
    lblHalfNumeric = Place<TLabel>(this, this, "lblHalfNumeric", 56, 230, 400, 18);
    lblHalfNumeric->SetCaption("Half numeric: ab123@cd4567.com");

    // rbCheck is checked right after this, so a new rule starts out with the check mark.
    PlaceMarkGroup(this, {.Top = 258}, "&check mark", 0);
    rbCheck->SetChecked(true);

    btCountry = Place<TButton>(this, this, "btCountry", 324, 264, 134, 28);
    btCountry->SetCaption("Block out a country");
    btCountry->OnClick = [this](TObject* Sender) { btCountryClick(Sender); };
    lblCountry = Place<TLabel>(this, this, "lblCountry", 324, 298, 134, 18);
    lblCountry->SetCaption("");
    // Anchored to the top and right, the country button and its label keep their distance from the
    // right edge whenever the form's width changes.
    for (TControl* Beside : std::initializer_list<TControl*>{btCountry, lblCountry})
        Beside->SetAnchors(TAnchors{akTop, akRight});
    // The OK button gets mrNone, so the dialog closes only when btOKClick sets mrOk after its
    // checks pass.
    PlaceOkCancel(this, this, 282, 378, 362, mrNone);
    WidenForTexts(this, {lblTitle, lblNote});

    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

void TfrmOptionsFROM::FormShow(TObject* Sender)
{
    // Brings edit1's visibility into line with whatever operator is selected when the dialog
    // appears.
    cbWhatClick(Sender);
}

void TfrmOptionsFROM::cbWhatClick(TObject*)
{
    // Only operators at indices 0 to 4 take a text. Any other choice, or no choice (-1), hides the
    // text box.
    edit1->SetVisible(cbWhat->ItemIndex() >= 0 && cbWhat->ItemIndex() <= 4);
}

void TfrmOptionsFROM::btOKClick(TObject*)
{
    // A hidden text box is emptied rather than checked, so an operator that needs no text stores
    // no leftover text.
    if (edit1->Visible()) {
        if (IsBlankText(edit1->Text())) {
            MessageDlg("The Sender field cannot be left blank.", mtError, TMsgDlgButtons{mbOK}, 0);
            edit1->SetFocus();
            return;
        }
    } else {
        edit1->SetText("");
    }
    // Trimming happens after the blank check: "  cash " is stored as "cash".
    edit1->SetText(Trim(edit1->Text()));
    SetModalResult(mrOk);
}

void TfrmOptionsFROM::btCountryClick(TObject*)
{
    // The chooser is owned by unique_ptr, so it is freed whether it was cancelled or confirmed.
    auto Chooser = std::make_unique<TfrmInternet>(this);
    if (Chooser->ShowModal() != mrOk)
        return;
    cbDomain->SetItemIndex(1); // "Domain name"
    cbWhat->SetItemIndex(4);   // "Ends with"
    // Called directly so that edit1's visibility follows the newly set operator.
    cbWhatClick(cbWhat);
    edit1->SetText(Chooser->Suffix);
    // The label names the country that the chosen suffix belongs to, as the chooser reports it.
    lblCountry->SetCaption(Chooser->CountryName);
}
