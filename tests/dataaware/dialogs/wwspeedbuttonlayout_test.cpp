// What the glyph speed button draws in each state: the image of its strip, its face, and where
// the image and the caption go.
#include "dataaware/dialogs/wwspeedbuttonlayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace WwSpeedButtonLayoutTest {

TwwSpeedButtonState Button18()
{
    TwwSpeedButtonState S;
    S.Client = Rect(0, 0, 25, 25);
    S.ImageIndex = 4;
    S.HasImages = true;
    S.ImageWidth = 18;
    S.ImageHeight = 18;
    return S;
}

TEST(WwSpeedButtonLayout, TheStateChoosesTheImageOfTheStrip)
{
    struct TCase {
        const char* Name;
        int NumGlyphs;
        bool Enabled, Pressed, Hot;
        int Expected;
    };
    const std::vector<TCase> Cases = {
        {"normal", 4, true, false, false, 4},
        {"disabled with two images", 2, false, false, false, 5},
        {"disabled with one image", 1, false, false, false, 4},
        {"pressed with three", 3, true, true, false, 6},
        {"pressed with two", 2, true, true, false, 4},
        {"hot with four", 4, true, false, true, 7},
        {"hot with three", 3, true, false, true, 4},
        {"disabled wins over pressed", 4, false, true, true, 5},
    };
    for (const TCase& C : Cases) {
        TwwSpeedButtonState S = Button18();
        S.NumGlyphs = C.NumGlyphs;
        S.Enabled = C.Enabled;
        S.Pressed = C.Pressed;
        S.Hot = C.Hot;
        EXPECT_EQ(LayOutSpeedButton(S).Image, C.Expected) << C.Name;
    }
}

TEST(WwSpeedButtonLayout, AFlatButtonShowsAnEdgeOnlyUnderTheMouse)
{
    TwwSpeedButtonState S = Button18();
    S.Flat = true;
    EXPECT_EQ(LayOutSpeedButton(S).Face, TwwSpeedButtonFace::None);
    S.Hot = true;
    EXPECT_EQ(LayOutSpeedButton(S).Face, TwwSpeedButtonFace::RaisedEdge);
    S.Pressed = true;
    EXPECT_EQ(LayOutSpeedButton(S).Face, TwwSpeedButtonFace::SunkenEdge);
    S.Enabled = false;
    S.Pressed = false;
    EXPECT_EQ(LayOutSpeedButton(S).Face, TwwSpeedButtonFace::None);
    S.Designing = true;
    EXPECT_EQ(LayOutSpeedButton(S).Face, TwwSpeedButtonFace::RaisedEdge);
    S.Flat = false;
    EXPECT_EQ(LayOutSpeedButton(S).Face, TwwSpeedButtonFace::PushFrame);
}

TEST(WwSpeedButtonLayout, APressedFlatButtonShiftsItsImageByOneAThreeDimensionalOneByTwo)
{
    // 25 wide, an 18 image: 3 each side; the odd width moves it one right, and one down.
    TwwSpeedButtonState S = Button18();
    S.Flat = true;
    EXPECT_EQ(LayOutSpeedButton(S).ImageAt, (TPoint{4, 4}));
    S.Pressed = true;
    EXPECT_EQ(LayOutSpeedButton(S).ImageAt, (TPoint{5, 5}));
    S.Flat = false;
    S.Pressed = false;
    // Inside the frame: 21 wide, 1 each side, then the odd width and the step down.
    EXPECT_EQ(LayOutSpeedButton(S).ImageAt, (TPoint{4, 4}));
    S.Pressed = true;
    EXPECT_EQ(LayOutSpeedButton(S).ImageAt, (TPoint{6, 6}));
}

TEST(WwSpeedButtonLayout, ACaptionGoesUnderTheImageAndADisabledOneIsEmbossed)
{
    TwwSpeedButtonState S = Button18();
    S.Flat = true;
    S.Client = Rect(0, 0, 60, 50);
    S.ShowCaption = true;
    S.TextWidth = 30;
    S.TextHeight = 10;
    const TwwSpeedButtonLayout L = LayOutSpeedButton(S);
    // Image up by 5 + 2, the text down by as much from the middle.
    EXPECT_EQ(L.ImageAt, (TPoint{21, 10}));
    EXPECT_EQ(L.TextRect, Rect(15, 27, 45, 37));
    EXPECT_FALSE(L.Embossed);
    S.Enabled = false;
    EXPECT_TRUE(LayOutSpeedButton(S).Embossed);
    // Without an image the caption stays in the middle.
    S.ImageIndex = -1;
    EXPECT_EQ(LayOutSpeedButton(S).TextRect, Rect(15, 20, 45, 30));
    EXPECT_EQ(LayOutSpeedButton(S).Image, -1);
}

TEST(WwSpeedButtonLayout, AMarginPlacesTheContentFromTheTopLeftCorner)
{
    TwwSpeedButtonState S = Button18();
    S.Flat = true;
    S.Margin = 3;
    // The image at the moved corner, one down and (25 being odd) one right.
    EXPECT_EQ(LayOutSpeedButton(S).ImageAt, (TPoint{4, 4}));
}

} // namespace WwSpeedButtonLayoutTest
