// The page arithmetic of a chart: the points of a page, the page count and the stretched last
// page.
#include "chart/core/axispanel.h"
#include "chart/core/axispanelpaging.h"

#include <gtest/gtest.h>

namespace AxisPanelPagingTest {

struct TRangeCase {
    int PerPage, Page, Count, First, Last;
};

TEST(AxisPanelPaging, PageRangeKeepsToThePoints)
{
    // Each row is points per page, page asked, point count, then the first and last index wanted.
    // A page past the end gives the last page, so 3 of 94 gives 47..93. With 30 points at 47 a
    // page there is one page, 0..29, whatever page is asked.
    const TRangeCase Cases[] = {
        {47, 1, 50, 0, 46},
        {47, 2, 50, 47, 49},
        {47, 5, 50, 0, 46}, // past the end: a whole page
                            // back
        {47, 2, 94, 47, 93},
        {47, 3, 94, 47, 93},
        {47, 1, 30, 0, 29},
        {47, 2, 30, 0, 29},
        {1, 3, 3, 2, 2},
        {10, 1, 10, 0, 9},
        {10, 2, 10, 0, 9},
    };
    for (const TRangeCase& C : Cases) {
        TAxisPanelPaging Paging;
        Paging.SetMaxPointsPerPage(C.PerPage);
        // The second argument caps the page, as SetPage(99, 2) giving 2 shows below; 1000 lets
        // every page of the table through, so any keeping to the points seen here is PageRange's
        // own.
        Paging.SetPage(C.Page, 1000);
        int First = -1, Last = -1;
        Paging.PageRange(C.Count, First, Last);
        EXPECT_EQ(First, C.First) << C.PerPage << " " << C.Page << " " << C.Count;
        EXPECT_EQ(Last, C.Last) << C.PerPage << " " << C.Page << " " << C.Count;
    }
}

TEST(AxisPanelPaging, PagesAndClamping)
{
    TAxisPanelPaging Paging;
    EXPECT_EQ(Paging.PagesFor(50), 1); // no paging
    ASSERT_TRUE(Paging.SetMaxPointsPerPage(47));
    // Setting the same value again returns false, as no change.
    EXPECT_FALSE(Paging.SetMaxPointsPerPage(47));
    EXPECT_EQ(Paging.PagesFor(50), 2);
    EXPECT_EQ(Paging.PagesFor(47), 1);
    // Even no points count as one page.
    EXPECT_EQ(Paging.PagesFor(0), 1);
    // 2147483647 = 47 * 45691141 + 20, so the last 20 points need one more page; the count stays
    // right at the top of int.
    EXPECT_EQ(Paging.PagesFor(2147483647), 45691142);

    EXPECT_FALSE(Paging.SetPage(0, 2)); // 1 already
    EXPECT_TRUE(Paging.SetPage(99, 2));
    EXPECT_EQ(Paging.Page(), 2);
    EXPECT_FALSE(Paging.SetPage(99, 2));

    EXPECT_THROW(
        {
            try {
                Paging.SetMaxPointsPerPage(-1);
            } catch (const ChartException& E) {
                EXPECT_EQ(E.Message(), "MaxPointsPerPage must be >= 0");
                throw;
            }
        },
        ChartException);
    // The throwing setter leaves the earlier 47 in place.
    EXPECT_EQ(Paging.MaxPointsPerPage(), 47);
}

TEST(AxisPanelPaging, ShortLastPageStretchesOnlyWithoutScaleLastPage)
{
    TAxisPanelPaging Paging;
    Paging.SetMaxPointsPerPage(47);
    EXPECT_DOUBLE_EQ(Paging.PageLimit(47, 49, 47, 49, true), 47);
    EXPECT_DOUBLE_EQ(Paging.PageLimit(47, 49, 47, 49, false), 49);
    Paging.SetScaleLastPage(false);
    // Without ScaleLastPage the three points 47..49, spanning 2, are stretched to a full page of
    // 47: the limit lies 2 * 47 / 3 = 31.33 past 47.
    EXPECT_DOUBLE_EQ(Paging.PageLimit(47, 49, 47, 49, false), 47 + 2.0 * 47 / 3);
    EXPECT_DOUBLE_EQ(Paging.PageLimit(0, 46, 0, 46, false), 46); // a full page as it is
}

} // namespace AxisPanelPagingTest
