// dataaware/edit/wwmonthcalendarmouse.cpp: the calendar's mouse: the window procedure's hit test
// that keeps out-of-range days from the window, the events with the day under the point, and
// the title's buttons, month and year.
#include "dataaware/edit/wwcalendarmath.h"
#include "dataaware/edit/wwmonthcalendar.h"
#include "platform/rtl/datetime.h"
#include "platform/ui/sound.h"

using namespace wwcalendarmath;

namespace {

// A day cell must carry every bit of the date code, and its low 16 bits must equal the date code's
// exactly. Codes such as the week-number one share the date bit but differ in the low word, so
// they are refused. The day itself must also lie in 1..31.
bool OnDay(const MCHITTESTINFO& Hit)
{
    return (Hit.uHit & MCHT_CALENDARDATE) == MCHT_CALENDARDATE &&
           (Hit.uHit & 0xFFFF) == (MCHT_CALENDARDATE & 0xFFFF) && Hit.st.wDay >= 1 &&
           Hit.st.wDay <= 31;
}

// Only these four exact codes count as the title: year, month and the previous and next buttons.
bool OnTitle(const MCHITTESTINFO& Hit)
{
    return Hit.uHit == MCHT_TITLEYEAR || Hit.uHit == MCHT_TITLEMONTH ||
           Hit.uHit == MCHT_TITLEBTNPREV || Hit.uHit == MCHT_TITLEBTNNEXT;
}

// The window procedure looks at the mouse itself only while the calendar is in use.
bool Watching(const TwwMonthCalendar* Calendar)
{
    // False at design time and while the calendar is hidden; the message handlers then pass every
    // mouse message on unchanged.
    return !Calendar->ComponentState().Contains(csDesigning) && Calendar->Visible();
}

TPoint PointOf(const TMessage& Message)
{
    // The point comes packed in LParam as signed client coordinates.
    return TPoint{GetXLParam(Message.LParam), GetYLParam(Message.LParam)};
}

} // namespace

// Without a window handle no query is made, and the structure comes back holding only the point.
MCHITTESTINFO TwwMonthCalendar::HitTest(int X, int Y)
{
    MCHITTESTINFO Hit;
    Hit.pt = TPoint{X, Y};
    if (HandleAllocated())
        Perform(MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&Hit));
    return Hit;
}

// Only a day cell with a year in 1..9999 can be out of range. Title parts, empty areas and
// unrepresentable years give false. The day is clamped to a valid date before it is compared with
// FMinDate and FMaxDate.
bool TwwMonthCalendar::OutOfRangeDay(const MCHITTESTINFO& Hit) const
{
    if (!OnDay(Hit) || Hit.st.wYear > 9999 || Hit.st.wYear < 1)
        return false;
    return OutsideLimits(ClampedDate(Hit.st.wYear, Hit.st.wMonth, Hit.st.wDay), FMinDate, FMaxDate);
}

// ---- the window procedure's cases

void TwwMonthCalendar::WMMouseMove(TMessage& Message)
{
    const TPoint P = PointOf(Message);
    // A move over an out-of-range day is swallowed, so the window never tracks or extends a
    // selection onto it.
    if (Watching(this) && OutOfRangeDay(HitTest(P.X, P.Y)))
        return;
    WMMouse(Message);
}

void TwwMonthCalendar::WMLButtonUp(TMessage& Message)
{
    const TPoint P = PointOf(Message);
    // A release over an out-of-range day is kept from the window so nothing gets selected. MouseUp
    // is still called, so OnMouseUp fires and a pending multi-select change is reported.
    if (Watching(this) && OutOfRangeDay(HitTest(P.X, P.Y))) {
        MouseUp(mbLeft, KeysToShiftState(static_cast<unsigned>(Message.WParam)), P.X, P.Y);
        return;
    }
    WMMouse(Message);
}

void TwwMonthCalendar::WMLButtonDown(TMessage& Message)
{
    if (!Watching(this)) {
        WMMouse(Message);
        return;
    }
    FYearMenuWasOpen = FYearMenu != nullptr && FYearMenu->PoppedUp();
    FMonthMenuWasOpen = FMonthMenu->PoppedUp();
    const TPoint P = PointOf(Message);
    const MCHITTESTINFO Hit = HitTest(P.X, P.Y);
    const TShiftState Shift = KeysToShiftState(static_cast<unsigned>(Message.WParam));
    // Title clicks and out-of-range days are handled only by MouseDown. The window's own title
    // navigation and day selection never run for them.
    if (OnTitle(Hit) || OutOfRangeDay(Hit)) {
        MouseDown(mbLeft, Shift, P.X, P.Y);
        return;
    }
    // A day past year 9999 is dropped: no event and no window handling.
    if (OnDay(Hit) && Hit.st.wYear > 9999)
        return;
    WMMouse(Message);
}

// ---- the events

