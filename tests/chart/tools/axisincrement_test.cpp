// The increment dialog: how it opens for date-time and numeric values, the switch between a
// standard step and a free value, and OK reading the value or keeping the dialog open.
#include "chart/tools/axisincrement.h"

#include "chart/core/teedatetimestep.h"
#include "chart/tools/incrementtext.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/rtl/datetime.h"
#include "platform/stdctrls/bitbtn.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/radiogroup.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"
#include "tests/platform/forms/formstest.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <vector>

namespace AxisIncrementTest {

struct TSetting {
    bool IsDateTime;
    bool IsExact;
    double Increment;
};

// Shows a dialog set up by Setting; Act runs once it is active and leaves it closed or open
// (then it is cancelled). Gives back the modal result; Look sees the dialog after it closed.
TModalResult RunDialog(const TSetting& Setting, const std::function<void(TAxisIncrement&)>& Act,
                       const std::function<void(TAxisIncrement&)>& Look = nullptr)
{
    TTestApplication App;
    TAxisIncrement Dialog(nullptr);
    Dialog.IsDateTime = Setting.IsDateTime;
    Dialog.IsExact = Setting.IsExact;
    Dialog.Increment = Setting.Increment;
    // LocateDateTimeStep maps Increment to a standard step. The tests below show that 1 gives
    // dtOneDay and 0.3 gives dtNone, so Step always matches Increment before the dialog opens.
    Dialog.Step = LocateDateTimeStep(Setting.Increment);
    bool Acted = false;
    // OnActivate can fire more than once, so Acted makes Act run only on the first activation.
    // Without it, Act would drive the dialog again every time it regained focus.
    Dialog.OnActivate = [&](TObject*) {
        if (Acted)
            return;
        Acted = true;
        Act(Dialog);
        // If Act left the dialog open, it is cancelled here so that ShowModal returns instead of
        // waiting for input.
        if (Dialog.ModalResult() == mrNone)
            Dialog.SetModalResult(mrCancel);
    };
    // ShowModal returns only once a modal result is set. Look then reads the fields that the OK
    // handler wrote, such as Increment and IsExact.
    const TModalResult Result = Dialog.ShowModal();
    if (Look)
        Look(Dialog);
    return Result;
}

TEST(AxisIncrement, OpensInTheModeItsValueCallsFor)
{
    // Increment 0 matches no step: custom mode with one second's time.
    RunDialog({true, true, 0}, [](TAxisIncrement& D) {
        // Item 1 of the radio group is the custom mode: the edit is enabled there, and it is
        // disabled under item 0.
        EXPECT_EQ(D.RadioGroup1->ItemIndex(), 1);
        EXPECT_EQ(D.CBSteps->ItemIndex(), -1);
        EXPECT_EQ(D.ECustom->Text(), TimeToStr(DateTimeStep[dtOneSecond]));
        EXPECT_TRUE(D.ECustom->Enabled());
        // Exact shows unchecked even though Setting.IsExact is true, because no standard step was
        // found for 0.
        EXPECT_FALSE(D.CBExact->Checked());
        EXPECT_EQ(D.ECustom->Hint(), "Enter [Number of Days] [hh:mm:ss]");
    });
    // One day with exact steps: standard mode, "One Day", the edit empty and disabled.
    const TModalResult Result = RunDialog(
        {true, true, 1},
        [](TAxisIncrement& D) {
            EXPECT_EQ(D.RadioGroup1->ItemIndex(), 0);
            // The list's item index equals the step's enum value, so the list runs in step order;
            // item 0 is "One Millisecond" in a later test.
            EXPECT_EQ(D.CBSteps->ItemIndex(), int(dtOneDay));
            EXPECT_EQ(D.CBSteps->Text(), "One Day");
            EXPECT_EQ(D.ECustom->Text(), "");
            EXPECT_FALSE(D.ECustom->Enabled());
            EXPECT_TRUE(D.CBExact->Checked());
            EXPECT_TRUE(D.CBExact->Enabled());
            // BitBtn1 is the OK button: the outer check expects mrOk after this click.
            D.BitBtn1->Click();
        },
        [](TAxisIncrement& D) {
            EXPECT_DOUBLE_EQ(D.Increment, 1);
            EXPECT_TRUE(D.IsExact);
        });
    EXPECT_EQ(Result, mrOk);
}

TEST(AxisIncrement, CustomTextsGiveTheirValue)
{
    const struct {
        const char* Text;
        double Value;
    } Cases[] = {{"2 06:00:00", 2.25}, {"0.5", 0.5}, {"12:00:00", 0.5}, {"3", 3}};
    for (const auto& Case : Cases) {
        // Read starts at -1, so a Look that never ran fails the comparison.
        double Read = -1;
        const TModalResult Result = RunDialog(
            {true, false, 1},
            [&](TAxisIncrement& D) {
                D.ECustom->SetText(Case.Text);
                D.BitBtn1->Click();
            },
            [&](TAxisIncrement& D) { Read = D.Increment; });
        EXPECT_EQ(Result, mrOk) << Case.Text;
        EXPECT_NEAR(Read, Case.Value, 1e-9) << Case.Text;
    }
}

TEST(AxisIncrement, AnUnreadableTextKeepsTheDialogWithItsReason)
{
    // The scripted dialogs record each message's text and answer it with mrOk, so the error
    // message does not block the test.
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk);
    const TModalResult Result = RunDialog({true, false, 1}, [&](TAxisIncrement& D) {
        D.ECustom->SetText("abc");
        D.BitBtn1->Click();
        // A failed read leaves the modal result at mrNone, so the dialog stays open, and Increment
        // keeps its starting value of 1.
        EXPECT_EQ(D.ModalResult(), mrNone);
        EXPECT_DOUBLE_EQ(D.Increment, 1);
        ASSERT_EQ(Dialogs.Calls().size(), 1u);
        EXPECT_EQ(Dialogs.Calls()[0].Text,
                  "Incorrect value. Reason: 'abc' is not a valid floating point value");
        // A valid second try in the same dialog still closes it, so the earlier error left no
        // stale state behind.
        D.ECustom->SetText("4");
        D.BitBtn1->Click();
        EXPECT_EQ(D.ModalResult(), mrOk);
        EXPECT_DOUBLE_EQ(D.Increment, 4);
    });
    EXPECT_EQ(Result, mrOk);
}

