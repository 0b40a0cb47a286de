// dataaware/grid/wwdblookuplist.cpp: the lookup list: value and display fields, the value texts
// of the matching record, searches through the owning combo, keys, mouse and geometry.
#include "dataaware/grid/wwdblookuplist.h"

#include "dataaware/base/wwfieldlists.h"
#include "dataaware/base/wwfieldtests.h"
#include "dataaware/base/wwlookuplinks.h"
#include "dataaware/base/wwtable.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/dbctrls/fielddatalink.h"
#include "platform/forms/form.h"
#include "platform/forms/messagemap.h"
#include "platform/gfx/canvas.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/timers.h"

#include <vector>

namespace {

// Interval of the grid's timer while a row is picked with the mouse.
constexpr UINT SelectTimer = 1;
// Milliseconds between ticks of the SelectTimer timer. MouseDown starts it on a left click in a
// data row, and MouseUp kills it.
constexpr UINT SelectInterval = 60;

// Returns null when Set is null or is not a TwwTable.
TwwTable* AsWwTable(TDataSet* Set)
{
    return dynamic_cast<TwwTable*>(Set);
}

// True only for a TwwTable that has a master source. Any other dataset counts as not detail.
bool IsDetailTable(TDataSet* Set)
{
    TwwTable* Table = AsWwTable(Set);
    return Table != nullptr && Table->MasterSource() != nullptr;
}

// The lookup side of each complete "master;lookup" pair of a link line.
std::vector<std::pair<std::string, std::string>> LinkPairs(const std::string& Line)
{
    // Pairs consecutive parts, with the master name first and the lookup name second. "A;B;C;D"
    // gives (A,B) and (C,D), while "A;B;C" gives only (A,B), because an odd last part is dropped.
    const std::vector<std::string> Parts = wwcommon::SplitFieldLine(Line, ';');
    std::vector<std::pair<std::string, std::string>> Pairs;
    // Testing I + 1 < size keeps an empty or one-part line at zero pairs, without unsigned
    // wrap-around.
    for (std::size_t I = 0; I + 1 < Parts.size(); I += 2)
        Pairs.emplace_back(Parts[I], Parts[I + 1]);
    return Pairs;
}

} // namespace

// Row select and dgRowLinesDisableFixed are always on. loColLines, loRowLines and loTitles each
// add their grid option, and any other list option adds nothing. For {loTitles} the result is
// {dgRowSelect, dgRowLinesDisableFixed, dgTitles}.
TwwDBGridOptions LookupListGridOptions(TwwDBLookupListOptions Options)
{
    TwwDBGridOptions Result{dgRowSelect, dgRowLinesDisableFixed};
    if (Options.Contains(loColLines))
        Result.Include(dgColLines);
    if (Options.Contains(loRowLines))
        Result.Include(dgRowLines);
    if (Options.Contains(loTitles))
        Result.Include(dgTitles);
    return Result;
}

// Raised by SetLookupTable, SetListDataSource and SetValue when the bound field's source and the
// lookup source would share a dataset.
const char* const wwDuplicateSourceText = "Unable to use duplicate DataSource and LookupSource";

// An empty string stands in for a null field.
std::string LookupFieldText(TField* Field)
{
    return Field != nullptr ? Field->AsString() : std::string();
}

// Looks the texts up on the table's index, one text per leading index field. It fails without
// searching when the table is null or inactive, the list is empty, there are more texts than index
// fields, or any text is rejected for its index field. With two texts on a three-field index, the
// keys fill fields 0 and 1, and TableFindKey gets 1 as the last key index.
bool FindKeyTexts(TTable* Table, const std::vector<std::string>& Texts)
{
    if (Table == nullptr || !Table->Active() || Texts.empty() ||
        static_cast<int>(Texts.size()) > Table->IndexFieldCount())
        return false;
    std::vector<Variant> Keys;
    for (std::size_t I = 0; I < Texts.size(); ++I) {
        if (!wwcommon::IsNonEmptyValidTextForField(Table->IndexFields(static_cast<int>(I)),
                                                   Texts[I]))
            return false;
        Keys.push_back(Variant(Texts[I]));
    }
    return TableFindKey(Table, Keys, static_cast<int>(Keys.size()) - 1);
}

// The list shows its lookup table through FLookupSource, which is created with the list as its
// owner and set as the grid's data source. FFieldLink binds the list to the field whose value it
// edits. The handlers below tie the two together: data changes pull the bound value in, and
// updates push FValue[0] out.
TwwDBLookupList::TwwDBLookupList(TComponent* AOwner, TwwLookupListHost* Host)
    : TwwCustomDBGrid(AOwner), FHost(Host), FFieldLink(std::make_unique<TFieldDataLink>())
{
    FFieldLink->SetControl(this);
    // Skipped while loading; Loaded calls ShowBoundValue once loading ends.
    FFieldLink->OnDataChange = [this](TObject*) {
        if (!ComponentState().Contains(csLoading) && FFieldLink->Field() != nullptr)
            SetValue(FFieldLink->Field()->AsString());
    };
    // Writes the key value, not the display text, into the bound field.
    FFieldLink->OnUpdateData = [this](TObject*) {
        if (FFieldLink->Field() != nullptr)
            FFieldLink->Field()->SetAsString(FValue[0]);
    };
    // Needs both links active, since SetValue returns early when the grid's own link is inactive.
    FFieldLink->OnActiveChange = [this](TObject*) {
        if (FFieldLink->Active() && DataLink()->Active())
            ShowBoundValue();
    };
    FLookupSource = new TDataSource(this);
    SetDataSource(FLookupSource);
    // The grid options follow the default list options, and the list uses no fixed rows or
    // columns.
    SetOptions(LookupListGridOptions(FListOptions));
    SetFixedCols(0);
    SetFixedRows(0);
    // The display field is the first column's.
    Selected()->OnChange = [this](TObject*) { UpdateLookupFields(false); };
    // The default size is 121 by 97.
    SetWidth(121);
    SetHeight(97);
}

