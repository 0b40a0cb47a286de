// platform/stdctrls/trackbarwindowimpl.h: the state of one "msctls_trackbar32" window, shared by
// the files that place its channel, thumb and ticks (trackbarwindowgeometry.cpp), take its keys
// and mouse (trackbarwindowinput.cpp), paint it (trackbarwindowpaint.cpp) and give each message
// to its handler (trackbarwindow.cpp).
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/gfx/graphicsobjects.h"
#include "platform/stdctrls/controlclass.h"
#include "platform/stdctrls/trackbarwindow.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "platform/ui/windowdc.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace trackbar {

constexpr std::uintptr_t PageTimer = 1;
constexpr int ChannelInset = 8; // from the ends of the window to the ends of the channel
constexpr int TickGap = 2;      // between the thumb and its ticks
constexpr int TickLength = 3;

// Where things lie, "along" the channel and "across" it; a vertical bar swaps x and y.
struct TLayout {
    bool Vert = false;
    int ThumbWidth = 11;  // along
    int ThumbLength = 20; // across
    int ThumbAcross = 8;  // the thumb's top (or left) edge
    int ChannelStart = ChannelInset, ChannelEnd = ChannelInset;
    int ChannelAcross = 0, ChannelThickness = 4;

    TRect Make(int Along0, int Across0, int Along1, int Across1) const
    {
        return Vert ? Rect(Across0, Along0, Across1, Along1)
                    : Rect(Along0, Across0, Along1, Across1);
    }
    int Span() const { return ChannelEnd - ChannelStart - ThumbWidth; }
};

struct TTrackBarWindow {
    explicit TTrackBarWindow(HWND AWnd) : Wnd(AWnd) {}

    HWND Wnd;
    int Min = 0;
    int Max = 100;
    int Pos = 0;
    int LineSize = 1;
    int PageSize = 20;
    int Frequency = 1;
    int SelStart = 0;
    int SelEnd = 0;
    int FixedLength = 20;
    std::vector<int> Tics; // between the ends, sorted
    bool Focused = false;
    enum { None, Thumb, Paging } Tracking = None;
    int DragOffset = 0; // from the thumb's start to the point that took it
    TPoint PagePoint;
    UINT PageCode = TB_PAGEUP;
    bool PageRepeating = false;

    DWORD Style() const { return static_cast<DWORD>(GetWindowLong(Wnd, GWL_STYLE)); }
    bool Has(DWORD Bits) const { return (Style() & Bits) != 0; }
    int Upper() const { return std::max(Min, Max); }
    int Clamp(int Value) const { return std::clamp(Value, Min, Upper()); }
    bool TicksBefore() const { return !Has(TBS_NOTICKS) && Has(TBS_TOP | TBS_BOTH); }
    bool TicksAfter() const { return !Has(TBS_NOTICKS) && (Has(TBS_BOTH) || !Has(TBS_TOP)); }

    TLayout Layout() const;
    int ThumbStart(const TLayout& L, int Value) const;
    int PosAt(const TLayout& L, int ThumbStartAlong) const;
    TRect ThumbRect() const;
    TRect ChannelRect() const;
    int TicCoordinate(int Value) const;

    void Redraw() { InvalidateRect(Wnd, nullptr, false); }
    void Notify(UINT Code, int Value = 0);
    void MoveTo(int Value, UINT Code);
    void AutoTicks();
    void RangeChanged();
    void PageStep();
    void EndTracking(bool Report);

    void Paint(TCanvas* C);
    void PaintTicks(TCanvas* C, const TLayout& L);
    void PaintThumb(TCanvas* C, const TLayout& L);

    LRESULT KeyDown(WPARAM Key, LPARAM KeyData);
    LRESULT MouseDown(TPoint P); // answers 0
    LRESULT MouseMove(TPoint P); // answers 0
    LRESULT Handle(UINT Msg, WPARAM WParam, LPARAM LParam);

    // The messages, each answered by one handler.
    LRESULT Set(int& Field, int Value); // redraws; answers 0
    LRESULT WMRedraw(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT WMFocus(bool Gained);
    LRESULT WMKeyUp(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT WMLButtonUp();
    LRESULT WMCaptureChanged(LPARAM NewCapture);
    LRESULT WMTimer(WPARAM Timer);
    LRESULT TBMSetRange(LPARAM Range);
    LRESULT TBMSetRangeEnd(int& End, int Value);
    LRESULT TBMSetTic(int Value);
    LRESULT TBMClearTics();
    LRESULT TBMSetTicFreq(WPARAM Every);
    LRESULT TBMSetSel(LPARAM Range);
    LRESULT TBMClearSel();
    LRESULT TBMGetRect(LPARAM Out, const TRect& R) const;
};

} // namespace trackbar
