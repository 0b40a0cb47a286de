// platform/stdctrls/trackbarwindow.cpp: the track bar's procedure, one line a message, and the
// handlers of the messages that set its range, position, ticks and selection.
#include "platform/stdctrls/trackbarwindowimpl.h"

#include "platform/gfx/canvas.h"
#include "platform/rtl/convert.h"
#include "platform/stdctrls/controlclass.h"
#include "platform/stdctrls/controlwindow.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"
#include "platform/ui/timers.h"
#include "platform/ui/window.h"
#include "platform/ui/windowdc.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace trackbar {

// Puts the scroll code in the low word and Value in the high word of wParam, with this window as
// lParam, sent as WM_VSCROLL under TBS_VERT or WM_HSCROLL otherwise; nothing is sent without a
// parent.
void TTrackBarWindow::Notify(UINT Code, int Value)
{
    if (const HWND Parent = GetParent(Wnd))
        SendMessage(Parent, Has(TBS_VERT) ? WM_VSCROLL : WM_HSCROLL,
                    MakeWParam(Code, static_cast<unsigned>(Value)), static_cast<LPARAM>(Wnd));
}

// The parent hears of every request, also one that meets a bound and moves nothing.
void TTrackBarWindow::MoveTo(int Value, UINT Code)
{
    // Redraws only when the clamped value differs: with Min 0, Max 10 and Pos 10, a request for 12
    // clamps to 10 and draws nothing, yet the notification still goes out.
    Value = Clamp(Value);
    if (Value != Pos) {
        Pos = Value;
        Redraw();
    }
    Notify(Code);
}

void TTrackBarWindow::AutoTicks()
{
    if (!Has(TBS_AUTOTICKS))
        return;
    Tics.clear();
    // Ticks start one step above Min and stop before Max, since the ends are not kept in Tics, and
    // the 64-bit counter keeps V += Step from overflowing. Min 0, Max 10, Frequency 3 gives 3, 6,
    // 9.
    const int Step = std::max(1, Frequency);
    for (long long V = static_cast<long long>(Min) + Step; V < Max; V += Step)
        Tics.push_back(static_cast<int>(V));
    Redraw();
}

void TTrackBarWindow::RangeChanged()
{
    // The position is clamped and ticks at or beyond the new ends are dropped; AutoTicks then
    // rebuilds the list when TBS_AUTOTICKS is set.
    Pos = Clamp(Pos);
    Tics.erase(
        std::remove_if(Tics.begin(), Tics.end(), [&](int V) { return V <= Min || V >= Max; }),
        Tics.end());
    AutoTicks();
    Redraw();
}

LRESULT TTrackBarWindow::Set(int& Field, int Value)
{
    Field = Value;
    Redraw();
    return 0;
}

