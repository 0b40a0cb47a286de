// dataaware/grid/wwgridinput.cpp: the grid's keys and mouse.
#include "dataaware/grid/wwgridinput.h"

#include "dataaware/grid/wwcustomdbgrid.h"
#include "dataaware/grid/wwdbgrid.h"
#include "dataaware/grid/wwexpandbutton.h"
#include "dataaware/grid/wwgridkeyhook.h"
#include "dataaware/grid/wwinplaceedit.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/forms/form.h"
#include "platform/rtl/strings.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"

#include <algorithm>

TwwGridInput::TwwGridInput(TwwCustomDBGrid& Grid) : FGrid(Grid) {}

// A grid going takes the shared hook with it; the next grid entered puts it back.
TwwGridInput::~TwwGridInput()
{
    wwgridkeyhook::Remove();
}

// Titles exist only in row 0, and only when TitleOffset is positive; without a window there is
// nothing to repaint.
void TwwCustomDBGrid::InvalidateTitles()
{
    if (TitleOffset() > 0 && HandleAllocated())
        InvalidateRow(0);
}

bool TwwCustomDBGrid::SelectCell(int ACol, int ARow)
{
    return TCustomGrid::SelectCell(ACol, ARow);
}

void TwwCustomDBGrid::NextRecord()
{
    TDataSet* Set = DataLink()->DataSet();
    if (Set == nullptr)
        return;
    // An insert left untouched is dropped rather than moved off. At the end of the data it is
    // kept, so Down does not append a second blank record.
    if (Set->State() == dsInsert && !Set->Modified() && !DataLink()->Modified()) {
        if (!Set->Eof())
            Set->Cancel();
        return;
    }
    Set->Next();
    // Eof after Next means the last record was current. With editing and inserting allowed, Down
    // appends a new record, and the cell control is hidden first.
    if (Set->Eof() && Set->CanModify() && Options().Contains(dgEditing) &&
        Input()->KeyOptions().Contains(dgAllowInsert)) {
        HideCellControl();
        Set->Append();
    }
}

void TwwCustomDBGrid::PriorRecord()
{
    // The layout's version cancels an untouched insert at the end instead of moving back.
    Layout()->PriorRecord();
}

void TwwCustomDBGrid::MoveToColumn(int Index)
{
    // The current column's pending edit is written before the selection leaves it.
    if (DataLink()->Active())
        DataLink()->UpdateRecord();
    // Index is a data column. It is clamped to the fields, and it is kept past the frozen ones
    // unless fixed columns are editable. Example: indicator plus two frozen columns (FixedCols 3)
    // gives a smallest index of 2.
    Index = std::clamp(Index, 0, std::max(FieldCount() - 1, 0));
    if (!Options().Contains(dgFixedEditable))
        Index = std::max(Index, FixedCols() - IndicatorOffset());
    const int Target = Index + IndicatorOffset();
    // No move happens to the same column, to a column past the grid's last, or while a column's
    // exit event runs.
    if (Target == Col() || Target >= ColCount() || FInput->ColumnExiting())
        return;
    // Before another record comes, the editor and the embedded control stay as they are: they
    // follow the record.
    const bool Follow = Options().Contains(dgAlwaysShowEditor) && !FInput->RowChangePending();
    HideEditor();
    // The embedded control stays when the target cell has one of its own.
    if (Follow && !IsControlCell(Target, Row()))
        HideCellControl();
    SetSelectedIndex(Index);
    // The editor reopens only if the selection really reached Target and the cell is a plain text
    // cell.
    if (Follow && Col() == Target && !IsControlCell(Target, Row()) && !IsMemoCell(Target, Row())) {
        TwwColumn* Column = ColumnOfDataCol(Index);
        TField* F = ColField(Index);
        const bool ReadOnlyColumn =
            (Column != nullptr && Column->IsReadOnly()) || (F != nullptr && F->ReadOnly());
        // A read-only column or field keeps the editor closed only with
        // ecoDisableEditorIfReadOnly.
        if (!(Editing()->EditControlOptions().Contains(ecoDisableEditorIfReadOnly) &&
              ReadOnlyColumn))
            ShowEditor();
    }
}

