// The chart canvas on the recording device: the frame protocol, nested clipping, pens and
// brushes as the canvas selects them, texts with shadows.
#include "chart/core/chart3dpercent.h"
#include "chart/core/chartpenselect.h"
#include "chart/core/piegeometry.h"
#include "chart/core/teecanvas3d.h"
#include "chart/core/teemath.h"
#include "chart/core/view3doptions.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/gfx/recordingdevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace ChartCanvasTest {

// Counts the recorded calls with the given name; each comparison adds 0 or 1.
int Count(const TRecordingDevice& Device, const std::string& Name)
{
    int Result = 0;
    for (const auto& Call : Device.Calls())
        Result += Call.Name == Name;
    return Result;
}

// A panel's screen canvas and the chart surface on it.
struct TSurface {
    // Logs each drawing call with its name, points, clip rectangles and state, which the tests
    // read back.
    TRecordingDevice Screen{300, 200};
    TCanvas ScreenCanvas{&Screen};
    // While a buffered frame is open the chart canvas draws on its frame bitmap, otherwise on this
    // screen canvas.
    TTeeCanvas3D Canvas{&ScreenCanvas};
    TView3DOptions View;
};

TEST(ChartCanvas, TheFrameBitmapIsKeptWhileTheSizeHolds)
{
    TSurface S;
    const TRect Bounds = Rect(10, 20, 110, 80);
    for (int Frame = 0; Frame < 3; ++Frame) {
        // The area is the bounds moved to the bitmap's origin: (10,20)-(110,80) gives 100 by 60 at
        // (0,0).
        const TRect Area = S.Canvas.BeginFrame(&S.ScreenCanvas, &S.View, clWhite, true, Bounds);
        EXPECT_EQ(Area, Rect(0, 0, 100, 60));
        // Between BeginFrame and EndFrame the reference canvas is the bitmap's; EndFrame hands the
        // screen canvas back.
        EXPECT_NE(S.Canvas.ReferenceCanvas(), &S.ScreenCanvas);
        S.Canvas.FillRect(Area);
        S.Canvas.EndFrame(&S.ScreenCanvas, &S.ScreenCanvas, Bounds);
        EXPECT_EQ(S.Canvas.ReferenceCanvas(), &S.ScreenCanvas);
    }
    // Three frames of one size share one bitmap allocation.
    EXPECT_EQ(S.Canvas.FrameBuffer().Allocations(), 1);
    // Every frame copied the whole bitmap to the bounds' corner, nothing drawn on the screen.
    std::vector<TPoint> Copies;
    // The screen's only calls are the copies; the FillRect went to the bitmap.
    for (const auto& Call : S.Screen.Calls()) {
        EXPECT_EQ(Call.Name, "StretchBlt");
        Copies.push_back(Call.Points.front());
    }
    EXPECT_EQ(Copies, (std::vector<TPoint>(3, TPoint{10, 20})));

    // A frame of another size, 50 by 50, makes the buffer allocate again.
    S.Canvas.BeginFrame(&S.ScreenCanvas, &S.View, clWhite, true, Rect(0, 0, 50, 50));
    S.Canvas.EndFrame(&S.ScreenCanvas, &S.ScreenCanvas, Rect(0, 0, 50, 50));
    EXPECT_EQ(S.Canvas.FrameBuffer().Allocations(), 2);
}

TEST(ChartCanvas, TryReuseBufferCopiesUntilInvalidated)
{
    TSurface S;
    EXPECT_FALSE(S.Canvas.TryReuseBuffer()); // nothing drawn yet
    const TRect Bounds = Rect(0, 0, 80, 40);
    S.Canvas.BeginFrame(&S.ScreenCanvas, &S.View, clWhite, true, Bounds);
    S.Canvas.EndFrame(&S.ScreenCanvas, &S.ScreenCanvas, Bounds);
    // Empties the call log so only the copies made by the reuse calls below are counted.
    S.Screen.Clear();
    // Each reuse copies the kept bitmap to the screen, drawing nothing and allocating nothing new.
    EXPECT_TRUE(S.Canvas.TryReuseBuffer());
    EXPECT_TRUE(S.Canvas.TryReuseBuffer());
    EXPECT_EQ(Count(S.Screen, "StretchBlt"), 2);
    EXPECT_EQ(S.Canvas.FrameBuffer().Allocations(), 1);
    // After MarkDirty no reuse is possible until another frame is drawn.
    S.Canvas.MarkDirty();
    EXPECT_FALSE(S.Canvas.TryReuseBuffer());

    // A new monochrome flag invalidates and asks for a repaint.
    int Repaints = 0;
    S.Canvas.OnRepaint = [&] { ++Repaints; };
    S.Canvas.BeginFrame(&S.ScreenCanvas, &S.View, clWhite, true, Bounds);
    S.Canvas.EndFrame(&S.ScreenCanvas, &S.ScreenCanvas, Bounds);
    // The second call with the same flag changes nothing, so OnRepaint fires just once.
    S.Canvas.SetMonochrome(true);
    S.Canvas.SetMonochrome(true);
    EXPECT_EQ(Repaints, 1);
    EXPECT_FALSE(S.Canvas.TryReuseBuffer());
}

TEST(ChartCanvas, UnbufferedFramesDrawOnTheDestination)
{
    TSurface S;
    S.Canvas.SetBuffered(false);
    const TRect Bounds = Rect(5, 5, 60, 60);
    // Unbuffered, the returned area is the bounds as given, not moved to the origin.
    EXPECT_EQ(S.Canvas.BeginFrame(&S.ScreenCanvas, &S.View, clWhite, false, Bounds), Bounds);
    S.Canvas.FillRect(Bounds);
    S.Canvas.EndFrame(&S.ScreenCanvas, &S.ScreenCanvas, Bounds);
    // The fill lands on the screen itself, nothing is copied, and no bitmap is made.
    EXPECT_EQ(Count(S.Screen, "FillRect"), 1);
    EXPECT_EQ(Count(S.Screen, "StretchBlt"), 0);
    EXPECT_EQ(S.Canvas.FrameBuffer().Bitmap(), nullptr);
}

