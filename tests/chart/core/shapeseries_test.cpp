// Shape series on a chart: the default ellipse, the three ways of reading the two points,
// nothing drawn outside the chart or with a third point, the falling line, text that would not
// show on its brush, the hit test, the gallery and Assign.
#include "chart/core/shapeseries.h"

#include "chart/core/chartaxis.h"
#include "tests/chart/core/seriestypeshost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace SeriesTypesTest {

class ShapeSeries : public SeriesTypes {
protected:
    // Filters the calls by name and brush colour, so only this series' shapes count and not the
    // panel's own drawing.
    static std::vector<TRecordingDevice::TCall>
    Named(const std::vector<TRecordingDevice::TCall>& Calls, const std::string& Name,
          TColor BrushColor)
    {
        std::vector<TRecordingDevice::TCall> Result;
        for (const auto& C : Calls)
            if (C.Name == Name && C.State.Brush.Color == BrushColor)
                Result.push_back(C);
        return Result;
    }
    // Used as the series colour so that Named picks out this series' calls.
    static constexpr TColor Marker = static_cast<TColor>(0x2080C0);
};

TEST_F(ShapeSeries, ANewShapeIsAWhiteEllipseBetweenTwoPoints)
{
    TChartShape* S = Add<TChartShape>();
    ASSERT_EQ(S->Count(), 2);
    EXPECT_EQ(S->X0(), 0);
    EXPECT_EQ(S->Y0(), 0);
    EXPECT_EQ(S->X1(), 100);
    EXPECT_EQ(S->Y1(), 100);
    EXPECT_EQ(S->Style(), chasCircle);
    EXPECT_EQ(S->SeriesColor(), clWhite);
    EXPECT_EQ(S->Brush()->Color(), clWhite);
    EXPECT_EQ(S->GetEditorClassName(), "TChartShapeEditor");
    // Exactly one white ellipse is drawn. Its left and right come from the X of points 0 and 1,
    // its top from point 1's Y, which is higher on the axis and so has the smaller pixel, and its
    // bottom from point 0's Y.
    const auto Ellipses = Named(DrawCalls(), "Ellipse", clWhite);
    ASSERT_EQ(Ellipses.size(), 1u);
    const TRect Box = Ellipses[0].Shape.Box;
    EXPECT_EQ(Box.Left, S->CalcXPos(0));
    EXPECT_EQ(Box.Right, S->CalcXPos(1));
    EXPECT_EQ(Box.Top, S->CalcYPos(1));
    EXPECT_EQ(Box.Bottom, S->CalcYPos(0));
}

TEST_F(ShapeSeries, PixelShapesIgnoreTheAxesAndAreNeverSolid)
{
    TChartShape* S = Add<TChartShape>();
    S->SetSeriesColor(Marker);
    S->SetXYStyle(xysPixels);
    S->SetX0(10);
    S->SetY0(10);
    S->SetX1(110);
    S->SetY1(60);
    EXPECT_FALSE(S->NeedsAxes());
    EXPECT_FALSE(S->UsesAxis(Panel->LeftAxis()));
    EXPECT_FALSE(S->UsesAxis(Panel->BottomAxis()));
    // Its pixels set no limits of the axes another series uses.
    auto* Other = Add<TChartShape>();
    Other->SetX0(2);
    Other->SetY0(3);
    Other->SetX1(4);
    Other->SetY1(5);
    Draw();
    EXPECT_EQ(Panel->BottomAxis()->Maximum(), 4);
    EXPECT_EQ(Panel->LeftAxis()->Maximum(), 5);
    // With Other inactive, the one Marker ellipse must match the given pixels exactly, flat and in
    // 3-D.
    Other->SetActive(false);
    for (bool Is3D : {false, true}) {
        Panel->SetView3D(Is3D);
        const auto Ellipses = Named(DrawCalls(), "Ellipse", Marker);
        ASSERT_EQ(Ellipses.size(), 1u) << Is3D;
        EXPECT_EQ(Ellipses[0].Shape.Box, (TRect{10, 10, 110, 60})) << Is3D;
    }
}

