// The navigator's buttons placed in rows or columns, and sized to share the navigator's space.
#include "dataaware/dialogs/wwnavarrange.h"

#include <gtest/gtest.h>

#include <vector>

namespace WwNavArrangeTest {

// Slots makes Count identical 25 by 25 slots by default, with no line break, so a case only has to
// set the breaks it needs.
std::vector<TwwNavSlot> Slots(int Count, int Width = 25, int Height = 25)
{
    return std::vector<TwwNavSlot>(static_cast<std::size_t>(Count),
                                   TwwNavSlot{Width, Height, false});
}

// Widths keeps only each size's width, so a test can compare widths without repeating the heights.
std::vector<int> Widths(const std::vector<TSize>& Sizes)
{
    std::vector<int> Result;
    for (const TSize& S : Sizes)
        Result.push_back(S.cx);
    return Result;
}

TEST(WwNavArrange, ButtonsSizedToTheNavigatorShareItsWidthTheFirstOnesAPixelMore)
{
    // 103 over 5 buttons is 20 with 3 pixels left over, so the first three buttons get 21 and the
    // last two get 20, which adds back up to 103.
    const std::vector<TSize> Sizes = SizeNavButtons(Slots(5), nlHorizontal, 103, 25, 0);
    EXPECT_EQ(Widths(Sizes), (std::vector<int>{21, 21, 21, 20, 20}));
    for (const TSize& S : Sizes)
        EXPECT_EQ(S.cy, 25);
}

TEST(WwNavArrange, LinesShareTheSpaceAcrossThemAndTheirButtonsTheSpaceAlong)
{
    struct TCase {
        const char* Name;
        TwwNavLayout Layout;
        int Width, Height, Border;
        std::vector<bool> Breaks;
        std::vector<TSize> Expected;
    };
    // Worked cases: two rows share 51 as 26 and 25; the first row splits 62 as 21, 21, 20 and the
    // second as 31, 31. A border of 1 takes 2 from each side, leaving 50 by 25. The columns split
    // 41 as 21 and 20, and the lone button in the second column gets the full 50.
    const std::vector<TCase> Cases = {
        {"two rows of 3 and 2",
         nlHorizontal,
         62,
         51,
         0,
         {false, false, false, true, false},
         {{21, 26}, {21, 26}, {20, 26}, {31, 25}, {31, 25}}},
        {"bevels take a pixel each side",
         nlHorizontal,
         52,
         27,
         1,
         {false, false},
         {{25, 25}, {25, 25}}},
        {"columns", nlVertical, 41, 50, 0, {false, false, true}, {{21, 25}, {21, 25}, {20, 50}}},
    };
    // Every slot starts as 25 by 25, and only the line breaks differ from case to case.
    for (const TCase& C : Cases) {
        std::vector<TwwNavSlot> S = Slots(static_cast<int>(C.Breaks.size()));
        for (std::size_t I = 0; I < S.size(); ++I)
            S[I].LineBreak = C.Breaks[I];
        const std::vector<TSize> Got = SizeNavButtons(S, C.Layout, C.Width, C.Height, C.Border);
        EXPECT_EQ(Got, C.Expected) << C.Name;
    }
}

TEST(WwNavArrange, RowsBreakWhereTheNavigatorEndsOrAButtonAsks)
{
    struct TCase {
        const char* Name;
        TwwNavLayout Layout;
        int Extent, Border;
        std::vector<TwwNavSlot> Slots;
        std::vector<TPoint> Expected;
    };
    // With an extent of 60 the third button would end at 75, so it wraps to y 25. A border of 1
    // moves every position by 1. In columns, a third button ending at 75 beyond 50 moves to x 20,
    // which is the width of the first column.
    const std::vector<TCase> Cases = {
        {"one row", nlHorizontal, 100, 0, Slots(3), {{0, 0}, {25, 0}, {50, 0}}},
        {"wraps at the end", nlHorizontal, 60, 0, Slots(3), {{0, 0}, {25, 0}, {0, 25}}},
        {"line break",
         nlHorizontal,
         200,
         1,
         {{25, 25, false}, {25, 25, true}, {25, 25, false}},
         {{1, 1}, {1, 26}, {26, 26}}},
        {"the first of a line never wraps", nlHorizontal, 10, 0, Slots(2), {{0, 0}, {0, 25}}},
        {"columns",
         nlVertical,
         50,
         0,
         {{20, 25, false}, {20, 25, false}, {20, 25, false}},
         {{0, 0}, {0, 25}, {20, 0}}},
        {"a row moves down by the height of the button before",
         nlHorizontal,
         40,
         0,
         {{30, 40, false}, {30, 10, false}},
         {{0, 0}, {0, 40}}},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(ArrangeNavButtons(C.Slots, C.Layout, C.Extent, C.Border), C.Expected) << C.Name;
}

} // namespace WwNavArrangeTest
