/*
 * Resolves a filter tree against a table description and then either writes it as an SQLite WHERE
 * condition or evaluates it against a single record. TPlanner turns the tree into a TPlan: fields
 * become column indexes with their affinities, constants become raw parameter values, and "abc*"
 * compares, BEGINS and case folding become explicit prefix and upper() nodes. FilterToSQL passes
 * that plan to TSQLWriter, which produces the text and collects parameters in the order of their
 * ?N numbers. TFilterEvaluator plans once in its constructor; each Matches call then walks the
 * same plan with SQLite's typing, comparison and three-valued logic, so both paths agree.
 */
#include "platform/db/filtersql.h"

#include "platform/db/dberrors.h"
#include "platform/db/fieldvalues.h"
#include "platform/db/typemap.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/strings.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

// The evaluator follows SQLite's own rules, so that a record passes exactly when its row would:
// column affinities (what the file holds, and what a comparison converts), NULL ordered before
// numbers, numbers before texts, texts before blobs, texts compared by their bytes, integer
// arithmetic turning to floating point on overflow, division by zero giving NULL, and reals
// written as text with 15 significant digits.

namespace {

enum TAffinity { afNone, afBlob, afText, afNumeric, afInteger, afReal };

// This test depends on afNumeric, afInteger and afReal being the last three members of TAffinity.
bool IsNumericAffinity(TAffinity A)
{
    return A >= afNumeric;
}

// SQLite's rules for a declared type.
TAffinity AffinityOf(const std::string& Declared)
{
    switch (AffinityOfDeclared(Declared)) {
    case caInteger:
        return afInteger;
    case caText:
        return afText;
    case caBlob:
        return afBlob;
    case caReal:
        return afReal;
    case caNumeric:
        break;
    }
    return afNumeric;
}

// A column of a file has the affinity of what it declares; one described by hand that of the
// engine's word for its type.
TAffinity ColumnAffinity(const TFieldDesc& Field)
{
    // A declared type from the file always takes precedence over the field's own type.
    if (Field.Declared)
        return AffinityOf(*Field.Declared);
    // DeclaredTypeText can raise for a type it has no word for. In that case the storage class
    // decides the affinity, and anything other than integer, real or blob storage counts as text.
    try {
        return AffinityOf(DeclaredTypeText(Field.Type));
    } catch (const EDatabaseError&) {
        switch (StorageOf(Field.Type.FieldType)) {
        case scInteger:
            return afInteger;
        case scReal:
            return afReal;
        case scBlob:
            return afBlob;
        default:
            return afText;
        }
    }
}

bool IsSpace(char C)
{
    return C == ' ' || C == '\t' || C == '\n' || C == '\v' || C == '\f' || C == '\r';
}

// A number at the start of Text (after blanks): Length is how much of Text it took (0 for no
// number), Integer whether it has neither point nor exponent.
struct TNumberScan {
    std::size_t End = 0;
    bool Found = false;
    bool Integer = false;
};

// Worked example: "  -12.5e3x" skips the blanks, reads the sign and digits, then the exponent, and
// ends just before "x" with Integer false. For "5e" the exponent has no digits, so it is ignored
// and "5" is an integer. "." and "-" are not numbers: Found is false and End is left at the sign's
// position.
TNumberScan ScanNumber(const std::string& Text)
{
    TNumberScan Scan;
    std::size_t I = 0, N = Text.size();
    while (I < N && IsSpace(Text[I]))
        ++I;
    std::size_t Start = I;
    if (I < N && (Text[I] == '+' || Text[I] == '-'))
        ++I;
    std::size_t Digits = 0;
    while (I < N && IsAsciiDigit(Text[I]))
        ++I, ++Digits;
    Scan.Integer = true;
    if (I < N && Text[I] == '.') {
        std::size_t Point = I++;
        std::size_t Fraction = 0;
        while (I < N && IsAsciiDigit(Text[I]))
            ++I, ++Fraction;
        // A point with no digits on either side ends the scan before the point, so the text is
        // left with no number.
        if (Digits + Fraction == 0) {
            I = Point;
        } else {
            Digits += Fraction;
            Scan.Integer = false;
        }
    }
    if (Digits == 0) {
        Scan.End = Start;
        return Scan;
    }
    if (I < N && (Text[I] == 'e' || Text[I] == 'E')) {
        std::size_t J = I + 1;
        if (J < N && (Text[J] == '+' || Text[J] == '-'))
            ++J;
        // An "e" only counts as an exponent when digits follow it, with or without a sign in
        // between.
        if (J < N && IsAsciiDigit(Text[J])) {
            while (J < N && IsAsciiDigit(Text[J]))
                ++J;
            I = J;
            Scan.Integer = false;
        }
    }
    Scan.Found = true;
    Scan.End = I;
    (void)Start;
    return Scan;
}

// Only the scanned part is converted, so whatever follows the number in Text is never read.
double TextToDouble(const std::string& Text, std::size_t End)
{
    std::string Number = Text.substr(0, End);
    return std::strtod(Number.c_str(), nullptr);
}

// Callers pass an End that comes from a scan with Integer set. Between the sign and End there are
// therefore only digits, which is why no character check is made here. The function returns false
// when the value does not fit in 64 bits.
bool TextToInt64(const std::string& Text, std::size_t End, Int64& Value)
{
    std::size_t I = 0;
    while (I < End && IsSpace(Text[I]))
        ++I;
    bool Negative = false;
    if (I < End && (Text[I] == '+' || Text[I] == '-'))
        Negative = Text[I++] == '-';
    unsigned long long Magnitude = 0;
    for (; I < End; ++I) {
        unsigned Digit = static_cast<unsigned>(Text[I] - '0');
        // The check is made before the multiply, so Magnitude never wraps around.
        if (Magnitude > (std::numeric_limits<unsigned long long>::max() - Digit) / 10)
            return false;
        Magnitude = Magnitude * 10 + Digit;
    }
    if (Negative) {
        // A negative number may reach one more than the maximum, so "-9223372036854775808" is read
        // as the smallest Int64.
        if (Magnitude > static_cast<unsigned long long>(std::numeric_limits<Int64>::max()) + 1)
            return false;
        Value = static_cast<Int64>(0 - Magnitude);
    } else {
        if (Magnitude > static_cast<unsigned long long>(std::numeric_limits<Int64>::max()))
            return false;
        Value = static_cast<Int64>(Magnitude);
    }
    return true;
}

// Whether a real equals an integer SQLite would keep it as.
bool RealSameAsInt(double R, Int64& I)
{
    // Zero is handled first, and -0.0 also lands here, giving the integer 0.
    if (R == 0.0) {
        I = 0;
        return true;
    }
    if (!(R > -2251799813685248.0 && R < 2251799813685248.0))
        return false;
    // Truncation and conversion back reveal any fraction. For example, 3.0 gives 3 and true, while
    // 3.5 gives 3, which differs from 3.5, so the result is false.
    I = static_cast<Int64>(R);
    return static_cast<double>(I) == R;
}

TRawValue IntegerValue(Int64 I)
{
    TRawValue V;
    V.Kind = TRawValue::rkInteger;
    V.Integer = I;
    return V;
}

TRawValue RealValue(double R)
{
    TRawValue V;
    V.Kind = TRawValue::rkReal;
    V.Real = R;
    return V;
}

TRawValue TextValue(std::string S)
{
    TRawValue V;
    V.Kind = TRawValue::rkText;
    V.Bytes = std::move(S);
    return V;
}

TRawValue NullValue()
{
    return TRawValue();
}

TRawValue TruthValue(bool B)
{
    return IntegerValue(B ? 1 : 0);
}

// A text that is wholly a number (blanks around allowed) as that number; false otherwise.
bool WellFormedNumber(const std::string& Text, bool TryForInt, TRawValue& Number)
{
    TNumberScan Scan = ScanNumber(Text);
    if (!Scan.Found)
        return false;
    std::size_t I = Scan.End;
    while (I < Text.size() && IsSpace(Text[I]))
        ++I;
    if (I != Text.size())
        return false;
    Int64 Integer;
    if (Scan.Integer && TextToInt64(Text, Scan.End, Integer)) {
        Number = IntegerValue(Integer);
        return true;
    }
    double R = TextToDouble(Text, Scan.End);
    if (TryForInt && RealSameAsInt(R, Integer))
        Number = IntegerValue(Integer);
    else
        Number = RealValue(R);
    return true;
}

// Every real gets a point, so a stored real never reads like an integer: 3 becomes "3.0" and 1e+20
// becomes "1.0e+20". Infinities are written as "Inf" and "-Inf".
std::string RealToText(double R)
{
    if (R == 0)
        return "0.0";
    if (std::isinf(R))
        return R < 0 ? "-Inf" : "Inf";
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, "%.15g", R);
    std::string Text = Buffer;
    if (Text.find('.') == std::string::npos) {
        std::size_t E = Text.find('e');
        if (E == std::string::npos)
            Text += ".0";
        else
            Text.insert(E, ".0");
    }
    return Text;
}

