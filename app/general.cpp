// app/general.cpp: the general settings window's pages, controls and non-visual components.
#include "app/general.h"

#include "controls/decor/eslabel.h"
#include "controls/decor/rzlabel.h"
#include "controls/entry/ovccontroller.h"
#include "controls/entry/ovcnf.h"
#include "controls/entry/ovcsc.h"
#include "desktop/encryp.h"
#include "platform/dialogs/filedialogs.h"
#include "platform/gfx/color.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/stdctrls/scrollbox.h"
#include "platform/stdctrls/speedbutton.h"
#include "platform/ui/application.h"

#include <exception>
#include <string>

// Set by the constructor and cleared by the destructor only while it still points at that window,
// so destroying an older window leaves a newer one's pointer in place.
TfrmGeneral* frmGeneral = nullptr;

namespace {

// Creates a control owned by Owner, so it is freed with Owner, then shows it inside Parent and
// places it. SetBounds is called through TControl.
template <class T>
T* Put(TComponent* Owner, TWinControl* Parent, const std::string& Name, int Left, int Top,
       int Width, int Height)
{
    T* Control = new T(Owner);
    Control->SetName(Name);
    Control->SetParent(Parent);
    static_cast<TControl*>(Control)->SetBounds(Left, Top, Width, Height);
    return Control;
}

// Labels made here get no name and a fixed height of 16.
TLabel* NewLabel(TComponent* Owner, TWinControl* Parent, const std::string& Text, int Left, int Top,
                 int Width)
{
    auto* Label = new TLabel(Owner);
    Label->SetParent(Parent);
    Label->SetBounds(Left, Top, Width, 16);
    Label->SetCaption(Text);
    return Label;
}

template <class T>
T* Captioned(TComponent* Owner, TWinControl* Parent, const std::string& Name,
             const std::string& Text, int Left, int Top, int Width, int Height)
{
    T* Control = Put<T>(Owner, Parent, Name, Left, Top, Width, Height);
    Control->SetCaption(Text);
    return Control;
}

// Width of the page control. The window is 24 wider for a 12-pixel margin on each side, and the
// bottom buttons are placed from this width.
constexpr int PageWidth = 560;
// Vertical step between mailbox rows. Row N starts at 4 + (N - 1) * 26, so row 12 starts at 290
// and its 22-high edits end at 312.
constexpr int SlotHeight = 26;

} // namespace

