/*
 * Paints one owner-drawn list item for a chart tool: a highlight or plain fill, the tool class's
 * bitmap when it loads, and the text.
 */
#include "chart/tools/toolitemdraw.h"

#include "chart/core/charttools.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/graphicsobjects.h"
#include "platform/stdctrls/listbox.h"

void DrawToolItem(TCustomListBox* List, const TRect& Rect, bool Selected,
                  const TTeeCustomTool* Tool, const std::string& Text)
{
    TCanvas* Canvas = List->Canvas();
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Selected ? clHighlight : List->Color());
    Canvas->FillRect(Rect);
    if (Tool != nullptr) {
        TBitmap Picture;
        if (Tool->LoadClassBitmap(&Picture))
            Canvas->Draw(Rect.Left, Rect.Top + 1, &Picture);
    }
    Canvas->Font()->SetColor(Selected ? clHighlightText : List->Font()->Color());
    Canvas->Brush()->SetStyle(bsClear);
    // The text starts 18 pixels in to clear the bitmap. The clear brush leaves the fill behind it,
    // and the brush is set back to solid afterwards.
    Canvas->TextOut(Rect.Left + 18, Rect.Top + 2, Text);
    Canvas->Brush()->SetStyle(bsSolid);
}
