// Line, horizontal line, point and area series on a chart: the defaults of each type, the
// pointer's sizes, stairs and the scrolled line's entry, null gaps, stacking, the hit test and
// the pointer style chosen per point.
#include "chart/core/areaseries.h"
#include "chart/core/chartaxis.h"
#include "chart/core/horizlineseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pointseries.h"
#include "chart/core/seriesmarks.h"
#include "tests/chart/core/seriestypeshost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace SeriesTypesTest {

// Records the lines and pointers its drawing asks for.
class TSpyLine : public TLineSeries {
public:
    using TLineSeries::TLineSeries;
    // Records each point index that is asked for a pointer, then draws the pointer as usual.
    void PaintPointer(int X, int Y, int ValueIndex, TColor Color) override
    {
        Pointers.push_back(ValueIndex);
        TLineSeries::PaintPointer(X, Y, ValueIndex, Color);
    }
    std::vector<int> Pointers;
};

class LineSeries : public SeriesTypes {};

TEST_F(LineSeries, TheDefaultsOfEachType)
{
    TLineSeries* L = Add<TLineSeries>();
    EXPECT_TRUE(L->ShowsLine());
    EXPECT_FALSE(L->Pointer()->Visible());
    EXPECT_FALSE(L->SinglePointResult());
    EXPECT_TRUE(L->DrawOnePastEdge());
    EXPECT_EQ(L->GetEditorClassName(), "TCustomSeriesEditor");
    TPointSeries* P = Add<TPointSeries>();
    EXPECT_TRUE(P->Pointer()->Visible());
    EXPECT_FALSE(P->ShowsLine());
    EXPECT_FALSE(P->ClickableLine());
    EXPECT_EQ(P->Marks()->ArrowLength(), 0);
    EXPECT_EQ(P->GetEditorClassName(), "TSeriesPointerEditor");
    TAreaSeries* A = Add<TAreaSeries>();
    EXPECT_TRUE(A->DrawArea());
    EXPECT_FALSE(A->Pointer()->Visible());
    EXPECT_EQ(A->GetEditorClassName(), "TAreaSeriesEditor");
    THorizLineSeries* H = Add<THorizLineSeries>();
    // The horizontal line's main values are its X values, and its Y values are the ones kept in
    // ascending order.
    EXPECT_EQ(H->MainValues(), H->XValues());
    EXPECT_FALSE(H->ClipToVisibleByOrder());
    EXPECT_EQ(H->YValues()->Order(), loAscending);
}

TEST_F(LineSeries, PointerSizesBelowOneAreRefused)
{
    TPointSeries* P = Add<TPointSeries>();
    // Sizes of 0 or below throw and leave the default size of 4 in place.
    EXPECT_THROW(P->Pointer()->SetHorizSize(0), ChartException);
    EXPECT_THROW(P->Pointer()->SetVertSize(-2), ChartException);
    EXPECT_EQ(P->Pointer()->HorizSize(), 4);
    try {
        P->Pointer()->SetHorizSize(0);
    } catch (const ChartException& E) {
        EXPECT_STREQ(E.what(), "Pointer size must be greater than zero");
    }
    // With the default size of 4, the horizontal margin comes to 5.
    int A = 0, B = 0;
    P->Pointer()->HorizMargins(A, B);
    EXPECT_EQ(A, 5);
}

TEST_F(LineSeries, AScrolledLineEntersAtTheInterpolatedHeight)
{
    // Points sit at X 0 to 4. With the axis at 2.5 to 4, point 3 is the first inside, and with
    // point clipping off the line is drawn from the left edge.
    TLineSeries* L = Add<TLineSeries>();
    for (double Y : {10.0, 20.0, 40.0, 20.0, 30.0})
        L->AddXY(L->Count(), Y);
    Limits(Panel->BottomAxis(), 2.5, 4);
    Panel->SetClipPoints(false);
    const auto Calls = DrawCalls();
    EXPECT_EQ(L->FirstVisible(), 3);
    // The first segment runs from the left edge at the height between points 2 and 3.
    const int Edge = Panel->ChartRect().Left;
    const double EdgeX = L->XPixelToValue(Edge);
    // This is linear between point 2 (Y 40) and point 3 (Y 20), so at X 2.5 it gives 30.
    const int Expected = L->CalcYPosValue(40 + (20 - 40) * (EdgeX - 2));
    bool Found = false;
    for (const auto& C : Calls)
        if (C.Name == "Polyline" && C.Points.size() == 2 && C.Points[0].X == Edge &&
            C.Points[1].X == L->CalcXPos(3)) {
            Found = true;
            // One pixel of tolerance for rounding between pixels and values.
            EXPECT_NEAR(C.Points[0].Y, Expected, 1);
            EXPECT_EQ(C.Points[1].Y, L->CalcYPos(3));
        }
    EXPECT_TRUE(Found);
}

TEST_F(LineSeries, ANullPointBreaksTheLineButKeepsThePointerBefore)
{
    TSpyLine* L = Add<TSpyLine>();
    L->Pointer()->SetVisible(true);
    L->AddXY(0, 1);
    L->AddXY(1, 2);
    // The null point at index 2 breaks the line, while its neighbours 1 and 3 still get pointers.
    L->AddNullPoint(2, 3);
    L->AddXY(3, 2);
    L->AddXY(4, 1);
    Draw();
    // Sorted so that only which points got pointers is checked, not their order.
    std::sort(L->Pointers.begin(), L->Pointers.end());
    EXPECT_EQ(L->Pointers, (std::vector<int>{0, 1, 3, 4}));
}

