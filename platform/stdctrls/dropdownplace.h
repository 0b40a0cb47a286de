// platform/stdctrls/dropdownplace.h: where a drop-down pop-up (a combo box's list, a date
// picker's calendar) shows under the control it belongs to, and the keys that drop it.
#pragma once

#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "platform/ui/wintypes.h"

// The screen rectangle for a pop-up of Width x Height under Owner: below it, or above it when
// the work area has no room below and does above; left edges aligned, or right edges with
// RightAlign.
TRect DropDownRect(HWND Owner, int Width, int Height, bool RightAlign = false);

// WM_SYSKEYDOWN of a control with a pop-up: where it can drop one, Alt+Down and Alt+Up drop it
// down (Open) or, when it is down, close it up taking its choice (Close); other keys go to
// DefWindowProc.
template <class TOpen, class TClose>
LRESULT DropDownSysKey(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam, bool CanDrop, bool Dropped,
                       TOpen&& Open, TClose&& Close)
{
    if ((WParam != VK_DOWN && WParam != VK_UP) || !CanDrop)
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    if (Dropped)
        Close();
    else
        Open();
    return 0;
}
