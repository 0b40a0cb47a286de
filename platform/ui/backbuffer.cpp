// platform/ui/backbuffer.cpp: a top-level window's pixels and their way to the display driver.
#include "platform/ui/backbuffer.h"

#include "platform/ui/displaydriver.h"
#include "platform/ui/loopstate.h"

#include "platform/gfx/rop.h"

#include <cstdlib>
#include <utility>
#include <vector>

// The raster starts at 0 by 0, so Show presents nothing until Fit gives it a size.
TBackBuffer::TBackBuffer() : FRaster(0, 0, clBtnFace) {}

void TBackBuffer::Fit(int Width, int Height)
{
    // SetSize is called only when the size changes, so a repeated Fit keeps the pixels as they
    // are.
    if (Width != FRaster.Width() || Height != FRaster.Height())
        FRaster.SetSize(Width, Height, ColorToRGB(clBtnFace));
}

TCanvasDevice* TBackBuffer::Device()
{
    return FOverride != nullptr ? FOverride : &FRaster;
}

void TBackBuffer::Present(HWND Top, const TRect& Dirty)
{
    Show(Top, &Dirty, 1);
}

void TBackBuffer::Present(HWND Top, const TRegion& Dirty)
{
    const TRect Box = Dirty.Bounds();
    if (Dirty.IsRectangle()) {
        Show(Top, &Box, 1);
        return;
    }
    // Each rectangle is one request to the display: a few, else the bounds.
    constexpr std::size_t MostRects = 8;
    const std::vector<TRect> Rects = Dirty.Rects();
    long long Area = 0;
    for (const TRect& R : Rects)
        Area += static_cast<long long>(R.Width()) * R.Height();
    // Area is summed in long long so that large rectangles cannot overflow. Example: bounds of 100
    // by 10 (1000 pixels) with rectangles totalling 400 gives 800, which is not over 1000, so each
    // rectangle is shown; rectangles totalling 600 give 1200, so only the bounds are shown.
    if (Rects.size() > MostRects || 2 * Area > static_cast<long long>(Box.Width()) * Box.Height())
        Show(Top, &Box, 1);
    else
        Show(Top, Rects.data(), Rects.size());
}

void TBackBuffer::Show(HWND Top, const TRect* Rects, std::size_t Count)
{
    // Nothing reaches the display while a test device is in place or the raster is empty.
    if (!Presents() || FRaster.Width() == 0 || FRaster.Height() == 0)
        return;
    // The caret is XORed into the raster only for these copies; the second inversion undoes the
    // first.
    const bool Caret = uiloop::InvertCaret(Top, FRaster);
    for (std::size_t I = 0; I < Count; ++I)
        DisplayDriver().Present(Top, FRaster.Bits(), FRaster.Width(), FRaster.Height(),
                                FRaster.Width(), Rects[I]);
    if (Caret)
        uiloop::InvertCaret(Top, FRaster);
}

void TBackBuffer::Scroll(HWND Top, const TRect& Within, const TRegion& Shown, int DX, int DY)
{
    // A copy with a different area cannot add to the waiting one, so the waiting one goes first.
    if (FScroll.Active && !(FScroll.Within == Within && FScroll.Shown == Shown))
        FlushScroll(Top);
    if (!FScroll.Active)
        FScroll = TWaitingScroll{true, Within, Shown, 0, 0};
    FScroll.DX += DX;
    FScroll.DY += DY;
}

void TBackBuffer::FlushScroll(HWND Top)
{
    if (!FScroll.Active)
        return;
    // The waiting copy is cleared before any early return, so it is never made twice.
    const TWaitingScroll S = std::exchange(FScroll, TWaitingScroll());
    // A copy as far as the area is wide or high brings nothing in: all of it waits for WM_PAINT.
    if ((S.DX == 0 && S.DY == 0) || std::abs(S.DX) >= S.Within.Width() ||
        std::abs(S.DY) >= S.Within.Height())
        return;
    // The shown pixels at their new place, limited to Within. Example: Within 0,0,100,100 with DX
    // 10 keeps x 10 to 100.
    TRegion Arrived = S.Shown;
    Arrived.Offset(S.DX, S.DY);
    Arrived = TRegion::Intersect(Arrived, TRegion(S.Within));
    if (Arrived.Empty())
        return;
    TDeviceState State;
    // The clip keeps the copy from writing outside the pixels that arrive.
    State.Clip = &Arrived;
    TCanvasDevice* Target = Device();
    const TRect Dest = Rect(S.Within.Left + S.DX, S.Within.Top + S.DY, S.Within.Right + S.DX,
                            S.Within.Bottom + S.DY);
    Target->StretchBlt(State, Dest, *Target, S.Within, SRCCOPY, BLACKONWHITE);
    Present(Top, Arrived);
}