void TwwMonthCalendar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Only the left button gets day and title handling; other buttons take the inherited path.
    if (Button != mbLeft) {
        TWrappedControl::MouseDown(Button, Shift, X, Y);
        return;
    }
    FocusIfVisible();
    const MCHITTESTINFO Hit = HitTest(X, Y);
    // The handler always gets the hit's month and year, but the day is 0 off a day cell. If the
    // handler throws, the click ends silently with nothing more done.
    if (OnMouseDown) {
        try {
            OnMouseDown(this, Button, Shift, X, Y, Hit.st.wMonth, OnDay(Hit) ? Hit.st.wDay : 0,
                        Hit.st.wYear);
        } catch (...) {
            return;
        }
    }
    // A day click here only pulls the date back inside the limits, where a limit of 0 means none.
    // For example, a click on a day after MaxDate sets the date to MaxDate. A day within the
    // limits sets nothing here.
    if (OnDay(Hit)) {
        if (Hit.st.wYear > 9999 || Hit.st.wYear < 1)
            return;
        const TDateTime Day = ClampedDate(Hit.st.wYear, Hit.st.wMonth, Hit.st.wDay);
        if (FMaxDate != 0 && WholeDays(Day) > WholeDays(FMaxDate))
            SetDate(FMaxDate);
        else if (FMinDate != 0 && WholeDays(Day) < WholeDays(FMinDate))
            SetDate(FMinDate);
        return;
    }
    switch (Hit.uHit) {
    case MCHT_TITLEBTNPREV:
        ClickTitleButton(false);
        break;
    case MCHT_TITLEBTNNEXT:
        ClickTitleButton(true);
        break;
    case MCHT_TITLEYEAR:
        ClickTitleYear(Hit, TPoint{X, Y});
        break;
    case MCHT_TITLEMONTH:
        ClickTitleMonth(Hit, TPoint{X, Y});
        break;
    default:
        break;
    }
}

void TwwMonthCalendar::MouseMove(TShiftState Shift, int X, int Y)
{
    const MCHITTESTINFO Hit = HitTest(X, Y);
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y, Hit.st.wMonth, OnDay(Hit) ? Hit.st.wDay : 0, Hit.st.wYear);
}

void TwwMonthCalendar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const MCHITTESTINFO Hit = HitTest(X, Y);
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y, Hit.st.wMonth, OnDay(Hit) ? Hit.st.wDay : 0,
                  Hit.st.wYear);
    // With multi-select, Change fires once on release, and only if SelectionChanged flagged a new
    // range. The flag is cleared so the next release does not repeat it.
    if (FOptions.Contains(mdoMultiSelect) && FRangeChanged) {
        FRangeChanged = false;
        Change();
    }
}

// ---- the title

void TwwMonthCalendar::ClickTitleButton(bool Next)
{
    // Visible[0] and Visible[1] receive the first and last visible months, and Step is the number
    // of months one click scrolls. The current date's day is carried into the target month.
    TSystemTime Visible[2];
    Perform(MCM_GETMONTHRANGE, GMR_VISIBLE, reinterpret_cast<LPARAM>(Visible));
    const int Step = static_cast<int>(Perform(MCM_GETMONTHDELTA, 0, 0));
    int Year = 0, Month = 0, Day = 0;
    SplitDate(FDate, Year, Month, Day);
    if (!Next) {
        // Index counts months from year 0. For January of year 1 with Step 1 it is 1*12+1-1-1 =
        // 11, below 12, so only a beep follows.
        const int Index = Visible[0].wYear * 12 + Visible[0].wMonth - 1 - Step;
        if (Index < 12) { // before year 1: nothing to show
            MessageBeep(0);
        } else {
            const TDateTime Target = MonthsFrom(Visible[0].wYear, Visible[0].wMonth, -Step, Day);
            if (FMinDate != 0 && WholeDays(Target) < WholeDays(FMinDate)) {
                SetDate(FMinDate);
                MessageBeep(0);
            } else {
                SetDate(Target);
            }
        }
    } else {
        // For December 9999 with Step 1, Index is 9999*12+12-1+1 = 120000, and 120000/12 = 10000 >
        // 9999. The date goes to MaxDate if one is set, and the calendar beeps.
        const int Index = Visible[1].wYear * 12 + Visible[1].wMonth - 1 + Step;
        if (Index / 12 > 9999) {
            if (FMaxDate != 0)
                SetDate(FMaxDate);
            MessageBeep(0);
        } else {
            const TDateTime Target = MonthsFrom(Visible[1].wYear, Visible[1].wMonth, Step, Day);
            if (FMaxDate != 0 && WholeDays(Target) > WholeDays(FMaxDate)) {
                SetDate(FMaxDate);
                MessageBeep(0);
            } else {
                SetDate(Target);
            }
        }
    }
    // Change fires on every path, including the ones that only beep.
    Change();
}

// The walk moves down while the next pixel still hits Part, then left or right the same way, which
// gives that part's lower corner. Limit caps each walk at 4096 steps.
TPoint TwwMonthCalendar::TitlePartCorner(TPoint P, UINT Part, bool Left)
{
    const int Limit = 4096; // a window is never that large: the walk ends
    for (int I = 0; I < Limit && HitTest(P.X, P.Y + 1).uHit == Part; ++I)
        ++P.Y;
    const int Dx = Left ? -1 : 1;
    for (int I = 0; I < Limit && HitTest(P.X + Dx, P.Y).uHit == Part; ++I)
        P.X += Dx;
    return P;
}
