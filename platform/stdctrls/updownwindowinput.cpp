// platform/stdctrls/updownwindowinput.cpp: the up-down's mouse: an arrow held steps once, then
// again and again, faster by the accelerations, until the button comes up.
#include "platform/rtl/clock.h"
#include "platform/stdctrls/controlwindow.h"
#include "platform/stdctrls/updownwindowimpl.h"
#include "platform/ui/timers.h"

namespace updown {

// Ends a hold, whatever ended it (button up, lost capture). The hold is cleared before the capture
// is let go, so a WM_CAPTURECHANGED caused by ReleaseCapture finds Held at NoArrow and does not
// release again.
void TUpDownWindow::Release()
{
    KillTimer(Wnd, RepeatTimer);
    const bool Was = Held != NoArrow;
    Held = NoArrow;
    Over = false;
    Repeating = false;
    if (GetCapture() == Wnd)
        ReleaseCapture();
    InvalidateRect(Wnd, nullptr, false);
    // The parent hears SB_ENDSCROLL, with the final position, only when an arrow was really held.
    if (Was)
        if (const HWND Parent = GetParent(Wnd))
            SendMessage(Parent, Has(UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                        MakeWParam(SB_ENDSCROLL, static_cast<unsigned>(Pos)),
                        static_cast<LPARAM>(Wnd));
}

// A press on an arrow steps at once and, held, repeats on the timer; the buddy takes the focus.
LRESULT TUpDownWindow::WMLButtonDown(LPARAM LParam)
{
    const TArrow Arrow = ArrowAt(TPoint{GetXLParam(LParam), GetYLParam(LParam)});
    // A press between or outside the arrows, or a second press during a hold, is ignored.
    if (Arrow == NoArrow || Held != NoArrow)
        return 0;
    // SetFocus and Step send messages outside this object, after which it may no longer be the one
    // registered for the window. Self keeps the handle so Find can confirm that before any member
    // is touched.
    const HWND Self = Wnd;
    if (Buddy != 0 && GetFocus() != Buddy)
        SetFocus(Buddy);
    if (ControlWindows<TUpDownWindow>().Find(Self) != this)
        return 0;
    Held = Arrow;
    Over = true;
    Repeating = false;
    HeldSince = GetTickCount();
    SetCapture(Wnd);
    InvalidateRect(Wnd, nullptr, false);
    Step(Arrow, Increment());
    // Step may end the hold (its UDN_DELTAPOS answer can move the capture), so the timer starts
    // only if the hold survived.
    if (ControlWindows<TUpDownWindow>().Find(Self) == this && Held != NoArrow)
        SetTimer(Wnd, RepeatTimer, UpDownFirstDelay);
    return 0;
}

LRESULT TUpDownWindow::WMMouseMove(LPARAM LParam)
{
    if (Held == NoArrow)
        return 0;
    // Only the held arrow is tested: dragging onto the other arrow does not switch the hold.
    const bool Now = PtInRect(ArrowRect(Held), TPoint{GetXLParam(LParam), GetYLParam(LParam)});
    if (Now != Over) {
        Over = Now;
        InvalidateRect(Wnd, nullptr, false);
    }
    return 0;
}

LRESULT TUpDownWindow::WMLButtonUp()
{
    if (Held != NoArrow)
        Release();
    return 0;
}

LRESULT TUpDownWindow::WMCaptureChanged(LPARAM NewCapture)
{
    // Capture taken by another window ends the hold; a notice naming this window itself does not.
    if (Held != NoArrow && static_cast<HWND>(NewCapture) != Wnd)
        Release();
    return 0;
}

LRESULT TUpDownWindow::WMTimer(WPARAM Timer)
{
    if (Timer != RepeatTimer || Held == NoArrow)
        return 0;
    // The first tick comes UpDownFirstDelay after the press and switches the timer to
    // UpDownRepeatDelay. For example, steps come at 0, 500, 600 and 700 ms.
    if (!Repeating) {
        Repeating = true;
        SetTimer(Wnd, RepeatTimer, UpDownRepeatDelay);
    }
    // With the pointer off the arrow the timer keeps running but nothing steps; coming back
    // resumes the stepping.
    if (Over)
        Step(Held, Increment());
    return 0;
}

} // namespace updown
