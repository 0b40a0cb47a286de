// Histogram series on a chart: the step width, steps that touch, the separators of LinesPen,
// the fill on an inverted axis, the margins, the gallery styles and Assign.
#include "chart/core/histogramseries.h"

#include "chart/core/chartaxis.h"
#include "tests/chart/core/seriestypeshost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace SeriesTypesTest {

class HistogramSeries : public SeriesTypes {
protected:
    // Colours the series with Fill so that its steps can be picked out from the recorded
    // rectangles by brush colour.
    THistogramSeries* Histogram(std::initializer_list<double> Values)
    {
        auto* S = Add<THistogramSeries>();
        S->SetSeriesColor(Fill);
        for (double V : Values)
            S->Add(V);
        return S;
    }

    // Keeps the calls with the given name that the predicate accepts, for example rectangles of
    // one brush colour.
    static std::vector<TRecordingDevice::TCall>
    Only(const std::vector<TRecordingDevice::TCall>& Calls, const std::string& Name,
         bool (*Keep)(const TRecordingDevice::TCall&))
    {
        std::vector<TRecordingDevice::TCall> Result;
        for (const auto& C : Calls)
            if (C.Name == Name && Keep(C))
                Result.push_back(C);
        return Result;
    }

    static constexpr TColor Fill = static_cast<TColor>(0x3C8C28);
    static constexpr TColor Separator = static_cast<TColor>(0x0000C8);
};

TEST_F(HistogramSeries, TheDefaults)
{
    THistogramSeries* S = Add<THistogramSeries>();
    EXPECT_FALSE(S->LinesPen()->Visible());
    EXPECT_FALSE(S->ClipToVisibleByOrder());
    EXPECT_EQ(S->GetEditorClassName(), "THistogramSeriesEditor");
    std::vector<std::string> Styles;
    S->ListGalleryStyles([&](const std::string& Name) { Styles.push_back(Name); });
    // ApplyGalleryStyle below relies on this order: 1 is Hollow, 2 is No Border and 3 is Lines.
    EXPECT_EQ(Styles, (std::vector<std::string>{"Normal", "Hollow", "No Border", "Lines"}));
}

TEST_F(HistogramSeries, ThreePointsOnThreeHundredPixelsMakeStepsOfAHundred)
{
    THistogramSeries* S = Histogram({3, 5, 2});
    // Widen the panel until the axis spans 300 pixels.
    int Width = 400;
    // The axis length depends on the labels and margins, which depend on the panel width. Each try
    // widens the panel by the shortfall, up to six times, until the axis spans 300 pixels.
    for (int Try = 0; Try < 6 && Panel->BottomAxis()->SizePixels() != 300; ++Try) {
        Panel->SetBounds(0, 0, Width, 250);
        TRecordingDevice Device(Width, 250);
        TCanvas Canvas(&Device);
        Panel->Draw(&Canvas, TRect{0, 0, Width, 250});
        Width += 300 - Panel->BottomAxis()->SizePixels();
    }
    ASSERT_EQ(Panel->BottomAxis()->SizePixels(), 300);
    // 300 pixels over three points give 100 per step, so half a step is 50.
    EXPECT_EQ(S->HalfStep(), 50);
}

TEST_F(HistogramSeries, StepsTouchAndLinesPenSeparatesThem)
{
    THistogramSeries* S = Histogram({3, 5, 2});
    S->LinesPen()->SetVisible(true);
    S->LinesPen()->SetColor(Separator);
    const auto Calls = DrawCalls();
    const auto Steps = Only(Calls, "Rectangle", [](const TRecordingDevice::TCall& C) {
        return C.State.Brush.Color == Fill;
    });
    ASSERT_EQ(Steps.size(), 3u);
    for (std::size_t I = 1; I < Steps.size(); ++I)
        EXPECT_EQ(Steps[I].Points[0].X, Steps[I - 1].Points[1].X - 1) << I;
    const auto Lines = Only(Calls, "Polyline", [](const TRecordingDevice::TCall& C) {
        return C.State.Pen.Color == Separator;
    });
    // Three steps have two boundaries, and each boundary gets one separator.
    ASSERT_EQ(Lines.size(), 2u);
    // Each separator rises from the bottom at the left of the second step to the lower top.
    EXPECT_EQ(Lines[0].Points[0].X, Steps[1].Points[0].X);
    // The separator ends at the larger pixel Y, which on an upright axis is the top of the lower
    // of the two neighbouring steps.
    EXPECT_EQ(Lines[0].Points[1].Y, std::max(S->CalcYPos(0), S->CalcYPos(1)));
    EXPECT_EQ(Lines[1].Points[1].Y, std::max(S->CalcYPos(1), S->CalcYPos(2)));
}

