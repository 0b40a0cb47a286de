// app/general_handlers.cpp: the general settings window's creation, showing, OK with its warnings
// and mailbox rules, Cancel and the buttons of its pages.
#include "app/general.h"

#include "app/chartmain.h"
#include "app/discovery.h"
#include "app/mailsearch.h"
#include "app/optsmain.h"
#include "app/rmmain.h"
#include "controls/decor/rzlabel.h"
#include "controls/entry/ovcnf.h"
#include "mail/agRasCmp.h"
#include "platform/dialogs/filedialogs.h"
#include "platform/gfx/color.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/files.h"
#include "platform/rtl/registrystore.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/stdctrls/speedbutton.h"
#include "platform/ui/shellopen.h"
#include "platform/ui/windowstyles.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

namespace {

// The mail domains of the web-mail services that offer no POP access.
const char* const WebMailDomains[] = {"aol.com", "juno.com", "hotmail.com", "msn.com"};

void Warn(const std::string& Text)
{
    MessageDlg(Text, mtWarning, TMsgDlgButtons{mbOK}, 0);
}

bool Confirmed(const std::string& Text)
{
    return MessageDlg(Text, mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) == mrYes;
}

// A file: URL of Path, made absolute, every byte but the unreserved ones and "/" escaped, so
// that the desktop's handler opens it as a document: never run as a program, never looked up
// on the search path, never seen by a shell.
std::string FileUrl(const std::string& Path)
{
    const std::string Absolute =
        !Path.empty() && Path[0] == '/' ? Path : PathJoin(GetCurrentDir(), Path);
    std::string Url = "file://";
    for (unsigned char C : Absolute) {
        if (std::isalnum(C) || C == '/' || C == '-' || C == '.' || C == '_' || C == '~') {
            Url += static_cast<char>(C);
        } else {
            char Escaped[4];
            std::snprintf(Escaped, sizeof Escaped, "%%%02X", C);
            Url += Escaped;
        }
    }
    return Url;
}

} // namespace

void TfrmGeneral::MarkFocusedFields()
{
    for (int I = 0; I < ComponentCount(); ++I) {
        TWinControl* Field = dynamic_cast<TEdit*>(Components(I));
        if (Field == nullptr)
            Field = dynamic_cast<TOvcNumericField*>(Components(I));
        if (Field == nullptr)
            continue;
        Field->SetColor(clWindow);
        Field->OnEnter = [Field](TObject*) { Field->SetColor(clYellow); };
        Field->OnExit = [Field](TObject*) { Field->SetColor(clWindow); };
    }
}

void TfrmGeneral::FormCreate(TObject*)
{
    MarkFocusedFields();
    ReadGeneralSettings();

    RASComboBox->Items()->Clear();
    TStrings* Entries = frmMain != nullptr ? frmMain->agRas1->GetEntries() : nullptr;
    if (Entries != nullptr)
        RASComboBox->Items()->Assign(Entries);
    RASComboBox->Items()->Insert(0, "None");
    // An entry gone since it was chosen is not dialled: the list shows "None" then.
    RASComboBox->SetItemIndex(RasIndex >= 0 && RasIndex < RASComboBox->Items()->Count() ? RasIndex
                                                                                        : 0);
    if (RasIndex > 0 && Entries != nullptr) {
        try {
            frmMain->agRas1->SetService(Entries->Strings(RasIndex - 1));
        } catch (const std::exception&) {
        }
    }

    PageControl1->SetActivePage(TabSheet6);
    readServerSettings();
}

void TfrmGeneral::FormShow(TObject*)
{
    readServerSettings();
    for (int N = 1; N <= 12; ++N)
        ShownNames[N] = edName[N]->Text();

    if (edServe[1]->Text().empty())
        CheckWin98(this);
    if (edServe[1]->Text().empty())
        CheckEudora(this);
    if (edServe[1]->Text().empty())
        CheckNetscape(this);

    if (edMail->Text().empty())
        edMail->SetText(GetMailPath());
    if (edAlarm->Text().empty())
        edAlarm->SetText(PathJoin(ProgramFolder(), "harptune.wav"));
    if (Edit1->Text().empty())
        Edit1->SetText(PathJoin(ProgramFolder(), "logfile.txt"));

    KillAtShow = cbKill->Checked();
    TrayAtShow = cbSysTray->Checked();
    rbManualClick(this);
    cbKillClick(this);

    RenameLogForPeriod();
}

void TfrmGeneral::RenameLogForPeriod()
{
    Word Year = 0;
    Word Month = 0;
    Word Day = 0;
    const TDateTime Today = Now();
    DecodeDate(Today, Year, Month, Day);
    std::string Name;
    if (rbMonth->Checked())
        Name = FormatDateTime("mmmyy", Today);
    else if (rbQuarter->Checked())
        Name = "Q" + std::to_string((Month - 1) / 3 + 1) + "_" + FormatDateTime("yy", Today);
    else
        return;
    Edit1->SetText(ExtractFilePath(Edit1->Text()) + Name + ".txt");
}

bool TfrmGeneral::MinutesAccepted()
{
    if (nMinutes->Revalidate(false) == 0)
        return true;
    if (rbManual->Checked()) {
        // Hidden in manual mode, the field holds what the store had: the default stands in.
        nMinutes->SetIntegerValue(10);
        return true;
    }
    // The window stays on the field: its own report says why, then it takes the focus.
    PageControl1->SetActivePage(TabSheet3);
    nMinutes->ValidateContents(true);
    return false;
}

