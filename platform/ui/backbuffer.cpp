// platform/ui/backbuffer.cpp: a top-level window's pixels and their way to the display driver.
#include "platform/ui/backbuffer.h"

#include "platform/ui/displaydriver.h"
#include "platform/ui/loopstate.h"

#include "platform/gfx/rop.h"

#include <cstdlib>
#include <utility>

TBackBuffer::TBackBuffer() : FRaster(0, 0, clBtnFace) {}

void TBackBuffer::Fit(int Width, int Height)
{
    if (Width != FRaster.Width() || Height != FRaster.Height())
        FRaster.SetSize(Width, Height, ColorToRGB(clBtnFace));
}

TCanvasDevice* TBackBuffer::Device()
{
    return FOverride != nullptr ? FOverride : &FRaster;
}

void TBackBuffer::Present(HWND Top, const TRect& Dirty)
{
    if (!Presents() || FRaster.Width() == 0 || FRaster.Height() == 0)
        return;
    const bool Caret = uiloop::InvertCaret(Top, FRaster);
    DisplayDriver().Present(Top, FRaster.Bits(), FRaster.Width(), FRaster.Height(), FRaster.Width(),
                            Dirty);
    if (Caret)
        uiloop::InvertCaret(Top, FRaster);
}

void TBackBuffer::Scroll(HWND Top, const TRect& Within, const TRegion& Shown, int DX, int DY)
{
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
    const TWaitingScroll S = std::exchange(FScroll, TWaitingScroll());
    // A copy as far as the area is wide or high brings nothing in: all of it waits for WM_PAINT.
    if ((S.DX == 0 && S.DY == 0) || std::abs(S.DX) >= S.Within.Width() ||
        std::abs(S.DY) >= S.Within.Height())
        return;
    TRegion Arrived = S.Shown;
    Arrived.Offset(S.DX, S.DY);
    Arrived = TRegion::Intersect(Arrived, TRegion(S.Within));
    if (Arrived.Empty())
        return;
    TDeviceState State;
    State.Clip = &Arrived;
    TCanvasDevice* Target = Device();
    const TRect Dest = Rect(S.Within.Left + S.DX, S.Within.Top + S.DY, S.Within.Right + S.DX,
                            S.Within.Bottom + S.DY);
    Target->StretchBlt(State, Dest, *Target, S.Within, SRCCOPY, BLACKONWHITE);
    Present(Top, Arrived.Bounds());
}
