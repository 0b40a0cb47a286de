// Bubble series on a chart: the radius in axis units drawn in pixels, squared or not, the axes
// reaching every bubble's edge, the depth of 3-D bubbles and the legend symbol.
#include "chart/core/bubbleseries.h"

#include "chart/core/chartaxis.h"
#include "chart/core/seriesmarks.h"
#include "tests/chart/core/seriestypeshost.h"

#include <gtest/gtest.h>

#include <vector>

namespace SeriesTypesTest {

// The bubble tests' fixture: a bubble colour of its own and a helper that picks that colour's
// ellipses out of the recorded drawing calls.
class BubbleSeries : public SeriesTypes {
protected:
    // A distinct brush colour for the bubble under test, so its ellipse can be told apart from any
    // other ellipse the chart draws.
    static constexpr TColor Colour = static_cast<TColor>(0x40A0C0);

    // Returns the bounding boxes of the Ellipse calls whose brush is Colour, in call order.
    static std::vector<TRect> Bubbles(const std::vector<TRecordingDevice::TCall>& Calls)
    {
        std::vector<TRect> Result;
        for (const auto& C : Calls)
            if (C.Name == "Ellipse" && C.State.Brush.Color == Colour)
                Result.push_back(C.Shape.Box);
        return Result;
    }
};

TEST_F(BubbleSeries, TheDefaults)
{
    TBubbleSeries* S = Add<TBubbleSeries>();
    EXPECT_TRUE(S->Squared());
    EXPECT_TRUE(S->ColorEachPoint());
    EXPECT_EQ(S->Pointer()->Style(), psCircle);
    EXPECT_FALSE(S->Pointer()->InflateMargins());
    EXPECT_FALSE(S->Pointer()->SizeEditable());
    EXPECT_EQ(S->RadiusValues()->Name(), "Radius");
    EXPECT_EQ(S->NumSampleValues(), 8);
}

TEST_F(BubbleSeries, ARadiusOfTenUnitsSpanningFortyPixelsIsACircleOfForty)
{
    TBubbleSeries* S = Add<TBubbleSeries>();
    S->Marks()->SetVisible(false);
    // One point at X 5 and Y 50, with a radius of 10, painted in Colour.
    S->AddBubblePoint(5, 50, 10, "", Colour);
    Limits(Panel->BottomAxis(), 0, 10);
    Draw();
    // Ten units of the vertical axis span 40 pixels.
    Limits(Panel->LeftAxis(), 0, Panel->LeftAxis()->SizePixels() / 4.0);
    const auto Drawn = Bubbles(DrawCalls());
    ASSERT_EQ(S->YSpanToPixels(10), 40);
    ASSERT_EQ(Drawn.size(), 1u);
    // A radius of 40 pixels gives a box 80 pixels high and 80 wide.
    EXPECT_NEAR(Drawn[0].Height(), 80, 1);
    EXPECT_NEAR(Drawn[0].Width(), 80, 1);
    EXPECT_NEAR((Drawn[0].Left + Drawn[0].Right) / 2, S->CalcXPos(0), 1);
    // Not squared, the horizontal radius is ten units of the horizontal axis.
    S->SetSquared(false);
    const auto Wide = Bubbles(DrawCalls());
    ASSERT_EQ(Wide.size(), 1u);
    // Unsquared, the width is twice the horizontal axis' span of 10 units.
    EXPECT_NEAR(Wide[0].Width(), 2 * S->XSpanToPixels(10), 1);
    EXPECT_NEAR(Wide[0].Height(), 80, 1);
}

TEST_F(BubbleSeries, TheAxesReachEveryBubblesEdge)
{
    TBubbleSeries* S = Add<TBubbleSeries>();
    S->AddBubblePoint(1, 50, 10);
    S->AddBubblePoint(2, 20, 15);
    S->AddBubblePoint(3, 60, 1);
    // The Y range covers each bubble's radius: 60 + 1 = 61 at the top, and 20 − 15 = 5 at the
    // bottom.
    EXPECT_EQ(S->HighestY(), 61);
    EXPECT_EQ(S->LowestY(), 5);
    Draw();
    EXPECT_LE(Panel->LeftAxis()->Minimum(), 5);
    EXPECT_GE(Panel->LeftAxis()->Maximum(), 61);
}

TEST_F(BubbleSeries, SolidBubblesTakeTheirDepthFromTheLargestRadius)
{
    TBubbleSeries* S = Add<TBubbleSeries>();
    S->AddBubblePoint(1, 50, 10);
    S->AddBubblePoint(2, 20, 15);
    // The depth extends by the largest radius, 15, both in front and behind.
    EXPECT_EQ(S->HighestZ(), 15);
    EXPECT_EQ(S->LowestZ(), -15);
    S->Pointer()->SetDraw3D(false);
    // With 3-D drawing off, the highest Z is the series' depth position alone.
    EXPECT_EQ(S->HighestZ(), S->DepthPosition());
}

TEST_F(BubbleSeries, AssignCopiesSquared)
{
    TBubbleSeries* A = Add<TBubbleSeries>();
    A->SetSquared(false);
    TBubbleSeries* B = Add<TBubbleSeries>();
    B->Assign(A);
    EXPECT_FALSE(B->Squared());
}

} // namespace SeriesTypesTest
