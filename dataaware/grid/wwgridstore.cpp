// dataaware/grid/wwgridstore.cpp: the grid's column layout in an INI file or a registry key.
#include "dataaware/grid/wwgridstore.h"

#include "dataaware/base/wwintl.h"
#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/db/field.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/files.h"
#include "platform/rtl/inifile.h"
#include "platform/rtl/registry.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"

#include <algorithm>
#include <memory>

// The entries are in stored order, and LinePart runs 1 to 4 with no gaps, which wwLayoutLine
// relies on to put value part N-1 at line part N. A line lacking the read-only part stores "F".
const std::array<TwwLayoutKey, 4> wwLayoutKeys{{
    {"Width", 1, "", false},
    {"Title", 2, "", false},
    {"ReadOnly", 3, "F", false},
    {"Group", 4, "", true},
}};

namespace {

// How a part's characters are escaped under a delimiter: an introducer and two digits, as
// "%3B". A delimiter made of '%' or of hex digits would meet itself inside such an escape and
// cut the part apart, so it takes an introducer and digits that hold none of its characters:
// no escaped part can then contain the delimiter. Every other delimiter (";;", "|") keeps the
// plain "%XX" that stored layouts already hold.
struct TLayoutEscape {
    char Introducer;
    std::string Digits; // sixteen, for the nibbles 0 to 15
};

TLayoutEscape LayoutEscapeFor(const std::string& Delimiter)
{
    const auto Free = [&](char C) { return Delimiter.find(C) == std::string::npos; };
    const auto AllFree = [&](const std::string& Chars) {
        return Chars.find_first_of(Delimiter) == std::string::npos;
    };
    // The printable characters the delimiter leaves, for a delimiter that takes all the usual ones.
    std::string Spare;
    // Incrementing '~' (126) to 127 ends the loop. Spare holds the free printable characters in
    // ascending order.
    for (char C = '!'; C <= '~'; ++C)
        if (Free(C))
            Spare += C;
    TLayoutEscape Escape{'%', "0123456789ABCDEF"};
    if (!Free('%')) {
        const std::string Preferred = "&#!~^$@";
        const auto At = std::find_if(Preferred.begin(), Preferred.end(), Free);
        // Delimiter "%" takes '&'. The first spare character serves only when every preferred one
        // is taken, and '%' only when none is left.
        Escape.Introducer = At != Preferred.end() ? *At : Spare.empty() ? '%' : Spare[0];
    }
    if (!AllFree(Escape.Digits)) {
        Escape.Digits.clear();
        // Delimiter "A" hits the hex digits and takes "ghijklmnopqrstuv", so 'A' (0x41) escapes as
        // "%kh".
        for (const char* Digits : {"ghijklmnopqrstuv", "GHIJKLMNOPQRSTUV"})
            if (AllFree(Digits)) {
                Escape.Digits = Digits;
                break;
            }
        // A sixteen-letter alphabet found above already fills the quota, and the introducer is
        // never taken as a digit.
        for (char C : Spare)
            if (Escape.Digits.size() < 16 && C != Escape.Introducer)
                Escape.Digits += C;
        if (Escape.Digits.size() < 16) // a delimiter of nearly every character: no way out
            Escape.Digits = "0123456789ABCDEF";
    }
    return Escape;
}

// The nibble a digit stands for, or -1. The plain alphabet also reads lower-case hex, as
// hand-edited files may hold it.
int LayoutDigitValue(const TLayoutEscape& Escape, char C)
{
    // Only the plain alphabet is recognised by its ends. Any other alphabet is read by position,
    // so 'g' reads 0 and 'v' reads 15.
    if (Escape.Digits[0] == '0' && Escape.Digits[15] == 'F')
        return HexDigitValue(C);
    const std::size_t At = Escape.Digits.find(C);
    return At != std::string::npos ? static_cast<int>(At) : -1;
}

bool NeedsEscape(unsigned char C, const std::string& Delimiter, const TLayoutEscape& Escape)
{
    // Bytes from 0x80 up pass unescaped. Only the introducer, control characters, DEL and
    // delimiter characters are escaped.
    return C == static_cast<unsigned char>(Escape.Introducer) || C < 0x20 || C == 0x7F ||
           Delimiter.find(static_cast<char>(C)) != std::string::npos;
}

// Adjacent delimiters give empty parts, and text without one gives a single part. Callers pass TAB
// or a delimiter already checked non-empty, since an empty one would match at Start without
// advancing.
std::vector<std::string> SplitAt(const std::string& Text, const std::string& Delimiter)
{
    std::vector<std::string> Parts;
    std::size_t Start = 0;
    for (;;) {
        const std::size_t At = Text.find(Delimiter, Start);
        if (At == std::string::npos) {
            Parts.push_back(Text.substr(Start));
            return Parts;
        }
        Parts.push_back(Text.substr(Start, At - Start));
        Start = At + Delimiter.size();
    }
}

void Warn(const std::string& Text)
{
    MessageDlg(Text, mtWarning, TMsgDlgButtons{mbOK}, 0);
}

// The field name of a Selected line: its first TAB part.
std::string LineField(const std::string& Line)
{
    return Line.substr(0, Line.find('\t'));
}

// Saves and loads through either store the same way.
template <typename TStore>
void WriteSection(TStore& Store, const std::string& Section,
                  const std::vector<std::vector<std::string>>& Entries,
                  const std::string& Delimiter)
{
    // The section is erased only when there is something to write, so an empty layout leaves the
    // stored section as it was. Each entry's field name is its key.
    if (!Entries.empty())
        Store.EraseSection(Section);
    for (const std::vector<std::string>& Parts : Entries)
        Store.WriteString(Section, Parts[0], wwLayoutValue(Parts, Delimiter));
}

} // namespace

