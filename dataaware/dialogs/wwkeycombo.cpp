/*
 * A drop-down list of a dataset's indexes that reorders the dataset when the user picks one. Its
 * data link calls RefreshIndexList when the dataset becomes active and DataSetChanged on changes.
 * Refresh builds the entries through the wwkeycombo helpers and selects the current index, while
 * Change leads to SwitchIndex, which sets IndexName or IndexFieldNames. The scoped flags
 * FRefreshing and FIndexSwitching keep a selection made by code from switching the index, and an
 * index switch from refreshing the selection while it runs.
 */
#include "dataaware/dialogs/wwkeycombo.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwcommon_props.h"
#include "dataaware/base/wwfieldlists.h"
#include "dataaware/base/wwindexsearch.h"
#include "dataaware/base/wwpropbyname.h"
#include "dataaware/dialogs/wwkeycomboindexes.h"
#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/db/dbdataset.h"
#include "platform/db/field.h"
#include "platform/db/indexdefs.h"
#include "platform/db/table.h"
#include "platform/rtl/flagscope.h"
#include "platform/rtl/properties.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"

namespace {

// The same warning is shown by Refresh and by SwitchIndex, and both then stop.
constexpr const char* QueryTableMessage =
    "TwwKeyCombo: DataSet cannot be a TwwTable using a Query.";

TIndexDefs* IndexDefsOf(TDataSet* DataSet)
{
    if (auto* Table = dynamic_cast<TTable*>(DataSet))
        return Table->IndexDefs();
    // Other datasets give their published IndexDefs property, or nullptr when it is missing or is
    // not a TIndexDefs.
    return dynamic_cast<TIndexDefs*>(wwpropbyname::ReadObjectProp(DataSet, "IndexDefs"));
}

bool IsQueryTable(TDataSet* DataSet)
{
    return dynamic_cast<TTable*>(DataSet) != nullptr && wwcommon::TableUsesQueryText(DataSet);
}

std::string WithoutDesc(const std::string& Entry)
{
    // Only a longer entry loses the suffix: "Name - Desc" becomes "Name", while " - Desc" alone
    // stays as it is.
    static const std::string Suffix = " - Desc";
    if (Entry.size() > Suffix.size() &&
        Entry.compare(Entry.size() - Suffix.size(), Suffix.size(), Suffix) == 0)
        return Entry.substr(0, Entry.size() - Suffix.size());
    return Entry;
}

} // namespace

void TwwKeyDataLink::ActiveChanged()
{
    // The list is rebuilt only when the link becomes active; deactivation leaves it as it was.
    if (Active())
        FCombo->RefreshIndexList(nullptr);
}

void TwwKeyDataLink::DataSetChanged()
{
    FCombo->DataSetChanged();
}

TwwKeyCombo::TwwKeyCombo(TComponent* AOwner)
    : TwwDBCustomComboBox(AOwner), FDataLink(std::make_unique<TwwKeyDataLink>(this))
{
    PublishKeyCombo();
    SetStyle(csDropDownList);
}

TwwKeyCombo::~TwwKeyCombo()
{
    // The link leaves its data source first, so the source no longer refers to it while the combo
    // is destroyed.
    FDataLink->SetDataSource(nullptr);
}

bool TwwKeyCombo::UsesFieldNameIndexes(TDataSet* DataSet)
{
    return wwkeycombo::UsesFieldNameIndexes(DataSet);
}

void TwwKeyCombo::SetDataSource(TDataSource* Value)
{
    TDataSet* DataSet = Value != nullptr ? Value->DataSet() : nullptr;
    // A dataset with no index information is refused with a warning, and the current data source
    // stays unchanged.
    if (DataSet != nullptr && !wwcommon::InheritsFromClassName(DataSet, "TTable") &&
        !UsesFieldNameIndexes(DataSet) && wwpropbyname::FindProp(DataSet, "IndexDefs") == nullptr) {
        MessageDlg("DataSource must point to a dataset containing index information.", mtWarning,
                   {mbOK}, 0);
        return;
    }
    FDataSourceRef = Value;
    FDataLink->SetDataSource(Value);
    if (FDataLink->Active())
        RefreshIndexList(nullptr);
}

void TwwKeyCombo::SetShowAllIndexes(bool Value)
{
    FShowAllIndexes = Value;
    if (DataSource() != nullptr)
        RefreshIndexList(nullptr);
}

void TwwKeyCombo::RefreshIndexList(TwwCustomDBGrid* Grid)
{
    Refresh(Grid, false);
}

void TwwKeyCombo::RefreshIndexSelection()
{
    Refresh(nullptr, true);
}

