// TwwMonthCalendar: the limits on every way of moving (code, keys, clicks, title buttons), the
// selection and bold-day notifications, the first day of the week, options and colours.
#include "tests/dataaware/edit/wwmonthcalendartest.h"

#include "platform/rtl/formatsettings.h"
#include "platform/ui/windowstyles.h"
#include "tests/support/locales.h"

#include <algorithm>
#include <vector>

namespace {

// Runs Call and passes only if it throws an EDateTimeError whose message equals Message exactly.
// If nothing is thrown, the failure is recorded and the test goes on. An exception of any other
// type is not caught here and ends the test.
void ExpectDateError(const std::function<void()>& Call, const std::string& Message)
{
    try {
        Call();
        ADD_FAILURE() << "no error: " << Message;
    } catch (const EDateTimeError& E) {
        EXPECT_EQ(E.Message(), Message);
    }
}

} // namespace

TEST_F(WwMonthCalendarTest, DatesOutsideTheLimitsRaiseAndKeepTheOldDate)
{
    // The 0.25 given while the calendar is set up is not kept: the date reads back with the time
    // of day checked below.
    auto* C = MakeWw([](TwwMonthCalendar* M) { M->SetDate(D(2005, 6, 7) + 0.25); });
    EXPECT_DOUBLE_EQ(C->Date(), D(2005, 6, 7) + 0.5); // the time of day of the clock's
    EXPECT_EQ(Sel(C), "2005-06-07");
    C->SetMaxDate(D(2005, 6, 20));
    C->SetMinDate(D(2005, 6, 1));
    // A rejected SetDate must raise with the exact message and leave both the date and the
    // selection shown by the window unchanged.
    ExpectDateError([&] { C->SetDate(D(2005, 6, 21)); }, "Date exceeds maximum of 6/20/2005");
    ExpectDateError([&] { C->SetDate(D(2005, 5, 31)); }, "Date is less than minimum of 6/1/2005");
    // Limits are checked against each other too: a minimum after the maximum, or a maximum before
    // the minimum, raises the same messages and changes neither limit.
    ExpectDateError([&] { C->SetMinDate(D(2005, 7, 1)); }, "Date exceeds maximum of 6/20/2005");
    ExpectDateError([&] { C->SetMaxDate(D(2005, 5, 1)); }, "Date is less than minimum of 6/1/2005");
    EXPECT_DOUBLE_EQ(C->Date(), D(2005, 6, 7) + 0.5); // the time of day of the clock's
    EXPECT_EQ(Sel(C), "2005-06-07");
    EXPECT_DOUBLE_EQ(C->MinDate(), D(2005, 6, 1));
    EXPECT_DOUBLE_EQ(C->MaxDate(), D(2005, 6, 20));

    // A date on the maximum day is accepted even with a time of day past it, because only the
    // calendar's own time is kept.
    C->SetDate(D(2005, 6, 20) + 0.9); // the time of day stays the calendar's
    EXPECT_DOUBLE_EQ(C->Date(), D(2005, 6, 20) + 0.5);
    // SetTime replaces only the fractional part, so the day and the window's selection stay as
    // they were.
    C->SetTime(0.75);
    EXPECT_DOUBLE_EQ(C->Date(), D(2005, 6, 20) + 0.75);
    EXPECT_EQ(Sel(C), "2005-06-20");
}

// Unlike SetDate, ApplyDate does not raise: it moves the value onto the nearest limit.
TEST_F(WwMonthCalendarTest, ApplyDateHoldsTheValueToTheLimits)
{
    auto* C = MakeWw([](TwwMonthCalendar* M) {
        M->SetMinDate(D(2005, 6, 1));
        M->SetMaxDate(D(2005, 6, 20));
    });
    struct TCase {
        TDateTime Value;
        std::string Shown;
    };
    // For example, 2005-07-04 is after the maximum and shows as 2005-06-20, and 2004-01-01 is
    // before the minimum and shows as 2005-06-01.
    const std::vector<TCase> Cases = {
        {D(2005, 6, 10), "2005-06-10"},
        {D(2005, 7, 4), "2005-06-20"},
        {D(2004, 1, 1), "2005-06-01"},
    };
    for (const TCase& Case : Cases) {
        C->ApplyDate(Case.Value);
        EXPECT_EQ(Sel(C), Case.Shown);
        EXPECT_EQ(YmdOf(C->Date()), Case.Shown);
    }
    // A limit of 0 counts as no limit here and in the key cases below.
    C->SetMinDate(0);
    C->ApplyDate(-5); // before the first day without a minimum
    EXPECT_EQ(YmdOf(C->Date()), "1899-12-31");
}

