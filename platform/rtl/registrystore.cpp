// platform/rtl/registrystore.cpp: the registry's text format, its files and their locking.
#include "platform/rtl/registrystore.h"

#include "platform/rtl/atomicfile.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/files.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>
#include <utility>

namespace {

// Lowercase hex digits, indexed by a nibble from 0 to 15; Escape and FormatValueLine use them for
// each byte they write in hex.
const char HexDigits[] = "0123456789abcdef";

// Drops the characters IsSpaceTabOrCr accepts from both ends; the second loop stops at First, so
// an all-blank string gives "".
std::string TrimBlanks(const std::string& S)
{
    std::size_t First = 0;
    std::size_t Last = S.size();
    while (First < Last && IsSpaceTabOrCr(S[First]))
        ++First;
    while (Last > First && IsSpaceTabOrCr(S[Last - 1]))
        --Last;
    return S.substr(First, Last - First);
}

// Each byte below 0x20, DEL, '%' and '"' becomes '%' and two lowercase hex digits, so the result
// never holds a line break or a quote that would end a line or a quoted field. For example, a tab
// becomes "%09" and '%' becomes "%25". Bytes above 0x7F pass unchanged.
std::string Escape(const std::string& S)
{
    std::string Result;
    Result.reserve(S.size());
    for (char C : S) {
        auto Byte = static_cast<unsigned char>(C);
        if (Byte < 0x20 || Byte == 0x7F || C == '%' || C == '"') {
            Result += '%';
            Result += HexDigits[Byte >> 4];
            Result += HexDigits[Byte & 15];
        } else {
            Result += C;
        }
    }
    return Result;
}

// Undoes Escape. Every other byte is copied, and each '%' must be followed by two characters
// HexDigitValue accepts. It also decodes escapes Escape would not have written, so "%41" gives
// 'A'. On false, Result holds only what was decoded before the bad escape.
bool Unescape(const std::string& S, std::string& Result)
{
    Result.clear();
    for (std::size_t i = 0; i < S.size(); ++i) {
        if (S[i] != '%') {
            Result += S[i];
            continue;
        }
        // A '%' in the last or next-to-last place gets -1 for its missing digits, so a trailing
        // "%" or "%4" fails without reading past the end.
        int High = i + 1 < S.size() ? HexDigitValue(S[i + 1]) : -1;
        int Low = i + 2 < S.size() ? HexDigitValue(S[i + 2]) : -1;
        if (High < 0 || Low < 0)
            return false;
        Result += static_cast<char>(High * 16 + Low);
        // Skips the two digits; the loop's ++i then moves past the second one.
        i += 2;
    }
    return true;
}

// Value names, key names and key paths end at a NUL, as they would as C strings.
std::string CName(const std::string& S)
{
    // When there is no NUL, find returns npos and substr keeps the whole string.
    return S.substr(0, S.find('\0'));
}

// Calls Part with each component of the path in turn, empty ones left out, until it returns
// false; one buffer serves every component, so a deep path costs no allocation per level.
template <typename TPart>
void ForEachPart(const std::string& Path, TPart Part)
{
    // Size stops at the first NUL, so components after it are ignored. Empty components are
    // skipped, so "A\\\\B\\" visits "A" and then "B".
    const std::size_t Size = std::min(Path.find('\0'), Path.size());
    std::string Buffer;
    std::size_t Start = 0;
    while (Start < Size) {
        std::size_t End = Path.find('\\', Start);
        // A backslash found past a NUL lies outside the path, so the component ends at Size.
        if (End == std::string::npos || End > Size)
            End = Size;
        if (End > Start) {
            Buffer.assign(Path, Start, End - Start);
            if (!Part(Buffer))
                return;
        }
        // End + 1 may pass Size, which ends the loop.
        Start = End + 1;
    }
}

// The folded form is the map key of SubKeys, so "Software" and "SOFTWARE" reach the same key.
std::string FoldName(const std::string& Name)
{
    return AnsiUpperCase(Name);
}

// How a name is shown in a problem report.
std::string ShownName(const std::string& Name)
{
    // The empty name is shown as "@", the same way a value line writes it.
    return Name.empty() ? "@" : "\"" + Escape(Name) + "\"";
}

// rdUnknown, and any type the switch does not list, is written as "binary", so it reads back as
// rdBinary.
const char* TypeWord(TRegDataType Type)
{
    switch (Type) {
    case rdString:
        return "string";
    case rdExpandString:
        return "expand";
    case rdInteger:
        return "dword";
    case rdBinary:
        return "binary";
    case rdUnknown:
        break;
    }
    return "binary";
}

// Little-endian: 0x12345678 becomes the bytes 78 56 34 12.
std::string EncodeDword(std::uint32_t Value)
{
    std::string Data(4, '\0');
    for (int i = 0; i < 4; ++i)
        Data[i] = static_cast<char>((Value >> (8 * i)) & 0xFF);
    return Data;
}

// Reads at most four bytes, least significant first. Shorter data leaves the high bytes zero, so a
// single byte 0xFF gives 255; bytes after the fourth are ignored.
std::uint32_t DecodeDword(const std::string& Data)
{
    std::uint32_t Value = 0;
    for (std::size_t i = 0; i < 4 && i < Data.size(); ++i)
        Value |= static_cast<std::uint32_t>(static_cast<unsigned char>(Data[i])) << (8 * i);
    return Value;
}

// A dword is printed as a signed 32-bit decimal, so 0xFFFFFFFF appears as "-1", which ParseDword
// reads back to the same bits. Binary data is written as space-separated hex pairs; empty data
// leaves nothing after "binary".
std::string FormatValueLine(const TRegStoreValue& Value)
{
    std::string Line = Value.Name.empty() ? "@" : "\"" + Escape(Value.Name) + "\"";
    Line += " = ";
    Line += TypeWord(Value.DataType);
    switch (Value.DataType) {
    case rdString:
    case rdExpandString:
        Line += " \"" + Escape(Value.Data) + "\"";
        break;
    case rdInteger:
        Line += ' ';
        Line += std::to_string(static_cast<std::int32_t>(DecodeDword(Value.Data)));
        break;
    default:
        for (char C : Value.Data) {
            auto Byte = static_cast<unsigned char>(C);
            Line += ' ';
            Line += HexDigits[Byte >> 4];
            Line += HexDigits[Byte & 15];
        }
        break;
    }
    return Line;
}

// Reads a quoted, escaped text starting at S[Pos] == '"'; Pos ends past the closing quote.
bool ReadQuoted(const std::string& S, std::size_t& Pos, std::string& Text)
{
    std::size_t Close = S.find('"', Pos + 1);
    if (Close == std::string::npos)
        return false;
    if (!Unescape(S.substr(Pos + 1, Close - Pos - 1), Text))
        return false;
    Pos = Close + 1;
    return true;
}

void SkipBlanks(const std::string& S, std::size_t& Pos)
{
    while (Pos < S.size() && IsSpaceTabOrCr(S[Pos]))
        ++Pos;
}

// Takes an optional sign, then decimal digits or hex digits after "0x" or "0X". "4294967295" is
// accepted, and a negative number may be at most 2^31 in size, so "-2147483648" gives 0x80000000
// and "-2147483649" fails. "", "-" and "0x" fail because they hold no digits.
bool ParseDword(const std::string& S, std::uint32_t& Value)
{
    std::size_t Pos = 0;
    bool Negative = false;
    if (Pos < S.size() && (S[Pos] == '-' || S[Pos] == '+'))
        Negative = S[Pos++] == '-';
    int Base = 10;
    if (S.size() > Pos + 1 && S[Pos] == '0' && (S[Pos + 1] == 'x' || S[Pos + 1] == 'X')) {
        Base = 16;
        Pos += 2;
    }
    if (Pos >= S.size())
        return false;
    std::uint64_t Magnitude = 0;
    for (; Pos < S.size(); ++Pos) {
        int Digit = HexDigitValue(S[Pos]);
        // Digit >= Base rejects 'a' to 'f' in a decimal number.
        if (Digit < 0 || Digit >= Base)
            return false;
        Magnitude = Magnitude * Base + Digit;
        // Checking inside the loop keeps a long run of digits from overflowing the 64-bit
        // accumulator.
        if (Magnitude > 0xFFFFFFFFull)
            return false;
    }
    if (Negative && Magnitude > 0x80000000ull)
        return false;
    // 0 - Magnitude wraps in 64 bits and is truncated, so "-1" gives 0xFFFFFFFF.
    Value = Negative ? static_cast<std::uint32_t>(0 - Magnitude)
                     : static_cast<std::uint32_t>(Magnitude);
    return true;
}

// A value line, trimmed; false (and Why) when it does not parse.
bool ParseValueLine(const std::string& Line, TRegStoreValue& Value, std::string& Why)
{
    // Expects a non-empty line; Parse passes only lines starting with '"' or '@'. On failure Value
    // may already be partly filled.
    std::size_t Pos = 0;
    if (Line[0] == '@') {
        Value.Name.clear();
        Pos = 1;
    } else if (!ReadQuoted(Line, Pos, Value.Name)) {
        Why = "bad value name";
        return false;
    }
    SkipBlanks(Line, Pos);
    if (Pos >= Line.size() || Line[Pos] != '=') {
        Why = "'=' expected";
        return false;
    }
    ++Pos;
    SkipBlanks(Line, Pos);
    std::size_t WordEnd = Pos;
    while (WordEnd < Line.size() && !IsSpaceTabOrCr(Line[WordEnd]))
        ++WordEnd;
    // The type word runs to the first blank, so a missing word gives "" and ends as "unknown type
    // ''".
    std::string Word = Line.substr(Pos, WordEnd - Pos);
    Pos = WordEnd;
    SkipBlanks(Line, Pos);
    std::string Rest = Line.substr(Pos);
    if (Word == "string" || Word == "expand") {
        Value.DataType = Word == "string" ? rdString : rdExpandString;
        std::size_t QuotePos = 0;
        // The quoted text must end the line: `"a" = string "x" y` fails with "bad text".
        if (Rest.empty() || Rest[0] != '"' || !ReadQuoted(Rest, QuotePos, Value.Data) ||
            QuotePos != Rest.size()) {
            Why = "bad text";
            return false;
        }
        return true;
    }
    if (Word == "dword") {
        std::uint32_t Number = 0;
        if (!ParseDword(Rest, Number)) {
            Why = "bad number";
            return false;
        }
        Value.DataType = rdInteger;
        Value.Data = EncodeDword(Number);
        return true;
    }
    if (Word == "binary") {
        Value.DataType = rdBinary;
        Value.Data.clear();
        std::size_t i = 0;
        // Blanks may separate bytes, but each byte is two adjacent digits. "ab cd" gives two
        // bytes, while "a b" and an odd count of digits fail.
        while (i < Rest.size()) {
            if (IsSpaceTabOrCr(Rest[i])) {
                ++i;
                continue;
            }
            int High = HexDigitValue(Rest[i]);
            int Low = i + 1 < Rest.size() ? HexDigitValue(Rest[i + 1]) : -1;
            if (High < 0 || Low < 0) {
                Why = "bad binary data";
                return false;
            }
            Value.Data += static_cast<char>(High * 16 + Low);
            i += 2;
        }
        return true;
    }
    Why = "unknown type '" + Word + "'";
    return false;
}

} // namespace

