/*
 * Implements the ruler marker. SetBitmapName loads the picture and sizes the control to it. Paint
 * draws the picture with its ground colour made transparent. A left press hands the marker to
 * RunMarkerDrag, which can move it through DragTo within the Min and Max limits.
 */
#include "dataaware/dialogs/wwtrackicon.h"

#include "dataaware/dialogs/wwmarkerdrag.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/rtl/resources.h"

#include <algorithm>

TwwTrackIcon::TwwTrackIcon(TComponent* AOwner)
    : TGraphicControl(AOwner), FBitmap(std::make_unique<TBitmap>())
{
}

TwwTrackIcon::~TwwTrackIcon() = default;

void TwwTrackIcon::SetBitmapName(const std::string& Value)
{
    // An empty name only repaints; the old picture and size are kept.
    if (Value == FBitmapName)
        return;
    FBitmapName = Value;
    if (!Value.empty()) {
        try {
            FBitmap->LoadFromResourceName(Value);
        } catch (const EResNotFound&) {
            // A missing resource leaves a fresh empty bitmap, and the bounds then take that
            // bitmap's size.
            FBitmap = std::make_unique<TBitmap>();
        }
        SetBounds(Left(), Top(), FBitmap->Width(), FBitmap->Height());
    }
    Invalidate();
}

void TwwTrackIcon::DragTo(int NewLeft)
{
    // Example: MinValue 10 and NewLeft 4 give Left 10; with MinValue 0, a negative Left is
    // allowed.
    if (FMinValue != 0 && NewLeft < FMinValue)
        SetLeft(FMinValue);
    else if (FMaxValue != 0 && NewLeft > FMaxValue)
        SetLeft(FMaxValue);
    else
        SetLeft(NewLeft);
}

void TwwTrackIcon::Paint()
{
    if (FBitmap->Empty())
        return;
    TCanvas* C = Canvas();
    C->Lock();
    C->Brush()->SetStyle(bsClear);
    // The picture's bottom-left pixel is its ground, which lets the ruler show through.
    const int GroundRow = std::min(Height(), FBitmap->Height()) - 1;
    FBitmap->SetTransparentMode(tmFixed);
    FBitmap->SetTransparentColor(FBitmap->Canvas()->Pixels(0, GroundRow));
    FBitmap->SetTransparent(true);
    C->Draw(0, 0, FBitmap.get());
    C->Unlock();
}

void TwwTrackIcon::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    // The check uses the shift state, not Button, so a press with the left button held starts the
    // drag.
    if (Shift.Contains(ssLeft))
        RunMarkerDrag(this, TPoint{X, Y});
}
