// ExecuteLookupDialog: the lookup form made, given its columns, per-field lists, grid settings
// and the caller's handlers, shown modally, and freed.
#include "dataaware/base/wwcommon_owners.h"
#include "dataaware/base/wwcommon_props.h"
#include "dataaware/base/wwdatasource.h"
#include "dataaware/base/wwfieldlists.h"
#include "dataaware/dialogs/wwincrementalsearch.h"
#include "dataaware/dialogs/wwlookupdlg.h"
#include "dataaware/grid/wwdbgrid.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/buttons.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"

#include <memory>

namespace {

// Every visible field: name, width, label and "F".
void AllVisibleFields(TDataSet* DataSet, TStrings* Lines)
{
    // The list is emptied before the check, so a missing or closed dataset leaves no selected
    // columns once the message has been shown.
    Lines->Clear();
    if (DataSet == nullptr || !DataSet->Active()) {
        MessageDlg("DataSet for this component must be active.", mtInformation, {mbOK}, 0);
        return;
    }
    for (int I = 0; I < DataSet->FieldCount(); ++I) {
        TField* Field = DataSet->Fields()->Fields(I);
        // Hidden fields are skipped. Each line is tab-separated; a visible field "Name" of width
        // 20 labelled "Customer" gives "Name\t20\tCustomer\tF".
        if (Field->Visible())
            Lines->Add(Field->FieldName() + "\t" + std::to_string(Field->DisplayWidth()) + "\t" +
                       Field->DisplayLabel() + "\tF");
    }
}

void CopyLines(TStrings* From, TStrings* To)
{
    // A null list on either side makes this a no-op, so the grid keeps its own lists.
    if (From != nullptr && To != nullptr)
        To->Assign(From);
}

} // namespace

bool ExecuteLookupDialog(TCustomForm* Parent, TComponent* Caller,
                         const TwwLookupDlgSettings& Settings, TDataSet* DataSet)
{
    // The form has Application as its owner and is also held by this unique_ptr, which deletes it
    // when the function returns or throws.
    auto Form = std::make_unique<TwwLookupDlg>(Application);
    Form->SetCaption(Settings.Caption);
    if (Parent != nullptr && Parent->FormStyle() == fsStayOnTop)
        Form->SetFormStyle(fsStayOnTop);
    TwwDBGrid* Grid = Form->wwDBGrid1;

    // A non-empty caller list is used as given. Otherwise the dataset's visible fields, in field
    // order, become the columns.
    if (Settings.Selected != nullptr && Settings.Selected->Count() > 0) {
        Grid->SetSelected(Settings.Selected);
    } else {
        TStringList Lines;
        AllVisibleFields(DataSet, &Lines);
        Grid->SetSelected(&Lines);
    }

    // Picture masks and control types are read from the owner that the helpers resolve from the
    // caller and the dataset, then copied into the grid's editing lists. Without a caller, the
    // grid keeps its own lists.
    if (Caller != nullptr) {
        CopyLines(
            wwcommon::ReadPictureMasksProperty(wwcommon::ResolvePictureMaskOwner(Caller, DataSet)),
            Grid->Editing()->PictureMasks());
        CopyLines(
            wwcommon::ReadControlTypeProperty(wwcommon::ResolveControlTypeOwner(Caller, DataSet)),
            Grid->Editing()->ControlType());
    }

    Grid->SetUseTFields(Settings.UseTFields);
    Grid->SetOptions(Settings.GridOptions);
    // Auto-unselect and shift-select are set only when the grid options include multi-select.
    if (Settings.GridOptions.Contains(dgMultiSelect))
        Grid->Input()->SetMultiSelectOptions({msoAutoUnselect, msoShiftSelect});
    Grid->SetColor(Settings.GridColor);
    Grid->SetTitleAlignment(Settings.TitleAlignment);
    // opFixFirstColumn freezes exactly one column; without it no column is fixed.
    Grid->SetFixedCols(Settings.Options.Contains(opFixFirstColumn) ? 1 : 0);
    // With UseTFields the selected list is applied to the dataset's fields, but only when there is
    // a list and the dataset is open.
    if (Grid->Selected()->Count() > 0 && Settings.UseTFields && DataSet != nullptr &&
        DataSet->Active())
        wwcommon::ApplySelectedFieldsToDataSet(DataSet, Grid->Selected());

    // DoShow, ApplyIndexOrder and Layout read these fields when the form shows, so they must all
    // be set before ShowModal.
    Form->DataSet = DataSet;
    Form->DlgComponent = Caller;
    Form->DlgOptions = Settings.Options;
    Form->MaxWidth = Settings.MaxWidth;
    Form->MaxHeight = Settings.MaxHeight;
    Form->wwIncrementalSearch1->SetCharCase(Settings.CharCase);
    Form->InitialSearchText = Settings.InitialText;
    Form->OnUserButton1Click = Settings.OnUserButton1Click;
    Form->OnUserButton2Click = Settings.OnUserButton2Click;
    Form->OnInitDialog = Settings.OnInitDialog;
    Form->OnCloseDialog = Settings.OnCloseDialog;
    Form->OnSortChange = Settings.OnSortChange;
    Form->PictureMaskFromField = Settings.PictureMaskFromField;
    Form->UserButton1->SetCaption(Settings.UserButton1Caption);
    Form->UserButton2->SetCaption(Settings.UserButton2Caption);

    // The result is true only for an mrOk close; Cancel or any other close gives false.
    bool Result = false;
    try {
        Result = Form->ShowModal() == mrOk;
    } catch (...) {
        // DoShow attaches the caller's dataset to DataSource1. Both the throwing path and the
        // normal path detach it before the form is freed.
        Form->DataSource1->SetDataSet(nullptr);
        throw;
    }
    Form->DataSource1->SetDataSet(nullptr);
    return Result;
}
