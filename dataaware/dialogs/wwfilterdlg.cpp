/*
 * Implements the filter form: a field list on two tabs (all offered fields, or only those with
 * criteria), a value page with a match type and case and non-matching checks, and a range page
 * with min and max edits or date pickers. The form works on its own copies of the dialog's
 * criteria, so Cancel leaves the dialog's list as it was. Leaving a field through the list, a tab
 * change, View or OK first checks the visible texts, then folds them into the copies with
 * UpdateCriterion; FChanged records whether anything differed. LoadField then shows the next
 * field's criterion, and ChoosePage picks its page.
 */
#include "dataaware/dialogs/wwfilterdlg.h"

#include "dataaware/base/wwfieldtests.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwintltexts.h"
#include "dataaware/dialogs/wwfilterdialog.h"
#include "dataaware/dialogs/wwfiltersqlwhere.h"
#include "dataaware/dialogs/wwfiltervalue.h"
#include "dataaware/edit/wwdbcombobox.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "dataaware/edit/wwdbedit.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/radiogroup.h"
#include "platform/stdctrls/tabcontrol.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"

namespace {

// Labels are listed with each '~' replaced by a blank, and lookups by list text compare through
// this too: "Cust~No" is listed and matched as "Cust No".
std::string Listed(const std::string& Label)
{
    std::string Result = Label;
    for (char& C : Result)
        if (C == '~')
            C = ' ';
    return Result;
}

// Match-type radio items are 0 exact, 1 start and 2 anywhere; any other index counts as start.
TwwFilterMatchType MatchOfItem(int Item)
{
    return Item == 0 ? fdMatchExact : Item == 2 ? fdMatchAny : fdMatchStart;
}

// Inverse of MatchOfItem. Anywhere falls back to item 1 when PrepareShow has deleted the third
// item, and fdMatchRange also maps to 1.
int ItemOfMatch(TwwFilterMatchType Match, int ItemCount)
{
    if (Match == fdMatchExact)
        return 0;
    if (Match == fdMatchAny && ItemCount > 2)
        return 2;
    return 1;
}

// A picker's text as a bound: the date alone, or date and time when it holds one.
std::string PickerBound(TwwDBDateTimePicker* Picker, TFieldType Type)
{
    // Blank text gives no bound, and text that does not parse is returned as typed.
    const std::string Text = Trim(Picker->Text());
    if (Text.empty())
        return {};
    TDateTime Value = 0;
    if (!TryStrToDateTime(Text, Value))
        return Text;
    // Only ftDateTime keeps a time, and only when the value has a fractional day: 2.5 (noon) goes
    // through DateTimeToStr, while 2.0 gives the date alone.
    if (Type == ftDateTime && Value != static_cast<double>(static_cast<long long>(Value)))
        return DateTimeToStr(Value);
    return DateToStr(Value);
}

} // namespace

// The field list is built first because the SelectedFields renaming below edits the dialog's
// shared FAllFields in place, not a copy.
TwwFilterDlg::TwwFilterDlg(TwwFilterDialog* Dialog) : TForm(nullptr), FDialog(Dialog)
{
    BuildControls();
    SetBorderStyle(Dialog->Options().Contains(fdSizeable) ? bsSizeable : bsDialog);
    FDialog->BuildFieldList();
    // SelectedFields lines "field;display" rename the fields they name.
    TStrings* Selected = FDialog->SelectedFields();
    // Lines without ';' are skipped. Every field whose name matches the part before the first ';'
    // takes the rest as its label, so "CustNo;Customer" relabels CustNo as Customer.
    for (int I = 0; I < Selected->Count(); ++I) {
        const std::string Line = Selected->Strings(I);
        const std::size_t Semicolon = Line.find(';');
        if (Semicolon == std::string::npos)
            continue;
        for (auto& Field : FDialog->AllFields())
            if (SameText(Field->FieldName, Line.substr(0, Semicolon)))
                Field->DisplayLabel = Line.substr(Semicolon + 1);
    }
    // A copied criterion without a label uses its field name, and a label that resolves refreshes
    // the field name.
    for (const auto& Criterion : FDialog->FieldInfo()) {
        auto Copy = std::make_unique<TwwFieldInfo>(*Criterion);
        if (Copy->DisplayLabel.empty())
            Copy->DisplayLabel = Copy->FieldName;
        const std::string Found = FDialog->FindFieldByDisplayLabel(Copy->DisplayLabel);
        if (!Found.empty())
            Copy->FieldName = Found;
        FCriteria.push_back(std::move(Copy));
    }
}

