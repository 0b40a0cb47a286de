/*
 * Holds the table of axis step sizes in days and the arithmetic around it: finding a step by size,
 * choosing the next larger step, and moving or truncating a date by a step. Steps up to a week are
 * plain day fractions added to the date. TruncateDateToStep and the calendar branch of
 * StepDateTime decode the date and rebuild it on calendar boundaries, which drops any time of day.
 */
#include "chart/core/teedatetimestep.h"

#include "platform/rtl/datetime.h"

#include <cmath>

namespace {

// TDateTime counts days, so each unit is a fraction of a day: an hour is 1/24.
constexpr double OneMillisecond = 1.0 / 86400000.0;
constexpr double OneSecond = 1.0 / 86400.0;
constexpr double OneMinute = 1.0 / 1440.0;
constexpr double OneHour = 1.0 / 24.0;

// The month Count months away from Year/Month, forwards or backwards.
void MoveMonths(Word& Year, Word& Month, int Count, bool Forward)
{
    // Callers pass 1 to 6 months, so one year of carry is enough. Forwards, month 11 plus 3 gives
    // 14, which is month 2 of the next year; backwards, month 2 minus 3 gives month 11 of the
    // previous year.
    if (Forward) {
        int Next = Month + Count;
        if (Next > 12) {
            ++Year;
            Next -= 12;
        }
        Month = static_cast<Word>(Next);
    } else if (Count < Month) {
        Month = static_cast<Word>(Month - Count);
    } else {
        --Year;
        Month = static_cast<Word>(Month + 12 - Count);
    }
}

// Only reached with dtOneMonth..dtSixMonths, so the default stands for six months.
int MonthsOfStep(int StepIndex)
{
    switch (StepIndex) {
    case dtOneMonth:
        return 1;
    case dtTwoMonths:
        return 2;
    case dtThreeMonths:
        return 3;
    case dtFourMonths:
        return 4;
    default:
        return 6;
    }
}

} // namespace

// Indexed by TDateTimeStep and ascending; the calendar steps hold approximate sizes, such as 182
// days for six months.
const double DateTimeStep[DateTimeStepCount] = {OneMillisecond,
                                                OneSecond,
                                                5 * OneSecond,
                                                10 * OneSecond,
                                                15 * OneSecond,
                                                30 * OneSecond,
                                                OneMinute,
                                                5 * OneMinute,
                                                10 * OneMinute,
                                                15 * OneMinute,
                                                30 * OneMinute,
                                                OneHour,
                                                2 * OneHour,
                                                6 * OneHour,
                                                12 * OneHour,
                                                1,
                                                2,
                                                3,
                                                7,
                                                15,
                                                30,
                                                60,
                                                90,
                                                120,
                                                182,
                                                365};

int LocateDateTimeStep(double Step)
{
    // Searching from the top returns the largest index whose size is within a millisecond of Step,
    // so 1/24 finds dtOneHour.
    for (int I = DateTimeStepCount - 1; I >= 0; --I)
        if (std::fabs(DateTimeStep[I] - Step) < OneMillisecond)
            return I;
    return dtNone;
}

double NextDateTimeStep(double Step)
{
    // The first size from the top that Step reaches picks the size after it: 0.3 day reaches six
    // hours, giving twelve hours. A Step of 182 or more gives a year, as does a Step below every
    // size once the loop ends.
    for (int I = DateTimeStepCount - 2; I >= 0; --I)
        if (Step >= DateTimeStep[I])
            return DateTimeStep[I + 1];
    return DateTimeStep[dtOneYear];
}

std::string PickDateTimeFormatForStep(double Step, const TFormatSettings& Settings)
{
    // A step of exactly one day still uses the time format.
    return Step > 1 ? Settings.ShortDateFormat : Settings.ShortTimeFormat;
}

TDateTime TruncateDateToStep(int StepIndex, TDateTime Date)
{
    if (Date <= EncodeDate(1900, 1, 1))
        return Date;
    Word Year;
    Word Month;
    Word Day;
    DecodeDate(Date, Year, Month, Day);
    if (StepIndex == dtHalfMonth)
        Day = Day < 15 ? 1 : 15;
    else if (StepIndex >= dtOneMonth && StepIndex <= dtSixMonths)
        Day = 1;
    else if (StepIndex == dtOneYear) {
        Day = 1;
        Month = 1;
    }
    return EncodeDate(Year, Month, Day);
}

void StepDateTime(bool Calendar, bool Forward, TDateTime& Date, int StepIndex, double StepDays)
{
    if (!Calendar || StepIndex < dtHalfMonth || StepIndex > dtOneYear) {
        Date += Forward ? StepDays : -StepDays;
        return;
    }
    Word Year;
    Word Month;
    Word Day;
    DecodeDate(Date, Year, Month, Day);
    if (StepIndex == dtHalfMonth) {
        // Forwards to the next 1st or 15th, backwards to the previous one: never past the
        // date in the other direction.
        if (Forward) {
            if (Day < 15) {
                Day = 15;
            } else {
                Day = 1;
                MoveMonths(Year, Month, 1, true);
            }
        } else if (Day > 15) {
            Day = 15;
        } else if (Day > 1) {
            Day = 1;
        } else {
            Day = 15;
            MoveMonths(Year, Month, 1, false);
        }
    } else if (StepIndex == dtOneYear) {
        Year = static_cast<Word>(Forward ? Year + 1 : Year - 1);
        // 29 February of a year that has none is its last day of February.
        if (Day > DaysInAMonth(Year, Month))
            Day = DaysInAMonth(Year, Month);
    } else {
        Day = 1;
        MoveMonths(Year, Month, MonthsOfStep(StepIndex), Forward);
    }
    Date = EncodeDate(Year, Month, Day);
}