// Typed into the edit and confirmed with Enter, as a user does.
TEST(AxisIncrement, TypedTextsAndEnter)
{
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk);
    double Read = 0;
    // Each character is injected as a key code (the upper-case letter) together with its text.
    // Pump then delivers the queued messages.
    const auto Type = [](const std::string& Text) {
        for (char C : Text)
            InjectKeyPress(std::toupper(static_cast<unsigned char>(C)), std::string(1, C));
        Pump();
    };
    const TModalResult Result = RunDialog(
        {false, false, 1},
        [&](TAxisIncrement& D) {
            // Pump first so that focus settles; in numeric mode the edit has focus when the dialog
            // opens.
            Pump();
            ASSERT_TRUE(D.ECustom->Focused());
            D.ECustom->SetText("");
            Type("abc");
            EXPECT_EQ(D.ECustom->Text(), "abc");
            // Enter takes the same path as BitBtn1: "abc" brings up exactly one message and leaves
            // mrNone.
            InjectKeyPress(VK_RETURN);
            Pump();
            EXPECT_EQ(D.ModalResult(), mrNone);
            EXPECT_EQ(Dialogs.Calls().size(), 1u);
            D.ECustom->SetText("");
            Type("7");
            InjectKeyPress(VK_RETURN);
            Pump();
        },
        [&](TAxisIncrement& D) { Read = D.Increment; });
    EXPECT_EQ(Result, mrOk);
    EXPECT_DOUBLE_EQ(Read, 7);
}

TEST(AxisIncrement, StandardAndCustomModesSwitch)
{
    // 0.3 matches no standard step, so the dialog opens in custom mode.
    RunDialog({true, false, 0.3}, [](TAxisIncrement& D) {
        ASSERT_EQ(D.Step, int(dtNone));
        // Choosing standard mode with no step selects the first step, ticks Exact and sets IsExact
        // directly.
        D.RadioGroup1->SetItemIndex(0);
        EXPECT_EQ(D.CBSteps->ItemIndex(), 0);
        EXPECT_EQ(D.CBSteps->Text(), "One Millisecond");
        EXPECT_TRUE(D.CBExact->Checked());
        EXPECT_TRUE(D.IsExact);
        EXPECT_FALSE(D.ECustom->Enabled());

        // Unticking Exact returns to custom mode. The edit shows 0.3 again through
        // DateTimeIncrementText, so the mode switch did not change Increment.
        D.CBExact->SetChecked(false);
        EXPECT_EQ(D.RadioGroup1->ItemIndex(), 1);
        EXPECT_FALSE(D.IsExact);
        EXPECT_TRUE(D.ECustom->Enabled());
        EXPECT_EQ(D.ECustom->Text(), DateTimeIncrementText(0.3));
    });
}

