// app/optsmain.cpp: the spam settings window's pages and controls, and what happens when it is
// shown, confirmed or cancelled.
#include "app/optsmain.h"

#include "app/ruledialog.h"
#include "controls/decor/eslabel.h"
#include "controls/decor/rzlabel.h"
#include "controls/entry/ovccontroller.h"
#include "controls/entry/ovcnf.h"
#include "controls/entry/ovcsc.h"
#include "controls/entry/ovctfedit.h"
#include "platform/dialogs/printdialogs.h"
#include "platform/rtl/convert.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"

// The settings window that other code reaches through this global. It is set at the start of
// construction and cleared by the destructor.
TfrmOptionsMain* frmOptionsMain = nullptr;

namespace {

using ruledialog::FitTitleHeight;
using ruledialog::Place;

// Buttons are 25 pixels high and 75 pixels wide unless Width says otherwise.
TButton* PlaceButton(TForm* Form, TWinControl* Parent, const char* Name, const char* Caption,
                     int Left, int Top, int Width = 75)
{
    auto* Button = Place<TButton>(Form, Parent, Name, Left, Top, Width, 25);
    Button->SetCaption(Caption);
    return Button;
}

TTabSheet* AddPage(TForm* Form, TPageControl* Pages, const char* Name, const char* Caption)
{
    // The form owns the sheet. SetPageControl appends it as the next tab, so tabs follow the order
    // of the calls, not the sheet numbers: TabSheet6, "Headers", is the second tab.
    auto* Sheet = new TTabSheet(Form);
    Sheet->SetName(Name);
    Sheet->SetPageControl(Pages);
    Sheet->SetCaption(Caption);
    return Sheet;
}

} // namespace

TfrmOptionsMain::TfrmOptionsMain(TComponent* AOwner) : TForm(AOwner)
{
    // Assigned first, so the global already points at this window while its pages are built and
    // its settings read.
    frmOptionsMain = this;
    SetName("frmOptionsMain");
    SetCaption("Spam Settings");
    SetBounds(100, 80, 640, 480);
    ruledialog::KeepLaidOutSize(this);

    lblTitle = Place<TEsLabel>(this, this, "lblTitle", 12, 6, 400, 30);
    lblTitle->SetCaption("Spam Settings");
    FitTitleHeight(lblTitle);

    PageControl1 = Place<TPageControl>(this, this, "PageControl1", 8, 40, 620, 360);
    TabSheet1 = AddPage(this, PageControl1, "TabSheet1", "Subject");
    TabSheet6 = AddPage(this, PageControl1, "TabSheet6", "Headers");
    TabSheet2 = AddPage(this, PageControl1, "TabSheet2", "Sender");
    TabSheet3 = AddPage(this, PageControl1, "TabSheet3", "Size");
    TabSheet4 = AddPage(this, PageControl1, "TabSheet4", "White List");
    TabSheet5 = AddPage(this, PageControl1, "TabSheet5", "BlackList");
    TabSheet7 = AddPage(this, PageControl1, "TabSheet7", "Valid Domains");
    TabSheet8 = AddPage(this, PageControl1, "TabSheet8", "Non-English");

    // Created before BuildOptionPages, which attaches both numeric fields to it.
    OvcController1 = new TOvcController(this);
    OvcController1->SetName("OvcController1");

    BuildRulePages();
    BuildOptionPages();

    btOK = PlaceButton(this, this, "btOK", "OK", 370, 410);
    // OK carries mrOk here and btOKClick sets mrOk again, after removing duplicates and saving.
    btOK->SetModalResult(mrOk);
    btOK->SetDefault(true);
    btOK->OnClick = [this](TObject* S) { btOKClick(S); };
    btCancel = PlaceButton(this, this, "btCancel", "Cancel", 455, 410);
    btCancel->SetModalResult(mrCancel);
    // Escape cancels the window as this button does, discarding what was changed in it.
    btCancel->SetCancel(true);
    btCancel->OnClick = [this](TObject* S) { btCancelClick(S); };
    btHelp = PlaceButton(this, this, "btHelp", "&Help", 540, 410);
    btHelp->OnClick = [this](TObject* S) { btHelpClick(S); };

    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->SetName("PrintDialog1");
    PrintDialog1->SetOptions(TPrintDialogOptions{poPrintToFile});

    OnShow = [this](TObject* S) { FormShow(S); };
    TabSheet1->SetHelpContext(2010);

    // readSettings runs once every page is built. btCancelClick runs it again to throw away
    // changes.
    readSettings();
    PageControl1->SetActivePageIndex(0);
}

