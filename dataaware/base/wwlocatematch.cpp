/*
 * Turns a stored engine value into the text the search compares, and holds one search's target so
 * that every candidate is compared the same way. EngineValueText writes a value by its column
 * type. The constructor folds the target once, and Fold folds each candidate. Matches first tries
 * a numeric comparison for exact searches of float, currency and BCD columns, and otherwise falls
 * back to the string match of the chosen kind.
 */
#include "dataaware/base/wwlocatematch.h"

#include "platform/db/typemap.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/strings.h"

#include <cmath>

namespace {

// Any byte at or above 0x80 makes the text non-ASCII, so Fold uses the locale-aware upper-casing
// for it; empty text counts as ASCII.
bool IsAscii(const std::string& S)
{
    for (char C : S)
        if (static_cast<unsigned char>(C) >= 0x80)
            return false;
    return true;
}

} // namespace

std::string EngineValueText(const Variant& Value, TFieldType Type)
{
    if (Value.IsNull() || Value.IsEmpty())
        return std::string();
    // A value the column's type cannot hold (a text another program kept in an integer column)
    // is found as the grid shows it: as it is stored.
    if (!FieldTypeHolds(Type, Value))
        return VarToStr(Value);
    switch (Type) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
    case ftFmtMemo:
        return Value.AsString();
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
        return IntToStr(static_cast<long long>(Value.AsInt64()));
    case ftBoolean:
        return Value.AsBoolean() ? "True" : "False";
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        return FloatToStr(Value.AsDouble());
    case ftDate:
    case ftDateTime:
        return DateToStr(Value.AsDateTime());
    case ftTime:
        return TimeToStr(Value.AsDateTime());
    default:
        return std::string();
    }
}

bool IsNumericMatchType(TFieldType Type)
{
    return Type == ftFloat || Type == ftCurrency || Type == ftBCD;
}

TwwLocateMatch::TwwLocateMatch(const std::string& Text, TwwLocateMatchType MatchType,
                               bool CaseSensitive, TFieldType FieldType)
    : FMatchType(MatchType), FCaseSensitive(CaseSensitive)
{
    FTarget = Fold(Text);
    // Numbers are compared only in an exact search of a float, currency or BCD column with a
    // non-empty text; if that text does not parse, FTargetIsNumber stays false and every value is
    // compared as text.
    FNumeric = MatchType == mtExactMatch && IsNumericMatchType(FieldType) && !Text.empty();
    if (FNumeric)
        FTargetIsNumber = TryStrToFloat(Text, FNumber);
}

std::string TwwLocateMatch::Fold(const std::string& Value) const
{
    if (FCaseSensitive)
        return Value;
    return IsAscii(Value) ? UpperCase(Value) : AnsiUpperCase(Value);
}

bool TwwLocateMatch::TextMatches(const std::string& Value) const
{
    const std::string Folded = Fold(Value);
    switch (FMatchType) {
    case mtExactMatch:
        return Folded == FTarget;
    case mtPartialMatchStart:
        // Folded must begin with the whole target: with target "AB", "ABC" matches, while "A" is
        // compared as "A" against "AB" and does not.
        return Folded.compare(0, FTarget.size(), FTarget) == 0;
    case mtPartialMatchAny:
        return FTarget.empty() || Folded.find(FTarget) != std::string::npos;
    }
    return false;
}

bool TwwLocateMatch::Matches(const std::string& Value) const
{
    // A text that is no number is looked for as text: a stored text is shown as it is.
    if (FNumeric && FTargetIsNumber) {
        // Example: target "1.50" gives FNumber 1.5, so a value written "1.5" matches although the
        // strings differ; an empty or unparsable value falls through to the text match.
        double Number = 0;
        if (!Value.empty() && TryStrToFloat(Value, Number))
            return Number == FNumber;
    }
    return TextMatches(Value);
}
