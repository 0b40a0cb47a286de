/*
 * Draws chart shapes, text, clips and 3D solids onto a class-library canvas reached through
 * FCanvas, passing 2D coordinates through OnSurface so that far-off values land at the surface
 * edge. 3D calls first map X, Y and Z to screen points through FProjection and then draw, or they
 * hand the whole shape to a TChartSolids built on the spot from the canvas and projection. A shape
 * whose box exceeds FarShapeSize is traced as a polyline or polygon from EllipsePoints instead of
 * the canvas's own primitive. Clip calls convert logical points to device points and push a region
 * on FClips, which ReleaseClip pops, so each push needs one release. A frame runs BeginFrame, then
 * the drawing, then EndFrame; the two frame calls switch the target canvas and drop clips left on
 * a different canvas.
 */
#include "chart/core/teecanvas3d.h"

#include "chart/core/chartbevel.h"
#include "chart/core/chartgradientfill.h"
#include "chart/core/chartsolids.h"
#include "chart/core/charttext.h"
#include "chart/core/teemath.h"
#include "chart/core/view3doptions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

namespace {

// Clamps both coordinates together through TeeClampPoint; used where a whole point is built from
// raw input, as in the outline of a far rectangle and each vertex of Polygon.
TPoint ClampedPoint(int X, int Y)
{
    return TeeClampPoint(X, Y);
}

// Coordinates far outside any surface are drawn where the surface ends.
int OnSurface(int Value)
{
    return TeeClamp(Value);
}

// Clamps each edge on its own, so a box reaching past the surface keeps its on-surface part; the
// edges are not reordered.
TRect OnSurface(const TRect& R)
{
    return Rect(OnSurface(R.Left), OnSurface(R.Top), OnSurface(R.Right), OnSurface(R.Bottom));
}

// A shape whose box is larger than any surface: the graphics layer would visit every pixel of
// the box, so such a shape is drawn as the polygon of its outline instead.
constexpr int FarShapeSize = 8192;

// Widths and heights are taken in 64 bits because Right - Left can exceed the int range, e.g.
// Right = 2147483647 and Left = -10. A box 8193 pixels wide is far; one exactly 8192 wide is not,
// since the test is strictly greater.
bool FarBeyondSurface(const TRect& R)
{
    return std::abs(std::int64_t{R.Right} - R.Left) > FarShapeSize ||
           std::abs(std::int64_t{R.Bottom} - R.Top) > FarShapeSize;
}

// The points of the ellipse in R from angle From to To (radians, counter-clockwise, y up).
void EllipsePoints(const TRect& R, double From, double To, int Count, std::vector<TPoint>& Out)
{
    // Centre and half-axes are computed in double, so sums and differences of large int edges
    // cannot overflow.
    const double CX = (static_cast<double>(R.Left) + R.Right) / 2;
    const double CY = (static_cast<double>(R.Top) + R.Bottom) / 2;
    const double RX = (static_cast<double>(R.Right) - R.Left) / 2;
    const double RY = (static_cast<double>(R.Bottom) - R.Top) / 2;
    // Appends Count + 1 points to Out without clearing it, so callers may seed Out first; Count
    // must be above 0 because it divides the step. Example: Count 512 from 0 to 2π gives 513
    // points, and the last equals the first.
    for (int K = 0; K <= Count; ++K) {
        const double A = From + (To - From) * K / Count;
        // The sine is subtracted from CY because screen y grows downward, which makes increasing
        // angles run counter-clockwise on screen.
        Out.push_back(TPoint{TeeRound(CX + RX * std::cos(A)), TeeRound(CY - RY * std::sin(A))});
    }
}

// The angle of P seen from the centre of R, counter-clockwise with y up.
double AngleInBox(const TRect& R, const TPoint& P)
{
    // Flipping y in atan2 makes a point straight above the centre give π/2 and one to its right
    // give 0; results lie between -π and π.
    const double CX = (static_cast<double>(R.Left) + R.Right) / 2;
    const double CY = (static_cast<double>(R.Top) + R.Bottom) / 2;
    return std::atan2(CY - P.Y, P.X - CX);
}

// The sweep of an arc from the radial through Start to the one through End.
void ArcSweep(const TRect& R, const TPoint& Start, const TPoint& End, double& From, double& To)
{
    // Both angles come from AngleInBox, so only the direction of Start and End from the centre
    // matters, not their distance.
    From = AngleInBox(R, Start);
    To = AngleInBox(R, End);
    // Lifting To by 2π makes the sweep always run counter-clockwise from From. Example: From = π/2
    // and To = 0 give To = 2π, a sweep of 3π/2. Equal angles give a full turn.
    if (To <= From)
        To += 2 * std::numbers::pi;
}

} // namespace

