// Where a lookup combo's list opens and how high it is.
#include "dataaware/grid/wwlookupplace.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each case sets the height for a row count and row height. For example, 8 rows of 16 with one
// title line and row lines gives 9 rows of 17 (the title counts as a row, and each line adds a
// pixel), plus 3 for the titles and 2, which is 158. Two title lines without lines give 10 rows of
// 16 plus 5, which is 165.
TEST(LookupListHeight, RowsTitlesAndLines)
{
    struct Case {
        int Rows, RowHeight;
        bool Titles;
        int TitleLines;
        bool RowLines;
        int Height;
    };
    const std::vector<Case> Cases = {
        {3, 16, false, 1, false, 3 * 16 + 2}, // three records, no titles, no lines
        {8, 16, false, 1, false, 8 * 16 + 2},
        {8, 16, true, 1, true, 9 * 17 + 3 + 2},
        {8, 16, true, 2, false, 10 * 16 + 3 + 2},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(LookupListHeight(C.Rows, C.RowHeight, C.Titles, C.TitleLines, C.RowLines),
                  C.Height);
}

// This is the baseline: a 200 by 25 combo at 100,100 and a 130-high list, on a 740-high work area
// and a 1024-wide desktop. Both required widths are below the combo's width, so the combo's width
// decides.
TwwLookupPlaceInput Input()
{
    TwwLookupPlaceInput In;
    In.ClientOrigin = TPoint{100, 100};
    In.ComboWidth = 200;
    In.ComboHeight = 25;
    In.ListHeight = 130;
    In.WorkAreaHeight = 740;
    In.DesktopWidth = 1024;
    In.RequiredWidthAll = 150;
    In.RequiredWidthButLast = 80;
    In.ColCount = 2;
    In.GridLineWidth = 1;
    In.ButtonWidth = 17;
    In.Rows = 8;
    In.RowHeight = 16;
    In.HScrollHeight = 16;
    return In;
}

// The top is 100 + 25 - 1 = 124, and the width is 200 - 4 = 196. Without a border the list starts
// right at the combo's bottom, at 125.
TEST(LookupListPlace, UnderTheComboAtLeastAsWideAsIt)
{
    const TRect R = LookupListPlace(Input());
    EXPECT_EQ(R.Left, 100);
    EXPECT_EQ(R.Top, 124) << "one pixel over the combo's bottom";
    EXPECT_EQ(R.Width(), 196) << "the combo's width less 4";
    EXPECT_EQ(R.Height(), 130);
    TwwLookupPlaceInput Borderless = Input();
    Borderless.BorderNone = true;
    EXPECT_EQ(LookupListPlace(Borderless).Top, 125);
}

TEST(LookupListPlace, AboveNearTheBottomAndBelowAgainWhenAboveLeavesTheScreen)
{
    TwwLookupPlaceInput In = Input();
    // The list would reach 650 + 25 + 130 = 805, past the 740 work area, so it opens above with
    // its bottom at 651. With a 100-high work area at 50, the list placed above would start before
    // the screen's top, so it goes below again at 50 + 25 - 1.
    In.ClientOrigin.Y = 650;
    EXPECT_EQ(LookupListPlace(In).Bottom, 651) << "one pixel over the combo's top";
    In.WorkAreaHeight = 100;
    In.ClientOrigin.Y = 50;
    EXPECT_EQ(LookupListPlace(In).Top, 74);
}

TEST(LookupListPlace, WideColumnsAndTheDesktopsEdge)
{
    TwwLookupPlaceInput In = Input();
    // The columns need 400, more than the combo's 196, so the width is 400 plus 2 and the button's
    // 17. At 800 that reaches past 1024, so the width is cut to 222 and the height grows by the
    // horizontal bar's 16.
    In.RequiredWidthAll = 400;
    In.RequiredWidthButLast = 300;
    EXPECT_EQ(LookupListPlace(In).Width(), 400 + 2 + 17);
    In.ClientOrigin.X = 800;
    const TRect R = LookupListPlace(In);
    EXPECT_EQ(R.Width(), 1024 - 800 - 2);
    EXPECT_EQ(R.Height(), 16 + 16 * 8 + 5) << "room for the horizontal bar";
}

TEST(LookupListPlace, ANarrowComboShowsNoList)
{
    TwwLookupPlaceInput In = Input();
    // A combo 20 wide gives an empty list, while 21 already gives one with some width.
    In.ComboWidth = 20;
    EXPECT_EQ(LookupListPlace(In).Width(), 0);
    In.ComboWidth = 21;
    EXPECT_GT(LookupListPlace(In).Width(), 0);
}

} // namespace
