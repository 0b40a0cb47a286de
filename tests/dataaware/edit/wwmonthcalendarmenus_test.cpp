// The month calendar's title menus: the year menu in its columns picking a year, the edit-year
// box with its range, retries and cancel, the month menu with the months past the limits
// disabled, and a second press on the title closing the menu it opened.
#include "tests/dataaware/edit/wwmonthcalendartest.h"

#include "platform/ui/dialogservice.h"

#include <vector>

namespace {

// A copy of one menu item taken while the menu is open. The defaults are those of a plain item.
struct TShownItem {
    std::string Caption;
    bool Checked = false;
    bool Enabled = true;
    TMenuBreak Break = mbNone;
};

// The menu is read inside a script step, while it is showing, and its items are copied in order.
std::vector<TShownItem> ShownItems(const TMenu* Menu)
{
    std::vector<TShownItem> Items;
    for (int I = 0; I < Menu->Items()->Count(); ++I) {
        const TMenuItem* Item = Menu->Items()->Items(I);
        Items.push_back({Item->Caption(), Item->Checked(), Item->Enabled(), Item->Break()});
    }
    return Items;
}

// Returns Count copies of the same Down-key step for a menu script.
std::vector<std::function<void()>> Downs(int Count)
{
    return std::vector<std::function<void()>>(static_cast<std::size_t>(Count), ::Key(VK_DOWN));
}

} // namespace

TEST_F(WwMonthCalendarTest, TheYearMenuShowsItsColumnsAndPicksAYear)
{
    auto* C = MakeWw([](TwwMonthCalendar* M) { M->SetDate(D(2005, 3, 10) + 0.5); });
    const TPoint Year = At(C, MCHT_TITLEYEAR);
    std::vector<TShownItem> Items;
    bool Showing = false;
    // The script runs its steps in order while the popup is open. The first step takes a copy of
    // the menu before any key is pressed.
    std::vector<std::function<void()>> Steps = {[&] {
        Items = ShownItems(C->YearMenu());
        Showing = C->IsPopupMenuShowing();
    }};
    // The first Down highlights 1990 and the fourth 1993, which Return then picks.
    for (auto& Step : Downs(4))
        Steps.push_back(Step);
    Steps.push_back(::Key(VK_RETURN));
    TMenuScript Script(Steps);
    Click(C, Year.X, Year.Y);
    EXPECT_TRUE(Script.Finished());
    EXPECT_TRUE(Showing);
    EXPECT_FALSE(C->IsPopupMenuShowing());
    ASSERT_EQ(Items.size(), 20u);
    EXPECT_EQ(Items[0].Caption, "1990");
    EXPECT_EQ(Items[10].Caption, "2000");
    EXPECT_EQ(Items[10].Break, mbBarBreak);
    EXPECT_TRUE(Items[15].Checked); // 2005, the title's year
    // Only the year changes: month, day and time of day are kept.
    EXPECT_DOUBLE_EQ(C->Date(), D(1993, 3, 10) + 0.5);
    EXPECT_EQ(Sel(C), "1993-03-10");
    EXPECT_EQ(Changes, 1);
}

TEST_F(WwMonthCalendarTest, TheEditYearBoxAsksAgainUntilTheYearIsAllowed)
{
    struct TCase {
        std::vector<std::pair<int, std::string>> Answers;
        std::vector<std::string> Proposed;
        std::string Date;
    };
    // The allowed years are 2001 to 2009, because 2000-03-10 is before the minimum and 2010-03-10
    // is after the maximum. Each rejected answer brings the box back with a new proposal: after
    // 2050 it proposes 2009, and after "abc" it proposes 2009 again. In the second case, 1999
    // brings up 2001, and cancelling then still leaves 2001. Cancelling at the first question
    // changes nothing.
    const std::vector<TCase> Cases = {
        {{{mrOk, "2050"}, {mrOk, "abc"}, {mrOk, "2003"}}, {"2005", "2009", "2009"}, "2003-03-10"},
        {{{mrOk, "1999"}, {mrCancel, ""}}, {"2005", "2001"}, "2001-03-10"},
        {{{mrCancel, ""}}, {"2005"}, "2005-03-10"},
    };
    for (const TCase& Case : Cases) {
        auto* C = MakeWw([](TwwMonthCalendar* M) {
            M->SetDate(D(2005, 3, 10));
            M->SetMinDate(D(2000, 3, 15));
            M->SetMaxDate(D(2010, 3, 5));
            M->PopupYearOptions()->SetShowEditYear(true);
        });
        TScriptedDialogs Dialogs;
        for (const auto& Answer : Case.Answers)
            Dialogs.Answer(Answer.first, Answer.second);
        std::vector<TShownItem> Items;
        TMenuScript Script(
            {[&] { Items = ShownItems(C->YearMenu()); }, ::Key(VK_DOWN), ::Key(VK_RETURN)});
        const TPoint Year = At(C, MCHT_TITLEYEAR);
        Click(C, Year.X, Year.Y);
        EXPECT_TRUE(Script.Finished());
        ASSERT_EQ(Items.size(), 22u);
        EXPECT_EQ(Items[0].Caption, "Edit Year");
        EXPECT_EQ(Items[1].Caption, "-");
        EXPECT_EQ(Items[2].Break, mbBarBreak);
        EXPECT_FALSE(Items[2].Enabled); // 1990 is before the minimum
        std::vector<std::string> Proposed;
        for (const TDialogRequest& Call : Dialogs.Calls()) {
            EXPECT_EQ(Call.Kind, TDialogKind::InputQuery);
            EXPECT_EQ(Call.Caption, "Enter Valid Year (2001-2009)");
            EXPECT_EQ(Call.Text, "");
            Proposed.push_back(Call.Value);
        }
        EXPECT_EQ(Proposed, Case.Proposed);
        EXPECT_EQ(YmdOf(C->Date()), Case.Date);
        // Every scripted answer must be used, so the box was asked exactly as many times as the
        // case expects.
        EXPECT_EQ(Dialogs.PendingAnswers(), 0u);
        delete C;
    }
}