TfrmOptionsMain::~TfrmOptionsMain()
{
    // A newer window may have replaced the global, so it is cleared only while it still points at
    // this one.
    if (frmOptionsMain == this)
        frmOptionsMain = nullptr;
}

void TfrmOptionsMain::BuildOptionPages()
{
    // Size
    cbSmaller = Place<TCheckBox>(this, TabSheet3, "cbSmaller", 16, 20, 260, 20);
    cbSmaller->SetCaption("If the message size is smaller than");
    nSmaller = Place<TOvcNumericField>(this, TabSheet3, "nSmaller", 280, 20, 90, 21);
    spin1 = Place<TOvcSpinner>(this, TabSheet3, "spin1", 372, 20, 16, 21);
    // Each pair of radio buttons lies on a frameless panel of its own, so that the pairs do
    // not clear each other.
    auto PairPanel = [this](int Top) {
        auto* Holder = Place<TPanel>(this, TabSheet3, nullptr, 400, Top, 150, 44);
        Holder->SetBevelOuter(bvNone);
        return Holder;
    };
    // The radio pairs sit at tops 10 and 80, beside their check boxes at 20 and 90.
    TPanel* SmallerPair = PairPanel(10);
    rbSmallerCheck = Place<TRadioButton>(this, SmallerPair, "rbSmallerCheck", 0, 2, 140, 20);
    rbSmallerCheck->SetCaption("check mark");
    rbSmallerQuestion = Place<TRadioButton>(this, SmallerPair, "rbSmallerQuestion", 0, 22, 140, 20);
    rbSmallerQuestion->SetCaption("question");
    cbLarger = Place<TCheckBox>(this, TabSheet3, "cbLarger", 16, 90, 260, 20);
    cbLarger->SetCaption("If the message size is larger than");
    nLarger = Place<TOvcNumericField>(this, TabSheet3, "nLarger", 280, 90, 90, 21);
    spin2 = Place<TOvcSpinner>(this, TabSheet3, "spin2", 372, 90, 16, 21);
    TPanel* LargerPair = PairPanel(80);
    rbLargerCheck = Place<TRadioButton>(this, LargerPair, "rbLargerCheck", 0, 2, 140, 20);
    rbLargerCheck->SetCaption("check mark");
    rbLargerQuestion = Place<TRadioButton>(this, LargerPair, "rbLargerQuestion", 0, 22, 140, 20);
    rbLargerQuestion->SetCaption("question");
    // The settings for one field-and-spinner pair. The loop below applies them to both size
    // limits.
    struct TField {
        TOvcNumericField* Field;
        TOvcSpinner* Spin;
        const char* High;
        double Step;
    };
    // The smaller limit runs 0..100000 in steps of 1, the larger 0..99999999 in steps of 100. The
    // ten-digit mask holds either upper bound.
    for (const TField& F :
         {TField{nSmaller, spin1, "100000", 1}, TField{nLarger, spin2, "99999999", 100}}) {
        F.Field->SetController(OvcController1);
        F.Field->SetPictureMask("##########");
        F.Field->SetRangeLo("0");
        F.Field->SetRangeHi(F.High);
        // Each spinner is tied to its own field: spin1 to nSmaller and spin2 to nLarger.
        F.Spin->SetFocusedControl(F.Field);
        F.Spin->SetAcceleration(5);
        F.Spin->SetAutoRepeat(true);
        F.Spin->SetDelayTime(500);
        F.Spin->SetWrapMode(true);
        F.Spin->SetDelta(F.Step);
    }
    cbSmaller->OnClick = [this](TObject* S) { cbSmallerClick(S); };
    cbLarger->OnClick = [this](TObject* S) { cbLargerClick(S); };

    // BlackList
    cbKnownSpammers = Place<TCheckBox>(this, TabSheet5, "cbKnownSpammers", 8, 8, 500, 20);
    cbKnownSpammers->SetCaption(
        "Compare e-mail with this list of known spammers. Will be marked with :");
    memo1 = Place<TOvcTextFileEditor>(this, TabSheet5, "memo1", 8, 34, 480, 280);
    memo1->SetWordWrap(true);
    memo1->SetWrapColumn(80);
    memo1->SetTrimWhiteSpace(true);
    memo1->SetScrollBars(ssVertical);
    // The known-spammer list starts read-only with a button-face colour, and Save and Cancel start
    // disabled. btOKClick and btCancelClick treat an enabled button as a pending list edit.
    memo1->SetReadOnly(true);
    memo1->SetColor(clBtnFace);
    btEdit = PlaceButton(this, TabSheet5, "btEdit", "&Edit", 500, 34);
    btEdit->OnClick = [this](TObject* S) { btEditClick(S); };
    btSaveChanges = PlaceButton(this, TabSheet5, "btSaveChanges", "&Save", 500, 64);
    btSaveChanges->SetEnabled(false);
    btSaveChanges->OnClick = [this](TObject* S) { btSaveChangesClick(S); };
    btCancelChanges = PlaceButton(this, TabSheet5, "btCancelChanges", "Cancel", 500, 94);
    btCancelChanges->SetEnabled(false);
    btCancelChanges->OnClick = [this](TObject* S) { btCancelChangesClick(S); };
    lblSpamCount = Place<TLabel>(this, TabSheet5, "lblSpamCount", 500, 140, 75, 16);
    auto* Spammers = Place<TLabel>(this, TabSheet5, nullptr, 500, 158, 75, 16);
    Spammers->SetCaption("Spammers");
    pnlSorting = Place<TPanel>(this, TabSheet5, "pnlSorting", 100, 140, 300, 40);
    pnlSorting->SetCaption("Re-building list ... stand by");
    // This panel starts hidden.
    pnlSorting->SetVisible(false);

    // Valid Domains
    cbValid = Place<TCheckBox>(this, TabSheet7, "cbValid", 8, 12, 560, 20);
    cbValid->SetCaption("Check for valid domain names within the senders e-mail address?");
    cbValid->OnClick = [this](TObject* S) { cbValidClick(S); };
    pnlValid = Place<TPanel>(this, TabSheet7, "pnlValid", 8, 40, 560, 150);
    rbCheck = Place<TRadioButton>(this, pnlValid, "rbCheck", 12, 10, 160, 20);
    rbCheck->SetCaption("&check mark");
    rbQuestion = Place<TRadioButton>(this, pnlValid, "rbQuestion", 12, 34, 160, 20);
    rbQuestion->SetCaption("&question mark");
    // The unknown-domain count lives in this label's caption. Bump and btClearClick read and write
    // that caption.
    edUnknown = Place<TRzLabel>(this, pnlValid, "edUnknown", 12, 70, 60, 18);
    edUnknown->SetAlignment(taRightJustify);
    auto* Unknown = Place<TLabel>(this, pnlValid, nullptr, 80, 70, 300, 18);
    Unknown->SetCaption("unknown domains have been detected");
    btClear = PlaceButton(this, pnlValid, "btClear", "Reset counter", 12, 100, 100);
    btClear->OnClick = [this](TObject* S) { btClearClick(S); };

    // Non-English
    cbAscii = Place<TCheckBox>(this, TabSheet8, "cbAscii", 8, 12, 560, 20);
    cbAscii->SetCaption("Check for non-English characters within the subject and sender fields?");
    cbAscii->OnClick = [this](TObject* S) { cbAsciiClick(S); };
    pnlAscii = Place<TPanel>(this, TabSheet8, "pnlAscii", 8, 40, 560, 150);
    rbAsciiCheck = Place<TRadioButton>(this, pnlAscii, "rbAsciiCheck", 12, 10, 160, 20);
    rbAsciiCheck->SetCaption("&check mark");
    rbAsciiQuestion = Place<TRadioButton>(this, pnlAscii, "rbAsciiQuestion", 12, 34, 160, 20);
    rbAsciiQuestion->SetCaption("&question mark");
    // The non-English count is kept in this caption the same way as edUnknown's.
    edAscii = Place<TRzLabel>(this, pnlAscii, "edAscii", 12, 70, 60, 18);
    edAscii->SetAlignment(taRightJustify);
    auto* NonEnglish = Place<TLabel>(this, pnlAscii, nullptr, 80, 70, 320, 18);
    NonEnglish->SetCaption("messages with non-English characters detected");
    btAsciiReset = PlaceButton(this, pnlAscii, "btAsciiReset", "Reset counter", 12, 100, 100);
    btAsciiReset->OnClick = [this](TObject* S) { btAsciiResetClick(S); };
    btAscii = PlaceButton(this, pnlAscii, "btAscii", "Set sensitivity", 120, 100, 110);
    btAscii->OnClick = [this](TObject* S) { btAsciiClick(S); };
}

