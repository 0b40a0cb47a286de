// app/discovery_claws.cpp: the first POP3 account of Claws Mail's accountrc.
#include "app/discovery.h"
#include "app/discovery_files.h"
#include "app/discovery_readers.h"
#include "app/general.h"

#include "platform/stdctrls/edit.h"

namespace Discovery {

namespace {

// The longest server text taken over, as an edit of the mailbox slots holds it.
constexpr std::size_t MaxServer = 255;

} // namespace

bool ClawsAccount(const std::string& AccountRc, TAccount& Account)
{
    for (const TKeySection& Section : ParseKeyFile(AccountRc)) {
        // The receiving protocol is stored as its number in the program's list, where POP3 is
        // the first (0); the others (IMAP, news, local, none) and the retired POP3 variants
        // are not mailboxes this program can check the same way.
        if (Section.Name.rfind("Account:", 0) != 0 || !Section.Has("protocol") ||
            Section.Value("protocol") != "0")
            continue;
        Account.Server =
            ServerWithPort(Section.Value("receive_server").substr(0, MaxServer),
                           Section.Has("pop_port") ? Section.Value("pop_port") : std::string());
        Account.User = Section.Value("user_id");
        return true;
    }
    return false;
}

} // namespace Discovery

void CheckEudora(TfrmGeneral* Form)
{
    using namespace Discovery;
    const std::string Home = HomeFolder();
    std::string FileName = Home.empty() ? std::string() : Home + "/.claws-mail/accountrc";
    if (FileName.empty() || !IsRegularFile(FileName)) {
        const std::string Config = ConfigHome();
        FileName = Config.empty() ? std::string() : Config + "/claws-mail/accountrc";
    }
    TAccount Account;
    if (FileName.empty() || !ClawsAccount(ReadSettingsFile(FileName), Account) ||
        Account.Server.empty())
        return;
    if (!Account.User.empty())
        Form->edName[1]->SetText(Account.User);
    Form->edServe[1]->SetText(Account.Server);
}
