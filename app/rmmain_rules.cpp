// app/rmmain_rules.cpp: the rule engine. Every listed message gets its verdict from the white
// list, the size limits, the subject, sender and header lists, the non-English, unknown-domain
// and known-spammer rules, asked of the spam settings window as they stand. In reasons mode
// the same code writes one line per matching rule instead of counting hits.
#include "app/general.h"
#include "app/listrows.h"
#include "app/optsmain.h"
#include "app/rmmain.h"
#include "app/ruleindex.h"
#include "app/textrules.h"
#include "mail/mailerrors.h"
#include "mail/msmx.h"
#include "mail/mspars.h"
#include "mail/mspop3.h"
#include "mail/mspop3cl.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/listview.h"
#include "platform/stdctrls/memo.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Verdicts kept in a row's state index.
constexpr int vsDelete = 0;
constexpr int vsQuestion = 1;
constexpr int vsKnown = 2;
constexpr int vsWhiteFirst = 3;
constexpr int vsWhiteLast = 14;

// How far the MX look-up waits for the DNS server, in idle seconds.
constexpr int DomainLookupSeconds = 3;

// The known-list entries are compared by their first 80 characters.
constexpr std::size_t KnownEntryWidth = 80;

// A rule row's operator, read from its text once when the grid is copied.
enum class TOperator : unsigned char {
    Other,
    Contains,
    WholeWord,
    Equals,
    EndsWith,
    StartsWith,
    IsBlank,
    IsUppercase,
    AllNumeric,
    HalfNumeric,
    FirstCharNumeric,
    ThreeSpaces,
    ToDoesNotContain,
    Sender,
};

TOperator OperatorOf(std::string_view Text)
{
    static constexpr std::pair<std::string_view, TOperator> Names[] = {
        {"Contains", TOperator::Contains},
        {"Contains (whole word)", TOperator::WholeWord},
        {"Equals", TOperator::Equals},
        {"Ends with", TOperator::EndsWith},
        {"Starts with", TOperator::StartsWith},
        {"Is blank", TOperator::IsBlank},
        {"Is UPPERCASE", TOperator::IsUppercase},
        {"All numeric", TOperator::AllNumeric},
        {"50% numeric", TOperator::HalfNumeric},
        {"First char numeric", TOperator::FirstCharNumeric},
        {"Contains >= 3 spaces", TOperator::ThreeSpaces},
        {"To does not contain", TOperator::ToDoesNotContain},
        {"Sender", TOperator::Sender},
    };
    for (const auto& [Name, Operator] : Names)
        if (Text == Name)
            return Operator;
    return TOperator::Other;
}

// What the target cell of a sender or white-list row names; Field for a header field's name.
enum class TTarget : unsigned char { None, Address, Domain, RealName, Subject, AnyHeader, Field };

TTarget TargetOf(std::string_view Text)
{
    if (Text.empty())
        return TTarget::None;
    if (Text == "E-mail address")
        return TTarget::Address;
    if (Text == "Domain name")
        return TTarget::Domain;
    if (Text == "Real name")
        return TTarget::RealName;
    if (Text == "Subject")
        return TTarget::Subject;
    if (Text == "Any Header")
        return TTarget::AnyHeader;
    return TTarget::Field;
}

// The five operators shared by the subject, header and white-list grids.
bool MatchOperator(TOperator Operator, std::string_view Text, std::string_view Pattern,
                   bool CaseSensitive)
{
    switch (Operator) {
    case TOperator::Contains:
        return TextContains(Text, Pattern, CaseSensitive);
    case TOperator::WholeWord:
        return WholeWordCheck(Text, Pattern, CaseSensitive);
    case TOperator::Equals:
        return TextEquals(Text, Pattern, CaseSensitive);
    case TOperator::EndsWith:
        return TextEndsWith(Text, Pattern, CaseSensitive);
    case TOperator::StartsWith:
        return TextStartsWith(Text, Pattern, CaseSensitive);
    default:
        return false;
    }
}

bool HasNoLowerLetter(std::string_view Text)
{
    for (char C : Text)
        if (C >= 'a' && C <= 'z')
            return false;
    return true;
}

// Operators that take no match text, so their reason lines have the short form.
bool OperatorWithoutText(TOperator Operator)
{
    switch (Operator) {
    case TOperator::IsBlank:
    case TOperator::IsUppercase:
    case TOperator::AllNumeric:
    case TOperator::HalfNumeric:
    case TOperator::FirstCharNumeric:
    case TOperator::ThreeSpaces:
        return true;
    default:
        return false;
    }
}

// "<text> - MailBox #<n>" split into its parts; false for any other form.
bool ParseMailboxCondition(const std::string& MatchText, std::string& Text, int& Slot)
{
    static constexpr std::string_view Marker = " - MailBox #";
    const std::size_t At = MatchText.rfind(Marker);
    if (At == std::string::npos)
        return false;
    const char* First = MatchText.data() + At + Marker.size();
    const char* Last = MatchText.data() + MatchText.size();
    if (First == Last)
        return false;
    const auto [End, Error] = std::from_chars(First, Last, Slot);
    if (Error != std::errc() || End != Last)
        return false;
    Text = MatchText.substr(0, At);
    return true;
}

// Share test of the non-English rule: control characters and those beyond ASCII against the
// range. A text is counted in characters, not bytes: a UTF-8 character is one however many
// bytes it takes, and a byte that forms none is one (a text in a single-byte code page).
bool NonAsciiShare(std::string_view Part, int Range)
{
    // Printable ASCII alone, as nearly every text is, counts nothing.
    if (std::all_of(Part.begin(), Part.end(), [](char C) {
            const auto Byte = static_cast<unsigned char>(C);
            return Byte >= 32 && Byte < 128;
        }))
        return false;
    const std::string Text(Part);
    long long Count = 0, Length = 0;
    for (std::size_t I = 0; I < Text.size(); ++Length) {
        char32_t Code = 0;
        if (!DecodeUtf8At(Text, I, Code))
            Code = static_cast<unsigned char>(Text[I++]);
        if (Code < 32 || Code >= 128)
            ++Count;
    }
    if (Count == 0)
        return false;
    const long long Percent = Count * 100 / Length;
    switch (Range) {
    case 1:
        return Percent >= 33;
    case 2:
        return Percent >= 50;
    case 3:
        return Percent >= 66;
    default:
        return true;
    }
}

const char* NonAsciiCondition(int Range)
{
    switch (Range) {
    case 1:
        return "contains at least one third (%33)";
    case 2:
        return "contains at least one half (%50)";
    case 3:
        return "contains at least two thirds (%66)";
    default:
        return "contains one or more";
    }
}

// Which cells a grid's copy holds, as bits by column, and where its operator, target, match,
// case and delete cells are (-1: none).
struct TRowLayout {
    unsigned Columns;
    int OperatorCol, TargetCol, MatchCol, CaseCol, DeleteCol;
};

constexpr TRowLayout ExceptLayout{0b1001111, 1, 0, 2, 3, -1};
constexpr TRowLayout SubjectLayout{0b11110, 1, -1, 2, 3, 4};
constexpr TRowLayout FromLayout{0b11110, 2, 1, 3, -1, 4};
constexpr TRowLayout HeaderLayout{0b11110, 1, -1, 2, 3, 4};

// One rule row as copied: its cells, its operator and target as read once, and its match text
// folded, so that a case-insensitive test compares folded message texts against it as it is.
struct TRuleRow {
    std::string_view Cells[7];
    std::string_view Folded;
    TOperator Op = TOperator::Other;
    TTarget Target = TTarget::None;
    bool CaseSensitive = false;
    bool Deletes = false;
};

// Which rows of a list a message can match. The rows whose test the index cannot narrow (the
// operators without match text, and the row that ends a scan) are always candidates; the
// others are found through the message's texts, one index per kind of text.
struct TGridIndex {
    bool Built = false;
    TRowSet Always;
    std::vector<TTextIndex> Texts;
    // Whether rows are found through the header lines (TLineIndex).
    bool Lines = false;
    // The white list's rows on one named header field, by that name.
    std::vector<std::pair<std::string, TTextIndex>> Fields;
};

// A rule list's rows 1.. as copied. The copy is kept from one message to the next as long as
// the list's version stays the same (no two lists ever share one); counting a hit writes a
// column the copy does not hold, so the hit count carries the copy over to the new version.
struct TGridRows {
    std::uint64_t Version = 0;
    // Which copy this is: a new number at every copy, none shared by two copies.
    std::uint64_t Generation = 0;
    std::vector<std::array<std::string, 8>> Texts; // the cells, then the folded match
    std::vector<TRuleRow> Rows;
    TGridIndex Index;   // made from the copy on first need
    TRowSet Candidates; // the current message's
};

