// The gradient editor on the real form, driven by keys and the mouse: binding, the controls
// that the visibility and the radial directions switch off, the fixed mode, the middle colour
// and its "No Middle" box, Swap, and Cancel putting the gradient back and telling its owner.
#include "chart/core/teebutton.h"
#include "chart/core/teegradient.h"
#include "chart/tools/teeedigrad.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "tests/chart/tools/editordialogtest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace TeeEdiGradTest {

using namespace EditorDialogTest;

// The gradient's change callback records whether each notice came from the editor. SetUp makes the
// gradient visible, red to blue, with no middle colour.
class GradientEditor : public testing::Test {
protected:
    TTestApplication App;
    TDeterministicFonts Fonts;
    TScriptedDialogs Dialogs;
    // Whether each change was told by the editor or by the gradient.
    std::vector<bool> Senders;
    TCustomTeeGradient Gradient{[this](TObject* Sender) {
        Senders.push_back(dynamic_cast<TTeeGradientEditor*>(Sender) != nullptr);
    }};

    void SetUp() override
    {
        Gradient.SetVisible(true);
        Gradient.SetStartColor(clRed);
        Gradient.SetMidColor(clNone);
        Gradient.SetEndColor(clBlue);
        Senders.clear();
    }

    // Works like the brush dialog's Run, and also passes FixedMode to ShowGradientEditor.
    TModalResult Run(bool FixedMode, const std::function<void(TTeeGradientEditor&)>& Act)
    {
        TForm Owner(nullptr);
        TModalResult Result = mrNone;
        TWhenUp<TTeeGradientEditor> When(App, [&](TTeeGradientEditor& E) {
            Act(E);
            Result = E.ModalResult();
        });
        ShowGradientEditor(&Owner, &Gradient, FixedMode);
        EXPECT_TRUE(When.Acted());
        EXPECT_EQ(Owner.ComponentCount(), 0) << "the editor is freed";
        return Result;
    }

    // Checks that the No Middle box and the middle button share one enabled state, and returns
    // that state.
    static bool MiddleEnabled(TTeeGradientEditor& E)
    {
        EXPECT_EQ(E.CBMid->Enabled(), E.BMid->Enabled());
        return E.CBMid->Enabled();
    }
};

TEST_F(GradientEditor, BindsTheGradient)
{
    Run(false, [this](TTeeGradientEditor& E) {
        EXPECT_EQ(E.Caption(), "Gradient Editor");
        // Tag holds the gradient's address as an integer.
        EXPECT_EQ(E.Tag(), reinterpret_cast<std::intptr_t>(&Gradient));
        EXPECT_EQ(E.Gradient(), &Gradient);
        EXPECT_TRUE(E.CBVisible->Checked());
        EXPECT_EQ(E.CBDirection->ItemIndex(), int(gdTopBottom));
        EXPECT_EQ(E.CBDirection->Items()->Count(), 7);
        // No Middle is checked because the middle colour is clNone.
        EXPECT_TRUE(E.CBMid->Checked());
        EXPECT_EQ(E.BStart->SymbolColor(), clRed);
        EXPECT_EQ(E.BEnd->SymbolColor(), clBlue);
        EXPECT_TRUE(MiddleEnabled(E));
        PressKey(VK_RETURN);
    });
}

// Every direction chosen by the keyboard: the radial ones take no middle colour, unless the
// editor is in fixed mode.
TEST_F(GradientEditor, RadialDirectionsSwitchTheMiddleOff)
{
    // Each direction is stepped through with Down from gdTopBottom. Outside fixed mode, directions
    // from gdFromCenter on disable the middle colour. The start button stays enabled throughout.
    for (const bool Fixed : {false, true}) {
        Gradient.SetDirection(gdTopBottom);
        Run(Fixed, [&](TTeeGradientEditor& E) {
            E.CBDirection->SetFocus();
            for (int Direction = gdTopBottom; Direction <= gdFromBottomLeft; ++Direction) {
                // Direction 0 is already selected. Each later direction is one Down press from the
                // previous one.
                if (Direction > 0)
                    PressKey(VK_DOWN);
                ASSERT_EQ(Gradient.Direction(), Direction);
                const bool Radial = Direction >= gdFromCenter;
                EXPECT_EQ(MiddleEnabled(E), Fixed || !Radial)
                    << E.CBDirection->Text() << (Fixed ? " fixed" : "");
                EXPECT_TRUE(E.BStart->Enabled());
            }
            PressKey(VK_RETURN);
        });
    }
}

