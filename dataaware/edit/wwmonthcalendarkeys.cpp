// dataaware/edit/wwmonthcalendarkeys.cpp: the calendar's keys: paging by a month and the arrows
// by a day or a week, held to the limits, and with Shift one end of a multi-day range.
#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/edit/wwcalendarmath.h"
#include "dataaware/edit/wwmonthcalendar.h"
#include "platform/rtl/datetime.h"
#include "platform/ui/input.h"

#include <algorithm>

using namespace wwcalendarmath;

namespace {

bool IsArrow(Word Key)
{
    return Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN;
}

bool IsPaging(Word Key)
{
    return Key == VK_PRIOR || Key == VK_NEXT;
}

} // namespace

// At design time keys take the usual path. Ctrl with a paging key, and Ctrl with an arrow outside
// a grid, are also left to the inherited handling.
void TwwMonthCalendar::CNKeyDown(TMessage& Message)
{
    if (ComponentState().Contains(csDesigning)) {
        Inherited(Message);
        return;
    }
    const auto Key = static_cast<Word>(Message.WParam);
    const bool Ctrl = GetKeyState(VK_CONTROL) < 0;
    // These reach KeyDown instead of the form's shortcuts and dialog keys.
    if (((IsPaging(Key) || IsArrow(Key)) && !Ctrl) ||
        (IsArrow(Key) && Ctrl && wwcommon::ParentIsGrid(this))) {
        Message.Result = 0;
        return;
    }
    Inherited(Message);
}

// Reads the selection from the window, not from FDate. In multi-select mode Selected is the range
// start, and SpansDays is set when the two ends fall on different days. A failed read or
// conversion returns false.
bool TwwMonthCalendar::CurrentSelection(TDateTime& Selected, bool& SpansDays)
{
    SpansDays = false;
    if (FOptions.Contains(mdoMultiSelect)) {
        TSystemTime Range[2];
        if (Perform(MCM_GETSELRANGE, 0, reinterpret_cast<LPARAM>(Range)) == 0)
            return false;
        TDateTime Start = 0;
        TDateTime End = 0;
        if (!TrySystemTimeToDateTime(Range[0], Start) || !TrySystemTimeToDateTime(Range[1], End))
            return false;
        SpansDays = WholeDays(End) != WholeDays(Start);
        Selected = Start;
        return true;
    }
    TSystemTime Day;
    if (Perform(MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&Day)) == 0)
        return false;
    return TrySystemTimeToDateTime(Day, Selected);
}

void TwwMonthCalendar::ShiftRange(int Days)
{
    // Moves the end that FDate is not on. With FDate the start on the 3rd and the end on the 6th,
    // Shift+Right makes the end the 7th. SetSelectionRange puts the ends back in order if they
    // cross.
    if (WholeDays(FDate) < WholeDays(FRangeEnd))
        SetSelectionRange(FRangeStart, FRangeEnd + Days);
    else
        SetSelectionRange(FRangeStart + Days, FRangeEnd);
}

void TwwMonthCalendar::KeyDown(Word& Key, TShiftState Shift)
{
    TWrappedControl::KeyDown(Key, Shift);
    if (!IsPaging(Key) && !IsArrow(Key))
        return;
    const Word Pressed = Key;
    // Clearing Key keeps the inherited handling and the window from moving the selection a second
    // time.
    Key = 0;
    if (Shift.Contains(ssShift) && FOptions.Contains(mdoMultiSelect) && IsArrow(Pressed)) {
        const int Step = Pressed == VK_LEFT || Pressed == VK_RIGHT ? 1 : 7;
        ShiftRange(Pressed == VK_LEFT || Pressed == VK_UP ? -Step : Step);
        Change();
        return;
    }
    // Steps compare whole days, so that a time of day never carries one past a limit.
    const int Today = WholeDays(FDate);
    switch (Pressed) {
    case VK_PRIOR:
    case VK_NEXT: {
        TDateTime Selected = 0;
        bool Spans = false;
        // No paging when the selection cannot be read or covers more than one day.
        if (!CurrentSelection(Selected, Spans) || Spans)
            break;
        if (Pressed == VK_PRIOR) {
            const TDateTime Target = MonthBack(Selected);
            // A month back that lands before MinDate's day goes to MinDate's day instead.
            SetDate(FMinDate != 0 && WholeDays(FMinDate) > WholeDays(Target) ? FMinDate : Target);
        } else {
            const TDateTime Target = MonthForward(Selected);
            // Going forward uses <=, so landing on MaxDate's own day also takes MaxDate.
            SetDate(FMaxDate != 0 && WholeDays(FMaxDate) <= WholeDays(Target) ? FMaxDate : Target);
        }
        break;
    }
    case VK_LEFT:
        if (FMinDate == 0 || Today > WholeDays(FMinDate))
            SetDate(FDate - 1);
        break;
    case VK_RIGHT:
        if (FMaxDate == 0 || Today < WholeDays(FMaxDate))
            SetDate(FDate + 1);
        break;
    case VK_UP:
        // A week back is taken only when the whole step stays on or after MinDate's day: Today 10
        // with MinDate on day 3 allows it, day 4 does not.
        if (WholeDays(FMinDate) <= Today - 7)
            SetDate(FDate - 7);
        break;
    case VK_DOWN:
        if (FMaxDate == 0 || Today + 7 <= WholeDays(FMaxDate))
            SetDate(FDate + 7);
        break;
    default:
        break;
    }
    // Change fires for every paging or arrow key, even when no step was taken.
    Change();
}