// --- TRegistryData ---------------------------------------------------------------------------

std::string TRegistryData::FoldPath(const std::string& Path)
{
    // Joins the folded components with NUL between them, so "Software\\Foo" becomes "SOFTWARE",
    // NUL, "FOO". Components never contain a NUL because ForEachPart stops at the first one, so
    // different paths cannot fold to the same text.
    std::string Folded;
    ForEachPart(Path, [&Folded](const std::string& Part) {
        if (!Folded.empty())
            Folded += '\0';
        Folded += FoldName(Part);
        return true;
    });
    return Folded;
}

// Rebuilds the tree from scratch. Comment lines and any line that fails are kept verbatim, under
// the key open at that point or in FLeadingLines before any key line, so Text writes them back.
// Each failure is also recorded in FProblems as "line N: why".
void TRegistryData::Parse(const std::string& Text)
{
    FRoot.reset();
    FLeadingLines.clear();
    FProblems.clear();
    // The root exists from the start, so Current is never null and values above the first key line
    // go into the root.
    TRegStoreKey* Current = &CreateKey("");
    bool InKey = false;
    // Keys whose "[path]" line has already been accepted; a second accepted line for the same key
    // is reported and kept as text.
    std::unordered_set<const TRegStoreKey*> WithKeyLine;
    std::size_t Start = 0;
    int LineNumber = 0;
    while (Start < Text.size()) {
        std::size_t End = Text.find('\n', Start);
        if (End == std::string::npos)
            End = Text.size();
        std::string Raw = Text.substr(Start, End - Start);
        // The last line is read even without a final '\n'. Trailing CRs are removed so CRLF text
        // parses, while Raw keeps its leading blanks for verbatim output.
        Start = End + 1;
        ++LineNumber;
        while (!Raw.empty() && Raw.back() == '\r')
            Raw.pop_back();
        std::string Line = TrimBlanks(Raw);
        // Blank lines are dropped and are not written back.
        if (Line.empty())
            continue;
        if (Line[0] == ';' || Line[0] == '#') {
            (InKey ? Current->OtherLines : FLeadingLines).push_back(Raw);
            continue;
        }
        std::string Why;
        // A value line kept as written stays with its key's other lines, after the values,
        // even for the root before any key line: written back ahead of the root's values, it
        // would be read first next time and trade places with the value it collided with.
        bool UnderKey = false;
        if (Line[0] == '[') {
            // The last ']' closes the path, and Escape leaves ']' alone, so "[a]b]" names the key
            // "a]b".
            std::size_t Close = Line.rfind(']');
            std::string Path;
            if (Close == 0 || Close == std::string::npos) {
                Why = "']' expected";
            } else if (!Unescape(Line.substr(1, Close - 1), Path)) {
                Why = "bad key name";
            } else {
                // The key is created even when the line is then reported, so the values below it
                // still go into it. For example, "[software]" after "[Software]" is reported as
                // read as "[Software]".
                Current = &CreateKey(Path);
                InKey = true;
                // The key is written back as "[<its path>]", once: a line saying more or
                // saying it otherwise stays as well, under the key it opened.
                if (Close + 1 < Line.size())
                    Why = "text after ']'";
                else if (Path.find('\0') != std::string::npos)
                    Why = "NUL in key path";
                else if (Path != Current->Path())
                    Why = "key read as [" + Escape(Current->Path()) + "]";
                else if (!WithKeyLine.insert(Current).second)
                    Why = "key [" + Escape(Current->Path()) + "] repeated";
                // An accepted key line is not stored, because Text writes it again from the key's
                // path.
                if (Why.empty())
                    continue;
            }
        } else if (Line[0] == '"' || Line[0] == '@') {
            TRegStoreValue Value;
            if (ParseValueLine(Line, Value, Why)) {
                UnderKey = true;
                // FindValue compares names without case, so a line for "name" after one for "Name"
                // is reported and kept as text, and the first value stays.
                const TRegStoreValue* Earlier = FindValue(*Current, Value.Name);
                // SetValue would cut the name at the NUL and merge it with another value, so such
                // a line is kept as text.
                if (Value.Name.find('\0') != std::string::npos)
                    Why = "NUL in value name " + ShownName(Value.Name);
                else if (Earlier)
                    Why = "value " + ShownName(Value.Name) + " already read as " +
                          ShownName(Earlier->Name);
                if (Why.empty()) {
                    SetValue(*Current, Value);
                    continue;
                }
            }
        } else {
            Why = "not a key or value";
        }
        // "line N" counts every line read so far, including blank and comment lines.
        FProblems.push_back("line " + std::to_string(LineNumber) + ": " + Why);
        (UnderKey || InKey ? Current->OtherLines : FLeadingLines).push_back(Raw);
    }
}