TTeeCanvas3D::TTeeCanvas3D(TCanvas* Canvas)
{
    // Recorded as the panel canvas and made the reference canvas, as EndFrame later does with its
    // PanelCanvas argument.
    FPanelCanvas = Canvas;
    SetReferenceCanvas(Canvas);
}

TTeeCanvas3D::~TTeeCanvas3D() = default;

// Background colour, background mode and text alignment are read from and written to FCanvas
// directly; no copy is held here.
TColor TTeeCanvas3D::GetBackgroundColor()
{
    return FCanvas->BkColor();
}

int TTeeCanvas3D::GetBackgroundMode()
{
    return FCanvas->BkMode();
}

unsigned TTeeCanvas3D::GetTextAlign()
{
    return FCanvas->TextAlign();
}

void TTeeCanvas3D::SetBackgroundColor(TColor Value)
{
    FCanvas->SetBkColor(Value);
}

void TTeeCanvas3D::SetBackgroundMode(int Value)
{
    FCanvas->SetBkMode(Value);
}

void TTeeCanvas3D::SetMonochrome(bool Value)
{
    // An unchanged value returns early, so the buffer is not marked dirty and no repaint is
    // requested.
    if (FMonochrome == Value)
        return;
    FMonochrome = Value;
    // Marking the buffer dirty and calling OnRepaint, when it is set, has the owner draw again in
    // the new colour mode.
    FBuffer.MarkDirty();
    if (OnRepaint)
        OnRepaint();
}

void TTeeCanvas3D::SetPixel(int X, int Y, TColor Color)
{
    // In monochrome every pixel is black, whatever Color is asked for.
    FCanvas->SetPixels(OnSurface(X), OnSurface(Y), FMonochrome ? clBlack : Color);
}

void TTeeCanvas3D::SetTextAlign(unsigned Value)
{
    FCanvas->SetTextAlign(Value);
}

void TTeeCanvas3D::SetBuffered(bool Value)
{
    FBuffer.SetBuffered(Value);
}

void TTeeCanvas3D::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    // A far box is traced as a 512-segment polyline over the counter-clockwise sweep from the
    // Start radial to the End radial.
    if (const TRect R = Rect(X1, Y1, X2, Y2); FarBeyondSurface(R)) {
        double From = 0, To = 0;
        ArcSweep(R, TPoint{X3, Y3}, TPoint{X4, Y4}, From, To);
        std::vector<TPoint> Points;
        EllipsePoints(R, From, To, 512, Points);
        FCanvas->Polyline(Points);
        return;
    }
    // Otherwise every coordinate, the two radial points included, is clamped before the canvas's
    // own Arc.
    FCanvas->Arc(OnSurface(X1), OnSurface(Y1), OnSurface(X2), OnSurface(Y2), OnSurface(X3),
                 OnSurface(Y3), OnSurface(X4), OnSurface(Y4));
}

void TTeeCanvas3D::DonutSlice(int XC, int YC, int XR, int YR, double StartAngle, double EndAngle,
                              int HolePercent)
{
    TChartSolids::DonutSlice(FCanvas, XC, YC, XR, YR, StartAngle, EndAngle, HolePercent);
}

void TTeeCanvas3D::DrawGraphic(int X, int Y, TGraphic* Graphic)
{
    // A null or empty graphic draws nothing.
    if (Graphic != nullptr && !Graphic->Empty())
        FCanvas->Draw(X, Y, Graphic);
}

void TTeeCanvas3D::Ellipse(int X1, int Y1, int X2, int Y2)
{
    if (const TRect R = Rect(X1, Y1, X2, Y2); FarBeyondSurface(R)) {
        std::vector<TPoint> Points;
        EllipsePoints(R, 0, 2 * std::numbers::pi, 512, Points);
        // Over a full turn EllipsePoints repeats the first point at the end; dropping it leaves
        // 512 distinct vertices for the closed polygon.
        Points.pop_back();
        FCanvas->Polygon(Points);
        return;
    }
    FCanvas->Ellipse(OnSurface(X1), OnSurface(Y1), OnSurface(X2), OnSurface(Y2));
}

void TTeeCanvas3D::FillRect(const TRect& R)
{
    FCanvas->FillRect(OnSurface(R));
}

void TTeeCanvas3D::DrawBevelFrame(const TRect& R, TColor Top, TColor Bottom, int Width)
{
    ChartBevelFrame(FCanvas, R, Top, Bottom, Width);
}

void TTeeCanvas3D::LineTo(int X, int Y)
{
    FCanvas->LineTo(OnSurface(X), OnSurface(Y));
}