// The value as SQLite's text of it.
std::string AsText(const TRawValue& V)
{
    switch (V.Kind) {
    case TRawValue::rkInteger:
        return std::to_string(V.Integer);
    case TRawValue::rkReal:
        return RealToText(V.Real);
    case TRawValue::rkText:
    case TRawValue::rkBlob:
        return V.Bytes;
    default:
        return "";
    }
}

// The value as a number for arithmetic: a text gives the number it begins with, else 0.
TRawValue AsNumber(const TRawValue& V)
{
    if (V.Kind == TRawValue::rkInteger || V.Kind == TRawValue::rkReal)
        return V;
    TNumberScan Scan = ScanNumber(V.Bytes);
    if (!Scan.Found)
        return IntegerValue(0);
    // An integer only when what it begins with has neither point nor exponent and fits.
    Int64 I;
    if (Scan.Integer && TextToInt64(V.Bytes, Scan.End, I))
        return IntegerValue(I);
    return RealValue(TextToDouble(V.Bytes, Scan.End));
}

// True, false or unknown (-1) as a condition.
int Truth(const TRawValue& V)
{
    switch (V.Kind) {
    case TRawValue::rkNull:
        return -1;
    case TRawValue::rkInteger:
        return V.Integer != 0;
    case TRawValue::rkReal:
        return V.Real != 0.0;
    default: {
        TNumberScan Scan = ScanNumber(V.Bytes);
        return Scan.Found && TextToDouble(V.Bytes, Scan.End) != 0.0;
    }
    }
}

// What the file holds for a value stored in a column of that affinity.
TRawValue StoredAs(TRawValue V, TAffinity Affinity)
{
    switch (Affinity) {
    case afText:
        if (V.Kind == TRawValue::rkInteger || V.Kind == TRawValue::rkReal)
            return TextValue(AsText(V));
        return V;
    case afNumeric:
    case afInteger: {
        Int64 I;
        if (V.Kind == TRawValue::rkText) {
            TRawValue Number;
            if (WellFormedNumber(V.Bytes, true, Number))
                return Number;
        } else if (V.Kind == TRawValue::rkReal && RealSameAsInt(V.Real, I)) {
            return IntegerValue(I);
        }
        return V;
    }
    case afReal:
        if (V.Kind == TRawValue::rkInteger)
            return RealValue(static_cast<double>(V.Integer));
        if (V.Kind == TRawValue::rkText) {
            TRawValue Number;
            if (WellFormedNumber(V.Bytes, false, Number))
                return Number.Kind == TRawValue::rkInteger
                           ? RealValue(static_cast<double>(Number.Integer))
                           : Number;
        }
        return V;
    default:
        return V;
    }
}

