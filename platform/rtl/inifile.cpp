// platform/rtl/inifile.cpp: the INI text and the files it lives in.
#include "platform/rtl/inifile.h"

#include "platform/rtl/atomicfile.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/files.h"
#include "platform/rtl/registrystore.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The UTF-8 byte order mark; Parse records whether the text began with it and Text writes it back,
// so a file keeps or lacks it across a save.
const std::string ByteOrderMark = "\xEF\xBB\xBF";

enum TLineKind { lkOther, lkSection, lkKey };

// What a line is; Name is the section or key name, Value the key's raw value text.
TLineKind Classify(const std::string& Line, std::string& Name, std::string* Value = nullptr)
{
    // Trimmed first, so indented sections, keys and comments count too. The key name is everything
    // before the first '=', so in "a=b=c" the key is "a" and the value "b=c". A '[' line with no
    // ']' is neither a section nor a key, and is kept as it stands.
    std::string Text = Trim(Line);
    if (Text.empty() || Text[0] == ';')
        return lkOther;
    if (Text[0] == '[') {
        std::size_t Close = Text.find(']');
        if (Close == std::string::npos)
            return lkOther;
        Name = Trim(Text.substr(1, Close - 1));
        return lkSection;
    }
    std::size_t Equals = Text.find('=');
    if (Equals == std::string::npos)
        return lkOther;
    Name = Trim(Text.substr(0, Equals));
    if (Value)
        *Value = Trim(Text.substr(Equals + 1));
    return lkKey;
}

std::string Unquote(const std::string& Value)
{
    // Only a matching pair comes off: "'red'" gives red, while "'red" or "'red\"" are kept whole.
    if (Value.size() >= 2 && (Value[0] == '"' || Value[0] == '\'') && Value.back() == Value[0])
        return Value.substr(1, Value.size() - 2);
    return Value;
}

bool HasLineBreak(const std::string& S)
{
    return S.find_first_of("\r\n") != std::string::npos;
}

} // namespace

// --- TIniDocument ------------------------------------------------------------------------------

TIniDocument::TIniDocument(const TIniDocument& Other)
    : FLeading(Other.FLeading), FSections(Other.FSections), FByteOrderMark(Other.FByteOrderMark)
{
    // FIndex holds iterators into FSections, so the copied index would point into Other's
    // sections; it is rebuilt over this object's own copy.
    IndexSections();
}

TIniDocument& TIniDocument::operator=(const TIniDocument& Other)
{
    if (this != &Other) {
        FLeading = Other.FLeading;
        FSections = Other.FSections;
        FByteOrderMark = Other.FByteOrderMark;
        IndexSections();
    }
    return *this;
}

void TIniDocument::IndexSections()
{
    // Sections sharing a folded name each get an entry, in file order, so front() is always the
    // first of them.
    FIndex.clear();
    for (auto It = FSections.begin(); It != FSections.end(); ++It)
        FIndex[It->Folded].push_back(It);
}

void TIniDocument::Parse(const std::string& Text)
{
    FLeading.clear();
    FSections.clear();
    FIndex.clear();
    // compare with a position past a short text's end compares what is there, so an empty or
    // one-byte text simply has no mark.
    FByteOrderMark = Text.compare(0, ByteOrderMark.size(), ByteOrderMark) == 0;
    std::size_t Start = FByteOrderMark ? ByteOrderMark.size() : 0;
    TSection* Current = nullptr;
    std::string Name;
    while (Start < Text.size()) {
        // A lone CR ends a line as LF and CR LF do: a value read never holds a line break, so
        // every value read can be written back.
        std::size_t End = Text.find_first_of("\r\n", Start);
        if (End == std::string::npos)
            End = Text.size();
        std::string Line = Text.substr(Start, End - Start);
        // Skips CR LF as one break and any other break as one byte. For "a\r\nb" the first line
        // ends at 1 and the next starts at 3; at the text's end Start passes Text.size() and the
        // loop stops.
        Start = End + (Text.compare(End, 2, "\r\n") == 0 ? 2 : 1);
        TLineKind Kind = Classify(Line, Name);
        if (Kind == lkSection) {
            Current = &FSections.emplace_back();
            Current->Header = std::move(Line);
            Current->Name = Name;
            Current->Folded = AnsiSameTextKey(Name);
            FIndex[Current->Folded].push_back(std::prev(FSections.end()));
        } else if (Current == nullptr) {
            // Lines before the first section header (comments, blanks, stray keys) are kept only
            // to be written back; no lookup sees them.
            FLeading.push_back(std::move(Line));
        } else {
            if (Kind == lkKey)
                Current->Keys.emplace(AnsiSameTextKey(Name), Current->Lines.size());
            Current->Lines.push_back(std::move(Line));
        }
    }
}

