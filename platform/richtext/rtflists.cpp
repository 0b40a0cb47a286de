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
    std::vector<int>& Counters = FCounters[Ls];
    // A level not reached yet stands at one before its start.
    while (Counters.size() < List.size())
        Counters.push_back(List[Counters.size()].Start - 1);
    ++Counters[static_cast<std::size_t>(Level)];
    for (std::size_t I = static_cast<std::size_t>(Level) + 1; I < Counters.size(); ++I)
        Counters[I] = List[I].Start - 1;
    auto Number = [&](std::size_t I) {
        // A higher level that never had an item shows its start.
        const int Value = std::max(Counters[I], List[I].Start);
        return FormatListNumber(Value, List[I].Format);
    };
    if (L.Text.empty())
        return Number(static_cast<std::size_t>(Level)) + ".";
    std::string S;
    for (char32_t C : L.Text) {
        if (C < 9) {
            if (C < List.size() && Numbered(List[C].Format))
                S += Number(C);
        } else {
            AppendUtf8(S, C);
        }
    }
    return S;
}