// The change handlers are cleared before the field link is detached, so neither calls into the
// list during destruction.
TwwDBLookupList::~TwwDBLookupList()
{
    Selected()->OnChange = nullptr;
    FFieldLink->OnDataChange = nullptr;
    FFieldLink->SetDataSource(nullptr);
}

// Null when no dataset is set on the lookup source.
TDataSet* TwwDBLookupList::LookupTable() const
{
    return FLookupSource->DataSet();
}

// Refuses a table that the bound field link already reads from; null always passes. ResetLookup
// then rebuilds the fields. It may throw for a LookupField missing from the new table, after that
// table has already been set.
void TwwDBLookupList::SetLookupTable(TDataSet* Value)
{
    if (Value != nullptr && FFieldLink->DataSource() != nullptr &&
        FFieldLink->DataSource()->DataSet() == Value)
        throw EInvalidOperation(wwDuplicateSourceText);
    FLookupSource->SetDataSet(Value);
    ResetLookup();
}

// The new name is stored before ResetLookup, so it stays set even when the reset throws for a
// missing field.
void TwwDBLookupList::SetLookupField(const std::string& Value)
{
    if (Value == FLookupField)
        return;
    FLookupField = Value;
    ResetLookup();
}

TDataSource* TwwDBLookupList::ListDataSource() const
{
    return FFieldLink->DataSource();
}

// Refuses the list's own lookup source and any source over the lookup dataset. A source without a
// dataset passes.
void TwwDBLookupList::SetListDataSource(TDataSource* Value)
{
    if (Value != nullptr && (Value == FLookupSource ||
                             (Value->DataSet() != nullptr && Value->DataSet() == LookupTable())))
        throw EInvalidOperation(wwDuplicateSourceText);
    FFieldLink->SetDataSource(Value);
}

const std::string& TwwDBLookupList::DataField() const
{
    return FFieldLink->FieldName();
}

void TwwDBLookupList::SetDataField(const std::string& Value)
{
    FFieldLink->SetFieldName(Value);
}

// ReadOnly is the field link's flag. RecordChosen also checks the host's read-only flag.
bool TwwDBLookupList::ReadOnly() const
{
    return FFieldLink->ReadOnly();
}

void TwwDBLookupList::SetReadOnly(bool Value)
{
    FFieldLink->SetReadOnly(Value);
}

// Re-derives the grid options from the new list options each time.
void TwwDBLookupList::SetListOptions(TwwDBLookupListOptions Value)
{
    FListOptions = Value;
    SetOptions(LookupListGridOptions(Value));
}

// Rebuilds the fields first and the layout second. The three values are cleared before the bound
// value is shown again, so SetValue compares the bound text against empty values and a non-empty
// text is always taken.
void TwwDBLookupList::ResetLookup()
{
    UpdateLookupFields(true);
    LayoutChanged();
    FValue[0].clear();
    FValue[1].clear();
    FValue[2].clear();
    ShowBoundValue();
}

// Does nothing unless the field link is active and has a field.
void TwwDBLookupList::ShowBoundValue()
{
    if (FFieldLink->Active() && FFieldLink->Field() != nullptr)
        SetValue(FFieldLink->Field()->AsString());
}