void TTeeCanvas3D::MoveToPoint(int X, int Y)
{
    FCanvas->MoveTo(OnSurface(X), OnSurface(Y));
}

void TTeeCanvas3D::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    if (const TRect R = Rect(X1, Y1, X2, Y2); FarBeyondSurface(R)) {
        double From = 0, To = 0;
        ArcSweep(R, TPoint{X3, Y3}, TPoint{X4, Y4}, From, To);
        // The centre is seeded first, so the polygon runs from the centre along the arc and closes
        // back to the centre, giving the wedge; with 512 steps it has 514 vertices.
        std::vector<TPoint> Points{TPoint{TeeRound((static_cast<double>(X1) + X2) / 2),
                                          TeeRound((static_cast<double>(Y1) + Y2) / 2)}};
        EllipsePoints(R, From, To, 512, Points);
        FCanvas->Polygon(Points);
        return;
    }
    FCanvas->Pie(OnSurface(X1), OnSurface(Y1), OnSurface(X2), OnSurface(Y2), OnSurface(X3),
                 OnSurface(Y3), OnSurface(X4), OnSurface(Y4));
}

void TTeeCanvas3D::Rectangle(int X0, int Y0, int X1, int Y1)
{
    if (FarBeyondSurface(Rect(X0, Y0, X1, Y1))) {
        // The right and bottom corners sit at X1 - 1 and Y1 - 1, so the outline spans the same
        // end-exclusive range as the box; each corner is clamped as a point.
        FCanvas->Polygon({ClampedPoint(X0, Y0), ClampedPoint(X1 - 1, Y0),
                          ClampedPoint(X1 - 1, Y1 - 1), ClampedPoint(X0, Y1 - 1)});
        return;
    }
    FCanvas->Rectangle(OnSurface(X0), OnSurface(Y0), OnSurface(X1), OnSurface(Y1));
}

void TTeeCanvas3D::RoundRect(int X1, int Y1, int X2, int Y2, int CornerW, int CornerH)
{
    // A far rounded box becomes one polygon made of four 33-point quarter ellipses; the polygon's
    // joins between consecutive quarters form the four straight sides.
    if (FarBeyondSurface(Rect(X1, Y1, X2, Y2))) {
        // The corners' quarter ellipses, counter-clockwise from the top right.
        const int W = std::clamp(CornerW, 0, FarShapeSize),
                  H = std::clamp(CornerH, 0, FarShapeSize);
        const double Pi = std::numbers::pi;
        std::vector<TPoint> Points;
        // W and H are held to 0 through FarShapeSize, so a negative corner size gives a zero-width
        // corner box and a square corner; each corner box is then clamped edge by edge.
        EllipsePoints(Rect(OnSurface(X2 - W), OnSurface(Y1), OnSurface(X2), OnSurface(Y1 + H)), 0,
                      Pi / 2, 32, Points);
        EllipsePoints(Rect(OnSurface(X1), OnSurface(Y1), OnSurface(X1 + W), OnSurface(Y1 + H)),
                      Pi / 2, Pi, 32, Points);
        EllipsePoints(Rect(OnSurface(X1), OnSurface(Y2 - H), OnSurface(X1 + W), OnSurface(Y2)), Pi,
                      3 * Pi / 2, 32, Points);
        EllipsePoints(Rect(OnSurface(X2 - W), OnSurface(Y2 - H), OnSurface(X2), OnSurface(Y2)),
                      3 * Pi / 2, 2 * Pi, 32, Points);
        FCanvas->Polygon(Points);
        return;
    }
    FCanvas->RoundRect(OnSurface(X1), OnSurface(Y1), OnSurface(X2), OnSurface(Y2),
                       OnSurface(CornerW), OnSurface(CornerH));
}

void TTeeCanvas3D::StretchGraphic(const TRect& R, TGraphic* Graphic)
{
    // A null graphic draws nothing; an empty one is still passed on, unlike in DrawGraphic.
    if (Graphic != nullptr)
        FCanvas->StretchDraw(OnSurface(R), Graphic);
}

struct TTeeCanvas3D::TTextStyleOf {
    // Builds the style afresh on each call from the chart font, the monochrome flag and the
    // projection's zoom settings, so it reflects their state at the moment of drawing.
    static TChartTextStyle Of(const TTeeCanvas3D& Canvas)
    {
        TChartTextStyle Style;
        Style.Font = Canvas.FChartFont;
        Style.Monochrome = Canvas.FMonochrome;
        Style.Zoom = Canvas.FProjection.Zoom();
        Style.ZoomText = Canvas.FProjection.ZoomText();
        return Style;
    }
};

