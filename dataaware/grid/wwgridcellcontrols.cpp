// dataaware/grid/wwgridcellcontrols.cpp: controls in the published grid's cells, the text of a
// cell, check-box and memo cells.
#include "dataaware/grid/wwgridcellcontrols.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwcommon_input.h"
#include "dataaware/base/wwcommon_props.h"
#include "dataaware/base/wwfieldlists.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichstrings.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "dataaware/edit/wwdbedit.h"
#include "dataaware/edit/wwradiogroup.h"
#include "dataaware/grid/wwcheckbox.h"
#include "dataaware/grid/wwdbgrid.h"
#include "dataaware/grid/wwexpandbutton.h"
#include "dataaware/grid/wwgridembedded.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/forms/form.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/customrichedit.h"
#include "platform/stdctrls/inplaceedit.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"

#include <algorithm>

namespace {

// The link's active record on a row for a while, put back also when the body raises.
class TRecordScope {
public:
    // Saves the link's active record and moves the link to Record. The destructor puts the saved
    // record back. Copying is deleted so the record is restored exactly once.
    TRecordScope(TDataLink* Link, int Record) : FLink(Link), FSaved(Link->ActiveRecord())
    {
        FLink->SetActiveRecord(Record);
    }
    ~TRecordScope() { FLink->SetActiveRecord(FSaved); }
    TRecordScope(const TRecordScope&) = delete;
    TRecordScope& operator=(const TRecordScope&) = delete;

private:
    TDataLink* FLink;
    int FSaved;
};

bool IsMemoField(const TField* F)
{
    return F->DataType() == ftMemo || F->DataType() == ftOraClob;
}

bool ControlHasFocus(TWinControl* Control)
{
    // HandleAllocated is checked before Handle, so a control without a window counts as unfocused
    // and gets no window created. A focused child window counts as focus in the control.
    const HWND Focus = GetFocus();
    return Focus != 0 && Control->HandleAllocated() &&
           (Focus == Control->Handle() || IsChild(Control->Handle(), Focus));
}

// Receives the hidden rich edit's protection question while a cell's text loads: the change is
// always allowed.
class TRichProtectClass : public TObject {
public:
    // Allows every change, whatever range is asked about.
    void AllowChange(TObject*, int, int, bool& AllowChange) { AllowChange = true; }
};

} // namespace

TwwGridCellControls::TwwGridCellControls(TwwDBGrid& Grid)
    : FGrid(Grid), FPicker(&Grid), FRichEdit(&Grid)
{
}

TwwGridCellControls::~TwwGridCellControls() = default;

TWinControl* TwwGridCellControls::ActiveControl() const
{
    return FGrid.Editing()->ActiveControl();
}

void TwwGridCellControls::SetActiveControl(TWinControl* Value)
{
    FGrid.Editing()->SetActiveControl(Value);
}

TwwDBDateTimePicker* TwwGridCellControls::DateTimePicker() const
{
    return FPicker;
}

std::string TwwGridCellControls::ControlTypeAt(int GridCol)
{
    // GridCol counts grid columns, so the indicator offset is removed. A column without a field
    // has an empty control type.
    TField* F = FGrid.ColField(GridCol - FGrid.IndicatorOffset());
    if (F == nullptr)
        return "";
    std::string Kind;
    std::string Params;
    FGrid.ControlTypeOfField(F->FieldName(), Kind, Params);
    return Kind;
}

bool TwwGridCellControls::CheckBoxValues(int GridCol, std::string& Checked, std::string& Unchecked)
{
    TField* F = FGrid.ColField(GridCol - FGrid.IndicatorOffset());
    if (F == nullptr)
        return false;
    std::string Kind;
    std::string Params;
    FGrid.ControlTypeOfField(F->FieldName(), Kind, Params);
    if (!SameText(Kind, "CheckBox"))
        return false;
    // Example: a "CheckBox" entry with "True;False" gives Checked "True" and Unchecked "False".
    // Fewer than two parts count as no check box.
    const std::vector<std::string> Parts = wwcommon::SplitFieldLine(Params, ';');
    if (Parts.size() < 2)
        return false;
    Checked = Parts[0];
    Unchecked = Parts[1];
    return true;
}

