#include "chart/core/chartbevel.h"

#include "chart/core/teemath.h"

#include <algorithm>

void ChartBevelFrame(TCanvas* Canvas, const TRect& Area, TColor Top, TColor Bottom, int Width)
{
    Canvas->Pen()->SetAlternate(false);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    TRect R = Area;
    R.Right = TeeClamp(std::int64_t{R.Right} - 1);
    R.Bottom = TeeClamp(std::int64_t{R.Bottom} - 1);
    // More rings than the rectangle holds draw nothing new.
    const int Rings = std::min(Width, (std::max(RectWidth(R), RectHeight(R)) + 2) / 2 + 1);
    for (int I = 0; I < Rings; ++I) {
        Canvas->Pen()->SetColor(Top);
        Canvas->Polyline({{R.Left, R.Bottom}, {R.Left, R.Top}, {R.Right, R.Top}});
        Canvas->Pen()->SetColor(Bottom);
        Canvas->Polyline({{R.Right, R.Top}, {R.Right, R.Bottom}, {R.Left - 1, R.Bottom}});
        InflateRect(R, -1, -1);
    }
}
