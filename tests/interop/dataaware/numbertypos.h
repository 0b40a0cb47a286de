// tests/interop/dataaware/numbertypos.h: the cases nobody thought of, for the number edits of
// every control kind: texts drawn from a fixed seed, 1 to 40 characters of ASCII digits and the
// digits of other scripts (Arabic-Indic, Devanagari, full-width), full-width signs and points,
// no-break spaces, U+2212, signs, points and commas anywhere, exponent letters, currency signs,
// brackets, letters and blanks, besides numbers written well and badly (grouped anywhere, zero
// without whole digits) and money amounts of five decimals and more, halves included; a table of
// rows that take them; and the oracle that says what each text is worth in each kind of numeric
// field, shown without a display format, with a grouping one or with one that does not group: the
// C library's strtod and strtoll over the text with the format's own marks taken off (money read
// to four decimals, half away from zero), or no number at all.
#pragma once

#include "platform/db/dbfile.h"
#include "platform/db/tabledesc.h"
#include "tests/interop/db/sqliteshell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace numbertypos {

// The numeric kinds of field, as the table declares them, and the display formats that a
// formatted edit or column shows them with.
enum TKind { kInteger, kLargeint, kFloat, kMoney };
inline constexpr TKind Kinds[] = {kInteger, kLargeint, kFloat, kMoney};
inline const char* ColumnOf(TKind Kind)
{
    static const char* const Names[] = {"I", "L", "F", "C"};
    return Names[Kind];
}
// The display formats an edit or a column shows a field of Kind with: none, one that groups
// the thousands (with the currency sign for money) and one that does not group.
inline std::vector<std::string> FormatsOf(TKind Kind)
{
    switch (Kind) {
    case kInteger:
    case kLargeint:
        return {"", "#,##0", "0"};
    case kFloat:
        return {"", "#,##0.00", "0.00"};
    default:
        return {"", "$#,##0.00", "0.0000"};
    }
}
inline constexpr int FormatCount = 3;

// What a field holds before a row takes its text; a refused text leaves it so.
inline constexpr long long SentinelInteger = 7;
inline constexpr double SentinelReal = 7.5;

