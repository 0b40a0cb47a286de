/*
 * Draws one entry of a pen-style list: it fills the item, draws a 28-pixel line sample 8 pixels
 * down in the chosen style, then writes the text at PenStyleTextLeft.
 */
#include "chart/tools/penstyleitem.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/graphicsobjects.h"

const char* const PenStyleNames[PenStyleItemCount] = {"Solid", "Dash", "Dot", "Dash Dot",
                                                      "Dash Dot Dot"};
const char* const SmallDotsName = "Small Dots";

TColor PenSampleColor(TColor PenColor, TColor Background)
{
    // A sample in the background's own colour would not show: black instead, white on black.
    if (ColorToRGB(PenColor) != ColorToRGB(Background))
        return PenColor;
    return ColorToRGB(PenColor) == ColorToRGB(clBlack) ? clWhite : clBlack;
}

void DrawPenStyleItem(TCanvas* Canvas, int Index, bool SmallDots, const std::string& Text,
                      const TRect& Rect, TColor PenColor)
{
    Canvas->FillRect(Rect);
    TPen* Pen = Canvas->Pen();
    Pen->SetAlternate(SmallDots);
    Pen->SetWidth(1);
    // Small dots use a solid pen with the alternate flag; otherwise the item index is cast to a
    // pen style, so the list order must follow the style values.
    Pen->SetStyle(SmallDots ? psSolid : static_cast<TPenStyle>(Index));
    Pen->SetColor(PenSampleColor(PenColor, Canvas->Brush()->Color()));
    Canvas->MoveTo(Rect.Left + 2, Rect.Top + 8);
    Canvas->LineTo(Rect.Left + 30, Rect.Top + 8);
    // The alternate flag is reset and the brush cleared, so the text is drawn without a filled box
    // behind it.
    Pen->SetAlternate(false);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->TextOut(Rect.Left + PenStyleTextLeft, Rect.Top + 2, Text);
}