// Steps one column at a time from SelectedIndex, wrapping to the prior or next record at either
// end, and moves to the first column that is a tab stop. At most Count + 1 steps are taken, so a
// record without stops ends back at Start.
void TwwCustomDBGrid::TabToColumn(bool Forward)
{
    const int Count = FieldCount();
    if (Count == 0)
        return;
    const int First =
        Options().Contains(dgFixedEditable) ? 0 : std::max(FixedCols() - IndicatorOffset(), 0);
    const int Start = SelectedIndex();
    int I = Start;
    for (int Steps = 0; Steps <= Count; ++Steps) {
        I += Forward ? 1 : -1;
        // Before the first column: with dgTabExitsOnLastCol the focus goes to the previous control
        // (wParam 1). Otherwise the last column of the prior record is next. With at most one
        // usable column, wrapping would only change the record, so it stops.
        if (I < First) {
            HideCellControl();
            if (Options().Contains(dgTabExitsOnLastCol)) {
                if (TCustomForm* Form = GetParentForm(this))
                    Form->Perform(WM_NEXTDLGCTL, 1, 0);
                return;
            }
            if (Count - First <= 1)
                return;
            PriorRecord();
            I = Count - 1;
        } else if (I >= Count) {
            HideCellControl();
            if (Options().Contains(dgTabExitsOnLastCol)) {
                if (TCustomForm* Form = GetParentForm(this))
                    Form->Perform(WM_NEXTDLGCTL, 0, 0);
                return;
            }
            // The flag is up during NextRecord when the wrap lands back on the starting column,
            // and it is cleared at once by the check below.
            if (Start == First && TabStops(First + IndicatorOffset()))
                FInput->SetRowChangePending(true);
            NextRecord();
            I = First;
        }
        // Arriving back at Start ends the search without a column move; after a wrap the record
        // may still have changed.
        if (I == Start) {
            FInput->SetRowChangePending(false);
            return;
        }
        if (TabStops(I + IndicatorOffset())) {
            FInput->SetRowChangePending(false);
            MoveToColumn(I);
            return;
        }
    }
}

void TwwCustomDBGrid::DeleteRecordByKey()
{
    TDataSet* Set = DataLink()->DataSet();
    // Deleting needs a dataset, dgAllowDelete, a grid that is not read-only, a modifiable dataset
    // and editing allowed.
    if (Set == nullptr || !Input()->KeyOptions().Contains(dgAllowDelete) || ReadOnly() ||
        !Set->CanModify() || !Options().Contains(dgEditing))
        return;
    // With confirmation on, any answer other than OK keeps the record.
    if (Options().Contains(dgConfirmDelete) &&
        MessageDlg("Delete record?", mtConfirmation, {mbOK, mbCancel}, 0) != mrOk)
        return;
    Set->Delete();
    HideEditor();
}

