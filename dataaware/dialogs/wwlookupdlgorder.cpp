// The lookup form's order: the fields of the dataset's current order moved to the grid's left
// and the first of them made the search box's field.
#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwfieldlists.h"
#include "dataaware/base/wwpropbyname.h"
#include "dataaware/dialogs/wwincrementalsearch.h"
#include "dataaware/dialogs/wwkeycomboindexes.h"
#include "dataaware/dialogs/wwlookupdlg.h"
#include "dataaware/dialogs/wwtempkeycombo.h"
#include "dataaware/grid/wwdbgrid.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/indexdefs.h"
#include "platform/db/table.h"

#include <vector>

namespace {

// This test picks datasets ordered by a field name rather than by an index definition: client
// datasets, those the key combo treats as field-name indexed, and any dataset without an IndexDefs
// property.
bool OrderedByFieldName(TDataSet* DataSet)
{
    return wwcommon::InheritsFromClassName(DataSet, "TClientDataSet") ||
           wwkeycombo::UsesFieldNameIndexes(DataSet) ||
           wwpropbyname::FindProp(DataSet, "IndexDefs") == nullptr;
}

// The fields of the dataset's current order.
std::vector<TField*> OrderFields(TDataSet* DataSet, const std::string& ComboText)
{
    // Sources are tried in turn. A TTable gives its own index fields. Field-name ordering gives
    // the one field whose display label matches the combo text. Otherwise the ';'-separated fields
    // of the IndexDefs entry named by IndexName are used. Names that match no field are dropped,
    // so the result may be empty.
    std::vector<TField*> Fields;
    if (auto* Table = dynamic_cast<TTable*>(DataSet)) {
        for (int I = 0; I < Table->IndexFieldCount(); ++I)
            Fields.push_back(Table->IndexFields(I));
        return Fields;
    }
    if (OrderedByFieldName(DataSet)) {
        const std::string Name = wwcommon::FindFieldByDisplayLabel(DataSet, ComboText);
        if (TField* F = Name.empty() ? nullptr : DataSet->FindField(Name))
            Fields.push_back(F);
        return Fields;
    }
    auto* Defs = dynamic_cast<TIndexDefs*>(wwpropbyname::ReadObjectProp(DataSet, "IndexDefs"));
    const std::string IndexName = wwpropbyname::ReadStringProp(DataSet, "IndexName");
    if (TIndexDef* Def = Defs != nullptr ? Defs->Find(IndexName) : nullptr)
        for (const std::string& Name : wwcommon::SplitFieldLine(Def->Fields(), ';'))
            if (TField* F = DataSet->FindField(Name))
                Fields.push_back(F);
    return Fields;
}

bool TableWithIndexFields(TDataSet* DataSet)
{
    auto* Table = dynamic_cast<TTable*>(DataSet);
    // Only an open table with index fields counts. In that case the search field comes from the
    // index order, not from the first grid column.
    return Table != nullptr && Table->Active() && Table->IndexFieldCount() > 0;
}

} // namespace

void TwwLookupDlg::ApplyIndexOrder()
{
    if (DataSet == nullptr || !DataSet->Active())
        return;
    // The first grid column is picked first, so a dataset with no order keeps it. With an order,
    // the search field is cleared and then taken from the order. If the order yields no usable
    // field, it stays empty.
    SearchFirstGridField();
    const bool HasOrder = wwcommon::InheritsFromClassName(DataSet, "TTable") ||
                          wwcommon::InheritsFromClassName(DataSet, "TClientDataSet") ||
                          wwpropbyname::FindProp(DataSet, "IndexDefs") != nullptr ||
                          wwkeycombo::UsesFieldNameIndexes(DataSet);
    if (!HasOrder)
        return;
    wwIncrementalSearch1->SetSearchField("");
    ApplyOrderFields(OrderFields(DataSet, wwKeyCombo1->Text()));
}

void TwwLookupDlg::SearchFirstGridField()
{
    if (DataSet == nullptr || !DataSet->Active())
        return;
    // This applies only without UseTFields and without table index fields. With UseTFields,
    // ApplyOrderFields picks the field.
    if (!wwDBGrid1->UseTFields() && !TableWithIndexFields(DataSet) && wwDBGrid1->FieldCount() > 0)
        if (TField* First = wwDBGrid1->Field(0))
            wwIncrementalSearch1->SetSearchField(First->FieldName());
}

// A moved column can put another field first; without an index order that field is searched.
void TwwLookupDlg::wwDBGrid1ColumnMoved(TObject*, int, int)
{
    SearchFirstGridField();
}

void TwwLookupDlg::ApplyOrderFields(const std::vector<TField*>& Fields)
{
    // opDisableReorderColumns only stops columns moving; the first order field still becomes the
    // search field.
    const bool Reorder = !DlgOptions.Contains(opDisableReorderColumns);
    // Controls stay disabled across the reordering. The catch re-enables them before rethrowing,
    // so each DisableControls is paired with an EnableControls.
    DataSet->DisableControls();
    try {
        if (wwDBGrid1->UseTFields()) {
            if (!Fields.empty())
                wwcommon::ApplySelectedFieldsToDataSet(DataSet, wwDBGrid1->Selected());
            int Next = 0;
            // Hidden fields are skipped and take no place. For example, order fields A (visible),
            // B (hidden) and C (visible) put A at index 0 and C at 1, and A becomes the search
            // field.
            for (TField* F : Fields) {
                if (!F->Visible())
                    continue;
                if (Reorder)
                    F->SetIndex(Next);
                if (Next == 0)
                    wwIncrementalSearch1->SetSearchField(F->FieldName());
                ++Next;
            }
        } else {
            TStringList* Lines = wwDBGrid1->Selected();
            bool First = true;
            // The target place is the field's position in the order, and fields without a column
            // still count. For example, with order (X, Y) where X has no column, Y's line moves to
            // 1, not 0, yet Y is searched because it is the first field found. No move happens
            // when the place is past the end of the list.
            for (std::size_t Place = 0; Place < Fields.size(); ++Place) {
                TField* F = Fields[Place];
                int Line = -1;
                if (!wwcommon::FindColumnLine(Lines, F->FieldName(), Line))
                    continue;
                const int To = static_cast<int>(Place);
                if (Reorder && Line != To && To < Lines->Count())
                    Lines->Move(Line, To);
                if (First)
                    wwIncrementalSearch1->SetSearchField(F->FieldName());
                First = false;
            }
            // The moved selected lines reach the grid's columns only through this call.
            wwDBGrid1->ApplySelected();
        }
    } catch (...) {
        DataSet->EnableControls();
        throw;
    }
    DataSet->EnableControls();
}
