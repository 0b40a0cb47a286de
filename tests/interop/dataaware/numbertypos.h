// tests/interop/dataaware/numbertypos.h: the cases nobody thought of, for the number edits of
// every control kind: texts drawn from a fixed seed out of digits, signs, exponent letters,
// points, commas, the currency sign, brackets, letters and blanks; a table of rows that take
// them; and the oracle that says what each text is worth in each kind of numeric field, with or
// without a display format: the C library's strtod and strtoll over the text with the format's
// own marks taken off (money read to four decimals), or no number at all.
#pragma once

#include "platform/db/dbfile.h"
#include "platform/db/tabledesc.h"
#include "tests/interop/db/sqliteshell.h"

#include <gtest/gtest.h>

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
inline const char* FormatOf(TKind Kind)
{
    static const char* const Formats[] = {"#,##0", "#,##0", "#,##0.00", "$#,##0.00"};
    return Formats[Kind];
}

// What a field holds before a row takes its text; a refused text leaves it so.
inline constexpr long long SentinelInteger = 7;
inline constexpr double SentinelReal = 7.5;

// Count texts of 1 to 10 characters, digits the likeliest, from a fixed seed.
inline std::vector<std::string> Texts(int Count)
{
    static const std::string Marks = "-+eE.,$() akz";
    std::mt19937 Random(97);
    std::uniform_int_distribution<int> Length(1, 10);
    std::uniform_int_distribution<int> Pick(0, 99);
    std::vector<std::string> Result;
    for (int N = 0; N < Count; ++N) {
        std::string Text;
        const int Size = Length(Random);
        for (int I = 0; I < Size; ++I) {
            const int P = Pick(Random);
            Text += P < 62 ? static_cast<char>('0' + P % 10) : Marks[P % Marks.size()];
        }
        Result.push_back(Text);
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
    if (I < Text.size())
        Power += std::strtoll(Text.c_str() + I + 1, nullptr, 10); // after the e, as strtod read
    // Scaled = Digits x 10^(Power + 4), rounded half away from zero.
    __int128 Scaled = 0;
    const long long Shift = Power + 4;
    const long long Kept = static_cast<long long>(Digits.size()) + std::min(Shift, 0LL);
    for (long long K = 0; K < Kept; ++K) {
        Scaled = Scaled * 10 + (Digits[static_cast<std::size_t>(K)] - '0');
        if (Scaled > (static_cast<__int128>(1) << 70))
            return W;
    }
    for (long long K = 0; K < Shift; ++K) {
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
    // The file keeps a double: read back to four decimals, it must be the amount.
    const auto Real =
        static_cast<double>(static_cast<long double>(static_cast<long long>(Scaled)) / 10000.0L);
    if (std::llroundl(static_cast<long double>(Real) * 10000.0L) != static_cast<long long>(Scaled))
        return W;
    W.Number = true;
    W.Real = Real;
    W.Scaled = Scaled;
    return W;
}

} // namespace detail

// What Text is worth in a field of Kind with Formatted's display format: read whole as a plain
// number, or with the marks that format writes taken off (a minus first, then the currency sign
// where the format has it, grouping commas between groups of three, and for an integer a point
// followed by zeros only), as a plain number.
inline TWorth Worth(const std::string& Text, TKind Kind, bool Formatted)
{
    const std::string T = detail::Trimmed(Text);
    const TWorth Plain = detail::PlainWorth(T, Kind);
    if (Plain.Number || !Formatted)
        return Plain;
    std::string M = T;
    bool Negative = false;
    if (!M.empty() && M[0] == '-') {
        Negative = true;
        M.erase(0, 1);
    }
    if (Kind == kMoney && !M.empty() && M[0] == '$')
        M.erase(0, 1);
    if (M.empty() || !(detail::IsDigit(M[0]) || M[0] == '.') || !detail::Ungrouped(M))
        return {};
    if (Kind == kInteger || Kind == kLargeint) {
        const std::size_t Point = M.find('.');
        if (Point != std::string::npos && M.find_first_not_of('0', Point + 1) == std::string::npos)
            M.erase(Point);
    }
    return detail::PlainWorth((Negative ? "-" : "") + M, Kind);
}

// What the sqlite3 shell's quote() wrote of a field equals what it must hold.
inline bool Holds(const std::string& Quoted, TKind Kind, const TWorth& Must)
{
    if (Kind == kInteger || Kind == kLargeint)
        return Quoted == std::to_string(Must.Number ? Must.Integer : SentinelInteger);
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
    bool Formatted = false;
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
        const TWorth Whole = Worth(T.Text, T.Kind, T.Formatted);
        bool KeysAllowed = true;
        for (char C : T.Text)
            KeysAllowed = KeysAllowed && KeyAllowed(C, T.Kind);
        const TWorth Must = Worth(T.Typed ? T.Shown : T.Text, T.Kind, T.Formatted);
        const bool Right =
            Holds(Stored, T.Kind, Must) && T.Message.empty() == Must.Number &&
            (!T.Typed || T.Beeps > 0 || T.Shown == T.Text) &&
            (!T.Typed || !KeysChecked || !Whole.Number || !KeysAllowed || T.Beeps == 0);
        if (!Right) {
            ++Faults;
            ADD_FAILURE() << ColumnOf(T.Kind) << (T.Formatted ? " formatted" : "")
                          << (T.Typed ? " typed \"" : " pasted \"") << T.Text << "\" shown \""
                          << T.Shown << "\" (" << T.Beeps << " beeps): stored " << Stored
                          << ", said \"" << T.Message << "\"; must be "
                          << (Must.Number ? "a number" : "refused");
        }
    }
}

} // namespace numbertypos