// Writes the leading lines, then each key's "[path]" line, its values in stored order and its kept
// lines, with a blank line between sections. Key lines are always built from the tree, so they
// come out in one canonical form however they were written.
std::string TRegistryData::Text() const
{
    std::string Result;
    for (const std::string& Line : FLeadingLines)
        Result += Line + "\n";
    if (!FRoot)
        return Result;
    // Depth first, parents before their subkeys, without recursing: a key's path is its parent's
    // plus its name, so each is built once from the one before.
    std::string Path;
    // Each entry pairs a key with the length of its parent's path. Resizing Path to that length
    // drops the previous key's tail: after "A\\B", the sibling "C" resets Path to "" and then
    // appends "C".
    std::vector<std::pair<const TRegStoreKey*, std::size_t>> Pending = {{FRoot.get(), 0}};
    while (!Pending.empty()) {
        const TRegStoreKey& Key = *Pending.back().first;
        Path.resize(Pending.back().second);
        Pending.pop_back();
        if (Key.Parent) {
            if (!Path.empty())
                Path += '\\';
            Path += Key.Name;
        }
        // Subkeys are pushed in reverse so that they pop in the order SubKeys iterates.
        for (auto It = Key.SubKeys.rbegin(); It != Key.SubKeys.rend(); ++It)
            Pending.emplace_back(It->second.get(), Path.size());
        // A parent without values of its own is implied by its subkeys.
        if (Key.Values.empty() && Key.OtherLines.empty() && (!Key.SubKeys.empty() || !Key.Parent))
            continue;
        if (!Result.empty())
            Result += "\n";
        Result += "[" + Escape(Path) + "]\n";
        for (const TRegStoreValue& Value : Key.Values)
            Result += FormatValueLine(Value) + "\n";
        for (const std::string& Line : Key.OtherLines)
            Result += Line + "\n";
    }
    return Result;
}

