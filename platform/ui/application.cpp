#include "platform/ui/application.h"

#include "platform/loop/wait.h"
#include "platform/rtl/files.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/helpservice.h"
#include "platform/ui/input.h"
#include "platform/ui/loopstate.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/screen.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"

#include <csignal>
#include <unistd.h>

#include <exception>

TApplication* Application = nullptr;

TFormHooks& FormHooks()
{
    static TFormHooks Hooks;
    return Hooks;
}

THintHooks& HintHooks()
{
    static THintHooks Hooks;
    return Hooks;
}

namespace {

const char* const ApplicationClass = "TApplication";

std::string ExecutablePath()
{
    char Buffer[4096];
    const ssize_t Length = readlink("/proc/self/exe", Buffer, sizeof Buffer - 1);
    return Length > 0 ? std::string(Buffer, static_cast<std::size_t>(Length)) : std::string();
}

} // namespace

std::string GetShortHint(const std::string& Hint)
{
    const std::size_t Bar = Hint.find('|');
    return Bar == std::string::npos ? Hint : Hint.substr(0, Bar);
}

std::string GetLongHint(const std::string& Hint)
{
    const std::size_t Bar = Hint.find('|');
    return Bar == std::string::npos ? Hint : Hint.substr(Bar + 1);
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner)
{
    // A write past the file size limit fails with EFBIG and is reported like any other failed
    // write, instead of ending the program halfway through a save.
    std::signal(SIGXFSZ, SIG_IGN);
    InitMessageLoop();
    if (Screen == nullptr) {
        Screen = new TScreen(nullptr);
        FOwnsScreen = true;
    }
    FTitle = ChangeFileExt(ExtractFileName(ExeName()), "");
    TWndClass Class;
    if (!GetClassInfo(ApplicationClass, Class)) {
        Class.ClassName = ApplicationClass;
        RegisterClass(Class);
    }
    // The window is created with the class's plain procedure, so hooks watching the creation see
    // it as any other window; this object takes its messages from then on.
    FHandle = CreateWindowEx(0, ApplicationClass, FTitle,
                             WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                             GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2,
                             0, 0, 0);
    if (FHandle != 0)
        SetWindowProc(FHandle, [this](HWND, UINT Msg, WPARAM WParam, LPARAM LParam) {
            return WndProc(Msg, WParam, LParam);
        });
    uiloop::LoopExceptionHandler = [this] { HandleException(this); };
}

TApplication::~TApplication()
{
    // The forms go while the application is still whole: their windows are owned by its window.
    Destroying();
    DestroyComponents();
    FMainForm = nullptr;
    uiloop::LoopExceptionHandler = nullptr;
    if (FHandle != 0 && IsWindow(FHandle))
        DestroyWindow(FHandle);
    if (FOwnsScreen && Screen != nullptr)
        delete Screen;
    if (Application == this)
        Application = nullptr;
}

void TApplication::Run()
{
    if (FMainForm != nullptr && FShowMainForm && FormHooks().ShowMainForm) {
        // The application window carries the program's taskbar entry; it is never drawn.
        if (FHandle != 0 && GetParent(FHandle) == 0)
            ShowWindow(FHandle, SW_SHOWNA);
        FormHooks().ShowMainForm(FMainForm);
    }
    while (!FTerminated) {
        try {
            HandleMessage();
        } catch (const Exception&) {
            HandleException(this);
        }
    }
}

void TApplication::Terminate()
{
    PostQuitMessage(0);
}

bool TApplication::ProcessMessage(TMsg& Msg)
{
    if (!PeekMessage(Msg, 0, 0, 0, PM_REMOVE))
        return false;
    if (Msg.message == WM_QUIT) {
        FTerminated = true;
        return true;
    }
    HandleTakenMessage(Msg);
    return true;
}

