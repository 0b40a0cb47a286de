/*
 * Converts between numbers and text: integers, doubles and currency amounts, plus three rounding
 * helpers. Integer text goes through one scanner template that reports the first bad position,
 * counted from 1. A double is written by first reducing it to rounded decimal digits and an
 * exponent (TDecimal, via to_chars), then laying those out as general, exponent, fixed, number or
 * currency text, or through a picture format that is split into sections, scanned into a TPicture
 * and rendered. Text back to a double is scanned into digit strings (TFloatParts), normalized and
 * read with from_chars; currency text is scaled from the same parts to ten-thousandths without
 * passing through a double.
 */
#include "platform/rtl/convert.h"

#include "platform/rtl/chars.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/variant.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

// ---- Integers -------------------------------------------------------------------------------

std::string HexText(std::uint64_t Value, int Digits)
{
    // Sixteen places hold every hex digit of a 64-bit value. Digits are collected least
    // significant first and copied out in reverse. Digits only pads and never cuts: HexText(255,
    // 4) gives "00FF", HexText(255, 1) gives "FF". The do-while makes zero give "0".
    char Buf[16];
    int N = 0;
    do {
        Buf[N++] = "0123456789ABCDEF"[Value & 15];
        Value >>= 4;
    } while (Value != 0);
    std::string R;
    if (Digits > N)
        R.assign(static_cast<std::size_t>(Digits - N), '0');
    while (N > 0)
        R += Buf[--N];
    return R;
}

// The classic integer scanner; returns the error position (from 1) or 0.
template <class T>
int ScanInteger(const std::string& S, T& Value)
{
    using U = std::make_unsigned_t<T>;
    // Only spaces are skipped, not tabs; trailing spaces are not skipped and count as an error.
    const std::size_t N = S.size();
    std::size_t I = 0;
    while (I < N && S[I] == ' ')
        ++I;
    bool Negative = false;
    if (I < N && (S[I] == '-' || S[I] == '+')) {
        Negative = S[I] == '-';
        ++I;
    }
    bool Hex = false;
    // "$", a lone "x"/"X" or "0x"/"0X" after the sign selects base 16.
    if (I < N && (S[I] == '$' || S[I] == 'x' || S[I] == 'X')) {
        Hex = true;
        ++I;
    } else if (I + 1 < N && S[I] == '0' && (S[I + 1] == 'x' || S[I + 1] == 'X')) {
        Hex = true;
        I += 2;
    }
    const U Base = Hex ? 16 : 10;
    // Hexadecimal may use every bit and wraps; decimal stays within the signed range.
    const U Limit = Hex ? std::numeric_limits<U>::max()
                        : static_cast<U>(std::numeric_limits<T>::max()) + (Negative ? 1 : 0);
    U Magnitude = 0;
    // The sign is applied in unsigned arithmetic, so a magnitude of one past the signed maximum
    // still yields the type's minimum.
    auto Signed = [&] { return static_cast<T>(Negative ? U(0) - Magnitude : Magnitude); };
    Value = 0;
    // Nothing left after the sign and prefix: the error position is one past the end, e.g. 1 for
    // "" and 2 for "-" or "$".
    if (I >= N)
        return static_cast<int>(N) + 1;
    for (; I < N; ++I) {
        const int D = Hex ? HexDigitValue(S[I]) : (IsAsciiDigit(S[I]) ? S[I] - '0' : -1);
        // Overflow is caught before multiplying. For int, "2147483648" stops at its last digit:
        // Magnitude 214748364 exceeds (2147483647 - 8) / 10 = 214748363, so the result is 10.
        // "-2147483648" has Limit 2147483648, passes, and gives INT_MIN.
        if (D < 0 || Magnitude > (Limit - static_cast<U>(D)) / Base) {
            // On error Value keeps what was read before the bad character.
            Value = Signed();
            return static_cast<int>(I) + 1;
        }
        Magnitude = Magnitude * Base + static_cast<U>(D);
    }
    Value = Signed();
    return 0;
}

[[noreturn]] void InvalidInteger(const std::string& S)
{
    throw EConvertError("'" + S + "' is not a valid integer value");
}

// ---- Decimal digits of a double -------------------------------------------------------------

// |value| = 0.Digits x 10^Exponent; Digits has no trailing zeros and is empty for zero.
struct TDecimal {
    // Example: 123.45 is Digits "12345", Exponent 3; 0.05 is Digits "5", Exponent -1.
    bool Negative = false;
    int Exponent = 0;
    std::string Digits;
};

void SplitScientific(const char* Begin, const char* End, std::string& Digits, int& Exponent)
{
    const std::string Text(Begin, End);
    const auto E = Text.find('e');
    Digits = Text.substr(0, 1);
    if (E > 2)
        Digits.append(Text, 2, E - 2);
    int Exp = 0;
    const char* ExpBegin = Text.c_str() + E + 1;
    // from_chars does not accept a leading '+', so it is stepped over.
    if (*ExpBegin == '+')
        ++ExpBegin;
    std::from_chars(ExpBegin, Text.c_str() + Text.size(), Exp);
    Exponent = Exp + 1;
}

