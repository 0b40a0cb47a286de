// The statistics' date range window: its three modes (31 March less a month, leap year or not;
// today less N days; two typed dates), the controls each mode enables, a start typed after the
// end moving the end, and the range taken over by the chart window.
#include "tests/app/gridcells.h"
#include "tests/app/statswindowtest.h"

#include "app/daterange.h"
#include "chart/core/pieseries.h"
#include "controls/decor/esedcal.h"
#include "controls/decor/eslabel.h"
#include "controls/grid/advgrid.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/stdctrls/updown.h"

#include <gtest/gtest.h>

namespace {

using namespace StatsTest;
using TestSupport::RowCount;

// Adds nothing to StatsWindow; used for its clock, App and WithChartWindow helpers.
class StatsDateRange : public StatsWindow {};

TEST_F(StatsDateRange, ThePreviousMonthsAndDaysEndToday)
{
    auto* Window = new TfrmSelectDateRange(&App);
    // Defaults: one month and one day, with at most 12 months and 365 days.
    EXPECT_EQ(Window->Caption(), "Select Date Range");
    EXPECT_EQ(Window->udMonths->Position(), 1);
    EXPECT_EQ(Window->udMonths->Max(), 12);
    EXPECT_EQ(Window->udDays->Position(), 1);
    EXPECT_EQ(Window->udDays->Max(), 365);
    // Worked cases: 31 March 2004 less a month is 29 February (leap year), 31 March 2003 less a
    // month is 28 February, 15 January 2003 less 12 months is 15 January 2002, and 1 March 2003
    // less 365 days is 1 March 2002, since no 29 February lies between.
    const struct {
        TDateTime Now;
        TRadioButton* Mode;
        int Count;
        TDateTime Start;
    } Cases[] = {
        {At(2004, 3, 31, 15), Window->rbMonths, 1, EncodeDate(2004, 2, 29)},
        {At(2003, 3, 31, 15), Window->rbMonths, 1, EncodeDate(2003, 2, 28)},
        {At(2003, 1, 15, 15), Window->rbMonths, 12, EncodeDate(2002, 1, 15)},
        {At(2003, 3, 31, 15), Window->rbDays, 1, EncodeDate(2003, 3, 30)},
        {At(2003, 3, 1, 15), Window->rbDays, 365, EncodeDate(2002, 3, 1)},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Mode->Name() + " " + std::to_string(C.Count));
        // The clock lambda captures C by reference; Cases outlives every call made within this
        // iteration.
        SetNowSource([&C] { return C.Now; });
        (C.Mode == Window->rbMonths ? Window->udMonths : Window->udDays)->SetPosition(C.Count);
        C.Mode->SetChecked(true);
        Window->rbClick(C.Mode);
        EXPECT_EQ(Window->StartDate, C.Start);
        // EndDate is today without the time: casting 15:00 on a day to int drops the fraction.
        EXPECT_EQ(Window->EndDate, static_cast<TDateTime>(static_cast<int>(C.Now)));
        const bool Months = C.Mode == Window->rbMonths;
        // Both counted modes disable the two date pickers and enable only their own count edit.
        EXPECT_FALSE(Window->dtStart->Enabled());
        EXPECT_FALSE(Window->dtEnd->Enabled());
        EXPECT_EQ(Window->edMonths->Enabled(), Months);
        EXPECT_EQ(Window->edDays->Enabled(), !Months);
    }
    delete Window;
}