int CompareIntReal(Int64 I, double R)
{
    long double A = static_cast<long double>(I);
    long double B = R;
    return A < B ? -1 : A > B ? 1 : 0;
}

int Sign(int C)
{
    return C < 0 ? -1 : C > 0 ? 1 : 0;
}

// Numbers rank before texts, and texts before blobs. CompareValues never receives NULL, so the
// fallthrough rank only applies to blobs.
int ClassRank(const TRawValue& V)
{
    switch (V.Kind) {
    case TRawValue::rkInteger:
    case TRawValue::rkReal:
        return 1;
    case TRawValue::rkText:
        return 2;
    default:
        return 3;
    }
}

// Two values that are not NULL, as SQLite orders them.
int CompareValues(const TRawValue& A, const TRawValue& B)
{
    // Values of different classes are ordered by class alone. For example, 100 is less than "1".
    int RankA = ClassRank(A), RankB = ClassRank(B);
    if (RankA != RankB)
        return RankA < RankB ? -1 : 1;
    if (RankA == 1) {
        if (A.Kind == TRawValue::rkInteger && B.Kind == TRawValue::rkInteger)
            return A.Integer < B.Integer ? -1 : A.Integer > B.Integer ? 1 : 0;
        if (A.Kind == TRawValue::rkReal && B.Kind == TRawValue::rkReal)
            return A.Real < B.Real ? -1 : A.Real > B.Real ? 1 : 0;
        if (A.Kind == TRawValue::rkInteger)
            return CompareIntReal(A.Integer, B.Real);
        return -CompareIntReal(B.Integer, A.Real);
    }
    // Texts and blobs compare bytewise over their common length, and then the shorter one comes
    // first: "ab" < "abc" < "b". The memcmp call is skipped when either side is empty.
    std::size_t N = std::min(A.Bytes.size(), B.Bytes.size());
    int C = N ? std::memcmp(A.Bytes.data(), B.Bytes.data(), N) : 0;
    if (C != 0)
        return Sign(C);
    return A.Bytes.size() < B.Bytes.size() ? -1 : A.Bytes.size() > B.Bytes.size() ? 1 : 0;
}

// SQLite's reading of UTF-8, lenient with bytes that are not: a code point per call.
char32_t ReadChar(const std::string& S, std::size_t& I)
{
    static const unsigned char Lead[] = {
        0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c,
        0x0d, 0x0e, 0x0f, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19,
        0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
        0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x00, 0x01, 0x02, 0x03,
        0x04, 0x05, 0x06, 0x07, 0x00, 0x01, 0x02, 0x03, 0x00, 0x01, 0x00, 0x00,
    };
    char32_t C = static_cast<unsigned char>(S[I++]);
    if (C >= 0xC0) {
        C = Lead[C - 0xC0];
        while (I < S.size() && (static_cast<unsigned char>(S[I]) & 0xC0) == 0x80)
            C = (C << 6) + (0x3F & static_cast<unsigned char>(S[I++]));
        if (C < 0x80 || (C & 0xFFFFF800) == 0xD800 || (C & 0xFFFFFFFE) == 0xFFFE)
            C = 0xFFFD;
    }
    return C;
}

// The text is cut at its first zero byte, so LikeCompare can use zero as the end mark on both
// pattern and subject.
std::u32string Chars(const std::string& S)
{
    // LIKE reads zero-terminated texts.
    std::size_t End = S.find('\0');
    std::string Text = End == std::string::npos ? S : S.substr(0, End);
    std::u32string Result;
    std::size_t I = 0;
    while (I < Text.size())
        Result += ReadChar(Text, I);
    return Result;
}

// lrNoWildcardMatch tells a caller inside a "%" loop that later starting points cannot succeed
// either, so it stops trying at once.
enum TLikeResult { lrMatch, lrNoMatch, lrNoWildcardMatch };

// SQLite's LIKE over zero-terminated texts, telling case apart: All ("%") any run of
// characters, One ("_") one character, Escape before a character that stands for itself. A
// pattern ending in its escape matches nothing; after "%", a failed rest fails for every later
// start too.
TLikeResult LikeCompare(const char32_t* P, const char32_t* S, char32_t All, char32_t One,
                        char32_t Escape)
{
    const char32_t* Escaped = nullptr;
    char32_t C;
    while ((C = *P++) != 0) {
        if (C == All) {
            // A run of "%" and "_" after "%" collapses into one wildcard. Each "_" still consumes
            // one character of text, and running out of text means no start point can match.
            while ((C = *P++) == All || (C == One && One != 0))
                if (C == One && *S++ == 0)
                    return lrNoWildcardMatch;
            if (C == 0)
                return lrMatch;
            // When an escape follows "%", the escaped character becomes the one to search for. A
            // pattern that ends right after that escape matches nothing.
            if (C == Escape && (C = *P++) == 0)
                return lrNoWildcardMatch;
            // C is the next character to find; try the rest from each place it is.
            while (*S != 0)
                if (*S++ == C) {
                    TLikeResult Result = LikeCompare(P, S, All, One, Escape);
                    if (Result != lrNoMatch)
                        return Result;
                }
            return lrNoWildcardMatch;
        }
        if (C == Escape) {
            if ((C = *P++) == 0)
                return lrNoMatch;
            // Escaped records where the pattern pointer stands after reading an escaped character.
            // This stops an escaped "_" from acting as a wildcard in the check below.
            Escaped = P;
        }
        char32_t C2 = *S++;
        if (C == C2)
            continue;
        // "_" matches any single character, but never the end of the text.
        if (C == One && P != Escaped && C2 != 0)
            continue;
        return lrNoMatch;
    }
    // Once the pattern is used up, a match requires the text to be used up too.
    return *S == 0 ? lrMatch : lrNoMatch;
}