bool TwwGridCellControls::IsCheckBoxColumn(int GridCol)
{
    std::string Checked;
    std::string Unchecked;
    return CheckBoxValues(GridCol, Checked, Unchecked);
}

bool TwwGridCellControls::MayShowControl(TWinControl* Control, int GridCol)
{
    // Expand buttons may show even in columns where embedded controls may not be used.
    return Control != nullptr && (wwgridembedded::CanUseEmbeddedControl(FGrid, GridCol) ||
                                  dynamic_cast<TwwExpandButton*>(Control) != nullptr);
}

// ---- preparing and binding

void TwwGridCellControls::PrepareEmbeddedControls(bool Force)
{
    const bool Designing = FGrid.ComponentState().Contains(csDesigning);
    // Runs once, unless Force is given or the grid is being designed. It is skipped without a
    // dataset, while the grid is loading, or when custom controls are disabled.
    if ((FPrepared && !Force && !Designing) || FGrid.DataLink()->DataSet() == nullptr ||
        FGrid.ComponentState().Contains(csLoading) ||
        FGrid.Editing()->EditControlOptions().Contains(ecoDisableCustomControls))
        return;
    TStrings* Lines = wwgridembedded::ControlTypeLines(FGrid);
    for (int I = 0; I < Lines->Count(); ++I) {
        const std::vector<std::string> Parts = wwcommon::SplitFieldLine(Lines->Strings(I), ';');
        // A control-type line must have a field name, an embeddable type and a control name as its
        // first three parts.
        if (Parts.size() < 3 || !wwcommon::IsEmbeddableControlType(Parts[1]))
            continue;
        TWinControl* Control = FGrid.Editing()->FindEmbeddedControl(Parts[2]);
        if (Control == nullptr)
            continue;
        // The control stays hidden until its cell is current. It is parented to the grid, bound to
        // the grid's source and field, and given the grid's font.
        Control->SetVisible(false);
        Control->SetParent(&FGrid);
        wwgridembedded::SetDataSourceOf(Control, FGrid.DataSource());
        wwgridembedded::SetDataFieldOf(Control, Parts[0]);
        Control->SetCtl3D(false);
        Control->SetFont(FGrid.Font());
        if (!wwcommon::InheritsFromClassName(Control, "TwwDataInspector"))
            wwcommon::WriteBorderStyleProperty(Control, false);
    }
    FPrepared = true;
}

void TwwGridCellControls::PrepareCellControls()
{
    // Clearing the flag makes the preparation run again even without Force.
    FPrepared = false;
    PrepareEmbeddedControls();
    FGrid.LayoutChanged();
    TWinControl* Control = FGrid.Editing()->FindControlForCell(FGrid.Col());
    // When the current column's control may not be shown there, the active control is dropped.
    if (!MayShowControl(Control, FGrid.Col()))
        SetActiveControl(nullptr);
}

TRect TwwGridCellControls::MirroredIfRightToLeft(TRect R) const
{
    // Example: with client width 200, a cell from 10 to 50 becomes Left 151 and Right 190.
    if (FGrid.BiDiMode() != bdRightToLeft)
        return R;
    const int W = FGrid.ClientWidth();
    return TRect{W - R.Right + 1, R.Top, W - R.Left, R.Bottom};
}

void TwwGridCellControls::BindControl(TWinControl* Control)
{
    // Parent, source and field are set only where they differ, so a control that is already bound
    // is not re-linked.
    if (Control->Parent() != &FGrid)
        Control->SetParent(&FGrid);
    if (wwgridembedded::DataSourceOf(Control) != FGrid.DataSource())
        wwgridembedded::SetDataSourceOf(Control, FGrid.DataSource());
    if (TField* F = FGrid.SelectedField();
        F != nullptr && !SameText(wwgridembedded::DataFieldOf(Control), F->FieldName()))
        wwgridembedded::SetDataFieldOf(Control, F->FieldName());
    Control->SetCtl3D(false);
    if (!wwcommon::InheritsFromClassName(Control, "TwwDataInspector"))
        wwcommon::WriteBorderStyleProperty(Control, false);
    FGrid.PlaceEmbeddedControl();
}

