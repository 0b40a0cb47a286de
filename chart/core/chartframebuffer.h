// chart/core/chartframebuffer.h: TChartFrameBuffer, the off-screen bitmap a chart frame is
// drawn into and copied from: kept while the frame's size holds, so that a repaint without a
// change copies it instead of drawing again.
#pragma once

#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

#include <memory>

class TChartFrameBuffer {
public:
    bool Buffered() const { return FBuffered; }
    // Switching it off frees the bitmap and marks the picture invalid.
    void SetBuffered(bool Value);
    // The bitmap no longer holds the picture (any invalidation of the panel).
    bool Dirty() const { return FDirty; }
    void MarkDirty() { FDirty = true; }
    TBitmap* Bitmap() const { return FBitmap.get(); }
    // How many bitmaps were made (a new one only when the size changes).
    int Allocations() const { return FAllocations; }

    // Starts a frame over R of Destination: the canvas to draw on and, in Area, the rectangle
    // to draw into there (the bitmap's own with buffering, R itself without).
    TCanvas* Begin(TCanvas* Destination, const TRect& R, TRect& Area);
    // Copies the bitmap to Destination at R's top-left; the picture is valid from then on.
    void End(TCanvas* Destination, const TRect& R);
    // Copies the kept picture to Target at (0, 0) and answers true when it is valid.
    bool TryReuse(TCanvas* Target);

private:
    std::unique_ptr<TBitmap> FBitmap;
    bool FBuffered = true;
    bool FDirty = true;
    int FAllocations = 0;
};
