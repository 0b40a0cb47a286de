// app/rmmain_account.cpp: loading one mailbox slot's account from the registry into the POP3
// component, and the one-time reset of passwords stored in the old format.
#include "app/rmmain.h"
#include "app/settingstable.h"
#include "app/splash.h"

#include "desktop/encryp.h"
#include "mail/mspop3.h"
#include "platform/rtl/registry.h"
#include "platform/ui/dialogservice.h"

#include <string>

void TfrmMain::GetRemotePOPSettings(int n)
{
    const std::string Slot = std::to_string(n);
    std::string Stored;
    std::string Version;
    {
        TRegIniFile Reg(ProductKey);
        Stored = ReadSettingText(Reg, "Server", "Passwd" + Slot, "");
        Version = ReadSettingText(Reg, "Server", "Version161", "xx");
        // Every check loads its slot: the mark is written once, not rewritten each time.
        if (Version != "161")
            Reg.WriteString("Server", "Version161", "161");
        if (Version == "161") {
            msRemotePOP1->SetServer(ReadSettingText(Reg, "Server", "Server" + Slot, ""));
            msRemotePOP1->SetUserName(ReadSettingText(Reg, "Server", "Mailbox" + Slot, ""));
            // Every slot sets the password, so one never logs in with another's.
            std::string Plain;
            if (!Stored.empty()) {
                enc1->SetInput(Stored);
                enc1->SetAction(atDecryption);
                try {
                    enc1->Execute();
                    Plain = enc1->Output();
                } catch (const Exception&) {
                    Plain.clear(); // damaged cipher text: the user types the password again
                }
                enc1->SetInput("");
                enc1->SetOutput("");
            }
            msRemotePOP1->SetPassword(Plain);
        }
    }
    if (Version == "161" || Stored.empty())
        return;
    if (frmSplash != nullptr)
        frmSplash->Hide();
    MessageDlg("Warning: You will have to re-enter your passwords for all of your mailboxes!  "
               "Sorry for the inconvenience.",
               mtWarning, TMsgDlgButtons{mbOK}, 0);
    TRegIniFile Reg(ProductKey);
    for (int Slot12 = 1; Slot12 <= 12; ++Slot12)
        Reg.WriteString("Server", "Passwd" + std::to_string(Slot12), "");
}
