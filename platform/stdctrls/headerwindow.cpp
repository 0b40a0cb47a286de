// platform/stdctrls/headerwindow.cpp: the header's procedure, one line a message, and the
// handlers of the messages that keep its items.
#include "platform/stdctrls/headerwindowimpl.h"

#include "platform/stdctrls/controlclass.h"
#include "platform/stdctrls/controlwindow.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/windowdc.h"

#include <algorithm>

namespace header {

// Wraps the item index and optional item data in an NMHEADER and returns what SendNotify returns;
// SetItem and the mouse handlers read a nonzero answer as a veto.
LRESULT THeaderWindow::Notify(UINT Code, int Item, HDITEM* Data)
{
    NMHEADER Header;
    Header.iItem = Item;
    Header.pitem = Data;
    return SendNotify(Wnd, Code, Header.hdr);
}

bool THeaderWindow::SetItem(int Index, const HDITEM& Item)
{
    if (!Valid(Index))
        return false;
    // The listener gets a copy, and the update below applies Item as given; a nonzero reply
    // cancels the change.
    HDITEM Changed = Item;
    if (Notify(HDN_ITEMCHANGING, Index, &Changed) != 0)
        return false;
    HDITEM& Into = Items[Index];
    // Only the fields named in the mask change, and a negative width is stored as 0.
    if (Item.mask & HDI_WIDTH)
        Into.cxy = std::max(0, Item.cxy);
    if (Item.mask & HDI_TEXT)
        Into.pszText = Item.pszText;
    if (Item.mask & HDI_FORMAT)
        Into.fmt = Item.fmt;
    if (Item.mask & HDI_LPARAM)
        Into.lParam = Item.lParam;
    // The changed notification carries the whole stored item but the caller's mask, so listeners
    // can see which fields were set.
    Changed = Into;
    Changed.mask = Item.mask;
    InvalidateRect(Wnd, nullptr, true);
    Notify(HDN_ITEMCHANGED, Index, &Changed);
    return true;
}

LRESULT THeaderWindow::WMSetFont(WPARAM Given)
{
    // A zero WParam keeps the current font and only repaints; otherwise the given TFont is
    // assigned into this window's own font.
    if (Given != 0)
        Font->Assign(reinterpret_cast<const TFont*>(Given));
    InvalidateRect(Wnd, nullptr, true);
    return 0;
}

LRESULT THeaderWindow::HDMInsertItem(int Index, LPARAM Item)
{
    const auto* Given = reinterpret_cast<const HDITEM*>(Item);
    if (Given == nullptr)
        return -1;
    // Out-of-range positions are clamped, so inserting at 99 into 3 items appends at 3, and the
    // position actually used is returned.
    const int At = std::clamp(Index, 0, Count());
    HDITEM New;
    // The width is 0 unless the mask supplies one.
    New.cxy = (Given->mask & HDI_WIDTH) ? std::max(0, Given->cxy) : 0;
    if (Given->mask & HDI_TEXT)
        New.pszText = Given->pszText;
    if (Given->mask & HDI_FORMAT)
        New.fmt = Given->fmt;
    if (Given->mask & HDI_LPARAM)
        New.lParam = Given->lParam;
    Items.insert(Items.begin() + At, New);
    InvalidateRect(Wnd, nullptr, true);
    return At;
}

LRESULT THeaderWindow::HDMDeleteItem(int Index)
{
    if (!Valid(Index))
        return 0;
    // A drag or press under way would go on with an index that no longer holds.
    if ((Tracking >= 0 || Pressed >= 0) && GetCapture() == Wnd)
        ReleaseCapture();
    // Both indices are reset even without capture, because the erase shifts every later item.
    Tracking = Pressed = -1;
    Items.erase(Items.begin() + Index);
    InvalidateRect(Wnd, nullptr, true);
    return 1;
}

LRESULT THeaderWindow::HDMGetItem(int Index, LPARAM Item) const
{
    auto* Wanted = reinterpret_cast<HDITEM*>(Item);
    if (Wanted == nullptr || !Valid(Index))
        return 0;
    // Every field is copied whatever the mask says, but the caller's mask is kept in place.
    const UINT Mask = Wanted->mask;
    *Wanted = Items[Index];
    Wanted->mask = Mask;
    return 1;
}

LRESULT THeaderWindow::HDMSetItem(int Index, LPARAM Item)
{
    const auto* Given = reinterpret_cast<const HDITEM*>(Item);
    return Given != nullptr && SetItem(Index, *Given) ? 1 : 0;
}

// ---- the procedure

LRESULT THeaderWindow::Handle(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Messages answered by TFrameMessages never reach the switch.
    if (const std::optional<LRESULT> Answer = TFrameMessages::Answer(*this, Msg, WParam, LParam))
        return *Answer;
    // For the HDM_ messages WParam is the item index; converting through the signed LPARAM turns a
    // WParam of (WPARAM)-1 into -1.
    const int Index = static_cast<int>(static_cast<LPARAM>(WParam));
    switch (Msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Single and double clicks share one handler, which tells them apart by Msg.
        return WMLButtonDown(Msg, LParam);
    case WM_SETCURSOR:
        return WMSetCursor(Msg, WParam, LParam);

    case HDM_GETITEMCOUNT:
        return Count();
    case HDM_INSERTITEM:
        return HDMInsertItem(Index, LParam);
    case HDM_DELETEITEM:
        return HDMDeleteItem(Index);
    case HDM_GETITEM:
        return HDMGetItem(Index, LParam);
    case HDM_SETITEM:
        return HDMSetItem(Index, LParam);
    case HDM_LAYOUT:
        return HDMLayout(LParam);
    case HDM_HITTEST:
        return HDMHitTest(LParam);
    case HDM_GETITEMRECT:
        return HDMGetItemRect(Index, LParam);
    default:
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
}

} // namespace header

void RegisterHeaderClass()
{
    RegisterControlClass(HeaderClassName, CS_DBLCLKS, HeaderWndProc);
}

LRESULT HeaderWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    return ControlWindowProc<header::THeaderWindow>(Wnd, Msg, WParam, LParam);
}

int HeaderHeight(HWND Header)
{
    // Looks up the THeaderWindow kept for this handle; its height is the font's line height plus
    // 6.
    return ControlWindows<header::THeaderWindow>().Of(Header).Height();
}