TwwFilterDlg::~TwwFilterDlg() = default;

std::string TwwFilterDlg::SelectedField() const
{
    // No selection (-1) or an index past the list gives an empty name.
    if (FCurrentIndex < 0 || FCurrentIndex >= FieldsListBox->Items()->Count())
        return {};
    return FieldsListBox->Items()->Strings(FCurrentIndex);
}

bool TwwFilterDlg::SearchedTab() const
{
    // Tab 1 is the searched tab, which lists only fields that have criteria.
    return FieldTabSet->TabIndex() == 1;
}

// Case-insensitive match by display label; the first match wins.
const TwwFieldInfo* TwwFilterDlg::CriterionOf(const std::string& DisplayLabel) const
{
    for (const auto& Criterion : FCriteria)
        if (SameText(Criterion->DisplayLabel, DisplayLabel))
            return Criterion.get();
    return nullptr;
}

// Compares the list text with each offered field's label as listed. Gives ftUnknown when nothing
// matches, including when nothing is selected.
TFieldType TwwFilterDlg::SelectedType() const
{
    const std::string Name = SelectedField();
    for (const auto& Field : FDialog->AllFields())
        if (SameText(Listed(Field->DisplayLabel), Name))
            return Field->DataType;
    return ftUnknown;
}

void TwwFilterDlg::FillFieldList(bool SearchedOnly)
{
    TStrings* Items = FieldsListBox->Items();
    Items->Clear();
    // Sorting is set before any item is added, from FieldOrder item 0. A label already listed is
    // skipped.
    FieldsListBox->SetSorted(FieldOrder->ItemIndex() == 0);
    auto Add = [&](const std::string& Label) {
        const std::string Name = Listed(Label);
        if (Items->IndexOf(Name) >= 0)
            return;
        if (SearchedOnly && CriterionOf(Name) == nullptr)
            return;
        Items->Add(Name);
    };
    TStrings* Selected = FDialog->SelectedFields();
    // With SelectedFields, only those fields are offered, in that list's order, and their types
    // are not checked; a line without ';' is taken whole as the name. Without SelectedFields,
    // every field of a searchable type is offered.
    if (Selected->Count() > 0) {
        for (int I = 0; I < Selected->Count(); ++I) {
            const std::string Line = Selected->Strings(I);
            const std::size_t Semicolon = Line.find(';');
            if (const TwwDBFieldInfo* Field =
                    FindFilterField(FDialog->AllFields(), Line.substr(0, Semicolon)))
                Add(Field->DisplayLabel);
        }
    } else {
        for (const auto& Field : FDialog->AllFields())
            if (wwcommon::IsSearchableFieldType(Field->DataType))
                Add(Field->DisplayLabel);
    }
}