void TTeeCanvas3D::TextOut(int X, int Y, const std::string& Text)
{
    TChartTextStyle Style = TTextStyleOf::Of(*this);
    ChartTextOut(FCanvas, OnSurface(X), OnSurface(Y), Text, Style);
}

int TTeeCanvas3D::TextWidth(const std::string& Text)
{
    // Width and height are measured with FChartFont alone; the projection zoom carried in the text
    // style does not enter them.
    return ChartTextWidth(FCanvas, Text, FChartFont);
}

int TTeeCanvas3D::TextHeight(const std::string& Text)
{
    return ChartTextHeight(FCanvas, Text, FChartFont);
}

TRect TTeeCanvas3D::DeviceLimit() const
{
    TCanvasDevice* Device = FCanvas->Device();
    // With no device the limit is a 2 by 2 box around the origin; otherwise it reaches one pixel
    // past each device edge, e.g. a 640 by 480 device gives (-1, -1, 641, 481).
    if (Device == nullptr)
        return Rect(-1, -1, 1, 1);
    return Rect(-1, -1, Device->Width() + 1, Device->Height() + 1);
}

void TTeeCanvas3D::PushClip(const TRegion& Region)
{
    // Each push here must be matched by one ReleaseClip.
    FClips.Push(FCanvas, Region);
}

void TTeeCanvas3D::ClipToRect(const TRect& R)
{
    // Corners are mapped from logical to device points, and min/max reorder them because the
    // mapping may flip an axis, e.g. A.X = 200 and B.X = 50 give Left 50 and Right 200.
    const TPoint A = FCanvas->LPtoDP(TPoint{R.Left, R.Top});
    const TPoint B = FCanvas->LPtoDP(TPoint{R.Right, R.Bottom});
    PushClip(ChartClipRect(
        Rect(std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y)),
        DeviceLimit()));
}

void TTeeCanvas3D::ClipOutPolygons(const std::vector<std::vector<TPoint>>& Polygons)
{
    const TRect Limit = DeviceLimit();
    // The region starts as the whole device limit, and each polygon is cut out of it in turn.
    TRegion Outside(Limit);
    // Each polygon is taken by value, so mapping its points to device space leaves the caller's
    // vectors untouched.
    for (std::vector<TPoint> Points : Polygons) {
        for (TPoint& Point : Points)
            Point = FCanvas->LPtoDP(Point);
        Outside = TRegion::Diff(Outside, ChartClipPolygon(Points, Limit));
    }
    PushClip(Outside);
}

void TTeeCanvas3D::ClipToEllipse(const TRect& R)
{
    const TPoint A = FCanvas->LPtoDP(TPoint{R.Left, R.Top});
    const TPoint B = FCanvas->LPtoDP(TPoint{R.Right, R.Bottom});
    // The corners are mapped to device points, and the ellipse region is bounded by DeviceLimit.
    PushClip(ChartClipEllipse(Rect(A.X, A.Y, B.X, B.Y), DeviceLimit()));
}

void TTeeCanvas3D::ClipToRoundRect(const TRect& R, int Corner)
{
    const TPoint A = FCanvas->LPtoDP(TPoint{R.Left, R.Top});
    const TPoint B = FCanvas->LPtoDP(TPoint{R.Right, R.Bottom});
    // Corner gives both the width and the height of the rounded corners.
    PushClip(ChartClipRoundRect(Rect(A.X, A.Y, B.X, B.Y), Corner, Corner, DeviceLimit()));
}

void TTeeCanvas3D::ReleaseClip()
{
    // Pops the region pushed last.
    FClips.Release(FCanvas);
}

void TTeeCanvas3D::HorizLine(int X0, int X1, int Y)
{
    FCanvas->MoveTo(OnSurface(X0), OnSurface(Y));
    FCanvas->LineTo(OnSurface(X1), OnSurface(Y));
}

void TTeeCanvas3D::DrawRect(const TRect& R)
{
    // Goes through Rectangle, so a far box is drawn as its outline polygon here too.
    Rectangle(R.Left, R.Top, R.Right, R.Bottom);
}

void TTeeCanvas3D::VertLine(int X, int Y0, int Y1)
{
    FCanvas->MoveTo(OnSurface(X), OnSurface(Y0));
    FCanvas->LineTo(OnSurface(X), OnSurface(Y1));
}

void TTeeCanvas3D::EraseRect(const TRect& R)
{
    // Draws exactly as FillRect does.
    FCanvas->FillRect(OnSurface(R));
}

