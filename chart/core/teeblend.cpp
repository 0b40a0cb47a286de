#include "chart/core/teeblend.h"

#include "chart/core/teecanvas.h"
#include "chart/core/teemath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

TTeeBlend::TTeeBlend(TTeeCanvas* Canvas, const TRect& R)
    : FCanvas(Canvas), FRect(R), FBitmap(std::make_unique<TBitmap>())
{
    FBitmap->SetPixelFormat(pf24bit);
    FBitmap->SetSize(std::clamp(RectWidth(R), 0, 8192), std::clamp(RectHeight(R), 0, 8192));
    FBitmap->Canvas()->BitBlt(0, 0, FBitmap->Width(), FBitmap->Height(), Canvas->ReferenceCanvas(),
                              R.Left, R.Top, SRCCOPY);
}

TTeeBlend::~TTeeBlend() = default;

void TTeeBlend::DoBlend(TTeeTransparency Transparency)
{
    TCanvas* Target = FCanvas->ReferenceCanvas();
    if (Target == nullptr || Target->Device() == nullptr)
        return;
    Transparency = std::clamp(Transparency, 0, 100);
    // The overlap starts at the rectangle's corner clamped to the canvas; the saved copy is
    // read from the same offset.
    const int Left = std::max(FRect.Left, 0);
    const int Top = std::max(FRect.Top, 0);
    const int Right = static_cast<int>(std::min<std::int64_t>(
        std::int64_t{FRect.Left} + FBitmap->Width(), Target->Device()->Width()));
    const int Bottom = static_cast<int>(std::min<std::int64_t>(
        std::int64_t{FRect.Top} + FBitmap->Height(), Target->Device()->Height()));
    auto Mix = [&](int Saved, int Drawn) {
        return static_cast<int>(
            std::nearbyint((Transparency * Saved + (100 - Transparency) * Drawn) / 100.0));
    };
    TCanvas* Saved = FBitmap->Canvas();
    for (int Y = Top; Y < Bottom; ++Y)
        for (int X = Left; X < Right; ++X) {
            const TColor S = Saved->Pixels(X - FRect.Left, Y - FRect.Top);
            const TColor D = Target->Pixels(X, Y);
            Target->SetPixels(X, Y,
                              RGB(Mix(GetRValue(S), GetRValue(D)), Mix(GetGValue(S), GetGValue(D)),
                                  Mix(GetBValue(S), GetBValue(D))));
        }
}
