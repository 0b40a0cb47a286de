// The editor window's pictures are among the program's bitmaps at their sizes, each on the
// olive ground its bottom-left pixel gives.
#include "dataaware/dialogs/wwrichglyphs.h"
#include "dataaware/dialogs/wwrulerpanel.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace WwRichGlyphsTest {

// One picture to check: the resource name it loads from and the width and height the loaded bitmap
// must have.
struct TPicture {
    const char* Name;
    int Width;
    int Height;
};

TEST(WwRichGlyphs, EveryPictureIsThereAtItsSizeOnItsGround)
{
    using namespace wwrichglyphs;
    // Every toolbar picture is a GlyphSize square; MenuImages is one strip of MenuImageCount such
    // squares side by side, and the two ruler markers are 11 by 8.
    const int S = GlyphSize;
    const TPicture Pictures[] = {
        {New, S, S},
        {Load, S, S},
        {SaveAs, S, S},
        {Print, S, S},
        {Find, S, S},
        {Spell, S, S},
        {Cut, S, S},
        {Copy, S, S},
        {Paste, S, S},
        {Undo, S, S},
        {Redo, S, S},
        {Bold, S, S},
        {Italic, S, S},
        {Underline, S, S},
        {Color, S, S},
        {Left, S, S},
        {Center, S, S},
        {Right, S, S},
        {Justify, S, S},
        {Bullet, S, S},
        {Highlight, S, S},
        {MenuImages, S * MenuImageCount, S},
        {RulerUpBitmap, 11, 8},
        {RulerDownBitmap, 11, 8},
    };
    // Each picture gets a fresh bitmap loaded by resource name, and each failure message names it.
    for (const TPicture& P : Pictures) {
        TBitmap Bitmap;
        Bitmap.LoadFromResourceName(P.Name);
        EXPECT_EQ(Bitmap.Width(), P.Width) << P.Name;
        EXPECT_EQ(Bitmap.Height(), P.Height) << P.Name;
        // The bottom-left pixel is (0, Height - 1); ColorToRGB turns it into plain RGB before it
        // is compared with clOlive.
        EXPECT_EQ(ColorToRGB(Bitmap.Canvas()->Pixels(0, P.Height - 1)), clOlive) << P.Name;
    }
}

} // namespace WwRichGlyphsTest
