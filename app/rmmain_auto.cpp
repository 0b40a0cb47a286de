// app/rmmain_auto.cpp: the automatic cycle on the minute trigger, and the tray menu's commands.
#include "app/activitylog.h"
#include "app/general.h"
#include "app/rmmain.h"
#include "app/textrules.h"

#include "controls/decor/eslabel.h"
#include "controls/entry/ovctimer.h"
#include "desktop/pgtray95.h"
#include "mail/mspop3.h"
#include "platform/forms/menus.h"
#include "platform/rtl/registry.h"
#include "platform/stdctrls/listview.h"

#include <exception>
#include <string>

namespace {

std::string CountdownCaption(int Minutes)
{
    return "Tarnwick - next e-mail check in " + std::to_string(Minutes) + " minute" +
           (Minutes == 1 ? "" : "s");
}

bool AutomaticChecked()
{
    return frmGeneral != nullptr && frmGeneral->ChecksAutomatically();
}

} // namespace

void TfrmMain::BindTrayHandlers()
{
    Show1->OnClick = [this](TObject* Sender) { Show1Click(Sender); };
    Viewlogfile1->OnClick = [this](TObject* Sender) { Viewlogfile1Click(Sender); };
    EnableAutomatic1->OnClick = [this](TObject* Sender) { EnableAutomatic1Click(Sender); };
    DisableAutomatic1->OnClick = [this](TObject* Sender) { EnableAutomatic1Click(Sender); };
}

void TfrmMain::ShowCycleCaption(const std::string& Text)
{
    SetCaption(Text);
    lblTitle->SetCaption(Text);
    trayIcon->SetHint(Text);
}

void TfrmMain::tmCheckForMailTimer(TObject*)
{
    // A listing or deletion pumps messages while it waits: a tick then must not start a cycle
    // on the connection it uses, nor count down.
    if (InTimer || frmGeneral == nullptr || ServerBusy())
        return;
    InTimer = true;
    struct TTickEnd {
        TfrmMain* Main;
        ~TTickEnd()
        {
            Unattended = false;
            Main->lblTitle->SetCaption(Main->Caption());
            Main->trayIcon->SetHint(Main->Caption());
            // The user may have switched to manual mode while the cycle ran.
            if (AutomaticChecked())
                Main->TimerPool->SetTriggerEnabled(CheckTrigger, true);
            InTimer = false;
        }
    } End{this};
    --MinutesLeft;
    UpdateAutomaticCaptions(frmGeneral->ChecksAutomatically(), frmGeneral->MinutesBetweenChecks());
    Unattended = true;
    CheckAllMailBoxes();
}

void TfrmMain::CheckAllMailBoxes()
{
    if (MinutesLeft > 0) {
        SetCaption(CountdownCaption(MinutesLeft));
        return;
    }
    TimerPool->SetTriggerEnabled(CheckTrigger, false);
    // The mailbox the user chose stays chosen unless the cycle brings up one with spam.
    const int Chosen = WhichMailbox;
    bool Found = false;
    for (int n = 1; n <= 12; ++n) {
        if (!frmGeneral->Account(n).Checked)
            continue;
        GetRemotePOPSettings(n);
        // Unconfigured slots are checked by default: a blank one would stop the hidden cycle
        // with a box asking for it, and must not become the chosen mailbox.
        if (IsBlankText(msRemotePOP1->Server()) || IsBlankText(msRemotePOP1->UserName()))
            continue;
        WhichMailbox = n;
        ShowCycleCaption("Tarnwick - Now checking e-mail for " + msRemotePOP1->UserName());
        btListClick(this);
        if (frmGeneral->DeletesSpamUnattended()) {
            btDeleteClick(this);
            EndKeptSession();
            continue;
        }
        const TListItems* Rows = ListView1->Items();
        int Marked = 0;
        for (int I = 0; I < Rows->Count(); ++I) {
            const int State = Rows->Item(I)->StateIndex();
            if (State == 0 || State == 2)
                ++Marked;
        }
        Found = Marked > 0;
        if (!Found) {
            EndKeptSession();
            continue;
        }
        // The session stays for the deletion the user is about to be asked for.
        SetCaption("Tarnwick - MailBox " + msRemotePOP1->UserName() + " - " +
                   std::to_string(Rows->Count()) + " messages");
        trayIcon->ShowApplication();
        if (frmGeneral->PlaysAlarm())
            playAlarmSound(true);
        break;
    }
    if (!Found) {
        ShowCycleCaption("Tarnwick - No waiting spam found");
        WhichMailbox = Chosen;
    }
    GetRemotePOPSettings(WhichMailbox);
    MinutesLeft = frmGeneral->MinutesBetweenChecks();
}

void TfrmMain::EndKeptSession()
{
    // A session kept open for a deletion that will not come would hold the server's lock on
    // the mailbox until the next check.
    try {
        if (msRemotePOP1->GetConnected())
            msRemotePOP1->CloseSession();
    } catch (const std::exception&) {
    }
}

void TfrmMain::RestartMinuteTrigger()
{
    TimerPool->RemoveTrigger(CheckTrigger);
    CheckTrigger = TimerPool->AddTrigger(nullptr, 60000);
    TimerPool->SetTriggerEnabled(CheckTrigger, AutomaticChecked());
}

void TfrmMain::EnableAutomatic1Click(TObject* Sender)
{
    if (frmGeneral == nullptr)
        return;
    const bool Enable = Sender == EnableAutomatic1;
    const bool SwitchedOn = Enable && !frmGeneral->ChecksAutomatically();
    TRegIniFile(ProductKey).WriteBool("General", "Automatic", Enable);
    const int Minutes = frmGeneral->MinutesBetweenChecks();
    if (!Enable)
        MinutesLeft = Minutes;
    frmGeneral->SetChecksAutomatically(Enable);
    // Switched on, the countdown shows its full minutes for a whole minute.
    if (SwitchedOn)
        RestartMinuteTrigger();
    EnableAutomatic1->SetChecked(Enable);
    DisableAutomatic1->SetChecked(!Enable);
    UpdateAutomaticCaptions(frmGeneral->ChecksAutomatically(), Minutes);
    LogRecord({AutomaticModeLine(Enable)});
}

void TfrmMain::Show1Click(TObject* Sender)
{
    if (ServerBusy())
        return;
    trayIcon->ShowApplication();
    Unattended = false;
    btListClick(Sender);
    if (AutomaticChecked())
        TimerPool->SetTriggerEnabled(CheckTrigger, true);
}

void TfrmMain::Viewlogfile1Click(TObject* Sender)
{
    if (frmGeneral != nullptr)
        frmGeneral->btViewClick(Sender);
}