TEST_F(LineSeries, StackedLinesSumTheirPositiveValues)
{
    TLineSeries* A = Add<TLineSeries>();
    TLineSeries* B = Add<TLineSeries>();
    A->AddXY(0, 2);
    A->AddXY(1, -1);
    B->AddXY(0, 3);
    B->AddXY(1, 4);
    // Setting stacking on A also sets it on B, as the next line checks.
    A->SetStacked(cssStack);
    EXPECT_EQ(B->Stacked(), cssStack);
    Draw();
    // B sits on A: 2 + 3 = 5 at X 0, while A's -1 at X 1 leaves B at 4.
    EXPECT_EQ(B->PointScreenY(0), B->CalcYPosValue(5));
    EXPECT_EQ(B->PointScreenY(1), B->CalcYPosValue(4)); // -1 is not added
    EXPECT_EQ(B->HighestY(), 5);
    A->SetStacked(cssStack100);
    Draw();
    EXPECT_EQ(A->HighestY(), 100);
    // At 100 percent, A is 2 of 2 + 3, so 40, and B tops out at 100.
    EXPECT_EQ(A->PointScreenY(0), A->CalcYPosValue(40));
    EXPECT_EQ(B->PointScreenY(0), B->CalcYPosValue(100));
}

TEST_F(LineSeries, HitsOnPointersAndOnTheLine)
{
    TPointSeries* P = Add<TPointSeries>();
    for (int i = 0; i < 8; ++i)
        P->AddXY(i, i % 3);
    std::vector<int> Clicked;
    P->OnClickPointer = [&](TCustomSeries*, int Index, int, int) { Clicked.push_back(Index); };
    Draw();
    // A point one pixel off point 5 still hits it and calls OnClickPointer once with that index.
    EXPECT_EQ(P->HitTestPoint(P->CalcXPos(5) + 1, P->CalcYPos(5) - 1), 5);
    EXPECT_EQ(Clicked, (std::vector<int>{5}));
    TLineSeries* L = Add<TLineSeries>();
    for (int i = 0; i < 8; ++i)
        L->AddXY(i, 10 + i);
    Draw();
    // The middle of the segment from point 5 to 6 hits index 5, the segment's first point, while
    // 30 pixels above it misses.
    const int X = (L->CalcXPos(5) + L->CalcXPos(6)) / 2;
    const int Y = (L->CalcYPos(5) + L->CalcYPos(6)) / 2;
    EXPECT_EQ(L->HitTestPoint(X, Y), 5);
    EXPECT_EQ(L->HitTestPoint(X, Y - 30), -1);
}

TEST_F(LineSeries, StairsAreHitOnTheirCorner)
{
    TLineSeries* L = Add<TLineSeries>();
    L->AddXY(0, 1);
    L->AddXY(1, 3);
    L->SetStairs(true);
    Draw();
    // Normal stairs: across at Y(1), then up at X(1).
    EXPECT_EQ(L->HitTestPoint((L->CalcXPos(0) + L->CalcXPos(1)) / 2, L->CalcYPos(0)), 0);
    // Inverted stairs rise first at X(0), so the middle of that rise hits point 0.
    L->SetInvertedStairs(true);
    Draw();
    EXPECT_EQ(L->HitTestPoint(L->CalcXPos(0), (L->CalcYPos(0) + L->CalcYPos(1)) / 2), 0);
}

TEST_F(LineSeries, OnGetPointerStyleChoosesPerPoint)
{
    TPointSeries* P = Add<TPointSeries>();
    for (int i = 0; i < 4; ++i)
        P->AddXY(i, i);
    std::vector<int> Asked;
    // Called once per point while drawing. Even indexes get stars, and the rest keep the pointer's
    // own style.
    P->OnGetPointerStyle = [&](TChartSeries*, int Index) {
        Asked.push_back(Index);
        return Index % 2 == 0 ? psStar : P->Pointer()->Style();
    };
    Draw();
    EXPECT_EQ(Asked.size(), 4u);
}

TEST_F(LineSeries, AreasStandOnTheirOrigin)
{
    TAreaSeries* A = Add<TAreaSeries>();
    A->AddXY(0, 5);
    A->AddXY(1, 8);
    // An origin of 2, below the values 5 and 8, lowers LowestY to it. An origin of 9, above them,
    // raises HighestY.
    A->SetUseYOrigin(true);
    A->SetYOrigin(2);
    EXPECT_EQ(A->LowestY(), 2);
    A->SetYOrigin(9);
    EXPECT_EQ(A->HighestY(), 9);
    Draw();
    // The area's base line stands at the origin's pixel.
    EXPECT_EQ(A->BaseLinePos(0), A->CalcYPosValue(9));
    // The stacked 100 multi-area sets the series' stacking to cssStack100.
    A->SetMultiArea(maStacked100);
    EXPECT_EQ(A->Stacked(), cssStack100);
    EXPECT_EQ(A->MultiArea(), maStacked100);
    // Inside the area between the points: point 0.
    A->SetUseYOrigin(false);
    A->SetMultiArea(maNone);
    Draw();
    EXPECT_EQ(A->HitTestPoint((A->CalcXPos(0) + A->CalcXPos(1)) / 2, A->BaseLinePos(0) - 3), 0);
}

TEST_F(LineSeries, AHorizontalLineDrawsEveryPoint)
{
    THorizLineSeries* H = Add<THorizLineSeries>();
    H->AddXY(5, 0);
    H->AddXY(-50, 1);
    H->AddXY(7, 2);
    Limits(Panel->BottomAxis(), 0, 10);
    Draw();
    // X -50 lies off the 0 to 10 axis, yet with no clipping by order all three points stay in the
    // visible range.
    EXPECT_EQ(H->FirstVisible(), 0);
    EXPECT_EQ(H->LastVisible(), 2);
}

} // namespace SeriesTypesTest