void TTeeCanvas3D::GradientFill(const TRect& R, TColor Start, TColor End,
                                TGradientDirection Direction)
{
    // In monochrome both ends become white, so the gradient is a flat white fill.
    if (FMonochrome)
        Start = End = clWhite;
    ChartGradientFill(FCanvas, R, Start, End, Direction);
}

void TTeeCanvas3D::DrawGradient(const TRect& R, const TCustomTeeGradient& Gradient, int Corner)
{
    // A positive Corner pushes a rounded clip that the matching test at the end releases; both
    // halves are drawn inside it.
    if (Corner > 0)
        ClipToRoundRect(R, Corner);
    const TColor Mid = Gradient.MidColor();
    const TColor Start = Gradient.StartColor();
    const TColor End = Gradient.EndColor();
    const TGradientDirection Direction = Gradient.Direction();
    int CX = 0, CY = 0;
    RectCenter(R, CX, CY);
    // A missing middle colour, or a centre or diagonal direction, gives one fill over all of R.
    if (Mid == clNone || Direction == gdFromCenter || Direction == gdFromTopLeft ||
        Direction == gdFromBottomLeft) {
        GradientFill(R, Start, End, Direction);
    } else if (Direction == gdTopBottom || Direction == gdBottomTop) {
        const TRect TopHalf = Rect(R.Left, R.Top, R.Right, CY);
        const TRect BottomHalf = Rect(R.Left, CY, R.Right, R.Bottom);
        const bool Down = Direction == gdTopBottom;
        GradientFill(TopHalf, Down ? Mid : Start, Down ? End : Mid, Direction);
        GradientFill(BottomHalf, Down ? Start : Mid, Down ? Mid : End, Direction);
    } else {
        const TRect LeftHalf = Rect(R.Left, R.Top, CX, R.Bottom);
        const TRect RightHalf = Rect(CX, R.Top, R.Right, R.Bottom);
        const bool Right = Direction == gdLeftRight;
        GradientFill(LeftHalf, Right ? Mid : Start, Right ? End : Mid, Direction);
        GradientFill(RightHalf, Right ? Start : Mid, Right ? Mid : End, Direction);
    }
    if (Corner > 0)
        ReleaseClip();
}

void TTeeCanvas3D::DrawLine(int X0, int Y0, int X1, int Y1)
{
    FCanvas->MoveTo(OnSurface(X0), OnSurface(Y0));
    FCanvas->LineTo(OnSurface(X1), OnSurface(Y1));
}

void TTeeCanvas3D::Polygon(const std::vector<TPoint>& Points, int Last)
{
    // Last is the index of the last point used. Example: Last = 2 with 10 points draws 3; Last =
    // -1 or an empty vector draws nothing; a Last past the end is cut to the vector size.
    const int Count = std::min<int>(Last + 1, static_cast<int>(Points.size()));
    if (Count <= 0)
        return;
    std::vector<TPoint> Kept;
    // Each vertex is clamped as a point into a new vector, which leaves Points unchanged.
    for (int I = 0; I < Count; ++I)
        Kept.push_back(ClampedPoint(Points[static_cast<std::size_t>(I)].X,
                                    Points[static_cast<std::size_t>(I)].Y));
    FCanvas->Polygon(Kept);
}

void TTeeCanvas3D::RotatedText(int X, int Y, int Angle, const std::string& Text)
{
    // The style passed here carries zoom and monochrome, which TextWidth and TextHeight do not
    // use.
    ChartRotatedText(FCanvas, OnSurface(X), OnSurface(Y), Angle, Text, TTextStyleOf::Of(*this));
}

void TTeeCanvas3D::Pixel3D(int X, int Y, TColor Color, int Z)
{
    const TPoint P = ProjectPoint(X, Y, Z);
    // A pen of width 1 or less draws a single pixel through SetPixel. A wider pen draws a
    // zero-length line, so the pen's width sets the dot size, and the pen keeps the new colour
    // afterwards.
    if (FCanvas->Pen()->Width() <= 1) {
        SetPixel(P.X, P.Y, Color);
        return;
    }
    FCanvas->Pen()->SetColor(FMonochrome ? clBlack : Color);
    FCanvas->MoveTo(P.X, P.Y);
    FCanvas->LineTo(P.X, P.Y);
}

void TTeeCanvas3D::UnprojectPoint(int& X, int& Y, int Z)
{
    // Converts in place: X and Y are replaced by the projection's unprojected values at depth Z.
    FProjection.Unproject(X, Y, Z);
}

TPoint TTeeCanvas3D::ProjectPoint(int X, int Y, int Z)
{
    return FProjection.Project(X, Y, Z);
}