// Builds the whole window in code. The sheets are created in tab order, then each page's controls
// are built, then the non-visual components. OnCreate and OnShow are assigned after every control
// exists and before AfterConstruction is called.
TfrmGeneral::TfrmGeneral(TComponent* AOwner) : TForm(AOwner)
{
    frmGeneral = this;
    SetName("frmGeneral");
    SetCaption("General settings");
    SetFormStyle(fsStayOnTop);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    SetClientWidth(PageWidth + 24);
    SetClientHeight(470);
    SetShowHint(true);

    lblTitle = Put<TEsLabel>(this, this, "lblTitle", 12, 6, PageWidth, 30);
    lblTitle->SetCaption("General settings");
    lblTitle->SetAppearance(eslabel::apCustom);
    lblTitle->CustomSettings()->SetShadowStyle(eslabel::ssExtrude);
    lblTitle->CustomSettings()->SetShadowColor(clOlive);
    lblTitle->CustomSettings()->SetShadowDepth(4);
    lblTitle->Font()->SetSize(14);

    OvcController1 = new TOvcController(this);
    OvcController1->SetName("OvcController1");
    OvcController1->SetEntryOptions(
        TOvcBaseEFOptions{efoAutoSelect, efoBeepOnError, efoInsertPushes});
    OvcController1->SetEpoch(2000);

    PageControl1 = Put<TPageControl>(this, this, "PageControl1", 12, 42, PageWidth, 380);
    const auto Sheet = [this](const std::string& Name, const std::string& Text) {
        auto* Page = new TTabSheet(this);
        Page->SetName(Name);
        Page->SetPageControl(PageControl1);
        Page->SetCaption(Text);
        return Page;
    };
    // The order of these calls is the order of the tabs, and Mailboxes is shown first.
    TabSheet6 = Sheet("TabSheet6", "Mailboxes");
    TabSheet4 = Sheet("TabSheet4", "Connection");
    TabSheet3 = Sheet("TabSheet3", "Automatic");
    TabSheet5 = Sheet("TabSheet5", "Start Up");
    TabSheet1 = Sheet("TabSheet1", "Activity Log");
    TabSheet2 = Sheet("TabSheet2", "Mail program");
    PageControl1->SetActivePage(TabSheet6);

    BuildMailboxes();
    BuildConnection();
    BuildAutomatic();
    BuildStartUp();
    BuildActivityLog();
    BuildMailProgram();
    BuildButtons();

    enc1 = new TKessEncryption(this);
    enc1->SetName("enc1");
    enc1->SetKey("mupo");
    dlgSave = new TSaveDialog(this);
    dlgSave->SetName("dlgSave");
    dlgSave->SetDefaultExt(".txt");
    dlgSave->SetFilter("Text files (*.txt)|*.txt|All files (*.*)|*.*");
    openWave = new TOpenDialog(this);
    openWave->SetName("openWave");
    openWave->SetDefaultExt(".wav");
    openWave->SetFilter("Sound files (*.wav)|*.wav|All files (*.*)|*.*");

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    AfterConstruction();
}

void TfrmGeneral::BuildMailboxes()
{
    // The rows fit beside the scroll box's vertical bar: twelve of them need it.
    const int Columns[] = {8, 164, 290, 396, 444};
    // Each heading sits 4 pixels right of the column it names, in the same order as the fields of
    // a row.
    const char* const Headings[] = {"POP Server", "User Name/Mailbox", "Password", "Check?",
                                    "Preferred"};
    for (int I = 0; I < 5; ++I)
        NewLabel(this, TabSheet6, Headings[I], Columns[I] + 4, 6, 120);
    ScrollBox1 = Put<TScrollBox>(this, TabSheet6, "ScrollBox1", 4, 26, PageWidth - 12, 318);
    // Slots run from 1 to 12. Every per-slot array is indexed by the slot number, and the
    // accessors below use the same range. Each control's name ends in its slot number, such as
    // edServe3.
    for (int N = 1; N <= 12; ++N) {
        const std::string Number = std::to_string(N);
        const int Top = 4 + (N - 1) * SlotHeight;
        edServe[N] = Put<TEdit>(this, ScrollBox1, "edServe" + Number, Columns[0], Top, 150, 22);
        edName[N] = Put<TEdit>(this, ScrollBox1, "edName" + Number, Columns[1], Top, 120, 22);
        edPass[N] = Put<TEdit>(this, ScrollBox1, "edPass" + Number, Columns[2], Top, 100, 22);
        edPass[N]->SetPasswordChar('*');
        cb[N] =
            Captioned<TCheckBox>(this, ScrollBox1, "cb" + Number, "?", Columns[3], Top + 2, 40, 18);
        // Each slot starts marked for checking. HowManyMailboxesChecked and FirstMailboxChecked
        // also require a server before a slot counts.
        cb[N]->SetChecked(true);
        // All twelve radio buttons share ScrollBox1 as parent, so they form one group and slot 1
        // starts as the preferred one.
        rb[N] = Captioned<TRadioButton>(this, ScrollBox1, "rb" + Number, "Mailbox " + Number,
                                        Columns[4], Top + 2, 84, 18);
    }
    rb[1]->SetChecked(true);
}

