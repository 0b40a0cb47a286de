// platform/ui/moveloop.cpp: the move loop of SC_MOVE: the pointer grabbed by the window, its
// moves turned into proposed rectangles.
#include "platform/ui/moveloop.h"

#include "platform/loop/wait.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

namespace {

bool IsAnyMouseMessage(UINT Msg)
{
    return (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST) ||
           (Msg >= WM_NCMOUSEMOVE && Msg <= WM_NCMBUTTONDBLCLK);
}

bool IsKey(UINT Msg)
{
    return Msg >= WM_KEYFIRST && Msg <= WM_KEYLAST;
}

// The state of one move: WM_CANCELMODE to the window ends it, except the one a window sends
// itself because it moved (what is open over it closes, the move goes on).
struct TMove {
    HWND Wnd = 0;
    bool Placing = false;
    bool Cancelled = false;

    bool Going() const { return !Cancelled && IsWindow(Wnd) && GetCapture() == Wnd; }

    // Proposes Moving to the window and moves it there; false when that ended the move.
    bool MoveTo(TRect Moving)
    {
        SendMessage(Wnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&Moving));
        if (!Going())
            return false;
        Placing = true;
        SetWindowPos(Wnd, 0, Moving.Left, Moving.Top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Placing = false;
        if (IsWindow(Wnd) && GetCapture() != Wnd)
            SetCapture(Wnd);
        return Going();
    }
};

} // namespace

void RunMoveLoop(HWND Wnd)
{
    TRect Start;
    if (!GetWindowRect(Wnd, Start))
        return;
    const TPoint Origin = GetCursorPos();
    TMove Move;
    Move.Wnd = Wnd;
    TWndProc Old;
    Old = SetWindowProc(Wnd, [&Move, &Old](HWND W, UINT M, WPARAM WParam, LPARAM LParam) {
        if (M == WM_CANCELMODE && !Move.Placing)
            Move.Cancelled = true;
        return CallWindowProc(Old, W, M, WParam, LParam);
    });
    struct TRestore {
        HWND Wnd;
        TWndProc& Old;
        ~TRestore()
        {
            if (IsWindow(Wnd))
                SetWindowProc(Wnd, Old);
        }
    } Restore{Wnd, Old};
    SetCapture(Wnd);
    while (Move.Going()) {
        TMsg Msg;
        if (!PeekMessage(Msg, 0, 0, 0, PM_REMOVE)) {
            WaitMessage();
            continue;
        }
        if (Msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(Msg.wParam));
            break;
        }
        if (Msg.message == WM_MOUSEMOVE || Msg.message == WM_NCMOUSEMOVE) {
            // The screen point as it came: the window may have moved since.
            TRect Moving = Start;
            OffsetRect(Moving, Msg.pt.X - Origin.X, Msg.pt.Y - Origin.Y);
            if (!Move.MoveTo(Moving))
                break;
            continue;
        }
        if (Msg.message == WM_LBUTTONUP || Msg.message == WM_NCLBUTTONUP)
            break;
        if (Msg.message == WM_KEYDOWN && Msg.wParam == VK_ESCAPE) {
            Move.MoveTo(Start);
            break;
        }
        // The pointer and the keys belong to the move while it lasts.
        if (IsAnyMouseMessage(Msg.message) || IsKey(Msg.message))
            continue;
        DispatchMessage(Msg);
    }
    if (IsWindow(Wnd) && GetCapture() == Wnd)
        ReleaseCapture();
}
