/*
 * Turns the dialog's criteria into the lines of a dataset's Filter text. BuildFilterPropertyLines
 * looks up each criterion's field through the caller's FindField and drops fields marked Skipped.
 * It then builds either range lines (RangeLines) or one condition per sub-value (ValueCondition,
 * through SubValueLines), and appends each criterion's lines with AppendCriterionLines, asking it
 * to invert only non-range, non-matching criteria. The first failure ends the run, and its result
 * is returned unchanged. FilterTextOfLines then joins the finished lines.
 */
#include "dataaware/dialogs/wwfilterproptext.h"

#include "platform/rtl/strings.h"

using namespace wwfiltervalues;
using namespace wwfilterconditions;

namespace {

// One sub-value's condition, or nothing (Ok with an empty text) when the type gives none.
TLiteral ValueCondition(const TwwFieldInfo& Criterion, const TwwFilterTextField& Field,
                        const std::string& Reference, std::string Value, bool Upper,
                        const TwwCriteriaTextSettings& Settings)
{
    const TFieldType Type = Field.DataType;
    TLiteral Result;
    // When NullCondition accepts the value as a null test, its condition is returned at once,
    // before any folding, cutting or wildcards.
    if (NullCondition(Value, Reference, Settings.Words, Result))
        return Result;
    // Upper-casing the value pairs with the reference the caller wrapped in the upper function, so
    // both sides compare folded.
    if (Upper)
        Value = AnsiUpperCase(Value);
    const bool Textual = !IsNumberLikeType(Type) && !IsDateLikeType(Type);
    // Only textual values of string fields are cut to Field.Size.
    if (Textual && Field.StringField)
        Value = CutToSize(Value, Field.Size);
    // Under like the user's % and _ are letters to find, not wildcards.
    const bool Escaped = Textual && Settings.UseLikeOperator &&
                         Criterion.MatchType != fdMatchExact && EscapeLikeValue(Value);
    // Start puts the wildcard after the value, and any puts it on both sides: with like and
    // wildcard %, any turns ab into %ab%; without like the wildcard is *.
    if (Textual) {
        const std::string Wild = Settings.UseLikeOperator ? Settings.LikeWildcardChar : "*";
        if (Criterion.MatchType == fdMatchStart)
            Value += Wild;
        else if (Criterion.MatchType == fdMatchAny)
            Value = Wild + Value + Wild;
    }
    // The encode hook runs last, so it sees the value after folding, cutting and wildcards.
    if (Settings.OnEncodeValue)
        Settings.OnEncodeValue(Type, Reference, Value);
    // The false argument marks Filter text (the SQL writer passes true); the text forms below are
    // used only when TypedCondition declines.
    if (TypedCondition(Type, Reference, Value, Criterion.FieldName, false, Settings, Result))
        return Result;
    // Exact gives =, and like gives like with the escape clause when needed. Without like, only
    // start gives = (with its trailing *), and any other match leaves Text empty, meaning no
    // condition.
    if (Criterion.MatchType == fdMatchExact)
        Result.Text = Reference + "=" + SingleQuoted(Value);
    else if (Settings.UseLikeOperator)
        Result.Text =
            Reference + " like " + SingleQuoted(Value) + (Escaped ? LikeEscapeClause : "");
    else if (Criterion.MatchType == fdMatchStart)
        Result.Text = Reference + "=" + SingleQuoted(Value);
    return Result;
}

// A range criterion's condition lines; none for types that take no range.
TwwCriteriaLines RangeLines(const TwwFieldInfo& Criterion, const TwwFilterTextField& Field,
                            const std::string& Reference, const TwwCriteriaTextSettings& Settings)
{
    // A failed bound carries its warning out and stops the run. A range that does not apply gives
    // an empty Ok result; otherwise the bound lines are wrapped in parentheses.
    const TRangeBounds Bounds =
        PrepareRangeBounds(Field.DataType, Field.Size, Criterion.MinValue, Criterion.MaxValue,
                           Criterion.FieldName, Reference, Settings, false);
    if (!Bounds.Ok)
        return {false, {}, Bounds.Warning};
    if (!Bounds.Applies)
        return {};
    return {true, RangeBoundLines(Bounds, Reference, "(", ")"), {}};
}

} // namespace

TwwCriteriaLines BuildFilterPropertyLines(const std::vector<const TwwFieldInfo*>& Criteria,
                                          const TwwFindFilterTextField& FindField,
                                          const TwwCriteriaTextSettings& Settings)
{
    TwwCriteriaLines Result;
    for (const TwwFieldInfo* Criterion : Criteria) {
        TwwFilterTextField Field;
        // A missing look-up or an unknown field fails the whole build, and the warning names the
        // field.
        if (!FindField || !FindField(Criterion->FieldName, Field))
            return {
                false, {}, "Field Name not found in referenced tables. \r" + Criterion->FieldName};
        // Skipped fields are left out silently, with no warning.
        if (Field.Skipped)
            continue;
        // The reference is bracketed only when the settings ask for it.
        std::string Reference =
            Settings.UseBracketsAroundFields ? "[" + Field.Name + "]" : Field.Name;
        const bool Range = Criterion->MatchType == fdMatchRange;
        TwwCriteriaLines Made;
        if (Range) {
            Made = RangeLines(*Criterion, Field, Reference, Settings);
        } else {
            // Folding needs all of these: like, an UPPER keyword the dataset supports, a
            // case-insensitive criterion and a type TakesUpper accepts. The reference and every
            // value are then folded together.
            const bool Upper = Settings.UseLikeOperator && Settings.LikeSupportsUpperKeyword &&
                               !Criterion->CaseSensitive && TakesUpper(Field.DataType);
            if (Upper)
                Reference = UpperFunction(Settings) + "(" + Reference + ")";
            Made =
                SubValueLines(Criterion->FilterValue, Settings.Words, [&](const std::string& Part) {
                    return ValueCondition(*Criterion, Field, Reference, Part, Upper, Settings);
                });
        }
        // The first failing criterion's result is returned as is, and lines already built are
        // dropped.
        if (!Made.Ok)
            return Made;
        // NonMatching has no effect on range criteria.
        AppendCriterionLines(Result.Lines, std::move(Made.Lines), !Range && Criterion->NonMatching);
    }
    return Result;
}

// For example, lines x and y give " x y".
std::string FilterTextOfLines(const std::vector<std::string>& Lines)
{
    std::string Text;
    for (const std::string& Line : Lines)
        Text += " " + Line;
    return Text;
}