void TfrmGeneral::BuildConnection()
{
    NewLabel(this, TabSheet4, "Dial-up connection used to check e-mail:", 16, 20, 400);
    RASComboBox = Put<TComboBox>(this, TabSheet4, "RASComboBox", 16, 42, 300, 24);
    // The list can only be picked from, not typed into. No items are added here, and DialsUp
    // treats the first item as no dial-up.
    RASComboBox->SetStyle(csDropDownList);
    RASComboBox->SetHelpContext(2350);
}

void TfrmGeneral::BuildAutomatic()
{
    rbManual = Captioned<TRadioButton>(
        this, TabSheet3, "rbManual", "Check e-mail manually (preferred setting)", 16, 12, 500, 20);
    rbManual->SetHelpContext(2050);
    rbAuto = Captioned<TRadioButton>(this, TabSheet3, "rbAuto",
                                     "Check e-mail unattended or automatically", 16, 36, 500, 20);
    rbAuto->SetHelpContext(2042);

    // pnlManual and pnlAuto share one position below the two radio buttons. The window starts with
    // rbManual checked and pnlAuto hidden.
    pnlManual = Put<TPanel>(this, TabSheet3, "pnlManual", 16, 64, 520, 100);
    pnlManual->SetCaption("");
    cbConfirmation = Captioned<TCheckBox>(
        this, pnlManual, "cbConfirmation",
        "When deleting messages interactively, ask for confirmation", 8, 8, 500, 20);
    cbConfirmation->SetHelpContext(2060);
    cbLaunch = Captioned<TCheckBox>(
        this, pnlManual, "cbLaunch",
        "After deleting spam, launch e-mail program if there is e-mail to read", 8, 36, 500, 20);
    cbLaunch->SetHelpContext(2070);
    cbExit = Captioned<TCheckBox>(this, pnlManual, "cbExit",
                                  "If no mail is on the server, exit after checking e-mail", 8, 64,
                                  500, 20);
    cbExit->SetHelpContext(2080);

    pnlAuto = Put<TPanel>(this, TabSheet3, "pnlAuto", 16, 64, 520, 260);
    pnlAuto->SetCaption("");
    NewLabel(this, pnlAuto, "Check for mail every", 8, 12, 130);
    nMinutes = new TOvcNumericField(this);
    nMinutes->SetName("nMinutes");
    nMinutes->SetParent(pnlAuto);
    static_cast<TControl*>(nMinutes)->SetBounds(140, 8, 60, 22);
    nMinutes->SetController(OvcController1);
    nMinutes->SetDataType(nftLongInt);
    nMinutes->SetPictureMask("##########");
    // The field accepts 2 to 600 minutes; the ten-digit mask only limits how much can be typed.
    nMinutes->SetRangeLo("2");
    nMinutes->SetRangeHi("600");
    nMinutes->SetHelpContext(2040);
    OvcSpinner1 = Put<TOvcSpinner>(this, pnlAuto, "OvcSpinner1", 201, 8, 16, 22);
    // The spinner steps nMinutes by one, repeats while held, and wraps around with wrap mode on.
    OvcSpinner1->SetFocusedControl(nMinutes);
    OvcSpinner1->SetDelta(1);
    OvcSpinner1->SetAcceleration(5);
    OvcSpinner1->SetAutoRepeat(true);
    OvcSpinner1->SetDelayTime(500);
    OvcSpinner1->SetWrapMode(true);
    NewLabel(this, pnlAuto, "minutes", 224, 12, 80);
    cbKill = Captioned<TCheckBox>(this, pnlAuto, "cbKill",
                                  "Delete spam automatically from all mailboxes - no confirmation?",
                                  8, 40, 500, 20);

    // pnlSound is a child of pnlAuto, so hiding the automatic options also hides the alarm ones.
    pnlSound = Put<TPanel>(this, pnlAuto, "pnlSound", 8, 68, 500, 110);
    pnlSound->SetCaption("");
    cbAlarm = Captioned<TCheckBox>(this, pnlSound, "cbAlarm",
                                   "&Play this sound file if there is e-mail on the server", 8, 8,
                                   480, 20);
    cbAlarm->SetHelpContext(2301);
    edAlarm = Put<TEdit>(this, pnlSound, "edAlarm", 8, 34, 360, 22);
    edAlarm->SetHelpContext(2303);
    SpeedButton3 = Put<TSpeedButton>(this, pnlSound, "SpeedButton3", 372, 34, 24, 22);
    SpeedButton3->SetCaption("...");
    SpeedButton3->SetHint("Browse for sound file");
    sbTest = Captioned<TSpeedButton>(this, pnlSound, "sbTest", "Test", 402, 34, 60, 22);
    cbRepeat =
        Captioned<TCheckBox>(this, pnlSound, "cbRepeat",
                             "Repeat the alarm until keypress or mouse click?", 8, 64, 480, 20);
    cbRepeat->SetHelpContext(2302);

    rbManual->SetChecked(true);
    pnlAuto->SetVisible(false);
    rbManual->OnClick = [this](TObject* Sender) { rbManualClick(Sender); };
    // Both radio buttons share one handler, which tells them apart by Sender.
    rbAuto->OnClick = [this](TObject* Sender) { rbManualClick(Sender); };
    cbKill->OnClick = [this](TObject* Sender) { cbKillClick(Sender); };
    SpeedButton3->OnClick = [this](TObject* Sender) { SpeedButton3Click(Sender); };
    sbTest->OnClick = [this](TObject* Sender) { sbTestClick(Sender); };
}

