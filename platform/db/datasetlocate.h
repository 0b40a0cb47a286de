// platform/db/datasetlocate.h: Locate, the first record in the dataset's current order whose
// fields equal the values given (a text field beginning with its value under loPartialKey,
// without case under loCaseInsensitive), under the dataset's range, master and filters. An
// engine dataset asks its cursor for the first record meeting one condition made of them all,
// so a Locate costs what SQLite's WHERE costs; any other dataset walks its records.
#pragma once

#include "platform/db/cursorfilters.h"
#include "platform/rtl/sets.h"
#include "platform/rtl/variant.h"

#include <string>
#include <vector>

class TDataSet;
class TField;
struct TTableDesc;

// The characters other than the letter's two cases that AnsiUpperCase folds to the ASCII
// letter Upper, as UTF-8 (Locate's GLOB before its folded compare lists them).
std::string AnsiLetterFoldsOf(char Upper);
// A GLOB pattern that every text whose Ansi upper case begins with (or, not Partial, equals)
// Key's upper case matches, for a Key of ASCII alone; empty for any other Key.
std::string FoldedKeyGlob(const std::string& Key, bool Partial);

enum TLocateOption { loCaseInsensitive, loPartialKey };
using TLocateOptions = TSet<TLocateOption>;

class TDataSetLocate {
public:
    // The values for "A;B": KeyValues itself for one field, its items for several. Raises
    // EDatabaseError when an array has another number of items than there are fields.
    static std::vector<Variant> KeyList(const std::vector<std::string>& Fields,
                                        const Variant& KeyValues);

    // The condition on Table's columns that the records matching the key meet. A Null value
    // matches a null field; a field the table lacks raises "Field 'X' not found".
    static TCursorCondition Condition(const TTableDesc& Table, const std::string& KeyFields,
                                      const Variant& KeyValues, TLocateOptions Options);

    // Whether the fields' values match (the same rules, for a dataset without a cursor).
    static bool Matches(const std::vector<TField*>& Fields, const std::vector<Variant>& Values,
                        TLocateOptions Options);
    // A dataset without a cursor: walks it from the first record to the first match, which
    // becomes current; false, back where it was, when there is none.
    static bool Walk(TDataSet& DataSet, const std::string& KeyFields, const Variant& KeyValues,
                     TLocateOptions Options);
};
