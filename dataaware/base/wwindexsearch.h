// dataaware/base/wwindexsearch.h: a table's index as the search boxes use it: which index serves
// a list of fields, switching index without losing the record, and the incremental search of
// a text in one field of the current index (by range, by Locate or by nearest key).
#pragma once

#include <string>

class TDataSet;
class TIndexDef;
class TTable;

namespace wwcommon {

// A TwwTable whose current index has at least one field.
bool HasIndexFields(TDataSet* Table);
// A TwwTable whose Query lines are not empty (it fetches through that text); false otherwise.
bool TableUsesQueryText(TDataSet* Table);
// Sets IndexName to the index the table finds for Fields ("A;B"): one whose fields are the
// list, else one that begins with it (then one without case); no change when none.
void UseIndexForFields(TTable* Table, const std::string& Fields);
// Switches DataSet (a table) to Index; on an SQL database with SyncSQLByRange it stays on its
// record through a range that starts at the record's values.
void ChangeIndexKeepingPosition(TDataSet* DataSet, TIndexDef* Index);
// Moves Table to the record nearest Text in field IndexFieldNo (from 0) of its current index;
// true when the record reached matches Text.
bool IndexNearestSearch(TDataSet* Table, const std::string& Text, int IndexFieldNo);
// Whether the first field of the table's current index is without case; false while closed.
bool CurrentIndexCaseInsensitive(TTable* Table);

} // namespace wwcommon
