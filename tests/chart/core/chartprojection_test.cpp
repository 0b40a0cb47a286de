// The projection of 3-D chart points: the arithmetic of each mode, its edge cases, and the
// inverse.
#include "chart/core/chartprojection.h"
#include "chart/core/teecanvas.h"
#include "chart/core/view3doptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ChartProjectionTest {

// Builds a projection by calling Begin with the view and the 3-D flag, then SetCentre with the
// depth and chart rectangle. With the defaults (depth 40, chart 0,0,200,100) the centre is (100,
// 50), which the case tables below assume.
TChartProjection Projection(const TView3DOptions& View, bool Is3D = true, int Depth = 40,
                            TRect Chart = Rect(0, 0, 200, 100))
{
    TChartProjection P;
    P.Begin(&View, Is3D);
    P.SetCentre(Depth, Chart);
    return P;
}

// Worked case: angle 45, zoom 100, (10, 20, 30) gives x + z = 40 and y - 30 * tan 45 = -10. With
// zoom 200, (110, 60, 0) lies 10 right of and 10 below the centre, so it doubles to (120, 70).
// With zoom 50, the origin lies (-100, -50) from the centre and halves to (50, 25).
TEST(ChartProjection, OrthogonalSlantsTheDepthByTheAngle)
{
    struct TCase {
        int Angle;
        int Zoom;
        TPoint3D In;
        TPoint Out;
    };
    // Centre (100, 50); x + z, y - z * tan(angle), scaled about the centre.
    const std::vector<TCase> Cases = {
        {45, 100, {10, 20, 0}, {10, 20}},   {45, 100, {10, 20, 30}, {40, -10}},
        {90, 100, {10, 20, 30}, {40, -10}}, // cosine below 0.01: the slant factor is 1
        {0, 100, {10, 20, 30}, {40, 20}},   {45, 200, {110, 60, 0}, {120, 70}},
        {45, 50, {0, 0, 0}, {50, 25}},
    };
    for (const TCase& C : Cases) {
        // Labels each failure with the angle and zoom of its case.
        SCOPED_TRACE(testing::Message() << C.Angle << " " << C.Zoom);
        TView3DOptions View;
        View.SetOrthoAngle(C.Angle);
        View.SetZoom(C.Zoom);
        const TChartProjection P = Projection(View);
        EXPECT_EQ(P.Project(C.In.X, C.In.Y, C.In.Z), C.Out);
    }
}

TEST(ChartProjection, EdgeCases)
{
    TView3DOptions View;
    View.SetOrthoAngle(90);
    // At 90 degrees the tangent is not used; TanOrtho reports 1, the same slant factor the table's
    // 90-degree row relies on.
    EXPECT_EQ(Projection(View).TanOrtho(), 1);

    // Off: the point as given.
    EXPECT_EQ(Projection(View, false).Project(7, 9, 100), (TPoint{7, 9}));

    // The default angles rotated: kXY is 0, so y moves no X.
    TView3DOptions Rotated;
    // Non-orthogonal with perspective 0 uses the rotation coefficients; with the default angles
    // the XY coefficient is exactly 0.
    Rotated.SetOrthogonal(false);
    Rotated.SetPerspective(0);
    const TChartProjection R = Projection(Rotated);
    EXPECT_EQ(R.Coefficients().XY, 0);
    // Y values far apart, including negatives, must all give the X of y = 0.
    for (int Y : {-500, 0, 37, 1000})
        EXPECT_EQ(R.Project(30, Y, 5).X, R.Project(30, 0, 5).X) << Y;

    // Zoom 0: the inverse leaves the point alone.
    TView3DOptions Zero;
    Zero.SetZoom(0);
    int X = 12, Y = 34;
    // Unproject takes X and Y by reference and rewrites them in place; with zoom 0 it must leave
    // both unchanged.
    Projection(Zero).Unproject(X, Y, 3);
    EXPECT_EQ(X, 12);
    EXPECT_EQ(Y, 34);

    // The centre: halves toward zero, depth halved, plus the offsets; perspective over width.
    TView3DOptions Offset;
    Offset.SetHorizOffset(5);
    Offset.SetVertOffset(-7);
    // Worked numbers: rect (-3, 0, 0, 3) gives XCenter -3 / 2 = -1.5, cut to -1, and YCenter 3 / 2
    // = 1. ZCenter is 41 / 2 = 20. The offsets give -1 + 5 = 4 and 1 - 7 = -6.
    const TChartProjection O = Projection(Offset, true, 41, Rect(-3, 0, 0, 3));
    EXPECT_EQ(O.XCenter(), -1);
    EXPECT_EQ(O.YCenter(), 1);
    EXPECT_EQ(O.ZCenter(), 20);
    EXPECT_EQ(O.XCenterOffset(), 4);
    EXPECT_EQ(O.YCenterOffset(), -6);
}

