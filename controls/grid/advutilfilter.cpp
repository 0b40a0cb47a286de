// controls/grid/advutilfilter.cpp: the row filter's condition matcher: comparisons, wildcard
// patterns and terms joined by "&", ";" and "^".
#include "controls/grid/advutil.h"

#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

bool IsJoiner(char C)
{
    return C == '&' || C == ';' || C == '^';
}

// The operand of a comparison starting at From: blanks skipped, up to the next blank, "&", "|"
// or the end. No length limit.
std::string ComparisonOperand(const std::string& Term, std::size_t From)
{
    while (From < Term.size() && Term[From] == ' ')
        ++From;
    const std::size_t End = Term.find_first_of(" &|", From);
    return Term.substr(From, End == std::string::npos ? std::string::npos : End - From);
}

bool ToFloat(const std::string& Text, double& Value)
{
    if (Text.empty())
        return false;
    int Code = 0;
    Val(Text, Value, Code);
    return Code == 0;
}

// <0, 0 or >0: as numbers when both are numbers, else as dates, else byte-wise as texts.
int CompareOperands(const std::string& Value, const std::string& Operand,
                    const TFormatSettings& Settings)
{
    double A = 0;
    double B = 0;
    if (ToFloat(Value, A) && ToFloat(Operand, B))
        return A < B ? -1 : (A > B ? 1 : 0);
    TDateTime DA = 0;
    TDateTime DB = 0;
    if (ParseLocaleDate(Value, DA, Settings) && ParseLocaleDate(Operand, DB, Settings))
        return DA < DB ? -1 : (DA > DB ? 1 : 0);
    return CompareStr(Value, Operand);
}

// Whether the comparison at the first Op of Term holds; false when Term has no Op.
bool ComparisonHolds(const std::string& Term, const std::string& Value, char Op,
                     const TFormatSettings& Settings)
{
    const std::size_t At = Term.find(Op);
    if (At == std::string::npos)
        return false;
    const bool Inclusive = At + 1 < Term.size() && Term[At + 1] == '=';
    const std::string Operand = ComparisonOperand(Term, At + (Inclusive ? 2 : 1));
    const int Order = CompareOperands(Value, Operand, Settings);
    if (Op == '>')
        return Inclusive ? Order >= 0 : Order > 0;
    return Inclusive ? Order <= 0 : Order < 0;
}

// Wildcard matching by rows of a table over the value's prefixes: bit J of a row says whether
// the pattern so far matches the first J characters of the value. A row is a run of 64-bit
// words of which only those from the lowest to the highest set one are visited: without stars a
// row has one bit set at most, and with them a pattern character costs the value's length over
// 64, so a long pattern against a long cell stays well under a second.
class TWildcardRows {
public:
    explicit TWildcardRows(const std::string& Value)
        : FValue(Value), FWords(Value.size() / 64 + 1), FRow(FWords, 0)
    {
        FRow[0] = 1;
    }

    void Step(char P)
    {
        if (FLow == FWords)
            return; // nothing matches, and nothing will
        if (P == '*') {
            // Every prefix from the shortest one matched on.
            const std::uint64_t Lowest = FRow[FLow] & (~FRow[FLow] + 1);
            FRow[FLow] = ~(Lowest - 1);
            for (std::size_t W = FLow + 1; W < FWords; ++W)
                FRow[W] = ~std::uint64_t(0);
            FHigh = FWords - 1;
        } else {
            const std::vector<std::uint64_t>* Mask = P == '?' ? nullptr : &MaskOf(P);
            // One character on, from the top word down so that each reads its neighbour's old
            // bits; the bits may carry into the word above the highest.
            FHigh = std::min(FHigh + 1, FWords - 1);
            for (std::size_t W = FHigh + 1; W-- > FLow;) {
                std::uint64_t Shifted = FRow[W] << 1;
                if (W > FLow)
                    Shifted |= FRow[W - 1] >> 63;
                FRow[W] = Mask ? Shifted & (*Mask)[W] : Shifted;
            }
        }
        // Bits beyond the value's length stand for nothing.
        FRow[FWords - 1] &= LastWordBits();
        while (FLow <= FHigh && FRow[FLow] == 0)
            ++FLow;
        if (FLow > FHigh)
            FLow = FWords;
        else
            while (FRow[FHigh] == 0)
                --FHigh;
    }