// Rounds |Value| half away from zero to Precision significant digits and at most Decimals
// digits after the decimal point.
TDecimal ToDecimal(double Value, int Precision, int Decimals)
{
    TDecimal R;
    // Zero, including -0.0, gives empty digits and no sign.
    if (Value == 0)
        return R;
    const double A = std::fabs(Value);
    char Buf[64];
    // Forty digits after the point are 41 significant digits; "d." plus 40 digits plus "e+308"
    // fits in 64 places.
    auto Done = std::to_chars(Buf, Buf + sizeof Buf, A, std::chars_format::scientific, 40);
    SplitScientific(Buf, Done.ptr, R.Digits, R.Exponent);
    // Keep is how many significant digits survive: the precision, or fewer when Decimals cuts the
    // fraction. For 1234.5678 with Decimals 2, Exponent 4 gives Keep 6.
    const long long Keep =
        std::min<long long>(Precision, static_cast<long long>(R.Exponent) + Decimals);
    // Keep below zero: the value lies below half a unit of the last kept decimal and rounds to
    // zero.
    if (Keep < 0)
        return TDecimal{};
    const auto K = static_cast<std::size_t>(Keep);
    if (K < R.Digits.size()) {
        // A 5 followed by zeros may be a 4999... rounded up by the 41-digit conversion: decide
        // on the exact expansion (a double never needs more than 767 significant digits).
        if (R.Digits[K] == '5' && R.Digits.find_first_not_of('0', K + 1) == std::string::npos) {
            // 800 digits after the point cover the exact expansion, with room left for the point
            // and exponent.
            std::vector<char> Exact(840);
            Done = std::to_chars(Exact.data(), Exact.data() + Exact.size(), A,
                                 std::chars_format::scientific, 800);
            SplitScientific(Exact.data(), Done.ptr, R.Digits, R.Exponent);
        }
        // With Keep 0 the first digit itself decides: 0.6 with no decimals ends up as Digits "1",
        // Exponent 1.
        const bool Up = R.Digits[K] >= '5';
        R.Digits.resize(K);
        if (Up) {
            std::size_t I = K;
            // The carry turns trailing nines to zeros; if every kept digit was a nine a leading 1
            // is added and the exponent grows. For 9.96 to two digits, "99" becomes "100" with
            // Exponent 2, trimmed below to "1", i.e. 10.
            while (I > 0 && R.Digits[I - 1] == '9')
                R.Digits[--I] = '0';
            if (I == 0) {
                R.Digits.insert(R.Digits.begin(), '1');
                ++R.Exponent;
            } else {
                ++R.Digits[I - 1];
            }
        }
    }
    // Trailing zeros are dropped to keep the TDecimal rule; nothing left means the value rounded
    // to zero.
    const auto Last = R.Digits.find_last_not_of('0');
    if (Last == std::string::npos)
        return TDecimal{};
    R.Digits.resize(Last + 1);
    // The sign is set only for a nonzero result, so a value that rounds to zero is never shown
    // negative.
    R.Negative = Value < 0;
    return R;
}

// True when Value is NaN or infinite, with Text set to its fixed spelling.
bool SpecialText(double Value, std::string& Text)
{
    if (std::isnan(Value))
        Text = "NAN";
    else if (std::isinf(Value))
        Text = Value < 0 ? "-INF" : "INF";
    else
        return false;
    return true;
}

// Example: ('E', 5, true, 3) gives "E+005"; ('E', -12, false, 0) gives "E-12".
std::string ExponentText(char Letter, int Exponent, bool ForceSign, int MinDigits)
{
    std::string R(1, Letter);
    if (Exponent < 0) {
        R += '-';
        Exponent = -Exponent;
    } else if (ForceSign) {
        R += '+';
    }
    const std::string Digits = std::to_string(Exponent);
    if (static_cast<int>(Digits.size()) < MinDigits)
        R.append(static_cast<std::size_t>(MinDigits) - Digits.size(), '0');
    return R + Digits;
}

std::string GeneralText(const TDecimal& D, int Precision, int ExpDigits, char Sep)
{
    if (D.Digits.empty())
        return "0";
    std::string R = D.Negative ? "-" : "";
    const int Len = static_cast<int>(D.Digits.size());
    // Scientific once the integer part needs more than Precision digits or the value is below
    // 0.0001: 0.0001 (Exponent -3) stays "0.0001", 0.00001 (Exponent -4) becomes "1E-5".
    if (D.Exponent > Precision || D.Exponent < -3) {
        R += D.Digits[0];
        if (Len > 1) {
            R += Sep;
            R.append(D.Digits, 1, std::string::npos);
        }
        return R + ExponentText('E', D.Exponent - 1, false, ExpDigits);
    }
    // No integer digits: "0", the separator, -Exponent zeros, then the digits; Digits "5",
    // Exponent -1 gives "0.05".
    if (D.Exponent <= 0) {
        R += '0';
        R += Sep;
        R.append(static_cast<std::size_t>(-D.Exponent), '0');
        return R + D.Digits;
    }
    R.append(D.Digits, 0, static_cast<std::size_t>(std::min(Len, D.Exponent)));
    // All digits belong to the integer part; zeros fill the rest, so Digits "12", Exponent 5 gives
    // "12000".
    if (D.Exponent >= Len)
        return R.append(static_cast<std::size_t>(D.Exponent - Len), '0');
    R += Sep;
    return R.append(D.Digits, static_cast<std::size_t>(D.Exponent), std::string::npos);
}

