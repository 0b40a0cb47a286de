/*
 * Builds the locate form in code and runs its searches. The constructor lays out value,
 * search-type and field groups plus First, Next and Cancel buttons. FormShow applies localized
 * texts and the owning dialog's options, then calls the dialog's DoInitDialog. The field combo
 * lists display labels, and LocateFieldFromLabel turns the chosen label back into a field name for
 * LocateFieldValue. The caller sets DlgComponent and DataSet before showing the form; with no
 * DlgComponent the form acts as if ldoCloseOnMatch were set and no other option were.
 */
#include "dataaware/dialogs/wwlocatedlg.h"

#include "dataaware/base/wwcommon_rects.h"
#include "dataaware/base/wwdialogbutton.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwstr.h"
#include "dataaware/dialogs/wwlocatedialog.h"
#include "dataaware/dialogs/wwlocatedlgtexts.h"
#include "dataaware/dialogs/wwrichdialog.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/gfx/bitmap.h"
#include "platform/stdctrls/bitbtn.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"
#include "platform/ui/screen.h"

namespace {

// Creates the control through PlaceControl and sets caption and hint only when they are given, so
// nullptr leaves the control's own.
template <class T>
T* Place(TWinControl* Parent, TComponent* Owner, const char* Name, int Left, int Top, int Width,
         int Height, const char* Caption = nullptr, const char* Hint = nullptr)
{
    T* Control = PlaceControl<T>(Parent, Owner, Name, Left, Top, Width, Height);
    if (Caption != nullptr)
        Control->SetCaption(Caption);
    if (Hint != nullptr)
        Control->SetHint(Hint);
    return Control;
}

std::string FieldLabel(TField* Field)
{
    return wwstr::ReplaceCharacter(Field->DisplayLabel(), '~', ' ');
}

// Binary fields get no entry in the field list, so they can never be chosen for a search.
bool IsBinaryType(TFieldType Type)
{
    return Type == ftBlob || Type == ftGraphic || Type == ftBytes || Type == ftVarBytes;
}

} // namespace

// Labels come in field order, and the combo's sorting, when on, reorders them. VisibleOnly drops
// every field whose Visible is false.
std::vector<std::string> LocateFieldLabels(TDataSet* DataSet, bool VisibleOnly)
{
    std::vector<std::string> Labels;
    for (int I = 0; I < DataSet->FieldCount(); ++I) {
        TField* Field = DataSet->Fields()->Fields(I);
        if (!IsBinaryType(Field->DataType()) && (!VisibleOnly || Field->Visible()))
            Labels.push_back(FieldLabel(Field));
    }
    return Labels;
}

// Labels can repeat, so a data field wins over a calculated or lookup field with the same label.
// With a calculated "Total" at field 2 and a data "Total" at field 5, field 5's name is returned.
// When every match is derived, the first one is used; no match gives an empty name.
std::string LocateFieldFromLabel(TDataSet* DataSet, const std::string& Text)
{
    const std::string Wanted = wwstr::ReplaceCharacter(Text, '~', ' ');
    TField* Derived = nullptr;
    for (int I = 0; I < DataSet->FieldCount(); ++I) {
        TField* Field = DataSet->Fields()->Fields(I);
        if (FieldLabel(Field) != Wanted)
            continue;
        if (!Field->Calculated() && !Field->Lookup())
            return Field->FieldName();
        if (Derived == nullptr)
            Derived = Field;
    }
    return Derived != nullptr ? Derived->FieldName() : std::string();
}