    bool Whole() const
    {
        const std::size_t N = FValue.size();
        return (FRow[N / 64] >> (N % 64)) & 1;
    }

    bool AnyPrefix() const { return FLow < FWords; }

private:
    std::uint64_t LastWordBits() const
    {
        const std::size_t Bits = FValue.size() % 64 + 1;
        return Bits == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << Bits) - 1;
    }

    // Bit J set where the value's character J - 1 is C.
    const std::vector<std::uint64_t>& MaskOf(char C)
    {
        std::uint16_t& At = FMaskAt[static_cast<unsigned char>(C)];
        if (At == 0) {
            std::vector<std::uint64_t> Mask(FWords, 0);
            for (std::size_t J = 0; J < FValue.size(); ++J)
                if (FValue[J] == C)
                    Mask[(J + 1) / 64] |= std::uint64_t(1) << ((J + 1) % 64);
            FMasks.push_back(std::move(Mask));
            At = static_cast<std::uint16_t>(FMasks.size());
        }
        return FMasks[At - 1];
    }

    const std::string& FValue;
    std::size_t FWords;
    std::vector<std::uint64_t> FRow;
    // The lowest and highest words with a bit set; every word outside them is 0. FLow is
    // FWords when no bit is set.
    std::size_t FLow = 0;
    std::size_t FHigh = 0;
    std::array<std::uint16_t, 256> FMaskAt{}; // 1 + the place in FMasks of a character's mask
    std::vector<std::vector<std::uint64_t>> FMasks;
};

// "*" any run, "?" one character, "!" skipped; the result is inverted when the pattern before
// the first "!" matches the start of the value (so a leading "!" negates the whole pattern).
bool MatchWildcards(const std::string& Pattern, const std::string& Value)
{
    TWildcardRows Rows(Value);
    bool Inverted = false;
    bool SeenBang = false;
    for (const char P : Pattern) {
        if (P == '!') {
            if (!SeenBang)
                Inverted = Rows.AnyPrefix();
            SeenBang = true;
            continue;
        }
        Rows.Step(P);
    }
    return Rows.Whole() != Inverted;
}

} // namespace

bool MatchFilterPattern(const std::string& Term, const std::string& Value,
                        const TFormatSettings& Settings)
{
    if (ComparisonHolds(Term, Value, '>', Settings) || ComparisonHolds(Term, Value, '<', Settings))
        return true;
    return MatchWildcards(Term, Value);
}

bool MatchFilterTerm(const std::string& Term, const std::string& Value, bool CaseSensitive,
                     const TFormatSettings& Settings)
{
    if (CaseSensitive)
        return MatchFilterPattern(Term, Value, Settings);
    return MatchFilterPattern(AnsiUpperCase(Term), AnsiUpperCase(Value), Settings);
}

bool MatchFilterCondition(const std::string& Condition, const std::string& Value,
                          bool CaseSensitive, const TFormatSettings& Settings)
{
    // Blanks around the joiners go; blanks inside a term stay.
    const std::string Trimmed = Trim(Condition);
    std::string Packed;
    for (std::size_t I = 0; I < Trimmed.size(); ++I) {
        const char C = Trimmed[I];
        if (C == ' ') {
            // The whole run of blanks at once: a blank at a time would scan the run again
            // for each.
            std::size_t Next = I;
            while (Next < Trimmed.size() && Trimmed[Next] == ' ')
                ++Next;
            const bool AfterJoiner = !Packed.empty() && IsJoiner(Packed.back());
            const bool BeforeJoiner = Next < Trimmed.size() && IsJoiner(Trimmed[Next]);
            if (!AfterJoiner && !BeforeJoiner)
                Packed.append(Next - I, ' ');
            I = Next - 1;
            continue;
        }
        Packed += C;
    }

    bool Result = false;
    bool First = true;
    char Joiner = '&';
    std::size_t Start = 0;
    while (true) {
        const std::size_t End = Packed.find_first_of("&;^", Start);
        const std::string Term =
            Packed.substr(Start, End == std::string::npos ? std::string::npos : End - Start);
        const bool Match = MatchFilterTerm(Term, Value, CaseSensitive, Settings);
        if (First)
            Result = Match;
        else if (Joiner == '&')
            Result = Result && Match;
        else
            Result = Result || Match;
        First = false;
        if (End == std::string::npos)
            break;
        Joiner = Packed[End];
        Start = End + 1;
    }
    return Result;
}