// Moves every key's children out before the key is destroyed, so each destructor meets an empty
// SubKeys. Stack depth stays fixed however deep the tree is.
TRegStoreKey::~TRegStoreKey()
{
    std::vector<std::unique_ptr<TRegStoreKey>> Pending;
    for (auto& Entry : SubKeys)
        Pending.push_back(std::move(Entry.second));
    SubKeys.clear();
    while (!Pending.empty()) {
        std::unique_ptr<TRegStoreKey> Key = std::move(Pending.back());
        Pending.pop_back();
        for (auto& Entry : Key->SubKeys)
            Pending.push_back(std::move(Entry.second));
        Key->SubKeys.clear();
    }
}

// Copies without recursion. Each copy's Parent points into the new tree, and ValueIndex can be
// copied as it is because Values keeps the same order.
TRegistryData::TRegistryData(const TRegistryData& Other)
    : FLeadingLines(Other.FLeadingLines), FProblems(Other.FProblems)
{
    if (!Other.FRoot)
        return;
    FRoot = std::make_unique<TRegStoreKey>();
    std::vector<std::pair<const TRegStoreKey*, TRegStoreKey*>> Pending{
        {Other.FRoot.get(), FRoot.get()}};
    while (!Pending.empty()) {
        const auto [From, To] = Pending.back();
        Pending.pop_back();
        To->Name = From->Name;
        To->Values = From->Values;
        To->OtherLines = From->OtherLines;
        To->ValueIndex = From->ValueIndex;
        for (const auto& [Folded, Sub] : From->SubKeys) {
            auto Copy = std::make_unique<TRegStoreKey>();
            Copy->Parent = To;
            Pending.emplace_back(Sub.get(), Copy.get());
            // The source is iterated in order, so each hint at end() is where the entry belongs.
            To->SubKeys.emplace_hint(To->SubKeys.end(), Folded, std::move(Copy));
        }
    }
}

TRegistryData& TRegistryData::operator=(const TRegistryData& Other)
{
    // The whole copy is built before *this is replaced.
    if (this != &Other)
        *this = TRegistryData(Other);
    return *this;
}

// Climbs to the key without a Parent, then joins names from the top down; the root's path is "".
std::string TRegStoreKey::Path() const
{
    std::vector<const TRegStoreKey*> Chain;
    for (const TRegStoreKey* Key = this; Key->Parent; Key = Key->Parent)
        Chain.push_back(Key);
    std::string Result;
    for (auto It = Chain.rbegin(); It != Chain.rend(); ++It) {
        if (!Result.empty())
            Result += '\\';
        Result += (*It)->Name;
    }
    return Result;
}

