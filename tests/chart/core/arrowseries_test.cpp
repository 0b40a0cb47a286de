// Arrow series on a chart: outlined in 2-D and filled in 3-D with the pointer's sizes as the
// head, the extent of both ends on the axes, the refused head size and the gallery.
#include "chart/core/arrowseries.h"

#include "chart/core/chartaxis.h"
#include "chart/core/seriesmarks.h"
#include "tests/chart/core/seriestypeshost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SeriesTypesTest {

class ArrowSeries : public SeriesTypes {
protected:
    // The arrow's point is drawn in this colour, and the counted calls are picked out from the
    // rest of the drawing by it.
    static constexpr TColor Colour = static_cast<TColor>(0x2040B0);

    // With ByPen, a call counts when its pen has the colour (outlines); otherwise its brush must
    // have the colour and a style other than bsClear, so only filled shapes count.
    static int CountCalls(const std::vector<TRecordingDevice::TCall>& Calls,
                          const std::string& Name, bool ByPen)
    {
        int N = 0;
        for (const auto& C : Calls)
            if (C.Name == Name && (ByPen ? C.State.Pen.Color : C.State.Brush.Color) == Colour &&
                (ByPen || C.State.Brush.Style != bsClear))
                ++N;
        return N;
    }
};

TEST_F(ArrowSeries, AnOutlineIn2DAndFilledIn3D)
{
    TArrowSeries* S = Add<TArrowSeries>();
    S->Marks()->SetVisible(false);
    // The head's sizes start at 4 by 4.
    EXPECT_EQ(S->ArrowWidth(), 4);
    EXPECT_EQ(S->ArrowHeight(), 4);
    S->AddArrowPoint(0, 0, 10, 5, "", Colour);
    auto Calls = DrawCalls();
    // The shaft and the two sides of the head.
    EXPECT_EQ(CountCalls(Calls, "Polyline", true), 3);
    EXPECT_EQ(CountCalls(Calls, "PolyPolygon", false), 0);
    Panel->SetView3D(true);
    Calls = DrawCalls();
    // In 3-D the arrow becomes a single filled polygon call.
    EXPECT_EQ(CountCalls(Calls, "PolyPolygon", false), 1);
}

TEST_F(ArrowSeries, TheAxesReachBothEnds)
{
    TArrowSeries* S = Add<TArrowSeries>();
    // Both the start and the end X lists hold date-times.
    EXPECT_TRUE(S->XValues()->DateTime());
    EXPECT_TRUE(S->EndXValues()->DateTime());
    EXPECT_EQ(S->EndXValues()->Name(), "EndX");
    EXPECT_EQ(S->EndYValues()->Name(), "EndY");
    S->AddArrowPoint(5, 5, 20, -3);
    S->AddArrowPoint(2, 8, 1, 9);
    // The extents take in both ends: X runs from 1, the second arrow's end, to 20, the first
    // arrow's end, and Y runs from -3 to 9.
    EXPECT_EQ(S->HighestX(), 20);
    EXPECT_EQ(S->LowestX(), 1);
    EXPECT_EQ(S->HighestY(), 9);
    EXPECT_EQ(S->LowestY(), -3);
}

TEST_F(ArrowSeries, AHeadOfNoWidthIsRefused)
{
    TArrowSeries* S = Add<TArrowSeries>();
    try {
        S->SetArrowWidth(0);
        FAIL() << "no exception";
    } catch (const ChartException& E) {
        EXPECT_STREQ(E.what(), "Pointer size must be greater than zero");
    }
    // The refused width leaves the earlier 4 in place.
    EXPECT_EQ(S->ArrowWidth(), 4);
    S->SetArrowHeight(9);
    // The arrow's height is kept as the pointer's vertical size.
    EXPECT_EQ(S->Pointer()->VertSize(), 9);
}

TEST_F(ArrowSeries, TheGalleryOffersNoPointerStyles)
{
    TArrowSeries* S = Add<TArrowSeries>();
    std::vector<std::string> Styles;
    S->ListGalleryStyles([&](const std::string& Name) { Styles.push_back(Name); });
    EXPECT_EQ(Styles,
              (std::vector<std::string>{"Normal", "Colors", "Marks", "Hollow", "No Border"}));
    // The gallery preparation fills the series with 3 points, widens the head to 12 and sets the
    // series colour.
    S->PrepareForGallery(false);
    EXPECT_EQ(S->Count(), 3);
    EXPECT_EQ(S->ArrowWidth(), 12);
    EXPECT_EQ(S->SeriesColor(), static_cast<TColor>(0x808080));
}

} // namespace SeriesTypesTest
