// app/header.cpp: the header rule dialog.
#include "app/header.h"

#include "app/general.h"
#include "app/internt.h"
#include "app/ruledialog.h"
#include "app/textrules.h"
#include "controls/decor/eslabel.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/radiobutton.h"

#include <cstdio>
#include <memory>

namespace {

using namespace ruledialog;

// These are suggestions for cbHeader's list. cbHeader keeps the combo box's default style, unlike
// cbMailBox, so its text can differ from every item, as it does when btCountryClick puts a
// country's suffix there.
const char* const HeaderChoices[] = {"X-1",
                                     "X-Advertisement",
                                     "X-Apparently-From",
                                     "X-Authentication-Warning",
                                     "X-BulkEmail",
                                     "X-Distribution: Bulk",
                                     "X-Distribution: Mass",
                                     "X-Distribution: Moderate",
                                     "X-Mailer: Emailer Platinum",
                                     "X-Mailer: Extractor",
                                     "X-Mailer: eMarksman",
                                     "X-Mailer: Floodgate",
                                     "X-Mailer: Group Mail",
                                     "X-Mailer: Millennium Mailer",
                                     "X-Removal",
                                     "X-Sender: News Breaker"};

} // namespace

TfrmHeaders::TfrmHeaders(TComponent* AOwner) : TMarkingRuleForm(AOwner)
{
    SetUpDialog(this, "frmHeaders", "Header characteristics", 470, 440);

    lblTitle = PlaceTitle(this, 446, "The E-mail header characteristics");
    lblText = PlaceText(this, 42, 446, 44,
                        "If text in the e-mail header line follows any of these patterns it will "
                        "be marked for deletion since it looks like a potential spam.");

    // The four kinds share one parent, so that their radio buttons exclude each other.
    pnlKind = Place<TPanel>(this, this, "pnlKind", 12, 90, 446, 236);
    pnlKind->SetBevelOuter(bvNone);
    rbHeader = Place<TRadioButton>(this, pnlKind, "rbHeader", 0, 0, 200, 20);
    rbHeader->SetCaption("Message Header");
    rbHeader->SetHelpContext(3004);
    cbWhat = PlaceOperators(this, pnlKind, 20, 24, 180);
    cbWhat->SetHelpContext(3005);
    cbHeader = Place<TComboBox>(this, pnlKind, "cbHeader", 210, 24, 236, 24);
    AddItems(cbHeader, HeaderChoices);
    cbHeader->SetHelpContext(3006);
    cbCase = PlaceCaseCheck(this, pnlKind, 20, 52, 280);
    lblCountry = Place<TLabel>(this, pnlKind, "lblCountry", 300, 54, 146, 18);
    lblCountry->SetCaption("");
    rbReplyTomatch = Place<TRadioButton>(this, pnlKind, "rbReplyTomatch", 0, 80, 446, 20);
    rbReplyTomatch->SetCaption("The Sender address does not match the 'Reply-to' address");
    rbReplyTomatch->SetHelpContext(3001);
    rbTo = Place<TRadioButton>(this, pnlKind, "rbTo", 0, 106, 446, 20);
    rbTo->SetCaption("The 'To' address does not contain:");
    rbTo->SetHelpContext(3002);
    edTo = Place<TEdit>(this, pnlKind, "edTo", 20, 130, 180, 24);
    edTo->SetHelpContext(3002);
    lblMailbox = Place<TLabel>(this, pnlKind, "lblMailbox", 210, 132, 80, 18);
    lblMailbox->SetCaption("For Mailbox:");
    cbMailBox = Place<TComboBox>(this, pnlKind, "cbMailBox", 20, 160, 426, 24);
    cbMailBox->SetStyle(csDropDownList);
    rbFromEqualsTo = Place<TRadioButton>(this, pnlKind, "rbFromEqualsTo", 0, 196, 446, 20);
    rbFromEqualsTo->SetCaption("The Sender address equals the 'To' address field");
    rbFromEqualsTo->SetHelpContext(3007);
    // All four kinds share one handler. Switching kind therefore always shows only the fields of
    // the checked kind.
    for (TRadioButton* Kind : {rbHeader, rbReplyTomatch, rbTo, rbFromEqualsTo})
        Kind->OnClick = [this](TObject* Sender) { rbClick(Sender); };
    // Header is the starting kind. The call to rbClick at the end of the constructor applies the
    // matching visibility once cbMailBox has been filled.
    rbHeader->SetChecked(true);

    PlaceMarkGroup(this, {.Top = 330}, "check &mark", 2003);

    btCountry = Place<TButton>(this, this, "btCountry", 324, 336, 134, 28);
    btCountry->SetCaption("Block out a country");
    btCountry->OnClick = [this](TObject* Sender) { btCountryClick(Sender); };
    // Anchored top and right, so the button keeps its distance from the right edge if the form's
    // width changes.
    btCountry->SetAnchors(TAnchors{akTop, akRight});
    PlaceOkCancel(this, this, 282, 378, 406);
    WidenForTexts(this, {lblTitle, lblNote});

    // The mailboxes a To rule can name: the slots of the general settings that have a server.
    if (frmGeneral != nullptr)
        for (int N = 1; N <= 12; ++N) {
            // Slots without a server are skipped, so an item's index need not equal its slot
            // number. The number leads the text instead: slot 3 with user "bob" on "pop.x" shows
            // as "3) bob - server pop.x".
            const TMailAccount Account = frmGeneral->Account(N);
            if (Account.Server.empty())
                continue;
            // snprintf cuts an overlong user or server to fit the 511 characters before the
            // terminator.
            char Item[512];
            std::snprintf(Item, sizeof Item, "%d) %s - server %s", N, Account.User.c_str(),
                          Account.Server.c_str());
            cbMailBox->Items()->Add(Item);
        }
    cbMailBox->SetItemIndex(0);
    rbClick(rbHeader);
}

