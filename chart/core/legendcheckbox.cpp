/*
 * Paints a legend check box with plain pen and brush calls: three edge polylines give a sunken
 * 13-pixel frame, a fill makes the well, and a checked box adds a tick of short vertical strokes.
 */
#include "chart/core/legendcheckbox.h"

#include "chart/core/teecanvas.h"

namespace {

void Polyline(TTeeCanvas* Canvas, TColor Color, std::initializer_list<TPoint> Points)
{
    Canvas->Pen()->SetColor(Color);
    bool First = true;
    for (const TPoint& P : Points) {
        if (First)
            Canvas->MoveToPoint(P.X, P.Y);
        else
            Canvas->LineTo(P.X, P.Y);
        First = false;
    }
}

} // namespace

void DrawLegendCheckBox(TTeeCanvas* Canvas, int X, int Y, TColor BackColor, bool Checked)
{
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetMode(pmCopy);
    Polyline(Canvas, TColor(0x808080), {{X + 11, Y}, {X, Y}, {X, Y + 12}});
    // The light edge turns silver on a white background so that it stays visible.
    const TColor Light = ColorToRGB(BackColor) == clWhite ? clSilver : clWhite;
    Polyline(Canvas, Light, {{X, Y + 12}, {X + 12, Y + 12}, {X + 12, Y - 1}});
    Polyline(Canvas, clBlack, {{X + 10, Y + 1}, {X + 1, Y + 1}, {X + 1, Y + 11}});
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clWindow);
    Canvas->Pen()->SetStyle(psClear);
    Canvas->Rectangle(X + 2, Y + 2, X + 12, Y + 12);
    Canvas->Pen()->SetStyle(psSolid);
    if (!Checked)
        return;
    Canvas->Pen()->SetColor(clWindowText);
    // Each stroke is three rows tall: the first three step down, I=1 at X+3 from Y+5, then four
    // step up from X+6.
    for (int I = 1; I <= 3; ++I) {
        Canvas->MoveToPoint(X + I + 2, Y + I + 4);
        Canvas->LineTo(X + I + 2, Y + I + 7);
    }
    for (int I = 1; I <= 4; ++I) {
        Canvas->MoveToPoint(X + I + 5, Y - I + 7);
        Canvas->LineTo(X + I + 5, Y - I + 10);
    }
}