// Folds and follows each component and gives nullptr at the first one missing. An empty path, or
// one made only of backslashes, gives the root; an empty tree gives nullptr.
const TRegStoreKey* TRegistryData::FindKey(const std::string& Path) const
{
    const TRegStoreKey* Key = FRoot.get();
    if (Key)
        ForEachPart(Path, [&Key](const std::string& Part) {
            auto It = Key->SubKeys.find(FoldName(Part));
            Key = It == Key->SubKeys.end() ? nullptr : It->second.get();
            return Key != nullptr;
        });
    return Key;
}

TRegStoreKey* TRegistryData::FindKey(const std::string& Path)
{
    return const_cast<TRegStoreKey*>(std::as_const(*this).FindKey(Path));
}

// Creates the root and every missing component. A new key keeps the spelling it was created with,
// and an existing key keeps its first spelling.
TRegStoreKey& TRegistryData::CreateKey(const std::string& Path)
{
    if (!FRoot)
        FRoot = std::make_unique<TRegStoreKey>();
    TRegStoreKey* Key = FRoot.get();
    ForEachPart(Path, [&Key](const std::string& Part) {
        std::unique_ptr<TRegStoreKey>& Child = Key->SubKeys[FoldName(Part)];
        if (!Child) {
            Child = std::make_unique<TRegStoreKey>();
            Child->Name = Part;
            Child->Parent = Key;
        }
        Key = Child.get();
        return true;
    });
    return *Key;
}

bool TRegistryData::DeleteKey(const std::string& Path)
{
    TRegStoreKey* Key = FindKey(Path);
    // The root cannot be deleted. Erasing the unique_ptr frees the whole subtree.
    if (!Key || !Key->Parent)
        return false;
    Key->Parent->SubKeys.erase(FoldName(Key->Name));
    return true;
}

std::vector<std::string> TRegistryData::SubKeyNames(const std::string& Path) const
{
    std::vector<std::string> Names;
    // Names come in their stored spelling and in SubKeys order; a missing key gives an empty list.
    if (const TRegStoreKey* Key = FindKey(Path))
        for (const auto& Entry : Key->SubKeys)
            Names.push_back(Entry.second->Name);
    return Names;
}

const TRegStoreValue* TRegistryData::FindValue(const TRegStoreKey& Key, const std::string& Name)
{
    // The pointer points into Values, so a later SetValue or DeleteValue on the same key can
    // invalidate it.
    auto It = Key.ValueIndex.find(AnsiSameTextKey(CName(Name)));
    return It == Key.ValueIndex.end() ? nullptr : &Key.Values[It->second];
}

// A new name is appended, with its index entry set to its place. An existing value keeps its place
// and its first spelling, and only its type and data change: setting "a" over [A, B] leaves "A"
// first.
void TRegistryData::SetValue(TRegStoreKey& Key, const TRegStoreValue& Value)
{
    std::string Name = CName(Value.Name);
    auto Inserted = Key.ValueIndex.emplace(AnsiSameTextKey(Name), Key.Values.size());
    if (!Inserted.second) {
        TRegStoreValue& Existing = Key.Values[Inserted.first->second];
        Existing.DataType = Value.DataType;
        Existing.Data = Value.Data;
        return;
    }
    Key.Values.push_back(Value);
    // The stored name is cut at the NUL, like its index key, so the name and the index entry
    // agree.
    Key.Values.back().Name = Name;
}

bool TRegistryData::DeleteValue(TRegStoreKey& Key, const std::string& Name)
{
    auto It = Key.ValueIndex.find(AnsiSameTextKey(CName(Name)));
    if (It == Key.ValueIndex.end())
        return false;
    std::size_t Place = It->second;
    Key.ValueIndex.erase(It);
    Key.Values.erase(Key.Values.begin() + static_cast<std::ptrdiff_t>(Place));
    // Erasing shifts the later values down by one, so each index above Place is decremented.
    // Deleting B from [A, B, C] moves C from 2 to 1.
    for (auto& Entry : Key.ValueIndex)
        if (Entry.second > Place)
            --Entry.second;
    return true;
}

// --- Files -------------------------------------------------------------------------------------

std::string RootKeyName(HKEY Root)
{
    // Only these three roots have files; any other root throws, and the RegisterBuiltIn functions
    // rely on that as their check.
    switch (Root) {
    case HKEY_CLASSES_ROOT:
        return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER:
        return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE:
        return "HKEY_LOCAL_MACHINE";
    default:
        throw ERegistryException("Invalid root key " + std::to_string(Root));
    }
}

std::string SettingsFolder()
{
    // The program's own variable wins when it is not empty. XDG_CONFIG_HOME is used only when it
    // is an absolute path, then HOME, then the password entry of the current user.
    const char* Own = std::getenv("TARNWICK_REGISTRY");
    if (Own && *Own)
        return IncludeTrailingPathDelimiter(Own);
    const char* Config = std::getenv("XDG_CONFIG_HOME");
    if (Config && Config[0] == '/')
        return IncludeTrailingPathDelimiter(Config) + "tarnwick/";
    const char* Home = std::getenv("HOME");
    std::string HomeDir = Home && *Home ? Home : "";
    if (HomeDir.empty()) {
        if (const passwd* Entry = ::getpwuid(::getuid()))
            HomeDir = Entry->pw_dir;
    }
    return IncludeTrailingPathDelimiter(HomeDir) + ".config/tarnwick/";
}

