// dataaware/base/wwfieldtests.h: what the library asks of a field or a field type before it
// searches or filters on it: whether a text fits the type, whether the engine's key calls can
// reach the field, and a dataset's bookmark order.
#pragma once

#include "platform/db/dataset.h"
#include "platform/db/fieldtypes.h"

#include <string>

class TField;
class TObject;

namespace wwcommon {

// Whether Object is a dataset with a field of that name (without case); false for nil.
bool DataSetHasField(TObject* Object, const std::string& Name);
bool IsCalculatedOrLookupField(TField* Field);
// Calculated or lookup, or a field of a dataset that is no engine dataset: the engine's key
// calls cannot search it. False for a plain field without dataset.
bool IsCalcLookupOrNonBDEField(TField* Field);
// Smallint, integer, word, float, currency, auto-increment (BCD is not).
bool IsNumericFieldType(TFieldType Type);
// False for bytes, var-bytes, blob and graphic; memo is searchable.
bool IsSearchableFieldType(TFieldType Type);
// Whether Text reads as a value of Type: whole numbers, numbers, dates, times, date-times (or
// dates); any text for the other types.
bool IsValidTextForFieldType(TFieldType Type, const std::string& Text);
bool IsValidTextForField(TField* Field, const std::string& Text);
// As IsValidTextForFieldType, and a whole number within its type's range (large integers too):
// a text that cannot be a key of that type finds nothing.
bool IsKeyTextOfFieldType(TFieldType Type, const std::string& Text);
// As IsValidTextForField, but an empty text does not fit a number, date or time field; false
// without a field.
bool IsNonEmptyValidTextForField(TField* Field, const std::string& Text);
// The dataset's own order of two bookmarks.
int CompareDataSetBookmarks(TDataSet* DataSet, TBookmark Bookmark1, TBookmark Bookmark2);

} // namespace wwcommon
