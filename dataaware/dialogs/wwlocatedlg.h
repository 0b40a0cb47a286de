// dataaware/dialogs/wwlocatedlg.h: TwwLocateDlg, the locate form built in code: a value, the
// match type and case, a field, and First and Next, each telling the user when nothing more
// matches. Its texts come from TwwIntl when it shows (wwlocatedlgtexts.h).
#pragma once

#include "dataaware/base/wwlocate.h"
#include "platform/forms/form.h"

#include <string>
#include <vector>

class TButton;
class TCheckBox;
class TComboBox;
class TDataSet;
class TEdit;
class TGroupBox;
class TPanel;
class TRadioButton;
class TwwLocateDialog;

class TwwLocateDlg : public TForm {
public:
    explicit TwwLocateDlg(TComponent* AOwner);

    TGroupBox* FieldValueGroup;
    TEdit* SearchValue;
    TGroupBox* SearchTypeGroup;
    TCheckBox* CaseSensitiveCheckBox;
    TPanel* Panel1;
    TRadioButton* ExactMatchBtn;
    TRadioButton* PartialMatchStartBtn;
    TRadioButton* PartialMatchAnyBtn;
    TGroupBox* FieldsGroup;
    TComboBox* FieldNameComboBox;
    TButton* FirstButton;
    TButton* NextButton;
    TButton* CancelBtn;

    TwwLocateDialog* DlgComponent = nullptr;
    TDataSet* DataSet = nullptr;

    // The match type of the set radio button (anywhere when neither of the first two is).
    TwwLocateMatchType ChosenMatchType() const;
    void SetMatchType(TwwLocateMatchType Value);
    // The field the chosen label names (empty when none does).
    std::string ChosenFieldName() const;

    // Handlers, as the form's resource names them.
    void FormShow(TObject* Sender);
    void FindFirst(TObject* Sender);
    void FindNextBtnClick(TObject* Sender);
    void FieldNameComboBoxChange(TObject* Sender);
    void FieldNameComboBoxEnter(TObject* Sender);
    void FieldNameComboBoxExit(TObject* Sender);
    void FieldNameComboBoxKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

private:
    void Search(bool FromFirst);
};

// The labels the field list offers ("~" as a blank): every field but BLOB, graphic and byte
// fields, only the visible ones with VisibleOnly.
std::vector<std::string> LocateFieldLabels(TDataSet* DataSet, bool VisibleOnly);
// The field a label names: the first data field with that label, else the first calculated or
// lookup one; empty when none.
std::string LocateFieldFromLabel(TDataSet* DataSet, const std::string& Label);
