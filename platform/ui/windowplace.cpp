// platform/ui/windowplace.cpp: showing, moving, sizing and stacking windows, and their coordinates.
#include "platform/ui/window.h"

#include "platform/ui/displaydriver.h"
#include "platform/ui/input.h"
#include "platform/ui/loopstate.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/windowstate.h"

#include <algorithm>

using namespace uiwindow;

// Sizes of top-level windows with a sizing frame, or overlapped ones, keep within what
// WM_GETMINMAXINFO answers.
static bool HasTrackingLimits(const TWindowObject& Obj)
{
    // WS_OVERLAPPED is 0, so "overlapped" means WS_POPUP is absent. For example,
    // WS_POPUP|WS_THICKFRAME qualifies, WS_POPUP alone does not, and no child window does.
    return Obj.Parent == 0 && ((Obj.Style & WS_THICKFRAME) || !(Obj.Style & WS_POPUP));
}

// The defaults come from the work area and system metrics, and WM_GETMINMAXINFO lets the window's
// procedure change them. Because that message runs the procedure, callers look the window up again
// afterwards. A negative minimum from the procedure is raised to 0.
static TMinMaxInfo MinMaxInfoOf(HWND Wnd)
{
    TMinMaxInfo Info;
    TRect Work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &Work, 0);
    Info.ptMaxSize = TPoint{Work.Width(), Work.Height()};
    Info.ptMaxPosition = TPoint{Work.Left, Work.Top};
    Info.ptMinTrackSize = TPoint{GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
    Info.ptMaxTrackSize = TPoint{32767, 32767};
    SendMessage(Wnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&Info));
    Info.ptMinTrackSize.X = std::max(Info.ptMinTrackSize.X, 0);
    Info.ptMinTrackSize.Y = std::max(Info.ptMinTrackSize.Y, 0);
    return Info;
}

// Least and Most are left untouched when this returns false. Most is raised to at least Least, so
// a procedure that answers min 200x100 and max 150x300 gives Most 200x300.
bool GetTrackingLimits(HWND Wnd, TSize& Least, TSize& Most)
{
    const TWindowObject* Obj = Find(Wnd);
    if (Obj == nullptr || !HasTrackingLimits(*Obj))
        return false;
    const TMinMaxInfo Info = MinMaxInfoOf(Wnd);
    Least = TSize{Info.ptMinTrackSize.X, Info.ptMinTrackSize.Y};
    Most = TSize{std::max(Info.ptMinTrackSize.X, Info.ptMaxTrackSize.X),
                 std::max(Info.ptMinTrackSize.Y, Info.ptMaxTrackSize.Y)};
    return true;
}

// Handles that are not this process's windows are answered by the loop's foreign-window check.
bool IsWindowVisible(HWND Wnd)
{
    const TWindowObject* Obj = Find(Wnd);
    if (Obj == nullptr)
        return uiloop::IsForeignWindow(Wnd);
    // The window counts as visible only when it and each ancestor found up the parent chain have
    // WS_VISIBLE set. The walk stops where Find yields no object.
    for (; Obj != nullptr; Obj = Find(Obj->Parent))
        if (!(Obj->Style & WS_VISIBLE))
            return false;
    return true;
}

bool IsIconic(HWND Wnd)
{
    const TWindowObject* Obj = Find(Wnd);
    return Obj != nullptr && (Obj->Style & WS_MINIMIZE);
}

bool IsZoomed(HWND Wnd)
{
    const TWindowObject* Obj = Find(Wnd);
    return Obj != nullptr && (Obj->Style & WS_MAXIMIZE);
}

