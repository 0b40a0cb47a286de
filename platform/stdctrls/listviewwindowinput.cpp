// platform/stdctrls/listviewwindowinput.cpp: the list view's keys and mouse: moving the focus,
// Shift ranges and Ctrl toggles, type-ahead on the captions, clicks, a dragged rectangle, the
// slow second click and F2 that start editing, and the header's clicks and sizing.
#include "platform/gfx/imagelist.h"
#include "platform/rtl/clock.h"
#include "platform/stdctrls/headerwindow.h"
#include "platform/stdctrls/listviewwindowimpl.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/timers.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cctype>

namespace listview {

namespace {

// Letters typed within this time search on from what was typed before.
constexpr std::uint32_t TypeAheadPause = 1000;

// Compares byte by byte after std::tolower on the unsigned value. An empty prefix matches any
// text, and a prefix longer than the text never does; for example "ap" matches "Apple" but
// "apples" does not.
bool StartsWithNoCase(const std::string& Text, const std::string& Prefix)
{
    if (Prefix.size() > Text.size())
        return false;
    for (std::size_t I = 0; I < Prefix.size(); ++I)
        if (std::tolower(static_cast<unsigned char>(Text[I])) !=
            std::tolower(static_cast<unsigned char>(Prefix[I])))
            return false;
    return true;
}

} // namespace

// Tells the parent LVN_KEYDOWN first, then turns the key into a target row To measured from the
// focused row From. Each key that does not move the focus returns inside the switch, so only Up,
// Down, Page Up, Page Down, Home and End reach the selection code below. Shift counts only with
// multiple selection.
LRESULT TListViewWindow::KeyDown(WPARAM Key)
{
    NMLVKEYDOWN Note;
    Note.wVKey = static_cast<UINT>(Key);
    SendNotify(Wnd, LVN_KEYDOWN, Note.hdr);
    const bool Shift = GetKeyState(VK_SHIFT) < 0 && MultiSel();
    const bool Ctrl = GetKeyState(VK_CONTROL) < 0;
    const int Page = std::max(1, PerPage());
    // With no focused row From is -1, so Up and Down both land on row 0.
    const int From = Valid(Focus) ? Focus : -1;
    int To = -2;
    switch (Key) {
    case VK_UP:
        To = From < 0 ? 0 : From - 1;
        break;
    case VK_DOWN:
        To = From < 0 ? 0 : From + 1;
        break;
    case VK_PRIOR:
        // To the top of the page, then a page up.
        To = From > Top ? Top : From - Page + 1;
        break;
    case VK_NEXT: {
        // With Top 10 and Page 5, Bottom is 14: focus 12 goes to 14, and focus 14 goes a page on
        // to 18.
        const int Bottom = Top + Page - 1;
        To = From < Bottom ? Bottom : From + Page - 1;
        break;
    }
    case VK_HOME:
        To = 0;
        break;
    case VK_END:
        To = Count() - 1;
        break;
    case VK_LEFT:
        SetScrollX(ScrollX - 10);
        return 0;
    case VK_RIGHT:
        SetScrollX(ScrollX + 10);
        return 0;
    case VK_SPACE:
        if (!Valid(From))
            return 0;
        // Ctrl+Space toggles the focused row; Space alone only ever selects it and leaves other
        // selected rows as they are.
        if (Ctrl && MultiSel())
            ChangeState(From, Selected(From) ? 0u : UINT(LVIS_SELECTED), LVIS_SELECTED);
        else if (!Selected(From))
            ChangeState(From, LVIS_SELECTED, LVIS_SELECTED);
        Anchor = From;
        return 0;
    case VK_F2:
        if (Has(LVS_EDITLABELS) && Valid(From))
            BeginEdit(From);
        return 0;
    default:
        return 0;
    }
    // Checked before the clamp, since an empty list would give std::clamp an upper bound of -1,
    // below its lower bound.
    if (Count() == 0)
        return 0;
    // Steps past either end land on the edge rows: Up on row 0 gives -1, clamped to 0, and End on
    // an empty page stays in range.
    To = std::clamp(To, 0, Count() - 1);
    EnsureVisible(To, false);
    // Shift selects from the anchor to the target, taking the anchor from the focus or the target
    // when it is unset; with Ctrl added, rows outside the range keep their selection. Ctrl alone
    // moves only the focus. A plain key selects only the target and makes it the new anchor.
    if (Shift) {
        if (!Valid(Anchor))
            Anchor = Valid(From) ? From : To;
        SelectRange(Anchor, To, Ctrl);
        SetFocusItem(To);
    } else if (Ctrl && MultiSel())
        SetFocusItem(To);
    else {
        SelectOnly(To);
        Anchor = To;
    }
    return 0;
}

// Type-ahead on the captions: control characters and empty lists are ignored.
LRESULT TListViewWindow::Char(unsigned char Byte)
{
    if (Byte < 0x20 || Count() == 0)
        return 0;
    const std::uint32_t Now = GetTickCount();
    if (Now - TypedAt > TypeAheadPause)
        Typed.clear();
    TypedAt = Now;
    // The same letter again steps through the items that start with it.
    const bool Repeat =
        !Typed.empty() && Typed.find_first_not_of(static_cast<char>(Byte)) == std::string::npos;
    Typed += static_cast<char>(Byte);
    const std::string Want = Repeat ? std::string(1, static_cast<char>(Byte)) : Typed;
    // A new letter or a repeat starts after the focused row so that row is not found again; a
    // longer prefix starts at the focused row so it keeps matching while the text grows. Example:
    // focus on 3 "apple", typing "a" searches from 4, then "p" within the pause searches "ap" from
    // 3.
    const int Start = Valid(Focus) ? (Typed.size() == 1 || Repeat ? Focus + 1 : Focus) : 0;
    // The modulo wraps the search past the end, visiting each row once; when nothing matches,
    // focus and selection stay and the typed text is kept.
    for (int Step = 0; Step < Count(); ++Step) {
        const int I = (Start + Step) % Count();
        if (StartsWithNoCase(Rows[I].Text, Want)) {
            EnsureVisible(I, false);
            SelectOnly(I);
            Anchor = I;
            return 0;
        }
    }
    return 0;
}

// Item is -1 when the point is not on a row.
LRESULT TListViewWindow::NotifyActivate(UINT Code, int Item, const TPoint& P)
{
    NMITEMACTIVATE Note;
    Note.iItem = Item;
    Note.ptAction = P;
    return SendNotify(Wnd, Code, Note.hdr);
}

// Handles left and right button down and the left double click. Any open edit is ended, and a
// pending edit timer is killed so an earlier slow second click cannot still start an edit.
LRESULT TListViewWindow::ButtonDown(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    const TPoint P{GetXLParam(LParam), GetYLParam(LParam)};
    if (Edit != 0)
        EndEdit(true);
    // Read before SetFocus, which can change HasFocus through WMFocus; the label edit arms only if
    // the control already had the focus before this click.
    const bool WasFocused = HasFocus;
    if (GetFocus() != Wnd)
        SetFocus(Wnd);
    KillTimer(Wnd, EditTimer);
    LVHITTESTINFO Hit;
    Hit.pt = P;
    const int Item = HitTest(Hit);
    const bool Shift = (WParam & MK_SHIFT) != 0 && MultiSel();
    const bool Ctrl = (WParam & MK_CONTROL) != 0 && MultiSel();
    // A right click on a selected row keeps the whole selection and only moves the focus, so a
    // context action can work on all of it; on empty space the selection stays as it is.
    if (Msg == WM_RBUTTONDOWN) {
        if (Valid(Item)) {
            if (!Selected(Item))
                SelectOnly(Item);
            else
                SetFocusItem(Item);
        }
        NotifyActivate(NM_RCLICK, Item, P);
        return 0;
    }
    if (Msg == WM_LBUTTONDBLCLK) {
        // A double click drops any armed edit, so it is never taken for a slow second click.
        EditArmed = false;
        if (Valid(Item) && !Shift && !Ctrl)
            SelectOnly(Item);
        NotifyActivate(NM_DBLCLK, Item, P);
        return 0;
    }
    EditArmed = false;
    PressItem = Item;
    if (Valid(Item)) {
        // Again holds only for a click on the focused, sole selected row of a control that already
        // had the focus; only a plain click then arms the edit, which ButtonUp turns into a timer.
        const bool Again = WasFocused && Item == Focus && Selected(Item) && SelCount == 1;
        if (Ctrl) {
            ChangeState(Item, Selected(Item) ? 0u : UINT(LVIS_SELECTED), LVIS_SELECTED);
            SetFocusItem(Item);
            Anchor = Item;
        } else if (Shift) {
            if (!Valid(Anchor))
                Anchor = Valid(Focus) ? Focus : Item;
            SelectRange(Anchor, Item, false);
            SetFocusItem(Item);
        } else {
            SelectOnly(Item);
            Anchor = Item;
            EditArmed = Again && Has(LVS_EDITLABELS) && (Hit.flags & LVHT_ONITEMLABEL);
        }
        // Capture keeps MouseMove and ButtonUp coming when the pointer leaves the window; without
        // Marquee, MouseMove ignores the drag.
        Pressing = true;
        SetCapture(Wnd);
        return 0;
    }
    // Empty space: the rectangle dragged from here selects the rows it touches.
    if (!Ctrl && !Shift)
        DeselectAllBut(-1);
    // MarqueeBase holds the Ctrl selection from before the drag, collected in ascending order so
    // UpdateMarquee can binary_search it; without Ctrl it stays empty and rows leaving the band
    // lose their selection.
    MarqueeBase.clear();
    if (Ctrl)
        for (int I = SelLo; I <= SelHi && I < Count(); ++I)
            if (Selected(I))
                MarqueeBase.push_back(I);
    Marquee = true;
    Pressing = true;
    // Stored in content coordinates, so scrolling during the drag does not move the start.
    // Example: RowH 20, HeaderH 24, Top 5, a click at y 64 gives 64 - 24 + 100 = 140, inside row
    // 7.
    DragFrom = DragTo = TPoint{P.X + ScrollX, P.Y - HeaderH + Top * RowH};
    // Lo 0 and Hi -1 are the empty band.
    MarqueeLo = 0;
    MarqueeHi = -1;
    SetCapture(Wnd);
    return 0;
}

void TListViewWindow::UpdateMarquee(const TPoint& P)
{
    // Below the client area or over the header the list scrolls one row per mouse move, so a drag
    // past the edge keeps widening the band.
    const TRect C = Client();
    if (P.Y >= C.Bottom)
        SetTop(Top + 1);
    else if (P.Y < HeaderH)
        SetTop(Top - 1);
    DragTo = TPoint{P.X + ScrollX, P.Y - HeaderH + Top * RowH};
    // Rows touched, as long as the band crosses the selectable part of a row.
    const int X0 = std::min(DragFrom.X, DragTo.X), X1 = std::max(DragFrom.X, DragTo.X);
    int Lo = 0, Hi = -1;
    if (!Columns.empty() && Count() > 0) {
        int SelLeft = 0;
        if (StateImages != nullptr)
            SelLeft += StateImages->Width();
        const int SelRight = FullRow() ? TotalWidth() : Columns[0].Width;
        // The band must overlap the selectable part horizontally: from the right of the state
        // images to the end of the first column, or across every column in full-row mode.
        if (X1 >= SelLeft && X0 < SelRight) {
            const int Y0 = std::min(DragFrom.Y, DragTo.Y), Y1 = std::max(DragFrom.Y, DragTo.Y);
            // Example: Y from 140 to 185 with RowH 20 gives rows 7 to 9; a band reaching above the
            // first row is clamped to 0.
            Lo = std::max(0, Y0 / RowH);
            Hi = std::min(Count() - 1, Y1 / RowH);
        }
    }
    auto InBase = [&](int I) {
        return std::binary_search(MarqueeBase.begin(), MarqueeBase.end(), I);
    };
    // Rows that left the band go back to what they were; rows in it are selected.
    for (int I = MarqueeLo; I <= MarqueeHi; ++I)
        if ((I < Lo || I > Hi) && Valid(I))
            ChangeState(I, InBase(I) ? UINT(LVIS_SELECTED) : 0u, LVIS_SELECTED);
    for (int I = Lo; I <= Hi; ++I)
        ChangeState(I, LVIS_SELECTED, LVIS_SELECTED);
    MarqueeLo = Lo;
    MarqueeHi = Hi;
    InvalidateRect(Wnd, nullptr, true);
}

LRESULT TListViewWindow::MouseMove(LPARAM LParam)
{
    // Only a marquee drag acts on moves; a press on a row does nothing until release.
    if (!Pressing)
        return 0;
    const TPoint P{GetXLParam(LParam), GetYLParam(LParam)};
    if (Marquee)
        UpdateMarquee(P);
    return 0;
}

LRESULT TListViewWindow::ButtonUp(LPARAM LParam)
{
    if (!Pressing)
        return 0;
    const TPoint P{GetXLParam(LParam), GetYLParam(LParam)};
    const bool WasMarquee = Marquee;
    // Cleared before ReleaseCapture, so the WM_CAPTURECHANGED it causes finds nothing to end.
    Pressing = false;
    Marquee = false;
    if (GetCapture() == Wnd)
        ReleaseCapture();
    if (WasMarquee) {
        // After a marquee the focus goes to the row where the drag ended: the last touched row
        // when dragging down, the first when dragging up.
        if (MarqueeHi >= MarqueeLo)
            SetFocusItem(MarqueeHi >= 0 && DragTo.Y >= DragFrom.Y ? MarqueeHi : MarqueeLo);
        InvalidateRect(Wnd, nullptr, true);
    }
    // The edit waits for the double-click time; a second click in that time arrives as a double
    // click, which clears EditArmed.
    if (EditArmed)
        SetTimer(Wnd, EditTimer, GetDoubleClickTime());
    NotifyActivate(NM_CLICK, WasMarquee ? -1 : PressItem, P);
    return 0;
}

void TListViewWindow::HeaderNotify(const NMHDR& Note)
{
    // Width changes made in the header are copied into Columns, with any open edit ended and the
    // layout redone. A header click becomes LVN_COLUMNCLICK with iItem -1 and the header position
    // as iSubItem, and a divider double click fits that column.
    const auto& H = reinterpret_cast<const NMHEADER&>(Note);
    switch (Note.code) {
    case HDN_ITEMCHANGED:
        if (H.iItem >= 0 && H.iItem < static_cast<int>(Columns.size()) && H.pitem != nullptr &&
            (H.pitem->mask & HDI_WIDTH)) {
            Columns[H.iItem].Width = H.pitem->cxy;
            if (Edit != 0)
                EndEdit(true);
            Layout();
            UpdateScrollBars();
            InvalidateRect(Wnd, nullptr, true);
        }
        break;
    case HDN_ITEMCLICK: {
        NMLISTVIEW Click;
        Click.iItem = -1;
        Click.iSubItem = H.iItem;
        SendNotify(Wnd, LVN_COLUMNCLICK, Click.hdr);
        break;
    }
    case HDN_DIVIDERDBLCLICK:
        AutoSizeColumn(H.iItem);
        break;
    default:
        break;
    }
}

// ---- messages

LRESULT TListViewWindow::WMFocus(bool Gained)
{
    HasFocus = Gained;
    // Gaining the focus with no focused row focuses the top visible one, limited to the last row.
    if (HasFocus && !Valid(Focus) && Count() > 0)
        SetFocusItem(std::min(Top, Count() - 1));
    // Only selected or focused rows draw differently with and without the focus, so nothing else
    // needs repainting.
    if (SelCount > 0 || Valid(Focus))
        InvalidateRect(Wnd, nullptr, true);
    NMHDR Note;
    SendNotify(Wnd, HasFocus ? NM_SETFOCUS : NM_KILLFOCUS, Note);
    return 0;
}

LRESULT TListViewWindow::WMCaptureChanged()
{
    // A lost capture ends a press or marquee without NM_CLICK or a focus move; rows already
    // selected by the band stay selected.
    if (Marquee || Pressing) {
        Marquee = Pressing = false;
        InvalidateRect(Wnd, nullptr, true);
    }
    return 0;
}

// The second click on the focused item edits it once the double-click time has passed.
LRESULT TListViewWindow::WMTimer(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Other timers go to DefWindowProc.
    if (WParam != EditTimer)
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    KillTimer(Wnd, EditTimer);
    // EditArmed is cleared by any further press, so the edit begins only when no click followed
    // within the time.
    if (EditArmed && Valid(Focus)) {
        EditArmed = false;
        BeginEdit(Focus);
    }
    return 0;
}

LRESULT TListViewWindow::WMNotify(LPARAM LParam)
{
    const auto* Note = reinterpret_cast<const NMHDR*>(LParam);
    // Only notifications from this list view's own header are handled, and a zero Header never
    // matches.
    if (Note != nullptr && Note->hwndFrom == Header && Header != 0)
        HeaderNotify(*Note);
    return 0;
}

} // namespace listview
