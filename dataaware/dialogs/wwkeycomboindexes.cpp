/*
 * Builds a key combo's entries from a dataset and maps a chosen entry back to an index definition.
 * Field-name datasets get entries from their searchable fields and from IndexFieldNames. Other
 * datasets get entries from their index definitions, either by name or by first-field label. The
 * text from IndexEntryText joins listing and choosing: ChooseIndexForEntry recomputes it for each
 * definition and compares it with the chosen entry, so both sides must keep producing the same
 * text.
 */
#include "dataaware/dialogs/wwkeycomboindexes.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwcommon_props.h"
#include "dataaware/base/wwfieldtests.h"
#include "dataaware/base/wwpropbyname.h"
#include "dataaware/base/wwstr.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/indexdefs.h"
#include "platform/rtl/strings.h"

namespace wwkeycombo {

namespace {

// Appended to a descending index's entry, so "Name" and "Name - Desc" stay separate entries and
// choosing one never picks the other's index.
constexpr const char* DescSuffix = " - Desc";

// The first name of a semicolon-separated field list: "LastName;FirstName" gives "LastName". A
// list with no ';' comes back whole, and an empty one stays empty.
std::string FirstPart(const std::string& Names)
{
    return Names.substr(0, Names.find(';'));
}

// A linear scan, so entries keep the order in which they were first seen.
bool Contains(const std::vector<std::string>& Entries, const std::string& Text)
{
    for (const std::string& Entry : Entries)
        if (Entry == Text)
            return true;
    return false;
}

} // namespace

// Null gives false. A client dataset qualifies by class alone; an ADO table or dataset qualifies
// only when its cursor location property reads 1.
bool UsesFieldNameIndexes(TDataSet* DataSet)
{
    if (DataSet == nullptr)
        return false;
    if (wwcommon::InheritsFromClassName(DataSet, "TClientDataSet"))
        return true;
    return wwcommon::ReadCursorLocationProperty(DataSet) == 1 &&
           (wwcommon::InheritsFromClassName(DataSet, "TADOTable") ||
            wwcommon::InheritsFromClassName(DataSet, "TADODataSet"));
}

std::string EntryLabel(TField* Field)
{
    return wwstr::ReplaceCharacter(Field->DisplayLabel(), '~', ' ');
}

std::string IndexEntryText(TDataSet* DataSet, const TIndexDef* Index)
{
    TField* First = DataSet->FindField(FirstPart(Index->Fields()));
    if (First == nullptr)
        return {};
    return EntryLabel(First) + (Index->Options().Contains(ixDescending) ? DescSuffix : "");
}

std::string IndexNameEntry(const std::string& Name, const std::string& PrimaryKeyName)
{
    if (!Name.empty())
        return Name;
    return PrimaryKeyName.empty() ? std::string("PrimaryKey") : PrimaryKeyName;
}

TwwKeyEntries FieldNameEntries(TDataSet* DataSet, bool ShowAll, const TFieldShown& Shown)
{
    TwwKeyEntries Result;
    for (int I = 0; I < DataSet->FieldCount(); ++I) {
        TField* Field = DataSet->Fields()->Fields(I);
        if (wwcommon::IsSearchableFieldType(Field->DataType()) && !Field->Lookup() &&
            !Field->Calculated() && (ShowAll || Shown(Field)))
            Result.Entries.push_back(EntryLabel(Field));
    }
    // Current comes from IndexFieldNames even when that field is hidden or not searchable, so
    // Current may be absent from Entries. A name the dataset doesn't know is used as it stands.
    const std::string First = FirstPart(wwpropbyname::ReadStringProp(DataSet, "IndexFieldNames"));
    if (!First.empty()) {
        TField* Field = DataSet->FindField(First);
        Result.Current = Field != nullptr ? EntryLabel(Field) : First;
        Result.HasCurrent = true;
    }
    return Result;
}

TwwKeyEntries IndexEntries(TDataSet* DataSet, TIndexDefs* Defs, bool ShowAll,
                           const std::string& PrimaryKeyName, const TFieldShown& Shown)
{
    TwwKeyEntries Result;
    const std::string IndexName = wwpropbyname::ReadStringProp(DataSet, "IndexName");
    const std::string FieldNames = wwpropbyname::ReadStringProp(DataSet, "IndexFieldNames");
    if (ShowAll) {
        for (int I = 0; I < Defs->Count(); ++I)
            Result.Entries.push_back(IndexNameEntry(Defs->Items(I)->Name(), PrimaryKeyName));
        // An empty IndexName maps to the primary-key text, the same entry a nameless definition
        // gets in the loop above.
        Result.Current = IndexNameEntry(IndexName, PrimaryKeyName);
        Result.HasCurrent = true;
        return Result;
    }
    // Current is looked for only among indexes whose first field is shown; when the active index's
    // first field is hidden, HasCurrent stays false.
    for (int I = 0; I < Defs->Count(); ++I) {
        TIndexDef* Index = Defs->Items(I);
        TField* First = DataSet->FindField(FirstPart(Index->Fields()));
        if (First == nullptr || !Shown(First))
            continue;
        const std::string Entry = IndexEntryText(DataSet, Index);
        // Several indexes on one first field share its entry.
        if (!Contains(Result.Entries, Entry))
            Result.Entries.push_back(Entry);
        // With IndexFieldNames set, the index whose full field list equals it, ignoring case, is
        // current; otherwise it is the one named by IndexName. Only the first such index sets
        // Current.
        const bool IsCurrent = !FieldNames.empty() ? SameText(FieldNames, Index->Fields())
                                                   : SameText(Index->Name(), IndexName);
        if (IsCurrent && !Result.HasCurrent) {
            Result.Current = Entry;
            Result.HasCurrent = true;
        }
    }
    return Result;
}

// Example: indexes A on "Name;City" and B on "Name", both case-sensitive, share the entry "Name".
// The first pass finds neither, so the second returns B. Definitions whose first field isn't in
// the dataset are skipped, so an empty entry never matches.
TIndexDef* ChooseIndexForEntry(TDataSet* DataSet, TIndexDefs* Defs, const std::string& Entry)
{
    const auto Pass = [&](const std::function<bool(const TIndexDef*)>& Considered) -> TIndexDef* {
        for (int I = 0; I < Defs->Count(); ++I) {
            TIndexDef* Index = Defs->Items(I);
            if (DataSet->FindField(FirstPart(Index->Fields())) == nullptr || !Considered(Index))
                continue;
            if (IndexEntryText(DataSet, Index) == Entry)
                return Index;
        }
        return nullptr;
    };
    if (TIndexDef* Index =
            Pass([](const TIndexDef* I) { return I->Options().Contains(ixCaseInsensitive); }))
        return Index;
    if (TIndexDef* Index =
            Pass([](const TIndexDef* I) { return I->Fields() == FirstPart(I->Fields()); }))
        return Index;
    return Pass([](const TIndexDef*) { return true; });
}

} // namespace wwkeycombo
