// The editor window's colour menu: the items' colours in their order, an item's size from its
// caption, and its swatch painted in the item's colour beside the caption.
#include "dataaware/dialogs/wwrichcolormenu.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/color.h"
#include "platform/gfx/fontengine.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

TEST(WwRichColorMenu, TheSixteenColoursInMenuOrder)
{
    ASSERT_EQ(std::size(RichColorEntries), 16u);
    EXPECT_EQ(std::string(RichColorEntries[1].Caption), "Maroon");
    EXPECT_EQ(RichColorEntries[1].Color, TColor(128));
    EXPECT_EQ(std::string(RichColorEntries[12].Name), "Blue2");
    EXPECT_EQ(RichColorEntries[12].Color, TColor(16711680));
    EXPECT_EQ(RichColorEntries[15].Color, TColor(16777215));
}

TEST(WwRichColorMenu, AnItemIsItsCaptionWithRoomForTheSwatch)
{
    SetDeterministicFontMetrics(true);
    TBitmap Picture;
    Picture.SetSize(120, 20);
    TCanvas* Canvas = Picture.Canvas();
    int Width = 0, Height = 0;
    MeasureRichColorItem(Canvas, "Teal", Width, Height);
    EXPECT_EQ(Width, Canvas->TextWidth("Teal") + 45);
    EXPECT_EQ(Height, Canvas->TextHeight("Teal") + 2);

    for (const bool Selected : {false, true}) {
        SCOPED_TRACE(Selected ? "selected" : "not selected");
        DrawRichColorItem(Canvas, TRect{0, 0, 120, 20}, "Teal", TColor(8421376), Selected);
        // Inside the swatch its colour, outside it the item's background.
        EXPECT_EQ(Canvas->Pixels(20, 10), TColor(8421376));
        EXPECT_EQ(Canvas->Pixels(1, 10), ColorToRGB(Selected ? clHighlight : clBtnFace));
    }
}
