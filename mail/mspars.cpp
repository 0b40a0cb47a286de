// mail/mspars.cpp: header lines, encoded words, mail addresses and dates.
#include "mail/mspars.h"

#include "mail/msmime.h"
#include "mail/msutils.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/writer.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <string_view>
#include <utility>

namespace {

constexpr std::size_t NotFound = std::string::npos;

// Whether Line begins with Prefix, ASCII case folded.
bool StartsWithText(std::string_view Line, std::string_view Prefix)
{
    if (Line.size() < Prefix.size())
        return false;
    for (std::size_t I = 0; I < Prefix.size(); ++I)
        if (AsciiUpper(Line[I]) != AsciiUpper(Prefix[I]))
            return false;
    return true;
}

bool IsContinuation(const std::string& Line)
{
    return !Line.empty() && IsSpaceOrTab(Line[0]);
}

std::string WithColon(const std::string& Name)
{
    return !Name.empty() && Name.back() == ':' ? Name : Name + ":";
}

// Name without the colon it may end with.
std::string_view BareFieldName(const std::string& Name)
{
    return !Name.empty() && Name.back() == ':' ? std::string_view(Name).substr(0, Name.size() - 1)
                                               : std::string_view(Name);
}

// Whether Line holds the field called Bare: its name, ASCII case folded, then a colon.
bool IsFieldLine(const std::string& Line, std::string_view Bare)
{
    return Line.size() > Bare.size() && Line[Bare.size()] == ':' && StartsWithText(Line, Bare);
}

// The first position at or after From where Pattern occurs, for searches whose starting
// points never decrease: each search resumes where the last one found, so a long line with
// many false starts is still read once.
class TForwardFinder {
public:
    TForwardFinder(const std::string& Text, const char* Pattern) : FText(Text), FPattern(Pattern) {}
    std::size_t From(std::size_t Start)
    {
        if (!FValid || (FFound != NotFound && FFound < Start)) {
            FFound = FText.find(FPattern, Start);
            FValid = true;
        }
        return FFound;
    }

private:
    const std::string& FText;
    const char* FPattern;
    std::size_t FFound = NotFound;
    bool FValid = false;
};

class TForwardWhiteFinder {
public:
    explicit TForwardWhiteFinder(const std::string& Text) : FText(Text) {}
    std::size_t From(std::size_t Start)
    {
        if (!FValid || (FFound != NotFound && FFound < Start)) {
            FFound = FText.find_first_of(" \t\r\n", Start);
            FValid = true;
        }
        return FFound;
    }

private:
    const std::string& FText;
    std::size_t FFound = NotFound;
    bool FValid = false;
};

// The Q encoding of RFC 2047: "_" is a space and "=" with two hexadecimal digits is that byte.
// Encoded line breaks are kept here, so that a word reads the same as its B-encoded twin.
std::string DecodeQText(const std::string& Text)
{
    std::string Result;
    Result.reserve(Text.size());
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        if (C == '_') {
            Result += ' ';
        } else if (C == '=' && I + 2 < Text.size() && HexDigitValue(Text[I + 1]) >= 0 &&
                   HexDigitValue(Text[I + 2]) >= 0) {
            Result +=
                static_cast<char>(HexDigitValue(Text[I + 1]) * 16 + HexDigitValue(Text[I + 2]));
            I += 2;
        } else {
            Result += C;
        }
    }
    return Result;
}

// The bytes of one encoded text; raises EMessageParserError when it does not decode.
bool DecodeWordText(char Encoding, const std::string& Text, std::string& Decoded)
{
    switch (Encoding) {
    case 'B':
    case 'b':
        Decoded = Base64Decode(Text);
        return true;
    case 'Q':
    case 'q':
        Decoded = DecodeQText(Text);
        return true;
    default:
        return false;
    }
}

// The charset of an encoded word as iconv names it: an RFC 2231 language ("utf-8*en") goes,
// and ISO-8859-1 is read as Windows-1252, its superset, as senders mean it and as undecoded
// bytes were shown before. Empty for a name that is no charset: iconv would read "" as the
// locale's and a "/" as its own options.
std::string WordCharset(std::string_view Name)
{
    std::string Charset(Name.substr(0, Name.find('*')));
    for (char& C : Charset) {
        if (C <= ' ' || C >= 0x7F || C == '/')
            return "";
        C = AsciiUpper(C);
    }
    if (Charset == "ISO-8859-1" || Charset == "ISO8859-1" || Charset == "ISO_8859-1" ||
        Charset == "LATIN1")
        return "WINDOWS-1252";
    return Charset;
}