bool GetWindowPlacement(HWND Wnd, TWindowPlacement& Placement)
{
    const TWindowObject* Obj = Find(Wnd);
    if (Obj == nullptr)
        return false;
    // If both bits are set, maximised takes precedence over minimised.
    Placement.ShowCmd = (Obj->Style & WS_MAXIMIZE)   ? SW_SHOWMAXIMIZED
                        : (Obj->Style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                                                     : SW_SHOWNORMAL;
    // Only a maximised window reports its saved NormalBounds. A minimised or normal window reports
    // its current Bounds.
    Placement.NormalPosition = (Obj->Style & WS_MAXIMIZE) ? Obj->NormalBounds : Obj->Bounds;
    return true;
}

// This reports the Bounds already stored, so callers send it only after updating them. The
// procedure gets the address of a local TWindowPos, valid only during the call.
static void SendPosChanged(HWND Wnd, HWND InsertAfter, UINT Flags)
{
    const TWindowObject* Obj = Find(Wnd);
    if (Obj == nullptr)
        return;
    TWindowPos Pos;
    Pos.hwnd = Wnd;
    Pos.hwndInsertAfter = InsertAfter;
    Pos.x = Obj->Bounds.Left;
    Pos.y = Obj->Bounds.Top;
    Pos.cx = Obj->Bounds.Width();
    Pos.cy = Obj->Bounds.Height();
    Pos.flags = Flags;
    CallProc(Wnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&Pos));
}

// The SWP_NOMOVE and SWP_NOSIZE a WM_WINDOWPOSCHANGED carries for what did not change.
static UINT UnchangedFlags(bool Moved, bool Sized)
{
    // For example, a move without a size change gives SWP_NOSIZE, and neither change gives both
    // flags.
    return (Moved ? 0u : UINT(SWP_NOMOVE)) | (Sized ? 0u : UINT(SWP_NOSIZE));
}

static void SetBoundsNative(TWindowObject& Obj, const TRect& R)
{
    // Sized is taken before Bounds is overwritten. A pure move skips CalcClientArea because Client
    // is kept in window coordinates.
    const bool Sized = R.Width() != Obj.Bounds.Width() || R.Height() != Obj.Bounds.Height();
    Obj.Bounds = R;
    if (Obj.Native) {
        const TNativeBounds Native = NativeBoundsOf(R, Obj.Style, Obj.Owner);
        DisplayDriver().MoveNativeWindow(Obj.Handle, Native.Bounds, Native.RelativeTo);
    }
    if (Sized)
        CalcClientArea(Obj.Handle);
}

