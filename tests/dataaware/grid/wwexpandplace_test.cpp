// The expand button's arithmetic: rows the master moves for a detail running past its bottom,
// the lowest row for a detail with buttons of its own, and the error's text.
#include "dataaware/grid/wwexpandplace.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace wwexpand;

TEST(WwExpandPlace, TheMasterMovesByWholeRowsOnlyWhenTheDetailRunsOver)
{
    struct TCase {
        int Overflow, RowHeight;
        bool RowLines;
        int Rows;
    };
    const std::vector<TCase> Cases = {
        {0, 19, true, 0},                       // fits
        {-40, 19, true, 0},                     // fits with room
        {1, 19, true, 1},                       // one pixel over: a row
        {20, 19, true, 2},                      // a row with its line, and the pixel past it
        {19, 19, true, 1},  {19, 19, false, 2}, // without lines a row is its height
        {57, 19, false, 4}, {10, 0, false, 11}, // a row of no height counts as one pixel
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(RowsToScroll(C.Overflow, C.RowHeight, C.RowLines), C.Rows)
            << C.Overflow << " over rows of " << C.RowHeight;
    EXPECT_EQ(Overflow(100, 180, 200), 79);
    EXPECT_EQ(Overflow(10, 20, 200), -171);
}

TEST(WwExpandPlace, ANestedDetailOpensHighEnoughForItsOwn)
{
    // (200 - 100 - 17 - 20 - 3) div 20 + 1
    EXPECT_EQ(DesiredRowLimit(200, 100, 17, 20, 20), 4);
    EXPECT_EQ(DesiredRowLimit(200, 100, 17, 20, 0), 61);
}

TEST(WwExpandPlace, TheErrorNamesEveryNumberOnItsOwnLine)
{
    EXPECT_EQ(ExpandErrorText(-2, 0, 1, 3, 4),
              "Shift Amount: -2\rTrue Scroll Amount: 0\rOrigActiveRecord: 1\rDesiredRow: 3\r"
              "OrigDesiredRow: 4\r");
}

} // namespace
