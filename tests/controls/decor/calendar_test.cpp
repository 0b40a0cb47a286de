// The month calendar: its colours and schemes, the grid of six weeks, the layout of a client
// area, and the date moved by keys, the wheel, the buttons, clicks and the month menu.
#include "tests/controls/decor/datesfixture.h"

#include "platform/forms/menus.h"

#include <functional>
#include <string>
#include <vector>

TEST(CalColors, ASchemeCopiesItsRowAndAColourByHandMakesItCustom)
{
    // Each change of a colour or scheme calls OnChange once; setting a colour to the value it
    // already has calls nothing.
    TEsCalColors Colors;
    int Told = 0;
    Colors.OnChange = [&](TObject*) { ++Told; };
    EXPECT_EQ(Colors.ColorScheme(), escal::csCustom);
    // A new colour set reports csCustom while holding the colours of the csWindows row.
    EXPECT_EQ(Colors.ActiveDay(), TColor(0x000000FF)); // the csWindows row
    // Choosing a scheme copies its whole row of colours at once, with a single notification for
    // the whole row rather than one per colour.
    Colors.SetColorScheme(escal::csGold);
    EXPECT_EQ(Told, 1);
    EXPECT_EQ(Colors.Days(), TColor(0x0000FFFF));
    EXPECT_EQ(Colors.Weekend(), TColor(0x00808000));
    EXPECT_EQ(Colors.ColorScheme(), escal::csGold);
    // Setting any one colour by hand drops the scheme back to csCustom; that counts as one change.
    Colors.SetDays(clRed);
    EXPECT_EQ(Colors.ColorScheme(), escal::csCustom);
    EXPECT_EQ(Told, 2);
    Colors.SetDays(clRed); // unchanged: nothing told
    EXPECT_EQ(Told, 2);

    TEsCalColors Copy;
    int CopyTold = 0;
    Copy.OnChange = [&](TObject*) { ++CopyTold; };
    Colors.SetColorScheme(escal::csRose);
    // Assign copies the scheme and its colours without firing the copy's OnChange, so CopyTold
    // stays 0.
    Copy.Assign(&Colors);
    EXPECT_EQ(CopyTold, 0);
    EXPECT_EQ(Copy.ColorScheme(), escal::csRose);
    EXPECT_EQ(Copy.Days(), TColor(0x00FF00FF));
}

