// dataaware/edit/wwdtbinding.cpp: the picker's field, whether it may be edited, the value both
// ways, entering and leaving.
#include "dataaware/edit/wwdtbinding.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwframedraw.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/typemap.h"
#include "platform/stdctrls/datetimeerror.h"
#include "platform/ui/input.h"
#include "platform/ui/queue.h"

#include <cmath>
#include <utility>

UINT DestroyCalendarMessage()
{
    // Registered once and cached. The same string gives the same message number to every window,
    // so the picker and whoever handles the message agree on it.
    static const UINT Message = RegisterWindowMessage("EMBERLINEDATEPICKERDESTROYCALENDAR");
    return Message;
}

UINT ExitRefusedMessage()
{
    static const UINT Message = RegisterWindowMessage("TWDATEPICKEREXITREFUSED");
    return Message;
}

TwwDTBinding::TwwDTBinding(TwwDBCustomDateTimePicker& Picker)
    : FPicker(Picker), FDataLink(std::make_unique<TFieldDataLink>())
{
    // The picker, not the binding, is the link's control, because the binding is a plain helper
    // object.
    FDataLink->SetControl(&Picker);
    FDataLink->OnDataChange = [this](TObject*) { DataChange(); };
    FDataLink->OnUpdateData = [this](TObject*) { UpdateData(); };
}

TwwDTBinding::~TwwDTBinding()
{
    // The callbacks are cleared before detaching, so detaching the source cannot call back into a
    // binding being destroyed.
    FDataLink->OnDataChange = nullptr;
    FDataLink->OnUpdateData = nullptr;
    FDataLink->SetDataSource(nullptr);
}

// ---- the link

void TwwDTBinding::SetDataSource(TDataSource* Value)
{
    // The picker is the component told when the source is destroyed. Detaching, or naming no field
    // below, returns the picker to its unbound data type.
    if (Value != nullptr)
        Value->FreeNotification(&FPicker);
    FDataLink->SetDataSource(Value);
    if (Value == nullptr)
        FPicker.ResetUnboundDataType();
}

void TwwDTBinding::SetDataField(const std::string& Value)
{
    FDataLink->SetFieldName(Value);
    if (Value.empty())
        FPicker.ResetUnboundDataType();
}

bool TwwDTBinding::UnboundWithSource() const
{
    // True when a source or a field name is set but the link found no field. With neither set, the
    // picker is simply unbound.
    return Field() == nullptr && (DataSource() != nullptr || !DataField().empty());
}

// The link being read-only refuses. A read-only field, a field without a dataset, or a dataset
// that cannot be modified also refuses. A source without AutoEdit allows edits only while its
// dataset is already in edit or insert. Otherwise, including unbound, the answer is yes.
bool TwwDTBinding::CanEdit() const
{
    if (ReadOnly())
        return false;
    TField* F = Field();
    if (F != nullptr && (F->ReadOnly() || F->DataSet() == nullptr || !F->DataSet()->CanModify()))
        return false;
    TDataSource* Source = DataSource();
    if (Source != nullptr && !Source->AutoEdit()) {
        TDataSet* DS = Source->DataSet();
        return DS != nullptr && (DS->State() == dsEdit || DS->State() == dsInsert);
    }
    return true;
}

bool TwwDTBinding::HoldsStoredValue() const
{
    TField* F = Field();
    // Null counts as not holding a stored value. Only a non-null value that FieldTypeHolds rejects
    // for the field's type does.
    return F != nullptr && !F->IsNull() && !FieldTypeHolds(F->DataType(), F->Value());
}

std::string TwwDTBinding::FieldText() const
{
    TField* F = Field();
    if (F == nullptr)
        return "";
    if (HoldsStoredValue())
        return F->AsString();
    // A null field shows the picker's text for date 0.
    return FPicker.DisplayText(F->IsNull() ? 0 : F->AsDateTime());
}

void TwwDTBinding::RefuseStoredValue() const
{
    // the typed accessor refuses such a value naming it and the field
    if (HoldsStoredValue())
        Field()->AsDateTime();
}

// Unbound takes any value, and so does a dataset in edit or insert. Outside those states, only a
// writable calculated field under a link that is not read-only takes it, and only if the dataset
// can be modified.
bool TwwDTBinding::CanAcceptCalendarValue() const
{
    TField* F = Field();
    if (F == nullptr)
        return true;
    TDataSet* DS = F->DataSet();
    if (DS != nullptr && (DS->State() == dsEdit || DS->State() == dsInsert))
        return true;
    if (!ReadOnly() && F->IsCalcField() && !F->ReadOnly())
        return DS != nullptr && DS->CanModify();
    return false;
}