// Merges one field's edited values into the copies. An all-empty entry removes an existing
// criterion, an existing criterion is overwritten only when a value differs, and a new one is
// added only when not empty. Range criteria never keep NonMatching, CaseSensitive or FilterValue,
// and value criteria drop their bounds. FChanged is set only on a real change.
void TwwFilterDlg::UpdateCriterion(const std::string& DisplayLabel, TwwFilterMatchType MatchType,
                                   bool NonMatching, bool CaseSensitiveValue,
                                   const std::string& MaxValue, const std::string& MinValue,
                                   const std::string& Value)
{
    const bool Range = MatchType == fdMatchRange;
    // A range is empty only when both bounds are, so a single bound is kept.
    const bool Empty = Range ? MinValue.empty() && MaxValue.empty() : Value.empty();
    for (auto It = FCriteria.begin(); It != FCriteria.end(); ++It) {
        TwwFieldInfo& Criterion = **It;
        if (!SameText(Criterion.DisplayLabel, DisplayLabel))
            continue;
        if (Empty) {
            // The function returns right after the erase, so the invalidated iterator is never
            // used again.
            FCriteria.erase(It);
            FChanged = true;
            return;
        }
        TwwFieldInfo Updated = Criterion;
        Updated.MatchType = MatchType;
        Updated.NonMatching = Range ? false : NonMatching;
        Updated.CaseSensitive = Range ? false : CaseSensitiveValue;
        Updated.MinValue = Range ? MinValue : std::string();
        Updated.MaxValue = Range ? MaxValue : std::string();
        Updated.FilterValue = Range ? std::string() : Value;
        // A fully built copy is compared with the stored criterion field by field, so leaving an
        // unchanged field does not mark the criteria changed.
        if (Updated.MatchType != Criterion.MatchType ||
            Updated.NonMatching != Criterion.NonMatching ||
            Updated.CaseSensitive != Criterion.CaseSensitive ||
            Updated.MinValue != Criterion.MinValue || Updated.MaxValue != Criterion.MaxValue ||
            Updated.FilterValue != Criterion.FilterValue) {
            Criterion = Updated;
            FChanged = true;
        }
        return;
    }
    if (Empty)
        return;
    auto Criterion = std::make_unique<TwwFieldInfo>();
    Criterion->DisplayLabel = DisplayLabel;
    // The field name is resolved now and stays empty when the label matches no field.
    Criterion->FieldName = FDialog->FindFieldByDisplayLabel(DisplayLabel);
    Criterion->MatchType = MatchType;
    Criterion->NonMatching = Range ? false : NonMatching;
    Criterion->CaseSensitive = Range ? false : CaseSensitiveValue;
    if (Range) {
        Criterion->MinValue = MinValue;
        Criterion->MaxValue = MaxValue;
    } else {
        Criterion->FilterValue = Value;
    }
    FCriteria.push_back(std::move(Criterion));
    FChanged = true;
}

// Checks only the visible page. On the value page, each trimmed sub-value split with the dialog's
// words must be the null word or valid for the field type; a combo with a map list is not checked.
// On the range page, each plain-edit bound is checked against the dataset's field when found,
// otherwise against the type, and date pickers are skipped.
bool TwwFilterDlg::CheckTexts()
{
    const TFieldType Type = SelectedType();
    const TwwValueWords Words = FDialog->FieldOperators()->Words();
    // On failure, Refuse shows the offending page, selects the edit's text, focuses the edit when
    // possible and returns false.
    auto Refuse = [this](TTabSheet* Page, TCustomEdit* Edit) {
        SelectNotebook->SetActivePage(Page);
        Edit->SelectAll();
        if (Edit->CanFocus())
            SetActiveControl(Edit);
        return false;
    };
    if (SelectNotebook->ActivePage() == TabSheet1) {
        const bool MappedCombo = FValueControl == FilterValueCombo && FilterValueCombo->MapList();
        if (!MappedCombo)
            for (const std::string& Part : SplitFilterValue(FValueControl->Text(), Words).Parts)
                if (!IsNullValueWord(Trim(Part), Words) &&
                    !wwcommon::IsValidTextForFieldType(Type, Trim(Part)))
                    return Refuse(TabSheet1, FValueControl);
        return true;
    }
    TDataSet* DataSet = FDialog->GetPrimaryDataSet();
    TField* Field = DataSet != nullptr
                        ? DataSet->FindField(FDialog->FindFieldByDisplayLabel(SelectedField()))
                        : nullptr;
    for (TCustomEdit* Edit : {FMinControl, FMaxControl}) {
        if (Edit == MinDateEdit || Edit == MaxDateEdit)
            continue;
        const std::string Text = Edit->Text();
        const bool Valid = Field != nullptr ? wwcommon::IsValidTextForField(Field, Text)
                                            : wwcommon::IsValidTextForFieldType(Type, Text);
        if (!Valid)
            return Refuse(TabSheet2, Edit);
    }
    return true;
}

