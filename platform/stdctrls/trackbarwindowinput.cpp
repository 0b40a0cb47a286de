// platform/stdctrls/trackbarwindowinput.cpp: the track bar's keys and mouse: the thumb dragged, the
// channel pressed to page while the button is held.
#include "platform/stdctrls/controlwindow.h"
#include "platform/stdctrls/trackbarwindowimpl.h"
#include "platform/ui/timers.h"

namespace trackbar {

// One page towards the point held, while the thumb has not reached it.
void TTrackBarWindow::PageStep()
{
    // The held point is reduced to its coordinate along the bar. The thumb's start is then
    // compared with it, so paging stops once the thumb covers or passes that point.
    const TLayout L = Layout();
    const int Point = L.Vert ? PagePoint.Y : PagePoint.X;
    const int Start = ThumbStart(L, Pos);
    // Page up stops when the point is at or after the thumb's start. Page down stops when the
    // point is before its end. For example, with the thumb at 40, width 10 and the point at 45,
    // neither direction moves.
    if (PageCode == TB_PAGEUP ? Point >= Start : Point < Start + L.ThumbWidth)
        return;
    MoveTo(PageCode == TB_PAGEUP ? Pos - PageSize : Pos + PageSize, PageCode);
}

void TTrackBarWindow::EndTracking(bool Report)
{
    // Tracking is cleared before the capture is released. ReleaseCapture raises WM_CAPTURECHANGED,
    // and WMCaptureChanged must then find no tracking, so the end is not reported twice.
    const auto Was = Tracking;
    Tracking = None;
    KillTimer(Wnd, PageTimer);
    if (GetCapture() == Wnd)
        ReleaseCapture();
    if (!Report)
        return;
    // Only a thumb drag reports its final position. A drag or a paging run both end with
    // TB_ENDTRACK.
    if (Was == Thumb)
        Notify(TB_THUMBPOSITION, Pos);
    Notify(TB_ENDTRACK);
    // The repaint drops the pressed look, which PaintThumb takes from Tracking.
    Redraw();
}

LRESULT TTrackBarWindow::KeyDown(WPARAM Key, LPARAM KeyData)
{
    // Left and Up lower the value and Right and Down raise it, by LineSize. Page Up and Page Down
    // move by PageSize. Each key passes its own notification code to MoveTo.
    switch (Key) {
    case VK_LEFT:
    case VK_UP:
        MoveTo(Pos - LineSize, TB_LINEUP);
        return 0;
    case VK_RIGHT:
    case VK_DOWN:
        MoveTo(Pos + LineSize, TB_LINEDOWN);
        return 0;
    case VK_PRIOR:
        MoveTo(Pos - PageSize, TB_PAGEUP);
        return 0;
    case VK_NEXT:
        MoveTo(Pos + PageSize, TB_PAGEDOWN);
        return 0;
    case VK_HOME:
        MoveTo(Min, TB_TOP);
        return 0;
    case VK_END:
        MoveTo(Upper(), TB_BOTTOM);
        return 0;
    default:
        return DefWindowProc(Wnd, WM_KEYDOWN, Key, KeyData);
    }
}

LRESULT TTrackBarWindow::MouseDown(TPoint P)
{
    // Focus is taken on every press, even one that starts no tracking.
    if (GetFocus() != Wnd)
        SetFocus(Wnd);
    // The window's object is looked up again after SetFocus, since focus messages run other code
    // first. A press during tracking is ignored.
    if (ControlWindows<TTrackBarWindow>().Find(Wnd) == nullptr || Tracking != None)
        return 0;
    const TLayout L = Layout();
    const int Along = L.Vert ? P.Y : P.X;
    const TRect ThumbArea = ThumbRect();
    // Capture is taken for both drag and paging, so moves and the button-up reach this window
    // outside its bounds.
    SetCapture(Wnd);
    if (!Has(TBS_NOTHUMB) && PtInRect(ThumbArea, P)) {
        Tracking = Thumb;
        // The grab point inside the thumb is kept, so the thumb does not jump. Pressed at 46 with
        // the thumb at 40, the offset is 6, and a move to 60 puts the thumb's start at 54.
        DragOffset = Along - ThumbStart(L, Pos);
        Redraw();
        return 0;
    }
    Tracking = Paging;
    PagePoint = P;
    PageCode = Along < ThumbStart(L, Pos) ? TB_PAGEUP : TB_PAGEDOWN;
    PageRepeating = false;
    // The first page happens at once. The timer then waits TrackBarPageFirstDelay before the next
    // one.
    PageStep();
    SetTimer(Wnd, PageTimer, TrackBarPageFirstDelay);
    return 0;
}

LRESULT TTrackBarWindow::MouseMove(TPoint P)
{
    if (Tracking == Paging) {
        // While paging, a move only shifts the target. Steps come from the timer, and PageStep
        // stops them at the point.
        PagePoint = P;
        return 0;
    }
    if (Tracking != Thumb)
        return 0;
    const TLayout L = Layout();
    const int Value = PosAt(L, (L.Vert ? P.Y : P.X) - DragOffset);
    // An unchanged value neither repaints nor notifies.
    if (Value == Pos)
        return 0;
    Pos = Value;
    Redraw();
    Notify(TB_THUMBTRACK, Pos);
    return 0;
}

// The keys that move the thumb end their move with TB_ENDTRACK when they are let go.
LRESULT TTrackBarWindow::WMKeyUp(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if (!IsMoveKey(WParam))
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    Notify(TB_ENDTRACK);
    return 0;
}

LRESULT TTrackBarWindow::WMLButtonUp()
{
    if (Tracking != None)
        EndTracking(true);
    return 0;
}

LRESULT TTrackBarWindow::WMCaptureChanged(LPARAM NewCapture)
{
    // Losing capture to another window ends the tracking as a button-up would. A change that
    // leaves capture with this window is ignored.
    if (Tracking != None && static_cast<HWND>(NewCapture) != Wnd)
        EndTracking(true);
    return 0;
}

LRESULT TTrackBarWindow::WMTimer(WPARAM Timer)
{
    if (Timer == PageTimer && Tracking == Paging) {
        // The first tick re-sets the timer with the repeat delay, once only. Every tick pages
        // once.
        if (!PageRepeating) {
            PageRepeating = true;
            SetTimer(Wnd, PageTimer, TrackBarPageRepeatDelay);
        }
        PageStep();
    }
    return 0;
}

} // namespace trackbar