void TApplication::HandleTakenMessage(TMsg& Msg)
{
    bool Handled = false;
    if (OnMessage)
        OnMessage(Msg, Handled);
    if (HintHooks().HintMsg)
        HintHooks().HintMsg(Msg);
    if (Handled)
        return;
    if (FormHooks().IsKeyMsg && FormHooks().IsKeyMsg(Msg))
        return;
    TranslateMessage(Msg);
    DispatchMessage(Msg);
}

void TApplication::ProcessMessages()
{
    TMsg Msg;
    while (ProcessMessage(Msg)) {
    }
}

void TApplication::HandleMessage()
{
    TMsg Msg;
    if (!ProcessMessage(Msg))
        Idle();
}

void TApplication::Idle()
{
    bool Done = true;
    if (OnIdle) {
        try {
            OnIdle(this, Done);
        } catch (const Exception&) {
            HandleException(this);
        }
    }
    if (Done)
        WaitMessage();
}

void TApplication::HandleException(TObject* Sender)
{
    const std::exception_ptr Current = std::current_exception();
    if (!Current)
        return;
    try {
        std::rethrow_exception(Current);
    } catch (const EAbort&) {
    } catch (const Exception& E) {
        if (OnException)
            OnException(Sender, E);
        else
            ShowException(E);
    }
}

void TApplication::ShowException(const Exception& E)
{
    MessageBox(E.Message(), FTitle, MB_OK | MB_ICONSTOP);
}

void TApplication::Minimize()
{
    if (!IsIconic(FHandle))
        ShowWindow(FHandle, SW_MINIMIZE);
}

void TApplication::Restore()
{
    if (IsIconic(FHandle))
        ShowWindow(FHandle, SW_RESTORE);
}

std::vector<HWND> TApplication::OwnedWindows() const
{
    std::vector<HWND> Windows;
    EnumWindows([&](HWND Wnd) {
        if (Wnd == FHandle || IsForeignWindow(Wnd) || !IsWindowVisible(Wnd) ||
            (GetWindowLong(Wnd, GWL_STYLE) & WS_CAPTION) != WS_CAPTION)
            return true;
        // A dialog is owned by the form it was opened from, that one by the application.
        HWND Owner = GetWindow(Wnd, GW_OWNER);
        for (int Depth = 0; Owner != 0 && Owner != FHandle && Depth < 64; ++Depth)
            Owner = GetWindow(Owner, GW_OWNER);
        if (Owner == FHandle)
            Windows.push_back(Wnd);
        return true;
    });
    return Windows;
}

void TApplication::MinimizeOwnedWindows()
{
    // Left on the screen, a window would take clicks for a program the user put away; with the
    // application hidden in a tray instead, its forms are hidden after this and stay recorded.
    FMinimizedWindows = OwnedWindows();
    for (HWND Wnd : FMinimizedWindows)
        if (IsWindow(Wnd) && !IsIconic(Wnd))
            ShowWindow(Wnd, SW_SHOWMINNOACTIVE);
}

void TApplication::RestoreOwnedWindows()
{
    const std::vector<HWND> Windows = std::move(FMinimizedWindows);
    FMinimizedWindows.clear();
    // Bottom first, so that each lands above the one before and the top one ends on top.
    for (auto It = Windows.rbegin(); It != Windows.rend(); ++It)
        if (IsWindow(*It) && IsWindowVisible(*It) && IsIconic(*It))
            ShowWindow(*It, SW_RESTORE);
    // The one that was on top takes the input again: a modal dialog over its disabled owner.
    for (HWND Wnd : Windows)
        if (IsWindow(Wnd) && IsWindowVisible(Wnd) && IsWindowEnabled(Wnd)) {
            BringWindowToTop(Wnd);
            SetForegroundWindow(Wnd);
            break;
        }
}

void TApplication::SetTitle(const std::string& Value)
{
    if (Value == FTitle)
        return;
    FTitle = Value;
    if (FHandle != 0)
        SetWindowText(FHandle, Value);
}

