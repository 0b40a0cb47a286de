#include "chart/core/axisspace.h"

#include "chart/core/axisscale.h"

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
    const int Size = Place.Horizontal ? Rect.Bottom - Rect.Top : Rect.Right - Rect.Left;
    int D = AxisRound(Place.PositionPercent * 0.01 * Size);
    if (Place.OtherSide)
        D = -D;
    return Place.Horizontal ? Pixel - D : Pixel + D;
}

int AxisOutward(const TAxisPlace& Place, int Pixel, int Amount)
{
    // Top and left go towards smaller coordinates.
    const bool Back = Place.Horizontal ? Place.OtherSide : !Place.OtherSide;
    return Back ? Pixel - Amount : Pixel + Amount;
}

int TakeAxisSpace(const TAxisPlace& Place, TRect& Rect, int Amount)
{
    if (Place.Horizontal) {
        if (Place.OtherSide)
            Rect.Top += Amount;
        else
            Rect.Bottom -= Amount;
    } else {
        if (Place.OtherSide)
            Rect.Right -= Amount;
        else
            Rect.Left += Amount;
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
    const int Line = Needs.AxisLineSize + Needs.WallSize;
    if (Line > 0)
        TakeAxisSpace(Place, Rect, Line);
    Result.TitlePixel = ShiftByPercent(Place, Rect, Result.TitlePixel);
    Result.LabelsPixel = ShiftByPercent(Place, Rect, Result.LabelsPixel);
    Result.AxisPixel = AxisEdge(Place, Rect);
    return Result;
}
