/*
 * Fills a rectangle with a gradient drawn as solid rectangles: horizontal bands, vertical columns,
 * nested rings from the centre, or one-pixel runs along rows for the diagonals. TGradientBrushes
 * skips every fill outside the canvas clip and sets a brush only when the colour differs from the
 * last one. GradientStepColor interpolates each channel with TeeMulDiv rounding.
 */
#include "chart/core/chartgradientfill.h"

#include "chart/core/teemath.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

int TeeMulDiv(int A, int B, int C)
{
    if (C == 0)
        return -1;
    const std::int64_t P = std::int64_t{A} * B;
    // The magnitude is rounded half up and the sign restored afterwards: (1, 3, 2) gives (3+1)/2 =
    // 2, and (-1, 3, 2) gives -2.
    std::int64_t Q = (std::llabs(P) + std::llabs(C) / 2) / std::llabs(C);
    if ((P < 0) != (C < 0))
        Q = -Q;
    return static_cast<int>(std::clamp<std::int64_t>(Q, INT32_MIN, INT32_MAX));
}

TColor GradientStepColor(TColor Start, TColor End, int I, int N)
{
    if (N < 2)
        return Start;
    auto Channel = [&](int From, int To) {
        // The last step reaches End exactly: with N=256 and a channel from 0 to 255, I=255 gives 0
        // + 255*255/255 = 255.
        return std::clamp(From + TeeMulDiv(I, To - From, N - 1), 0, 255);
    };
    return RGB(Channel(GetRValue(Start), GetRValue(End)), Channel(GetGValue(Start), GetGValue(End)),
               Channel(GetBValue(Start), GetBValue(End)));
}

namespace {

// Fills parts of the gradient; what lies outside Visible costs nothing.
class TGradientBrushes {
public:
    TGradientBrushes(TCanvas* Canvas, const TRect& Visible) : FCanvas(Canvas), FVisible(Visible) {}
    bool Shows(int Left, int Top, int Right, int Bottom) const
    {
        return Left < Right && Top < Bottom && Left < FVisible.Right && Right > FVisible.Left &&
               Top < FVisible.Bottom && Bottom > FVisible.Top;
    }
    void Band(TColor Color, int Left, int Top, int Right, int Bottom)
    {
        if (!Shows(Left, Top, Right, Bottom))
            return;
        Use(Color);
        Fill(Left, Top, Right, Bottom);
    }
    void Use(TColor Color)
    {
        // The FMade test makes the first colour always set a brush, even when it equals the
        // initial FLast of 0.
        if (FMade > 0 && Color == FLast)
            return;
        FCanvas->Brush()->SetPattern(nullptr);
        FCanvas->Brush()->SetStyle(bsSolid);
        FCanvas->Brush()->SetColor(Color);
        FLast = Color;
        ++FMade;
    }
    void Fill(int Left, int Top, int Right, int Bottom)
    {
        if (Shows(Left, Top, Right, Bottom))
            FCanvas->FillRect(Rect(Left, Top, Right, Bottom));
    }
    int Made() const { return FMade; }
    const TRect& Visible() const { return FVisible; }

private:
    TCanvas* FCanvas;
    TRect FVisible;
    TColor FLast = 0;
    int FMade = 0;
};

} // namespace