namespace detail {

// The characters the texts are made of, one UTF-8 character each.
inline const std::vector<std::string>& Alphabet()
{
    static const std::vector<std::string> Chars = {
        "-",      "+",      "e",      "E", ".", ",", "$", "(", ")", " ", "a", "k", "z", "x",
        "\u0663",                     // Arabic-Indic three
        "\u0967",                     // Devanagari one
        "\uFF15",                     // full-width five
        "\u00A0", "\u202F",           // no-break spaces
        "\u2212",                     // minus sign
        "\uFF0D", "\uFF0E", "\uFF0C", // full-width hyphen-minus, full stop, comma
        "\u20AC", "\u00A3", "\u00A5", // euro, pound, yen
        "[",      "]",      "%",
    };
    return Chars;
}

inline std::string Digits(std::mt19937& Random, int Count)
{
    std::uniform_int_distribution<int> Digit(0, 9);
    std::string Text;
    for (int I = 0; I < Count; ++I)
        Text += static_cast<char>('0' + Digit(Random));
    return Text;
}

// Anything: 1 to 40 characters, ASCII digits the likeliest.
inline std::string AnyText(std::mt19937& Random)
{
    std::uniform_int_distribution<int> Length(1, 40);
    std::uniform_int_distribution<int> Pick(0, 99);
    const std::vector<std::string>& Chars = Alphabet();
    std::string Text;
    for (int I = Length(Random); I > 0; --I) {
        const int P = Pick(Random);
        Text += P < 55 ? std::string(1, static_cast<char>('0' + P % 10))
                       : Chars[static_cast<std::size_t>(P) % Chars.size()];
    }
    return Text;
}

// A number written as a person might: a sign or a currency sign, digits grouped right, wrongly
// or not at all, a decimal part, an exponent, brackets, and now and then a character that
// belongs to no number in the middle.
inline std::string NumberText(std::mt19937& Random)
{
    std::uniform_int_distribution<int> Pick(0, 99);
    std::string Text;
    const int Sign = Pick(Random);
    if (Sign < 20)
        Text += "-";
    else if (Sign < 25)
        Text += "+";
    else if (Sign < 28)
        Text += "\u2212";
    if (Pick(Random) < 20)
        Text += "$";
    const int Whole = Pick(Random) % 13;
    std::string Digits = detail::Digits(Random, Whole);
    const int Grouping = Pick(Random);
    if (Grouping < 30) {
        for (int At = static_cast<int>(Digits.size()) - 3; At > 0; At -= 3)
            Digits.insert(static_cast<std::size_t>(At), ",");
    } else if (Grouping < 45 && !Digits.empty()) {
        Digits.insert(static_cast<std::size_t>(Pick(Random)) % (Digits.size() + 1), ",");
    }
    Text += Digits;
    if (Pick(Random) < 55)
        Text += "." + detail::Digits(Random, Pick(Random) % 8);
    if (Pick(Random) < 10)
        Text += (Pick(Random) < 50 ? "e" : "E") + std::string(Pick(Random) < 30 ? "-" : "") +
                detail::Digits(Random, 1 + Pick(Random) % 3);
    if (Pick(Random) < 8)
        Text = "(" + Text + ")";
    if (Pick(Random) < 10) {
        const std::vector<std::string>& Chars = Alphabet();
        Text.insert(static_cast<std::size_t>(Pick(Random)) % (Text.size() + 1),
                    Chars[static_cast<std::size_t>(Pick(Random)) % Chars.size()]);
    }
    return Text.empty() ? "0" : Text;
}

// Money of five decimals or more, the fifth a 5 in half of them: a half rounds away from zero.
// Some are of 500 to 899 thousand millions or of 13 to 15 whole digits, where the doubles the
// file keeps lie further apart than a ten-thousandth.
inline std::string MoneyText(std::mt19937& Random)
{
    std::uniform_int_distribution<int> Pick(0, 99);
    std::string Text = Pick(Random) < 30 ? "-" : "";
    const int Size = Pick(Random);
    if (Size < 15)
        Text += std::to_string(5 + Pick(Random) % 4) + detail::Digits(Random, 11);
    else if (Size < 25)
        Text += detail::Digits(Random, 13 + Pick(Random) % 3);
    else
        Text += detail::Digits(Random, Pick(Random) % 7);
    Text += "." + detail::Digits(Random, 4);
    Text += Pick(Random) < 50 ? "5" : detail::Digits(Random, 1);
    if (Pick(Random) < 40)
        Text += detail::Digits(Random, 1 + Pick(Random) % 4);
    return Text;
}

// Zero as it may be written without whole digits or with a sign.
inline std::string ZeroText(std::mt19937& Random)
{
    std::uniform_int_distribution<int> Pick(0, 99);
    std::string Text = Pick(Random) < 40 ? "-" : Pick(Random) < 10 ? "+" : "";
    if (Pick(Random) < 30)
        Text += "0";
    Text += ".";
    Text += std::string(static_cast<std::size_t>(Pick(Random) % 4), '0');
    return Text;
}

} // namespace detail

// Count texts from a fixed seed: anything, numbers written well and badly, money of five
// decimals and more, and zeros.
inline std::vector<std::string> Texts(int Count)
{
    std::mt19937 Random(97);
    std::uniform_int_distribution<int> Pick(0, 99);
    std::vector<std::string> Result;
    for (int N = 0; N < Count; ++N) {
        const int Kind = Pick(Random);
        Result.push_back(Kind < 40   ? detail::AnyText(Random)
                         : Kind < 75 ? detail::NumberText(Random)
                         : Kind < 92 ? detail::MoneyText(Random)
                                     : detail::ZeroText(Random));
    }
    return Result;
}

// The table "numbers" (Id, I, L, F, C) of Rows rows holding the sentinels.
inline void MakeNumbers(const std::string& FileName, int Rows)
{
    TDBFile File;
    File.Open(FileName);
    TTableDesc Desc;
    Desc.Name = "numbers";
    Desc.Fields = {{"Id", {ftInteger, 0, 0}, true},
                   {"I", {ftInteger, 0, 0}, false},
                   {"L", {ftLargeint, 0, 0}, false},
                   {"F", {ftFloat, 0, 0}, false},
                   {"C", {ftCurrency, 0, 0}, false}};
    File.CreateTable(Desc);
    File.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                 std::to_string(Rows) + ") INSERT INTO numbers SELECT i, 7, 7, 7.5, 7.5 FROM n");
}