// Bytes in Charset as UTF-8. UTF-8 and US-ASCII pass through; no charset, an unknown one or
// bytes that do not convert whole come back as they are.
std::string ToUtf8(const std::string& Charset, std::string Bytes)
{
    if (Bytes.empty() || Charset.empty() || Charset == "UTF-8" || Charset == "US-ASCII")
        return Bytes;
    const iconv_t Converter = iconv_open("UTF-8", Charset.c_str());
    if (Converter == reinterpret_cast<iconv_t>(-1))
        return Bytes;
    // Converted whole into room enough, the room doubled and the conversion begun again when
    // it runs out: not every converter of glibc resumes rightly after E2BIG.
    std::string Out(Bytes.size() * 3 + 16, '\0');
    std::size_t Written = 0;
    bool Converted = false;
    for (;;) {
        iconv(Converter, nullptr, nullptr, nullptr, nullptr);
        char* InPtr = Bytes.data();
        std::size_t InLeft = Bytes.size();
        char* OutPtr = Out.data();
        std::size_t OutLeft = Out.size();
        // The input, then the shift back to the initial state of a stateful charset.
        std::size_t Status = iconv(Converter, &InPtr, &InLeft, &OutPtr, &OutLeft);
        if (Status != static_cast<std::size_t>(-1))
            Status = iconv(Converter, nullptr, nullptr, &OutPtr, &OutLeft);
        if (Status == static_cast<std::size_t>(-1) && errno == E2BIG) {
            Out.resize(Out.size() * 2);
            continue;
        }
        // Otherwise a byte that does not convert, or a character cut short, when it failed.
        Converted = Status != static_cast<std::size_t>(-1);
        Written = static_cast<std::size_t>(OutPtr - Out.data());
        break;
    }
    iconv_close(Converter);
    if (!Converted)
        return Bytes;
    Out.resize(Written);
    return Out;
}

// Whether every byte of Text is ASCII: read eight bytes at a time, as every header value a
// listing shows is.
bool IsAscii(std::string_view Text)
{
    std::uint64_t Bits = 0;
    std::size_t I = 0;
    for (; I + sizeof Bits <= Text.size(); I += sizeof Bits) {
        std::uint64_t Eight = 0;
        std::memcpy(&Eight, Text.data() + I, sizeof Eight);
        Bits |= Eight;
    }
    for (; I < Text.size(); ++I)
        Bits |= static_cast<unsigned char>(Text[I]);
    return (Bits & 0x8080808080808080u) == 0;
}

// A header value as UTF-8 (BytesAsUtf8), given away: one that is ASCII or UTF-8 already, as
// nearly every one is, comes back as it is instead of copied.
std::string ValueAsUtf8(std::string Text)
{
    if (IsAscii(Text) || IsValidUtf8(Text))
        return Text;
    return BytesAsUtf8(Text);
}

// A header value is one line: each line break (CR LF, CR or LF) reads as one space, so that a
// rule that reads it cannot be dodged by a break hidden in an encoded word.
std::string OneLine(std::string Text)
{
    // Most values hold no line break: they come back as they are, without a copy.
    if (std::memchr(Text.data(), '\n', Text.size()) == nullptr &&
        std::memchr(Text.data(), '\r', Text.size()) == nullptr)
        return Text;
    return ReplaceLineBreaks(Text, " ");
}

// Address fields are read as RFC 5322 reads them: a quoted string and a comment (nested, with
// backslash escapes) are each one unit, so that no "<", "@" or "," inside them counts. An
// unclosed one runs to the end of the text.
std::size_t QuotedEnd(const std::string& Text, std::size_t Start)
{
    for (std::size_t I = Start + 1; I < Text.size(); ++I) {
        if (Text[I] == '\\')
            ++I;
        else if (Text[I] == '"')
            return I + 1;
    }
    return Text.size();
}

std::size_t CommentEnd(const std::string& Text, std::size_t Start, bool& Closed)
{
    std::size_t Depth = 0;
    for (std::size_t I = Start; I < Text.size(); ++I) {
        const char C = Text[I];
        if (C == '\\') {
            ++I;
        } else if (C == '(') {
            ++Depth;
        } else if (C == ')' && --Depth == 0) {
            Closed = true;
            return I + 1;
        }
    }
    Closed = false;
    return Text.size();
}

std::size_t CommentEnd(const std::string& Text, std::size_t Start)
{
    bool Closed = false;
    return CommentEnd(Text, Start, Closed);
}

// Text without the part from From up to To.
std::string WithoutPart(const std::string& Text, std::size_t From, std::size_t To)
{
    std::string Rest;
    Rest.reserve(Text.size() - (To - From));
    Rest.append(Text, 0, From).append(Text, To);
    return Rest;
}

