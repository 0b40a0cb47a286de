// dataaware/edit/wwmonthcalendar.h: TwwMonthCalendar, a month calendar on the "SysMonthCal32"
// window class that decides for itself what the window would: MinDate and MaxDate hold for
// every way of moving (mouse, keys, title buttons, code), the month and the year of a title
// open menus of its own (the year menu in columns, with an item that asks for any year), bold
// days come from OnCalcBoldDay and the colours from a TwwDateTimeColors.
//
// The class is a facade: properties, limits and the window in wwmonthcalendar.cpp; the mouse
// and the title buttons in wwmonthcalendarmouse.cpp; the title menus in
// wwmonthcalendarmenus.cpp; keys in wwmonthcalendarkeys.cpp; the window's notifications in
// wwmonthcalendarnotify.cpp; what it publishes in wwmonthcalendarpublish.cpp; the date
// arithmetic in wwcalendarmath.h.
#pragma once

#include "dataaware/edit/wwcalendarpopupmenu.h"
#include "dataaware/edit/wwdatetimecolors.h"
#include "dataaware/edit/wwpopupyearoptions.h"
#include "platform/forms/controltypes.h"
#include "platform/forms/form.h"
#include "platform/rtl/sets.h"
#include "platform/rtl/types.h"
#include "platform/stdctrls/commctrl.h"
#include "platform/stdctrls/datetimeerror.h"
#include "platform/stdctrls/monthcalwindow.h"
#include "platform/stdctrls/wrappedcontrol.h"

#include <functional>
#include <memory>

enum TwwMonthOption { mdoDayState, mdoWeekNumbers, mdoNoToday, mdoNoTodayCircle, mdoMultiSelect };
using TwwMonthOptions = TSet<TwwMonthOption>;

enum TwwCalDayOfWeek {
    wwdowMonday,
    wwdowTuesday,
    wwdowWednesday,
    wwdowThursday,
    wwdowFriday,
    wwdowSaturday,
    wwdowSunday,
    wwdowLocaleDefault
};

// Accept arrives False; True makes the day bold.
using TCalcBoldDayEvent = std::function<void(TObject* Sender, TDateTime ADate, int Month, int Day,
                                             int Year, bool& Accept)>;
// Day is 0 when the point is on no day.
using TmcMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y,
                                             int Month, int Day, int Year)>;
using TmcMouseUPDownEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y,
                       int Month, int Day, int Year)>;

// Whether the common controls take the no-today style (4.71 and later; a version of 0.0, no
// version resource, counts as new).
bool CommonControlsSupportNoToday();
bool CommonControlsSupportNoToday(const TComCtlVersion& Version);

class TwwMonthCalendar : public TWrappedControl {
public:
    explicit TwwMonthCalendar(TComponent* AOwner);
    ~TwwMonthCalendar() override;

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TwwDateTimeColors* CalColors() const { return FCalColors.get(); }
    void SetCalColors(const TwwDateTimeColors* Value) { FCalColors->Assign(Value); }

    // The date with its time of day; Time reads the same value.
    TDateTime Date() const { return FDate; }
    // Keeps the time of day; outside the limits raises EDateTimeError and keeps the old date.
    void SetDate(TDateTime Value);
    TDateTime Time() const { return FDate; }
    void SetTime(TDateTime Value);
    // 0: no limit. A limit that crosses the other raises EDateTimeError and is not stored.
    TDateTime MaxDate() const { return FMaxDate; }
    void SetMaxDate(TDateTime Value);
    TDateTime MinDate() const { return FMinDate; }
    void SetMinDate(TDateTime Value);
    // The selected range in multi-select mode.
    TDateTime RangeStart() const { return FRangeStart; }
    void SetRangeStart(TDateTime Value);
    TDateTime RangeEnd() const { return FRangeEnd; }
    void SetRangeEnd(TDateTime Value);
    // Multi-select mode only: the window takes [A, B] in either order; false when refused.
    bool SetSelectionRange(TDateTime A, TDateTime B);

    TwwMonthOptions Options() const { return FOptions; }
    virtual void SetOptions(TwwMonthOptions Value);
    int MaxSelectCount() const { return FMaxSelectCount; }
    void SetMaxSelectCount(int Value);
    TwwPopupYearOptions* PopupYearOptions() const { return FPopupYearOptions.get(); }
    void SetPopupYearOptions(const TwwPopupYearOptions* Value) { FPopupYearOptions->Assign(Value); }
    TwwCalDayOfWeek FirstDayOfWeek() const { return FFirstDayOfWeek; }
    void SetFirstDayOfWeek(TwwCalDayOfWeek Value);