// The standard steps' list, disabled while a custom value is chosen, still shows the sunken
// frame of its field, as when it is enabled: it is not a lone button.
TEST(AxisIncrement, TheDisabledStepListKeepsItsFieldFrame)
{
    // Frames[0] holds the enabled list in standard mode and Frames[1] holds the disabled list in
    // custom mode; the bool Custom is the index.
    std::vector<std::uint32_t> Frames[2];
    for (const bool Custom : {false, true})
        RunDialog({true, !Custom, Custom ? 0.3 : 1.0}, [&](TAxisIncrement& D) {
            ASSERT_EQ(D.CBSteps->Enabled(), !Custom);
            Pump();
            // The fuchsia background makes any pixel that the copy did not paint stand out.
            TRasterDevice Shown(D.CBSteps->Width(), D.CBSteps->Height(), clFuchsia);
            CopyWindowPicture(D.CBSteps->Handle(), Shown, 0, 0);
            // The two rings of the edge on the field's side, left of the button.
            std::vector<std::uint32_t>& Frame = Frames[Custom];
            for (int Ring = 0; Ring < 2; ++Ring) {
                // The top row stops at half the width so that it stays left of the drop button.
                // The left column spans the full height minus the ring's inset.
                for (int X = Ring; X < Shown.Width() / 2; ++X)
                    Frame.push_back(Shown.Pixel(X, Ring));
                for (int Y = Ring; Y < Shown.Height() - Ring; ++Y)
                    Frame.push_back(Shown.Pixel(Ring, Y));
            }
        });
    ASSERT_FALSE(Frames[0].empty());
    EXPECT_EQ(Frames[1], Frames[0]);
    // The first pixel is the top-left corner of the outer ring. It must differ from the dialog's
    // face colour for a frame to be visible at all.
    EXPECT_NE(Frames[0].front(), ColorToRGB(clBtnFace)) << "the frame shows on the dialog";
}

TEST(AxisIncrement, ANumericValueShowsOnlyTheEdit)
{
    double Read = 0;
    const TModalResult Result = RunDialog(
        {false, false, 2.5},
        [](TAxisIncrement& D) {
            // In numeric mode the step controls are hidden, the edit moves up to the OK button's
            // row and the label moves to the top.
            EXPECT_FALSE(D.RadioGroup1->Visible());
            EXPECT_FALSE(D.CBSteps->Visible());
            EXPECT_FALSE(D.CBExact->Visible());
            EXPECT_EQ(D.ECustom->Top(), D.BitBtn1->Top());
            EXPECT_EQ(D.Label1->Top(), 12);
            EXPECT_EQ(D.ECustom->Text(), "2.5");
            // Numeric mode has no hint, while date-time mode shows the days-and-time hint.
            EXPECT_EQ(D.ECustom->Hint(), "");
            D.ECustom->SetText("-7.5");
            D.BitBtn1->Click();
        },
        [&](TAxisIncrement& D) { Read = D.Increment; });
    EXPECT_EQ(Result, mrOk);
    EXPECT_DOUBLE_EQ(Read, -7.5);
}

TEST(AxisIncrement, StepNamesAndTheChangeButtonText)
{
    TTestApplication App;
    TForm Owner(nullptr);
    EXPECT_EQ(GetDateTimeStepName(&Owner, 0), "One Millisecond");
    EXPECT_EQ(GetDateTimeStepName(&Owner, dtOneYear), "One Year");
    // Looking up step names with an owner adds no component to that owner.
    EXPECT_EQ(Owner.ComponentCount(), 0);
    std::string Text;
    // With the second argument true, the third argument decides between the number "1" and the
    // step name "One Day". With the second argument false, 1.25 is formatted as a number even
    // though the third argument is true.
    FormatIncrementText(&Owner, true, false, Text, "0.##", 1);
    EXPECT_EQ(Text, "1");
    FormatIncrementText(&Owner, true, true, Text, "0.##", 1);
    EXPECT_EQ(Text, "One Day");
    FormatIncrementText(&Owner, false, true, Text, "0.##", 1.25);
    EXPECT_EQ(Text, "1.25");
}

} // namespace AxisIncrementTest