// Picks up to three value fields in the lookup table, plus the display field. A linked host takes
// the pairs from the bound dataset's link line; otherwise LookupField is split at ';'. Everything
// is reset first, so an inactive link or a missing table leaves no fields at all.
void TwwDBLookupList::UpdateLookupFields(bool RaiseWhenMissing)
{
    FValueFields[0] = FValueFields[1] = FValueFields[2] = nullptr;
    FValueFieldCount = 0;
    FDisplayField = nullptr;
    TDataSet* Table = LookupTable();
    if (!DataLink()->Active() || Table == nullptr)
        return;
    // A linked lookup reads its pairs from the dataset's link line; a lookup field without
    // one is looked up by LookupField (its lookup key fields).
    std::vector<std::pair<std::string, std::string>> Pairs;
    if (FHost->HostLinkedLookup()) {
        TDataSource* Source = FHost->HostDataSource();
        TField* Bound = FHost->HostBoundField();
        TDataSet* BoundSet = Source != nullptr ? Source->DataSet() : nullptr;
        if (BoundSet != nullptr && Bound != nullptr) {
            // Without chosen columns, the display field is the lookup result field named for the
            // bound field. A chosen column overrides it further down.
            if (Selected()->Count() == 0)
                FDisplayField = Table->FindField(
                    wwcommon::GetLookupResultFieldName(BoundSet, Bound->FieldName()));
            Pairs = LinkPairs(wwcommon::GetLookupLinkForField(BoundSet, Bound->FieldName()));
        }
    }
    // Only the first three pairs count, and FValueFieldCount is one past the last slot found. A
    // gap may therefore sit below it: found, missing, found gives a count of 3.
    if (!Pairs.empty()) {
        for (std::size_t I = 0; I < Pairs.size() && I < 3; ++I) {
            FValueFields[I] = Table->FindField(Pairs[I].second);
            if (FValueFields[I] != nullptr)
                FValueFieldCount = static_cast<int>(I) + 1;
        }
    } else if (!FLookupField.empty()) {
        const std::vector<std::string> Parts = wwcommon::SplitFieldLine(FLookupField, ';');
        FValueFields[0] = Table->FindField(Parts[0]);
        // Only the first name can raise, and only when RaiseWhenMissing is set. Later missing
        // names just leave null slots.
        if (FValueFields[0] == nullptr && RaiseWhenMissing)
            throw EInvalidOperation("Field '" + FLookupField + "' not found");
        for (std::size_t I = 1; I < Parts.size() && I < 3; ++I)
            FValueFields[I] = Table->FindField(Parts[I]);
        // The count comes from the highest filled slot, scanning down from slot 2.
        for (int I = 2; I >= 0; --I)
            if (FValueFields[I] != nullptr) {
                FValueFieldCount = I + 1;
                break;
            }
    }
    // Without a first value field the list has no key. FDisplayField may still hold the result
    // field set above.
    if (FValueFields[0] == nullptr)
        return;
    // The first chosen column names the display field when the lookup table has a field of that
    // name.
    if (Selected()->Count() > 0) {
        const std::string Name = SelectedLineParts(Selected()->Get(0))[spFieldName];
        if (TField* Shown = Table->FindField(Name))
            FDisplayField = Shown;
    }
    // Falls back to showing the key field itself.
    if (FDisplayField == nullptr)
        FDisplayField = FValueFields[0];
}

std::string TwwDBLookupList::DisplayFieldName() const
{
    return FDisplayField != nullptr ? FDisplayField->FieldName() : std::string();
}

bool TwwDBLookupList::LookupActive() const
{
    return LookupTable() != nullptr && LookupTable()->Active();
}

// FValue[0] is cleared when it has no field, but slots 1 and 2 keep their old text when their
// field is missing.
void TwwDBLookupList::ReadValueFields()
{
    FValue[0] = FValueFields[0] != nullptr ? FValueFields[0]->AsString() : std::string();
    for (int I = 1; I < 3; ++I)
        if (FValueFields[I] != nullptr)
            FValue[I] = FValueFields[I]->AsString();
}

// Finds the field of the same name in the host's bound dataset. Returns null when any link in that
// chain is missing.
TField* TwwDBLookupList::BoundFieldLike(TField* ValueField) const
{
    TDataSource* Source = FHost->HostDataSource();
    if (ValueField == nullptr || Source == nullptr || Source->DataSet() == nullptr)
        return nullptr;
    return Source->DataSet()->FindField(ValueField->FieldName());
}

// Takes Text as the key value and works out the display text. The handle is made first because
// FindCurrent searches only when a handle exists.
void TwwDBLookupList::SetValue(const std::string& Text)
{
    HandleNeeded();
    TDataSource* Own = FFieldLink->DataSource();
    if (DataLink()->Active() && FFieldLink->Active() && Own != nullptr &&
        (Own == FLookupSource || Own->DataSet() == LookupTable()))
        throw EInvalidOperation(wwDuplicateSourceText);
    // Nothing changes when the grid link is inactive, no key field exists, or the text equals the
    // current key while the current row is not the first data row. On the first data row, even the
    // same text is processed again.
    if (!DataLink()->Active() || FValueFields[0] == nullptr ||
        (Text == FValue[0] && Row() != TitleRows()))
        return;
    FValue[0] = Text;
    // Forgets the remembered highlighted row; IsHighlightedCell sets it again when a row matches.
    FSelectedRow = -1;
    TField* Bound = FHost->HostBoundField();
    // Inside DataChanged's host call, a linked lookup shows the bound field's own text. A key
    // field that is also the display field needs no search. Otherwise the record is located and
    // the display text read from it, or left empty when not found. When the host is hidden inside
    // a grid, none of these apply and FDisplayValue keeps its old text.
    if (FDataChangeDepth > 0 && FHost->HostLinkedLookup() && Bound != nullptr)
        FDisplayValue = Bound->AsString();
    else if (FValueFields[0] == FDisplayField)
        FDisplayValue = FValue[0];
    else if (FHost->HostVisible() || dynamic_cast<TwwCustomDBGrid*>(Parent()) == nullptr) {
        FindCurrent(false);
        if (FFound && FDisplayField != nullptr)
            FDisplayValue = FDisplayField->AsString();
        else
            FDisplayValue.clear();
    }
}