// The first "<" outside quoted strings and comments.
std::size_t FindAngle(const std::string& Text)
{
    std::size_t I = 0;
    while (I < Text.size()) {
        if (Text[I] == '"')
            I = QuotedEnd(Text, I);
        else if (Text[I] == '(')
            I = CommentEnd(Text, I);
        else if (Text[I] == '<')
            return I;
        else
            ++I;
    }
    return NotFound;
}

// The ">" that closes the "<" at Open; a quoted local part may hold one.
std::size_t FindAngleClose(const std::string& Text, std::size_t Open)
{
    std::size_t I = Open + 1;
    while (I < Text.size()) {
        if (Text[I] == '"')
            I = QuotedEnd(Text, I);
        else if (Text[I] == '>')
            return I;
        else
            ++I;
    }
    return NotFound;
}

// SameText without a string made for either side: a field name is compared with a dozen
// names for every value read.
bool SameFieldName(std::string_view A, std::string_view B)
{
    if (A.size() != B.size())
        return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (AsciiUpper(A[I]) != AsciiUpper(B[I]))
            return false;
    return true;
}

bool IsAddressField(std::string_view Name)
{
    static constexpr std::string_view Fields[] = {
        "From",        "Sender",        "Reply-To",  "To",        "Cc",        "Bcc",
        "Resent-From", "Resent-Sender", "Resent-To", "Resent-Cc", "Resent-Bcc"};
    for (std::string_view Field : Fields)
        if (SameFieldName(Name, Field))
            return true;
    return false;
}

// A display name (or a group's name) with its encoded words decoded. Decoded text is written
// as a quoted string when it holds a character that means something in an address, so that a
// name can never turn into an address: "=?x?Q?=3Cboss=40x=3E?= <a@b>" stays a@b's.
std::string DecodePhraseWords(const std::string& Phrase)
{
    if (Phrase.find("=?") == NotFound)
        return Phrase;
    // Quoted strings count by their contents: mailers put encoded words inside quotes.
    std::string Plain;
    std::size_t I = 0;
    while (I < Phrase.size()) {
        if (Phrase[I] == '(') {
            const std::size_t End = CommentEnd(Phrase, I);
            Plain.append(Phrase, I, End - I);
            I = End;
        } else if (Phrase[I] == '"') {
            const std::size_t End = QuotedEnd(Phrase, I);
            const std::size_t Last = End > I + 1 && Phrase[End - 1] == '"' ? End - 1 : End;
            for (std::size_t J = I + 1; J < Last; ++J) {
                if (Phrase[J] == '\\' && J + 1 < Last)
                    ++J;
                Plain += Phrase[J];
            }
            I = End;
        } else {
            Plain += Phrase[I++];
        }
    }
    const std::string Decoded = DecodeHeaderWords(Plain);
    if (Decoded == Plain)
        return Phrase;
    const std::string Core = Trim(Decoded);
    const std::size_t First = Phrase.find_first_not_of(" \t");
    const std::size_t Last = Phrase.find_last_not_of(" \t");
    std::string Result = Phrase.substr(0, First);
    if (!Core.empty() && Core.find_first_of("()<>[]:;@\\,.\"") == NotFound) {
        Result += Core;
    } else {
        Result += '"';
        for (const char C : Core) {
            if (C == '"' || C == '\\')
                Result += '\\';
            Result += C;
        }
        Result += '"';
    }
    if (Last != NotFound)
        Result.append(Phrase, Last + 1, NotFound);
    return Result;
}

// Appends the comment Text[Start, End) with the encoded words of its text decoded; what they
// decode to is escaped, so that the comment ends where it ended before.
void AppendCommentWords(const std::string& Text, std::size_t Start, std::size_t End,
                        std::string& Out)
{
    std::size_t RunStart = Start;
    auto FlushRun = [&](std::size_t RunEnd) {
        const std::string Run = Text.substr(RunStart, RunEnd - RunStart);
        const std::string Decoded = DecodeHeaderWords(Run);
        if (Decoded == Run) {
            Out += Run;
            return;
        }
        for (const char C : Decoded) {
            if (C == '(' || C == ')' || C == '\\')
                Out += '\\';
            Out += C;
        }
    };
    for (std::size_t I = Start; I < End; ++I) {
        const char C = Text[I];
        if (C != '(' && C != ')' && C != '\\')
            continue;
        FlushRun(I);
        const std::size_t Next = C == '\\' ? std::min(I + 2, End) : I + 1;
        Out.append(Text, I, Next - I);
        RunStart = Next;
        I = Next - 1;
    }
    FlushRun(End);
}