// Separators between groups of three, counted from the right.
std::string GroupThousands(const std::string& Digits, char Sep)
{
    // A NUL separator turns grouping off. "1234567" with ',' gives "1,234,567": a separator goes
    // before each digit whose count of remaining digits is a multiple of three.
    if (Sep == '\0' || Digits.size() <= 3)
        return Digits;
    std::string R;
    for (std::size_t I = 0; I < Digits.size(); ++I) {
        if (I > 0 && (Digits.size() - I) % 3 == 0)
            R += Sep;
        R += Digits[I];
    }
    return R;
}

// CurrencyFormat 1 to 3 and NegCurrFormat 1 to 15 choose a layout; any other value gets the
// default case. Example: C "$", N "1.00", NegCurrFormat 8 gives "-1.00 $".
std::string CurrencyText(const std::string& N, bool Negative, const TFormatSettings& S)
{
    const std::string& C = S.CurrencyString;
    if (!Negative) {
        switch (S.CurrencyFormat) {
        case 1:
            return N + C;
        case 2:
            return C + " " + N;
        case 3:
            return N + " " + C;
        default:
            return C + N;
        }
    }
    switch (S.NegCurrFormat) {
    case 1:
        return "-" + C + N;
    case 2:
        return C + "-" + N;
    case 3:
        return C + N + "-";
    case 4:
        return "(" + N + C + ")";
    case 5:
        return "-" + N + C;
    case 6:
        return N + "-" + C;
    case 7:
        return N + C + "-";
    case 8:
        return "-" + N + " " + C;
    case 9:
        return "-" + C + " " + N;
    case 10:
        return N + " " + C + "-";
    case 11:
        return C + " " + N + "-";
    case 12:
        return C + " -" + N;
    case 13:
        return N + "- " + C;
    case 14:
        return "(" + C + " " + N + ")";
    case 15:
        return "(" + N + " " + C + ")";
    default:
        return "(" + C + N + ")";
    }
}

// ---- Picture formats ------------------------------------------------------------------------

struct TSection {
    // Half-open range [Begin, End) of one section of the format string.
    std::size_t Begin = 0;
    std::size_t End = 0;
    bool Empty() const { return Begin == End; }
};

// Index just past the quoted literal that starts at F[I], bounded by End.
std::size_t SkipQuoted(const std::string& F, std::size_t I, std::size_t End)
{
    // Searches for the same quote character; an unclosed literal, or one closing past End, runs to
    // End.
    const auto Close = F.find(F[I], I + 1);
    return (Close == std::string::npos || Close >= End) ? End : Close + 1;
}

// Splits on ';' outside quotes into one to three sections, never none. "0;;" gives "0" and two
// empty sections; text after a third ';' is ignored.
std::vector<TSection> SplitSections(const std::string& F)
{
    std::vector<TSection> R;
    std::size_t Start = 0;
    std::size_t I = 0;
    while (I < F.size() && R.size() < 2) {
        if (F[I] == '"' || F[I] == '\'') {
            I = SkipQuoted(F, I, F.size());
            continue;
        }
        if (F[I] == ';') {
            R.push_back({Start, I});
            Start = I + 1;
        }
        ++I;
    }
    // The last section ends at a further ";" or at the end.
    std::size_t End = Start;
    while (End < F.size() && F[End] != ';')
        End = (F[End] == '"' || F[End] == '\'') ? SkipQuoted(F, End, F.size()) : End + 1;
    R.push_back({Start, End});
    return R;
}

// 'E' or 'e' is an exponent only when followed by a sign; otherwise it is copied as a literal.
bool IsExponentAt(const std::string& F, std::size_t I, std::size_t End)
{
    return (F[I] == 'E' || F[I] == 'e') && I + 1 < End && (F[I + 1] == '+' || F[I + 1] == '-');
}

// FirstZero and LastZero are placeholder positions of the first and last '0', -1 when there is
// none. Thousands is set by any ',' in the section.
struct TPicture {
    int DigitCount = 0;    // "0" and "#" placeholders
    int DecimalIndex = -1; // placeholders before the decimal point
    int FirstZero = -1;
    int LastZero = -1;
    bool Thousands = false;
    bool Scientific = false;
};

// For "#,##0.00": DigitCount 6, DecimalIndex 4, FirstZero 3, LastZero 5, Thousands true. Only the
// first '.' counts.
TPicture ScanPicture(const std::string& F, const TSection& S)
{
    TPicture P;
    std::size_t I = S.Begin;
    while (I < S.End) {
        const char C = F[I];
        if (C == '"' || C == '\'') {
            I = SkipQuoted(F, I, S.End);
            continue;
        }
        if (IsExponentAt(F, I, S.End)) {
            P.Scientific = true;
            // The exponent's zeros set its width and are not counted as digit placeholders.
            I += 2;
            while (I < S.End && F[I] == '0')
                ++I;
            continue;
        }
        if (C == '0') {
            if (P.FirstZero < 0)
                P.FirstZero = P.DigitCount;
            P.LastZero = P.DigitCount;
            ++P.DigitCount;
        } else if (C == '#') {
            ++P.DigitCount;
        } else if (C == '.') {
            if (P.DecimalIndex < 0)
                P.DecimalIndex = P.DigitCount;
        } else if (C == ',') {
            P.Thousands = true;
        }
        ++I;
    }
    // Without a point every placeholder is an integer one.
    if (P.DecimalIndex < 0)
        P.DecimalIndex = P.DigitCount;
    return P;
}

