/*
 * Works out where the header, rows, captions and highlights of the report view lie in client
 * coordinates, finds the item under a point, and keeps the scroll bars, the top row and the
 * horizontal offset in step. Top (the first row shown) and ScrollX (pixels scrolled across) shift
 * every rectangle, and HeaderH, set by Layout, pushes the rows down. UpdateScrollBars records in
 * BarsSetFor what the bars were last set from, so SetTop and the next update can move only the
 * vertical bar when nothing else changed. The message handlers at the end turn scroll, wheel and
 * LVM_ requests into calls to SetTop and SetScrollX.
 */
#include "platform/stdctrls/listviewwindowimpl.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/imagelist.h"
#include "platform/stdctrls/headerwindow.h"
#include "platform/stdctrls/scrollrequest.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"
#include "platform/ui/scrollbars.h"
#include "platform/ui/window.h"
#include "platform/ui/windowdc.h"

#include <algorithm>

namespace listview {

TRect TListViewWindow::Client() const
{
    TRect R;
    GetClientRect(Wnd, R);
    return R;
}

int TListViewWindow::PerPage() const
{
    return PerPage(Client());
}

int TListViewWindow::PerPage(const TRect& ClientArea) const
{
    // Only whole rows count: with a client bottom of 100, HeaderH 20 and RowH 16, (100 - 20) / 16
    // gives 5. A client shorter than the header gives 0, not a negative count.
    return std::max(0, (ClientArea.Bottom - HeaderH) / RowH);
}

int TListViewWindow::TotalWidth() const
{
    int W = 0;
    for (const TColumn& C : Columns)
        W += C.Width;
    return W;
}

int TListViewWindow::ColumnLeft(int Column) const
{
    int X = 0;
    // A column index past the last one gives the sum of all widths.
    for (int I = 0; I < Column && I < static_cast<int>(Columns.size()); ++I)
        X += Columns[I].Width;
    return X;
}

TRect TListViewWindow::RowRect(int Index) const
{
    // Rows above Top get a negative Y: with Top 10, HeaderH 20 and RowH 16, item 12 starts at 20 +
    // 2 * 16 = 52.
    const int Y = HeaderH + (Index - Top) * RowH;
    return Rect(-ScrollX, Y, TotalWidth() - ScrollX, Y + RowH);
}

TRect TListViewWindow::LabelRect(int Index) const
{
    const TRect Row = RowRect(Index);
    int X = Row.Left;
    if (StateImages != nullptr)
        X += StateImages->Width();
    if (SmallImages != nullptr)
        X += SmallImages->Width();
    const int Right = Row.Left + (Columns.empty() ? 0 : Columns[0].Width);
    // The caption ends at column 0's right edge; std::min keeps Left no greater than Right when
    // the images are wider than the column, leaving an empty rectangle.
    return Rect(std::min(X, Right), Row.Top, Right, Row.Bottom);
}

TRect TListViewWindow::SelectRect(int Index) const
{
    if (FullRow()) {
        TRect R = RowRect(Index);
        // In full-row select the highlight starts after the state image, so that image is not
        // covered.
        if (StateImages != nullptr)
            R.Left += StateImages->Width();
        return R;
    }
    return LabelRect(Index);
}

int TListViewWindow::RowAt(int Y) const
{
    const int Dy = Y - HeaderH;
    // Rounds down for points above the header, where C++ division would round toward zero: Dy -1
    // with RowH 16 gives (-1 - 15) / 16 = -1, so Top - 1 rather than Top.
    return Top + (Dy >= 0 ? Dy / RowH : (Dy - RowH + 1) / RowH);
}

int TListViewWindow::HitTest(LVHITTESTINFO& Info) const
{
    Info.flags = LVHT_NOWHERE;
    Info.iItem = -1;
    Info.iSubItem = 0;
    const TPoint P = Info.pt;
    if (P.Y < HeaderH) {
        Info.flags = LVHT_ABOVE;
        return -1;
    }
    const int Row = RowAt(P.Y);
    if (Row >= Count()) {
        Info.flags = LVHT_BELOW;
        return -1;
    }
    // X is in content coordinates; the loop finds the column holding it, and a point left of every
    // column or past the last one hits nothing.
    const int X = P.X + ScrollX;
    int Left = 0;
    for (int C = 0; C < static_cast<int>(Columns.size()); ++C) {
        if (X >= Left && X < Left + Columns[C].Width)
            Info.iSubItem = C;
        Left += Columns[C].Width;
    }
    if (X < 0 || X >= Left)
        return -1;
    Info.iItem = Row;
    // A sub-item column hits the item only in full-row select; otherwise the item is -1 and
    // iSubItem still names the column.
    if (Info.iSubItem > 0) {
        Info.flags = FullRow() ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
        if (!FullRow())
            Info.iItem = -1;
        return Info.iItem;
    }
    // Within column 0 the state image comes first, then the small image, then the caption: with
    // two 16-pixel images, X 0 to 15 is the state icon, 16 to 31 the icon, 32 onward the label.
    int Edge = 0;
    if (StateImages != nullptr) {
        Edge += StateImages->Width();
        if (X < Edge) {
            Info.flags = LVHT_ONITEMSTATEICON;
            return Row;
        }
    }
    if (SmallImages != nullptr) {
        Edge += SmallImages->Width();
        if (X < Edge) {
            Info.flags = LVHT_ONITEMICON;
            return Row;
        }
    }
    Info.flags = LVHT_ONITEMLABEL;
    return Row;
}

// The header spans the columns (or the client width, when wider), moved with the horizontal
// scroll; the rows start below it.
void TListViewWindow::Layout()
{
    if (Header == 0)
        return;
    const TRect C = Client();
    if (Has(LVS_NOCOLUMNHEADER)) {
        HeaderH = 0;
        ShowWindow(Header, SW_HIDE);
    } else {
        HeaderH = HeaderHeight(Header);
        // The header is stretched to cover the client width plus the scrolled-off part, so no gap
        // shows to its right.
        MoveWindow(Header, -ScrollX, 0, std::max(TotalWidth(), C.Width() + ScrollX) + 2, HeaderH,
                   true);
        ShowWindow(Header, SW_SHOWNA);
    }
}

void TListViewWindow::UpdateScrollBars()
{
    // A call that arrives while the bars are being set returns at once instead of starting another
    // round.
    if (UpdatingBars)
        return;
    UpdatingBars = true;
    // A row added or taken away, the rest as the bars were last set for: the vertical bar alone
    // changes, unless showing or hiding it changes the client area.
    if (BarsSetFor) {
        const TRect Before = Client();
        // Every input but the row count is compared with the last settled update; if only the
        // count changed, the vertical bar alone is set.
        TBarInputs Now = BarInputs(Before);
        Now.Count = BarsSetFor->Count;
        if (Now == *BarsSetFor) {
            SetVertBar(Before);
            // When setting the bar did not resize the client area, recording the new count keeps
            // the fast path open for the next row added.
            if (Client() == Before) {
                BarsSetFor->Count = Count();
                UpdatingBars = false;
                return;
            }
            Layout();
            InvalidateRect(Wnd, nullptr, true);
        }
    }
    // The client area is asked again only where setting a bar may have changed it: the bars
    // are set at every row a listing adds.
    for (int Round = 0; Round < 3; ++Round) {
        const TRect Before = Client();
        SetVertBar(Before);
        const int Width = Client().Width();
        // ScrollX is clamped again because the width may have just shrunk or grown with the
        // vertical bar.
        ScrollX = std::clamp(ScrollX, 0, std::max(0, TotalWidth() - Width));
        TScrollInfo H;
        H.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        H.nMax = std::max(0, TotalWidth() - 1);
        H.nPage = static_cast<UINT>(Width);
        H.nPos = ScrollX;
        SetScrollInfo(Wnd, SB_HORZ, H, true);
        if (Client() == Before) {
            BarsSetFor = BarInputs(Before);
            UpdatingBars = false;
            return;
        }
        Layout();
        InvalidateRect(Wnd, nullptr, true);
    }
    BarsSetFor.reset();
    UpdatingBars = false;
}

void TListViewWindow::SetVertBar(const TRect& ClientArea)
{
    const int Page = PerPage(ClientArea);
    // Top is kept so the last page is full: 100 items with 5 rows a page allow Top at most 95.
    Top = std::clamp(Top, 0, std::max(0, Count() - Page));
    TScrollInfo V;
    V.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    V.nMax = std::max(0, Count() - 1);
    // An empty list gets a page of 0.
    V.nPage = static_cast<UINT>(Count() == 0 ? 0 : Page);
    V.nPos = Top;
    SetScrollInfo(Wnd, SB_VERT, V, true);
}

TListViewWindow::TBarInputs TListViewWindow::BarInputs(const TRect& ClientArea) const
{
    return TBarInputs{Count(), PerPage(ClientArea), TotalWidth(), ScrollX, ClientArea};
}

void TListViewWindow::SetTop(int Index)
{
    const TRect Area = Client();
    const int NewTop = std::clamp(Index, 0, std::max(0, Count() - PerPage(Area)));
    if (NewTop == Top)
        return;
    // Moving the top up scrolls the content down: Top 10 to 7 with RowH 16 gives Delta +48.
    const int Delta = (Top - NewTop) * RowH;
    Top = NewTop;
    TRect Body = Area;
    Body.Top = HeaderH;
    // The bits are moved only when the shift is smaller than the body and no drag rectangle is
    // shown; otherwise the whole body below the header is repainted.
    if (std::abs(Delta) < Body.Height() && Marquee == false)
        ScrollWindow(Wnd, 0, Delta, &Body, &Body);
    else
        InvalidateRect(Wnd, &Body, true);
    // Scrolling leaves the client area as it was; ending an edit may not.
    const bool Edited = Edit != 0;
    // The edit is ended with its text kept; since that may resize the client area, the bar
    // comparison below uses the area as it is after the edit ends.
    if (Edited)
        EndEdit(true);
    // A list that scrolls at every row it adds moves the position alone.
    if (!UpdatingBars && BarsSetFor && *BarsSetFor == BarInputs(Edited ? Client() : Area)) {
        TScrollInfo V;
        V.fMask = SIF_POS;
        V.nPos = Top;
        SetScrollInfo(Wnd, SB_VERT, V, true);
        return;
    }
    UpdateScrollBars();
}

void TListViewWindow::SetScrollX(int X)
{
    const int NewX = std::clamp(X, 0, std::max(0, TotalWidth() - Client().Width()));
    if (NewX == ScrollX)
        return;
    ScrollX = NewX;
    if (Edit != 0)
        EndEdit(true);
    Layout();
    UpdateScrollBars();
    InvalidateRect(Wnd, nullptr, true);
}

void TListViewWindow::EnsureVisible(int Index, bool Partial)
{
    if (!Valid(Index))
        return;
    const int Page = std::max(1, PerPage());
    // With Top 10 and 5 rows a page, item 16 makes Top 12 so it is the last whole row; with
    // Partial, item 15, the row partly shown below the whole ones, is left where it is.
    if (Index < Top)
        SetTop(Index);
    else if (Index >= Top + Page && !(Partial && Index == Top + Page))
        SetTop(Index - Page + 1);
}

void TListViewWindow::InvalidateRow(int Index)
{
    // Rows from Top to Top + PerPage are painted, the last being the partly shown one; the whole
    // client width is invalidated, not just the columns.
    if (!Valid(Index) || Index < Top || Index > Top + PerPage())
        return;
    TRect R = RowRect(Index);
    R.Left = 0;
    R.Right = Client().Right;
    InvalidateRect(Wnd, &R, true);
}

// ---- messages

LRESULT TListViewWindow::WMSize(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    Layout();
    UpdateScrollBars();
    InvalidateRect(Wnd, nullptr, true);
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

LRESULT TListViewWindow::WMMouseWheel(WPARAM WParam)
{
    // Each WHEEL_DELTA moves three rows, turning forward moves up, and a smaller delta moves
    // nothing: a delta of 240 gives 6 rows up.
    SetTop(Top - static_cast<short>(HiWord(WParam)) / WHEEL_DELTA * 3);
    return 0;
}

LRESULT TListViewWindow::WMVScroll(WPARAM WParam)
{
    // One row a line, a page of whole rows (at least 1), and the item count as the range; nothing
    // moves when no position comes back.
    if (const auto To = ScrollRequestPos(LoWord(WParam), Top, {1, std::max(1, PerPage()), Count()},
                                         ScrollTrackPos(Wnd, SB_VERT)))
        SetTop(*To);
    return 0;
}

LRESULT TListViewWindow::WMHScroll(WPARAM WParam)
{
    // Ten pixels a line, the client width a page, the total column width as the range.
    if (const auto To = ScrollRequestPos(LoWord(WParam), ScrollX,
                                         {10, std::max(1, Client().Width()), TotalWidth()},
                                         ScrollTrackPos(Wnd, SB_HORZ)))
        SetScrollX(*To);
    return 0;
}

LRESULT TListViewWindow::LVMGetItemRect(int Index, LPARAM Out) const
{
    auto* R = reinterpret_cast<TRect*>(Out);
    if (R == nullptr || !Valid(Index))
        return 0;
    // Left selects the part on the way in; LVIR_BOUNDS and any other value give the whole row, and
    // LVIR_ICON the row up to the caption's left, both images included.
    const int Part = R->Left;
    *R = Part == LVIR_LABEL          ? LabelRect(Index)
         : Part == LVIR_SELECTBOUNDS ? SelectRect(Index)
                                     : RowRect(Index);
    if (Part == LVIR_ICON) {
        const TRect Label = LabelRect(Index);
        R->Right = Label.Left;
    }
    return 1;
}

LRESULT TListViewWindow::LVMHitTest(LPARAM Info) const
{
    auto* Test = reinterpret_cast<LVHITTESTINFO*>(Info);
    return Test != nullptr ? HitTest(*Test) : -1;
}

LRESULT TListViewWindow::LVMEnsureVisible(int Index, LPARAM Partial)
{
    EnsureVisible(Index, Partial != 0);
    return Valid(Index) ? 1 : 0;
}

LRESULT TListViewWindow::LVMScroll(WPARAM Across, LPARAM Down)
{
    // The cast through LPARAM lets a negative pixel count held in the unsigned WParam come through
    // as negative.
    if (Across != 0)
        SetScrollX(ScrollX + static_cast<int>(static_cast<LPARAM>(Across)));
    // Down by rows: a part of a row counts as a whole one.
    if (Down != 0)
        SetTop(Top + static_cast<int>((Down > 0 ? Down + RowH - 1 : Down - RowH + 1) / RowH));
    return 1;
}

LRESULT TListViewWindow::LVMRedrawItems(int First, LPARAM Last)
{
    // Only rows in view are invalidated, starting no earlier than Top.
    for (int I = std::max(First, Top); I <= static_cast<int>(Last) && I <= Top + PerPage(); ++I)
        InvalidateRow(I);
    return 1;
}

} // namespace listview