// The steps stand on the axis' end, where an automatic axis puts the lowest value: that step still
// rises clear of the end, upright or hanging from an inverted axis (the sweep of every series
// type checks it in 3-D too).
TEST_F(HistogramSeries, TheLowestValuesStepHasAHeightOfItsOwn)
{
    for (const bool Inverted : {false, true}) {
        SCOPED_TRACE(Inverted ? "inverted" : "upright");
        // Removes the previous iteration's series, so that each orientation is drawn and measured
        // with a fresh series of its own.
        Panel->FreeAllSeries();
        Panel->LeftAxis()->SetInverted(Inverted);
        THistogramSeries* S = Histogram({3, 7, 5, 9, 4, 6, 2});
        const auto Steps = Only(DrawCalls(), "Rectangle", [](const TRecordingDevice::TCall& C) {
            return C.State.Brush.Color == Fill;
        });
        ASSERT_EQ(Steps.size(), 7u);
        for (std::size_t I = 0; I < Steps.size(); ++I)
            EXPECT_GE(std::abs(Steps[I].Points[1].Y - Steps[I].Points[0].Y), 2) << I;
        EXPECT_TRUE(Panel->LeftAxis()->AutomaticMinimum());
        // The automatic minimum lies below 2, which leaves the lowest step room to rise.
        EXPECT_LT(Panel->LeftAxis()->ScaleMinimum(), 2);
        (void)S;
    }
}

TEST_F(HistogramSeries, OnAnInvertedAxisTheStepsHangFromTheTop)
{
    THistogramSeries* S = Histogram({3, 5, 2});
    Panel->LeftAxis()->SetInverted(true);
    const auto Calls = DrawCalls();
    const auto Steps = Only(Calls, "Rectangle", [](const TRecordingDevice::TCall& C) {
        return C.State.Brush.Color == Fill;
    });
    ASSERT_EQ(Steps.size(), 3u);
    const int Start = Panel->LeftAxis()->StartPixel();
    for (int I = 0; I < 3; ++I) {
        // On an inverted axis each step spans from the axis' start pixel to one pixel past its
        // value's position.
        EXPECT_EQ(std::min(Steps[I].Points[0].Y, Steps[I].Points[1].Y), Start) << I;
        EXPECT_EQ(std::max(Steps[I].Points[0].Y, Steps[I].Points[1].Y), S->CalcYPos(I) + 1) << I;
    }
}

TEST_F(HistogramSeries, HollowAndBorderlessStepsDrawNoFillOrNoOutline)
{
    THistogramSeries* S = Histogram({3, 5, 2});
    // Hollow draws no rectangle in the fill colour, No Border hides the pen and Lines shows
    // LinesPen.
    S->ApplyGalleryStyle(1);
    auto Calls = DrawCalls();
    EXPECT_TRUE(Only(Calls, "Rectangle", [](const TRecordingDevice::TCall& C) {
                    return C.State.Brush.Color == Fill;
                }).empty());
    S->ApplyGalleryStyle(2);
    EXPECT_FALSE(S->Pen()->Visible());
    S->ApplyGalleryStyle(3);
    EXPECT_TRUE(S->LinesPen()->Visible());
}

TEST_F(HistogramSeries, TheMarginsMakeRoomForHalfAStepAndThePen)
{
    THistogramSeries* S = Histogram({3, 5, 2, 4});
    // Drawing computes HalfStep, which the margins below are compared with.
    Draw();
    S->Pen()->SetWidth(3);
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
    S->GetHorizMargins(Left, Right);
    EXPECT_EQ(Left, S->HalfStep());
    // The right margin is half a step plus the pen width of 3, the left is half a step only, and
    // the top makes room for the pen alone.
    EXPECT_EQ(Right, S->HalfStep() + 3);
    S->GetVertMargins(Top, Bottom);
    EXPECT_EQ(Top, 3);
    S->Pen()->SetVisible(false);
    S->GetHorizMargins(Left, Right);
    // With the pen hidden, its width no longer adds to the right margin.
    EXPECT_EQ(Right, S->HalfStep());
}

TEST_F(HistogramSeries, AssignCopiesThePensAndTheBrush)
{
    THistogramSeries* A = Histogram({1, 2});
    A->LinesPen()->SetVisible(true);
    A->LinesPen()->SetColor(Separator);
    A->Pen()->SetWidth(2);
    A->Brush()->SetStyle(bsCross);
    THistogramSeries* B = Add<THistogramSeries>();
    // B takes A's LinesPen visibility and colour, its pen width and its brush style.
    B->Assign(A);
    EXPECT_TRUE(B->LinesPen()->Visible());
    EXPECT_EQ(B->LinesPen()->Color(), Separator);
    EXPECT_EQ(B->Pen()->Width(), 2);
    EXPECT_EQ(B->Brush()->Style(), bsCross);
}

} // namespace SeriesTypesTest
