/*
 * Checks the life of windows: the messages of creation and destruction and their order, refused
 * creations, chains of subclassed procedures, window longs, text and placement, which windows the
 * headless driver gets a native entry for, the placement record, FindWindow and EnumWindows, and
 * utility windows. A plain procedure registered with a class reaches its log through a global
 * pointer, so it records from a window's very first message. Most other tests use
 * TRecordingWindow, whose procedure records every message before OnMessage runs.
 */
#include "tests/platform/ui/uitest.h"

#include "platform/ui/displaydriver.h"
#include "platform/ui/headless/headlessdriver.h"
#include "platform/ui/input.h"
#include "platform/ui/queue.h"

#include <gtest/gtest.h>

namespace {

// A class whose procedure records from the very first message.
struct TCreateLog {
    // Each pair is the window and the message it received, in arrival order.
    std::vector<std::pair<HWND, UINT>> Entries;
    // Holds a copy of the create structure from WM_CREATE, so its fields can be checked after
    // CreateWindowEx returns.
    TCreateStruct Create;
};
// LoggingProc is a plain function with no captures, so it reaches the log only through this
// global. While it is null nothing is logged, and the first test sets it back to null before
// returning.
TCreateLog* CurrentLog = nullptr;

LRESULT LoggingProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if (CurrentLog != nullptr) {
        CurrentLog->Entries.emplace_back(Wnd, Msg);
        if (Msg == WM_CREATE)
            CurrentLog->Create = *reinterpret_cast<const TCreateStruct*>(LParam);
    }
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

// The refusal test shows that RegisterClass returns false for a name already taken, whatever its
// case.
void RegisterLoggingClass()
{
    TWndClass Class;
    Class.ClassName = "TLoggingWindow";
    Class.WndProc = LoggingProc;
    RegisterClass(Class);
}

} // namespace

TEST(Windows, CreationAndDestructionSendTheirMessagesInOrder)
{
    RegisterLoggingClass();
    TCreateLog Log;
    CurrentLog = &Log;
    const HWND Parent =
        CreateWindowEx(0, "tloggingwindow", "Main", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200, 0, 1234);
    ASSERT_NE(Parent, 0u);
    EXPECT_EQ(Log.Create.CreateParams, 1234);
    EXPECT_EQ(Log.Create.WindowName, "Main");
    EXPECT_EQ(Log.Create.Width, 300);
    const HWND Child =
        CreateWindowEx(0, "TLoggingWindow", "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, Parent);
    ASSERT_NE(Child, 0u);
    EXPECT_EQ(GetParent(Child), Parent);
    // The parent's messages all come before any of the child's. Only the child, created with
    // WS_VISIBLE, also gets WM_SHOWWINDOW and WM_WINDOWPOSCHANGED.
    const std::vector<std::pair<HWND, UINT>> Created = {
        {Parent, WM_NCCREATE},  {Parent, WM_NCCALCSIZE}, {Parent, WM_CREATE},
        {Parent, WM_SIZE},      {Parent, WM_MOVE},       {Child, WM_NCCREATE},
        {Child, WM_NCCALCSIZE}, {Child, WM_CREATE},      {Child, WM_SIZE},
        {Child, WM_MOVE},       {Child, WM_SHOWWINDOW},  {Child, WM_WINDOWPOSCHANGED}};
    EXPECT_EQ(Log.Entries, Created);

    Log.Entries.clear();
    EXPECT_TRUE(DestroyWindow(Parent));
    const std::vector<std::pair<HWND, UINT>> Destroyed = {
        {Parent, WM_DESTROY}, {Child, WM_DESTROY}, {Child, WM_NCDESTROY}, {Parent, WM_NCDESTROY}};
    EXPECT_EQ(Log.Entries, Destroyed);
    EXPECT_FALSE(IsWindow(Parent));
    EXPECT_FALSE(IsWindow(Child));
    // A handle that is already destroyed makes DestroyWindow return false.
    EXPECT_FALSE(DestroyWindow(Parent));
    CurrentLog = nullptr;

    // Handles are not given again.
    TRecordingWindow Next;
    // Handles only grow: the next window's handle is above that of the last destroyed child.
    EXPECT_GT(Next.Handle, Child);
}

TEST(Windows, CreationFailsCleanlyOnBadInput)
{
    // The count is taken first and compared at the end, so no refused creation can leave a window
    // behind.
    const int Before = WindowCount();
    EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, 0), 0u);
    // A WS_CHILD window with no parent is refused.
    EXPECT_EQ(CreateWindowEx(0, "TLoggingWindow", "", WS_CHILD, 0, 0, 1, 1, 0), 0u);
    TWndClass Refusing;
    Refusing.ClassName = "TRefusing";
    Refusing.WndProc = [](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
        // Returning -1 from WM_CREATE makes CreateWindowEx fail and return 0.
        return Msg == WM_CREATE ? -1 : DefWindowProc(Wnd, Msg, W, L);
    };
    RegisterClass(Refusing);
    EXPECT_EQ(CreateWindowEx(0, "TRefusing", "", WS_POPUP, 0, 0, 1, 1, 0), 0u);
    // The fields are name, style and procedure. "trefusing" clashes with "TRefusing" only because
    // class names ignore case.
    EXPECT_FALSE(RegisterClass(TWndClass{"trefusing", 0, {}})); // taken, in any case
    EXPECT_EQ(WindowCount(), Before);
}

