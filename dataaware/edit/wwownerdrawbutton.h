// dataaware/edit/wwownerdrawbutton.h: TwwOwnerDrawButton, what the library's owner-drawn buttons
// (the radio button here, the grid's check box) share: the canvas they paint with, their window's
// styles (owner drawn; transparent while a transparent frame is in effect), a draw request or a
// painted copy run through the button's own painting, and the background left unerased where
// something else shows through.
#pragma once

#include "platform/forms/controlcanvas.h"
#include "platform/ui/ownerdraw.h"

#include <functional>
#include <memory>

class TwwEditFrame;
class TWinControl;
struct TCreateParams;
struct TMessage;

class TwwOwnerDrawButton {
public:
    TwwOwnerDrawButton(TWinControl& Button, TwwEditFrame& Frame);
    ~TwwOwnerDrawButton();
    TwwOwnerDrawButton(const TwwOwnerDrawButton&) = delete;
    TwwOwnerDrawButton& operator=(const TwwOwnerDrawButton&) = delete;

    // The frame is transparent and in effect.
    bool TransparentInEffect() const;
    // A canvas on the button, made on first use.
    TControlCanvas* Canvas();
    // Owner drawn, transparent with a transparent frame, not redrawn whole on resizing.
    void AdjustParams(TCreateParams& Params) const;
    // After the window is made: the parent of a transparent button stops clipping it away.
    void WindowCreated() const;

    // Paint on DC through Paint, then the frame when WithFrame and the frame is enabled.
    void PaintOn(HDC DC, const std::function<void()>& Paint, bool WithFrame,
                 bool AlwaysTransparent);
    // A draw request: painted and framed.
    void DrawItem(const TDrawItemStruct& Item, const std::function<void()>& Paint,
                  bool AlwaysTransparent);
    // WM_PAINT: a copy painted onto the device context the message brings (a grid's cell);
    // false for an ordinary paint, which the class's own handling does.
    bool PaintCopy(TMessage& Message, const std::function<void()>& Paint, bool WithFrame,
                   bool AlwaysTransparent);
    // WM_ERASEBKGND: not erased while painted as a copy or while the parent shows through (then
    // painted under the button); false when the background is to be erased as usual.
    bool LeaveUnerased(TMessage& Message, bool PaintedAsCopy, bool ShowsParent) const;

private:
    TWinControl& FButton;
    TwwEditFrame& FFrame;
    std::unique_ptr<TControlCanvas> FCanvas;
};