// ---- lifecycle ---------------------------------------------------------------------------------

void TfrmOptionsMain::FormShow(TObject*)
{
    // The known-spammer list is loaded on every show, then each check box's dependent controls are
    // brought into line with its state.
    LoadMemoofKnownSpammers();
    cbSmallerClick(cbSmaller);
    cbLargerClick(cbLarger);
    cbAsciiClick(cbAscii);
    updateCounts();
    SetGridHeadings();
    // Runs after SetGridHeadings, because the columns are widened to fit the headings it writes.
    FitRuleColumns();
}

void TfrmOptionsMain::btOKClick(TObject*)
{
    // Duplicate rows are dropped from every rule grid before saving, so no file gets the same rule
    // twice in a row.
    for (TAdvStringGrid* Grid : {gridSubject, gridHeader, gridFrom, gridExcept})
        DeleteDupsFromGrid(Grid);
    // Every file is attempted and each failure becomes one line of the message. The window still
    // closes with mrOk afterwards.
    const std::vector<std::string> Failures = Savesettings();
    if (!Failures.empty()) {
        std::string Text = "The settings could not all be saved:";
        for (const std::string& F : Failures)
            Text += "\n" + F;
        MessageDlg(Text, mtError, TMsgDlgButtons{mbOK}, 0);
    }
    // An enabled Save button means the known-spammer list is still being edited, so those changes
    // are saved too.
    if (btSaveChanges->Enabled())
        btSaveChangesClick(btSaveChanges);
    SetModalResult(mrOk);
}