// Moves the lookup table to the record matching the bound value and reads the value fields from
// it. A linked host searches by key pairs; otherwise LocateCurrent searches by LookupField.
// WithDisplayOrder restores the host's display order afterwards and, on the LookupField path, also
// reports the result to the host.
void TwwDBLookupList::FindCurrent(bool WithDisplayOrder)
{
    FFound = false;
    // Searches only with a window handle, and only when the host is visible or the list is not
    // inside a custom grid. Otherwise FFound stays false.
    if (!HandleAllocated() ||
        !(FHost->HostVisible() || dynamic_cast<TwwCustomDBGrid*>(Parent()) == nullptr))
        return;
    TDataSet* Table = LookupTable();
    if (Table == nullptr)
        return;
    TwwTable* WwTable = AsWwTable(Table);
    // The scope lives until the end of the call, and WwTable may be null here.
    TwwSearchScope Scope(WwTable);
    TField* Bound = FHost->HostBoundField();
    TDataSource* Source = FHost->HostDataSource();
    TDataSet* BoundSet = Source != nullptr ? Source->DataSet() : nullptr;

    if (FHost->HostLinkedLookup() && Bound != nullptr && BoundSet != nullptr) {
        // Searches the last pair of key and lookup key fields, or all of them.
        auto SearchPairs = [&](const std::vector<std::pair<std::string, std::string>>& Pairs) {
            // An empty pair list searches nothing and leaves FFound false.
            if (Pairs.empty())
                return;
            // The bound dataset's value for the last master key is the search text for
            // single-field searches.
            TField* LastKey = BoundSet->FindField(Pairs.back().first);
            const std::string Value = LastKey != nullptr ? LastKey->AsString() : std::string();
            // A detail table is searched on the last lookup key only, without changing its order.
            if (WwTable != nullptr && IsDetailTable(Table))
                FFound = FHost->FindLookupValue(Value, Pairs.back().second, false);
            else if (WwTable != nullptr) {
                // Other TwwTables switch out of display order first. One pair is a single find.
                // Several pairs become a Locate over LookupKeyFields with every master key value,
                // where a missing master field gives Null.
                FHost->SetLookupOrder(false);
                if (Pairs.size() == 1)
                    FFound = FHost->FindLookupValue(Value, Pairs.back().second, false);
                else {
                    std::vector<Variant> Values;
                    for (const auto& Pair : Pairs) {
                        TField* Key = BoundSet->FindField(Pair.first);
                        Values.push_back(Key != nullptr ? Key->Value() : Variant::Null());
                    }
                    FFound = Table->Locate(Bound->LookupKeyFields(), VarArrayOf(Values), {});
                }
            } else
                FFound = FHost->LocateLookupValue(Value, Pairs.back().second, false, false, false);
        };
        // A lookup field pairs its KeyFields with its LookupKeyFields by position, stopping at the
        // shorter list.
        if (Bound->Lookup()) {
            const std::vector<std::string> Keys = wwcommon::SplitFieldLine(Bound->KeyFields(), ';');
            const std::vector<std::string> Looks =
                wwcommon::SplitFieldLine(Bound->LookupKeyFields(), ';');
            std::vector<std::pair<std::string, std::string>> Pairs;
            for (std::size_t I = 0; I < Keys.size() && I < Looks.size(); ++I)
                Pairs.emplace_back(Keys[I], Looks[I]);
            SearchPairs(Pairs);
        } else if (WwTable != nullptr && !IsDetailTable(Table)) {
            std::string Master;
            WwTable->LinkIndex = true;
            try {
                FFound =
                    wwcommon::SyncLookupTableToLink(BoundSet, WwTable, Bound->FieldName(), Master);
            } catch (...) {
                WwTable->LinkIndex = false;
                throw;
            }
            WwTable->LinkIndex = false;
        } else
            SearchPairs(LinkPairs(wwcommon::GetLookupLinkForField(BoundSet, Bound->FieldName())));
        if (WithDisplayOrder)
            FHost->SetLookupOrder(true);
        // On success, the value slots are read from the found record, and slots without fields
        // keep their text. On failure, the table goes to its first record, all three values are
        // cleared and the list is repainted.
        if (FFound) {
            for (int I = 0; I < 3; ++I)
                if (FValueFields[I] != nullptr)
                    FValue[I] = FValueFields[I]->AsString();
        } else {
            Table->First();
            FValue[0].clear();
            FValue[1].clear();
            FValue[2].clear();
            Invalidate();
        }
        return;
    }

    // LookupField searches run in key order, not display order.
    if (!FLookupField.empty())
        FHost->SetLookupOrder(false);
    // A table in the dsSetKey state is left alone.
    if (Table->State() == dsSetKey)
        return;
    // When unbound and the key is also the display field, the host's text is itself the value to
    // search for.
    if (BoundSet == nullptr && FValueFields[0] == FDisplayField) {
        FValue[0] = FHost->HostText();
        FDisplayValue = FValue[0];
    }
    LocateCurrent();
    // Reports success when a record was found or the host's text is empty. Then the display order
    // is restored and, on a miss, the table moves to its first record.
    if (WithDisplayOrder) {
        const std::string Text = FHost->HostText();
        FHost->HostSearchDone(FFound || Text.empty(), Text);
        FHost->SetLookupOrder(true);
        if (!FFound)
            Table->First();
    }
}

