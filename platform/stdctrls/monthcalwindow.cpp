// platform/stdctrls/monthcalwindow.cpp: the "SysMonthCal32" window class: the MCM_ messages,
// the selection and the view moved by mouse and keys, the scroll buttons' auto-repeat, and the
// MCN_ notifications to the parent.
#include "platform/stdctrls/monthcalwindow.h"

#include "platform/rtl/formatsettings.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/rop.h"
#include "platform/stdctrls/controlclass.h"
#include "platform/stdctrls/monthcalstate.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/sound.h"
#include "platform/ui/timers.h"
#include "platform/ui/windowdc.h"

#include <algorithm>
#include <vector>

using namespace monthcal;

namespace {

// The id of the scroll buttons' auto-repeat timer. WMTimer hands any other id to DefWindowProc,
// and WM_NCDESTROY kills this one.
constexpr std::uintptr_t RepeatTimer = 1;
// A held scroll button waits before it repeats, then steps at the slower pace a whole page of
// months can be read at.
constexpr UINT RepeatDelay = 500;
// Timer re-arms the timer with this interval on its first tick. A held button therefore scrolls
// once on the press, again 500 ms later, then every 250 ms.
constexpr UINT RepeatInterval = 250;
// The lowest and highest month numbers the view may show. SetView clamps to them, and KeyDown
// swallows key targets that fall outside them.
constexpr int FirstMonthNumber = 1601 * 12;
constexpr int LastMonthNumber = 9999 * 12 + 11;

// Per-window state, keyed by handle. Code that sends anything out (a notification, SetFocus,
// ReleaseCapture) looks the window up again with Find afterwards, because the receiver may destroy
// it and WM_NCDESTROY erases its state. A null result means stop.
TWindowStates<TMonthCal>& Calendars()
{
    // Never freed, as the window objects are (windowstate.cpp): windows go as the process ends.
    static TWindowStates<TMonthCal>& States = *new TWindowStates<TMonthCal>;
    return States;
}

bool MultiSelect(const TMonthCal& S)
{
    return (S.Style() & MCS_MULTISELECT) != 0;
}

void Redraw(const TMonthCal& S)
{
    // No erase is asked for: WM_ERASEBKGND returns 1 and painting covers the whole client area.
    InvalidateRect(S.Wnd, nullptr, false);
}

void NotifySelection(const TMonthCal& S, UINT Code)
{
    NMSELCHANGE Change;
    Change.stSelStart = ToSystemTime(S.SelStart);
    Change.stSelEnd = ToSystemTime(S.SelEnd);
    SendNotify(S.Wnd, Code, Change.nmhdr);
}

// The months whose days show, partly shown neighbours included.
int DayStateRange(const TMonthCal& S, int& FirstMonth)
{
    // A month's first shown day can lie in the month before. The last month's shown days run 41
    // days past its own first shown day, so they can reach into the month after. With two visible
    // months that spill both ways, the count is 4.
    FirstMonth = MonthOfDay(FirstShownDay(S, S.FirstMonth));
    const int LastMonth = S.FirstMonth + S.Visible - 1;
    const int LastShown = FirstShownDay(S, LastMonth) + 41;
    return MonthOfDay(LastShown) - FirstMonth + 1;
}

void StoreDayState(TMonthCal& S, int FirstMonth, int Count, const MONTHDAYSTATE* States)
{
    // Cleared first, so months outside the new range keep no old bold marks.
    S.Bold.clear();
    for (int I = 0; I < Count; ++I)
        S.Bold[FirstMonth + I] = States[I];
}

// Asks the parent for the bold days of every month that shows.
void RequestDayState(TMonthCal& S)
{
    // Cleared before anything is sent. A paint the parent causes during MCN_GETDAYSTATE then does
    // not ask again, and a calendar without MCS_DAYSTATE stops being asked on every paint.
    S.DayStateWanted = false;
    if (!(S.Style() & MCS_DAYSTATE))
        return;
    int First = 0;
    const int Count = DayStateRange(S, First);
    NMDAYSTATE Request;
    Request.stStart = ToSystemTime(FirstDayOfMonth(First));
    Request.cDayState = Count;
    const HWND Wnd = S.Wnd;
    SendNotify(Wnd, MCN_GETDAYSTATE, Request.nmhdr);
    // The parent may destroy the window while answering. A null prgDayState means no answer, and
    // Bold stays as SetView left it.
    TMonthCal* Still = Calendars().Find(Wnd);
    if (Still != nullptr && Request.prgDayState != nullptr)
        StoreDayState(*Still, First, Count, Request.prgDayState);
}

void Relayout(TMonthCal& S)
{
    // Recomputed whenever the size or the font can change the number of months that fit.
    S.Visible = Measure(S).Count();
}

// Shows FirstMonth first (within the limits and the calendar's years); true when it moved.
bool SetView(TMonthCal& S, int FirstMonth)
{
    // The maximum is applied first and the minimum last, so when the limits span fewer months than
    // show, the minimum's month stays first. With 3 visible months and MaxDay in month M, the view
    // starts no later than M-2.
    if (S.Limits & GDTR_MAX)
        FirstMonth = std::min(FirstMonth, MonthOfDay(S.MaxDay) - S.Visible + 1);
    if (S.Limits & GDTR_MIN)
        FirstMonth = std::max(FirstMonth, MonthOfDay(S.MinDay));
    FirstMonth = std::clamp(FirstMonth, FirstMonthNumber, LastMonthNumber - S.Visible + 1);
    // False means nothing moved; ScrollBy beeps on it.
    if (FirstMonth == S.FirstMonth)
        return false;
    S.FirstMonth = FirstMonth;
    // The old masks belong to other months. The next paint or user selection asks the parent
    // again.
    S.Bold.clear();
    S.DayStateWanted = true;
    Redraw(S);
    return true;
}

bool EnsureVisible(TMonthCal& S, int Day)
{
    // A month before the view becomes the first one shown, and a month after it becomes the last.
    // With 3 visible and FirstMonth 100, month 105 gives a view of 103..105.
    const int Month = MonthOfDay(Day);
    if (Month < S.FirstMonth)
        return SetView(S, Month);
    if (Month > S.FirstMonth + S.Visible - 1)
        return SetView(S, Month - S.Visible + 1);
    return false;
}

// A range from Anchor towards Cur, cut to the maximum count; a single day without multi-select.
void Select(TMonthCal& S, int Anchor, int Cur)
{
    // Only Cur is clamped to the limits; callers clamp Anchor themselves where needed.
    Cur = S.ClampToLimits(Cur);
    if (!MultiSelect(S))
        Anchor = Cur;
    // The range is cut on Cur's side, keeping the anchor. With MaxSel 7, Anchor 10 and Cur 20 give
    // Cur 16 (days 10..16); Anchor 10 and Cur 2 give Cur 4.
    if (Cur - Anchor >= S.MaxSel)
        Cur = Anchor + S.MaxSel - 1;
    else if (Anchor - Cur >= S.MaxSel)
        Cur = Anchor - S.MaxSel + 1;
    S.Anchor = Anchor;
    S.Cur = Cur;
    // Anchor and Cur keep the drag direction for Shift-extension, while SelStart and SelEnd are
    // always ordered.
    S.SelStart = std::min(Anchor, Cur);
    S.SelEnd = std::max(Anchor, Cur);
    Redraw(S);
}

// Moves the selection as the user does: the view follows, the parent hears of it.
void UserSelect(TMonthCal& S, int Anchor, int Cur)
{
    // Snapshot for the change test. MCN_SELCHANGE is sent when the range or the view moved, never
    // for a repeat of the same selection.
    const int OldStart = S.SelStart;
    const int OldEnd = S.SelEnd;
    const int OldFirst = S.FirstMonth;
    Select(S, Anchor, Cur);
    EnsureVisible(S, S.Cur);
    if (S.DayStateWanted)
        RequestDayState(S);
    if (S.SelStart != OldStart || S.SelEnd != OldEnd || S.FirstMonth != OldFirst)
        NotifySelection(S, MCN_SELCHANGE);
}

// The scroll buttons: the view moves by the step, the selection moves with it when it would
// leave the view.
void ScrollBy(TMonthCal& S, int By)
{
    const int Old = S.FirstMonth;
    // SetView refuses at the limits or the calendar's ends, and the user hears a beep.
    if (!SetView(S, S.FirstMonth + By)) {
        MessageBeep(0);
        return;
    }
    const int Moved = S.FirstMonth - Old;
    const int Last = S.FirstMonth + S.Visible - 1;
    // A selection that leaves the view is shifted by the months actually moved, keeping its
    // length. Anchor 10 Jan and Cur 12 Jan, scrolled one month, become 10 Feb and 12 Feb; Select
    // then reapplies the maximum count.
    if (MonthOfDay(S.Cur) < S.FirstMonth || MonthOfDay(S.Cur) > Last) {
        const int Length = S.Cur - S.Anchor;
        int Cur = S.ClampToLimits(AddMonths(S.Cur, Moved));
        int Anchor = S.ClampToLimits(Cur - Length);
        Select(S, Anchor, Cur);
    }
    RequestDayState(S);
    // Sent even when the selection did not move, since the shown months did.
    NotifySelection(S, MCN_SELCHANGE);
}

// The day a move key aims at, from Cur. Arrows move a day or a week, Page Up/Down move a month (a
// year with Ctrl), and Home/End target Cur's month. Any other key returns Cur.
int KeyTarget(const TMonthCal& S, WPARAM Key, bool Ctrl)
{
    int Y = 0, M = 0, D = 0;
    SplitDay(S.Cur, Y, M, D);
    switch (Key) {
    case VK_LEFT:
        return S.Cur - 1;
    case VK_RIGHT:
        return S.Cur + 1;
    case VK_UP:
        return S.Cur - 7;
    case VK_DOWN:
        return S.Cur + 7;
    case VK_PRIOR:
        return AddMonths(S.Cur, Ctrl ? -12 : -1);
    case VK_NEXT:
        return AddMonths(S.Cur, Ctrl ? 12 : 1);
    case VK_HOME:
        return DayNumber(Y, M, 1);
    case VK_END:
        return DayNumber(Y, M, 31);
    default:
        return S.Cur;
    }
}

bool KeyDown(TMonthCal& S, WPARAM Key)
{
    // Enter reports the current selection as picked without changing it.
    if (Key == VK_RETURN) {
        NotifySelection(S, MCN_SELECT);
        return true;
    }
    if (!IsMoveKey(Key))
        return false;
    // GetKeyState is negative while the key is held down.
    const bool Shift = GetKeyState(VK_SHIFT) < 0;
    const bool Ctrl = GetKeyState(VK_CONTROL) < 0;
    const int Target = KeyTarget(S, Key, Ctrl);
    // Targets outside the calendar's months are swallowed: the key counts as handled but nothing
    // moves.
    if (Target < FirstDayOfMonth(FirstMonthNumber) ||
        Target > FirstDayOfMonth(LastMonthNumber) + 30)
        return true;
    // Shift extends from the anchor only in multi-select mode. Otherwise the target becomes a
    // one-day selection.
    UserSelect(S, Shift && MultiSelect(S) ? S.Anchor : Target, Target);
    return true;
}

LRESULT MouseDown(TMonthCal& S, const TPoint& P)
{
    // The handle is kept because SetFocus sends focus messages that may destroy the window,
    // leaving S unusable. Later steps use Still.
    const HWND Wnd = S.Wnd;
    // A calendar dropped down in a pop-up leaves the focus with the control that opened it.
    if (GetFocus() != Wnd && !(S.Style() & WS_POPUP))
        SetFocus(Wnd);
    TMonthCal* Still = Calendars().Find(Wnd);
    if (Still == nullptr)
        return 0;
    const MCHITTESTINFO Hit = HitTest(*Still, P);
    int Day = 0;
    switch (Hit.uHit) {
    case MCHT_TITLEBTNPREV:
    case MCHT_TITLEBTNNEXT:
        // HeldButton records which button. ButtonDown tracks whether the pointer is still over it.
        // Capture brings the button-up even outside the window, and the first scroll happens right
        // away.
        Still->HeldButton = Hit.uHit;
        Still->ButtonDown = true;
        SetCapture(Wnd);
        SetTimer(Wnd, RepeatTimer, RepeatDelay);
        ScrollBy(*Still, Hit.uHit == MCHT_TITLEBTNPREV ? -Still->MonthStep() : Still->MonthStep());
        break;
    case MCHT_CALENDARDATE:
    case MCHT_CALENDARDATEPREV:
    case MCHT_CALENDARDATENEXT:
        // Clicks on the neighbouring months' days are taken too. Days outside the limits do
        // nothing.
        if (!FromSystemTime(Hit.st, Day) || !Still->InLimits(Day))
            break;
        // Dragging lets MouseMove extend the range and makes MouseUp send MCN_SELECT.
        Still->Dragging = true;
        SetCapture(Wnd);
        UserSelect(*Still, Day, Day);
        break;
    case MCHT_TODAYLINK:
        if (!Still->InLimits(Still->Today()))
            break;
        UserSelect(*Still, Still->Today(), Still->Today());
        // UserSelect's notifications may have destroyed the window, so it is found again before
        // MCN_SELECT.
        if ((Still = Calendars().Find(Wnd)) != nullptr)
            NotifySelection(*Still, MCN_SELECT);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT MouseMove(TMonthCal& S, const TPoint& P)
{
    // While a scroll button is held, moving the mouse only toggles its pressed look; it never
    // selects.
    if (S.HeldButton != 0) {
        const MCHITTESTINFO Hit = HitTest(S, P);
        const bool Down = Hit.uHit == S.HeldButton;
        if (Down != S.ButtonDown) {
            S.ButtonDown = Down;
            Redraw(S);
        }
        return 0;
    }
    if (!S.Dragging)
        return 0;
    const MCHITTESTINFO Hit = HitTest(S, P);
    int Day = 0;
    // The mask accepts MCHT_CALENDARDATE with or without the NEXT and PREV bits, so dragging into
    // a neighbour's days works.
    if ((Hit.uHit & MCHT_CALENDARDATE) == MCHT_CALENDARDATE && FromSystemTime(Hit.st, Day) &&
        S.InLimits(Day))
        UserSelect(S, MultiSelect(S) ? S.Anchor : Day, Day);
    return 0;
}

void EndTracking(TMonthCal& S)
{
    // Shared by button-up and capture loss. It stops the repeat and any drag.
    if (S.HeldButton != 0) {
        KillTimer(S.Wnd, RepeatTimer);
        S.HeldButton = 0;
        S.ButtonDown = false;
        Redraw(S);
    }
    S.Dragging = false;
}

LRESULT MouseUp(TMonthCal& S)
{
    // Read before EndTracking clears it: only a date drag ends in MCN_SELECT, not a scroll-button
    // press.
    const bool Picked = S.Dragging;
    const HWND Wnd = S.Wnd;
    EndTracking(S);
    if (GetCapture() == Wnd)
        ReleaseCapture();
    if (TMonthCal* Still = Calendars().Find(Wnd); Picked && Still != nullptr)
        NotifySelection(*Still, MCN_SELECT);
    return 0;
}

void Timer(TMonthCal& S)
{
    // A tick after the button was released only stops the timer.
    if (S.HeldButton == 0) {
        KillTimer(S.Wnd, RepeatTimer);
        return;
    }
    // Re-arming with the same id replaces the delay with the interval. While the pointer is off
    // the button, ticks continue without scrolling, so returning resumes.
    SetTimer(S.Wnd, RepeatTimer, RepeatInterval);
    if (S.ButtonDown)
        ScrollBy(S, S.HeldButton == MCHT_TITLEBTNPREV ? -S.MonthStep() : S.MonthStep());
}

void PaintWindow(TMonthCal& S, TCanvas* Target)
{
    // Day states are asked for lazily, so the bold marks drawn match the months shown. The parent
    // may destroy the window meanwhile.
    if (S.DayStateWanted) {
        const HWND Wnd = S.Wnd;
        RequestDayState(S);
        if (Calendars().Find(Wnd) == nullptr)
            return;
    }
    TRect Client;
    GetClientRect(S.Wnd, Client);
    if (Client.Width() <= 0 || Client.Height() <= 0)
        return;
    // A canvas given in WParam is drawn on directly. Saving and restoring its state leaves the
    // caller's settings intact.
    if (Target != nullptr) {
        Target->SaveDC();
        Paint(S, Target, Client);
        Target->RestoreDC(-1);
        return;
    }
    // Drawn whole into a bitmap and copied at once: nothing half drawn ever shows.
    TBitmap Buffer;
    Buffer.SetSize(Client.Width(), Client.Height());
    Paint(S, Buffer.Canvas(), Client);
    TPaintStruct PS;
    TCanvas* DC = BeginPaint(S.Wnd, PS);
    if (DC != nullptr)
        DC->BitBlt(0, 0, Client.Width(), Client.Height(), Buffer.Canvas(), 0, 0, SRCCOPY);
    EndPaint(S.Wnd, PS);
}

// ---- the MCM_ messages

LRESULT GetSel(const TMonthCal& S, LPARAM LParam)
{
    auto* Time = reinterpret_cast<TSystemTime*>(LParam);
    // In multi-select mode only MCM_GETSELRANGE answers.
    if (Time == nullptr || MultiSelect(S))
        return 0;
    *Time = ToSystemTime(S.Cur);
    return 1;
}

LRESULT SetSel(TMonthCal& S, LPARAM LParam)
{
    const auto* Time = reinterpret_cast<const TSystemTime*>(LParam);
    int Day = 0;
    // Programmatic selections send no MCN_ notification.
    if (Time == nullptr || MultiSelect(S) || !FromSystemTime(*Time, Day) || !S.InLimits(Day))
        return 0;
    Select(S, Day, Day);
    EnsureVisible(S, Day);
    return 1;
}

LRESULT GetSelRange(const TMonthCal& S, LPARAM LParam)
{
    auto* Times = reinterpret_cast<TSystemTime*>(LParam);
    if (Times == nullptr || !MultiSelect(S))
        return 0;
    Times[0] = ToSystemTime(S.SelStart);
    Times[1] = ToSystemTime(S.SelEnd);
    return 1;
}

LRESULT SetSelRange(TMonthCal& S, LPARAM LParam)
{
    const auto* Times = reinterpret_cast<const TSystemTime*>(LParam);
    int A = 0, B = 0;
    if (Times == nullptr || !MultiSelect(S) || !FromSystemTime(Times[0], A) ||
        !FromSystemTime(Times[1], B))
        return 0;
    // The pair may come in either order. The range's day count B - A + 1 must not exceed MaxSel:
    // with MaxSel 7, days 1..7 pass and days 1..8 are refused.
    if (A > B)
        std::swap(A, B);
    if (B - A >= S.MaxSel || !S.InLimits(A) || !S.InLimits(B))
        return 0;
    Select(S, A, B);
    EnsureVisible(S, A);
    return 1;
}

LRESULT SetMaxSelCount(TMonthCal& S, WPARAM Count)
{
    // Existing selections are reselected so they are cut to the new count at once.
    if (!MultiSelect(S) || Count < 1 || Count > 366)
        return 0;
    S.MaxSel = static_cast<int>(Count);
    Select(S, S.Anchor, S.Cur);
    return 1;
}

LRESULT GetMonthRange(const TMonthCal& S, WPARAM Which, LPARAM LParam)
{
    auto* Times = reinterpret_cast<TSystemTime*>(LParam);
    int First = S.FirstMonth;
    int Count = S.Visible;
    int FirstDay = FirstDayOfMonth(S.FirstMonth);
    int LastMonth = S.FirstMonth + S.Visible - 1;
    int LastDay = FirstDayOfMonth(LastMonth) + DaysInMonthNumber(LastMonth) - 1;
    // GMR_VISIBLE covers whole visible months. GMR_DAYSTATE adds the partly shown neighbours, the
    // same span MCN_GETDAYSTATE asks for. LParam may be null to get only the count.
    if (Which == GMR_DAYSTATE) {
        Count = DayStateRange(S, First);
        FirstDay = FirstShownDay(S, S.FirstMonth);
        LastDay = FirstShownDay(S, LastMonth) + 41;
    }
    if (Times != nullptr) {
        Times[0] = ToSystemTime(FirstDay);
        Times[1] = ToSystemTime(LastDay);
    }
    return Count;
}

LRESULT SetDayState(TMonthCal& S, WPARAM Count, LPARAM LParam)
{
    const auto* States = reinterpret_cast<const MONTHDAYSTATE*>(LParam);
    int First = 0;
    const int Months = DayStateRange(S, First);
    // The count must match the day-state span exactly, or nothing is stored.
    if (States == nullptr || static_cast<int>(Count) != Months)
        return 0;
    StoreDayState(S, First, Months, States);
    Redraw(S);
    return 1;
}

LRESULT SetColor(TMonthCal& S, WPARAM Index, LPARAM Color)
{
    // WParam is unsigned, so a negative index wraps high and is refused with -1.
    if (Index > MCSC_TRAILINGTEXT)
        return -1;
    const TColor Old = S.Colors[Index];
    S.Colors[Index] = static_cast<TColor>(Color);
    Redraw(S);
    return Old;
}

LRESULT SetToday(TMonthCal& S, LPARAM LParam)
{
    const auto* Time = reinterpret_cast<const TSystemTime*>(LParam);
    int Day = 0;
    // Null returns to the clock's today. An unconvertible time leaves today unchanged but still
    // redraws.
    if (Time == nullptr)
        S.TodaySet = false;
    else if (FromSystemTime(*Time, Day)) {
        S.TodaySet = true;
        S.TodayDay = Day;
    }
    Redraw(S);
    return 0;
}

LRESULT SetFirstDayOfWeek(TMonthCal& S, LPARAM Day)
{
    const int Old = S.FirstDay;
    // Out-of-range values change nothing and report the current day. A new first day shifts every
    // month's first shown day, so day states are asked again.
    if (Day < 0 || Day > 6)
        return Old;
    S.FirstDay = static_cast<int>(Day);
    if (Old != S.FirstDay) {
        S.DayStateWanted = true;
        Redraw(S);
    }
    return Old;
}

LRESULT GetRange(const TMonthCal& S, LPARAM LParam)
{
    if (auto* Times = reinterpret_cast<TSystemTime*>(LParam)) {
        // An end without a limit is returned zeroed; the return value tells which ends hold
        // limits.
        Times[0] = (S.Limits & GDTR_MIN) ? ToSystemTime(S.MinDay) : TSystemTime{};
        Times[1] = (S.Limits & GDTR_MAX) ? ToSystemTime(S.MaxDay) : TSystemTime{};
    }
    return S.Limits;
}

LRESULT SetRange(TMonthCal& S, WPARAM Flags, LPARAM LParam)
{
    const auto* Times = reinterpret_cast<const TSystemTime*>(LParam);
    int Min = 0, Max = 0;
    if ((Flags & (GDTR_MIN | GDTR_MAX)) != 0 && Times == nullptr)
        return 0;
    if ((Flags & GDTR_MIN) && !FromSystemTime(Times[0], Min))
        return 0;
    if ((Flags & GDTR_MAX) && !FromSystemTime(Times[1], Max))
        return 0;
    if ((Flags & GDTR_MIN) && (Flags & GDTR_MAX) && Min > Max)
        return 0;
    // Only the flagged ends are kept. An unflagged end's day stays 0 and is ignored through
    // Limits.
    S.Limits = static_cast<UINT>(Flags) & (GDTR_MIN | GDTR_MAX);
    S.MinDay = Min;
    S.MaxDay = Max;
    // Anchor is clamped here and Cur inside Select. The view is then clamped again, even if the
    // selection already shows.
    Select(S, S.ClampToLimits(S.Anchor), S.Cur);
    if (!EnsureVisible(S, S.Cur))
        SetView(S, S.FirstMonth);
    Redraw(S);
    return 1;
}

LRESULT GetMaxTodayWidth(const TMonthCal& S)
{
    TBitmap Probe;
    Probe.SetSize(1, 1);
    TCanvas* C = Probe.Canvas();
    const TLayout L = Measure(S, C);
    TFontStyles Bold = C->Font()->Style();
    Bold.Include(fsBold);
    C->Font()->SetStyle(Bold);
    // One cell's width plus the today text in bold, measured on a 1x1 bitmap's canvas, so no
    // window DC is needed.
    return L.CellW + C->TextWidth(TodayText(S));
}

LRESULT CalendarMessage(TMonthCal& S, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    switch (Msg) {
    case MCM_GETCURSEL:
        return GetSel(S, LParam);
    case MCM_SETCURSEL:
        return SetSel(S, LParam);
    case MCM_GETMAXSELCOUNT:
        return S.MaxSel;
    case MCM_SETMAXSELCOUNT:
        return SetMaxSelCount(S, WParam);
    case MCM_GETSELRANGE:
        return GetSelRange(S, LParam);
    case MCM_SETSELRANGE:
        return SetSelRange(S, LParam);
    case MCM_GETMONTHRANGE:
        return GetMonthRange(S, WParam, LParam);
    case MCM_SETDAYSTATE:
        return SetDayState(S, WParam, LParam);
    case MCM_GETMINREQRECT:
        if (auto* R = reinterpret_cast<TRect*>(LParam)) {
            *R = Measure(S).MinReq();
            return 1;
        }
        return 0;
    case MCM_SETCOLOR:
        return SetColor(S, WParam, LParam);
    case MCM_GETCOLOR:
        // An index past MCSC_TRAILINGTEXT answers -1.
        return WParam <= MCSC_TRAILINGTEXT ? S.Colors[WParam] : -1;
    case MCM_SETTODAY:
        return SetToday(S, LParam);
    case MCM_GETTODAY:
        if (auto* Time = reinterpret_cast<TSystemTime*>(LParam)) {
            *Time = ToSystemTime(S.Today());
            return 1;
        }
        return 0;
    case MCM_HITTEST:
        if (auto* Info = reinterpret_cast<MCHITTESTINFO*>(LParam)) {
            const MCHITTESTINFO Hit = HitTest(S, Info->pt);
            Info->uHit = Hit.uHit;
            Info->st = Hit.st;
            return Hit.uHit;
        }
        return -1;
    case MCM_SETFIRSTDAYOFWEEK:
        return SetFirstDayOfWeek(S, LParam);
    case MCM_GETFIRSTDAYOFWEEK:
        return S.FirstDay;
    case MCM_GETRANGE:
        return GetRange(S, LParam);
    case MCM_SETRANGE:
        return SetRange(S, WParam, LParam);
    case MCM_GETMONTHDELTA:
        return S.MonthStep();
    case MCM_SETMONTHDELTA: {
        const int Old = S.MonthStep();
        // Per the header, 0 means a step of the visible count. The previous step is returned.
        S.Delta = static_cast<int>(WParam);
        return Old;
    }
    case MCM_GETMAXTODAYWIDTH:
        return GetMaxTodayWidth(S);
    default:
        return 0;
    }
}

// ---- messages

// WM_CREATE and WM_SIZE: the months that fit, and the day states asked again when they change.
LRESULT WMLayout(TMonthCal& S, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    const int Old = S.Visible;
    Relayout(S);
    // WM_CREATE always sets DayStateWanted, so the first paint asks the parent for bold days.
    if (Old != S.Visible || Msg == WM_CREATE) {
        S.DayStateWanted = true;
        if (!EnsureVisible(S, S.Cur))
            SetView(S, S.FirstMonth);
    }
    Redraw(S);
    return DefWindowProc(S.Wnd, Msg, WParam, LParam);
}

LRESULT WMPaint(TMonthCal& S, WPARAM GivenDC)
{
    PaintWindow(S, reinterpret_cast<TCanvas*>(GivenDC));
    return 0;
}

LRESULT WMSetFont(TMonthCal& S, WPARAM Font, LPARAM Repaint)
{
    // Only the pointer is kept; WM_GETFONT returns it as given. The font's size changes how many
    // months fit.
    S.Font = reinterpret_cast<const TFont*>(Font);
    Relayout(S);
    if (Repaint != 0)
        Redraw(S);
    return 0;
}

LRESULT WMFocus(TMonthCal& S, bool Gained)
{
    S.Focused = Gained;
    Redraw(S);
    return 0;
}

LRESULT WMEnable(TMonthCal& S, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    Redraw(S);
    return DefWindowProc(S.Wnd, Msg, WParam, LParam);
}

LRESULT WMCaptureChanged(TMonthCal& S, LPARAM NewCapture)
{
    // Losing the capture to another window ends a drag or button hold; a capture change to this
    // window is ignored.
    if (static_cast<HWND>(NewCapture) != S.Wnd)
        EndTracking(S);
    return 0;
}

LRESULT WMTimer(TMonthCal& S, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if (WParam != RepeatTimer)
        return DefWindowProc(S.Wnd, Msg, WParam, LParam);
    Timer(S);
    return 0;
}

} // namespace

LRESULT MonthCalWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // The last message a window gets. Killing the timer and erasing the state here makes any later
    // Find return null.
    if (Msg == WM_NCDESTROY) {
        KillTimer(Wnd, RepeatTimer);
        Calendars().Erase(Wnd);
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
    TMonthCal& S = Calendars().Of(Wnd);
    // The MCM_ messages form one block. MCM_FIRST itself falls to CalendarMessage's default and
    // returns 0.
    if (Msg >= MCM_FIRST && Msg <= MCM_GETMAXTODAYWIDTH)
        return CalendarMessage(S, Msg, WParam, LParam);
    const TPoint Point{GetXLParam(LParam), GetYLParam(LParam)};
    switch (Msg) {
    case WM_CREATE:
    case WM_SIZE:
        return WMLayout(S, Msg, WParam, LParam);
    case WM_PAINT:
        return WMPaint(S, WParam);
    case WM_ERASEBKGND:
        // Painting fills the whole client area, so skipping the erase avoids flicker.
        return 1;
    case WM_SETFONT:
        return WMSetFont(S, WParam, LParam);
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(S.Font);
    case WM_GETDLGCODE:
        // Keeps the arrow keys from dialog navigation so they move the date.
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return WMFocus(S, Msg == WM_SETFOCUS);
    case WM_ENABLE:
        return WMEnable(S, Msg, WParam, LParam);
    case WM_KEYDOWN:
        return KeyDown(S, WParam) ? 0 : DefWindowProc(Wnd, Msg, WParam, LParam);
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so a quick second click arrives as a double-click and is treated
    // as another press.
    case WM_LBUTTONDBLCLK:
        return MouseDown(S, Point);
    case WM_MOUSEMOVE:
        return MouseMove(S, Point);
    case WM_LBUTTONUP:
        return MouseUp(S);
    case WM_CAPTURECHANGED:
        return WMCaptureChanged(S, LParam);
    case WM_TIMER:
        return WMTimer(S, Msg, WParam, LParam);
    default:
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
}

int LocaleFirstDayOfWeek()
{
    return FormatSettings.FirstDayOfWeek;
}

void RegisterMonthCalClass()
{
    RegisterControlClass(MonthCalClassName, CS_DBLCLKS, MonthCalWndProc);
}
