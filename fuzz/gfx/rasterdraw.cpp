// Draws on the raster device with calls, pens, brushes and coordinates taken from the input,
// coordinates reaching to both ends of the int range: every call must finish in what the
// device's size costs, and pixels outside the clip region must stay as they were.
//
// Input: one byte of clip shape, then per call one byte of kind, two of pen (style, width and
// geometric cap), one of brush and mode, and for each point two bytes: a scale (which far value
// or small value) and a value.
#include "fuzz/fuzzinput.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace {

constexpr int Width = 48;
constexpr int Height = 32;
constexpr TColor Background = clWhite;

int Coordinate(TByteReader& In)
{
    const int Scale = In.Byte();
    const int Value = In.Byte();
    switch (Scale % 8) {
    case 0:
        return INT_MIN + Value;
    case 1:
        return INT_MAX - Value;
    case 2:
        return -(1 << 30) + Value * 4099;
    case 3:
        return (1 << 30) - Value * 4099;
    case 4:
        return (Value - 128) * 65537;
    default:
        return Value - 64; // around and on the device
    }
}

TPoint Point(TByteReader& In)
{
    const int X = Coordinate(In);
    return TPoint{X, Coordinate(In)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TByteReader In(Data, Size);
    TRasterDevice Device(Width, Height, Background);
    const int ClipShape = In.Byte() % 3;
    const TRegion Clip = ClipShape == 0   ? TRegion(TRect{4, 3, 40, 27})
                         : ClipShape == 1 ? TRegion::Polygon({{0, 0}, {47, 10}, {10, 31}}, false)
                                          : TRegion(TRect{0, 0, Width, Height});
    const TRegion Outside = TRegion::Diff(TRegion(TRect{0, 0, Width, Height}), Clip);
    for (int Calls = 0; In.More() && Calls < 16; ++Calls) {
        const int Kind = In.Byte() % 5;
        const int PenStyle = In.Byte();
        const int PenShape = In.Byte();
        const int BrushMode = In.Byte();
        TDeviceState State;
        State.Clip = &Clip;
        State.Pen.Color = clBlack;
        State.Pen.Style = static_cast<TPenStyle>(PenStyle % 7);
        State.Pen.Width = 1 + PenShape % 9;
        State.Pen.Geometric = (PenStyle / 7) % 2 == 1;
        State.Pen.Alternate = !State.Pen.Geometric && (PenStyle / 14) % 4 == 1;
        State.Pen.EndCap = static_cast<TPenEndCap>((PenShape / 9) % 3);
        State.Brush.Color = clRed;
        State.Brush.Style = static_cast<TBrushStyle>(BrushMode % 8);
        State.Rop2 = 1 + (BrushMode / 8) % 16;
        State.BkMode = (BrushMode / 128) ? OPAQUE : TRANSPARENT;
        switch (Kind) {
        case 0:
        case 1: {
            std::vector<TPoint> Points;
            const int N = 1 + In.Byte() % 5;
            for (int I = 0; I < N; ++I)
                Points.push_back(Point(In));
            if (Kind == 0)
                Device.Polyline(State, Points);
            else
                Device.PolyPolygon(State, {Points}, (N % 2) == 0, true, true);
        } break;
        default: {
            TShapeCall Call;
            Call.Kind = static_cast<TShapeKind>(In.Byte() % 6);
            const TPoint A = Point(In);
            const TPoint B = Point(In);
            Call.Box = TRect{std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X),
                             std::max(A.Y, B.Y)};
            Call.Corner = TSize{In.Byte(), In.Byte()};
            Call.Start = Point(In);
            Call.End = Point(In);
            Device.Shape(State, Call);
        } break;
        }
    }
    for (const TRect& R : Outside.Rects())
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                Check(Device.Pixel(X, Y) == Background);
    return 0;
}