// Scientific pictures round to as many significant digits as placeholders (1 to 18); others keep
// 15 significant digits and one decimal per fraction placeholder. 1234.5678 under "#,##0.00"
// becomes Digits "123457", Exponent 4.
TDecimal RoundForPicture(double Value, const TPicture& P)
{
    if (P.Scientific)
        return ToDecimal(Value, std::clamp(P.DigitCount, 1, 18), 9999);
    return ToDecimal(Value, 15, P.DigitCount - P.DecimalIndex);
}

std::string RenderPicture(const std::string& F, const TSection& S, const TPicture& P,
                          const TDecimal& D, bool Minus, const TFormatSettings& Settings)
{
    std::string IntDigits;
    std::string FracDigits;
    int Exponent = 0;
    const int Len = static_cast<int>(D.Digits.size());
    if (!D.Digits.empty()) {
        // Scientific: as many integer digits as there are integer placeholders.
        const int IntCount = P.Scientific ? P.DecimalIndex : std::max(D.Exponent, 0);
        if (P.Scientific)
            Exponent = D.Exponent - P.DecimalIndex;
        IntDigits.assign(D.Digits, 0, static_cast<std::size_t>(std::min(Len, IntCount)));
        IntDigits.append(static_cast<std::size_t>(IntCount - std::min(Len, IntCount)), '0');
        if (!P.Scientific && D.Exponent < 0)
            FracDigits.assign(static_cast<std::size_t>(-D.Exponent), '0');
        if (Len > IntCount)
            FracDigits.append(D.Digits, static_cast<std::size_t>(IntCount), std::string::npos);
    }
    // A '0' before the point forces digits from there on: "#0.##" shows 0.5 as "0.5", not ".5".
    const int ForcedInt =
        (P.FirstZero >= 0 && P.FirstZero < P.DecimalIndex) ? P.DecimalIndex - P.FirstZero : 0;
    if (static_cast<int>(IntDigits.size()) < ForcedInt)
        IntDigits.insert(0, static_cast<std::size_t>(ForcedInt) - IntDigits.size(), '0');
    // A '0' after the point forces fraction digits up to it; beyond that, trailing zeros are
    // dropped. "0.0#" shows 2 as "2.0" and 2.5 as "2.5".
    const std::size_t ForcedFrac = P.LastZero >= P.DecimalIndex
                                       ? static_cast<std::size_t>(P.LastZero - P.DecimalIndex + 1)
                                       : 0;
    while (FracDigits.size() > ForcedFrac && FracDigits.back() == '0')
        FracDigits.pop_back();
    if (FracDigits.size() < ForcedFrac)
        FracDigits.append(ForcedFrac - FracDigits.size(), '0');

    // The separator goes by digit position, not by where commas stand in the picture.
    const char ThousandSep = P.Thousands ? Settings.ThousandSeparator : '\0';
    const int IntLen = static_cast<int>(IntDigits.size());
    std::string R = Minus ? "-" : "";
    int NextInt = 0;           // next integer digit to write
    int IntPlace = 0;          // integer placeholders met so far
    std::size_t FracPlace = 0; // fraction placeholders met so far
    bool AnyDigit = false;
    // Writes the integer digits that stand MinPlace or more places left of the point.
    auto WriteInt = [&](int MinPlace) {
        for (; NextInt < IntLen && IntLen - 1 - NextInt >= MinPlace; ++NextInt) {
            R += IntDigits[static_cast<std::size_t>(NextInt)];
            AnyDigit = true;
            const int Place = IntLen - 1 - NextInt;
            if (ThousandSep != '\0' && Place > 0 && Place % 3 == 0)
                R += ThousandSep;
        }
    };
    std::size_t I = S.Begin;
    while (I < S.End) {
        const char C = F[I];
        if (C == '"' || C == '\'') {
            const std::size_t Next = SkipQuoted(F, I, S.End);
            // The quotes themselves are not copied; an unclosed literal copies everything to the
            // section end.
            const bool Closed = Next > I + 1 && F[Next - 1] == C;
            R.append(F, I + 1, (Closed ? Next - 1 : Next) - I - 1);
            I = Next;
            continue;
        }
        if (C == '0' || C == '#') {
            if (IntPlace < P.DecimalIndex) {
                WriteInt(P.DecimalIndex - 1 - IntPlace);
                ++IntPlace;
            } else {
                // Integer digits not yet written go out before any fraction digit.
                WriteInt(0);
                if (FracPlace < FracDigits.size()) {
                    // The decimal separator appears only before a fraction digit that exists, so
                    // "0.##" shows 3 as "3".
                    if (FracPlace == 0)
                        R += Settings.DecimalSeparator;
                    R += FracDigits[FracPlace];
                    AnyDigit = true;
                }
                ++FracPlace;
            }
            ++I;
        } else if (C == '.' || C == ',') {
            // Point and comma only shape the layout read by ScanPicture; they are not copied.
            ++I;
        } else if (P.Scientific && IsExponentAt(F, I, S.End)) {
            WriteInt(0);
            // Keeps a mantissa of at least "0" before the exponent.
            if (!AnyDigit)
                R += '0';
            const bool ForceSign = F[I + 1] == '+';
            I += 2;
            int Zeros = 0;
            while (I < S.End && F[I] == '0') {
                ++Zeros;
                ++I;
            }
            // The exponent letter keeps the case written; a '+' forces the sign, and up to four
            // zeros set the minimum width.
            R += ExponentText(C, Exponent, ForceSign, std::min(Zeros, 4));
        } else {
            R += C;
            ++I;
        }
    }
    return R;
}