TEST_F(StatsDateRange, BetweenTakesTheTypedDatesAndAStartAfterTheEndMovesIt)
{
    auto* Window = new TfrmSelectDateRange(&App);
    Window->dtStart->SetDate(EncodeDate(2001, 8, 1));
    Window->dtEnd->SetDate(EncodeDate(2001, 8, 10));
    Window->rbBetween->SetChecked(true);
    Window->rbClick(Window->rbBetween);
    EXPECT_TRUE(Window->dtStart->Enabled());
    EXPECT_FALSE(Window->edMonths->Enabled());
    EXPECT_EQ(Window->StartDate, EncodeDate(2001, 8, 1));
    EXPECT_EQ(Window->EndDate, EncodeDate(2001, 8, 10));

    // Typing goes through SetText and then dtStartExit, as leaving the field would; only a start
    // later than the end drags the end along: 8/5 keeps 8/10, 8/20 moves it to 8/20.
    Window->dtStart->SetText("8/5/2001");
    Window->dtStartExit(Window->dtStart);
    EXPECT_EQ(Window->dtEnd->GetDate(), EncodeDate(2001, 8, 10)) << "an earlier start keeps it";
    Window->dtStart->SetText("8/20/2001");
    Window->dtStartExit(Window->dtStart);
    EXPECT_EQ(Window->dtEnd->GetDate(), EncodeDate(2001, 8, 20));
    // OK reads both pickers again, giving a one-day range.
    Window->btOKClick(Window->btOK);
    EXPECT_EQ(Window->StartDate, EncodeDate(2001, 8, 20));
    EXPECT_EQ(Window->EndDate, EncodeDate(2001, 8, 20));
    delete Window;
}

TEST_F(StatsDateRange, TheChartWindowRedrawsForTheChosenRange)
{
    // Records on 15 and 10 August; the range window below opens with 1 January 1998 to 15 August
    // 2001 in its pickers.
    Check(At(2001, 8, 15, 9, 0), 4);
    Check(At(2001, 8, 10, 9, 0), 6);
    WithChartWindow([&](TfrmChart* W) {
        // The previous day: only today's record.
        Script->Then([W] {
            TfrmSelectDateRange* Range = W->frmSelectDateRange;
            EXPECT_TRUE(Range->Visible());
            EXPECT_EQ(Range->dtStart->GetDate(), EncodeDate(1998, 1, 1));
            EXPECT_EQ(Range->dtEnd->GetDate(), EncodeDate(2001, 8, 15));
            Range->rbDays->SetChecked(true);
            Range->rbClick(Range->rbDays);
            Range->btOK->Click();
        });
        W->btDateRange->Click();
        // One previous day gives 14 to 15 August, so only the 15 August record falls inside: two
        // grid rows, with 4 in column 4.
        EXPECT_EQ(W->StartDate, EncodeDate(2001, 8, 14));
        EXPECT_EQ(W->EndDate, EncodeDate(2001, 8, 15));
        EXPECT_EQ(W->lblTitle->Caption(), "All mailboxes from 8/14/2001 thru 8/15/2001");
        EXPECT_EQ(RowCount(W->grHits), 2);
        EXPECT_EQ(TestSupport::Cell(W->grHits, 4, 1), "4");

        // Between, with a start typed as tomorrow: the end moves along, nothing is left.
        Script->Then([W] {
            TfrmSelectDateRange* Range = W->frmSelectDateRange;
            Range->rbBetween->SetChecked(true);
            Range->rbClick(Range->rbBetween);
            Range->dtStart->SetText("8/16/2001");
            Range->dtStartExit(Range->dtStart);
            EXPECT_EQ(Range->dtEnd->GetDate(), EncodeDate(2001, 8, 16));
            Range->btOK->Click();
        });
        W->btDateRange->Click();
        EXPECT_EQ(W->StartDate, EncodeDate(2001, 8, 16));
        // A range lying after every record still leaves two rows, with empty cells and every
        // Series7 value zero.
        EXPECT_EQ(RowCount(W->grHits), 2);
        EXPECT_EQ(TestSupport::Cell(W->grHits, 0, 1), "");
        EXPECT_EQ(Values(W->Series7), (std::vector<double>{0, 0}));

        // Cancel keeps the range.
        Script->Then([W] { W->frmSelectDateRange->btCancel->Click(); });
        W->btDateRange->Click();
        // The range set by the previous OK stays unchanged.
        EXPECT_EQ(W->StartDate, EncodeDate(2001, 8, 16));
    });
}

} // namespace
