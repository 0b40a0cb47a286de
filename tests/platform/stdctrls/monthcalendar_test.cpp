// TMonthCalendar: its properties reaching the window (selection, limits, styles, colours, first
// day of the week), the date read back from the user's clicks with OnClick, bold days from
// OnGetMonthInfo drawn bold, the bare "SysMonthCal32" class, and the common controls' version.
#include "tests/platform/stdctrls/monthcaltest.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/stdctrls/commctrl.h"
#include "platform/stdctrls/datetimepickwindow.h"
#include "platform/stdctrls/headerwindow.h"
#include "platform/stdctrls/listviewwindow.h"
#include "platform/stdctrls/progressbarwindow.h"
#include "platform/stdctrls/statusbarwindow.h"
#include "platform/stdctrls/tabcontrolwindow.h"
#include "platform/stdctrls/trackbarwindow.h"
#include "platform/stdctrls/updownwindow.h"
#include "platform/ui/queue.h"

#include <utility>

using MonthCalendarTest = MonthCalTest;

TEST_F(MonthCalendarTest, DateGoesToTheWindowAndLimitsRaise)
{
    auto* C = MakeCalendar(200, 180);
    // The added 0.25 is a time of day. Sel reports only the day, and Shown reports the whole of
    // June as the visible month.
    C->SetDate(EncodeDate(2005, 6, 7) + 0.25);
    EXPECT_EQ(Sel(C), "2005-06-07");
    EXPECT_EQ(Shown(C), "2005-06-01..2005-06-30");
    // Both limits are set on June, and the selected date, the 7th, lies inside them.
    C->SetMaxDate(EncodeDate(2005, 6, 20));
    C->SetMinDate(EncodeDate(2005, 6, 1));
    struct TCase {
        std::function<void()> Call;
        std::string Message;
    };
    // Each call must throw ECommonCalendarError with its message. A new minimum beyond the maximum
    // is reported against the maximum, and a new maximum below the minimum against the minimum.
    const std::vector<TCase> Cases = {
        {[&] { C->SetDate(EncodeDate(2005, 6, 21)); }, "Date exceeds maximum of 6/20/2005"},
        {[&] { C->SetDate(EncodeDate(2005, 5, 31)); }, "Date is less than minimum of 6/1/2005"},
        {[&] { C->SetMinDate(EncodeDate(2005, 7, 1)); }, "Date exceeds maximum of 6/20/2005"},
        {[&] { C->SetMaxDate(EncodeDate(2005, 5, 1)); }, "Date is less than minimum of 6/1/2005"},
    };
    for (const TCase& Case : Cases) {
        try {
            Case.Call();
            // This line is reached only when the call did not throw.
            ADD_FAILURE() << "no error: " << Case.Message;
        } catch (const ECommonCalendarError& E) {
            EXPECT_EQ(E.Message(), Case.Message);
        }
    }
    // The failed calls left the date, with its time part, and both limits as they were.
    EXPECT_EQ(Sel(C), "2005-06-07");
    EXPECT_DOUBLE_EQ(C->Date(), EncodeDate(2005, 6, 7) + 0.25);
    TSystemTime Limits[2];
    // MCM_GETRANGE returns GDTR_MIN | GDTR_MAX when both limits are set, and fills Limits[0] with
    // the minimum and Limits[1] with the maximum.
    EXPECT_EQ(C->Perform(MCM_GETRANGE, 0, reinterpret_cast<LPARAM>(Limits)), GDTR_MIN | GDTR_MAX);
    EXPECT_EQ(Ymd(Limits[0]), "2005-06-01");
    EXPECT_EQ(Ymd(Limits[1]), "2005-06-20");
}

