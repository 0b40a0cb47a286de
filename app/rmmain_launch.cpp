// app/rmmain_launch.cpp: starting the user's mail program, whose list then takes over.
#include "app/general.h"
#include "app/rmmain.h"
#include "app/textrules.h"

#include "controls/entry/ovctimer.h"
#include "mail/mspop3.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/listview.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/shellopen.h"

#include <exception>
#include <string>

void TfrmMain::btLaunchClick(TObject*)
{
    TimerPool->SetTriggerEnabled(CheckTrigger, false);
    playAlarmSound(false);
    const std::string Program = frmGeneral != nullptr ? frmGeneral->MailProgram() : "";
    if (IsBlankText(Program) || Program == "<blank>") {
        MessageDlg("Mail program not specified in the general settings. ", mtError,
                   TMsgDlgButtons{mbOK}, 0);
    } else {
        const std::string LowerProgram = LowerCase(Program);
        std::string Parameters;
        if ((LowerProgram.find("netscape") != std::string::npos ||
             LowerProgram.find("netscp6") != std::string::npos) &&
            LowerProgram.find("-mail") == std::string::npos)
            Parameters = "-mail";
        // The program starts from an argument vector: nothing typed reaches a shell.
        if (ShellExecute(0, "open", Program, Parameters, "", 1) > 32) {
            disableAllButtons();
            ListView1->Items()->Clear();
            if (ServerBusy()) {
                // A running exchange ends in its wait.
                msRemotePOP1->Cancel();
            } else if (msRemotePOP1->GetConnected()) {
                // The session kept after a listing ends properly, so that the mail program
                // finds the mailbox free.
                try {
                    msRemotePOP1->CloseSession();
                } catch (const std::exception&) {
                }
            }
            enableAllButtons();
        } else {
            MessageDlg("Unable to launch mail program. ", mtError, TMsgDlgButtons{mbOK}, 0);
        }
    }
    if (frmGeneral != nullptr && frmGeneral->ChecksAutomatically())
        TimerPool->SetTriggerEnabled(CheckTrigger, true);
}
