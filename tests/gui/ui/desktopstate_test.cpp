// tests/gui/ui/desktopstate_test.cpp: on a private X server, what the desktop does to a window
// reaches the window layer: a window the window manager minimises or restores on its own is
// minimised or restored there too, and restored it takes the mouse; with no window manager a
// minimised window leaves the screen, and activating it brings it back. A window's first place
// is its frame's corner, and what the program moves it to later is its own place.
#include "tests/gui/windowmanager.h"
#include "tests/gui/xserver.h"

#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

namespace {

using guitest::PumpUntil;
using guitest::RunTool;

class DesktopState : public guitest::XServerTest {
protected:
    void SetUp() override
    {
        XServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TWndClass Class;
        Class.ClassName = "TStateProbe";
        Class.WndProc = [this](HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
            if (Msg == WM_LBUTTONDOWN)
                ++Presses;
            if (Msg == WM_GETMINMAXINFO && (Least || Most)) {
                auto* Info = reinterpret_cast<TMinMaxInfo*>(LParam);
                if (Least)
                    Info->ptMinTrackSize = TPoint{Least->cx, Least->cy};
                if (Most)
                    Info->ptMaxTrackSize = TPoint{Most->cx, Most->cy};
                return LRESULT(0);
            }
            return DefWindowProc(Window, Msg, WParam, LParam);
        };
        RegisterClass(Class);
    }

    void TearDown() override
    {
        if (Wnd != 0)
            DestroyWindow(Wnd);
        UnregisterClass("TStateProbe");
        WindowManager.Stop();
        XServerTest::TearDown();
    }

    // Shows the probe window at Left, Top, 200 x 150.
    void Open(int Left, int Top)
    {
        Wnd = CreateWindowEx(0, "TStateProbe", "Probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, Left, Top,
                             200, 150, 0);
        ASSERT_NE(Wnd, 0u);
        Id = std::to_string(DisplayDriver().NativeId(Wnd));
        ASSERT_TRUE(PumpUntil([&] { return Viewable(Id); }));
        ASSERT_TRUE(guitest::Settle());
    }

    bool Viewable(const std::string& Window)
    {
        return RunTool(Display, {"xwininfo", "-id", Window}).Output.find("IsViewable") !=
               std::string::npos;
    }

    // A window's corner on the screen as the X server has it.
    TPoint Corner(const std::string& Window)
    {
        std::istringstream Lines(RunTool(Display, {"xwininfo", "-id", Window}).Output);
        TPoint At{-1, -1};
        for (std::string Line; std::getline(Lines, Line);) {
            for (const auto& [Label, Into] :
                 {std::pair<std::string, int*>{"Absolute upper-left X:", &At.X},
                  std::pair<std::string, int*>{"Absolute upper-left Y:", &At.Y}})
                if (const auto Found = Line.find(Label); Found != std::string::npos)
                    *Into = std::stoi(Line.substr(Found + Label.size()));
        }
        return At;
    }

    // The window manager's frame around a window: its parent, a child of the root.
    std::string Frame(const std::string& Window)
    {
        const std::string Report =
            RunTool(Display, {"xwininfo", "-children", "-id", Window}).Output;
        const std::size_t At = Report.find("Parent window id: ");
        if (At == std::string::npos)
            return Window;
        return std::to_string(std::stoul(Report.substr(At + 18), nullptr, 16));
    }

    // Clicks the middle of the window's client area: true when the press arrived.
    bool ClickTaken()
    {
        const TPoint At = Corner(Id);
        const int Before = Presses;
        EXPECT_EQ(RunTool(Display, {"xdotool", "mousemove", std::to_string(At.X + 100),
                                    std::to_string(At.Y + 75), "click", "1"})
                      .Status,
                  0);
        return PumpUntil([&] { return Presses > Before; });
    }

    // The least and greatest size the window has in its own hints (WM_NORMAL_HINTS, as xprop
    // reads them with Xlib); {0, 0} where it gives none.
    std::pair<TSize, TSize> Hinted(const std::string& Window)
    {
        std::istringstream Lines(
            RunTool(Display, {"xprop", "-id", Window, "WM_NORMAL_HINTS"}).Output);
        std::pair<TSize, TSize> Sizes;
        for (std::string Line; std::getline(Lines, Line);)
            for (const auto& [Label, Into] :
                 {std::pair<std::string, TSize*>{"program specified minimum size: ", &Sizes.first},
                  std::pair<std::string, TSize*>{"program specified maximum size: ",
                                                 &Sizes.second}})
                if (const auto Found = Line.find(Label); Found != std::string::npos)
                    std::sscanf(Line.c_str() + Found + Label.size(), "%d by %d", &Into->cx,
                                &Into->cy);
        return Sizes;
    }

