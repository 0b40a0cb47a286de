// app/rmmain_rules.cpp: the rule engine. Every listed message gets its verdict from the white
// list, the size limits, the subject, sender and header grids, the non-English, unknown-domain
// and known-spammer rules, read from the spam settings window's live controls. In reasons mode
// the same code writes one line per matching rule instead of counting hits.
#include "app/general.h"
#include "app/optsmain.h"
#include "app/rmmain.h"
#include "app/textrules.h"
#include "controls/entry/ovcnf.h"
#include "controls/grid/advgrid.h"
#include "mail/mailerrors.h"
#include "mail/msmx.h"
#include "mail/mspars.h"
#include "mail/mspop3.h"
#include "mail/mspop3cl.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/listview.h"
#include "platform/stdctrls/memo.h"
#include "platform/stdctrls/radiobutton.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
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

bool IsYes(const std::string& Cell)
{
    return Cell == "Yes";
}

std::string_view Cell(const TAdvStringGrid* Grid, int Col, int Row)
{
    return Grid->CellText(Col, Row);
}

// The five operators shared by the subject, header and white-list grids.
bool MatchOperator(std::string_view Operator, std::string_view Text, std::string_view Pattern,
                   bool CaseSensitive)
{
    // By length first: this runs for every rule row against every message.
    switch (Operator.size()) {
    case 8:
        return Operator == "Contains" && TextContains(Text, Pattern, CaseSensitive);
    case 21:
        return Operator == "Contains (whole word)" && WholeWordCheck(Text, Pattern, CaseSensitive);
    case 6:
        return Operator == "Equals" && TextEquals(Text, Pattern, CaseSensitive);
    case 9:
        return Operator == "Ends with" && TextEndsWith(Text, Pattern, CaseSensitive);
    case 11:
        return Operator == "Starts with" && TextStartsWith(Text, Pattern, CaseSensitive);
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
bool OperatorWithoutText(std::string_view Operator)
{
    return Operator == "Is blank" || Operator == "Is UPPERCASE" || Operator == "All numeric" ||
           Operator == "50% numeric" || Operator == "First char numeric" ||
           Operator == "Contains >= 3 spaces";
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

std::string AddressOf(const std::string& FieldValue)
{
    std::string Address, Name;
    SplitMailAddress(FieldValue, Address, Name);
    return Address;
}

// Share test of the non-English rule: control and 8-bit characters against the range.
bool NonAsciiShare(const std::string& Text, int Range)
{
    if (Text.empty())
        return false;
    long long Count = 0;
    for (char C : Text) {
        const auto B = static_cast<unsigned char>(C);
        if (B < 32 || B >= 128)
            ++Count;
    }
    if (Count == 0)
        return false;
    const long long Percent = Count * 100 / static_cast<long long>(Text.size());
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

} // namespace

// A matching row of the subject or sender grid (delete flag in column 4): its reason line and
// hit. True when the scan ends here, at a deleting row outside reasons mode.
static bool CountMatch(TfrmMain* Main, TAdvStringGrid* Grid, int Row, const std::string& Label,
                       bool CaseSensitive, std::string_view Operator, std::string_view Match,
                       bool& Result, bool& AnyDelete)
{
    const bool RowDeletes = IsYes(Grid->CellText(4, Row));
    Main->whyAdd(RowDeletes, Label, CaseSensitive,
                 OperatorWithoutText(Operator) ? std::string() : std::string(Match),
                 std::string(Operator));
    Main->BumpUpGrid(Grid, Row);
    Result = true;
    AnyDelete = AnyDelete || RowDeletes;
    return RowDeletes && !Main->WhyMode;
}

// The header lines of listed message Index; none when the listing holds no such message.
static const ZevHeaders* HeadersOf(ZevRemotePOP* Pop, int Index)
{
    ZevRemoteInfo* Info = Pop == nullptr ? nullptr : Pop->RemoteInfo();
    if (Info == nullptr || Index < 0 || Index >= Info->GetCount())
        return nullptr;
    return Info->GetItem(Index)->Headers();
}

static std::string FieldOf(const ZevHeaders* Headers, const std::string& Name)
{
    return Headers == nullptr ? std::string() : Headers->GetFieldValue(Name);
}

void TfrmMain::MarkForDeletion(int Row)
{
    TListItems* Items = ListView1->Items();
    int First = Row, Last = Row;
    if (Row < 0) {
        First = 0;
        Last = Items->Count() - 1;
    }
    TfrmOptionsMain* Opts = frmOptionsMain;
    // A pass over every row reads the known list on first need and forgets it afterwards.
    KnownEntriesWanted = Row < 0;
    KnownEntriesRead = false;
    struct Forget {
        TfrmMain* Main;
        ~Forget()
        {
            Main->KnownEntries.clear();
            Main->KnownEntriesWanted = false;
            Main->KnownEntriesRead = false;
        }
    } const ForgetKnown{this};
    for (int R = First; R <= Last && R < Items->Count(); ++R) {
        TListItem* Item = Items->Item(R);
        const TStrings* Subs = Item->SubItems();
        const auto Sub = [Subs](int I) {
            return I < Subs->Count() ? Subs->Strings(I) : std::string();
        };
        const std::string Address = Sub(0);
        const std::string RealName = Sub(1);
        const std::string Subject = Item->Caption();

        int Image = vsWhiteFirst;
        if (qIsInException(R, Subject, Address, RealName, Image)) {
            Item->SetStateIndex(Image);
            continue;
        }
        if (Opts->cbWhite->Checked()) {
            Item->SetStateIndex(vsDelete);
            whyAdd(true, "Sender", false, "white list (exceptions)", "not on");
            continue;
        }
        int State = Item->StateIndex();
        bool Delete = false;
        if (tooBigSmall(Sub(2), Delete))
            State = Delete ? vsDelete : vsQuestion;
        const auto Apply = [&State](bool Deletes) {
            if (Deletes)
                State = vsDelete;
            else if (State != vsDelete)
                State = vsQuestion;
        };
        const auto Open = [this, &State] { return State != vsDelete || WhyMode; };
        if (Open() && qMarkThisSubject(Subject, Delete))
            Apply(Delete);
        if (Open() && qmarkThisSender(Address, RealName, Delete))
            Apply(Delete);
        if (Open() && qMarkThisHeader(R, Delete))
            Apply(Delete);
        if (Open() && Opts->cbAscii->Checked() && CheckNonAscii(R, Delete))
            Apply(Delete);
        if (Open() && Opts->cbValid->Checked() && CheckDomain(R, Delete))
            Apply(Delete);
        std::string Kind, Matched;
        if (Open() && Opts->cbKnownSpammers->Checked() && isInKnownList(Address, Kind, Matched)) {
            if (State != vsDelete)
                State = vsKnown;
            whyAdd(true, Kind, false, "",
                   "\"" + Matched +
                       "\" is on the KNOWN SPAMMER BLACKLIST (you may edit if this is in error)");
        }
        Item->SetStateIndex(State);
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
    TAdvStringGrid* Grid = frmOptionsMain->gridExcept;
    // The header lines and field values are read once per message, not once per row.
    const ZevHeaders* Headers = nullptr;
    bool HeadersRead = false;
    std::vector<std::string> Lines;
    std::vector<std::pair<std::string, std::string>> Fields;
    const auto ReadHeaders = [&] {
        if (HeadersRead)
            return;
        HeadersRead = true;
        Headers = HeadersOf(msRemotePOP1, MessageIndex);
        for (int I = 0; Headers != nullptr && I < Headers->Count(); ++I)
            Lines.push_back(Headers->Strings(I));
    };
    const auto Field = [&](std::string_view Name) -> const std::string& {
        for (const auto& [Known, Value] : Fields)
            if (Known == Name)
                return Value;
        Fields.emplace_back(std::string(Name), FieldOf(Headers, std::string(Name)));
        return Fields.back().second;
    };
    for (int Row = 1; Row < Grid->RowCount(); ++Row) {
        const std::string_view Target = Cell(Grid, 0, Row);
        if (Target.empty())
            continue;
        const std::string_view Operator = Cell(Grid, 1, Row);
        const std::string_view Match = Cell(Grid, 2, Row);
        const bool CaseSensitive = IsYes(Grid->CellText(3, Row));
        std::string Label, Condition;
        bool Hit = false;
        if (Target == "Domain name" || Target == "E-mail address" || Target == "Real name") {
            if (Target == "Domain name")
                Hit = TextEndsWith(Address, Match, false);
            else
                Hit = TextStartsWith(Target == "Real name" ? RealName : Address, Match, false);
            Label = Target;
            Condition = "Equals";
        } else if (Target == "Subject") {
            Hit = MatchOperator(Operator, Subject, Match, CaseSensitive);
            Label = "Subject";
        } else if (Target == "Any Header") {
            ReadHeaders();
            for (const std::string& Line : Lines)
                if (MatchOperator(Operator, Line, Match, CaseSensitive)) {
                    Hit = true;
                    Label = "Any Header " + Line;
                    break;
                }
        } else {
            ReadHeaders();
            const std::string& Value = Field(Target);
            Hit = MatchOperator(Operator, Value, Match, CaseSensitive);
            if (Hit)
                Label = std::string(Target) + " " + Value;
        }
        if (Condition.empty())
            Condition = Operator;
        if (!Hit)
            continue;
        // An image cell that is not a white-list picture gives the plain white-list verdict:
        // any other number would turn a white-listed message into a deletion or a question.
        ImageIndex = vsWhiteFirst;
        const std::string_view ImageCell = Cell(Grid, 6, Row);
        int Parsed = 0;
        const auto [End, Error] =
            std::from_chars(ImageCell.data(), ImageCell.data() + ImageCell.size(), Parsed);
        if (Error == std::errc() && End == ImageCell.data() + ImageCell.size() &&
            Parsed >= vsWhiteFirst && Parsed <= vsWhiteLast)
            ImageIndex = Parsed;
        const bool Plain =
            Target == "Domain name" || Target == "E-mail address" || Target == "Real name";
        whyExcept(Label, Plain ? false : CaseSensitive, std::string(Match), Condition);
        BumpUpGrid(Grid, Row);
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
    TfrmOptionsMain* Opts = frmOptionsMain;
    if (Opts->cbSmaller->Checked()) {
        const long long Limit = Opts->nSmaller->GetIntegerValue();
        if (Size < Limit) {
            Delete = Opts->rbSmallerCheck->Checked();
            whyAdd(Delete, "Size", false, std::to_string(Limit), "smaller than");
            return true;
        }
    }
    if (Opts->cbLarger->Checked()) {
        const long long Limit = Opts->nLarger->GetIntegerValue();
        if (Size > Limit) {
            Delete = Opts->rbLargerCheck->Checked();
            whyAdd(Delete, "Size", false, std::to_string(Limit), "larger than");
            return true;
        }
    }
    return false;
}

bool TfrmMain::qMarkThisSubject(const std::string& Subject, bool& Delete)
{
    TAdvStringGrid* Grid = frmOptionsMain->gridSubject;
    bool Result = false, AnyDelete = false;
    const bool Blank = IsBlankText(Subject);
    for (int Row = 1; Row < Grid->RowCount(); ++Row) {
        const std::string_view Operator = Cell(Grid, 1, Row);
        if (Operator.empty())
            break;
        const std::string_view Match = Cell(Grid, 2, Row);
        const bool CaseSensitive = IsYes(Grid->CellText(3, Row));
        bool Hit;
        if (Operator == "Is blank")
            Hit = Blank;
        else if (Operator == "Is UPPERCASE")
            Hit = !Blank && HasNoLowerLetter(Subject);
        else if (Operator == "Contains >= 3 spaces")
            Hit = !Blank && Subject.find("   ") != std::string::npos;
        else
            Hit = MatchOperator(Operator, Subject, Match, CaseSensitive);
        if (!Hit)
            continue;
        if (CountMatch(this, Grid, Row, "Subject", CaseSensitive, Operator, Match, Result,
                       AnyDelete))
            break;
    }
    Delete = AnyDelete;
    return Result;
}

bool TfrmMain::qmarkThisSender(const std::string& Address, const std::string& RealName,
                               bool& Delete)
{
    TAdvStringGrid* Grid = frmOptionsMain->gridFrom;
    bool Result = false, AnyDelete = false;
    const std::string Domain =
        Address.find('@') != std::string::npos ? ExtractMailDomain(Address) : Address;
    const std::string Mailbox = Address.substr(0, Address.find('@'));
    for (int Row = 1; Row < Grid->RowCount(); ++Row) {
        const std::string_view Target = Cell(Grid, 1, Row);
        if (Target.empty())
            break;
        const std::string* Text;
        const std::string* NumericText;
        if (Target == "E-mail address") {
            Text = &Address;
            NumericText = &Mailbox;
        } else if (Target == "Real name") {
            Text = &RealName;
            NumericText = &RealName;
        } else if (Target == "Domain name") {
            Text = &Domain;
            NumericText = &Domain;
        } else
            continue;
        const std::string_view Operator = Cell(Grid, 2, Row);
        const std::string_view Match = Cell(Grid, 3, Row);
        bool Hit;
        if (Operator == "Is blank")
            Hit = IsBlankText(*Text);
        else if (Operator == "Is UPPERCASE")
            Hit = !IsBlankText(*NumericText) && HasNoLowerLetter(*NumericText);
        else if (Operator == "All numeric")
            Hit = CountDigitChars(*NumericText) == static_cast<int>(NumericText->size());
        else if (Operator == "50% numeric")
            Hit = CountDigitChars(*NumericText) >= static_cast<int>(NumericText->size() / 2);
        else if (Operator == "First char numeric")
            Hit = !NumericText->empty() && (*NumericText)[0] >= '0' && (*NumericText)[0] <= '9';
        else
            Hit = MatchOperator(Operator, *Text, Match, false);
        if (!Hit)
            continue;
        if (CountMatch(this, Grid, Row, std::string(Target), false, Operator, Match, Result,
                       AnyDelete))
            break;
    }
    Delete = AnyDelete;
    return Result;
}

bool TfrmMain::qMarkThisHeader(int MessageIndex, bool& Delete)
{
    TAdvStringGrid* Grid = frmOptionsMain->gridHeader;
    bool Result = false, AnyDelete = false;
    const ZevHeaders* Headers = HeadersOf(msRemotePOP1, MessageIndex);
    // The lines once per message, not once per rule row.
    std::vector<std::string> Lines;
    if (Headers != nullptr) {
        Lines.reserve(Headers->Count());
        for (int I = 0; I < Headers->Count(); ++I)
            Lines.push_back(Headers->Strings(I));
    }
    int Slot = -1; // asked for only when a row needs it
    for (int Row = 1; Row < Grid->RowCount(); ++Row) {
        const std::string_view Operator = Cell(Grid, 1, Row);
        if (Operator.empty())
            break;
        const std::string Match(Cell(Grid, 2, Row));
        const bool CaseSensitive = IsYes(Grid->CellText(3, Row));
        const bool RowDeletes = IsYes(Grid->CellText(4, Row));
        bool RowHit = false;
        const auto Hit = [&](const std::string& Label, const std::string& Text,
                             const std::string& Condition) {
            whyAdd(RowDeletes, Label, CaseSensitive, Text, Condition);
            BumpUpGrid(Grid, Row);
            RowHit = true;
        };
        if (Operator == "To does not contain") {
            std::string Text;
            int RowSlot = 0;
            if (!ParseMailboxCondition(Match, Text, RowSlot))
                continue;
            if (Slot < 0)
                Slot = serverToIndex();
            if (RowSlot != Slot)
                continue;
            const std::string To = FieldOf(Headers, "To");
            if (!To.empty() && !TextContains(To, Text, false))
                Hit("Header \"" + To + "\"", Text, "To does not contain");
            if (!(RowDeletes && RowHit) || WhyMode) {
                const std::string RcptTo = FieldOf(Headers, "X-Rcpt-To:");
                if (!RcptTo.empty() && !TextContains(RcptTo, Text, false))
                    Hit("Header \"" + RcptTo + "\"", Text, "X-Rctp-To does not contain");
            }
        } else if (Operator == "Sender") {
            const std::string From = AddressOf(FieldOf(Headers, "From"));
            if (Match == "does not match Reply-to") {
                const std::string ReplyTo = FieldOf(Headers, "Reply-To");
                if (!ReplyTo.empty() && !TextContains(ReplyTo, From, false) &&
                    !TextContains(From, ReplyTo, false))
                    Hit("Header", ReplyTo + " does not match Reply-to " + From, "Sender");
            } else {
                const std::string To = AddressOf(FieldOf(Headers, "To"));
                if (!To.empty() && (TextContains(To, From, false) || TextContains(From, To, false)))
                    Hit("Header", To + " equals To field " + From, "Sender");
            }
        } else {
            for (const std::string& Line : Lines) {
                if (!MatchOperator(Operator, Line, Match, CaseSensitive))
                    continue;
                Hit("Header", Match, std::string(Operator));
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
    Delete = Opts->rbAsciiCheck->Checked();
    const int Range = Opts->AsciiRange < 0 ? 0 : (Opts->AsciiRange > 3 ? 3 : Opts->AsciiRange);
    const ZevHeaders* Headers = HeadersOf(msRemotePOP1, MessageIndex);
    std::string Label;
    const std::string Subject = FieldOf(Headers, "Subject");
    if (NonAsciiShare(Subject, Range)) {
        Label = "Subject (" + Subject + ") ";
    } else {
        const std::string From = FieldOf(Headers, "From");
        std::string Address, Name;
        SplitMailAddress(From, Address, Name);
        Name = Name.substr(0, Name.find('('));
        if (!NonAsciiShare(Name, Range))
            return false;
        Label = "Sender (" + From + ") ";
    }
    Opts->bumpNonAscii();
    whyAdd(Delete, Label, false, "Non-English (garbled) characters", NonAsciiCondition(Range));
    return true;
}

bool TfrmMain::CheckDomain(int MessageIndex, bool& Delete)
{
    Delete = frmOptionsMain->rbCheck->Checked();
    const ZevHeaders* Headers = HeadersOf(msRemotePOP1, MessageIndex);
    const std::string ReplyTo = AddressOf(FieldOf(Headers, "Reply-To"));
    const std::string From = AddressOf(FieldOf(Headers, "From"));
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

bool TfrmMain::isInKnownList(const std::string& Address, std::string& Kind, std::string& Matched)
{
    // An empty key would find an empty line of the list and brand every sender without an
    // address.
    const TStrings* List = lbKnown->Items();
    const auto EntryAt = [List](int Index) {
        std::string Entry = List->Strings(Index);
        if (Entry.size() > KnownEntryWidth)
            Entry.resize(KnownEntryWidth);
        return Entry;
    };
    if (KnownEntriesWanted && !KnownEntriesRead) {
        const int Count = List->Count();
        KnownEntries.clear();
        KnownEntries.reserve(Count);
        for (int I = 0; I < Count; ++I)
            KnownEntries.push_back(EntryAt(I));
        KnownEntriesRead = true;
    }
    const bool Copied = KnownEntriesRead;
    const std::vector<std::string>& Entries = KnownEntries;
    const auto Find = [&](const std::string& Key) {
        if (Key.empty())
            return false;
        int Low = 0, High = (Copied ? static_cast<int>(Entries.size()) : List->Count()) - 1;
        while (Low <= High) {
            const int Middle = Low + (High - Low) / 2;
            const int Order = Copied ? AnsiCompareText(Key, Entries[Middle])
                                     : AnsiCompareText(Key, EntryAt(Middle));
            if (Order == 0)
                return true;
            if (Order < 0)
                High = Middle - 1;
            else
                Low = Middle + 1;
        }
        return false;
    };
    if (Find(Address)) {
        Kind = "E-mail";
        Matched = Address;
        return true;
    }
    const std::size_t At = Address.find('@');
    if (At == std::string::npos)
        return false;
    const std::string Domain = Address.substr(At + 1);
    if (!Find(Domain))
        return false;
    Kind = "Domain";
    Matched = Domain;
    return true;
}

void TfrmMain::BumpUpGrid(TAdvStringGrid* Grid, int Row)
{
    if (WhyMode)
        return;
    const int Col = Grid == frmOptionsMain->gridExcept ? 4 : 5;
    const std::string Text = Trim(Grid->Cells(Col, Row));
    std::int64_t Hits = 0;
    const char* First = Text.data();
    const char* Last = Text.data() + Text.size();
    const auto [End, Error] = std::from_chars(First, Last, Hits);
    if (End != Last || Text.empty())
        Hits = 0;
    else if (Error == std::errc::result_out_of_range)
        Hits = Text[0] == '-' ? 0 : std::numeric_limits<std::int64_t>::max();
    if (Hits < std::numeric_limits<std::int64_t>::max())
        ++Hits;
    Grid->SetCells(Col, Row, std::to_string(Hits));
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
    for (int N = 1; N <= 12; ++N)
        if (UpperCase(frmGeneral->edServe[N]->Text()) == Server &&
            UpperCase(frmGeneral->edName[N]->Text()) == User)
            return N;
    return 0;
}