const std::vector<TRuleRow>& CurrentRows(const TRuleList& List, TGridRows& Copy,
                                         const TRowLayout& Layout)
{
    if (Copy.Version == List.Version())
        return Copy.Rows;
    static std::uint64_t Copies = 0;
    Copy.Version = List.Version();
    Copy.Generation = ++Copies;
    Copy.Index = TGridIndex{};
    const int Count = List.RowCount();
    const std::size_t Size = Count > 1 ? static_cast<std::size_t>(Count - 1) : 0;
    // Every text is in place before a view is taken of it: growing the vector moves them.
    Copy.Texts.clear();
    Copy.Texts.resize(Size);
    Copy.Rows.assign(Size, TRuleRow{});
    for (std::size_t I = 0; I < Size; ++I) {
        std::array<std::string, 8>& Texts = Copy.Texts[I];
        TRuleRow& R = Copy.Rows[I];
        for (int Col = 0; Col < 7; ++Col)
            if (Layout.Columns & (1u << Col)) {
                Texts[Col] = List.Cell(Col, static_cast<int>(I) + 1);
                R.Cells[Col] = Texts[Col];
            }
        FoldText(Texts[Layout.MatchCol], Texts[7]);
        R.Folded = Texts[7];
        R.Op = OperatorOf(R.Cells[Layout.OperatorCol]);
        if (Layout.TargetCol >= 0)
            R.Target = TargetOf(R.Cells[Layout.TargetCol]);
        R.CaseSensitive = Layout.CaseCol >= 0 && R.Cells[Layout.CaseCol] == "Yes";
        R.Deletes = Layout.DeleteCol >= 0 && R.Cells[Layout.DeleteCol] == "Yes";
    }
    return Copy.Rows;
}

// Row I under its operator, when that is one of the five that compare with the match text;
// a row with another operator never matches through MatchOperator, so it is left out.
void IndexOperator(TTextIndex& Index, int I, const TRuleRow& R)
{
    switch (R.Op) {
    case TOperator::Contains:
        Index.Add(I, TMatchKind::Contains, R.Folded);
        break;
    case TOperator::WholeWord:
        // A whole word occurs in the text; a blank one never matches.
        if (!IsBlankText(R.Folded))
            Index.Add(I, TMatchKind::Contains, R.Folded);
        break;
    case TOperator::Equals:
        Index.Add(I, TMatchKind::Equals, R.Folded);
        break;
    case TOperator::EndsWith:
        Index.Add(I, TMatchKind::EndsWith, R.Folded);
        break;
    case TOperator::StartsWith:
        Index.Add(I, TMatchKind::StartsWith, R.Folded);
        break;
    default:
        break;
    }
}

void StartIndex(TGridIndex& Index, std::size_t Rows, std::size_t Texts)
{
    Index.Always.Reset(static_cast<int>(Rows));
    Index.Texts.assign(Texts, TTextIndex{});
}

void FinishIndex(TGridIndex& Index)
{
    for (TTextIndex& Text : Index.Texts)
        Text.Build();
    for (auto& Field : Index.Fields)
        Field.second.Build();
    Index.Built = true;
}

// Subject texts: 0 the subject.
void IndexSubjectRows(const std::vector<TRuleRow>& Rows, TGridIndex& Index)
{
    StartIndex(Index, Rows.size(), 1);
    for (std::size_t I = 0; I < Rows.size(); ++I) {
        const TRuleRow& R = Rows[I];
        const int Row = static_cast<int>(I);
        if (R.Cells[1].empty()) {
            Index.Always.Add(Row); // the scan ends here
            break;
        }
        if (R.Op == TOperator::IsBlank || R.Op == TOperator::IsUppercase ||
            R.Op == TOperator::ThreeSpaces)
            Index.Always.Add(Row);
        else
            IndexOperator(Index.Texts[0], Row, R);
    }
    FinishIndex(Index);
}

// Sender texts: 0 the address, 1 the real name, 2 the domain.
void IndexSenderRows(const std::vector<TRuleRow>& Rows, TGridIndex& Index)
{
    StartIndex(Index, Rows.size(), 3);
    for (std::size_t I = 0; I < Rows.size(); ++I) {
        const TRuleRow& R = Rows[I];
        const int Row = static_cast<int>(I);
        if (R.Target == TTarget::None) {
            Index.Always.Add(Row);
            break;
        }
        std::size_t Text;
        switch (R.Target) {
        case TTarget::Address:
            Text = 0;
            break;
        case TTarget::RealName:
            Text = 1;
            break;
        case TTarget::Domain:
            Text = 2;
            break;
        default:
            continue; // never tested
        }
        switch (R.Op) {
        case TOperator::IsBlank:
        case TOperator::IsUppercase:
        case TOperator::AllNumeric:
        case TOperator::HalfNumeric:
        case TOperator::FirstCharNumeric:
            Index.Always.Add(Row);
            break;
        default:
            IndexOperator(Index.Texts[Text], Row, R);
            break;
        }
    }
    FinishIndex(Index);
}

// Header rows up to the one that ends the scan: whether each is tested on the header lines.
template <typename TEach>
void ForHeaderRows(const std::vector<TRuleRow>& Rows, TEach&& Each)
{
    for (std::size_t I = 0; I < Rows.size(); ++I) {
        const TRuleRow& R = Rows[I];
        const bool Ends = R.Cells[1].empty();
        Each(static_cast<int>(I), R,
             !Ends && R.Op != TOperator::ToDoesNotContain && R.Op != TOperator::Sender);
        if (Ends)
            break;
    }
}

// Header rows: those tested on the lines are found through the header lines' index.
void IndexHeaderRows(const std::vector<TRuleRow>& Rows, TGridIndex& Index)
{
    StartIndex(Index, Rows.size(), 0);
    Index.Lines = true;
    ForHeaderRows(Rows, [&Index](int Row, const TRuleRow&, bool OnLines) {
        if (!OnLines)
            Index.Always.Add(Row);
    });
    FinishIndex(Index);
}

// White-list texts: 0 the address, 1 the real name, 2 the subject; and the value of each named
// field. The rows on any header line are found through the header lines' index.
void IndexExceptRows(const std::vector<TRuleRow>& Rows, TGridIndex& Index)
{
    StartIndex(Index, Rows.size(), 3);
    std::unordered_map<std::string_view, std::size_t> FieldAt;
    for (std::size_t I = 0; I < Rows.size(); ++I) {
        const TRuleRow& R = Rows[I];
        const int Row = static_cast<int>(I);
        switch (R.Target) {
        case TTarget::None:
            break;
        case TTarget::Domain:
            Index.Texts[0].Add(Row, TMatchKind::EndsWith, R.Folded);
            break;
        case TTarget::Address:
            Index.Texts[0].Add(Row, TMatchKind::StartsWith, R.Folded);
            break;
        case TTarget::RealName:
            Index.Texts[1].Add(Row, TMatchKind::StartsWith, R.Folded);
            break;
        case TTarget::Subject:
            IndexOperator(Index.Texts[2], Row, R);
            break;
        case TTarget::AnyHeader:
            Index.Lines = true;
            break;
        case TTarget::Field: {
            const auto [At, New] = FieldAt.emplace(R.Cells[0], Index.Fields.size());
            if (New)
                Index.Fields.emplace_back(std::string(R.Cells[0]), TTextIndex{});
            IndexOperator(Index.Fields[At->second].second, Row, R);
            break;
        }
        }
    }
    FinishIndex(Index);
}

// The header lines' index of the two lists that test them, so that each line is scanned once
// for both: the white list's "Any Header" rows as rows 0 on, the header rows from HeaderBase
// on (a multiple of 64: each list's part is whole words of a row set). Made from the copies of
// the lists of these generations.
struct TLineIndex {
    bool Built = false;
    std::uint64_t Except = 0, Header = 0;
    int HeaderBase = 0, Count = 0;
    TTextIndex Index;
};

void IndexLineRows(const TGridRows& Except, const TGridRows& Header, TLineIndex& Lines)
{
    Lines.Index = TTextIndex{};
    for (std::size_t I = 0; I < Except.Rows.size(); ++I)
        if (Except.Rows[I].Target == TTarget::AnyHeader)
            IndexOperator(Lines.Index, static_cast<int>(I), Except.Rows[I]);
    const int Base = static_cast<int>((Except.Rows.size() + 63) / 64 * 64);
    ForHeaderRows(Header.Rows, [&Lines, Base](int Row, const TRuleRow& R, bool OnLines) {
        if (OnLines)
            IndexOperator(Lines.Index, Base + Row, R);
    });
    Lines.Index.Build();
    Lines.HeaderBase = Base;
    Lines.Count = Base + static_cast<int>(Header.Rows.size());
    Lines.Except = Except.Generation;
    Lines.Header = Header.Generation;
    Lines.Built = true;
}

// Starts the candidates of a message: the rows the index cannot rule out, or every row when
// the index is not used. True when the caller is to add what the index finds.
bool StartCandidates(TGridRows& Copy, bool UseIndex,
                     void (*Make)(const std::vector<TRuleRow>&, TGridIndex&))
{
    if (!UseIndex) {
        Copy.Candidates.Fill(static_cast<int>(Copy.Rows.size()));
        return false;
    }
    if (!Copy.Index.Built)
        Make(Copy.Rows, Copy.Index);
    Copy.Candidates.Assign(Copy.Index.Always);
    return true;
}

// A row's verdict shown. Only its state index sets the state the message list shows, and the
// list vetoes no change of state: a row given the verdict it shows needs no message to it (the
// judging of every row at the end of a listing mostly gives the same verdicts again).
void SetVerdict(TListItem* Item, int State)
{
    if (Item->StateIndex() != State)
        Item->SetStateIndex(State);
}

// MatchOperator of a row against a message text given as it is and folded.
bool MatchRow(std::string_view Text, std::string_view FoldedText, const TRuleRow& R, int MatchCol)
{
    return R.CaseSensitive ? MatchOperator(R.Op, Text, R.Cells[MatchCol], true)
                           : MatchOperator(R.Op, FoldedText, R.Folded, true);
}

} // namespace

