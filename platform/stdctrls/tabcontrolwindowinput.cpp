// platform/stdctrls/tabcontrolwindowinput.cpp: the tab control's keys and mouse: a tab chosen
// with the notifications that may refuse it, the arrows of an overflowing row, hot tracking.
#include "platform/stdctrls/tabcontrolwindowimpl.h"

namespace tabcontrol {

LRESULT TTabWindow::Notify(UINT Code)
{
    NMHDR Header;
    // The parent's answer is returned; a nonzero answer to TCN_SELCHANGING refuses the change.
    return SendNotify(Wnd, Code, Header);
}

bool TTabWindow::Select(int Index)
{
    // An invalid index or the current tab sends nothing, so Left on tab 0 or Right on the last tab
    // does nothing.
    if (!Valid(Index) || Index == Cur)
        return false;
    if (Notify(TCN_SELCHANGING) != 0)
        return false;
    // The parent may have changed the tabs meanwhile.
    if (!Valid(Index))
        return false;
    Cur = Index;
    EnsureVisible(Cur);
    Changed();
    // The notification is sent after Cur is set, so a parent reading TCM_GETCURSEL sees the new
    // tab.
    Notify(TCN_SELCHANGE);
    return true;
}

LRESULT TTabWindow::KeyDown(WPARAM Key)
{
    NMTCKEYDOWN Info;
    Info.wVKey = static_cast<Word>(Key);
    // Every key is reported before the arrows act on it.
    SendNotify(Wnd, TCN_KEYDOWN, Info.hdr);
    switch (Key) {
    case VK_LEFT:
    case VK_UP:
        // Up and Down move one tab in list order, just as Left and Right do, whatever the rows.
        Select(Cur - 1);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        Select(Cur + 1);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT TTabWindow::Click(TPoint P)
{
    Layout();
    if (Overflow) {
        const bool Right = PtInRect(ArrowRect(true), P);
        if (Right || PtInRect(ArrowRect(false), P)) {
            const int Limit = Client().Width() - 2 * ArrowWidth;
            // Each arrow click scrolls one tab. Right scrolls only while the last tab still ends
            // under the arrows, and an arrow click takes no focus.
            if (!Right && First > 0)
                --First;
            else if (Right && !Tabs.empty() && Tabs.back().Rect.Right > Limit)
                ++First;
            Changed();
            return 0;
        }
    }
    const int Index = HitTest(P);
    // The click takes focus unless TCS_FOCUSNEVER is set, even when no tab is hit.
    if (!Has(TCS_FOCUSNEVER) && GetFocus() != Wnd)
        SetFocus(Wnd);
    if (Index >= 0)
        Select(Index);
    return 0;
}

LRESULT TTabWindow::WMMouseMove(LPARAM LParam)
{
    if (!Has(TCS_HOTTRACK))
        return 0;
    Layout();
    const int Now = HitTest(TPoint{GetXLParam(LParam), GetYLParam(LParam)});
    // The control repaints only when the hot tab actually changes.
    if (Now != Hot) {
        Hot = Now;
        Changed();
    }
    return 0;
}

LRESULT TTabWindow::WMMouseLeave()
{
    if (Hot != -1) {
        Hot = -1;
        Changed();
    }
    return 0;
}

} // namespace tabcontrol