// Searches by LookupField for the bound field's text, or for FValue[0] when there is no bound
// field. Sequential hosts and non-TTable datasets use the host's locate. Otherwise a multi-field
// key goes to the index with KeyTexts, a detail table goes to the host's find, and a single key
// goes to the index.
void TwwDBLookupList::LocateCurrent()
{
    FFound = false;
    if (!HandleAllocated() || FLookupField.empty() ||
        !(FHost->HostVisible() || dynamic_cast<TwwCustomDBGrid*>(Parent()) == nullptr))
        return;
    TDataSet* Table = LookupTable();
    TField* Bound = FHost->HostBoundField();
    const std::string Value = Bound != nullptr ? Bound->AsString() : FValue[0];
    auto* AsTable = dynamic_cast<TTable*>(Table);
    if (FHost->HostSequentialSearch() || AsTable == nullptr)
        FFound =
            FHost->LocateLookupValue(Value, FLookupField, false, FHost->HostCaseSensitive(), true);
    else if (FValueFields[1] != nullptr)
        FFound = FindKeyTexts(AsTable, KeyTexts(Value));
    else if (IsDetailTable(Table))
        FFound = FHost->FindLookupValue(Value, FLookupField, false);
    else
        FFound = FindKeyTexts(AsTable, {Value});
}

// Builds one text per filled value slot: First, then for slots 1 and 2 the bound dataset's field
// of the same name, or the stored value when there is none. With slots Cust and Ord and a bound
// Ord of "7", the result is {First, "7"}.
std::vector<std::string> TwwDBLookupList::KeyTexts(const std::string& First) const
{
    std::vector<std::string> Texts{First};
    for (int I = 1; I < 3; ++I)
        if (FValueFields[I] != nullptr) {
            TField* Same = BoundFieldLike(FValueFields[I]);
            Texts.push_back(Same != nullptr ? Same->AsString() : FValue[I]);
        }
    return Texts;
}

// Searches for the record whose key matches FValue[0], then takes Text as the display text. Text
// itself is not the search text.
void TwwDBLookupList::SearchDisplay(const std::string& Text)
{
    // The same display text is skipped, except on the first data row.
    if (FDisplayValue == Text && Row() != TitleRows())
        return;
    FFound = false;
    if (DataLink()->Active() && FDisplayField != nullptr)
        FSelectedRow = -1;
    TDataSet* Table = LookupTable();
    if (Table != nullptr && FValueFields[0] != nullptr) {
        auto* AsTable = dynamic_cast<TTable*>(Table);
        const bool Case = FHost->HostCaseSensitive();
        // Works like LocateCurrent, except that an unindexed TTable falls back to the TwwTable's
        // own FindValue. A TTable that is neither indexed nor a TwwTable finds nothing.
        if (FHost->HostSequentialSearch() || AsTable == nullptr)
            FFound = FHost->LocateLookupValue(FValue[0], FLookupField, false, Case, false);
        else if (FValueFields[1] != nullptr)
            FFound = FindKeyTexts(AsTable, KeyTexts(FValue[0]));
        else if (AsTable->MasterSource() != nullptr)
            FFound = FHost->FindLookupValue(FValue[0], FLookupField, false);
        else if (AsTable->IndexFieldCount() > 0)
            FFound = FindKeyTexts(AsTable, {FValue[0]});
        else if (TwwTable* WwTable = AsWwTable(Table))
            FFound = WwTable->FindValue(Table, FValue[0], FLookupField, 0, Case);
    }
    // The host hears success when a record was found or when its text is empty.
    const std::string Typed = FHost->HostText();
    FHost->HostSearchDone(FFound || Typed.empty(), Typed);
    FDisplayValue = Text;
    // When the key is the display field, the key copies the text. When a record was found, the key
    // is read from it. Otherwise both texts are cleared.
    if (FValueFields[0] == FDisplayField)
        FValue[0] = FDisplayValue;
    else if (FFound && FValueFields[0] != nullptr)
        FValue[0] = FValueFields[0]->AsString();
    else {
        FDisplayValue.clear();
        FValue[0].clear();
    }
}

// An unbound list is always editable; a bound one only while its field link is editing.
bool TwwDBLookupList::CanEdit()
{
    return FFieldLink->DataSource() == nullptr || FFieldLink->Editing();
}

// When editable, takes the lookup table's current record as the choice: it marks an editing link
// modified and copies the display and key texts from the record. OnClick fires either way.
void TwwDBLookupList::RecordChosen()
{
    if (CanEdit() && !FHost->HostReadOnly() && FDisplayField != nullptr) {
        if (FFieldLink->Editing())
            FFieldLink->Modified();
        FDisplayValue = FDisplayField->AsString();
        FValue[0] = FValueFields[0] == FDisplayField || FValueFields[0] == nullptr
                        ? FDisplayValue
                        : FValueFields[0]->AsString();
        for (int I = 1; I < 3; ++I)
            if (FValueFields[I] != nullptr)
                FValue[I] = FValueFields[I]->AsString();
    }
    if (OnClick)
        OnClick(this);
}

