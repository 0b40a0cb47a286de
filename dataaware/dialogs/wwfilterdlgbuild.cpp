// TwwFilterDlg's controls, built in code as its form resource lays them out.
#include "dataaware/dialogs/wwfilterdlg.h"

#include "dataaware/base/wwcommon_rects.h"
#include "dataaware/base/wwdialogbutton.h"
#include "dataaware/dialogs/wwrichdialog.h"
#include "dataaware/edit/wwdbcombobox.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "dataaware/edit/wwdbedit.h"
#include "platform/forms/sizeconstraints.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/radiogroup.h"
#include "platform/stdctrls/tabcontrol.h"
#include "platform/ui/screen.h"

namespace {

// Makes a captionless, bevel-less panel that Owner owns and that sits inside Parent. Size becomes
// the height for top and bottom alignment and the width for left and right alignment; with
// alClient, Size is not used.
TPanel* AlignedPanel(TWinControl* Parent, TComponent* Owner, const char* Name, TAlign Align,
                     int Size)
{
    auto* Panel = new TPanel(Owner);
    Panel->SetName(Name);
    Panel->SetParent(Parent);
    Panel->SetCaption("");
    Panel->SetBevelOuter(bvNone);
    if (Align == alTop || Align == alBottom)
        Panel->SetHeight(Size);
    else if (Align == alLeft || Align == alRight)
        Panel->SetWidth(Size);
    Panel->SetAlign(Align);
    return Panel;
}

// Places a control of type T through PlaceControl and sets its caption, for the labels, buttons,
// check boxes and radio groups built below.
template <class T>
T* Captioned(TWinControl* Parent, TComponent* Owner, const char* Name, const char* Caption,
             int Left, int Top, int Width, int Height)
{
    T* Control = PlaceControl<T>(Parent, Owner, Name, Left, Top, Width, Height);
    Control->SetCaption(Caption);
    return Control;
}

} // namespace