TEST(Windows, SubclassingChainsProceduresAndDefaultCloseDestroys)
{
    TRecordingWindow Window;
    std::vector<std::string> Trace;
    TWndProc Previous;
    // SetWindowProc returns the procedure it replaces. The lambda reads Previous by reference, so
    // Previous must be assigned before the first message arrives; here the first message is the
    // SendMessage below.
    Previous = SetWindowProc(Window.Handle, [&](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
        if (Msg == WM_USER)
            Trace.push_back("outer");
        // CallWindowProc forwards to the replaced recording procedure, which then runs OnMessage,
        // so "outer" is traced before "inner".
        return CallWindowProc(Previous, Wnd, Msg, W, L);
    });
    Window.OnMessage = [&](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) -> LRESULT {
        if (Msg == WM_USER)
            Trace.push_back("inner");
        return DefWindowProc(Wnd, Msg, W, L);
    };
    SendMessage(Window.Handle, WM_USER, 0, 0);
    EXPECT_EQ(Trace, (std::vector<std::string>{"outer", "inner"}));

    // The same chain through GWL_WNDPROC.
    const LONG_PTR Token = GetWindowLong(Window.Handle, GWL_WNDPROC);
    TWndProc Third = [&](HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
        if (Msg == WM_USER)
            Trace.push_back("third");
        return CallWindowProc(Token, Wnd, Msg, W, L);
    };
    // Setting GWL_WNDPROC takes the address of a TWndProc and returns the token of the procedure
    // it replaces. Third is a local that lives to the end of the test, past every message sent
    // here.
    EXPECT_EQ(SetWindowLong(Window.Handle, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Third)), Token);
    Trace.clear();
    SendMessage(Window.Handle, WM_USER, 0, 0);
    EXPECT_EQ(Trace, (std::vector<std::string>{"third", "outer", "inner"}));

    // WM_CLOSE runs down the chain to DefWindowProc, whose default destroys the window. The
    // TRecordingWindow destructor then finds no window and does not destroy it again.
    SendMessage(Window.Handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(Window.Handle));
}