TEST_F(WwMonthCalendarTest, TheMonthMenuDisablesMonthsPastTheLimitsAndPicksOne)
{
    auto* C = MakeWw([](TwwMonthCalendar* M) {
        M->SetDate(D(2005, 3, 31));
        M->SetMaxDate(D(2005, 5, 20));
    });
    std::vector<TShownItem> Items;
    std::vector<std::function<void()>> Steps = {[&] { Items = ShownItems(C->MonthMenu()); }};
    // A month is enabled only if the current day, the 31st, falls within the limits in it. May 31
    // is after 2005-05-20, so May and every later month are disabled.
    for (auto& Step : Downs(4)) // January first: April is the fourth
        Steps.push_back(Step);
    Steps.push_back(::Key(VK_RETURN));
    TMenuScript Script(Steps);
    const TPoint Month = At(C, MCHT_TITLEMONTH);
    Click(C, Month.X, Month.Y);
    EXPECT_TRUE(Script.Finished());
    ASSERT_EQ(Items.size(), 12u);
    EXPECT_EQ(Items[0].Caption, "January");
    EXPECT_TRUE(Items[2].Checked);
    for (int I = 0; I < 12; ++I)
        EXPECT_EQ(Items[static_cast<std::size_t>(I)].Enabled, I < 4) // May 31 is past it
            << Items[static_cast<std::size_t>(I)].Caption;
    EXPECT_EQ(YmdOf(C->Date()), "2005-04-30"); // the day clamped to April
    EXPECT_EQ(Changes, 1);
}

TEST_F(WwMonthCalendarTest, ASecondPressOnTheTitleClosesTheMenuAndAThirdOpensIt)
{
    auto* C = MakeWw([](TwwMonthCalendar* M) { M->SetDate(D(2005, 3, 10)); });
    const TPoint Year = At(C, MCHT_TITLEYEAR);
    const HWND Wnd = C->Handle();
    int Opened = 0;
    bool ClosedByThePress = false;
    // The second step presses on the year title from inside the open menu. The third step checks
    // that this press closed the menu.
    TMenuScript Closing({[&] { Opened += MenuWindows().size() == 1 ? 1 : 0; },
                         [&] {
                             InjectMouseButton(Wnd, 0, true, Year.X, Year.Y);
                             InjectMouseButton(Wnd, 0, false, Year.X, Year.Y);
                         },
                         [&] {
                             ClosedByThePress = MenuWindows().empty();
                             if (!ClosedByThePress) // never leave a menu open
                                 InjectKeyPress(VK_ESCAPE);
                         }});
    Click(C, Year.X, Year.Y);
    // The script's last step runs after the menu has closed: waited for on virtual time.
    for (int I = 0; I < 100 && !Closing.Finished(); ++I)
        Application->HandleMessage();
    EXPECT_TRUE(Closing.Finished());
    EXPECT_EQ(Opened, 1);
    EXPECT_TRUE(ClosedByThePress);
    EXPECT_TRUE(MenuWindows().empty());
    // Closing the menu this way changes no date and fires no OnChange.
    EXPECT_EQ(YmdOf(C->Date()), "2005-03-10");
    EXPECT_EQ(Changes, 0);

    // A later click must open the menu again; Escape then closes it with no change.
    TMenuScript Again({[&] { Opened += MenuWindows().size() == 1 ? 1 : 0; }, ::Key(VK_ESCAPE)});
    Click(C, Year.X, Year.Y);
    EXPECT_TRUE(Again.Finished());
    EXPECT_EQ(Opened, 2);
    EXPECT_EQ(YmdOf(C->Date()), "2005-03-10");
}
