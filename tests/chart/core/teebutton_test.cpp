// The colour button through the scripted colour dialog: it starts at the bound property's
// colour, writes the chosen one back, keeps the custom colours between calls, and an unbound
// button only clicks.
#include "chart/core/teebutton.h"
#include "chart/core/teegradient.h"
#include "platform/dialogs/colordialog.h"
#include "platform/ui/dialogservice.h"

#include <gtest/gtest.h>

#include <vector>

namespace TeeButtonTest {

TDialogAnswer Chosen(int Result, TColor Color, std::vector<TColor> Custom)
{
    TDialogAnswer Answer;
    Answer.Result = Result;
    Answer.Color = Color;
    Answer.CustomColors = std::move(Custom);
    return Answer;
}

TEST(ButtonColor, PicksTheBoundColourAndKeepsTheCustomColoursBetweenCalls)
{
    TScriptedDialogs Dialogs;
    TTeeGradient Gradient;
    Gradient.SetStartColor(clNavy);
    TButtonColor Button(nullptr);
    EXPECT_EQ(Button.Width(), 75);
    EXPECT_EQ(Button.Height(), 25);
    Button.LinkProperty(&Gradient, "StartColor");
    int Clicks = 0;
    Button.OnClick = [&](TObject*) { ++Clicks; };
    EXPECT_EQ(Button.SymbolColor(), clNavy);

    std::vector<TColor> Custom(16, clWhite);
    Custom[0] = clAqua;
    Custom[15] = clMaroon;
    Dialogs.Answer(Chosen(mrOk, clRed, Custom));
    Dialogs.Answer(Chosen(mrCancel, clGreen, std::vector<TColor>(16, clBlack)));
    Button.Click();
    EXPECT_EQ(Gradient.StartColor(), clRed);
    Button.Click();
    EXPECT_EQ(Gradient.StartColor(), clRed);
    EXPECT_EQ(Clicks, 2);

    ASSERT_EQ(Dialogs.Calls().size(), 2u);
    EXPECT_EQ(Dialogs.Calls()[0].Kind, TDialogKind::Color);
    EXPECT_EQ(Dialogs.Calls()[0].Color, clNavy);
    EXPECT_EQ(Dialogs.Calls()[1].Color, clRed);
    // The second dialog starts with what the first one was left with; a cancelled one leaves
    // the kept colours as they were.
    EXPECT_EQ(Dialogs.Calls()[1].CustomColors, Custom);
    EXPECT_EQ(CustomColorsFromStrings(*TeeCustomColors()), Custom);
    Dialogs.Answer(Chosen(mrCancel, clGreen, {}));
    EXPECT_EQ(EditColor(nullptr, clYellow), clYellow);
}

TEST(ButtonColor, AnUnboundButtonOnlyClicks)
{
    TScriptedDialogs Dialogs;
    TButtonColor Button(nullptr);
    int Clicks = 0;
    Button.OnClick = [&](TObject*) { ++Clicks; };
    Button.Click();
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(Dialogs.Calls().empty());
    EXPECT_EQ(Button.SymbolColor(), clNone);
    Button.GetColorProc = [] { return clLime; };
    EXPECT_EQ(Button.SymbolColor(), clLime);
}

} // namespace TeeButtonTest