void TwwKeyCombo::Refresh(TwwCustomDBGrid* Grid, bool KeepList)
{
    TDataSet* DataSet = FDataLink->DataSet();
    if (DataSet == nullptr)
        return;
    // Without a grid a field counts as shown when it is visible; with a grid, when it is in the
    // grid's selected columns.
    const wwkeycombo::TFieldShown Shown = [Grid](TField* Field) {
        if (Grid == nullptr)
            return Field->Visible();
        int Index = 0;
        return wwcommon::FindColumnLine(Grid->Selected(), Field->FieldName(), Index);
    };
    TIndexDefs* Defs = nullptr;
    if (auto* Table = dynamic_cast<TTable*>(DataSet)) {
        if (IsQueryTable(Table)) {
            MessageDlg(QueryTableMessage, mtWarning, {mbOK}, 0);
            return;
        }
        Defs = Table->IndexDefs();
    } else if (UsesFieldNameIndexes(DataSet)) {
        const wwkeycombo::TwwKeyEntries Entries =
            wwkeycombo::FieldNameEntries(DataSet, FShowAllIndexes, Shown);
        if (!KeepList)
            ShowEntries(Entries.Entries, false);
        SelectEntry(Entries.Current, Entries.HasCurrent);
        return;
    } else {
        Defs = IndexDefsOf(DataSet);
        if (Defs == nullptr)
            return;
    }
    // A detail dataset's order follows its master.
    if (wwcommon::ReadMasterSourceProperty(DataSet) != nullptr)
        return;
    // A kept list survives only if every item, without " - Desc", still names a field by display
    // label, or when all indexes are shown; one miss forces a definition update and a rebuild. An
    // empty list is always kept.
    bool Keep = KeepList;
    for (int I = 0; Keep && I < Items()->Count(); ++I)
        Keep = FShowAllIndexes ||
               !wwcommon::FindFieldByDisplayLabel(DataSet, WithoutDesc(Items()->Get(I))).empty();
    if (!Keep)
        Defs->Update();
    const wwkeycombo::TwwKeyEntries Entries =
        wwkeycombo::IndexEntries(DataSet, Defs, FShowAllIndexes, FPrimaryKeyName, Shown);
    if (!Keep)
        ShowEntries(Entries.Entries, false);
    SelectEntry(Entries.Current, Entries.HasCurrent);
}

void TwwKeyCombo::ShowEntries(const std::vector<std::string>& Entries, bool KeepList)
{
    if (KeepList)
        return;
    // FRefreshing is held while items are replaced, so Change does not switch the index.
    TFlagScope Refreshing(FRefreshing);
    Items()->BeginUpdate();
    Items()->Clear();
    for (const std::string& Entry : Entries)
        Items()->Add(Entry);
    Items()->EndUpdate();
}

void TwwKeyCombo::SelectEntry(const std::string& Entry, bool HasEntry)
{
    // A missing entry gives -1 and clears the selection; an unchanged index returns early without
    // touching ItemIndex.
    const int Index = HasEntry ? wwcommon::IndexOfTextIgnoringCase(Items(), Entry) : -1;
    if (Index == ItemIndex())
        return;
    TFlagScope Refreshing(FRefreshing);
    SetItemIndex(Index);
}

void TwwKeyCombo::DataSetChanged()
{
    // Only in browse state, and never while this combo is switching the index itself.
    if (!FIndexSwitching && HandleAllocated() && DataSource() != nullptr &&
        DataSource()->State() == dsBrowse)
        RefreshIndexSelection();
}

void TwwKeyCombo::DropDown()
{
    SetShowMatchText(true);
    TwwDBCustomComboBox::DropDown();
}

void TwwKeyCombo::CloseUp(bool Accept)
{
    TwwDBCustomComboBox::CloseUp(Accept);
    SetShowMatchText(false);
    // A drop-down-list combo hides its caret after closing.
    if (Style() == csDropDownList && HandleAllocated())
        HideCaret(Handle());
    if (OnCloseUp)
        OnCloseUp(this, Accept);
}

void TwwKeyCombo::Change()
{
    TDataSet* DataSet = FDataLink->DataSet();
    // Only a change the user makes on an active dataset switches the index.
    if (!FRefreshing && !FIndexSwitching && DataSet != nullptr && DataSet->Active())
        SwitchIndex();
    TwwDBCustomComboBox::Change();
}

void TwwKeyCombo::SwitchIndex()
{
    TDataSet* DataSet = FDataLink->DataSet();
    if (IsQueryTable(DataSet)) {
        MessageDlg(QueryTableMessage, mtWarning, {mbOK}, 0);
        return;
    }
    const std::string Entry = Text();
    if (UsesFieldNameIndexes(DataSet)) {
        // An empty entry leaves the order alone; otherwise the field found by that display label
        // becomes IndexFieldNames.
        if (!Entry.empty()) {
            TFlagScope Switching(FIndexSwitching);
            SetStrProp(DataSet, "IndexFieldNames",
                       wwcommon::FindFieldByDisplayLabel(DataSet, Entry));
        }
        return;
    }
    TIndexDefs* Defs = IndexDefsOf(DataSet);
    if (Defs == nullptr) {
        MessageDlg("TwwKeyCombo: Virtual DataSet does not have index information available.",
                   mtWarning, {mbOK}, 0);
        return;
    }
    {
        TFlagScope Switching(FIndexSwitching);
        if (FShowAllIndexes) {
            // The primary key's entry maps to an empty IndexName, and any other entry is used as
            // the index name.
            const std::string Name =
                Entry == wwkeycombo::IndexNameEntry("", FPrimaryKeyName) ? std::string() : Entry;
            SetStrProp(DataSet, "IndexName", Name);
        } else {
            Defs->Update();
            if (TIndexDef* Index = wwkeycombo::ChooseIndexForEntry(DataSet, Defs, Entry)) {
                // Engine datasets switch index through ChangeIndexKeepingPosition; others only set
                // IndexName.
                if (dynamic_cast<TBDEDataSet*>(DataSet) != nullptr)
                    wwcommon::ChangeIndexKeepingPosition(DataSet, Index);
                else
                    SetStrProp(DataSet, "IndexName", Index->Name());
            }
        }
    }
    // Runs after the switching scope ends, selecting the entry again by case-insensitive match.
    SelectEntry(Entry, true);
}
