/*
 * Bidirectional text support on top of FriBidi: per-character class and bracket queries, the
 * resolved embedding levels of one line, and the display order of runs. BidiLevels runs FriBidi's
 * type, bracket, paragraph and line steps in that order over one set of arrays, since each step
 * reads what the one before it wrote. VisualOrder works on per-run levels alone and uses no
 * FriBidi call.
 */
#include "platform/gfx/textbidi.h"

#include <fribidi.h>

#include <algorithm>

// A few fixed code point ranges; everything below the first bound is answered at once.
bool MayReorder(char32_t Code)
{
    if (Code < 0x0590)
        return false;
    if (Code <= 0x08FF || (Code >= 0xFB1D && Code <= 0xFDFF) || (Code >= 0xFE70 && Code <= 0xFEFF))
        return true;
    if (Code == 0x200E || Code == 0x200F || (Code >= 0x202A && Code <= 0x202E) ||
        (Code >= 0x2066 && Code <= 0x2069))
        return true;
    return Code >= 0x10800 && Code <= 0x10FFF ? true : (Code >= 0x1E800 && Code <= 0x1EFFF);
}

std::vector<std::uint8_t> BidiLevels(const std::u32string& Codes, bool RightToLeft)
{
    const auto Length = static_cast<FriBidiStrIndex>(Codes.size());
    // All-zero levels, a left-to-right line, are what comes back for empty input or when a FriBidi
    // step returns 0.
    std::vector<std::uint8_t> Result(Codes.size(), 0);
    if (Length == 0)
        return Result;
    std::vector<FriBidiChar> Chars(Codes.begin(), Codes.end());
    std::vector<FriBidiCharType> Types(Codes.size());
    std::vector<FriBidiBracketType> Brackets(Codes.size());
    std::vector<FriBidiLevel> Levels(Codes.size());
    fribidi_get_bidi_types(Chars.data(), Length, Types.data());
    // Bracket lookup takes the types just computed, so the two calls keep this order.
    fribidi_get_bracket_types(Chars.data(), Length, Types.data(), Brackets.data());
    // Direction is passed in and out, and the line step then uses the paragraph direction the
    // level step left there.
    FriBidiParType Direction = RightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(Types.data(), Brackets.data(), Length, &Direction,
                                            Levels.data()) == 0)
        return Result;
    // The line's own rules (trailing blanks back to the paragraph's level).
    if (fribidi_reorder_line(0, Types.data(), Length, 0, Direction, Levels.data(), nullptr,
                             nullptr) == 0)
        return Result;
    for (std::size_t I = 0; I < Codes.size(); ++I)
        Result[I] = static_cast<std::uint8_t>(Levels[I]);
    return Result;
}

std::vector<std::size_t> VisualOrder(const std::vector<std::uint8_t>& RunLevels)
{
    std::vector<std::size_t> Order(RunLevels.size());
    for (std::size_t I = 0; I < Order.size(); ++I)
        Order[I] = I;
    if (RunLevels.empty())
        return Order;
    const std::uint8_t Highest = *std::max_element(RunLevels.begin(), RunLevels.end());
    // With no odd level, LowestOdd starts above Highest and the loop below runs no time, keeping
    // logical order.
    std::uint8_t LowestOdd = Highest + 1;
    for (std::uint8_t L : RunLevels)
        if (L % 2 == 1)
            LowestOdd = std::min(LowestOdd, L);
    // From the highest level down to the lowest odd one, every sequence at that level or
    // higher turns round.
    for (int Level = Highest; Level >= LowestOdd; --Level) {
        std::size_t I = 0;
        while (I < Order.size()) {
            // Levels are read through Order, since earlier passes have already moved the runs.
            if (RunLevels[Order[I]] < Level) {
                ++I;
                continue;
            }
            std::size_t End = I;
            while (End < Order.size() && RunLevels[Order[End]] >= Level)
                ++End;
            std::reverse(Order.begin() + static_cast<std::ptrdiff_t>(I),
                         Order.begin() + static_cast<std::ptrdiff_t>(End));
            I = End;
        }
    }
    return Order;
}

TBidiClass BidiClassOf(char32_t Code)
{
    const FriBidiCharType Type = fribidi_get_bidi_type(Code);
    if (Type == FRIBIDI_TYPE_LTR)
        return TBidiClass::Left;
    if (Type == FRIBIDI_TYPE_RTL || Type == FRIBIDI_TYPE_AL)
        return TBidiClass::Right;
    if (Type == FRIBIDI_TYPE_AN)
        return TBidiClass::ArabicNumber;
    if (Type == FRIBIDI_TYPE_EN)
        return TBidiClass::EuropeanNumber;
    if (FRIBIDI_IS_EXPLICIT(Type) || FRIBIDI_IS_ISOLATE(Type))
        return TBidiClass::Explicit;
    if (Type == FRIBIDI_TYPE_BS || Type == FRIBIDI_TYPE_SS)
        return TBidiClass::Separator;
    if (Type == FRIBIDI_TYPE_NSM)
        return TBidiClass::Mark;
    // Whitespace, other neutrals and the remaining weak types fall here.
    return TBidiClass::Other;
}

std::uint32_t BracketPair(char32_t Code, bool& Opening)
{
    const FriBidiBracketType Bracket = fribidi_get_bracket(Code);
    // Opening is written on every call, including for characters that are no bracket.
    Opening = FRIBIDI_IS_BRACKET_OPEN(Bracket);
    return FRIBIDI_BRACKET_ID(Bracket);
}