void TfrmGeneral::BuildStartUp()
{
    cbSysTray = Captioned<TCheckBox>(this, TabSheet5, "cbSysTray",
                                     "Start Tarnwick up in the system tray?", 16, 20, 500, 20);
}

void TfrmGeneral::BuildActivityLog()
{
    NewLabel(this, TabSheet1, "Activity log file:", 16, 12, 200);
    Edit1 = Put<TEdit>(this, TabSheet1, "Edit1", 16, 32, 480, 22);
    Edit1->SetHelpContext(2020);
    SpeedButton1 = Put<TSpeedButton>(this, TabSheet1, "SpeedButton1", 500, 32, 24, 22);
    SpeedButton1->SetCaption("...");
    SpeedButton1->SetHint("Browse for log file");
    rbAsIs = Captioned<TRadioButton>(this, TabSheet1, "rbAsIs",
                                     "&Use the name of the log file AS IS (no changes)?", 16, 64,
                                     520, 20);
    rbMonth = Captioned<TRadioButton>(
        this, TabSheet1, "rbMonth",
        "Automatically pick a new name every &month? (i.e. Jan98.txt, Feb98.txt, ...)", 16, 88, 520,
        20);
    rbQuarter = Captioned<TRadioButton>(
        this, TabSheet1, "rbQuarter",
        "Automatically pick a new name every &quarter? (Q1_98.txt, Q2_98.txt, ...)", 16, 112, 520,
        20);
    rbAsIs->SetChecked(true);

    // The deleted-spam counter is kept only as this label's text. DeletedCount parses it and
    // AddToDeletedCount rewrites it.
    edCount = Put<TRzLabel>(this, TabSheet1, "edCount", 16, 148, 80, 20);
    edCount->SetAlignment(taRightJustify);
    edCount->SetTextStyle(tsRaised);
    edCount->SetCaption("0");
    NewLabel(this, TabSheet1, "Spams have been deleted up till now", 104, 150, 300);

    btView = Captioned<TButton>(this, TabSheet1, "btView", "&View log file", 16, 190, 120, 25);
    btClear = Captioned<TButton>(this, TabSheet1, "btClear", "&Clear log file", 144, 190, 120, 25);
    btReset = Captioned<TButton>(this, TabSheet1, "btReset", "&Reset counter", 272, 190, 120, 25);
    btStats = Captioned<TButton>(this, TabSheet1, "btStats", "View &Statistics", 400, 190, 120, 25);
    btView->SetHelpContext(2021);
    btClear->SetHelpContext(2021);
    btStats->SetHelpContext(2021);
    btReset->SetHelpContext(2023);

    SpeedButton1->OnClick = [this](TObject* Sender) { SpeedButton1Click(Sender); };
    btView->OnClick = [this](TObject* Sender) { btViewClick(Sender); };
    btClear->OnClick = [this](TObject* Sender) { btClearClick(Sender); };
    btReset->OnClick = [this](TObject* Sender) { btResetClick(Sender); };
    btStats->OnClick = [this](TObject* Sender) { btStatsClick(Sender); };
}