void TwwGridCellControls::PlaceCellControl()
{
    // No cell controls are placed at design time or with whole-row selection.
    if (FGrid.ComponentState().Contains(csDesigning) || FGrid.Options().Contains(dgRowSelect))
        return;
    TWinControl* Control = FGrid.Editing()->FindControlForCell(FGrid.Col());
    // The date-time picker is not taken here; it is used only by the date-time branch below.
    if (Control != nullptr && Control != FPicker.Get() && MayShowControl(Control, FGrid.Col())) {
        BindControl(Control);
        return;
    }
    TField* F = FGrid.SelectedField();
    if (FGrid.Editing()->EditControlOptions().Contains(ecoDisableDateTimePicker) ||
        dynamic_cast<TDateTimeField*>(F) == nullptr || !FGrid.DataLink()->Active())
        return;
    // The picker is created on first need, registered with the editing part and handed to the
    // OnCreateDateTimePicker hook.
    if (FPicker == nullptr) {
        FPicker = CreateDateTimePicker();
        FGrid.Editing()->SetDateTimePicker(FPicker);
        DoCreateDateTimePicker(FPicker);
    }
    TwwColumn* Column = FGrid.ColumnByName(F->FieldName());
    // The picker is read-only when the field or its column is.
    FPicker->SetReadOnly(F->ReadOnly() || (Column != nullptr && Column->IsReadOnly()));
    FPicker->SetVisible(false);
    BindControl(FPicker);
    // The handle is created first so that WM_SIZE reaches a real window.
    FPicker->HandleNeeded();
    FPicker->Perform(WM_SIZE, 0, 0);
    // its width follows the format of the field it now shows
    FGrid.Editing()->PlaceEmbeddedControl();
}

TwwDBDateTimePicker* TwwGridCellControls::CreateDateTimePicker()
{
    // The picker is owned by the grid and starts hidden.
    auto* Picker = new TwwDBDateTimePicker(&FGrid);
    Picker->SetVisible(false);
    return Picker;
}

void TwwGridCellControls::DoCreateDateTimePicker(TwwDBDateTimePicker* Picker)
{
    if (OnCreateDateTimePicker)
        OnCreateDateTimePicker(&FGrid, Picker);
}

// ---- painting, showing and hiding

bool TwwGridCellControls::DrawCell(int ACol, int ARow, const TRect& R, TGridDrawState State)
{
    // A draw nested inside another returns false at once. TDone clears the flag on every return
    // below.
    if (FDrawing)
        return false;
    FDrawing = true;
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } Done{FDrawing};
    // Only the current cell, outside design time, can be painted by a control.
    if (ACol != FGrid.Col() || ARow != FGrid.Row() || FGrid.ComponentState().Contains(csDesigning))
        return false;
    TWinControl* Control = FGrid.Editing()->FindControlForCell(ACol);
    if (!MayShowControl(Control, ACol))
        return false;
    SetActiveControl(Control);
    // Records that the control took the cell. ShowActiveControl uses this to decide placement and
    // focus.
    FDrawnByControl = true;
    // An unselected cell returns false so the grid paints it itself.
    if (!State.Contains(gdSelected))
        return false;
    TCustomForm* Form = GetParentForm(&FGrid);
    TWinControl* FormActive = Form != nullptr ? Form->ActiveControl() : nullptr;
    const TRect Cell = MirroredIfRightToLeft(R);
    // When the control already has the form's focus, only its bounds are corrected, and only if
    // its left or right edge moved. The grid still paints the cell.
    if (Control->Parent() == &FGrid && FormActive == Control) {
        const TRect Where = wwgridembedded::FitToControl(FGrid, Control, Cell);
        if (Control->Left() != Where.Left || Control->Left() + Control->Width() != Where.Right)
            Control->SetBounds(Where.Left, Where.Top, Where.Width(), Where.Height());
        return false;
    }
    const bool Highlight =
        (State.Contains(gdSelected) ||
         (ARow == FGrid.Row() && FGrid.PaintOptions()->ActiveRecordColor() != clNone)) &&
        (FGrid.Options().Contains(dgAlwaysShowSelection) || FGrid.Focused());
    // Without highlight, or when the form's focus is elsewhere than the grid, the grid paints the
    // cell.
    if (!Highlight || FormActive != &FGrid)
        return false;
    std::string Text;
    {
        // The link is moved to the painted row: the grid row minus the title rows and the records'
        // row offset. The old record returns even if reading the text raises.
        TRecordScope Scope(FGrid.DataLink(),
                           ARow - FGrid.TitleOffset() - FGrid.Records()->RowOffset());
        TField* F = FGrid.ColField(ACol - FGrid.IndicatorOffset());
        // Lookup combos get the field's raw string. Other controls get the text the grid shows.
        if (wwcommon::InheritsFromClassName(Control, "TwwDBCustomLookupCombo"))
            Text = F != nullptr ? F->AsString() : std::string();
        else
            Text = GetCellText(ACol - FGrid.IndicatorOffset());
    }
    // Only plain edits get the text; rich edits and tree combos keep their own content.
    if (auto* Edit = dynamic_cast<TCustomEdit*>(Control);
        Edit != nullptr && dynamic_cast<TCustomRichEdit*>(Control) == nullptr &&
        !wwcommon::InheritsFromClassName(Control, "TfcTreeCombo"))
        Edit->SetText(Text);
    if (Control->Parent() != &FGrid) {
        Control->SetParent(&FGrid);
        Control->SetCtl3D(false);
        if (!wwcommon::InheritsFromClassName(Control, "TwwDataInspector"))
            wwcommon::WriteBorderStyleProperty(Control, false);
    }
    // fitted to the text it now shows
    const TRect Where = wwgridembedded::FitToControl(FGrid, Control, Cell);
    if (Control->BoundsRect() != Where)
        Control->SetBounds(Where.Left, Where.Top, Where.Width(), Where.Height());
    // True tells the caller that the control now stands over the cell.
    return true;
}