TEST_F(WwMonthCalendarTest, BoldDaysAreAskedMonthByMonthAcrossTheYearsEnd)
{
    auto* C = MakeWw();
    std::vector<std::string> Asked;
    // Accept starts false on each call, and Date agrees with Month/Day/Year. Only first days are
    // recorded, so Asked holds one entry per month. Days 1 and 31 are made bold.
    C->OnCalcBoldDay = [&](TObject*, TDateTime Date, int Month, int Day, int Year, bool& Accept) {
        EXPECT_FALSE(Accept);
        EXPECT_DOUBLE_EQ(Date, D(Year, Month, Day));
        if (Day == 1)
            Asked.push_back(YmdOf(Date));
        Accept = Day == 1 || Day == 31;
    };
    // Asks for three months from 2004-11-01, the way the window does. The control fills
    // prgDayState with one mask per month, where bit n-1 stands for day n.
    NMDAYSTATE Request;
    Request.nmhdr.code = MCN_GETDAYSTATE;
    Request.stStart = Day(2004, 11, 1);
    Request.cDayState = 3;
    C->Perform(CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&Request.nmhdr));
    EXPECT_EQ(Asked, (std::vector<std::string>{"2004-11-01", "2004-12-01", "2005-01-01"}));
    ASSERT_NE(Request.prgDayState, nullptr);
    // Day 1 is bit 0 and day 31 is bit 30.
    EXPECT_EQ(Request.prgDayState[0], 1u);              // November has no 31st
    EXPECT_EQ(Request.prgDayState[1], 1u | (1u << 30)); // December has
    EXPECT_EQ(Request.prgDayState[2], 1u | (1u << 30)); // and January

    NMDAYSTATE TooMany; // more months than the masks hold: no answer at all
    TooMany.nmhdr.code = MCN_GETDAYSTATE;
    TooMany.stStart = Day(2004, 1, 1);
    TooMany.cDayState = 15;
    C->Perform(CN_NOTIFY, 0, reinterpret_cast<LPARAM>(&TooMany.nmhdr));
    EXPECT_EQ(TooMany.prgDayState, nullptr);
}

TEST_F(WwMonthCalendarTest, TheWindowAsksForTheBoldDaysOfTheMonthsItShows)
{
    std::vector<std::string> Asked;
    auto* C = MakeWw([&](TwwMonthCalendar* M) {
        M->SetDate(D(2005, 3, 15));
        M->OnCalcBoldDay = [&](TObject*, TDateTime Date, int, int DayOf, int, bool&) {
            if (DayOf == 1)
                Asked.push_back(YmdOf(Date));
        };
    });
    // The repaint makes the window itself send MCN_GETDAYSTATE, and Pump delivers it, so no
    // hand-built request is needed.
    C->Repaint();
    Pump();
    ASSERT_FALSE(Asked.empty());
    EXPECT_NE(std::find(Asked.begin(), Asked.end(), "2005-03-01"), Asked.end());
    Asked.clear();
    // Moving to the next month through the title button must lead to a fresh request that includes
    // April's first day.
    const TPoint Next = At(C, MCHT_TITLEBTNNEXT);
    Click(C, Next.X, Next.Y);
    C->Repaint();
    Pump();
    EXPECT_NE(std::find(Asked.begin(), Asked.end(), "2005-04-01"), Asked.end())
        << "a new month asks again";
}