TEST(CalGrid, MarchTwoThousandFromSunday)
{
    // Cells are numbered from 1, and six weeks make 42 cells. Counting from Sunday, a Wednesday
    // 1st falls in cell 4; the three cells before it hold the last days of February (27 to 29, a
    // leap year); 31 March lands in cell 4 + 31 - 1 = 34; cells 35 to 42 hold 1 to 8 April.
    const TEsCalGrid Grid = CalendarGrid(2000, 3, dtSunday);
    EXPECT_EQ(Grid.First, 4); // the 1st is a Wednesday
    EXPECT_EQ(Grid.Last, 34);
    EXPECT_EQ(std::vector<int>(Grid.Days.begin() + 1, Grid.Days.begin() + 5),
              (std::vector<int>{27, 28, 29, 1}));
    EXPECT_EQ(Grid.Days[34], 31);
    EXPECT_EQ(std::vector<int>(Grid.Days.begin() + 35, Grid.Days.end()),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(CalGrid, TheFirstCellFollowsTheWeeksStart)
{
    struct TCase {
        int Year, Month;
        TEsDayType Starts;
        int First, Last;
    };
    // First is the weekday offset of the 1st from the week's start plus one, and Last is First
    // plus the month's length minus one. For example, in February 1999 the 1st falls one day after
    // Sunday, so First is 2 and Last is 2 + 28 - 1 = 29.
    const std::vector<TCase> Cases = {
        {2000, 3, dtMonday, 3, 33},
        {2000, 3, dtWednesday, 1, 31}, // the week's first day: no days of February
        {2000, 10, dtSunday, 1, 31},   // a Sunday
        {2000, 10, dtMonday, 7, 37},
        {1999, 2, dtSunday, 2, 29},
        {4000, 2, dtSunday, 3, 30}, // 4000 has no 29 February in this library's calendar
    };
    for (const TCase& Case : Cases) {
        const TEsCalGrid Grid = CalendarGrid(Case.Year, Case.Month, Case.Starts);
        EXPECT_EQ(Grid.First, Case.First) << Case.Year << "-" << Case.Month << " " << Case.Starts;
        EXPECT_EQ(Grid.Last, Case.Last) << Case.Year << "-" << Case.Month << " " << Case.Starts;
        // When the month begins on the week's start day, no days of the previous month are shown
        // and cell 1 holds the 1st.
        if (Case.First == 1) {
            EXPECT_EQ(Grid.Days[1], 1);
        }
    }
}

TEST(CalLayout, TwoHundredPixelsGiveColumnsOf28And27)
{
    // The 200-pixel width loses 4 pixels at each side, leaving 192. 192 divided by 7 is 27 with 3
    // left over, so the three leftmost columns get 28 and the rest 27, running from x 4 to 196.
    const TEsCalLayout L = CalendarLayout(200, 140, 13);
    EXPECT_EQ(L.UsableWidth, 192);
    std::vector<int> Widths;
    for (const TRect& Cell : L.Cells[2])
        Widths.push_back(Cell.Width());
    EXPECT_EQ(Widths, (std::vector<int>{28, 28, 28, 27, 27, 27, 27}));
    EXPECT_EQ(L.Cells[2][0].Left, 4);
    EXPECT_EQ(L.Cells[2][6].Right, 196);
    // Rows: rnd(16.9) = 17 and rnd(19.5) = 20 (halves to even), weeks (140 - 37 - 8) div 6 =
    // 15, and the 5 pixels left over go 3 to the title, 2 to the day names.
    EXPECT_EQ(L.Cells[0][0].Top, 4);
    // The title row is 17 plus its 3 spare pixels (20), the day-name row 20 plus 2 (22), so the
    // first week starts at 4 + 20 + 22 = 46 and six weeks of 15 end at 46 + 90 = 136.
    EXPECT_EQ(L.Cells[0][0].Height(), 20);
    EXPECT_EQ(L.Cells[1][0].Height(), 22);
    EXPECT_EQ(L.Cells[2][0].Top, 46);
    EXPECT_EQ(L.Cells[7][0].Height(), 15);
    EXPECT_EQ(L.Cells[7][0].Bottom, 136);
}

TEST(CalKeys, KeysMoveTheDate)
{
    struct TCase {
        TDateTime From;
        Word Key;
        TShiftState Shift;
        TDateTime To;
    };
    const TDateTime Today = EncodeDate(2026, 6, 15);
    // Page Up and Page Down move a month and, with Ctrl, a year, keeping the day but cutting it to
    // the target month's length, so a 31st becomes the last day of February (29 in a leap year, 28
    // otherwise). Home and End go to the month's first and last day, the arrows move a day or a
    // week, and Alt+Backspace goes to the given today.
    const std::vector<TCase> Cases = {
        {EncodeDate(2000, 3, 31), VK_PRIOR, {}, EncodeDate(2000, 2, 29)},
        {EncodeDate(2001, 3, 31), VK_PRIOR, {}, EncodeDate(2001, 2, 28)},
        {EncodeDate(2000, 2, 29), VK_PRIOR, {ssCtrl}, EncodeDate(1999, 2, 28)},
        {EncodeDate(2000, 1, 15), VK_PRIOR, {}, EncodeDate(1999, 12, 15)},
        {EncodeDate(1999, 12, 31), VK_NEXT, {}, EncodeDate(2000, 1, 31)},
        {EncodeDate(2000, 2, 29), VK_NEXT, {ssCtrl}, EncodeDate(2001, 2, 28)},
        {EncodeDate(4000, 3, 31), VK_PRIOR, {}, EncodeDate(4000, 2, 28)},
        {EncodeDate(2000, 2, 10), VK_END, {}, EncodeDate(2000, 2, 29)},
        {EncodeDate(2000, 2, 10), VK_HOME, {}, EncodeDate(2000, 2, 1)},
        {EncodeDate(2000, 3, 1), VK_LEFT, {}, EncodeDate(2000, 2, 29)},
        {EncodeDate(2000, 2, 29), VK_RIGHT, {}, EncodeDate(2000, 3, 1)},
        {EncodeDate(2000, 3, 3), VK_UP, {}, EncodeDate(2000, 2, 25)},
        {EncodeDate(2000, 12, 28), VK_DOWN, {}, EncodeDate(2001, 1, 4)},
        {EncodeDate(2000, 3, 3), VK_BACK, {ssAlt}, Today},
    };
    for (const TCase& Case : Cases) {
        TDateTime To = 0;
        ASSERT_TRUE(CalendarKeyDate(Case.From, Case.Key, Case.Shift, Today, To)) << Case.Key;
        EXPECT_EQ(To, Case.To) << DateToStr(Case.From) << " key " << Case.Key;
    }
    TDateTime To = 0;
    // A false result means the key is not a calendar key: plain Backspace, Shift with an arrow and
    // a letter all leave To unset.
    EXPECT_FALSE(CalendarKeyDate(Today, VK_BACK, {}, Today, To));
    EXPECT_FALSE(CalendarKeyDate(Today, VK_LEFT, {ssShift}, Today, To));
    EXPECT_FALSE(CalendarKeyDate(Today, 'A', {}, Today, To));
}

TEST(CalText, DayNamesAreCutAtACharacterBoundary)
{
    // The cut counts characters, not bytes, so a multi-byte character is never split, and asking
    // for more characters than the name has returns it whole.
    EXPECT_EQ(LeadingCharacters("Wed", 2), "We");
    EXPECT_EQ(LeadingCharacters("M\xC3\xA4r", 2), "M\xC3\xA4");
    EXPECT_EQ(LeadingCharacters("\xC3\x84\xC3\x96\xC3\x9C", 1), "\xC3\x84");
    EXPECT_EQ(LeadingCharacters("\xE6\x97\xA5\xE6\x9B\x9C", 1), "\xE6\x97\xA5");
    EXPECT_EQ(LeadingCharacters("So", 3), "So");
    // Bytes that do not form a valid multi-byte sequence are each taken as one character.
    EXPECT_EQ(LeadingCharacters("\xE4\xF6x", 2), "\xE4\xF6"); // Windows-1252: bytes
}

class Calendar : public DatesTest {};

TEST_F(Calendar, IsBuiltForItsDateAndLaidOutOnItsWindow)
{
    // The built calendar takes the same grid and layout as the free functions above: the 15th of a
    // month whose 1st is in cell 4 is selected in cell 4 + 15 - 1 = 18.
    TTestCalendar* Cal = MakeCalendar(EncodeDate(2000, 3, 15));
    EXPECT_EQ(Cal->FirstCell(), 4);
    EXPECT_EQ(Cal->DayInCell(1), 27);
    EXPECT_EQ(Cal->DayInCell(34), 31);
    EXPECT_EQ(Cal->SelectedCell(), 18);
    EXPECT_EQ(Cal->UsableWidth(), 192);
    std::vector<int> Widths;
    for (int C = 0; C < 7; ++C)
        Widths.push_back(Cal->CellRect(4, C).Width());
    EXPECT_EQ(Widths, (std::vector<int>{28, 28, 28, 27, 27, 27, 27}));
    // The buttons over the title, the today button in the last week's right two cells.
    EXPECT_EQ(Cal->PrevMonthButton()->Left(), 4);
    EXPECT_EQ(Cal->PrevMonthButton()->Width(), 24);
    EXPECT_EQ(Cal->NextMonthButton()->Left() + Cal->NextMonthButton()->Width(), 196);
    EXPECT_EQ(Cal->NextYearButton()->Left() + Cal->NextYearButton()->Width(),
              Cal->NextMonthButton()->Left());
    EXPECT_EQ(Cal->PrevYearButton()->Left(), 28);
    ASSERT_NE(Cal->TodayButton(), nullptr);
    // The today button spans the last two 27-pixel columns less 4 pixels, 50 wide, and is
    // right-aligned to x 196.
    EXPECT_EQ(Cal->TodayButton()->Width(), 27 + 27 - 4);
    // Hiding today destroys the button rather than hiding it, so TodayButton is null until it is
    // shown again.
    Cal->SetShowToday(false);
    EXPECT_EQ(Cal->TodayButton(), nullptr);
    Cal->SetShowToday(true);
    ASSERT_NE(Cal->TodayButton(), nullptr);
    EXPECT_EQ(Cal->TodayButton()->Left(), 196 - 50);
    Cal->SetDate(EncodeDate(2000, 1, 1));
    Changes = 0;
    // Today is the fixture's fixed date, so the result does not depend on the real clock; going to
    // it counts as one change.
    Cal->TodayButton()->Click();
    EXPECT_EQ(Cal->Date(), EncodeDate(2026, 6, 15));
    EXPECT_EQ(Changes, 1);
}

TEST_F(Calendar, TakesTodayWhenItsWindowComesWithoutADate)
{
    auto* Cal = new TEsCalendar(Form);
    // Until the control has a window its date stays 0; creating the window (SetParent, then the
    // pump) is what fills in today.
    EXPECT_EQ(Cal->Date(), 0);
    Cal->SetParent(Form);
    Pump();
    EXPECT_EQ(Cal->Date(), EncodeDate(2026, 6, 15));
}

TEST_F(Calendar, KeysNavigateAndTellWithNavigatingSet)
{
    TTestCalendar* Cal = MakeCalendar(EncodeDate(2000, 3, 31));
    Cal->SetFocus();
    Pump();
    // A key counts as navigation: the change handler sees Navigating set (recorded in Navigated),
    // and the flag is cleared again once the handler returns.
    Press(VK_PRIOR);
    EXPECT_EQ(Cal->Date(), EncodeDate(2000, 2, 29));
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(Navigated);
    EXPECT_FALSE(Cal->Navigating());
    Press(VK_PRIOR, {VK_CONTROL});
    EXPECT_EQ(Cal->Date(), EncodeDate(1999, 2, 28));
    Press(VK_BACK, {VK_MENU});
    EXPECT_EQ(Cal->Date(), EncodeDate(2026, 6, 15));
    EXPECT_EQ(Changes, 3);
    // Enter and Space tell without moving; Ctrl+Z goes to today without telling.
    Navigated = true;
    Press(VK_RETURN, {}, "\r");
    EXPECT_EQ(Changes, 4);
    EXPECT_FALSE(Navigated);
    Cal->SetDate(EncodeDate(2000, 1, 1));
    // Character 26 is Ctrl+Z: it goes to today but fires no change, so Changes stays 4.
    Cal->Perform(WM_CHAR, 26, 0);
    EXPECT_EQ(Cal->Date(), EncodeDate(2026, 6, 15));
    EXPECT_EQ(Changes, 4);
}

TEST_F(Calendar, TheButtonsStepMonthsAndYearsAndTodayTells)
{
    TTestCalendar* Cal = MakeCalendar(EncodeDate(2000, 2, 29));
    // The buttons move the date as Page Up and Page Down do, cutting the day to the month's
    // length: 29 February plus a year becomes 28 February 2001, and the day stays 28 after that.
    Cal->NextYearButton()->Click();
    EXPECT_EQ(Cal->Date(), EncodeDate(2001, 2, 28));
    Cal->PrevMonthButton()->Click();
    EXPECT_EQ(Cal->Date(), EncodeDate(2001, 1, 28));
    Cal->PrevYearButton()->Click();
    Cal->NextMonthButton()->Click();
    EXPECT_EQ(Cal->Date(), EncodeDate(2000, 2, 28));
    EXPECT_EQ(Changes, 4);
    // Preset to true so the test can see the today button fire its change as a non-navigating one.
    Navigated = true;
    Cal->TodayButton()->Click();
    EXPECT_EQ(Cal->Date(), EncodeDate(2026, 6, 15));
    EXPECT_EQ(Changes, 5);
    EXPECT_FALSE(Navigated);
}

TEST_F(Calendar, TheButtonsAndTheWheelGoThroughOnKeyDown)
{
    TTestCalendar* Cal = MakeCalendar(EncodeDate(2000, 3, 15));
    struct TKeySeen {
        Word Key;
        bool Ctrl;
    };
    std::vector<TKeySeen> Seen;
    bool Swallow = false;
    // Every button and wheel step reaches the date through the control's OnKeyDown, so a handler
    // that sets Key to 0 cancels the move.
    Cal->OnKeyDown = [&](TObject*, Word& Key, TShiftState Shift) {
        Seen.push_back({Key, Shift.Contains(ssCtrl)});
        if (Swallow)
            Key = 0;
    };
    const auto Wheel = [Cal](int Delta) {
        Cal->Perform(WM_MOUSEWHEEL, MakeWParam(0, static_cast<unsigned>(Delta)),
                     MakeLParam(50, 50));
    };
    struct TCase {
        std::function<void()> Act;
        Word Key;
        bool Ctrl;
        TDateTime To; // the date when OnKeyDown lets the key through
    };
    // Each action must produce exactly one key-down: month buttons give Page Up or Down, year
    // buttons the same with Ctrl, a wheel notch a month, a double notch a year with Ctrl, and half
    // a notch an Up arrow (a week). The expected dates follow on from one another because the date
    // is not reset between cases.
    const std::vector<TCase> Cases = {
        {[Cal] { Cal->PrevMonthButton()->Click(); }, VK_PRIOR, false, EncodeDate(2000, 2, 15)},
        {[Cal] { Cal->NextMonthButton()->Click(); }, VK_NEXT, false, EncodeDate(2000, 3, 15)},
        {[Cal] { Cal->PrevYearButton()->Click(); }, VK_PRIOR, true, EncodeDate(1999, 3, 15)},
        {[Cal] { Cal->NextYearButton()->Click(); }, VK_NEXT, true, EncodeDate(2000, 3, 15)},
        {[Wheel] { Wheel(120); }, VK_PRIOR, false, EncodeDate(2000, 2, 15)},
        {[Wheel] { Wheel(-240); }, VK_NEXT, true, EncodeDate(2001, 2, 15)},
        {[Wheel] { Wheel(60); }, VK_UP, false, EncodeDate(2001, 2, 8)},
    };
    for (bool Swallowing : {false, true}) {
        Swallow = Swallowing;
        // Every pass starts from the same date, so when the keys are swallowed each case must
        // leave that date untouched.
        Cal->SetDate(EncodeDate(2000, 3, 15));
        for (const TCase& Case : Cases) {
            SCOPED_TRACE(std::to_string(Case.Key) + (Swallowing ? " swallowed" : ""));
            Seen.clear();
            Case.Act();
            ASSERT_EQ(Seen.size(), 1U);
            EXPECT_EQ(Seen[0].Key, Case.Key);
            EXPECT_EQ(Seen[0].Ctrl, Case.Ctrl);
            EXPECT_EQ(Cal->Date(), Swallowing ? EncodeDate(2000, 3, 15) : Case.To);
        }
    }
}

TEST_F(Calendar, ClickingADayOfANeighbouringMonthNeedsShowInactive)
{
    TTestCalendar* Cal = MakeCalendar(EncodeDate(2000, 3, 15));
    // Row 2 is the first week and column 1 its second cell, cell 2, which holds the 28th of the
    // previous month in this grid.
    const TRect Feb28 = Cal->CellRect(2, 1); // cell 2: 28 February
    const TPoint At{(Feb28.Left + Feb28.Right) / 2, (Feb28.Top + Feb28.Bottom) / 2};
    ClickAt(Cal, At.X, At.Y);
    // With ShowInactive off, a click on a neighbouring month's day does nothing and fires no
    // change.
    EXPECT_EQ(Cal->Date(), EncodeDate(2000, 3, 15));
    EXPECT_EQ(Changes, 0);

    // Cell (3 - 2) * 7 + 4 + 1 = 12 holds day 12 - 4 + 1 = 9.
    const TRect Mar9 = Cal->CellRect(3, 4); // cell 12: 9 March
    ClickAt(Cal, (Mar9.Left + Mar9.Right) / 2, (Mar9.Top + Mar9.Bottom) / 2);
    EXPECT_EQ(Cal->Date(), EncodeDate(2000, 3, 9));
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(Navigated);

    Cal->SetShowInactive(true);
    ClickAt(Cal, At.X, At.Y);
    EXPECT_EQ(Cal->Date(), EncodeDate(2000, 2, 28));
    EXPECT_EQ(Changes, 2);
}

TEST_F(Calendar, TheWheelStepsByMonthYearOrWeek)
{
    TTestCalendar* Cal = MakeCalendar(EncodeDate(2000, 3, 15));
    struct TCase {
        int Delta;
        TDateTime To;
    };
    // A notch of 120 moves a month, 240 or more a year, and less than a notch a week; a positive
    // delta moves back, a negative one forward. Each case starts where the one before it left off.
    const std::vector<TCase> Cases = {
        {120, EncodeDate(2000, 2, 15)}, {-120, EncodeDate(2000, 3, 15)},
        {240, EncodeDate(1999, 3, 15)}, {-360, EncodeDate(2000, 3, 15)},
        {60, EncodeDate(2000, 3, 8)},   {-30, EncodeDate(2000, 3, 15)},
    };
    for (const TCase& Case : Cases) {
        Cal->Perform(WM_MOUSEWHEEL, MakeWParam(0, static_cast<unsigned>(Case.Delta)),
                     MakeLParam(50, 50));
        EXPECT_EQ(Cal->Date(), Case.To) << Case.Delta;
    }
    // Wheel moves are navigation, like keys.
    EXPECT_TRUE(Navigated);
}

TEST_F(Calendar, TheMonthMenuOffersThreeMonthsEitherSide)
{
    TTestCalendar* Cal = MakeCalendar(EncodeDate(2000, 1, 31));
    // Cell (0, 3) lies inside the title row, and a right-button click there opens the month menu.
    const TRect Title = Cal->CellRect(0, 3);
    const TPoint At{(Title.Left + Title.Right) / 2, (Title.Top + Title.Bottom) / 2};
    const TPoint InForm = InFormOf(Cal, At.X, At.Y);
    InjectMouseMove(Form->Handle(), InForm.X, InForm.Y);
    InjectMouseButton(Form->Handle(), 1, true, InForm.X, InForm.Y);
    InjectMouseButton(Form->Handle(), 1, false, InForm.X, InForm.Y);
    // The Escape is queued before the pump, so it reaches the menu's own message loop once the
    // menu shows and closes it, letting the test go on.
    InjectKeyPress(VK_ESCAPE); // closes the menu once it is up
    Pump();
    TPopupMenu* Menu = Cal->MonthMenu();
    ASSERT_NE(Menu, nullptr);
    ASSERT_EQ(Menu->Items()->Count(), 7);
    std::vector<std::string> Captions;
    std::vector<std::intptr_t> Tags;
    for (int I = 0; I < 7; ++I) {
        Captions.push_back(Menu->Items()->Items(I)->Caption());
        Tags.push_back(Menu->Items()->Items(I)->Tag());
        EXPECT_EQ(Menu->Items()->Items(I)->MenuIndex(), I);
    }
    // The menu lists the three months before and after the current one, in order, across the
    // year's ends; each item's Tag is its month number.
    EXPECT_EQ(Captions, (std::vector<std::string>{"October", "November", "December", "January",
                                                  "February", "March", "April"}));
    EXPECT_EQ(Tags, (std::vector<std::intptr_t>{10, 11, 12, 1, 2, 3, 4}));
    EXPECT_EQ(Cal->Date(), EncodeDate(2000, 1, 31));

    Menu->Items()->Items(1)->Click(); // November: the year before
    // A month before the current one in the list, here November, is taken from the previous year,
    // and the 31st is cut to November's 30.
    EXPECT_EQ(Cal->Date(), EncodeDate(1999, 11, 30));
}

TEST_F(Calendar, AMonthChosenAfterTheMiddleInTheNextYear)
{
    TTestCalendar* Cal = MakeCalendar(EncodeDate(2000, 11, 30));
    const TRect Title = Cal->CellRect(0, 3);
    const TPoint InForm =
        InFormOf(Cal, (Title.Left + Title.Right) / 2, (Title.Top + Title.Bottom) / 2);
    InjectMouseButton(Form->Handle(), 1, true, InForm.X, InForm.Y);
    InjectMouseButton(Form->Handle(), 1, false, InForm.X, InForm.Y);
    InjectKeyPress(VK_ESCAPE);
    Pump();
    ASSERT_NE(Cal->MonthMenu(), nullptr);
    // Item 6 is the last, the third month after November; months past the current one's place wrap
    // into the next year, and the 30th is cut to February's 28.
    TMenuItem* February = Cal->MonthMenu()->Items()->Items(6);
    EXPECT_EQ(February->Tag(), 2);
    February->Click();
    EXPECT_EQ(Cal->Date(), EncodeDate(2001, 2, 28));
}
