// The points of a series: X kept ascending with Y, colour and label moving along, colours and
// labels stored only when needed, null points, deleting, clearing and exchanging, and the
// faults mended on indexes outside the points.
#include "chart/core/chartseries.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/seriespoints.h"
#include "chart/core/teepalette.h"
#include "platform/rtl/exceptions.h"
#include "tests/chart/core/seriestesthost.h"
#include "tests/support/thrown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using SeriesTest::PointsOf;
using SeriesTest::TRecordingSeries;
using TestSupport::MessageOfThrown;

TEST(SeriesPoints, AddValueGivesTheCountAsPosition)
{
    TRecordingSeries Vertical;
    // Each value is placed at the current count, so the positions come out 0, 1, 2.
    Vertical.AddValue(5);
    Vertical.AddValue(7);
    Vertical.AddValue(9);
    EXPECT_EQ(PointsOf(Vertical), (std::vector<std::pair<double, double>>{{0, 5}, {1, 7}, {2, 9}}));

    TRecordingSeries Horizontal;
    // Horizontal orientation swaps the roles: the value goes to X and the count to Y.
    Horizontal.SetHorizontalOrientation();
    Horizontal.AddValue(5);
    Horizontal.AddValue(7);
    EXPECT_EQ(PointsOf(Horizontal), (std::vector<std::pair<double, double>>{{5, 0}, {7, 1}}));
}

TEST(SeriesPoints, AddPointKeepsXAscendingWithItsYColourAndLabel)
{
    struct Case {
        std::vector<double> Xs;
        std::vector<double> SortedXs;
    };
    const std::vector<Case> Cases = {
        {{3, 1, 2}, {1, 2, 3}},
        {{1, 2, 3}, {1, 2, 3}},
        {{5, 5, 1}, {1, 5, 5}},
        {{-1, 10, 0, 4}, {-1, 0, 4, 10}},
    };
    for (const Case& C : Cases) {
        TRecordingSeries S;
        // Each point carries tags derived from its X: the label "L" followed by X, and the colour
        // 100 + X. Checking the tags at each sorted index shows that the label and colour moved
        // with the point. For example, X −1 gets "L-1" and colour 99.
        for (double X : C.Xs)
            S.AddPoint(X, X * 10, "L" + std::to_string(static_cast<int>(X)),
                       static_cast<TColor>(100 + static_cast<int>(X)));
        ASSERT_EQ(S.Count(), static_cast<int>(C.Xs.size()));
        for (int I = 0; I < S.Count(); ++I) {
            const double X = C.SortedXs[static_cast<std::size_t>(I)];
            EXPECT_EQ(S.XValues()->Value(I), X);
            EXPECT_EQ(S.YValues()->Value(I), X * 10);
            EXPECT_EQ(S.PointLabel(I), "L" + std::to_string(static_cast<int>(X)));
            EXPECT_EQ(S.GetPointColor(I), static_cast<TColor>(100 + static_cast<int>(X)));
        }
    }
}

TEST(SeriesPoints, EqualXGoesAfterTheExistingOnes)
{
    TRecordingSeries S;
    S.AddPoint(1, 10);
    S.AddPoint(1, 20);
    // The second point with X 1 lands after the first, and X 0 goes in front of both.
    S.AddPoint(0, 5);
    EXPECT_EQ(PointsOf(S), (std::vector<std::pair<double, double>>{{0, 5}, {1, 10}, {1, 20}}));
}

TEST(SeriesPoints, ColoursAreStoredOnlyOnceAPointHasItsOwn)
{
    TRecordingSeries S;
    S.SetSeriesColor(clGreen);
    S.AddY(1);
    S.AddY(2);
    EXPECT_EQ(S.PointColors(), nullptr);
    EXPECT_EQ(S.GetPointColor(1), clGreen);
    // The first own colour creates the list, filling the earlier points with clTeeSeriesColor,
    // which GetPointColor reads as the series colour (green).
    S.AddY(3, "", clRed);
    ASSERT_NE(S.PointColors(), nullptr);
    EXPECT_EQ(*S.PointColors(), (std::vector<TColor>{clTeeSeriesColor, clTeeSeriesColor, clRed}));
    EXPECT_EQ(S.GetPointColor(0), clGreen);
    EXPECT_EQ(S.GetPointColor(2), clRed);
}

TEST(SeriesPoints, LabelsAreStoredOnlyOnceAPointHasOne)
{
    TRecordingSeries S;
    S.AddY(1);
    S.AddY(2);
    EXPECT_TRUE(S.PointLabels().empty());
    // The first label creates the list at the full count; every add after that extends it, even an
    // unlabelled one.
    S.AddY(3, "three");
    EXPECT_EQ(S.PointLabels(), (std::vector<std::string>{"", "", "three"}));
    S.AddY(4);
    EXPECT_EQ(S.PointLabels().size(), 4u);
    EXPECT_EQ(S.PointLabel(3), "");
}

