/*
 * Draws a drop-down button's face for its state, then shrinks R to the area left for glyph and
 * caption. A flat button shows a thin edge only when pressed, hovered or in design. Otherwise it
 * is filled with Look.Color, or left alone when transparent. A latched (bsExclusive) face gets a
 * checkered fill on top. PressedOffset gives callers the one-pixel shift for pressed glyphs.
 */
#include "dataaware/edit/wwcombobuttonpaint.h"

#include "platform/gfx/bitmap.h"

void DrawComboButtonFrame(TCanvas* Canvas, TRect& R, const TwwComboButtonLook& Look)
{
    const bool Pressed = Look.State == bsDown || Look.State == bsExclusive;
    if (Look.Flat) {
        // Hover counts only while the button is enabled; design time always shows the edge.
        if (Pressed || (Look.MouseInside && Look.State != bsDisabled) || Look.Designing) {
            TRect Edge = R;
            Canvas->DrawEdge(Edge, Pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
                             BF_RECT | (Look.Transparent ? 0u : BF_MIDDLE));
        } else if (!Look.Transparent) {
            Canvas->Brush()->SetStyle(bsSolid);
            Canvas->Brush()->SetColor(Look.Color);
            Canvas->FillRect(R);
        }
        // The flat edge takes one pixel on each side, the push-button frame two.
        InflateRect(R, -1, -1);
    } else {
        Canvas->DrawFrameControl(R, DFC_BUTTON, DFCS_BUTTONPUSH | (Pressed ? DFCS_PUSHED : 0u));
        InflateRect(R, -2, -2);
    }
    // A flat latched button under the mouse keeps its plain edge instead of the checkered fill.
    if (Look.State == bsExclusive && (!Look.Flat || !Look.MouseInside)) {
        // Button face and highlight, every other pixel.
        TBitmap Pattern;
        Pattern.SetSize(8, 8);
        for (int Y = 0; Y < 8; ++Y)
            for (int X = 0; X < 8; ++X)
                Pattern.Canvas()->SetPixels(
                    X, Y, ColorToRGB((X + Y) % 2 == 0 ? clBtnFace : clBtnHighlight));
        Canvas->Brush()->SetBitmap(&Pattern);
        Canvas->FillRect(R);
        // The brush is released from the bitmap before the local Pattern is destroyed at the end
        // of this block.
        Canvas->Brush()->SetBitmap(nullptr);
    }
}

TPoint PressedOffset(TButtonState State)
{
    return State == bsDown || State == bsExclusive ? TPoint{1, 1} : TPoint{0, 0};
}