void TfrmGeneral::BuildMailProgram()
{
    NewLabel(this, TabSheet2, "Mail program path/name:", 16, 12, 300);
    edMail = Put<TEdit>(this, TabSheet2, "edMail", 16, 32, 480, 22);
    edMail->SetHelpContext(2030);
    SpeedButton2 = Put<TSpeedButton>(this, TabSheet2, "SpeedButton2", 500, 32, 24, 22);
    SpeedButton2->SetCaption("...");
    SpeedButton2->SetHint("Find mail program");
    btLaunch =
        Captioned<TButton>(this, TabSheet2, "btLaunch", "Launch mail program", 16, 68, 160, 25);
    btLaunch->SetHelpContext(2022);
    btClearMail =
        Captioned<TButton>(this, TabSheet2, "btClearMail", "Clear mail path", 184, 68, 160, 25);
    btClearMail->SetHelpContext(2022);
    TLabel* Note =
        NewLabel(this, TabSheet2, "Tarnwick does not support AOL, MSN  or Compuserve mail.  Sorry.",
                 16, 112, 500);
    Note->SetName("lblNoSupport");

    SpeedButton2->OnClick = [this](TObject* Sender) { SpeedButton2Click(Sender); };
    btLaunch->OnClick = [this](TObject* Sender) { btLaunchClick(Sender); };
    btClearMail->OnClick = [this](TObject* Sender) { btClearMailClick(Sender); };
}

void TfrmGeneral::BuildButtons()
{
    // With PageWidth 560, the three buttons start at 320, 408 and 496, each 80 wide with 8 pixels
    // between them. OK is the default for Enter, and Cancel answers Escape with mrCancel.
    const int Top = 432;
    btOK = Captioned<TButton>(this, this, "btOK", "OK", PageWidth - 240, Top, 80, 27);
    btOK->SetModalResult(mrOk);
    btOK->SetDefault(true);
    btCancel = Captioned<TButton>(this, this, "btCancel", "Cancel", PageWidth - 152, Top, 80, 27);
    btCancel->SetModalResult(mrCancel);
    btCancel->SetCancel(true);
    btHelp = Captioned<TButton>(this, this, "btHelp", "Help", PageWidth - 64, Top, 80, 27);
    // The help jump is skipped when no Application object exists.
    btHelp->OnClick = [](TObject*) {
        if (Application != nullptr)
            Application->HelpJump("General_Settings");
    };

    btOK->OnClick = [this](TObject* Sender) { btOKClick(Sender); };
    btCancel->OnClick = [this](TObject* Sender) { btCancelClick(Sender); };
}

// Saving runs on every destruction, whatever the modal result. An exception from it is caught and
// shown, so it does not propagate out of the destructor.
TfrmGeneral::~TfrmGeneral()
{
    // Program end keeps the General and Logfile values; the Server values only OK writes.
    try {
        SaveGeneralSettings();
    } catch (const Exception& E) {
        if (Application != nullptr)
            Application->ShowException(E);
    }
    if (frmGeneral == this)
        frmGeneral = nullptr;
}

