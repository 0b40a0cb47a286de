// app/general_registry.cpp: the general settings and the twelve mailbox accounts in the registry.
// Passwords are kept only as cipher text.
#include "app/general.h"
#include "app/settingstable.h"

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
#include <utility>
#include <vector>

namespace {

// Builds the single table entry for the activity log's name: key Logfile in section General, empty
// by default. StoredValues binds it to Edit1 and StoredLogFileName binds it to a local string, so
// both read the same key with the same default.
TSetting LogFileSetting(TSettingBinding Binding)
{
    return {"General", "Logfile", std::string(), std::move(Binding)};
}

} // namespace

// Needs no window. It loads a one-entry table whose binding is the local Name, so Name ends up as
// the stored text, or as the empty default when the key is absent.
std::string TfrmGeneral::StoredLogFileName()
{
    std::string Name;
    TRegIniFile Ini(ProductKey);
    LoadSettings(Ini, TSettingsTable{LogFileSetting(TextOf(Name))});
    return Name;
}

// Builds a fresh table on each call, with every key bound to its control. SaveGeneralSettings and
// ReadGeneralSettings therefore walk the same list. The entries marked Shown are also reloaded by
// readServerSettings. RAS is bound to RasIndex, not to RASComboBox, and Count is kept as edCount's
// caption text, defaulting to "0".
std::vector<TSetting> TfrmGeneral::StoredValues()
{
    // The log file's turn-over is read again at every show, with the mailboxes.
    constexpr TSettingReload Shown = TSettingReload::EveryShow;
    const std::string None;
    return {
        {"Logfile", "Asis", true, CheckedOf(rbAsIs), Shown},
        {"Logfile", "Quarter", false, CheckedOf(rbQuarter), Shown},
        {"Logfile", "Month", false, CheckedOf(rbMonth), Shown},
        LogFileSetting(TextOf(Edit1)),
        {"General", "Mailer", None, TextOf(edMail)},
        {"General", "AlarmFile", None, TextOf(edAlarm)},
        {"General", "Automatic", false, RadioChoiceOf(rbAuto, rbManual)},
        {"General", "Ask", true, CheckedOf(cbConfirmation)},
        {"General", "Kill", false, CheckedOf(cbKill)},
        {"General", "Minutes", 10, IntegerOf(nMinutes)},
        {"General", "Launch", true, CheckedOf(cbLaunch)},
        {"General", "Exit", false, CheckedOf(cbExit)},
        {"General", "Alarm", true, CheckedOf(cbAlarm)},
        {"General", "Repeat", true, CheckedOf(cbRepeat)},
        {"General", "RAS", 0, IntegerOf(RasIndex)},
        {"General", "Count", std::string("0"), CaptionOf(edCount)},
        {"General", "SysTray", false, CheckedOf(cbSysTray)},
    };
}

void TfrmGeneral::SaveGeneralSettings()
{
    // The RAS entry reads RasIndex, so the combo box's current item must be copied in before the
    // table is written. Without this step the index from the last read would be saved again.
    RasIndex = RASComboBox->ItemIndex();
    // One rewrite of the store for the whole save, so that a crash never leaves half of it.
    TRegistryUpdate Update;
    TRegIniFile Ini(ProductKey);
    SaveSettings(Ini, StoredValues());
    Update.Commit();
}

void TfrmGeneral::ReadGeneralSettings()
{
    TRegIniFile Ini(ProductKey);
    LoadSettings(Ini, StoredValues());
}

// Each slot is written first and validated after. When slot N fails, slots 1 to N, the failing one
// included, are already in the store, while slots after N keep their earlier values.
bool TfrmGeneral::saveServerSettings()
{
    TRegistryUpdate Update;
    TRegIniFile Ini(ProductKey);
    int Which = 0;
    // Which ends as the highest-numbered checked rb, or 0 when none is checked. readServerSettings
    // skips a stored 0, because it only checks values from 1 to 12.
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
        // Only enc1's output reaches the store; the plain password stays in edPass alone.
        enc1->SetInput(Password);
        enc1->SetAction(atEncryption);
        enc1->Execute();
        Ini.WriteString("Server", "Passwd" + Number, enc1->Output());

        std::string Problem;
        TEdit* FixHere = nullptr;
        // The checks run in this order. A server of "pop.x" with an empty user fails the first
        // check. The user "bob" with an empty server fails the second. Both filled but no password
        // fails the third. A slot with neither a server nor a user passes, whatever its password.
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
            // The slots before this one are kept.
            Update.Commit();
            MessageDlg(Problem, mtError, TMsgDlgButtons{mbOK}, 0);
            PageControl1->SetActivePage(TabSheet6);
            if (FixHere->CanFocus())
                FixHere->SetFocus();
            // mrNone keeps the modal window open after OK. btOKClick then sees false and records
            // no servers and adds no rules.
            SetModalResult(mrNone);
            return false;
        }
    }
    Update.Commit();
    return true;
}

void TfrmGeneral::readServerSettings()
{
    TRegIniFile Ini(ProductKey);
    // The EveryShow entries, the log's turn-over choice, are reloaded here before the mailboxes,
    // so FormShow's RenameLogForPeriod sees the stored choice.
    LoadSettings(Ini, StoredValues(), TSettingReload::EveryShow);
    // Which defaults to 1. A stored value outside 1 to 12 leaves the radio buttons as they were.
    PreferredMailbox = ReadSettingInteger(Ini, "Server", "Which", 1);
    if (PreferredMailbox >= 1 && PreferredMailbox <= 12)
        rb[PreferredMailbox]->SetChecked(true);
    for (int N = 1; N <= 12; ++N) {
        const std::string Number = std::to_string(N);
        edServe[N]->SetText(ReadSettingText(Ini, "Server", "Server" + Number, ""));
        edName[N]->SetText(ReadSettingText(Ini, "Server", "Mailbox" + Number, ""));
        // Check defaults to true, so a slot with no stored entry comes up checked.
        cb[N]->SetChecked(ReadSettingBool(Ini, "Server", "Check" + Number, true));
        // A cipher text that does not decipher (edited by hand, cut short) counts as no
        // password, and so does an empty one: a password typed before Cancel does not stay.
        std::string Password;
        const std::string Stored = ReadSettingText(Ini, "Server", "Passwd" + Number, "");
        // An empty stored text skips enc1 entirely and leaves the password empty.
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