// Geometry and data.

void TwwDBLookupList::Scroll(int Distance)
{
    // A hidden list does not scroll.
    if (!Visible())
        return;
    // The remembered row moves with the scroll. Row 2 scrolled by 1 becomes 1; scrolled by 3 it
    // becomes -1 and is forgotten, as is any row past the buffered record count.
    if (FSelectedRow >= 0) {
        FSelectedRow -= Distance;
        if (FSelectedRow < 0 || FSelectedRow >= DataLink()->RecordCount())
            FSelectedRow = -1;
    }
    TwwCustomDBGrid::Scroll(Distance);
}

// A data row is highlighted when its record's value fields all match FValue. While the mouse or a
// key is choosing in an editable list, only the current row is highlighted. The matching row is
// remembered in FSelectedRow.
bool TwwDBLookupList::IsHighlightedCell(int ACol, int ARow, TGridDrawState State,
                                        const std::string& Text)
{
    (void)ACol;
    (void)State;
    (void)Text;
    if (!DataLink()->Active() || FValueFields[0] == nullptr || ARow < TitleRows())
        return false;
    const int DataRow = ARow - TitleRows();
    if (CanEdit() && (FGridState == gsSelecting || FInKeyDown)) {
        if (ARow != Row())
            return false;
        FSelectedRow = DataRow;
        return true;
    }
    // The buffered record is switched to the drawn row for the comparison and restored afterwards,
    // even when reading a field throws.
    const int Saved = DataLink()->ActiveRecord();
    bool Result = false;
    try {
        DataLink()->SetActiveRecord(DataRow);
        Result = FValue[0] == FValueFields[0]->AsString();
        for (int I = 1; I < 3 && Result; ++I)
            if (FValueFields[I] != nullptr)
                Result = FValue[I] == FValueFields[I]->AsString();
    } catch (...) {
        DataLink()->SetActiveRecord(Saved);
        throw;
    }
    DataLink()->SetActiveRecord(Saved);
    if (Result)
        FSelectedRow = DataRow;
    return Result;
}

// Maps columns for the lookup table. With UseTFields it maps every visible field, or the first
// value field alone when the table has no fields; without UseTFields the core's mapping is used.
// Any becomes true at the first field whether or not it is visible, so a table whose fields are
// all hidden maps no columns.
void TwwDBLookupList::DefineFieldMap()
{
    UpdateLookupFields(false);
    // With no key field, nothing is mapped at all.
    if (FValueFields[0] == nullptr)
        return;
    TDataSet* Table = LookupTable();
    if (!UseTFields() || Table == nullptr) {
        TwwCustomDBGrid::DefineFieldMap();
        return;
    }
    std::vector<std::string> Names;
    bool Any = false;
    for (int I = 0; I < Table->FieldCount(); ++I) {
        TField* F = Table->Fields()->Fields(I);
        Any = true;
        if (F->Visible() && DataLink()->AddMapping(F->FieldName()))
            Names.push_back(F->FieldName());
    }
    if (!Any && DataLink()->AddMapping(FValueFields[0]->FieldName()))
        Names.push_back(FValueFields[0]->FieldName());
    Columns()->Rebuild(Names);
}

// Returns a width for the last column so that the columns fill the client width, or -1 to keep its
// width. Each earlier column counts its width plus 1 for a column line. With widths 50, 40 and 30,
// client width 200 and lines on, the others take 92; 92 < 185, so the last column gets 108. A
// single column always gets the full width.
int LookupListLastColumnWidth(const std::vector<int>& Widths, int ClientWidth, bool ColLines)
{
    if (Widths.empty())
        return -1;
    int Others = 0;
    for (std::size_t I = 0; I + 1 < Widths.size(); ++I)
        Others += Widths[I] + (ColLines ? 1 : 0);
    if (Widths.size() == 1 || Others < ClientWidth - 15)
        return ClientWidth - Others;
    return -1;
}

void TwwDBLookupList::SetColumnAttributes()
{
    TwwCustomDBGrid::SetColumnAttributes();
    // With no fields mapped, the core's widths are kept.
    if (FieldCount() == 0)
        return;
    std::vector<int> Widths;
    for (int I = 0; I < ColCount(); ++I)
        Widths.push_back(ColWidths(I));
    const int Last =
        LookupListLastColumnWidth(Widths, ClientWidth(), FListOptions.Contains(loColLines));
    if (Last >= 0)
        SetColWidths(ColCount() - 1, Last);
}

// On activation the value is reset and the bound value shown again, except while the host runs its
// own search.
void TwwDBLookupList::LinkActive(bool Active)
{
    TwwCustomDBGrid::LinkActive(Active);
    if (DataLink()->Active() && !FHost->HostCustomSearchRunning()) {
        SetValue("");
        ShowBoundValue();
    }
}

