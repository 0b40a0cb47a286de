// dataaware/edit/wwdtbinding.h: TwwDTBinding, the picker bound to a date, time or date-time
// field (or to none): the field's value shown, the value written back, whether it may be
// edited; entering and leaving; and the registered message that frees the calendar once the
// focus has gone.
#pragma once

#include "platform/dbctrls/fielddatalink.h"
#include "platform/rtl/types.h"
#include "platform/ui/wintypes.h"

#include <memory>
#include <string>

class TDataSource;
class TField;
class TwwDBCustomDateTimePicker;

// The window message that frees a picker's calendar after the picker lost the focus.
UINT DestroyCalendarMessage();
// The window message, posted on a refused exit, that says why once the focus is back.
UINT ExitRefusedMessage();

class TwwDTBinding {
public:
    explicit TwwDTBinding(TwwDBCustomDateTimePicker& Picker);
    ~TwwDTBinding();
    TwwDTBinding(const TwwDTBinding&) = delete;
    TwwDTBinding& operator=(const TwwDTBinding&) = delete;

    TFieldDataLink* DataLink() const { return FDataLink.get(); }
    TField* Field() const { return FDataLink->Field(); }
    TDataSource* DataSource() const { return FDataLink->DataSource(); }
    void SetDataSource(TDataSource* Value);
    const std::string& DataField() const { return FDataLink->FieldName(); }
    void SetDataField(const std::string& Value);
    bool ReadOnly() const { return FDataLink->ReadOnly(); }
    // With DataSource or DataField set but no field found.
    bool UnboundWithSource() const;
    // The field's alignment, taken when its value is shown; left when unbound.
    TAlignment Alignment() const { return FAlignment; }
    // Whether the picker has entered (between the enter and exit messages).
    bool Focused() const { return FFocused; }

    bool CanEdit() const;
    // Whether the field holds a value its type cannot (a date no ISO text gives, as another
    // program wrote it): shown as stored, never read as a date.
    bool HoldsStoredValue() const;
    // The text the field's value shows: the picker's text for its date, else as stored.
    std::string FieldText() const;
    // Changing a value held as stored is refused with the field's own words.
    void RefuseStoredValue() const;
    bool CanAcceptCalendarValue() const;
    bool StartFieldEdit();
    void SetModifiedState(bool Value);
    void UpdateRecord();

    void Enter();
    void Exit();
    // The words of the last refused exit, raised once as EDateTimeError (a box by the
    // application's handler, as a refused post says them); nothing when already said.
    void SayWhyExitRefused();

private:
    void DataChange();
    void UpdateData();

    TwwDBCustomDateTimePicker& FPicker;
    std::unique_ptr<TFieldDataLink> FDataLink;
    TAlignment FAlignment = taLeftJustify;
    bool FFocused = false;
    // Taken back after a refused exit: the picker keeps what was typed.
    bool FRefocusKeepsText = false;
    // Why the last exit was refused, until said.
    std::string FExitRefusal;
};
