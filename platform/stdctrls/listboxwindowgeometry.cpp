/*
 * Lays out one list window's rows and keeps its scrolling in step. Each row's Y is measured from
 * the top index, with the row height fixed, or per item for a variable list. From that come the
 * point-to-item lookup, the count of whole rows shown and the largest top index. SetTop and
 * SetScrollX clamp the offsets, then update the bars and repaint. UpdateScrollBars and
 * FitWholeRows each resize the window or its client area, which brings WM_SIZE back into this
 * code, so both guard against running inside themselves.
 */
#include "platform/stdctrls/listboxwindowimpl.h"

#include "platform/gfx/canvas.h"
#include "platform/stdctrls/controlclass.h"
#include "platform/stdctrls/scrollrequest.h"
#include "platform/ui/input.h"
#include "platform/ui/scrollbars.h"
#include "platform/ui/window.h"

#include <algorithm>

namespace listbox {

int TListBoxWindow::FontHeight() const
{
    return LineHeight(Font.get());
}

int TListBoxWindow::ItemHeight() const
{
    // FixedHeight stays 0 until LB_SETITEMHEIGHT or the measuring at creation sets it.
    if (FixedHeight > 0)
        return FixedHeight;
    return OwnerDraw() ? FontHeight() : RowHeight(Font.get());
}

TRect TListBoxWindow::ItemRect(int Index) const
{
    int Y = 0;
    // Rows above the top get negative Y; e.g. rows of 16, Top 3 and Index 1 give Y = -32.
    if (Index >= Top)
        for (int I = Top; I < Index; ++I)
            Y += HeightOf(I);
    else
        for (int I = Index; I < Top; ++I)
            Y -= HeightOf(I);
    // The row is at least as wide as the horizontal extent and shifted left by ScrollX.
    const int Width = std::max(ClientWidth(), HorizontalExtent);
    // An index with no item, such as 0 in an empty list, gets the fixed row height.
    return Rect(-ScrollX, Y, Width - ScrollX, Y + (Valid(Index) ? HeightOf(Index) : ItemHeight()));
}

int TListBoxWindow::ItemFromPoint(int X, int Y, bool& Outside) const
{
    // Outside tells whether the point left the client area; an item is still answered.
    Outside = X < 0 || X >= ClientWidth() || Y < 0 || Y >= ClientHeight();
    if (Count() == 0) {
        Outside = true;
        return 0;
    }
    // Above the client area the row just above the top is answered, or 0.
    if (Y < 0)
        return std::max(0, Top - 1);
    int Bottom = 0;
    for (int I = Top; I < Count(); ++I) {
        Bottom += HeightOf(I);
        if (Y < Bottom)
            return I;
    }
    Outside = true;
    // Below the last row, the last item is answered with Outside set.
    return Count() - 1;
}

int TListBoxWindow::RowsFrom(int First) const
{
    int Rows = 0;
    int Y = 0;
    for (int I = std::max(0, First); I < Count(); ++I) {
        Y += HeightOf(I);
        // Only wholly visible rows count; a row crossing the bottom edge ends the count.
        if (Y > ClientHeight())
            break;
        ++Rows;
    }
    // Near the end of a fixed list the room counts, not the items. E.g. client 100, rows 16, two
    // items left: max(2, 6) = 6.
    if (First + Rows >= Count() && !Variable()) // past the end: as many as fit
        Rows = std::max(Rows, ClientHeight() / ItemHeight());
    // At least 1, so paging always moves.
    return std::max(1, Rows);
}

int TListBoxWindow::MaxTop() const
{
    int Y = 0;
    // Heights are added from the bottom; the first row that no longer fits gives the lowest top
    // that still shows the end. E.g. 10 rows of 16 in 100: the sum passes 100 at I = 3, so MaxTop
    // is 4.
    for (int I = Count() - 1; I >= 0; --I) {
        Y += HeightOf(I);
        if (Y > ClientHeight())
            return std::min(Count() - 1, I + 1);
    }
    return 0;
}

void TListBoxWindow::SetTop(int Index)
{
    // E.g. with MaxTop 4, asking for 9 gives 4 and -2 gives 0.
    const int NewTop = std::clamp(Index, 0, MaxTop());
    if (NewTop == Top)
        return;
    Top = NewTop;
    UpdateScrollBars();
    Changed();
}

void TListBoxWindow::EnsureVisible(int Index)
{
    if (!Valid(Index))
        return;
    if (Index < Top) {
        SetTop(Index);
        return;
    }
    int First = Top;
    // First moves down only until Index is among the whole rows shown from it, so the list scrolls
    // the least that puts Index at the bottom.
    while (First < Index && Index >= First + RowsFrom(First))
        ++First;
    SetTop(First);
}

// The vertical bar shows items (range the count, page the whole rows, position the top index),
// the horizontal one pixels of the horizontal extent. A bar that appears or goes changes the
// client area, and with it the page: the values are worked out again until they settle.
void TListBoxWindow::UpdateScrollBars()
{
    // Setting a bar can resize the client area and send WM_SIZE, which calls here again.
    if (UpdatingBars)
        return;
    UpdatingBars = true;
    const UINT Keep = Has(LBS_DISABLENOSCROLL) ? UINT(SIF_DISABLENOSCROLL) : 0u;
    // At most three rounds; each works from the client area left by the previous one.
    for (int Round = 0; Round < 3; ++Round) {
        const TRect Before = [this] {
            TRect R;
            GetClientRect(Wnd, R);
            return R;
        }();
        Top = std::clamp(Top, 0, MaxTop());
        Scroll.Min = 0;
        Scroll.Max = std::max(0, Count() - 1);
        Scroll.Page = RowsFrom(Top);
        Scroll.Pos = Top;
        TScrollInfo V;
        V.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | Keep;
        V.nMin = 0;
        V.nMax = Scroll.Max;
        // An empty list gets page 0.
        V.nPage = static_cast<UINT>(Count() == 0 ? 0 : Scroll.Page);
        V.nPos = Top;
        SetScrollInfo(Wnd, SB_VERT, V, true);
        // The extent's right edge may not come inside the client area; e.g. extent 300 and width
        // 200 allow 0..100.
        ScrollX = std::clamp(ScrollX, 0, std::max(0, HorizontalExtent - ClientWidth()));
        TScrollInfo H;
        H.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | Keep;
        H.nMin = 0;
        H.nMax = std::max(0, HorizontalExtent - 1);
        H.nPage = static_cast<UINT>(ClientWidth());
        H.nPos = ScrollX;
        SetScrollInfo(Wnd, SB_HORZ, H, true);
        TRect After;
        GetClientRect(Wnd, After);
        if (After == Before)
            break;
        // The client area changed, so the rows are repainted and worked out again.
        Changed();
    }
    UpdatingBars = false;
}

void TListBoxWindow::SetScrollX(int X)
{
    const int NewX = std::clamp(X, 0, std::max(0, HorizontalExtent - ClientWidth()));
    if (NewX == ScrollX)
        return;
    ScrollX = NewX;
    UpdateScrollBars();
    Changed();
}

// ---- messages

void TListBoxWindow::FitWholeRows()
{
    TRect Outer;
    GetWindowRect(Wnd, Outer);
    // The height last asked for from outside; rows and borders that change later fit from it
    // again, so the list never shrinks step by step.
    if (!Fitting && Outer.Height() != Fitted)
        Requested = Outer.Height();
    // The requested height is recorded even when no fitting follows.
    if (Has(LBS_NOINTEGRALHEIGHT) || Variable() || Fitting)
        return;
    const int Row = ItemHeight();
    const int Frame = Outer.Height() - ClientHeight();
    const int Room = Requested - Frame;
    if (Row <= 0 || Room < Row)
        return;
    // E.g. requested 105, frame 4, rows 16: room 101 holds 6 rows, so Fitted is 4 + 96 = 100.
    Fitted = Frame + Room / Row * Row;
    if (Fitted == Outer.Height())
        return;
    // During the resize, the WM_SIZE it causes neither records the new height as requested nor
    // fits again.
    Fitting = true;
    SetWindowPos(Wnd, 0, 0, 0, Outer.Width(), Fitted, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Fitting = false;
}

LRESULT TListBoxWindow::WMSize(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    FitWholeRows();
    // A new size changes MaxTop, so the top is clamped again.
    SetTop(Top);
    UpdateScrollBars();
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

LRESULT TListBoxWindow::WMMouseWheel(WPARAM WParam)
{
    // Each WHEEL_DELTA notch scrolls three items, up for positive values; e.g. 240 gives Top - 6.
    // Parts of a notch are dropped by the division.
    const int Notches = static_cast<short>(HiWord(WParam)) / WHEEL_DELTA;
    SetTop(Top - Notches * 3);
    return 0;
}

LRESULT TListBoxWindow::WMVScroll(WPARAM WParam)
{
    // The steps for ScrollRequestPos are one item, one fewer than the whole rows shown (at least
    // 1), and the item count. The high word carries the thumb position.
    if (const auto To =
            ScrollRequestPos(LoWord(WParam), Top, {1, std::max(1, RowsFrom(Top) - 1), Count()},
                             static_cast<int>(HiWord(WParam))))
        SetTop(*To);
    return 0;
}

LRESULT TListBoxWindow::WMHScroll(WPARAM WParam)
{
    // The horizontal steps are a tenth of the width (at least 1), the width, and the extent.
    if (const auto To =
            ScrollRequestPos(LoWord(WParam), ScrollX,
                             {std::max(1, ClientWidth() / 10), ClientWidth(), HorizontalExtent},
                             static_cast<int>(HiWord(WParam))))
        SetScrollX(*To);
    return 0;
}

LRESULT TListBoxWindow::LBSetTopIndex(int Index)
{
    // 0 is accepted even in an empty list.
    if (!Valid(Index) && Index != 0)
        return LB_ERR;
    SetTop(Index);
    return 0;
}

LRESULT TListBoxWindow::LBGetItemRect(int Index, LPARAM Out) const
{
    // In an empty list index 0 gives the rect where the first item would go.
    if (!Valid(Index) && !(Index == 0 && Count() == 0))
        return LB_ERR;
    *reinterpret_cast<TRect*>(Out) = ItemRect(Index);
    return 1;
}

LRESULT TListBoxWindow::LBItemFromPoint(LPARAM Point) const
{
    bool Outside = false;
    const int Item = ItemFromPoint(GetXLParam(Point), GetYLParam(Point), Outside);
    // The item is in the low word, 1 in the high word when the point is outside, and the whole is
    // kept to 32 bits.
    return static_cast<LRESULT>(MakeLParam(Item, Outside ? 1 : 0)) & 0xFFFFFFFF;
}

LRESULT TListBoxWindow::LBSetItemHeight(int Index, LPARAM Height)
{
    // Only the low 16 bits count, clamped to 1..255; e.g. 0 gives 1 and 300 gives 255.
    const int Value = std::clamp(static_cast<int>(Height & 0xFFFF), 1, 255);
    if (Variable()) {
        if (!Valid(Index))
            return LB_ERR;
        Items[Index].Height = Value;
    } else {
        // In a fixed list the index is ignored and every row takes the height.
        FixedHeight = Value;
        FitWholeRows();
    }
    // New heights change MaxTop and the page, so the top is clamped again and the bars are redone.
    SetTop(Top);
    UpdateScrollBars();
    Changed();
    return 0;
}

LRESULT TListBoxWindow::LBGetItemHeight(int Index) const
{
    if (Variable())
        return Valid(Index) ? Items[Index].Height : LB_ERR;
    return ItemHeight();
}

LRESULT TListBoxWindow::LBSetHorizontalExtent(WPARAM Extent)
{
    // Values that read as negative once cast to int become 0.
    HorizontalExtent = std::max(0, static_cast<int>(Extent));
    UpdateScrollBars();
    Changed();
    return 0;
}

} // namespace listbox
