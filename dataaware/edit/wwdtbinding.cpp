// dataaware/edit/wwdtbinding.cpp: the picker bound to a date, time or date-time field (or to
// none): the field's value shown, the value written back, whether it may be edited; entering
// and leaving, and the registered message that frees the calendar once the focus has gone.
#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwcontroller.h"
#include "dataaware/base/wwframedraw.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/ui/input.h"
#include "platform/ui/queue.h"

#include <cmath>

UINT DestroyCalendarMessage()
{
    static const UINT Message = RegisterWindowMessage("EMBERLINEDATEPICKERDESTROYCALENDAR");
    return Message;
}

// ---- the link

TDataSource* TwwDBCustomDateTimePicker::DataSource() const
{
    return FDataLink->DataSource();
}

void TwwDBCustomDateTimePicker::SetDataSource(TDataSource* Value)
{
    if (Value != nullptr)
        Value->FreeNotification(this);
    FDataLink->SetDataSource(Value);
    if (Value == nullptr)
        FUnboundDataType = wwDTEdtDateTime;
}

const std::string& TwwDBCustomDateTimePicker::DataField() const
{
    return FDataLink->FieldName();
}

void TwwDBCustomDateTimePicker::SetDataField(const std::string& Value)
{
    FDataLink->SetFieldName(Value);
    if (Value.empty())
        FUnboundDataType = wwDTEdtDateTime;
}

TField* TwwDBCustomDateTimePicker::Field() const
{
    return FDataLink->Field();
}

bool TwwDBCustomDateTimePicker::ReadOnly() const
{
    return FDataLink->ReadOnly();
}

void TwwDBCustomDateTimePicker::SetReadOnly(bool Value)
{
    FDataLink->SetReadOnly(Value);
    TCustomEdit::SetReadOnly(Value);
}

void TwwDBCustomDateTimePicker::SetController(TwwController* Value)
{
    TwwController* Old = FController;
    LinkToController(FController, Value, this);
    FControllerRef = FController;
    if (FController != nullptr && FController != Old) {
        FFrame->Assign(FController->Frame());
        if (HandleAllocated())
            RecreateWnd();
    }
}

bool TwwDBCustomDateTimePicker::CanEdit()
{
    if (ReadOnly())
        return false;
    TField* F = BoundField();
    if (F != nullptr && (F->ReadOnly() || F->DataSet() == nullptr || !F->DataSet()->CanModify()))
        return false;
    TDataSource* Source = DataSource();
    if (Source != nullptr && !Source->AutoEdit()) {
        TDataSet* DS = Source->DataSet();
        return DS != nullptr && (DS->State() == dsEdit || DS->State() == dsInsert);
    }
    return true;
}

bool TwwDBCustomDateTimePicker::CanAcceptCalendarValue()
{
    TField* F = BoundField();
    if (F == nullptr)
        return true;
    TDataSet* DS = F->DataSet();
    if (DS != nullptr && (DS->State() == dsEdit || DS->State() == dsInsert))
        return true;
    if (!ReadOnly() && F->IsCalcField() && !F->ReadOnly())
        return DS != nullptr && DS->CanModify();
    return false;
}

void TwwDBCustomDateTimePicker::SetModifiedState(bool Value)
{
    TField* F = BoundField();
    if (Value && F != nullptr && F->ReadOnly())
        return;
    if (Value)
        FDataLink->Modified();
    SetModified(Value);
}

// ---- field to picker, picker to field

void TwwDBCustomDateTimePicker::DataChange(TObject*)
{
    TField* F = BoundField();
    if (F == nullptr) {
        if (UnboundWithSource()) {
            RefreshText();
            if (HandleAllocated() && Focused())
                ShowCaret(Handle());
        }
        return;
    }
    if (F->Alignment() != FAlignment) {
        SetText("");
        FAlignment = F->Alignment();
    }
    TDataSet* DS = F->DataSet();
    const TDataSetState State = DS != nullptr ? DS->State() : dsInactive;
    if (F->IsNull()) {
        SetDateTime(0);
        SetText("");
        if (HandleAllocated() && Focused())
            ShowCaret(Handle());
        if (State == dsBrowse || State == dsInsert) {
            FCurrentPart = 1;
            SelectAll();
        }
    } else {
        const TDateTime Value = F->AsDateTime();
        FDateTime = Value;
        SetText(DisplayText(Value));
        if (State == dsBrowse) {
            FCurrentPart = 1;
            SelectAll();
        }
        Invalidate();
    }
    if (Text().empty() && !F->IsNull()) {
        SetText(DisplayText(F->AsDateTime()));
        if (HandleAllocated() && Focused())
            ShowCaret(Handle());
    }
    SetModified(false);
}

