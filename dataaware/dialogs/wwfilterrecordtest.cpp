/*
 * Decides, one record at a time, whether a field's value passes one criterion.
 * RecordPassesCriterion calls CriterionMatchesValue and inverts the result for non-range,
 * non-matching criteria. CriterionMatchesValue sends ranges to InRange; other values are split
 * into sub-values, each tried by PartMatches against the value's text, and combined either as
 * alternatives (one is enough) or as a set that must all match. Dates and times are read through
 * ReadMoment, and number ranges go through CompareAsStored, so texts that do not read as numbers
 * still have an order.
 */
#include "dataaware/dialogs/wwfilterrecordtest.h"

#include "dataaware/dialogs/wwfiltervalue.h"
#include "dataaware/dialogs/wwfiltervalues.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/strings.h"

using namespace wwfiltervalues;

namespace {

// Dates and times each use their own parser; every other date-like type goes through the date-time
// parser.
bool ReadMoment(TFieldType Type, const std::string& Text, TDateTime& Value)
{
    if (Type == ftDate)
        return TryStrToDate(Text, Value);
    if (Type == ftTime)
        return TryStrToTime(Text, Value);
    return TryStrToDateTime(Text, Value);
}

bool EndsWith(const std::string& Text, const std::string& Part)
{
    return Text.size() >= Part.size() &&
           Text.compare(Text.size() - Part.size(), Part.size(), Part) == 0;
}

// One sub-value against the record's text (both already folded when not case-sensitive).
bool PartMatches(TwwFilterMatchType Match, TFieldType Type, const std::string& Text,
                 const std::string& Part)
{
    // Start, any and end are plain text tests: start AB passes ABC, and end BC passes ABC.
    switch (Match) {
    case fdMatchStart:
        return Text.compare(0, Part.size(), Part) == 0;
    case fdMatchAny:
        return Text.find(Part) != std::string::npos;
    case fdMatchEnd:
        return EndsWith(Text, Part);
    default:
        break;
    }
    // Exact passes identical texts first, then reads both sides by type: integer " 42" matches 42,
    // and float 1.50 matches 1.5.
    if (Text == Part)
        return true;
    if (IsLargeTextType(Type))
        return false;
    if (IsIntegerType(Type)) {
        Int64 A = 0, B = 0;
        return TryStrToInt64(Trim(Text), A) && TryStrToInt64(Trim(Part), B) && A == B;
    }
    if (IsFloatType(Type)) {
        double A = 0, B = 0;
        return TryStrToFloat(Trim(Text), A) && TryStrToFloat(Trim(Part), B) && A == B;
    }
    if (IsDateLikeType(Type)) {
        TDateTime A = 0, B = 0;
        return ReadMoment(Type, Text, A) && ReadMoment(Type, Part, B) && A == B;
    }
    // Booleans by value, as the texts convert them.
    if (Type == ftBoolean) {
        bool A = false, B = false;
        return ReadBooleanText(Text, A) && ReadBooleanText(Part, B) && A == B;
    }
    // Any other type passes exact only when the texts are identical.
    return false;
}

// A number column's value against a bound as SQLite orders them: numbers by value (within
// Epsilon), before any text that is no number (a value another program kept there), texts by
// their bytes.
int CompareAsStored(const std::string& Value, const std::string& Bound, double Epsilon)
{
    // When both sides read as integers they compare by value: 10 against 9 gives 1, where a byte
    // comparison would give -1.
    Int64 IntA = 0, IntB = 0;
    if (TryStrToInt64(Trim(Value), IntA) && TryStrToInt64(Trim(Bound), IntB))
        return IntA < IntB ? -1 : IntA > IntB ? 1 : 0;
    double A = 0, B = 0;
    // Floats compare within Epsilon: with 0.0001, 1.00005 equals 1.
    const bool NumberA = TryStrToFloat(Trim(Value), A), NumberB = TryStrToFloat(Trim(Bound), B);
    if (NumberA && NumberB)
        return A < B - Epsilon ? -1 : A > B + Epsilon ? 1 : 0;
    // A number orders before a non-number, whichever side it is on: abc against 5 gives 1.
    if (NumberA != NumberB)
        return NumberA ? -1 : 1;
    return Value.compare(Bound) < 0 ? -1 : Value == Bound ? 0 : 1;
}

bool InRange(const TwwFieldInfo& Criterion, const TwwRecordValue& Value,
             const TwwRecordTestSettings& Settings)
{
    const std::string& Min = Criterion.MinValue;
    const std::string& Max = Criterion.MaxValue;
    // With no bounds every value passes, null included; once any bound is set, a null value fails.
    if (Min.empty() && Max.empty())
        return true;
    if (Value.IsNull)
        return false;
    const TFieldType Type = Value.DataType;
    // Large text types that are not string-range types always pass. String ranges compare
    // upper-cased, with the maximum first padded to the field size with PadChar.
    if (IsStringRangeType(Type) || IsLargeTextType(Type)) {
        if (!IsStringRangeType(Type))
            return true;
        const std::string Text = AnsiUpperCase(Value.Text);
        if (!Min.empty() && Text < AnsiUpperCase(Min))
            return false;
        return Max.empty() ||
               Text <= AnsiUpperCase(PadKeyToSize(Max, Value.Size, Settings.PadChar));
    }
    if (IsIntegerType(Type) || IsFloatType(Type)) {
        // Integer types compare with no tolerance.
        const double Epsilon = IsFloatType(Type) ? Settings.Epsilon : 0;
        if (!Min.empty() && CompareAsStored(Value.Text, Min, Epsilon) < 0)
            return false;
        return Max.empty() || CompareAsStored(Value.Text, Max, Epsilon) <= 0;
    }
    if (IsDateLikeType(Type)) {
        TDateTime V = 0, Bound = 0;
        // A value or bound that cannot be read fails the record.
        if (!ReadMoment(Type, Value.Text, V))
            return false;
        if (!Min.empty() && (!ReadMoment(Type, Min, Bound) || V < Bound))
            return false;
        if (Max.empty())
            return true;
        if (!ReadMoment(Type, Max, Bound))
            return false;
        // A date-time maximum that IsWholeDayMaximum accepts covers the whole day: Bound + 1 is
        // the next day's start, which is excluded.
        if (Type == ftDateTime && IsWholeDayMaximum(Max))
            return V < Bound + 1;
        return V <= Bound;
    }
    return true;
}

} // namespace

