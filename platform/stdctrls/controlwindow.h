// platform/stdctrls/controlwindow.h: what the procedures of the standard controls' window classes
// share beyond controlclass.h: the one table of a class's window states and the procedure over
// it, colours set from outside, and the messages most of them answer alike.
#pragma once

#include "platform/gfx/graphicsobjects.h"
#include "platform/stdctrls/controlclass.h"
#include "platform/stdctrls/controlpaint.h"
#include "platform/ui/paint.h"

#include <optional>

// The state of each window of the class whose windows keep a TWindow.
template <class TWindow>
TWindowStates<TWindow>& ControlWindows()
{
    // Never freed, as the window objects are (windowstate.cpp): windows go as the process ends.
    static TWindowStates<TWindow>& States = *new TWindowStates<TWindow>;
    return States;
}

// The procedure of such a class (TWindowStates::Handle).
template <class TWindow>
LRESULT ControlWindowProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    return ControlWindows<TWindow>().Handle(Wnd, Msg, WParam, LParam);
}

// The colours of a window whose state has Back and Fore, set by its control; it repaints.
template <class TWindow>
void SetControlWindowColors(HWND Wnd, TColor Back, TColor Text)
{
    TWindow& Window = ControlWindows<TWindow>().Of(Wnd);
    Window.Back = Back;
    Window.Fore = Text;
    InvalidateRect(Wnd, nullptr, true);
}

// The messages most of these windows answer alike, each given to the window's handler of the
// usual name where its class has one:
// - WM_CREATE, WM_DESTROY, WM_SIZE: WMCreate, WMDestroy, WMSize (Msg, WParam, LParam);
// - WM_PAINT: Paint (the canvas, and the area to draw where Paint takes it; see HandlePaint);
// - WM_ENABLE: WMEnable (WParam) or WMEnable ();
// - WM_SETFOCUS and WM_KILLFOCUS: WMFocus (gained), or WMSetFocus () and WMKillFocus ();
// - WM_CANCELMODE: WMCancelMode (); WM_SETFONT: WMSetFont (WParam) or WMSetFont (WParam, LParam);
// - WM_KEYDOWN: KeyDown (WParam); WM_CHAR: Char (the character's byte);
// - the mouse held on the window: WM_MOUSEMOVE to WMMouseMove (LParam), WM_LBUTTONUP to
//   WMLButtonUp (), WM_CAPTURECHANGED to WMCaptureChanged () or WMCaptureChanged (LParam);
// - WM_TIMER: WMTimer (WParam); WM_MOUSEWHEEL, WM_VSCROLL, WM_HSCROLL: WMMouseWheel, WMVScroll,
//   WMHScroll (WParam).
// WM_ERASEBKGND is answered 1, as each paints all of its client area. No answer for the other
// messages, nor for those its class has no such handler for: the class's own procedure answers
// them. A class whose handlers are private befriends TFrameMessages.
struct TFrameMessages {
    template <class TWindow>
    static std::optional<LRESULT> Answer(TWindow& Window, UINT Msg, WPARAM WParam, LPARAM LParam);
};

template <class TWindow>
std::optional<LRESULT> TFrameMessages::Answer(TWindow& Window, UINT Msg, WPARAM WParam,
                                              LPARAM LParam)
{
    static_assert(
        requires { Window.Wnd; }, "the window class befriends TFrameMessages");
    const bool Gained = Msg == WM_SETFOCUS;
    const auto Character = static_cast<unsigned char>(WParam & 0xFF);
    switch (Msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_CREATE:
        if constexpr (requires { Window.WMCreate(Msg, WParam, LParam); })
            return Window.WMCreate(Msg, WParam, LParam);
        break;
    case WM_DESTROY:
        if constexpr (requires { Window.WMDestroy(Msg, WParam, LParam); })
            return Window.WMDestroy(Msg, WParam, LParam);
        break;
    case WM_SIZE:
        if constexpr (requires { Window.WMSize(Msg, WParam, LParam); })
            return Window.WMSize(Msg, WParam, LParam);
        break;
    case WM_PAINT:
        if constexpr (requires(HDC DC, const TRect& Area) { Window.Paint(DC, Area); })
            return HandlePaint(Window.Wnd, WParam,
                               [&Window](HDC DC, const TRect& Area) { Window.Paint(DC, Area); });
        else if constexpr (requires(HDC DC) { Window.Paint(DC); })
            return HandlePaint(Window.Wnd, WParam, [&Window](HDC DC) { Window.Paint(DC); });
        break;
    case WM_ENABLE:
        if constexpr (requires { Window.WMEnable(WParam); })
            return Window.WMEnable(WParam);
        else if constexpr (requires { Window.WMEnable(); })
            return Window.WMEnable();
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if constexpr (requires { Window.WMFocus(Gained); })
            return Window.WMFocus(Gained);
        else if constexpr (requires { Window.WMSetFocus(); })
            return Gained ? Window.WMSetFocus() : Window.WMKillFocus();
        break;
    case WM_CANCELMODE:
        if constexpr (requires { Window.WMCancelMode(); })
            return Window.WMCancelMode();
        break;
    case WM_SETFONT:
        if constexpr (requires { Window.WMSetFont(WParam); })
            return Window.WMSetFont(WParam);
        else if constexpr (requires { Window.WMSetFont(WParam, LParam); })
            return Window.WMSetFont(WParam, LParam);
        break;
    case WM_KEYDOWN:
        if constexpr (requires { Window.KeyDown(WParam); })
            return Window.KeyDown(WParam);
        break;
    case WM_CHAR:
        if constexpr (requires { Window.Char(Character); })
            return Window.Char(Character);
        break;
    case WM_MOUSEMOVE:
        if constexpr (requires { Window.WMMouseMove(LParam); })
            return Window.WMMouseMove(LParam);
        break;
    case WM_LBUTTONUP:
        if constexpr (requires { Window.WMLButtonUp(); })
            return Window.WMLButtonUp();
        break;
    case WM_CAPTURECHANGED:
        if constexpr (requires { Window.WMCaptureChanged(); })
            return Window.WMCaptureChanged();
        else if constexpr (requires { Window.WMCaptureChanged(LParam); })
            return Window.WMCaptureChanged(LParam);
        break;
    case WM_TIMER:
        if constexpr (requires { Window.WMTimer(WParam); })
            return Window.WMTimer(WParam);
        break;
    case WM_MOUSEWHEEL:
        if constexpr (requires { Window.WMMouseWheel(WParam); })
            return Window.WMMouseWheel(WParam);
        break;
    case WM_VSCROLL:
        if constexpr (requires { Window.WMVScroll(WParam); })
            return Window.WMVScroll(WParam);
        break;
    case WM_HSCROLL:
        if constexpr (requires { Window.WMHScroll(WParam); })
            return Window.WMHScroll(WParam);
        break;
    default:
        break;
    }
    return std::nullopt;
}