TEST(Windows, LongsTextAndPlacement)
{
    TRecordingWindow Parent(WS_POPUP);
    TRecordingWindow Child(WS_CHILD, Parent.Handle);
    SetWindowLong(Child.Handle, GWL_USERDATA, 99);
    EXPECT_EQ(GetWindowLong(Child.Handle, GWL_USERDATA), 99);
    EXPECT_TRUE(GetWindowLong(Child.Handle, GWL_STYLE) & WS_CHILD);

    EXPECT_TRUE(SetWindowText(Child.Handle, "Grüße"));
    EXPECT_EQ(GetWindowText(Child.Handle), "Grüße");
    // The length counts UTF-8 bytes: the text has five characters, two of which take two bytes
    // each, which gives 7.
    EXPECT_EQ(GetWindowTextLength(Child.Handle), 7);

    // The parent is placed at (100, 50), so the child's window rectangle is in screen coordinates:
    // 100+10=110, 50+20=70, 110+30=140 and 70+40=110. Its client rectangle starts at the origin.
    MoveWindow(Parent.Handle, 100, 50, 400, 300);
    Child.Messages.clear();
    SetWindowPos(Child.Handle, 0, 10, 20, 30, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    const auto Moves = Child.Only({WM_MOVE, WM_SIZE});
    ASSERT_EQ(Moves.size(), 2u);
    // WM_MOVE carries the position and WM_SIZE the size, both packed with MakeLParam.
    EXPECT_EQ(Moves[0].LParam, MakeLParam(10, 20));
    EXPECT_EQ(Moves[1].LParam, MakeLParam(30, 40));
    TRect R;
    GetWindowRect(Child.Handle, R);
    EXPECT_EQ(R, Rect(110, 70, 140, 110));
    GetClientRect(Child.Handle, R);
    EXPECT_EQ(R, Rect(0, 0, 30, 40));

    Child.Messages.clear();
    // EnableWindow returns whether the window was disabled before: false the first time and true
    // the second. Only the first call changes anything, so exactly one WM_ENABLE arrives, with
    // WParam 0 for disabled.
    EXPECT_FALSE(EnableWindow(Child.Handle, false));
    EXPECT_TRUE(EnableWindow(Child.Handle, false));
    EXPECT_FALSE(IsWindowEnabled(Child.Handle));
    ASSERT_EQ(Child.Only({WM_ENABLE}).size(), 1u);
    EXPECT_EQ(Child.Only({WM_ENABLE})[0].WParam, 0u);
}

TEST(Windows, ShowingTopLevelWindowsReachesTheDriver)
{
    // A dynamic_cast to a reference throws std::bad_cast unless the current driver is the headless
    // one.
    auto& Driver = dynamic_cast<THeadlessDriver&>(DisplayDriver());
    TRecordingWindow Top(WS_OVERLAPPEDWINDOW, 0, "TRecordingWindow", "Top");
    TRecordingWindow Child(WS_CHILD, Top.Handle);
    ASSERT_NE(Driver.Find(Top.Handle), nullptr);
    EXPECT_EQ(Driver.Find(Child.Handle), nullptr); // child windows are not native
    EXPECT_EQ(Driver.Find(Top.Handle)->Caption, "Top");

    // ShowWindow returns the earlier visibility, false here. Showing also makes Top the active
    // window and sends one WM_SHOWWINDOW with WParam 1.
    EXPECT_FALSE(ShowWindow(Top.Handle, SW_SHOWNORMAL));
    EXPECT_EQ(Driver.Find(Top.Handle)->Show, TNativeShow::Normal);
    EXPECT_EQ(GetActiveWindow(), Top.Handle);
    ASSERT_EQ(Top.Only({WM_SHOWWINDOW}).size(), 1u);
    EXPECT_EQ(Top.Only({WM_SHOWWINDOW})[0].WParam, 1u);

    Top.Messages.clear();
    ShowWindow(Top.Handle, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(Top.Handle));
    EXPECT_EQ(Driver.Find(Top.Handle)->Show, TNativeShow::Minimized);
    ASSERT_EQ(Top.Only({WM_SIZE}).size(), 1u);
    // Minimising sends one WM_SIZE whose WParam is SIZE_MINIMIZED.
    EXPECT_EQ(Top.Only({WM_SIZE})[0].WParam, static_cast<WPARAM>(SIZE_MINIMIZED));

    // This time ShowWindow returns true because the window was visible.
    EXPECT_TRUE(ShowWindow(Top.Handle, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(Top.Handle));
    EXPECT_EQ(Driver.Find(Top.Handle)->Show, TNativeShow::Hidden);

    // Parking under another window makes it a child: no native window any more.
    TRecordingWindow Owner(WS_POPUP);
    SetParent(Top.Handle, Owner.Handle);
    EXPECT_EQ(Driver.Find(Top.Handle), nullptr);
    // SetParent returns the earlier parent. Back at top level, the window gets a native entry
    // again.
    EXPECT_EQ(SetParent(Top.Handle, 0), Owner.Handle);
    ASSERT_NE(Driver.Find(Top.Handle), nullptr);
}

TEST(Windows, PlacementReportsTheStateAndTheRestoredBounds)
{
    TRecordingWindow Top(WS_OVERLAPPEDWINDOW);
    MoveWindow(Top.Handle, 40, 30, 300, 200);
    // Rect takes left, top, right and bottom: 40+300=340 and 30+200=230.
    const TRect Normal = Rect(40, 30, 340, 230);
    struct TCase {
        int Cmd;
        int ShowCmd;
    };
    // Hiding keeps the state the window shows in again.
    const TCase Cases[] = {{SW_SHOWNORMAL, SW_SHOWNORMAL},  {SW_MAXIMIZE, SW_SHOWMAXIMIZED},
                           {SW_HIDE, SW_SHOWMAXIMIZED},     {SW_RESTORE, SW_SHOWNORMAL},
                           {SW_MINIMIZE, SW_SHOWMINIMIZED}, {SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED}};
    // Each command acts on the state the previous one left, so the order of the cases matters. The
    // restored bounds stay the same throughout.
    for (const TCase& Case : Cases) {
        ShowWindow(Top.Handle, Case.Cmd);
        TWindowPlacement Placement;
        ASSERT_TRUE(GetWindowPlacement(Top.Handle, Placement));
        EXPECT_EQ(Placement.ShowCmd, Case.ShowCmd) << Case.Cmd;
        EXPECT_EQ(Placement.NormalPosition, Normal) << Case.Cmd;
    }
    TRect Maximised;
    GetWindowRect(Top.Handle, Maximised);
    // The last case leaves the window maximised, so its actual rectangle differs from the restored
    // bounds.
    EXPECT_NE(Maximised, Normal);

    TWindowPlacement Untouched;
    Untouched.ShowCmd = -1;
    // For a handle that is not a window, GetWindowPlacement returns false and leaves the record as
    // it was, which the sentinel -1 shows.
    EXPECT_FALSE(GetWindowPlacement(HWND(0x7fff0001), Untouched));
    EXPECT_EQ(Untouched.ShowCmd, -1);
}

TEST(Windows, FindWindowMatchesTopLevelClassAndCaption)
{
    TRecordingWindow Target(WS_POPUP, 0, "TFindMe", "Spam Filter");
    TRecordingWindow Other(WS_POPUP, 0, "TFindMe", "Other");
    struct TCase {
        const char* ClassName;
        const char* Caption;
        HWND Expected;
    };
    // Class and caption both match without regard to case. A null class matches any class, and a
    // caption that matches no window gives 0.
    const std::vector<TCase> Cases = {
        {"TFindMe", "Spam Filter", Target.Handle},
        {"tfindme", "spam filter", Target.Handle},
        {nullptr, "Other", Other.Handle},
        {"TFindMe", "Nothing", 0},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(FindWindow(Case.ClassName, Case.Caption), Case.Expected)
            << (Case.Caption ? Case.Caption : "");

    int Seen = 0;
    EnumWindows([&](HWND Wnd) {
        // The bool adds 0 or 1, so only these two windows are counted among any others that
        // EnumWindows reports. Returning true keeps the enumeration going.
        Seen += Wnd == Target.Handle || Wnd == Other.Handle;
        return true;
    });
    EXPECT_EQ(Seen, 2);

    // A window parked under another is a child and is not found.
    TRecordingWindow Owner(WS_POPUP);
    SetParent(Target.Handle, Owner.Handle);
    // Once parked under Owner, the window is a child, and FindWindow looks only at top-level
    // windows.
    EXPECT_EQ(FindWindow("TFindMe", "Spam Filter"), 0u);
}

TEST(Windows, UtilityWindowsCallTheirMethod)
{
    int Seen = 0;
    // The method gets every message as a TMessage, and the Result it sets becomes SendMessage's
    // return value.
    const HWND Wnd = AllocateHWnd([&](TMessage& Message) {
        if (Message.Msg == WM_USER + 7) {
            ++Seen;
            Message.Result = 5;
        }
    });
    ASSERT_NE(Wnd, 0u);
    EXPECT_FALSE(IsWindowVisible(Wnd));
    EXPECT_EQ(SendMessage(Wnd, WM_USER + 7, 0, 0), 5);
    PostMessage(Wnd, WM_USER + 7, 0, 0);
    // The posted message reaches the method only once the queue is pumped, so Seen counts both the
    // sent and the posted message.
    PumpPending();
    EXPECT_EQ(Seen, 2);
    DeallocateHWnd(Wnd);
    EXPECT_FALSE(IsWindow(Wnd));
}
