// dataaware/edit/wwmonthcalendar.cpp: the calendar's properties, its limits and its window.
#include "dataaware/edit/wwmonthcalendar.h"

#include "dataaware/edit/wwcalendarmath.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/formatsettings.h"
#include "platform/stdctrls/commctrl.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"

#include <algorithm>

using namespace wwcalendarmath;

namespace {

// Only the whole-day part of Value reaches DateTimeToSystemTime, so the window is always handed a
// day with no time of day.
TSystemTime SystemTimeOf(TDateTime Value)
{
    TSystemTime Time;
    DateTimeToSystemTime(WholeDays(Value), Time);
    return Time;
}

} // namespace

// Reads the loaded common-controls version and defers to the overload below, so the check is
// repeated each time CreateParams builds a window.
bool CommonControlsSupportNoToday()
{
    return CommonControlsSupportNoToday(GetComCtlVersion());
}

bool CommonControlsSupportNoToday(const TComCtlVersion& Version)
{
    // A zero version is taken as new enough. Otherwise any major above 4 passes, and at major 4
    // only a minor above 70 does: 4.71 passes, 4.70 fails.
    if (Version.Major == 0 && Version.Minor == 0) // no version resource
        return true;
    return Version.Major > 4 || (Version.Major == 4 && Version.Minor > 70);
}

const TMessageMap& TwwMonthCalendar::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        // mouse: hit-tested first
        OnMessage<&TwwMonthCalendar::WMMouseMove>(WM_MOUSEMOVE),
        OnMessage<&TwwMonthCalendar::WMLButtonDown>(WM_LBUTTONDOWN),
        OnMessage<&TwwMonthCalendar::WMLButtonUp>(WM_LBUTTONUP),
        OnMessage<&TwwMonthCalendar::WMLButtonDown>(WM_LBUTTONDBLCLK),
        OnMessages<&TwwMonthCalendar::WMMouse>(WM_RBUTTONDOWN, WM_MBUTTONDBLCLK),
        // notifications
        OnMessage<&TwwMonthCalendar::CNNotify>(CN_NOTIFY),
        // keys
        OnMessage<&TwwMonthCalendar::CNKeyDown>(CN_KEYDOWN),
        // the window's look and size
        OnMessage<&TwwMonthCalendar::CMColorChanged>(CM_COLORCHANGED),
        OnMessage<&TwwMonthCalendar::CMFontChanged>(CM_FONTCHANGED),
        OnMessage<&TwwMonthCalendar::CMShowingChanged>(CM_SHOWINGCHANGED),
        OnMessage<&TwwMonthCalendar::WMSize>(WM_SIZE),
    });
    // Messages not in Handlers fall through to TWrappedControl's map.
    static constexpr TMessageMap Map{Handlers, &TWrappedControl::ClassMessageMap};
    return Map;
}

TwwMonthCalendar::TwwMonthCalendar(TComponent* AOwner)
    : TWrappedControl(AOwner, MonthCalWndProc),
      FCalColors(std::make_unique<TwwDateTimeColors>(this)), FDate(Now()),
      FPopupYearOptions(std::make_unique<TwwPopupYearOptions>())
{
    PublishMonthCalendar();
    INITCOMMONCONTROLSEX Init;
    Init.dwICC = ICC_DATE_CLASSES;
    // The date classes must be registered before CreateWnd makes a window of the month-calendar
    // class.
    InitCommonControlsEx(&Init);
    SetControlStyle(TControlStyle{csClickEvents, csOpaque, csDoubleClicks, csFixedHeight});
    SetColor(clWindow);
    SetParentColor(false);
    SetTabStop(true);
    // Calls the base SetBounds directly, skipping this class's minimum-size check, which needs a
    // window anyway.
    TWinControl::SetBounds(Left(), Top(), 155, Height());
    // The month menu has no owner and is freed through the unique_ptr. Its items come from the
    // locale's long month names in order, so MonthClick maps MenuIndex 0 to January.
    FMonthMenu = std::make_unique<TCalendarPopupMenu>(nullptr);
    FMonthMenu->SetAlignment(paRight);
    for (const std::string& Name : FormatSettings.LongMonthNames) {
        auto* Item = new TMenuItem(FMonthMenu.get());
        Item->SetCaption(Name);
        Item->OnClick = [this](TObject* Sender) { MonthClick(Sender); };
        FMonthMenu->Items()->Add(Item);
    }
}

TwwMonthCalendar::~TwwMonthCalendar()
{
    Destroying();
    DestroyHandle();
}

