// The gallery's sub-styles of each series type: their names in order and what applying one
// does, among them the second bar series a stacked style makes on a chart of one.
#include "chart/core/areaseries.h"
#include "chart/core/barseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/core/pointseries.h"
#include "chart/core/seriesmarks.h"
#include "tests/chart/core/seriestypeshost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SeriesTypesTest {

// Collects the style names in the order in which ListGalleryStyles reports them.
std::vector<std::string> StylesOf(TChartSeries* S)
{
    std::vector<std::string> Names;
    S->ListGalleryStyles([&](const std::string& Name) { Names.push_back(Name); });
    return Names;
}

// The SeriesTypes fixture under a test-suite name of its own.
class SeriesGallery : public SeriesTypes {};

TEST_F(SeriesGallery, TheNamesInOrder)
{
    EXPECT_EQ(StylesOf(Add<TBarSeries>()),
              (std::vector<std::string>{"Normal", "Colors", "Pyramid", "Ellipse", "Inv. Pyramid",
                                        "Stack", "Stack 100%", "Sides", "Side All"}));
    EXPECT_EQ(StylesOf(Add<TLineSeries>()).size(), 8u);
    EXPECT_EQ(StylesOf(Add<TAreaSeries>()).back(), "Points");
    EXPECT_EQ(StylesOf(Add<TPointSeries>()).size(), 12u);
    EXPECT_EQ(StylesOf(Add<TPieSeries>()).back(), "No Border");
}

TEST_F(SeriesGallery, AStackedBarStyleOnAChartOfOneMakesASecondSeries)
{
    TBarSeries* S = Add<TBarSeries>();
    // Index 5 is "Stack" in the list above. On a chart with one bar series it adds a second bar
    // series; both are stacked and hold two points each, and the first one's marks are hidden.
    S->ApplyGalleryStyle(5);
    ASSERT_EQ(Panel->SeriesCount(), 2);
    auto* Second = dynamic_cast<TBarSeries*>(Panel->Series(1));
    ASSERT_NE(Second, nullptr);
    EXPECT_EQ(S->Count(), 2);
    EXPECT_EQ(Second->Count(), 2);
    EXPECT_FALSE(S->Marks()->Visible());
    EXPECT_EQ(S->MultiBar(), TMultiBar::mbStacked);
    EXPECT_EQ(Second->MultiBar(), TMultiBar::mbStacked);
    // Index 8, "Side All", changes the second series that already exists instead of adding a
    // third.
    S->ApplyGalleryStyle(8);
    EXPECT_EQ(Panel->SeriesCount(), 2);
    EXPECT_EQ(Second->MultiBar(), TMultiBar::mbSideAll);
    // Index 2 is "Pyramid".
    S->ApplyGalleryStyle(2);
    EXPECT_EQ(S->BarStyle(), bsPyramid);
}

TEST_F(SeriesGallery, LineAreaPointAndPieStyles)
{
    TLineSeries* L = Add<TLineSeries>();
    // Each series type numbers its styles in its own list, so the same index means different
    // things for different types.
    L->ApplyGalleryStyle(3);
    EXPECT_EQ(L->LineHeight(), 5);
    L->ApplyGalleryStyle(2);
    EXPECT_TRUE(L->Pointer()->Visible());
    TAreaSeries* A = Add<TAreaSeries>();
    A->ApplyGalleryStyle(7);
    EXPECT_EQ(A->MultiArea(), maStacked100);
    TPointSeries* P = Add<TPointSeries>();
    P->ApplyGalleryStyle(8);
    EXPECT_EQ(P->Pointer()->Style(), psCircle);
    EXPECT_EQ(P->Pointer()->HorizSize(), 8);
    TPieSeries* Pie = Add<TPieSeries>();
    // Pie style 4 gives the pie two slices, the second labelled "B". Style 2 explodes slice 1 by
    // 30, and style 5 makes a half pie of 180 degrees.
    Pie->ApplyGalleryStyle(4);
    ASSERT_EQ(Pie->Count(), 2);
    EXPECT_EQ(Pie->PointLabel(1), "B");
    Pie->ApplyGalleryStyle(2);
    EXPECT_EQ(Pie->ExplodedSlices()->Get(1), 30);
    Pie->ApplyGalleryStyle(5);
    EXPECT_EQ(Pie->AngleSize(), 180);
}

} // namespace SeriesTypesTest
