// The grid's pictures are in the program: the indicator glyphs black on white (so that the grid
// can recolour them and mask the white), the drag arrows on white too.
#include "platform/gfx/bitmap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace WwGridPicturesTest {

TEST(WwGridPictures, EveryPictureLoadsOnWhite)
{
    struct TCase {
        std::string Name;
        int Width, Height;
        bool OnlyBlack;
    };
    const std::vector<TCase> Cases = {
        {"WWDBGARROW", 12, 12, true},     {"WWDBEDIT", 12, 12, true},
        {"WWDBINSERT", 12, 12, true},     {"WWDBMULTISELECT", 12, 12, true},
        {"WWDBMULTIARROW", 12, 12, true}, {"WWRIGHT", 16, 11, false},
        {"WWLEFT", 16, 11, false},
    };
    for (const TCase& C : Cases) {
        TBitmap B;
        ASSERT_NO_THROW(B.LoadFromResourceName(C.Name)) << C.Name;
        EXPECT_EQ(B.Width(), C.Width) << C.Name;
        EXPECT_EQ(B.Height(), C.Height) << C.Name;
        EXPECT_EQ(B.Canvas()->Pixels(0, 0), clWhite) << C.Name;
        int Drawn = 0;
        for (int Y = 0; Y < B.Height(); ++Y)
            for (int X = 0; X < B.Width(); ++X) {
                const TColor P = B.Canvas()->Pixels(X, Y);
                if (P == clWhite)
                    continue;
                ++Drawn;
                if (C.OnlyBlack) {
                    EXPECT_EQ(P, clBlack) << C.Name << " at " << X << "," << Y;
                }
            }
        EXPECT_GT(Drawn, 10) << C.Name;
    }
}

} // namespace WwGridPicturesTest
