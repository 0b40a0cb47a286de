/*
 * Lays out the parts of one axis across a chart rectangle, and clamps every pixel sum to 32 bits
 * through Sum. AxisEdge picks the side, AxisOutward picks the direction away from the plot, and
 * ShiftByPercent moves a pixel inward. ReserveSpace combines them. A standard axis shrinks the
 * caller's Rect through TakeAxisSpace, one part after another. A custom axis leaves Rect as it is
 * and stacks its labels and title outward from its shifted edge.
 */
#include "chart/core/axisspace.h"

#include "chart/core/axisscale.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Sums of pixels and sizes that a stream or a fuzzer may set near the ends of 32 bits.
int Sum(std::int64_t A, std::int64_t B)
{
    return static_cast<int>(std::clamp<std::int64_t>(A + B, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

int AxisEdge(const TAxisPlace& Place, const TRect& Rect)
{
    if (Place.OtherSide)
        return Place.Horizontal ? Rect.Top : Rect.Right;
    return Place.Horizontal ? Rect.Bottom : Rect.Left;
}

int ShiftByPercent(const TAxisPlace& Place, const TRect& Rect, int Pixel)
{
    if (Place.PositionPercent == 0)
        return Pixel;
    // Example: a bottom axis at 25 percent of a rectangle 200 high gets D = 50, so edge 200
    // becomes 150. On the top side D turns to -50, and edge 0 becomes 50, which is also inward.
    const double Size =
        Place.Horizontal ? double(Rect.Bottom) - Rect.Top : double(Rect.Right) - Rect.Left;
    // The least int has no opposite in 32 bits.
    std::int64_t D = AxisRound(Place.PositionPercent * 0.01 * Size);
    if (Place.OtherSide)
        D = -D;
    return Place.Horizontal ? Sum(Pixel, -D) : Sum(Pixel, D);
}

int AxisOutward(const TAxisPlace& Place, int Pixel, int Amount)
{
    // Top and left go towards smaller coordinates.
    const bool Back = Place.Horizontal ? Place.OtherSide : !Place.OtherSide;
    // The labels of a bottom axis go to larger Y (Pixel + Amount), and those of a left axis go to
    // smaller X (Pixel - Amount).
    return Back ? Sum(Pixel, -std::int64_t{Amount}) : Sum(Pixel, Amount);
}

int TakeAxisSpace(const TAxisPlace& Place, TRect& Rect, int Amount)
{
    if (Place.Horizontal) {
        if (Place.OtherSide)
            Rect.Top = Sum(Rect.Top, Amount);
        else
            Rect.Bottom = Sum(Rect.Bottom, -std::int64_t{Amount});
    } else {
        if (Place.OtherSide)
            Rect.Right = Sum(Rect.Right, -std::int64_t{Amount});
        else
            Rect.Left = Sum(Rect.Left, Amount);
    }
    return AxisEdge(Place, Rect);
}

TAxisSpace ReserveSpace(const TAxisPlace& Place, const TAxisSpaceNeeds& Needs, TRect& Rect)
{
    TAxisSpace Result;
    if (!Needs.Standard) {
        Result.AxisPixel = ShiftByPercent(Place, Rect, AxisEdge(Place, Rect));
        Result.LabelsPixel = AxisOutward(Place, Result.AxisPixel, Needs.AxisLineSize);
        Result.TitlePixel = AxisOutward(Place, Result.LabelsPixel, Needs.LabelsSize);
        return Result;
    }
    if (Place.IsDepth)
        Result.TitlePixel = Rect.Right;
    else if (Needs.TitleShown)
        Result.TitlePixel = TakeAxisSpace(Place, Rect, Needs.TitleSize);
    if (Needs.Labels)
        Result.LabelsPixel = TakeAxisSpace(Place, Rect, Needs.LabelsSize);
    const int Line = Sum(Needs.AxisLineSize, Needs.WallSize);
    if (Line > 0)
        TakeAxisSpace(Place, Rect, Line);
    Result.TitlePixel = ShiftByPercent(Place, Rect, Result.TitlePixel);
    Result.LabelsPixel = ShiftByPercent(Place, Rect, Result.LabelsPixel);
    Result.AxisPixel = AxisEdge(Place, Rect);
    return Result;
}