// No selection always succeeds. A failed check returns false before anything is stored, so
// SelectField restores the old list index, and the tab change, View and OK stop.
bool TwwFilterDlg::LeaveField()
{
    const std::string Name = SelectedField();
    if (Name.empty())
        return true;
    if (!CheckTexts())
        return false;
    const TFieldType Type = SelectedType();
    if (SelectNotebook->ActivePage() == TabSheet2) {
        // A picker gives its parsed date, with a time for date-times, as the bound; a plain edit
        // gives its raw text.
        auto Bound = [Type](TCustomEdit* Edit) {
            if (auto* Picker = dynamic_cast<TwwDBDateTimePicker*>(Edit))
                return PickerBound(Picker, Type);
            return Edit->Text();
        };
        // Max comes before min, the order of UpdateCriterion's parameters.
        UpdateCriterion(Name, fdMatchRange, false, false, Bound(FMaxControl), Bound(FMinControl),
                        "");
    } else {
        UpdateCriterion(Name, MatchOfItem(MatchTypeGroup->ItemIndex()), Nonmatching->Checked(),
                        CaseSensitive->Checked(), "", "", FValueControl->Text());
    }
    ClearSearchButton->SetEnabled(!FCriteria.empty());
    return true;
}

void TwwFilterDlg::LoadField()
{
    // FLoading stays raised for the whole load, so the text changes made here do not reach
    // ValueChange and enable OK.
    FLoading = true;
    const std::string Name = SelectedField();
    const TFieldType Type = SelectedType();
    // Date and date-time fields use pickers unless fdDisableDateTimePicker is set. FMinControl and
    // FMaxControl then point at whichever pair is visible, and the rest of the form reads bounds
    // only through them.
    const bool Pickers = (Type == ftDate || Type == ftDateTime) &&
                         !FDialog->Options().Contains(fdDisableDateTimePicker);
    MinValueEdit->SetVisible(!Pickers);
    MaxValueEdit->SetVisible(!Pickers);
    MinDateEdit->SetVisible(Pickers);
    MaxDateEdit->SetVisible(Pickers);
    if (Pickers) {
        const TwwDTEditDataType Kind = Type == ftDate ? wwDTEdtDate : wwDTEdtDateTime;
        MinDateEdit->SetUnboundDataType(Kind);
        MaxDateEdit->SetUnboundDataType(Kind);
    }
    FMinControl = Pickers ? static_cast<TCustomEdit*>(MinDateEdit) : MinValueEdit;
    FMaxControl = Pickers ? static_cast<TCustomEdit*>(MaxDateEdit) : MaxValueEdit;

    const TwwFieldInfo* Criterion = CriterionOf(Name);
    if (Criterion != nullptr) {
        CaseSensitive->SetChecked(Criterion->CaseSensitive);
        Nonmatching->SetChecked(Criterion->NonMatching);
    } else {
        CaseSensitive->SetChecked(FDialog->Options().Contains(fdCaseSensitive));
        Nonmatching->SetChecked(false);
    }
    // The combo's lookup list is rebuilt only when the field changes. Only OnSelectField fills it;
    // a handler that adds nothing leaves the list empty.
    if (Name != FCurrentField) {
        FCurrentField = Name;
        FilterValueCombo->Items()->Clear();
        if (FDialog->OnSelectField) {
            std::string Mask;
            TStringList List;
            FDialog->OnSelectField(FDialog, FDialog->FindFieldByDisplayLabel(Name), Mask, &List);
            if (List.Count() > 0) {
                FilterValueCombo->SetItems(&List);
                FilterValueCombo->SetShowButton(true);
                FilterValueCombo->SetShowMatchText(true);
            }
        }
    }
    // A range criterion carries no match type for the value page, so the default is shown there.
    const TwwFilterMatchType Match = Criterion != nullptr && Criterion->MatchType != fdMatchRange
                                         ? Criterion->MatchType
                                         : FDialog->DefaultMatchType();
    MatchTypeGroup->SetItemIndex(ItemOfMatch(Match, MatchTypeGroup->Items()->Count()));
    // The combo replaces the edit only when it has items and the match is not anywhere.
    const bool UseCombo = Match != fdMatchAny && FilterValueCombo->Items()->Count() > 0;
    FValueControl = UseCombo ? static_cast<TCustomEdit*>(FilterValueCombo) : FilterValueEdit;
    FilterValueCombo->SetVisible(UseCombo);
    FilterValueEdit->SetVisible(!UseCombo);

    const bool Value = Criterion != nullptr && Criterion->MatchType != fdMatchRange;
    const bool Range = Criterion != nullptr && Criterion->MatchType == fdMatchRange;
    FValueControl->SetText(Value ? Criterion->FilterValue : std::string());
    // All four bound edits are cleared, not only the visible pair, so a hidden edit keeps no old
    // bound.
    for (TCustomEdit* Edit :
         std::initializer_list<TCustomEdit*>{MinValueEdit, MaxValueEdit, MinDateEdit, MaxDateEdit})
        Edit->SetText("");
    if (Range) {
        // A picker gets the parsed moment. A plain edit, or a bound that does not parse, gets the
        // bound as text.
        auto Put = [Pickers](TCustomEdit* Edit, const std::string& Bound) {
            TDateTime Moment = 0;
            if (Pickers && !Bound.empty() && TryStrToDateTime(Bound, Moment))
                static_cast<TwwDBDateTimePicker*>(Edit)->SetDateTime(Moment);
            else
                Edit->SetText(Bound);
        };
        Put(FMinControl, Criterion->MinValue);
        Put(FMaxControl, Criterion->MaxValue);
    }
    FLoading = false;
    // This runs after FLoading drops, so the clear buttons reflect the loaded texts.
    UpdateButtons();
}

