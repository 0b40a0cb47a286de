// platform/stdctrls/tabcontrolwindow.cpp: the tab control's procedure, one line a message, and
// the handlers of the messages that keep its tabs and selection.
#include "platform/stdctrls/tabcontrolwindowimpl.h"

#include "platform/gfx/imagelist.h"
#include "platform/stdctrls/controlclass.h"
#include "platform/stdctrls/controlwindow.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/windowdc.h"

#include <algorithm>

namespace tabcontrol {

namespace {

// The text, image and data a tab message carries, by its mask.
void TakeFields(TTab& Tab, const TCITEM& Item)
{
    // A null pszText keeps the tab's existing text even when TCIF_TEXT is set.
    if ((Item.mask & TCIF_TEXT) && Item.pszText != nullptr)
        Tab.Text = Item.pszText;
    if (Item.mask & TCIF_IMAGE)
        Tab.Image = Item.iImage;
    if (Item.mask & TCIF_PARAM)
        Tab.Param = Item.lParam;
}

} // namespace

// ---- messages

LRESULT TTabWindow::WMSize(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // After a resize the tabs are laid out again and the selected tab is scrolled back into view
    // before the repaint.
    Layout();
    EnsureVisible(Cur);
    Changed();
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

LRESULT TTabWindow::WMFocus(bool Gained)
{
    // PaintLabel draws the focus rectangle on the selected tab only while this flag is set.
    Focused = Gained;
    Changed();
    return 0;
}

LRESULT TTabWindow::WMEnable()
{
    Changed();
    return 0;
}

LRESULT TTabWindow::TCMSetImageList(LPARAM List)
{
    // The window does not own the list; the previous one is returned to the caller.
    TCustomImageList* Previous = Images;
    Images = reinterpret_cast<TCustomImageList*>(List);
    Changed();
    return reinterpret_cast<LRESULT>(Previous);
}

LRESULT TTabWindow::TCMGetItem(int Index, LPARAM Item) const
{
    auto* Wanted = reinterpret_cast<TCITEM*>(Item);
    // A bad index or a null pointer answers 0 and leaves the caller's struct untouched.
    if (!Valid(Index) || Wanted == nullptr)
        return 0;
    const TTab& Tab = Tabs[Index];
    // Text is copied only when a buffer of positive size is given, with cchTextMax as the copy's
    // limit.
    if ((Wanted->mask & TCIF_TEXT) && Wanted->pszText != nullptr && Wanted->cchTextMax > 0)
        CopyWindowText(Tab.Text, static_cast<WPARAM>(Wanted->cchTextMax),
                       reinterpret_cast<LPARAM>(Wanted->pszText));
    if (Wanted->mask & TCIF_IMAGE)
        Wanted->iImage = Tab.Image;
    if (Wanted->mask & TCIF_PARAM)
        Wanted->lParam = Tab.Param;
    return 1;
}

LRESULT TTabWindow::TCMSetItem(int Index, LPARAM Item)
{
    const auto* Given = reinterpret_cast<const TCITEM*>(Item);
    if (Given == nullptr || !Valid(Index))
        return 0;
    TakeFields(Tabs[Index], *Given);
    Changed();
    return 1;
}

LRESULT TTabWindow::TCMInsertItem(int Index, LPARAM Item)
{
    const auto* Given = reinterpret_cast<const TCITEM*>(Item);
    // An index past the end appends: with 3 tabs, inserting at 10 puts the new tab at 3 and
    // answers 3.
    if (Given == nullptr || Index < 0)
        return -1;
    const int At = std::min(Index, Count());
    TTab Tab;
    TakeFields(Tab, *Given);
    Tabs.insert(Tabs.begin() + At, Tab);
    // The selection follows its tab. With Cur 2, inserting at 1 or 2 makes Cur 3, and inserting at
    // 3 leaves it at 2. A Cur of -1 stays -1 because At is never negative.
    if (Cur >= At)
        ++Cur;
    Changed();
    return At;
}

LRESULT TTabWindow::TCMDeleteItem(int Index)
{
    if (!Valid(Index))
        return 0;
    Tabs.erase(Tabs.begin() + Index);
    // Deleting the selected tab leaves no selection and sends no notification. A later selected
    // tab shifts down, so Cur 4 becomes 3 when tab 2 is deleted.
    if (Cur == Index)
        Cur = -1;
    else if (Cur > Index)
        --Cur;
    if (Hot >= Count())
        Hot = -1;
    Changed();
    return 1;
}

LRESULT TTabWindow::TCMDeleteAllItems()
{
    Tabs.clear();
    Cur = Hot = -1;
    // First returns to 0 so that a refilled single row starts with its first tab.
    First = 0;
    Changed();
    return 1;
}

LRESULT TTabWindow::TCMGetItemRect(int Index, LPARAM Out)
{
    auto* R = reinterpret_cast<TRect*>(Out);
    if (!Valid(Index) || R == nullptr)
        return 0;
    // The tabs are laid out before the read, so the rectangle reflects the current size, font and
    // style.
    Layout();
    *R = Tabs[Index].Rect;
    return 1;
}

LRESULT TTabWindow::TCMSetCurSel(int Index)
{
    // -1 clears the selection, and any other index out of range answers -1 and changes nothing.
    // Unlike Select, this sends no notifications.
    if (Index < -1 || Index >= Count())
        return -1;
    const int Previous = Cur;
    Cur = Index;
    EnsureVisible(Cur);
    Changed();
    return Previous;
}

LRESULT TTabWindow::TCMSetCurFocus(int Index)
{
    // Unlike TCM_SETCURSEL, this goes through Select, so the parent is notified and may refuse;
    // the answer is 0 either way.
    Select(Index);
    return 0;
}

LRESULT TTabWindow::TCMHitTest(LPARAM Info)
{
    auto* Test = reinterpret_cast<TCHITTESTINFO*>(Info);
    if (Test == nullptr)
        return -1;
    Layout();
    const int Found = HitTest(Test->pt);
    // The scroll arrows count as TCHT_NOWHERE, since HitTest answers -1 over them.
    Test->flags = Found >= 0 ? UINT(TCHT_ONITEM) : UINT(TCHT_NOWHERE);
    return Found;
}

// WParam 0: the display area of a window rectangle; otherwise the window around a display area.
LRESULT TTabWindow::TCMAdjustRect(WPARAM Larger, LPARAM Rect)
{
    auto* R = reinterpret_cast<TRect*>(Rect);
    if (R == nullptr)
        return 0;
    Layout();
    if (Larger == 0) {
        *R = DisplayRect(*R);
    } else {
        // This branch undoes the other one. For example, a display area of (10,40,110,140) with a
        // top strip 25 high becomes (6,11,114,144).
        InflateRect(*R, PageInset, PageInset);
        if (Bottom())
            R->Bottom += TabsHeight();
        else
            R->Top -= TabsHeight();
    }
    return 0;
}

LRESULT TTabWindow::TCMGetRowCount()
{
    Layout();
    return Rows;
}

// ---- the procedure

LRESULT TTabWindow::Handle(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Messages that TFrameMessages answers never reach the switch below.
    if (const std::optional<LRESULT> Answer = TFrameMessages::Answer(*this, Msg, WParam, LParam))
        return *Answer;
    // Item messages carry their index in WParam, and the cast through LPARAM keeps -1 signed.
    const int Index = static_cast<int>(static_cast<LPARAM>(WParam));
    switch (Msg) {
    case WM_GETDLGCODE:
        // This asks for the arrow keys, so they reach the window instead of moving dialog focus.
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A double click is handled exactly as a single click.
        return Click(TPoint{GetXLParam(LParam), GetYLParam(LParam)});
    case WM_MOUSELEAVE:
        return WMMouseLeave();
    case TCM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(Images);
    case TCM_SETIMAGELIST:
        return TCMSetImageList(LParam);
    case TCM_GETITEMCOUNT:
        return Count();
    case TCM_GETITEM:
        return TCMGetItem(Index, LParam);
    case TCM_SETITEM:
        return TCMSetItem(Index, LParam);
    case TCM_INSERTITEM:
        return TCMInsertItem(Index, LParam);
    case TCM_DELETEITEM:
        return TCMDeleteItem(Index);
    case TCM_DELETEALLITEMS:
        return TCMDeleteAllItems();
    case TCM_GETITEMRECT:
        return TCMGetItemRect(Index, LParam);
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS:
        // There is no focus item separate from the selection.
        return Cur;
    case TCM_SETCURSEL:
        return TCMSetCurSel(Index);
    case TCM_SETCURFOCUS:
        return TCMSetCurFocus(Index);
    case TCM_HITTEST:
        return TCMHitTest(LParam);
    case TCM_ADJUSTRECT:
        return TCMAdjustRect(WParam, LParam);
    case TCM_GETROWCOUNT:
        return TCMGetRowCount();
    default:
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
}

} // namespace tabcontrol

void RegisterTabControlClass()
{
    // CS_DBLCLKS makes double clicks arrive as WM_LBUTTONDBLCLK, which Handle treats as a click.
    RegisterControlClass(TabControlClassName, CS_DBLCLKS, TabControlWndProc);
}

LRESULT TabControlWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    return ControlWindowProc<tabcontrol::TTabWindow>(Wnd, Msg, WParam, LParam);
}

void SetTabControlFont(HWND Tabs, const TFont* Font)
{
    // The font is copied into the window's own TFont. TabHeight and TabWidth read it on the next
    // Layout, so a repaint alone is enough.
    ControlWindows<tabcontrol::TTabWindow>().Of(Tabs).Font->Assign(Font);
    InvalidateRect(Tabs, nullptr, true);
}