void TfrmOptionsMain::btCancelClick(TObject*)
{
    // Rereading the stored settings undoes every change made in the window, and a pending list
    // edit is cancelled as well.
    readSettings();
    if (btCancelChanges->Enabled())
        btCancelChangesClick(btCancelChanges);
    SetModalResult(mrCancel);
}

void TfrmOptionsMain::btHelpClick(TObject*)
{
    // With no application object there is no help to open.
    if (Application != nullptr)
        Application->HelpJump("Spam_Settings");
}

// ---- check boxes and counters ------------------------------------------------------------------

void TfrmOptionsMain::cbSmallerClick(TObject*)
{
    // A size option's field, spinner and radio buttons are usable only while its check box is
    // ticked.
    const bool On = cbSmaller->Checked();
    nSmaller->SetEnabled(On);
    rbSmallerCheck->SetEnabled(On);
    rbSmallerQuestion->SetEnabled(On);
    spin1->SetEnabled(On);
}

void TfrmOptionsMain::cbLargerClick(TObject*)
{
    const bool On = cbLarger->Checked();
    nLarger->SetEnabled(On);
    rbLargerCheck->SetEnabled(On);
    rbLargerQuestion->SetEnabled(On);
    spin2->SetEnabled(On);
}

void TfrmOptionsMain::cbValidClick(TObject*)
{
    // The panel with the mark choice, counter and reset button shows only while the check is on.
    pnlValid->SetVisible(cbValid->Checked());
}

