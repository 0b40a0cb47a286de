/*
 * Draws the inherited label, then traces a one-pixel dotted gray rectangle around the client area
 * while the focus control is focused.
 */
#include "dataaware/dialogs/wwlabel.h"

#include "platform/gfx/canvas.h"

void TwwLabel::Paint()
{
    TLabel::Paint();
    TWinControl* Focus = FocusControl();
    if (Focus == nullptr || !Focus->Focused())
        return;
    TCanvas* C = Canvas();
    C->Pen()->SetColor(TColor(0x808080));
    C->Pen()->SetStyle(psDot);
    C->Pen()->SetWidth(1);
    const TRect R = ClientRect();
    // The right and bottom edges are pulled in by one so the frame stays inside the client
    // rectangle.
    const int Right = R.Right - 1;
    const int Bottom = R.Bottom - 1;
    C->MoveTo(R.Left, R.Top);
    C->LineTo(Right, R.Top);
    C->LineTo(Right, Bottom);
    C->LineTo(R.Left, Bottom);
    C->LineTo(R.Left, R.Top);
}
