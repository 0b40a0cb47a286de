// dataaware/edit/wwpopupcalendar.h: TwwPopupCalendar, the month calendar a date-time picker
// drops down: a bordered tool window on the desktop that draws as focused without taking the
// focus, closes the picker when a day is clicked and hands each change to the picker.
#pragma once

#include "dataaware/edit/wwmonthcalendar.h"

// What the drop-down calendar asks of the picker that shows it.
class TwwPopupCalendarPicker {
public:
    virtual ~TwwPopupCalendarPicker() = default;
    // The picker may edit its field now.
    virtual bool CanEdit() = 0;
    // The calendar moved to Value: the picker starts the field's edit, marks itself modified
    // and takes the date.
    virtual void CalendarDateChanged(TDateTime Value) = 0;
    // A day was clicked: the picker closes the calendar, keeping its date.
    virtual void CalendarDayPicked() = 0;
};

class TwwPopupCalendar : public TwwMonthCalendar {
public:
    // APicker, when given, is told of changes and picks; AOwner frees the calendar.
    TwwPopupCalendar(TComponent* AOwner, TwwPopupCalendarPicker* APicker);

    TwwPopupCalendarPicker* Picker() const { return FPicker; }
    // Keys and the focus stay with the picker.
    void FocusIfVisible() override {}

protected:
    void Change() override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void WMLButtonUpPopup(TMessage& Message);
    void WMMouseActivate(TMessage& Message); // never activated: the picker keeps the focus
    TW_MESSAGE_MAP();

private:
    TwwPopupCalendarPicker* FPicker;
};
