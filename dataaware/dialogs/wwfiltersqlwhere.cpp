#include "dataaware/dialogs/wwfiltersqlwhere.h"

#include "dataaware/dialogs/wwfiltervalue.h"
#include "platform/rtl/strings.h"

using namespace wwfiltervalues;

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
    if (!Criterion.FieldName.empty())
        return Criterion.FieldName;
    for (const std::string& Line : SelectedFields) {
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
    if (IsNullValueWord(Value, Settings.Words)) {
        Result.Text = Reference + " is NULL";
        return Result;
    }
    const bool Textual = !IsNumberLikeType(Type) && !IsDateLikeType(Type);
    if (Textual) {
        if (Criterion.MatchType == fdMatchStart)
            Value += "%";
        else if (Criterion.MatchType == fdMatchAny)
            Value = "%" + Value + "%";
        if (!Criterion.CaseSensitive)
            Value = AnsiUpperCase(Value);
    }
    if (Settings.OnEncodeValue)
        Settings.OnEncodeValue(Type, Field.FieldName, Value);
    if (IsNumberLikeType(Type)) {
        TLiteral Number = NumberLiteral(Type, Value, true);
        if (Number.Ok)
            Number.Text = Reference + "=" + Number.Text;
        return Number;
    }
    if (IsDateLikeType(Type)) {
        TLiteral Date = FormatQueryDate(Value, Type, Settings.DateMode, Field.FieldName,
                                        Settings.OnEncodeDateTime);
        if (Date.Ok)
            Date.Text = (Type == ftDate ? "" : "   ") + Reference + "=" + SingleQuoted(Date.Text);
        return Date;
    }
    if (Criterion.MatchType == fdMatchExact && !IsLargeTextType(Type))
        Result.Text = Reference + "=" + SingleQuoted(Value);
    else
        Result.Text = Reference + " like " + SingleQuoted(Value);
    return Result;
}

TwwCriteriaLines SQLRangeLines(const TwwFieldInfo& Criterion, const TwwDBFieldInfo& Field,
                               const std::string& Reference,
                               const TwwCriteriaTextSettings& Settings)
{
    TwwCriteriaLines Result;
    const TRangeBounds Bounds =
        PrepareRangeBounds(Field.DataType, Field.Size, Criterion.MinValue, Criterion.MaxValue,
                           Field.FieldName, Field.FieldName, Settings, true);
    if (!Bounds.Ok)
        return {false, {}, Bounds.Warning};
    if (!Bounds.Applies)
        return Result;
    if (!Bounds.Min.empty())
        Result.Lines.push_back("   " + Reference + " >= " + RangeLiteral(Bounds, Bounds.Min));
    if (!Bounds.Max.empty()) {
        if (!Bounds.Min.empty())
            Result.Lines.push_back(" and");
        Result.Lines.push_back("   " + Reference + Bounds.MaxOperator +
                               RangeLiteral(Bounds, Bounds.Max));
    }
    return Result;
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
        if (Field == nullptr)
            return {false,
                    {},
                    Range ? "Field Name not found in referenced tables. \r" + Name
                          : "TwwFilterDialog: Field not found (" + Name + ")"};
        const bool First = Result.Lines.empty();
        std::string Reference = SQLColumnReference(*Field);
        std::vector<std::string> Lines;
        if (Range) {
            TwwCriteriaLines Made = SQLRangeLines(*Criterion, *Field, Reference, Settings);
            if (!Made.Ok)
                return Made;
            Lines = std::move(Made.Lines);
        } else {
            if (!Criterion->CaseSensitive && TakesUpper(Field->DataType))
                Reference =
                    (Settings.UpperString.empty() ? std::string("Upper") : Settings.UpperString) +
                    "(" + Reference + ")";
            const TwwValueParts Value = SplitFilterValue(Criterion->FilterValue, Settings.Words);
            std::string Condition = "(";
            bool Any = false;
            for (const std::string& RawPart : Value.Parts) {
                const std::string Part = Trim(RawPart);
                if (Part.empty())
                    continue;
                const TLiteral One =
                    SQLValueCondition(*Criterion, *Field, Reference, Part, Settings);
                if (!One.Ok)
                    return {false, {}, One.Warning};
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
        if (!Range && Criterion->NonMatching)
            Result.Lines.push_back(First ? "  not" : "  and not");
        else if (!First)
            Result.Lines.push_back(" and");
        for (std::string& Line : Lines)
            Result.Lines.push_back(std::move(Line));
    }
    return Result;
}
