// chart/core/teeblend.h: TTeeBlend, a saved copy of what a rectangle of the chart canvas shows,
// mixed back over a shape drawn there afterwards to make the shape transparent.
#pragma once

#include "platform/gfx/bitmap.h"

#include <memory>

class TTeeCanvas;

// How much of what lay under a shape shows through it, in percent (0 to 100).
using TTeeTransparency = int;

class TTeeBlend {
public:
    // Copies what Canvas shows in R now.
    TTeeBlend(TTeeCanvas* Canvas, const TRect& R);
    ~TTeeBlend();
    TTeeBlend(const TTeeBlend&) = delete;
    TTeeBlend& operator=(const TTeeBlend&) = delete;

    // Mixes the saved copy with what is there now: Transparency percent of the saved pixel,
    // the rest of the drawn one. Only the part of the rectangle on the canvas changes, each
    // pixel with its own saved pixel.
    void DoBlend(TTeeTransparency Transparency);

private:
    TTeeCanvas* FCanvas;
    TRect FRect;
    std::unique_ptr<TBitmap> FBitmap;
};
