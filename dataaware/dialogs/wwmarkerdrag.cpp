/*
 * Drags a ruler marker with a loop of its own that holds the mouse for the marker's form and pulls
 * messages from the queue itself. Each pointer move moves the marker by the pointer's offset from
 * where the button went down. The loop ends when the form's window is gone or it loses the
 * capture, which releasing the button brings about. TCaptureHold releases the capture on every way
 * out, a thrown exception included.
 */
#include "dataaware/dialogs/wwmarkerdrag.h"

#include "dataaware/dialogs/wwtrackicon.h"
#include "platform/forms/form.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

namespace {

// Gives the capture back on every way out.
class TCaptureHold {
public:
    explicit TCaptureHold(HWND Wnd) : FWnd(Wnd) { SetCapture(Wnd); }
    ~TCaptureHold()
    {
        // Releases only a capture that is still this window's, so a capture another window has
        // taken is left alone.
        if (GetCapture() == FWnd)
            ReleaseCapture();
    }
    TCaptureHold(const TCaptureHold&) = delete;
    TCaptureHold& operator=(const TCaptureHold&) = delete;

private:
    HWND FWnd;
};

} // namespace

bool RunMarkerDrag(TwwTrackIcon* Marker, const TPoint& Press)
{
    TCustomForm* Form = Marker->ParentForm();
    if (Form == nullptr)
        return false;
    const HWND Wnd = Form->Handle();
    TCaptureHold Hold(Wnd);
    bool Moved = false;
    while (IsWindow(Wnd) && GetCapture() == Wnd) {
        TMsg M;
        if (!GetMessage(M, 0, 0, 0)) {
            // GetMessage returns false once it has taken WM_QUIT, so the quit is posted again for
            // the outer loop to see.
            PostQuitMessage(static_cast<int>(M.wParam));
            break;
        }
        if (M.message == WM_MOUSEMOVE) {
            // The point the message carries, not where the pointer is by now.
            const TPoint At = Marker->ScreenToClient(M.pt);
            if (Moved || At.X != Press.X || At.Y != Press.Y) {
                Moved = true;
                // Keeps the grab point under the pointer. Example: pressed at client X 4 with Left
                // 100, a move to client X 10 gives DragTo(106).
                Marker->DragTo(At.X + Marker->Left() - Press.X);
            }
            // Moves are used up here and never dispatched, so the form's own mouse-move handling
            // does not see them during the drag.
            continue;
        }
        // OnEndDrag runs before the capture goes. Releasing it ends the loop once this button-up
        // has been dispatched.
        if (M.message == WM_LBUTTONUP) {
            if (Moved && Marker->OnEndDrag)
                Marker->OnEndDrag(Marker);
            ReleaseCapture();
        }
        TranslateMessage(M);
        DispatchMessage(M);
    }
    return Moved;
}