// WM_SIZE and WM_ENABLE.
LRESULT TTrackBarWindow::WMRedraw(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    Redraw();
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

LRESULT TTrackBarWindow::WMFocus(bool Gained)
{
    // Losing focus while tracking the thumb or paging ends the tracking, passing true.
    Focused = Gained;
    if (!Focused && Tracking != None)
        EndTracking(true);
    Redraw();
    return 0;
}

LRESULT TTrackBarWindow::TBMSetRange(LPARAM Range)
{
    // Both words are read as signed 16-bit values, so a range from -5 to 5 survives packing into
    // one lParam.
    Min = static_cast<std::int16_t>(LoWord(static_cast<std::uintptr_t>(Range)));
    Max = static_cast<std::int16_t>(HiWord(static_cast<std::uintptr_t>(Range)));
    RangeChanged();
    return 0;
}

LRESULT TTrackBarWindow::TBMSetRangeEnd(int& End, int Value)
{
    End = Value;
    RangeChanged();
    return 0;
}

LRESULT TTrackBarWindow::TBMSetTic(int Value)
{
    if (Value <= Min || Value >= Max)
        return 0;
    // Inserting at the lower bound only when absent keeps Tics sorted and free of duplicates; the
    // answer is 1 for a value strictly inside the range, 0 otherwise.
    if (!std::binary_search(Tics.begin(), Tics.end(), Value))
        Tics.insert(std::lower_bound(Tics.begin(), Tics.end(), Value), Value);
    Redraw();
    return 1;
}

LRESULT TTrackBarWindow::TBMClearTics()
{
    Tics.clear();
    Redraw();
    return 0;
}

LRESULT TTrackBarWindow::TBMSetTicFreq(WPARAM Every)
{
    // Frequencies below 1 become 1 before the ticks are rebuilt.
    Frequency = std::max(1, static_cast<int>(Every));
    AutoTicks();
    return 0;
}

LRESULT TTrackBarWindow::TBMSetSel(LPARAM Range)
{
    SelStart = static_cast<std::int16_t>(LoWord(static_cast<std::uintptr_t>(Range)));
    SelEnd = static_cast<std::int16_t>(HiWord(static_cast<std::uintptr_t>(Range)));
    Redraw();
    return 0;
}

LRESULT TTrackBarWindow::TBMClearSel()
{
    SelStart = SelEnd = 0;
    Redraw();
    return 0;
}

LRESULT TTrackBarWindow::TBMGetRect(LPARAM Out, const TRect& R) const
{
    // A null lParam is skipped; the answer is 0 either way.
    if (auto* Into = reinterpret_cast<TRect*>(Out))
        *Into = R;
    return 0;
}

// ---- the procedure

LRESULT TTrackBarWindow::Handle(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // A message TFrameMessages answers is returned at once and never reaches the switch.
    if (const std::optional<LRESULT> Answer = TFrameMessages::Answer(*this, Msg, WParam, LParam))
        return *Answer;
    // Most setters take their value from lParam, cut to int.
    const int Value = static_cast<int>(LParam);
    switch (Msg) {
    case WM_SIZE:
    case WM_ENABLE:
        return WMRedraw(Msg, WParam, LParam);
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_KEYDOWN:
        return KeyDown(WParam, LParam);
    case WM_KEYUP:
        return WMKeyUp(Msg, WParam, LParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return MouseDown(TPoint{GetXLParam(LParam), GetYLParam(LParam)});
    case WM_MOUSEMOVE:
        return MouseMove(TPoint{GetXLParam(LParam), GetYLParam(LParam)});
    case TBM_GETPOS:
        return Pos;
    case TBM_GETRANGEMIN:
        return Min;
    case TBM_GETRANGEMAX:
        return Max;
    case TBM_SETPOS:
        // Unlike MoveTo, this clamps and redraws but notifies no parent.
        return Set(Pos, Clamp(Value));
    case TBM_SETRANGE:
        return TBMSetRange(LParam);
    case TBM_SETRANGEMIN:
        return TBMSetRangeEnd(Min, Value);
    case TBM_SETRANGEMAX:
        return TBMSetRangeEnd(Max, Value);
    case TBM_SETTIC:
        return TBMSetTic(Value);
    case TBM_GETTIC:
        // Indexes only the stored ticks, which leave out both ends; an index past them answers -1.
        return WParam < Tics.size() ? Tics[WParam] : -1;
    case TBM_GETTICPOS:
        return WParam < Tics.size() ? TicCoordinate(Tics[WParam]) : -1;
    case TBM_CLEARTICS:
        return TBMClearTics();
    case TBM_GETNUMTICS:
        // Counts the two end ticks too: Min 0, Max 10 with frequency 5 stores one tick, 5, and
        // answers 3.
        return Has(TBS_NOTICKS) ? 0 : static_cast<LRESULT>(Tics.size()) + 2;
    case TBM_SETTICFREQ:
        return TBMSetTicFreq(WParam);
    case TBM_SETSEL:
        return TBMSetSel(LParam);
    case TBM_SETSELSTART:
        return Set(SelStart, Value);
    case TBM_SETSELEND:
        return Set(SelEnd, Value);
    case TBM_GETSELSTART:
        return SelStart;
    case TBM_GETSELEND:
        return SelEnd;
    case TBM_CLEARSEL:
        return TBMClearSel();
    case TBM_SETPAGESIZE:
        // std::exchange makes the answer the previous size.
        return std::exchange(PageSize, Value);
    case TBM_GETPAGESIZE:
        return PageSize;
    case TBM_SETLINESIZE:
        return std::exchange(LineSize, Value);
    case TBM_GETLINESIZE:
        return LineSize;
    case TBM_GETTHUMBRECT:
        return TBMGetRect(LParam, ThumbRect());
    case TBM_GETCHANNELRECT:
        return TBMGetRect(LParam, ChannelRect());
    case TBM_SETTHUMBLENGTH:
        // Lengths below 4 become 4; TBM_GETTHUMBLENGTH answers the layout's length, which uses
        // FixedLength only under TBS_FIXEDLENGTH.
        return Set(FixedLength, std::max(4, static_cast<int>(WParam)));
    case TBM_GETTHUMBLENGTH:
        return Layout().ThumbLength;
    default:
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
}

} // namespace trackbar

void RegisterTrackBarClass()
{
    // CS_DBLCLKS lets double clicks arrive, and Handle treats them as a button press.
    RegisterControlClass(TrackBarClassName, CS_DBLCLKS, TrackBarWndProc);
}

LRESULT TrackBarWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // The page timer is killed on WM_NCDESTROY before the message is passed on.
    if (Msg == WM_NCDESTROY)
        KillTimer(Wnd, trackbar::PageTimer);
    return ControlWindowProc<trackbar::TTrackBarWindow>(Wnd, Msg, WParam, LParam);
}