// The header lines of the message being judged, as received and folded: while a row is being
// judged they are read once for the white list and the header rules together.
struct TMessageLines {
    // A header field's value as the headers give it, and its address and name once split.
    struct TField {
        std::string Name, Folded;
        bool Split = false;
        bool FoldedDone = false; // Folded is made on first need: most rules read the value
        // The texts are the field's own, or those of the row being judged that the field was
        // taken from (TakePrimedFields), where the caller keeps them.
        std::string OwnValue, OwnAddress, OwnRealName;
        const std::string *PrimedValue = nullptr, *PrimedAddress = nullptr,
                          *PrimedRealName = nullptr;
        const std::string& Value() const { return PrimedValue ? *PrimedValue : OwnValue; }
        const std::string& Address() const { return PrimedAddress ? *PrimedAddress : OwnAddress; }
        const std::string& RealName() const
        {
            return PrimedRealName ? *PrimedRealName : OwnRealName;
        }
    };
    bool Judging = false;
    bool Read = false;
    int Index = -1;
    const ZevHeaders* Headers = nullptr;
    // The lines where the headers hold them: a row's judging changes none of them.
    std::vector<std::string_view> Lines;
    // The lines folded, made on first need (FoldedLines): the rule index reads the lines as
    // they are, so only a row tested on them needs them folded.
    std::vector<std::string> Folded;
    bool FoldedMade = false;
    // The rows of the header lines' index that the lines are candidates to, found on first need.
    TRowSet LineRows;
    bool LineRowsFound = false;
    // The fields asked for so far, each looked up once however many rules ask: the first
    // FieldCount of Fields (a deque: a field found stays where it is while others are added).
    // The rest are those of earlier messages, kept so that their strings' room is used again.
    std::deque<TField> Fields;
    std::size_t FieldCount = 0;
    // The Subject and From fields as already read from the header lines of Primed (by the row
    // texts of a message just listed), taken as the first fields when those lines are read
    // next. Set only while that message's row is judged: the texts are the caller's.
    const ZevHeaders* Primed = nullptr;
    const std::string *PrimedSubject = nullptr, *PrimedFrom = nullptr, *PrimedAddress = nullptr,
                      *PrimedRealName = nullptr, *PrimedSize = nullptr;
    const TMessageRowTexts* PrimedTexts = nullptr; // all of the row's texts
};

// The subject, address and real name of the row being judged, each folded once for all the
// rules that read it: the white list, the subject and sender rules and the known list. A text
// is known by the place where the judging keeps it; any other text is folded where it is asked.
struct TRowFolds {
    enum TText { Subject, Address, RealName, Texts };
    std::array<const std::string*, Texts> Of{};
    std::array<std::string, Texts> Folded;
    std::array<bool, Texts> Done{};
    void Start(const std::string& ASubject, const std::string& AAddress,
               const std::string& ARealName)
    {
        Of = {&ASubject, &AAddress, &ARealName};
        Done = {};
    }
    void Stop() { Of = {}; }
    // Text folded: the row's fold, made on first need, or a fold of its own in Spare.
    const std::string& Get(TText Which, const std::string& Text, std::string& Spare)
    {
        if (Of[Which] != &Text) {
            FoldText(Text, Spare);
            return Spare;
        }
        if (!Done[Which]) {
            FoldText(Text, Folded[Which]);
            Done[Which] = true;
        }
        return Folded[Which];
    }
};

// A known-list entry or a key sought in the list, compared as AnsiCompareText compares them:
// plain ASCII texts by their bytes with A to Z taken as a to z, which the lower-cased copies
// made once give at the speed of a byte comparison; any other text through AnsiCompareText.
struct TKnownEntry {
    std::string Text, Lower;
    bool Ascii = true;
    TKnownEntry() = default;
    explicit TKnownEntry(std::string_view AText) { Assign(AText); }
    // The strings' room is used again: a key is sought for every message.
    void Assign(std::string_view AText)
    {
        Text.assign(AText);
        Lower.assign(AText);
        Ascii = true;
        for (char& C : Lower) {
            Ascii = Ascii && static_cast<unsigned char>(C) < 0x80;
            C = C >= 'A' && C <= 'Z' ? static_cast<char>(C + 32) : C;
        }
    }
    int Compare(const TKnownEntry& Other) const
    {
        if (Ascii && Other.Ascii)
            return Lower.compare(Other.Lower);
        return AnsiCompareText(Text, Other.Text);
    }
};

// The size limits as the spam settings gave them at the first message of a judging that had a
// size to compare.
struct TSizeLimits {
    bool SmallerOn = false, SmallerDeletes = false, LargerOn = false, LargerDeletes = false;
    long long Smaller = 0, Larger = 0;
    bool operator==(const TSizeLimits&) const = default;
};

// The steps of judging a row, in the order they run.
enum TJudgeStep {
    jsExcept,
    jsSize,
    jsSubject,
    jsSender,
    jsHeader,
    jsNonAscii,
    jsDomain,
    jsKnown,
    jsSteps
};

// What one step did when it ran: its answer.
struct TStepOutcome {
    bool Ran = false, Hit = false, Delete = false;
};

// A rule hit counted by a step of a judging.
struct TNotedHit {
    int Step;
    TRuleKind Kind;
    int Row;
};

// What judging depends on besides the row's texts and the message's header lines.
struct TJudgeInputs {
    std::array<std::uint64_t, 4> Rules{}; // the generation of each list's copy
    std::uint64_t Known = 0;              // the known list's items version
    bool WhiteOnly = false, NonAsciiOn = false, DomainOn = false, KnownOn = false;
    bool operator==(const TJudgeInputs&) const = default;
};

// What judging one row did, kept so that the judging of every row that follows it in a
// listing gives the row the same outcome (state and hit counts alike) without testing the
// rules again, as long as nothing that judging reads has changed. A row whose judging asked
// the DNS server is judged again: the answer may be another the second time.
//
// A note of an earlier listing gives a message listed again, at the same place, with the same
// header lines and texts, the outcome of that judging: a mailbox is checked again and again.
//
// What giving a row its noted outcome reads comes first, on few cache lines: the judging of
// every row reads the notes of a whole listing, which the caches no longer hold.
struct TJudgedRow {
    bool Kept = false;
    // Noted in an earlier listing, and kept then.
    bool Earlier = false;
    const TListItem* Item = nullptr;
    const ZevHeaders* Headers = nullptr;
    std::uint64_t LinesStamp = 0; // the header lines' as judged
    // The item's texts as judged: its text stamp, or when it had none, the texts themselves
    // (below).
    std::uint64_t TextStamp = 0;
    TJudgeInputs Inputs;
    std::optional<TSizeLimits> Limits; // as the size rule read them, when it did
    int NonAsciiRange = 0;             // as the non-English rule read them, when it ran
    bool NonAsciiDeletes = false;
    int Slot = -1; // the mailbox slot the header rules asked for; -1 when none did
    int Image = vsWhiteFirst;
    std::array<TStepOutcome, jsSteps> Steps;
    // The rule hits the steps counted, in order: most rows have none.
    std::vector<TNotedHit> Hits;
    // The texts judged, for a note of an earlier listing.
    std::string Subject, Address, RealName, SizeText;
};

struct TfrmMain::TRuleRows {
    TGridRows Except, Subject, From, Header;
    TMessageLines Message;
    // Each row's last single judging outside reasons mode, by row; a judging of every row
    // uses them up.
    std::vector<TJudgedRow> Judged;
    // While a step is noted: where the hits it counts go, and the slot the header rules ask.
    std::vector<TNotedHit>* Hits = nullptr;
    int HitStep = 0;
    int SlotAsked = -1;
    // The known list as copied (entries cut to their compared width, in the list box's order),
    // kept while the list box's items stay the same.
    std::uint64_t KnownVersion = 0;
    std::vector<TKnownEntry> Known;
    TKnownEntry KnownSought; // the key sought last
    // The entries folded (FoldText), when every entry is plain ASCII and the copy is in the
    // order the bisection compares by: the bisection then finds a plain ASCII key exactly when
    // an entry equals it with case ignored, which one look-up of its fold tells.
    std::vector<std::string> KnownFolded;
    TTextSet KnownHashed;
    bool KnownHashOn = false;
    TRowFolds Folds;
    TLineIndex Lines;
    // Read on first need in a judging, forgotten at its end.
    std::optional<TSizeLimits> Limits;
};

namespace {

// The rows a listing's notes take room for at once when the server counts that many or more;
// a large mailbox's listing fits.
constexpr std::size_t RowsNotedAtOnce = 8192;

// A note made ready for a judging to fill, keeping the room its texts and hit lists hold: every
// step not run, no hits. The rest the judging sets when it ends.
TJudgedRow& StartNote(TJudgedRow& Note)
{
    Note.Kept = false;
    Note.Earlier = false;
    Note.Steps.fill(TStepOutcome{});
    Note.Hits.clear();
    return Note;
}

// The limits come from the settings window's fields, which read their text each time they
// are asked.
TSizeLimits ReadSizeLimits(const TfrmOptionsMain* Opts)
{
    TSizeLimits Read;
    Read.SmallerOn = Opts->SmallerOn();
    Read.LargerOn = Opts->LargerOn();
    if (Read.SmallerOn) {
        Read.Smaller = Opts->SmallerLimit();
        Read.SmallerDeletes = Opts->SmallerDeletes();
    }
    if (Read.LargerOn) {
        Read.Larger = Opts->LargerLimit();
        Read.LargerDeletes = Opts->LargerDeletes();
    }
    return Read;
}

// The size limits of the judging that runs: read once per judging, not once per row.
const TSizeLimits& JudgingLimits(TfrmMain::TRuleRows& Rows, const TfrmOptionsMain* Opts)
{
    if (!Rows.Limits)
        Rows.Limits = ReadSizeLimits(Opts);
    return *Rows.Limits;
}

// The rows of the white list and the header rules that the lines ReadLines read last are
// candidates to, found by one scan of the lines for both lists (TLineIndex).
const TRowSet& LineCandidates(TfrmMain::TRuleRows& Rows)
{
    TLineIndex& Lines = Rows.Lines;
    TMessageLines& Message = Rows.Message;
    if (!Lines.Built || Lines.Except != Rows.Except.Generation ||
        Lines.Header != Rows.Header.Generation) {
        IndexLineRows(Rows.Except, Rows.Header, Lines);
        Message.LineRowsFound = false;
    }
    if (!Message.LineRowsFound) {
        Message.LineRows.Reset(Lines.Count);
        for (const std::string_view Line : Message.Lines)
            Lines.Index.CollectFolding(Line, Message.LineRows);
        Message.LineRowsFound = true;
    }
    return Message.LineRows;
}

} // namespace