TwwLocateDlg::TwwLocateDlg(TComponent* AOwner) : TForm(AOwner)
{
    SetUpRichDialogForm(this, "wwLocateDlg", "Locate Field Value", 212, 238);
    Font()->SetStyle(TFontStyles{fsBold});
    SetColor(clBtnFace);

    FieldValueGroup =
        Place<TGroupBox>(this, this, "FieldValueGroup", 4, 4, 201, 45, "Field &Value");
    FieldValueGroup->SetTabOrder(0);
    SearchValue = Place<TEdit>(FieldValueGroup, this, "SearchValue", 12, 17, 181, 20, nullptr,
                               "Enter field's search value");
    SearchValue->SetAutoSize(false);

    SearchTypeGroup =
        Place<TGroupBox>(this, this, "SearchTypeGroup", 4, 52, 201, 101, "&Search Type");
    SearchTypeGroup->SetTabOrder(1);
    CaseSensitiveCheckBox =
        Place<TCheckBox>(SearchTypeGroup, this, "CaseSensitiveCheckBox", 12, 16, 177, 17,
                         "&Case-sensitive", "Searching is case-sensitive");
    Panel1 = Place<TPanel>(SearchTypeGroup, this, "Panel1", 1, 38, 200, 2);
    Panel1->SetCaption("");
    Panel1->SetBevelOuter(bvLowered);
    ExactMatchBtn =
        Place<TRadioButton>(SearchTypeGroup, this, "ExactMatchBtn", 12, 44, 177, 17, "&Exact Match",
                            "Match occurs only if there is an exact match");
    PartialMatchStartBtn = Place<TRadioButton>(
        SearchTypeGroup, this, "PartialMatchStartBtn", 12, 62, 177, 17,
        "&Partial Match at Beginning", "Match occurs if the start of the field's value matches");
    // Checked to match the dialog's default match type, mtPartialMatchStart.
    PartialMatchStartBtn->SetChecked(true);
    PartialMatchAnyBtn = Place<TRadioButton>(SearchTypeGroup, this, "PartialMatchAnyBtn", 12, 80,
                                             177, 17, "Partial Match &Anywhere",
                                             "Match occurs if any part of the field matches");

    FieldsGroup = Place<TGroupBox>(this, this, "FieldsGroup", 4, 156, 201, 49, "&Fields");
    FieldsGroup->SetTabOrder(2);
    FieldNameComboBox = Place<TComboBox>(FieldsGroup, this, "FieldNameComboBox", 12, 20, 181, 21,
                                         nullptr, "Select the field to search on");
    FieldNameComboBox->SetStyle(csDropDownList);
    // Sorted by label unless the dialog asks for field-number order before filling the list.
    FieldNameComboBox->SetSorted(true);

    FirstButton =
        Place<TButton>(this, this, "FirstButton", 4, 209, 57, 27, "Fi&rst", "Find first match");
    FirstButton->SetTabOrder(3);
    NextButton = Place<TButton>(this, this, "NextButton", 60, 209, 57, 27, "&Next",
                                "Find next match from current record");
    NextButton->SetDefault(true);
    NextButton->SetTabOrder(4);

    // Without a Screen, 96 pixels per inch is assumed when scaling the Cancel button.
    const int PixelsPerInch = Screen != nullptr ? Screen->PixelsPerInch() : 96;
    CancelBtn = CreateDialogButton(this, 2);
    CancelBtn->SetName("CancelBtn");
    CancelBtn->SetTabOrder(5);
    CancelBtn->SetWidth(wwcommon::ScaleByPixelsPerInch(72, PixelsPerInch));
    CancelBtn->SetHeight(wwcommon::ScaleByPixelsPerInch(27, PixelsPerInch));
    CancelBtn->SetTop(NextButton->Top());
    // Right-aligns Cancel with the fields group: with a scaled width of 72, left is 4 + 201 - 1 -
    // 72 = 132.
    CancelBtn->SetLeft(FieldsGroup->Left() + FieldsGroup->Width() - 1 - CancelBtn->Width());
    CancelBtn->SetVisible(true);

    SetActiveControl(SearchValue);
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    FirstButton->OnClick = [this](TObject* Sender) { FindFirst(Sender); };
    NextButton->OnClick = [this](TObject* Sender) { FindNextBtnClick(Sender); };
    FieldNameComboBox->OnChange = [this](TObject* Sender) { FieldNameComboBoxChange(Sender); };
    FieldNameComboBox->OnEnter = [this](TObject* Sender) { FieldNameComboBoxEnter(Sender); };
    FieldNameComboBox->OnExit = [this](TObject* Sender) { FieldNameComboBoxExit(Sender); };
    FieldNameComboBox->OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
        FieldNameComboBoxKeyDown(Sender, Key, Shift);
    };
}

TwwLocateMatchType TwwLocateDlg::ChosenMatchType() const
{
    // If neither of the first two buttons is checked, anywhere-in-field matching is reported.
    if (ExactMatchBtn->Checked())
        return mtExactMatch;
    if (PartialMatchStartBtn->Checked())
        return mtPartialMatchStart;
    return mtPartialMatchAny;
}

void TwwLocateDlg::SetMatchType(TwwLocateMatchType Value)
{
    // Value indexes the buttons in the order exact, start, anywhere, which has to stay the order
    // of TwwLocateMatchType's values.
    TRadioButton* Buttons[] = {ExactMatchBtn, PartialMatchStartBtn, PartialMatchAnyBtn};
    Buttons[Value]->SetChecked(true);
}

std::string TwwLocateDlg::ChosenFieldName() const
{
    // Empty when no dataset is set or no field carries the combo's label.
    if (DataSet == nullptr)
        return {};
    return LocateFieldFromLabel(DataSet, FieldNameComboBox->Text());
}

