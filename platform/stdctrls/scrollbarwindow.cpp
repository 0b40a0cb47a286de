// platform/stdctrls/scrollbarwindow.cpp: the scroll bar control's window class; its state, look,
// mouse and keys are those of platform/ui/scrollbars.cpp.
#include "platform/stdctrls/scrollbarwindow.h"

#include "platform/gfx/canvas.h"
#include "platform/stdctrls/controlclass.h"
#include "platform/stdctrls/controlpaint.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "platform/ui/windowdc.h"

void RegisterScrollBarClass()
{
    // CS_DBLCLKS makes fast second clicks arrive as WM_LBUTTONDBLCLK, which the procedure treats
    // as a press.
    RegisterControlClass(ScrollBarClassName, CS_DBLCLKS, ScrollBarWndProc);
}

namespace {

// Keeps the look in step with the size and the enabled state.
LRESULT Invalidate(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Invalidated without erasing; the whole face is redrawn by WM_PAINT.
    InvalidateRect(Wnd, nullptr, false);
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

LRESULT ButtonDown(HWND Wnd, LPARAM LParam)
{
    // Only a tab stop takes focus on a press. Focus is set before tracking starts, so the bar gets
    // the keys afterwards.
    if ((GetWindowLong(Wnd, GWL_STYLE) & WS_TABSTOP) && GetFocus() != Wnd)
        SetFocus(Wnd);
    TrackScrollBarControl(Wnd, TPoint{GetXLParam(LParam), GetYLParam(LParam)});
    return 0;
}

LRESULT Key(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Keys the helper uses are consumed. Others reach DefWindowProc, and the helper is told
    // whether this was a press or a release.
    if (ScrollBarControlKey(Wnd, WParam, Msg == WM_KEYDOWN))
        return 0;
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

LRESULT SetRange(HWND Wnd, int Min, int Max, bool Redraw)
{
    SetScrollRange(Wnd, SB_CTL, Min, Max, Redraw);
    // Answers with the position read after the new range is set.
    return GetScrollPos(Wnd, SB_CTL);
}

LRESULT GetRange(HWND Wnd, WPARAM MinOut, LPARAM MaxOut)
{
    int Min = 0, Max = 0;
    GetScrollRange(Wnd, SB_CTL, Min, Max);
    // Either out pointer may be null, and is then skipped.
    if (MinOut != 0)
        *reinterpret_cast<int*>(MinOut) = Min;
    if (MaxOut != 0)
        *reinterpret_cast<int*>(MaxOut) = Max;
    return 0;
}

LRESULT SetInfo(HWND Wnd, WPARAM Redraw, LPARAM Info)
{
    // A null info pointer answers 0 without touching the bar.
    if (Info == 0)
        return 0;
    return SetScrollInfo(Wnd, SB_CTL, *reinterpret_cast<const TScrollInfo*>(Info), Redraw != 0);
}

LRESULT GetInfo(HWND Wnd, LPARAM Info)
{
    if (Info == 0)
        return 0;
    return GetScrollInfo(Wnd, SB_CTL, *reinterpret_cast<TScrollInfo*>(Info)) ? 1 : 0;
}

} // namespace

LRESULT ScrollBarWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    switch (Msg) {
    case WM_PAINT:
        return HandlePaint(Wnd, WParam, [Wnd](HDC DC) { DrawScrollBarControl(*DC, Wnd); });
    case WM_ERASEBKGND:
        // Claims the background as erased, leaving the whole face to DrawScrollBarControl.
        return 1;
    case WM_ENABLE:
    case WM_SIZE:
        return Invalidate(Wnd, Msg, WParam, LParam);
    case WM_GETDLGCODE:
        // Asking for the arrow keys keeps dialog navigation from taking them away from the bar.
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return ButtonDown(Wnd, LParam);
    case WM_KEYDOWN:
    case WM_KEYUP:
        return Key(Wnd, Msg, WParam, LParam);
    case SBM_SETPOS:
        // A nonzero LParam asks for a redraw.
        return SetScrollPos(Wnd, SB_CTL, static_cast<int>(WParam), LParam != 0);
    case SBM_GETPOS:
        return GetScrollPos(Wnd, SB_CTL);
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
        return SetRange(Wnd, static_cast<int>(WParam), static_cast<int>(LParam),
                        Msg == SBM_SETRANGEREDRAW);
    case SBM_GETRANGE:
        return GetRange(Wnd, WParam, LParam);
    case SBM_ENABLE_ARROWS:
        return EnableScrollBar(Wnd, SB_CTL, static_cast<UINT>(WParam)) ? 1 : 0;
    case SBM_SETSCROLLINFO:
        return SetInfo(Wnd, WParam, LParam);
    case SBM_GETSCROLLINFO:
        return GetInfo(Wnd, LParam);
    default:
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
}
