// Text search over the flat text of a document.
#include "platform/richtext/richfind.h"

#include "platform/gfx/linebreaks.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <vector>

namespace {

// A character of the text for comparing: its code point (folded unless case matters) and the
// byte where it starts.
struct TCharAt {
    char32_t Code;
    std::size_t At;
};

char32_t Fold(char32_t Code)
{
    if (Code < 0x80)
        return static_cast<char32_t>(AsciiLower(static_cast<char>(Code)));
    std::string One;
    AppendUtf8(One, Code);
    const std::string Key = AnsiSameTextKey(One);
    std::size_t I = 0;
    char32_t Folded = Code;
    if (!Key.empty() && DecodeUtf8At(Key, I, Folded) && I == Key.size())
        return Folded;
    return Code;
}

// The characters of Text from From to To (byte offsets at character starts); a byte that is no
// well-formed UTF-8 stands for itself.
std::vector<TCharAt> Characters(const std::string& Text, std::size_t From, std::size_t To,
                                bool MatchCase)
{
    std::vector<TCharAt> Out;
    std::size_t I = From;
    while (I < To) {
        const std::size_t At = I;
        char32_t Code = 0;
        if (!DecodeUtf8At(Text, I, Code)) {
            Code = static_cast<unsigned char>(Text[I]);
            ++I;
        }
        Out.push_back(TCharAt{MatchCase ? Code : Fold(Code), At});
    }
    return Out;
}

std::size_t CharStartAtOrBefore(const std::string& Text, std::size_t At)
{
    while (At > 0 && At < Text.size() && IsUtf8Continuation(Text[At]))
        --At;
    return At;
}

// Whether [Start, End) starts and ends at Unicode word boundaries: quotes, no-break spaces,
// the Arabic comma and the like end a word as a blank does. Boundaries is filled on first use.
bool WholeWordAt(const std::string& Text, std::size_t Start, std::size_t End,
                 std::vector<std::size_t>& Boundaries)
{
    if (Boundaries.empty())
        Boundaries = TextBoundaries(Text, tbWord, tcAuto);
    const auto Bound = [&](std::size_t At) {
        return At == 0 || std::binary_search(Boundaries.begin(), Boundaries.end(), At);
    };
    return Bound(Start) && Bound(End);
}

} // namespace

bool IsWordByte(const std::string& Text, std::size_t Index)
{
    if (Index >= Text.size())
        return false;
    const char C = Text[Index];
    return IsAsciiLetter(C) || IsAsciiDigit(C) || C == '_' || static_cast<unsigned char>(C) >= 0x80;
}

long FindInText(const std::string& Text, long Start, long Limit, const std::string& What,
                unsigned Options)
{
    if (What.empty() || Text.empty())
        return -1;
    const bool Down = Options & rfoDown;
    const bool MatchCase = Options & rfoMatchCase;
    const long Size = static_cast<long>(Text.size());
    Start = std::clamp(Start, 0L, Size);
    Limit = Limit < 0 ? (Down ? Size : 0) : std::min(Limit, Size);
    const std::size_t From =
        CharStartAtOrBefore(Text, static_cast<std::size_t>(Down ? Start : Limit));
    const std::size_t To = static_cast<std::size_t>(Down ? Limit : Start);
    if (From >= To)
        return -1;
    const std::vector<TCharAt> Hay = Characters(Text, From, To, MatchCase);
    const std::vector<TCharAt> Needle = Characters(What, 0, What.size(), MatchCase);
    if (Needle.size() > Hay.size())
        return -1;
    const std::size_t Last = Hay.size() - Needle.size();
    std::vector<std::size_t> Boundaries;
    auto MatchAt = [&](std::size_t I) {
        for (std::size_t J = 0; J < Needle.size(); ++J)
            if (Hay[I + J].Code != Needle[J].Code)
                return false;
        const std::size_t End = I + Needle.size() < Hay.size() ? Hay[I + Needle.size()].At : To;
        if (End > To)
            return false;
        return !(Options & rfoWholeWord) || WholeWordAt(Text, Hay[I].At, End, Boundaries);
    };
    if (Down) {
        for (std::size_t I = 0; I <= Last; ++I)
            if (Hay[I].At >= static_cast<std::size_t>(Start) && MatchAt(I))
                return static_cast<long>(Hay[I].At);
        return -1;
    }
    for (std::size_t I = Last + 1; I-- > 0;)
        if (MatchAt(I))
            return static_cast<long>(Hay[I].At);
    return -1;
}
