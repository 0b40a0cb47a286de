/*
 * Date arithmetic for the month calendar, with no window involved: dates are split and rebuilt
 * with the day clamped to its month, checked against optional Min and Max limits where zero means
 * no limit, and compared by whole days. The year menu and the edit-year box both ask which years
 * Date's month and day may move to. YearMenuItems enables each listed year that way, AllowedYears
 * turns the limits into a low and a high year, YearQuestion words the box, and FirstProposal and
 * NextProposal pick the year it offers. The month helpers serve the paging keys and the title
 * buttons.
 */
#include "dataaware/edit/wwcalendarmath.h"

#include "platform/rtl/datetime.h"

#include <cmath>
#include <cstdlib>

namespace wwcalendarmath {

int WholeDays(TDateTime Value)
{
    // Truncation goes toward zero, so -1.5 gives -1, not -2.
    return static_cast<int>(std::trunc(Value));
}

int DaysInMonthOf(int Year, int Month)
{
    return DaysInAMonth(static_cast<Word>(Year), static_cast<Word>(Month));
}

TDateTime ClampedDate(int Year, int Month, int Day)
{
    // Day 31 in a 30-day month becomes 30, and day 29 of February in a common year becomes 28.
    const int Last = DaysInMonthOf(Year, Month);
    return EncodeDate(static_cast<Word>(Year), static_cast<Word>(Month),
                      static_cast<Word>(Day > Last ? Last : Day));
}

void SplitDate(TDateTime Value, int& Year, int& Month, int& Day)
{
    Word Y = 0;
    Word M = 0;
    Word D = 0;
    DecodeDate(Value, Y, M, D);
    Year = Y;
    Month = M;
    Day = D;
}

bool OutsideLimits(TDateTime Value, TDateTime Min, TDateTime Max)
{
    // Comparing whole days lets any time of day on the Max day itself pass.
    return (Max != 0 && WholeDays(Value) > WholeDays(Max)) ||
           (Min != 0 && WholeDays(Value) < WholeDays(Min));
}

TDateTime LimitDate(TDateTime Value, TDateTime Min, TDateTime Max)
{
    if (Max != 0 && WholeDays(Value) > WholeDays(Max))
        return Max;
    if (Min != 0 && WholeDays(Value) < WholeDays(Min))
        return Min;
    // Truncation makes -0.5 count as day 0, so only values of -1 or below become 1.
    if (Min == 0 && WholeDays(Value) < 0)
        return 1;
    return Value;
}

TMonthOfYear DayStateMonth(int FirstMonth, int FirstYear, int I)
{
    TMonthOfYear Result;
    // With FirstMonth 11, I = 2 gives (13 % 12) = 1, January of FirstYear + 12 / 12, the next
    // year; I = 1 gives 0, read as December of FirstYear.
    Result.Month = (FirstMonth + I) % 12;
    if (Result.Month == 0)
        Result.Month = 12;
    Result.Year = FirstYear + (FirstMonth + I - 1) / 12;
    return Result;
}

namespace {

// Date's month and day in Year (the day clamped), or false for a year the dates cannot hold.
bool SameDayIn(int Year, TDateTime Date, TDateTime& Result)
{
    // Years outside 1 to 9999 are refused before any date is encoded.
    if (Year < 1 || Year > 9999)
        return false;
    int Y = 0;
    int M = 0;
    int D = 0;
    SplitDate(Date, Y, M, D);
    Result = ClampedDate(Year, M, D);
    return true;
}

// Month and day of A before those of B.
bool MonthDayBefore(TDateTime A, TDateTime B)
{
    int AY = 0, AM = 0, AD = 0, BY = 0, BM = 0, BD = 0;
    SplitDate(A, AY, AM, AD);
    SplitDate(B, BY, BM, BD);
    return AM < BM || (AM == BM && AD < BD);
}

bool ParseYear(const std::string& Text, int& Year)
{
    if (Text.empty())
        return false;
    char* End = nullptr;
    const long Value = std::strtol(Text.c_str(), &End, 10);
    // Trailing text such as "12x" and numbers beyond five digits are refused; YearAccepted later
    // rejects what the dates cannot hold.
    if (End == nullptr || *End != '\0' || Value < -99999 || Value > 99999)
        return false;
    Year = static_cast<int>(Value);
    return true;
}

} // namespace

std::vector<TYearMenuItem> YearMenuItems(const TwwPopupYearOptions& Options, int TitleYear,
                                         TDateTime Date, TDateTime Min, TDateTime Max,
                                         const std::string& EditYearLabel)
{
    std::vector<TYearMenuItem> Items;
    // The edit item and its separator come before the years.
    if (Options.ShowEditYear()) {
        TYearMenuItem Edit;
        Edit.Caption = EditYearLabel;
        Items.push_back(Edit);
        TYearMenuItem Line;
        Line.Caption = "-";
        Items.push_back(Line);
    }
    const int PerColumn = Options.YearsPerColumn();
    const int Count = PerColumn * Options.NumberColumns();
    for (int I = 0; I < Count; ++I) {
        TYearMenuItem Item;
        Item.Year = Options.StartYear() + I;
        Item.Caption = std::to_string(Item.Year);
        Item.Checked = Item.Year == TitleYear;
        TDateTime Day = 0;
        // Date's day is clamped in each year, so day 29 of February counts as day 28 in common
        // years before the limits are checked.
        Item.Enabled = SameDayIn(Item.Year, Date, Day) && !OutsideLimits(Day, Min, Max);
        const bool ColumnStart = PerColumn > 0 && I % PerColumn == 0;
        // With PerColumn 10, years 10, 20 and so on open new columns; with the edit item shown and
        // more than one year per column, the first year opens a column too, leaving the edit item
        // and separator alone in the first.
        if ((ColumnStart && I != 0) || (I == 0 && Options.ShowEditYear() && PerColumn != 1))
            Item.Break = mbBarBreak;
        Items.push_back(Item);
    }
    return Items;
}

TYearLimits AllowedYears(TDateTime Date, TDateTime Min, TDateTime Max)
{
    TYearLimits Limits;
    int Y = 0, M = 0, D = 0;
    if (Min != 0) {
        SplitDate(Min, Y, M, D);
        Limits.HasLow = true;
        // Low is Min's year, plus one when Date's month and day fall before Min's: with Min on day
        // 10 of a month and Date on day 5 of the same month, Min's own year would land before Min.
        Limits.Low = Y + (MonthDayBefore(Date, Min) ? 1 : 0);
    }
    if (Max != 0) {
        SplitDate(Max, Y, M, D);
        Limits.HasHigh = true;
        // High is Max's year, minus one when Max's month and day fall before Date's.
        Limits.High = Y - (MonthDayBefore(Max, Date) ? 1 : 0);
    }
    return Limits;
}

TYearQuestion YearQuestion(const std::string& EnterYearPrompt, const TYearLimits& Limits)
{
    TYearQuestion Question;
    Question.Caption = EnterYearPrompt;
    // With both limits the prompt stays empty; with one it asks for a new year, and with none it
    // is a single space.
    if (Limits.HasLow && Limits.HasHigh) {
        Question.Caption +=
            " (" + std::to_string(Limits.Low) + "-" + std::to_string(Limits.High) + ")";
    } else if (Limits.HasLow) {
        Question.Caption += " (>=" + std::to_string(Limits.Low) + ")";
        Question.Prompt = "Enter New Year:";
    } else if (Limits.HasHigh) {
        Question.Caption += " (<=" + std::to_string(Limits.High) + ")";
        Question.Prompt = "Enter New Year:";
    } else {
        Question.Prompt = " ";
    }
    return Question;
}

bool YearAccepted(int Year, TDateTime Date, TDateTime Min, TDateTime Max)
{
    TDateTime Day = 0;
    if (!SameDayIn(Year, Date, Day))
        return false;
    if (Max != 0 && WholeDays(Day) > WholeDays(Max))
        return false;
    // Without a Min, the full value is compared with zero, not whole days.
    return Min != 0 ? WholeDays(Day) >= WholeDays(Min) : Day >= 0;
}

int FirstProposal(int TitleYear, TDateTime Date, TDateTime Min, TDateTime Max,
                  const TYearLimits& Limits)
{
    TDateTime Day = 0;
    // A year the dates cannot hold is proposed unchanged.
    if (!SameDayIn(TitleYear, Date, Day))
        return TitleYear;
    if (Limits.HasHigh && Max != 0 && WholeDays(Day) > WholeDays(Max))
        return Limits.High;
    if (Limits.HasLow && Min != 0 && WholeDays(Day) < WholeDays(Min))
        return Limits.Low;
    return TitleYear;
}

int NextProposal(const std::string& Answer, int Previous, TDateTime Date, TDateTime Min,
                 TDateTime Max, const TYearLimits& Limits)
{
    int Year = 0;
    if (!ParseYear(Answer, Year))
        return Previous;
    // A limit year is proposed only when the answer lies beyond it and fails the check; an
    // unparsable or accepted answer keeps Previous.
    if (Limits.HasHigh && Year > Limits.High && !YearAccepted(Year, Date, Min, Max))
        return Limits.High;
    if (Limits.HasLow && Year < Limits.Low && !YearAccepted(Year, Date, Min, Max))
        return Limits.Low;
    return Previous;
}

TDateTime MonthBack(TDateTime Value)
{
    int Y = 0, M = 0, D = 0;
    SplitDate(Value, Y, M, D);
    // January steps back to December of the year before; day 31 of March steps back to the last
    // day of February.
    if (M == 1) {
        M = 12;
        --Y;
    } else {
        --M;
    }
    return ClampedDate(Y, M, D);
}

TDateTime MonthForward(TDateTime Value)
{
    int Y = 0, M = 0, D = 0;
    SplitDate(Value, Y, M, D);
    if (M == 12) {
        M = 1;
        ++Y;
    } else {
        ++M;
    }
    return ClampedDate(Y, M, D);
}

TDateTime MonthsFrom(int Year, int Month, int Step, int Day)
{
    // Months counted from year zero: Month 1 with Step -11 gives Index 12 × Year - 11, which is
    // month 2 of the previous year.
    int Index = Year * 12 + (Month - 1) + Step;
    const int Y = Index / 12;
    const int M = Index % 12 + 1;
    return ClampedDate(Y, M, Day);
}

} // namespace wwcalendarmath
