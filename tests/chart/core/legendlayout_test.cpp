// The arithmetic of the legend: heights, rows and columns, the item under a point and the room
// it takes from the chart.
#include "chart/core/legendlayout.h"

#include <gtest/gtest.h>

namespace LegendLayoutTest {

TEST(LegendLayout, ItemHeight)
{
    // A clear row below the text; three with dividing lines: one each side of the line.
    EXPECT_EQ(LegendItemHeight(12, false, 0), 13);
    EXPECT_EQ(LegendItemHeight(12, true, 0), 17);
    EXPECT_EQ(LegendItemHeight(16, true, 0), 17);
    EXPECT_EQ(LegendItemHeight(17, true, 0), 18);
    EXPECT_EQ(LegendItemHeight(12, false, 4), 17);
    EXPECT_EQ(LegendItemHeight(12, false, 0, true), 15);
    EXPECT_EQ(LegendItemHeight(15, true, 0, true), 18);
    EXPECT_EQ(LegendTextTop(false, false), 0);
    EXPECT_EQ(LegendTextTop(true, false), 1);
    EXPECT_EQ(LegendTextTop(true, true), 2);
    // A negative spacing would make rows of no height, dividing by 0.
    EXPECT_EQ(LegendItemHeight(12, false, -12), 1);
    EXPECT_EQ(LegendItemHeight(12, false, -50), 1);
}

// Texts in a room of 40 pixels, 4 after their symbol on the left and 2 before the next one.
TEST(LegendLayout, AnItemsGapKeepsItsTextsNearerTheirOwnSymbol)
{
    // Left-aligned texts ending 5 or more pixels before the room's end need nothing: 7 pixels
    // from the previous texts, 3 more than the 4 from their own.
    EXPECT_EQ(LegendItemGap({{0, 30}, {0, 35}}, 40, false, 4, 2), 0);
    // The widest ends 1 pixel before it: 1 + 2 + 4 pixels after, three more than the 4 before.
    EXPECT_EQ(LegendItemGap({{0, 30}, {0, 39}}, 40, false, 4, 2), 4);
    // A count right-aligned under a wider one starts 7 further right: 11 before it, so 14 after
    // the texts that end nearest the room's end, whichever item's they are (the pie legend's
    // symbol once stood 23 pixels after the previous texts and 28 before its own).
    EXPECT_EQ(LegendItemGap({{7, 39}, {0, 30}}, 40, false, 4, 2), 11);
    EXPECT_EQ(LegendItemGap({{7, 30}, {0, 39}}, 40, false, 4, 2), 11);
    // Far from its own texts, a symbol keeps a quarter more from the others': 4 + 36 before, 50
    // after.
    EXPECT_EQ(LegendItemGap({{36, 39}, {0, 39}}, 40, false, 4, 2), 47);
    // Texts with nothing drawn count for nothing.
    EXPECT_EQ(LegendItemGap({{0, 0}, {0, 20}}, 40, false, 4, 2), 0);
    EXPECT_EQ(LegendItemGap({{0, 0}}, 40, false, 4, 2), 0);
    // With the symbol after the texts, the room after them is their own and the room before them
    // reaches to the previous symbol.
    EXPECT_EQ(LegendItemGap({{0, 10}}, 40, true, 0, 6), 31);
    EXPECT_EQ(LegendItemGap({{0, 38}}, 40, true, 0, 6), 0);
    EXPECT_EQ(LegendItemGap({{0, 38}, {5, 20}}, 40, true, 0, 6), 19);
}

TEST(LegendLayout, SymbolWidth)
{
    EXPECT_EQ(LegendSymbolPixels(25, true, 100), 25);
    EXPECT_EQ(LegendSymbolPixels(20, false, 100), 20);
    EXPECT_EQ(LegendSymbolPixels(20, false, 57), 11);
}

TEST(LegendLayout, RowsAtTheSide)
{
    EXPECT_EQ(LegendVerticalRows(50, 300, 1, 0, 12, 5), 5);
    EXPECT_EQ(LegendVerticalRows(50, 100, 1, 0, 12, 5), 4);
    EXPECT_EQ(LegendVerticalRows(300, 300, 1, 0, 12, 5), 0);
    EXPECT_EQ(LegendVerticalRows(50, 300, 1, 0, 0, 5), 5);
    // The margins above and below the rows take their room: 48 pixels less 2 x 2 hold 3 rows.
    EXPECT_EQ(LegendVerticalRows(50, 100, 1, 2, 12, 5), 3);
}

// A pixel between the frame and the rows, however thick the frame.
TEST(LegendLayout, RowsMarginKeepsClearOfTheFrame)
{
    EXPECT_EQ(LegendRowsMargin(0), 1);
    EXPECT_EQ(LegendRowsMargin(1), 2);
    EXPECT_EQ(LegendRowsMargin(3), 4);
    EXPECT_EQ(LegendRowsMargin(1, 4), 5);
}

// Shrunk to 0.4, four pixels keep 1.6 of them clear; at full size or grown, one is enough.
TEST(LegendLayout, ClearPixelsAtTheScaleTheDrawingIsSeen)
{
    EXPECT_EQ(LegendClearPixels(1.0), 1);
    EXPECT_EQ(LegendClearPixels(3.0), 1);
    EXPECT_EQ(LegendClearPixels(0.4), 4);
    EXPECT_EQ(LegendClearPixels(0.5), 3);
}

TEST(LegendLayout, ColumnsAndRowsOnTop)
{
    // 3 columns of 10 items, at most 2 rows: 6 shown.
    const TLegendGrid G = LegendHorizontalGrid(400, 1, 20, 90, 0, 10, 2);
    EXPECT_EQ(G.Columns, 3);
    EXPECT_EQ(G.Rows, 2);
    const TLegendGrid All = LegendHorizontalGrid(400, 1, 20, 90, 0, 10, 10);
    EXPECT_EQ(All.Rows, 4);
    EXPECT_EQ(LegendHorizontalGrid(60, 1, 20, 90, 0, 10, 10).Rows, 0);
    // Check boxes widen each column: 390 pixels hold 3 columns of 118 without, 2 of 133 with.
    EXPECT_EQ(LegendHorizontalGrid(400, 1, 20, 90, 0, 3, 10).Columns, 3);
    EXPECT_EQ(LegendHorizontalGrid(400, 1, 20, 90, LegendCheckBoxRoom, 3, 10).Columns, 2);
    // A negative symbol width wider than the text: a column still counts 1 pixel.
    const TLegendGrid Narrow = LegendHorizontalGrid(400, 1, -200, 90, 0, 4, 10);
    EXPECT_EQ(Narrow.Columns, 4);
    EXPECT_EQ(Narrow.Rows, 1);
}

TEST(LegendLayout, BoxMovedBetweenTheChartsEdges)
{
    EXPECT_EQ(LegendBoxBetween(TRect{50, 5, 150, 20}, 0, 200), (TRect{50, 5, 150, 20}));
    EXPECT_EQ(LegendBoxBetween(TRect{120, 5, 220, 20}, 0, 200), (TRect{100, 5, 200, 20}));
    EXPECT_EQ(LegendBoxBetween(TRect{-30, 5, 70, 20}, 0, 200), (TRect{0, 5, 100, 20}));
    EXPECT_EQ(LegendBoxBetween(TRect{20, 5, 260, 20}, 10, 200), (TRect{10, 5, 250, 20}))
        << "wider than the chart: from its left";
}

TEST(LegendLayout, ItemUnderAPoint)
{
    const TRect Box{100, 10, 200, 70}; // 3 rows of 20
    const TLegendGrid Side{1, 3};
    EXPECT_EQ(LegendItemAt(Box, true, Side, false, 3, 150, 15), 0);
    EXPECT_EQ(LegendItemAt(Box, true, Side, false, 3, 150, 45), 1);
    EXPECT_EQ(LegendItemAt(Box, true, Side, true, 3, 150, 15), 2);
    EXPECT_EQ(LegendItemAt(Box, true, Side, false, 3, 99, 15), -1);
    EXPECT_EQ(LegendItemAt(Box, true, Side, false, 3, 150, 71), -1);
    const TRect Top{0, 0, 300, 40}; // 3 columns of 100, 2 rows of 20
    const TLegendGrid Grid{3, 2};
    EXPECT_EQ(LegendItemAt(Top, false, Grid, false, 5, 150, 5), 1);
    EXPECT_EQ(LegendItemAt(Top, false, Grid, false, 5, 50, 30), 3);
    EXPECT_EQ(LegendItemAt(Top, false, Grid, false, 5, 250, 30), -1) << "past the last item";
    EXPECT_EQ(LegendItemAt(Top, false, TLegendGrid{}, false, 5, 50, 5), -1);
}

TEST(LegendLayout, RoomTakenFromTheChart)
{
    const TRect Chart{0, 0, 400, 300};
    const TRect Box{300, 20, 390, 80};
    TLegendShrink S;
    S.Alignment = laRight;
    // To the legend's left, then 3 percent of the narrower chart.
    EXPECT_EQ(ChartRectAfterLegend(Chart, Box, S), (TRect{0, 0, 291, 300}));
    S.ResizeChart = false;
    EXPECT_EQ(ChartRectAfterLegend(Chart, Box, S), (TRect{0, 0, 388, 300}));
    S.ResizeChart = true;
    S.Alignment = laTop;
    S.ShadowSize = 3;
    S.VertMargin = 5;
    EXPECT_EQ(ChartRectAfterLegend(Chart, Box, S), (TRect{0, 88, 400, 300}));
    S.Alignment = laBottom;
    S.CustomPosition = true;
    EXPECT_EQ(ChartRectAfterLegend(Chart, Box, S), (TRect{0, 0, 400, 295}));
    S.CustomPosition = false;
    S.Alignment = laLeft;
    S.HorizMargin = 7;
    EXPECT_EQ(ChartRectAfterLegend(Chart, Box, S), (TRect{397, 0, 400, 300}));
}

} // namespace LegendLayoutTest