std::string TIniDocument::Text() const
{
    // Every line is written with CR LF, the last one too, whatever breaks the parsed text used.
    std::string Result = FByteOrderMark ? ByteOrderMark : std::string();
    // Sized first: growing a large text step by step costs more than counting its lines.
    std::size_t Size = Result.size();
    for (const std::string& Line : FLeading)
        Size += Line.size() + 2;
    for (const TSection& Section : FSections) {
        Size += Section.Header.size() + 2;
        for (const std::string& Line : Section.Lines)
            Size += Line.size() + 2;
    }
    Result.reserve(Size);
    auto Add = [&Result](const std::string& Line) {
        Result += Line;
        Result += "\r\n";
    };
    for (const std::string& Line : FLeading)
        Add(Line);
    for (const TSection& Section : FSections) {
        Add(Section.Header);
        for (const std::string& Line : Section.Lines)
            Add(Line);
    }
    return Result;
}

const TIniDocument::TSection* TIniDocument::FindSection(const std::string& Section) const
{
    auto It = FIndex.find(AnsiSameTextKey(Trim(Section)));
    // With repeated section headers only the first section of that name is found; the keys under
    // later ones are never read or changed, though Text still writes them.
    return It == FIndex.end() ? nullptr : &*It->second.front();
}

TIniDocument::TSection* TIniDocument::FindSection(const std::string& Section)
{
    auto It = FIndex.find(AnsiSameTextKey(Trim(Section)));
    return It == FIndex.end() ? nullptr : &*It->second.front();
}

bool TIniDocument::Find(const std::string& Section, const std::string& Key,
                        std::string& Value) const
{
    const TSection* Found = FindSection(Section);
    if (Found == nullptr)
        return false;
    auto Line = Found->Keys.find(AnsiSameTextKey(Trim(Key)));
    if (Line == Found->Keys.end())
        return false;
    std::string Name;
    std::string Raw;
    // The line is classified again to recover its raw value, rather than storing values beside the
    // lines.
    Classify(Found->Lines[Line->second], Name, &Raw);
    Value = Unquote(Raw);
    return true;
}

void TIniDocument::SetValue(const std::string& Section, const std::string& Key,
                            const std::string& Value)
{
    std::string SectionName = Trim(Section);
    std::string KeyName = Trim(Key);
    // These names would not read back as written: a ']' would end the header early, an '=' in a
    // key would split the line elsewhere, and a key starting with '[' or ';' would read as a
    // section or a comment.
    if (HasLineBreak(SectionName) || SectionName.find(']') != std::string::npos)
        throw EIniFileException("Invalid INI section name '" + Section + "'");
    if (HasLineBreak(KeyName) || KeyName.find('=') != std::string::npos ||
        (!KeyName.empty() && (KeyName[0] == '[' || KeyName[0] == ';')))
        throw EIniFileException("Invalid INI key name '" + Key + "'");
    if (HasLineBreak(Value))
        throw EIniFileException("The value of '" + Key + "' holds a line break");

    std::string FoldedKey = AnsiSameTextKey(KeyName);
    TSection* Found = FindSection(SectionName);
    if (Found == nullptr) {
        TSection& Added = FSections.emplace_back();
        Added.Header = "[" + SectionName + "]";
        Added.Name = SectionName;
        Added.Folded = AnsiSameTextKey(SectionName);
        Added.Lines.push_back(KeyName + "=" + Value);
        Added.Keys.emplace(FoldedKey, 0);
        FIndex[Added.Folded].push_back(std::prev(FSections.end()));
        return;
    }
    auto Line = Found->Keys.find(FoldedKey);
    if (Line != Found->Keys.end()) {
        std::string Existing;
        // The key keeps its spelling from the file, but spacing and quotes go: "  Color = 'red'"
        // set to blue becomes "Color=blue". The value is written unquoted.
        Classify(Found->Lines[Line->second], Existing);
        Found->Lines[Line->second] = Existing + "=" + Value;
        return;
    }
    // After the section's last non-blank line, so that a blank line before the next section
    // stays where it is. Only blank lines follow, so no key line moves.
    std::size_t At = Found->Lines.size();
    // Comment lines count as non-blank, so a new key goes after a section's trailing comments, not
    // before them.
    while (At > 0 && Trim(Found->Lines[At - 1]).empty())
        --At;
    Found->Lines.insert(Found->Lines.begin() + static_cast<std::ptrdiff_t>(At),
                        KeyName + "=" + Value);
    Found->Keys.emplace(FoldedKey, At);
}