TEST_F(MonthCalendarTest, ClicksAndKeysSetTheDateAndFireOnClick)
{
    auto* C = MakeCalendar(200, 180);
    C->SetDate(EncodeDate(2005, 3, 15) + 0.5);
    int Clicks = 0;
    C->OnClick = [&](TObject*) { ++Clicks; };
    // Find scans the calendar's hit test for the cell of 22 March and returns its centre.
    const auto P = Find(C, MCHT_CALENDARDATE, "2005-03-22");
    ASSERT_TRUE(P.has_value());
    Click(C, P->X, P->Y);
    EXPECT_DOUBLE_EQ(C->Date(), EncodeDate(2005, 3, 22) + 0.5); // the time of day kept
    EXPECT_EQ(Clicks, 1);
    // OnClick fires only when the date changes, so the second click leaves Clicks at 1.
    Click(C, P->X, P->Y); // the same day again: no change
    EXPECT_EQ(Clicks, 1);
    C->SetFocus();
    // VK_NEXT moves one month on, keeping the day (22) and the time (0.5), and fires OnClick.
    Key(VK_NEXT);
    EXPECT_DOUBLE_EQ(C->Date(), EncodeDate(2005, 4, 22) + 0.5);
    EXPECT_EQ(Clicks, 2);
}

TEST_F(MonthCalendarTest, MultiSelectKeepsARangeWithinMaxSelectRange)
{
    auto* C = MakeCalendar(200, 180, [](TMonthCalendar* M) {
        M->SetMultiSelect(true);
        // With MaxSelectRange 5 a range may span at most five days, ends included.
        M->SetMaxSelectRange(5);
    });
    C->SetDate(EncodeDate(2005, 3, 7));
    // 7 to 10 March is four days, within the limit.
    C->SetEndDate(EncodeDate(2005, 3, 10));
    EXPECT_EQ(Range(C), "2005-03-07..2005-03-10");
    // 7 to 12 March would be six days, so setting that end date throws.
    EXPECT_THROW(C->SetEndDate(EncodeDate(2005, 3, 12)), ECommonCalendarError);
    const auto From = Find(C, MCHT_CALENDARDATE, "2005-03-14");
    const auto To = Find(C, MCHT_CALENDARDATE, "2005-03-30");
    ASSERT_TRUE(From && To);
    // A drag from 14 to 30 March is cut to five days: Date holds the 14th and EndDate the 18th.
    Drag(C, *From, *To);
    EXPECT_DOUBLE_EQ(C->Date(), EncodeDate(2005, 3, 14));
    EXPECT_DOUBLE_EQ(C->EndDate(), EncodeDate(2005, 3, 18));
}

TEST_F(MonthCalendarTest, PropertiesBecomeTheWindowsStyles)
{
    struct TCase {
        const char* Name;
        std::function<void(TMonthCalendar*)> Set;
        DWORD Style;
    };
    const std::vector<TCase> Cases = {
        {"multi-select", [](TMonthCalendar* C) { C->SetMultiSelect(true); }, MCS_MULTISELECT},
        {"week numbers", [](TMonthCalendar* C) { C->SetWeekNumbers(true); }, MCS_WEEKNUMBERS},
        {"no today", [](TMonthCalendar* C) { C->SetShowToday(false); }, MCS_NOTODAY},
        {"no circle", [](TMonthCalendar* C) { C->SetShowTodayCircle(false); }, MCS_NOTODAYCIRCLE},
    };
    // Each case gets a new calendar whose style must lack the bit before the property is set.
    for (const TCase& Case : Cases) {
        auto* C = MakeCalendar(200, 180);
        const DWORD Before = static_cast<DWORD>(GetWindowLong(C->Handle(), GWL_STYLE));
        EXPECT_EQ(Before & Case.Style, 0u) << Case.Name;
        Case.Set(C);
        // Pump runs pending messages before the style is read back.
        Pump();
        const DWORD After = static_cast<DWORD>(GetWindowLong(C->Handle(), GWL_STYLE));
        EXPECT_EQ(After & Case.Style, Case.Style) << Case.Name;
        // MCM_GETCURSEL fails on a multi-select calendar, so Sel reads "none" only in the
        // multi-select case.
        EXPECT_EQ(Sel(C) == "none", Case.Style == MCS_MULTISELECT) << Case.Name;
        delete C;
    }
    // Without the today line the calendar needs less height.
    auto* C = MakeCalendar(200, 180);
    TRect With, Without;
    // MCM_GETMINREQRECT gives the smallest rectangle that shows a whole month, so it must shrink
    // once the today line is gone.
    C->Perform(MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&With));
    C->SetShowToday(false);
    C->Perform(MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&Without));
    EXPECT_LT(Without.Height(), With.Height());
}

