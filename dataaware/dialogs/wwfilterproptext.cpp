#include "dataaware/dialogs/wwfilterproptext.h"

#include "dataaware/dialogs/wwfiltervalue.h"
#include "platform/rtl/strings.h"

using namespace wwfiltervalues;

namespace {

std::string UpperOf(const TwwCriteriaTextSettings& Settings)
{
    return Settings.UpperString.empty() ? std::string("Upper") : Settings.UpperString;
}

// One sub-value's condition, or nothing (Ok with an empty text) when the type gives none.
TLiteral ValueCondition(const TwwFieldInfo& Criterion, const TwwFilterTextField& Field,
                        const std::string& Reference, std::string Value, bool Upper,
                        const TwwCriteriaTextSettings& Settings)
{
    const TFieldType Type = Field.DataType;
    TLiteral Result;
    if (IsNullValueWord(Value, Settings.Words)) {
        Result.Text = Reference + " is NULL";
        return Result;
    }
    if (Upper)
        Value = AnsiUpperCase(Value);
    const bool Textual = !IsNumberLikeType(Type) && !IsDateLikeType(Type);
    if (Textual && Field.StringField)
        Value = CutToSize(Value, Field.Size);
    if (Textual) {
        const std::string Wild = Settings.UseLikeOperator ? Settings.LikeWildcardChar : "*";
        if (Criterion.MatchType == fdMatchStart)
            Value += Wild;
        else if (Criterion.MatchType == fdMatchAny)
            Value = Wild + Value + Wild;
    }
    if (Settings.OnEncodeValue)
        Settings.OnEncodeValue(Type, Reference, Value);
    if (IsNumberLikeType(Type)) {
        TLiteral Number = NumberLiteral(Type, Value, false);
        if (Number.Ok)
            Number.Text = Reference + "=" + Number.Text;
        return Number;
    }
    if (IsDateLikeType(Type)) {
        TLiteral Date = FormatQueryDate(Value, Type, Settings.DateMode, Criterion.FieldName,
                                        Settings.OnEncodeDateTime);
        if (Date.Ok)
            Date.Text = (Type == ftDate ? "" : "   ") + Reference + "=" + SingleQuoted(Date.Text);
        return Date;
    }
    if (Criterion.MatchType == fdMatchExact)
        Result.Text = Reference + "=" + SingleQuoted(Value);
    else if (Settings.UseLikeOperator)
        Result.Text = Reference + " like " + SingleQuoted(Value);
    else if (Criterion.MatchType == fdMatchStart)
        Result.Text = Reference + "=" + SingleQuoted(Value);
    return Result;
}

// A range criterion's condition lines; none for types that take no range.
TwwCriteriaLines RangeLines(const TwwFieldInfo& Criterion, const TwwFilterTextField& Field,
                            const std::string& Reference, const TwwCriteriaTextSettings& Settings)
{
    TwwCriteriaLines Result;
    const TRangeBounds Bounds =
        PrepareRangeBounds(Field.DataType, Field.Size, Criterion.MinValue, Criterion.MaxValue,
                           Criterion.FieldName, Reference, Settings, false);
    if (!Bounds.Ok)
        return {false, {}, Bounds.Warning};
    if (!Bounds.Applies)
        return Result;
    if (!Bounds.Min.empty())
        Result.Lines.push_back("(" + Reference + " >= " + RangeLiteral(Bounds, Bounds.Min) + ")");
    if (!Bounds.Max.empty()) {
        if (!Bounds.Min.empty())
            Result.Lines.push_back(" and");
        Result.Lines.push_back("(" + Reference + Bounds.MaxOperator +
                               RangeLiteral(Bounds, Bounds.Max) + ")");
    }
    return Result;
}

} // namespace

TwwCriteriaLines BuildFilterPropertyLines(const std::vector<const TwwFieldInfo*>& Criteria,
                                          const TwwFindFilterTextField& FindField,
                                          const TwwCriteriaTextSettings& Settings)
{
    TwwCriteriaLines Result;
    for (const TwwFieldInfo* Criterion : Criteria) {
        TwwFilterTextField Field;
        if (!FindField || !FindField(Criterion->FieldName, Field))
            return {
                false, {}, "Field Name not found in referenced tables. \r" + Criterion->FieldName};
        if (Field.Skipped)
            continue;
        // Nothing written yet: this criterion is the first, whatever came before it.
        const bool First = Result.Lines.empty();
        std::string Reference =
            Settings.UseBracketsAroundFields ? "[" + Field.Name + "]" : Field.Name;
        std::vector<std::string> Lines;
        if (Criterion->MatchType == fdMatchRange) {
            TwwCriteriaLines Range = RangeLines(*Criterion, Field, Reference, Settings);
            if (!Range.Ok)
                return Range;
            Lines = std::move(Range.Lines);
        } else {
            const bool Upper = Settings.UseLikeOperator && Settings.LikeSupportsUpperKeyword &&
                               !Criterion->CaseSensitive && TakesUpper(Field.DataType);
            if (Upper)
                Reference = UpperOf(Settings) + "(" + Reference + ")";
            const TwwValueParts Value = SplitFilterValue(Criterion->FilterValue, Settings.Words);
            std::string Condition = "(";
            bool Any = false;
            for (const std::string& RawPart : Value.Parts) {
                const std::string Part = Trim(RawPart);
                if (Part.empty())
                    continue;
                const TLiteral One =
                    ValueCondition(*Criterion, Field, Reference, Part, Upper, Settings);
                if (!One.Ok)
                    return {false, {}, One.Warning};
                if (One.Text.empty())
                    continue;
                if (Any)
                    Condition += Value.Alternatives ? " or " : " and ";
                Condition += One.Text;
                Any = true;
            }
            if (Any)
                Lines.push_back(Condition + ")");
        }
        if (Lines.empty())
            continue;
        const bool Not = Criterion->MatchType != fdMatchRange && Criterion->NonMatching;
        if (Not)
            Result.Lines.push_back(First ? "  not" : "  and not");
        else if (!First)
            Result.Lines.push_back(" and");
        for (std::string& Line : Lines)
            Result.Lines.push_back(std::move(Line));
    }
    return Result;
}

std::string FilterTextOfLines(const std::vector<std::string>& Lines)
{
    std::string Text;
    for (const std::string& Line : Lines)
        Text += " " + Line;
    return Text;
}
