// dataaware/dialogs/wwrichcolormenu.cpp
#include "dataaware/dialogs/wwrichcolormenu.h"

#include "platform/gfx/color.h"

void MeasureRichColorItem(TCanvas* Canvas, const std::string& Caption, int& Width, int& Height)
{
    // The 2 extra pixels of height pad the caption. The 45 extra pixels of width hold the swatch
    // (left + 3 to left + 43) and the gap before the caption at left + 46.
    Height = Canvas->TextHeight(Caption) + 2;
    Width = Canvas->TextWidth(Caption) + 45;
}

void DrawRichColorItem(TCanvas* Canvas, const TRect& Rect, const std::string& Caption, TColor Color,
                       bool Selected)
{
    const TColor Back = Selected ? clHighlight : clBtnFace;
    const TColor Text = Selected ? clHighlightText : clWindowText;
    const TColor Outline = Selected ? clBlack : clWindowText;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Back);
    Canvas->FillRect(Rect);
    Canvas->Pen()->SetColor(Outline);
    Canvas->Brush()->SetColor(Color);
    Canvas->Rectangle(Rect.Left + 3, Rect.Top + 2, Rect.Left + 43, Rect.Bottom - 2);
    // A clear brush keeps TextOut from painting a box behind the caption over the filled
    // background.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Font()->SetColor(Text);
    // Centres one line of text: a 20-pixel-high item with 14-pixel text gets Y = top + 3.
    const int Y = Rect.Top + (Rect.Bottom - Rect.Top - Canvas->TextHeight(Caption)) / 2;
    Canvas->TextOut(Rect.Left + 46, Y, Caption);
}