int ChartGradientFill(TCanvas* Canvas, const TRect& Area, TColor Start, TColor End,
                      TGradientDirection Direction)
{
    // Every direction but gdTopBottom and gdLeftRight swaps the colours, so each reversed pair
    // shares one loop below.
    if (Direction != gdTopBottom && Direction != gdLeftRight)
        std::swap(Start, End);
    Start = ColorToRGB(Start);
    End = ColorToRGB(End);
    TRect R = Area;
    if (R.Left > R.Right)
        std::swap(R.Left, R.Right);
    if (R.Top > R.Bottom)
        std::swap(R.Top, R.Bottom);
    // Only the part the canvas can show costs anything.
    R.Left = TeeClamp(R.Left);
    R.Right = TeeClamp(R.Right);
    R.Top = TeeClamp(R.Top);
    R.Bottom = TeeClamp(R.Bottom);
    const int Width = R.Right - R.Left;
    const int Height = R.Bottom - R.Top;
    TRect Visible = Canvas->ClipRect();
    if (Visible.Left > Visible.Right)
        std::swap(Visible.Left, Visible.Right);
    if (Visible.Top > Visible.Bottom)
        std::swap(Visible.Top, Visible.Bottom);
    TGradientBrushes Brushes(Canvas, Visible);
    if (Width <= 0 || Height <= 0)
        return 0;
    switch (Direction) {
    case gdTopBottom:
    case gdBottomTop: {
        // There are at most 256 bands, tiling the height without gaps from the bottom up: with
        // Height 1000, band 0 spans 996..1000, since TeeMulDiv(1, 1000, 256) = 4.
        const int N = std::min(Height, 256);
        for (int I = 0; I < N; ++I) {
            Brushes.Band(GradientStepColor(Start, End, I, N), R.Left,
                         R.Bottom - TeeMulDiv(I + 1, Height, N), R.Right,
                         R.Bottom - TeeMulDiv(I, Height, N));
        }
        break;
    }
    case gdLeftRight:
    case gdRightLeft: {
        const int N = std::min(Width, 256);
        for (int I = 0; I < N; ++I) {
            Brushes.Band(GradientStepColor(Start, End, I, N), R.Right - TeeMulDiv(I + 1, Width, N),
                         R.Top, R.Right - TeeMulDiv(I, Width, N), R.Bottom);
        }
        break;
    }
    case gdFromCenter: {
        const int HalfW = Width / 2;
        const int HalfH = Height / 2;
        const int N = HalfW + HalfH;
        // Ring K is inset by K*HalfW/Rings and K*HalfH/Rings, so the longer half moves one pixel
        // per ring and the shorter one proportionally less.
        const int Rings = std::max(std::max(HalfW, HalfH), 1);
        for (int K = 0; K < Rings; ++K) {
            const int A = K * HalfW / Rings;
            const int B = K * HalfH / Rings;
            const int NextA = (K + 1) * HalfW / Rings;
            const int NextB = (K + 1) * HalfH / Rings;
            const int L = R.Left + A, T = R.Top + B, Rt = R.Right - A, Bt = R.Bottom - B;
            // A ring outside the visible part, or one around all of it, shows nothing new.
            if (!Brushes.Shows(L, T, Rt, Bt))
                break;
            const TRect& V = Brushes.Visible();
            const int IL0 = R.Left + NextA, IT0 = R.Top + NextB;
            const int IR0 = R.Right - NextA, IB0 = R.Bottom - NextB;
            // A ring whose inner hole still covers the whole visible part shows nothing, so it
            // sets no brush; the last ring is never skipped, because it fills its whole rectangle.
            if (K < Rings - 1 && IL0 <= V.Left && IT0 <= V.Top && IR0 >= V.Right && IB0 >= V.Bottom)
                continue;
            Brushes.Use(GradientStepColor(Start, End, A + B, N));
            if (K == Rings - 1) {
                Brushes.Fill(L, T, Rt, Bt);
                break;
            }
            const int IL = R.Left + NextA, IT = R.Top + NextB;
            const int IR = R.Right - NextA, IB = R.Bottom - NextB;
            // Four strips (top, bottom, left, right) cover the ring between this inset and the
            // next without painting its inside.
            Brushes.Fill(L, T, Rt, IT);
            Brushes.Fill(L, IB, Rt, Bt);
            Brushes.Fill(L, IT, IL, IB);
            Brushes.Fill(IR, IT, Rt, IB);
        }
        break;
    }
    case gdFromTopLeft:
    case gdFromBottomLeft: {
        const int N = Width + Height;
        // Only columns inside the clip are walked; pixel (I, J) takes step I+J of Width+Height.
        const int FirstI = std::clamp(Visible.Left - R.Left, 0, Width);
        const int LastI = std::clamp(Visible.Right - R.Left, 0, Width);
        for (int J = 0; J < Height; ++J) {
            const int Y = Direction == gdFromTopLeft ? R.Top + J : R.Bottom - 1 - J;
            if (Y < Visible.Top || Y >= Visible.Bottom || FirstI >= LastI)
                continue;
            int RunStart = FirstI;
            TColor RunColor = GradientStepColor(Start, End, FirstI + J, N);
            for (int I = FirstI + 1; I <= LastI; ++I) {
                // Past the last column, a colour that cannot equal RunColor forces the final run
                // to be filled.
                const TColor C = I < LastI ? GradientStepColor(Start, End, I + J, N) : RunColor + 1;
                if (C != RunColor) {
                    Brushes.Use(RunColor);
                    Brushes.Fill(R.Left + RunStart, Y, R.Left + I, Y + 1);
                    RunStart = I;
                    RunColor = C;
                }
            }
        }
        break;
    }
    }
    return Brushes.Made();
}
