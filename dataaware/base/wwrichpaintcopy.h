// dataaware/base/wwrichpaintcopy.h: how a bound rich edit paints as an image (a grid paints its
// in-place control into each cell): through a hidden double that holds the record's rich text,
// rendered into the painting's device context; and the frame's edges on the control's canvas.
#pragma once

#include "platform/gfx/canvas.h"

#include <memory>

class TControlCanvas;
class TwwDBRichEdit;

class TwwRichPaintCopy {
public:
    explicit TwwRichPaintCopy(TwwDBRichEdit* Control);
    ~TwwRichPaintCopy();
    TwwRichPaintCopy(const TwwRichPaintCopy&) = delete;
    TwwRichPaintCopy& operator=(const TwwRichPaintCopy&) = delete;

    // The control's text (with a bound field, the field's) drawn into DC, which stands at the
    // control's top-left corner; the frame's unfocused edges over it.
    void Paint(HDC DC);
    // The frame's edges on the control's window (outside painting), then the canvas let go.
    void DrawFrame(bool Focused);
    // The client rectangle outlined in the highlight colour with a focus rectangle inside.
    void OutlineClient();
    // Made on the first paint as an image; nil before.
    TwwDBRichEdit* Double() const { return FDouble; }

private:
    TwwDBRichEdit* MakeDouble();
    TControlCanvas* Canvas();
    // Target's text from the character at its top-left corner to the end, in the control's
    // formatting rectangle.
    void Render(TwwDBRichEdit* Target, HDC DC);

    TwwDBRichEdit* FControl;
    TwwDBRichEdit* FDouble = nullptr; // owned by the control
    std::unique_ptr<TControlCanvas> FCanvas;
};