// A matching row of the subject or sender grid (delete flag in column 4): its reason line and
// hit. True when the scan ends here, at a deleting row outside reasons mode.
static bool CountMatch(TfrmMain* Main, TRuleList& List, int Row, const std::string& Label,
                       bool CaseSensitive, const TRuleRow& R, const TRowLayout& Layout,
                       bool& Result, bool& AnyDelete)
{
    Main->whyAdd(R.Deletes, Label, CaseSensitive,
                 OperatorWithoutText(R.Op) ? std::string() : std::string(R.Cells[Layout.MatchCol]),
                 std::string(R.Cells[Layout.OperatorCol]));
    Main->CountRuleHit(List, Row);
    Result = true;
    AnyDelete = AnyDelete || R.Deletes;
    return R.Deletes && !Main->WhyMode;
}

// The header lines of listed message Index; none when the listing holds no such message.
static const ZevHeaders* HeadersOf(ZevRemotePOP* Pop, int Index)
{
    ZevRemoteInfo* Info = Pop == nullptr ? nullptr : Pop->RemoteInfo();
    if (Info == nullptr || Index < 0 || Index >= Info->GetCount())
        return nullptr;
    return Info->GetItem(Index)->Headers();
}

// The next field of the message, named Name; its other members are the caller's to set. A
// slot mostly gets the name it had at the message before, which is then not copied again.
static TMessageLines::TField& NextField(TMessageLines& Message, std::string_view Name)
{
    if (Message.FieldCount == Message.Fields.size())
        Message.Fields.emplace_back();
    TMessageLines::TField& Field = Message.Fields[Message.FieldCount++];
    if (Field.Name != Name)
        Field.Name = Name;
    return Field;
}

// The lines of message Index, read again unless they are those of the row being judged.
// The primed fields as MessageField gives them: the value is GetFieldValue's, and From's
// address and name are split.
static void TakePrimedFields(TMessageLines& Message)
{
    const auto Next = [&Message](std::string_view Name, const std::string& Value) -> auto&
    {
        TMessageLines::TField& Field = NextField(Message, Name);
        Field.PrimedValue = &Value;
        Field.PrimedAddress = Field.PrimedRealName = nullptr;
        Field.FoldedDone = false;
        Field.Split = false;
        return Field;
    };
    Next("Subject", *Message.PrimedSubject);
    TMessageLines::TField& Sender = Next("From", *Message.PrimedFrom);
    Sender.Split = true;
    Sender.PrimedAddress = Message.PrimedAddress;
    Sender.PrimedRealName = Message.PrimedRealName;
}

static const TMessageLines& ReadLines(TMessageLines& Message, ZevRemotePOP* Pop, int Index)
{
    if (Message.Judging && Message.Read && Message.Index == Index)
        return Message;
    Message.Read = true;
    Message.Index = Index;
    Message.FieldCount = 0;
    Message.Headers = HeadersOf(Pop, Index);
    if (Message.Primed != nullptr && Message.Primed == Message.Headers)
        TakePrimedFields(Message);
    Message.Primed = nullptr;
    const int Count = Message.Headers == nullptr ? 0 : Message.Headers->Count();
    Message.Lines.resize(static_cast<std::size_t>(Count));
    for (int I = 0; I < Count; ++I)
        Message.Lines[static_cast<std::size_t>(I)] = Message.Headers->LineRef(I);
    Message.FoldedMade = false;
    Message.LineRowsFound = false;
    return Message;
}

// The lines ReadLines read last, folded.
static const std::vector<std::string>& FoldedLines(TMessageLines& Message)
{
    if (!Message.FoldedMade) {
        Message.Folded.resize(Message.Lines.size());
        for (std::size_t I = 0; I < Message.Lines.size(); ++I)
            FoldText(Message.Lines[I], Message.Folded[I]);
        Message.FoldedMade = true;
    }
    return Message.Folded;
}

static std::string FieldOf(const ZevHeaders* Headers, const std::string& Name)
{
    return Headers == nullptr ? std::string() : Headers->GetFieldValue(Name);
}

// Field Name of message Index, as FieldOf gives it. While a row is judged each field is looked
// up once for every rule that asks, and a field that no line names is not looked up at all (the
// headers find a field by a line that starts with its name and a colon, case ignored). Outside
// a judging the lines are read again, so a field stays valid until the next look-up only.
static const TMessageLines::TField& MessageField(TMessageLines& Message, ZevRemotePOP* Pop,
                                                 int Index, std::string_view Name)
{
    ReadLines(Message, Pop, Index);
    for (std::size_t I = 0; I < Message.FieldCount; ++I)
        if (Message.Fields[I].Name == Name)
            return Message.Fields[I];
    TMessageLines::TField& Field = NextField(Message, Name);
    Field.OwnValue.clear();
    Field.Folded.clear();
    Field.FoldedDone = true;
    Field.Split = false;
    Field.OwnAddress.clear();
    Field.OwnRealName.clear();
    Field.PrimedValue = Field.PrimedAddress = Field.PrimedRealName = nullptr;
    // The name and one colon, case ignored: the colon found where the name ends spares the
    // comparison of the name with every line.
    std::string_view Bare = Name;
    if (!Bare.empty() && Bare.back() == ':')
        Bare.remove_suffix(1);
    for (const std::string_view Line : Message.Lines)
        if (Line.size() > Bare.size() && Line[Bare.size()] == ':' &&
            TextStartsWith(Line, Bare, false)) {
            Field.OwnValue = FieldOf(Message.Headers, Field.Name);
            Field.FoldedDone = false;
            break;
        }
    return Field;
}

// A field's value folded.
static const std::string& FoldedValue(const TMessageLines::TField& Field)
{
    auto& Mutable = const_cast<TMessageLines::TField&>(Field);
    if (!Mutable.FoldedDone) {
        FoldText(Mutable.Value(), Mutable.Folded);
        Mutable.FoldedDone = true;
    }
    return Field.Folded;
}

// The address and the name of a field's value.
static const TMessageLines::TField& SplitField(const TMessageLines::TField& Field)
{
    auto& Mutable = const_cast<TMessageLines::TField&>(Field);
    if (!Mutable.Split) {
        SplitMailAddress(Mutable.Value(), Mutable.OwnAddress, Mutable.OwnRealName);
        Mutable.Split = true;
    }
    return Field;
}

void TfrmMain::MarkListedRow(int Row, const ZevHeaders* Headers, const TMessageRowTexts& Texts,
                             const std::string& From)
{
    if (!RuleRows)
        RuleRows = std::make_shared<TRuleRows>();
    TMessageLines& Message = RuleRows->Message;
    Message.PrimedSubject = &Texts.Subject;
    Message.PrimedFrom = &From;
    Message.PrimedAddress = &Texts.Address;
    Message.PrimedRealName = &Texts.RealName;
    Message.PrimedSize = &Texts.Size;
    Message.PrimedTexts = &Texts;
    Message.Primed = Headers;
    struct Forget {
        TMessageLines& Message;
        ~Forget() { Message.Primed = nullptr; }
    } const ForgetPrimed{Message};
    MarkForDeletion(Row);
}

void TfrmMain::ForgetJudgedRows()
{
    // Used up, their room kept: the next listing notes its rows into it, so that its texts
    // and hit lists are not freed and made again row by row. A kept one may still serve the
    // same message listed again.
    if (RuleRows)
        for (TJudgedRow& Row : RuleRows->Judged) {
            Row.Earlier = Row.Earlier || Row.Kept;
            Row.Kept = false;
        }
}