    // Limits the value (MaxDate, MinDate, never before 31 December 1899) and shows it; Date
    // takes it only when the window does.
    void ApplyDate(TDateTime Value);
    // Grows the control to the window's minimum size.
    void AdjustToMinimumSize();
    // While the year or the month menu is showing.
    bool IsPopupMenuShowing() const;
    // Gives the calendar the focus when it is visible; a drop-down calendar does nothing.
    virtual void FocusIfVisible();

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    // The menus (the year menu made on its first use).
    TCalendarPopupMenu* YearMenu() const { return FYearMenu.get(); }
    TCalendarPopupMenu* MonthMenu() const { return FMonthMenu.get(); }

    TNotifyEvent OnChange;
    TCalcBoldDayEvent OnCalcBoldDay;
    // These hide the control's own mouse events: they carry the day under the point.
    TmcMouseUPDownEvent OnMouseDown;
    TmcMouseMoveEvent OnMouseMove;
    TmcMouseUPDownEvent OnMouseUp;

protected:
    // Fires OnChange.
    virtual void Change();
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void Loaded() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;

    // The window procedure's cases, by job.
    void WMMouseMove(TMessage& Message);   // mouse: out-of-range days swallowed
    void WMLButtonUp(TMessage& Message);   // mouse
    void WMLButtonDown(TMessage& Message); // mouse: titles, buttons, out-of-range days
    void CNNotify(TMessage& Message);      // notifications: selection, bold days
    void CNKeyDown(TMessage& Message);     // keys: paging and arrows reach KeyDown
    void CMColorChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMShowingChanged(TMessage& Message);
    void WMSize(TMessage& Message);
    TW_MESSAGE_MAP();

protected:
    // The day, title part or button under a point (client coordinates).
    MCHITTESTINFO HitTest(int X, int Y);
    // Shows Value without the limits (the window's selection or a one-day range).
    bool ShowCalendarDate(TDateTime Value);

private:
    // Limits.
    void ApplyRange(TDateTime Max, TDateTime Min);
    void SendFirstDayOfWeek();
    // Mouse.
    bool OutOfRangeDay(const MCHITTESTINFO& Hit) const;
    void ClickTitleButton(bool Next);
    void ClickTitleYear(const MCHITTESTINFO& Hit, TPoint P);
    void ClickTitleMonth(const MCHITTESTINFO& Hit, TPoint P);
    // How far down and left (Left) or right the title part under P reaches.
    TPoint TitlePartCorner(TPoint P, UINT Part, bool Left);
    // Menus.
    void BuildYearMenu(int TitleYear);
    void YearClick(TObject* Sender);
    void MonthClick(TObject* Sender);
    int AskForYear(int TitleYear);
    void ShowYear(int Year);
    // Notifications.
    void SelectionChanged(const NMSELCHANGE& Selection);
    void DayStateRequest(NMDAYSTATE& Request);
    // Keys.
    bool CurrentSelection(TDateTime& Selected, bool& SpansDays);
    void ShiftRange(int Days);

    TBorderStyle FBorderStyle = bsNone;
    std::unique_ptr<TwwDateTimeColors> FCalColors;
    TDateTime FDate;
    TDateTime FRangeStart = 0;
    TDateTime FRangeEnd = 0;
    TDateTime FMaxDate = 0;
    TDateTime FMinDate = 0;
    TwwMonthOptions FOptions{mdoDayState};
    int FMaxSelectCount = 31;
    bool FRangeChanged = false;
    // Parts of the calendar, never written with it: no owner, held here.
    std::unique_ptr<TCalendarPopupMenu> FYearMenu;
    std::unique_ptr<TCalendarPopupMenu> FMonthMenu;
    // Whether each menu was showing when the button went down: that press only closes it.
    bool FYearMenuWasOpen = false;
    bool FMonthMenuWasOpen = false;
    TSystemTime FTitleHit;
    int FTitleMonth = 0;
    std::unique_ptr<TwwPopupYearOptions> FPopupYearOptions;
    TwwCalDayOfWeek FFirstDayOfWeek = wwdowLocaleDefault;
};

// Publishes the calendar's properties and registers the class (done by its first instance).
void PublishMonthCalendar();