// The editor follows its cell. Moved where it stands already, it would invalidate the cell
// under it, and the grid would paint again after every paint.
void TwwGridCellControls::KeepEditorOnCell(TInplaceEdit* Editor)
{
    // UpdateEdit is called only when the editor's bounds differ from the cell's.
    if (!(Editor->BoundsRect() == FGrid.CellRect(FGrid.Col(), FGrid.Row())))
        FGrid.UpdateEdit();
}

void TwwGridCellControls::ShowActiveControl()
{
    const int Col = FGrid.Col();
    const int Row = FGrid.Row();
    TInplaceEdit* Editor = FGrid.InplaceEditor();
    // A focused plain cell under dgAlwaysShowEditor drops the cell control and uses the in-place
    // editor.
    if (FGrid.Focused() && !FGrid.IsMemoCell(Col, Row) && !IsControlCell(Col, Row) &&
        FGrid.Options().Contains(dgAlwaysShowEditor)) {
        SetActiveControl(nullptr);
        if (Editor != nullptr && Editor->Focused())
            KeepEditorOnCell(Editor);
        else
            FGrid.ShowEditor();
        return;
    }
    TWinControl* Control = ActiveControl();
    if (Control == nullptr) {
        if (Editor != nullptr && Editor->Focused())
            KeepEditorOnCell(Editor);
        return;
    }
    // Nothing is shown unless the grid or the control has focus.
    if (!FGrid.Focused() && !ControlHasFocus(Control))
        return;
    if (!Control->Visible()) {
        // A control that has not been painted yet is first put to the right of the grid's width,
        // off the visible area, until DrawCell places it.
        if (!FDrawnByControl)
            Control->SetLeft(FGrid.Width() + 10);
        Control->SetVisible(true);
        // A freshly shown edit starts unmodified.
        if (auto* Edit = dynamic_cast<TCustomEdit*>(Control))
            Edit->SetModified(false);
    }
    if (FDrawnByControl && FGrid.Options().Contains(dgAlwaysShowEditor)) {
        TCustomForm* Form = GetParentForm(&FGrid);
        const bool FormActive =
            Form != nullptr && Screen != nullptr && Screen->ActiveForm() == Form;
        // Focus moves into the control only when the form is the screen's active form and focus is
        // in the grid.
        if (FormActive && (FGrid.Focused() || ControlHasFocus(&FGrid)) && Control->CanFocus())
            Control->SetFocus();
    }
    Control->Invalidate();
    // The in-place editor is hidden so that only the control shows.
    if (Editor != nullptr && Editor->Visible())
        FGrid.HideEditor();
}