TEST_F(WwMonthCalendarTest, KeysStepByDaysWeeksAndMonthsWithinTheLimits)
{
    struct TCase {
        TDateTime Start, Min, Max;
        int Key;
        std::string Expected;
    };
    // PageDown and PageUp move one month and cut the day to the month's end: 2001-01-31 goes to
    // 2001-02-28. A limit that is passed holds the page on the limit. Arrows move one day, Up and
    // Down seven days. A step that would pass a limit is not taken at all: from 2001-03-15 with
    // the minimum at 2001-03-09, Up stays put.
    const std::vector<TCase> Cases = {
        {D(2001, 1, 31), 0, 0, VK_NEXT, "2001-02-28"},
        {D(2001, 12, 15), 0, 0, VK_NEXT, "2002-01-15"},
        {D(2001, 3, 31), 0, 0, VK_PRIOR, "2001-02-28"},
        {D(2001, 1, 31), 0, D(2001, 2, 10), VK_NEXT, "2001-02-10"},
        {D(2001, 3, 5), D(2001, 2, 20), 0, VK_PRIOR, "2001-02-20"},
        {D(2001, 3, 5), 0, 0, VK_LEFT, "2001-03-04"},
        {D(2001, 3, 5), D(2001, 3, 5), 0, VK_LEFT, "2001-03-05"},
        {D(2001, 3, 5), 0, 0, VK_RIGHT, "2001-03-06"},
        {D(2001, 3, 5), 0, D(2001, 3, 5), VK_RIGHT, "2001-03-05"},
        {D(2001, 3, 15), 0, 0, VK_UP, "2001-03-08"},
        {D(2001, 3, 15), D(2001, 3, 9), 0, VK_UP, "2001-03-15"},
        {D(2001, 3, 15), 0, 0, VK_DOWN, "2001-03-22"},
        {D(2001, 3, 15), 0, D(2001, 3, 21), VK_DOWN, "2001-03-15"},
        {D(2001, 3, 15), 0, D(2001, 3, 22), VK_DOWN, "2001-03-22"},
    };
    for (const TCase& Case : Cases) {
        auto* C = MakeWw([&](TwwMonthCalendar* M) {
            // The date is set before the limits so that the start is never rejected, and the +0.5
            // keeps the time of day away from the limit days.
            M->SetDate(Case.Start + 0.5);
            M->SetMinDate(Case.Min);
            M->SetMaxDate(Case.Max);
        });
        C->SetFocus();
        Changes = 0;
        Key(Case.Key);
        EXPECT_EQ(YmdOf(C->Date()), Case.Expected) << YmdOf(Case.Start) << " key " << Case.Key;
        EXPECT_EQ(Sel(C), Case.Expected);
        // Exactly one OnChange is expected per key, even in the cases where the date does not
        // move.
        EXPECT_EQ(Changes, 1);
        // Each case makes a new calendar, so this one is deleted first.
        delete C;
    }
}

TEST_F(WwMonthCalendarTest, AStepThatWouldCrossALimitByItsTimeOfDayIsNotTaken)
{
    // The date carries a time of day past the maximum's: a day forward must not raise.
    auto* C = MakeWw([](TwwMonthCalendar* M) {
        // The date's time of day, 0.75, is later than the maximum's, 0.25.
        M->SetDate(D(2001, 3, 4) + 0.75);
        M->SetMaxDate(D(2001, 3, 5) + 0.25);
    });
    C->SetFocus();
    Key(VK_RIGHT);
    EXPECT_EQ(YmdOf(C->Date()), "2001-03-05");
    // An uncaught EDateTimeError here would fail the test.
    Key(VK_RIGHT); // at the limit: stays, no error
    EXPECT_EQ(YmdOf(C->Date()), "2001-03-05");
}

TEST_F(WwMonthCalendarTest, ShiftArrowsMoveOneEndOfAMultiDayRange)
{
    auto* C = MakeWw([](TwwMonthCalendar* M) {
        M->SetOptions(TwwMonthOptions{mdoDayState, mdoMultiSelect});
        // MaxSelectCount caps the range at ten days, counted from the fixed start on 2005-03-10.
        M->SetMaxSelectCount(10);
        M->SetDate(D(2005, 3, 10));
    });
    EXPECT_EQ(Range(C), "2005-03-10..2005-03-10");
    C->SetFocus();
    struct TStep {
        int Key;
        std::string Range;
    };
    const std::vector<TStep> Steps = {
        {VK_RIGHT, "2005-03-10..2005-03-11"},
        {VK_DOWN, "2005-03-10..2005-03-18"},
        {VK_LEFT, "2005-03-10..2005-03-17"},
        {VK_DOWN, "2005-03-10..2005-03-17"}, // > 10 days
    };
    for (const TStep& Step : Steps) {
        Key(Step.Key, {VK_SHIFT});
        EXPECT_EQ(Range(C), Step.Range);
        EXPECT_EQ(YmdOf(C->RangeStart()) + ".." + YmdOf(C->RangeEnd()), Step.Range);
    }
    // Date stays at the start of the range however the end moves.
    EXPECT_EQ(YmdOf(C->Date()), "2005-03-10");
    Key(VK_NEXT); // a range of several days does not page
    EXPECT_EQ(Range(C), "2005-03-10..2005-03-17");
}

