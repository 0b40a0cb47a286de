/*
 * Helpers that answer the owner-draw messages. DrawOwnerDrawItem takes the WM_DRAWITEM record and
 * points the canvas at its DC. It then chooses colours from the item state and lets the caller
 * draw the item. Last, it draws the focus rectangle. MeasureOwnerDrawItem fills the WM_MEASUREITEM
 * record, and DrawItemText is the plain text drawing a caller can use.
 */
#include "platform/stdctrls/listboxtypes.h"

#include "platform/forms/controlcanvas.h"
#include "platform/rtl/stringlist.h"
#include "platform/ui/ownerdraw.h"

#include <algorithm>

void DrawOwnerDrawItem(TMessage& Message, TControlCanvas* Canvas, const TFont* Font, TColor Color,
                       const std::function<void(int, const TRect&, TOwnerDrawState)>& DrawItem)
{
    // LParam carries the draw record; the canvas paints on its DC only while Scope lives.
    auto* Draw = reinterpret_cast<TDrawItemStruct*>(Message.LParam);
    const TOwnerDrawState State = OwnerDrawStateOf(Draw->itemState);
    TControlCanvas::TPaintScope Scope(Canvas, Draw->hDC);
    Canvas->SetFont(Font);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Color);
    const int Index = static_cast<int>(Draw->itemID);
    // Selection takes priority over the disabled colours; a negative index is never drawn as
    // selected.
    if (Index >= 0 && State.Contains(odSelected)) {
        Canvas->Brush()->SetColor(clHighlight);
        Canvas->Font()->SetColor(clHighlightText);
    } else if (State.Contains(odDisabled)) {
        // As the windows draw their own items when disabled: grey text, and a combo box's
        // field on the button face.
        Canvas->Font()->SetColor(clGrayText);
        if (State.Contains(odComboBoxEdit))
            Canvas->Brush()->SetColor(clBtnFace);
    }
    // A negative index means there is no item, so only the background is filled; the focus
    // rectangle is still drawn.
    if (Index >= 0)
        DrawItem(Index, Draw->rcItem, State);
    else
        Canvas->FillRect(Draw->rcItem);
    if (State.Contains(odFocused))
        Draw->hDC->DrawFocusRect(Draw->rcItem);
    // An answer of 1 tells the sender the item was drawn.
    Message.Result = 1;
}

void MeasureOwnerDrawItem(TMessage& Message, int ItemHeight, bool Variable,
                          const std::function<void(int, int&)>& MeasureItem)
{
    auto* Measure = reinterpret_cast<TMeasureItemStruct*>(Message.LParam);
    // Every item starts at ItemHeight. A variable list lets the caller change it, with at least 1;
    // e.g. 0 gives 1.
    Measure->itemHeight = static_cast<UINT>(ItemHeight);
    if (Variable) {
        int Height = ItemHeight;
        MeasureItem(static_cast<int>(Measure->itemID), Height);
        Measure->itemHeight = static_cast<UINT>(std::max(1, Height));
    }
    Message.Result = 1;
}

void DrawItemText(TCanvas* Canvas, const TStrings* Items, int Index, const TRect& Rect)
{
    // The whole rect is filled first, so an index out of range leaves only background. The text
    // starts 2 pixels in.
    Canvas->FillRect(Rect);
    if (Index >= 0 && Index < Items->Count())
        Canvas->TextOut(Rect.Left + 2, Rect.Top, Items->Get(Index));
}