void TwwGridCellControls::HideCellControl()
{
    TWinControl* Control = ActiveControl();
    // Only a visible control parented by the grid is hidden.
    if (Control == nullptr || !Control->Visible() || Control->Parent() != &FGrid)
        return;
    TWinControl* ScreenActive = Screen != nullptr ? Screen->ActiveControl() : nullptr;
    const bool Inside = ControlHasFocus(Control) ||
                        (ScreenActive != nullptr &&
                         (ScreenActive == Control || Control->ContainsControl(ScreenActive)));
    // When focus is inside the control, the control is moved off and focus goes back to the grid.
    // If the grid cannot take focus, Abort raises a silent exception and the control stays
    // visible.
    if (Inside) {
        Control->SetLeft(FGrid.ClientWidth() + 10);
        if (!FGrid.EnsureFocus())
            Abort();
    }
    Control->SetVisible(false);
}

// ---- cells

bool TwwGridCellControls::IsControlCell(int ACol, int ARow)
{
    // Indicator and title cells are never control cells.
    if (ACol < FGrid.IndicatorOffset() || ARow < FGrid.TitleOffset())
        return false;
    TField* F = FGrid.ColField(ACol - FGrid.IndicatorOffset());
    if (F == nullptr)
        return false;
    const std::string Kind = ControlTypeAt(ACol);
    if (SameText(Kind, "Bitmap") || SameText(Kind, "ImageIndex") || SameText(Kind, "CheckBox"))
        return true;
    if (wwcommon::IsEmbeddableControlType(Kind)) {
        TWinControl* Control = FGrid.Editing()->FindControlForCell(ACol);
        if (Control != nullptr && Control != FPicker.Get())
            return true;
    }
    // Date-time fields count as control cells because of the picker, unless the picker is
    // disabled.
    return dynamic_cast<TDateTimeField*>(F) != nullptr &&
           !FGrid.Editing()->EditControlOptions().Contains(ecoDisableDateTimePicker);
}

bool TwwGridCellControls::CanEditShow(bool CoreAnswer)
{
    // CoreAnswer is the base grid's answer. This method can only narrow it.
    if (!CoreAnswer)
        return false;
    if (IsControlCell(FGrid.Col(), FGrid.Row()) || FGrid.IsMemoCell(FGrid.Col(), FGrid.Row()))
        return false;
    TInplaceEdit* Editor = FGrid.InplaceEditor();
    // Under dgAlwaysShowEditor, a hidden editor is not shown while the grid lacks focus.
    if (FGrid.Options().Contains(dgAlwaysShowEditor) && !FGrid.Focused() && Editor != nullptr &&
        !Editor->Visible())
        return false;
    return true;
}

TwwDBRichEdit* TwwGridCellControls::FindRichEditControl()
{
    // The rich edit is created once, hidden and borderless, on the grid.
    if (FRichEdit == nullptr) {
        auto* Edit = new TwwDBRichEdit(&FGrid);
        Edit->SetVisible(false);
        Edit->SetParent(&FGrid);
        Edit->SetBorderStyle(bsNone);
        FRichEdit = Edit;
    }
    return FRichEdit;
}

std::string TwwGridCellControls::RichText(TField* F)
{
    TwwDBRichEdit* Edit = FindRichEditControl();
    TRichProtectClass Receiver;
    // The handler points at a Receiver on the stack. TClear removes the handler on every exit, so
    // it never outlives this call.
    Edit->OnProtectChange = [&Receiver](TObject* Sender, int Start, int End, bool& Allow) {
        Receiver.AllowChange(Sender, Start, End, Allow);
    };
    struct TClear {
        TwwDBRichEdit* Edit;
        ~TClear() { Edit->OnProtectChange = nullptr; }
    } Clear{Edit};
    const std::string Data = F->AsString();
    auto* Blob = dynamic_cast<TBlobField*>(F);
    // Text is loaded as RTF only when it starts with "{\rtf" and the field is a blob. FLoadAllRTF
    // chooses a full or a partial load.
    if (Data.compare(0, 5, "{\\rtf") == 0 && Blob != nullptr) {
        if (FLoadAllRTF)
            Edit->LoadFromBlobField(Blob);
        else
            Edit->LoadPartialFromField(F, 2);
    } else {
        // Any other text is assigned as plain lines.
        Edit->Lines()->Assign(F);
    }
    return Edit->Text();
}

