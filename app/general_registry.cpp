// app/general_registry.cpp: the general settings and the twelve mailbox accounts in the registry.
// Passwords are kept only as cipher text.
#include "app/general.h"

#include "controls/decor/rzlabel.h"
#include "controls/entry/ovcnf.h"
#include "desktop/encryp.h"
#include "platform/rtl/format.h"
#include "platform/rtl/registry.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/radiobutton.h"

#include <string>

namespace {

const char* const ProductKey = "Software\\Ombrel Corporation\\Tarnwick\\10";

} // namespace

void TfrmGeneral::SaveGeneralSettings()
{
    RasIndex = RASComboBox->ItemIndex();
    TRegIniFile Ini(ProductKey);
    Ini.WriteBool("Logfile", "Asis", rbAsIs->Checked());
    Ini.WriteBool("Logfile", "Quarter", rbQuarter->Checked());
    Ini.WriteBool("Logfile", "Month", rbMonth->Checked());
    Ini.WriteString("General", "Logfile", Edit1->Text());
    Ini.WriteString("General", "Mailer", edMail->Text());
    Ini.WriteString("General", "AlarmFile", edAlarm->Text());
    Ini.WriteBool("General", "Automatic", rbAuto->Checked());
    Ini.WriteBool("General", "Ask", cbConfirmation->Checked());
    Ini.WriteBool("General", "Kill", cbKill->Checked());
    Ini.WriteInteger("General", "Minutes", nMinutes->GetIntegerValue());
    Ini.WriteBool("General", "Launch", cbLaunch->Checked());
    Ini.WriteBool("General", "Exit", cbExit->Checked());
    Ini.WriteBool("General", "Alarm", cbAlarm->Checked());
    Ini.WriteBool("General", "Repeat", cbRepeat->Checked());
    Ini.WriteInteger("General", "RAS", RasIndex);
    Ini.WriteString("General", "Count", edCount->Caption());
    Ini.WriteBool("General", "SysTray", cbSysTray->Checked());
}

void TfrmGeneral::ReadGeneralSettings()
{
    TRegIniFile Ini(ProductKey);
    cbSysTray->SetChecked(Ini.ReadBool("General", "SysTray", false));
    if (Ini.ReadBool("General", "Automatic", false))
        rbAuto->SetChecked(true);
    else
        rbManual->SetChecked(true);
    nMinutes->SetIntegerValue(Ini.ReadInteger("General", "Minutes", 10));
    RasIndex = Ini.ReadInteger("General", "RAS", 0);
    Edit1->SetText(Ini.ReadString("General", "Logfile", ""));
    edAlarm->SetText(Ini.ReadString("General", "Alarmfile", ""));
    edMail->SetText(Ini.ReadString("General", "Mailer", ""));
    cbConfirmation->SetChecked(Ini.ReadBool("General", "Ask", true));
    cbKill->SetChecked(Ini.ReadBool("General", "Kill", false));
    cbLaunch->SetChecked(Ini.ReadBool("General", "Launch", true));
    cbExit->SetChecked(Ini.ReadBool("General", "Exit", false));
    cbAlarm->SetChecked(Ini.ReadBool("General", "Alarm", true));
    cbRepeat->SetChecked(Ini.ReadBool("General", "Repeat", true));
    edCount->SetCaption(Ini.ReadString("General", "Count", "0"));
}

bool TfrmGeneral::saveServerSettings()
{
    TRegIniFile Ini(ProductKey);
    int Which = 0;
    for (int N = 1; N <= 12; ++N)
        if (rb[N]->Checked())
            Which = N;
    Ini.WriteInteger("Server", "Which", Which);
    PreferredMailbox = Which;

    for (int N = 1; N <= 12; ++N) {
        const std::string Number = std::to_string(N);
        const std::string Server = edServe[N]->Text();
        const std::string User = edName[N]->Text();
        const std::string Password = edPass[N]->Text();
        Ini.WriteString("Server", "Server" + Number, Server);
        Ini.WriteString("Server", "Mailbox" + Number, User);
        Ini.WriteBool("Server", "Check" + Number, cb[N]->Checked());
        enc1->SetInput(Password);
        enc1->SetAction(atEncryption);
        enc1->Execute();
        Ini.WriteString("Server", "Passwd" + Number, enc1->Output());

        std::string Problem;
        TEdit* FixHere = nullptr;
        if (!Server.empty() && User.empty()) {
            Problem = Format("Mailbox %d has a server %s but no mailbox", N, Server);
            FixHere = edName[N];
        } else if (Server.empty() && !User.empty()) {
            Problem = Format("Mailbox %d %s has a blank server", N, User);
            FixHere = edServe[N];
        } else if (!Server.empty() && !User.empty() && Password.empty()) {
            Problem = Format("Mailbox %d - there is no password set", N);
            FixHere = edPass[N];
        }
        if (FixHere != nullptr) {
            MessageDlg(Problem, mtError, TMsgDlgButtons{mbOK}, 0);
            PageControl1->SetActivePage(TabSheet6);
            if (FixHere->CanFocus())
                FixHere->SetFocus();
            SetModalResult(mrNone);
            return false;
        }
    }
    return true;
}

void TfrmGeneral::readServerSettings()
{
    TRegIniFile Ini(ProductKey);
    rbAsIs->SetChecked(Ini.ReadBool("Logfile", "Asis", true));
    rbQuarter->SetChecked(Ini.ReadBool("Logfile", "Quarter", false));
    rbMonth->SetChecked(Ini.ReadBool("Logfile", "Month", false));
    PreferredMailbox = Ini.ReadInteger("Server", "Which", 1);
    if (PreferredMailbox >= 1 && PreferredMailbox <= 12)
        rb[PreferredMailbox]->SetChecked(true);
    for (int N = 1; N <= 12; ++N) {
        const std::string Number = std::to_string(N);
        edServe[N]->SetText(Ini.ReadString("Server", "Server" + Number, ""));
        edName[N]->SetText(Ini.ReadString("Server", "Mailbox" + Number, ""));
        cb[N]->SetChecked(Ini.ReadBool("Server", "Check" + Number, true));
        // A cipher text that does not decipher (edited by hand, cut short) counts as no
        // password, and so does an empty one: a password typed before Cancel does not stay.
        std::string Password;
        const std::string Stored = Ini.ReadString("Server", "Passwd" + Number, "");
        if (!Stored.empty()) {
            enc1->SetInput(Stored);
            enc1->SetAction(atDecryption);
            try {
                enc1->Execute();
                Password = enc1->Output();
            } catch (const Exception&) {
                Password.clear();
            }
        }
        edPass[N]->SetText(Password);
    }
}