void TwwCustomDBGrid::KeyDown(Word& Key, TShiftState Shift)
{
    // The keys are the detail's while an expanded detail holds the focus.
    if (ExpandButtonHasFocus())
        return;
    // The base handling runs first and may consume the key by clearing it.
    TCustomControl::KeyDown(Key, Shift);
    TDataSet* Set = DataLink()->DataSet();
    if (Key == 0 || !DataLink()->Active() || Set == nullptr || !CanGridAcceptKey(Key, Shift))
        return;
    // Vertical moves need the grid to hold the focus; if EnsureFocus fails, the key is left as it
    // is.
    if ((Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN) && !EnsureFocus())
        return;
    // In right-to-left mode the arrows are swapped so they move visually. Ctrl combinations keep
    // their meaning.
    if (BiDiMode() != bdLeftToRight && !Shift.Contains(ssCtrl)) {
        if (Key == VK_LEFT)
            Key = VK_RIGHT;
        else if (Key == VK_RIGHT)
            Key = VK_LEFT;
    }
    const bool RowSelect = Options().Contains(dgRowSelect);
    if (Shift.Contains(ssCtrl)) {
        switch (Key) {
        case VK_PRIOR:
        case VK_UP:
            // Moving back by ActiveRecord lands on the first buffered row. Ctrl+Down goes to the
            // last one: BufferCount 10 and active 3 move 6, to row 9.
            DataLink()->MoveBy(-DataLink()->ActiveRecord());
            break;
        case VK_NEXT:
        case VK_DOWN:
            DataLink()->MoveBy(DataLink()->BufferCount() - DataLink()->ActiveRecord() - 1);
            break;
        case VK_END:
            Set->Last();
            break;
        case VK_HOME:
            Set->First();
            break;
        case VK_LEFT:
            // A nested detail closes itself through its master's buttons.
            if (auto* Master = dynamic_cast<TwwDBGrid*>(Parent()))
                CollapseExpandButtons(Master);
            else if (TwwExpandButton* Button = GetActiveExpandButton())
                CollapseButton(Button);
            else
                MoveToColumn(0);
            break;
        case VK_RIGHT:
            // Ctrl+Right expands the active button if it is collapsed, or else goes to the last
            // column.
            if (TwwExpandButton* Button = GetActiveExpandButton(); Button && !Button->Expanded())
                Button->SetExpanded(true);
            else
                MoveToColumn(FieldCount() - 1);
            break;
        case VK_DELETE:
            DeleteRecordByKey();
            break;
        default:
            // Any other Ctrl key is left to the default handling, with Key kept.
            return;
        }
        // Clearing Key keeps the base grid from acting on a handled key.
        Key = 0;
        return;
    }
    switch (Key) {
    case VK_TAB:
        // Alt+Tab is left alone.
        if (Shift.Contains(ssAlt))
            return;
        TabToColumn(!Shift.Contains(ssShift));
        break;
    case VK_RETURN:
        // Without dgEnterToTab, Enter is left to KeyPress and the base grid.
        if (!FInput->KeyOptions().Contains(dgEnterToTab))
            return;
        TabToColumn(true);
        break;
    case VK_ESCAPE:
        // With an always-shown editor, Escape keeps the editor open and runs the value check on
        // its text, if the check event is set.
        DataLink()->Reset();
        if (!Options().Contains(dgAlwaysShowEditor))
            HideEditor();
        else if (Editing()->OnCheckValue && InplaceEditor() != nullptr)
            Editing()->CheckValue(InplaceEditor(), InplaceEditor()->Text());
        break;
    case VK_PRIOR:
        DataLink()->MoveBy(-VisibleRowCount());
        break;
    case VK_NEXT:
        DataLink()->MoveBy(VisibleRowCount());
        break;
    case VK_END:
    case VK_HOME: {
        const bool End = Key == VK_END;
        // With a single field or whole-row selection, Home and End go to the first or last record;
        // otherwise they go to the first or last column.
        if (Set->FieldCount() == 1 || RowSelect) {
            if (End)
                Set->Last();
            else
                Set->First();
        } else {
            MoveToColumn(End ? FieldCount() - 1 : 0);
        }
        break;
    }
    case VK_LEFT:
        // With row selection, Left and Right move between records, like Up and Down.
        if (RowSelect)
            PriorRecord();
        else
            MoveToColumn(SelectedIndex() - 1);
        break;
    case VK_UP:
        PriorRecord();
        break;
    case VK_RIGHT:
        if (RowSelect)
            NextRecord();
        else
            MoveToColumn(SelectedIndex() + 1);
        break;
    case VK_DOWN:
        NextRecord();
        break;
    case VK_INSERT:
        // Insert starts a new record only when the grid is not read-only, editing is allowed and
        // dgAllowInsert is set.
        if (!ReadOnly() && Options().Contains(dgEditing) &&
            FInput->KeyOptions().Contains(dgAllowInsert))
            Set->Insert();
        break;
    case VK_F2: {
        TField* F = SelectedField();
        // F2 opens the editor only for a non-blob field in a cell without an embedded control.
        if (F != nullptr && !F->IsBlob() && !IsControlCell(Col(), Row()))
            SetEditorMode(true);
        break;
    }
    default:
        // Keys not handled here keep their code for the caller.
        return;
    }
    Key = 0;
}

