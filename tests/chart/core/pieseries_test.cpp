// Pie series on a chart: the statistics window's two slices, label-and-percent marks, the
// other slice, exploded slices (and ExplodeBiggest on an empty pie), the 3-D view the pie takes
// and gives back, rotation, circled pies and the slice under the mouse.
#include "chart/core/barseries.h"
#include "chart/core/chart.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teecanvas3d.h"
#include "chart/core/teemath.h"
#include "chart/core/view3doptions.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"
#include "tests/chart/core/seriestypeshost.h"
#include "tests/support/growth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

namespace SeriesTypesTest {

class PieSeries : public SeriesTypes {
protected:
    TPieSeries* Pie(std::initializer_list<double> Values)
    {
        auto* P = Add<TPieSeries>();
        for (double V : Values)
            P->AddSlice(V);
        return P;
    }
};

TEST_F(PieSeries, TheDefaults)
{
    TPieSeries* P = Add<TPieSeries>();
    EXPECT_EQ(P->AngleSize(), 360);
    EXPECT_TRUE(P->ColorEachPoint());
    EXPECT_FALSE(P->HasSeriesColor());
    EXPECT_TRUE(P->Marks()->Visible());
    EXPECT_EQ(P->Marks()->ArrowLength(), 8);
    EXPECT_EQ(P->Shadow()->Color(), static_cast<TColor>(0xA0A0A0));
    EXPECT_EQ(P->YValues()->Name(), "Pie");
    EXPECT_EQ(P->XValues()->Name(), "");
    EXPECT_EQ(P->OtherSlice()->Text(), "Other");
    EXPECT_FALSE(P->NeedsAxes());
    EXPECT_EQ(P->GetEditorClassName(), "TPieSeriesEditor");
}

TEST_F(PieSeries, TwentyFiveSeventyFiveWithLabelAndPercentMarks)
{
    TPieSeries* P = Add<TPieSeries>();
    P->Clear();
    EXPECT_EQ(P->AddSlice(25, "Normal E-mail", 0x00FF00), 0);
    EXPECT_EQ(P->AddSlice(75, "Spam Deleted", 0x0000FF), 1);
    P->Marks()->SetStyle(smsLabelPercent);
    P->SetPercentFormat("##0 %");
    Draw();
    EXPECT_EQ(P->GetMarkText(0), "Normal E-mail 25 %");
    EXPECT_EQ(P->GetMarkText(1), "Spam Deleted 75 %");
    ASSERT_EQ(P->Angles().size(), 2u);
    EXPECT_DOUBLE_EQ(P->Angles()[0].EndAngle, std::numbers::pi / 2);
    // The upper right quarter is slice 0, the rest slice 1.
    const int D = P->RadiusX() / 2;
    EXPECT_EQ(P->HitTestPoint(P->CenterX() + D, P->CenterY() - D / 2), 0);
    EXPECT_EQ(P->HitTestPoint(P->CenterX() - D, P->CenterY() + D / 2), 1);
    EXPECT_EQ(P->HitTestPoint(P->CenterX() + 3 * P->RadiusX(), P->CenterY()), -1);
    EXPECT_EQ(P->GetPointColor(0), 0x00FF00);
}

TEST_F(PieSeries, SmallSlicesGoIntoTheOtherSlice)
{
    TPieSeries* P = Pie({50, 45, 3, 2});
    P->Marks()->SetStyle(smsPercent);
    P->SetPercentFormat("##0 %");
    P->OtherSlice()->SetStyle(poBelowPercent);
    P->OtherSlice()->SetValue(10);
    Draw();
    ASSERT_EQ(P->Count(), 5);
    EXPECT_EQ(P->PointLabel(4), "Other");
    EXPECT_EQ(P->YValues()->Value(4), 5);
    EXPECT_EQ(P->GetPointCount(), 3);
    EXPECT_EQ(P->LegendItemToPoint(2), 4);
    EXPECT_EQ(P->GetMarkText(0), "50 %");
    EXPECT_EQ(P->GetMarkText(1), "45 %");
    // Drawn again, the other slice is made once.
    Draw();
    EXPECT_EQ(P->Count(), 5);
}

TEST_F(PieSeries, ExplodeBiggestMovesTheFirstMaximum)
{
    TPieSeries* P = Pie({1, 5, 5});
    const TRect Whole = [&] {
        TPieSeries* Plain = P;
        Draw();
        return Plain->EllipseRect();
    }();
    P->SetExplodeBiggest(30);
    EXPECT_EQ(P->ExplodedSlices()->Get(1), 30);
    EXPECT_EQ(P->ExplodedSlices()->Get(2), 0);
    Draw();
    EXPECT_NE(P->SliceOffset(1).X, 0);
    EXPECT_EQ(P->SliceOffset(2).X, 0);
    EXPECT_LT(P->EllipseRect().Right - P->EllipseRect().Left, Whole.Right - Whole.Left);
}

TEST_F(PieSeries, ExplodeBiggestOnAnEmptyPieTouchesNoSlice)
{
    TPieSeries* P = Add<TPieSeries>();
    P->SetExplodeBiggest(30);
    EXPECT_EQ(P->ExplodeBiggest(), 30);
    EXPECT_EQ(P->ExplodedSlices()->Count(), 0);
    Draw();
    P->AddSlice(4);
    P->AddSlice(9);
    Draw();
    EXPECT_EQ(P->ExplodedSlices()->Get(1), 30);
}

TEST_F(PieSeries, ThePieTakesTheViewAndGivesItBack)
{
    Panel->View3DOptions()->SetElevation(345);
    Panel->View3DOptions()->SetOrthogonal(true);
    TPieSeries* P = Pie({1, 2});
    EXPECT_TRUE(P->HasSavedView3D());
    EXPECT_EQ(Panel->View3DOptions()->Elevation(), 315);
    EXPECT_FALSE(Panel->View3DOptions()->Orthogonal());
    P->SetActive(false);
    EXPECT_EQ(Panel->View3DOptions()->Elevation(), 345);
    EXPECT_TRUE(Panel->View3DOptions()->Orthogonal());
    P->SetActive(true);
    EXPECT_EQ(Panel->View3DOptions()->Elevation(), 315);
    delete P;
    EXPECT_EQ(Panel->View3DOptions()->Elevation(), 345);
}

TEST_F(PieSeries, RotationIsKeptBelow360)
{
    TPieSeries* P = Add<TPieSeries>();
    P->SetRotationAngle(450);
    EXPECT_EQ(P->RotationAngle(), 90);
    P->SetRotationAngle(-30);
    EXPECT_EQ(P->RotationAngle(), -30);
}

TEST_F(PieSeries, ACircledPieIsRound)
{
    TPieSeries* P = Pie({1, 2, 3});
    P->Marks()->SetVisible(false);
    P->SetCircled(true);
    Draw();
    EXPECT_EQ(P->RadiusX(), P->RadiusY());
}

TEST_F(PieSeries, OnePointDrawsTheWholeEllipse)
{
    TPieSeries* P = Pie({7});
    const auto Calls = DrawCalls();
    EXPECT_DOUBLE_EQ(P->Angles()[0].EndAngle, 2 * std::numbers::pi);
    bool Drawn = false;
    for (const auto& C : Calls)
        Drawn = Drawn || C.Line.rfind("Pie ", 0) == 0;
    EXPECT_TRUE(Drawn);
}

// Nothing to share out: no slice, no mark and nothing under the mouse, in 2-D and 3-D alike.
TEST_F(PieSeries, AnEmptyPieShowsNoSlice)
{
    TPieSeries* P = Add<TPieSeries>();
    P->AddSlice(0, "Normal E-mail", 0x00FF00);
    P->AddSlice(0, "Spam Deleted", 0x0000FF);
    for (const bool View3D : {false, true}) {
        SCOPED_TRACE(View3D ? "3-D" : "2-D");
        Panel->SetView3D(View3D);
        const auto Calls = DrawCalls();
        for (const auto& C : Calls) {
            EXPECT_NE(C.State.Brush.Color, 0x00FF00) << C.Line;
            EXPECT_NE(C.State.Brush.Color, 0x0000FF) << C.Line;
            EXPECT_EQ(C.Line.find("Normal E-mail"), std::string::npos) << C.Line;
        }
        EXPECT_EQ(P->HitTestPoint(P->CenterX() + P->RadiusX() / 2, P->CenterY()), -1);
    }
}

TEST_F(PieSeries, HalfPiesAndClearedPies)
{
    TPieSeries* P = Pie({1, 1});
    P->SetAngleSize(180);
    Draw();
    EXPECT_DOUBLE_EQ(P->Angles()[1].EndAngle, std::numbers::pi);
    P->Clear();
    P->AddSlice(3, "Normal E-mail", 0x00FF00);
    P->AddSlice(1, "Spam Deleted", 0x0000FF);
    Draw();
    EXPECT_EQ(P->Angles().size(), 2u);
    EXPECT_DOUBLE_EQ(P->Angles()[0].EndAngle, 0.75 * std::numbers::pi);
}

// A 3-D pie seen from above (the pie's own view, the gallery's, and other elevations between 270
// and 360, turned or not) reads as a disc lying flat: down the column through its middle the
// face comes first and its darker wall hangs below it, none of the wall above the face.
TEST_F(PieSeries, APieSeenFromAboveShowsItsWallBelowItsFace)
{
    const struct {
        const char* Name;
        int Rotation, Elevation;
    } Views[] = {
        {"the pie's own view", 360, 315},
        {"the gallery's view", 0, 305},
        {"steep", 360, 280},
        {"shallow", 360, 345},
        {"turned", 330, 320},
    };
    const TColor Face = clRed, Wall = RGB(255 - 32, 0, 0);
    for (const auto& V : Views) {
        SCOPED_TRACE(V.Name);
        Panel = std::make_unique<TTestAxisPanel>();
        Panel->SetBounds(0, 0, 200, 160);
        Panel->SetBufferedDrawing(false);
        Panel->SetView3D(true);
        Panel->SetChart3DPercent(75);
        TPieSeries* P = Add<TPieSeries>();
        P->AddSlice(1, "", Face);
        P->Marks()->SetVisible(false);
        Panel->View3DOptions()->SetRotation(V.Rotation);
        Panel->View3DOptions()->SetElevation(V.Elevation);
        TRasterDevice Raster(200, 160, clWhite);
        TCanvas Screen(&Raster);
        Panel->Draw(&Screen, TRect{0, 0, 200, 160});
        TTeeCanvas3D* C = Panel->ChartCanvas();
        const int X = (C->ProjectPoint(P->CenterX(), P->CenterY(), P->StartZ()).X +
                       C->ProjectPoint(P->CenterX(), P->CenterY(), P->EndZ()).X) /
                      2;
        int FirstFace = -1, LastFace = -1, FirstWall = -1, LastWall = -1;
        for (int Y = 0; Y < 160; ++Y) {
            const TColor Pixel = Raster.Pixel(X, Y);
            if (Pixel == Face) {
                FirstFace = FirstFace < 0 ? Y : FirstFace;
                LastFace = Y;
            } else if (Pixel == Wall) {
                FirstWall = FirstWall < 0 ? Y : FirstWall;
                LastWall = Y;
            }
        }
        ASSERT_GE(FirstFace, 0);
        ASSERT_GE(FirstWall, 0) << "no wall in column " << X;
        EXPECT_GT(FirstWall, LastFace) << "the wall shows above the face's lower edge";
        EXPECT_GE(LastWall - FirstWall, 3) << "the wall under the face is too thin";
    }
}

// In a 3-D pie the slice under the mouse is the one whose face is there, in the pie's own view
// and in the oblique one: every point well inside a face in its slice's colour finds that slice.
TEST_F(PieSeries, AClickOnTheFaceOfA3DPieFindsItsSlice)
{
    const TColor Colors[] = {clRed, clLime, clBlue};
    for (const bool Oblique : {false, true}) {
        SCOPED_TRACE(Oblique ? "oblique" : "the pie's own view");
        Panel = std::make_unique<TTestAxisPanel>();
        Panel->SetBounds(0, 0, 300, 200);
        Panel->SetBufferedDrawing(false);
        Panel->SetView3D(true);
        Panel->SetChart3DPercent(75);
        TPieSeries* P = Add<TPieSeries>();
        for (const TColor Color : Colors)
            P->AddSlice(1, "", Color);
        P->Marks()->SetVisible(false);
        Panel->View3DOptions()->SetOrthogonal(Oblique);
        TRasterDevice Raster(300, 200, clWhite);
        TCanvas Screen(&Raster);
        Panel->Draw(&Screen, TRect{0, 0, 300, 200});
        int Tried = 0;
        for (int Y = 3; Y < 197; Y += 4)
            for (int X = 3; X < 297; X += 4) {
                const TColor Pixel = Raster.Pixel(X, Y);
                const auto Slice = std::find(std::begin(Colors), std::end(Colors), Pixel);
                if (Slice == std::end(Colors))
                    continue;
                bool Inside = true; // a few pixels clear of the slice's edges
                for (int DY = -3; DY <= 3; ++DY)
                    for (int DX = -3; DX <= 3; ++DX)
                        Inside = Inside && Raster.Pixel(X + DX, Y + DY) == Pixel;
                if (!Inside)
                    continue;
                ++Tried;
                EXPECT_EQ(P->HitTestPoint(X, Y), Slice - std::begin(Colors)) << X << "," << Y;
            }
        EXPECT_GT(Tried, 100);
    }
}

// An exploded 3-D pie with an "Other" slice, in the pie's own view and in views the user turned
// it to: every slice's face shows its own colour everywhere inside it, no wall of a slice
// painted over another.
TEST_F(PieSeries, NoWallOfAnExplodedPieShowsOverTheFrontOfASlice)
{
    const struct {
        const char* Name;
        std::function<void(TView3DOptions*)> Turn;
    } Views[] = {
        {"the pie's own view", [](TView3DOptions*) {}},
        {"oblique", [](TView3DOptions* V) { V->SetOrthogonal(true); }},
        {"turned with perspective",
         [](TView3DOptions* V) {
             V->SetRotation(330);
             V->SetElevation(340);
             V->SetPerspective(40);
         }},
    };
    for (const auto& V : Views) {
        SCOPED_TRACE(V.Name);
        Panel = std::make_unique<TTestAxisPanel>();
        Panel->SetBounds(0, 0, 400, 250);
        Panel->SetBufferedDrawing(false);
        Panel->SetView3D(true);
        Panel->SetChart3DPercent(75);
        TPieSeries* P = Pie({50, 45, 3, 2, 20, 30});
        P->Marks()->SetVisible(false);
        P->SetExplodeBiggest(20);
        P->OtherSlice()->SetStyle(poBelowPercent);
        P->OtherSlice()->SetValue(5);
        V.Turn(Panel->View3DOptions());
        TRasterDevice Raster(400, 250, clWhite);
        TCanvas Screen(&Raster);
        Panel->Draw(&Screen, TRect{0, 0, 400, 250});
        ASSERT_EQ(P->Count(), 7); // the other slice holds 3 and 2
        TTeeCanvas3D* C = Panel->ChartCanvas();
        for (int I = 0; I < P->Count(); ++I) {
            const TPieAngle& A = P->Angles()[static_cast<std::size_t>(I)];
            if (A.EndAngle - A.StartAngle <= 0)
                continue; // grouped into the other slice
            const TPoint D = P->SliceOffset(I);
            for (const double Along : {0.3, 0.5, 0.7})
                for (const double Out : {0.5, 0.7, 0.9}) {
                    const double Angle = A.StartAngle + Along * (A.EndAngle - A.StartAngle);
                    const TPoint At = C->ProjectPoint(
                        P->CenterX() + D.X + TeeRound(Out * P->RadiusX() * std::cos(Angle)),
                        P->CenterY() - D.Y - TeeRound(Out * P->RadiusY() * std::sin(Angle)),
                        P->FaceZ());
                    if (Out * (A.EndAngle - A.StartAngle) * std::min(P->RadiusX(), P->RadiusY()) *
                            std::min(Along, 1 - Along) <
                        4)
                        continue; // too close to the slice's edges
                    EXPECT_EQ(Raster.Pixel(At.X, At.Y), P->GetPointColor(I))
                        << "slice " << I << " at " << At.X << "," << At.Y;
                }
        }
    }
}

// Two slices side by side in an exploded 3-D pie: just either side of the edge they share,
// each face shows its own colour; the wall of the one drawn later does not cover the other's
// face. The slices of 1, 5, 5, 3 stand as far from the far side, and a small slice beside a
// large one that reaches the front is drawn after it by their middles.
TEST_F(PieSeries, NoWallCoversTheNeighbourAlongTheEdgeTheyShare)
{
    const struct {
        std::initializer_list<double> Values;
        int Exploded;
    } Pies[] = {{{1, 5, 5, 3}, 1}, {{4, 12, 13, 4, 3}, 1}};
    const struct {
        const char* Name;
        std::function<void(TView3DOptions*)> Turn;
    } Views[] = {{"the pie's own view", [](TView3DOptions*) {}},
                 {"oblique", [](TView3DOptions* V) { V->SetOrthogonal(true); }},
                 {"turned", [](TView3DOptions* V) {
                      V->SetRotation(330);
                      V->SetElevation(340);
                  }}};
    for (const auto& Case : Pies)
        for (const auto& V : Views) {
            SCOPED_TRACE(testing::Message() << V.Name << ", " << Case.Values.size() << " slices");
            Panel = std::make_unique<TTestAxisPanel>();
            Panel->SetBounds(0, 0, 400, 250);
            Panel->SetBufferedDrawing(false);
            Panel->SetView3D(true);
            Panel->SetChart3DPercent(40);
            TPieSeries* P = Pie(Case.Values);
            P->Marks()->SetVisible(false);
            P->ExplodedSlices()->Put(Case.Exploded, 30);
            V.Turn(Panel->View3DOptions());
            TRasterDevice Raster(400, 250, clWhite);
            TCanvas Screen(&Raster);
            Panel->Draw(&Screen, TRect{0, 0, 400, 250});
            TTeeCanvas3D* C = Panel->ChartCanvas();
            const int N = P->Count();
            for (int I = 0; I < N; ++I) {
                const int J = (I + 1) % N;
                if (I == Case.Exploded || J == Case.Exploded)
                    continue; // no shared edge
                const double Edge = P->Angles()[static_cast<std::size_t>(I)].EndAngle;
                for (const double Out : {0.35, 0.6, 0.85}) {
                    const double Step = 3.0 / (Out * std::min(P->RadiusX(), P->RadiusY()));
                    for (const auto& [Slice, Angle] :
                         {std::pair{I, Edge - Step}, {J, Edge + Step}}) {
                        const TPoint At = C->ProjectPoint(
                            P->CenterX() + TeeRound(Out * P->RadiusX() * std::cos(Angle)),
                            P->CenterY() - TeeRound(Out * P->RadiusY() * std::sin(Angle)),
                            P->FaceZ());
                        EXPECT_EQ(Raster.Pixel(At.X, At.Y), P->GetPointColor(Slice))
                            << "slice " << Slice << " beside slice " << (Slice == I ? J : I)
                            << " at " << At.X << "," << At.Y;
                    }
                }
            }
        }
}

// A flat pie keeps everything it paints, its moved slice and its shadow too, inside the chart
// rectangle: nothing is cut at the panel's edges.
TEST_F(PieSeries, AFlatPieKeepsItsMovedSliceAndItsShadowInsideTheChart)
{
    const struct {
        const char* Name;
        std::function<void(TPieSeries*)> Setup;
    } Cases[] = {
        {"exploded upward", [](TPieSeries* P) { P->SetExplodeBiggest(30); }},
        {"exploded sideways",
         [](TPieSeries* P) {
             P->SetRotationAngle(90);
             P->SetExplodeBiggest(40);
         }},
        {"shadow down right",
         [](TPieSeries* P) {
             P->Shadow()->SetHorizSize(8);
             P->Shadow()->SetVertSize(8);
         }},
        {"shadow up left",
         [](TPieSeries* P) {
             P->Shadow()->SetHorizSize(-6);
             P->Shadow()->SetVertSize(-9);
         }},
        {"exploded with a shadow",
         [](TPieSeries* P) {
             P->SetExplodeBiggest(30);
             P->Shadow()->SetHorizSize(8);
             P->Shadow()->SetVertSize(8);
         }},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Panel = std::make_unique<TTestAxisPanel>();
        Panel->SetBounds(0, 0, 240, 170);
        Panel->SetBufferedDrawing(false);
        Panel->SetView3D(false);
        Panel->SetColor(clWhite);
        Panel->SetBevelOuter(bvNone);
        TPieSeries* P = Pie({1, 5, 5, 3});
        P->Marks()->SetVisible(false);
        Case.Setup(P);
        TRasterDevice Raster(240, 170, clWhite);
        TCanvas Screen(&Raster);
        Panel->Draw(&Screen, TRect{0, 0, 240, 170});
        const TRect R = Panel->ChartRect();
        int Outside = 0;
        TPoint First{-1, -1};
        for (int Y = 0; Y < 170; ++Y)
            for (int X = 0; X < 240; ++X)
                if (Raster.Pixel(X, Y) != clWhite &&
                    (X < R.Left || X >= R.Right || Y < R.Top || Y >= R.Bottom)) {
                    if (Outside++ == 0)
                        First = TPoint{X, Y};
                }
        EXPECT_EQ(Outside, 0) << "first at " << First.X << "," << First.Y << " outside " << R.Left
                              << "," << R.Top << " - " << R.Right << "," << R.Bottom;
    }
}

// The marks' connectors start outside the pie: they leave its outline whole.
TEST_F(PieSeries, MarkConnectorsLeaveTheOutlineWhole)
{
    std::vector<TColor> Seen[2];
    for (const bool Arrows : {false, true}) {
        Panel = std::make_unique<TTestAxisPanel>();
        Panel->SetBounds(0, 0, 240, 170);
        Panel->SetBufferedDrawing(false);
        Panel->SetColor(clWhite);
        Panel->SetBevelOuter(bvNone);
        TPieSeries* P = Add<TPieSeries>();
        P->AddSlice(310, "Normal E-mail", 0x00FF00);
        P->AddSlice(95, "Spam Deleted", 0x0000FF);
        P->Marks()->SetStyle(smsPercent);
        P->Marks()->Arrow()->SetVisible(Arrows);
        TRasterDevice Raster(240, 170, clWhite);
        TCanvas Screen(&Raster);
        Panel->Draw(&Screen, TRect{0, 0, 240, 170});
        for (int Y = 0; Y < 170; ++Y)
            for (int X = 0; X < 240; ++X)
                Seen[Arrows].push_back(Raster.Pixel(X, Y));
    }
    int Lost = 0;
    for (std::size_t I = 0; I < Seen[0].size(); ++I)
        if (Seen[0][I] == clBlack && Seen[1][I] != clBlack && Lost++ < 3)
            ADD_FAILURE() << "outline painted over at " << I % 240 << "," << I / 240;
    EXPECT_EQ(Lost, 0);
}

// In a zoomed 3-D view that zooms the texts, each mark's text is drawn in the font its box was
// measured in: as tall as the box less its frame, as wide as the box less the "W" and the frame.
TEST_F(PieSeries, MarkTextsAreDrawnInTheFontTheirBoxesWereMeasuredIn)
{
    for (const int Zoom : {100, 150, 60}) {
        SCOPED_TRACE("zoom " + std::to_string(Zoom));
        Panel = std::make_unique<TTestAxisPanel>();
        Panel->SetBounds(0, 0, 400, 250);
        Panel->SetBufferedDrawing(false);
        Panel->SetView3D(true);
        Panel->View3DOptions()->SetZoomText(true);
        Panel->View3DOptions()->SetZoom(Zoom);
        TPieSeries* P = Pie({25, 75});
        TSeriesMarks* Marks = P->Marks();
        const int Frame = Marks->Frame()->Visible() ? 2 * Marks->Frame()->Width() : 0;
        int Seen = 0;
        for (const auto& Call : DrawCalls()) {
            if (Call.Name != "TextOut" || (Call.Text != "25" && Call.Text != "75"))
                continue;
            ++Seen;
            const TSeriesMarkPosition* M = Marks->Positions()->Get(Call.Text == "25" ? 0 : 1);
            ASSERT_NE(M, nullptr);
            const auto Font = TFontInstance::Get(Call.State.Font);
            int Width = 0;
            for (const int Advance : Call.DeviceText.Advances)
                Width += Advance;
            const TSize W = Font->TextExtent("W");
            EXPECT_EQ(W.cy + (Frame > 0 ? Frame : 1), M->Height) << Call.Text;
            EXPECT_EQ(Width + W.cx + Frame, M->Width) << Call.Text;
        }
        EXPECT_EQ(Seen, 2);
    }
}

// A small pie among bars, as the chart editor shows its chart, in the turned view the pie
// takes: a mark moved out past the pie's side stays inside the plot, two pixels in from the
// lines along its edges (the axes at the front, the walls at the back), its shadow too, and
// clear of the side it moved past. Drawn to be shown shrunk (the print preview's picture), the
// two pixels are those of the shrunk picture.
TEST_F(PieSeries, MarksMovedPastTheSideKeepClearOfThePlotsEdges)
{
    const struct {
        int Width;
        double Shown;
    } Cases[] = {{440, 1}, {400, 1}, {400, 0.35}};
    for (const auto [Width, Shown] : Cases) {
        SCOPED_TRACE(std::to_string(Width) + " shown at " + std::to_string(Shown));
        TComponent Form(nullptr);
        auto* Chart = new TChart(&Form);
        Chart->SetBounds(0, 0, Width, 300);
        Chart->SetShownScale(Shown);
        const int Clear = static_cast<int>(std::ceil(2 / Shown));
        TPieSeries* P = nullptr;
        for (TChartSeries* S : std::initializer_list<TChartSeries*>{
                 new TBarSeries(&Form), new TLineSeries(&Form), P = new TPieSeries(&Form)}) {
            S->SetParentChart(Chart);
            for (const double V : {4.0, 7.0, 3.0, 9.0})
                S->Add(V);
        }
        TRasterDevice Raster(Width, 300, clWhite);
        TCanvas Screen(&Raster);
        Chart->Draw(&Screen, TRect{0, 0, Width, 300});
        TTeeCanvas3D* C = Chart->ChartCanvas();
        const TRect R = Chart->ChartRect();
        const TPoint FrontTop = C->ProjectPoint(R.Left, R.Top, 0);
        const TPoint FrontBottom = C->ProjectPoint(R.Right, R.Bottom, 0);
        const TPoint BackTop = C->ProjectPoint(R.Left, R.Top, Chart->Width3D());
        const TPoint BackBottom = C->ProjectPoint(R.Right, R.Bottom, Chart->Width3D());
        const TRect Plot{std::min(FrontTop.X, BackTop.X), std::min(FrontTop.Y, BackTop.Y),
                         std::max(FrontBottom.X, BackBottom.X),
                         std::max(FrontBottom.Y, BackBottom.Y)};
        TSeriesMarks* Marks = P->Marks();
        const int Shadow = Marks->ShadowOffset();
        for (int I = 0; I < P->Count(); ++I) {
            TSeriesMarkPosition* M = Marks->Positions()->Get(I);
            ASSERT_NE(M, nullptr);
            const TPoint To = C->ProjectPoint(M->ArrowTo.X, M->ArrowTo.Y, Marks->ZPosition());
            TRect Box = M->Bounds();
            OffsetRect(Box, To.X - M->ArrowTo.X, To.Y - M->ArrowTo.Y);
            EXPECT_GE(Box.Left, Plot.Left + Clear) << "mark " << I;
            EXPECT_GE(Box.Top, Plot.Top + Clear) << "mark " << I;
            EXPECT_LE(Box.Right + Shadow, Plot.Right - Clear) << "mark " << I;
            EXPECT_LE(Box.Bottom + Shadow, Plot.Bottom - Clear) << "mark " << I;
            // Nor does it fall back onto the side: the blue slice, the chart's only blue,
            // keeps a pixel clear of every box, its side included.
            int Blue = 0;
            for (int Y = Box.Top - 1; Y < Box.Bottom + 1; ++Y)
                for (int X = Box.Left - 1; X < Box.Right + 1; ++X) {
                    const TColor Pixel = Raster.Pixel(X, Y);
                    Blue += GetBValue(Pixel) - std::max(GetRValue(Pixel), GetGValue(Pixel)) > 100;
                }
            EXPECT_EQ(Blue, 0) << "mark " << I;
        }
    }
}

// A deep pie seen from above, of two halves, its marks at the top and at the bottom, in a plot
// just large enough: the bottom mark, moved out past the side, finds room there, clear of the
// side (no slice colour within a pixel of its box) and of the plot's edge. The top one has room
// only over the pie's top edge: it gives way rather than lie there.
TEST_F(PieSeries, ThePieLeavesRoomForAMarkMovedPastItsSide)
{
    TComponent Form(nullptr);
    auto* Chart = new TChart(&Form);
    Chart->SetBounds(0, 0, 300, 200);
    Chart->SetColor(clWhite);
    Chart->SetBevelOuter(bvNone);
    Chart->Legend()->SetVisible(false);
    Chart->SetChart3DPercent(40);
    Chart->View3DOptions()->SetOrthogonal(false);
    Chart->View3DOptions()->SetElevation(315);
    Chart->View3DOptions()->SetRotation(360);
    auto* P = new TPieSeries(&Form);
    P->SetParentChart(Chart);
    P->AddSlice(50, "Up", 0x00FF00);
    P->AddSlice(50, "Down", 0x0000FF);
    TRasterDevice Raster(300, 200, clWhite);
    TCanvas Screen(&Raster);
    Chart->Draw(&Screen, TRect{0, 0, 300, 200});
    TTeeCanvas3D* C = Chart->ChartCanvas();
    TSeriesMarks* Marks = P->Marks();
    const TRect& R = Chart->ChartRect();
    const TPoint Bottom = C->ProjectPoint(R.Left, R.Bottom, 0);
    for (int I = 0; I < P->Count(); ++I) {
        TSeriesMarkPosition* M = Marks->Positions()->Get(I);
        if (I == 0 && M == nullptr)
            continue;
        ASSERT_NE(M, nullptr);
        const TPoint To = C->ProjectPoint(M->ArrowTo.X, M->ArrowTo.Y, Marks->ZPosition());
        TRect Box = M->Bounds();
        OffsetRect(Box, To.X - M->ArrowTo.X, To.Y - M->ArrowTo.Y);
        EXPECT_LE(Box.Bottom + Marks->ShadowOffset(), Bottom.Y - 2) << "mark " << I;
        int Slice = 0;
        for (int Y = Box.Top - 1; Y < Box.Bottom + 1; ++Y)
            for (int X = Box.Left - 1; X < Box.Right + 1; ++X) {
                const TColor Pixel = Raster.Pixel(X, Y);
                Slice += std::max({GetRValue(Pixel), GetGValue(Pixel), GetBValue(Pixel)}) -
                             std::min({GetRValue(Pixel), GetGValue(Pixel), GetBValue(Pixel)}) >
                         100;
            }
        EXPECT_EQ(Slice, 0) << "mark " << I << " at " << Box.Left << "," << Box.Top << " - "
                            << Box.Right << "," << Box.Bottom;
    }
}

// A flat pie does less than a 3-D one (no sides, no depth), so it costs no more to draw, however
// many slices it has: a thin slice's pixels near its sides were each placed by an arc tangent.
TEST(PieCost, AFlatPieCostsNoMoreThanA3DPie)
{
    if (TestSupport::SanitizedBuild)
        GTEST_SKIP() << "a sanitized build weighs the two drawings unlike an optimised one";
    auto MakeChart = [](int Slices, bool In3D) {
        auto Chart = std::make_unique<TChart>(nullptr);
        Chart->SetBounds(0, 0, 800, 600);
        Chart->SetView3D(In3D);
        auto* P = new TPieSeries(Chart.get());
        P->SetParentChart(Chart.get());
        P->Marks()->SetVisible(false);
        for (int I = 0; I < Slices; ++I)
            P->AddSlice(1 + (I * 7919) % 1000, "", clTeeColor);
        return Chart;
    };
    TRasterDevice Raster(800, 600, clWhite);
    TCanvas Screen(&Raster);
    for (const int Slices : {50, 1000}) {
        const auto Flat = MakeChart(Slices, false);
        const auto Deep = MakeChart(Slices, true);
        EXPECT_TRUE(TestSupport::GrowsLessThan(
            1.0,
            [&] {
                Deep->Draw(&Screen, TRect{0, 0, 800, 600});
            },
            [&] {
                Flat->Draw(&Screen, TRect{0, 0, 800, 600});
            },
            5))
            << Slices << " slices: flat / 3-D";
    }
}

} // namespace SeriesTypesTest