// An escape that is "%" or "_" takes that character's meaning away, as in SQLite.
bool LikeMatch(const std::u32string& Pattern, const std::u32string& Text, char32_t Escape)
{
    // A zero never occurs inside the zero-terminated pattern. Setting All or One to zero therefore
    // turns that wildcard off entirely.
    const char32_t All = Escape == U'%' ? 0 : U'%', One = Escape == U'_' ? 0 : U'_';
    return LikeCompare(Pattern.c_str(), Text.c_str(), All, One, Escape) == lrMatch;
}

// The successor of a prefix among byte strings: the least text above every text beginning
// with it; false when there is none.
bool PrefixSuccessor(const std::string& Prefix, std::string& Successor)
{
    Successor = Prefix;
    while (!Successor.empty() && static_cast<unsigned char>(Successor.back()) == 0xFF)
        Successor.pop_back();
    if (Successor.empty())
        return false;
    Successor.back() = static_cast<char>(static_cast<unsigned char>(Successor.back()) + 1);
    return true;
}

// The tree resolved against a table and the options: fields bound to columns, constants to
// parameters, partial compares and case folding made explicit. Both the SQL text and the
// evaluator are written from this one form.
struct TPlan {
    enum TKind {
        pkColumn,
        pkParam,
        pkCompare,
        pkAnd,
        pkOr,
        pkNot,
        pkIsNull,
        pkArith,
        pkLike,
        pkPrefixRange, // Left >= Value AND Left < High
        pkPrefix,      // instr(Left, Right) = 1
        pkUpper,
        pkLower,
    };
    // Column indexes FTable.Fields, and Affinity is set for column nodes. Value holds a
    // parameter's value, the LIKE escape character (NULL for none) or a prefix range's lower
    // bound. High holds that range's upper bound.
    TKind Kind = pkParam;
    TFilterOperator Operator = fxNone;
    int Column = -1;
    TAffinity Affinity = afNone;
    TRawValue Value;
    TRawValue High;
    std::unique_ptr<TPlan> Left, Right;
};
using TPlanPtr = std::unique_ptr<TPlan>;

TPlanPtr MakePlan(TPlan::TKind Kind, TPlanPtr Left = nullptr, TPlanPtr Right = nullptr)
{
    auto Plan = std::make_unique<TPlan>();
    Plan->Kind = Kind;
    Plan->Left = std::move(Left);
    Plan->Right = std::move(Right);
    return Plan;
}

bool IsDateType(TFieldType Type)
{
    return Type == ftDate || Type == ftTime || Type == ftDateTime;
}

TFieldType DateFieldTypeOf(TFilterValueType Type)
{
    return Type == fvDate ? ftDate : Type == fvTime ? ftTime : ftDateTime;
}

// An empty or null variant, or a NaN real, becomes NULL. Dates are written as ISO text in
// DateType's format, or in the constant's own date, time or timestamp format when DateType is
// ftUnknown.
TRawValue ConstantValue(const TFilterNode& Node, TFieldType DateType)
{
    if (Node.Value.IsNull() || Node.Value.IsEmpty())
        return NullValue();
    switch (Node.ValueType) {
    case fvString:
        return TextValue(Node.Value.AsString());
    case fvBoolean:
        return IntegerValue(Node.Value.AsBoolean() ? 1 : 0);
    case fvSmallint:
    case fvInteger:
    case fvLargeint:
        return IntegerValue(Node.Value.AsInt64());
    case fvDouble:
    case fvBCD: {
        double D = Node.Value.AsDouble();
        return std::isnan(D) ? NullValue() : RealValue(D);
    }
    case fvDate:
    case fvTime:
    case fvTimeStamp:
        return TextValue(
            DateTimeToISOText(Node.Value.AsDateTime(),
                              DateType != ftUnknown ? DateType : DateFieldTypeOf(Node.ValueType)));
    case fvNone:
        break;
    }
    return RawValueOf(Node.Value, ftUnknown);
}

class TPlanner {
public:
    TPlanner(const TTableDesc& Table, TFilterOptions Options) : FTable(Table), FOptions(Options) {}

    TPlanPtr Plan(const TFilterNode& Node, int Depth = 1)
    {
        // Depth increases by one on each recursive call. Bounding it by the node count keeps
        // recursion finite while still accepting long runs.
        if (Depth > MaxFilterNodes)
            DatabaseError("Filter expression nested too deep");
        switch (Node.Kind) {
        case fnField: {
            int Index = FieldIndex(Node);
            auto Plan = MakePlan(TPlan::pkColumn);
            Plan->Column = Index;
            Plan->Affinity = ColumnAffinity(FTable.Fields[static_cast<std::size_t>(Index)]);
            return Plan;
        }
        case fnConstant: {
            auto Plan = MakePlan(TPlan::pkParam);
            Plan->Value = ConstantValue(Node, ftUnknown);
            return Plan;
        }
        case fnUnary: {
            TPlanPtr Operand = Plan(Required(Node.Left), Depth + 1);
            switch (Node.Operator) {
            case fxNOT:
                return MakePlan(TPlan::pkNot, std::move(Operand));
            case fxISNULL:
                return MakePlan(TPlan::pkIsNull, std::move(Operand));
            case fxUPPER:
                return MakePlan(TPlan::pkUpper, std::move(Operand));
            case fxLOWER:
                return MakePlan(TPlan::pkLower, std::move(Operand));
            default:
                break;
            }
            break;
        }
        case fnBinary:
            return PlanBinary(Node, Depth);
        }
        // This line is reached for a unary node whose operator is none of NOT, IS NULL, Upper or
        // Lower.
        DatabaseError("Filter expression with an unknown operator");
    }

private:
    static const TFilterNode& Required(const TFilterExpr& Node)
    {
        if (!Node)
            DatabaseError("Filter expression has an operator without its operand");
        return *Node;
    }