// What a text is worth in a field: nothing (it must be refused), or the value it must store.
struct TWorth {
    bool Number = false;
    long long Integer = 0; // integer fields
    double Real = 0;       // float and money fields (money as the double the file keeps)
    __int128 Scaled = 0;   // money in ten-thousandths
};

namespace detail {

// Whether a double, rounded to four decimals (halves away from zero), is Scaled ten-thousandths:
// worked out in whole numbers, |D| = M / 2^S.
inline bool ReadsBackAs(double D, __int128 Scaled)
{
    if (!std::isfinite(D))
        return false;
    int E = 0;
    const double F = std::frexp(std::fabs(D), &E);
    const auto M = static_cast<__int128>(std::ldexp(F, 53));
    const int S = 53 - E;
    if (M == 0)
        return Scaled == 0;
    if (S < 1 || S > 120)
        return false; // no amount is so large, or so small and not none
    const __int128 Rounded = (M * 10000 + (static_cast<__int128>(1) << (S - 1))) >> S;
    return (D < 0 ? -Rounded : Rounded) == Scaled;
}

inline std::string Trimmed(const std::string& Text)
{
    const std::size_t First = Text.find_first_not_of(' ');
    if (First == std::string::npos)
        return {};
    return Text.substr(First, Text.find_last_not_of(' ') - First + 1);
}

inline bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

// Groups of three digits after a first group of one to three, up to a point or an exponent: the
// commas taken out. False when the commas do not stand so.
inline bool Ungrouped(std::string& Text)
{
    if (Text.find(',') == std::string::npos)
        return true;
    std::size_t End = 0;
    while (End < Text.size() && (IsDigit(Text[End]) || Text[End] == ','))
        ++End;
    const std::string Whole = Text.substr(0, End);
    std::vector<std::string> Groups;
    std::stringstream Parts(Whole);
    for (std::string Group; std::getline(Parts, Group, ',');)
        Groups.push_back(Group);
    if (Whole.empty() || Whole.back() == ',' || Groups.size() < 2 || Groups[0].empty() ||
        Groups[0].size() > 3)
        return false;
    for (std::size_t I = 1; I < Groups.size(); ++I)
        if (Groups[I].size() != 3)
            return false;
    std::string Digits;
    for (const std::string& Group : Groups)
        Digits += Group;
    if (Text.find(',', End) != std::string::npos)
        return false;
    Text = Digits + Text.substr(End);
    return true;
}

// The number a plain text is, read whole: strtoll for integers (in the field's range), strtod
// for the others (a result the C library flags as out of range refused, a small one kept where
// it is no zero), money to four decimals, exactly, and only where a double holds that amount.
inline TWorth PlainWorth(const std::string& Text, TKind Kind)
{
    TWorth W;
    if (Text.empty() || Text.find_first_of(" \t") != std::string::npos)
        return W;
    char* End = nullptr;
    errno = 0;
    if (Kind == kInteger || Kind == kLargeint) {
        const long long Value = std::strtoll(Text.c_str(), &End, 10);
        if (*End != 0 || errno == ERANGE)
            return W;
        if (Kind == kInteger && (Value < INT32_MIN || Value > INT32_MAX))
            return W;
        W.Number = true;
        W.Integer = Value;
        return W;
    }
    // strtod also reads hexadecimal, infinities and NaN: none of them is a number here.
    if (Text.find_first_of("xXiInN") != std::string::npos)
        return W;
    const double Value = std::strtod(Text.c_str(), &End);
    if (*End != 0 || !std::isfinite(Value))
        return W;
    if (Kind == kFloat) {
        // too small for a double is refused as too large is; a denormal is a number
        if (errno == ERANGE && Value == 0)
            return W;
        W.Number = true;
        W.Real = Value;
        return W;
    }
    // Money from the digits, to four decimals: a mantissa and a power of ten (a tiny amount is
    // rounded to none, as 0.00001 is).
    bool Negative = false;
    std::size_t I = 0;
    if (Text[I] == '+' || Text[I] == '-')
        Negative = Text[I++] == '-';
    std::string Digits;
    long long Point = -1;
    for (; I < Text.size() && (IsDigit(Text[I]) || Text[I] == '.'); ++I) {
        if (Text[I] == '.')
            Point = static_cast<long long>(Digits.size());
        else
            Digits += Text[I];
    }
    long long Power = Point < 0 ? 0 : Point - static_cast<long long>(Digits.size());
    if (I < Text.size()) // after the e, as strtod read it; past any amount's reach either way
        Power += std::clamp(std::strtoll(Text.c_str() + I + 1, nullptr, 10), -100000LL, 100000LL);
    // Scaled = Digits x 10^(Power + 4), rounded half away from zero.
    __int128 Scaled = 0;
    const long long Shift = Power + 4;
    const long long Kept = static_cast<long long>(Digits.size()) + std::min(Shift, 0LL);
    for (long long K = 0; K < Kept; ++K) {
        Scaled = Scaled * 10 + (Digits[static_cast<std::size_t>(K)] - '0');
        if (Scaled > (static_cast<__int128>(1) << 70))
            return W;
    }
    for (long long K = 0; K < Shift && Scaled != 0; ++K) {
        Scaled *= 10;
        if (Scaled > (static_cast<__int128>(1) << 70))
            return W;
    }
    if (Kept >= 0 && Kept < static_cast<long long>(Digits.size()) &&
        Digits[static_cast<std::size_t>(Kept)] >= '5')
        ++Scaled;
    if (Negative)
        Scaled = -Scaled;
    const __int128 Most = static_cast<__int128>(1) << 63;
    if (Scaled >= Most || Scaled < -Most)
        return W;
    // The file keeps a double: the one nearest the amount (strtod of its decimals), read back to
    // four decimals, must be the amount, or no double keeps it and it must be refused.
    const __int128 Magnitude = Scaled < 0 ? -Scaled : Scaled;
    std::string Decimals = std::to_string(static_cast<long long>(Magnitude % 10000));
    Decimals.insert(0, 4 - Decimals.size(), '0');
    const double Real =
        std::strtod((std::string(Scaled < 0 ? "-" : "") +
                     std::to_string(static_cast<long long>(Magnitude / 10000)) + "." + Decimals)
                        .c_str(),
                    nullptr);
    if (!ReadsBackAs(Real, Scaled))
        return W;
    W.Number = true;
    W.Real = Real;
    W.Scaled = Scaled;
    return W;
}

} // namespace detail