TRect TTeeCanvas3D::BeginFrame(TCanvas* Destination, TView3DOptions* Options, TColor, bool Is3D,
                               const TRect& R)
{
    FView3DOptions = Options;
    // The projection is set up before the buffer starts, and the orthogonal flag is cached from it
    // for the frame.
    FProjection.Begin(Options, Is3D);
    FIsOrthogonal = FProjection.Orthogonal();
    TRect Area;
    // The buffer picks the canvas drawn to for this frame and writes the usable area into Area,
    // which is returned.
    TCanvas* Target = FBuffer.Begin(Destination, R, Area);
    // Clips held for a different canvas are dropped before drawing switches to Target.
    if (Target != FCanvas)
        FClips.Clear();
    SetReferenceCanvas(Target);
    return Area;
}

void TTeeCanvas3D::AssignFrom(const TCanvas3D* Source)
{
    // Only the monochrome flag is copied, and it goes through SetMonochrome, so a change marks the
    // buffer dirty and may trigger OnRepaint.
    SetMonochrome(Source->GetMonochrome());
}

void TTeeCanvas3D::SetProjectionCentre(int Depth, const TRect& ChartRect)
{
    FProjection.SetCentre(Depth, ChartRect);
}

void TTeeCanvas3D::EndFrame(TCanvas* Destination, TCanvas* PanelCanvas, const TRect& R)
{
    // The buffer ends the frame first. Then, as in BeginFrame, clips are dropped if the canvas
    // changes, and drawing returns to PanelCanvas.
    FBuffer.End(Destination, R);
    if (PanelCanvas != FCanvas)
        FClips.Clear();
    FPanelCanvas = PanelCanvas;
    SetReferenceCanvas(PanelCanvas);
}

bool TTeeCanvas3D::TryReuseBuffer()
{
    return FBuffer.TryReuse(FCanvas);
}

void TTeeCanvas3D::Arrow3D(bool Filled, const TPoint& From, int Z, int HeadWidth, int HeadHeight,
                           const TPoint& To)
{
    // A TChartSolids is built for each call from the current canvas and projection; no solids
    // object is kept between calls.
    TChartSolids(FCanvas, FProjection).Arrow3D(Filled, From, Z, HeadWidth, HeadHeight, To);
}

void TTeeCanvas3D::ClipBox3D(const TRect& Box, int Z0, int Z1)
{
    // A box from a stream may reach to the ends of the int range: kept to the coordinate range
    // before any arithmetic.
    const TRect R =
        Rect(TeeClamp(Box.Left), TeeClamp(Box.Top), TeeClamp(Box.Right), TeeClamp(Box.Bottom));
    // Depths are clamped the same way as the box.
    Z0 = TeeClamp(Z0);
    Z1 = TeeClamp(Z1);
    // Without 3D the clip is the box inset by one pixel on the left, top and bottom, with the
    // right edge kept.
    if (!FProjection.Is3D()) {
        ClipToRect(Rect(R.Left + 1, R.Top + 1, R.Right, R.Bottom - 1));
        return;
    }
    const TView3DOptions* Options = FView3DOptions;
    // Elevation 270 with rotation 270 or 360 takes the rectangle spanned by the projected
    // front-left-top and back-right-top corners as the clip.
    if (Options != nullptr && Options->Elevation() == 270 &&
        (Options->Rotation() == 270 || Options->Rotation() == 360)) {
        const TPoint A = ProjectPoint(R.Left, R.Top, Z0);
        const TPoint B = ProjectPoint(R.Right, R.Top, Z1);
        ClipToRect(
            Rect(std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y)));
        return;
    }
    // Otherwise the clip is a six-point outline around the projected box.
    const TPoint FrontLeftBottom = ProjectPoint(R.Left, R.Bottom, Z0);
    const TPoint FrontLeftTop = ProjectPoint(R.Left, R.Top, Z0);
    const TPoint BackLeftTop = ProjectPoint(R.Left, R.Top, Z1);
    const TPoint FrontRightTop = ProjectPoint(R.Right, R.Top, Z0);
    const TPoint BackRightTop = ProjectPoint(R.Right, R.Top, Z1);
    const TPoint BackRightBottom = ProjectPoint(R.Right, R.Bottom, Z1);
    TPoint FrontRightBottom = ProjectPoint(R.Right, R.Bottom, Z0);
    // The front-right-bottom corner is never left of the front-left-bottom one, so the outline's
    // bottom edge does not fold back.
    if (FrontRightBottom.X < FrontLeftBottom.X)
        FrontRightBottom.X = FrontLeftBottom.X;
    // The third vertex is whichever of back-left-top and front-right-top sits higher on screen,
    // that is, has the smaller Y. The fifth vertex is back-right-bottom only when it lies right of
    // front-right-top.
    std::vector<TPoint> Points{
        FrontLeftBottom,
        FrontLeftTop,
        BackLeftTop.Y < FrontRightTop.Y ? BackLeftTop : FrontRightTop,
        BackRightTop,
        BackRightBottom.X > FrontRightTop.X ? BackRightBottom : FrontRightTop,
        FrontRightBottom,
    };
    // The vertices are mapped to device points before the polygon clip is pushed.
    for (TPoint& Point : Points)
        Point = FCanvas->LPtoDP(Point);
    PushClip(ChartClipPolygon(Points, DeviceLimit()));
}