// The clip rectangles of each FillRect, in order.
std::vector<std::vector<TRect>> FillClips(const TRecordingDevice& Device)
{
    std::vector<std::vector<TRect>> Result;
    for (const auto& Call : Device.Calls())
        if (Call.Name == "FillRect")
            Result.push_back(Call.ClipRects);
    return Result;
}

TEST(ChartCanvas, ClipsNestAndTheOutermostReleaseRestoresTheCanvasClip)
{
    TSurface S;
    const TRegion Paint(Rect(0, 0, 200, 150));
    // The region the screen canvas clips to before any chart clip; the outermost release must
    // bring it back.
    S.ScreenCanvas.SelectClipRgn(&Paint);
    const TRect All = Rect(0, 0, 300, 200);
    // Within the paint region this first clip stays (10,10)-(100,100).
    S.Canvas.ClipToRect(Rect(10, 10, 100, 100));
    S.Canvas.FillRect(All);
    // A nested clip intersects the current one: x 50 to 100 and y 10 to 60.
    S.Canvas.ClipToRect(Rect(50, 0, 250, 60));
    S.Canvas.FillRect(All);
    S.Canvas.ReleaseClip();
    S.Canvas.FillRect(All);
    // Releasing the outermost clip restores the paint region, not an unclipped canvas.
    S.Canvas.ReleaseClip();
    S.Canvas.FillRect(All);
    // A release without a clip removes clipping.
    S.Canvas.ReleaseClip();
    S.Canvas.FillRect(All);
    const std::vector<std::vector<TRect>> Expected = {
        {Rect(10, 10, 100, 100)},
        {Rect(50, 10, 100, 60)},
        {Rect(10, 10, 100, 100)},
        {Rect(0, 0, 200, 150)},
        {},
    };
    EXPECT_EQ(FillClips(S.Screen), Expected);
    // The extra release leaves the clip stack at depth 0.
    EXPECT_EQ(S.Canvas.ClipStack().Depth(), 0);
}

TEST(ChartCanvas, ThePanelCanvasClipsNestToo)
{
    TRecordingDevice Device(300, 200);
    TCanvas Canvas(&Device);
    const TRegion Print(Rect(20, 20, 280, 180));
    Canvas.SelectClipRgn(&Print);
    // Against the print region this clip is (20,20)-(100,100); the next one narrows it to
    // (50,50)-(100,100).
    ClipCanvas(&Canvas, Rect(0, 0, 100, 100));
    ClipCanvas(&Canvas, Rect(50, 50, 250, 250));
    Canvas.FillRect(Rect(0, 0, 300, 200));
    UnClipCanvas(&Canvas);
    Canvas.FillRect(Rect(0, 0, 300, 200));
    UnClipCanvas(&Canvas);
    Canvas.FillRect(Rect(0, 0, 300, 200));
    // A third release, with no clip left, removes clipping as the chart canvas does.
    UnClipCanvas(&Canvas);
    Canvas.FillRect(Rect(0, 0, 300, 200));
    const std::vector<std::vector<TRect>> Expected = {
        {Rect(50, 50, 100, 100)}, {Rect(20, 20, 100, 100)}, {Rect(20, 20, 280, 180)}, {}};
    EXPECT_EQ(FillClips(Device), Expected);
}

TEST(ChartCanvas, ARoundedGradientInsideAClipRestoresTheOuterClip)
{
    TSurface S;
    S.Canvas.ClipToRect(Rect(0, 0, 100, 100));
    TCustomTeeGradient Gradient;
    Gradient.SetMidColor(clRed);
    // The last argument, 10, makes the gradient rounded; after it the next fill must be clipped to
    // the outer rectangle alone.
    S.Canvas.DrawGradient(Rect(20, 20, 80, 80), Gradient, 10);
    // Only the fill after the gradient is checked.
    S.Screen.Clear();
    S.Canvas.FillRect(Rect(0, 0, 300, 200));
    EXPECT_EQ(FillClips(S.Screen), (std::vector<std::vector<TRect>>{{Rect(0, 0, 100, 100)}}));
    S.Canvas.ReleaseClip();
}

TEST(ChartCanvas, ClipBox3DWithout3DClipsInsideTheRectangle)
{
    TSurface S;
    // The same calls on the buffered surface; only the unbuffered probe below is checked.
    S.Canvas.BeginFrame(&S.ScreenCanvas, &S.View, clWhite, false, Rect(0, 0, 300, 200));
    S.Canvas.ClipBox3D(Rect(10, 10, 50, 50), 0, 10);
    S.Canvas.FillRect(Rect(0, 0, 300, 200));
    S.Canvas.ReleaseClip();
    S.Canvas.EndFrame(&S.ScreenCanvas, &S.ScreenCanvas, Rect(0, 0, 300, 200));
    // A device of its own, so its log holds only the probe's calls.
    TRecordingDevice Probe;
    TCanvas ProbeCanvas(&Probe);
    TTeeCanvas3D Flat(&ProbeCanvas);
    Flat.SetBuffered(false);
    Flat.BeginFrame(&ProbeCanvas, &S.View, clWhite, false, Rect(0, 0, 300, 200));
    Flat.ClipBox3D(Rect(10, 10, 50, 50), 0, 10);
    Flat.FillRect(Rect(0, 0, 300, 200));
    // For the box (10,10)-(50,50) the clip is (11,11)-(50,49): one pixel in at the left and top,
    // one off the bottom, the right edge kept.
    EXPECT_EQ(FillClips(Probe), (std::vector<std::vector<TRect>>{{Rect(11, 11, 50, 49)}}));
}