TEST_F(WwMonthCalendarTest, AClickedDayBecomesTheDateAndOneOutOfRangeTheLimit)
{
    auto* C = MakeWw([](TwwMonthCalendar* M) {
        M->SetDate(D(2005, 3, 15) + 0.5);
        M->SetMaxDate(D(2005, 3, 25));
    });
    std::vector<std::string> Downs;
    C->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int, int Month, int DayOf,
                         int Year) {
        Downs.push_back(std::to_string(Year) + "/" + std::to_string(Month) + "/" +
                        std::to_string(DayOf));
    };
    // Clicking a day inside the limits sets the date and keeps the time of day, 0.5.
    TPoint P = At(C, MCHT_CALENDARDATE, "2005-03-22");
    Click(C, P.X, P.Y);
    EXPECT_DOUBLE_EQ(C->Date(), D(2005, 3, 22) + 0.5);
    EXPECT_EQ(Changes, 1);
    // 2005-03-28 is past the maximum, so the click puts the date on 2005-03-25. OnMouseDown still
    // reports the day that was clicked.
    P = At(C, MCHT_CALENDARDATE, "2005-03-28");
    Click(C, P.X, P.Y);
    EXPECT_EQ(YmdOf(C->Date()), "2005-03-25");
    EXPECT_EQ(Sel(C), "2005-03-25");
    EXPECT_EQ(Downs, (std::vector<std::string>{"2005/3/22", "2005/3/28"}));
}

TEST_F(WwMonthCalendarTest, TitleButtonsMoveByTheStepAndStopAtTheLimits)
{
    auto* C = MakeWw([](TwwMonthCalendar* M) {
        M->SetDate(D(2005, 1, 31));
        M->SetMinDate(D(2004, 12, 10));
        M->SetMaxDate(D(2005, 3, 20));
    });
    const TPoint Next = At(C, MCHT_TITLEBTNNEXT);
    const TPoint Prev = At(C, MCHT_TITLEBTNPREV);
    struct TStep {
        TPoint P;
        std::string Expected;
    };
    // Each press moves one month and keeps the day while it fits. 2005-01-31 becomes 2005-02-28.
    // The next press would reach 2005-03-28, past the maximum, so the date is held at 2005-03-20.
    // Going back keeps the day as 20 until 2004-11-20, which is before the minimum and becomes
    // 2004-12-10.
    const std::vector<TStep> Steps = {
        {Next, "2005-02-28"}, {Next, "2005-03-20"}, {Next, "2005-03-20"}, {Prev, "2005-02-20"},
        {Prev, "2005-01-20"}, {Prev, "2004-12-20"}, {Prev, "2004-12-10"},
    };
    for (const TStep& Step : Steps) {
        Click(C, Step.P.X, Step.P.Y);
        EXPECT_EQ(YmdOf(C->Date()), Step.Expected);
        EXPECT_EQ(Sel(C), Step.Expected);
    }
}

TEST_F(WwMonthCalendarTest, TheFirstDayOfTheWeekIsTheLocalesOrTheChosenOne)
{
    // FormatSettings is global, so it is restored once all cases have run.
    const TFormatSettings Saved = FormatSettings;
    struct TCase {
        TFormatSettings Locale;
        TwwCalDayOfWeek Chosen;
        LRESULT Expected;
    };
    // The control numbers days from 0 for Monday to 6 for Sunday. The US locale starts on Sunday
    // (6) and the German one on Monday (0). A chosen day overrides the locale.
    const std::vector<TCase> Cases = {
        {TestSupport::US, wwdowLocaleDefault, 6},
        {TestSupport::German(), wwdowLocaleDefault, 0},
        {TestSupport::German(), wwdowWednesday, 2},
        {TestSupport::US, wwdowMonday, 0},
    };
    for (const TCase& Case : Cases) {
        FormatSettings = Case.Locale;
        auto* C = MakeWw([&](TwwMonthCalendar* M) { M->SetFirstDayOfWeek(Case.Chosen); });
        // Only the low word holds the day, so the high word is masked off.
        EXPECT_EQ(C->Perform(MCM_GETFIRSTDAYOFWEEK, 0, 0) & 0xFFFF, Case.Expected);
        delete C;
    }
    FormatSettings = Saved;
}