// Without the value and range tabs, DefaultFilterBy alone decides. Otherwise an existing criterion
// decides by its match type, then a non-smart default, then the field type: numeric, date and
// date-time types get the range page, time only under fdByQueryModify, and all others the value
// page. For example, an ftInteger field without a criterion under fdSmartFilter opens TabSheet2.
void TwwFilterDlg::ChoosePage()
{
    const TwwDefaultFilterBy By = FDialog->DefaultFilterBy();
    bool RangePage;
    const TwwFieldInfo* Criterion = CriterionOf(SelectedField());
    if (!FDialog->Options().Contains(fdShowValueRangeTab)) {
        RangePage = By == fdFilterByRange;
    } else if (Criterion != nullptr) {
        RangePage = Criterion->MatchType == fdMatchRange;
    } else if (By != fdSmartFilter) {
        RangePage = By == fdFilterByRange;
    } else {
        const TFieldType Type = SelectedType();
        switch (Type) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftFloat:
        case ftCurrency:
        case ftBCD:
        case ftDate:
        case ftDateTime:
        case ftAutoInc:
        case ftLargeint:
            RangePage = true;
            break;
        case ftTime:
            RangePage = FDialog->FilterMethod() == fdByQueryModify;
            break;
        default:
            RangePage = false;
            break;
        }
    }
    SelectNotebook->SetActivePage(RangePage ? TabSheet2 : TabSheet1);
}

bool TwwFilterDlg::SelectField(int Index)
{
    // Selecting the same index does nothing. After a failed leave, the list box is set back so the
    // highlight shows the field still being edited.
    if (Index == FCurrentIndex)
        return true;
    if (!LeaveField()) {
        FieldsListBox->SetItemIndex(FCurrentIndex);
        return false;
    }
    FCurrentIndex = Index;
    FieldsListBox->SetItemIndex(Index);
    LoadField();
    ChoosePage();
    return true;
}