// Lets the host react when a detail lookup table's master moves. Only a browsing TwwTable with a
// master, with a bound field, not loading and with no search in progress qualifies.
// FDataChangeDepth blocks re-entry from the host's DataChange and makes SetValue show the bound
// text meanwhile. The depth is restored even when DataChange throws.
void TwwDBLookupList::DataChanged()
{
    TwwCustomDBGrid::DataChanged();
    TwwTable* Table = AsWwTable(LookupTable());
    if (Table == nullptr || Table->MasterSource() == nullptr || Table->State() != dsBrowse ||
        FHost->HostBoundField() == nullptr || ComponentState().Contains(csLoading) ||
        Table->SearchInProgress() > 0 || FDataChangeDepth > 0)
        return;
    ++FDataChangeDepth;
    try {
        FValue[0].clear();
        FHost->DataChange();
    } catch (...) {
        --FDataChangeDepth;
        throw;
    }
    --FDataChangeDepth;
}

void TwwDBLookupList::Loaded()
{
    TwwCustomDBGrid::Loaded();
    // Shows the bound value after loading, because OnDataChange skips it while loading.
    ShowBoundValue();
}

void TwwDBLookupList::Notification(TComponent* AComponent, TOperation Operation)
{
    TwwCustomDBGrid::Notification(AComponent, Operation);
    // Drops the field link's source when that component is removed, so the link keeps no pointer
    // to it.
    if (Operation == opRemove && AComponent == FFieldLink->DataSource())
        FFieldLink->SetDataSource(nullptr);
}

void TwwDBLookupList::CreateWnd()
{
    TwwCustomDBGrid::CreateWnd();
    // A new window shows the bound value again, since SetValue and FindCurrent rely on a handle.
    ShowBoundValue();
}

// Ignores -1, a missing handle and rows past the grid's row count.
void TwwDBLookupList::InvalidateDataRow(int DataRow)
{
    if (DataRow >= 0 && HandleAllocated() && DataRow + TitleRows() < RowCount())
        InvalidateRow(DataRow + TitleRows());
}

void TwwDBLookupList::Paint()
{
    TwwCustomDBGrid::Paint();
    // Draws the focus rectangle across all columns of the remembered row, only while the list has
    // focus.
    if (Focused() && FSelectedRow >= 0 && ColCount() > 0) {
        const int GridRow = FSelectedRow + TitleRows();
        const TRect R = BoxRect(TGridRect{0, GridRow, ColCount() - 1, GridRow});
        Canvas()->DrawFocusRect(R);
    }
}

// Keys.

bool TwwDBLookupList::CanGridAcceptKey(Word Key, TShiftState /*Shift*/)
{
    // Filters keys for the core. Insert is always refused, and keys outside VK_PRIOR..VK_DOWN pass
    // untouched. For navigation keys, the field link enters edit and the host is marked modified.
    // Arrows are refused in a list that cannot edit, while page, home and end keys go on. Then a
    // remembered row away from the active record is moved to, and a found record is searched again
    // in display order.
    if (Key == VK_INSERT)
        return false;
    if (Key < VK_PRIOR || Key > VK_DOWN)
        return true;
    FFieldLink->Edit();
    FHost->HostSetModified(true);
    if ((Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN) && !CanEdit())
        return false;
    if (!DataLink()->Active())
        return true;
    if (FSelectedRow >= 0 && FSelectedRow != DataLink()->ActiveRecord()) {
        TDataSet* Set = DataLink()->DataSet();
        Set->MoveBy(FSelectedRow - DataLink()->ActiveRecord());
        return true;
    }
    if (FSelectedRow >= 0)
        return true;
    if (FFound) {
        FindCurrent(true);
        return true;
    }
    // With nothing remembered or found, the first record is chosen instead of acting on the key.
    // The row moves to it, OnKeyDown fires with key 0, the record is chosen, and the key is
    // refused.
    DataLink()->DataSet()->First();
    if (RowCount() > TitleRows())
        SetRow(TitleRows());
    Word None = 0;
    if (OnKeyDown)
        OnKeyDown(this, None, TShiftState{});
    InvalidateDataRow(0);
    RecordChosen();
    return false;
}

// FInKeyDown makes IsHighlightedCell highlight the current row while the core handles the key. The
// flag is also cleared when an exception is thrown.
void TwwDBLookupList::KeyDown(Word& Key, TShiftState Shift)
{
    // The core clears the keys it handled: the record is taken for the key pressed.
    const Word Pressed = Key;
    FInKeyDown = true;
    try {
        TwwCustomDBGrid::KeyDown(Key, Shift);
    } catch (...) {
        FInKeyDown = false;
        throw;
    }
    FInKeyDown = false;
    // Vertical navigation keys choose the newly reached record; left and right do not.
    switch (Pressed) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
        Invalidate();
        if (CanEdit())
            RecordChosen();
        break;
    default:
        break;
    }
}

void TwwDBLookupList::KeyPress(char& Key)
{
    TwwCustomDBGrid::KeyPress(Key);
    // Escape resets the field link and is swallowed. Any other character from 32 upward starts
    // editing.
    if (Key == 27) {
        FFieldLink->Reset();
        Key = 0;
    } else if (static_cast<unsigned char>(Key) >= 32)
        FFieldLink->Edit();
}

// Mouse.

