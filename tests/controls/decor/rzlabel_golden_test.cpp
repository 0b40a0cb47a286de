// The raised label drawn headless with the deterministic font metrics and compared exactly with
// its golden pictures in tests/fixtures/decor/ (TARNWICK_UPDATE_GOLDEN=1 rewrites them): the text
// styles, the ten frame styles, the turned and the curved text.
#include "controls/decor/rzlabel.h"

#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The application and the deterministic fonts live for each test, so text is measured the same way
// on every run and the pixels can match the golden files exactly.
class RzLabelGolden : public ::testing::Test {
protected:
    TTestApplication App;
    TDeterministicFonts Fonts;

    // AutoSize is turned off so the given bounds stay as set. A negative height asks for the
    // character height in pixels.
    TRzLabel* Add(TForm* Form, int Left, int Top, int Width, int Height)
    {
        auto* Label = new TRzLabel(Form);
        Label->SetParent(Form);
        Label->SetAutoSize(false);
        Label->SetBounds(Left, Top, Width, Height);
        Label->Font()->SetName("Arial");
        Label->Font()->SetHeight(-12);
        return Label;
    }

    // The form's client area, Width x Height from its top-left corner, once painted.
    void ExpectLooksLike(TForm* Form, int Width, int Height, const std::string& Name)
    {
        // Invalidate and then Pump, so the paint messages are handled before the back buffer is
        // read.
        Form->Invalidate();
        Pump();
        TRect Window;
        GetWindowRect(Form->Handle(), Window);
        const TPoint Origin = Form->ClientOrigin();
        // GetWindowRect gives the whole window, frame included, in screen coordinates, and
        // ClientOrigin gives the client corner in the same coordinates. Their difference places
        // the client area inside the back buffer. A window left of 100 and a client origin X of
        // 108 start the area at x 8.
        const TRect Area = Bounds(Origin.X - Window.Left, Origin.Y - Window.Top, Width, Height);
        ExpectMatchesGoldenPng(WindowBackBuffer(Form->Handle())->Raster(), Area, "decor/" + Name);
    }
};

// This table is indexed by the loop variable that runs from fsNone to fsPopup, so its ten entries
// must follow the enum's order.
const char* const StyleNames[] = {"None",    "Flat",   "Groove",   "Bump",   "Lowered",
                                  "BtnDown", "Raised", "ButtonUp", "Status", "Popup"};

} // namespace

// Labels are 76 wide and spaced 84 apart, starting at x 8, 92, 176, 260 and 344. The last one ends
// at 420, inside the 428 pixels that are compared.
TEST_F(RzLabelGolden, RaisedRecessedLightShadowedAndDisabledText)
{
    TForm* Form = ShownForm(&App, 440, 80);
    const std::vector<std::function<void(TRzLabel*)>> Cases = {
        [](TRzLabel* L) { L->SetTextStyle(tsRaised); },
        [](TRzLabel* L) { L->SetTextStyle(tsRecessed); },
        [](TRzLabel* L) {
            L->SetTextStyle(tsRaised);
            L->SetLightTextStyle(true);
        },
        [](TRzLabel* L) {
            L->SetTextStyle(tsShadow);
            L->SetShadowDepth(3);
        },
        [](TRzLabel* L) {
            L->SetTextStyle(tsRaised);
            L->SetEnabled(false);
        },
    };
    int X = 8;
    for (const auto& Set : Cases) {
        TRzLabel* L = Add(Form, X, 8, 76, 40);
        L->Font()->SetColor(clNavy);
        L->Font()->SetHeight(-16);
        L->SetAlignment(taCenter);
        L->SetLayout(tlCenter);
        L->SetCaption("Spam");
        // The case's setter runs after the shared settings, so it can override any of them.
        Set(L);
        X += 84;
    }
    ExpectLooksLike(Form, 428, 56, "rzlabel-textstyles.png");
}

// Column x is 6 + Style*52, so fsPopup (index 9) ends at 474 + 46 = 520. Row 1 ends at 50 + 36 =
// 86. Both fit the 528x94 area.
TEST_F(RzLabelGolden, TheTenFrameStylesOnAllSidesAndOnLeftAndTop)
{
    TForm* Form = ShownForm(&App, 560, 120);
    // White lines show on the face colour, the face colour on white.
    Form->SetColor(clWhite);
    for (int Row = 0; Row < 2; ++Row)
        for (int Style = fsNone; Style <= fsPopup; ++Style) {
            TRzLabel* L = Add(Form, 6 + Style * 52, 6 + Row * 44, 46, 36);
            L->SetColor(clBtnFace);
            L->SetTextStyle(tsNormal);
            L->SetAlignment(taCenter);
            L->SetLayout(tlCenter);
            L->Font()->SetHeight(-8);
            L->SetCaption(StyleNames[Style]);
            // The cast relies on the frame-style enum values running without gaps from fsNone to
            // fsPopup.
            L->SetBorderOuter(static_cast<TFrameStyle>(Style));
            if (Row == 1)
                L->SetBorderSides(rzcommon::TSides{rzcommon::sdLeft, rzcommon::sdTop});
        }
    ExpectLooksLike(Form, 528, 94, "rzlabel-frames.png");
}

// Labels start at x 6, 92, 178, 264 and 350. The last ends at 430, inside the 436 pixels compared.
TEST_F(RzLabelGolden, TextTurnedBy0_45_90_180And270Degrees)
{
    TForm* Form = ShownForm(&App, 440, 110);
    Form->SetColor(clWhite);
    int X = 6;
    for (int Angle : {0, 45, 90, 180, 270}) {
        TRzLabel* L = Add(Form, X, 6, 80, 80);
        L->SetColor(clBtnFace);
        L->SetFrameSides(rzcommon::AllSides);
        L->SetTextStyle(tsRaised);
        L->SetAlignment(taCenter);
        L->Font()->SetColor(clMaroon);
        // The lone first letter shows where the text starts.
        L->SetCaption("T arn");
        // The rotation is set before the angle because SetRotation(roFlat) resets the angle to 0.
        L->SetRotation(roFlat);
        L->SetAngle(Angle);
        X += 86;
    }
    ExpectLooksLike(Form, 436, 92, "rzlabel-rotated.png");
}

TEST_F(RzLabelGolden, TextCurvedAroundTheCentreAndAboveTheLowerEdge)
{
    TForm* Form = ShownForm(&App, 320, 170);
    // Round is square and curves around its centre. Bow is wide and low and bends above its lower
    // edge, inside a groove with a 4-pixel band.
    TRzLabel* Round = Add(Form, 6, 6, 140, 140);
    Round->SetColor(clWindow);
    Round->SetTextStyle(tsShadow);
    Round->SetShadowDepth(1);
    Round->SetCaption("Tarnwick spam filter");
    Round->SetRotation(roCurve);
    Round->SetAngle(90);
    TRzLabel* Bow = Add(Form, 152, 6, 140, 80);
    Bow->SetColor(clWindow);
    Bow->SetBorderOuter(fsGroove);
    Bow->SetBorderWidth(4);
    Bow->SetTextStyle(tsRaised);
    Bow->Font()->SetColor(clGreen);
    Bow->SetCaption("Blocked");
    Bow->SetRotation(roCurve);
    Bow->SetCenterPoint(cpLowerCenter);
    Bow->SetAngle(60);
    ExpectLooksLike(Form, 298, 152, "rzlabel-curved.png");
}
