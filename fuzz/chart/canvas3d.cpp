// Drives the 3-D chart canvas with calls read from the input: any view options, frame
// rectangle, coordinates, angles and sizes, on a small raster surface. Promises checked: every
// projected point lies in the coordinate range, every clip is released back to none, and
// nothing is drawn outside the surface.
//
// Input: 4 bytes each of elevation, rotation, tilt, ortho angle, perspective, zoom, horizontal
// and vertical offset, 1 byte of flags (orthogonal, zoom text, 3-D, buffered, monochrome,
// printing), 4 bytes each of depth and chart rectangle; then calls, each a byte choosing the
// call and its arguments, 4 bytes per number.
#include "chart/core/teecanvas3d.h"
#include "chart/core/teemath.h"
#include "chart/core/view3doptions.h"
#include "fuzz/fuzzinput.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int Int(TByteReader& In)
{
    std::uint32_t V = 0;
    for (int I = 0; I < 4; ++I)
        V |= static_cast<std::uint32_t>(In.Byte()) << (8 * I);
    return static_cast<std::int32_t>(V);
}

// Mostly small values, now and then any: the interesting drawing happens near the surface.
int Coord(TByteReader& In)
{
    const int Kind = In.Byte();
    if (Kind < 200)
        return Kind - 60;
    return Int(In);
}