TEST_F(ShapeSeries, AxisOriginShapesTakeTheirSizeInPixels)
{
    TChartShape* S = Add<TChartShape>();
    S->SetSeriesColor(Marker);
    S->SetStyle(chasRectangle);
    // In this mode the first point is in axis values and the second gives the size in pixels, 50
    // wide and 20 high.
    S->SetXYStyle(xysAxisOrigin);
    S->SetX0(30);
    S->SetY0(70);
    S->SetX1(50);
    S->SetY1(20);
    Limits(Panel->BottomAxis(), 0, 100);
    Limits(Panel->LeftAxis(), 0, 100);
    const auto Boxes = Named(DrawCalls(), "Rectangle", Marker);
    ASSERT_EQ(Boxes.size(), 1u);
    const TRect Box = Boxes[0].Shape.Box;
    // The left and top come from axis values 30 and 70 on axes fixed at 0 to 100.
    EXPECT_EQ(Box.Left, S->CalcXPosValue(30));
    EXPECT_EQ(Box.Top, S->CalcYPosValue(70));
    // The 2-D rectangle takes its right and bottom edges in.
    EXPECT_EQ(Box.Width(), 51);
    EXPECT_EQ(Box.Height(), 21);
}

TEST_F(ShapeSeries, NothingIsDrawnOutsideTheChartOrWithAThirdPoint)
{
    TChartShape* S = Add<TChartShape>();
    S->SetSeriesColor(Marker);
    S->Text()->Add("note");
    Limits(Panel->BottomAxis(), 0, 100);
    Limits(Panel->LeftAxis(), 0, 100);
    // X from 300 to 400 lies wholly past the bottom axis's maximum of 100, so neither the ellipse
    // nor its text may appear.
    S->SetX0(300);
    S->SetX1(400);
    auto Calls = DrawCalls();
    EXPECT_TRUE(Named(Calls, "Ellipse", Marker).empty());
    EXPECT_TRUE(std::none_of(Calls.begin(), Calls.end(), [](const auto& C) {
        return C.Name == "TextOut" && C.Text == "note";
    }));
    S->SetX0(10);
    S->SetX1(90);
    EXPECT_EQ(Named(DrawCalls(), "Ellipse", Marker).size(), 1u);
    // A third point makes the count 3, and the shape then draws nothing at all.
    S->AddXY(50, 50);
    EXPECT_TRUE(Named(DrawCalls(), "Ellipse", Marker).empty());
}

TEST_F(ShapeSeries, AFallingLineKeepsItsDirection)
{
    TChartShape* S = Add<TChartShape>();
    S->SetStyle(chasLine);
    S->Pen()->SetColor(Marker);
    S->SetX0(100);
    S->SetY0(0);
    S->SetX1(0);
    S->SetY1(100);
    std::vector<TRecordingDevice::TCall> Lines;
    // The pen colour picks out this line's polyline apart from the axes and grid.
    for (const auto& C : DrawCalls())
        if (C.Name == "Polyline" && C.State.Pen.Color == Marker)
            Lines.push_back(C);
    ASSERT_EQ(Lines.size(), 1u);
    ASSERT_EQ(Lines[0].Points.size(), 2u);
    // The points keep the given order, (100, 0) first and then (0, 100).
    EXPECT_EQ(Lines[0].Points[0], (TPoint{S->CalcXPosValue(100), S->CalcYPosValue(0)}));
    EXPECT_EQ(Lines[0].Points[1], (TPoint{S->CalcXPosValue(0), S->CalcYPosValue(100)}));
    // Its hit test follows the same line.
    EXPECT_EQ(S->HitTestPoint(S->CalcXPosValue(100), S->CalcYPosValue(0)), 0);
    EXPECT_EQ(S->HitTestPoint(S->CalcXPosValue(0), S->CalcYPosValue(0)), -1);
}

