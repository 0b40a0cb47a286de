// chart/core/chartrectangle.h: TChartRectangle, where a chart panel draws its axes and series:
// the frame's bounds less the border and the margins (percents of the bounds), kept normalised
// with its width, height and centre.
#pragma once

#include "platform/rtl/geometry.h"

class TChartRectangle {
public:
    enum TMarginIndex { miLeft, miTop, miRight, miBottom };

    int Margin(int Index) const { return FMargins[Index & 3]; }
    // False, with nothing changed, when the margin already has Value.
    bool SetMargin(int Index, int Value);

    // Starts a frame: Bounds less Border and the margins, normalised.
    void Begin(const TRect& Bounds, int Border, int ControlWidth, int ControlHeight);
    // Any later change of the rectangle (titles, legend, walls): normalised again.
    void SetChartRect(const TRect& R);

    const TRect& Bounds() const { return FBounds; }
    const TRect& ChartRect() const { return FChartRect; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int XCenter() const { return FXCenter; }
    int YCenter() const { return FYCenter; }

    // Left and top no smaller than the bounds'; a right edge left of the left one becomes
    // left + 1, one on it left + the control's width; the bottom likewise.
    static TRect Normalized(const TRect& R, const TRect& Bounds, int ControlWidth,
                            int ControlHeight);

private:
    int FMargins[4] = {3, 4, 3, 4};
    TRect FBounds{};
    TRect FChartRect{};
    int FControlWidth = 0;
    int FControlHeight = 0;
    int FWidth = 0;
    int FHeight = 0;
    int FXCenter = 0;
    int FYCenter = 0;
};