void TwwCustomDBGrid::KeyPress(char& Key)
{
    // Turning Enter into Tab here makes the base grid treat it as Tab.
    if (Key == '\r' && FInput->KeyOptions().Contains(dgEnterToTab))
        Key = '\t';
    const bool Enter = Key == '\r';
    const bool AlwaysEditor = Options().Contains(dgAlwaysShowEditor);
    // Without an always-shown editor, Enter writes the pending edit before the base grid handles
    // the key.
    if (Enter && !AlwaysEditor && DataLink()->Active())
        DataLink()->UpdateRecord();
    TCustomGrid::KeyPress(Key);
}

void TwwCustomDBGrid::WMSetCursor(TMessage& Message)
{
    Inherited(Message);
}

void TwwCustomDBGrid::WMLButtonDown(TMessage& Message)
{
    // The click reaches the base grid only when the grid takes the focus for it; otherwise the
    // message is dropped.
    if (FMouse->TakeFocusForClick())
        Inherited(Message);
}

void TwwCustomDBGrid::WMRButtonDown(TMessage& Message)
{
    // The right button follows the same focus rule as the left.
    if (FMouse->TakeFocusForClick())
        Inherited(Message);
}

void TwwCustomDBGrid::WMKillFocus(TMessage& Message)
{
    Inherited(Message);
}

void TwwCustomDBGrid::CMEnter(TMessage& Message)
{
    Inherited(Message);
    // The flag is set before the current row is repainted with the focus look.
    FInput->SetFocused(true);
    // The selection is drawn differently without the focus unless dgAlwaysShowSelection is set, so
    // the current row is repainted.
    if (!Options().Contains(dgAlwaysShowSelection) && HandleAllocated())
        InvalidateRow(Row());
    // One hook serves every grid; installing again when it is already there does nothing.
    wwgridkeyhook::Install();
}

// A pending edit that cannot be written keeps the focus in the grid.
void TwwCustomDBGrid::CMExit(TMessage& Message)
{
    // Only a grid not placed on another grid removes the hook, so a nested detail leaves it for
    // its master.
    if (dynamic_cast<TCustomGrid*>(Parent()) == nullptr)
        wwgridkeyhook::Remove();
    TDataSet* Set = DataLink()->DataSet();
    if (DataLink()->Active() && Set != nullptr) {
        try {
            // With dgCancelOnExit, an untouched insert is cancelled when allowed; anything else
            // pending is written.
            if (Options().Contains(dgCancelOnExit) && Set->State() == dsInsert &&
                !Set->Modified() && !DataLink()->Modified() && CanCancelInsertOnExit())
                Set->Cancel();
            else
                DataLink()->UpdateRecord();
        } catch (...) {
            // The focus is taken back and the base exit handling is skipped, so the Focused flag
            // stays true.
            SetFocus();
            return;
        }
    }
    if (!Options().Contains(dgAlwaysShowSelection) && HandleAllocated())
        InvalidateRow(Row());
    // The base exit runs only after the row repaint, and the Focused flag is cleared last.
    Inherited(Message);
    FInput->SetFocused(false);
}

// LParam holds the point, as in a mouse message; a result of 1 hands the press to the grid.
void TwwCustomDBGrid::CMDesignHitTest(TMessage& Message)
{
    Message.Result = FMouse->DesignHitTest(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
}

void TwwCustomDBGrid::CMCancelMode(TMessage& Message)
{
    Inherited(Message);
}
