// The date-time picker unfocused, focused, framed and disabled, and dropped down with its
// calendar, against their golden pictures.
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/messages.h"
#include "tests/platform/stdctrls/controlsheet.h"

#include <gtest/gtest.h>

namespace WwDBDateTimePickerGoldenTest {

// Each state is drawn in its own cell of one golden sheet, in the order listed in States.
enum TState { Unfocused, Focused, Framed, Disabled };
const TState States[] = {Unfocused, Focused, Framed, Disabled};

class WwDBDateTimePickerGolden : public ::testing::Test {
protected:
    // Locale and clock are pinned so that anything the picker or calendar formats, or takes from
    // the current time, is the same on every run and machine.
    WwDBDateTimePickerGolden()
    {
        Saved = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
        // The fixed now (2026-03-05 09:30) shares day and month with the picker's value but not
        // its year or time.
        SetNowSource([] { return EncodeDate(2026, 3, 5) + EncodeTime(9, 30, 0, 0); });
    }
    // Undoes the constructor in reverse order, so later tests see the saved format settings again.
    ~WwDBDateTimePickerGolden() override
    {
        SetNowSource(nullptr);
        FormatSettings = Saved;
    }

    // Every test builds the same picker, so the states differ only in what each cell changes
    // afterwards.
    static TwwDBDateTimePicker* MakePicker(TForm* Form)
    {
        auto* Picker = new TwwDBDateTimePicker(Form);
        Picker->SetParent(Form);
        Picker->SetBounds(10, 10, 150, 21);
        Picker->SetDisplayFormat("dd/mm/yyyy hh:nn");
        // With the display format above, this value shows as 05/03/2024 14:07.
        Picker->SetDateTime(EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 0, 0));
        return Picker;
    }

    TFormatSettings Saved;
    TDeterministicFonts Fonts;
    TTestApplication App;
};

TEST_F(WwDBDateTimePickerGolden, ThePickerInEachState)
{
    // Each cell is 180 by 45, the same size as the form in DroppedDown.
    TControlSheet Sheet(&App, 180, 45, TGoldenSheet::Rows, 4, 3, "dataaware/");
    for (TState State : States)
        Sheet.Add([State](TForm* Form) -> TControl* {
            TwwDBDateTimePicker* Picker = MakePicker(Form);
            // The frame draws only a bottom border while unfocused, and the picker's own border is
            // removed so that line is the only edge.
            if (State == Framed) {
                Picker->Frame()->SetEnabled(true);
                Picker->Frame()->SetNonFocusBorders({efBottomBorder});
                Picker->SetBorderStyle(bsNone);
            }
            if (State == Disabled)
                Picker->SetEnabled(false);
            if (State == Focused) {
                // Messages are pumped before a part is selected, so the focus change is handled
                // first.
                Picker->SetFocus();
                Pump();
                Picker->SetCurrentPart(2);
                Picker->SelectCurrentPart();
            }
            return Picker;
        });
    Sheet.ExpectMatches("wwdbdatetimepicker_states.png");
}

enum THover { Outside, Entered, EnteredThenLeft, EnterFails };
const THover Hovers[] = {Outside, Entered, EnteredThenLeft, EnterFails};

TEST_F(WwDBDateTimePickerGolden, TheFrameUnderTheMouse)
{
    TControlSheet Sheet(&App, 180, 45, TGoldenSheet::Rows, 4, 3, "dataaware/");
    for (THover Hover : Hovers)
        Sheet.Add([Hover](TForm* Form) -> TControl* {
            TwwDBDateTimePicker* Picker = MakePicker(Form);
            Picker->Frame()->SetEnabled(true);
            Picker->Frame()->SetNonFocusBorders({efBottomBorder});
            // With this flag set, hovering draws the frame as focused, which these cells capture
            // without real focus.
            Picker->Frame()->SetMouseEnterSameAsFocus(true);
            Picker->SetBorderStyle(bsNone);
            if (Hover == EnterFails)
                Picker->OnMouseEnter = [](TObject*) { throw Exception("no"); };
            // The form's pending messages are handled before the synthetic mouse messages are
            // sent.
            Pump();
            if (Hover != Outside)
                Picker->Perform(CM_MOUSEENTER, 0, 0);
            if (Hover == EnteredThenLeft)
                Picker->Perform(CM_MOUSELEAVE, 0, 0);
            return Picker;
        });
    Sheet.ExpectMatches("wwdbdatetimepicker_hover.png");
}

TEST_F(WwDBDateTimePickerGolden, DroppedDown)
{
    TForm* Form = ShownForm(&App, 180, 45);
    TwwDBDateTimePicker* Picker = MakePicker(Form);
    Picker->SetFocus();
    Pump();
    Picker->DropDown();
    Pump();
    // Stops the test here so that a closed picker is never compared with the dropped-down picture.
    ASSERT_TRUE(Picker->IsDroppedDown());
    TGoldenSheet Sheet(TGoldenSheet::Down);
    TRect Area = Picker->BoundsRect();
    // Grows the 150 by 21 area at (10,10) to 156 by 27 at (7,7), so pixels just outside the picker
    // are captured too.
    InflateRect(Area, 3, 3);
    Sheet.AddCell(Form->Handle(), Area);
    TwwPopupCalendar* Calendar = Picker->Calendar();
    // The calendar is captured from its own window, over its whole width and height.
    Sheet.AddCell(Calendar->Handle(), Rect(0, 0, Calendar->Width(), Calendar->Height()));
    Sheet.ExpectMatches("dataaware/wwdbdatetimepicker_dropped.png");
    // The calendar is closed before the form is deleted.
    Picker->CloseUp(false);
    delete Form;
}

} // namespace WwDBDateTimePickerGoldenTest