void TTeeCanvas3D::Cone3D(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1,
                          bool DarkSides, int ConePercent)
{
    TChartSolids(FCanvas, FProjection)
        .Cone3D(Vertical, Left, Top, Right, Bottom, Z0, Z1, DarkSides, ConePercent);
}

void TTeeCanvas3D::Box3D(int Left, int Right, int Top, int Bottom, int Z0, int Z1, bool DarkSides)
{
    TChartSolids(FCanvas, FProjection).Box3D(Left, Right, Top, Bottom, Z0, Z1, DarkSides);
}

void TTeeCanvas3D::Cylinder3D(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0,
                              int Z1, bool DarkSides)
{
    // A cylinder is a cone with ConePercent 100.
    Cone3D(Vertical, Left, Top, Right, Bottom, Z0, Z1, DarkSides, 100);
}

void TTeeCanvas3D::HorizLine3D(int X0, int X1, int Y, int Z)
{
    // Each of these 3D line helpers projects both ends at their depth and joins them with MoveTo3D
    // then LineTo3D.
    MoveTo3D(X0, Y, Z);
    LineTo3D(X1, Y, Z);
}

void TTeeCanvas3D::VertLine3D(int X, int Y0, int Y1, int Z)
{
    MoveTo3D(X, Y0, Z);
    LineTo3D(X, Y1, Z);
}

void TTeeCanvas3D::DepthLine3D(int X, int Y, int Z0, int Z1)
{
    MoveTo3D(X, Y, Z0);
    LineTo3D(X, Y, Z1);
}

void TTeeCanvas3D::Ellipse3D(int X1, int Y1, int X2, int Y2, int Z)
{
    if (!FProjection.Is3D()) {
        const TPoint A = ClampedPoint(X1, Y1);
        // In 2D the box is widened by one pixel at the right and bottom, using 64-bit sums so that
        // X2 = 2147483647 does not overflow before clamping.
        const TPoint B = TeeClampPoint(std::int64_t{X2} + 1, std::int64_t{Y2} + 1);
        Ellipse(A.X, A.Y, B.X, B.Y);
        return;
    }
    // An orthogonal projection keeps the ellipse flat, so projecting two opposite corners at depth
    // Z is enough.
    if (FProjection.Orthogonal()) {
        const TPoint A = ProjectPoint(X1, Y1, Z);
        const TPoint B = ProjectPoint(X2, Y2, Z);
        Ellipse(A.X, A.Y, B.X, B.Y);
        return;
    }
    TChartSolids(FCanvas, FProjection).Ellipse3D(X1, Y1, X2, Y2, Z);
}

void TTeeCanvas3D::Line3D(int X0, int Y0, int X1, int Y1, int Z)
{
    MoveTo3D(X0, Y0, Z);
    LineTo3D(X1, Y1, Z);
}

void TTeeCanvas3D::MoveTo3D(int X, int Y, int Z)
{
    // Projected points go to the canvas without OnSurface clamping.
    const TPoint P = ProjectPoint(X, Y, Z);
    FCanvas->MoveTo(P.X, P.Y);
}

void TTeeCanvas3D::LineTo3D(int X, int Y, int Z)
{
    const TPoint P = ProjectPoint(X, Y, Z);
    FCanvas->LineTo(P.X, P.Y);
}

void TTeeCanvas3D::Pie3DSlice(int XC, int YC, int XR, int YR, double StartAngle, double EndAngle,
                              int Z0, int Z1, bool DarkSides, bool DrawSides)
{
    TChartSolids(FCanvas, FProjection)
        .Pie3DSlice(XC, YC, XR, YR, StartAngle, EndAngle, Z0, Z1, DarkSides, DrawSides);
}

void TTeeCanvas3D::DepthPlane3D(const TPoint& A, const TPoint& B, int Z0, int Z1)
{
    TChartSolids(FCanvas, FProjection).DepthPlane3D(A, B, Z0, Z1);
}