// Sender is ignored and only the check states are read, so any caller can use it, as the
// constructor and btCountryClick do. The Reply-to and From-equals-To kinds show neither group of
// fields.
void TfrmHeaders::rbClick(TObject*)
{
    const bool Header = rbHeader->Checked();
    cbWhat->SetVisible(Header);
    cbHeader->SetVisible(Header);
    cbCase->SetVisible(Header);
    lblCountry->SetVisible(Header);
    const bool To = rbTo->Checked();
    edTo->SetVisible(To);
    cbMailBox->SetVisible(To);
    lblMailbox->SetVisible(To);
}

// mrNone is set before the message so that the dialog stays open for correction. Only the Header
// and To kinds need text; the other two are accepted as they are.
void TfrmHeaders::btOKClick(TObject*)
{
    if (rbHeader->Checked() && IsBlankText(cbHeader->Text())) {
        SetModalResult(mrNone);
        MessageDlg("The header text cannot be blank", mtError, TMsgDlgButtons{mbOK}, 0);
        cbHeader->SetFocus();
        return;
    }
    if (rbTo->Checked() && IsBlankText(edTo->Text())) {
        SetModalResult(mrNone);
        MessageDlg("The TO field cannot be blank", mtError, TMsgDlgButtons{mbOK}, 0);
        edTo->SetFocus();
    }
}

// Does nothing unless the country chooser returns OK. Otherwise it switches to the Header kind,
// chooses "Ends with" with the chosen suffix, clears the case option and names the country in
// lblCountry.
void TfrmHeaders::btCountryClick(TObject*)
{
    auto Chooser = std::make_unique<TfrmInternet>(this);
    if (Chooser->ShowModal() != mrOk)
        return;
    rbHeader->SetChecked(true);
    rbClick(rbHeader);
    cbWhat->SetItemIndex(4); // "Ends with"
    cbHeader->SetText(Chooser->Suffix);
    cbCase->SetChecked(false);
    lblCountry->SetCaption(Chooser->CountryName);
}