// What Text is worth in a field of Kind shown with Format (empty: none): read whole as a plain
// number, or with the marks that format writes taken off (a minus first, then the currency sign
// where the format has it, grouping commas between groups of three where the format groups,
// and for an integer a point followed by zeros only, zero where no digit is left), as a plain
// number.
inline TWorth Worth(const std::string& Text, TKind Kind, const std::string& Format)
{
    const std::string T = detail::Trimmed(Text);
    const TWorth Plain = detail::PlainWorth(T, Kind);
    if (Plain.Number || Format.empty())
        return Plain;
    std::string M = T;
    bool Negative = false;
    if (!M.empty() && M[0] == '-') {
        Negative = true;
        M.erase(0, 1);
    }
    if (Format.find('$') != std::string::npos && !M.empty() && M[0] == '$')
        M.erase(0, 1);
    if (M.empty() || !(detail::IsDigit(M[0]) || M[0] == '.'))
        return {};
    if (Format.find(',') != std::string::npos ? !detail::Ungrouped(M)
                                              : M.find(',') != std::string::npos)
        return {};
    if (Kind == kInteger || Kind == kLargeint) {
        const std::size_t Point = M.find('.');
        if (Point != std::string::npos &&
            M.find_first_not_of('0', Point + 1) == std::string::npos &&
            M.find_first_of("0123456789") != std::string::npos) {
            M.erase(Point);
            if (M.empty())
                M = "0";
        }
    }
    return detail::PlainWorth((Negative ? "-" : "") + M, Kind);
}

