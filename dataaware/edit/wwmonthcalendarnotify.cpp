// dataaware/edit/wwmonthcalendarnotify.cpp: what the calendar's window tells it: a new selection
// (held to MinDate, becoming the date when it is one day) and the request for bold days.
#include "dataaware/edit/wwcalendarmath.h"
#include "dataaware/edit/wwmonthcalendar.h"
#include "platform/rtl/datetime.h"

using namespace wwcalendarmath;

namespace {

// A notification of older controls that the calendar never passes on.
constexpr UINT DroppedNotification = 4110;

// The masks handed to the window: it reads them after the notification has returned, so they
// outlive it; one buffer serves every calendar.
MONTHDAYSTATE DayStates[DayStateMasks];

TDateTime DayOf(const TSystemTime& Time)
{
    TSystemTime DateOnly = Time;
    DateOnly.wHour = DateOnly.wMinute = DateOnly.wSecond = DateOnly.wMilliseconds = 0;
    TDateTime Value = 0;
    return TrySystemTimeToDateTime(DateOnly, Value) ? Value : 0;
}

} // namespace

void TwwMonthCalendar::CNNotify(TMessage& Message)
{
    auto* Header = reinterpret_cast<NMHDR*>(Message.LParam);
    switch (Header->code) {
    case MCN_SELCHANGE:
        SelectionChanged(*reinterpret_cast<const NMSELCHANGE*>(Header));
        break;
    case MCN_GETDAYSTATE:
        DayStateRequest(*reinterpret_cast<NMDAYSTATE*>(Header));
        break;
    case DroppedNotification:
        break;
    default:
        Inherited(Message);
        break;
    }
}

void TwwMonthCalendar::SelectionChanged(const NMSELCHANGE& Selection)
{
    const TDateTime OldStart = FRangeStart;
    const TDateTime OldEnd = FRangeEnd;
    const TDateTime Start = DayOf(Selection.stSelStart);
    if (FMinDate != 0 && WholeDays(Start) < WholeDays(FMinDate))
        SetRangeStart(FMinDate);
    else
        FRangeStart = WholeDays(Start);
    if (FOptions.Contains(mdoMultiSelect)) {
        const TDateTime End = DayOf(Selection.stSelEnd);
        if (FMinDate != 0 && WholeDays(End) < WholeDays(FMinDate))
            SetRangeEnd(FMinDate);
        else
            FRangeEnd = WholeDays(End);
        if (FRangeStart != OldStart || FRangeEnd != OldEnd)
            FRangeChanged = true;
    } else {
        SetRangeEnd(FRangeStart);
    }
    if (FRangeStart == FRangeEnd && WholeDays(FRangeStart) != WholeDays(FDate)) {
        SetDate(FRangeStart);
        Change();
    }
}

void TwwMonthCalendar::DayStateRequest(NMDAYSTATE& Request)
{
    if (ComponentState().Contains(csLoading))
        return;
    for (int I = 0; I < Request.cDayState; ++I) {
        // The buffer holds 14 months; a longer request gets no answer.
        if (I >= DayStateMasks)
            return;
        const TMonthOfYear Month = DayStateMonth(Request.stStart.wMonth, Request.stStart.wYear, I);
        if (Month.Year >= 10000 || Month.Year < 1)
            continue;
        MONTHDAYSTATE Mask = 0;
        const int Days = DaysInMonthOf(Month.Year, Month.Month);
        for (int Day = 1; Day <= Days; ++Day) {
            if (!OnCalcBoldDay)
                continue;
            bool Accept = false;
            OnCalcBoldDay(this,
                          EncodeDate(static_cast<Word>(Month.Year), static_cast<Word>(Month.Month),
                                     static_cast<Word>(Day)),
                          Month.Month, Day, Month.Year, Accept);
            if (Accept)
                Mask |= MONTHDAYSTATE{1} << (Day - 1);
        }
        DayStates[I] = Mask;
    }
    Request.prgDayState = DayStates;
}