TEST_F(MonthCalendarTest, ColoursAndFirstDayOfWeekReachTheWindow)
{
    auto* C = MakeCalendar(200, 180);
    C->CalColors()->SetTitleBackColor(clGreen);
    C->CalColors()->SetTrailingTextColor(clRed);
    EXPECT_EQ(C->Perform(MCM_GETCOLOR, MCSC_TITLEBK, 0), clGreen);
    EXPECT_EQ(C->Perform(MCM_GETCOLOR, MCSC_TRAILINGTEXT, 0), clRed);
    // The colours are kept by the control and applied again to the new window.
    C->RecreateWnd(); // a new window gets them too
    EXPECT_EQ(C->Perform(MCM_GETCOLOR, MCSC_TITLEBK, 0), clGreen);
    auto* Other = MakeCalendar(200, 180);
    Other->SetCalColors(C->CalColors());
    EXPECT_EQ(Other->Perform(MCM_GETCOLOR, MCSC_TRAILINGTEXT, 0), clRed);
    // Assign with nullptr throws EConvertError and does not copy anything.
    EXPECT_THROW(Other->CalColors()->Assign(nullptr), EConvertError);
    // The window counts days from Monday as 0, so Sunday is 6. With this test's locale,
    // dowLocaleDefault gives the same 6.
    const std::vector<std::pair<TCalDayOfWeek, LRESULT>> Days = {
        {dowMonday, 0}, {dowWednesday, 2}, {dowSunday, 6}, {dowLocaleDefault, 6}};
    for (const auto& Day : Days) {
        C->SetFirstDayOfWeek(Day.first);
        EXPECT_EQ(C->Perform(MCM_GETFIRSTDAYOFWEEK, 0, 0), Day.second);
    }
}

TEST_F(MonthCalendarTest, BoldDaysComeFromOnGetMonthInfoAndDrawBold)
{
    std::vector<unsigned> Asked;
    // The handler is set in Setup, which runs before MakeCalendar forces the handle.
    auto* C = MakeCalendar(200, 180, [&](TMonthCalendar* M) {
        M->SetDate(EncodeDate(2004, 12, 1));
        M->OnGetMonthInfo = [&](TObject*, unsigned Month, unsigned& Bold) {
            Asked.push_back(Month);
            if (Month == 12)
                Bold = 1u << 16; // 17 December
        };
    });
    // Asked is emptied so that it holds only what the recreated window asks for.
    Asked.clear();
    C->RecreateWnd();
    Pump();
    // The window asks for November, December and January in that order: the month before December,
    // December itself and the month after.
    EXPECT_EQ(Asked, (std::vector<unsigned>{11, 12, 1}));
    // Painting into a recording device keeps each TextOut together with the font in use at that
    // moment.
    TRecordingDevice Device(C->ClientWidth(), C->ClientHeight());
    TCanvas Canvas(&Device);
    C->Perform(WM_PAINT, reinterpret_cast<WPARAM>(Canvas.Handle()), 0);
    std::vector<std::pair<std::string, bool>> Days;
    // Only the texts "16" and "17" are kept, each with whether its font weight reached FW_BOLD.
    for (const auto& Call : Device.Calls())
        if (Call.Name == "TextOut" && (Call.Text == "16" || Call.Text == "17"))
            Days.emplace_back(Call.Text, Call.State.Font.Weight >= FW_BOLD);
    // 16 and 17 of November show as trailing days; the 17th of December alone is bold.
    const std::vector<std::pair<std::string, bool>> Expected = {{"16", false}, {"17", true}};
    EXPECT_EQ(Days, Expected);
}