std::string TwwGridCellControls::GetCellText(int DataCol)
{
    TField* F = FGrid.ColField(DataCol);
    if (F == nullptr)
        return "";
    const int GridCol = DataCol + FGrid.IndicatorOffset();
    const std::string Kind = ControlTypeAt(GridCol);
    // The order of checks is rich edit, then memo, then URL link, then embedded control, then the
    // field's display text.
    if (F->IsBlob() && SameText(Kind, "RichEdit"))
        return RichText(F);
    if (IsMemoField(F)) {
        TDataSet* DataSet = F->DataSet();
        // An empty dataset shows an empty memo cell unless a record is being inserted.
        if (DataSet != nullptr && DataSet->Bof() && DataSet->Eof() && DataSet->State() != dsInsert)
            return "";
        // Without mGridShow, memo cells show "(Memo)". The same text is shown when reading the
        // memo raises a std::exception.
        if (!FMemoAttributes.Contains(mGridShow))
            return "(Memo)";
        try {
            return F->AsString();
        } catch (const std::exception&) {
            return "(Memo)";
        }
    }
    if (SameText(Kind, "URL-Link")) {
        std::string Display;
        std::string Address;
        // A URL-link value is split, and only its display part is shown.
        FGrid.SplitURLLink(F->Text(), Display, Address);
        return Display;
    }
    if (wwcommon::IsEmbeddableControlType(Kind)) {
        TWinControl* Control = FGrid.Editing()->FindControlForCell(GridCol);
        if (auto* Edit = dynamic_cast<TwwDBCustomEdit*>(Control)) {
            std::string Display;
            // The control's mapped display is used when the control maps the value; otherwise the
            // display text is used.
            if (Edit->MapDisplayValue(F->AsString(), Display))
                return Display;
            return F->DisplayText();
        }
        if (auto* Group = dynamic_cast<TwwRadioGroup*>(Control))
            return wwradiogroup::ValueToCaption(Group, F->EditText());
    }
    return F->DisplayText();
}

void TwwGridCellControls::ToggleCheckBoxCell(int ACol, int ARow)
{
    std::string Checked;
    std::string Unchecked;
    if (!CheckBoxValues(ACol, Checked, Unchecked))
        return;
    TField* F = FGrid.ColField(ACol - FGrid.IndicatorOffset());
    // F is not null here because CheckBoxValues returns false for a column without a field.
    TwwColumn* Column = FGrid.ColumnByName(F->FieldName());
    if (F->ReadOnly() || (Column != nullptr && Column->IsReadOnly()))
        return;
    // A calculated field named "selected", in any case, toggles the record's selection instead of
    // editing data.
    if (F->Calculated() && LowerCase(F->FieldName()) == "selected") {
        if (FGrid.IsActiveRowSelected())
            FGrid.UnselectRecord();
        else
            FGrid.SelectRecord();
        FGrid.InvalidateCell(ACol, ARow);
        return;
    }
    TDataSource* Source = FGrid.DataSource();
    TDataSet* DataSet = FGrid.DataLink()->DataSet();
    if (Source == nullptr || DataSet == nullptr)
        return;
    const bool Editing = DataSet->State() == dsEdit || DataSet->State() == dsInsert;
    // Editing needs AutoEdit or an edit already in progress, and a dataset that can be modified.
    if ((!Source->AutoEdit() && !Editing) || !DataSet->CanModify())
        return;
    // An empty dataset in browse state without dgAllowInsert has no record to tick.
    if (DataSet->Bof() && DataSet->Eof() && DataSet->State() == dsBrowse &&
        !FGrid.Input()->KeyOptions().Contains(dgAllowInsert))
        return;
    DataSet->Edit();
    const std::string Text = GetCellText(ACol - FGrid.IndicatorOffset());
    // Compares the cell text with Checked, ignoring case; any other text, including an empty one,
    // becomes Checked. Example: with "True;False", the text "true" becomes "False".
    F->SetEditText(SameText(Text, Checked) ? Unchecked : Checked);
    FGrid.InvalidateCell(ACol, ARow);
}

