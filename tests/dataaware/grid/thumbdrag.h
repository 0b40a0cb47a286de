// tests/dataaware/grid/thumbdrag.h: the thumb of a window's vertical bar dragged with injected
// mouse input, as a user drags it: found where the bar draws it and let go at a fraction of its
// track. Needs no test framework (the benches drag it too).
#pragma once

#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/scrollbars.h"
#include "platform/ui/sysmetrics.h"

#include <algorithm>

namespace wwThumbDrag {

// The middle of the thumb of Wnd's vertical bar at Pos, in Wnd's client coordinates: the bar
// beside the client area, its arrows as long as it is wide, a thumb of at least 8 pixels.
inline TPoint ThumbAt(HWND Wnd, long long Pos)
{
    TRect Client;
    GetClientRect(Wnd, Client);
    TScrollInfo Info;
    Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    GetScrollInfo(Wnd, SB_VERT, Info);
    const int Thick = GetSystemMetrics(SM_CXVSCROLL);
    const int Arrow = std::min(Thick, Client.Height() / 2);
    const int Track = Client.Height() - 2 * Arrow;
    const long long Count = static_cast<long long>(Info.nMax) - Info.nMin + 1;
    const int Length = std::max(
        Info.nPage != 0 ? static_cast<int>(Track * static_cast<long long>(Info.nPage) / Count)
                        : Thick,
        8);
    const long long Steps =
        static_cast<long long>(Info.nMax) - std::max<long long>(Info.nPage, 1) + 1 - Info.nMin;
    const long long At = std::clamp<long long>(Pos - Info.nMin, 0, std::max<long long>(Steps, 0));
    return TPoint{Client.Right + Thick / 2,
                  Arrow + static_cast<int>(Steps > 0 ? At * (Track - Length) / Steps : 0) +
                      Length / 2};
}

// Drags the thumb to the fraction Place (0 to 1) of the positions and lets it go there.
inline void DragThumb(HWND Wnd, double Place)
{
    TScrollInfo Info;
    Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    GetScrollInfo(Wnd, SB_VERT, Info);
    const TPoint From = ThumbAt(Wnd, Info.nPos);
    const long long Last =
        static_cast<long long>(Info.nMax) - std::max<long long>(Info.nPage, 1) + 1;
    const TPoint To =
        ThumbAt(Wnd, Info.nMin + static_cast<long long>(Place * double(Last - Info.nMin)));
    InjectMouseMove(Wnd, From.X, From.Y);
    InjectMouseButton(Wnd, 0, true, From.X, From.Y);
    InjectMouseMove(Wnd, To.X, To.Y);
    InjectMouseButton(Wnd, 0, false, To.X, To.Y);
    Application->ProcessMessages();
}

} // namespace wwThumbDrag