void TfrmMain::MarkForDeletion(int Row)
{
    TListItems* Items = ListView1->Items();
    int First = Row, Last = Row;
    if (Row < 0) {
        First = 0;
        Last = Items->Count() - 1;
    }
    const TfrmOptionsMain* Opts = frmOptionsMain;
    if (!RuleRows)
        RuleRows = std::make_shared<TRuleRows>();
    // A single row's judging is noted; the judging of every row uses what was noted.
    const bool Noting = Row >= 0 && !WhyMode && VerdictReuseOn;
    std::vector<TJudgedRow> Judged;
    if (Row < 0 || !VerdictReuseOn)
        Judged.swap(RuleRows->Judged);
    if (WhyMode || !VerdictReuseOn)
        Judged.clear();
    // The size limits are read once per judging, and asked again at the next.
    struct Forget {
        TfrmMain* Main;
        ~Forget()
        {
            Main->RuleRows->Message.Judging = false;
            Main->RuleRows->Limits.reset();
            Main->RuleRows->Hits = nullptr;
            Main->RuleRows->Folds.Stop();
        }
    } const ForgetJudging{this};
    // What the judging depends on, as it stands now; the copy of each rule list made current.
    const auto InputsNow = [this, Opts] {
        TJudgeInputs Inputs;
        TRuleRows& Rows = *RuleRows;
        CurrentRows(Opts->Rules(TRuleKind::Except), Rows.Except, ExceptLayout);
        CurrentRows(Opts->Rules(TRuleKind::Subject), Rows.Subject, SubjectLayout);
        CurrentRows(Opts->Rules(TRuleKind::From), Rows.From, FromLayout);
        CurrentRows(Opts->Rules(TRuleKind::Header), Rows.Header, HeaderLayout);
        Inputs.Rules = {Rows.Except.Generation, Rows.Subject.Generation, Rows.From.Generation,
                        Rows.Header.Generation};
        Inputs.Known = lbKnown->ItemsVersion();
        Inputs.WhiteOnly = Opts->WhiteListOnly();
        Inputs.NonAsciiOn = Opts->NonAsciiOn();
        Inputs.DomainOn = Opts->DomainCheckOn();
        Inputs.KnownOn = Opts->KnownListOn();
        return Inputs;
    };
    // One judging of a row, its steps given by Step(step, delete) -> hit; an exception's step
    // sets Image.
    const auto Judge = [this](const TListItem* Item, const int& Image, const TJudgeInputs& Inputs,
                              auto&& Step) {
        bool Delete = false;
        if (Step(jsExcept, Delete))
            return Image;
        if (Inputs.WhiteOnly) {
            whyAdd(true, "Sender", false, "white list (exceptions)", "not on");
            return vsDelete;
        }
        int State = Item->StateIndex();
        if (Step(jsSize, Delete))
            State = Delete ? vsDelete : vsQuestion;
        const auto Apply = [&State](bool Deletes) {
            if (Deletes)
                State = vsDelete;
            else if (State != vsDelete)
                State = vsQuestion;
        };
        const auto Open = [this, &State] { return State != vsDelete || WhyMode; };
        for (const TJudgeStep S : {jsSubject, jsSender, jsHeader})
            if (Open() && Step(S, Delete))
                Apply(Delete);
        if (Open() && Inputs.NonAsciiOn && Step(jsNonAscii, Delete))
            Apply(Delete);
        if (Open() && Inputs.DomainOn && Step(jsDomain, Delete))
            Apply(Delete);
        if (Open() && Inputs.KnownOn && Step(jsKnown, Delete) && State != vsDelete)
            State = vsKnown;
        return State;
    };
    // Gives row R what its noted judging gave it, when nothing that judging read has changed:
    // its texts, its header lines, the rules and settings, and every step the judging runs now
    // ran then. The texts are compared where the row holds them.
    const auto ReuseNoted = [&](const TJudgedRow& Kept, TListItem* Item, int R,
                                const TJudgeInputs& Inputs, const TMessageRowTexts* Texts) {
        const TStrings* Subs = Item->SubItems();
        const auto* Lines =
            typeid(*Subs) == typeid(TStringList) ? static_cast<const TStringList*>(Subs) : nullptr;
        const auto SameSub = [Subs, Lines](int I, const std::string& Noted) {
            if (I >= Subs->Count())
                return Noted.empty();
            return Lines != nullptr ? Lines->LineRef(I) == Noted : Subs->Strings(I) == Noted;
        };
        const auto SameTexts = [&] {
            // A note of an earlier listing: the texts the listing gives the row now.
            if (Texts != nullptr)
                return Kept.Subject == Texts->Subject && Kept.Address == Texts->Address &&
                       Kept.RealName == Texts->RealName && Kept.SizeText == Texts->Size;
            if (Kept.TextStamp != 0)
                return Kept.TextStamp == Item->TextStamp();
            return Kept.Subject == Item->Caption() && SameSub(0, Kept.Address) &&
                   SameSub(1, Kept.RealName) && SameSub(2, Kept.SizeText);
        };
        const ZevHeaders* Headers = HeadersOf(msRemotePOP1, R);
        bool Same =
            (Texts != nullptr || Kept.Item == Item) && Kept.Headers == Headers &&
            (Headers == nullptr || Kept.LinesStamp == Headers->LinesStamp()) && SameTexts() &&
            Kept.Inputs == Inputs &&
            (!Kept.Limits || *Kept.Limits == JudgingLimits(*RuleRows, Opts)) &&
            (!Kept.Steps[jsNonAscii].Ran || (Kept.NonAsciiRange == Opts->NonAsciiRange() &&
                                             Kept.NonAsciiDeletes == Opts->NonAsciiDeletes())) &&
            (Kept.Slot < 0 || Kept.Slot == serverToIndex());
        // Every step this judging runs must have run in the noted one.
        if (Same)
            Judge(Item, Kept.Image, Inputs, [&](int S, bool& Delete) {
                Same = Same && Kept.Steps[S].Ran;
                Delete = Kept.Steps[S].Delete;
                return Kept.Steps[S].Hit;
            });
        if (!Same)
            return false;
        SetVerdict(Item, Judge(Item, Kept.Image, Inputs, [&](int S, bool& Delete) {
                       const TStepOutcome& Outcome = Kept.Steps[S];
                       for (const TNotedHit& Hit : Kept.Hits)
                           if (Hit.Step == S) {
                               TRuleList List = frmOptionsMain->Rules(Hit.Kind);
                               CountRuleHit(List, Hit.Row);
                           }
                       if (S == jsNonAscii && Outcome.Hit)
                           frmOptionsMain->bumpNonAscii();
                       Delete = Outcome.Delete;
                       return Outcome.Hit;
                   }));
        return true;
    };
    // The note of row R among the kept ones. Room for the listing's every row is taken at once:
    // the notes are large, and growing by doubling would move them all again and again. The
    // count is only the server's word, which a server without ids can make anything: past a
    // large mailbox's rows, room grows by doubling with the rows that came. A listing notes its
    // rows in order: each comes at the end, or in place of a used-up note.
    const auto NoteAt = [this](int R) -> TJudgedRow& {
        std::vector<TJudgedRow>& Kept = RuleRows->Judged;
        const auto At = static_cast<std::size_t>(R);
        if (Kept.capacity() <= At) {
            const auto Claimed =
                static_cast<std::size_t>(std::max(0, msRemotePOP1->MessageCount()));
            Kept.reserve(std::max(
                At + 1, std::min(Claimed, std::max(RowsNotedAtOnce, 2 * Kept.capacity()))));
        }
        if (Kept.size() <= At)
            Kept.resize(At + 1);
        return Kept[At];
    };
    // Read again only after a row whose judging ran: a domain look-up handles messages while it
    // waits, and what they do may change the rules. Giving a row its noted outcome changes none
    // of them (a counted hit keeps the copies of the rules current).
    std::optional<TJudgeInputs> Current;
    for (int R = First; R <= Last && R < Items->Count(); ++R) {
        TListItem* Item = Items->Item(R);
        if (!Current)
            Current = InputsNow();
        const TJudgeInputs Inputs = *Current;
        if (static_cast<std::size_t>(R) < Judged.size() && Judged[R].Kept &&
            ReuseNoted(Judged[R], Item, R, Inputs, nullptr))
            continue;
        // The message listed again: the note of its earlier judging, made current.
        if (Noting && Row >= 0 && RuleRows->Message.Primed != nullptr &&
            RuleRows->Message.PrimedTexts != nullptr &&
            RuleRows->Message.Primed == HeadersOf(msRemotePOP1, R) &&
            static_cast<std::size_t>(R) < RuleRows->Judged.size() && RuleRows->Judged[R].Earlier &&
            ReuseNoted(RuleRows->Judged[R], Item, R, Inputs, RuleRows->Message.PrimedTexts)) {
            TJudgedRow& Note = RuleRows->Judged[R];
            Note.Earlier = false;
            Note.Kept = true;
            Note.Item = Item;
            Note.TextStamp = Item->TextStamp();
            continue;
        }
        Current.reset();

        const TStrings* Subs = Item->SubItems();
        const auto Sub = [Subs](int I) {
            return I < Subs->Count() ? Subs->Strings(I) : std::string();
        };
        TMessageLines& Message = RuleRows->Message;
        Message.Judging = true;
        Message.Read = false;
        int Image = vsWhiteFirst;

        // The row's texts: those the listing made it from while it adds the row (the caller
        // keeps them as they are), else copies, as a domain look-up handles messages while it
        // waits and the row may change.
        const bool Primed = Row >= 0 && Message.Primed != nullptr &&
                            Message.PrimedSize != nullptr &&
                            Message.Primed == HeadersOf(msRemotePOP1, R);
        // The stamp of the texts judged, read with them: a domain look-up handles messages
        // while it waits, which may change the row's texts before the note is written.
        const std::uint64_t StampJudged = Item->TextStamp();
        std::string Copies[4];
        if (!Primed) {
            Copies[0] = Sub(0);
            Copies[1] = Sub(1);
            Copies[2] = Item->Caption();
            Copies[3] = Sub(2);
        }
        const std::string& Address = Primed ? *Message.PrimedAddress : Copies[0];
        const std::string& RealName = Primed ? *Message.PrimedRealName : Copies[1];
        const std::string& Subject = Primed ? *Message.PrimedSubject : Copies[2];
        const std::string& SizeText = Primed ? *Message.PrimedSize : Copies[3];
        // Noted in its place among the notes, in the room of the used-up note there. When the
        // domain rule may run, noted apart and kept at the end instead: a domain look-up handles
        // messages while it waits, and a judging they start notes its own row (the notes may
        // move).
        TJudgedRow Apart;
        TJudgedRow* Note = nullptr;
        if (Noting && Inputs.DomainOn)
            Note = &Apart;
        else if (Noting)
            Note = &StartNote(NoteAt(R));
        RuleRows->SlotAsked = -1;
        RuleRows->Folds.Start(Subject, Address, RealName);
        const int State = Judge(Item, Image, Inputs, [&](int S, bool& Delete) {
            TStepOutcome* Outcome = Note == nullptr ? nullptr : &Note->Steps[S];
            if (Outcome != nullptr) {
                Outcome->Ran = true;
                RuleRows->Hits = &Note->Hits;
                RuleRows->HitStep = S;
            }
            bool Hit = false;
            switch (S) {
            case jsExcept:
                Hit = qIsInException(R, Subject, Address, RealName, Image);
                break;
            case jsSize:
                Hit = tooBigSmall(SizeText, Delete);
                break;
            case jsSubject:
                Hit = qMarkThisSubject(Subject, Delete);
                break;
            case jsSender:
                Hit = qmarkThisSender(Address, RealName, Delete);
                break;
            case jsHeader:
                Hit = qMarkThisHeader(R, Delete);
                break;
            case jsNonAscii:
                Hit = CheckNonAscii(R, Delete);
                break;
            case jsDomain:
                Hit = CheckDomain(R, Delete);
                break;
            case jsKnown: {
                std::string Kind, Matched;
                Hit = isInKnownList(Address, Kind, Matched);
                if (Hit)
                    whyAdd(true, Kind, false, "",
                           "\"" + Matched +
                               "\" is on the KNOWN SPAMMER BLACKLIST (you may edit if this is in "
                               "error)");
                break;
            }
            }
            RuleRows->Hits = nullptr;
            if (Outcome != nullptr) {
                Outcome->Hit = Hit;
                Outcome->Delete = Delete;
            }
            return Hit;
        });
        RuleRows->Folds.Stop();
        SetVerdict(Item, State);
        if (Note != nullptr) {
            // As read before the judging: an edit made while it ran makes a new copy of the
            // list, which the noted inputs do not match.
            Note->Inputs = Inputs;
            Note->Kept = !Note->Steps[jsDomain].Ran;
            Note->Item = Item;
            Note->Headers = HeadersOf(msRemotePOP1, R);
            Note->LinesStamp = Note->Headers == nullptr ? 0 : Note->Headers->LinesStamp();
            // The texts judged are the item's: those it was filled with, or copies of its own.
            Note->TextStamp = StampJudged;
            Note->Subject = Subject;
            Note->Address = Address;
            Note->RealName = RealName;
            Note->SizeText = SizeText;
            Note->Limits = RuleRows->Limits;
            if (Note->Steps[jsNonAscii].Ran) {
                Note->NonAsciiRange = Opts->NonAsciiRange();
                Note->NonAsciiDeletes = Opts->NonAsciiDeletes();
            }
            Note->Slot = RuleRows->SlotAsked;
            Note->Image = Image;
            // (Moved: the note made its own room, which a copy would only add to.)
            if (Note == &Apart)
                NoteAt(R) = std::move(Apart);
        }
    }
    // The notes used up here keep their room for the next listing, unless a judging that ran
    // meanwhile noted rows of its own.
    if (Row < 0 && RuleRows->Judged.empty()) {
        for (TJudgedRow& Used : Judged) {
            Used.Earlier = Used.Earlier || Used.Kept;
            Used.Kept = false;
        }
        Judged.swap(RuleRows->Judged);
    }
}