    // The window's size as the X server has it.
    TSize Size(const std::string& Window)
    {
        std::istringstream Lines(RunTool(Display, {"xwininfo", "-id", Window}).Output);
        TSize Size{-1, -1};
        for (std::string Line; std::getline(Lines, Line);)
            for (const auto& [Label, Into] : {std::pair<std::string, int*>{"Width:", &Size.cx},
                                              std::pair<std::string, int*>{"Height:", &Size.cy}})
                if (const auto Found = Line.find(Label); Found != std::string::npos)
                    *Into = std::stoi(Line.substr(Found + Label.size()));
        return Size;
    }

    guitest::TWindowManager WindowManager;
    std::optional<TSize> Least, Most;
    HWND Wnd = 0;
    std::string Id;
    int Presses = 0;
};

TEST_F(DesktopState, TheWindowManagersMinimiseAndRestoreReachTheWindow)
{
    // Still: a click while openbox draws the window growing back is lost.
    if (!WindowManager.Start(Display, false))
        GTEST_SKIP() << "openbox is not installed (scripts/setup --test)";
    Open(100, 120);
    ASSERT_TRUE(ClickTaken());

    ASSERT_EQ(RunTool(Display, {"xdotool", "windowminimize", Id}).Status, 0);
    EXPECT_TRUE(PumpUntil([&] { return IsIconic(Wnd) != 0; })) << "minimised on the screen only";
    // Asked forward, as a second start of a program asks it, the window manager restores it.
    SetForegroundWindow(Wnd);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(Id); }));
    EXPECT_TRUE(PumpUntil([&] { return !IsIconic(Wnd); })) << "restored on the screen only";
    EXPECT_TRUE(ClickTaken()) << "the window back on the screen took no click";
}

TEST_F(DesktopState, WithoutAWindowManagerAMinimisedWindowLeavesTheScreenUntilActivated)
{
    Open(100, 120);
    ShowWindow(Wnd, SW_MINIMIZE);
    EXPECT_TRUE(PumpUntil([&] { return !Viewable(Id); })) << "left on the screen, taking no click";
    SetForegroundWindow(Wnd);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(Id); }));
    EXPECT_FALSE(IsIconic(Wnd));
    EXPECT_TRUE(ClickTaken());
}

