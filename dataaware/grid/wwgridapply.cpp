// dataaware/grid/wwgridapply.cpp: the published grid's column layout applied.
#include "dataaware/grid/wwgridapply.h"

#include "dataaware/base/wwcommon_props.h"
#include "dataaware/base/wwfieldlists.h"
#include "dataaware/base/wwlookuplinks.h"
#include "dataaware/grid/wwcustomdbgrid.h"
#include "dataaware/grid/wwgridembedded.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/rtl/strings.h"

// Keeps a reference to the grid, so the grid must outlive this object.
TwwGridApply::TwwGridApply(TwwCustomDBGrid& Grid) : FGrid(Grid) {}

void TwwGridApply::ApplyLayout()
{
    TDataSource* Source = FGrid.DataSource();
    // While a layout is being applied, a nested call returns at once.
    if (FApplying || FGrid.Selected() == nullptr || Source == nullptr ||
        Source->DataSet() == nullptr)
        return;
    TDataSet* Set = Source->DataSet();
    if (FGrid.Options().Contains(dgProportionalColResize))
        FGrid.LayoutChanged();
    // Linked controls are held off while the fields are reordered. Both the success path and the
    // failure path enable them again.
    Set->DisableControls();
    // The fields and columns are laid out anew: the current cell's control is found again.
    FGrid.Editing()->ClearActiveControl();
    FApplying = true;
    try {
        // When the grid's control info lives on the dataset, entries for fields the dataset no
        // longer has are removed from its lookup and control-type properties.
        if (FGrid.Editing()->ControlInfoInDataset())
            wwcommon::RemoveMissingFieldEntries(Set, wwcommon::ReadLookupFieldsProperty(Set),
                                                wwcommon::ReadLookupLinksProperty(Set),
                                                wwcommon::ReadControlTypeProperty(Set));
        const bool Designing = FGrid.ComponentState().Contains(csDesigning);
        if (FGrid.Selected()->Count() > 0) {
            // At run time calculated fields keep the dataset's own order: applying the lines
            // would reorder the fields under their calculation.
            bool Calculated = false;
            // The scan stops at the first calculated field.
            for (int I = 0; I < Set->FieldCount() && !Calculated; ++I)
                Calculated = Set->Fields()->Fields(I)->Calculated();
            if (Designing || !Calculated)
                FGrid.ApplySelected();
        }
        // At design time with UseTFields, Selected is rebuilt from the dataset's fields as they
        // now stand.
        if (Designing && FGrid.UseTFields())
            wwcommon::BuildSelectedFieldsList(Set, FGrid.Selected());
    } catch (...) {
        // Undoes the lock and the flag before rethrowing, so a failure does not leave the dataset
        // locked. FAppliedOnce is set only after a pass that succeeds.
        Set->EnableControls();
        FApplying = false;
        throw;
    }
    Set->EnableControls();
    FApplying = false;
    FAppliedOnce = true;
}

// Selected reorders the dataset's fields only with UseTFields. Without UseTFields, or without a
// dataset, nothing happens.
void TwwGridApply::ApplySelected()
{
    if (FGrid.Selected() == nullptr)
        return;
    TDataSet* Set = FGrid.DataLink()->DataSet();
    if (FGrid.UseTFields() && Set != nullptr) {
        wwcommon::ApplySelectedFieldsToDataSet(Set, FGrid.Selected());
        if (FGrid.Selected()->Count() > 0)
            FGrid.LayoutChanged();
    }
}

void TwwGridApply::TabStopsOfControlColumns()
{
    if (!FGrid.DataLink()->Active())
        return;
    // Walks the grid columns after the indicator. The data column is the grid column minus the
    // indicator offset.
    for (int Col = FGrid.IndicatorOffset(); Col < FGrid.ColCount(); ++Col) {
        TField* Field = FGrid.ColField(Col - FGrid.IndicatorOffset());
        if (Field == nullptr || !Field->Calculated())
            continue;
        // A calculated column without a cache item gets no tab stop.
        const TwwCacheColInfoItem* Item = FGrid.Columns()->CacheItem(Col);
        if (Item == nullptr)
            continue;
        if (Item->Control != nullptr || SameText(Item->ControlType, "CheckBox") ||
            SameText(Item->ControlType, "Bitmap") || SameText(Item->ControlType, "ImageIndex"))
            FGrid.SetTabStops(Col, true);
    }
}

void TwwGridApply::HideControlOfHiddenField()
{
    TWinControl* Control = FGrid.Editing()->ActiveControl();
    TDataSet* Set = FGrid.DataLink()->DataSet();
    if (Control == nullptr || !Control->Visible() || Set == nullptr || !Set->Active())
        return;
    const std::string Name = wwgridembedded::DataFieldOf(Control);
    bool Shown = false;
    if (FGrid.UseTFields()) {
        TField* F = Set->FindField(Name);
        Shown = F != nullptr && F->Visible();
    } else {
        for (int I = 0; I < FGrid.Selected()->Count() && !Shown; ++I) {
            const std::string& Line = FGrid.Selected()->Strings(I);
            // Each Selected line's field name runs up to its first tab, and a line without a tab
            // is all name. The comparison ignores case.
            Shown = SameText(Line.substr(0, Line.find('\t')), Name);
        }
    }
    if (!Shown)
        FGrid.HideCellControl();
}
