// dataaware/dialogs/wwfilterproptext.h: the criteria written as a dataset's Filter text, one
// line per connector and condition. Pure: the dataset's fields come through a look-up.
#pragma once

#include "dataaware/dialogs/wwfilterconditions.h"
#include "dataaware/dialogs/wwfiltervalues.h"

#include <functional>
#include <string>
#include <vector>

// What the Filter text needs of a dataset field.
struct TwwFilterTextField {
    std::string Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;
    bool StringField = false; // a value is cut to its size
    bool Skipped = false;     // blob, lookup and calculated fields give no condition
};
using TwwFindFilterTextField =
    std::function<bool(const std::string& FieldName, TwwFilterTextField& Field)>;

TwwCriteriaLines BuildFilterPropertyLines(const std::vector<const TwwFieldInfo*>& Criteria,
                                          const TwwFindFilterTextField& FindField,
                                          const TwwCriteriaTextSettings& Settings);
// The lines as the Filter property takes them: each after one blank.
std::string FilterTextOfLines(const std::vector<std::string>& Lines);
