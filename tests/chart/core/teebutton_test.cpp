// The colour button and the colour dialog of the chart editors, through the scripted dialogs.
#include "chart/core/chartbrush.h"
#include "chart/core/teebutton.h"
#include "chart/core/teecolordialog.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/ui/dialogservice.h"
#include "tests/platform/forms/formstest.h"

#include <gtest/gtest.h>

#include <vector>

namespace TeeButtonTest {

// An OK answer that picks Color and returns 16 custom colours, all white but the last, which
// carries LastCustom so the test can see where it is stored.
TDialogAnswer Picked(TColor Color, TColor LastCustom)
{
    TDialogAnswer A;
    A.Result = mrOk;
    A.Color = Color;
    A.CustomColors.assign(16, clWhite);
    A.CustomColors[15] = LastCustom;
    return A;
}

// A cancelled answer sets only the result, leaving its colour and custom colours at their
// defaults.
TDialogAnswer Cancelled()
{
    TDialogAnswer A;
    A.Result = mrCancel;
    return A;
}

TEST(TeeColorDialog, CustomColoursAreKeptBetweenCalls)
{
    TTestApplication App;
    // The custom colour list is shared by every dialog call, so it is freed both before and after
    // each test to keep one test's colours out of another.
    FreeChartCustomColors();
    TScriptedDialogs Script;
    Script.Answer(Picked(clRed, 0x123456));
    EXPECT_EQ(PickColorInDialog(nullptr, clBlue), clRed);
    ASSERT_NE(ChartCustomColors(), nullptr);
    // Slot 15 holds the last custom colour as a "ColorP=" entry followed by its six hex digits.
    EXPECT_EQ(ChartCustomColors()->Strings(15), "ColorP=123456");

    // The next dialog starts with them; a cancelled one keeps them and answers the start.
    Script.Answer(Cancelled());
    // Cancelling returns the colour the dialog was opened with, here clGreen.
    EXPECT_EQ(PickColorInDialog(nullptr, clGreen), clGreen);
    ASSERT_EQ(Script.Calls().size(), 2u);
    // Calls() records what each dialog was opened with, so index 1 is the second dialog, which was
    // seeded with the kept custom colours.
    EXPECT_EQ(Script.Calls()[1].Color, clGreen);
    ASSERT_EQ(Script.Calls()[1].CustomColors.size(), 16u);
    EXPECT_EQ(Script.Calls()[1].CustomColors[15], 0x123456);
    EXPECT_EQ(ChartCustomColors()->Strings(15), "ColorP=123456");
    FreeChartCustomColors();
}

TEST(TeeColorDialog, AColourButtonPicksIntoItsPropertyBeforeOnClick)
{
    TTestApplication App;
    FreeChartCustomColors();
    TScriptedDialogs Script;
    TChartBrush Brush;
    Brush.SetColor(clYellow);
    // A new button is 75 by 25 and has no swatch colour (clNone) until it is linked.
    TButtonColor Button(nullptr);
    EXPECT_EQ(Button.Width(), 75);
    EXPECT_EQ(Button.Height(), 25);
    EXPECT_EQ(Button.SymbolColor(), clNone);
    // The button is bound to Brush's "Color" property by name, and from then on its swatch shows
    // the current value of that property.
    Button.LinkProperty(&Brush, "Color");
    EXPECT_EQ(Button.SymbolColor(), clYellow);
    std::vector<TColor> SeenInClick;
    Button.OnClick = [&](TObject*) { SeenInClick.push_back(Brush.Color()); };
    Script.Answer(Picked(clMaroon, clWhite));
    Button.Click();
    EXPECT_EQ(Brush.Color(), clMaroon);
    // The dialog opened with the property's current yellow, and the pick was written to the brush
    // before OnClick ran, so the handler saw maroon.
    EXPECT_EQ(Script.Calls().at(0).Color, clYellow);
    EXPECT_EQ(SeenInClick, (std::vector<TColor>{clMaroon}));

    // Unbound: only OnClick.
    TButtonColor Plain(nullptr);
    int Clicks = 0;
    Plain.OnClick = [&](TObject*) { ++Clicks; };
    Plain.Click();
    EXPECT_EQ(Clicks, 1);
    // An unbound button opens no dialog, so the count stays at the single call from the earlier
    // click.
    EXPECT_EQ(Script.Calls().size(), 1u);
    FreeChartCustomColors();
}

TEST(TeeColorDialog, TheSwatchShowsTheColourNearTheCorner)
{
    TTestApplication App;
    struct TCase {
        const char* Name;
        TColor Color;
        bool Enabled;
        int Rectangles;
        TPenStyle Pen;
    };
    // An enabled button draws one swatch with a solid pen, a disabled one uses a clear pen, and
    // clNone draws no swatch at all.
    const std::vector<TCase> Cases = {
        {"colour", clRed, true, 1, psSolid},
        {"disabled", clRed, false, 1, psClear},
        {"no colour", clNone, true, 0, psSolid},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TButtonColor Button(nullptr);
        Button.SetEnabled(C.Enabled);
        // OnGetColor supplies the swatch colour here instead of a linked property.
        Button.OnGetColor = [&] { return C.Color; };
        TRecordingDevice Device(100, 40);
        TCanvas Canvas(&Device);
        Button.DrawSymbol(&Canvas);
        int Rectangles = 0;
        for (const auto& Call : Device.Calls()) {
            if (Call.Name != "Rectangle")
                continue;
            ++Rectangles;
            // Every rectangle drawn must be the swatch at (56,6)-(69,18) on the 100x40 device,
            // filled with the case's colour and drawn with the case's pen style.
            EXPECT_EQ(Call.Shape.Box, Rect(56, 6, 69, 18));
            EXPECT_EQ(Call.State.Brush.Color, C.Color);
            EXPECT_EQ(Call.State.Pen.Style, C.Pen);
        }
        EXPECT_EQ(Rectangles, C.Rectangles);
    }
}

} // namespace TeeButtonTest