    // A name the table does not have raises SFieldNotFound. The caller never receives a negative
    // index.
    int FieldIndex(const TFilterNode& Node) const
    {
        int Index = FTable.FieldIndex(Node.FieldName);
        if (Index < 0)
            DatabaseErrorFmt(DBConsts::SFieldNotFound, Node.FieldName);
        return Index;
    }

    TFieldType FieldType(const TFilterNode& Node) const
    {
        return FTable.Fields[static_cast<std::size_t>(FieldIndex(Node))].Type.FieldType;
    }

    // Whether a side compares as text, so that foCaseInsensitive folds the comparison.
    bool IsText(const TFilterNode& Node) const
    {
        // Upper and Lower produce text, so a comparison with either side folds. A binary node
        // never counts as text.
        switch (Node.Kind) {
        case fnField:
            return FilterValueTypeOf(FieldType(Node)) == fvString;
        case fnConstant:
            return Node.ValueType == fvString;
        case fnUnary:
            return Node.Operator == fxUPPER || Node.Operator == fxLOWER;
        default:
            return false;
        }
    }

    // Examples: "Sm*" is a partial text, and so is a lone "*". The lone "*" gives an empty prefix,
    // which has no successor, so it becomes an instr test that every non-NULL value passes.
    static bool IsPartialText(const TFilterNode& Node)
    {
        if (Node.Kind != fnConstant || Node.ValueType != fvString)
            return false;
        std::string Text = Node.Value.AsString();
        return !Text.empty() && Text.back() == '*';
    }

    // A side of a folded comparison: constants folded here, everything else through upper().
    static TPlanPtr Folded(TPlanPtr Side)
    {
        // Constants are folded once here with AnsiUpperCase. A number becomes its SQLite text
        // first, so 5 becomes "5". NULL parameters are kept as NULL.
        if (Side->Kind == TPlan::pkParam) {
            if (Side->Value.Kind != TRawValue::rkNull)
                Side->Value = TextValue(AnsiUpperCase(AsText(Side->Value)));
            return Side;
        }
        return MakePlan(TPlan::pkUpper, std::move(Side));
    }

    // A side compared with a field: a date constant written as that field's type keeps it.
    TPlanPtr Side(const TFilterNode& Node, const TFilterNode& Other, int Depth)
    {
        // A date constant compared with a date, time or datetime field is written in that field's
        // format. The text comparison then lines up with what the field stores. In every other
        // case the constant gets its own type's format.
        if (Node.Kind == fnConstant && Other.Kind == fnField &&
            (Node.ValueType == fvDate || Node.ValueType == fvTime ||
             Node.ValueType == fvTimeStamp)) {
            TFieldType Type = FieldType(Other);
            if (IsDateType(Type)) {
                auto Plan = MakePlan(TPlan::pkParam);
                Plan->Value = ConstantValue(Node, Type);
                return Plan;
            }
        }
        return Plan(Node, Depth);
    }

    TPlanPtr Prefix(TPlanPtr Subject, TPlanPtr Prefix, bool Fold)
    {
        if (Fold) {
            Subject = Folded(std::move(Subject));
            Prefix = Folded(std::move(Prefix));
        }
        std::string Successor;
        // A range where the subject is always a text: a text column (an index on it serves) or
        // a folded value (cheaper than searching it).
        bool Text = (Subject->Kind == TPlan::pkColumn && Subject->Affinity == afText) ||
                    Subject->Kind == TPlan::pkUpper || Subject->Kind == TPlan::pkLower;
        // Example: with the prefix "ab", the result is subject >= "ab" AND subject < "ac".
        if (Text && Prefix->Kind == TPlan::pkParam && Prefix->Value.Kind == TRawValue::rkText &&
            PrefixSuccessor(Prefix->Value.Bytes, Successor)) {
            auto Plan = MakePlan(TPlan::pkPrefixRange, std::move(Subject));
            Plan->Value = Prefix->Value;
            Plan->High = TextValue(Successor);
            return Plan;
        }
        return MakePlan(TPlan::pkPrefix, std::move(Subject), std::move(Prefix));
    }

