/*
 * Drives a table's current index for the search boxes: picking an index for a field list,
 * switching index without losing the record, and the incremental search. IndexNearestSearch picks
 * the first strategy that applies: a narrowing range on a TwwTable, a range that follows the text
 * on an SQL database, Locate, or FindNearest. It then judges success by the record reached. Each
 * range or index change runs inside a TBusyTable, whose destructor re-enables the data-aware
 * controls and restores the cursor.
 */
#include "dataaware/base/wwindexsearch.h"

#include "dataaware/base/wwfieldtests.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwnumbertext.h"
#include "dataaware/base/wwtable.h"
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/screen.h"

#include <limits>
#include <vector>

namespace wwcommon {

namespace {

// The hourglass and disabled controls while a range or an index changes, undone on every way
// out.
class TBusyTable {
public:
    // The screen's current cursor is saved so the destructor puts back exactly that cursor, not
    // the default one.
    explicit TBusyTable(TDataSet* DataSet) : FDataSet(DataSet)
    {
        if (Screen != nullptr) {
            FCursor = Screen->Cursor();
            Screen->SetCursor(crHourGlass);
        }
        // DisableControls is paired with EnableControls in the destructor, so the data-aware
        // controls update once, not at each close, open or range step.
        FDataSet->DisableControls();
    }
    ~TBusyTable()
    {
        FDataSet->EnableControls();
        if (Screen != nullptr)
            Screen->SetCursor(FCursor);
    }
    TBusyTable(const TBusyTable&) = delete;
    TBusyTable& operator=(const TBusyTable&) = delete;

private:
    TDataSet* FDataSet;
    TCursor FCursor = crDefault;
};

// Numeric and date/time types; IndexNearestSearch treats every other type as text.
bool IsCheckedType(TFieldType Type)
{
    switch (Type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftDate:
    case ftTime:
    case ftDateTime:
        return true;
    default:
        return false;
    }
}

std::size_t CharacterCount(const std::string& Text)
{
    // Valid UTF-8 counts every byte that is not a continuation byte, so "é" (two bytes) counts 1;
    // invalid text counts bytes.
    if (!IsValidUtf8(Text))
        return Text.size();
    std::size_t Count = 0;
    for (char C : Text)
        if ((static_cast<unsigned char>(C) & 0xC0) != 0x80)
            ++Count;
    return Count;
}

// The character of code UpperChar as the table's texts hold it.
std::string UpperCharText(Word UpperChar)
{
    // Codes up to 0xFF become a single byte as they stand; higher codes are encoded as UTF-8.
    if (UpperChar <= 0xFF)
        return std::string(1, static_cast<char>(UpperChar));
    std::string Text;
    AppendUtf8(Text, static_cast<char32_t>(UpperChar));
    return Text;
}

// The text followed by the upper character up to the field's size; one upper character when
// the text already fills it.
std::string NarrowUpperBound(const std::string& Text, Word UpperChar, int Size)
{
    const std::string Upper = UpperCharText(UpperChar);
    std::string Bound = Text + Upper;
    // Example: text "ab", size 5: the count starts at 3, and 3 and 4 each add an upper character,
    // giving five characters. "abcde" at size 5 skips the loop and gets one upper character.
    for (std::size_t Count = CharacterCount(Text) + 1; Count < static_cast<std::size_t>(Size);
         ++Count)
        Bound += Upper;
    return Bound;
}

bool CurrentIndexDescending(TTable* Table)
{
    // An empty IndexName counts as ascending without consulting the index definitions.
    if (Table->IndexName().empty())
        return false;
    Table->IndexDefs()->Update();
    const TIndexDef* Def = Table->IndexDefs()->FindIndex(Table->IndexName());
    return Def != nullptr && Def->Options().Contains(ixDescending);
}

// The current record's texts of index fields 0 to Count - 1, then Text.
std::vector<Variant> LeadingValues(TTable* Table, int Count, const std::string& Text)
{
    // Example: Count 2 gives the current texts of index fields 0 and 1, then Text, three values in
    // key order.
    std::vector<Variant> Values;
    for (int I = 0; I < Count; ++I)
        Values.push_back(Variant(Table->IndexFields(I)->AsString()));
    Values.push_back(Variant(Text));
    return Values;
}

void ResetTableRange(TTable* Table)
{
    // A TwwTable resets its range its own way; any other table just cancels it.
    if (auto* wwTable = dynamic_cast<TwwTable*>(Table))
        wwTable->ResetRange();
    else
        Table->CancelRange();
}

// Whether the index field reached holds the text: numbers as numbers, whole numbers as their
// text, anything else by its lower-cased beginning.
bool ReachedRecordMatches(TField* Field, const std::string& Text)
{
    switch (Field->DataType()) {
    case ftFloat:
    case ftCurrency: {
        // An empty text matches only a null field, and a null field only an empty text; otherwise
        // both must parse to the same number exactly.
        if (Text.empty() || Field->IsNull())
            return Text.empty() && Field->IsNull();
        double Number = 0;
        return TryStrToFloat(Text, Number) && Field->AsFloat() == Number;
    }
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
        // Whole numbers compare as text, so "007" does not match a field holding 7.
        return Field->AsString() == Text;
    default: {
        // An empty text asks whether the field is empty too.
        if (Text.empty())
            return Field->AsString().empty();
        const std::string Lower = AnsiLowerCase(Text);
        // Case-insensitive prefix match: "ab" matches "Abbey".
        return AnsiLowerCase(Field->AsString()).compare(0, Lower.size(), Lower) == 0;
    }
    }
}

} // namespace

bool HasIndexFields(TDataSet* Table)
{
    // A table that is not a TwwTable, or is closed, has no usable index fields here.
    auto* wwTable = dynamic_cast<TwwTable*>(Table);
    return wwTable != nullptr && wwTable->Active() && wwTable->IndexFieldCount() > 0;
}

bool TableUsesQueryText(TDataSet* Table)
{
    auto* wwTable = dynamic_cast<TwwTable*>(Table);
    return wwTable != nullptr && wwTable->Query()->Count() > 0;
}

void UseIndexForFields(TTable* Table, const std::string& Fields)
{
    // The definitions are refreshed first so the lookup sees the indexes the table has now.
    Table->IndexDefs()->Update();
    const TIndexDef* Def = Table->IndexDefs()->GetIndexForFields(Fields, false);
    if (Def == nullptr)
        Def = Table->IndexDefs()->GetIndexForFields(Fields, true);
    if (Def != nullptr)
        Table->SetIndexName(Def->Name());
}

bool CurrentIndexCaseInsensitive(TTable* Table)
{
    const TEngineCursor* Cursor = Table->Handle();
    // A table without an engine cursor (closed) reports case-sensitive.
    const TIndexDesc* Index = Cursor != nullptr ? Cursor->Index() : nullptr;
    if (Index == nullptr)
        return false;
    return Index->Options.Contains(ixCaseInsensitive) ||
           (!Index->Fields.empty() && Index->Fields.front().CaseInsensitive);
}

void ChangeIndexKeepingPosition(TDataSet* DataSet, TIndexDef* Index)
{
    auto* Table = dynamic_cast<TTable*>(DataSet);
    if (Table == nullptr || Index == nullptr)
        return;
    auto* wwTable = dynamic_cast<TwwTable*>(Table);
    // A table that is not a TwwTable syncs by range.
    const bool Sync = wwTable == nullptr || wwTable->SyncSQLByRange();
    const bool SQLBased = Table->Database() != nullptr && Table->Database()->IsSQLBased();
    // Outside SQL range syncing, or when the index does not change, only the name changes.
    if (!SQLBased || !Sync || SameText(Index->Name(), Table->IndexName())) {
        Table->SetIndexName(Index->Name());
        return;
    }
    // The new index's field values are read from the current record before Close, since the record
    // is gone afterwards.
    const std::vector<std::string> Names = SplitFieldNames(Index->Fields());
    std::vector<std::string> Values;
    for (const std::string& Name : Names)
        Values.push_back(Table->FieldByName(Name)->AsString());
    TBusyTable Busy(Table);
    Table->Close();
    Table->SetIndexName(Index->Name());
    Table->Open();
    // Only a range start is set, so the table reopens at the saved record and runs on from there.
    Table->SetRangeStart();
    for (std::size_t I = 0; I < Names.size(); ++I)
        Table->FieldByName(Names[I])->SetAsString(Values[I]);
    Table->ApplyRange();
}

bool IndexNearestSearch(TDataSet* DataSet, const std::string& Text, int IndexFieldNo)
{
    auto* Table = dynamic_cast<TTable*>(DataSet);
    if (Table == nullptr)
        return false;
    auto* wwTable = dynamic_cast<TwwTable*>(Table);
    const bool NarrowSearch = wwTable != nullptr && wwTable->NarrowSearch();
    const bool SyncSQLByRange = wwTable != nullptr && wwTable->SyncSQLByRange();
    if (Table->IndexFieldCount() == 0) {
        MessageDlg("Table " + Table->Name() + ": Table index not found", mtWarning, {mbOK}, 0);
        return false;
    }
    // A field number outside the current index finds nothing and moves nothing.
    if (IndexFieldNo < 0 || IndexFieldNo >= Table->IndexFieldCount())
        return false;
    const TFieldType Type = Table->IndexFields(IndexFieldNo)->DataType();
    // Text the field type does not accept stops the search before the table moves.
    if (!IsKeyTextOfFieldType(Type, Text))
        return false;
    const bool Textual = !IsCheckedType(Type);
    const bool SQLBased = Table->Database() != nullptr && Table->Database()->IsSQLBased();

    // NarrowSearch is true only for a TwwTable, so wwTable is not null in this branch.
    if (NarrowSearch) {
        TBusyTable Busy(Table);
        if (Textual && !Text.empty()) {
            // The upper bound is sized by index field 0, and a descending index swaps the range
            // ends.
            const std::string Upper = NarrowUpperBound(Text, wwTable->NarrowSearchUpperChar(),
                                                       Table->IndexFields(0)->Size());
            if (CurrentIndexDescending(Table))
                Table->SetRange({Variant(Upper)}, {Variant(Text)});
            else
                Table->SetRange({Variant(Text)}, {Variant(Upper)});
        } else if (Textual) {
            ResetTableRange(Table);
        } else {
            wwTable->ApplyRangeEnd({Variant(Text)});
        }
    } else if (SQLBased && SyncSQLByRange && Table->MasterSource() == nullptr) {
        TBusyTable Busy(Table);
        if (Text.empty())
            ResetTableRange(Table);
        else if (IndexFieldNo <= 3)
            wwTable->ApplyRangeEnd(LeadingValues(Table, IndexFieldNo, Text));
    } else if (SearchUsesLocate()) {
        // Partial keys make the text match as a prefix; the index's case rule decides case
        // sensitivity.
        TLocateOptions Options{loPartialKey};
        if (CurrentIndexCaseInsensitive(Table))
            Options.Include(loCaseInsensitive);
        if (Text.empty()) {
            Table->First();
        } else if (IndexFieldNo == 0) {
            Table->Locate(Table->IndexFields(0)->FieldName(), Variant(Text), Options);
        } else {
            bool AnyNull = false;
            std::string Names;
            // A deeper field is located on all leading fields with the current record's values.
            // The search is skipped when any of fields 0 to IndexFieldNo is null on that record.
            for (int I = 0; I <= IndexFieldNo; ++I) {
                AnyNull = AnyNull || Table->IndexFields(I)->IsNull();
                Names += (I > 0 ? ";" : "") + Table->IndexFields(I)->FieldName();
            }
            if (!AnyNull)
                Table->Locate(Names, Variant::ArrayOf(LeadingValues(Table, IndexFieldNo, Text)),
                              Options);
        }
    } else if (IndexFieldNo <= 3) {
        // Like the range sync, FindNearest only serves the first four index fields.
        Table->FindNearest(LeadingValues(Table, IndexFieldNo, Text));
    }
    // Whichever strategy ran, the result depends only on the field the record now current holds.
    return ReachedRecordMatches(Table->IndexFields(IndexFieldNo), Text);
}

} // namespace wwcommon