// The rectangle around a rectangle at one depth holds its four projected corners and touches
// each of its sides, in a turned and tilted view too, where corners other than the top left
// and bottom right one reach furthest.
TEST(ChartCanvas, TheRectangleAroundAProjectedRectangleHoldsItsCorners)
{
    // Both tilts check the bounds; only the tilted one also checks them against RectToScreen.
    for (const int Tilt : {0, 20}) {
        SCOPED_TRACE(Tilt);
        TRecordingDevice Device(300, 200);
        TCanvas Screen(&Device);
        TTeeCanvas3D Canvas(&Screen);
        Canvas.SetBuffered(false);
        TView3DOptions View;
        View.SetOrthogonal(false);
        View.SetElevation(340);
        View.SetRotation(330);
        View.SetTilt(Tilt);
        View.SetPerspective(0);
        Canvas.BeginFrame(&Screen, &View, clWhite, true, Rect(0, 0, 300, 200));
        Canvas.SetProjectionCentre(40, Rect(20, 20, 280, 180));
        const TRect Box = Rect(60, 50, 200, 150);
        // The screen bounds of the box at depth 30, checked against its four projected corners.
        const TRect Around = Canvas.RectAroundScreen(Box, 30);
        const TPoint Corners[] = {Canvas.ProjectPoint(Box.Left, Box.Top, 30),
                                  Canvas.ProjectPoint(Box.Right, Box.Top, 30),
                                  Canvas.ProjectPoint(Box.Right, Box.Bottom, 30),
                                  Canvas.ProjectPoint(Box.Left, Box.Bottom, 30)};
        bool Left = false, Top = false, Right = false, Bottom = false;
        for (const TPoint& P : Corners) {
            EXPECT_TRUE(P.X >= Around.Left && P.X <= Around.Right && P.Y >= Around.Top &&
                        P.Y <= Around.Bottom)
                << P.X << ',' << P.Y;
            // Each side must be touched by some corner, so the bounds are no larger than the
            // corners need.
            Left = Left || P.X == Around.Left;
            Top = Top || P.Y == Around.Top;
            Right = Right || P.X == Around.Right;
            Bottom = Bottom || P.Y == Around.Bottom;
        }
        EXPECT_TRUE(Left && Top && Right && Bottom);
        if (Tilt != 0) {
            // Under a tilt, bounds taken from RectToScreen would give another rectangle than the
            // true one.
            EXPECT_NE(Around, Canvas.RectToScreen(Box, 30)) << "the tilt skews the corners";
        }
    }
}

TEST(ChartCanvas, ClipBox3DClipsToTheProjectedOutlineOfTheBox)
{
    struct TCase {
        const char* Name;
        bool Orthogonal;
        int Elevation;
        int Rotation;
    };
    // Three views: an oblique orthogonal one, a rotated one, and one straight from above at
    // elevation 270.
    const std::vector<TCase> Cases = {
        {"oblique", true, 345, 345},
        {"rotated", false, 340, 330},
        {"from above", false, 270, 360},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TRecordingDevice Device(300, 200);
        TCanvas Screen(&Device);
        TTeeCanvas3D Canvas(&Screen);
        Canvas.SetBuffered(false);
        TView3DOptions View;
        View.SetOrthogonal(C.Orthogonal);
        View.SetElevation(C.Elevation);
        View.SetRotation(C.Rotation);
        View.SetPerspective(0);
        Canvas.BeginFrame(&Screen, &View, clWhite, true, Rect(0, 0, 300, 200));
        Canvas.SetProjectionCentre(40, Rect(20, 20, 280, 180));
        const TRect Box = Rect(60, 50, 200, 150);
        // The box runs from depth 0 to 40; the clip is its outline on the screen.
        Canvas.ClipBox3D(Box, 0, 40);
        Canvas.FillRect(Rect(0, 0, 300, 200));
        Canvas.ReleaseClip();
        const std::vector<std::vector<TRect>> Clips = FillClips(Device);
        ASSERT_EQ(Clips.size(), 1u);
        TRegion Clip;
        // The clip arrives as rectangles; their union is the region the points are tested against.
        for (const TRect& R : Clips[0])
            Clip = TRegion::Union(Clip, TRegion(R));
        // The middle of the top face lies inside the outline, a point beyond the front
        // bottom right corner outside it, and (but for the view from above, which shows the
        // top face alone) a point near the back top right inside.
        const TPoint Top = Canvas.ProjectPoint((Box.Left + Box.Right) / 2, Box.Top, 20);
        EXPECT_TRUE(Clip.Contains(Top.X, Top.Y)) << Top.X << "," << Top.Y;
        const TPoint Outside = Canvas.ProjectPoint(Box.Right + 20, Box.Bottom + 20, 0);
        EXPECT_FALSE(Clip.Contains(Outside.X, Outside.Y));
        if (C.Elevation != 270) {
            // Two pixels in from the right and the top at depth 38, just in front of the back
            // face.
            const TPoint Back = Canvas.ProjectPoint(Box.Right - 2, Box.Top + 2, 38);
            EXPECT_TRUE(Clip.Contains(Back.X, Back.Y)) << Back.X << "," << Back.Y;
        }
    }
}