    TPlanPtr PlanBinary(const TFilterNode& Node, int Depth)
    {
        // Both operands must be present for every binary operator; a missing one raises.
        const TFilterNode& L = Required(Node.Left);
        const TFilterNode& R = Required(Node.Right);
        TFilterOperator Op = Node.Operator;
        bool Fold = FOptions.Contains(foCaseInsensitive);
        // Operators are tried in a fixed order: AND and OR, then arithmetic, LIKE, BEGINS, and
        // finally comparisons. Only the comparisons get partial-text handling and date-aware
        // sides.
        if (Op == fxAND || Op == fxOR)
            return MakePlan(Op == fxAND ? TPlan::pkAnd : TPlan::pkOr, Plan(L, Depth + 1),
                            Plan(R, Depth + 1));
        if (IsArithmeticOperator(Op)) {
            auto Result = MakePlan(TPlan::pkArith, Plan(L, Depth + 1), Plan(R, Depth + 1));
            Result->Operator = Op;
            return Result;
        }
        if (Op == fxLIKE) {
            TPlanPtr Subject = Plan(L, Depth + 1), Pattern = Plan(R, Depth + 1);
            if (Fold) {
                Subject = Folded(std::move(Subject));
                Pattern = Folded(std::move(Pattern));
            }
            auto Like = MakePlan(TPlan::pkLike, std::move(Subject), std::move(Pattern));
            if (Node.LikeEscape != 0) {
                std::string Escape;
                AppendUtf8(Escape, Node.LikeEscape);
                // When folding is on, the escape character is upper-cased just like the pattern.
                // Otherwise a folded pattern could contain an escape that no longer matches it.
                Like->Value = TextValue(Fold ? AnsiUpperCase(Escape) : Escape);
            }
            return Like;
        }
        if (Op == fxPARTIAL)
            return Prefix(Plan(L, Depth + 1), Plan(R, Depth + 1), Fold);
        if (!IsComparisonOperator(Op))
            DatabaseError("Filter expression with an unknown operator");
        // Only "=" and "<>" read a trailing "*" as a prefix test. With foNoPartialCompare set, "*"
        // stays a literal character. When both sides are partial texts, the right-hand one is
        // taken as the pattern.
        if ((Op == fxEQ || Op == fxNE) && !FOptions.Contains(foNoPartialCompare) &&
            (IsPartialText(R) || IsPartialText(L))) {
            const TFilterNode& Constant = IsPartialText(R) ? R : L;
            const TFilterNode& Subject = IsPartialText(R) ? L : R;
            std::string Text = Constant.Value.AsString();
            auto PrefixPlan = MakePlan(TPlan::pkParam);
            PrefixPlan->Value = TextValue(Text.substr(0, Text.size() - 1));
            TPlanPtr Result = Prefix(Plan(Subject, Depth + 1), std::move(PrefixPlan), Fold);
            // Example: [Name] <> 'Sm*' becomes NOT of the prefix test for "Sm".
            return Op == fxEQ ? std::move(Result) : MakePlan(TPlan::pkNot, std::move(Result));
        }
        // Side is called for each operand with the other as context, so a date constant gets the
        // field's format whichever side it stands on.
        TPlanPtr Left = Side(L, R, Depth + 1), Right = Side(R, L, Depth + 1);
        // Folding applies when either side compares as text, and both sides are then folded. For
        // example, [Name] = 5 compares upper(Name) with "5".
        if (Fold && (IsText(L) || IsText(R))) {
            Left = Folded(std::move(Left));
            Right = Folded(std::move(Right));
        }
        auto Result = MakePlan(TPlan::pkCompare, std::move(Left), std::move(Right));
        Result->Operator = Op;
        return Result;
    }

    const TTableDesc& FTable;
    TFilterOptions FOptions;
};

// The SQL text, with no more parentheses than the tree needs: a run of one kind (a AND b AND c)
// is written flat, since SQLite's parser takes only some thirty levels of parentheses.
class TSQLWriter {
public:
    // Parameters are numbered from FirstParam in writing order, and Params collects them in that
    // same order. For example, with FirstParam 3, Qty > 5 AND Name = 'A' uses ?3 for 5 and ?4 for
    // 'A', and Params holds 5 then "A".
    TSQLWriter(const TTableDesc& Table, int FirstParam) : FTable(Table), FNext(FirstParam) {}

    std::string Write(const TPlan& P)
    {
        switch (P.Kind) {
        case TPlan::pkColumn:
            return QuoteIdentifier(FTable.Fields[static_cast<std::size_t>(P.Column)].Name);
        case TPlan::pkParam:
            return Param(P.Value);
        case TPlan::pkCompare:
        case TPlan::pkArith:
            return Operand(P, *P.Left, true) + " " + FilterOperatorText(P.Operator) + " " +
                   Operand(P, *P.Right, false);
        case TPlan::pkAnd:
            return Operand(P, *P.Left, true) + " AND " + Operand(P, *P.Right, false);
        case TPlan::pkOr:
            return Operand(P, *P.Left, true) + " OR " + Operand(P, *P.Right, false);
        case TPlan::pkNot:
            return "NOT " + Operand(P, *P.Left, false);
        case TPlan::pkIsNull:
            return Operand(P, *P.Left, false) + " IS NULL";
        case TPlan::pkLike: {
            std::string Text = Operand(P, *P.Left, false) + " LIKE " + Operand(P, *P.Right, false);
            if (P.Value.Kind != TRawValue::rkNull)
                Text += " ESCAPE " + Param(P.Value);
            return Text;
        }
        case TPlan::pkPrefixRange: {
            // The subject text is written once and then reused. Any parameters inside it are
            // therefore added to Params only once, and both uses refer to the same ?N numbers.
            std::string Subject = Operand(P, *P.Left, false);
            std::string Low = Param(P.Value);
            return Subject + " >= " + Low + " AND " + Subject + " < " + Param(P.High);
        }
        case TPlan::pkPrefix:
            // Operands of a call need no extra parentheses, so Write is used directly.
            return "instr(" + Write(*P.Left) + ", " + Write(*P.Right) + ") = 1";
        case TPlan::pkUpper:
            return "upper(" + Write(*P.Left) + ")";
        case TPlan::pkLower:
            return "lower(" + Write(*P.Left) + ")";
        }
        return "NULL";
    }

    std::vector<TRawValue> Params;

private:
    static int RunGroup(const TPlan& P)
    {
        switch (P.Kind) {
        case TPlan::pkAnd:
            return 1;
        case TPlan::pkOr:
            return 2;
        case TPlan::pkArith:
            return P.Operator == fxADD || P.Operator == fxSUB ? 3 : 4;
        default:
            return 0;
        }
    }

    // An operand in parentheses unless it is a column, a parameter or a call, or the left
    // operand continuing a run.
    std::string Operand(const TPlan& Parent, const TPlan& Child, bool IsLeft)
    {
        bool Primary = Child.Kind == TPlan::pkColumn || Child.Kind == TPlan::pkParam ||
                       Child.Kind == TPlan::pkUpper || Child.Kind == TPlan::pkLower;
        // Only a left operand may continue a run. (a - b) - c is written a - b - c, but a - (b -
        // c) keeps its parentheses, because reordering would change the result.
        bool Run = IsLeft && RunGroup(Parent) != 0 && RunGroup(Parent) == RunGroup(Child);
        std::string Text = Write(Child);
        return Primary || Run ? Text : "(" + Text + ")";
    }

