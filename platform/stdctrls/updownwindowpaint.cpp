// platform/stdctrls/updownwindowpaint.cpp: where the up-down's two arrows lie, and their painting.
#include "platform/gfx/canvas.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/formatsettings.h"
#include "platform/stdctrls/controlclass.h"
#include "platform/stdctrls/controlpaint.h"
#include "platform/stdctrls/updownwindowimpl.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"
#include "platform/ui/timers.h"
#include "platform/ui/window.h"
#include "platform/ui/windowdc.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace updown {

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
        if ((Held == Arrow && Over) || KeyHeld == Arrow)
            State |= DFCS_PUSHED;
        if (!Enabled)
            State |= DFCS_INACTIVE;
        C->DrawFrameControl(ArrowRect(Arrow), DFC_SCROLL, State);
    }
}

} // namespace updown