void TfrmMain::ResetDomainLookups()
{
    DomainLookupsStopped = false;
    std::string Server = DefaultDNSAddress();
    Word Port = 53;
    if (const std::size_t Colon = Server.rfind(':'); Colon != std::string::npos) {
        int Parsed = 0;
        const char* First = Server.data() + Colon + 1;
        const char* Last = Server.data() + Server.size();
        const auto [End, Error] = std::from_chars(First, Last, Parsed);
        if (Error == std::errc() && End == Last && Parsed > 0 && Parsed <= 65535)
            Port = static_cast<Word>(Parsed);
        Server.erase(Colon);
    }
    MXResolver->SetDNSAddress(Server);
    MXResolver->SetPort(Port);
    MXResolver->SetTimeOut(DomainLookupSeconds);
}

bool TfrmMain::qIsInException(int MessageIndex, const std::string& Subject,
                              const std::string& Address, const std::string& RealName,
                              int& ImageIndex)
{
    TRuleList Rules = frmOptionsMain->Rules(TRuleKind::Except);
    // The header lines and field values are read once per message, not once per row.
    bool HeadersRead = false;
    static const std::vector<std::string_view> NoLines;
    const std::vector<std::string_view>* Lines = &NoLines;
    const auto ReadHeaders = [&] {
        if (HeadersRead)
            return;
        HeadersRead = true;
        Lines = &ReadLines(RuleRows->Message, msRemotePOP1, MessageIndex).Lines;
    };
    const auto Field = [&](std::string_view Name) -> const TMessageLines::TField& {
        return MessageField(RuleRows->Message, msRemotePOP1, MessageIndex, Name);
    };
    // The message's own texts folded on first need, once for every rule that reads them.
    TRowFolds& Folds = RuleRows->Folds;
    std::string Spare[TRowFolds::Texts];
    const auto FoldedSubject = [&]() -> const std::string& {
        return Folds.Get(TRowFolds::Subject, Subject, Spare[TRowFolds::Subject]);
    };
    const auto FoldedAddress = [&]() -> const std::string& {
        return Folds.Get(TRowFolds::Address, Address, Spare[TRowFolds::Address]);
    };
    const auto FoldedRealName = [&]() -> const std::string& {
        return Folds.Get(TRowFolds::RealName, RealName, Spare[TRowFolds::RealName]);
    };
    TGridRows& Copy = RuleRows->Except;
    const std::vector<TRuleRow>& Rows = CurrentRows(Rules, Copy, ExceptLayout);
    if (StartCandidates(Copy, RuleIndexOn, IndexExceptRows)) {
        const TGridIndex& Index = Copy.Index;
        if (!Index.Texts[0].Empty())
            Index.Texts[0].Collect(FoldedAddress(), Copy.Candidates);
        if (!Index.Texts[1].Empty())
            Index.Texts[1].Collect(FoldedRealName(), Copy.Candidates);
        if (!Index.Texts[2].Empty())
            Index.Texts[2].Collect(FoldedSubject(), Copy.Candidates);
        if (Index.Lines || !Index.Fields.empty())
            ReadHeaders();
        if (Index.Lines)
            Copy.Candidates.AddFrom(LineCandidates(*RuleRows), 0);
        for (const auto& [Name, FieldIndex] : Index.Fields)
            FieldIndex.CollectFolding(Field(Name).Value(), Copy.Candidates);
    }
    for (int Next = Copy.Candidates.First(); Next >= 0; Next = Copy.Candidates.Next(Next + 1)) {
        const auto I = static_cast<std::size_t>(Next);
        const TRuleRow& R = Rows[I];
        const std::string_view Target = R.Cells[0];
        const bool Plain = R.Target == TTarget::Domain || R.Target == TTarget::Address ||
                           R.Target == TTarget::RealName;
        const std::string_view* HitLine = nullptr;
        const TMessageLines::TField* HitField = nullptr;
        bool Hit = false;
        switch (R.Target) {
        case TTarget::None:
            continue;
        case TTarget::Domain:
        case TTarget::Address:
        case TTarget::RealName:
            if (R.Target == TTarget::Domain)
                Hit = TextEndsWith(FoldedAddress(), R.Folded, true);
            else
                Hit = TextStartsWith(R.Target == TTarget::RealName ? FoldedRealName()
                                                                   : FoldedAddress(),
                                     R.Folded, true);
            break;
        case TTarget::Subject:
            Hit = MatchRow(Subject, FoldedSubject(), R, 2);
            break;
        case TTarget::AnyHeader: {
            ReadHeaders();
            const std::vector<std::string>& Folded = FoldedLines(RuleRows->Message);
            for (std::size_t L = 0; L < Lines->size() && !Hit; ++L)
                if (MatchRow((*Lines)[L], Folded[L], R, 2)) {
                    Hit = true;
                    HitLine = &(*Lines)[L];
                }
            break;
        }
        case TTarget::Field:
            ReadHeaders();
            HitField = &Field(Target);
            Hit = MatchRow(HitField->Value(), FoldedValue(*HitField), R, 2);
            break;
        }
        if (!Hit)
            continue;
        std::string Label(Target);
        if (HitLine != nullptr) {
            Label += ' ';
            Label += *HitLine;
        } else if (HitField != nullptr)
            Label += " " + HitField->Value();
        const std::string Condition = Plain ? std::string("Equals") : std::string(R.Cells[1]);
        // An image cell that is not a white-list picture gives the plain white-list verdict:
        // any other number would turn a white-listed message into a deletion or a question.
        ImageIndex = vsWhiteFirst;
        const std::string_view ImageCell = R.Cells[6];
        int Parsed = 0;
        const auto [End, Error] =
            std::from_chars(ImageCell.data(), ImageCell.data() + ImageCell.size(), Parsed);
        if (Error == std::errc() && End == ImageCell.data() + ImageCell.size() &&
            Parsed >= vsWhiteFirst && Parsed <= vsWhiteLast)
            ImageIndex = Parsed;
        whyExcept(Label, Plain ? false : R.CaseSensitive, std::string(R.Cells[2]), Condition);
        CountRuleHit(Rules, static_cast<int>(I) + 1);
        return true;
    }
    return false;
}