bool TIniDocument::DeleteKey(const std::string& Section, const std::string& Key)
{
    TSection* Found = FindSection(Section);
    std::string Wanted = AnsiSameTextKey(Trim(Key));
    if (Found == nullptr || Found->Keys.count(Wanted) == 0)
        return false;
    // Every line of the name goes, the later ones too; the others are indexed anew.
    std::vector<std::string> Kept;
    Kept.reserve(Found->Lines.size());
    // Every key line after a removed one moves up, so the key indexes are all rebuilt from the
    // kept lines; emplace again keeps the first line of each repeated name.
    Found->Keys.clear();
    std::string Name;
    for (std::string& Line : Found->Lines) {
        if (Classify(Line, Name) == lkKey) {
            std::string Folded = AnsiSameTextKey(Name);
            if (Folded == Wanted)
                continue;
            Found->Keys.emplace(std::move(Folded), Kept.size());
        }
        Kept.push_back(std::move(Line));
    }
    Found->Lines = std::move(Kept);
    return true;
}

bool TIniDocument::EraseSection(const std::string& Section)
{
    auto It = FIndex.find(AnsiSameTextKey(Trim(Section)));
    if (It == FIndex.end())
        return false;
    // All sections of the name go, repeated headers included, then their shared index entry; no
    // other entry is touched.
    for (TSections::iterator Erased : It->second)
        FSections.erase(Erased);
    FIndex.erase(It);
    return true;
}

bool TIniDocument::HasSection(const std::string& Section) const
{
    return FindSection(Section) != nullptr;
}

std::vector<std::string> TIniDocument::SectionNames() const
{
    std::vector<std::string> Names;
    for (const TSection& Section : FSections)
        if (&*FIndex.at(Section.Folded).front() == &Section)
            Names.push_back(Section.Name);
    return Names;
}

std::vector<std::string> TIniDocument::KeyNames(const std::string& Section) const
{
    std::vector<std::string> Names;
    const TSection* Found = FindSection(Section);
    if (Found == nullptr)
        return Names;
    std::string Name;
    for (std::size_t i = 0; i < Found->Lines.size(); ++i)
        if (Classify(Found->Lines[i], Name) == lkKey && Found->Keys.at(AnsiSameTextKey(Name)) == i)
            Names.push_back(Name);
    return Names;
}

// --- TIniFile ----------------------------------------------------------------------------------

TIniFile::TIniFile(const std::string& FileName) : FFileName(FileName)
{
    // A bare name is taken as a file in the settings folder; any name holding a '/' is used as the
    // path itself.
    FPath = FileName.find('/') == std::string::npos ? SettingsFolder() + FileName : FileName;
}

TIniDocument TIniFile::Load() const
{
    std::string Text;
    // An unreadable file reads as empty, as the profile functions have it.
    if (!ReadWholeFile(FPath, Text))
        Text.clear();
    TIniDocument Document;
    Document.Parse(Text);
    return Document;
}

void TIniFile::Save(const TIniDocument& Document)
{
    try {
        if (FFileName.find('/') == std::string::npos)
            ForceDirectories(ExtractFileDir(FPath));
        AtomicWriteFile(FPath, Document.Text());
    } catch (const EAtomicWriteError& E) {
        // Write failures surface as EIniFileException, with the error code from the atomic write
        // turned into text.
        WriteError(E.ErrorCode);
    }
}