// The views a 3-D pie is seen in: its own (depth straight down the screen), oblique ones at three
// angles and one turned with perspective.
struct TPieView {
    const char* Name;
    bool Orthogonal;
    // Angles in degrees as the view options take them; rows with Orthogonal set are the oblique
    // views.
    int OrthoAngle, Rotation, Elevation, Perspective;
};
// The first row is the view the wall test uses; the three oblique rows differ only in their angle.
constexpr TPieView PieViews[] = {
    {"the pie's own view", false, 45, 360, 315, 0},
    {"oblique at 45", true, 45, 345, 345, 0},
    {"oblique at 10", true, 10, 345, 345, 0},
    {"oblique at 80", true, 80, 345, 345, 0},
    {"turned with perspective", false, 45, 330, 340, 40},
};

// Copies every field of a row into the view options.
void SetPieView(TView3DOptions& Options, const TPieView& View)
{
    Options.SetOrthogonal(View.Orthogonal);
    Options.SetOrthoAngle(View.OrthoAngle);
    Options.SetRotation(View.Rotation);
    Options.SetElevation(View.Elevation);
    Options.SetPerspective(View.Perspective);
}

// In the pie's own view the depth runs straight up the screen, and a slice shows the radial
// walls that face up: the wall at the end angle when the end of its front arc lies right of the
// centre, the one at the start angle when the start lies left of it.
TEST(ChartCanvas, PieSliceShowsTheWallsThatFaceUpInThePiesView)
{
    const double Pi = std::numbers::pi;
    // An ellipse 160 wide and 100 high around (150,100), its depth from 5 to 35.
    const int XC = 150, YC = 100, XR = 80, YR = 50, Z0 = 5, Z1 = 35;
    for (int I = 0; I < 12; ++I) {
        // Twelve slices 60 degrees wide starting every 30 degrees, so they overlap and start in
        // every quadrant.
        const double Start = I * Pi / 6, End = Start + Pi / 3;
        SCOPED_TRACE(testing::Message() << "slice " << I);
        TRecordingDevice Device(300, 200);
        TCanvas Screen(&Device);
        TTeeCanvas3D Canvas(&Screen);
        Canvas.SetBuffered(false);
        TView3DOptions View;
        SetPieView(View, PieViews[0]);
        Canvas.BeginFrame(&Screen, &View, clWhite, true, Rect(0, 0, 300, 200));
        Canvas.SetProjectionCentre(40, Rect(20, 20, 280, 180));
        Canvas.Pie3DSlice(XC, YC, XR, YR, Start, End, Z0, Z1, false, true);
        // A point on the front face's arc; screen y grows downward, so the sine is subtracted.
        auto ArcPoint = [&](double A) {
            return Canvas.ProjectPoint(XC + TeeRound(XR * std::cos(A)),
                                       YC - TeeRound(YR * std::sin(A)), Z0);
        };
        const TPoint Centre = Canvas.ProjectPoint(XC, YC, Z0);
        const TPoint Back = Canvas.ProjectPoint(XC, YC, Z1);
        // These two hold the view to the heading's case: the back centre straight above the front
        // one.
        ASSERT_EQ(Centre.X, Back.X);
        ASSERT_LT(Back.Y, Centre.Y);
        const TPoint First = ArcPoint(Start), Last = ArcPoint(End);
        bool StartWall = false, EndWall = false;
        // A wall is a four-point polygon from the projected centre; its second point shows which
        // arc end it stands on.
        for (const auto& Call : Device.Calls())
            if (Call.Name == "PolyPolygon" && Call.Points.size() == 4 && Call.Points[0] == Centre) {
                StartWall = StartWall || Call.Points[1] == First;
                EndWall = EndWall || Call.Points[1] == Last;
            }
        // For slice 0, 0 to 60 degrees, both arc ends have a positive cosine, so where they
        // project right of the centre only the end wall may show.
        EXPECT_EQ(EndWall, Last.X > Centre.X);
        EXPECT_EQ(StartWall, First.X < Centre.X);
    }
}

// A small pie of six slices with their walls, drawn far side first as a pie series draws it, in
// every view, in a turned one with its face at either depth (a pie series puts it at the one
// that projects higher): each slice's face shows its own colour everywhere inside it, no wall
// of another slice painted over it.
TEST(ChartCanvas, NoPieWallShowsOverTheFrontOfASlice)
{
    const double Pi = std::numbers::pi;
    const int XC = 60, YC = 60, XR = 40, YR = 30;
    const TColor Colors[] = {clRed, clGreen, clBlue, clYellow, clFuchsia, clTeal};
    for (const TPieView& V : PieViews)
        for (const auto& [Z0, Z1] : {std::pair{5, 25}, std::pair{25, 5}}) {
            if (V.Orthogonal && Z0 > Z1)
                continue; // the oblique view keeps the face in front
            SCOPED_TRACE(testing::Message() << V.Name << ", face at " << Z0);
            TRasterDevice Raster(120, 120, clWhite);
            TCanvas Screen(&Raster);
            TTeeCanvas3D Canvas(&Screen);
            TView3DOptions View;
            SetPieView(View, V);
            Canvas.BeginFrame(&Screen, &View, clWhite, true, Rect(0, 0, 120, 120));
            Canvas.SetProjectionCentre(40, Rect(20, 20, 100, 100));
            Canvas.Pen()->SetColor(clBlack);
            // Slices are sorted by PieDrawKey of their middle angle against this far angle, the
            // order the heading calls far side first.
            const double Far =
                PieFarAngle(Canvas.ProjectPoint(XC, YC, Z0), Canvas.ProjectPoint(XC, YC, Z1));
            std::vector<int> Order{0, 1, 2, 3, 4, 5};
            // stable_sort keeps index order among slices with equal keys.
            std::stable_sort(Order.begin(), Order.end(), [&](int A, int B) {
                return PieDrawKey((A + 0.5) * Pi / 3, 0, 2 * Pi, Far) <
                       PieDrawKey((B + 0.5) * Pi / 3, 0, 2 * Pi, Far);
            });
            for (int I : Order) {
                Canvas.Brush()->SetColor(Colors[I]);
                Canvas.Pie3DSlice(XC, YC, XR, YR, I * Pi / 3, (I + 1) * Pi / 3, Z0, Z1, true, true);
            }
            Canvas.EndFrame(&Screen, &Screen, Rect(0, 0, 120, 120));
            // Nine sample points per slice, at 30 to 70 % of its angle and 40 to 85 % of the
            // radius, clear of its edges.
            for (int I = 0; I < 6; ++I)
                for (const double Along : {0.3, 0.5, 0.7})
                    for (const double Out : {0.4, 0.65, 0.85}) {
                        const double A = (I + Along) * Pi / 3;
                        const TPoint At =
                            Canvas.ProjectPoint(XC + TeeRound(Out * XR * std::cos(A)),
                                                YC - TeeRound(Out * YR * std::sin(A)), Z0);
                        // A wall drawn over the face after its slice would change one of these
                        // pixels.
                        EXPECT_EQ(Raster.Pixel(At.X, At.Y), Colors[I])
                            << "slice " << I << " at " << At.X << "," << At.Y;
                    }
        }
}

