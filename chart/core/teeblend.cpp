#include "chart/core/teeblend.h"

#include "chart/core/teecanvas.h"
#include "chart/core/teemath.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

TTeeBlend::TTeeBlend(TTeeCanvas* Canvas, const TRect& R)
    : FCanvas(Canvas), FBitmap(std::make_unique<TBitmap>())
{
    FBitmap->SetPixelFormat(pf24bit);
    // Only the part of the rectangle on the canvas is kept, which is all that ever changes: a
    // wall or a frame side reaching far off the canvas costs what shows.
    TCanvas* Target = Canvas->ReferenceCanvas();
    if (Target == nullptr || Target->Device() == nullptr ||
        !IntersectRect(FRect, R,
                       TRect{0, 0, Target->Device()->Width(), Target->Device()->Height()}))
        FRect = TRect{};
    FBitmap->SetSize(RectWidth(FRect), RectHeight(FRect));
    FBitmap->Canvas()->BitBlt(0, 0, FBitmap->Width(), FBitmap->Height(), Target, FRect.Left,
                              FRect.Top, SRCCOPY);
}

TTeeBlend::~TTeeBlend() = default;

void TTeeBlend::DoBlend(TTeeTransparency Transparency)
{
    TCanvas* Target = FCanvas->ReferenceCanvas();
    if (Target == nullptr || Target->Device() == nullptr)
        return;
    Transparency = std::clamp(Transparency, 0, 100);
    // The part of the canvas kept, as the canvas still has it.
    const int Left = std::max(FRect.Left, 0);
    const int Top = std::max(FRect.Top, 0);
    const int Right = std::min(FRect.Right, Target->Device()->Width());
    const int Bottom = std::min(FRect.Bottom, Target->Device()->Height());
    auto Mix = [&](int Saved, int Drawn) {
        return static_cast<int>(
            std::nearbyint((Transparency * Saved + (100 - Transparency) * Drawn) / 100.0));
    };
    const auto Blended = [&](TColor S, TColor D) {
        return RGB(Mix(GetRValue(S), GetRValue(D)), Mix(GetGValue(S), GetGValue(D)),
                   Mix(GetBValue(S), GetBValue(D)));
    };
    if (Left >= Right || Top >= Bottom)
        return;
    // The pixels of both at once, mixed and put back in one copy; pixel by pixel where a
    // device keeps none to read.
    const TRect Part{Left, Top, Right, Bottom};
    std::vector<TColor> Now, Before;
    TCanvas* Saved = FBitmap->Canvas();
    if (Target->Device()->ReadPixels(Part, Now) && Saved->Device() != nullptr &&
        Saved->Device()->ReadPixels(
            TRect{Left - FRect.Left, Top - FRect.Top, Right - FRect.Left, Bottom - FRect.Top},
            Before)) {
        TRasterDevice Mixed(Part.Width(), Part.Height());
        for (std::size_t I = 0; I < Now.size(); ++I) {
            const TColor C = Blended(Before[I], Now[I]);
            Mixed.Bits()[I] = static_cast<std::uint32_t>(GetRValue(C)) << 16 |
                              static_cast<std::uint32_t>(GetGValue(C)) << 8 | GetBValue(C);
        }
        TCanvas Source(&Mixed);
        Target->BitBlt(Left, Top, Part.Width(), Part.Height(), &Source, 0, 0, SRCCOPY);
        return;
    }
    for (int Y = Top; Y < Bottom; ++Y)
        for (int X = Left; X < Right; ++X)
            Target->SetPixels(
                X, Y, Blended(Saved->Pixels(X - FRect.Left, Y - FRect.Top), Target->Pixels(X, Y)));
}
