/*
 * The rectangle a chart panel draws its axes and series in. Begin derives it from the bounds less
 * the border and the percent margins; SetChartRect takes any later rectangle. Both pass through
 * Normalized and then recompute the width, height and centre.
 */
#include "chart/core/chartrectangle.h"

#include "platform/rtl/convert.h"

bool TChartRectangle::SetMargin(int Index, int Value)
{
    // The index is masked with 3, so any integer selects one of the four margins; 5 gives miTop.
    int& Field = FMargins[Index & 3];
    if (Field == Value)
        return false;
    Field = Value;
    return true;
}

void TChartRectangle::Begin(const TRect& Bounds, int Border, int ControlWidth, int ControlHeight)
{
    FBounds = Bounds;
    FControlWidth = ControlWidth;
    FControlHeight = ControlHeight;
    const int W = Bounds.Right - Bounds.Left;
    const int H = Bounds.Bottom - Bounds.Top;
    // Margins are percents of the bounds' size: a left margin of 3 on a width of 400 is 12 pixels.
    SetChartRect(TRect{Bounds.Left + Border + MulDiv(FMargins[miLeft], W, 100),
                       Bounds.Top + Border + MulDiv(FMargins[miTop], H, 100),
                       Bounds.Right - Border - MulDiv(FMargins[miRight], W, 100),
                       Bounds.Bottom - Border - MulDiv(FMargins[miBottom], H, 100)});
}

void TChartRectangle::SetChartRect(const TRect& R)
{
    FChartRect = Normalized(R, FBounds, FControlWidth, FControlHeight);
    FWidth = FChartRect.Right - FChartRect.Left;
    FHeight = FChartRect.Bottom - FChartRect.Top;
    // The centre rounds down: a left of 10 and a width of 5 give an XCenter of 12.
    FXCenter = FChartRect.Left + FWidth / 2;
    FYCenter = FChartRect.Top + FHeight / 2;
}

TRect TChartRectangle::Normalized(const TRect& R, const TRect& Bounds, int ControlWidth,
                                  int ControlHeight)
{
    TRect Result = R;
    // Only left and top are clamped to the bounds; right and bottom are only kept past left and
    // top.
    if (Result.Left < Bounds.Left)
        Result.Left = Bounds.Left;
    if (Result.Top < Bounds.Top)
        Result.Top = Bounds.Top;
    if (Result.Right < Result.Left)
        Result.Right = Result.Left + 1;
    else if (Result.Right == Result.Left)
        Result.Right = Result.Left + ControlWidth;
    if (Result.Bottom < Result.Top)
        Result.Bottom = Result.Top + 1;
    else if (Result.Bottom == Result.Top)
        Result.Bottom = Result.Top + ControlHeight;
    return Result;
}