void TwwMonthCalendar::Change()
{
    if (OnChange)
        OnChange(this);
}

void TwwMonthCalendar::FocusIfVisible()
{
    if (Visible() && CanFocus())
        SetFocus();
}

bool TwwMonthCalendar::IsPopupMenuShowing() const
{
    // The year menu is only made on the first year-title click, so it can be null; the month menu
    // exists from the constructor on.
    return (FYearMenu != nullptr && FYearMenu->PoppedUp()) || FMonthMenu->PoppedUp();
}

// ---- the window

void TwwMonthCalendar::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    if (FOptions.Contains(mdoDayState))
        Params.Style |= MCS_DAYSTATE;
    if (FOptions.Contains(mdoMultiSelect))
        Params.Style |= MCS_MULTISELECT;
    if (FOptions.Contains(mdoWeekNumbers))
        Params.Style |= MCS_WEEKNUMBERS;
    if (FOptions.Contains(mdoNoTodayCircle))
        Params.Style |= MCS_NOTODAYCIRCLE;
    // On common controls that lack the style, mdoNoToday has no effect.
    if (FOptions.Contains(mdoNoToday) && CommonControlsSupportNoToday())
        Params.Style |= MCS_NOTODAY;
    if (FBorderStyle == bsSingle)
        Params.Style |= WS_BORDER;
    // Dropping CS_HREDRAW and CS_VREDRAW keeps a resize from forcing a full repaint; CS_DBLCLKS
    // lets WM_LBUTTONDBLCLK arrive for the message map.
    Params.WindowClass.Style = (Params.WindowClass.Style & ~(CS_HREDRAW | CS_VREDRAW)) | CS_DBLCLKS;
}

void TwwMonthCalendar::CreateWnd()
{
    TWinControl::CreateWnd();
    // The font goes straight to the window procedure with the redraw flag 0, since nothing has
    // been shown yet.
    MonthCalWndProc(WindowHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), 0);
    // The limits are sent before the date, so the selection below is checked against these limits
    // and not the window's defaults.
    ApplyRange(FMaxDate, FMinDate);
    // The maximum count must be in place before a range is sent, or a longer range would be
    // refused. A stored range is restored; without one, ApplyDate turns the single date into a
    // one-day range.
    if (FOptions.Contains(mdoMultiSelect)) {
        Perform(MCM_SETMAXSELCOUNT, static_cast<WPARAM>(FMaxSelectCount), 0);
        if (FRangeStart != 0 && FRangeEnd != 0)
            SetSelectionRange(FRangeStart, FRangeEnd);
        else
            ApplyDate(FDate);
    } else {
        ApplyDate(FDate);
    }
    FCalColors->ApplyAll();
    SendFirstDayOfWeek();
    // Runs last, after the font that decides how big the window must be.
    AdjustToMinimumSize();
}

void TwwMonthCalendar::Loaded()
{
    TWrappedControl::Loaded();
    if (HandleAllocated())
        RecreateWnd();
}

void TwwMonthCalendar::SetOptions(TwwMonthOptions Value)
{
    if (Value == FOptions) // a picker hands its options over at every drop-down
        return;
    FOptions = Value;
    // Style bits only take effect when a window is created, so a change rebuilds it; CreateWnd
    // then sends the date, range and limits again from the fields.
    if (HandleAllocated())
        RecreateWnd();
}

void TwwMonthCalendar::SetBorderStyle(TBorderStyle Value)
{
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    if (HandleAllocated())
        RecreateWnd();
}

void TwwMonthCalendar::SetMaxSelectCount(int Value)
{
    if (Value == FMaxSelectCount)
        return;
    FMaxSelectCount = Value;
    // A window made later gets the stored count again in CreateWnd.
    Perform(MCM_SETMAXSELCOUNT, static_cast<WPARAM>(Value), 0);
}

void TwwMonthCalendar::SetFirstDayOfWeek(TwwCalDayOfWeek Value)
{
    FFirstDayOfWeek = Value;
    SendFirstDayOfWeek(); // a window made later takes it in CreateWnd
}

void TwwMonthCalendar::SendFirstDayOfWeek()
{
    // The non-default values pass as their enum index, Monday 0 through Sunday 6, the numbering
    // MCM_SETFIRSTDAYOFWEEK uses.
    const int Day = FFirstDayOfWeek == wwdowLocaleDefault ? LocaleFirstDayOfWeek()
                                                          : static_cast<int>(FFirstDayOfWeek);
    Perform(MCM_SETFIRSTDAYOFWEEK, 0, Day);
}

