#include "chart/core/chartbevel.h"

#include "chart/core/teemath.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Draws the axis-aligned line from A to B (B's own pixel excluded) where it can show: a
// ring far larger than the canvas costs what its visible part costs.
void BevelEdge(TCanvas* Canvas, const TRect& Visible, TPoint A, TPoint B)
{
    if (A.Y == B.Y) {
        if (A.Y < Visible.Top || A.Y >= Visible.Bottom)
            return;
        A.X = std::clamp(A.X, Visible.Left, Visible.Right);
        B.X = std::clamp(B.X, Visible.Left, Visible.Right);
    } else {
        if (A.X < Visible.Left || A.X >= Visible.Right)
            return;
        A.Y = std::clamp(A.Y, Visible.Top, Visible.Bottom);
        B.Y = std::clamp(B.Y, Visible.Top, Visible.Bottom);
    }
    if (A == B)
        return;
    Canvas->MoveTo(A.X, A.Y);
    Canvas->LineTo(B.X, B.Y);
}

} // namespace

void ChartBevelFrame(TCanvas* Canvas, const TRect& Area, TColor Top, TColor Bottom, int Width)
{
    Canvas->Pen()->SetAlternate(false);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    TRect Visible = Canvas->ClipRect();
    if (Visible.Left > Visible.Right)
        std::swap(Visible.Left, Visible.Right);
    if (Visible.Top > Visible.Bottom)
        std::swap(Visible.Top, Visible.Bottom);
    InflateRect(Visible, 2, 2);
    TRect R = Rect(TeeClamp(Area.Left), TeeClamp(Area.Top), TeeClamp(std::int64_t{Area.Right} - 1),
                   TeeClamp(std::int64_t{Area.Bottom} - 1));
    // More rings than the rectangle holds draw nothing new.
    const int Rings = std::min(Width, (std::max(RectWidth(R), RectHeight(R)) + 2) / 2 + 1);
    for (int I = 0; I < Rings; ++I) {
        Canvas->Pen()->SetColor(Top);
        BevelEdge(Canvas, Visible, {R.Left, R.Bottom}, {R.Left, R.Top});
        BevelEdge(Canvas, Visible, {R.Left, R.Top}, {R.Right, R.Top});
        Canvas->Pen()->SetColor(Bottom);
        BevelEdge(Canvas, Visible, {R.Right, R.Top}, {R.Right, R.Bottom});
        BevelEdge(Canvas, Visible, {R.Right, R.Bottom}, {R.Left - 1, R.Bottom});
        InflateRect(R, -1, -1);
    }
}
