/*
 * A month calendar shown as a popup for a picker. Its window is a bordered tool popup that never
 * takes activation and is drawn as focused. It tells the picker when a left release lands on the
 * days, and whenever its date changes while the picker can edit.
 */
#include "dataaware/edit/wwpopupcalendar.h"

#include "platform/ui/messages.h"

const TMessageMap& TwwPopupCalendar::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwPopupCalendar::WMLButtonUpPopup>(WM_LBUTTONUP),
        OnMessage<&TwwPopupCalendar::WMMouseActivate>(WM_MOUSEACTIVATE),
    });
    // Messages without a handler here fall through to TwwMonthCalendar's map.
    static constexpr TMessageMap Map{Handlers, &TwwMonthCalendar::ClassMessageMap};
    return Map;
}

TwwPopupCalendar::TwwPopupCalendar(TComponent* AOwner, TwwPopupCalendarPicker* APicker)
    : TwwMonthCalendar(AOwner), FPicker(APicker)
{
    SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
}

void TwwPopupCalendar::CreateParams(TCreateParams& Params)
{
    TwwMonthCalendar::CreateParams(Params);
    // WS_CHILD is replaced by WS_POPUP, so the window floats instead of sitting inside a parent.
    Params.Style = (Params.Style & ~static_cast<DWORD>(WS_CHILD)) | WS_POPUP | WS_BORDER;
    Params.ExStyle |= WS_EX_TOOLWINDOW;
    Params.WindowClass.Style |= CS_SAVEBITS;
}

void TwwPopupCalendar::CreateWnd()
{
    TwwMonthCalendar::CreateWnd();
    // Drawn as focused although the picker keeps the focus.
    MonthCalWndProc(WindowHandle(), WM_SETFOCUS, 0, 0);
}

void TwwPopupCalendar::WMMouseActivate(TMessage& Message)
{
    Message.Result = MA_NOACTIVATE;
}

void TwwPopupCalendar::WMLButtonUpPopup(TMessage& Message)
{
    // The calendar's own release handling runs first, so its selection is settled before the
    // picker is told.
    Inherited(Message);
    const MCHITTESTINFO Hit = HitTest(GetXLParam(Message.LParam), GetYLParam(Message.LParam));
    // A day (of this month or a neighbour) or the area around the days picks; the weekday
    // names and the week numbers do not.
    const bool OnDays = (Hit.uHit & MCHT_CALENDAR) == MCHT_CALENDAR &&
                        Hit.uHit != MCHT_CALENDARDAY && Hit.uHit != MCHT_CALENDARWEEKNUM;
    if (OnDays && FPicker != nullptr)
        FPicker->CalendarDayPicked();
}

void TwwPopupCalendar::Change()
{
    TwwMonthCalendar::Change();
    // The picker is told only if one is attached and it allows editing.
    if (FPicker != nullptr && FPicker->CanEdit())
        FPicker->CalendarDateChanged(Date());
}
