// The navigator's shared glyphs: two 18 by 18 pictures per style on the olive ground, and the
// list holding them at 2s and 2s + 1.
#include "dataaware/dialogs/wwnavglyphs.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/imagelist.h"

#include <gtest/gtest.h>

namespace WwNavGlyphsTest {

TEST(WwNavGlyphs, EveryStyleButCustomHasTwoPicturesOnItsGround)
{
    EXPECT_EQ(wwnav::GlyphName(nbsPriorPage, true), "WW_DBN_PRIORPAGE_ENABLED");
    EXPECT_EQ(wwnav::GlyphName(nbsRecordViewDialog, false), "WW_DBN_RECORDVIEWDIALOG_DISABLED");
    for (int S = nbsFirst; S < nbsCustom; ++S)
        for (bool Enabled : {true, false}) {
            const std::string Name = wwnav::GlyphName(static_cast<TwwNavButtonStyle>(S), Enabled);
            TBitmap Bitmap;
            Bitmap.LoadFromResourceName(Name);
            EXPECT_EQ(Bitmap.Width(), 18) << Name;
            EXPECT_EQ(Bitmap.Height(), 18) << Name;
            EXPECT_EQ(ColorToRGB(Bitmap.Canvas()->Pixels(0, 17)), clOlive) << Name;
        }
}

TEST(WwNavGlyphs, TheListHoldsThemInStyleOrder)
{
    TImageList* List = wwnav::NavGlyphs();
    ASSERT_EQ(List->Count(), 36);
    EXPECT_EQ(List->Width(), 18);
    EXPECT_EQ(List->Height(), 18);
    EXPECT_EQ(wwnav::NavGlyphs(), List);
    // The ground is transparent: drawn on white, a corner stays white.
    TBitmap Sheet;
    Sheet.SetWidth(18);
    Sheet.SetHeight(18);
    Sheet.Canvas()->Brush()->SetColor(clWhite);
    Sheet.Canvas()->FillRect(Rect(0, 0, 18, 18));
    List->Draw(Sheet.Canvas(), 0, 0, 2 * nbsNext);
    EXPECT_EQ(ColorToRGB(Sheet.Canvas()->Pixels(0, 0)), clWhite);
    // Next's arrow is black where the disabled one is gray.
    EXPECT_EQ(ColorToRGB(Sheet.Canvas()->Pixels(9, 8)), clBlack);
    List->Draw(Sheet.Canvas(), 0, 0, 2 * nbsNext + 1);
    EXPECT_EQ(ColorToRGB(Sheet.Canvas()->Pixels(9, 8)), clGray);
}

} // namespace WwNavGlyphsTest
