// List numbers of rich text.
#include "platform/richtext/richlists.h"

#include "platform/richtext/richdocument.h"
#include "platform/rtl/strings.h"

#include <algorithm>

namespace {

std::string Roman(int Value)
{
    static const struct {
        int Value;
        const char* Text;
    } Parts[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                 {90, "xc"},  {50, "l"},   {40, "xl"}, {10, "x"},   {9, "ix"},
                 {5, "v"},    {4, "iv"},   {1, "i"}};
    // Outside 1 to 3999 the numeral table cannot write the value, so it falls back to decimal.
    if (Value <= 0 || Value >= 4000)
        return std::to_string(Value);
    std::string S;
    // Greedy subtraction from the largest part: 1994 takes m, cm, xc and iv, giving "mcmxciv".
    for (const auto& P : Parts)
        while (Value >= P.Value) {
            S += P.Text;
            Value -= P.Value;
        }
    return S;
}

// a to z, then aa, bb ... as lists count on past z, up to 30 letters.
std::string Letters(int Value)
{
    if (Value <= 0 || Value > 26 * 30)
        return std::to_string(Value);
    // The letter cycles every 26 values and is repeated once more for each full cycle. 28 gives
    // index 1, 'b', written twice: "bb". 780 gives thirty 'z's, the last value shown.
    const char Letter = static_cast<char>('a' + (Value - 1) % 26);
    return std::string(static_cast<std::size_t>((Value - 1) / 26 + 1), Letter);
}

} // namespace

std::string FormatListNumber(int Value, TRichNumbering Numbering)
{
    switch (Numbering) {
    case rnUpperRoman:
        return UpperCase(Roman(Value));
    case rnLowerRoman:
        return Roman(Value);
    case rnUpperLetter:
        return UpperCase(Letters(Value));
    case rnLowerLetter:
        return Letters(Value);
    default:
        return std::to_string(Value);
    }
}

std::string TRichListCounter::Next(const TRichListPlace& Place)
{
    if (!Place.InList())
        return {};
    // Each list keeps its own levels, created on first use; a level deeper than any seen so far
    // grows the vector.
    std::vector<TLevel>& Levels = FLists[Place.List];
    const auto At = static_cast<std::size_t>(std::clamp(Place.Level, 0, MaxRichListLevel));
    if (Levels.size() <= At)
        Levels.resize(At + 1);
    TLevel& Level = Levels[At];
    // A level's first item since it started takes the place's start number; later items count on
    // by one.
    Level.Last = Level.Reached ? Level.Last + 1 : Place.Start;
    Level.Reached = true;
    Level.Numbering = Place.Numbering;
    // The levels below start again.
    for (std::size_t I = At + 1; I < Levels.size(); ++I)
        Levels[I].Reached = false;
    if (Place.Text.empty())
        return FormatListNumber(Level.Last, Level.Numbering) + ".";
    std::string S;
    bool Skipping = false;
    // Bytes up to MaxRichListLevel in the level text name a level whose number goes in; other
    // bytes are copied. A level not yet reached hides its number and the text after it until the
    // next level byte. So with level 0 unreached, a text of level 0, '.', level 1, ')' gives "a)"
    // for lower letters.
    for (char C : Place.Text) {
        const auto Code = static_cast<unsigned char>(C);
        if (Code <= static_cast<unsigned char>(MaxRichListLevel)) {
            Skipping = Code >= Levels.size() || !Levels[Code].Reached;
            if (!Skipping)
                S += FormatListNumber(Levels[Code].Last, Levels[Code].Numbering);
        } else if (!Skipping) {
            S += C;
        }
    }
    return S;
}

std::vector<std::string> ListNumbers(const TRichDocument& Doc)
{
    std::vector<std::string> Numbers(static_cast<std::size_t>(Doc.ParagraphCount()));
    TRichListCounter Counter;
    for (int I = 0; I < Doc.ParagraphCount(); ++I)
        if (Doc.Paragraph(I).Format.List.InList())
            Numbers[static_cast<std::size_t>(I)] = Counter.Next(Doc.Paragraph(I).Format.List);
    return Numbers;
}

std::string BulletMark(const TRichParaFormat& F)
{
    // Gives the plain bullet for a paragraph of a numbered list or one whose level text is empty;
    // otherwise that text is the mark.
    return F.List.InList() || F.List.Text.empty() ? std::string("\u2022") : F.List.Text;
}