TEST_F(DesktopState, AWindowIsFirstPlacedByItsFrameAndThenMovedWhereAsked)
{
    if (!WindowManager.Start(Display))
        GTEST_SKIP() << "openbox is not installed (scripts/setup --test)";
    Open(10, 10);
    const TPoint Framed = Corner(Frame(Id));
    EXPECT_EQ(Framed.X, 10);
    EXPECT_EQ(Framed.Y, 10);
    TRect Own, Outer;
    ASSERT_TRUE(GetWindowRect(Wnd, Own));
    ASSERT_TRUE(GetWindowFrameRect(Wnd, Outer));
    EXPECT_EQ(Own.TopLeft(), Corner(Id)) << "the window layer knows where the window is";
    EXPECT_EQ(Outer.TopLeft(), Framed) << "and where its frame is";
    EXPECT_GT(Own.Top, Outer.Top) << "the title bar above the window";

    // A move goes where it is asked, and a second one of the same place leaves it there.
    for (int Time = 0; Time < 2; ++Time) {
        SetWindowPos(Wnd, 0, 300, 250, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_TRUE(PumpUntil([&] { return Corner(Id) == TPoint{300, 250}; })) << "move " << Time;
        ASSERT_TRUE(guitest::Settle());
        ASSERT_TRUE(GetWindowRect(Wnd, Own));
        EXPECT_EQ(Own.TopLeft(), (TPoint{300, 250}));
    }
}

// Under a window manager a window without a sizing border (a dialog) can be moved and closed
// on its frame but neither resized nor maximised, while the program still sizes it; a
// sizeable window can be both.
TEST_F(DesktopState, AWindowOfAFixedSizeIsNeitherResizedNorMaximisedOnItsFrame)
{
    if (!WindowManager.Start(Display))
        GTEST_SKIP() << "openbox is not installed (scripts/setup --test)";
    Open(10, 10);
    HWND Dialog =
        CreateWindowEx(WS_EX_DLGMODALFRAME, "TStateProbe", "Dialog",
                       WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 300, 200, 240, 120, 0);
    ASSERT_NE(Dialog, 0u);
    const std::string DialogId = std::to_string(DisplayDriver().NativeId(Dialog));
    ASSERT_TRUE(PumpUntil([&] { return Viewable(DialogId); }));
    const auto Actions = [&](const std::string& Window) {
        return RunTool(Display, {"xprop", "-id", Window, "_NET_WM_ALLOWED_ACTIONS"}).Output;
    };
    // xprop lists them "= A, B, C".
    const auto Offers = [&](const std::string& Window, const std::string& Action) {
        std::istringstream Words(Actions(Window));
        for (std::string Word; Words >> Word;) {
            if (!Word.empty() && Word.back() == ',')
                Word.pop_back();
            if (Word == "_NET_WM_ACTION_" + Action)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(PumpUntil([&] { return Offers(DialogId, "CLOSE"); })) << Actions(DialogId);
    for (const char* Action : {"MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"})
        EXPECT_FALSE(Offers(DialogId, Action)) << Action << ": " << Actions(DialogId);
    EXPECT_TRUE(Offers(DialogId, "MOVE")) << Actions(DialogId);
    for (const char* Action : {"MAXIMIZE_HORZ", "RESIZE", "CLOSE", "MOVE"})
        EXPECT_TRUE(Offers(Id, Action)) << Action << ": " << Actions(Id);

    // The program still gives the dialog another size.
    SetWindowPos(Dialog, 0, 0, 0, 300, 160, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    EXPECT_TRUE(PumpUntil([&] {
        const std::string Info = RunTool(Display, {"xwininfo", "-id", DialogId}).Output;
        return Info.find("Width: 300") != std::string::npos &&
               Info.find("Height: 160") != std::string::npos;
    }));
    DestroyWindow(Dialog);
}

// A window the program keeps within sizes tells the window manager: its least size, and its
// greatest where it has one, are in its size hints when it is shown and whenever they have
// changed by the time the program moves or sizes it.
TEST_F(DesktopState, AWindowsSizeHintsCarryTheSizesItIsKeptBetween)
{
    const struct {
        std::optional<TSize> Least, Most;
        std::pair<TSize, TSize> Hints;
    } Cases[] = {{TSize{260, 180}, std::nullopt, {TSize{260, 180}, TSize{}}},
                 {TSize{150, 120}, TSize{420, 300}, {TSize{150, 120}, TSize{420, 300}}},
                 {std::nullopt, TSize{400, 32767}, {TSize{}, TSize{400, 32767}}}};
    for (const auto& Case : Cases) {
        Least = Case.Least;
        Most = Case.Most;
        Open(100, 120);
        const std::string Where =
            std::to_string(Least ? Least->cx : 0) + " to " + std::to_string(Most ? Most->cx : 0);
        std::pair<TSize, TSize> Want = Case.Hints;
        // Without a least size of its own a window is kept to the system's.
        if (!Least)
            Want.first = TSize{GetSystemMetrics(SM_CXMIN), GetSystemMetrics(SM_CYMIN)};
        EXPECT_EQ(Hinted(Id), Want) << Where;
        // The sizes changed: the next size the program gives the window tells them.
        Least = TSize{240, 200};
        Most.reset();
        SetWindowPos(Wnd, 0, 0, 0, 300, 220, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        EXPECT_TRUE(PumpUntil([&] { return Hinted(Id).first == TSize{240, 200}; })) << Where;
        EXPECT_EQ(Hinted(Id).second, TSize{}) << Where;
        DestroyWindow(Wnd);
        Wnd = 0;
    }
}

// Under a window manager the user's drag of the frame stops at the least size the window is
// kept to, as the program's own sizing does, and at the greatest.
TEST_F(DesktopState, ADragOfTheFrameStopsAtTheSizesTheWindowIsKeptBetween)
{
    if (!WindowManager.Start(Display))
        GTEST_SKIP() << "openbox is not installed (scripts/setup --test)";
    Least = TSize{260, 180};
    Most = TSize{420, 330};
    Open(100, 120);
    SetWindowPos(Wnd, 0, 0, 0, 340, 260, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    ASSERT_TRUE(PumpUntil([&] { return Size(Id) == TSize{340, 260}; }));
    // Alt and the right button resize a window by its nearest corner under openbox.
    auto Drag = [&](TPoint From, TPoint To) {
        const std::vector<std::string> Gesture = guitest::DragGesture(From, To);
        std::vector<std::string> Args{"xdotool", "keydown", "alt"};
        for (std::size_t I = 1; I < Gesture.size(); ++I)
            Args.push_back(Gesture[I] == "1" &&
                                   (Gesture[I - 1] == "mousedown" || Gesture[I - 1] == "mouseup")
                               ? "3"
                               : Gesture[I]);
        Args.insert(Args.end(), {"keyup", "alt"});
        ASSERT_EQ(RunTool(Display, Args).Status, 0);
        ASSERT_TRUE(guitest::Settle());
    };
    const TPoint Corner = this->Corner(Id);
    const TPoint Inside{Corner.X + 300, Corner.Y + 220};
    Drag(Inside, TPoint{Inside.X - 250, Inside.Y - 200});
    EXPECT_TRUE(PumpUntil([&] {
        return Size(Id) == TSize{260, 180};
    })) << "dragged smaller: "
        << Size(Id).cx << " x " << Size(Id).cy;
    TRect Own;
    ASSERT_TRUE(GetWindowRect(Wnd, Own));
    EXPECT_EQ((TSize{Own.Width(), Own.Height()}), (TSize{260, 180})) << "the window layer's size";
    const TPoint Now{Corner.X + 240, Corner.Y + 160};
    Drag(Now, TPoint{Now.X + 400, Now.Y + 400});
    EXPECT_TRUE(PumpUntil([&] {
        return Size(Id) == TSize{420, 330};
    })) << "dragged larger: "
        << Size(Id).cx << " x " << Size(Id).cy;
}

} // namespace