// Unchecking Visible disables direction, colours, middle and Swap, and checking it again enables
// them. In fixed mode the Visible box, the end button and Swap are hidden.
TEST_F(GradientEditor, VisibleSwitchesTheColoursAndFixedModeHidesIt)
{
    Run(false, [this](TTeeGradientEditor& E) {
        EXPECT_TRUE(E.CBVisible->Visible());
        EXPECT_TRUE(E.BEnd->Visible());
        EXPECT_TRUE(E.BSwap->Visible());
        ClickCentre(E.CBVisible);
        EXPECT_FALSE(Gradient.Visible());
        for (TControl* C : std::initializer_list<TControl*>{E.CBDirection, E.BStart, E.CBMid,
                                                            E.BMid, E.BEnd, E.BSwap})
            EXPECT_FALSE(C->Enabled()) << C->Name();
        ClickCentre(E.CBVisible);
        EXPECT_TRUE(Gradient.Visible());
        EXPECT_TRUE(E.BSwap->Enabled());
        PressKey(VK_RETURN);
    });
    Gradient.SetVisible(false);
    Run(true, [](TTeeGradientEditor& E) {
        EXPECT_FALSE(E.CBVisible->Visible());
        EXPECT_FALSE(E.BEnd->Visible());
        EXPECT_FALSE(E.BSwap->Visible());
        EXPECT_TRUE(E.BStart->Visible());
        // A gradient that is always drawn keeps its colours open even while not Visible.
        EXPECT_TRUE(E.CBDirection->Enabled());
        EXPECT_TRUE(E.BStart->Enabled());
        EXPECT_TRUE(MiddleEnabled(E));
        PressKey(VK_RETURN);
    });
}

// The one queued colour is used by the middle button, and picking it unchecks No Middle. Checking
// the box sets clNone.
TEST_F(GradientEditor, MiddleColourAndNoMiddle)
{
    Dialogs.Answer(PickedColor(clLime));
    Run(false, [this](TTeeGradientEditor& E) {
        ClickCentre(E.BMid);
        EXPECT_EQ(Gradient.MidColor(), clLime);
        EXPECT_FALSE(E.CBMid->Checked()) << "picking a middle colour unchecks No Middle";
        ClickCentre(E.CBMid);
        EXPECT_TRUE(E.CBMid->Checked());
        EXPECT_EQ(Gradient.MidColor(), clNone);
        // Unchecking changes nothing until a colour is picked.
        ClickCentre(E.CBMid);
        EXPECT_FALSE(E.CBMid->Checked());
        EXPECT_EQ(Gradient.MidColor(), clNone);
        PressKey(VK_RETURN);
    });
    // The single answer was used by the middle button, and no other dialog asked for one.
    EXPECT_EQ(Dialogs.PendingAnswers(), 0u);
}

// Swap exchanges the two colours, and the start button then shows blue.
TEST_F(GradientEditor, SwapExchangesStartAndEnd)
{
    Run(false, [this](TTeeGradientEditor& E) {
        ClickCentre(E.BSwap);
        EXPECT_EQ(Gradient.StartColor(), clBlue);
        EXPECT_EQ(Gradient.EndColor(), clRed);
        EXPECT_EQ(E.BStart->SymbolColor(), clBlue);
        PressKey(VK_RETURN);
    });
}

// End, a yellow start colour, Swap and hiding the gradient are all undone by Escape. Senders is
// cleared just before Escape, so only the restore's notices are checked, and the last one must
// come from the editor.
TEST_F(GradientEditor, CancelRestoresAndTellsTheOwner)
{
    Dialogs.Answer(PickedColor(clYellow));
    const TModalResult Result = Run(false, [this](TTeeGradientEditor& E) {
        E.CBDirection->SetFocus();
        PressKey(VK_END);
        ClickCentre(E.BStart);
        ClickCentre(E.BSwap);
        ClickCentre(E.CBVisible);
        EXPECT_FALSE(Gradient.Visible());
        Senders.clear();
        PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Result, mrCancel);
    EXPECT_TRUE(Gradient.Visible());
    EXPECT_EQ(Gradient.Direction(), gdTopBottom);
    EXPECT_EQ(Gradient.StartColor(), clRed);
    EXPECT_EQ(Gradient.EndColor(), clBlue);
    ASSERT_FALSE(Senders.empty());
    EXPECT_TRUE(Senders.back()) << "the owner hears the editor";
}

// Closing from the system menu keeps the swap, so the start colour is blue.
TEST_F(GradientEditor, TheSystemMenuKeepsTheChanges)
{
    Run(false, [](TTeeGradientEditor& E) {
        ClickCentre(E.BSwap);
        SendMessage(E.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        Pump();
    });
    EXPECT_EQ(Gradient.StartColor(), clBlue);
}

// An editor that is never shown and is bound to null has no gradient and a Tag of 0.
TEST_F(GradientEditor, BindingNothingLeavesTheControls)
{
    TTeeGradientEditor E(nullptr);
    E.BindGradient(nullptr);
    EXPECT_EQ(E.Gradient(), nullptr);
    EXPECT_EQ(E.Tag(), 0);
}

} // namespace TeeEdiGradTest