TEST(SeriesPoints, NullPointsKeepTheirColoursWhenColorEachPointGoesOff)
{
    TRecordingSeries S;
    S.SetColorEachPoint(true);
    S.AddY(1);
    S.AddNull("gap");
    S.AddY(3);
    EXPECT_TRUE(S.IsNull(1));
    EXPECT_FALSE(S.IsNull(0));
    // With ColorEachPoint, a point without its own colour takes the palette colour for its index.
    EXPECT_EQ(S.GetPointColor(0), DefaultPaletteColor(0));
    S.SetColorEachPoint(false);
    // Turning ColorEachPoint off keeps the colour list here, where a null point is present. Plain
    // has no null point and ends with no list at all, even though a red colour was given.
    ASSERT_NE(S.PointColors(), nullptr);
    EXPECT_TRUE(S.IsNull(1));

    TRecordingSeries Plain;
    Plain.SetColorEachPoint(true);
    Plain.AddY(1, "", clRed);
    Plain.SetColorEachPoint(false);
    EXPECT_EQ(Plain.PointColors(), nullptr);
}

TEST(SeriesPoints, AddPointRefusedByOnBeforeAddChangesNothing)
{
    TRecordingSeries S;
    int After = 0;
    S.OnAfterAdd = [&](TChartSeries*, int) { ++After; };
    S.OnBeforeAdd = [](TChartSeries*) { return false; };
    // A refused add returns −1, stores nothing and skips OnAfterAdd.
    EXPECT_EQ(S.AddPoint(1, 2, "x", clRed), -1);
    EXPECT_EQ(S.Count(), 0);
    EXPECT_EQ(After, 0);
    S.OnBeforeAdd = [](TChartSeries*) { return true; };
    EXPECT_EQ(S.AddPoint(1, 2), 0);
    EXPECT_EQ(After, 1);
}

TEST(SeriesPoints, DeletePointOutsideRaisesOutOfBoundsAndRemovesNothing)
{
    TRecordingSeries S;
    S.AddY(1, "a", clRed);
    S.AddY(2, "b");
    S.AddY(3, "c");
    for (int Index : {-1, 3, 100, -50}) {
        EXPECT_EQ(MessageOfThrown<ChartException>([&] { S.DeletePoint(Index); }),
                  "Series Delete: ValueIndex " + std::to_string(Index) + " out of bounds (0 to 2).")
            << Index;
        EXPECT_EQ(S.Count(), 3);
    }
    S.DeletePoint(2);
    EXPECT_EQ(PointsOf(S), (std::vector<std::pair<double, double>>{{0, 1}, {1, 2}}));
    // Deleting point 0 shifts the rest down: "b" becomes point 0, and the red colour goes with the
    // deleted point.
    S.DeletePoint(0);
    EXPECT_EQ(S.PointLabel(0), "b");
    EXPECT_EQ(S.GetPointColor(0), S.SeriesColor());
}

TEST(SeriesPoints, PointColourAndLabelOutsideRaiseTheListError)
{
    TRecordingSeries S;
    S.AddY(1);
    S.AddY(2);
    for (int Index : {-1, 2, 7}) {
        EXPECT_THROW(S.SetPointColor(Index, clRed), EListError) << Index;
        EXPECT_THROW(S.SetPointLabel(Index, "x"), EListError) << Index;
    }
    // The failed calls created no colour or label list.
    EXPECT_EQ(S.PointColors(), nullptr);
    EXPECT_TRUE(S.PointLabels().empty());
    S.SetPointLabel(1, "second");
    EXPECT_EQ(S.PointLabels(), (std::vector<std::string>{"", "second"}));
    S.SetPointLabel(1, "");
    EXPECT_EQ(S.PointLabel(1), "");
    // Giving a point the series colour itself does not create the list.
    S.SetPointColor(0, clTeeSeriesColor);
    EXPECT_EQ(S.PointColors(), nullptr);
    S.SetPointColor(0, clBlue);
    EXPECT_EQ(S.GetPointColor(0), clBlue);
}

TEST(SeriesPoints, ExchangeGrowsAShortLabelList)
{
    TRecordingSeries S;
    S.AddY(1);
    S.AddY(2);
    S.AddY(3);
    S.SetPointLabel(0, "first");
    // Only point 0 has a label, so the list holds one entry while there are three points.
    ASSERT_EQ(S.PointLabels().size(), 1u);
    S.ExchangePoints(0, 2);
    EXPECT_EQ(S.PointLabels(), (std::vector<std::string>{"", "", "first"}));
    // X values are exchanged along with Y, so the points read in reverse order.
    EXPECT_EQ(PointsOf(S), (std::vector<std::pair<double, double>>{{2, 3}, {1, 2}, {0, 1}}));
}

TEST(SeriesPoints, ClearEmptiesEverythingAndTellsOnce)
{
    TRecordingSeries S;
    int Cleared = 0;
    S.OnClearValues = [&](TChartSeries*) { ++Cleared; };
    S.AddY(1, "a", clRed);
    // Ensure(0) creates a position entry, so Clear can be seen emptying the marks' positions too.
    S.Marks()->Positions()->Ensure(0)->Custom = true;
    S.Clear();
    EXPECT_EQ(S.Count(), 0);
    EXPECT_EQ(S.PointColors(), nullptr);
    EXPECT_TRUE(S.PointLabels().empty());
    EXPECT_EQ(S.Marks()->Positions()->Count(), 0);
    // A single Clear calls OnClearValues exactly once.
    EXPECT_EQ(Cleared, 1);
}