TEST(ChartProjection, PerspectiveShrinksWhatLiesBehind)
{
    TView3DOptions View;
    View.SetOrthogonal(false);
    View.SetRotation(360);
    View.SetElevation(360);
    View.SetPerspective(50);
    const TChartProjection P = Projection(View, true, 100, Rect(0, 0, 200, 100));
    // The expected factor is the perspective 50, divided by 150 and by the chart width 200.
    EXPECT_DOUBLE_EQ(P.PerspectiveFactor(), 50 / 150.0 / 200);
    // Further back, closer to the centre.
    const TPoint Front = P.Project(0, 0, 0);
    const TPoint Back = P.Project(0, 0, 100);
    // The centre is (100, 50), so a point 100 deep drawn nearer to it has a larger X and a larger
    // Y than the front point at the origin.
    EXPECT_GT(Back.X, Front.X);
    EXPECT_GT(Back.Y, Front.Y);
    // The centre stays.
    EXPECT_EQ(P.Project(100, 50, 50), (TPoint{100, 50}));
}

TEST(ChartProjection, RoundsHalvesToEven)
{
    TView3DOptions View;
    View.SetZoom(50);
    // Zoom 50 with an empty rectangle and depth 0 puts the centre at the origin, so each
    // coordinate is just halved and rounded.
    const TChartProjection P = Projection(View, true, 0, Rect(0, 0, 0, 0));
    // (1 + 0) * 0.5 = 0.5 -> 0; 3 * 0.5 = 1.5 -> 2; -1 * 0.5 -> -0.
    EXPECT_EQ(P.Project(1, 3, 0), (TPoint{0, 2}));
    // -1 * 0.5 = -0.5 rounds to -0, which equals 0; 5 * 0.5 = 2.5 rounds to the even 2.
    EXPECT_EQ(P.Project(-1, 5, 0), (TPoint{0, 2}));
}

TEST(ChartProjection, UnprojectInvertsWithinAPixelWithoutPerspective)
{
    struct TView {
        bool Orthogonal;
        int Angle;
        int Zoom;
        int Rotation;
        int Elevation;
    };
    // Covers orthogonal angles up to 90 and two rotated views whose rotation and elevation are
    // full turns; perspective is set to 0 for all of them.
    const std::vector<TView> Views = {
        {true, 45, 100, 345, 345}, {true, 30, 150, 345, 345},  {true, 60, 250, 345, 345},
        {true, 90, 100, 345, 345}, {false, 45, 100, 360, 360}, {false, 45, 200, 360, 360},
    };
    for (const TView& V : Views) {
        TView3DOptions View;
        View.SetOrthogonal(V.Orthogonal);
        View.SetOrthoAngle(V.Angle);
        View.SetZoom(V.Zoom);
        View.SetRotation(V.Rotation);
        View.SetElevation(V.Elevation);
        View.SetPerspective(0);
        View.SetHorizOffset(13);
        View.SetVertOffset(-9);
        // The chart rect (10, 20, 310, 220) puts the centre at (160, 120), moved by the offsets 13
        // and -9.
        const TChartProjection P = Projection(View, true, 60, Rect(10, 20, 310, 220));
        for (int X : {-40, 0, 55, 160, 333})
            for (int Y : {-10, 20, 97, 250})
                for (int Z : {0, 17, 60}) {
                    const TPoint S = P.Project(X, Y, Z);
                    int UX = S.X, UY = S.Y;
                    // The inverse needs the same depth that was projected, so Z is passed back in.
                    P.Unproject(UX, UY, Z);
                    EXPECT_LE(std::abs(UX - X), 1) << X << "," << Y << "," << Z;
                    EXPECT_LE(std::abs(UY - Y), 1) << X << "," << Y << "," << Z;
                }
    }
}

TEST(ChartProjection, FarValuesStayInTheCoordinateRange)
{
    TView3DOptions View;
    View.SetOrthogonal(false);
    View.SetZoom(2000000000);
    View.SetHorizOffset(2147483647);
    // -2147483647 - 1 spells the smallest int, because the literal 2147483648 does not fit in an
    // int.
    const TChartProjection P =
        Projection(View, true, -2147483647 - 1, Rect(-2147483647 - 1, 0, 2147483647, 5));
    const TPoint Far = P.Project(2147483647, -2147483647 - 1, 2147483647);
    // Even with extreme inputs, both screen coordinates must stay within plus or minus 32767.
    EXPECT_LE(std::abs(Far.X), 32767);
    EXPECT_LE(std::abs(Far.Y), 32767);
}

TEST(ChartProjection, SuspendFlattensUntilResumed)
{
    TView3DOptions View;
    TChartProjection P = Projection(View);
    // Captured before Suspend so that Resume can be checked to restore the same depth projection.
    const TPoint Deep = P.Project(10, 10, 50);
    P.Suspend();
    // While suspended, depth is ignored and the point comes back as given.
    EXPECT_EQ(P.Project(10, 10, 50), (TPoint{10, 10}));
    P.Resume();
    EXPECT_EQ(P.Project(10, 10, 50), Deep);
}

} // namespace ChartProjectionTest