void TwwMonthCalendar::AdjustToMinimumSize()
{
    // Passing the current bounds through the override lets it grow them to the window's minimum.
    SetBounds(Left(), Top(), Width(), Height());
}

void TwwMonthCalendar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TRect Min;
    // Only grows: a larger request passes unchanged. Example: minimum 164x158, control 170x160
    // with client 166x156 gives width max(170, 164+4) = 170 and height max(160, 158+4) = 162.
    // Without a window, or when the window reports no minimum, the bounds pass as asked.
    if (HandleAllocated() && Perform(MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&Min)) != 0) {
        // The border, if any, around the client area.
        AWidth = std::max(AWidth, Min.Width() + Width() - ClientWidth());
        AHeight = std::max(AHeight, Min.Height() + Height() - ClientHeight());
    }
    TWinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TwwMonthCalendar::CMColorChanged(TMessage& Message)
{
    Inherited(Message);
    if (HandleAllocated())
        InvalidateRect(WindowHandle(), nullptr, true);
}

void TwwMonthCalendar::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    if (!HandleAllocated())
        return;
    // The redraw flag is 1 now, and the minimum size is worked out again because the font changes
    // it.
    MonthCalWndProc(WindowHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), 1);
    AdjustToMinimumSize();
    InvalidateRect(WindowHandle(), nullptr, true);
}

void TwwMonthCalendar::CMShowingChanged(TMessage& Message)
{
    Inherited(Message);
    // Showing or hiding the control forgets an open menu, so the next title press opens one
    // instead of counting as the press that closed it.
    FYearMenuWasOpen = false;
    FMonthMenuWasOpen = false;
}

void TwwMonthCalendar::WMSize(TMessage& Message)
{
    Inherited(Message);
    // At design time a resize snaps back to at least the minimum size, unless the control fills
    // its parent.
    if (ComponentState().Contains(csDesigning) && Align() != alClient)
        AdjustToMinimumSize();
}

// ---- the date and the limits

void TwwMonthCalendar::ApplyDate(TDateTime Value)
{
    Value = LimitDate(Value, FMinDate, FMaxDate);
    if (FOptions.Contains(mdoMultiSelect)) {
        FRangeStart = Value;
        FRangeEnd = Value;
    }
    // FDate changes only when the window takes the selection; a refused MCM_SETCURSEL leaves it as
    // it was. With no window the value is stored for CreateWnd to show later.
    if (ShowCalendarDate(Value) || !HandleAllocated())
        FDate = Value;
}

bool TwwMonthCalendar::ShowCalendarDate(TDateTime Value)
{
    if (!HandleAllocated())
        return false;
    // Both entries hold the same day: in multi-select mode this is a one-day range, otherwise only
    // the first is sent.
    TSystemTime Days[2] = {SystemTimeOf(Value), SystemTimeOf(Value)};
    if (FOptions.Contains(mdoMultiSelect))
        return Perform(MCM_SETSELRANGE, 0, reinterpret_cast<LPARAM>(Days)) != 0;
    return Perform(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&Days[0])) != 0;
}

void TwwMonthCalendar::SetDate(TDateTime Value)
{
    // The same day counts as no change even when the time differs. The time of day comes from
    // FDate, not from Value: FDate on the 10th at 14:30 and Value on the 12th at 09:00 give the
    // 12th at 14:30.
    if (WholeDays(FDate) == WholeDays(Value))
        return;
    const TDateTime Old = FDate;
    const TDateTime New = WholeDays(Value) + (FDate - WholeDays(FDate));
    // A result of 0 means no date: nothing is stored, and the control only repaints.
    if (New == 0) {
        Invalidate();
        return;
    }
    try {
        if (FMaxDate != 0 && WholeDays(FMaxDate) < WholeDays(New))
            throw EDateTimeError("Date exceeds maximum of " + DateToStr(FMaxDate));
        if (FMinDate != 0 && WholeDays(FMinDate) > WholeDays(New))
            throw EDateTimeError("Date is less than minimum of " + DateToStr(FMinDate));
        ApplyDate(New);
    } catch (...) {
        ApplyDate(Old);
        throw;
    }
}

void TwwMonthCalendar::SetTime(TDateTime Value)
{
    // Only the time of day changes; the day stays FDate's.
    const TDateTime TimeOfDay = Value - WholeDays(Value);
    if (TimeOfDay == FDate - WholeDays(FDate))
        return;
    const TDateTime New = WholeDays(FDate) + TimeOfDay;
    if (New != 0)
        ApplyDate(New);
    else
        Invalidate();
}

