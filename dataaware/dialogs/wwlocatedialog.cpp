/*
 * Runs the locate form over the source's active dataset. It fills the form from the stored
 * settings, shows it modally, and then reads the user's choices back whatever the outcome. The
 * form reaches this dialog through DlgComponent and calls DoInitDialog while it is being shown.
 */
#include "dataaware/dialogs/wwlocatedialog.h"

#include "dataaware/base/wwstr.h"
#include "dataaware/dialogs/wwlocatedlg.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"

#include <memory>

TwwLocateDialog::TwwLocateDialog(TComponent* AOwner)
    : TwwCustomDialog(AOwner), FDataLink(std::make_unique<TDataLink>())
{
    PublishLocateDialog();
}

TwwLocateDialog::~TwwLocateDialog()
{
    FDataLink->SetDataSource(nullptr);
}

TDataSource* TwwLocateDialog::DataSource() const
{
    return FDataLink->DataSource();
}

// The reference's callback in the header calls SetDataSource(nullptr), which detaches the link
// when the source goes away.
void TwwLocateDialog::SetDataSource(TDataSource* Value)
{
    FDataSourceRef = Value;
    FDataLink->SetDataSource(Value);
}

TDataSet* TwwLocateDialog::GetPrimaryDataSet()
{
    return DataSource() != nullptr ? DataSource()->DataSet() : nullptr;
}

void TwwLocateDialog::DoInitDialog()
{
    if (OnInitDialog)
        OnInitDialog(FForm);
}

bool TwwLocateDialog::Execute()
{
    // The form is built before the dataset check; the unique_ptr frees it on the early return.
    auto Form = std::make_unique<TwwLocateDlg>(Application);
    TDataSet* DataSet = GetPrimaryDataSet();
    if (DataSet == nullptr || !DataSet->Active()) {
        MessageDlg("DataSource does not reference an active DataSet", mtError, {mbOK}, 0);
        return false;
    }
    Form->DlgComponent = this;
    Form->DataSet = DataSet;
    // The form's combo starts sorted, so field-number order needs it unsorted before the labels
    // are added.
    if (FSortFields == fsSortByFieldNo)
        Form->FieldNameComboBox->SetSorted(false);
    Form->FirstButton->SetDefault(FDefaultButton == dbFindFirst);
    Form->NextButton->SetDefault(FDefaultButton == dbFindNext);
    for (const std::string& Label : LocateFieldLabels(DataSet, FFieldSelection == fsVisibleFields))
        Form->FieldNameComboBox->Items()->Add(Label);
    // A stored SearchField restores the last value and selects that field's label. An empty or
    // unknown name clears the value instead.
    if (TField* Field = FSearchField.empty() ? nullptr : DataSet->FindField(FSearchField)) {
        Form->SearchValue->SetText(FFieldValue);
        const std::string Label = wwstr::ReplaceCharacter(Field->DisplayLabel(), '~', ' ');
        Form->FieldNameComboBox->SetItemIndex(Form->FieldNameComboBox->Items()->IndexOf(Label));
    } else {
        Form->SearchValue->SetText("");
    }
    Form->CaseSensitiveCheckBox->SetChecked(FCaseSensitive);
    Form->SetMatchType(FMatchType);
    Form->SetCaption(FCaption);

    // Set before ShowModal so OnInitDialog, reached from the form's OnShow, gets the form. It is
    // also cleared when ShowModal throws.
    FForm = Form.get();
    bool Result = false;
    try {
        Result = Form->ShowModal() == mrOk;
    } catch (...) {
        FForm = nullptr;
        throw;
    }
    FForm = nullptr;
    // Read back even after Cancel, so the next run opens with the last field, match type, case
    // setting and value.
    FMatchType = Form->ChosenMatchType();
    FCaseSensitive = Form->CaseSensitiveCheckBox->Checked();
    FFieldValue = Form->SearchValue->Text();
    FSearchField = Form->ChosenFieldName();
    return Result;
}
