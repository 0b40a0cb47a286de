// dataaware/base/wwfilter.h: the library's filters on an engine cursor. A filter expression
// (the lines of TwwTable's wwFilter joined) is compiled into the engine's filter blob and
// installed on the table's cursor, so that the engine skips what does not match; the record
// callback through which OnFilter accepts each record is installed and removed here too. The
// callers keep the filter handles, one per kind, so both can be on at once.
#pragma once

#include "platform/db/cursorfilters.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TBDEDataSet;
struct TFilterField;

// The fields a filter on DataSet may name: those of its open cursor, else its field
// definitions.
std::vector<TFilterField> FilterFieldsOf(const TBDEDataSet& DataSet);

// The blob for Text on Table's fields, or nothing when the text does not parse or names a field
// the table lacks (a name on the left of an operator warns with a box first). A constant that
// does not convert to its field's type raises EConvertError.
std::optional<std::vector<std::uint8_t>> CompileFilterExpression(const std::string& Text,
                                                                 const TBDEDataSet& Table);

// Replaces Table's expression filter (Handle) by Text compiled; an empty text removes it. A
// closed table without Force only clears the handle. A text that does not compile leaves the
// filter in place and answers false.
bool InstallFilterExpression(const std::string& Text, TBDEDataSet& Table, TFilterHandle& Handle,
                             bool Force);

// Deactivates and drops the filter Handle names (when set), then clears Handle.
void DropCursorFilter(TBDEDataSet& DataSet, TFilterHandle& Handle);

// Replaces DataSet's record-callback filter (Handle) by Callback, which is asked with the
// dataset as client data; an empty callback removes it. False, nothing installed, on a closed
// dataset or when the engine refuses.
bool InstallRecordFilterCallback(TRecordFilterCallback Callback, TBDEDataSet& DataSet,
                                 TFilterHandle& Handle);

// Shows the records again after the filters changed: a table with index fields is refreshed,
// any other dataset resynchronised at its cursor's place. Nothing while closed.
void RereadFilteredRecords(TBDEDataSet& DataSet);
