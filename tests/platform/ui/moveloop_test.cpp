// The move of a window with the mouse (SC_MOVE): the window follows the pointer, hears WM_MOVING
// with the rectangle it may change and WM_MOVE, and the move ends on the release, on Esc (back
// where it was) or on WM_CANCELMODE.
#include "tests/platform/ui/uitest.h"

#include "platform/ui/input.h"
#include "platform/ui/queue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs steps from inside the move loop, which dispatches posted messages: each step's message is
// posted after what the step before put in the queue, so that the loop takes one input at a time.
class TPostedSteps {
public:
    explicit TPostedSteps(std::vector<std::function<void()>> Steps) : FSteps(std::move(Steps))
    {
        FWnd = AllocateHWnd([this](TMessage& Message) {
            if (Message.Msg != WM_USER + 1 || FNext >= FSteps.size())
                return;
            FSteps[FNext++]();
            PostMessage(FWnd, WM_USER + 1, 0, 0);
        });
        PostMessage(FWnd, WM_USER + 1, 0, 0);
    }
    ~TPostedSteps() { DeallocateHWnd(FWnd); }
    TPostedSteps(const TPostedSteps&) = delete;
    TPostedSteps& operator=(const TPostedSteps&) = delete;

private:
    HWND FWnd = 0;
    std::vector<std::function<void()>> FSteps;
    std::size_t FNext = 0;
};

// The pointer moved to a screen point (the window with the capture takes it).
void MoveToScreen(HWND Wnd, TPoint P)
{
    ScreenToClient(Wnd, P);
    InjectMouseMove(Wnd, P.X, P.Y);
}

void Drain()
{
    TMsg Msg;
    while (PeekMessage(Msg, 0, 0, 0, PM_REMOVE))
        DispatchMessage(Msg);
}

} // namespace

TEST(MoveLoop, TheWindowFollowsThePointerUntilTheMoveEnds)
{
    enum class TEnd { Release, Escape, CancelMode };
    struct TCase {
        std::string Name;
        TEnd End;
        bool Snap; // WM_MOVING puts the left edge on a multiple of 50
        TPoint Expected;
    };
    const std::vector<TCase> Cases = {
        {"released", TEnd::Release, false, {130, 120}},
        {"changed by WM_MOVING", TEnd::Release, true, {150, 120}},
        {"Esc", TEnd::Escape, false, {100, 100}},
        {"cancelled", TEnd::CancelMode, false, {130, 120}},
    };
    for (const TCase& C : Cases) {
        TRecordingWindow Window(WS_POPUP | WS_VISIBLE, 0, "TRecordingWindow", "", 0, 0,
                                TRect{100, 100, 300, 200});
        SetActiveWindow(Window.Handle);
        SetFocus(Window.Handle);
        int Movings = 0;
        Window.OnMessage = [&](HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
            if (Msg == WM_MOVING) {
                auto* R = reinterpret_cast<TRect*>(LParam);
                ++Movings;
                if (C.Snap)
                    OffsetRect(*R, (R->Left + 25) / 50 * 50 - R->Left, 0);
                if (C.End == TEnd::CancelMode && Movings == 2)
                    SendMessage(Wnd, WM_CANCELMODE, 0, 0);
            }
            return DefWindowProc(Wnd, Msg, WParam, LParam);
        };
        InjectMouseMove(Window.Handle, 10, 10);
        InjectMouseButton(Window.Handle, 0, true, 10, 10);
        Drain();
        ASSERT_EQ(GetCursorPos(), (TPoint{110, 110}));
        // From (110, 110) to (140, 130), there again (a second WM_MOVING), then the end.
        TPostedSteps Steps({
            [&] {
                MoveToScreen(Window.Handle, TPoint{140, 130});
            },
            [&] {
                MoveToScreen(Window.Handle, TPoint{140, 130});
            },
            [&] {
                if (C.End == TEnd::Release)
                    InjectMouseButton(Window.Handle, 0, false, 5, 5);
                else if (C.End == TEnd::Escape)
                    InjectKeyDown(VK_ESCAPE);
            },
            // Taken by the loop only if it were still running.
            [&] {
                MoveToScreen(Window.Handle, TPoint{400, 400});
            },
        });
        SendMessage(Window.Handle, WM_SYSCOMMAND, SC_MOVE | 2, 0);
        TRect R;
        GetWindowRect(Window.Handle, R);
        EXPECT_EQ(R.TopLeft(), C.Expected) << C.Name;
        EXPECT_EQ(R.Width(), 200) << C.Name;
        EXPECT_EQ(GetCapture(), 0u) << C.Name;
        EXPECT_FALSE(Window.Only({WM_MOVE}).empty()) << C.Name;
        EXPECT_EQ(Movings, C.End == TEnd::Escape ? 3 : 2) << C.Name;
        Drain();
        GetWindowRect(Window.Handle, R);
        EXPECT_EQ(R.TopLeft(), C.Expected) << C.Name << ": moved after the end";
        InjectMouseButton(Window.Handle, 0, false, 20, 20);
        InjectKeyUp(VK_ESCAPE);
        Drain();
    }
}