bool TwwDTBinding::StartFieldEdit()
{
    if (Field() == nullptr)
        return true;
    // When editing is allowed, a stored value throws here, before the dataset is put into edit.
    if (CanEdit())
        RefuseStoredValue();
    return FDataLink->Edit();
}

void TwwDTBinding::SetModifiedState(bool Value)
{
    TField* F = Field();
    // Marking a read-only field as modified does nothing, not even to the picker's flag. Clearing
    // the flag always reaches the picker.
    if (Value && F != nullptr && F->ReadOnly())
        return;
    if (Value)
        FDataLink->Modified();
    FPicker.SetModified(Value);
}

// ---- field to picker, picker to field

void TwwDTBinding::DataChange()
{
    TwwDBCustomDateTimePicker& P = FPicker;
    TField* F = Field();
    // Unbound without a source or field name, the picker's own value is left alone.
    if (F == nullptr) {
        if (UnboundWithSource()) {
            P.RefreshText();
            if (P.HandleAllocated() && P.Focused())
                ShowCaret(P.Handle());
        }
        return;
    }
    // The text is emptied when the field's alignment changes, and is set afresh below under the
    // new alignment.
    if (F->Alignment() != FAlignment) {
        P.SetText("");
        FAlignment = F->Alignment();
    }
    TDataSet* DS = F->DataSet();
    const TDataSetState State = DS != nullptr ? DS->State() : dsInactive;
    // A record shown anew (moved to, cancelled, posted) owes nothing of what was typed before.
    if (State == dsBrowse) {
        P.KeysPart().EndTyping();
        P.KeysPart().ForgetTyping();
    }
    // A null value shows as date 0 with empty text. In browse or insert, the first part is made
    // current with all text selected.
    if (F->IsNull()) {
        P.SetDateTime(0);
        P.SetText("");
        if (P.HandleAllocated() && P.Focused())
            ShowCaret(P.Handle());
        if (State == dsBrowse || State == dsInsert) {
            P.SetCurrentPart(1);
            P.SelectAll();
        }
    } else if (HoldsStoredValue()) {
        P.StoreValue(0);
        P.SetText(F->AsString());
        if (State == dsBrowse)
            P.SelectAll();
        P.Invalidate();
    } else {
        const TDateTime Value = F->AsDateTime();
        P.StoreValue(Value);
        P.SetText(P.DisplayText(Value));
        if (State == dsBrowse) {
            P.SetCurrentPart(1);
            P.SelectAll();
        }
        P.Invalidate();
    }
    // Fallback for a non-null date whose text is still empty after the branches above.
    if (P.Text().empty() && !F->IsNull() && !HoldsStoredValue()) {
        P.SetText(P.DisplayText(F->AsDateTime()));
        if (P.HandleAllocated() && P.Focused())
            ShowCaret(P.Handle());
    }
    // What was just shown is the field's own value, so the picker is not modified.
    P.SetModified(false);
}

void TwwDTBinding::UpdateData()
{
    TwwDBCustomDateTimePicker& P = FPicker;
    TField* F = Field();
    // Nothing is written when unbound, read-only, or when nothing changed and no typing is
    // pending.
    if (F == nullptr || ReadOnly() || (!P.Modified() && !P.KeysPart().TypingPending()))
        return;
    // Outside edit, only a calculated field is written.
    if (!FDataLink->Editing() && !F->IsCalcField())
        return;
    // A date still being typed is refused as a whole: an incomplete year, a day the year typed
    // lacks, a part that refused what was typed, or a part the picker moved and nobody typed.
    if (!P.KeysPart().FinishTyping())
        throw EDateTimeError(P.KeysPart().RefusalWords());
    // A typed value not yet taken replaces the picker's date. Zero means none is pending.
    if (const TDateTime Pending = P.KeysPart().TakePendingValue(); Pending != 0)
        P.StoreValue(Pending);
    const TDateTime FieldValue = F->IsNull() ? 0 : F->AsDateTime();
    TDateTime Value = P.DateTime();
    if (P.IsTimeOnly()) {
        // A time-only picker keeps the field's date and takes only its own time fraction. For
        // example, field 45000.25 and picker 0.75 give 45000.75. A zero result with empty text
        // clears the field.
        const TDateTime Joined = std::trunc(FieldValue) + std::fabs(Value - std::trunc(Value));
        if (Joined == 0 && P.Text().empty())
            F->Clear();
        else
            F->SetAsDateTime(Joined);
        return;
    }
    // A picker showing no time keeps its day count and the field's time fraction. For example,
    // picker 45001.0 and field 45000.25 give 45001.25. A day count of 0 makes the value 0 and
    // marks the picker cleared.
    if (P.ShowsNoTime()) {
        const double Days = std::trunc(Value);
        Value = Days + std::fabs(FieldValue - std::trunc(FieldValue));
        if (Days == 0)
            Value = 0;
        P.StoreValue(Value);
        if (Value == 0)
            P.SetCleared(true);
    }
    // A zero value clears the field only when the picker is cleared or its text is empty.
    // Otherwise the field keeps its value.
    if (Value != 0)
        F->SetAsDateTime(Value);
    else if (P.Cleared() || P.Text().empty())
        F->Clear();
}