std::string RegistryFileName(HKEY Root)
{
    // One file per root, for example "HKEY_CURRENT_USER.registry" in the settings folder; the name
    // is also the key of the Stores cache.
    return SettingsFolder() + RootKeyName(Root) + ".registry";
}

namespace {

// Identifies one version of a file by device, inode, size, and change and modification times down
// to nanoseconds. A replacement by rename gives a new inode. A missing file keeps Exists false
// with all fields zero, so two missing-file signatures compare equal.
struct TFileSignature {
    bool Exists = false;
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    timespec Modified{};
    timespec Changed{};

    static TFileSignature Of(const struct stat& Info)
    {
        TFileSignature Sig;
        Sig.Exists = true;
        Sig.Device = Info.st_dev;
        Sig.Inode = Info.st_ino;
        Sig.Size = Info.st_size;
        Sig.Modified = Info.st_mtim;
        Sig.Changed = Info.st_ctim;
        return Sig;
    }
    bool operator==(const TFileSignature& Other) const
    {
        return Exists == Other.Exists && Device == Other.Device && Inode == Other.Inode &&
               Size == Other.Size && Modified.tv_sec == Other.Modified.tv_sec &&
               Modified.tv_nsec == Other.Modified.tv_nsec &&
               Changed.tv_sec == Other.Changed.tv_sec && Changed.tv_nsec == Other.Changed.tv_nsec;
    }
};

// The cached contents of one store file.
struct TStoreFile {
    // Guards every other field of this store.
    std::mutex Mutex;
    std::string FileName;
    TRegistryData Data;
    bool Loaded = false;
    TFileSignature Signature;
    std::string ReadFailure; // of the last read, "" when it succeeded
    // An open TRegistryUpdate: Work is Base (the file when the first change came) with the
    // update's changes, and reads see it.
    int UpdateDepth = 0;
    bool Pending = false;
    TRegistryData Base;
    TRegistryData Work;
};

// Guards only the map. Entries are never erased, so a reference from StoreFor stays valid after
// the lock is released.
std::mutex StoresMutex;
std::map<std::string, std::unique_ptr<TStoreFile>> Stores;
std::mutex BuiltInsMutex;
std::map<HKEY, TRegistryData> BuiltIns;
// Passed to Read when a root has no built-in keys.
const TRegistryData NoBuiltIns;
// Runs after the new text is written and before Out.Commit.
std::function<void()> CommitHook;

TStoreFile& StoreFor(const std::string& FileName)
{
    std::lock_guard<std::mutex> Lock(StoresMutex);
    // The unique_ptr keeps each TStoreFile at a fixed address while the map grows.
    std::unique_ptr<TStoreFile>& Store = Stores[FileName];
    if (!Store) {
        Store = std::make_unique<TStoreFile>();
        Store->FileName = FileName;
    }
    return *Store;
}

// Code is passed in because errno may change before the message is built.
[[noreturn]] void RaiseFileError(const std::string& What, const std::string& FileName, int Code)
{
    throw ERegistryException(What + " " + FileName + ": " + std::strerror(Code));
}

// Owns one descriptor and closes it when the scope ends, an exception included; a negative value
// means there is none.
class TFd {
public:
    explicit TFd(int Fd) : FFd(Fd) {}
    ~TFd()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};

// Reads the file into the store's cache, whatever its signature.
void Load(TStoreFile& Store)
{
    TFd File(::open(Store.FileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (File.Get() < 0) {
        // A missing file or folder reads as empty data with the empty signature. Any other error
        // throws and leaves Data and Signature as they were.
        if (errno != ENOENT && errno != ENOTDIR)
            RaiseFileError("Cannot read", Store.FileName, errno);
        Store.Data.Parse("");
        Store.Signature = TFileSignature();
        Store.Loaded = true;
        return;
    }
    struct stat Info;
    // The signature comes from the opened descriptor, so it describes the file actually read even
    // if the path is replaced later.
    if (::fstat(File.Get(), &Info) != 0)
        RaiseFileError("Cannot read", Store.FileName, errno);
    std::string Text;
    char Buffer[65536];
    for (;;) {
        ssize_t Count = ::read(File.Get(), Buffer, sizeof Buffer);
        if (Count < 0) {
            // A read cut short by a signal is retried rather than taken as a failure.
            if (errno == EINTR)
                continue;
            RaiseFileError("Cannot read", Store.FileName, errno);
        }
        if (Count == 0)
            break;
        Text.append(Buffer, static_cast<std::size_t>(Count));
    }
    Store.Data.Parse(Text);
    Store.Signature = TFileSignature::Of(Info);
    Store.Loaded = true;
}

void Refresh(TStoreFile& Store)
{
    struct stat Info;
    TFileSignature Now;
    if (::stat(Store.FileName.c_str(), &Info) == 0)
        Now = TFileSignature::Of(Info);
    else if (errno != ENOENT && errno != ENOTDIR)
        RaiseFileError("Cannot read", Store.FileName, errno);
    // Rereads only on first use or when the signature differs; a file missing now and before is
    // not reread.
    if (!Store.Loaded || !(Now == Store.Signature))
        Load(Store);
}

} // namespace

// Runs Read while holding the store's lock and then BuiltInsMutex, so neither set of data changes
// during the call. Read must not call ReadRegistry or ChangeRegistry for the same root, because
// std::mutex is not recursive. Inside an update that has changes, Read sees Work.
void ReadRegistry(
    HKEY Root,
    const std::function<void(const TRegistryData& File, const TRegistryData& BuiltIn)>& Read)
{
    TStoreFile& Store = StoreFor(RegistryFileName(Root));
    std::lock_guard<std::mutex> Lock(Store.Mutex);
    const TRegistryData* Data = &Store.Data;
    // Declared here so it outlives the call to Read when the file cannot be read.
    const TRegistryData Unreadable;
    if (Store.Pending) {
        Data = &Store.Work;
    } else {
        try {
            Refresh(Store);
            Store.ReadFailure.clear();
        } catch (const ERegistryException& E) {
            // Read again next time: the file may be mended while the program runs.
            Store.ReadFailure = E.Message();
            Store.Loaded = false;
            Data = &Unreadable;
        }
    }
    std::lock_guard<std::mutex> BuiltInLock(BuiltInsMutex);
    auto It = BuiltIns.find(Root);
    Read(*Data, It == BuiltIns.end() ? NoBuiltIns : It->second);
}

// Gives the message of the last failed read by ReadRegistry, or "" once a read succeeds; writes do
// not set it.
std::string RegistryReadFailure(HKEY Root)
{
    TStoreFile& Store = StoreFor(RegistryFileName(Root));
    std::lock_guard<std::mutex> Lock(Store.Mutex);
    return Store.ReadFailure;
}

namespace {

// Declared ahead because ChangeRegistry and Commit use it before its definition.
void ChangeStore(TStoreFile& Store, const std::function<bool(TRegistryData& File)>& Change);

// Calls Visit with the path of every key of Data, the root ("") first.
void EachKeyPath(const TRegistryData& Data, const std::string& Path,
                 const std::function<void(const std::string&)>& Visit)
{
    Visit(Path);
    // Paths are built from the stored names. The recursion goes as deep as the key tree.
    for (const std::string& Name : Data.SubKeyNames(Path))
        EachKeyPath(Data, Path.empty() ? Name : Path + "\\" + Name, Visit);
}

// Lays over File what an update changed from Base to Work: keys made and removed, values set
// and removed. Whatever the update left alone stays as File has it, another process's writes
// included.
void ApplyChanges(const TRegistryData& Base, const TRegistryData& Work, TRegistryData& File)
{
    // Deletes from File each key of Base that Work no longer has. A key already gone, or one under
    // a key deleted earlier in the pass, makes DeleteKey return false and changes nothing.
    EachKeyPath(Base, "", [&](const std::string& Path) {
        if (!Path.empty() && Work.FindKey(Path) == nullptr)
            File.DeleteKey(Path);
    });
    EachKeyPath(Work, "", [&](const std::string& Path) {
        const TRegStoreKey& Now = *Work.FindKey(Path);
        const TRegStoreKey* Before = Base.FindKey(Path);
        if (Before == nullptr)
            File.CreateKey(Path);
        for (const TRegStoreValue& Value : Now.Values) {
            const TRegStoreValue* Old =
                Before ? TRegistryData::FindValue(*Before, Value.Name) : nullptr;
            // A value is written when it is new or differs in name spelling, type or data. Writing
            // it recreates its key in File if another process removed that key.
            if (Old == nullptr || Old->Name != Value.Name || Old->DataType != Value.DataType ||
                Old->Data != Value.Data)
                TRegistryData::SetValue(File.CreateKey(Path), Value);
        }
        if (Before != nullptr)
            for (const TRegStoreValue& Value : Before->Values)
                if (TRegistryData::FindValue(Now, Value.Name) == nullptr)
                    if (TRegStoreKey* Key = File.FindKey(Path))
                        TRegistryData::DeleteValue(*Key, Value.Name);
    });
}

} // namespace

// Outside an update, the change goes to the file at once through ChangeStore. Inside one, the
// first change reads the file and copies it to Base and Work, and every change then goes to Work
// only, until the outermost Commit.
void ChangeRegistry(HKEY Root, const std::function<bool(TRegistryData& File)>& Change)
{
    TStoreFile& Store = StoreFor(RegistryFileName(Root));
    std::lock_guard<std::mutex> Lock(Store.Mutex);
    if (Store.UpdateDepth > 0) {
        if (!Store.Pending) {
            // A file that cannot be read fails the write here, as it would unbatched.
            Refresh(Store);
            Store.Base = Store.Data;
            Store.Work = Store.Data;
            Store.Pending = true;
        }
        Change(Store.Work);
        return;
    }
    ChangeStore(Store, Change);
}

TRegistryUpdate::TRegistryUpdate(HKEY Root) : FFileName(RegistryFileName(Root))
{
    TStoreFile& Store = StoreFor(FFileName);
    std::lock_guard<std::mutex> Lock(Store.Mutex);
    // Nothing is read here; the file is first read when a change comes.
    ++Store.UpdateDepth;
}

TRegistryUpdate::~TRegistryUpdate()
{
    // Without Commit, this ends the update. When the last open update ends, its pending changes
    // are dropped unwritten. Commit clears FOpen, so the count is never dropped twice.
    if (!FOpen)
        return;
    TStoreFile& Store = StoreFor(FFileName);
    std::lock_guard<std::mutex> Lock(Store.Mutex);
    if (--Store.UpdateDepth == 0 && Store.Pending) {
        Store.Pending = false;
        Store.Base = TRegistryData();
        Store.Work = TRegistryData();
    }
}

// Only the outermost update writes: an inner Commit just lowers the count and leaves its changes
// in Work. The changes are laid over the file as loaded under its lock, so another process's
// writes since the first change are kept wherever the update left them alone.
void TRegistryUpdate::Commit()
{
    if (!FOpen)
        return;
    FOpen = false;
    TStoreFile& Store = StoreFor(FFileName);
    std::lock_guard<std::mutex> Lock(Store.Mutex);
    if (--Store.UpdateDepth > 0 || !Store.Pending)
        return;
    // The batch is taken out and the store reset before writing, so the store leaves batched mode
    // even when ChangeStore throws.
    const TRegistryData Base = std::move(Store.Base);
    const TRegistryData Work = std::move(Store.Work);
    Store.Base = TRegistryData();
    Store.Work = TRegistryData();
    Store.Pending = false;
    ChangeStore(Store, [&](TRegistryData& File) {
        ApplyChanges(Base, Work, File);
        return true;
    });
}

namespace {

void ChangeStore(TStoreFile& Store, const std::function<bool(TRegistryData& File)>& Change)
{
    // Creates the folder, locks the side ".lock" file exclusively until LockFile closes on return,
    // and reloads the file under that lock so Change works on its latest content.
    std::string Folder = ExtractFileDir(Store.FileName);
    if (!ForceDirectories(Folder))
        RaiseFileError("Cannot create folder", Folder, errno == EEXIST ? ENOTDIR : errno);
    // The lock file stays: removing it would let two processes lock different files.
    TFd LockFile(::open((Store.FileName + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (LockFile.Get() < 0)
        RaiseFileError("Cannot lock", Store.FileName, errno);
    // Blocks until any other holder of the lock releases it; an interrupted wait is retried.
    while (::flock(LockFile.Get(), LOCK_EX) != 0)
        if (errno != EINTR)
            RaiseFileError("Cannot lock", Store.FileName, errno);
    Load(Store);
    const std::string Before = Store.Data.Text();
    // When Change returns false, nothing is written.
    if (!Change(Store.Data))
        return;
    // A missing file is written even when the text equals what was read, so a change that creates
    // nothing still creates the file.
    std::string Text = Store.Data.Text();
    // Settings are written back on every save whether they changed or not: a write that leaves
    // the text as it was keeps the file as it is, with its time and inode.
    if (Store.Signature.Exists && Text == Before)
        return;
    try {
        // It holds enciphered passwords: never more than the owner may read it.
        TAtomicFileStream Out(Store.FileName, 0600);
        // write may store fewer bytes than asked, so the loop continues from Done. A zero count is
        // treated as EIO so the loop cannot spin.
        for (std::size_t Done = 0; Done < Text.size();) {
            ssize_t Count = ::write(Out.Handle(), Text.data() + Done, Text.size() - Done);
            if (Count < 0 && errno == EINTR)
                continue;
            if (Count <= 0)
                RaiseFileError("Cannot write", Store.FileName, Count < 0 ? errno : EIO);
            Done += static_cast<std::size_t>(Count);
        }
        if (CommitHook)
            CommitHook();
        Out.Commit();
    } catch (const EStreamError& E) {
        // Store.Data already holds the unwritten change, so clearing Loaded makes the next read or
        // change load the file again.
        Store.Loaded = false;
        throw ERegistryException(E.Message());
    } catch (const ERegistryException&) {
        Store.Loaded = false;
        throw;
    }
    // The new file's signature is recorded so the next Refresh does not reread what was just
    // written; a failed stat forces a reload instead.
    struct stat Info;
    if (::stat(Store.FileName.c_str(), &Info) == 0)
        Store.Signature = TFileSignature::Of(Info);
    else
        Store.Loaded = false;
}

} // namespace

void RegisterBuiltInKey(HKEY Root, const std::string& Key)
{
    // Called only for its check: an unknown root throws before anything is created.
    RootKeyName(Root);
    std::lock_guard<std::mutex> Lock(BuiltInsMutex);
    // Built-in keys are kept apart from the file's data and are never written; ReadRegistry passes
    // them next to it.
    BuiltIns[Root].CreateKey(Key);
}

void RegisterBuiltInValue(HKEY Root, const std::string& Key, const TRegStoreValue& Value)
{
    RootKeyName(Root);
    std::lock_guard<std::mutex> Lock(BuiltInsMutex);
    TRegistryData::SetValue(BuiltIns[Root].CreateKey(Key), Value);
}

void ClearBuiltInValues(HKEY Root)
{
    std::lock_guard<std::mutex> Lock(BuiltInsMutex);
    // Drops the root's built-in keys along with their values; a root with none is left as it is.
    BuiltIns.erase(Root);
}

void SetRegistryCommitHook(std::function<void()> Hook)
{
    // Set without a lock; ChangeStore reads it while holding only the store's lock.
    CommitHook = std::move(Hook);
}