void TwwMonthCalendar::SetMaxDate(TDateTime Value)
{
    // The crossing check comes before the equality check and before anything is stored, so a
    // refused limit leaves both limits as they were.
    if (Value != 0 && FMinDate != 0 && WholeDays(Value) < WholeDays(FMinDate))
        throw EDateTimeError("Date is less than minimum of " + DateToStr(FMinDate));
    if (Value == FMaxDate)
        return;
    // The window gets the new pair before the field changes.
    ApplyRange(Value, FMinDate);
    FMaxDate = Value;
}

void TwwMonthCalendar::SetMinDate(TDateTime Value)
{
    if (Value != 0 && FMaxDate != 0 && WholeDays(Value) > WholeDays(FMaxDate))
        throw EDateTimeError("Date exceeds maximum of " + DateToStr(FMaxDate));
    if (Value == FMinDate)
        return;
    ApplyRange(FMaxDate, Value);
    FMinDate = Value;
}

void TwwMonthCalendar::ApplyRange(TDateTime Max, TDateTime Min)
{
    TSystemTime Range[2];
    // Flags mark which entries are filled; an entry left unset has no flag, so the window ignores
    // it.
    UINT Flags = 0;
    if (Min != 0) {
        Range[0] = SystemTimeOf(Min);
        Flags |= GDTR_MIN;
    }
    if (Max != 0) {
        Range[1] = SystemTimeOf(Max);
        Flags |= GDTR_MAX;
    }
    // A removed limit has to reach the window too, or it would keep holding the date.
    Perform(MCM_SETRANGE, Flags, reinterpret_cast<LPARAM>(Range));
}

bool TwwMonthCalendar::SetSelectionRange(TDateTime A, TDateTime B)
{
    if (!FOptions.Contains(mdoMultiSelect))
        return false;
    // Sent B first, then A. The fields are stored in day order whatever the argument order: A on
    // the 20th and B on the 5th give RangeStart the 5th and RangeEnd the 20th. Without a window
    // the range is stored anyway, for CreateWnd to send.
    TSystemTime Days[2] = {SystemTimeOf(B), SystemTimeOf(A)};
    const bool Taken = Perform(MCM_SETSELRANGE, 0, reinterpret_cast<LPARAM>(Days)) != 0;
    // A range the window refused (too long, past a limit) is not the one it shows.
    if (!Taken && HandleAllocated())
        return false;
    const bool AFirst = WholeDays(A) <= WholeDays(B);
    FRangeStart = AFirst ? A : B;
    FRangeEnd = AFirst ? B : A;
    return Taken;
}

void TwwMonthCalendar::SetRangeStart(TDateTime Value)
{
    // 0 stores nothing and only repaints.
    if (Value == 0) {
        Invalidate();
        return;
    }
    // A value past a limit leaves that limit in the field and then raises EDateTimeError, without
    // telling the window.
    if (FMaxDate != 0 && WholeDays(Value) > WholeDays(FMaxDate)) {
        FRangeStart = FMaxDate;
        throw EDateTimeError("Date exceeds maximum of " + DateToStr(FMaxDate));
    }
    if (FMinDate != 0 && WholeDays(Value) < WholeDays(FMinDate)) {
        FRangeStart = FMinDate;
        throw EDateTimeError("Date is less than minimum of " + DateToStr(FMinDate));
    }
    FRangeStart = Value;
    // The window hears of it only once the other end is set and differs from this one.
    if (FRangeEnd != 0 && FRangeEnd != FRangeStart)
        SetSelectionRange(FRangeStart, FRangeEnd);
}

void TwwMonthCalendar::SetRangeEnd(TDateTime Value)
{
    // Same checks as SetRangeStart, applied to the other end.
    if (Value == 0) {
        Invalidate();
        return;
    }
    if (FMaxDate != 0 && WholeDays(Value) > WholeDays(FMaxDate)) {
        FRangeEnd = FMaxDate;
        throw EDateTimeError("Date exceeds maximum of " + DateToStr(FMaxDate));
    }
    if (FMinDate != 0 && WholeDays(Value) < WholeDays(FMinDate)) {
        FRangeEnd = FMinDate;
        throw EDateTimeError("Date is less than minimum of " + DateToStr(FMinDate));
    }
    FRangeEnd = Value;
    if (FRangeStart != 0 && FRangeStart != FRangeEnd)
        SetSelectionRange(FRangeStart, FRangeEnd);
}
