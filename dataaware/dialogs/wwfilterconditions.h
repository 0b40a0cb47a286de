// dataaware/dialogs/wwfilterconditions.h: what the Filter text and the SQL WHERE lines write
// alike: the null word's condition, number and date conditions, a value criterion's sub-values
// joined into one line, a range's bound lines, and the connectors between criteria.
#pragma once

#include "dataaware/dialogs/wwfiltervalues.h"

#include <functional>
#include <string>
#include <vector>

// The lines built, or the warning that stopped the build.
struct TwwCriteriaLines {
    bool Ok = true;
    std::vector<std::string> Lines;
    std::string Warning;
};

namespace wwfilterconditions {

using wwfiltervalues::TLiteral;

// The upper-case function the texts call: the settings' own, else "Upper".
std::string UpperFunction(const TwwCriteriaTextSettings& Settings);

// Reference + " is NULL" when Value is the null word; false otherwise.
bool NullCondition(const std::string& Value, const std::string& Reference,
                   const TwwValueWords& Words, TLiteral& Result);

// A value matched with like: each "%", "_" and "\" the user typed gets a "\" before it, so that
// like finds it as itself under LikeEscapeClause; false, Value unchanged, when there is none.
bool EscapeLikeValue(std::string& Value);
// What follows an escaped value's like: " escape '\'".
extern const char* const LikeEscapeClause;

// A number, Boolean or date type's condition: reference "=" the literal, a date in single
// quotes (a time or date-time after three blanks); FieldName names the field to the date
// event. False for the other types, which each text writes its own way.
bool TypedCondition(TFieldType Type, const std::string& Reference, const std::string& Value,
                    const std::string& FieldName, bool ForSQL,
                    const TwwCriteriaTextSettings& Settings, TLiteral& Result);

// One sub-value's condition; Ok with an empty text gives nothing for that sub-value.
using TwwSubValueCondition = std::function<TLiteral(const std::string& SubValue)>;
// A value criterion's line: the conditions of its trimmed, non-empty sub-values joined by
// " or " (alternatives) or " and ", in parentheses; no line when none gives one. The first
// failing sub-value's warning stops it.
TwwCriteriaLines SubValueLines(const std::string& FilterValue, const TwwValueWords& Words,
                               const TwwSubValueCondition& Condition);

// A range's lines: the minimum's, " and", the maximum's, each Before + reference + operator +
// bound + After; only the bounds given.
std::vector<std::string> RangeBoundLines(const wwfiltervalues::TRangeBounds& Bounds,
                                         const std::string& Reference, const std::string& Before,
                                         const std::string& After);

// A criterion's lines after those before it: " and" between criteria, "  not" (first) or
// "  and not" before a non-matching one. A criterion without lines adds nothing.
void AppendCriterionLines(std::vector<std::string>& Lines, std::vector<std::string> Criterion,
                          bool NonMatching);

} // namespace wwfilterconditions