TEST(CommonControls, EachFamilyFlagRegistersItsClasses)
{
    // Each flag is paired with the class names it must register.
    const std::vector<std::pair<DWORD, std::vector<const char*>>> Families = {
        {ICC_LISTVIEW_CLASSES, {ListViewClassName, HeaderClassName}},
        {ICC_BAR_CLASSES, {StatusBarClassName, TrackBarClassName}},
        {ICC_TAB_CLASSES, {TabControlClassName}},
        {ICC_UPDOWN_CLASS, {UpDownClassName}},
        {ICC_PROGRESS_CLASS, {ProgressBarClassName}},
        {ICC_DATE_CLASSES, {MonthCalClassName, DateTimePickClassName}},
    };
    for (const auto& [Flag, Names] : Families) {
        // Init is passed with only dwICC set.
        INITCOMMONCONTROLSEX Init;
        Init.dwICC = Flag;
        EXPECT_TRUE(InitCommonControlsEx(&Init));
        for (const char* Name : Names) {
            TWndClass Class;
            // GetClassInfo succeeds only for a registered class, and the message names the class
            // that failed.
            EXPECT_TRUE(GetClassInfo(Name, Class)) << Name;
        }
    }
}

TEST_F(MonthCalendarTest, TheBareClassTalksToAnyParentWindow)
{
    INITCOMMONCONTROLSEX Init;
    // An unknown bit alongside known ones does not make InitCommonControlsEx fail.
    Init.dwICC = ICC_DATE_CLASSES | ICC_LISTVIEW_CLASSES | 0x40000000;
    EXPECT_TRUE(InitCommonControlsEx(&Init));
    // A null pointer makes it return false.
    EXPECT_FALSE(InitCommonControlsEx(nullptr));
    TWndClass Class;
    EXPECT_TRUE(GetClassInfo(MonthCalClassName, Class));
    // The window is made from the class directly, with no TMonthCalendar, and its parent is the
    // test form.
    const HWND Wnd = CreateWindowEx(0, MonthCalClassName, "", WS_CHILD | WS_VISIBLE, 5, 5, 200, 180,
                                    Form->Handle());
    ASSERT_NE(Wnd, 0);
    const TSystemTime Day1 = Day(2007, 8, 9);
    // MCM_SETCURSEL and MCM_GETCURSEL both return 1 on success.
    EXPECT_EQ(SendMessage(Wnd, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&Day1)), 1);
    TSystemTime Got;
    EXPECT_EQ(SendMessage(Wnd, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&Got)), 1);
    EXPECT_EQ(Ymd(Got), "2007-08-09");
    // Pending messages are run before and after the window is destroyed.
    Pump();
    DestroyWindow(Wnd);
    Pump();
}

TEST_F(MonthCalendarTest, CommonControlsAreVersionSix)
{
    EXPECT_EQ(GetComCtlVersion().Major, 6u);
    EXPECT_EQ(GetComCtlVersion().Minor, 0u);
    struct TCase {
        DWORD Major;
        DWORD Minor;
        bool AtLeast;
    };
    // A version of 6.0 or lower counts as reached, so 4.70 through 6.0 pass and 6.1 does not.
    for (const TCase& Case : std::vector<TCase>{
             {4, 70, true}, {4, 71, true}, {5, 80, true}, {6, 0, true}, {6, 1, false}})
        EXPECT_EQ(ComCtlVersionAtLeast(Case.Major, Case.Minor), Case.AtLeast)
            << Case.Major << "." << Case.Minor;
}