// ---- Parsing floating-point text ------------------------------------------------------------

struct TFloatParts {
    // Digit strings only; the sign, separator and exponent letter are kept apart.
    bool Negative = false;
    std::string Int;
    std::string Frac;
    bool ExpNegative = false;
    std::string Exp;
};

// Scans S; on failure Bad is the index of the first character that does not fit.
bool ScanFloat(const std::string& S, char Sep, bool TrailingBlanks, TFloatParts& T,
               std::size_t& Bad)
{
    const std::size_t N = S.size();
    std::size_t I = 0;
    while (I < N && S[I] == ' ')
        ++I;
    if (I < N && (S[I] == '+' || S[I] == '-')) {
        T.Negative = S[I] == '-';
        ++I;
    }
    while (I < N && IsAsciiDigit(S[I]))
        T.Int += S[I++];
    if (I < N && S[I] == Sep) {
        ++I;
        while (I < N && IsAsciiDigit(S[I]))
            T.Frac += S[I++];
    }
    // At least one digit is needed on either side of the separator: "5." and ".5" pass, "." fails
    // with Bad 1.
    if (T.Int.empty() && T.Frac.empty()) {
        Bad = I;
        return false;
    }
    if (I < N && (S[I] == 'E' || S[I] == 'e')) {
        ++I;
        bool ExpNegative = false;
        if (I < N && (S[I] == '+' || S[I] == '-')) {
            ExpNegative = S[I] == '-';
            ++I;
        }
        std::string Exp;
        while (I < N && IsAsciiDigit(S[I]))
            Exp += S[I++];
        // An 'e' with no digits fails, and the exponent is stored only once it has digits.
        if (Exp.empty()) {
            Bad = I;
            return false;
        }
        T.ExpNegative = ExpNegative;
        T.Exp = Exp;
    }
    // Trailing spaces are allowed only when asked; anything else left over fails.
    if (TrailingBlanks)
        while (I < N && S[I] == ' ')
            ++I;
    if (I < N) {
        Bad = I;
        return false;
    }
    return true;
}

// The double nearest the scanned parts; false when it is too large for a double.
bool PartsToDouble(const TFloatParts& T, double& Value)
{
    // Int "0012", Frac "50", Exp "2": Digits "001250", First 2, Last 4, Magnitude 4 - 2 + 2 = 4,
    // so Normal becomes "1.25e3", i.e. 1250.
    const std::string Digits = T.Int + T.Frac;
    const auto First = Digits.find_first_not_of('0');
    // A negative sign survives on zero as -0.0.
    const double Zero = T.Negative ? -0.0 : 0.0;
    if (First == std::string::npos) {
        Value = Zero;
        return true;
    }
    const auto Last = Digits.find_last_not_of('0');
    long long Exp = 0;
    for (char C : T.Exp)
        Exp = std::min(Exp * 10 + (C - '0'), 1'000'000'000'000LL);
    if (T.ExpNegative)
        Exp = -Exp;
    // value = 0.Digits[First..] x 10^Magnitude
    const long long Magnitude =
        static_cast<long long>(T.Int.size()) - static_cast<long long>(First) + Exp;
    // At 10^310 or more the value cannot be a double; below 10^-330 it lies under the smallest
    // subnormal and becomes a signed zero.
    if (Magnitude > 310)
        return false;
    if (Magnitude < -330) {
        Value = Zero;
        return true;
    }
    std::string Normal = T.Negative ? "-" : "";
    Normal += Digits[First];
    if (Last > First) {
        Normal += '.';
        Normal.append(Digits, First + 1, Last - First);
    }
    Normal += 'e';
    Normal += std::to_string(Magnitude - 1);
    double Result = 0;
    const auto Done = std::from_chars(Normal.data(), Normal.data() + Normal.size(), Result);
    // Between those bounds from_chars decides: out of range above one is too large, below one it
    // underflows to zero.
    if (Done.ec == std::errc::result_out_of_range) {
        if (Magnitude > 0)
            return false;
        Result = Zero;
    }
    Value = Result;
    return true;
}

template <class T>
std::string DecimalText(T Value)
{
    // Plain decimal text via std::to_string, for every integer overload.
    return std::to_string(Value);
}

} // namespace

// ---- Integers -------------------------------------------------------------------------------

std::string IntToStr(int Value)
{
    return DecimalText(Value);
}

std::string IntToStr(long Value)
{
    return DecimalText(Value);
}

