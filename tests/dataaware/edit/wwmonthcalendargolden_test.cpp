// The month calendar drawn headless in its states against its golden pictures.
#include "dataaware/edit/wwmonthcalendar.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "tests/platform/stdctrls/controlsheet.h"

#include <gtest/gtest.h>

namespace WwMonthCalendarGoldenTest {

// Each state is one picture, drawn in the order of States.
enum TState { Unfocused, Focused, Framed, BoldDays, MultiSelect, Limited };
const TState States[] = {Unfocused, Focused, Framed, BoldDays, MultiSelect, Limited};

class WwMonthCalendarGolden : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes "now" at noon on 2005-03-15, so the today mark is drawn on the same day in every
        // run. TearDown passes an empty source to undo this.
        SetNowSource([] { return EncodeDate(2005, 3, 15) + 0.5; });
    }
    void TearDown() override { SetNowSource({}); }

    TDeterministicFonts Fonts;
    TTestApplication App;
};

TEST_F(WwMonthCalendarGolden, TheCalendarInEachState)
{
    TControlSheet Sheet(&App, 230, 210, TGoldenSheet::Rows, 3, 3, "dataaware/");
    for (TState State : States)
        Sheet.Add([State](TForm* Form) -> TControl* {
            auto* C = new TwwMonthCalendar(Form);
            C->SetParent(Form);
            C->SetBounds(10, 10, 200, 160);
            C->SetDate(EncodeDate(2005, 3, 9));
            if (State == Framed)
                C->SetBorderStyle(bsSingle);
            if (State == BoldDays) {
                C->SetOptions(TwwMonthOptions{mdoDayState, mdoWeekNumbers});
                // Marks days 1, 8, 15, 22 and 29 as bold.
                C->OnCalcBoldDay = [](TObject*, TDateTime, int, int Day, int, bool& Accept) {
                    Accept = Day % 7 == 1;
                };
            }
            if (State == MultiSelect) {
                C->SetOptions(TwwMonthOptions{mdoMultiSelect, mdoNoToday});
                // The window is made before the eight-day range is set on it.
                C->HandleNeeded();
                C->SetSelectionRange(EncodeDate(2005, 3, 9), EncodeDate(2005, 3, 16));
            }
            if (State == Limited) {
                C->SetMinDate(EncodeDate(2005, 3, 5));
                C->SetMaxDate(EncodeDate(2005, 3, 24));
                C->CalColors()->SetTitleBackColor(clTeal);
            }
            if (State == Focused)
                C->SetFocus();
            return C;
        });
    // Every cell of the sheet is compared with the stored golden picture.
    Sheet.ExpectMatches("wwmonthcalendar_states.png");
}

} // namespace WwMonthCalendarGoldenTest
