// The drop-down calendar: a tool window of its own that hands each change and each picked day
// to its picker, and never takes the focus; the options a picker gives it.
#include "dataaware/edit/wwcalendaroptions.h"
#include "dataaware/edit/wwpopupcalendar.h"
#include "platform/ui/windowstyles.h"
#include "tests/dataaware/edit/wwmonthcalendartest.h"

#include <vector>

namespace {

class TFakePicker : public TwwPopupCalendarPicker {
public:
    bool CanEdit() override { return Editable; }
    void CalendarDateChanged(TDateTime Value) override { Dates.push_back(YmdOf(Value)); }
    void CalendarDayPicked() override { ++Picks; }

    bool Editable = true;
    std::vector<std::string> Dates;
    int Picks = 0;
};

} // namespace

TEST_F(WwMonthCalendarTest, ThePopupCalendarTellsItsPickerOfChangesAndPicks)
{
    TFakePicker Picker;
    auto* Focused = MakeWw(); // stands for the picker, which has the focus
    Focused->SetFocus();
    // As a picker drops it down: made hidden, then shown without activation.
    auto* C = new TwwPopupCalendar(Form, &Picker);
    C->SetVisible(false);
    C->SetParent(Form);
    C->SetBounds(10, 10, 200, 180);
    C->SetDate(D(2005, 3, 15));
    C->HandleNeeded();
    SetWindowPos(C->Handle(), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    C->SetVisible(true);
    Pump();
    EXPECT_EQ(GetFocus(), Focused->Handle());
    const auto ExStyle = static_cast<DWORD>(GetWindowLong(C->Handle(), GWL_EXSTYLE));
    EXPECT_NE(ExStyle & WS_EX_TOOLWINDOW, 0u);
    EXPECT_NE(static_cast<DWORD>(GetWindowLong(C->Handle(), GWL_STYLE)) & WS_POPUP, 0u);

    TPoint P = At(C, MCHT_CALENDARDATE, "2005-03-22");
    Click(C, P.X, P.Y);
    EXPECT_EQ(Picker.Dates, (std::vector<std::string>{"2005-03-22"}));
    EXPECT_EQ(Picker.Picks, 1);
    EXPECT_EQ(GetFocus(), Focused->Handle()) << "the picker keeps the focus";

    P = At(C, MCHT_CALENDARDAY); // the weekday names pick nothing
    Click(C, P.X, P.Y);
    EXPECT_EQ(Picker.Picks, 1);

    Picker.Editable = false; // a picker that cannot edit hears of picks only
    P = At(C, MCHT_CALENDARDATE, "2005-03-23");
    Click(C, P.X, P.Y);
    EXPECT_EQ(Picker.Dates.size(), 1u);
    EXPECT_EQ(Picker.Picks, 2);
    EXPECT_EQ(YmdOf(C->Date()), "2005-03-23");
}

TEST_F(WwMonthCalendarTest, CalendarOptionsGoOntoTheDroppedCalendar)
{
    TwwCalendarOptions Options(Form);
    EXPECT_EQ(Options.Alignment(), wwdtaLeft);
    EXPECT_EQ(Options.Options(), TwwMonthOptions{mdoDayState});
    EXPECT_EQ(Options.FirstDayOfWeek(), wwdowLocaleDefault);
    EXPECT_EQ(Options.PopupYearOptions()->StartYear(), 1990);
    Options.Colors()->SetTitleBackColor(clMaroon); // the picker's colours: no window
    Options.SetOptions(TwwMonthOptions{mdoWeekNumbers});
    Options.PopupYearOptions()->SetStartYear(2000);
    Options.SetFirstDayOfWeek(wwdowTuesday);

    auto* C = MakeWw();
    Options.ApplyTo(C);
    Pump();
    EXPECT_EQ(C->Perform(MCM_GETCOLOR, MCSC_TITLEBK, 0), ColorToRGB(clMaroon));
    EXPECT_EQ(C->Options(), TwwMonthOptions{mdoWeekNumbers});
    EXPECT_NE(static_cast<DWORD>(GetWindowLong(C->Handle(), GWL_STYLE)) & MCS_WEEKNUMBERS, 0u);
    EXPECT_EQ(C->PopupYearOptions()->StartYear(), 2000);
    EXPECT_EQ(C->Perform(MCM_GETFIRSTDAYOFWEEK, 0, 0) & 0xFFFF, 1);

    TwwCalendarOptions Copy(Form);
    Copy.Assign(&Options);
    EXPECT_EQ(Copy.Colors()->TitleBackColor(), clMaroon);
    EXPECT_EQ(Copy.FirstDayOfWeek(), wwdowTuesday);
}
