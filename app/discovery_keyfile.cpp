// app/discovery_keyfile.cpp: the INI-like key files the other mail programs keep their accounts
// and desktop entries in, and the server text made from a host and a port.
#include "app/discovery_readers.h"

#include <cstddef>

namespace Discovery {

namespace {

std::string Trimmed(const std::string& Text)
{
    // Blanks, tabs and carriage returns go from both ends, so CRLF files read like LF files once
    // lines are split at '\n'; an all-blank text gives "".
    const std::size_t First = Text.find_first_not_of(" \t\r");
    if (First == std::string::npos)
        return {};
    const std::size_t Last = Text.find_last_not_of(" \t\r");
    return Text.substr(First, Last - First + 1);
}

std::string Unescaped(const std::string& Value)
{
    std::string Result;
    for (std::size_t I = 0; I < Value.size(); ++I) {
        // A backslash that is the last character is kept as it stands.
        if (Value[I] != '\\' || I + 1 == Value.size()) {
            Result += Value[I];
            continue;
        }
        // The pre-increment consumes the escape letter, so "\s" becomes one blank and the loop
        // resumes after it.
        switch (Value[++I]) {
        case 's':
            Result += ' ';
            break;
        case 'n':
            Result += '\n';
            break;
        case 't':
            Result += '\t';
            break;
        case 'r':
            Result += '\r';
            break;
        case '\\':
            Result += '\\';
            break;
        default:
            // Not a key-file escape: left for the value's own reader (an Exec line's quoting).
            Result += '\\';
            Result += Value[I];
        }
    }
    return Result;
}

} // namespace

std::string ServerWithPort(const std::string& Host, const std::string& Port)
{
    if (Host.empty())
        return {};
    const std::string Number = Trimmed(Port);
    // At most five plain digits, so stol cannot overflow and signs or inner blanks are refused;
    // e.g. "995" gives "host:995", while "110", "0" or "70000" give plain "host".
    if (Number.empty() || Number.size() > 5 ||
        Number.find_first_not_of("0123456789") != std::string::npos)
        return Host;
    const long Value = std::stol(Number);
    if (Value < 1 || Value > 65535 || Value == 110)
        return Host;
    return Host + ":" + std::to_string(Value);
}

std::string TKeySection::Value(const std::string& Key) const
{
    // Linear search in file order, so among duplicate keys the first one wins.
    for (const auto& Entry : Keys)
        if (Entry.first == Key)
            return Entry.second;
    return {};
}

bool TKeySection::Has(const std::string& Key) const
{
    for (const auto& Entry : Keys)
        if (Entry.first == Key)
            return true;
    return false;
}

std::vector<TKeySection> ParseKeyFile(const std::string& Text, bool Unescape)
{
    std::vector<TKeySection> Sections;
    std::size_t Start = 0;
    while (Start < Text.size()) {
        std::size_t End = Text.find('\n', Start);
        if (End == std::string::npos)
            End = Text.size();
        const std::string Line = Trimmed(Text.substr(Start, End - Start));
        Start = End + 1;
        if (Line.empty() || Line[0] == '#' || Line[0] == ';')
            continue;
        if (Line[0] == '[') {
            // A "[" line without a closing "]" starts no section, so the keys after it land in the
            // previous section; "[]" makes a section with an empty name.
            if (Line.back() == ']' && Line.size() >= 2)
                Sections.push_back({Trimmed(Line.substr(1, Line.size() - 2)), {}});
            continue;
        }
        const std::size_t Equals = Line.find('=');
        // Keys before the first section and lines without '=' are dropped.
        if (Equals == std::string::npos || Sections.empty())
            continue;
        // Only the first '=' splits, so a value may itself contain '='.
        const std::string Value = Trimmed(Line.substr(Equals + 1));
        Sections.back().Keys.emplace_back(Trimmed(Line.substr(0, Equals)),
                                          Unescape ? Unescaped(Value) : Value);
    }
    return Sections;
}

} // namespace Discovery
