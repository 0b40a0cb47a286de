// dataaware/dialogs/wwfilterdlg.h: TwwFilterDlg, the filter dialog's form: the searchable fields
// on the left ("&All" or "&Searched"), the selected field's criterion by value or by range on
// the right, OK and Cancel. It edits its own copy of the criteria, which the dialog takes back
// on OK. Built in code (wwfilterdlgbuild.cpp); its texts come from TwwIntl through one table
// walked when it shows (wwfilterdlgtexts.cpp).
#pragma once

#include "dataaware/dialogs/wwfilterinfo.h"
#include "platform/forms/form.h"

#include <string>

class TButton;
class TCheckBox;
class TCustomEdit;
class TLabel;
class TListBox;
class TPageControl;
class TPanel;
class TRadioGroup;
class TTabControl;
class TTabSheet;
class TwwDBComboBox;
class TwwDBDateTimePicker;
class TwwDBEdit;
class TwwFilterDialog;

class TwwFilterDlg : public TForm {
public:
    explicit TwwFilterDlg(TwwFilterDialog* Dialog);
    ~TwwFilterDlg() override;

    TPanel* FieldListPanel;
    TPanel* FieldsLabelPanel;
    TLabel* FieldsLbl;
    TTabControl* FieldTabSet;
    TListBox* FieldsListBox;
    TPanel* FieldOrderPanel;
    TRadioGroup* FieldOrder;
    TPanel* FieldCriteriaPanel;
    TPanel* CriteriaLabelPanel;
    TLabel* FieldCriteria;
    TPageControl* SelectNotebook;
    TTabSheet* TabSheet1;
    TLabel* FieldValueLbl;
    TwwDBEdit* FilterValueEdit;
    TwwDBComboBox* FilterValueCombo;
    TButton* FilterValueClearButton;
    TRadioGroup* MatchTypeGroup;
    TPanel* Panel1;
    TCheckBox* CaseSensitive;
    TCheckBox* Nonmatching;
    TTabSheet* TabSheet2;
    TLabel* StartingRangeLbl;
    TwwDBEdit* MinValueEdit;
    TwwDBDateTimePicker* MinDateEdit;
    TButton* MinValueClearButton;
    TLabel* EndingRangeLbl;
    TwwDBEdit* MaxValueEdit;
    TwwDBDateTimePicker* MaxDateEdit;
    TButton* MaxValueClearButton;
    TPanel* ButtonPanel;
    TButton* ViewButton;
    TButton* ClearSearchButton;
    TPanel* OKCancelPanel;
    TButton* OKButton;
    TButton* CancelButton;

    TwwFilterDialog* Dialog() const { return FDialog; }
    // The form's own criteria.
    TwwFieldInfoList& Criteria() { return FCriteria; }
    bool CriteriaChanged() const { return FChanged; }
    // The field whose criterion is shown (display label), empty for none.
    std::string SelectedField() const;
    // The value control in use: the edit or the combo; the range controls: edits or pickers.
    TCustomEdit* ValueControl() const { return FValueControl; }
    TCustomEdit* MinControl() const { return FMinControl; }
    TCustomEdit* MaxControl() const { return FMaxControl; }
    bool SearchedTab() const;

    // The criterion of that display label updated, deleted when empty, or appended.
    void UpdateCriterion(const std::string& DisplayLabel, TwwFilterMatchType MatchType,
                         bool NonMatching, bool CaseSensitiveValue, const std::string& MaxValue,
                         const std::string& MinValue, const std::string& Value);
    // The list with all offered fields or only those with a criterion.
    void FillFieldList(bool SearchedOnly);
    // Leaves the current field: checks the texts and stores the criterion; false refuses.
    bool LeaveField();
    // Shows the selected field's criterion and picks its page.
    void LoadField();
    // Selects the field at Index of the list after leaving the current one; false refused.
    bool SelectField(int Index);
    // Caption and hint of every control from TwwIntl.
    void ApplyIntlTexts();

    void FieldsListBoxClick(TObject* Sender);
    void FieldTabSetChanging(TObject* Sender, bool& AllowChange);
    void FieldTabSetChange(TObject* Sender);
    void FieldOrderClick(TObject* Sender);
    void ViewButtonClick(TObject* Sender);
    void ClearSearchButtonClick(TObject* Sender);
    void ClearButtonClick(TObject* Sender);
    // The page control fills the criteria panel above the button panel, 5 pixels from it.
    void FieldCriteriaPanelResize(TObject* Sender);
    void ValueChange(TObject* Sender);
    void OKButtonClick(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

protected:
    void DoShow() override;

private:
    void BuildControls();
    void PrepareShow();
    void ChoosePage();
    TFieldType SelectedType() const;
    bool CheckTexts();
    const TwwFieldInfo* CriterionOf(const std::string& DisplayLabel) const;
    void UpdateButtons();
    void MoveSelection(int Delta);

    TwwFilterDialog* FDialog;
    TwwFieldInfoList FCriteria;
    int FCurrentIndex = -1;
    std::string FCurrentField;
    TCustomEdit* FValueControl = nullptr;
    TCustomEdit* FMinControl = nullptr;
    TCustomEdit* FMaxControl = nullptr;
    bool FChanged = false;
    bool FActivated = false;
    bool FLoading = false;
    int FTabBefore = 0;
};