// A square raster with the chart canvas on it, for single solids.
struct TSolidOnRaster {
    // The raster starts white, so any other colour is drawing.
    explicit TSolidOnRaster(int ASize) : Size(ASize), Raster(ASize, ASize, clWhite) {}

    // Draws in one frame over the whole raster with a black pen and a brush of the colour, the
    // projection centred within 20 pixels of the edges.
    void Draw(TColor Fill, const std::function<void(TTeeCanvas3D&)>& Solid)
    {
        const TRect All = Rect(0, 0, Size, Size);
        Canvas.BeginFrame(&Screen, &View, clWhite, true, All);
        Canvas.SetProjectionCentre(40, Rect(20, 20, Size - 20, Size - 20));
        Canvas.Pen()->SetColor(clBlack);
        Canvas.Brush()->SetColor(Fill);
        Solid(Canvas);
        Canvas.EndFrame(&Screen, &Screen, All);
    }

    // Members are built in declaration order: Size and Raster first, then Screen on Raster and
    // Canvas on Screen.
    int Size;
    TRasterDevice Raster;
    TCanvas Screen{&Raster};
    TTeeCanvas3D Canvas{&Screen};
    TView3DOptions View;
};

// A cylinder is a straight tube: down its body the outline keeps its left and right columns,
// whatever the parity of its width and depth.
TEST(ChartCanvas, ACylindersOutlineRunsStraightDownItsBody)
{
    // Odd and even widths (right edge 84 or 85) with odd and even back depths (35 or 36), in both
    // kinds of view.
    for (const bool Orthogonal : {true, false})
        for (const int Right : {84, 85})
            for (const int Z1 : {35, 36}) {
                SCOPED_TRACE(testing::Message() << "orthogonal " << Orthogonal << ", right "
                                                << Right << ", back " << Z1);
                TSolidOnRaster Scene(160);
                Scene.View.SetOrthogonal(Orthogonal);
                Scene.View.SetPerspective(0); // upright lines stay upright
                Scene.Draw(clGreen, [&](TTeeCanvas3D& C) {
                    // A cylinder over x 35 to Right and y 30 to 130, depth 5 to Z1.
                    C.Cylinder3D(true, 35, 30, Right, 130, 5, Z1, true);
                });
                const TRasterDevice& Raster = Scene.Raster;
                // The leftmost and rightmost non-white columns of a row, or -1 and -1 for an empty
                // row.
                auto Columns = [&](int Y) {
                    int L = -1, R = -1;
                    for (int X = 0; X < 160; ++X)
                        if (Raster.Pixel(X, Y) != clWhite) {
                            L = L < 0 ? X : L;
                            R = X;
                        }
                    return std::pair{L, R};
                };
                // The rows between the projected ends.
                const auto First = Columns(45);
                // A drawn first row keeps two empty rows from passing as equal.
                ASSERT_GE(First.first, 0);
                for (int Y = 45; Y <= 85; ++Y)
                    EXPECT_EQ(Columns(Y), First) << "row " << Y;
            }
}

