// platform/ui/backbuffer.h: the back buffer of a top-level window: the pixels that the window and
// its child windows draw into and that the display driver shows. One per top-level window, kept
// with its update area (WindowBackBuffer in platform/ui/paint.h) and freed with the window.
#pragma once

#include "platform/gfx/rasterdevice.h"
#include "platform/gfx/region.h"
#include "platform/ui/wintypes.h"

#include <cstddef>

class TBackBuffer {
public:
    TBackBuffer();
    TBackBuffer(const TBackBuffer&) = delete;
    TBackBuffer& operator=(const TBackBuffer&) = delete;

    // Follows the client area's size: pixels inside both sizes stay, new ones are clBtnFace.
    void Fit(int Width, int Height);
    const TRasterDevice& Raster() const { return FRaster; }

    // Where the window draws: the raster, or the device a test put in its place.
    TCanvasDevice* Device();
    // Tests: Device (not owned; null: back to the raster) takes the drawing, which is then not
    // presented.
    void SetOverride(TCanvasDevice* Device) { FOverride = Device; }
    bool Presents() const { return FOverride == nullptr; }

    // Shows Dirty (buffer coordinates) of the raster in the native window Top, with the caret
    // inverted over it when it is on there (it never stays in the raster).
    void Present(HWND Top, const TRect& Dirty);
    // The same for an area: its few rectangles when they cover clearly less than its bounds (a
    // frame around a client area), else its bounds in one copy.
    void Present(HWND Top, const TRegion& Dirty);

    // ScrollWindow's pixel copy (buffer coordinates): the pixels of Shown inside Within move by
    // DX, DY. Copies of one area follow each other until something else touches the pixels, so
    // they add up into one copy; WindowBackBuffer makes the waiting copy before it hands the
    // buffer out. The update area is moved at once, by the caller.
    void Scroll(HWND Top, const TRect& Within, const TRegion& Shown, int DX, int DY);
    void FlushScroll(HWND Top);

private:
    void Show(HWND Top, const TRect* Rects, std::size_t Count);

    struct TWaitingScroll {
        bool Active = false;
        TRect Within;
        TRegion Shown;
        int DX = 0;
        int DY = 0;
    };

    TRasterDevice FRaster;
    TCanvasDevice* FOverride = nullptr;
    TWaitingScroll FScroll;
};