void TfrmOptionsMain::cbAsciiClick(TObject*)
{
    pnlAscii->SetVisible(cbAscii->Checked());
}

namespace {

void Bump(TRzLabel* Counter)
{
    // A caption that is not a number counts as 0, so "" becomes "1", and "41" becomes "42".
    const int Value = StrToIntDef(Counter->Caption(), 0);
    Counter->SetCaption(std::to_string(Value + 1));
}

} // namespace

void TfrmOptionsMain::bumpUnknown()
{
    Bump(edUnknown);
}

void TfrmOptionsMain::bumpNonAscii()
{
    Bump(edAscii);
}

void TfrmOptionsMain::btClearClick(TObject*)
{
    // The counter is reset to "0" only after Yes; No leaves it unchanged.
    if (MessageDlg("Really clear out unknown count?", mtConfirmation, TMsgDlgButtons{mbYes, mbNo},
                   0) == mrYes)
        edUnknown->SetCaption("0");
}

void TfrmOptionsMain::btAsciiResetClick(TObject*)
{
    if (MessageDlg("Really clear out Non-English count?", mtConfirmation,
                   TMsgDlgButtons{mbYes, mbNo}, 0) == mrYes)
        edAscii->SetCaption("0");
}

TRuleList TfrmOptionsMain::Rules(TRuleKind Kind) const
{
    switch (Kind) {
    case TRuleKind::Subject:
        return TRuleList(gridSubject, Kind);
    case TRuleKind::Header:
        return TRuleList(gridHeader, Kind);
    case TRuleKind::From:
        return TRuleList(gridFrom, Kind);
    case TRuleKind::Except:
        break;
    }
    // Except, and any value outside the four cases, falls through to the white-list grid.
    return TRuleList(gridExcept, TRuleKind::Except);
}

bool TfrmOptionsMain::WhiteListOnly() const
{
    return cbWhite->Checked();
}

bool TfrmOptionsMain::SmallerOn() const
{
    return cbSmaller->Checked();
}

int TfrmOptionsMain::LimitOf(TOvcNumericField* Field, TLimitRead& Read)
{
    // The field is parsed on the first call, and afterwards only when its text differs from the
    // last read. For example, "5000" is parsed once and 5000 is reused until the text changes.
    std::string Text = Field->GetEditText();
    if (!Read.Done || Text != Read.Text) {
        Read.Value = Field->GetIntegerValue();
        Read.Text = std::move(Text);
        Read.Done = true;
    }
    return Read.Value;
}

int TfrmOptionsMain::SmallerLimit() const
{
    // FSmallerRead is mutable, so this const getter can update the cached read.
    return LimitOf(nSmaller, FSmallerRead);
}

bool TfrmOptionsMain::SmallerDeletes() const
{
    return rbSmallerCheck->Checked();
}

bool TfrmOptionsMain::LargerOn() const
{
    return cbLarger->Checked();
}

int TfrmOptionsMain::LargerLimit() const
{
    return LimitOf(nLarger, FLargerRead);
}

bool TfrmOptionsMain::LargerDeletes() const
{
    return rbLargerCheck->Checked();
}

bool TfrmOptionsMain::KnownListOn() const
{
    return cbKnownSpammers->Checked();
}

bool TfrmOptionsMain::DomainCheckOn() const
{
    return cbValid->Checked();
}

bool TfrmOptionsMain::UnknownDomainDeletes() const
{
    return rbCheck->Checked();
}

bool TfrmOptionsMain::NonAsciiOn() const
{
    return cbAscii->Checked();
}

bool TfrmOptionsMain::NonAsciiDeletes() const
{
    return rbAsciiCheck->Checked();
}

int TfrmOptionsMain::NonAsciiRange() const
{
    // Clamps AsciiRange to 0..3: -2 gives 0, 7 gives 3, and 2 stays 2.
    return AsciiRange < 0 ? 0 : (AsciiRange > 3 ? 3 : AsciiRange);
}
