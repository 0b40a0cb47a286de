/*
 * Hands each message of a list window to the TListBoxWindow handler for it. ListBoxWndProc passes
 * every message through ControlWindowProc with TListBoxWindow. The free functions below reach one
 * window's state by its handle: the window that hears notifications, the colours, the font, the
 * scroll state and the items version.
 */
#include "platform/stdctrls/controlwindow.h"
#include "platform/stdctrls/listboxwindowimpl.h"

#include "platform/stdctrls/controlclass.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace listbox {

LRESULT TListBoxWindow::WMCreate(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // A fixed owner-drawn list asks its parent once, at creation, for the row height. It measures
    // an empty item 0, keeps the answer as FixedHeight and removes the item, so the list starts
    // empty.
    if (Has(LBS_OWNERDRAWFIXED) && !Variable()) {
        Items.emplace_back(); // a stand-in for item 0 while the parent measures
        Measure(0);
        FixedHeight = Items[0].Height;
        Items.clear();
    }
    // The bars are set for the empty list before default processing.
    UpdateScrollBars();
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

LRESULT TListBoxWindow::Handle(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Most LB_ messages carry an item index in wParam. Going through the signed LPARAM keeps -1 as
    // -1 rather than a huge unsigned value.
    const int Index = static_cast<int>(static_cast<LPARAM>(WParam));
    switch (Msg) {
    case WM_CREATE:
        return WMCreate(Msg, WParam, LParam);
    case WM_PAINT:
        return WMPaint(WParam);
    case WM_ERASEBKGND:
        // Answers 1 without erasing.
        return 1;
    case WM_SIZE:
        return WMSize(Msg, WParam, LParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return WMFocus(Msg == WM_SETFOCUS);
    case WM_ENABLE:
        return WMEnable();
    case WM_GETDLGCODE:
        // Arrow keys and characters go to the list rather than to dialog navigation.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        return KeyDown(WParam);
    case WM_CHAR:
        // Only the low byte is passed; a UTF-8 character arriving byte by byte is gathered in
        // PendingChar.
        return Char(static_cast<unsigned char>(WParam & 0xFF));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return WMLButtonDown(WParam, LParam, Msg == WM_LBUTTONDBLCLK);
    case WM_MOUSEMOVE:
        return WMMouseMove(LParam);
    case WM_LBUTTONUP:
        return WMLButtonUp();
    case WM_CAPTURECHANGED:
        return WMCaptureChanged();
    case WM_MOUSEWHEEL:
        return WMMouseWheel(WParam);
    case WM_VSCROLL:
        return WMVScroll(WParam);
    case WM_HSCROLL:
        return WMHScroll(WParam);

    case LB_ADDSTRING:
        return AddSorted(reinterpret_cast<const char*>(LParam), LParam);
    case LB_INSERTSTRING:
        return Insert(Index, reinterpret_cast<const char*>(LParam), LParam);
    case LB_DELETESTRING:
        return LBDeleteString(Index);
    case LB_RESETCONTENT:
        return LBResetContent();
    case LB_GETCOUNT:
        return Count();
    case LB_GETTEXTLEN:
        return LBGetTextLen(Index);
    case LB_GETTEXT:
        return LBGetText(Index, LParam);
    case LB_SETCURSEL:
        return LBSetCurSel(Index);
    case LB_GETCURSEL:
        return LBGetCurSel();
    case LB_SETSEL:
        // LB_SETSEL has its state in wParam and its item in lParam, so both go raw.
        return LBSetSel(WParam, LParam);
    case LB_GETSEL:
        return LBGetSel(Index);
    case LB_GETSELCOUNT:
        return LBGetSelCount();
    case LB_GETSELITEMS:
        return LBGetSelItems(WParam, LParam);
    case LB_SELECTSTRING:
        return LBSelectString(Index, LParam);
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return LBFindString(Index, LParam, Msg == LB_FINDSTRINGEXACT);
    case LB_SETTOPINDEX:
        return LBSetTopIndex(Index);
    case LB_GETTOPINDEX:
        return Top;
    case LB_GETITEMRECT:
        return LBGetItemRect(Index, LParam);
    case LB_ITEMFROMPOINT:
        return LBItemFromPoint(LParam);
    case LB_SETITEMHEIGHT:
        return LBSetItemHeight(Index, LParam);
    case LB_GETITEMHEIGHT:
        return LBGetItemHeight(Index);
    case LB_SETITEMDATA:
        return LBSetItemData(Index, LParam);
    case LB_GETITEMDATA:
        return LBGetItemData(Index);
    case LB_SETTABSTOPS:
        return LBSetTabStops(WParam, LParam);
    case LB_SETHORIZONTALEXTENT:
        return LBSetHorizontalExtent(WParam);
    case LB_GETHORIZONTALEXTENT:
        return HorizontalExtent;
    case LB_SETCARETINDEX:
        return LBSetCaretIndex(Index);
    case LB_GETCARETINDEX:
        return LBGetCaretIndex();
    case LB_SETANCHORINDEX:
        return LBSetAnchorIndex(Index);
    case LB_GETANCHORINDEX:
        return Anchor;
    default:
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
}

} // namespace listbox

void RegisterListBoxClass()
{
    RegisterControlClass(ListBoxClassName, CS_DBLCLKS, ListBoxWndProc);
}

LRESULT ListBoxWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    return ControlWindowProc<listbox::TListBoxWindow>(Wnd, Msg, WParam, LParam);
}

void SetListBoxNotifyWindow(HWND List, HWND Target)
{
    ControlWindows<listbox::TListBoxWindow>().Of(List).Notify = Target;
}

void SetListBoxColors(HWND List, TColor Back, TColor Text)
{
    SetControlWindowColors<listbox::TListBoxWindow>(List, Back, Text);
}

void SetListBoxFont(HWND List, const TFont* Font)
{
    auto& Window = ControlWindows<listbox::TListBoxWindow>().Of(List);
    Window.Font->Assign(Font);
    // A new font changes the row height, so the whole-row fit is worked out again and everything
    // is repainted.
    Window.FitWholeRows();
    InvalidateRect(List, nullptr, true);
}

TListScrollState ListBoxScrollState(HWND List)
{
    const listbox::TListBoxWindow* L = ControlWindows<listbox::TListBoxWindow>().Find(List);
    // An unknown handle gives all zeros.
    return L != nullptr ? L->Scroll : TListScrollState{};
}

std::uint64_t ListBoxItemsVersion(HWND List)
{
    const listbox::TListBoxWindow* L = ControlWindows<listbox::TListBoxWindow>().Find(List);
    return L != nullptr ? L->ItemsVersion : 0;
}