std::string IntToStr(long long Value)
{
    return DecimalText(Value);
}

std::string IntToStr(unsigned Value)
{
    return DecimalText(Value);
}

std::string IntToStr(unsigned long Value)
{
    return DecimalText(Value);
}

std::string IntToStr(unsigned long long Value)
{
    return DecimalText(Value);
}

std::string IntToHex(int Value, int Digits)
{
    // Negative values show their two's complement in the width of the unsigned type: IntToHex(-1,
    // 0) gives one F per four bits of unsigned.
    return HexText(static_cast<unsigned>(Value), Digits);
}

std::string IntToHex(long Value, int Digits)
{
    return HexText(static_cast<unsigned long>(Value), Digits);
}

std::string IntToHex(long long Value, int Digits)
{
    return HexText(static_cast<unsigned long long>(Value), Digits);
}

std::string IntToHex(unsigned Value, int Digits)
{
    return HexText(Value, Digits);
}

std::string IntToHex(unsigned long Value, int Digits)
{
    return HexText(Value, Digits);
}

std::string IntToHex(unsigned long long Value, int Digits)
{
    return HexText(Value, Digits);
}

// Raises EConvertError for any scanner error, overflow included.
int StrToInt(const std::string& S)
{
    int Value = 0;
    if (ScanInteger(S, Value) != 0)
        InvalidInteger(S);
    return Value;
}

Int64 StrToInt64(const std::string& S)
{
    Int64 Value = 0;
    if (ScanInteger(S, Value) != 0)
        InvalidInteger(S);
    return Value;
}

// Default on any error, overflow included.
int StrToIntDef(const std::string& S, int Default)
{
    int Value = 0;
    return ScanInteger(S, Value) == 0 ? Value : Default;
}

Int64 StrToInt64Def(const std::string& S, Int64 Default)
{
    Int64 Value = 0;
    return ScanInteger(S, Value) == 0 ? Value : Default;
}

// Value is left untouched on failure.
bool TryStrToInt(const std::string& S, int& Value)
{
    int Result = 0;
    if (ScanInteger(S, Result) != 0)
        return false;
    Value = Result;
    return true;
}

bool TryStrToInt64(const std::string& S, Int64& Value)
{
    Int64 Result = 0;
    if (ScanInteger(S, Result) != 0)
        return false;
    Value = Result;
    return true;
}

// Code is 0, or the position from 1 of the first bad character; Value holds what was read before
// it.
void Val(const std::string& S, int& Value, int& Code)
{
    Code = ScanInteger(S, Value);
}

void Val(const std::string& S, Int64& Value, int& Code)
{
    Code = ScanInteger(S, Value);
}

// Always '.' as separator and no trailing blanks. Value is set even when the scan fails: "12x"
// gives Value 12, Code 3. A value too large for a double gives Value 0 and Code one past the end.
void Val(const std::string& S, double& Value, int& Code)
{
    TFloatParts Parts;
    std::size_t Bad = 0;
    const bool Ok = ScanFloat(S, '.', false, Parts, Bad);
    double Result = 0;
    const bool Fits = PartsToDouble(Parts, Result);
    Value = Fits ? Result : 0;
    if (!Ok)
        Code = static_cast<int>(Bad) + 1;
    else
        Code = Fits ? 0 : static_cast<int>(S.size()) + 1;
}

// ---- Floating point to text -----------------------------------------------------------------

std::string FloatToStr(double Value)
{
    // General format with 15 significant digits.
    return FloatToStrF(Value, ffGeneral, 15, 0, FormatSettings);
}

std::string FloatToStr(double Value, const TFormatSettings& Settings)
{
    return FloatToStrF(Value, ffGeneral, 15, 0, Settings);
}

std::string FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits)
{
    return FloatToStrF(Value, Format, Precision, Digits, FormatSettings);
}