std::string wwEscapeLayoutPart(const std::string& Part, const std::string& Delimiter)
{
    // The scheme is derived from the delimiter on every call, so escaping and unescaping with the
    // same delimiter agree.
    const TLayoutEscape Escape = LayoutEscapeFor(Delimiter);
    std::string Result;
    Result.reserve(Part.size());
    for (char C : Part) {
        const auto U = static_cast<unsigned char>(C);
        if (NeedsEscape(U, Delimiter, Escape)) {
            Result += Escape.Introducer;
            Result += Escape.Digits[U >> 4];
            Result += Escape.Digits[U & 15];
        } else {
            Result += C;
        }
    }
    return Result;
}

std::string wwUnescapeLayoutPart(const std::string& Part, const std::string& Delimiter)
{
    const TLayoutEscape Escape = LayoutEscapeFor(Delimiter);
    std::string Result;
    Result.reserve(Part.size());
    for (std::size_t I = 0; I < Part.size(); ++I) {
        // I + 2 < size ensures both digits exist; a trailing introducer is copied as it is.
        if (Part[I] == Escape.Introducer && I + 2 < Part.size()) {
            const int High = LayoutDigitValue(Escape, Part[I + 1]);
            const int Low = LayoutDigitValue(Escape, Part[I + 2]);
            // With ";;", "%3B" becomes ';', but "%41" stays as written because 'A' is never
            // escaped.
            if (High >= 0 && Low >= 0) {
                const auto C = static_cast<unsigned char>(High * 16 + Low);
                // Only what escaping writes; an old value's other '%' is plain text.
                if (NeedsEscape(C, Delimiter, Escape)) {
                    Result += static_cast<char>(C);
                    I += 2;
                    continue;
                }
            }
        }
        Result += Part[I];
    }
    return Result;
}

std::string wwLayoutValue(const std::vector<std::string>& LineParts, const std::string& Delimiter)
{
    std::string Value;
    bool First = true;
    for (const TwwLayoutKey& Key : wwLayoutKeys) {
        const auto Index = static_cast<std::size_t>(Key.LinePart);
        const bool Present = Index < LineParts.size();
        // Group is written only as the line's last part. {"Name", "10"} stores "10;;;;F", with the
        // title empty and the read-only default filled in.
        if (Key.OnlyWhenPresent && (!Present || LineParts.size() != Index + 1))
            continue;
        if (!First)
            Value += Delimiter;
        First = false;
        Value += wwEscapeLayoutPart(Present ? LineParts[Index] : Key.Default, Delimiter);
    }
    return Value;
}