TEST_F(ShapeSeries, TextInTheColourOfItsBrushTurnsWhiteOrBlack)
{
    struct Case {
        TColor Brush, Font, Drawn;
    };
    // A black or red font on a brush of its own colour is drawn in white or black instead. A black
    // font on a white brush already differs from its brush and stays black.
    const std::vector<Case> Cases = {
        {clBlack, clBlack, clWhite}, {clRed, clRed, clBlack}, {clWhite, clBlack, clBlack}};
    TChartShape* S = Add<TChartShape>();
    S->SetStyle(chasRectangle);
    S->Text()->Add("note");
    for (const Case& C : Cases) {
        S->SetSeriesColor(C.Brush);
        S->Font()->SetColor(C.Font);
        const auto Calls = DrawCalls();
        const auto Text = std::find_if(Calls.begin(), Calls.end(), [](const auto& Call) {
            return Call.Name == "TextOut" && Call.Text == "note";
        });
        ASSERT_NE(Text, Calls.end());
        EXPECT_EQ(Text->State.TextColor, C.Drawn) << C.Brush;
    }
}

TEST_F(ShapeSeries, TheHitTestFindsTheShapeOfEachStyle)
{
    TChartShape* S = Add<TChartShape>();
    // The shape spans 20 to 80 on axes fixed at 0 to 100. Value 50 is its centre and lies inside
    // every style; value 95 lies outside all of them.
    Limits(Panel->BottomAxis(), 0, 100);
    Limits(Panel->LeftAxis(), 0, 100);
    S->SetX0(20);
    S->SetY0(20);
    S->SetX1(80);
    S->SetY1(80);
    Draw();
    const int CX = S->CalcXPosValue(50);
    const int CY = S->CalcYPosValue(50);
    const int FarX = S->CalcXPosValue(95);
    // The loop steps through every integer from chasRectangle to chasInvertPyramid as a style.
    for (int Style = chasRectangle; Style <= chasInvertPyramid; ++Style) {
        S->SetStyle(static_cast<TChartShapeStyle>(Style));
        EXPECT_EQ(S->HitTestPoint(CX, CY), 0) << Style;
        EXPECT_EQ(S->HitTestPoint(FarX, CY), -1) << Style;
    }
}

TEST_F(ShapeSeries, GalleryStylesAndAssign)
{
    TChartShape* S = Add<TChartShape>();
    std::vector<std::string> Styles;
    S->ListGalleryStyles([&](const std::string& Name) { Styles.push_back(Name); });
    // Fifteen gallery entries. Entry 5 sets the inverted triangle style, and entry 14, "Hollow",
    // makes the shape transparent.
    ASSERT_EQ(Styles.size(), 15u);
    EXPECT_EQ(Styles[1], "Rectangle");
    EXPECT_EQ(Styles[14], "Hollow");
    S->ApplyGalleryStyle(5);
    EXPECT_EQ(S->Style(), chasInvertTriangle);
    S->ApplyGalleryStyle(14);
    EXPECT_TRUE(S->Transparent());
    S->SetAlignment(taLeftJustify);
    S->SetVertAlign(vaBottom);
    S->SetXYStyle(xysAxisOrigin);
    S->SetRoundRectangle(true);
    S->Text()->Add("abc");
    S->Gradient()->SetVisible(true);
    TChartShape* T = Add<TChartShape>();
    // Every property set on S above must come across to T through Assign, the text and gradient
    // included.
    T->Assign(S);
    EXPECT_EQ(T->Style(), chasInvertTriangle);
    EXPECT_TRUE(T->Transparent());
    EXPECT_EQ(T->Alignment(), taLeftJustify);
    EXPECT_EQ(T->VertAlign(), vaBottom);
    EXPECT_EQ(T->XYStyle(), xysAxisOrigin);
    EXPECT_TRUE(T->RoundRectangle());
    EXPECT_EQ(T->Text()->Text(), S->Text()->Text());
    EXPECT_TRUE(T->Gradient()->Visible());
}

} // namespace SeriesTypesTest