void TfrmGeneral::btOKClick(TObject*)
{
    // A value the window refuses is never saved.
    if (!MinutesAccepted()) {
        SetModalResult(mrNone);
        return;
    }
    const std::string LogFolder = ExtractFileDir(Edit1->Text());
    if (!LogFolder.empty())
        ForceDirectories(LogFolder);
    WarnBeforeSaving();

    // The general values and the mailboxes reach the store in one rewrite.
    TRegistryUpdate Update;
    SaveGeneralSettings();
    const bool Saved = saveServerSettings();
    Update.Commit();
    if (!Saved)
        return;
    for (int N = 1; N <= 12; ++N)
        SavedServers[N] = edServe[N]->Text();
    AddMailboxRules();
}

void TfrmGeneral::WarnBeforeSaving()
{
    if (cbKill->Checked() && !KillAtShow && rbAuto->Checked())
        Warn("Just a warning that you selected to automatically delete marked messages without "
             "confirmation.  It is possible to OVER delete by using this setting.");
    if (cbSysTray->Checked() != TrayAtShow)
        MessageDlg("Exit and restart for the Start Up changes to take effect.", mtInformation,
                   TMsgDlgButtons{mbOK}, 0);

    bool AtSign = false;
    bool WebMail = false;
    for (int N = 1; N <= 12; ++N) {
        if (!cb[N]->Checked())
            continue;
        const std::string User = edName[N]->Text();
        AtSign = AtSign || User.find('@') != std::string::npos;
        for (const char* Domain : WebMailDomains)
            WebMail = WebMail || Pos(Domain, LowerCase(edServe[N]->Text())) > 0 ||
                      Pos(Domain, LowerCase(User)) > 0;
    }
    if (AtSign)
        Warn("Warning - At least one of your mailboxes contains an \"@\" symbol which should "
             "probably not be specified.  If this is the way your ISP is setup it's OK.  Most "
             "ISPs want the user name alone: for example \"jsmith\" rather than "
             "\"jsmith@myisp.com\".");
    if (WebMail)
        Warn("Note: Tarnwick does not support AOL, JUNO, HOTMAIL, MSN or webmail accounts.  Only "
             "POP servers are supported.  ");
    const std::string Mailer = edMail->Text();
    if (std::count(Mailer.begin(), Mailer.end(), '"') % 2 != 0)
        Warn("Note: There appears to be a mismatched set of quotes in the mail program "
             "path/name.  You will not be able to launch to your email client.");
}

void TfrmGeneral::AddMailboxRules()
{
    bool Added = false;
    for (int N = 1; N <= 12; ++N) {
        const std::string User = edName[N]->Text();
        // A slot emptied of its account leaves no rule for a mailbox that is not there.
        if (User == ShownNames[N] || User.empty() || edPass[N]->Text().empty() || !cb[N]->Checked())
            continue;
        ShownNames[N] = User;
        // Only a user name that is an address says where the mailbox's mail is sent. A plain
        // one at the POP server's host is a guess that fits almost no one (pop.example.com
        // serves alice@example.com), and its rule would mark every message: none is made.
        if (User.find('@') == std::string::npos)
            continue;
        frmOptionsMain->InsertMailboxRule(User, N);
        Added = true;
    }
    if (Added)
        frmOptionsMain->Savesettings();
}

void TfrmGeneral::btCancelClick(TObject*)
{
    ReadGeneralSettings();
    readServerSettings();
}

void TfrmGeneral::SpeedButton1Click(TObject*)
{
    dlgSave->SetFileName(Edit1->Text());
    if (dlgSave->Execute())
        Edit1->SetText(dlgSave->FileName());
}

void TfrmGeneral::SpeedButton3Click(TObject*)
{
    openWave->SetFileName(edAlarm->Text());
    if (openWave->Execute())
        edAlarm->SetText(openWave->FileName());
}

void TfrmGeneral::sbTestClick(TObject*)
{
    const bool Exists = FileExists(edAlarm->Text());
    if (sbTest->Caption() == "Test") {
        if (cbRepeat->Checked())
            sbTest->SetCaption("Stop");
        if (Exists)
            frmMain->playAlarmSound(true);
    } else {
        sbTest->SetCaption("Test");
        if (Exists)
            frmMain->playAlarmSound(false);
    }
}

void TfrmGeneral::SpeedButton2Click(TObject*)
{
    auto Search = std::make_unique<TfrmMailProgramSearch>(this);
    if (Search->ShowModal() == mrOk)
        edMail->SetText(Search->MailProgram);
}

void TfrmGeneral::btLaunchClick(TObject* Sender)
{
    frmMain->btLaunchClick(Sender);
}

void TfrmGeneral::btClearMailClick(TObject*)
{
    edMail->SetText("<blank>");
}

void TfrmGeneral::btClearClick(TObject*)
{
    if (!Confirmed("If you answer Yes, you will lose any statistics related to this log file. "
                   "Really clear out log file?"))
        return;
    if (FileExists(Edit1->Text()))
        DeleteFile(Edit1->Text());
}

void TfrmGeneral::btResetClick(TObject*)
{
    if (Confirmed("Really reset spam counter?"))
        edCount->SetCaption("0");
}

void TfrmGeneral::btStatsClick(TObject*)
{
    ShowStatistics(this);
}

void TfrmGeneral::btViewClick(TObject*)
{
    const std::string LogName = Edit1->Text();
    if (LogName.empty() || ShellExecute(HandleAllocated() ? Handle() : 0, "open", FileUrl(LogName),
                                        "", "", SW_SHOWNORMAL) <= 32)
        MessageDlg("Unable to open log file. ", mtError, TMsgDlgButtons{mbOK}, 0);
}

void TfrmGeneral::rbManualClick(TObject*)
{
    pnlManual->SetVisible(rbManual->Checked());
    pnlAuto->SetVisible(!rbManual->Checked());
}

void TfrmGeneral::cbKillClick(TObject*)
{
    pnlSound->SetVisible(!cbKill->Checked());
}