std::string FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits,
                        const TFormatSettings& Settings)
{
    std::string Special;
    if (SpecialText(Value, Special))
        return Special;
    // Precision is clamped to 1..18 for every format.
    Precision = std::clamp(Precision, 1, 18);
    const char Sep = Settings.DecimalSeparator;
    // For ffGeneral, Digits only sets the exponent's minimum width, 0 to 4.
    if (Format == ffGeneral)
        return GeneralText(ToDecimal(Value, Precision, 9999), Precision, std::clamp(Digits, 0, 4),
                           Sep);
    if (Format == ffExponent) {
        const TDecimal D = ToDecimal(Value, Precision, 9999);
        std::string Mantissa = D.Digits;
        // Exponent format always shows Precision digits, padding with zeros: zero with Precision 4
        // gives "0.000E+00", and 1234.5 gives "1.235E+03".
        Mantissa.resize(static_cast<std::size_t>(Precision), '0');
        std::string R = D.Negative ? "-" : "";
        R += Mantissa[0];
        if (Precision > 1) {
            R += Sep;
            R.append(Mantissa, 1, std::string::npos);
        }
        const int Exponent = D.Digits.empty() ? 0 : D.Exponent - 1;
        return R + ExponentText('E', Exponent, true, std::clamp(Digits, 0, 4));
    }
    Digits = std::clamp(Digits, 0, 18);
    const TDecimal D = ToDecimal(Value, Precision, Digits);
    // An integer part longer than Precision falls back to general text, e.g. 1e20 with Precision
    // 15 gives "1E20".
    if (D.Exponent > Precision)
        return GeneralText(D, Precision, 0, Sep);
    const int Len = static_cast<int>(D.Digits.size());
    std::string Int = "0";
    std::string Frac;
    if (D.Exponent > 0) {
        Int.assign(D.Digits, 0, static_cast<std::size_t>(std::min(Len, D.Exponent)));
        Int.append(static_cast<std::size_t>(D.Exponent - std::min(Len, D.Exponent)), '0');
        if (Len > D.Exponent)
            Frac.assign(D.Digits, static_cast<std::size_t>(D.Exponent), std::string::npos);
    } else if (Len > 0) {
        Frac.assign(static_cast<std::size_t>(-D.Exponent), '0');
        Frac += D.Digits;
    }
    // The fraction is padded or cut to exactly Digits places.
    Frac.resize(static_cast<std::size_t>(Digits), '0');
    // Every format but ffFixed groups thousands here: 1234.5 with 2 digits as ffNumber gives
    // "1,234.50" with ',' and '.'.
    if (Format != ffFixed)
        Int = GroupThousands(Int, Settings.ThousandSeparator);
    const std::string Number = Digits > 0 ? Int + Sep + Frac : Int;
    if (Format == ffCurrency)
        return CurrencyText(Number, D.Negative, Settings);
    // The sign comes from the rounded digits, so -0.001 with two digits gives "0.00".
    return D.Negative ? "-" + Number : Number;
}

std::string FormatFloat(const std::string& Format, double Value)
{
    return FormatFloat(Format, Value, FormatSettings);
}

std::string FormatFloat(const std::string& Format, double Value, const TFormatSettings& Settings)
{
    std::string Special;
    if (SpecialText(Value, Special))
        return Special;
    // An empty format falls back to FloatToStr.
    if (Format.empty())
        return FloatToStr(Value, Settings);
    const std::vector<TSection> Sections = SplitSections(Format);
    auto Usable = [&Sections](std::size_t K) {
        return K < Sections.size() && !Sections[K].Empty();
    };
    // Section 0 for positive, 1 for negative, 2 for zero; a missing or empty one falls back to the
    // first.
    std::size_t Index = Value > 0 ? 0 : (Value < 0 ? 1 : 2);
    if (!Usable(Index))
        Index = 0;
    // An empty first section, as in ";0", also falls back to FloatToStr.
    if (Sections[Index].Empty())
        return FloatToStr(Value, Settings);
    TPicture Picture = ScanPicture(Format, Sections[Index]);
    TDecimal D = RoundForPicture(Value, Picture);
    // In "0.0;(0.0);Zero", -0.01 rounds to zero in the negative section, so the zero section is
    // used. The rounded digits are not recomputed; they are empty already.
    if (D.Digits.empty() && Index != 2) {
        // Rounded to zero: shown as zero, never as a negative amount.
        const std::size_t Zero = Usable(2) ? 2 : 0;
        if (Zero != Index) {
            Index = Zero;
            Picture = ScanPicture(Format, Sections[Index]);
        }
    }
    // More than 18 integer digits under a non-scientific picture fall back to FloatToStr.
    if (!Picture.Scientific && D.Exponent > 18)
        return FloatToStr(Value, Settings);
    // Only the first section gets a minus sign; the others show the sign through their own
    // literals, like "(0.0)".
    const bool Minus = D.Negative && Index == 0;
    return RenderPicture(Format, Sections[Index], Picture, D, Minus, Settings);
}

// ---- Text to floating point -----------------------------------------------------------------

double StrToFloat(const std::string& S)
{
    return StrToFloat(S, FormatSettings);
}

// Raises EConvertError when the text does not scan or is too large.
double StrToFloat(const std::string& S, const TFormatSettings& Settings)
{
    double Value = 0;
    if (!TextToFloat(S, Value, Settings))
        throw EConvertError("'" + S + "' is not a valid floating point value");
    return Value;
}

bool TextToFloat(const std::string& S, double& Value)
{
    return TextToFloat(S, Value, FormatSettings);
}

// Takes the settings' decimal separator and allows trailing blanks. Fails on too large a value,
// underflow gives zero, and Value is left untouched on failure.
bool TextToFloat(const std::string& S, double& Value, const TFormatSettings& Settings)
{
    TFloatParts Parts;
    std::size_t Bad = 0;
    double Result = 0;
    if (!ScanFloat(S, Settings.DecimalSeparator, true, Parts, Bad) || !PartsToDouble(Parts, Result))
        return false;
    Value = Result;
    return true;
}

bool TryStrToFloat(const std::string& S, double& Value)
{
    return TextToFloat(S, Value, FormatSettings);
}

bool TryStrToFloat(const std::string& S, double& Value, const TFormatSettings& Settings)
{
    return TextToFloat(S, Value, Settings);
}

double StrToFloatDef(const std::string& S, double Default)
{
    return StrToFloatDef(S, Default, FormatSettings);
}

double StrToFloatDef(const std::string& S, double Default, const TFormatSettings& Settings)
{
    double Value = 0;
    return TextToFloat(S, Value, Settings) ? Value : Default;
}