void TwwDBCustomDateTimePicker::UpdateData(TObject*)
{
    TField* F = BoundField();
    if (F == nullptr || ReadOnly() || !Modified())
        return;
    if (!FDataLink->Editing() && !F->IsCalcField())
        return;
    if (FPendingValue != 0) {
        FDateTime = FPendingValue;
        FPendingValue = 0;
    }
    const TDateTime FieldValue = F->IsNull() ? 0 : F->AsDateTime();
    if (IsTimeOnly()) {
        const TDateTime Value =
            std::trunc(FieldValue) + std::fabs(FDateTime - std::trunc(FDateTime));
        if (Value == 0 && Text().empty())
            F->Clear();
        else
            F->SetAsDateTime(Value);
        return;
    }
    if (ShowsNoTime()) {
        const double Days = std::trunc(FDateTime);
        FDateTime = Days + std::fabs(FieldValue - std::trunc(FieldValue));
        if (Days == 0)
            FDateTime = 0;
        if (FDateTime == 0)
            FCleared = true;
    }
    if (FDateTime != 0)
        F->SetAsDateTime(FDateTime);
    else if (FCleared || Text().empty())
        F->Clear();
}

void TwwDBCustomDateTimePicker::UpdateRecord()
{
    const bool WasModified = Modified();
    try {
        FDataLink->UpdateRecord();
    } catch (...) {
        SelectCurrentPart();
        if (CanFocus())
            SetFocus();
        SetModified(WasModified);
        throw;
    }
}

// ---- focus

void TwwDBCustomDateTimePicker::CMEnter(TMessage& Message)
{
    EnterControl();
    Inherited(Message);
}

void TwwDBCustomDateTimePicker::CMExit(TMessage& Message)
{
    (void)Message;
    ExitControl();
}

void TwwDBCustomDateTimePicker::EnterControl()
{
    SetEditRect();
    FFocused = true;
    TField* F = BoundField();
    if (FAlignment != taLeftJustify)
        Invalidate();
    if (F != nullptr)
        FDataLink->Reset();
    if (wwcommon::ParentIsGrid(this))
        FCurrentPart = 1;
    if (F != nullptr && F->IsNull()) {
        SetText("");
    } else {
        FEnterValue = FDateTime;
        const std::string Shown = DisplayText(FDateTime);
        if (Shown != Text())
            SetText(Shown);
        SelectCurrentPart();
    }
    if (FDateTime != 0 && !Text().empty()) {
        Invalidate();
        if (!FNoSelectAll)
            SelectAll();
    }
    if (F == nullptr)
        SetModified(false);
    if (FButtonEffects->Flat())
        RepaintButton();
    if (FFrame->IsEditFrameInEffect())
        Invalidate();
}

void TwwDBCustomDateTimePicker::ExitControl()
{
    CommitTyping();
    if (Modified() && BoundField() != nullptr)
        UpdateRecord();
    DoExit();
    if (HandleAllocated())
        PostMessage(Handle(), DestroyCalendarMessage(), 0, 0);
    FFocused = false;
    if (FAlignment != taLeftJustify)
        Invalidate();
    if (BoundField() != nullptr)
        FDataLink->Reset();
    if (FButtonEffects->Flat())
        RepaintButton();
    if (FFrame->IsEditFrameInEffect()) {
        Invalidate();
        InvalidateTransparentControl(this, true);
    }
    FPendingValue = 0;
}

void TwwDBCustomDateTimePicker::WMSetFocus(TMessage& Message)
{
    Inherited(Message);
    if (!wwcommon::ParentIsGrid(this) && FDateTime != 0 && !Text().empty() && !FTypingPending)
        HideCaret(Handle());
}

void TwwDBCustomDateTimePicker::WMKillFocus(TMessage& Message)
{
    CloseUp(true);
    Inherited(Message);
}

// ---- inside a grid

bool TwwDBCustomDateTimePicker::HandleGridKeys(Word& Key, TShiftState Shift)
{
    TWinControl* Grid = Parent();
    if (Grid == nullptr)
        return false;
    const int Size = static_cast<int>(Text().size());
    const bool WholeSelected = SelStart() == 0 && SelLength() == Size;
    const bool Ctrl = Shift.Contains(ssCtrl);
    bool ToGrid = false;
    switch (Key) {
    case VK_ESCAPE:
        ToGrid = !Modified();
        break;
    case VK_PRIOR:
    case VK_NEXT:
        ToGrid = !IsDroppedDown() && !Shift.Contains(ssAlt);
        break;
    case VK_UP:
    case VK_DOWN:
        ToGrid = Ctrl || WholeSelected;
        break;
    case VK_INSERT:
        ToGrid = !Shift.Contains(ssShift);
        break;
    case VK_DELETE:
        ToGrid = Ctrl;
        break;
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_RIGHT:
        ToGrid = !CanEdit();
        break;
    default:
        break;
    }
    if (!ToGrid)
        return false;
    if (Grid->CanFocus())
        Grid->SetFocus();
    if (Grid->HandleAllocated())
        SendMessage(Grid->Handle(), WM_KEYDOWN, Key, 0);
    Key = 0;
    return true;
}
