// dataaware/dialogs/wwfiltersqlwhere.h: the criteria written as the lines of an SQL WHERE
// condition over the dialog's field list. Every value is a converted number or Boolean, or a
// text in single quotes with inner quotes doubled: no typed text reaches the SQL unquoted.
#pragma once

#include "dataaware/dialogs/wwfilterproptext.h"

#include <string>
#include <vector>

// The field list entry of a criterion's field name (ignoring case), or nil.
const TwwDBFieldInfo* FindFilterField(const TwwDBFieldInfoList& Fields, const std::string& Name);
// The field name a criterion stands for: its own, else the SelectedFields line ("field;display")
// whose display part is its display label (ignoring case), else its display label.
std::string CriterionFieldName(const TwwFieldInfo& Criterion,
                               const std::vector<std::string>& SelectedFields);
// The column as SQL names it: alias "." column, each in double quotes where it must be.
std::string SQLColumnReference(const TwwDBFieldInfo& Field);

TwwCriteriaLines BuildSQLWhereLines(const std::vector<const TwwFieldInfo*>& Criteria,
                                    const TwwDBFieldInfoList& Fields,
                                    const std::vector<std::string>& SelectedFields,
                                    const TwwCriteriaTextSettings& Settings);
