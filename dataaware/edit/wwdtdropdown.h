// dataaware/edit/wwdtdropdown.h: TwwDTDropDown, the picker's drop-down calendar: made on first
// use, set up from CalendarAttributes and the limits, placed under (or over) the picker, shown
// without the focus; closed with or without its date; the combination keys and the button's
// click; the one mouse hook all pickers share that closes the calendar on a press elsewhere.
#pragma once

#include "dataaware/edit/wwcalendaroptions.h"
#include "platform/forms/controltypes.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/geometry.h"
#include "platform/ui/wintypes.h"

class TComponent;
class TwwDBCustomDateTimePicker;
class TwwPopupCalendar;

// Whether the one mouse hook the pickers share is installed.
bool DateTimePickerMouseHookInstalled();

class TwwDTDropDown {
public:
    explicit TwwDTDropDown(TwwDBCustomDateTimePicker& Picker) : FPicker(Picker) {}
    TwwDTDropDown(const TwwDTDropDown&) = delete;
    TwwDTDropDown& operator=(const TwwDTDropDown&) = delete;

    TwwPopupCalendar* Calendar() const { return FCalendar; }
    bool IsDroppedDown() const;
    void DropDown();
    void CloseUp(bool Accept);
    // The calendar went away (freed with its owner, the picker).
    void Forget(const TComponent* AComponent);
    // Frees the calendar, once the picker has lost the focus.
    void FreeCalendar();

    // F4, Alt+Down, Alt+Up, and Enter or Escape while dropped down; true when consumed.
    bool HandleComboKeys(Word& Key, TShiftState Shift);
    // A key while dropped down goes to the calendar, whose date the picker then takes.
    void PassKeyToCalendar(Word Key);
    // Whether the last close was Escape's; the mark is cleared by reading it.
    bool TakeEscapeMark();
    void ButtonClick();
    // The picker's cancel mode: a press elsewhere (hook) closes, the calendar's or the
    // button's own cancel commits pending typing.
    void CancelMode(const void* Sender);
    // The calendar's date changed by the mouse or its keys.
    void CalendarDateChanged(TDateTime Value);
    bool SettingFromCalendar() const { return FSettingFromCalendar; }
    // The picker is being focused from its button: it does not select all.
    bool EnteringFromButton() const { return FNoSelectAll; }

    static void RemoveSharedMouseHook();

    // Where the calendar goes for a picker at Origin (screen) of the given size: x before the
    // one-pixel shift, and y. Plain arithmetic, so that it can be tested alone.
    struct TPlacementIn {
        TPoint Origin;
        int Width = 0;
        int Height = 0;
        bool NoBorder = false;
        int CalWidth = 0;
        int CalHeight = 0;
        int WorkBottom = 0;
        int ScreenRight = 0;
        int ButtonWidth = 0;
        TwwDTCalAlignment Alignment = wwdtaLeft;
    };
    static TPoint Placement(const TPlacementIn& In);

private:
    TDateTime StartingValue() const;
    void SetUpCalendar();
    void PlaceCalendar();

    TwwDBCustomDateTimePicker& FPicker;
    TwwPopupCalendar* FCalendar = nullptr; // owned by the picker as a component
    bool FClosing = false;
    TDateTime FDropDownValue = 0;
    bool FEscapeClosedCalendar = false;
    bool FSavedShowHint = false;
    bool FSettingFromCalendar = false;
    bool FNoSelectAll = false;
};