void TTeeCanvas3D::Quad3D(const TPoint& P0, const TPoint& P1, const TPoint& P2, const TPoint& P3,
                          int Z)
{
    TChartSolids(FCanvas, FProjection).Quad3D(P0, P1, P2, P3, Z);
}

void TTeeCanvas3D::QuadDepth3D(const TPoint& P0, const TPoint& P1, const TPoint& P2,
                               const TPoint& P3, int Z0, int Z1)
{
    TChartSolids(FCanvas, FProjection).QuadDepth3D(P0, P1, P2, P3, Z0, Z1);
}

void TTeeCanvas3D::Polygon3D(const std::vector<TPoint>& Points, int Last, int Z)
{
    // The same Last rule as in Polygon applies; only the first Count points are copied for the
    // solids.
    const int Count = std::min<int>(Last + 1, static_cast<int>(Points.size()));
    if (Count <= 0)
        return;
    TChartSolids(FCanvas, FProjection)
        .Polygon3D(std::vector<TPoint>(Points.begin(), Points.begin() + Count), Z);
}

void TTeeCanvas3D::Pyramid3D(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0,
                             int Z1, bool DarkSides)
{
    TChartSolids(FCanvas, FProjection)
        .Pyramid3D(Vertical, Left, Top, Right, Bottom, Z0, Z1, DarkSides);
}

void TTeeCanvas3D::TruncatedPyramid3D(const TRect& R, int Z0, int Z1, int TruncX, int TruncZ)
{
    TChartSolids(FCanvas, FProjection).TruncatedPyramid3D(R, Z0, Z1, TruncX, TruncZ);
}

void TTeeCanvas3D::Rectangle3D(const TRect& R, int Z)
{
    TChartSolids(FCanvas, FProjection).Rectangle3D(R, Z);
}

void TTeeCanvas3D::HorizPlane3D(int Left, int Y, int Z0, int Z1, int Right)
{
    TChartSolids(FCanvas, FProjection).HorizPlane3D(Left, Y, Z0, Z1, Right);
}

void TTeeCanvas3D::SidePlane3D(int X, int Top, int Z0, int Z1, int Bottom)
{
    TChartSolids(FCanvas, FProjection).SidePlane3D(X, Top, Z0, Z1, Bottom);
}

void TTeeCanvas3D::RotatedText3D(int X, int Y, int Z, int Angle, const std::string& Text)
{
    const TPoint P = ProjectPoint(X, Y, Z);
    // The projected point goes through RotatedText, which clamps it.
    RotatedText(P.X, P.Y, Angle, Text);
}

void TTeeCanvas3D::Sphere3D(int X, int Y, int Z, int Radius)
{
    // The bounding box is computed in 64 bits and clamped, so a radius near the int range does not
    // overflow; the sphere is drawn as Ellipse3D of that box.
    Ellipse3D(TeeClamp(std::int64_t{X} - Radius), TeeClamp(std::int64_t{Y} - Radius),
              TeeClamp(std::int64_t{X} + Radius), TeeClamp(std::int64_t{Y} + Radius), Z);
}

void TTeeCanvas3D::TextOut3D(int X, int Y, int Z, const std::string& Text)
{
    const TPoint P = ProjectPoint(X, Y, Z);
    TChartTextStyle Style = TTextStyleOf::Of(*this);
    // The style's zoom-text flag chooses between ChartTextOut and ChartZoomedTextOut; unlike in
    // TextOut, the projected point is not clamped.
    if (!Style.ZoomText) {
        ChartTextOut(FCanvas, P.X, P.Y, Text, Style);
        return;
    }
    ChartZoomedTextOut(FCanvas, P.X, P.Y, Text, Style);
}

void TTeeCanvas3D::Triangle3D(const TPoint3D& P0, const TPoint3D& P1, const TPoint3D& P2,
                              TColor Color)
{
    // The brush colour is set only when the brush fills, and it is white in monochrome; the brush
    // keeps that colour after the call.
    if (FCanvas->Brush()->Style() != bsClear)
        FCanvas->Brush()->SetColor(FMonochrome ? clWhite : Color);
    FCanvas->Polygon({ProjectPoint(P0.X, P0.Y, P0.Z), ProjectPoint(P1.X, P1.Y, P1.Z),
                      ProjectPoint(P2.X, P2.Y, P2.Z)});
}

void TTeeCanvas3D::Triangle3DAtZ(const TPoint& P0, const TPoint& P1, const TPoint& P2, int Z)
{
    // Draws with the brush as it stands; no colour is set here.
    FCanvas->Polygon(
        {ProjectPoint(P0.X, P0.Y, Z), ProjectPoint(P1.X, P1.Y, Z), ProjectPoint(P2.X, P2.Y, Z)});
}
