// app/textrules.cpp: small text tests shared by the rule engine, the settings and the dialogs.
#include "app/textrules.h"

#include "platform/rtl/chars.h"

#include <cstdint>
#include <cstring>

namespace {

// Compares without building upper-cased copies: the rule engine runs these tests for every
// rule row against every message, twice per listing.
bool SameText(std::string_view A, std::string_view B, bool CaseSensitive)
{
    if (A.size() != B.size())
        return false;
    if (CaseSensitive)
        return A == B;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (AsciiUpper(A[I]) != AsciiUpper(B[I]))
            return false;
    return true;
}

bool IsDelimiter(char C)
{
    return WordDelimiterChars.find(C) != std::string_view::npos;
}

} // namespace

int CountDigitChars(std::string_view Text)
{
    int Count = 0;
    for (char C : Text)
        if ((C >= '0' && C <= '9') || C == '_')
            ++Count;
    return Count;
}

bool IsBlankText(std::string_view Text)
{
    for (char C : Text)
        if (C != 8 && C != 10 && C != 13 && C != 32)
            return false;
    return true;
}

std::string FoldText(std::string_view Text)
{
    std::string Folded;
    FoldText(Text, Folded);
    return Folded;
}

void FoldText(std::string_view Text, std::string& Folded)
{
    // Eight bytes at a time: every message's header lines are folded at every judging. A byte
    // is a to z when its low seven bits are at least 'a' and at most 'z' and its top bit is
    // clear; each such byte loses its 0x20 bit.
    Folded.resize(Text.size());
    constexpr std::uint64_t Ones = 0x0101010101010101u, Tops = 0x8080808080808080u;
    std::size_t I = 0;
    for (; I + 8 <= Text.size(); I += 8) {
        std::uint64_t Chunk;
        std::memcpy(&Chunk, Text.data() + I, 8);
        const std::uint64_t Low = Chunk & ~Tops;
        const std::uint64_t FromA = Low + (0x80 - 'a') * Ones;
        const std::uint64_t PastZ = Low + (0x80 - 'z' - 1) * Ones;
        const std::uint64_t Lower = FromA & ~PastZ & ~Chunk & Tops;
        Chunk ^= Lower >> 2;
        std::memcpy(Folded.data() + I, &Chunk, 8);
    }
    for (; I < Text.size(); ++I)
        Folded[I] = AsciiUpper(Text[I]);
}

bool TextContains(std::string_view Text, std::string_view Pattern, bool CaseSensitive)
{
    if (Pattern.empty() || Pattern.size() > Text.size())
        return false;
    if (CaseSensitive)
        return Text.find(Pattern) != std::string_view::npos;
    // Candidates are found by the first character in either case, then compared whole.
    const char First = AsciiUpper(Pattern[0]);
    const char Other = AsciiLower(First);
    const std::size_t Last = Text.size() - Pattern.size();
    for (std::size_t At = 0; At <= Last; ++At) {
        const char C = Text[At];
        if ((C == First || C == Other) &&
            SameText(Text.substr(At + 1, Pattern.size() - 1), Pattern.substr(1), false))
            return true;
    }
    return false;
}

bool TextEquals(std::string_view Text, std::string_view Pattern, bool CaseSensitive)
{
    return SameText(Text, Pattern, CaseSensitive);
}

bool TextStartsWith(std::string_view Text, std::string_view Pattern, bool CaseSensitive)
{
    return Pattern.size() <= Text.size() &&
           SameText(Text.substr(0, Pattern.size()), Pattern, CaseSensitive);
}

bool TextEndsWith(std::string_view Text, std::string_view Pattern, bool CaseSensitive)
{
    return Pattern.size() <= Text.size() &&
           SameText(Text.substr(Text.size() - Pattern.size()), Pattern, CaseSensitive);
}

bool WholeWordCheck(std::string_view Text, std::string_view Piece, bool CaseSensitive)
{
    if (IsBlankText(Text) || IsBlankText(Piece))
        return false;
    if (!TextContains(Text, Piece, CaseSensitive))
        return false;
    std::size_t Start = 0;
    for (std::size_t I = 0; I <= Text.size(); ++I) {
        if (I < Text.size() && !IsDelimiter(Text[I]))
            continue;
        if (I > Start && SameText(Text.substr(Start, I - Start), Piece, CaseSensitive))
            return true;
        Start = I + 1;
    }
    return false;
}

std::string_view MailDomainOf(std::string_view Address)
{
    const std::size_t At = Address.find('@');
    std::string_view Part = At == std::string_view::npos ? Address : Address.substr(At + 1);
    // Two dots or more: a second one after the first.
    const std::size_t Dot = Part.find('.');
    if (Dot != std::string_view::npos && Part.find('.', Dot + 1) != std::string_view::npos)
        Part.remove_prefix(Dot + 1);
    return Part;
}

std::string ExtractMailDomain(const std::string& Address)
{
    return std::string(MailDomainOf(Address));
}
