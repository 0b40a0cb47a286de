// platform/stdctrls/headerwindowinput.cpp: the header's mouse: a divider dragged to size its item,
// an item pressed as a button, the sizing cursor over the dividers.
#include "platform/stdctrls/headerwindowimpl.h"

#include <algorithm>

namespace header {

LRESULT THeaderWindow::NotifyWidth(UINT Code, int Item)
{
    // Sends a copy of the item with only the width flagged.
    HDITEM Now = Items[Item];
    Now.mask = HDI_WIDTH;
    return Notify(Code, Item, &Now);
}

LRESULT THeaderWindow::WMLButtonDown(UINT Msg, LPARAM LParam)
{
    const TPoint P{GetXLParam(LParam), GetYLParam(LParam)};
    UINT Flags = 0;
    const int Item = HitTest(P, Flags);
    // A double click on a divider only notifies; a press starts a drag unless HDN_BEGINTRACK gets
    // a nonzero reply.
    if (Flags == HHT_ONDIVIDER) {
        if (Msg == WM_LBUTTONDBLCLK) {
            Notify(HDN_DIVIDERDBLCLICK, Item);
            return 0;
        }
        if (NotifyWidth(HDN_BEGINTRACK, Item) != 0)
            return 0;
        Tracking = Item;
        // TrackOffset keeps the grab point's distance to the divider: pressing at x 98 by a
        // divider at 100 gives 2, and moving to 120 makes the width 122 minus the item's left.
        TrackOffset = ItemRect(Item).Right - P.X;
        SetCapture(Wnd);
        return 0;
    }
    // Items behave as buttons only with HDS_BUTTONS, and a double click also presses the item.
    if (Flags == HHT_ONHEADER && (GetWindowLong(Wnd, GWL_STYLE) & HDS_BUTTONS)) {
        if (Msg == WM_LBUTTONDBLCLK)
            Notify(HDN_ITEMDBLCLICK, Item);
        Pressed = Item;
        PressedIn = true;
        SetCapture(Wnd);
        const TRect R = ItemRect(Item);
        InvalidateRect(Wnd, &R, true);
    }
    return 0;
}

LRESULT THeaderWindow::WMMouseMove(LPARAM LParam)
{
    const TPoint P{GetXLParam(LParam), GetYLParam(LParam)};
    if (Tracking >= 0) {
        HDITEM Now = Items[Tracking];
        Now.mask = HDI_WIDTH;
        Now.cxy = std::max(0, P.X + TrackOffset - ItemRect(Tracking).Left);
        // A nonzero reply to HDN_TRACK stops the drag by releasing capture.
        if (Notify(HDN_TRACK, Tracking, &Now) != 0) {
            ReleaseCapture();
            return 0;
        }
        // SetItem runs only on a real change of width, and sends HDN_ITEMCHANGING and
        // HDN_ITEMCHANGED.
        if (Now.cxy != Items[Tracking].cxy)
            SetItem(Tracking, Now);
        return 0;
    }
    if (Pressed >= 0) {
        TRect Client;
        GetClientRect(Wnd, Client);
        const TRect R = ItemRect(Pressed);
        // The pressed item repaints only when the pointer crosses its edge, so it rises as the
        // pointer leaves and sinks again on return.
        const bool In = PtInRect(R, P) && P.Y >= 0 && P.Y < Client.Bottom;
        if (In != PressedIn) {
            PressedIn = In;
            InvalidateRect(Wnd, &R, true);
        }
    }
    return 0;
}

LRESULT THeaderWindow::WMLButtonUp()
{
    if (Tracking >= 0) {
        const int Item = Tracking;
        // The drag state is cleared before capture is released, so a capture-change handling that
        // follows finds no drag and HDN_ENDTRACK goes out once.
        Tracking = -1;
        if (GetCapture() == Wnd)
            ReleaseCapture();
        NotifyWidth(HDN_ENDTRACK, Item);
    } else if (Pressed >= 0) {
        const int Item = Pressed;
        const bool In = PressedIn;
        Pressed = -1;
        PressedIn = false;
        if (GetCapture() == Wnd)
            ReleaseCapture();
        InvalidateRect(Wnd, nullptr, true);
        // A click is reported only when the button comes up over the item it pressed.
        if (In)
            Notify(HDN_ITEMCLICK, Item);
    }
    return 0;
}

LRESULT THeaderWindow::WMCaptureChanged()
{
    // Losing capture mid-drag still ends the track; a lost press is dropped without HDN_ITEMCLICK.
    if (Tracking >= 0) {
        const int Item = Tracking;
        Tracking = -1;
        NotifyWidth(HDN_ENDTRACK, Item);
    }
    if (Pressed >= 0) {
        Pressed = -1;
        InvalidateRect(Wnd, nullptr, true);
    }
    return 0;
}

// Over a divider, and while one is dragged, the sizing cursor.
LRESULT THeaderWindow::WMSetCursor(UINT Msg, WPARAM WParam, LPARAM LParam) const
{
    return AnswerPartCursor(Wnd, Msg, WParam, LParam, crHSplit, [this](const TPoint& P) {
        UINT Flags = HHT_NOWHERE;
        return Tracking >= 0 || (HitTest(P, Flags), Flags == HHT_ONDIVIDER);
    });
}

} // namespace header