TEST_F(WwMonthCalendarTest, OptionsBecomeTheWindowsStyles)
{
    struct TVersionCase {
        DWORD Major, Minor;
        bool NoToday;
    };
    // From 4.71 up, MCS_NOTODAY is taken as supported, as it is for 0.0. 4.70 and 4.0 are not.
    const std::vector<TVersionCase> Versions = {
        {4, 70, false}, {4, 71, true}, {5, 80, true}, {6, 0, true}, {0, 0, true}, {4, 0, false},
    };
    for (const TVersionCase& V : Versions)
        EXPECT_EQ(CommonControlsSupportNoToday(TComCtlVersion{V.Major, V.Minor}), V.NoToday)
            << V.Major << "." << V.Minor;

    auto* C = MakeWw([](TwwMonthCalendar* M) {
        M->SetOptions(TwwMonthOptions{mdoWeekNumbers, mdoNoToday, mdoNoTodayCircle});
        M->SetBorderStyle(bsSingle);
    });
    const auto Style = static_cast<DWORD>(GetWindowLong(C->Handle(), GWL_STYLE));
    // Options that are not chosen must leave their styles cleared.
    EXPECT_EQ(Style & (MCS_DAYSTATE | MCS_MULTISELECT), 0u);
    EXPECT_NE(Style & MCS_WEEKNUMBERS, 0u);
    EXPECT_NE(Style & MCS_NOTODAY, 0u);
    EXPECT_NE(Style & MCS_NOTODAYCIRCLE, 0u);
    EXPECT_NE(Style & WS_BORDER, 0u);
    TRect Min;
    // The message returns zero when it fails, so the test stops there instead of comparing an
    // unfilled rectangle.
    ASSERT_NE(C->Perform(MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&Min)), 0);
    EXPECT_GE(C->ClientWidth(), Min.Width());
    EXPECT_GE(C->ClientHeight(), Min.Height());
    // Even a 20 by 20 request must leave the client area large enough for one whole month.
    C->SetBounds(10, 10, 20, 20); // never smaller than one month
    EXPECT_GE(C->ClientWidth(), Min.Width());
}

TEST_F(WwMonthCalendarTest, ColoursGoToTheWindowAndAssignTakesOnlyColours)
{
    auto* C = MakeWw();
    EXPECT_EQ(C->Perform(MCM_GETCOLOR, MCSC_TITLEBK, 0), ColorToRGB(clActiveCaption));
    C->CalColors()->SetTitleBackColor(clRed);
    EXPECT_EQ(C->Perform(MCM_GETCOLOR, MCSC_TITLEBK, 0), ColorToRGB(clRed));

    // A colours object with no owner has no window to update.
    TwwDateTimeColors Other(nullptr); // a picker's: no window
    Other.SetBackColor(clBlue);
    Other.SetTrailingTextColor(clGreen);
    // Only some colours are copied: the trailing text colour comes across, while the title
    // background and the background keep their values in the calendar.
    C->SetCalColors(&Other);
    EXPECT_EQ(C->CalColors()->TrailingTextColor(), clGreen);
    EXPECT_EQ(C->CalColors()->TitleBackColor(), clActiveCaption);
    EXPECT_EQ(C->CalColors()->BackColor(), clWindow) << "the background is not copied";
    EXPECT_EQ(C->Perform(MCM_GETCOLOR, MCSC_TRAILINGTEXT, 0), ColorToRGB(clGreen));

    // Assigning nil raises EConvertError with this exact message.
    try {
        C->CalColors()->Assign(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), "Cannot assign a nil to a TwwDateTimeColors");
    }
    TwwPopupYearOptions Years;
    // Any source that is not a TwwDateTimeColors is rejected as well.
    EXPECT_THROW(C->CalColors()->Assign(&Years), EConvertError);
}
