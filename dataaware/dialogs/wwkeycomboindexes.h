// dataaware/dialogs/wwkeycomboindexes.h: what a key combo lists and what it switches to: one
// entry per first field of the dataset's indexes (by display label, " - Desc" for a descending
// index) or per index name, the entry of the current index, and the index chosen for an entry.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TDataSet;
class TField;
class TIndexDef;
class TIndexDefs;

namespace wwkeycombo {

// Datasets that order by field names instead of index definitions (client datasets, and ADO
// tables and datasets on a client cursor), recognised by class name.
bool UsesFieldNameIndexes(TDataSet* DataSet);
// The field's label as an entry shows it ("~" as a blank).
std::string EntryLabel(TField* Field);
// The entry of an index: its first field's label, plus " - Desc" when descending; empty when
// the first field is not in the dataset.
std::string IndexEntryText(TDataSet* DataSet, const TIndexDef* Index);
// The entry for an index name (the primary-key text for a nameless index).
std::string IndexNameEntry(const std::string& Name, const std::string& PrimaryKeyName);

// Whether a field counts as shown (a grid's columns, else the field's Visible).
using TFieldShown = std::function<bool(TField* Field)>;

struct TwwKeyEntries {
    std::vector<std::string> Entries;
    std::string Current; // the entry of the dataset's current order
    bool HasCurrent = false;
};

// Field-name mode: the searchable data fields that are shown (all with ShowAll), and the entry
// of the first field of "IndexFieldNames".
TwwKeyEntries FieldNameEntries(TDataSet* DataSet, bool ShowAll, const TFieldShown& Shown);
// Index mode: with ShowAll every index by name; else one entry per shown first field.
TwwKeyEntries IndexEntries(TDataSet* DataSet, TIndexDefs* Defs, bool ShowAll,
                           const std::string& PrimaryKeyName, const TFieldShown& Shown);

// The index an entry stands for, in three passes over the definitions in order: a
// case-insensitive one, then a single-field one, then any; nil when none has that entry.
TIndexDef* ChooseIndexForEntry(TDataSet* DataSet, TIndexDefs* Defs, const std::string& Entry);

} // namespace wwkeycombo