// One mailbox of an address field with the encoded words of its display name and comments
// decoded; the address itself is left as written (RFC 2047, section 6.2).
std::string DecodeMailboxWords(const std::string& Item)
{
    if (Item.find("=?") == NotFound)
        return Item;
    const std::size_t Open = FindAngle(Item);
    const std::size_t Close = Open == NotFound ? NotFound : FindAngleClose(Item, Open);
    std::string Result;
    std::size_t I = 0;
    if (Open != NotFound) {
        Result = DecodePhraseWords(Item.substr(0, Open));
        I = Open;
    }
    while (I < Item.size()) {
        const char C = Item[I];
        const bool InAngle = Open != NotFound && I > Open && (Close == NotFound || I < Close);
        if (C == '"') {
            const std::size_t End = QuotedEnd(Item, I);
            Result.append(Item, I, End - I);
            I = End;
        } else if (C == '(' && !InAngle) {
            const std::size_t End = CommentEnd(Item, I);
            AppendCommentWords(Item, I, End, Result);
            I = End;
        } else {
            Result += C;
            ++I;
        }
    }
    return Result;
}

// Calls Piece with each part of an address field and the separator after it ('\0' after the
// last): commas and semicolons end a mailbox, a colon ends a group's name. Only separators
// outside quotes, comments, angle and square brackets count.
template <class TPieceHandler>
void ForEachAddressPiece(const std::string& Value, TPieceHandler&& Piece)
{
    bool InAngle = false;
    bool InSquare = false;
    std::size_t Start = 0;
    std::size_t I = 0;
    while (I < Value.size()) {
        const char C = Value[I];
        if (C == '"') {
            I = QuotedEnd(Value, I);
            continue;
        }
        if (C == '(') {
            I = CommentEnd(Value, I);
            continue;
        }
        if (C == '<')
            InAngle = true;
        else if (C == '>')
            InAngle = false;
        else if (C == '[')
            InSquare = true;
        else if (C == ']')
            InSquare = false;
        else if (!InAngle && !InSquare && (C == ',' || C == ';' || C == ':')) {
            Piece(Value.substr(Start, I - Start), C);
            Start = I + 1;
        }
        ++I;
    }
    Piece(Value.substr(Start), '\0');
}

// An address field's value with the encoded words decoded as DecodeMailboxWords does, the
// separators and groups kept as written.
std::string DecodeAddressField(const std::string& Value)
{
    if (Value.find("=?") == NotFound)
        return Value;
    std::string Result;
    ForEachAddressPiece(Value, [&](const std::string& Piece, char Separator) {
        Result += Separator == ':' ? DecodePhraseWords(Piece) : DecodeMailboxWords(Piece);
        if (Separator != '\0')
            Result += Separator;
    });
    return Result;
}

// Splits a field value into its mailboxes; a group "name: a, b;" gives its members.
void SplitAddressList(const std::string& Value, TStrings* List)
{
    ForEachAddressPiece(Value, [&](const std::string& Piece, char Separator) {
        if (Separator == ':')
            return; // a group's name: its members follow
        const std::string Item = Trim(Piece);
        if (!Item.empty())
            List->Add(BytesAsUtf8(DecodeMailboxWords(Item)));
    });
}

bool ReadNumber(std::string_view S, std::size_t& I, int MaxDigits, int& Value)
{
    const std::size_t Start = I;
    Value = 0;
    while (I < S.size() && IsAsciiDigit(S[I])) {
        if (static_cast<int>(I - Start) == MaxDigits)
            return false;
        Value = Value * 10 + (S[I] - '0');
        ++I;
    }
    return I > Start;
}

// "h:mm" or "h:mm:ss", always with ":" whatever the locale says.
bool ReadMailTime(std::string_view S, TDateTime& Time)
{
    std::size_t I = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    if (!ReadNumber(S, I, 2, Hour) || I >= S.size() || S[I++] != ':' ||
        !ReadNumber(S, I, 2, Minute))
        return false;
    if (I < S.size() && S[I] == ':') {
        ++I;
        if (!ReadNumber(S, I, 2, Second))
            return false;
    }
    if (I != S.size())
        return false;
    return TryEncodeTime(static_cast<Word>(Hour), static_cast<Word>(Minute),
                         static_cast<Word>(Second), 0, Time);
}

} // namespace

