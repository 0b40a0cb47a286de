// The glyph speed button and the transparent panel as they paint: the button's faces and an
// embossed disabled caption against their golden picture, a click arriving once per press, and
// the panel letting its parent show through only when transparent.
#include "dataaware/dialogs/wwnavglyphs.h"
#include "dataaware/dialogs/wwspeedbutton.h"
#include "dataaware/dialogs/wwtransparentpanel.h"
#include "platform/gfx/imagelist.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/goldensheet.h"

#include <gtest/gtest.h>

#include <vector>

namespace WwSpeedButtonTest {

// Each test gets a shown 300 × 120 form; deleting it in TearDown frees the buttons and panels it
// owns.
class WwSpeedButton : public ::testing::Test {
protected:
    void SetUp() override { Form = ShownForm(&App, 300, 120); }
    void TearDown() override { delete Form; }

    // Buttons are 25 square by default. They show the navigation glyph 2 × nbsNext with NumGlyphs
    // 2, so the next image in the strip is the disabled picture.
    TwwSpeedButton* ButtonAt(int X, int Y, int Width = 25, int Height = 25)
    {
        auto* Button = new TwwSpeedButton(Form);
        Button->SetParent(Form);
        Button->SetBounds(X, Y, Width, Height);
        Button->SetImages(wwnav::NavGlyphs());
        Button->SetImageIndex(2 * nbsNext);
        Button->SetNumGlyphs(2);
        return Button;
    }
    TColor PixelAt(int X, int Y)
    {
        // Reads the painted back buffer of the form's top-level window.
        return WindowBackBuffer(GetTopLevelWindow(Form->Handle()))->Raster().Pixel(X, Y);
    }

    TDeterministicFonts Fonts;
    TTestApplication App;
    TForm* Form = nullptr;
};

// Five buttons in a row: plain, flat, flat under the mouse, a disabled one with a caption, and an
// enabled one with a caption.
TEST_F(WwSpeedButton, ItsFacesAndAnEmbossedCaptionMatchTheirPicture)
{
    ButtonAt(10, 10);
    TwwSpeedButton* Flat = ButtonAt(45, 10);
    Flat->SetFlat(true);
    TwwSpeedButton* Hot = ButtonAt(80, 10);
    Hot->SetFlat(true);
    TwwSpeedButton* Disabled = ButtonAt(115, 10, 70, 45);
    Disabled->SetCaption("Next");
    Disabled->SetShowText(true);
    Disabled->SetEnabled(false);
    TwwSpeedButton* Text = ButtonAt(195, 10, 70, 45);
    Text->SetCaption("Next");
    Text->SetShowText(true);
    Pump();
    // The mouse goes over Hot before the capture, so its edge shows in the picture.
    MouseMoveAt(Hot, 5, 5);
    EXPECT_TRUE(Hot->Hot());
    TGoldenSheet Sheet(TGoldenSheet::Across);
    Sheet.AddCell(Form->Handle(), Rect(5, 5, 270, 60));
    Sheet.ExpectMatches("dataaware/wwspeedbutton.png");
    // Disabled, the button draws image 2 × nbsNext + 1 and embosses its caption.
    EXPECT_EQ(Disabled->Layout().Image, 2 * nbsNext + 1);
    EXPECT_TRUE(Disabled->Layout().Embossed);
}

TEST_F(WwSpeedButton, ADoubleClickArrivesAsTwoClicks)
{
    TwwSpeedButton* Button = ButtonAt(10, 10);
    int Clicks = 0;
    int DoubleClicks = 0;
    Button->OnClick = [&](TObject*) { ++Clicks; };
    Button->OnDblClick = [&](TObject*) { ++DoubleClicks; };
    ClickAt(Button, 5, 5);
    // Two quick presses each raise OnClick; OnDblClick is never raised.
    ClickAt(Button, 5, 5);
    EXPECT_EQ(Clicks, 2);
    EXPECT_EQ(DoubleClicks, 0);
    // Pressed while held over it, not once the mouse leaves.
    MouseButtonAt(Button, 5, 5, true);
    EXPECT_TRUE(Button->Pressed());
    // x 40 lies outside the 25 wide button, so it is no longer pressed, and the release there adds
    // no click.
    MouseMoveAt(Button, 40, 5);
    EXPECT_FALSE(Button->Pressed());
    MouseButtonAt(Button, 40, 5, false, false);
    EXPECT_EQ(Clicks, 2);
}

TEST_F(WwSpeedButton, ATransparentPanelShowsItsParentInsideItsBevel)
{
    Form->SetColor(clYellow);
    auto* Panel = new TwwCustomTransparentPanel(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(10, 10, 60, 30);
    Pump();
    // (40, 25) lies inside the panel's bevel. While opaque it shows the button face; while
    // transparent it shows the form's yellow; made opaque again it shows the face once more.
    EXPECT_EQ(PixelAt(40, 25), ColorToRGB(clBtnFace));
    Panel->SetTransparent(true);
    Pump();
    EXPECT_EQ(PixelAt(40, 25), ColorToRGB(clYellow));
    EXPECT_EQ(PixelAt(10, 10), ColorToRGB(clBtnHighlight)); // the raised bevel stays
    Panel->SetTransparent(false);
    Pump();
    EXPECT_EQ(PixelAt(40, 25), ColorToRGB(clBtnFace));
}

} // namespace WwSpeedButtonTest