void TIniFile::WriteError(int Code) const
{
    throw EIniFileException("Unable to write to " + FFileName + ": " + std::strerror(Code));
}

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                 const std::string& Default)
{
    std::string Value;
    // Every read loads and parses the whole file again, so it sees changes made by other objects
    // or processes, at the cost of a file read per call.
    return Load().Find(Section, Ident, Value) ? Value : Default;
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident,
                           const std::string& Value)
{
    std::string Text;
    // Rewriting a file that could not be read would lose it.
    if (FFileName.empty())
        WriteError(ENOENT);
    // Unlike Load, which treats an unreadable file as empty, a write needs the current text and
    // fails with the read's error code.
    if (!ReadWholeFile(FPath, Text))
        WriteError(errno);
    TIniDocument Document;
    Document.Parse(Text);
    Document.SetValue(Section, Ident, Value);
    Save(Document);
}

int TIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int Default)
{
    // A missing key gives "" and so falls to StrToIntDef with Default.
    return StrToIntDef(ReadString(Section, Ident, ""), Default);
}

void TIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value)
{
    WriteString(Section, Ident, IntToStr(Value));
}

bool TIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default)
{
    // Any nonzero integer reads true and 0 false: "2" gives true, while "yes" is not an integer,
    // so Default (as 1 or 0) comes back.
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value)
{
    WriteString(Section, Ident, Value ? "1" : "0");
}

double TIniFile::ReadFloat(const std::string& Section, const std::string& Ident, double Default)
{
    double Value = 0;
    // The read and the matching write below each go through the same conversion routine, so a
    // value written here reads back with those conversions.
    return TryStrToFloat(ReadString(Section, Ident, ""), Value) ? Value : Default;
}

void TIniFile::WriteFloat(const std::string& Section, const std::string& Ident, double Value)
{
    WriteString(Section, Ident, FloatToStr(Value));
}

TDateTime TIniFile::ReadDate(const std::string& Section, const std::string& Ident,
                             TDateTime Default)
{
    TDateTime Value = 0;
    // Date and time text goes through the conversion routines, so a file written under one
    // locale's formats may not parse under another's; a failed parse gives Default.
    return TryStrToDate(ReadString(Section, Ident, ""), Value) ? Value : Default;
}

void TIniFile::WriteDate(const std::string& Section, const std::string& Ident, TDateTime Value)
{
    WriteString(Section, Ident, DateToStr(Value));
}

TDateTime TIniFile::ReadTime(const std::string& Section, const std::string& Ident,
                             TDateTime Default)
{
    TDateTime Value = 0;
    return TryStrToTime(ReadString(Section, Ident, ""), Value) ? Value : Default;
}

void TIniFile::WriteTime(const std::string& Section, const std::string& Ident, TDateTime Value)
{
    WriteString(Section, Ident, TimeToStr(Value));
}

TDateTime TIniFile::ReadDateTime(const std::string& Section, const std::string& Ident,
                                 TDateTime Default)
{
    TDateTime Value = 0;
    return TryStrToDateTime(ReadString(Section, Ident, ""), Value) ? Value : Default;
}

void TIniFile::WriteDateTime(const std::string& Section, const std::string& Ident, TDateTime Value)
{
    WriteString(Section, Ident, DateTimeToStr(Value));
}

void TIniFile::ReadSection(const std::string& Section, TStrings* Strings)
{
    AssignLines(Strings, Load().KeyNames(Section));
}

void TIniFile::ReadSections(TStrings* Strings)
{
    AssignLines(Strings, Load().SectionNames());
}

void TIniFile::ReadSectionValues(const std::string& Section, TStrings* Strings)
{
    // One load serves every key, so the values all come from the same reading of the file; each
    // value is unquoted as ReadString would give it.
    TIniDocument Document = Load();
    std::vector<std::string> Lines;
    for (const std::string& Key : Document.KeyNames(Section)) {
        std::string Value;
        Document.Find(Section, Key, Value);
        Lines.push_back(Key + "=" + Value);
    }
    AssignLines(Strings, Lines);
}

bool TIniFile::SectionExists(const std::string& Section)
{
    return Load().HasSection(Section);
}

bool TIniFile::ValueExists(const std::string& Section, const std::string& Ident)
{
    std::string Value;
    return Load().Find(Section, Ident, Value);
}

void TIniFile::EraseSection(const std::string& Section)
{
    TIniDocument Document = Load();
    // The file is written only when something was removed; a missing section or key leaves it
    // untouched.
    if (Document.EraseSection(Section))
        Save(Document);
}

void TIniFile::DeleteKey(const std::string& Section, const std::string& Ident)
{
    TIniDocument Document = Load();
    if (Document.DeleteKey(Section, Ident))
        Save(Document);
}