void TwwDTBinding::SayWhyExitRefused()
{
    if (FExitRefusal.empty())
        return;
    // The words are taken out before the throw, so each refusal is raised once and a second call
    // does nothing.
    const std::string Words = std::exchange(FExitRefusal, std::string());
    throw EDateTimeError(Words);
}

void TwwDTBinding::UpdateRecord()
{
    // On failure, the focus and current part go back to the picker, and the modified flag it had
    // before the attempt is restored before the exception propagates.
    const bool WasModified = FPicker.Modified();
    try {
        FDataLink->UpdateRecord();
    } catch (...) {
        FPicker.SelectCurrentPart();
        if (FPicker.CanFocus())
            FPicker.SetFocus();
        FPicker.SetModified(WasModified);
        throw;
    }
}

// ---- focus

void TwwDTBinding::Enter()
{
    TwwDBCustomDateTimePicker& P = FPicker;
    // The SetFocus made by a refused exit lands here. Only focus is noted, so the typed text and
    // the typing state stay as they were.
    if (FRefocusKeepsText) {
        FFocused = true;
        P.FocusChanged();
        return;
    }
    P.SetEditRect();
    FFocused = true;
    TField* F = Field();
    if (FAlignment != taLeftJustify)
        P.Invalidate();
    // Reset shows the field's current value before the text is chosen below.
    if (F != nullptr)
        FDataLink->Reset();
    if (wwcommon::ParentIsGrid(&P))
        P.SetCurrentPart(1);
    if (F != nullptr && F->IsNull()) {
        P.SetText("");
    } else if (HoldsStoredValue()) {
        P.SetText(F->AsString());
        P.SelectAll();
    } else {
        // The date at entry is remembered by the keys part.
        P.KeysPart().SetEnterValue(P.DateTime());
        const std::string Shown = P.DisplayText(P.DateTime());
        if (Shown != P.Text())
            P.SetText(Shown);
        P.SelectCurrentPart();
    }
    // A shown date is selected whole, except when the focus arrives through the button.
    if (P.DateTime() != 0 && !P.Text().empty()) {
        P.Invalidate();
        if (!P.DropDownPart().EnteringFromButton())
            P.SelectAll();
    }
    // Unbound, entering leaves the picker unmodified.
    if (F == nullptr)
        P.SetModified(false);
    P.FocusChanged();
}

void TwwDTBinding::Exit()
{
    TwwDBCustomDateTimePicker& P = FPicker;
    // Unfinished typing refuses the exit. FRefocusKeepsText is raised only around SetFocus, so the
    // Enter that SetFocus causes keeps the text.
    if (!P.KeysPart().FinishTyping()) {
        // Leaving is refused as an edit refuses it: the focus and what was typed stay. The words
        // a post would get follow once the focus is back, so that a click on a button that
        // posts says why nothing was posted.
        FRefocusKeepsText = true;
        if (P.CanFocus())
            P.SetFocus();
        FRefocusKeepsText = false;
        // A non-empty FExitRefusal means a message was posted and not yet answered, so only the
        // words are replaced and no second message is posted.
        const bool Posted = !FExitRefusal.empty();
        FExitRefusal = P.KeysPart().RefusalWords();
        if (!Posted && P.HandleAllocated())
            PostMessage(P.Handle(), ExitRefusedMessage(), 0, 0);
        return;
    }
    // Only a modified, bound picker writes to the record. A failure there throws from UpdateRecord
    // and skips the rest of the exit.
    if (P.Modified() && Field() != nullptr)
        UpdateRecord();
    P.DoExitEvent();
    FFocused = false;
    if (FAlignment != taLeftJustify)
        P.Invalidate();
    if (Field() != nullptr)
        FDataLink->Reset();
    // a transparent frame makes the window anew: the message goes to the new one
    P.FocusChanged();
    if (P.HandleAllocated())
        PostMessage(P.Handle(), DestroyCalendarMessage(), 0, 0);
    // A pending typed value does not outlive the focus.
    P.KeysPart().ClearPendingValue();
}
