// app/discovery_thunderbird.cpp: the first POP3 account of Thunderbird's default profile.
#include "app/discovery.h"
#include "app/discovery_files.h"
#include "app/discovery_readers.h"
#include "app/general.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/strings.h"

#include "platform/stdctrls/edit.h"

#include <cstddef>
#include <cstdint>

namespace Discovery {

namespace {

bool StartsWith(const std::string& Text, const char* Prefix)
{
    // rfind from position 0 can only match at the very start.
    return Text.rfind(Prefix, 0) == 0;
}

std::string ProfilePath(const std::string& Path, const std::string& IsRelative,
                        const std::string& ProfilesFolder)
{
    if (Path.empty())
        return {};
    // An empty IsRelative falls back to the path's leading '/'; "0" means absolute, any other
    // value relative. Example: Path "abc.default" with IsRelative "1" in "/home/u/.thunderbird/"
    // gives "/home/u/.thunderbird/abc.default".
    const bool Relative = IsRelative.empty() ? Path[0] != '/' : IsRelative != "0";
    if (Relative)
        return ProfilesFolder + Path;
    // A path marked absolute that does not start with '/' gives "".
    return Path[0] == '/' ? Path : std::string();
}

// Reads Digits hexadecimal digits at Text[At]; false when they are not all there.
bool ReadHex(const std::string& Text, std::size_t At, int Digits, std::uint32_t& Value)
{
    Value = 0;
    for (int I = 0; I < Digits; ++I, ++At) {
        if (At >= Text.size())
            return false;
        const int Digit = HexDigitValue(Text[At]);
        if (Digit < 0)
            return false;
        // Digits accumulate most significant first: "4e" gives 4*16+14 = 78.
        Value = Value * 16 + static_cast<std::uint32_t>(Digit);
    }
    return true;
}

// A double-quoted string at Text[At] (the opening quote), escapes undone; At ends past the
// closing quote. False when the string does not close.
bool ReadString(const std::string& Text, std::size_t& At, std::string& Value)
{
    Value.clear();
    // The pre-increment steps over the opening quote.
    for (++At; At < Text.size(); ++At) {
        const char C = Text[At];
        if (C == '"') {
            ++At;
            return true;
        }
        if (C != '\\') {
            Value += C;
            continue;
        }
        // A backslash at the very end leaves the string unclosed.
        if (++At >= Text.size())
            return false;
        std::uint32_t Code = 0;
        switch (Text[At]) {
        case 'n':
            Value += '\n';
            break;
        case 'r':
            Value += '\r';
            break;
        case 't':
            Value += '\t';
            break;
        case 'x':
            // Without two hex digits after it, "\x" yields a plain 'x' and the following
            // characters are read as ordinary text.
            if (ReadHex(Text, At + 1, 2, Code)) {
                AppendUtf8(Value, Code);
                // At stops on the last digit; the loop's ++At moves past it.
                At += 2;
            } else {
                Value += 'x';
            }
            break;
        case 'u':
            if (ReadHex(Text, At + 1, 4, Code)) {
                At += 4;
                std::uint32_t Low = 0;
                if (Code >= 0xD800 && Code < 0xDC00 && At + 2 < Text.size() &&
                    Text[At + 1] == '\\' && Text[At + 2] == 'u' && ReadHex(Text, At + 3, 4, Low) &&
                    Low >= 0xDC00 && Low < 0xE000) {
                    Code = 0x10000 + ((Code - 0xD800) << 10) + (Low - 0xDC00);
                    At += 6;
                } else if (Code >= 0xD800 && Code < 0xE000) {
                    Code = 0xFFFD; // half a pair stands for nothing
                }
                AppendUtf8(Value, Code);
            } else {
                Value += 'u';
            }
            break;
        default:
            Value += Text[At]; // \" \\ \' and the rest stand for themselves
        }
    }
    // The text ended before a closing quote.
    return false;
}

void SkipBlanks(const std::string& Text, std::size_t& At)
{
    while (At < Text.size() && (Text[At] == ' ' || Text[At] == '\t'))
        ++At;
}

// One user_pref("name", value); line; false when the line is anything else.
bool ReadPref(const std::string& Line, std::string& Name, std::string& Value)
{
    std::size_t At = 0;
    SkipBlanks(Line, At);
    static const std::string Call = "user_pref";
    // Blanks may stand before and between every token of user_pref ( "name" , value ).
    if (Line.compare(At, Call.size(), Call) != 0)
        return false;
    At += Call.size();
    SkipBlanks(Line, At);
    if (At >= Line.size() || Line[At] != '(')
        return false;
    ++At;
    SkipBlanks(Line, At);
    if (At >= Line.size() || Line[At] != '"' || !ReadString(Line, At, Name))
        return false;
    SkipBlanks(Line, At);
    if (At >= Line.size() || Line[At] != ',')
        return false;
    ++At;
    SkipBlanks(Line, At);
    if (At < Line.size() && Line[At] == '"') {
        if (!ReadString(Line, At, Value))
            return false;
    } else {
        // An unquoted value (a number or true/false) runs up to ')' or a blank; an empty one, as
        // in `"name",)`, refuses the line.
        const std::size_t Start = At;
        while (At < Line.size() && Line[At] != ')' && Line[At] != ' ' && Line[At] != '\t')
            ++At;
        Value = Line.substr(Start, At - Start);
        if (Value.empty())
            return false;
    }
    SkipBlanks(Line, At);
    // The line must reach ')'; whatever follows it, the ';' included, is not checked.
    return At < Line.size() && Line[At] == ')';
}

std::string Pref(const std::map<std::string, std::string>& Prefs, const std::string& Name)
{
    const auto Found = Prefs.find(Name);
    // An absent name gives "", which the callers treat as no value.
    return Found == Prefs.end() ? std::string() : Found->second;
}

} // namespace

std::string DefaultProfileFolder(const std::string& ProfilesIni, const std::string& ProfilesFolder)
{
    const std::vector<TKeySection> Sections = ParseKeyFile(ProfilesIni);
    for (const TKeySection& Install : Sections) {
        // Only the first Install section with a Default is used; it returns even when that path
        // resolves to "", so the Default=1 search runs only when no Install section names a
        // default.
        if (!StartsWith(Install.Name, "Install") || Install.Value("Default").empty())
            continue;
        const std::string Path = Install.Value("Default");
        // Relative or not as the profile of that path says.
        for (const TKeySection& Profile : Sections)
            if (StartsWith(Profile.Name, "Profile") && Profile.Value("Path") == Path)
                return ProfilePath(Path, Profile.Value("IsRelative"), ProfilesFolder);
        // With no [Profile...] of that path, relativity is judged by the path's leading '/'.
        return ProfilePath(Path, "", ProfilesFolder);
    }
    for (const TKeySection& Profile : Sections)
        if (StartsWith(Profile.Name, "Profile") && Profile.Value("Default") == "1")
            return ProfilePath(Profile.Value("Path"), Profile.Value("IsRelative"), ProfilesFolder);
    return {};
}

std::map<std::string, std::string> ParsePrefs(const std::string& Text)
{
    std::map<std::string, std::string> Prefs;
    std::size_t Start = 0;
    while (Start < Text.size()) {
        std::size_t End = Text.find('\n', Start);
        if (End == std::string::npos)
            End = Text.size();
        std::string Name, Value;
        // Each line is read alone, so a user_pref spread over several lines is skipped; assignment
        // lets a later line for the same name replace an earlier one.
        if (ReadPref(Text.substr(Start, End - Start), Name, Value))
            Prefs[Name] = Value;
        Start = End + 1;
    }
    return Prefs;
}

bool ThunderbirdAccount(const std::map<std::string, std::string>& Prefs, TAccount& Account)
{
    // The value is a comma list such as "account1, account2"; blanks around each id are trimmed
    // and empty ids skipped.
    const std::string Ids = Pref(Prefs, "mail.accountmanager.accounts");
    std::size_t Start = 0;
    while (Start < Ids.size()) {
        std::size_t End = Ids.find(',', Start);
        if (End == std::string::npos)
            End = Ids.size();
        std::string Id = Ids.substr(Start, End - Start);
        Start = End + 1;
        while (!Id.empty() && Id.front() == ' ')
            Id.erase(0, 1);
        while (!Id.empty() && Id.back() == ' ')
            Id.pop_back();
        if (Id.empty())
            continue;
        const std::string Server = Pref(Prefs, "mail.account." + Id + ".server");
        // An account whose server has no type or a type other than "pop3" is passed over.
        if (Server.empty() || Pref(Prefs, "mail.server." + Server + ".type") != "pop3")
            continue;
        const std::string Key = "mail.server." + Server;
        // ServerWithPort gives "" when there is no hostname, which CheckWin98 then treats as
        // nothing found.
        Account.Server = ServerWithPort(Pref(Prefs, Key + ".hostname"), Pref(Prefs, Key + ".port"));
        Account.User = Pref(Prefs, Key + ".userName");
        return true;
    }
    return false;
}

} // namespace Discovery

void CheckWin98(TfrmGeneral* Form)
{
    using namespace Discovery;
    const std::string Home = HomeFolder();
    if (Home.empty())
        return;
    const std::string ProfilesFolder = Home + "/.thunderbird/";
    // ReadSettingsFile gives "" for a missing profiles.ini, which parses to no sections and so to
    // no profile.
    const std::string Profile =
        DefaultProfileFolder(ReadSettingsFile(ProfilesFolder + "profiles.ini"), ProfilesFolder);
    if (Profile.empty())
        return;
    TAccount Account;
    // A missing prefs.js parses to no prefs, so ThunderbirdAccount finds no account list and
    // returns false.
    if (!ThunderbirdAccount(ParsePrefs(ReadSettingsFile(Profile + "/prefs.js")), Account) ||
        Account.Server.empty())
        return;
    Form->edServe[1]->SetText(Account.Server);
    // The user name is written even when empty, replacing whatever edName[1] held, unlike the
    // Claws and Evolution searches.
    Form->edName[1]->SetText(Account.User);
}