void TwwGridCellControls::ShowMemoDialog()
{
    if (FMemoAttributes.Contains(mDisableDialog))
        return;
    TField* F = FGrid.SelectedField();
    if (F == nullptr)
        return;
    // TAfter repaints the cell and leaves editor mode on every exit, including when the dialog
    // raises.
    struct TAfter {
        TwwDBGrid& Grid;
        ~TAfter()
        {
            Grid.InvalidateCell(Grid.Col(), Grid.Row());
            Grid.SetEditorMode(false);
        }
    } After{FGrid};
    auto Dialog = std::make_unique<TwwMemoDialog>(&FGrid);
    Dialog->SetDataSource(FGrid.DataSource());
    Dialog->SetDataField(F->FieldName());
    TwwMemoAttributes Attributes = FMemoAttributes;
    // The dialog is view-only when the grid cannot edit or the field is read-only.
    if (!FGrid.CanEditGrid() || F->ReadOnly())
        Attributes.Include(mViewOnly);
    Dialog->SetMemoAttributes(Attributes);
    std::string Caption = F->DisplayLabel();
    // The '~' line breaks of the label become spaces in the caption.
    std::replace(Caption.begin(), Caption.end(), '~', ' ');
    Dialog->SetCaption(Caption);
    Dialog->SetFont(FGrid.Font());
    Dialog->SetDlgLeft(-1);
    if (OnMemoOpen)
        OnMemoOpen(&FGrid, Dialog.get());
    const bool Confirmed = Dialog->Execute();
    // OnMemoClose receives true when the dialog was not confirmed.
    if (OnMemoClose)
        OnMemoClose(&FGrid, !Confirmed);
}

// ---- the grid's steps

void TwwGridCellControls::AfterUpdateData()
{
    TWinControl* Control = ActiveControl();
    // A visible control gets CM_EXIT after the grid's data is updated.
    if (Control != nullptr && Control->Visible())
        Control->Perform(CM_EXIT, 0, 0);
}

void TwwGridCellControls::ColEnter()
{
    PlaceCellControl();
}

void TwwGridCellControls::ColExit()
{
    TCustomForm* Form = GetParentForm(&FGrid);
    TWinControl* FormActive = Form != nullptr ? Form->ActiveControl() : nullptr;
    TWinControl* Control = ActiveControl();
    // The control is hidden and dropped only when the form's focus is the grid or the control
    // itself.
    if (Control != nullptr && (FormActive == &FGrid || FormActive == Control)) {
        HideCellControl();
        SetActiveControl(nullptr);
    }
}

bool TwwGridCellControls::CellAcceptsTyping()
{
    const int Col = FGrid.Col();
    // Check-box columns accept keys even when the grid cannot be edited, so Space can reach the
    // toggle.
    return FGrid.IsMemoCell(Col, FGrid.Row()) || FGrid.CanEditGrid() || IsCheckBoxColumn(Col);
}

bool TwwGridCellControls::KeyDownBefore(Word& Key, TShiftState Shift)
{
    TWinControl* Control = ActiveControl();
    // Alt+Down is passed to a visible control with Alt held. Key is cleared so the grid ignores
    // it, and true reports the key as handled.
    if (Key != VK_DOWN || !Shift.Contains(ssAlt) || Control == nullptr || !Control->Visible())
        return false;
    if (Control->CanFocus())
        Control->SetFocus();
    wwcommon::PostKeyWithModifier(Control->Handle(), VK_DOWN, VK_MENU);
    Key = 0;
    return true;
}