// Returns whether the window was visible before the call. That is also returned when the command
// is unknown or the window vanishes midway.
bool ShowWindow(HWND Wnd, int Cmd)
{
    if (uiloop::IsForeignWindow(Wnd))
        return uiloop::ForeignShow(Wnd, Cmd);
    uiloop::CheckThread("ShowWindow");
    TWindowObject* Obj = Find(Wnd);
    if (Obj == nullptr)
        return false;
    const bool WasVisible = (Obj->Style & WS_VISIBLE) != 0;
    const DWORD OldState = Obj->Style & (WS_MINIMIZE | WS_MAXIMIZE);
    // Every known command except SW_HIDE shows the window. SW_HIDE keeps the minimised or
    // maximised bits as they were.
    bool Visible = true;
    DWORD NewState = OldState;
    bool Activate = false;
    switch (Cmd) {
    case SW_HIDE:
        Visible = false;
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWDEFAULT:
        NewState = 0;
        Activate = true;
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        NewState = WS_MINIMIZE;
        break;
    case SW_SHOWMAXIMIZED:
        NewState = WS_MAXIMIZE;
        Activate = true;
        break;
    case SW_SHOW:
        Activate = true;
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        break;
    default:
        return WasVisible;
    }

    if (Visible != WasVisible) {
        // WM_SHOWWINDOW is sent only on a real visibility change, before the style changes. The
        // procedure may destroy the window, hence the new lookup.
        CallProc(Wnd, WM_SHOWWINDOW, Visible ? 1 : 0, 0);
        if ((Obj = Find(Wnd)) == nullptr)
            return WasVisible;
    }
    if (Visible)
        Obj->Style |= WS_VISIBLE;
    else
        Obj->Style &= ~WS_VISIBLE;
    Obj->Style = (Obj->Style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | NewState;
    const bool StateChanged = NewState != OldState;
    // Only top-level windows move for maximise and restore. A child only has its style bits
    // changed.
    if (StateChanged && Obj->Parent == 0) {
        if (NewState == WS_MAXIMIZE) {
            // NormalBounds is saved only when leaving the normal state, so going from minimised to
            // maximised keeps the earlier normal bounds. Going from minimised to normal leaves
            // Bounds as they are.
            if (OldState == 0)
                Obj->NormalBounds = Obj->Bounds;
            TRect Work;
            SystemParametersInfo(SPI_GETWORKAREA, 0, &Work, 0);
            SetBoundsNative(*Obj, Work);
        } else if (NewState == 0 && OldState == WS_MAXIMIZE) {
            SetBoundsNative(*Obj, Obj->NormalBounds);
        }
    }
    if (Obj->Native && (Visible != WasVisible || StateChanged))
        DisplayDriver().ShowNativeWindow(Wnd, NativeShowOf(*Obj));
    // A newly shown or re-stated window repaints whole. A hidden child has the area it covered
    // repainted in its parent.
    if (Visible && (!WasVisible || StateChanged))
        uiloop::InvalidateWhole(Wnd);
    else if (!Visible && WasVisible && Obj->Parent != 0)
        uiloop::InvalidateUncovered(Wnd, Obj->Bounds);

    if (Visible != WasVisible || StateChanged) {
        // With no state change, the message reports no move or size. A state change, such as
        // minimising, reports neither SWP_NOMOVE nor SWP_NOSIZE, even when the bounds stayed the
        // same.
        UINT Flags = SWP_NOZORDER | SWP_NOACTIVATE;
        if (!StateChanged)
            Flags |= SWP_NOMOVE | SWP_NOSIZE;
        if (Visible != WasVisible)
            Flags |= Visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
        SendPosChanged(Wnd, 0, Flags);
    }
    // The procedure may have destroyed the window during WM_SHOWWINDOW or WM_WINDOWPOSCHANGED.
    if (!IsWindow(Wnd))
        return WasVisible;
    // Only top-level windows shown with an activating command (SW_SHOW, SW_SHOWNORMAL,
    // SW_SHOWMAXIMIZED and similar) are raised and activated. SW_SHOWNA and SW_SHOWNOACTIVATE only
    // show the window.
    if (!Visible || NewState == WS_MINIMIZE)
        uiloop::InputWindowHidden(Wnd);
    else if (Activate && uiloop::IsTopLevel(Wnd)) {
        uiloop::MoveToFront(Wnd);
        SetActiveWindow(Wnd);
    }
    return WasVisible;
}

// The steps run in this order: the new rectangle, the frame, the z-order, the bounds and repaint,
// show or hide, WM_WINDOWPOSCHANGED, then activation.
bool SetWindowPos(HWND Wnd, HWND InsertAfter, int X, int Y, int Width, int Height, UINT Flags)
{
    uiloop::CheckThread("SetWindowPos");
    TWindowObject* Obj = Find(Wnd);
    if (Obj == nullptr)
        return false;
    TRect R = Obj->Bounds;
    if (!(Flags & SWP_NOMOVE))
        R = Bounds(X, Y, R.Width(), R.Height());
    if (!(Flags & SWP_NOSIZE)) {
        // Negative sizes become 0 before the tracking limits apply.
        R = Bounds(R.Left, R.Top, std::max(Width, 0), std::max(Height, 0));
        if (HasTrackingLimits(*Obj)) {
            const TMinMaxInfo Info = MinMaxInfoOf(Wnd);
            // The upper bound is raised to the minimum because std::clamp needs lo <= hi. For
            // example, min 120, max 100 and width 50 give 120.
            R = Bounds(R.Left, R.Top,
                       std::clamp(R.Width(), Info.ptMinTrackSize.X,
                                  std::max(Info.ptMinTrackSize.X, Info.ptMaxTrackSize.X)),
                       std::clamp(R.Height(), Info.ptMinTrackSize.Y,
                                  std::max(Info.ptMinTrackSize.Y, Info.ptMaxTrackSize.Y)));
            // MinMaxInfoOf ran the procedure, which may have destroyed the window.
            if ((Obj = Find(Wnd)) == nullptr)
                return false;
        }
    }
    const bool Moved = R.Left != Obj->Bounds.Left || R.Top != Obj->Bounds.Top;
    const bool Sized = R.Width() != Obj->Bounds.Width() || R.Height() != Obj->Bounds.Height();
    // A size change already recalculates the client area in SetBoundsNative, so SWP_FRAMECHANGED
    // only does it here when the size is unchanged.
    const bool FrameChanged = (Flags & SWP_FRAMECHANGED) && !Sized;
    if (FrameChanged) {
        CalcClientArea(Wnd);
        if ((Obj = Find(Wnd)) == nullptr)
            return false;
        if (Obj->Style & WS_VISIBLE)
            uiloop::InvalidateWhole(Wnd);
    }
    bool Reordered = false;
    if (!(Flags & SWP_NOZORDER)) {
        auto& List = Siblings(*Obj);
        const auto Old = List;
        // The window is removed first, so an InsertAfter equal to the window itself is not found
        // and puts it at the front.
        List.erase(std::remove(List.begin(), List.end(), Wnd), List.end());
        // The list is front first. HWND_BOTTOM appends; HWND_TOP, the topmost markers and an
        // unknown InsertAfter put the window at the front; otherwise it goes just behind
        // InsertAfter.
        if (InsertAfter == HWND_BOTTOM) {
            List.push_back(Wnd);
        } else {
            auto After = std::find(List.begin(), List.end(), InsertAfter);
            if (InsertAfter == HWND_TOP || InsertAfter == HWND_TOPMOST ||
                InsertAfter == HWND_NOTOPMOST || After == List.end())
                List.insert(List.begin(), Wnd);
            else
                List.insert(After + 1, Wnd);
        }
        // Compared with the copy, so a request that leaves the order as it was counts as no
        // reorder.
        Reordered = List != Old;
        // WS_EX_TOPMOST is changed only for top-level windows, and the driver is told only when
        // the bit actually changes.
        if (Obj->Parent == 0 && (InsertAfter == HWND_TOPMOST || InsertAfter == HWND_NOTOPMOST)) {
            const DWORD ExStyle = InsertAfter == HWND_TOPMOST ? Obj->ExStyle | WS_EX_TOPMOST
                                                              : Obj->ExStyle & ~WS_EX_TOPMOST;
            if (ExStyle != Obj->ExStyle) {
                Obj->ExStyle = ExStyle;
                SyncNativeStyle(*Obj);
            }
        }
    }
    if (Moved || Sized) {
        const TRect Old = Obj->Bounds;
        SetBoundsNative(*Obj, R);
        // A maximised window keeps its saved normal bounds through moves.
        if (!(Obj->Style & WS_MAXIMIZE))
            Obj->NormalBounds = R;
        // A visible child repaints both the area it left in its parent and itself. Top-level or
        // hidden windows only invalidate their own client area, and only on a size change.
        if (Obj->Parent != 0 && (Obj->Style & WS_VISIBLE)) {
            uiloop::InvalidateUncovered(Wnd, Old);
            uiloop::InvalidateWhole(Wnd);
        } else if (Sized) {
            InvalidateRect(Wnd, nullptr, true);
        }
    } else if (Reordered && Obj->Parent != 0) {
        uiloop::InvalidateWhole(Wnd);
    }
    // ShowWindow sends its own WM_WINDOWPOSCHANGED, so the show and hide flags are stripped from
    // the one sent below.
    if (Flags & SWP_SHOWWINDOW)
        ShowWindow(Wnd, (Flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (Flags & SWP_HIDEWINDOW)
        ShowWindow(Wnd, SW_HIDE);
    if (Moved || Sized || Reordered || FrameChanged)
        SendPosChanged(Wnd, InsertAfter,
                       (Flags & ~(SWP_SHOWWINDOW | SWP_HIDEWINDOW)) | UnchangedFlags(Moved, Sized));
    // Activation needs the window to be top-level, visible up its chain and not minimised.
    if (!(Flags & SWP_NOACTIVATE) && uiloop::IsTopLevel(Wnd) && IsWindowVisible(Wnd) &&
        !IsIconic(Wnd))
        SetActiveWindow(Wnd);
    return true;
}

// Only top-level windows take bounds from the desktop. Nothing is moved natively, and nothing is
// sent when the bounds are unchanged.
void InjectWindowBounds(HWND Wnd, const TRect& Bounds)
{
    uiloop::CheckThread("InjectWindowBounds");
    TWindowObject* Obj = Find(Wnd);
    if (Obj == nullptr || Obj->Parent != 0)
        return;
    const TRect Old = Obj->Bounds;
    const bool Moved = Bounds.Left != Old.Left || Bounds.Top != Old.Top;
    const bool Sized = Bounds.Width() != Old.Width() || Bounds.Height() != Old.Height();
    if (!Moved && !Sized)
        return;
    if (Moved) {
        // The desktop has moved it already: the rectangle is news, not a proposal to change.
        TRect Moving = Bounds;
        // The procedure gets a copy. Any change it makes to Moving is ignored, and Bounds is
        // stored as given.
        CallProc(Wnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&Moving));
        Obj = Find(Wnd);
        if (Obj == nullptr)
            return;
    }
    Obj->Bounds = Bounds;
    if (!(Obj->Style & WS_MAXIMIZE))
        Obj->NormalBounds = Bounds;
    // Unlike SetWindowPos, this path does not invalidate the window.
    if (Sized)
        CalcClientArea(Wnd);
    SendPosChanged(Wnd, 0, SWP_NOZORDER | SWP_NOACTIVATE | UnchangedFlags(Moved, Sized));
}

bool MoveWindow(HWND Wnd, int X, int Y, int Width, int Height, bool)
{
    // The repaint argument is ignored. The call keeps the z-order and never activates.
    return SetWindowPos(Wnd, 0, X, Y, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool BringWindowToTop(HWND Wnd)
{
    if (uiloop::IsForeignWindow(Wnd))
        return uiloop::ForeignRaise(Wnd);
    uiloop::CheckThread("BringWindowToTop");
    TWindowObject* Obj = Find(Wnd);
    if (Obj == nullptr)
        return false;
    // Any window moves to the front of its siblings. Only a top-level window is raised natively
    // and possibly activated.
    uiloop::MoveToFront(Wnd);
    if (Obj->Parent == 0) {
        if (Obj->Native)
            DisplayDriver().RaiseNativeWindow(Wnd);
        if (IsWindowVisible(Wnd) && !IsIconic(Wnd))
            SetActiveWindow(Wnd);
    }
    return true;
}

bool GetWindowFrameRect(HWND Wnd, TRect& Rect)
{
    if (!GetWindowRect(Wnd, Rect))
        return false;
    const TWindowObject* Obj = Find(Wnd);
    if (Obj == nullptr || Obj->Parent != 0 || !Obj->Native)
        return true;
    // For example, margins 8,31,8,8 widen (100,100,500,400) to (92,69,508,408). Children and
    // non-native windows get the plain window rectangle.
    const TRect Margins = DisplayDriver().NativeFrameMargins(Wnd);
    Rect = ::Rect(Rect.Left - Margins.Left, Rect.Top - Margins.Top, Rect.Right + Margins.Right,
                  Rect.Bottom + Margins.Bottom);
    return true;
}

bool GetWindowRect(HWND Wnd, TRect& Rect)
{
    // The desktop handle has no window object. Its rectangle is the screen's size at 0,0.
    if (Wnd == DesktopHandle) {
        Rect = ::Rect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        return true;
    }
    const TWindowObject* Obj = Find(Wnd);
    if (Obj == nullptr)
        return false;
    // Bounds is relative to the parent's client area, so the size is kept and only the origin is
    // taken to screen coordinates.
    const TPoint P = ScreenOrigin(*Obj);
    Rect = Bounds(P.X, P.Y, Obj->Bounds.Width(), Obj->Bounds.Height());
    return true;
}

bool GetClientRect(HWND Wnd, TRect& Rect)
{
    const TWindowObject* Obj = Find(Wnd);
    if (Obj == nullptr)
        return false;
    // The client rectangle always starts at 0,0 and has Client's size.
    Rect = Bounds(0, 0, Obj->Client.Width(), Obj->Client.Height());
    return true;
}

// Sign 1 takes a client point to the screen, -1 back.
static bool OffsetByOrigin(HWND Wnd, TPoint& Point, int Sign)
{
    const TWindowObject* Obj = Find(Wnd);
    if (Obj == nullptr)
        return false;
    // For example, with the client origin at (110,140), the point (5,5) becomes (115,145) with
    // Sign 1, and (115,145) goes back to (5,5) with -1.
    const TPoint P = ClientScreenOrigin(*Obj);
    Point.X += Sign * P.X;
    Point.Y += Sign * P.Y;
    return true;
}

bool ClientToScreen(HWND Wnd, TPoint& Point)
{
    return OffsetByOrigin(Wnd, Point, 1);
}

bool ScreenToClient(HWND Wnd, TPoint& Point)
{
    return OffsetByOrigin(Wnd, Point, -1);
}
