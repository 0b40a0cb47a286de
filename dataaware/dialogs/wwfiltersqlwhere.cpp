/*
 * Writes criteria as SQL WHERE lines. Each criterion's field name comes from CriterionFieldName
 * and is looked up in the dialog's field list. SQLColumnReference quotes the column reference
 * where needed, and for case-insensitive types it is wrapped in the upper function. Range criteria
 * become bound lines; others become one condition per sub-value, with like used for non-exact
 * matches and large text. AppendCriterionLines inverts non-matching, non-range criteria.
 */
#include "dataaware/dialogs/wwfiltersqlwhere.h"

#include "platform/rtl/strings.h"

using namespace wwfiltervalues;
using namespace wwfilterconditions;

const TwwDBFieldInfo* FindFilterField(const TwwDBFieldInfoList& Fields, const std::string& Name)
{
    for (const auto& Field : Fields)
        if (SameText(Field->FieldName, Name))
            return Field.get();
    return nullptr;
}

std::string CriterionFieldName(const TwwFieldInfo& Criterion,
                               const std::vector<std::string>& SelectedFields)
{
    // For example, the line CustNo;Customer maps the display label customer to CustNo; with no
    // matching line, the label itself is used.
    if (!Criterion.FieldName.empty())
        return Criterion.FieldName;
    for (const std::string& Line : SelectedFields) {
        // Lines without a semicolon are skipped.
        const std::size_t Semicolon = Line.find(';');
        if (Semicolon == std::string::npos)
            continue;
        if (SameText(Line.substr(Semicolon + 1), Criterion.DisplayLabel))
            return Line.substr(0, Semicolon);
    }
    return Criterion.DisplayLabel;
}

std::string SQLColumnReference(const TwwDBFieldInfo& Field)
{
    const std::string& Name = Field.SQLFieldName;
    // A column name containing a blank, a hyphen or a double quote goes through DoubleQuoted, and
    // so does an alias that also contains a dot.
    const std::string Column =
        Name.find_first_of(" -\"") != std::string::npos ? DoubleQuoted(Name) : Name;
    if (Field.TableAlias.empty())
        return Column;
    const std::string Alias = Field.TableAlias.find_first_of(".\" -") != std::string::npos
                                  ? DoubleQuoted(Field.TableAlias)
                                  : Field.TableAlias;
    return Alias + "." + Column;
}

namespace {

TLiteral SQLValueCondition(const TwwFieldInfo& Criterion, const TwwDBFieldInfo& Field,
                           const std::string& Reference, std::string Value,
                           const TwwCriteriaTextSettings& Settings)
{
    const TFieldType Type = Field.DataType;
    TLiteral Result;
    if (NullCondition(Value, Reference, Settings.Words, Result))
        return Result;
    const bool Textual = !IsNumberLikeType(Type) && !IsDateLikeType(Type);
    // Large text always uses like, even for exact, while exact on any other type uses =.
    const bool Like = Criterion.MatchType != fdMatchExact || IsLargeTextType(Type);
    // The user's % and _ are letters to find, not wildcards.
    const bool Escaped = Textual && Like && EscapeLikeValue(Value);
    if (Textual) {
        if (Criterion.MatchType == fdMatchStart)
            Value += "%";
        else if (Criterion.MatchType == fdMatchAny)
            Value = "%" + Value + "%";
        // Textual values are upper-cased after the % wildcards are added, for every
        // case-insensitive criterion.
        if (!Criterion.CaseSensitive)
            Value = AnsiUpperCase(Value);
    }
    // The hook receives the field name, where the Filter text writer passes the reference.
    if (Settings.OnEncodeValue)
        Settings.OnEncodeValue(Type, Field.FieldName, Value);
    // The true argument marks SQL for TypedCondition.
    if (TypedCondition(Type, Reference, Value, Field.FieldName, true, Settings, Result))
        return Result;
    if (!Like)
        Result.Text = Reference + "=" + SingleQuoted(Value);
    else
        Result.Text =
            Reference + " like " + SingleQuoted(Value) + (Escaped ? LikeEscapeClause : "");
    return Result;
}

TwwCriteriaLines SQLRangeLines(const TwwFieldInfo& Criterion, const TwwDBFieldInfo& Field,
                               const std::string& Reference,
                               const TwwCriteriaTextSettings& Settings)
{
    // The field name fills both name arguments, and each bound line is indented by three blanks
    // instead of being wrapped in parentheses.
    const TRangeBounds Bounds =
        PrepareRangeBounds(Field.DataType, Field.Size, Criterion.MinValue, Criterion.MaxValue,
                           Field.FieldName, Field.FieldName, Settings, true);
    if (!Bounds.Ok)
        return {false, {}, Bounds.Warning};
    if (!Bounds.Applies)
        return {};
    return {true, RangeBoundLines(Bounds, Reference, "   ", ""), {}};
}

} // namespace

TwwCriteriaLines BuildSQLWhereLines(const std::vector<const TwwFieldInfo*>& Criteria,
                                    const TwwDBFieldInfoList& Fields,
                                    const std::vector<std::string>& SelectedFields,
                                    const TwwCriteriaTextSettings& Settings)
{
    TwwCriteriaLines Result;
    for (const TwwFieldInfo* Criterion : Criteria) {
        const std::string Name = CriterionFieldName(*Criterion, SelectedFields);
        const TwwDBFieldInfo* Field = FindFilterField(Fields, Name);
        const bool Range = Criterion->MatchType == fdMatchRange;
        // An unknown field stops the whole build; the warning wording differs for range and other
        // criteria.
        if (Field == nullptr)
            return {false,
                    {},
                    Range ? "Field Name not found in referenced tables. \r" + Name
                          : "TwwFilterDialog: Field not found (" + Name + ")"};
        std::string Reference = SQLColumnReference(*Field);
        TwwCriteriaLines Made;
        if (Range) {
            Made = SQLRangeLines(*Criterion, *Field, Reference, Settings);
        } else {
            if (!Criterion->CaseSensitive && TakesUpper(Field->DataType))
                Reference = UpperFunction(Settings) + "(" + Reference + ")";
            Made =
                SubValueLines(Criterion->FilterValue, Settings.Words, [&](const std::string& Part) {
                    return SQLValueCondition(*Criterion, *Field, Reference, Part, Settings);
                });
        }
        if (!Made.Ok)
            return Made;
        AppendCriterionLines(Result.Lines, std::move(Made.Lines), !Range && Criterion->NonMatching);
    }
    return Result;
}
