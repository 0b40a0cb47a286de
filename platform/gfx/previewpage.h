// platform/gfx/previewpage.h: TPreviewPageDevice, a page drawn at its printed size to be shown
// shrunk, each shown pixel the average of the page pixels it covers (a HALFTONE StretchBlt of the
// whole page to the shown size). Averaged as printed, a line a few page pixels wide fades to a
// tint or washes over two shown pixels, and a preview would not show the lines its paper shows.
// Here a line thinner than two shown pixels is drawn over whole shown pixels (as many as its
// printed width comes to, at least one) in its own colour, its dashes in shown pixels, as the
// shown size's own cosmetic pen draws it; fills, texts and pictures are drawn as they print. A
// filled shape's outline is drawn with its fill, as printed, unless it frames a rectangle along
// the axes with a shown pixel inside: walked in shown pixels it would hide a narrow fill or stand
// off a slanted or curved fill's averaged edge.
#pragma once

#include "platform/gfx/forwardingdevice.h"
#include "platform/gfx/rasterdevice.h"

#include <vector>

class TPreviewPageDevice : public TForwardingDevice {
public:
    // A page of Page pixels, all Paper at first, to be shown Shown pixels large.
    TPreviewPageDevice(TSize Page, TSize Shown, TColor Paper);

    int Width() const override { return FPage.Width(); }
    int Height() const override { return FPage.Height(); }

    void Polyline(const TDeviceState& State, const std::vector<TPoint>& Points) override;
    void PolyPolygon(const TDeviceState& State, const std::vector<std::vector<TPoint>>& Polygons,
                     bool Winding, bool Fill, bool Stroke) override;
    void Shape(const TDeviceState& State, const TShapeCall& Call) override;

protected:
    TRasterDevice* DrawTarget() override { return &FPage; }
    const TRasterDevice* ReadTarget() const override { return &FPage; }

private:
    // One axis: shown pixel I covers page pixels [Start(I), Start(I + 1)).
    struct TAxis {
        int Page = 1;
        int Shown = 1;
        int Start(long long I) const;
        long long Of(int P) const; // the shown pixel page pixel P falls in
        int Middle(int P) const;   // the middle of the shown pixel P falls in, in page pixels
    };
    // How a pen's line is drawn here.
    enum TLineKind { lkAsPrinted, lkWidened, lkShownPixels };
    TLineKind Kind(const TDeviceState& State) const;
    // Whether a filled rectangle's frame (Box as its Rectangle call gives it) is drawn over whole
    // shown pixels: at least three of them each way.
    bool Framed(const TRect& Box) const;
    // The box of a polygon that is a rectangle along the axes, as a Rectangle call framing it
    // takes it; empty for any other polygon.
    static TRect AxisRectangle(const std::vector<TPoint>& Polygon);
    // Shown pixels a line of the pen's printed width covers.
    int ShownWidth(const TPenData& Pen) const;
    // The pen as wide as its shown pixels, solid: for lines not along an axis.
    TDeviceState Widened(const TDeviceState& State) const;
    // The line through Points (and back to the first when Closed) over whole shown pixels.
    void ShownLine(const TDeviceState& State, const std::vector<TPoint>& Points, bool Closed);

    TRasterDevice FPage;
    TAxis FX;
    TAxis FY;
};
