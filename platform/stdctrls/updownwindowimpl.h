// platform/stdctrls/updownwindowimpl.h: the state of one "msctls_updown32" window, shared by its
// procedure and buddy (updownwindow.cpp), its mouse (updownwindowinput.cpp) and its painting
// (updownwindowpaint.cpp).
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/gfx/graphicsobjects.h"
#include "platform/stdctrls/controlclass.h"
#include "platform/stdctrls/updownwindow.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "platform/ui/windowdc.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace updown {

constexpr std::uintptr_t RepeatTimer = 1;

enum TArrow { NoArrow, UpArrow, DownArrow };

struct TUpDownWindow {
    explicit TUpDownWindow(HWND AWnd) : Wnd(AWnd) {}

    HWND Wnd;
    int Min = 0;
    int Max = 100;
    int Pos = 0;
    int Base = 10;
    HWND Buddy = 0;
    std::vector<UDACCEL> Accel{{0, 1}, {2, 5}, {5, 20}};
    TArrow Held = NoArrow;    // the arrow the mouse went down on
    bool Over = false;        // the pointer is on the held arrow
    TArrow KeyHeld = NoArrow; // the buddy's Up or Down key is down
    std::uint32_t HeldSince = 0;
    bool Repeating = false;

    DWORD Style() const { return static_cast<DWORD>(GetWindowLong(Wnd, GWL_STYLE)); }
    bool Has(DWORD Bits) const { return (Style() & Bits) != 0; }
    int Lower() const { return std::min(Min, Max); }
    int Upper() const { return std::max(Min, Max); }

    std::string Text() const;
    bool ReadBuddy();
    void WriteBuddy();
    void SetBuddy(HWND Value);
    int Increment() const;
    void Step(TArrow Arrow, int Increment);
    TArrow ArrowAt(TPoint P) const;
    TRect ArrowRect(TArrow Arrow) const;
    void Release();
    void Paint(TCanvas* C);
    LRESULT Handle(UINT Msg, WPARAM WParam, LPARAM LParam);

    // The messages, each answered by one handler.
    LRESULT WMEnable(WPARAM Enabled);
    LRESULT WMLButtonDown(LPARAM LParam);
    LRESULT WMMouseMove(LPARAM LParam);
    LRESULT WMLButtonUp();
    LRESULT WMCaptureChanged(LPARAM NewCapture);
    LRESULT WMTimer(WPARAM Timer);
    LRESULT UDMSetBuddy(WPARAM NewBuddy);
    LRESULT UDMSetAccel(WPARAM Count, LPARAM Table);
    LRESULT UDMGetAccel(WPARAM Room, LPARAM Table) const;
    LRESULT UDMSetBase(WPARAM NewBase);
    LRESULT UDMSetRange32(WPARAM Low, LPARAM High);
    LRESULT UDMGetRange32(WPARAM Low, LPARAM High) const;
    LRESULT UDMSetPos32(LPARAM Value);
    LRESULT UDMGetPos32(LPARAM Error);
};

} // namespace updown