bool TfrmMain::tooBigSmall(const std::string& SizeText, bool& Delete)
{
    long long Size = 0;
    const auto [End, Error] =
        std::from_chars(SizeText.data(), SizeText.data() + SizeText.size(), Size);
    if (SizeText.empty() || Error != std::errc() || End != SizeText.data() + SizeText.size())
        return false;
    if (!RuleRows)
        RuleRows = std::make_shared<TRuleRows>();
    TSizeLimits Read;
    const TSizeLimits& Limits = RuleRows->Message.Judging ? JudgingLimits(*RuleRows, frmOptionsMain)
                                                          : (Read = ReadSizeLimits(frmOptionsMain));
    if (Limits.SmallerOn && Size < Limits.Smaller) {
        Delete = Limits.SmallerDeletes;
        whyAdd(Delete, "Size", false, std::to_string(Limits.Smaller), "smaller than");
        return true;
    }
    if (Limits.LargerOn && Size > Limits.Larger) {
        Delete = Limits.LargerDeletes;
        whyAdd(Delete, "Size", false, std::to_string(Limits.Larger), "larger than");
        return true;
    }
    return false;
}

bool TfrmMain::qMarkThisSubject(const std::string& Subject, bool& Delete)
{
    TRuleList Rules = frmOptionsMain->Rules(TRuleKind::Subject);
    bool Result = false, AnyDelete = false;
    const bool Blank = IsBlankText(Subject);
    std::string Spare;
    const std::string& FoldedSubject = RuleRows->Folds.Get(TRowFolds::Subject, Subject, Spare);
    TGridRows& Copy = RuleRows->Subject;
    const std::vector<TRuleRow>& Rows = CurrentRows(Rules, Copy, SubjectLayout);
    if (StartCandidates(Copy, RuleIndexOn, IndexSubjectRows))
        Copy.Index.Texts[0].Collect(FoldedSubject, Copy.Candidates);
    for (int Next = Copy.Candidates.First(); Next >= 0; Next = Copy.Candidates.Next(Next + 1)) {
        const auto I = static_cast<std::size_t>(Next);
        const TRuleRow& R = Rows[I];
        if (R.Cells[1].empty())
            break;
        bool Hit;
        if (R.Op == TOperator::IsBlank)
            Hit = Blank;
        else if (R.Op == TOperator::IsUppercase)
            Hit = !Blank && HasNoLowerLetter(Subject);
        else if (R.Op == TOperator::ThreeSpaces)
            Hit = !Blank && Subject.find("   ") != std::string::npos;
        else
            Hit = MatchRow(Subject, FoldedSubject, R, 2);
        if (!Hit)
            continue;
        if (CountMatch(this, Rules, static_cast<int>(I) + 1, "Subject", R.CaseSensitive, R,
                       SubjectLayout, Result, AnyDelete))
            break;
    }
    Delete = AnyDelete;
    return Result;
}

bool TfrmMain::qmarkThisSender(const std::string& Address, const std::string& RealName,
                               bool& Delete)
{
    TRuleList Rules = frmOptionsMain->Rules(TRuleKind::From);
    bool Result = false, AnyDelete = false;
    // Parts of the address as they are in it: no copies.
    const std::string_view Domain =
        Address.find('@') != std::string::npos ? MailDomainOf(Address) : Address;
    const std::string_view Mailbox = std::string_view(Address).substr(0, Address.find('@'));
    std::string SpareAddress, SpareRealName;
    const std::string& FoldedAddress =
        RuleRows->Folds.Get(TRowFolds::Address, Address, SpareAddress);
    const std::string& FoldedRealName =
        RuleRows->Folds.Get(TRowFolds::RealName, RealName, SpareRealName);
    // The domain ends the address, and folding keeps every byte in its place.
    const std::string_view FoldedDomain =
        std::string_view(FoldedAddress).substr(FoldedAddress.size() - Domain.size());
    TGridRows& Copy = RuleRows->From;
    const std::vector<TRuleRow>& Rows = CurrentRows(Rules, Copy, FromLayout);
    if (StartCandidates(Copy, RuleIndexOn, IndexSenderRows)) {
        Copy.Index.Texts[0].Collect(FoldedAddress, Copy.Candidates);
        Copy.Index.Texts[1].Collect(FoldedRealName, Copy.Candidates);
        Copy.Index.Texts[2].Collect(FoldedDomain, Copy.Candidates);
    }
    for (int Next = Copy.Candidates.First(); Next >= 0; Next = Copy.Candidates.Next(Next + 1)) {
        const auto I = static_cast<std::size_t>(Next);
        const TRuleRow& R = Rows[I];
        std::string_view Text, Folded, NumericText;
        if (R.Target == TTarget::None)
            break;
        switch (R.Target) {
        case TTarget::Address:
            Text = Address;
            Folded = FoldedAddress;
            NumericText = Mailbox;
            break;
        case TTarget::RealName:
            Text = RealName;
            Folded = FoldedRealName;
            NumericText = RealName;
            break;
        case TTarget::Domain:
            Text = Domain;
            Folded = FoldedDomain;
            NumericText = Domain;
            break;
        default:
            continue;
        }
        bool Hit;
        switch (R.Op) {
        case TOperator::IsBlank:
            Hit = IsBlankText(Text);
            break;
        case TOperator::IsUppercase:
            Hit = !IsBlankText(NumericText) && HasNoLowerLetter(NumericText);
            break;
        case TOperator::AllNumeric:
            Hit = CountDigitChars(NumericText) == static_cast<int>(NumericText.size());
            break;
        case TOperator::HalfNumeric:
            Hit = CountDigitChars(NumericText) >= static_cast<int>(NumericText.size() / 2);
            break;
        case TOperator::FirstCharNumeric:
            Hit = !NumericText.empty() && NumericText[0] >= '0' && NumericText[0] <= '9';
            break;
        default:
            Hit = MatchRow(Text, Folded, R, 3);
            break;
        }
        if (!Hit)
            continue;
        if (CountMatch(this, Rules, static_cast<int>(I) + 1, std::string(R.Cells[1]), false, R,
                       FromLayout, Result, AnyDelete))
            break;
    }
    Delete = AnyDelete;
    return Result;
}

bool TfrmMain::qMarkThisHeader(int MessageIndex, bool& Delete)
{
    TRuleList Rules = frmOptionsMain->Rules(TRuleKind::Header);
    bool Result = false, AnyDelete = false;
    // The lines once per message, not once per rule row.
    const TMessageLines& Message = ReadLines(RuleRows->Message, msRemotePOP1, MessageIndex);
    const auto Field = [&](std::string_view Name) -> const TMessageLines::TField& {
        return MessageField(RuleRows->Message, msRemotePOP1, MessageIndex, Name);
    };
    const std::vector<std::string_view>& Lines = Message.Lines;
    int Slot = -1; // asked for only when a row needs it
    TGridRows& Copy = RuleRows->Header;
    const std::vector<TRuleRow>& Rows = CurrentRows(Rules, Copy, HeaderLayout);
    if (StartCandidates(Copy, RuleIndexOn, IndexHeaderRows)) {
        const TRowSet& Found = LineCandidates(*RuleRows);
        Copy.Candidates.AddFrom(Found, RuleRows->Lines.HeaderBase);
    }
    for (int Next = Copy.Candidates.First(); Next >= 0; Next = Copy.Candidates.Next(Next + 1)) {
        const auto I = static_cast<std::size_t>(Next);
        const TRuleRow& R = Rows[I];
        const int Row = static_cast<int>(I) + 1;
        if (R.Cells[1].empty())
            break;
        const std::string_view Match = R.Cells[2];
        const bool CaseSensitive = R.CaseSensitive;
        const bool RowDeletes = R.Deletes;
        bool RowHit = false;
        const auto Hit = [&](const std::string& Label, const std::string& Text,
                             const std::string& Condition) {
            whyAdd(RowDeletes, Label, CaseSensitive, Text, Condition);
            CountRuleHit(Rules, Row);
            RowHit = true;
        };
        if (R.Op == TOperator::ToDoesNotContain) {
            std::string Text;
            int RowSlot = 0;
            if (!ParseMailboxCondition(std::string(Match), Text, RowSlot))
                continue;
            if (Slot < 0)
                Slot = RuleRows->SlotAsked = serverToIndex();
            if (RowSlot != Slot)
                continue;
            const std::string To = Field("To").Value();
            if (!To.empty() && !TextContains(To, Text, false))
                Hit("Header \"" + To + "\"", Text, "To does not contain");
            if (!(RowDeletes && RowHit) || WhyMode) {
                const std::string RcptTo = Field("X-Rcpt-To:").Value();
                if (!RcptTo.empty() && !TextContains(RcptTo, Text, false))
                    Hit("Header \"" + RcptTo + "\"", Text, "X-Rctp-To does not contain");
            }
        } else if (R.Op == TOperator::Sender) {
            // In place: the fields of the message judged stay where they are while it is.
            const std::string& From = SplitField(Field("From")).Address();
            if (Match == "does not match Reply-to") {
                const std::string& ReplyTo = Field("Reply-To").Value();
                if (!ReplyTo.empty() && !TextContains(ReplyTo, From, false) &&
                    !TextContains(From, ReplyTo, false))
                    Hit("Header", ReplyTo + " does not match Reply-to " + From, "Sender");
            } else {
                const std::string& To = SplitField(Field("To")).Address();
                if (!To.empty() && (TextContains(To, From, false) || TextContains(From, To, false)))
                    Hit("Header", To + " equals To field " + From, "Sender");
            }
        } else {
            const std::vector<std::string>& Folded = FoldedLines(RuleRows->Message);
            for (std::size_t L = 0; L < Lines.size(); ++L) {
                if (!MatchRow(Lines[L], Folded[L], R, 2))
                    continue;
                Hit("Header", std::string(Match), std::string(R.Cells[1]));
                if (RowDeletes)
                    break;
            }
        }
        if (!RowHit)
            continue;
        Result = true;
        AnyDelete = AnyDelete || RowDeletes;
        if (RowDeletes && !WhyMode)
            break;
    }
    Delete = AnyDelete;
    return Result;
}