double Angle(TByteReader& In)
{
    return Int(In) / 1000.0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    SetDeterministicFontMetrics(true);
    TByteReader In(Data, Size);
    // The view settings take raw 32-bit input with no bounds applied here, so only the setters of
    // TView3DOptions decide what is kept before BeginFrame uses them.
    TView3DOptions View;
    View.SetElevation(Int(In));
    View.SetRotation(Int(In));
    View.SetTilt(Int(In));
    View.SetOrthoAngle(Int(In));
    View.SetPerspective(Int(In));
    View.SetZoom(Int(In));
    View.SetHorizOffset(Int(In));
    View.SetVertOffset(Int(In));
    // Flag bits: 1 orthogonal, 2 zoom text, 4 the 3-D switch passed to BeginFrame, 8 buffered, 16
    // monochrome, 32 printing.
    const int Flags = In.Byte();
    View.SetOrthogonal(Flags & 1);
    View.SetZoomText(Flags & 2);
    const int Depth = Int(In);
    const TRect Chart = Rect(Int(In), Int(In), Int(In), Int(In));

    TRasterDevice Raster(64, 48, clWhite);
    TCanvas Screen(&Raster);
    TTeeCanvas3D Canvas(&Screen);
    Canvas.SetBuffered(Flags & 8);
    Canvas.SetMonochrome(Flags & 16);
    Canvas.SetPrinting(Flags & 32);
    const TRect Bounds = Rect(0, 0, 64, 48);
    // Every drawing call below runs inside this frame, which is closed by EndFrame only after all
    // clips are released.
    Canvas.BeginFrame(&Screen, &View, clWhite, Flags & 4, Bounds);
    Canvas.SetProjectionCentre(Depth, Chart);
    TTeeFont Font;
    TChartPen Pen;
    TChartBrush Brush;

    // Counts the clips pushed by calls 19, 20 and 21, so call 22 never releases more clips than
    // were pushed and the loop after the calls can release the rest.
    int Clips = 0;
    // At most 48 calls, and fewer when the input runs out first.
    for (int Step = 0; Step < 48 && In.More(); ++Step) {
        // Four coordinates are always read before the switch, even for calls that use fewer (call
        // 15 uses only A, B and C), so a call's own extra arguments come from the bytes after
        // them.
        const int Call = In.Byte() % 30;
        const int A = Coord(In), B = Coord(In), C = Coord(In), D = Coord(In);
        switch (Call) {
        case 0:
            Canvas.Box3D(A, B, C, D, Coord(In), Coord(In), In.Byte() & 1);
            break;
        case 1:
            Canvas.Cylinder3D(In.Byte() & 1, A, B, C, D, Coord(In), Coord(In), true);
            break;
        case 2:
            Canvas.Cone3D(In.Byte() & 1, A, B, C, D, Coord(In), Coord(In), true, Int(In));
            break;
        case 3:
            Canvas.Pyramid3D(In.Byte() & 1, A, B, C, D, Coord(In), Coord(In), true);
            break;
        case 4:
            Canvas.TruncatedPyramid3D(Rect(A, B, C, D), Coord(In), Coord(In), Coord(In), Coord(In));
            break;
        case 5:
            Canvas.Pie3DSlice(A, B, C, D, Angle(In), Angle(In), Coord(In), Coord(In), In.Byte() & 1,
                              In.Byte() & 1);
            break;
        case 6:
            Canvas.Ellipse3D(A, B, C, D, Coord(In));
            break;
        case 7:
            Canvas.Sphere3D(A, B, C, D);
            break;
        case 8:
            Canvas.Arrow3D(In.Byte() & 1, TPoint{A, B}, Coord(In), Coord(In), Coord(In),
                           TPoint{C, D});
            break;
        case 9:
            Canvas.DonutSlice(A, B, C, D, Angle(In), Angle(In), Int(In));
            break;
        case 10:
            Canvas.HorizPlane3D(A, B, C, D, Coord(In));
            break;
        case 11:
            Canvas.SidePlane3D(A, B, C, D, Coord(In));
            break;
        case 12:
            Canvas.DepthPlane3D(TPoint{A, B}, TPoint{C, D}, Coord(In), Coord(In));
            break;
        case 13:
            Canvas.QuadDepth3D(TPoint{A, B}, TPoint{C, D}, TPoint{Coord(In), Coord(In)},
                               TPoint{Coord(In), Coord(In)}, Coord(In), Coord(In));
            break;
        case 14:
            Canvas.Line3D(A, B, C, D, Coord(In));
            break;
        case 15:
            Canvas.TextOut3D(A, B, C, "Chart");
            break;
        case 16:
            Canvas.RotatedText3D(A, B, C, D, "Tee");
            break;
        case 17:
            Canvas.GradientFill(Rect(A, B, C, D), Int(In) & 0xFFFFFF, Int(In) & 0xFFFFFF,
                                static_cast<TGradientDirection>(In.Byte() % 7));
            break;
        case 18:
            Canvas.DrawBevelFrame(Rect(A, B, C, D), clWhite, clGray, Coord(In));
            break;
        case 19:
            Canvas.ClipToRect(Rect(A, B, C, D));
            ++Clips;
            break;
        case 20:
            Canvas.ClipBox3D(Rect(A, B, C, D), Coord(In), Coord(In));
            ++Clips;
            break;
        case 21:
            Canvas.ClipToRoundRect(Rect(A, B, C, D), Coord(In));
            ++Clips;
            break;
        case 22:
            if (Clips > 0) {
                Canvas.ReleaseClip();
                --Clips;
            }
            break;
        case 23: {
            // C++ remainder keeps the sign of A, so abs brings it into 0 .. 7; for example A = -13
            // gives -5, then 5.
            Pen.SetWidth(std::abs(A % 8));
            Pen.SetStyle(static_cast<TPenStyle>(std::abs(B % 7)));
            Pen.SetSmallDots(C & 1);
            Pen.SetVisible(D & 1);
            Canvas.AssignVisiblePen(&Pen);
            break;
        }
        case 24:
            Brush.SetStyle(static_cast<TBrushStyle>(std::abs(A % 8)));
            Canvas.AssignBrush(&Brush, B & 0xFFFFFF, C & 0xFFFFFF);
            break;
        case 25:
            Font.SetSize(std::abs(A % 40) + 1);
            // These remainders keep their sign, so the shadow sizes run from -19 to 19 and can lie
            // on either side of the text.
            Font.Shadow()->SetHorizSize(B % 20);
            Font.Shadow()->SetVertSize(C % 20);
            Font.OutLine()->SetVisible(D & 1);
            Font.SetInterCharSize(D % 10);
            Canvas.AssignFont(&Font);
            Canvas.TextOut(A, B, "Ab");
            break;
        case 26:
            Canvas.Triangle3D({A, B, C}, {D, A, B}, {C, D, Coord(In)}, clRed);
            break;
        case 27:
            Canvas.Rectangle3D(Rect(A, B, C, D), Coord(In));
            break;
        case 28: {
            const TPoint P = Canvas.ProjectPoint(A, B, C);
            // The promise on projection: whatever coordinates come in, both projected components
            // stay within TeeMaxCoordinate.
            Check(std::abs(P.X) <= TeeMaxCoordinate && std::abs(P.Y) <= TeeMaxCoordinate);
            int X = P.X, Y = P.Y;
            // UnprojectPoint writes back into X and Y; only its return is required, not that it
            // gives back A and B.
            Canvas.UnprojectPoint(X, Y, C);
            break;
        }
        case 29:
            // The suspend and resume pair is closed within the same case, so every later call sees
            // the projection resumed.
            Canvas.SuspendProjection();
            Canvas.FillRect(Rect(A, B, C, D));
            Canvas.ResumeProjection();
            break;
        }
    }
    // Releases every clip still pushed, so the clip stack can be checked as empty before the frame
    // ends.
    for (; Clips > 0; --Clips)
        Canvas.ReleaseClip();
    Check(Canvas.ClipStack().Depth() == 0);
    Canvas.EndFrame(&Screen, &Screen, Bounds);
    TRegion Left;
    // After EndFrame the screen must be left with no clip region, which GetClipRgn reports as 0.
    Check(Screen.GetClipRgn(Left) == 0);
    return 0;
}