void TwwLocateDlg::FormShow(TObject* Sender)
{
    (void)Sender;
    TwwIntl* Intl = CreateDefaultIntl();
    Font()->SetStyle(Intl->DialogFontStyle());
    const TwwLocateDialogIntl* Texts = Intl->LocateDialog();
    ApplyLocateDlgTexts(this, Texts);
    // With no dialog component the form closes on a match.
    const bool CloseOnMatch =
        DlgComponent == nullptr || DlgComponent->Options().Contains(ldoCloseOnMatch);
    if (!CloseOnMatch)
        if (auto* Glyph = dynamic_cast<TBitBtn*>(CancelBtn)) {
            // "Close" is no cancel: the button shows no glyph.
            Glyph->SetKind(bkCustom);
            TBitmap Empty;
            Glyph->SetGlyph(&Empty);
            Glyph->SetMargin(-1);
        }
    // Cancel and Close both give mrCancel, so Execute reports false either way.
    CancelBtn->SetCaption(CloseOnMatch ? Texts->BtnCancel() : Texts->BtnClose());
    CancelBtn->SetModalResult(mrCancel);
    CancelBtn->SetCancel(true);
    // Moves the three radio buttons to the top of the group and puts the separator and case box
    // beneath them.
    if (DlgComponent != nullptr && DlgComponent->Options().Contains(ldoCaseSensitiveBelow)) {
        ExactMatchBtn->SetTop(16);
        PartialMatchStartBtn->SetTop(34);
        PartialMatchAnyBtn->SetTop(52);
        Panel1->SetTop(72);
        CaseSensitiveCheckBox->SetTop(75);
    }
    // Called last, so OnInitDialog sees the localized texts and the final layout.
    if (DlgComponent != nullptr)
        DlgComponent->DoInitDialog();
}

void TwwLocateDlg::Search(bool FromFirst)
{
    const std::string Field = ChosenFieldName();
    bool Found = false;
    // No chosen field or no dataset counts as not found and shows the no-match message. A grayed
    // checkbox counts as case-sensitive, because only cbUnchecked means otherwise.
    if (!Field.empty() && DataSet != nullptr)
        Found = LocateFieldValue(
            FromFirst, DataSet, Field, DlgComponent != nullptr && DlgComponent->UseLocateMethod(),
            CaseSensitiveCheckBox->State() != cbUnchecked, ChosenMatchType(), SearchValue->Text());
    if (!Found) {
        const TwwUserMessagesIntl* Messages = CreateDefaultIntl()->UserMessages();
        // FromFirst picks the message: no matches at all after First, no more matches after Next.
        MessageDlg(FromFirst ? Messages->LocateNoMatches() : Messages->LocateNoMoreMatches(),
                   mtInformation, {mbOK}, 0);
        return;
    }
    // A match ends ShowModal with OK only under ldoCloseOnMatch; otherwise the form stays open for
    // Next.
    if (DlgComponent == nullptr || DlgComponent->Options().Contains(ldoCloseOnMatch))
        SetModalResult(mrOk);
}

void TwwLocateDlg::FindFirst(TObject* Sender)
{
    (void)Sender;
    Search(true);
}

void TwwLocateDlg::FindNextBtnClick(TObject* Sender)
{
    (void)Sender;
    Search(false);
}

void TwwLocateDlg::FieldNameComboBoxChange(TObject* Sender)
{
    (void)Sender;
    // Picking another field clears the typed value unless ldoPreserveSearchText is set.
    if (DlgComponent == nullptr || !DlgComponent->Options().Contains(ldoPreserveSearchText))
        SearchValue->SetText("");
    // Focus moves to the value only once the list is closed; while it is dropped, focus stays in
    // the combo.
    if (!FieldNameComboBox->DroppedDown() && SearchValue->CanFocus())
        SearchValue->SetFocus();
    // The handler receives the combo's text, which is the field's label, not its field name.
    if (DlgComponent != nullptr && DlgComponent->OnSelectField)
        DlgComponent->OnSelectField(this, FieldNameComboBox->Text());
}

void TwwLocateDlg::FieldNameComboBoxEnter(TObject* Sender)
{
    (void)Sender;
    // While the combo has focus, Next is not the default button, so Enter there does not start a
    // search; leaving the combo restores it.
    NextButton->SetDefault(false);
}

void TwwLocateDlg::FieldNameComboBoxExit(TObject* Sender)
{
    (void)Sender;
    NextButton->SetDefault(true);
}

void TwwLocateDlg::FieldNameComboBoxKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    (void)Sender;
    (void)Shift;
    // Enter on a dropped list closes the list and moves to the value box instead of searching.
    if (Key == VK_RETURN && FieldNameComboBox->DroppedDown()) {
        FieldNameComboBox->SetDroppedDown(false);
        if (SearchValue->CanFocus())
            SearchValue->SetFocus();
    }
}
