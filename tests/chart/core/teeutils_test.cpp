// The small routines: the palette, number formats in the locale's separators and the control
// helpers.
#include "chart/core/teecontrolutils.h"
#include "chart/core/teenumberformat.h"
#include "chart/core/teepalette.h"
#include "platform/forms/form.h"
#include "platform/gfx/bitmap.h"
#include "platform/stdctrls/buttons.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "tests/support/locales.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace TeeUtilsTest {

// The palette repeats every twenty entries, so index 20 gives index 0's colour and index 43 gives
// index 3's (43 less two rounds of 20). Indices 15 and 19 pin the exact values of two entries.
TEST(TeeUtils, ThePaletteRepeatsAfterTwentyColours)
{
    EXPECT_EQ(DefaultPaletteColor(0), 0x000000FF);
    EXPECT_EQ(DefaultPaletteColor(20), DefaultPaletteColor(0));
    EXPECT_EQ(DefaultPaletteColor(15), 0x00000000);
    EXPECT_EQ(DefaultPaletteColor(19), 0x00A4A0A0);
    EXPECT_EQ(DefaultPaletteColor(43), DefaultPaletteColor(3));
}

TEST(TeeUtils, NumberFormatsSwapBothSeparatorsAtOnce)
{
    // Each case is checked in both directions, so delocalizing a localized format must give back
    // the stored one. The empty and digits-only formats stay unchanged, and so does quoted text
    // around the separators.
    const struct {
        const char* Stored;
        const char* Shown;
    } German[] = {
        {"#,##0.00", "#.##0,00"},
        {"0.###", "0,###"},
        {"#,##0", "#.##0"},
        {"0", "0"},
        {"", ""},
        {"'x' #,##0.0 'y'", "'x' #.##0,0 'y'"},
    };
    for (const auto& Case : German) {
        // Under the German settings, comma and full stop trade places in a single pass, so
        // "#,##0.00" becomes "#.##0,00". Two replacements one after the other would leave
        // "#,##0,00".
        EXPECT_EQ(LocalizeNumberFormat(Case.Stored, TestSupport::DE), Case.Shown);
        EXPECT_EQ(DelocalizeNumberFormat(Case.Shown, TestSupport::DE), Case.Stored);
    }
    // The US settings use the stored separators themselves, so both directions leave the format
    // unchanged.
    EXPECT_EQ(LocalizeNumberFormat("#,##0.00", TestSupport::US), "#,##0.00");
    EXPECT_EQ(DelocalizeNumberFormat("#,##0.00", TestSupport::US), "#,##0.00");
    // Only the thousands separator differs from the US settings, so the comma becomes an
    // apostrophe while the decimal point stays.
    TFormatSettings Swiss = TestSupport::US;
    Swiss.ThousandSeparator = '\'';
    EXPECT_EQ(LocalizeNumberFormat("#,##0.00", Swiss), "#'##0.00");
    EXPECT_EQ(DelocalizeNumberFormat("#'##0.00", Swiss), "#,##0.00");
    EXPECT_EQ(IntegerToText(-42), "-42");
    EXPECT_EQ(IntegerToText(0), "0");
}

TEST(TeeUtils, ControlsAreEnabledTogetherSkippingNil)
{
    TButton A(nullptr);
    TButton B(nullptr);
    // Null entries in the list are skipped rather than dereferenced. Only the listed controls
    // change, so A, which is left out of the second call, stays disabled.
    SetControlsEnabled(false, {&A, nullptr, &B});
    EXPECT_FALSE(A.Enabled());
    EXPECT_FALSE(B.Enabled());
    SetControlsEnabled(true, {nullptr, &B});
    EXPECT_FALSE(A.Enabled());
    EXPECT_TRUE(B.Enabled());
}

TEST(TeeUtils, TheMousePositionInAControlsClientCoordinates)
{
    TApplication App(nullptr);
    auto* Form = new TForm(&App);
    Form->SetBounds(100, 100, 300, 200);
    auto* Button = new TButton(Form);
    Button->SetParent(Form);
    Button->SetBounds(10, 20, 80, 25);
    // The form is shown and its messages processed before its Handle is used to inject the mouse
    // moves.
    Form->Show();
    App.ProcessMessages();
    // Two points fall outside the button. For (5, 5) the button expects (-5, -15), and (200, 150)
    // lies past its 80 by 25 size, so the result is not clamped to the control.
    for (const TPoint& Mouse : {TPoint{30, 40}, TPoint{5, 5}, TPoint{200, 150}}) {
        InjectMouseMove(Form->Handle(), Mouse.X, Mouse.Y);
        // The message loop runs after each injected move so the move takes effect before the
        // cursor position is read.
        App.ProcessMessages();
        EXPECT_EQ(GetCursorClientPos(Form), Mouse);
        // The button sits at (10, 20) in the form, so its client point is the form's minus that
        // offset: (30, 40) gives (20, 20).
        EXPECT_EQ(GetCursorClientPos(Button), (TPoint{Mouse.X - 10, Mouse.Y - 20}));
    }
}

TEST(TeeUtils, ABitmapResourceLoadsOnlyWhenThereIsOne)
{
    TBitmap Bitmap;
    Bitmap.SetSize(3, 2);
    // A missing resource returns false and leaves the bitmap's 3 by 2 size untouched. A present
    // one replaces the bitmap, here making it 32 wide.
    EXPECT_FALSE(LoadBitmapResourceIfPresent("NO_SUCH_CHART_BITMAP", &Bitmap));
    EXPECT_EQ(Bitmap.Width(), 3);
    EXPECT_EQ(Bitmap.Height(), 2);
    EXPECT_TRUE(LoadBitmapResourceIfPresent("INTLI1", &Bitmap));
    EXPECT_EQ(Bitmap.Width(), 32);
}

} // namespace TeeUtilsTest
