/*
 * Checks the helpers behind the grid's vertical bar, with no window involved. The bar's range,
 * page and position come from the record count and the current record. When the dataset has no
 * record numbers, they come from BOF and EOF instead. The bar is then widened to a full thumb when
 * nothing could scroll. A scroll request travels the other way: a code and a position become a
 * move of the dataset, and a thumb position cut to 16 bits is made whole again.
 */
#include "dataaware/grid/wwgridvertbar.h"

#include "platform/ui/messages.h"

#include <gtest/gtest.h>

using namespace wwgridvertbar;

TEST(wwGridVertBar, ASequencedDatasetScrollsOverItsRecords)
{
    // For 1,000,000 records in 20 rows, the range runs from 1 to 1,000,000 + 20 - 1 = 1,000,019,
    // the page is the 20 rows, and the position is record number 1.
    EXPECT_EQ(SequencedBar(1000000, 20, 1, true, 0), (TBarValues{1, 1000019, 20, 1}));
    EXPECT_EQ(SequencedBar(1000000, 20, 500, true, 0).Pos, 500);
    EXPECT_EQ(SequencedBar(1000, 20, 7, false, 300).Pos, 300) << "inserting: the thumb stays";
}

TEST(wwGridVertBar, OtherDatasetsGetFivePositions)
{
    EXPECT_EQ(FivePositionBar(true, false), (TBarValues{0, 4, 0, 0})) << "top at BOF";
    EXPECT_EQ(FivePositionBar(false, true), (TBarValues{0, 4, 0, 4})) << "bottom at EOF";
    EXPECT_EQ(FivePositionBar(false, false), (TBarValues{0, 4, 0, 2})) << "middle otherwise";
    // At both BOF and EOF (an empty set), BOF wins and the thumb sits at the top.
    EXPECT_EQ(FivePositionBar(true, true).Pos, 0);
}

TEST(wwGridVertBar, ABarThatCannotScrollShowsAFullThumb)
{
    // With one record, or none, the page covers the whole range. With two records in 20 rows, the
    // range ends at 21 and leaves one step beyond the page.
    const TBarValues Full{1, 1001, 1000, 1};
    EXPECT_EQ(WithFullThumb(SequencedBar(1, 1, 1, true, 0)), Full) << "Max - Min below 2";
    EXPECT_EQ(WithFullThumb(SequencedBar(1, 20, 1, true, 0)), Full) << "one record, many rows";
    EXPECT_EQ(WithFullThumb(SequencedBar(0, 20, 0, true, 0)), Full) << "no record";
    const TBarValues Two = SequencedBar(2, 20, 1, true, 0);
    EXPECT_EQ(WithFullThumb(Two), Two) << "two records can scroll by one";
    EXPECT_EQ(WithFullThumb(FivePositionBar(false, false)), FivePositionBar(false, false));
}

TEST(wwGridVertBar, RequestsMoveTheDataset)
{
    struct TCase {
        unsigned Code;
        int Pos;
        bool Sequenced;
        TBarMove Move;
        int RecNo;
    };
    const TCase Cases[] = {
        {SB_LINEUP, 0, true, TBarMove::LineUp, 0},
        {SB_LINEDOWN, 0, false, TBarMove::LineDown, 0},
        {SB_PAGEUP, 0, true, TBarMove::PageUp, 0},
        {SB_PAGEDOWN, 0, false, TBarMove::PageDown, 0},
        {SB_TOP, 0, true, TBarMove::First, 0},
        {SB_BOTTOM, 0, false, TBarMove::Last, 0},
        {SB_THUMBTRACK, 50, true, TBarMove::None, 0},
        {SB_ENDSCROLL, 0, true, TBarMove::None, 0},
        {SB_THUMBPOSITION, 0, true, TBarMove::First, 0},
        {SB_THUMBPOSITION, 1, true, TBarMove::First, 0},
        {SB_THUMBPOSITION, 2, true, TBarMove::ToRecNo, 2},
        {SB_THUMBPOSITION, 99, true, TBarMove::ToRecNo, 99},
        {SB_THUMBPOSITION, 100, true, TBarMove::Last, 0},
        {SB_THUMBPOSITION, 119, true, TBarMove::Last, 0},
        {SB_THUMBPOSITION, 0, false, TBarMove::First, 0},
        {SB_THUMBPOSITION, 1, false, TBarMove::PageUp, 0},
        {SB_THUMBPOSITION, 2, false, TBarMove::None, 0},
        {SB_THUMBPOSITION, 3, false, TBarMove::PageDown, 0},
        {SB_THUMBPOSITION, 4, false, TBarMove::Last, 0},
    };
    for (const TCase& C : Cases) {
        // The last argument is the record count of 100. A sequenced thumb at 0 or 1 goes to the
        // first record, 2..99 go to that record number, and 100 or more go to the last. On the
        // five-position bar, 0 to 4 mean first, page up, stay, page down, and last.
        const TBarAction A = ActionOf(C.Code, C.Pos, C.Sequenced, 100);
        EXPECT_EQ(A.Move, C.Move) << C.Code << " at " << C.Pos;
        EXPECT_EQ(A.RecNo, C.RecNo) << C.Code << " at " << C.Pos;
    }
}

TEST(wwGridVertBar, TheThumbPositionKeepsItsHighBits)
{
    // The message carries only the low 16 bits: 500000 & 0xFFFF is 41248. When the tracked
    // position has the same low bits, it is used whole.
    EXPECT_EQ(ThumbPosition(500000 & 0xFFFF, 500000), 500000) << "a drag beyond 16 bits";
    EXPECT_EQ(ThumbPosition(300, 300), 300);
    // A tracked value whose low bits differ from the message's means no drag is under way, so the
    // message's 300 is kept.
    EXPECT_EQ(ThumbPosition(300, 5), 300) << "a request sent without a drag";
}