void TwwDBLookupList::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // A click focuses the list first. If focus ends up elsewhere, the capture is released and the
    // click is dropped.
    if (!ComponentState().Contains(csDesigning) && CanFocus() && TabStop()) {
        SetFocus();
        TCustomForm* Form = GetParentForm(this);
        if (Form != nullptr && Form->ActiveControl() != this) {
            ReleaseCapture();
            return;
        }
    }
    // A double click only runs DblClick.
    if (Shift.Contains(ssDouble)) {
        DblClick();
        return;
    }
    const TGridCoord Cell = MouseCoord(X, Y);
    // A left click in a data row starts selecting: edit mode, the select timer, a repaint of the
    // old and new rows, and a dataset move by the click's offset from the active record. Clicking
    // row 5 with one title row and active record 2 moves by 2. The core's MouseDown is not called;
    // OnMouseDown fires here instead.
    if (Button == mbLeft && DataLink()->Active() && FDisplayField != nullptr &&
        Cell.Y >= TitleRows()) {
        FFieldLink->Edit();
        FGridState = gsSelecting;
        SetTimer(Handle(), SelectTimer, SelectInterval);
        InvalidateDataRow(FSelectedRow);
        InvalidateRow(Cell.Y);
        SetRow(Cell.Y);
        TDataSet* Set = DataLink()->DataSet();
        Set->MoveBy(Cell.Y - TitleRows() - DataLink()->ActiveRecord());
    }
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TwwDBLookupList::MouseMove(TShiftState Shift, int X, int Y)
{
    // While selecting, the current row follows the pointer over data rows, and the dataset follows
    // the row. TCustomControl::MouseMove is called, bypassing the core's handler.
    if (FGridState == gsSelecting && DataLink()->Active()) {
        const TGridCoord Cell = MouseCoord(X, Y);
        if (Cell.Y >= TitleRows() && Cell.Y < RowCount() && Cell.Y != Row()) {
            InvalidateRow(Row());
            SetRow(Cell.Y);
            InvalidateRow(Cell.Y);
        }
        if (Row() >= TitleRows())
            DataLink()->DataSet()->MoveBy(Row() - TitleRows() - DataLink()->ActiveRecord());
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TwwDBLookupList::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Ends selecting: the timer stops, the dataset moves to the final row, and that record is
    // chosen.
    const bool Selecting = FGridState == gsSelecting;
    if (Selecting) {
        KillTimer(Handle(), SelectTimer);
        FGridState = gsNormal;
        if (DataLink()->Active() && Row() >= TitleRows())
            DataLink()->DataSet()->MoveBy(Row() - TitleRows() - DataLink()->ActiveRecord());
        RecordChosen();
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

// Messages.

void TwwDBLookupList::WMSize(TMessage& Message)
{
    // While destroying, or while hidden and not being sized, only the default handling runs.
    // Otherwise the core resizes the grid and the last column is stretched again.
    if (ComponentState().Contains(csDestroying) || (!Visible() && !FSizing)) {
        Inherited(Message);
        return;
    }
    TwwCustomDBGrid::WMSize(Message);
    SetColumnAttributes();
}

void TwwDBLookupList::WMVScroll(TMessage& Message)
{
    // A hidden or inactive list ignores the message.
    if (!Visible() || !DataLink()->Active())
        return;
    TDataSet* Set = DataLink()->DataSet();
    switch (LoWord(Message.WParam)) {
    case SB_LINEUP:
        // Line up moves to the record just before the first buffered one: with active record 3 it
        // moves by -4.
        Set->MoveBy(-(DataLink()->ActiveRecord() + 1));
        return;
    case SB_LINEDOWN:
        // Line down moves one past the last buffered record: with 10 buffered records and active
        // record 3 it moves by 7.
        Set->MoveBy(DataLink()->RecordCount() - DataLink()->ActiveRecord());
        return;
    case SB_THUMBPOSITION:
        // A thumb drag forgets the remembered row before the core scrolls.
        if (FSelectedRow >= 0) {
            InvalidateDataRow(FSelectedRow);
            FSelectedRow = -1;
        }
        break;
    default:
        break;
    }
    TwwCustomDBGrid::WMVScroll(Message);
}

void TwwDBLookupList::CMEnter(TMessage& Message)
{
    TwwCustomDBGrid::CMEnter(Message);
    InvalidateDataRow(FSelectedRow);
}

void TwwDBLookupList::CMExit(TMessage& Message)
{
    // A failed update keeps focus on the list and rethrows, skipping the core's exit handling.
    try {
        FFieldLink->UpdateRecord();
    } catch (...) {
        SetFocus();
        throw;
    }
    TwwCustomDBGrid::CMExit(Message);
    InvalidateDataRow(FSelectedRow);
}

const TMessageMap& TwwDBLookupList::ClassMessageMap()
{
    // Handlers for size, vertical scroll, enter and exit. Other messages fall through to the
    // core's map, which is linked below.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwDBLookupList::WMSize>(WM_SIZE),
        OnMessage<&TwwDBLookupList::WMVScroll>(WM_VSCROLL),
        OnMessage<&TwwDBLookupList::CMEnter>(CM_ENTER),
        OnMessage<&TwwDBLookupList::CMExit>(CM_EXIT),
    });
    static constexpr TMessageMap Map{Handlers, &TwwCustomDBGrid::ClassMessageMap};
    return Map;
}
