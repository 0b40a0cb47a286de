/*
 * Provides the names of the brush list's items and draws one item: a small sample square, then the
 * text. Items 0..7 are brush styles, drawn as a black brush of that style. Items from 8 on are
 * patterns loaded from bitmap resources and drawn as a bitmap brush.
 */
#include "chart/tools/teebrushpattern.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/device.h"
#include "platform/gfx/graphicsobjects.h"

#include <memory>

// The first eight names must follow TBrushStyle's order, because an item index below 8 is cast
// straight to a style.
const char* const BrushItemNames[BrushItemCount] = {
    "Solid",         "None",        "Horizontal",       "Vertical",    "Diagonal",
    "Back Diagonal", "Cross",       "Diagonal Cross",   "Fill 80%",    "Fill 60%",
    "Fill 40%",      "Fill 20%",    "Fill 10%",         "Zig zag",     "Vertical small",
    "Horiz. small",  "Diag. small", "Back Diag. small", "Cross small", "Diag. Cross small"};

void LoadBrushPattern(int Index, TBitmap* Bitmap)
{
    // Resource names count from 1: pattern 0 is "TeeBrush1".
    Bitmap->LoadFromResourceName("TeeBrush" + std::to_string(Index + 1));
    Bitmap->SetTransparentMode(tmFixed);
    // White pixels of the pattern show through.
    Bitmap->SetTransparentColor(clWhite);
    Bitmap->SetTransparent(true);
}

void DrawBrushItem(TCanvas* Canvas, int Index, const std::string& Text, const TRect& Rect)
{
    Canvas->FillRect(Rect);
    // Index is compared with bsClear, so the "None" item draws no sample.
    if (Index != bsClear) {
        // Example: for Rect (0, 0, 145, 16) the sample is (2, 2, 16, 14), leaving room for the
        // text at 20.
        const TRect Sample{Rect.Left + 2, Rect.Top + 2, Rect.Left + 16, Rect.Bottom - 2};
        const TColor OldText = Canvas->TextColor();
        const TColor OldBack = Canvas->BkColor();
        const int OldMode = Canvas->BkMode();
        // Hatches are drawn black over a transparent background; the three canvas settings are
        // restored afterwards.
        Canvas->SetBkColor(clWhite);
        Canvas->SetBkMode(TRANSPARENT);
        Canvas->SetTextColor(clBlack);
        TBrush* Brush = Canvas->Brush();
        if (Index < BrushStyleItemCount) {
            Brush->SetColor(clBlack);
            Brush->SetStyle(static_cast<TBrushStyle>(Index));
            Canvas->FillRect(Sample);
        } else {
            const std::unique_ptr<TBitmap> Pattern = std::make_unique<TBitmap>();
            LoadBrushPattern(Index - BrushStyleItemCount, Pattern.get());
            Brush->SetBitmap(Pattern.get());
            Canvas->FillRect(Sample);
            // The brush drops the bitmap before the bitmap is freed at the end of the scope.
            Brush->SetBitmap(nullptr);
        }
        Canvas->SetTextColor(OldText);
        Canvas->SetBkColor(OldBack);
        Canvas->SetBkMode(OldMode);
    }
    // The text is drawn with no background fill.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->TextOut(Rect.Left + 20, Rect.Top + 1, Text);
}
