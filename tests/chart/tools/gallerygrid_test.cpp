// The gallery's grid as plain functions: cells, bounds, the arrow keys at the edges, the marker
// square, the margins and the rows of a sub-gallery.
#include "chart/tools/gallerygrid.h"

#include "platform/ui/input.h"

#include <gtest/gtest.h>

#include <vector>

namespace GalleryGridTest {

// The border is taken off once, then the remainder is divided by the cell count and truncated. For
// example, 402 − 2 = 400, and 400 / 4 = 100. Likewise, 403 / 4 gives 100 and 299 / 3 gives 99. A
// row or column count of zero or less gives 0 × 0.
TEST(GalleryGrid, CellSizeSharesThePanelLessItsBorder)
{
    struct Case {
        int Width, Height, Border, Rows, Cols, CellWidth, CellHeight;
    };
    const std::vector<Case> Cases = {
        {400, 300, 0, 3, 4, 100, 100}, {402, 302, 2, 3, 4, 100, 100},
        {403, 299, 0, 3, 4, 100, 99}, // truncated
        {400, 300, 0, 0, 4, 0, 0},    // no rows
        {400, 300, 0, 3, -1, 0, 0},   // no columns
    };
    for (const Case& C : Cases) {
        const TGalleryCellSize Size = GalleryCellSize(C.Width, C.Height, C.Border, C.Rows, C.Cols);
        EXPECT_EQ(Size.Width, C.CellWidth) << C.Width << "x" << C.Height;
        EXPECT_EQ(Size.Height, C.CellHeight) << C.Width << "x" << C.Height;
    }
}

TEST(GalleryGrid, AChartsCellComesFromItsPlaceInTheList)
{
    // The column is the index mod the column count, and the row is the index divided by it. Index
    // 5 in 4 columns gives column 1, row 1. Index 11 gives row 2.
    EXPECT_EQ(GalleryChartCell(0, 4).Column, 0);
    EXPECT_EQ(GalleryChartCell(5, 4).Column, 1);
    EXPECT_EQ(GalleryChartCell(5, 4).Row, 1);
    EXPECT_EQ(GalleryChartCell(11, 4).Row, 2);
    // An unlisted chart (−1) gets column −1 and row 0.
    EXPECT_EQ(GalleryChartCell(-1, 4).Column, -1) << "not listed";
    EXPECT_EQ(GalleryChartCell(-1, 4).Row, 0);
}

TEST(GalleryGrid, BoundsLeaveAPixelBetweenCells)
{
    const TGalleryCellSize Cell{100, 80};
    TRect R;
    // Arguments are index, cell size, panel width and height, border, 3 rows, 4 columns. Chart 5
    // sits at column 1, row 1. Its left is 2 + 100 = 102 and its top is 2 + 80 = 82. The right and
    // bottom stop one pixel short: 102 + 100 − 1 = 201, and 82 + 80 − 1 = 161.
    ASSERT_TRUE(GalleryChartBounds(5, Cell, 402, 242, 2, 3, 4, 0, R));
    EXPECT_EQ(R, Rect(102, 82, 201, 161));
    ASSERT_TRUE(GalleryChartBounds(0, Cell, 50, 242, 2, 3, 4, 0, R));
    // A 50-pixel panel less its border of 2 leaves 48, so the right edge is clamped to 49.
    EXPECT_EQ(R.Right, 2 + 48 - 1) << "never wider than the panel";
    ASSERT_TRUE(GalleryChartBounds(12, Cell, 402, 242, 2, 3, 4, 0, R));
    // Index 12 falls in row 3, whose top is 2 + 3 × 80 = 242.
    EXPECT_EQ(R.Top, 242) << "an extra chart goes below the visible rows";
    // With zero rows, no bounds are produced.
    EXPECT_FALSE(GalleryChartBounds(0, Cell, 402, 242, 2, 0, 4, 0, R));
}

// The From cell is {column, row}. The target is checked as an index in a list of 12 charts laid
// out in 4 columns: row × 4 + column.
TEST(GalleryGrid, ArrowKeysStopAtTheEdgesOfTheGrid)
{
    struct Case {
        TGalleryCell From;
        unsigned Key;
        bool Alt;
        TGalleryKey Action;
        int Index; // of the target in a list of 12 in 3 x 4; -1 none
    };
    // Right from column 3 leaves the grid, giving −1. Left from column 0 and Up from row 0 keep
    // the cell. Alt+Down, Return and other keys leave the target on the current cell {2,1}, which
    // is index 6.
    const std::vector<Case> Cases = {
        {{0, 0}, VK_RIGHT, false, TGalleryKey::Move, 1},
        {{3, 0}, VK_RIGHT, false, TGalleryKey::Move, -1}, // last column
        {{0, 1}, VK_LEFT, false, TGalleryKey::Move, 4},   // first column: stays
        {{1, 1}, VK_LEFT, false, TGalleryKey::Move, 4},
        {{2, 0}, VK_UP, false, TGalleryKey::Move, 2}, // first row: stays
        {{2, 1}, VK_UP, false, TGalleryKey::Move, 2},
        {{2, 1}, VK_DOWN, false, TGalleryKey::Move, 10},
        {{2, 2}, VK_DOWN, false, TGalleryKey::Move, -1}, // last row
        {{2, 1}, VK_DOWN, true, TGalleryKey::SubGallery, 6},
        {{2, 1}, VK_RETURN, false, TGalleryKey::Choose, 6},
        {{2, 1}, 'A', false, TGalleryKey::None, 6},
    };
    for (const Case& C : Cases) {
        const TGalleryKeyResult R = GalleryKeyTarget(C.From, C.Key, C.Alt, true, 3, 4);
        EXPECT_EQ(R.Action, C.Action) << C.Key;
        EXPECT_EQ(GalleryIndexAt(R.Target, 4, 12), C.Index)
            << C.Key << " from " << C.From.Column << "," << C.From.Row;
    }
    // The fourth argument offers the sub-gallery. When it is false, Alt+Down does nothing.
    EXPECT_EQ(GalleryKeyTarget({1, 1}, VK_DOWN, true, false, 3, 4).Action, TGalleryKey::None)
        << "no sub-gallery offered";
}

TEST(GalleryGrid, TheMarkerSquareIsTheBottomLeftTwelvePixels)
{
    // Both edges count. With a height of 100, x runs from 0 to 12 and y from 88 to 100.
    EXPECT_TRUE(InSubGalleryMarker(Point(0, 88), 100));
    EXPECT_TRUE(InSubGalleryMarker(Point(12, 100), 100));
    EXPECT_FALSE(InSubGalleryMarker(Point(13, 95), 100));
    EXPECT_FALSE(InSubGalleryMarker(Point(5, 87), 100));
    EXPECT_FALSE(InSubGalleryMarker(Point(-1, 95), 100));
}

TEST(GalleryGrid, MarginsAndSubGalleryRows)
{
    EXPECT_EQ(GalleryMarginPercent(true), 4);
    EXPECT_EQ(GalleryMarginPercent(false), 5);
    // Sub-gallery rows are the item count divided by the columns, rounded up: 9 / 4 gives 3, 8 / 4
    // gives 2, and 0 gives 0.
    EXPECT_EQ(GallerySubRows(9, 4), 3);
    EXPECT_EQ(GallerySubRows(8, 4), 2);
    EXPECT_EQ(GallerySubRows(0, 4), 0);
}

} // namespace GalleryGridTest