std::string DecodeHeaderWords(const std::string& Text)
{
    if (Text.find("=?") == NotFound)
        return Text;
    std::string Result;
    Result.reserve(Text.size());
    TForwardFinder Question(Text, "?");
    TForwardFinder WordEnd(Text, "?=");
    TForwardWhiteFinder CharsetBlank(Text);
    TForwardWhiteFinder TextBlank(Text);
    std::size_t Done = 0; // Text before this is in Result or Run
    bool AfterWord = false;
    // The decoded text of adjacent words, joined before its line breaks are read, so that a CR
    // ending one word and an LF starting the next are one break. The bytes of neighbours in
    // the same charset are joined before they are converted, as senders split characters
    // between words.
    std::string Run;
    std::string Bytes;
    std::string Charset;
    auto EndRun = [&] {
        Run += ToUtf8(Charset, std::move(Bytes));
        Bytes.clear();
        Result += OneLine(std::move(Run));
        Run.clear();
    };
    std::size_t Start = 0;
    while ((Start = Text.find("=?", Start)) != NotFound) {
        // "=?" charset "?" letter "?" text "?=", with no blank inside.
        const std::size_t CharsetEnd = Question.From(Start + 2);
        if (CharsetEnd == NotFound)
            break;
        std::size_t End = NotFound;
        if (CharsetEnd > Start + 2 && CharsetBlank.From(Start + 2) > CharsetEnd &&
            CharsetEnd + 2 < Text.size() && Text[CharsetEnd + 2] == '?') {
            End = WordEnd.From(CharsetEnd + 3);
            if (End != NotFound && TextBlank.From(CharsetEnd + 3) < End)
                End = NotFound;
        }
        std::string Decoded;
        bool Ok = false;
        if (End != NotFound) {
            try {
                Ok = DecodeWordText(Text[CharsetEnd + 1],
                                    Text.substr(CharsetEnd + 3, End - CharsetEnd - 3), Decoded);
            } catch (const EMessageParserError&) {
                Ok = false; // the word stays as written
            }
        }
        if (!Ok) {
            ++Start;
            continue;
        }
        // White space between two encoded words is not part of the text.
        bool OnlyWhite = AfterWord;
        for (std::size_t I = Done; OnlyWhite && I < Start; ++I)
            OnlyWhite = IsSpaceTabOrLineBreak(Text[I]);
        if (!OnlyWhite) {
            EndRun();
            Result.append(Text, Done, Start - Done);
        }
        std::string WordSet =
            WordCharset(std::string_view(Text).substr(Start + 2, CharsetEnd - Start - 2));
        if (WordSet != Charset) {
            Run += ToUtf8(Charset, std::move(Bytes));
            Bytes.clear();
            Charset = std::move(WordSet);
        }
        Bytes += Decoded;
        AfterWord = true;
        Start = Done = End + 2;
    }
    EndRun();
    Result.append(Text, Done, NotFound);
    return Result;
}