bool wwLayoutLine(const std::string& Key, const std::string& Value, const std::string& Delimiter,
                  std::string& Line)
{
    // A value without the delimiter cannot be split into parts, and LoadLayout treats it as an
    // unreadable layout.
    if (Delimiter.empty() || Value.find(Delimiter) == std::string::npos)
        return false;
    const std::vector<std::string> Parts = SplitAt(Value, Delimiter);
    Line = Key;
    // The parts the table knows in their places; parts past them (an old file's title that
    // held the delimiter) follow as they were.
    std::size_t Next = 0;
    for (const TwwLayoutKey& Entry : wwLayoutKeys) {
        if (Next >= Parts.size())
            break;
        // The check above uses the previous Next, so Parts[Next - 1] always exists. "10;;Name;;F"
        // gives the key, then 10, Name and F, each preceded by a TAB.
        Next = static_cast<std::size_t>(Entry.LinePart);
        Line += '\t';
        Line += wwUnescapeLayoutPart(Parts[Next - 1], Delimiter);
    }
    for (; Next < Parts.size(); ++Next) {
        Line += '\t';
        Line += wwUnescapeLayoutPart(Parts[Next], Delimiter);
    }
    return true;
}

TwwIniAttributes::TwwIniAttributes(TwwCustomDBGrid* Grid) : FGrid(Grid) {}