bool TfrmMain::CheckNonAscii(int MessageIndex, bool& Delete)
{
    TfrmOptionsMain* Opts = frmOptionsMain;
    Delete = Opts->NonAsciiDeletes();
    const int Range = Opts->NonAsciiRange();
    std::string Label;
    TMessageLines& Message = RuleRows->Message;
    const std::string& Subject =
        MessageField(Message, msRemotePOP1, MessageIndex, "Subject").Value();
    if (NonAsciiShare(Subject, Range)) {
        Label = "Subject (" + Subject + ") ";
    } else {
        const TMessageLines::TField& From =
            SplitField(MessageField(Message, msRemotePOP1, MessageIndex, "From"));
        const std::string& Name = From.RealName();
        if (!NonAsciiShare(std::string_view(Name).substr(0, Name.find('(')), Range))
            return false;
        Label = "Sender (" + From.Value() + ") ";
    }
    Opts->bumpNonAscii();
    whyAdd(Delete, Label, false, "Non-English (garbled) characters", NonAsciiCondition(Range));
    return true;
}

bool TfrmMain::CheckDomain(int MessageIndex, bool& Delete)
{
    Delete = frmOptionsMain->UnknownDomainDeletes();
    TMessageLines& Message = RuleRows->Message;
    const std::string ReplyTo =
        SplitField(MessageField(Message, msRemotePOP1, MessageIndex, "Reply-To")).Address();
    const std::string From =
        SplitField(MessageField(Message, msRemotePOP1, MessageIndex, "From")).Address();
    const std::string D1 = ReplyTo.empty() ? std::string() : ExtractMailDomain(ReplyTo);
    const std::string D2 = From.empty() ? std::string() : ExtractMailDomain(From);
    if (D1.empty() && D2.empty())
        return false;
    const std::string Domain = D1.empty() ? D2 : D1;
    if (!qUnknownDomain(Domain))
        return false;
    whyAdd(Delete, "Reply to or From (" + Domain + ") ", false, "Unknown domain", "is an");
    return true;
}

bool TfrmMain::qUnknownDomain(const std::string& Domain)
{
    const std::string Key = LowerCase(Domain);
    if (lbOkDomains->Items()->IndexOf(Key) >= 0)
        return false;
    if (lbBadDomains->Items()->IndexOf(Key) >= 0)
        return true;
    if (DomainLookupsStopped)
        return false;
    MXResolver->SetDomain(Key);
    try {
        MXResolver->Resolve();
    } catch (const EResolverError& E) {
        // Only the server's word that the name does not exist makes a domain unknown; any
        // other answer says nothing about it and is asked again next time.
        if (E.RCode != dnsNXDomain)
            return false;
        lbBadDomains->Items()->Add(Key);
        frmOptionsMain->bumpUnknown();
        return true;
    } catch (const ECanceledError&) {
        DomainLookupsStopped = true;
        return false;
    } catch (const ETimedOutError&) {
        // A server that does not answer would cost the time-out for every message.
        DomainLookupsStopped = true;
        return false;
    } catch (const ESocketError&) {
        DomainLookupsStopped = true;
        return false;
    }
    lbOkDomains->Items()->Add(Key);
    return false;
}

// The known list's folded entries for look-ups by hash, when the bisection would find just
// those: every entry plain ASCII, and each in order after the one before it.
static void IndexKnownEntries(TfrmMain::TRuleRows& Rows)
{
    const std::vector<TKnownEntry>& Entries = Rows.Known;
    Rows.KnownHashed.Clear();
    Rows.KnownFolded.clear();
    Rows.KnownHashOn = false;
    for (std::size_t I = 0; I < Entries.size(); ++I)
        if (!Entries[I].Ascii || (I > 0 && Entries[I - 1].Compare(Entries[I]) > 0))
            return;
    Rows.KnownFolded.resize(Entries.size());
    for (std::size_t I = 0; I < Entries.size(); ++I)
        FoldText(Entries[I].Text, Rows.KnownFolded[I]);
    Rows.KnownHashed.Assign(Rows.KnownFolded);
    Rows.KnownHashOn = true;
}

bool TfrmMain::isInKnownList(const std::string& Address, std::string& Kind, std::string& Matched)
{
    // An empty key would find an empty line of the list and brand every sender without an
    // address. The list is copied once for as long as its items stay the same, so the bisection
    // does not ask the list box at every step.
    if (!RuleRows)
        RuleRows = std::make_shared<TRuleRows>();
    const std::uint64_t Version = lbKnown->ItemsVersion();
    std::vector<TKnownEntry>& Entries = RuleRows->Known;
    if (RuleRows->KnownVersion != Version) {
        const TStrings* List = lbKnown->Items();
        const int Count = List->Count();
        Entries.clear();
        Entries.reserve(static_cast<std::size_t>(Count));
        for (int I = 0; I < Count; ++I) {
            std::string Entry = List->Strings(I);
            if (Entry.size() > KnownEntryWidth)
                Entry.resize(KnownEntryWidth);
            Entries.emplace_back(std::move(Entry));
        }
        RuleRows->KnownVersion = Version;
        IndexKnownEntries(*RuleRows);
    }
    // A plain ASCII key is looked up by its fold, which the sender rules made already.
    std::string Spare;
    const std::string& Folded = RuleRows->Folds.Get(TRowFolds::Address, Address, Spare);
    const bool Hashed = RuleRows->KnownHashOn &&
                        std::all_of(Address.begin(), Address.end(),
                                    [](char C) { return static_cast<unsigned char>(C) < 0x80; });
    TKnownEntry& Sought = RuleRows->KnownSought;
    const auto Find = [&](std::string_view Key, std::string_view FoldedKey) {
        if (Key.empty())
            return false;
        if (Hashed)
            return RuleRows->KnownHashed.Has(FoldedKey);
        Sought.Assign(Key);
        int Low = 0, High = static_cast<int>(Entries.size()) - 1;
        while (Low <= High) {
            const int Middle = Low + (High - Low) / 2;
            const int Order = Sought.Compare(Entries[static_cast<std::size_t>(Middle)]);
            if (Order == 0)
                return true;
            if (Order < 0)
                High = Middle - 1;
            else
                Low = Middle + 1;
        }
        return false;
    };
    if (Find(Address, Folded)) {
        Kind = "E-mail";
        Matched = Address;
        return true;
    }
    const std::size_t At = Address.find('@');
    if (At == std::string::npos)
        return false;
    const std::string_view Domain = std::string_view(Address).substr(At + 1);
    if (!Find(Domain, std::string_view(Folded).substr(At + 1)))
        return false;
    Kind = "Domain";
    Matched = Domain;
    return true;
}

void TfrmMain::CountRuleHit(TRuleList& List, int Row)
{
    if (WhyMode)
        return;
    if (RuleRows && RuleRows->Hits != nullptr)
        RuleRows->Hits->push_back({RuleRows->HitStep, List.Kind(), Row});
    const std::uint64_t Before = List.Version();
    List.CountHit(Row);
    // The hits column is not in the copy of the list's rows: a copy that was current still is.
    if (RuleRows)
        for (TGridRows* Copy :
             {&RuleRows->Except, &RuleRows->Subject, &RuleRows->From, &RuleRows->Header})
            if (Copy->Version == Before)
                Copy->Version = List.Version();
}

void TfrmMain::whyAdd(bool Delete, const std::string& Label, bool CaseSensitive,
                      const std::string& MatchText, const std::string& Condition)
{
    if (!WhyMode)
        return;
    const char* Prefix =
        WhiteListReason ? "White List : " : (Delete ? "Delete   : " : "Question : ");
    std::string Line = std::string(Prefix) + " " + Label + " " + Condition;
    if (!MatchText.empty())
        Line += " \"" + MatchText + "\" " + (CaseSensitive ? " (Case Sensitive)" : "");
    memoWhy->Lines()->Add(Line);
}

void TfrmMain::whyExcept(const std::string& Label, bool CaseSensitive, const std::string& MatchText,
                         const std::string& Condition)
{
    WhiteListReason = true;
    whyAdd(false, Label, CaseSensitive, MatchText, Condition);
    WhiteListReason = false;
}

int TfrmMain::serverToIndex()
{
    if (frmGeneral == nullptr)
        return 0;
    const std::string Server = UpperCase(msRemotePOP1->Server());
    const std::string User = UpperCase(msRemotePOP1->UserName());
    for (int N = 1; N <= 12; ++N) {
        const TMailAccount Account = frmGeneral->Account(N);
        if (UpperCase(Account.Server) == Server && UpperCase(Account.User) == User)
            return N;
    }
    return 0;
}
