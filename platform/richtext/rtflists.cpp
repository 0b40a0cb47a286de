// List numbers of rich text.
#include "platform/richtext/rtflists.h"

#include "platform/rtl/strings.h"

namespace {

std::string Roman(int Value)
{
    static const struct {
        int Value;
        const char* Text;
    } Parts[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                 {90, "xc"},  {50, "l"},   {40, "xl"}, {10, "x"},   {9, "ix"},
                 {5, "v"},    {4, "iv"},   {1, "i"}};
    // Zero, negatives and values of 4000 or more fall back to decimal. Others are built greedily:
    // 1994 gives m, cm, xc, iv, that is "mcmxciv".
    if (Value <= 0 || Value >= 4000)
        return std::to_string(Value);
    std::string S;
    for (const auto& P : Parts)
        while (Value >= P.Value) {
            S += P.Text;
            Value -= P.Value;
        }
    return S;
}

// a to z, then aa, bb ... as lists count on past z.
std::string Letters(int Value)
{
    if (Value <= 0)
        return std::to_string(Value);
    // 27 gives letter a repeated (27 - 1) / 26 + 1 = 2 times, "aa"; 28 gives "bb".
    const char Letter = static_cast<char>('a' + (Value - 1) % 26);
    return std::string(static_cast<std::size_t>((Value - 1) / 26 + 1), Letter);
}

bool Numbered(int Format)
{
    return Format != RtfListBullet && Format != RtfListNone;
}

} // namespace

std::string FormatListNumber(int Value, int Format)
{
    switch (Format) {
    case RtfListUpperRoman:
        return UpperCase(Roman(Value));
    case RtfListLowerRoman:
        return Roman(Value);
    case RtfListUpperLetter:
        return UpperCase(Letters(Value));
    case RtfListLowerLetter:
        return Letters(Value);
    case RtfListDecimalZero:
        // Only 0 to 9 get a leading zero: 7 gives "07", while 12 stays "12".
        return (Value >= 0 && Value < 10 ? "0" : "") + std::to_string(Value);
    default:
        return std::to_string(Value);
    }
}

std::string TRtfListNumbers::Next(int Ls, const TRtfList& List, int Level)
{
    if (Level < 0 || Level >= static_cast<int>(List.size()))
        return {};
    const TRtfListLevel& L = List[static_cast<std::size_t>(Level)];
    if (!Numbered(L.Format))
        return {};
    // Counters are kept per Ls, so two instances of the same List count apart.
    TCounters& C = FCounters[Ls];
    // A level not reached yet stands at one before its start.
    while (C.Last.size() < List.size()) {
        // The first item of a level shows Start: with Start 1, Last begins at 0 and the increment
        // makes it 1.
        C.Last.push_back(List[C.Last.size()].Start - 1);
        C.Reached.push_back(false);
    }
    const auto At = static_cast<std::size_t>(Level);
    ++C.Last[At];
    C.Reached[At] = true;
    // The instance may have counted a longer list before (its override given again).
    for (std::size_t I = At + 1; I < List.size(); ++I) {
        C.Last[I] = List[I].Start - 1;
        C.Reached[I] = false;
    }
    // Without level text the number alone is shown with a period, as in "iv.".
    if (L.Text.empty())
        return FormatListNumber(C.Last[At], L.Format) + ".";
    std::string S;
    bool Skipping = false;
    for (char32_t Code : L.Text) {
        // Codes below 9 name a level whose number goes in. A level that is unreached or unnumbered
        // is left out, together with the characters after it up to the next level code.
        if (Code < 9) {
            Skipping = Code >= List.size() || !C.Reached[Code] || !Numbered(List[Code].Format);
            if (!Skipping)
                S += FormatListNumber(C.Last[Code], List[Code].Format);
        } else if (!Skipping) {
            AppendUtf8(S, Code);
        }
    }
    return S;
}