bool TryStrToCurr(const std::string& S, Currency& Value)
{
    return TryStrToCurr(S, Value, FormatSettings);
}

// Digits are scaled straight to ten-thousandths, with no double, so no binary rounding enters. The
// exponent is capped as in PartsToDouble.
bool TryStrToCurr(const std::string& S, Currency& Value, const TFormatSettings& Settings)
{
    TFloatParts Parts;
    std::size_t Bad = 0;
    if (!ScanFloat(S, Settings.DecimalSeparator, true, Parts, Bad))
        return false;
    long long Exp = 0;
    for (char C : Parts.Exp)
        Exp = std::min(Exp * 10 + (C - '0'), 1'000'000'000'000LL);
    if (Parts.ExpNegative)
        Exp = -Exp;
    std::string Digits = Parts.Int + Parts.Frac;
    const std::size_t First = Digits.find_first_not_of('0');
    // All-zero digits give zero, whatever the sign or exponent.
    if (First == std::string::npos) {
        Value = Currency();
        return true;
    }
    Digits.erase(0, First);
    // Of the digits, Whole come before the point of the amount in ten-thousandths.
    const long long Whole =
        static_cast<long long>(Parts.Int.size()) - static_cast<long long>(First) + Exp + 4;
    // Twenty or more whole digits cannot fit; the checks below catch the rest.
    if (Whole > 19)
        return false;
    std::uint64_t Scaled = 0;
    // Digits past the end of the text are zeros. For "12.345678" Whole is 6, Scaled 123456.
    for (long long I = 0; I < Whole; ++I) {
        const auto Digit = static_cast<std::uint64_t>(
            I < static_cast<long long>(Digits.size()) ? Digits[static_cast<std::size_t>(I)] - '0'
                                                      : 0);
        if (Scaled > (UINT64_MAX - Digit) / 10)
            return false;
        Scaled = Scaled * 10 + Digit;
    }
    // One digit past the last kept decides the rounding, half away from zero: the '7' in the
    // example makes 123457, i.e. 12.3457. "0.00005" has Whole 0 and rounds to one ten-thousandth.
    if (Whole >= 0 && Whole < static_cast<long long>(Digits.size()) &&
        Digits[static_cast<std::size_t>(Whole)] >= '5')
        ++Scaled;
    constexpr std::uint64_t Most = std::uint64_t(1) << 63;
    // Magnitude 2^63 is allowed only for a negative amount, where it maps to the Int64 minimum.
    if (Scaled > (Parts.Negative ? Most : Most - 1))
        return false;
    const Int64 Signed = !Parts.Negative  ? static_cast<Int64>(Scaled)
                         : Scaled == Most ? std::numeric_limits<Int64>::min()
                                          : -static_cast<Int64>(Scaled);
    Value = Currency::FromScaled(Signed);
    return true;
}

// ---- Arithmetic -----------------------------------------------------------------------------

int PercentOf(Int64 Part, Int64 Whole)
{
    // A whole of zero or less gives 100. The result rounds half up, toward plus infinity: 1 of 3
    // gives 33, 2 of 3 gives 67.
    if (Whole <= 0)
        return 100;
    // In floating point: Part * 100 overflows for parts near the Int64 range.
    return static_cast<int>(
        std::floor(static_cast<double>(Part) * 100.0 / static_cast<double>(Whole) + 0.5));
}

int MulDiv(int Number, int Numerator, int Denominator)
{
    // -1 for a zero denominator, as for a result outside int; a true result of -1 cannot be told
    // from these.
    if (Denominator == 0)
        return -1;
    // The product of two ints always fits in 64 bits.
    const Int64 Product = static_cast<Int64>(Number) * Numerator;
    const bool Negative = (Product < 0) != (Denominator < 0);
    const auto Magnitude = [](Int64 V) {
        return V < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(V)
                     : static_cast<std::uint64_t>(V);
    };
    const std::uint64_t P = Magnitude(Product);
    const std::uint64_t D = Magnitude(Denominator);
    std::uint64_t Q = P / D;
    // The remainder is at least half of D when it is at least D minus itself. MulDiv(5, 3, 2): 15
    // / 2 gives 7, remainder 1 >= 1, so 8; MulDiv(-5, 3, 2) gives -8.
    if (P % D >= D - P % D) // half or more: away from zero
        ++Q;
    const std::uint64_t Max = Negative ? std::uint64_t(1) << 31 : (std::uint64_t(1) << 31) - 1;
    if (Q > Max)
        return -1;
    return static_cast<int>(Negative ? -static_cast<Int64>(Q) : static_cast<Int64>(Q));
}

Int64 Round(double Value)
{
    constexpr double Limit = 9223372036854775808.0; // 2^63
    // The negated range test also rejects NaN, since every comparison with NaN is false.
    if (!(Value >= -Limit && Value < Limit))
        throw EInvalidOp("Invalid floating point operation");
    double Whole = std::floor(Value);
    const double Fraction = Value - Whole;
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, fmod -1)
    // gives -2.
    if (Fraction > 0.5 || (Fraction == 0.5 && std::fmod(Whole, 2.0) != 0))
        Whole += 1;
    return static_cast<Int64>(Whole);
}