void TwwIniAttributes::Assign(const TPersistent* Source)
{
    // Only the settings are copied; the grid and the form name stay this object's own. Any other
    // source goes to the base class.
    const auto* From = dynamic_cast<const TwwIniAttributes*>(Source);
    if (From == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    FEnabled = From->FEnabled;
    FSaveToRegistry = From->FSaveToRegistry;
    FFileName = From->FFileName;
    FSectionName = From->FSectionName;
    FDelimiter = From->FDelimiter;
    FCheckNewFields = From->FCheckNewFields;
}

bool TwwIniAttributes::Designing() const
{
    return FGrid != nullptr && FGrid->ComponentState().Contains(csDesigning);
}

bool TwwIniAttributes::Destroying() const
{
    return FGrid != nullptr && FGrid->ComponentState().Contains(csDestroying);
}

std::string TwwIniAttributes::FileName() const
{
    if (!FFileName.empty())
        return FFileName;
    TwwIntl* Intl = DefaultIntl();
    // Without a connected settings object, the set name is returned, and it is empty here, so no
    // default applies.
    if (Intl == nullptr || !Intl->Connected())
        return FFileName;
    if (!Intl->IniFileName().empty())
        return Intl->IniFileName();
    if (FSaveToRegistry || Designing() || Application == nullptr)
        return {};
    return ChangeFileExt(ExtractFileName(Application->ExeName()), ".ini");
}

std::string TwwIniAttributes::SectionName() const
{
    // At design time or with no grid, the set name is returned even when empty. Otherwise
    // "MainForm" and "Grid1" give "MainFormGrid1".
    if (!FSectionName.empty() || Designing() || FGrid == nullptr)
        return FSectionName;
    return FFormName + FGrid->Name();
}

std::string TwwIniAttributes::PlaceProblem() const
{
    const std::string Name = FileName();
    if (FSaveToRegistry && Name.empty())
        return "FileName required when saving to registry";
    if (!FSaveToRegistry && !Name.empty()) {
        const std::string Dir = ExtractFileDir(Name);
        // A bare file name has no directory and passes; only a named directory that is missing is
        // refused.
        if (!Dir.empty() && !DirectoryExists(Dir))
            return "Directory does not exist";
    }
    return {};
}

std::vector<std::vector<std::string>> TwwIniAttributes::Entries() const
{
    std::vector<std::vector<std::string>> Result;
    TStringList* Selected = FGrid->Selected();
    // Field mode gives one entry of four parts per existing field, so no group part is stored.
    if (FGrid->UseTFields()) {
        for (int I = 0; I < FGrid->FieldCount(); ++I) {
            TField* Field = FGrid->Field(I);
            if (Field == nullptr)
                continue;
            bool ReadOnly = Field->ReadOnly();
            for (int L = 0; L < Selected->Count(); ++L) {
                const std::vector<std::string> Parts = SplitAt(Selected->Strings(L), "\t");
                // Field names compare case-insensitively. Any matching line with "T" as its fourth
                // part marks the field read-only even when the field itself is not, and nothing
                // clears the mark again.
                if (AnsiSameText(Parts[0], Field->FieldName()) && Parts.size() > 3 &&
                    Parts[3] == "T")
                    ReadOnly = true;
            }
            Result.push_back({Field->FieldName(), std::to_string(Field->DisplayWidth()),
                              Field->DisplayLabel(), ReadOnly ? "T" : "F"});
        }
    } else {
        // A blank line names no field: there is nothing to store it under.
        for (int L = 0; L < Selected->Count(); ++L)
            if (!LineField(Selected->Strings(L)).empty())
                Result.push_back(SplitAt(Selected->Strings(L), "\t"));
    }
    return Result;
}

void TwwIniAttributes::SaveLayout()
{
    if (Designing())
        return;
    const std::string Problem = PlaceProblem();
    if (!Problem.empty()) {
        // No dialog appears while the grid is being destroyed; the layout is then simply not
        // written.
        if (!Destroying())
            Warn(Problem);
        return;
    }
    // wwLayoutLine rejects values without a delimiter, so a layout saved with none could not be
    // loaded.
    if (FDelimiter.empty()) {
        Warn("Key delimiter required");
        return;
    }
    const std::string Name = FileName();
    // An empty name, as when no settings object is connected, writes nothing and warns nothing.
    if (Name.empty())
        return;
    const std::vector<std::vector<std::string>> Layout = Entries();
    const std::string Section = SectionName();
    try {
        if (FSaveToRegistry) {
            TRegIniFile Store(Name);
            WriteSection(Store, Section, Layout, FDelimiter);
        } else {
            TIniFile Store(Name);
            WriteSection(Store, Section, Layout, FDelimiter);
        }
    } catch (const Exception& E) {
        // The old section may still stand: say the layout was not kept rather than pretend.
        Warn(E.Message());
    }
}

void TwwIniAttributes::LoadLayout()
{
    if (Designing())
        return;
    // Copied before anything changes. It is restored when a value cannot be read, and it is the
    // source of new fields below.
    TStringList Kept;
    Kept.Assign(FGrid->Selected());
    // Checked before the delimiter, so a registry store without a name reports that first. Unlike
    // SaveLayout, these warnings show even during destruction.
    if (FSaveToRegistry && FileName().empty()) {
        Warn("FileName required when saving to registry");
        return;
    }
    if (FDelimiter.empty()) {
        Warn("Key delimiter required");
        return;
    }
    const std::string Problem = PlaceProblem();
    if (!Problem.empty()) {
        Warn(Problem);
        return;
    }
    const std::string Name = FileName();
    if (Name.empty())
        return;
    TStringList Values;
    if (FSaveToRegistry) {
        TRegIniFile Store(Name);
        Store.ReadSectionValues(SectionName(), &Values);
    } else {
        TIniFile Store(Name);
        Store.ReadSectionValues(SectionName(), &Values);
    }
    // An empty or missing section leaves the grid's columns untouched.
    if (Values.Count() == 0)
        return;
    TStringList Loaded;
    for (int I = 0; I < Values.Count(); ++I) {
        std::string Line;
        // One unreadable value abandons the whole load. A field grid is cleared, any other grid
        // gets its previous lines back, and ApplySelected is not called.
        if (!wwLayoutLine(Values.Names(I), Values.ValueFromIndex(I), FDelimiter, Line)) {
            Warn("Key Delimiter Not Found");
            if (FGrid->UseTFields()) {
                TStringList Empty;
                FGrid->SetSelected(&Empty);
            } else {
                FGrid->SetSelected(&Kept);
            }
            return;
        }
        Loaded.Add(Line);
    }
    if (FCheckNewFields)
        for (int K = 0; K < Kept.Count(); ++K) {
            const std::string Field = LineField(Kept.Strings(K));
            bool Found = false;
            for (int L = 0; L < Loaded.Count() && !Found; ++L)
                Found = AnsiSameText(LineField(Loaded.Strings(L)), Field);
            if (!Found)
                Loaded.Add(Kept.Strings(K));
        }
    FGrid->SetSelected(&Loaded);
    FGrid->ApplySelected();
}
