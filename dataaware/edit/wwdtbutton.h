// dataaware/edit/wwdtbutton.h: the date-time picker's drop-down button and its parts: the
// button (TwwDateComboButton, a TwwComboButton whose face the picker draws), the small window it
// lives in inside the picker's edit (the picker's own button host), and the flat and
// transparent effects that refresh the picker's glyph. They behave as the combo's parts do
// (wwcombodlgbutton.h); the placement is the combo's (wwcombogeometry.h).
#pragma once

#include "dataaware/base/wwbuttoneffects.h"
#include "dataaware/edit/wwcombobutton.h"
#include "platform/forms/wincontrol.h"

class TwwDBCustomDateTimePicker;

class TwwDateComboButton : public TwwComboButton {
public:
    explicit TwwDateComboButton(TComponent* AOwner);

    // The picker of the host the button lives in; nil outside one.
    TwwDBCustomDateTimePicker* Picker() const;

protected:
    void Paint() override;
};

// The picker's TBtnWinControl.
class TwwDTButtonHost : public TWinControl {
public:
    explicit TwwDTButtonHost(TComponent* AOwner);

    TwwDBCustomDateTimePicker* Picker() const { return FPicker; }
    void SetPicker(TwwDBCustomDateTimePicker* Value) { FPicker = Value; }

protected:
    void WMEraseBkgnd(TMessage& Message);
    void CMMouseLeave(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    TwwDBCustomDateTimePicker* FPicker = nullptr;
};

// The picker's TwwComboButtonEffects.
class TwwDTComboButtonEffects : public TwwButtonEffects {
public:
    TwwDTComboButtonEffects(TwwDBCustomDateTimePicker* APicker, TControl* AButton);

protected:
    void EffectsChanged() override;

private:
    TwwDBCustomDateTimePicker* FPicker;
};
