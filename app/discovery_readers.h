// app/discovery_readers.h: the readers of other mail programs' settings files that the account
// and mail-program searches use. Pure functions of the file texts, so that each can be tested and
// fuzzed alone; what they find is only ever offered to the user.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Discovery {

// A POP3 account as found: Server holds ":port" when the port is not the standard 110.
struct TAccount {
    std::string Server;
    std::string User;
};

// "host" or "host:port"; the port only when it is a number from 1 to 65535 other than 110.
std::string ServerWithPort(const std::string& Host, const std::string& Port);

// One "[Name]" section of a key file, its "key=value" lines in file order.
struct TKeySection {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Keys;
    // The first value of Key; "" when there is none.
    std::string Value(const std::string& Key) const;
    bool Has(const std::string& Key) const;
};

// An INI-like key file: "[section]" lines and "key=value" lines, both trimmed of blanks; comment
// lines start with '#' or ';'. Keys before the first section are dropped. When Unescape is set,
// values lose the escapes \s \n \t \r \\ of the desktop key-file format.
std::vector<TKeySection> ParseKeyFile(const std::string& Text, bool Unescape = false);

// The default profile folder named by profiles.ini (in ProfilesFolder, ending with '/'): the
// default of the first [Install...] section, else the profile with Default=1. A relative path is
// taken in ProfilesFolder. "" when none is named.
std::string DefaultProfileFolder(const std::string& ProfilesIni, const std::string& ProfilesFolder);

// The user_pref("name", value); lines of a prefs.js: strings unescaped, numbers and booleans as
// written. A later line for the same name wins, as it does for the program that writes them.
std::map<std::string, std::string> ParsePrefs(const std::string& Text);

// The first account of mail.accountmanager.accounts whose server type is "pop3".
bool ThunderbirdAccount(const std::map<std::string, std::string>& Prefs, TAccount& Account);

// The first [Account: N] section of an accountrc whose protocol is POP3 (stored as 0).
bool ClawsAccount(const std::string& AccountRc, TAccount& Account);

// The account of one .source file when its [Mail Account] has BackendName=pop.
bool EvolutionAccount(const std::string& Source, TAccount& Account);

// The Exec value of a desktop entry's [Desktop Entry] section, key-file escapes undone; "".
std::string DesktopExec(const std::string& DesktopEntry);

// Exec split into words: quotes removed (a backslash inside double quotes takes the next
// character as it stands), and field codes (%u, %U, %f, ...) and options (words starting with
// '-') dropped; "%%" stands for '%'.
std::vector<std::string> ExecWords(const std::string& Exec);

} // namespace Discovery