// N must be a built slot, 1 to 12. The account is read straight from that row's server, name,
// password and check box.
TMailAccount TfrmGeneral::Account(int N) const
{
    return {edServe[N]->Text(), edName[N]->Text(), edPass[N]->Text(), cb[N]->Checked()};
}

// A slot counts only when ticked and given a server. With slots 1 and 3 ticked and filled and slot
// 2 ticked but blank, the count is 2.
int TfrmGeneral::HowManyMailboxesChecked() const
{
    int Count = 0;
    for (int N = 1; N <= 12; ++N)
        if (cb[N]->Checked() && !edServe[N]->Text().empty())
            ++Count;
    return Count;
}

// Uses the same test as the count and returns the lowest qualifying slot. It returns 0 when none
// qualifies, a number no slot uses.
int TfrmGeneral::FirstMailboxChecked() const
{
    for (int N = 1; N <= 12; ++N)
        if (cb[N]->Checked() && !edServe[N]->Text().empty())
            return N;
    return 0;
}

// Sets every slot's radio button explicitly, so an N outside 1 to 12 leaves no mailbox preferred.
void TfrmGeneral::SelectMailbox(int N)
{
    for (int Slot = 1; Slot <= 12; ++Slot)
        rb[Slot]->SetChecked(Slot == N);
}

// These getters read the live controls, so they report the window's current state whether or not
// it was closed with OK.
bool TfrmGeneral::ChecksAutomatically() const
{
    return rbAuto->Checked();
}

bool TfrmGeneral::ChecksManually() const
{
    return rbManual->Checked();
}

// Both buttons are set rather than relying on the group, so the two getters agree after this call.
void TfrmGeneral::SetChecksAutomatically(bool Automatic)
{
    rbAuto->SetChecked(Automatic);
    rbManual->SetChecked(!Automatic);
}

int TfrmGeneral::MinutesBetweenChecks() const
{
    return nMinutes->GetIntegerValue();
}

bool TfrmGeneral::DeletesSpamUnattended() const
{
    return cbKill->Checked();
}

bool TfrmGeneral::ConfirmsDeletions() const
{
    return cbConfirmation->Checked();
}

bool TfrmGeneral::LaunchesMailProgramAfterDeletion() const
{
    return cbLaunch->Checked();
}

bool TfrmGeneral::ExitsWhenMailboxEmpty() const
{
    return cbExit->Checked();
}

// The alarm getters read their controls even while pnlAuto is hidden, so their values do not
// depend on the checking mode.
bool TfrmGeneral::PlaysAlarm() const
{
    return cbAlarm->Checked();
}

std::string TfrmGeneral::AlarmSoundFile() const
{
    return edAlarm->Text();
}

bool TfrmGeneral::RepeatsAlarm() const
{
    return cbRepeat->Checked();
}

std::string TfrmGeneral::MailProgram() const
{
    return edMail->Text();
}

bool TfrmGeneral::DialsUp() const
{
    // Any selection but the first counts as dialing, and so does no selection, where ItemIndex is
    // -1.
    return RASComboBox->ItemIndex() != 0;
}

std::string TfrmGeneral::LogFileName() const
{
    return Edit1->Text();
}

// Only text that is wholly a non-negative integer counts, and anything else yields 0. "57" gives
// 57. "57x" stops after two of three characters and gives 0. "-3" gives 0. A number beyond long
// long makes stoll throw, which also gives 0.
long long TfrmGeneral::DeletedCount() const
{
    const std::string Text = edCount->Caption();
    try {
        std::size_t Used = 0;
        const long long Value = std::stoll(Text, &Used);
        return Used == Text.size() && Value >= 0 ? Value : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

void TfrmGeneral::AddToDeletedCount(long long Deleted)
{
    // The caption is parsed and rewritten on each call, so "40" plus 3 becomes "43". A caption
    // that DeletedCount rejects restarts the count at 0 plus Deleted.
    edCount->SetCaption(std::to_string(DeletedCount() + Deleted));
}