    std::string Param(const TRawValue& Value)
    {
        Params.push_back(Value);
        return "?" + std::to_string(FNext++);
    }

    const TTableDesc& FTable;
    int FNext;
};

} // namespace

TSQLCondition FilterToSQL(const TFilterNode& Tree, const TTableDesc& Table, TFilterOptions Options,
                          int FirstParam)
{
    TPlanPtr Plan = TPlanner(Table, Options).Plan(Tree);
    TSQLWriter Writer(Table, FirstParam);
    TSQLCondition Result;
    // The outer parentheses let the caller join this condition with others without changing its
    // meaning.
    Result.Where = "(" + Writer.Write(*Plan) + ")";
    Result.Params = std::move(Writer.Params);
    return Result;
}

struct TFilterEvaluator::TImpl {
    TPlanPtr Plan;
    // The type of each table field, indexed by field position, is copied so that Eval can convert
    // record values without needing the table description.
    std::vector<TFieldType> Types;

    struct TValue {
        TRawValue Raw;
        // Only a column value carries an affinity. Parameters and computed results carry afNone,
        // which is how Compare decides which conversions to make.
        TAffinity Affinity = afNone;
    };

    TValue Eval(const TPlan& P, const std::vector<Variant>& Record) const
    {
        switch (P.Kind) {
        case TPlan::pkColumn: {
            auto Index = static_cast<std::size_t>(P.Column);
            // The record is indexed by field position, and a record too short for the column
            // raises an error.
            if (Index >= Record.size())
                DatabaseError(DBConsts::SFieldIndexError);
            // A value the field's type cannot hold came as it is stored, and counts so.
            const Variant& Value = Record[Index];
            const TFieldType Type = FieldTypeHolds(Types[Index], Value) ? Types[Index] : ftUnknown;
            return {StoredAs(RawValueOf(Value, Type), P.Affinity), P.Affinity};
        }
        case TPlan::pkParam:
            return {P.Value, afNone};
        case TPlan::pkCompare:
            return {Compare(Eval(*P.Left, Record), Eval(*P.Right, Record), P.Operator), afNone};
        case TPlan::pkAnd: {
            // Three-valued AND: false beats unknown, so NULL AND 0 gives 0, while NULL AND 1 gives
            // NULL. The right side is skipped when the left side is false.
            int A = Truth(Eval(*P.Left, Record).Raw);
            if (A == 0)
                return {TruthValue(false), afNone};
            int B = Truth(Eval(*P.Right, Record).Raw);
            if (B == 0)
                return {TruthValue(false), afNone};
            return {A == 1 && B == 1 ? TruthValue(true) : NullValue(), afNone};
        }
        case TPlan::pkOr: {
            // Three-valued OR: true beats unknown, so NULL OR 1 gives 1, while NULL OR 0 gives
            // NULL. The right side is skipped when the left side is true.
            int A = Truth(Eval(*P.Left, Record).Raw);
            if (A == 1)
                return {TruthValue(true), afNone};
            int B = Truth(Eval(*P.Right, Record).Raw);
            if (B == 1)
                return {TruthValue(true), afNone};
            return {A == 0 && B == 0 ? TruthValue(false) : NullValue(), afNone};
        }
        case TPlan::pkNot: {
            int A = Truth(Eval(*P.Left, Record).Raw);
            return {A < 0 ? NullValue() : TruthValue(A == 0), afNone};
        }
        case TPlan::pkIsNull:
            return {TruthValue(Eval(*P.Left, Record).Raw.Kind == TRawValue::rkNull), afNone};
        case TPlan::pkArith:
            return {Arith(Eval(*P.Left, Record).Raw, Eval(*P.Right, Record).Raw, P.Operator),
                    afNone};
        case TPlan::pkLike: {
            // Both sides are read as text and matched case-sensitively. Any folding has already
            // been added by the planner as Upper nodes or folded parameters.
            TRawValue S = Eval(*P.Left, Record).Raw, Pattern = Eval(*P.Right, Record).Raw;
            if (S.Kind == TRawValue::rkNull || Pattern.Kind == TRawValue::rkNull)
                return {NullValue(), afNone};
            char32_t Escape = 0;
            if (P.Value.Kind != TRawValue::rkNull) {
                std::u32string Character = Chars(AsText(P.Value));
                Escape = Character.empty() ? 0 : Character[0];
            }
            return {TruthValue(LikeMatch(Chars(AsText(Pattern)), Chars(AsText(S)), Escape)),
                    afNone};
        }
        case TPlan::pkPrefixRange: {
            // The subject keeps its column affinity for both bounds. The two results then combine
            // the way AND does, so a NULL subject gives NULL.
            TValue S = Eval(*P.Left, Record);
            TRawValue Low = Compare(S, {P.Value, afNone}, fxGE);
            TRawValue High = Compare(S, {P.High, afNone}, fxLT);
            int A = Truth(Low), B = Truth(High);
            if (A == 0 || B == 0)
                return {TruthValue(false), afNone};
            return {A == 1 && B == 1 ? TruthValue(true) : NullValue(), afNone};
        }
        case TPlan::pkPrefix: {
            TRawValue S = Eval(*P.Left, Record).Raw, Prefix = Eval(*P.Right, Record).Raw;
            if (S.Kind == TRawValue::rkNull || Prefix.Kind == TRawValue::rkNull)
                return {NullValue(), afNone};
            // Both sides are read as SQLite text, so a real column holding 12 is tested as "12.0".
            std::string Text = AsText(S), Start = AsText(Prefix);
            return {TruthValue(Text.compare(0, Start.size(), Start) == 0 &&
                               Text.size() >= Start.size()),
                    afNone};
        }
        case TPlan::pkUpper:
        case TPlan::pkLower: {
            // NULL stays NULL. Any other value, including a number, is first turned into its
            // SQLite text and then case-mapped.
            TRawValue V = Eval(*P.Left, Record).Raw;
            if (V.Kind == TRawValue::rkNull)
                return {V, afNone};
            std::string Text = AsText(V);
            return {TextValue(P.Kind == TPlan::pkUpper ? AnsiUpperCase(Text) : AnsiLowerCase(Text)),
                    afNone};
        }
        }
        return {NullValue(), afNone};
    }

