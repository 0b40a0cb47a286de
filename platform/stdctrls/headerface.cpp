/*
 * Draws one header section: a raised soft edge, or when pressed a shadow-coloured outline. The
 * text then goes inside margins of 6 pixels horizontally and 1 pixel vertically, shifted one pixel
 * down and right when pressed. A zero-width rectangle draws nothing. A section too narrow for the
 * margins, such as a 10-pixel one, gets no text.
 */
#include "platform/stdctrls/headerface.h"

#include "platform/gfx/graphicsobjects.h"

void DrawHeaderFace(TCanvas* Canvas, const TRect& Rect, const std::string& Text, unsigned Align,
                    bool Pressed)
{
    if (Rect.Width() <= 0)
        return;
    TRect Face = Rect;
    if (Pressed) {
        Canvas->Pen()->SetColor(clBtnShadow);
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->Rectangle(Face);
        Canvas->Brush()->SetStyle(bsSolid);
    } else {
        Canvas->DrawEdge(Face, EDGE_RAISED, BF_RECT | BF_SOFT);
    }
    if (Text.empty())
        return;
    const int Shift = Pressed ? 1 : 0;
    TRect Inside = ::Rect(Rect.Left + 6 + Shift, Rect.Top + 1 + Shift, Rect.Right - 6 + Shift,
                          Rect.Bottom - 1 + Shift);
    if (Inside.Width() <= 0)
        return;
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->DrawText(Text, Inside,
                     DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | Align);
    Canvas->Brush()->SetStyle(bsSolid);
}