// What the sqlite3 shell's quote() wrote of a field equals what it must hold.
inline bool Holds(const std::string& Quoted, TKind Kind, const TWorth& Must)
{
    if (Kind == kInteger || Kind == kLargeint)
        return Quoted == std::to_string(Must.Number ? Must.Integer : SentinelInteger);
    if (Kind == kMoney && Must.Number)
        return detail::ReadsBackAs(std::strtod(Quoted.c_str(), nullptr), Must.Scaled);
    return std::strtod(Quoted.c_str(), nullptr) == (Must.Number ? Must.Real : SentinelReal);
}

// The shell's quote() of each numeric column of every row, in Id order: Rows[Id - 1][Kind].
inline std::vector<std::vector<std::string>> StoredRows(const std::string& FileName)
{
    const std::string Answer =
        DBInterop::Shell(FileName, "SELECT quote(I), quote(L), quote(F), quote(C) FROM numbers "
                                   "ORDER BY Id");
    std::vector<std::vector<std::string>> Rows;
    std::stringstream Lines(Answer);
    for (std::string Line; std::getline(Lines, Line);) {
        std::vector<std::string> Row;
        std::stringstream Cells(Line);
        for (std::string Cell; std::getline(Cells, Cell, '|');)
            Row.push_back(Cell);
        Rows.push_back(Row);
    }
    return Rows;
}

// The characters an edit's key filter lets through for a field of Kind, with or without its
// format, wherever they stand: signs and digits, and for the others a point and the exponent.
inline bool KeyAllowed(char C, TKind Kind)
{
    if (detail::IsDigit(C) || C == '+' || C == '-')
        return true;
    return Kind != kInteger && Kind != kLargeint && (C == '.' || C == 'e' || C == 'E');
}

// One case: the text, how it went in, and what the control showed, beeped and said on posting.
struct TTried {
    std::string Text;
    bool Typed = false;
    std::string Format; // the display format it was entered with; empty: none
    TKind Kind = kInteger;
    std::string Shown;
    std::size_t Beeps = 0;
    std::string Message;
    int Row = 0; // from 0, in Id order
};

// Each case against the rows the shell read: its field holds the value of the text (typed: of
// what the control showed, keys it refused beeping and staying out) and nothing was said, or the
// text is no number, words were said and the field holds what it held. A key the control lets
// in anywhere never beeps where the whole text is a number (KeysChecked: the control filters
// keys as an edit does). Reports the first faults.
inline void CheckTried(const std::vector<TTried>& Tried,
                       const std::vector<std::vector<std::string>>& Rows, bool KeysChecked)
{
    int Faults = 0;
    for (const TTried& T : Tried) {
        if (Faults == 20)
            break;
        ASSERT_LT(static_cast<std::size_t>(T.Row), Rows.size());
        const std::string& Stored = Rows[static_cast<std::size_t>(T.Row)][T.Kind];
        const TWorth Whole = Worth(T.Text, T.Kind, T.Format);
        bool KeysAllowed = true;
        for (char C : T.Text)
            KeysAllowed = KeysAllowed && KeyAllowed(C, T.Kind);
        const TWorth Must = Worth(T.Typed ? T.Shown : T.Text, T.Kind, T.Format);
        const bool Right =
            Holds(Stored, T.Kind, Must) && T.Message.empty() == Must.Number &&
            (!T.Typed || T.Beeps > 0 || T.Shown == T.Text) &&
            (!T.Typed || !KeysChecked || !Whole.Number || !KeysAllowed || T.Beeps == 0);
        if (!Right) {
            ++Faults;
            ADD_FAILURE() << ColumnOf(T.Kind) << " format \"" << T.Format << "\""
                          << (T.Typed ? " typed \"" : " pasted \"") << T.Text << "\" shown \""
                          << T.Shown << "\" (" << T.Beeps << " beeps): stored " << Stored
                          << ", said \"" << T.Message << "\"; must be "
                          << (Must.Number ? "a number" : "refused");
        }
    }
}

} // namespace numbertypos
