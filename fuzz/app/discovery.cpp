// Feeds arbitrary text to the readers of other mail programs' settings files, as a prefs.js, a
// key file (profiles.ini, accountrc, .source) and a desktop entry: nothing may crash, every pref
// read must read back the same once written out again, an Exec line's words are never empty nor
// options, and a server carries a port only as ":<1-65535>".
#include "app/discovery_readers.h"
#include "fuzz/fuzzinput.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace Discovery;

namespace {

std::string Quoted(const std::string& Text)
{
    std::string Result = "\"";
    for (const char C : Text) {
        if (C == '"' || C == '\\')
            Result += '\\';
        if (C == '\n')
            Result += "\\n";
        else if (C == '\r')
            Result += "\\r";
        else
            Result += C;
    }
    return Result + "\"";
}

// ServerWithPort gives the host alone or with ":<1-65535 but 110>".
void CheckServer(const std::string& Host, const std::string& Port)
{
    const std::string Server = ServerWithPort(Host, Port);
    if (Host.empty() || Server == Host)
        return;
    Check(Server.size() > Host.size() + 1 && Server.compare(0, Host.size(), Host) == 0 &&
          Server[Host.size()] == ':');
    const std::string Number = Server.substr(Host.size() + 1);
    Check(Number.size() <= 5 && Number[0] != '0' &&
          Number.find_first_not_of("0123456789") == std::string::npos);
    const long Value = std::stol(Number);
    Check(Value >= 1 && Value <= 65535 && Value != 110);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string Text = InputText(Data, Size);

    const auto Prefs = ParsePrefs(Text);
    std::string Written;
    for (const auto& [Name, Value] : Prefs)
        Written += "user_pref(" + Quoted(Name) + ", " + Quoted(Value) + ");\n";
    Check(ParsePrefs(Written) == Prefs);
    TAccount Account;
    (void)ThunderbirdAccount(Prefs, Account);
    const std::size_t Break = Text.find('\n');
    if (Break != std::string::npos)
        CheckServer(Text.substr(0, Break), Text.substr(Break + 1));

    (void)DefaultProfileFolder(Text, "/p/");
    if (ClawsAccount(Text, Account))
        Check(Account.Server.size() <= 255 + 6);
    (void)EvolutionAccount(Text, Account);

    for (const std::string& Word : ExecWords(DesktopExec(Text)))
        Check(!Word.empty() && Word[0] != '-');
    for (const std::string& Word : ExecWords(Text))
        Check(!Word.empty() && Word[0] != '-');
    return 0;
}