    // SQLite's comparison of two operands with their affinities.
    static TRawValue Compare(TValue A, TValue B, TFilterOperator Op)
    {
        // Affinity rule: two columns compare numerically if either has numeric affinity, and
        // otherwise without conversion. With one column, its affinity applies to both values.
        // Example: a text column holding "10" against the parameter 9 converts 9 to "9", and
        // bytewise "10" < "9".
        if (A.Raw.Kind == TRawValue::rkNull || B.Raw.Kind == TRawValue::rkNull)
            return NullValue();
        TAffinity Affinity;
        if (A.Affinity != afNone && B.Affinity != afNone)
            Affinity =
                IsNumericAffinity(A.Affinity) || IsNumericAffinity(B.Affinity) ? afNumeric : afBlob;
        else
            Affinity = A.Affinity != afNone ? A.Affinity : B.Affinity;
        for (TRawValue* V : {&A.Raw, &B.Raw}) {
            if (IsNumericAffinity(Affinity)) {
                TRawValue Number;
                // Only text that is wholly a number is converted. "5x" stays text and therefore
                // ranks above every number.
                if (V->Kind == TRawValue::rkText && WellFormedNumber(V->Bytes, false, Number))
                    *V = Number;
            } else if (Affinity == afText) {
                if (V->Kind == TRawValue::rkInteger || V->Kind == TRawValue::rkReal)
                    *V = TextValue(AsText(*V));
            }
        }
        int C = CompareValues(A.Raw, B.Raw);
        switch (Op) {
        case fxEQ:
            return TruthValue(C == 0);
        case fxNE:
            return TruthValue(C != 0);
        case fxGT:
            return TruthValue(C > 0);
        case fxLT:
            return TruthValue(C < 0);
        case fxGE:
            return TruthValue(C >= 0);
        default:
            return TruthValue(C <= 0);
        }
    }

    static TRawValue Arith(const TRawValue& A, const TRawValue& B, TFilterOperator Op)
    {
        // NULL propagates. Texts take their leading number, so "3abc" + 1 gives 4.
        if (A.Kind == TRawValue::rkNull || B.Kind == TRawValue::rkNull)
            return NullValue();
        TRawValue X = AsNumber(A), Y = AsNumber(B);
        // Integer arithmetic is used first. Overflow falls through to real arithmetic: the largest
        // Int64 plus 1 gives about 9.223372036854776e18. Integer division truncates, so 7 / 2
        // gives 3, while 7.0 / 2 gives 3.5.
        if (X.Kind == TRawValue::rkInteger && Y.Kind == TRawValue::rkInteger) {
            Int64 I = X.Integer, J = Y.Integer, R;
            bool Overflow = false;
            switch (Op) {
            case fxADD:
                Overflow = __builtin_add_overflow(I, J, &R);
                break;
            case fxSUB:
                Overflow = __builtin_sub_overflow(I, J, &R);
                break;
            case fxMUL:
                Overflow = __builtin_mul_overflow(I, J, &R);
                break;
            default:
                if (J == 0)
                    return NullValue();
                // The smallest Int64 divided by -1 has no Int64 result, so it is computed as a
                // real.
                if (I == std::numeric_limits<Int64>::min() && J == -1) {
                    Overflow = true;
                    break;
                }
                R = I / J;
                break;
            }
            if (!Overflow)
                return IntegerValue(R);
        }
        double P = X.Kind == TRawValue::rkInteger ? static_cast<double>(X.Integer) : X.Real;
        double Q = Y.Kind == TRawValue::rkInteger ? static_cast<double>(Y.Integer) : Y.Real;
        double R;
        switch (Op) {
        case fxADD:
            R = P + Q;
            break;
        case fxSUB:
            R = P - Q;
            break;
        case fxMUL:
            R = P * Q;
            break;
        default:
            if (Q == 0)
                return NullValue();
            R = P / Q;
            break;
        }
        // A NaN result, such as Inf - Inf, becomes NULL.
        return std::isnan(R) ? NullValue() : RealValue(R);
    }
};

// The plan is built once here, so an unknown field or a tree too deep raises at construction, not
// during Matches. Only the field types are kept afterwards.
TFilterEvaluator::TFilterEvaluator(const TFilterNode& Tree, const TTableDesc& Table,
                                   TFilterOptions Options)
    : FImpl(std::make_unique<TImpl>())
{
    FImpl->Plan = TPlanner(Table, Options).Plan(Tree);
    for (const TFieldDesc& Field : Table.Fields)
        FImpl->Types.push_back(Field.Type.FieldType);
}

TFilterEvaluator::~TFilterEvaluator() = default;

bool TFilterEvaluator::Matches(const std::vector<Variant>& Record) const
{
    // Only a true result passes; false and NULL both reject the record.
    return Truth(FImpl->Eval(*FImpl->Plan, Record).Raw) == 1;
}

bool EvaluateFilter(const TFilterNode& Tree, const TTableDesc& Table,
                    const std::vector<Variant>& Record, TFilterOptions Options)
{
    // Plans the tree anew on every call. When many records share one filter, building one
    // TFilterEvaluator avoids repeating that work.
    return TFilterEvaluator(Tree, Table, Options).Matches(Record);
}