// A cone's faces narrow toward its tip, but their outlines do not run into one dark blob there;
// nor do a cylinder's (a cone of 100 %) along its silhouette, where its faces turn edge-on:
// between the ends no two pixels of the pen lie side by side across the body.
TEST(ChartCanvas, TheFaceOutlinesOfConesAndCylindersKeepApart)
{
    for (const bool Vertical : {true, false})
        for (const bool Orthogonal : {true, false})
            for (const int Percent : {0, 30, 60, 100}) {
                SCOPED_TRACE(testing::Message() << "vertical " << Vertical << ", orthogonal "
                                                << Orthogonal << ", percent " << Percent);
                TSolidOnRaster Scene(200);
                Scene.View.SetOrthogonal(Orthogonal);
                // A bar's shape: long and narrow.
                const TRect R = Vertical ? Rect(80, 25, 116, 175) : Rect(25, 80, 175, 116);
                const int Z0 = 5, Z1 = 35;
                Scene.Draw(clLime, [&](TTeeCanvas3D& C) {
                    // Percent 0, 30, 60 and 100, the last the cylinder case of the heading.
                    C.Cone3D(Vertical, R.Left, R.Top, R.Right, R.Bottom, Z0, Z1, false, Percent);
                });
                const TRasterDevice& Raster = Scene.Raster;
                TTeeCanvas3D& Canvas = Scene.Canvas;
                // Along the body, clear of both ends' ellipses.
                auto Along = [&](int X, int Y, int Z) {
                    const TPoint At = Canvas.ProjectPoint(X, Y, Z);
                    return Vertical ? At.Y : At.X;
                };
                const int CX = (R.Left + R.Right) / 2, CY = (R.Top + R.Bottom) / 2;
                // The inner edge of each end's two projections: for a vertical body the lower of
                // the top end's and the upper of the bottom end's, otherwise the left of the right
                // end's and the right of the left end's.
                const int TipEnd = Vertical
                                       ? std::max(Along(CX, R.Top, Z0), Along(CX, R.Top, Z1))
                                       : std::min(Along(R.Right, CY, Z0), Along(R.Right, CY, Z1));
                const int BaseEnd = Vertical
                                        ? std::min(Along(CX, R.Bottom, Z0), Along(CX, R.Bottom, Z1))
                                        : std::max(Along(R.Left, CY, Z0), Along(R.Left, CY, Z1));
                // Three more pixels are kept off each end; an empty range fails here instead of
                // passing with nothing checked.
                const int From = std::min(TipEnd, BaseEnd) + 3, To = std::max(TipEnd, BaseEnd) - 3;
                ASSERT_LT(From, To);
                int Touching = 0;
                // At each step along the body, scans across it counting pairs of adjacent black
                // pixels.
                for (int A = From; A <= To; ++A)
                    for (int B = 1; B < 200; ++B) {
                        const TPoint P1 = Vertical ? TPoint{B - 1, A} : TPoint{A, B - 1};
                        const TPoint P2 = Vertical ? TPoint{B, A} : TPoint{A, B};
                        if (Raster.Pixel(P1.X, P1.Y) == clBlack &&
                            Raster.Pixel(P2.X, P2.Y) == clBlack)
                            ++Touching;
                    }
                EXPECT_EQ(Touching, 0);
            }
}

// A point's square at one depth in a turned view with perspective: whole squares, none with a
// corner or a step cut out of its outline, as the corners of a square projected one pixel apart
// would leave.
TEST(ChartCanvas, ASmallRectangleInPerspectiveStaysWhole)
{
    TRasterDevice Raster(260, 180, clWhite);
    TCanvas Screen(&Raster);
    TTeeCanvas3D Canvas(&Screen);
    TView3DOptions View;
    View.SetOrthogonal(false);
    View.SetElevation(345);
    View.SetRotation(340);
    Canvas.BeginFrame(&Screen, &View, clWhite, true, Rect(0, 0, 260, 180));
    Canvas.SetProjectionCentre(20, Rect(30, 10, 230, 160));
    Canvas.Pen()->SetColor(clBlack);
    Canvas.Brush()->SetColor(clRed);
    std::vector<TPoint> Centres;
    // A grid of 7 by 6 centres, 30 apart across and 26 apart down.
    for (int X = 40; X <= 220; X += 30)
        for (int Y = 20; Y <= 150; Y += 26)
            Centres.push_back(TPoint{X, Y});
    for (const TPoint& C : Centres)
        Canvas.Rectangle3D(TRect{C.X - 3, C.Y - 3, C.X + 4, C.Y + 4}, 0);
    Canvas.EndFrame(&Screen, &Screen, Rect(0, 0, 260, 180));
    for (const TPoint& C : Centres) {
        const TPoint At = Canvas.ProjectPoint(C.X, C.Y, 0);
        // The square's bounds on the screen, from the pixels around its centre.
        int L = At.X, T = At.Y, R = At.X, B = At.Y;
        // Searches 7 pixels each way around the projected centre for the square's drawn pixels.
        for (int Y = At.Y - 7; Y <= At.Y + 7; ++Y)
            for (int X = At.X - 7; X <= At.X + 7; ++X)
                if (Raster.Pixel(X, Y) != clWhite) {
                    L = std::min(L, X);
                    T = std::min(T, Y);
                    R = std::max(R, X);
                    B = std::max(B, Y);
                }
        // Outline on the bounds, fill inside.
        int Wrong = 0;
        for (int Y = T; Y <= B; ++Y)
            for (int X = L; X <= R; ++X) {
                const bool Edge = X == L || X == R || Y == T || Y == B;
                // Counts each pixel not black on the bounds or not red inside them.
                Wrong += Raster.Pixel(X, Y) != (Edge ? clBlack : clRed);
            }
        EXPECT_EQ(Wrong, 0) << "square at " << C.X << ',' << C.Y;
    }
}

TEST(ChartCanvas, ABrushWithAPictureFillsWithItsPixels)
{
    TSurface S;
    TChartBrush Brush;
    TBitmap Picture;
    // A 2 by 1 picture, red then lime, so the pattern's pixel order can be checked.
    Picture.SetSize(2, 1);
    Picture.Canvas()->SetPixels(0, 0, clRed);
    Picture.Canvas()->SetPixels(1, 0, clLime);
    Brush.Image()->SetBitmap(&Picture);
    ASSERT_TRUE(Brush.HasImage());
    // The picture becomes the brush pattern, and clBlue becomes the screen canvas's text colour.
    S.Canvas.AssignBrush(&Brush, clBlue, clWhite);
    ASSERT_NE(S.Canvas.Brush()->Pattern(), nullptr);
    EXPECT_EQ(S.Canvas.Brush()->Pattern()->Pixels, (std::vector<TColor>{clRed, clLime}));
    EXPECT_EQ(S.ScreenCanvas.TextColor(), clBlue);
    // A brush without one drops the pattern.
    TChartBrush Plain;
    // Without an image the pattern is cleared and the colour given, clGreen, fills.
    S.Canvas.AssignBrush(&Plain, clGreen);
    EXPECT_EQ(S.Canvas.Brush()->Pattern(), nullptr);
    EXPECT_EQ(S.Canvas.Brush()->Color(), clGreen);
}