bool CriterionMatchesValue(const TwwFieldInfo& Criterion, const TwwRecordValue& Value,
                           const TwwRecordTestSettings& Settings)
{
    if (Criterion.MatchType == fdMatchRange)
        return InRange(Criterion, Value, Settings);
    const TwwValueParts Parts = SplitFilterValue(Criterion.FilterValue, Settings.Words);
    const std::string Text =
        Value.IsNull ? std::string()
                     : (Criterion.CaseSensitive ? Value.Text : AnsiUpperCase(Value.Text));
    // The starting value is the answer when the loop decides nothing: true for parts that must all
    // match, false for alternatives, including when there are no parts at all.
    bool Result = !Parts.Alternatives;
    for (const std::string& RawPart : Parts.Parts) {
        bool Matched;
        // The null word matches an empty text, which a null value gives, and so does an empty
        // string.
        if (IsNullValueWord(Trim(RawPart), Settings.Words)) {
            Matched = Text.empty();
        } else {
            const std::string Part = Criterion.CaseSensitive ? RawPart : AnsiUpperCase(RawPart);
            // A null value matches no sub-value other than the null word.
            Matched = !Value.IsNull && PartMatches(Criterion.MatchType, Value.DataType, Text, Part);
        }
        if (Parts.Alternatives && Matched)
            return true;
        if (!Parts.Alternatives && !Matched)
            return false;
    }
    return Result;
}

bool RecordPassesCriterion(const TwwFieldInfo& Criterion, const TwwRecordValue& Value,
                           const TwwRecordTestSettings& Settings)
{
    const bool Matched = CriterionMatchesValue(Criterion, Value, Settings);
    // Range criteria are never inverted.
    return Criterion.MatchType != fdMatchRange && Criterion.NonMatching ? !Matched : Matched;
}