void TApplication::SetHint(const std::string& Value)
{
    if (Value == FHint)
        return;
    FHint = Value;
    if (OnHint)
        OnHint(this);
}

void TApplication::SetShowHint(bool Value)
{
    if (Value == FShowHint)
        return;
    FShowHint = Value;
    if (!Value && HintHooks().CancelHint)
        HintHooks().CancelHint();
}

void TApplication::CancelHint()
{
    if (HintHooks().CancelHint)
        HintHooks().CancelHint();
    SetHint("");
}

void TApplication::ActivateHint(const TPoint& CursorPos)
{
    if (HintHooks().ActivateHint)
        HintHooks().ActivateHint(CursorPos);
}

void TApplication::HideHint()
{
    if (HintHooks().HideHint)
        HintHooks().HideHint();
}

void TApplication::NormalizeTopMosts()
{
    if (FTopMostLevel++ > 0 || FHandle == 0)
        return;
    FTopMostList.clear();
    EnumWindows([this](HWND Wnd) {
        if (Wnd != FHandle && GetWindow(Wnd, GW_OWNER) == FHandle && IsWindowVisible(Wnd) &&
            (GetWindowLong(Wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0)
            FTopMostList.push_back(Wnd);
        return true;
    });
    // Bottom first, so each one taken out of the topmost band lands above the one before.
    for (auto It = FTopMostList.rbegin(); It != FTopMostList.rend(); ++It)
        SetWindowPos(*It, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TApplication::RestoreTopMosts()
{
    if (FTopMostLevel == 0 || --FTopMostLevel > 0)
        return;
    for (auto It = FTopMostList.rbegin(); It != FTopMostList.rend(); ++It)
        if (IsWindow(*It))
            SetWindowPos(*It, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    FTopMostList.clear();
}

bool TApplication::HelpContext(int Context)
{
    return Context != 0 && HelpService().ShowContext(FHelpFile, Context);
}

bool TApplication::HelpJump(const std::string& JumpID)
{
    return !JumpID.empty() && HelpService().ShowTopic(FHelpFile, JumpID);
}

bool TApplication::HelpCommand(int Command, int Data)
{
    switch (Command) {
    case HELP_CONTEXT:
    case HELP_CONTEXTPOPUP:
        return HelpContext(Data);
    case HELP_QUIT:
        return true;
    default:
        return false;
    }
}

std::string TApplication::ExeName() const
{
    return ExecutablePath();
}

LRESULT TApplication::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    switch (Msg) {
    case WM_SIZE:
        if (WParam == SIZE_MINIMIZED && !FMinimized) {
            FMinimized = true;
            MinimizeOwnedWindows();
            if (OnMinimize)
                OnMinimize(this);
        } else if (WParam != SIZE_MINIMIZED && FMinimized) {
            FMinimized = false;
            RestoreOwnedWindows();
            if (OnRestore)
                OnRestore(this);
        }
        return 0;
    case WM_ACTIVATE:
        // The application window is never seen: activated (a second start, a tray bringing the
        // program forward), it hands the activation on to the program's window on top, a modal
        // dialog over its disabled owner included, so that window takes the keys and clicks.
        if (LoWord(WParam) != WA_INACTIVE)
            for (HWND Wnd : OwnedWindows())
                if (IsWindowEnabled(Wnd) && !IsIconic(Wnd)) {
                    SetForegroundWindow(Wnd);
                    return 0;
                }
        break;
    case WM_SYSCOMMAND:
        switch (WParam & 0xFFF0) {
        case SC_MINIMIZE:
            Minimize();
            return 0;
        case SC_RESTORE:
            Restore();
            return 0;
        default:
            break;
        }
        break;
    case WM_CLOSE:
        Terminate();
        return 0;
    default:
        break;
    }
    return DefWindowProc(FHandle, Msg, WParam, LParam);
}