TEST(ChartCanvas, SelectingAFontNotifiesNobody)
{
    TSurface S;
    int Changes = 0;
    TTeeFont Font([&](TObject*) { ++Changes; });
    Font.SetPixelsPerInch(120);
    // Drops the change counted by the setter above, so only what AssignFont does is counted.
    Changes = 0;
    S.Canvas.AssignFont(&Font);
    EXPECT_EQ(Changes, 0);
    // AssignFont sets the font to 96 pixels per inch without firing its callback.
    EXPECT_EQ(Font.PixelsPerInch(), 96);
}

TEST(ChartCanvas, ShapesLargerThanAnySurfaceBecomePolygons)
{
    struct TCase {
        const char* Name;
        std::function<void(TTeeCanvas3D&, int)> Draw; // the argument: the shape's half size
        const char* Near;                             // the call of a shape of usual size
        // The call for an oversized shape: a polygon, or a polyline for the open arc.
        const char* FarCall;
    };
    const std::vector<TCase> Cases = {
        {"ellipse", [](TTeeCanvas3D& C, int H) { C.Ellipse(100 - H, 100 - H, 100 + H, 100 + H); },
         "Ellipse", "PolyPolygon"},
        {"rectangle",
         [](TTeeCanvas3D& C, int H) { C.Rectangle(100 - H, 100 - H, 100 + H, 100 + H); },
         "Rectangle", "PolyPolygon"},
        {"rounded",
         [](TTeeCanvas3D& C, int H) { C.RoundRect(100 - H, 100 - H, 100 + H, 100 + H, 20, 20); },
         "RoundRect", "PolyPolygon"},
        {"pie",
         [](TTeeCanvas3D& C, int H) {
             C.Pie(100 - H, 100 - H, 100 + H, 100 + H, 200, 100, 100, 0);
         },
         "Pie", "PolyPolygon"},
        {"arc",
         [](TTeeCanvas3D& C, int H) {
             C.Arc(100 - H, 100 - H, 100 + H, 100 + H, 200, 100, 100, 0);
         },
         "Arc", "Polyline"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TSurface S;
        C.Draw(S.Canvas, 50);
        // A half size of 2,000,000,000 puts the edges at -1,999,999,900 and 2,000,000,100, near
        // the int limits.
        C.Draw(S.Canvas, 2000000000);
        ASSERT_EQ(S.Screen.Calls().size(), 2u);
        EXPECT_EQ(S.Screen.Calls()[0].Name, C.Near);
        EXPECT_EQ(S.Screen.Calls()[1].Name, C.FarCall);
        // Every point of the fallback must fit in a signed 16-bit range, within ±32767.
        for (const TPoint& P : S.Screen.Calls()[1].Points) {
            EXPECT_LE(std::abs(P.X), 32767);
            EXPECT_LE(std::abs(P.Y), 32767);
        }
    }
}

TEST(ChartCanvas, PenSelection)
{
    struct TCase {
        const char* Name;
        bool Visible;
        bool SmallDots;
        int Width;
        TPenStyle Style;
        bool Monochrome;
        bool Printing;
        TChartPenKind Kind;
        int OutWidth;
        TColor OutColor;
    };
    // Each row is the pen's settings followed by the kind, width and colour expected.
    const std::vector<TCase> Cases = {
        {"hidden", false, false, 1, psSolid, false, false, cpkClear, 1, clRed},
        {"small dots", true, true, 3, psDash, false, false, cpkSmallDots, 1, clRed},
        {"1-pixel dash", true, false, 1, psDash, false, false, cpkPlain, 1, clRed},
        {"2-pixel dash", true, false, 2, psDash, false, false, cpkGeometric, 2, clRed},
        {"2-pixel solid", true, false, 2, psSolid, false, false, cpkPlain, 2, clRed},
        {"monochrome", true, false, 1, psSolid, true, false, cpkPlain, 1, clBlack},
        {"printed dots", true, false, 1, psDot, false, true, cpkPlain, 0, clRed},
        {"printed solid", true, false, 1, psSolid, false, true, cpkPlain, 1, clRed},
        {"printed 2-pixel dash", true, false, 2, psDash, false, true, cpkGeometric, 2, clRed},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TChartPen Pen;
        Pen.SetVisible(C.Visible);
        Pen.SetSmallDots(C.SmallDots);
        Pen.SetWidth(C.Width);
        Pen.SetStyle(C.Style);
        Pen.SetColor(clRed);
        // ChooseChartPen is checked on its own first; AssignVisiblePen must then put the same
        // choice on the canvas pen.
        const TChartPenChoice Choice = ChooseChartPen(Pen, Pen.Color(), C.Monochrome, C.Printing);
        EXPECT_EQ(Choice.Kind, C.Kind);
        EXPECT_EQ(Choice.Width, C.OutWidth);
        EXPECT_EQ(Choice.Color, C.OutColor);

        TSurface S;
        S.Canvas.SetMonochrome(C.Monochrome);
        S.Canvas.SetPrinting(C.Printing);
        S.Canvas.AssignVisiblePen(&Pen);
        // Across these rows, only the small-dots kind sets Alternate and only the clear kind
        // leaves psClear.
        EXPECT_EQ(S.Canvas.Pen()->Alternate(), C.Kind == cpkSmallDots);
        EXPECT_EQ(S.Canvas.Pen()->Style() == psClear, C.Kind == cpkClear);
        EXPECT_EQ(S.Canvas.Pen()->Width(), C.OutWidth);
        EXPECT_EQ(S.Canvas.Pen()->Color(), C.OutColor);
    }
}

TEST(ChartCanvas, BrushesFillOnTheirBackColour)
{
    struct TCase {
        const char* Name;
        TBrushStyle Style;
        bool Monochrome;
        TColor Fill;
        TColor Back;
    };
    // In the monochrome row the fill is white, not the clRed passed in.
    const std::vector<TCase> Cases = {
        {"solid", bsSolid, false, clRed, clBlue},
        {"hatched", bsCross, false, clRed, clBlue},
        {"monochrome", bsCross, true, clWhite, clBlue},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TSurface S;
        S.Canvas.SetMonochrome(C.Monochrome);
        TChartBrush Brush;
        Brush.SetStyle(C.Style);
        Brush.SetColor(clBlue);
        // clRed becomes the fill; the brush's own blue becomes the background, opaque in every
        // row.
        S.Canvas.AssignBrush(&Brush, clRed);
        EXPECT_EQ(S.Canvas.Brush()->Color(), C.Fill);
        EXPECT_EQ(S.Canvas.Brush()->Style(), C.Style);
        EXPECT_EQ(S.Canvas.GetBackgroundMode(), OPAQUE);
        EXPECT_EQ(S.Canvas.GetBackgroundColor(), C.Back);
    }
}

TEST(ChartCanvas, AShadowWithANegativeSizeMovesTheText)
{
    struct TCase {
        int H, V;
        std::vector<TPoint> At; // shadow first when there is one
    };
    // With -2,3 the shadow sits at (20,33) and the text moves right to (22,30); with 4,1 the
    // shadow is at (24,31) and the text stays at (20,30).
    const std::vector<TCase> Cases = {
        {0, 0, {{20, 30}}},
        {-2, 3, {{20, 33}, {22, 30}}},
        {4, 1, {{24, 31}, {20, 30}}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.H << "," << C.V);
        TSurface S;
        TTeeFont Font;
        Font.SetColor(clNavy);
        Font.Shadow()->SetHorizSize(C.H);
        Font.Shadow()->SetVertSize(C.V);
        S.Canvas.AssignFont(&Font);
        EXPECT_EQ(S.Canvas.ChartFont(), &Font);
        EXPECT_EQ(Font.SelectedBy(), &S.Canvas);
        S.Canvas.TextOut(20, 30, "Ab");
        // The device receives the base line's origin: the text's own placed at (0, 0) first.
        S.ScreenCanvas.TextOut(0, 0, "Ab");
        // The reference call's point is the offset every earlier position is measured against.
        const TPoint Origin = S.Screen.Calls().back().Points.front();
        std::vector<TPoint> At;
        std::vector<TColor> Colors;
        // Stops one short so the reference call itself is left out.
        for (std::size_t I = 0; I + 1 < S.Screen.Calls().size(); ++I)
            if (const auto& Call = S.Screen.Calls()[I]; Call.Name == "TextOut") {
                At.push_back(
                    TPoint{Call.Points.front().X - Origin.X, Call.Points.front().Y - Origin.Y});
                Colors.push_back(Call.State.TextColor);
            }
        EXPECT_EQ(At, C.At);
        EXPECT_EQ(Colors.back(), clNavy);
        if (Colors.size() == 2) {
            EXPECT_EQ(Colors.front(), clSilver);
        }
        const int Plain = S.ScreenCanvas.TextWidth("Ab");
        // The width grows by the shadow's horizontal size either way: 2 for -2, 4 for 4.
        EXPECT_EQ(S.Canvas.TextWidth("Ab"), Plain + std::abs(C.H));
    }
}

TEST(ChartCanvas, ZoomedTextsScaleTheirSize)
{
    TSurface S;
    // Zoom 200 doubles the font's height while text zoom is on.
    S.View.SetZoom(200);
    S.Canvas.SetBuffered(false);
    S.Canvas.BeginFrame(&S.ScreenCanvas, &S.View, clWhite, true, Rect(0, 0, 300, 200));
    TTeeFont Font;
    Font.SetSize(10);
    S.Canvas.AssignFont(&Font);
    S.Canvas.TextOut3D(10, 10, 0, "x");
    S.View.SetZoomText(false);
    // A second frame takes up the changed view options.
    S.Canvas.BeginFrame(&S.ScreenCanvas, &S.View, clWhite, true, Rect(0, 0, 300, 200));
    S.Canvas.TextOut3D(10, 10, 0, "x");
    std::vector<int> Heights;
    for (const auto& Call : S.Screen.Calls())
        if (Call.Name == "TextOut")
            Heights.push_back(Call.State.Font.Height);
    // Size 10 gives -13 without text zoom and -26 with zoom 200 and text zoom on.
    EXPECT_EQ(Heights, (std::vector<int>{-26, -13}));
    EXPECT_EQ(S.Canvas.Font()->Size(), 10); // the canvas font is back
}

TEST(ChartCanvas, Chart3DPercentTakesOneToAHundred)
{
    // 1 and 100 are the inclusive limits.
    for (int Good : {1, 15, 100})
        EXPECT_NO_THROW(CheckChart3DPercent(Good));
    for (int Bad : {0, -5, 101}) {
        try {
            CheckChart3DPercent(Bad);
            // Reached only when no exception was thrown.
            ADD_FAILURE() << Bad;
        } catch (const EChart3DPercentError& E) {
            EXPECT_EQ(E.Message(), "3D effect percent must be between 1 and 100");
        }
    }
}

} // namespace ChartCanvasTest
