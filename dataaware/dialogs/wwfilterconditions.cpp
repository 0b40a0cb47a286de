// dataaware/dialogs/wwfilterconditions.cpp: the conditions both criteria texts write alike.
#include "dataaware/dialogs/wwfilterconditions.h"

#include "dataaware/dialogs/wwfiltervalue.h"
#include "platform/rtl/strings.h"

namespace wwfilterconditions {

using namespace wwfiltervalues;

// An empty UpperString falls back to the function name Upper.
std::string UpperFunction(const TwwCriteriaTextSettings& Settings)
{
    return Settings.UpperString.empty() ? std::string("Upper") : Settings.UpperString;
}

const char* const LikeEscapeClause = " escape '\\'";

// Prefixes each %, _ and backslash with a backslash so it matches literally under
// LikeEscapeClause. Returns false and leaves Value untouched when none is present; for example,
// 50%_off becomes 50\%\_off and the result is true.
bool EscapeLikeValue(std::string& Value)
{
    if (Value.find_first_of("%_\\") == std::string::npos)
        return false;
    std::string Literal;
    for (char C : Value) {
        if (C == '%' || C == '_' || C == '\\')
            Literal += '\\';
        Literal += C;
    }
    Value = std::move(Literal);
    return true;
}

bool NullCondition(const std::string& Value, const std::string& Reference,
                   const TwwValueWords& Words, TLiteral& Result)
{
    // Only the null word gives a condition; any other value returns false so the caller tries the
    // other forms.
    if (!IsNullValueWord(Value, Words))
        return false;
    Result = TLiteral{};
    Result.Text = Reference + " is NULL";
    return true;
}

bool TypedCondition(TFieldType Type, const std::string& Reference, const std::string& Value,
                    const std::string& FieldName, bool ForSQL,
                    const TwwCriteriaTextSettings& Settings, TLiteral& Result)
{
    // Returns true for number and date types even when the literal fails, so the caller checks
    // Result.Ok and Result.Warning; false means the type is neither kind.
    if (IsNumberLikeType(Type)) {
        Result = NumberLiteral(Type, Value, ForSQL);
        if (Result.Ok)
            Result.Text = Reference + "=" + Result.Text;
        return true;
    }
    if (IsDateLikeType(Type)) {
        Result =
            FormatQueryDate(Value, Type, Settings.DateMode, FieldName, Settings.OnEncodeDateTime);
        if (Result.Ok)
            Result.Text =
                (Type == ftDate ? "" : "   ") + Reference + "=" + SingleQuoted(Result.Text);
        return true;
    }
    return false;
}

TwwCriteriaLines SubValueLines(const std::string& FilterValue, const TwwValueWords& Words,
                               const TwwSubValueCondition& Condition)
{
    TwwCriteriaLines Result;
    const TwwValueParts Value = SplitFilterValue(FilterValue, Words);
    std::string Line = "(";
    bool Any = false;
    // Empty parts, and parts whose condition gives empty text, are skipped. The first failing part
    // aborts with its warning and no lines. For example, parts a and b as alternatives give one
    // line, (A or B), where A and B are their condition texts.
    for (const std::string& RawPart : Value.Parts) {
        const std::string Part = Trim(RawPart);
        if (Part.empty())
            continue;
        const TLiteral One = Condition(Part);
        if (!One.Ok)
            return {false, {}, One.Warning};
        if (One.Text.empty())
            continue;
        if (Any)
            Line += Value.Alternatives ? " or " : " and ";
        Line += One.Text;
        Any = true;
    }
    // When no part gives text, no line is written at all, not a pair of empty brackets.
    if (Any)
        Result.Lines.push_back(Line + ")");
    return Result;
}

std::vector<std::string> RangeBoundLines(const TRangeBounds& Bounds, const std::string& Reference,
                                         const std::string& Before, const std::string& After)
{
    std::vector<std::string> Lines;
    if (!Bounds.Min.empty())
        Lines.push_back(Before + Reference + " >= " + RangeLiteral(Bounds, Bounds.Min) + After);
    if (!Bounds.Max.empty()) {
        // With both bounds present, a separate and line joins the two comparisons; a missing bound
        // drops its line.
        if (!Bounds.Min.empty())
            Lines.push_back(" and");
        Lines.push_back(Before + Reference + Bounds.MaxOperator + RangeLiteral(Bounds, Bounds.Max) +
                        After);
    }
    return Lines;
}

void AppendCriterionLines(std::vector<std::string>& Lines, std::vector<std::string> Criterion,
                          bool NonMatching)
{
    if (Criterion.empty())
        return;
    // Nothing written yet: this criterion is the first, whatever came before it.
    const bool First = Lines.empty();
    // A non-matching criterion is negated by a line before it: not when it comes first, and not
    // when others precede it; for example, a second negated criterion adds "  and not" and then
    // its lines.
    if (NonMatching)
        Lines.push_back(First ? "  not" : "  and not");
    else if (!First)
        Lines.push_back(" and");
    for (std::string& Line : Criterion)
        Lines.push_back(std::move(Line));
}

} // namespace wwfilterconditions
