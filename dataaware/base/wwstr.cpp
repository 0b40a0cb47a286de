/*
 * String helpers that use 1-based positions, as the platform's Pos and AnsiPos do. They cover
 * token scanning and splitting, trimming by character set, removing and replacing single
 * characters, case-insensitive comparison and stripping a file name. GetDelimitedToken and
 * ScanToken both advance a position held by the caller. GetDelimitedToken marks the end by setting
 * it to -1, while ScanToken moves it past the text, so a caller loops until that happens.
 */
#include "dataaware/base/wwstr.h"

#include "platform/rtl/chars.h"
#include "platform/rtl/files.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"

namespace wwstr {

namespace {

int Length(const std::string& S)
{
    return static_cast<int>(S.size());
}

// The bytes of the character at 0-based index I: a whole UTF-8 character when Text is valid
// UTF-8, else one byte.
std::size_t CharLength(const std::string& Text, std::size_t I, bool Utf8)
{
    // Text that is not valid UTF-8 is stepped one byte at a time.
    if (!Utf8)
        return 1;
    std::size_t Next = I;
    char32_t Code = 0;
    // On success DecodeUtf8At moves Next past the character, so the difference is its byte count;
    // for example, "é" gives 2.
    if (DecodeUtf8At(Text, Next, Code))
        return Next - I;
    // An invalid sequence counts as one byte, so the scan always moves forward.
    return 1;
}

} // namespace

TCharSet::TCharSet(std::string_view Chars)
{
    for (char C : Chars)
        Include(C);
}

const TCharSet& BlankAndTab()
{
    static const TCharSet Set(" \t");
    return Set;
}

void GetDelimitedToken(const std::string& Text, const std::string& Separator, int& Position,
                       std::string& Token)
{
    Token.clear();
    // A position of 0 or below means nothing is left; a position past the end becomes -1.
    if (Position <= 0)
        return;
    if (Position > Length(Text)) {
        Position = -1;
        return;
    }
    const std::string Rest = Text.substr(static_cast<std::size_t>(Position - 1));
    int Found = 0;
    int SeparatorLength = Length(Separator);
    // A single-character separator is found as it is, and an empty one makes the rest a single
    // token. A longer separator must stand between spaces and is matched without regard to case.
    if (Separator.size() <= 1) {
        Found = Separator.empty() ? 0 : AnsiPos(Separator, Rest);
    } else {
        const std::string Padded = " " + Separator + " ";
        SeparatorLength = Length(Padded);
        Found = Pos(UpperCase(Padded), UpperCase(Rest));
    }
    // For example, with "a and b", separator "and" and position 1, " AND " is found at 2, the
    // token is "a" and the position becomes 1 + 1 + 5 = 7, which points at "b".
    if (Found > 0) {
        Token = Rest.substr(0, static_cast<std::size_t>(Found - 1));
        Position += Found - 1 + SeparatorLength;
    } else {
        Token = Rest;
        Position = -1;
    }
}

void SplitToStringList(const std::string& Text, char Separator, TStrings* List)
{
    List->Clear();
    const std::string Sep(1, Separator);
    std::string Rest = Text;
    // Each separator yields the text before it, and the remainder is added last. So n separators
    // give n + 1 entries: "a,,b" gives "a", "" and "b", and empty text gives one empty entry.
    for (int Found = AnsiPos(Sep, Rest); Found > 0; Found = AnsiPos(Sep, Rest)) {
        List->Add(Rest.substr(0, static_cast<std::size_t>(Found - 1)));
        Rest.erase(0, static_cast<std::size_t>(Found));
    }
    List->Add(Rest);
}

void TrimBlanksAndTabs(std::string& Text)
{
    TrimLeadingChars(Text, BlankAndTab());
    TrimTrailingChars(Text, BlankAndTab());
}

void TrimLeadingChars(std::string& Text, const TCharSet& Chars)
{
    std::size_t I = 0;
    // Stops at the first character not in Chars, so a text made only of such characters becomes
    // empty.
    while (I < Text.size() && Chars.Contains(Text[I]))
        ++I;
    Text.erase(0, I);
}

void TrimTrailingChars(std::string& Text, const TCharSet& Chars)
{
    std::size_t End = Text.size();
    while (End > 0 && Chars.Contains(Text[End - 1]))
        --End;
    Text.resize(End);
}

std::string RemoveCharacter(const std::string& Text, char C)
{
    std::string Result;
    Result.reserve(Text.size());
    for (char Ch : Text)
        if (Ch != C)
            Result += Ch;
    return Result;
}

std::string ReplaceCharacter(const std::string& Text, char C, char Replacement)
{
    std::string Result = Text;
    for (char& Ch : Result)
        if (Ch == C)
            Ch = Replacement;
    return Result;
}

std::string ReplaceCharacterWithText(const std::string& Text, char C,
                                     const std::string& Replacement)
{
    std::string Result;
    Result.reserve(Text.size());
    for (char Ch : Text) {
        if (Ch == C)
            Result += Replacement;
        else
            Result += Ch;
    }
    return Result;
}

bool EqualIgnoringCase(const std::string& A, const std::string& B)
{
    return UpperCase(A) == UpperCase(B);
}

int CountCharacter(const std::string& Text, char C)
{
    int Count = 0;
    for (char Ch : Text)
        if (Ch == C)
            ++Count;
    return Count;
}

std::string TextBeforeChar(const std::string& Text, char C)
{
    // Text without C gives an empty string, here and in TextAfterChar.
    const std::size_t Found = Text.find(C);
    return Found == std::string::npos ? std::string() : Text.substr(0, Found);
}

std::string TextAfterChar(const std::string& Text, char C)
{
    const std::size_t Found = Text.find(C);
    return Found == std::string::npos ? std::string() : Text.substr(Found + 1);
}

std::string BareFileName(const std::string& Path)
{
    const std::string Name = ExtractFileName(Path);
    // The name is cut at the first dot, so "report.tar.gz" gives "report".
    const std::size_t Dot = Name.find('.');
    return Dot == std::string::npos ? Name : Name.substr(0, Dot);
}

void ScanToken(const std::string& Text, int& Position, int Options, std::string& Token,
               const TCharSet& Delimiters)
{
    Token.clear();
    // A position outside the text returns an empty token and leaves Position unchanged.
    if (Position <= 0 || Position > Length(Text))
        return;
    std::size_t I = static_cast<std::size_t>(Position - 1);
    if (Options & stSkipBlanks)
        while (I < Text.size() && IsSpaceOrTab(Text[I]))
            ++I;
    // When only blanks are left, Position moves past the end and the token stays empty.
    if (I >= Text.size()) {
        Position = static_cast<int>(I) + 1;
        return;
    }
    // A quoted token runs through its closing quote, or to the end when there is none, and keeps
    // its quotes unless stStripQuotes is given.
    if ((Options & stQuoted) && Text[I] == '"') {
        const std::size_t Close = Text.find('"', I + 1);
        if (Close != std::string::npos) {
            Token = Text.substr(I, Close - I + 1);
            I = Close + 1;
        } else {
            Token = Text.substr(I);
            I = Text.size();
        }
        if (Options & stStripQuotes) {
            auto IsQuote = [](char C) { return C == '"' || C == '\''; };
            // A trailing quote is removed only after a leading one was. Either quote character
            // counts at each end, so the two need not match.
            if (!Token.empty() && IsQuote(Token.front())) {
                Token.erase(0, 1);
                if (!Token.empty() && IsQuote(Token.back()))
                    Token.pop_back();
            }
        }
        Position = static_cast<int>(I) + 1;
        return;
    }
    // Characters below Limit end a token: control characters always, and the space unless
    // stBlanksInToken is given.
    const unsigned char Limit = (Options & stBlanksInToken) ? 32 : 33;
    auto EndsToken = [&](char C) {
        return static_cast<unsigned char>(C) < Limit || Delimiters.Contains(C);
    };
    const std::size_t Start = I;
    while (I < Text.size() && !EndsToken(Text[I]))
        ++I;
    if (I == Start)
        I += CharLength(Text, I, IsValidUtf8(Text));
    Token = Text.substr(Start, I - Start);
    Position = static_cast<int>(I) + 1;
}

int LargerOf(int A, int B)
{
    return A > B ? A : B;
}

} // namespace wwstr