namespace {

// The stamps of the header lists, from any thread.
std::uint64_t NextLinesStamp()
{
    static std::atomic<std::uint64_t> Last{0};
    return Last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace

ZevHeaders::ZevHeaders() : FLinesStamp(NextLinesStamp()) {}

void ZevHeaders::Changing()
{
    // The update's own call is taken once: a change its handlers make is counted.
    if (!std::exchange(FUpdateStarting, false))
        FLinesStamp = NextLinesStamp();
    TStringList::Changing();
}

void ZevHeaders::SetUpdateState(bool Updating)
{
    if (!Updating) {
        TStringList::SetUpdateState(false);
        return;
    }
    struct TStarting {
        bool& Flag;
        explicit TStarting(bool& AFlag) : Flag(AFlag) { Flag = true; }
        ~TStarting() { Flag = false; }
    } const Starting(FUpdateStarting);
    TStringList::SetUpdateState(true);
}

std::string ZevHeaders::GetFieldValue(const std::string& Name) const
{
    const std::string_view Bare = BareFieldName(Name);
    const int LineCount = Count();
    for (int I = 0; I < LineCount; ++I) {
        const std::string& Line = LineRef(I);
        if (!IsFieldLine(Line, Bare))
            continue;
        // Trimmed as Trim does, without the two copies it would take.
        std::size_t First = Bare.size() + 1, Last = Line.size();
        while (First < Last && IsSpaceOrBelow(Line[First]))
            ++First;
        while (Last > First && IsSpaceOrBelow(Line[Last - 1]))
            --Last;
        std::string Value = Line.substr(First, Last - First);
        for (int J = I + 1; J < LineCount; ++J) {
            const std::string& Next = LineRef(J);
            if (!IsContinuation(Next))
                break;
            const std::string Part = Trim(Next);
            if (Part.empty())
                continue;
            if (!Value.empty())
                Value += ' ';
            Value += Part;
        }
        if (SameFieldName(Bare, "Content-Type") || SameFieldName(Bare, "X-UIDL"))
            return Value;
        // Without an encoded word there is nothing to decode, address field or not.
        if (Value.find("=?") == NotFound)
            return ValueAsUtf8(OneLine(std::move(Value)));
        // An address field is split into its mailboxes before anything is decoded, so that
        // decoded text can never stand for an address.
        return ValueAsUtf8(
            OneLine(IsAddressField(Bare) ? DecodeAddressField(Value) : DecodeHeaderWords(Value)));
    }
    return "";
}

void ZevHeaders::GetFieldList(const std::string& Name, TStrings* List) const
{
    List->BeginUpdate();
    try {
        List->Clear();
        const std::string Field =
            !Name.empty() && Name.back() == ':' ? Name.substr(0, Name.size() - 1) : Name;
        const int LineCount = Count();
        for (int I = 0; I < LineCount; ++I) {
            const std::string& Line = LineRef(I);
            const std::size_t Colon = Line.find(':');
            if (Colon == NotFound || IsContinuation(Line) ||
                !SameText(TrimRight(Line.substr(0, Colon)), Field))
                continue;
            std::string Value = Line.substr(Colon + 1);
            while (I + 1 < LineCount && IsContinuation(LineRef(I + 1)))
                Value += Get(++I);
            SplitAddressList(Value, List);
        }
    } catch (...) {
        List->EndUpdate();
        throw;
    }
    List->EndUpdate();
}

void ZevHeaders::DeleteField(const std::string& Name)
{
    const std::string Field = WithColon(Name);
    const int LineCount = Count();
    for (int I = 0; I < LineCount; ++I) {
        if (!StartsWithText(LineRef(I), Field))
            continue;
        int End = I + 1;
        while (End < LineCount && IsContinuation(LineRef(End)))
            ++End;
        // One pass over the list, however many continuation lines go.
        std::vector<std::string> Kept;
        Kept.reserve(static_cast<std::size_t>(LineCount - (End - I)));
        for (int J = 0; J < LineCount; ++J)
            if (J < I || J >= End)
                Kept.push_back(LineRef(J));
        AssignLines(this, Kept);
        return;
    }
}

void ZevHeaders::StripBody()
{
    const int LineCount = Count();
    for (int I = 0; I < LineCount; ++I) {
        if (!Get(I).empty())
            continue;
        BeginUpdate();
        for (int J = LineCount - 1; J >= I; --J)
            Delete(J);
        EndUpdate();
        return;
    }
}

void ZevHeaders::ReplaceLines(std::string_view Text, bool UpToEmptyLine)
{
    // The lines of Text, in Into.
    const auto Split = [Text, UpToEmptyLine](std::vector<std::string_view>& Into) {
        Into.clear();
        const char* const End = Text.data() + Text.size();
        for (const char* P = Text.data(); P < End;) {
            const char* Lf = static_cast<const char*>(std::memchr(P, '\n', End - P));
            const char* Stop = Lf != nullptr ? Lf : End;
            const char* Cr = static_cast<const char*>(std::memchr(P, '\r', Stop - P));
            const char* LineEnd = Cr != nullptr ? Cr : Stop;
            if (UpToEmptyLine && LineEnd == P)
                break;
            Into.emplace_back(P, static_cast<std::size_t>(LineEnd - P));
            P = LineEnd;
            if (P < End && *P == '\r')
                ++P;
            if (P < End && *P == '\n')
                ++P;
        }
    };
    if (Sorted()) {
        std::vector<std::string_view> Lines;
        Split(Lines);
        AssignLines(this, std::vector<std::string>(Lines.begin(), Lines.end()));
        return;
    }
    // Kept from call to call. Split only once the update has begun: an OnChanging handler
    // that fills another list must not find them in use.
    thread_local std::vector<std::string_view> Lines;
    // Put takes a string: a line that differs is copied in through this one, whose room stays.
    thread_local std::string Scratch;
    BeginUpdate();
    try {
        // The lines first, so that the list grows at most once.
        Split(Lines);
        const int Wanted = static_cast<int>(Lines.size());
        const int Had = TStringList::Count();
        if (Had < Wanted)
            SetCapacity(Wanted);
        for (int Line = 0; Line < Wanted; ++Line) {
            const std::string_view Value = Lines[static_cast<std::size_t>(Line)];
            if (Line >= Had) {
                AddLine(std::string(Value));
                continue;
            }
            if (LineRef(Line) != Value) {
                Scratch.assign(Value);
                Put(Line, Scratch);
            }
            if (TStringList::GetObject(Line) != nullptr)
                PutObject(Line, nullptr);
        }
        for (int Line = Had - 1; Line >= Wanted; --Line)
            Delete(Line);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

TMailAddressEditor ZevMailAddress::Editor;

bool ZevMailAddress::Edit()
{
    if (!Editor)
        return false;
    ZevMailAddress Copy;
    Copy.Assign(this);
    if (!Editor(&Copy))
        return false;
    Assign(&Copy);
    return true;
}

void ZevMailAddress::Assign(const TPersistent* Source)
{
    if (const auto* Other = dynamic_cast<const ZevMailAddress*>(Source)) {
        Name = Other->Name;
        Address = Other->Address;
        return;
    }
    TPersistent::Assign(Source);
}

void ZevMailAddress::Clear()
{
    Name.clear();
    Address.clear();
}

ZevMailAddress* ZevAddressList::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FItems[static_cast<std::size_t>(Index)].get();
}

ZevMailAddress* ZevAddressList::Add()
{
    FItems.push_back(std::make_unique<ZevMailAddress>());
    return FItems.back().get();
}

ZevMailAddress* ZevAddressList::Add(const std::string& Name, const std::string& Address)
{
    ZevMailAddress* Item = Add();
    Item->Name = Name;
    Item->Address = Address;
    return Item;
}

void ZevAddressList::Clear()
{
    FItems.clear();
}

void ZevAddressList::Assign(const TPersistent* Source)
{
    if (const auto* Other = dynamic_cast<const ZevAddressList*>(Source)) {
        if (Other == this)
            return;
        Clear();
        for (const auto& Item : Other->FItems)
            Add()->Assign(Item.get());
        return;
    }
    TPersistent::Assign(Source);
}

void ZevAddressList::DefineProperties(TFiler* Filer)
{
    TPersistent::DefineProperties(Filer);
    Filer->DefineProperty(
        "Items",
        [this](TReader* Reader) {
            // Read whole before the list is replaced, so a bad list leaves it as it was.
            std::vector<std::unique_ptr<ZevMailAddress>> Read;
            Reader->ReadListBegin();
            while (!Reader->EndOfList()) {
                auto Item = std::make_unique<ZevMailAddress>();
                Item->Name = Reader->ReadString();
                Item->Address = Reader->ReadString();
                Read.push_back(std::move(Item));
            }
            Reader->ReadListEnd();
            FItems = std::move(Read);
        },
        [this](TWriter* Writer) {
            Writer->WriteListBegin();
            for (const auto& Item : FItems) {
                Writer->WriteString(Item->Name);
                Writer->WriteString(Item->Address);
            }
            Writer->WriteListEnd();
        },
        !FItems.empty());
}

void ParseMailAddress(const std::string& Text, ZevMailAddress* Address)
{
    if (Address != nullptr)
        SplitMailAddress(Text, Address->Address, Address->Name);
}

void SplitMailAddress(const std::string& Text, std::string& EmailAddress, std::string& DisplayName)
{
    // The parts are written while Text is still read.
    if (&Text == &EmailAddress || &Text == &DisplayName) {
        const std::string Copy = Text;
        SplitMailAddress(Copy, EmailAddress, DisplayName);
        return;
    }
    // "Name <address>": only a "<" outside quotes and comments opens the address.
    const std::size_t Open = FindAngle(Text);
    if (Open != NotFound) {
        const std::size_t Close = FindAngleClose(Text, Open);
        if (Close == NotFound) {
            EmailAddress.clear();
            DisplayName = Unquote(Text);
            return;
        }
        // Trimmed as Trim trims, without a copy to trim: a listing splits a From field per row.
        std::size_t First = Open + 1, Last = Close;
        while (First < Last && IsSpaceOrBelow(Text[First]))
            ++First;
        while (Last > First && IsSpaceOrBelow(Text[Last - 1]))
            --Last;
        EmailAddress.assign(Text, First, Last - First);
        DisplayName = Unquote(WithoutPart(Text, Open, Close + 1));
        return;
    }
    // "address (Name)", "(Name) address" or a bare address. Words are split at blanks and
    // comments outside quotes; the address is the first word with an "@" outside quotes, or
    // all the words when none has one.
    std::size_t AddressStart = NotFound;
    std::size_t AddressEnd = NotFound;
    std::string Words;
    std::string Comments;
    bool OtherWords = false;
    std::size_t I = 0;
    while (I < Text.size()) {
        if (IsSpaceTabOrLineBreak(Text[I])) {
            ++I;
            continue;
        }
        if (Text[I] == '(') {
            bool Closed = false;
            const std::size_t End = CommentEnd(Text, I, Closed);
            if (!Comments.empty())
                Comments += ' ';
            Comments.append(Text, I + 1, End - I - 1 - (Closed ? 1 : 0));
            I = End;
            continue;
        }
        const std::size_t Start = I;
        bool HasAt = false;
        while (I < Text.size() && !IsSpaceTabOrLineBreak(Text[I]) && Text[I] != '(') {
            if (Text[I] == '"') {
                I = QuotedEnd(Text, I);
                continue;
            }
            HasAt = HasAt || Text[I] == '@';
            ++I;
        }
        if (HasAt && AddressStart == NotFound) {
            AddressStart = Start;
            AddressEnd = I;
        } else {
            OtherWords = true;
        }
        if (!Words.empty())
            Words += ' ';
        Words.append(Text, Start, I - Start);
    }
    if (AddressStart == NotFound) {
        EmailAddress = std::move(Words);
        DisplayName = Unquote(Comments);
        return;
    }
    EmailAddress.assign(Text, AddressStart, AddressEnd - AddressStart);
    // Words beside the address are a display name without its angle brackets.
    DisplayName =
        OtherWords ? Unquote(WithoutPart(Text, AddressStart, AddressEnd)) : Unquote(Comments);
}

void ParseMailDate(const std::string& Text, TDateTime& DateTime, std::string& Zone)
{
    // The months' three letters in upper case, each as one number, so that a name is found
    // by twelve comparisons of numbers.
    static constexpr auto Key = [](char A, char B, char C) {
        return static_cast<unsigned>(static_cast<unsigned char>(A)) << 16 |
               static_cast<unsigned>(static_cast<unsigned char>(B)) << 8 |
               static_cast<unsigned char>(C);
    };
    static constexpr unsigned Months[] = {
        Key('J', 'A', 'N'), Key('F', 'E', 'B'), Key('M', 'A', 'R'), Key('A', 'P', 'R'),
        Key('M', 'A', 'Y'), Key('J', 'U', 'N'), Key('J', 'U', 'L'), Key('A', 'U', 'G'),
        Key('S', 'E', 'P'), Key('O', 'C', 'T'), Key('N', 'O', 'V'), Key('D', 'E', 'C')};
    DateTime = 0;
    Zone.clear();
    // Read in place, as Unquote would give it and without case: a listing parses a date for
    // every row.
    std::string_view S(Text);
    while (!S.empty() && IsSpaceOrBelow(S.back()))
        S.remove_suffix(1);
    while (!S.empty() && IsSpaceOrBelow(S.front()))
        S.remove_prefix(1);
    while (!S.empty() && S.front() == '"')
        S.remove_prefix(1);
    while (!S.empty() && S.back() == '"')
        S.remove_suffix(1);
    auto IsSeparator = [&](std::size_t I) {
        return IsSpaceOrTab(S[I]) || S[I] == '-' || S[I] == '/' || S[I] == ',';
    };
    // The weekday, if any, is what comes before the first digit.
    std::size_t I = 0;
    while (I < S.size() && !IsAsciiDigit(S[I]))
        ++I;
    int Day = 0;
    if (!ReadNumber(S, I, 2, Day))
        return;
    while (I < S.size() && IsSeparator(I))
        ++I;
    if (S.size() - I < 3)
        return;
    const unsigned Name = Key(AsciiUpper(S[I]), AsciiUpper(S[I + 1]), AsciiUpper(S[I + 2]));
    int Month = 0;
    for (int M = 0; M < 12 && Month == 0; ++M)
        if (Name == Months[M])
            Month = M + 1;
    if (Month == 0)
        return;
    while (I < S.size() && IsAsciiLetter(S[I]))
        ++I;
    while (I < S.size() && IsSeparator(I))
        ++I;
    const std::size_t YearStart = I;
    int Year = 0;
    if (!ReadNumber(S, I, 4, Year))
        return;
    switch (I - YearStart) {
    case 1:
    case 2:
        Year += Year > 50 ? 1900 : 2000;
        break;
    case 3: // years counted from 1900, as some programs wrote them
        Year += 1900;
        break;
    default:
        break;
    }
    TDateTime Date = 0;
    if (!TryEncodeDate(static_cast<Word>(Year), static_cast<Word>(Month), static_cast<Word>(Day),
                       Date))
        return;
    while (I < S.size() && (IsSpaceOrTab(S[I]) || S[I] == ','))
        ++I;
    std::string_view Rest = S.substr(I);
    TDateTime Time = 0;
    // A time is the word that holds a colon; a date without one has only a zone.
    std::size_t WordEnd = 0;
    while (WordEnd < Rest.size() && !IsSpaceOrTab(Rest[WordEnd]))
        ++WordEnd;
    if (WordEnd == Rest.size())
        WordEnd = NotFound;
    std::string_view TimeText = Rest.substr(0, WordEnd);
    if (TimeText.find(':') != NotFound) {
        if (!TimeText.empty() && TimeText.back() == ',')
            TimeText.remove_suffix(1);
        if (!ReadMailTime(TimeText, Time))
            Time = 0;
        Rest = WordEnd == NotFound ? std::string_view() : Rest.substr(WordEnd);
    }
    // Before 30 December 1899 the time of day counts away from zero, as the date does.
    DateTime = Date;
    ReplaceTime(DateTime, Time);
    // Trimmed as Trim trims.
    while (!Rest.empty() && IsSpaceOrBelow(Rest.back()))
        Rest.remove_suffix(1);
    while (!Rest.empty() && IsSpaceOrBelow(Rest.front()))
        Rest.remove_prefix(1);
    Zone.assign(Rest);
    for (char& C : Zone)
        C = AsciiUpper(C);
}
