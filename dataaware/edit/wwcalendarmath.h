// dataaware/edit/wwcalendarmath.h: the date arithmetic of the month calendar without a window:
// days clamped to their month, the limits, the months of a bold-day request, the year menu's
// items and columns, the years the edit-year box accepts and what it says, the paging keys.
#pragma once

#include "dataaware/edit/wwpopupyearoptions.h"
#include "platform/forms/menus.h"
#include "platform/rtl/types.h"

#include <string>
#include <vector>

namespace wwcalendarmath {

// Whole days (the date without its time of day).
int WholeDays(TDateTime Value);
int DaysInMonthOf(int Year, int Month);
// The date of Year, Month with Day brought down to the month's length.
TDateTime ClampedDate(int Year, int Month, int Day);
void SplitDate(TDateTime Value, int& Year, int& Month, int& Day);
// Whether a day lies after a non-zero Max or before a non-zero Min (by whole days).
bool OutsideLimits(TDateTime Value, TDateTime Min, TDateTime Max);
// Value held to the limits: Max when after it, else Min when before it, else 31 December 1899
// when negative without a Min.
TDateTime LimitDate(TDateTime Value, TDateTime Min, TDateTime Max);

// The I-th month of a bold-day request that starts at FirstMonth of FirstYear.
struct TMonthOfYear {
    int Month = 0;
    int Year = 0;
};
TMonthOfYear DayStateMonth(int FirstMonth, int FirstYear, int I);
// The masks handed back for a request; the window reads them after the notification returns.
constexpr int DayStateMasks = 14;

// One item of the year menu: the edit-year item (Year 0, caption the label), a separator
// ("-"), or a year.
struct TYearMenuItem {
    int Year = 0;
    std::string Caption;
    bool Checked = false;
    bool Enabled = true;
    TMenuBreak Break = mbNone;
};
// Date's month and day in each year decide whether its item is enabled.
std::vector<TYearMenuItem> YearMenuItems(const TwwPopupYearOptions& Options, int TitleYear,
                                         TDateTime Date, TDateTime Min, TDateTime Max,
                                         const std::string& EditYearLabel);

// The years Date's month and day may move to.
struct TYearLimits {
    bool HasLow = false;
    int Low = 0;
    bool HasHigh = false;
    int High = 0;
};
TYearLimits AllowedYears(TDateTime Date, TDateTime Min, TDateTime Max);
// The edit-year box's caption (the prompt text with the range) and its prompt.
struct TYearQuestion {
    std::string Caption;
    std::string Prompt;
};
TYearQuestion YearQuestion(const std::string& EnterYearPrompt, const TYearLimits& Limits);
// Whether Date's month and day in Year stay within the limits (never before 30 December 1899).
bool YearAccepted(int Year, TDateTime Date, TDateTime Min, TDateTime Max);
// The year first proposed: Title moved to the nearest allowed year.
int FirstProposal(int TitleYear, TDateTime Date, TDateTime Min, TDateTime Max,
                  const TYearLimits& Limits);
// After a refused answer: the nearest limit year for an integer beyond a limit, else Previous.
int NextProposal(const std::string& Answer, int Previous, TDateTime Date, TDateTime Min,
                 TDateTime Max, const TYearLimits& Limits);

// Page Up and Page Down: the day one month back or forward, clamped to that month.
TDateTime MonthBack(TDateTime Value);
TDateTime MonthForward(TDateTime Value);
// The title buttons: Step months before the first visible month or after the last, Date's day
// clamped.
TDateTime MonthsFrom(int Year, int Month, int Step, int Day);

} // namespace wwcalendarmath