void TwwGridCellControls::KeyDownAfter(Word Key, TShiftState Shift)
{
    if (Key == 0 || !FGrid.DataLink()->Active())
        return;
    const TwwDBGridOptions O = FGrid.Options();
    // With row select and multi-select, Space toggles the record's selection and nothing else
    // happens.
    if (O.Contains(dgRowSelect) && O.Contains(dgMultiSelect) && Key == VK_SPACE) {
        if (FGrid.IsActiveRowSelected())
            FGrid.UnselectRecord();
        else
            FGrid.SelectRecord();
        return;
    }
    if (!CellAcceptsTyping())
        return;
    const int Col = FGrid.Col();
    const int Row = FGrid.Row();
    const std::string Kind = ControlTypeAt(Col);
    TWinControl* Control = ActiveControl();
    const bool Visible = Control != nullptr && Control->Visible();
    // The checks run in order: check box, rich edit, control cell, memo, then Delete.
    if (Key == VK_SPACE && SameText(Kind, "CheckBox")) {
        ToggleCheckBoxCell(Col, Row);
        return;
    }
    if (SameText(Kind, "RichEdit") && Visible) {
        if (Key == VK_F2) {
            Control->Perform(WM_KEYDOWN, VK_F2, 0);
            FGrid.InvalidateCell(Col, Row);
        }
        return;
    }
    if (IsControlCell(Col, Row)) {
        if (!Visible)
            return;
        if (Key == VK_F2) {
            if (Control->CanFocus())
                Control->SetFocus();
        } else if (wwcommon::IsTextEditingKey(Key) && Shift.Empty()) {
            if (Control->CanFocus())
                Control->SetFocus();
            // A text key goes to the control only without modifiers, after the control is focused.
            wwcommon::PostKeyWithModifier(Control->Handle(), Key, Key);
        }
        return;
    }
    if (FGrid.IsMemoCell(Col, Row)) {
        if (Key == VK_F2) {
            ShowMemoDialog();
            FGrid.InvalidateCell(Col, Row);
        }
        return;
    }
    // Delete opens the in-place editor and passes the key on to it.
    if (Key == VK_DELETE && FGrid.CanEditGrid()) {
        FGrid.ShowEditor();
        if (TInplaceEdit* Editor = FGrid.InplaceEditor())
            Editor->Perform(WM_KEYDOWN, VK_DELETE, 0);
    }
}

bool TwwGridCellControls::KeyPress(char& Key)
{
    const int Col = FGrid.Col();
    const int Row = FGrid.Row();
    // Backspace (8) or any character from 32 up counts as typed.
    const bool Typed = Key == 8 || static_cast<unsigned char>(Key) >= 32;
    if (!Typed || !FGrid.CanEditGrid() || (!FGrid.IsMemoCell(Col, Row) && !IsControlCell(Col, Row)))
        return false;
    TWinControl* Control = ActiveControl();
    if (Control != nullptr && Control->Visible()) {
        if (Control->CanFocus())
            Control->SetFocus();
        PostMessage(Control->Handle(), WM_CHAR, static_cast<unsigned char>(Key), 1);
    }
    // Key is cleared even when no control is visible, so the grid drops the character.
    Key = 0;
    return true;
}

void TwwGridCellControls::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Single-click toggling needs ecoCheckboxSingleClick. Double clicks are left to DblClick.
    if (Button != mbLeft || Shift.Contains(ssDouble) ||
        !FGrid.Editing()->EditControlOptions().Contains(ecoCheckboxSingleClick))
        return;
    const TGridCoord Cell = FGrid.MouseCoord(X, Y);
    if (Cell.X != FGrid.Col() || Cell.Y != FGrid.Row() || Cell.Y < FGrid.TitleOffset() ||
        !FGrid.DataLink()->Active())
        return;
    // ToggleCheckBoxCell itself returns for a column that is not a check box.
    if (FGrid.CanEditGrid() || IsCheckBoxColumn(Cell.X))
        ToggleCheckBoxCell(Cell.X, Cell.Y);
}

void TwwGridCellControls::DblClick()
{
    const int Col = FGrid.Col();
    const int Row = FGrid.Row();
    if (!FGrid.DataLink()->Active() || Row < FGrid.TitleOffset() || Col < FGrid.IndicatorOffset())
        return;
    const std::string Kind = ControlTypeAt(Col);
    TWinControl* Control = ActiveControl();
    if (SameText(Kind, "RichEdit") && Control != nullptr)
        Control->Perform(WM_KEYDOWN, VK_F2, 0);
    else if (FGrid.IsMemoCell(Col, Row))
        ShowMemoDialog();
    else if (!FGrid.Editing()->EditControlOptions().Contains(ecoCheckboxSingleClick))
        ToggleCheckBoxCell(Col, Row);
}