void TwwFilterDlg::UpdateButtons()
{
    // A null control counts as empty.
    auto HasText = [](TCustomEdit* Edit) { return Edit != nullptr && !Edit->Text().empty(); };
    FilterValueClearButton->SetEnabled(HasText(FValueControl));
    MinValueClearButton->SetEnabled(HasText(FMinControl));
    MaxValueClearButton->SetEnabled(HasText(FMaxControl));
    ClearSearchButton->SetEnabled(!FCriteria.empty() || HasText(FValueControl) ||
                                  HasText(FMinControl) || HasText(FMaxControl));
}

void TwwFilterDlg::PrepareShow()
{
    const TwwFilterDialogOptions Options = FDialog->Options();
    const TwwFilterPropertyOptions* Property = FDialog->FilterPropertyOptions();
    // FilterProp is true for fdByFilter when the dataset filter type is not fdUseOnFilter.
    const bool FilterProp =
        FDialog->FilterMethod() == fdByFilter && Property->DatasetFilterType() != fdUseOnFilter;
    if (!Options.Contains(fdShowOKCancel)) {
        OKCancelPanel->Hide();
        // The form narrows by the width of the hidden panel.
        SetClientWidth(ClientWidth() - OKCancelPanel->Width());
    }
    // Item 2 (anywhere) is removed on request, or when the Filter property is used without like;
    // after that, ItemOfMatch maps anywhere to item 1.
    if (Options.Contains(fdHidePartialAnywhere) ||
        (FDialog->FilterMethod() == fdByFilter &&
         Property->DatasetFilterType() == fdUseFilterProp && !Property->UseLikeOperator())) {
        MatchTypeGroup->Items()->Delete(2);
        MatchTypeGroup->SetHeight(MatchTypeGroup->Height() - 10);
    }
    FieldOrderPanel->SetVisible(Options.Contains(fdShowFieldOrder));
    if (!Options.Contains(fdShowViewSummary)) {
        ViewButton->Hide();
        ClearSearchButton->SetLeft(ViewButton->Left());
    }
    TabSheet1->SetTabVisible(Options.Contains(fdShowValueRangeTab));
    TabSheet2->SetTabVisible(Options.Contains(fdShowValueRangeTab));
    // Case sensitivity is hidden for the Filter text route unless like with an upper keyword is
    // available.
    CaseSensitive->SetVisible(
        Options.Contains(fdShowCaseSensitive) &&
        !(FilterProp && !(Property->UseLikeOperator() && Property->LikeSupportsUpperKeyword())));
    Nonmatching->SetVisible(Options.Contains(fdShowNonMatching));
    // The check panel is sized for one box (26) or two (41). When only Nonmatching shows, it moves
    // up into CaseSensitive's place.
    const int Boxes = (CaseSensitive->Visible() ? 1 : 0) + (Nonmatching->Visible() ? 1 : 0);
    if (Boxes == 0) {
        Panel1->Hide();
    } else {
        Panel1->SetHeight(Boxes == 2 ? 41 : 26);
        if (!CaseSensitive->Visible())
            Nonmatching->SetTop(CaseSensitive->Top());
    }
    SetHeight(FDialog->DlgHeight());
    // Item 0 means sorted by name, as FillFieldList reads it.
    FieldOrder->SetItemIndex(FDialog->SortBy() == fdSortByFieldName ? 0 : 1);

    // With no criteria, the all-fields tab opens on DefaultField, otherwise on its first field.
    // With criteria, the searched tab opens on its first field.
    if (FCriteria.empty()) {
        FieldTabSet->SetTabIndex(0);
        FillFieldList(false);
        const int Default = FieldsListBox->Items()->IndexOf(Listed(FDialog->DefaultField()));
        FCurrentIndex = Default >= 0 ? Default : (FieldsListBox->Items()->Count() > 0 ? 0 : -1);
    } else {
        FieldTabSet->SetTabIndex(1);
        FillFieldList(true);
        FCurrentIndex = FieldsListBox->Items()->Count() > 0 ? 0 : -1;
    }
    FieldsListBox->SetItemIndex(FCurrentIndex);
    LoadField();
    ChoosePage();
    if (FValueControl->CanFocus())
        SetActiveControl(FValueControl);
    if (Options.Contains(fdTabsAtTop)) {
        FieldTabSet->SetTabPosition(tpTop);
        SelectNotebook->SetTabPosition(tpTop);
    }
    ApplyIntlTexts();
    // Set before the handler runs, so that what it changes counts.
    TDataSet* DataSet = FDialog->GetPrimaryDataSet();
    // OK starts enabled only for a missing or inactive dataset; otherwise a value change enables
    // it.
    FChanged = DataSet == nullptr || !DataSet->Active();
    OKButton->SetEnabled(FChanged);
    if (FDialog->OnInitDialog)
        FDialog->OnInitDialog(this);
}