// Sets the form's font, size and position, then builds the panels, the two criteria pages and the
// OK and Cancel buttons, and wires every event handler last.
void TwwFilterDlg::BuildControls()
{
    SetName("wwFilterDlg");
    SetCaption("Search");
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-11);
    Font()->SetStyle(TFontStyles{fsBold});
    // With key preview on, FormKeyDown gets each key before the focused control does.
    SetKeyPreview(true);
    SetPosition(poScreenCenter);
    Constraints()->SetMinWidth(460);
    Constraints()->SetMinHeight(274);
    SetClientWidth(506);
    SetClientHeight(291);

    // OKCancelPanel (88) and FieldCriteriaPanel (207) take the right side. At the 506-pixel client
    // width, FieldListPanel's alClient area is left with 506 - 88 - 207 = 211 pixels.
    OKCancelPanel = AlignedPanel(this, this, "OKCancelPanel", alRight, 88);
    FieldCriteriaPanel = AlignedPanel(this, this, "FieldCriteriaPanel", alRight, 207);
    FieldListPanel = AlignedPanel(this, this, "FieldListPanel", alClient, 0);

    // The label strip at the top is 22 pixels and the order strip at the bottom is 46. The tab set
    // with its list box fills what is left between them.
    FieldsLabelPanel = AlignedPanel(FieldListPanel, this, "FieldsLabelPanel", alTop, 22);
    FieldsLbl = Captioned<TLabel>(FieldsLabelPanel, this, "FieldsLbl", "Fields", 8, 5, 60, 13);
    FieldOrderPanel = AlignedPanel(FieldListPanel, this, "FieldOrderPanel", alBottom, 46);
    // As wide as the panel leaves, so that at the form's least width the group's two items still
    // keep clear of each other; two lines down, clear of the chosen field tab, which runs to the
    // tab set's last line.
    FieldOrder =
        Captioned<TRadioGroup>(FieldOrderPanel, this, "FieldOrder", "Field Order", 4, 2, 203, 42);
    // At the 211-pixel list column, the group runs from 4 to 207, which leaves 4 pixels on the
    // right.
    FieldOrder->SetColumns(2);
    // The field list's column narrows with the form; the group narrows with it.
    FieldOrder->SetAnchors(TAnchors{akLeft, akTop, akRight});
    FieldOrder->Items()->Add("Alpha&betic");
    FieldOrder->Items()->Add("&Logical");
    // Starts on the "&Logical" order.
    FieldOrder->SetItemIndex(1);
    FieldTabSet = new TTabControl(this);
    FieldTabSet->SetName("FieldTabSet");
    FieldTabSet->SetParent(FieldListPanel);
    FieldTabSet->SetAlign(alClient);
    FieldTabSet->SetTabPosition(tpBottom);
    FieldTabSet->Tabs()->Add("&All");
    FieldTabSet->Tabs()->Add("&Searched");
    // Starts on the "&All" tab. The tab control parents the list box, so the list fills the area
    // above the bottom tabs.
    FieldTabSet->SetTabIndex(0);
    FieldsListBox = new TListBox(this);
    FieldsListBox->SetName("FieldsListBox");
    FieldsListBox->SetParent(FieldTabSet);
    FieldsListBox->SetAlign(alClient);

    CriteriaLabelPanel = AlignedPanel(FieldCriteriaPanel, this, "CriteriaLabelPanel", alTop, 22);
    FieldCriteria = Captioned<TLabel>(CriteriaLabelPanel, this, "FieldCriteria", "Field Criteria",
                                      8, 5, 120, 13);
    // The two 97-pixel buttons sit at 4 and 105, so the second one ends at 202, inside the
    // 207-pixel criteria column.
    ButtonPanel = AlignedPanel(FieldCriteriaPanel, this, "ButtonPanel", alBottom, 32);
    ViewButton = Captioned<TButton>(ButtonPanel, this, "ViewButton", "View Su&mmary", 4, 4, 97, 25);
    ClearSearchButton =
        Captioned<TButton>(ButtonPanel, this, "ClearSearchButton", "&New Search", 105, 4, 97, 25);
    ClearSearchButton->SetEnabled(false);
    // The page control gets no alignment; its bounds come only from FieldCriteriaPanelResize. That
    // handler is called once here so the pages have a size before the first resize event.
    SelectNotebook = new TPageControl(this);
    SelectNotebook->SetName("SelectNotebook");
    SelectNotebook->SetParent(FieldCriteriaPanel);
    SelectNotebook->SetTabPosition(tpBottom);
    FieldCriteriaPanel->OnResize = [this](TObject* Sender) { FieldCriteriaPanelResize(Sender); };
    FieldCriteriaPanelResize(FieldCriteriaPanel);

    TabSheet1 = new TTabSheet(this);
    TabSheet1->SetName("TabSheet1");
    TabSheet1->SetPageControl(SelectNotebook);
    TabSheet1->SetCaption("By &Value");
    FieldValueLbl =
        Captioned<TLabel>(TabSheet1, this, "FieldValueLbl", "Field &Value", 8, 6, 100, 13);
    // The edit and the combo share the same bounds. The combo starts hidden, so only one of them
    // shows as the value control at a time.
    FilterValueEdit = PlaceControl<TwwDBEdit>(TabSheet1, this, "FilterValueEdit", 8, 22, 150, 21);
    FilterValueCombo =
        PlaceControl<TwwDBComboBox>(TabSheet1, this, "FilterValueCombo", 8, 22, 150, 21);
    // The combo is a drop-down with no button, and its MapList is switched off.
    FilterValueCombo->SetStyle(csDropDown);
    FilterValueCombo->SetShowButton(false);
    FilterValueCombo->SetMapList(false);
    FilterValueCombo->Hide();
    // The clear button starts at 162, 4 pixels right of the edit, which ends at 8 + 150 = 158. It
    // starts disabled.
    FilterValueClearButton =
        Captioned<TButton>(TabSheet1, this, "FilterValueClearButton", "&Clear", 162, 21, 35, 23);
    FilterValueClearButton->SetEnabled(false);
    MatchTypeGroup =
        Captioned<TRadioGroup>(TabSheet1, this, "MatchTypeGroup", "Search Type", 8, 50, 189, 78);
    MatchTypeGroup->Items()->Add("&Exact Match");
    MatchTypeGroup->Items()->Add("&Partial Match at Beginning");
    MatchTypeGroup->Items()->Add("Partial Match Any&where");
    // Holds the two check boxes just below the match-type group, which ends at 50 + 78 = 128.
    Panel1 = PlaceControl<TPanel>(TabSheet1, this, "Panel1", 8, 132, 189, 41);
    Panel1->SetCaption("");
    Panel1->SetBevelOuter(bvNone);
    CaseSensitive =
        Captioned<TCheckBox>(Panel1, this, "CaseSensitive", "Case Sensi&tive", 4, 2, 180, 17);
    Nonmatching =
        Captioned<TCheckBox>(Panel1, this, "Nonmatching", "N&on-matching records", 4, 21, 180, 17);

    TabSheet2 = new TTabSheet(this);
    TabSheet2->SetName("TabSheet2");
    TabSheet2->SetPageControl(SelectNotebook);
    TabSheet2->SetCaption("By &Range");
    StartingRangeLbl =
        Captioned<TLabel>(TabSheet2, this, "StartingRangeLbl", "&Starting Range", 8, 6, 120, 13);
    // As on the value page, the range edits and the date pickers overlap in pairs, and each picker
    // starts hidden.
    MinValueEdit = PlaceControl<TwwDBEdit>(TabSheet2, this, "MinValueEdit", 8, 22, 150, 21);
    MinDateEdit = PlaceControl<TwwDBDateTimePicker>(TabSheet2, this, "MinDateEdit", 8, 22, 150, 21);
    MinDateEdit->SetEpoch(1950);
    MinDateEdit->Hide();
    MinValueClearButton =
        Captioned<TButton>(TabSheet2, this, "MinValueClearButton", "&Clear", 162, 21, 35, 23);
    EndingRangeLbl =
        Captioned<TLabel>(TabSheet2, this, "EndingRangeLbl", "En&ding Range", 8, 54, 120, 13);
    MaxValueEdit = PlaceControl<TwwDBEdit>(TabSheet2, this, "MaxValueEdit", 8, 70, 150, 21);
    MaxDateEdit = PlaceControl<TwwDBDateTimePicker>(TabSheet2, this, "MaxDateEdit", 8, 70, 150, 21);
    MaxDateEdit->SetEpoch(1950);
    MaxDateEdit->Hide();
    MaxValueClearButton =
        Captioned<TButton>(TabSheet2, this, "MaxValueClearButton", "Cl&ear", 162, 69, 35, 23);
    // The "By &Value" page shows first.
    SelectNotebook->SetActivePage(TabSheet1);

    // Falls back to 96 pixels per inch when there is no Screen. Only the buttons' top offsets of
    // 22 and 62 are scaled; their left edge of 7 is not.
    const int PixelsPerInch = Screen != nullptr ? Screen->PixelsPerInch() : 96;
    OKButton = CreateDialogButton(this, 1);
    OKButton->SetParent(OKCancelPanel);
    OKButton->SetBounds(7, wwcommon::ScaleByPixelsPerInch(22, PixelsPerInch), OKButton->Width(),
                        OKButton->Height());
    OKButton->SetDefault(true);
    // A modal result of mrNone means a click on OK does not close the form by itself, so
    // OKButtonClick decides what happens. OK is the default button for Enter and starts disabled.
    OKButton->SetModalResult(mrNone);
    OKButton->SetEnabled(false);
    OKButton->Show();
    CancelButton = CreateDialogButton(this, 2);
    CancelButton->SetParent(OKCancelPanel);
    CancelButton->SetBounds(7, wwcommon::ScaleByPixelsPerInch(62, PixelsPerInch),
                            CancelButton->Width(), CancelButton->Height());
    // Cancel answers the Escape key and closes the modal form with mrCancel.
    CancelButton->SetCancel(true);
    CancelButton->SetModalResult(mrCancel);
    CancelButton->Show();

    // The handlers are assigned only after SetItemIndex and SetTabIndex above have run. Because of
    // that, those initial settings do not fire FieldOrderClick or FieldTabSetChange while the form
    // is being built.
    FieldsListBox->OnClick = [this](TObject* Sender) { FieldsListBoxClick(Sender); };
    FieldTabSet->OnChanging = [this](TObject* Sender, bool& Allow) {
        FieldTabSetChanging(Sender, Allow);
    };
    FieldTabSet->OnChange = [this](TObject* Sender) { FieldTabSetChange(Sender); };
    FieldOrder->OnClick = [this](TObject* Sender) { FieldOrderClick(Sender); };
    ViewButton->OnClick = [this](TObject* Sender) { ViewButtonClick(Sender); };
    ClearSearchButton->OnClick = [this](TObject* Sender) { ClearSearchButtonClick(Sender); };
    // All three clear buttons share ClearButtonClick, which receives the clicked button as Sender.
    for (TButton* Clear : {FilterValueClearButton, MinValueClearButton, MaxValueClearButton})
        Clear->OnClick = [this](TObject* Sender) { ClearButtonClick(Sender); };
    // Each of the six value, range and date controls reports its edits to ValueChange. The combo
    // and the pickers are listed as TCustomEdit, just like the edits.
    for (TCustomEdit* Edit :
         std::initializer_list<TCustomEdit*>{FilterValueEdit, FilterValueCombo, MinValueEdit,
                                             MaxValueEdit, MinDateEdit, MaxDateEdit})
        Edit->OnChange = [this](TObject* Sender) { ValueChange(Sender); };
    // The match type group and both check boxes also go through ValueChange, so any change to a
    // criterion takes the same path.
    MatchTypeGroup->OnClick = [this](TObject* Sender) { ValueChange(Sender); };
    CaseSensitive->OnClick = [this](TObject* Sender) { ValueChange(Sender); };
    Nonmatching->OnClick = [this](TObject* Sender) { ValueChange(Sender); };
    OKButton->OnClick = [this](TObject* Sender) { OKButtonClick(Sender); };
    // The form-level key handler is hooked through OnKeyDown, and key preview sends it keys from
    // every control.
    OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
        FormKeyDown(Sender, Key, Shift);
    };
}
