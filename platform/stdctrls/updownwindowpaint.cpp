// platform/stdctrls/updownwindowpaint.cpp: where the up-down's two arrows lie, and their painting.
#include "platform/stdctrls/updownwindowimpl.h"

namespace updown {

// The client area is split in halves. Vertically, up is the top half; with UDS_HORZ, the up arrow
// is the right half. For a height of 21, Mid is 10: up covers rows 0 to 10 and down covers rows 10
// to 21.
TRect TUpDownWindow::ArrowRect(TArrow Arrow) const
{
    TRect Client;
    GetClientRect(Wnd, Client);
    if (Has(UDS_HORZ)) {
        const int Mid = Client.Width() / 2;
        return Arrow == UpArrow ? Rect(Mid, 0, Client.Width(), Client.Height())
                                : Rect(0, 0, Mid, Client.Height());
    }
    const int Mid = Client.Height() / 2;
    return Arrow == UpArrow ? Rect(0, 0, Client.Width(), Mid)
                            : Rect(0, Mid, Client.Width(), Client.Height());
}

TArrow TUpDownWindow::ArrowAt(TPoint P) const
{
    if (PtInRect(ArrowRect(UpArrow), P))
        return UpArrow;
    if (PtInRect(ArrowRect(DownArrow), P))
        return DownArrow;
    return NoArrow;
}

void TUpDownWindow::Paint(TCanvas* C)
{
    const bool Enabled = IsWindowEnabled(Wnd);
    for (const TArrow Arrow : {UpArrow, DownArrow}) {
        unsigned State = Has(UDS_HORZ) ? (Arrow == UpArrow ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT)
                                       : (Arrow == UpArrow ? DFCS_SCROLLUP : DFCS_SCROLLDOWN);
        // An arrow shows pushed while the mouse holds it with the pointer on it, or while the
        // buddy's matching key is down.
        if ((Held == Arrow && Over) || KeyHeld == Arrow)
            State |= DFCS_PUSHED;
        if (!Enabled)
            State |= DFCS_INACTIVE;
        C->DrawFrameControl(ArrowRect(Arrow), DFC_SCROLL, State);
    }
}

} // namespace updown