void TwwFilterDlg::DoShow()
{
    // PrepareShow runs only on the first show. Running it again would delete another radio item
    // and shrink the form again.
    if (!FActivated) {
        FActivated = true;
        PrepareShow();
    }
    TForm::DoShow();
}

void TwwFilterDlg::FieldsListBoxClick(TObject*)
{
    SelectField(FieldsListBox->ItemIndex());
}

void TwwFilterDlg::FieldTabSetChanging(TObject*, bool& AllowChange)
{
    FTabBefore = FieldTabSet->TabIndex();
    // The current field must be left first. The searched tab cannot be opened from tab 0 while
    // there are no criteria.
    AllowChange = LeaveField();
    if (AllowChange && FTabBefore == 0 && FCriteria.empty()) {
        MessageDlg(DefaultIntl()->UserMessages()->FilterDlgNoCriteria(), mtInformation, {mbOK}, 0);
        AllowChange = false;
    }
}

void TwwFilterDlg::FieldTabSetChange(TObject*)
{
    const std::string Name = SelectedField();
    FillFieldList(SearchedTab());
    const int Index = FieldsListBox->Items()->IndexOf(Name);
    // Keeps the selected field when the new list holds it, otherwise selects the first item, or
    // nothing when the list is empty.
    FCurrentIndex = Index >= 0 ? Index : (FieldsListBox->Items()->Count() > 0 ? 0 : -1);
    FieldsListBox->SetItemIndex(FCurrentIndex);
    LoadField();
    ChoosePage();
}

void TwwFilterDlg::FieldOrderClick(TObject*)
{
    const std::string Name = SelectedField();
    FillFieldList(SearchedTab());
    // The list is only reordered, so the index follows the same field to its new position and
    // nothing is saved or reloaded.
    FCurrentIndex = FieldsListBox->Items()->IndexOf(Name);
    FieldsListBox->SetItemIndex(FCurrentIndex);
}

void TwwFilterDlg::ViewButtonClick(TObject*)
{
    if (!LeaveField())
        return;
    if (FCriteria.empty())
        MessageDlg(DefaultIntl()->UserMessages()->FilterDlgNoCriteria(), mtInformation, {mbOK}, 0);
    else
        FDialog->DoDialogSummary(FCriteria);
}

void TwwFilterDlg::ClearSearchButtonClick(TObject*)
{
    FCriteria.clear();
    FChanged = true;
    // The texts are cleared under FLoading so ValueChange stays quiet. Clearing counts as a
    // change, so OK is then enabled directly.
    FLoading = true;
    for (TCustomEdit* Edit :
         std::initializer_list<TCustomEdit*>{FilterValueEdit, FilterValueCombo, MinValueEdit,
                                             MaxValueEdit, MinDateEdit, MaxDateEdit})
        Edit->SetText("");
    FLoading = false;
    MatchTypeGroup->SetItemIndex(1);
    FieldTabSet->SetTabIndex(0);
    FillFieldList(false);
    FCurrentIndex = FieldsListBox->Items()->Count() > 0 ? 0 : -1;
    FieldsListBox->SetItemIndex(FCurrentIndex);
    LoadField();
    ClearSearchButton->SetEnabled(false);
    OKButton->SetEnabled(true);
}

void TwwFilterDlg::FieldCriteriaPanelResize(TObject*)
{
    const int Top = CriteriaLabelPanel->Height();
    // Fills the panel below the label panel down to 5 pixels above the buttons; the height is
    // never below zero.
    SelectNotebook->SetBounds(0, Top, FieldCriteriaPanel->ClientWidth(),
                              std::max(0, ButtonPanel->Top() - 5 - Top));
}

void TwwFilterDlg::ClearButtonClick(TObject* Sender)
{
    // Sender picks the edit, and any sender other than the first two clears the max control.
    TCustomEdit* Edit = Sender == FilterValueClearButton ? FValueControl
                        : Sender == MinValueClearButton  ? FMinControl
                                                         : FMaxControl;
    if (Edit != nullptr)
        Edit->SetText("");
    if (auto* Button = dynamic_cast<TButton*>(Sender))
        Button->SetEnabled(false);
}

void TwwFilterDlg::ValueChange(TObject*)
{
    // Ignored while a load or a clear is filling the edits.
    if (FLoading)
        return;
    UpdateButtons();
    OKButton->SetEnabled(true);
}

void TwwFilterDlg::OKButtonClick(TObject*)
{
    // The form closes with mrOk only when the current field's texts are valid and stored.
    if (LeaveField())
        SetModalResult(mrOk);
}

void TwwFilterDlg::MoveSelection(int Delta)
{
    const int Count = FieldsListBox->Items()->Count();
    if (Count == 0)
        return;
    int Index = FCurrentIndex + Delta;
    // The index is clamped to the list: from index 3, a Delta of -10 goes to 0.
    Index = Index < 0 ? 0 : Index >= Count ? Count - 1 : Index;
    SelectField(Index);
}

void TwwFilterDlg::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    // Delete on the searched list removes the selected field's criterion, refills that list and
    // selects its first entry. The key is consumed.
    if (Key == VK_DELETE && ActiveControl() == FieldsListBox && SearchedTab()) {
        const std::string Name = SelectedField();
        for (auto It = FCriteria.begin(); It != FCriteria.end(); ++It)
            if (SameText((*It)->DisplayLabel, Name)) {
                FCriteria.erase(It);
                FChanged = true;
                break;
            }
        FCurrentIndex = -1;
        FillFieldList(true);
        if (FieldsListBox->Items()->Count() > 0)
            FCurrentIndex = 0;
        FieldsListBox->SetItemIndex(FCurrentIndex);
        LoadField();
        OKButton->SetEnabled(true);
        Key = 0;
        return;
    }
    // Up and Down stay with a date picker that holds a date, and Alt with Up or Down is never
    // taken.
    const bool InPicker = (ActiveControl() == MinDateEdit || ActiveControl() == MaxDateEdit) &&
                          !static_cast<TCustomEdit*>(ActiveControl())->Text().empty();
    // Page Up and Page Down move by the visible rows: a client height of 160 with an item height
    // of 16 moves 10 fields, and a zero item height moves one.
    const int Page = FieldsListBox->ItemHeight() > 0
                         ? FieldsListBox->ClientHeight() / FieldsListBox->ItemHeight()
                         : 1;
    int Delta = 0;
    if (Key == VK_PRIOR)
        Delta = -Page;
    else if (Key == VK_NEXT)
        Delta = Page;
    else if (Key == VK_UP && !Shift.Contains(ssAlt) && !InPicker)
        Delta = -1;
    else if (Key == VK_DOWN && !Shift.Contains(ssAlt) && !InPicker)
        Delta = 1;
    // Any other key passes through untouched.
    if (Delta == 0)
        return;
    MoveSelection(Delta);
    Key = 0;
}
