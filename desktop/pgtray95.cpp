// desktop/pgtray95.cpp: TPGTrayIcon95's icon: activity, state, tip, the shell record, the
// frame animation, the deferred call and the pop-up menu.
#include "desktop/pgtray95.h"

#include "desktop/pgtray95tip.h"
#include "platform/forms/menus.h"
#include "platform/rtl/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"

#include <cstring>
#include <utility>

int TrayClickWait = 400;

namespace {

// Set while an OnStateChanging handler runs, for every tray icon of the process.
bool ChangingState = false;

} // namespace

TShiftState GetShiftState()
{
    TShiftState Shift;
    // The high bit of GetKeyState's result means the key or button is down.
    const auto Down = [](int Key) { return (GetKeyState(Key) & 0x8000) != 0; };
    if (Down(VK_SHIFT))
        Shift.Include(ssShift);
    if (Down(VK_MENU))
        Shift.Include(ssAlt);
    if (Down(VK_CONTROL))
        Shift.Include(ssCtrl);
    if (Down(VK_LBUTTON))
        Shift.Include(ssLeft);
    if (Down(VK_RBUTTON))
        Shift.Include(ssRight);
    if (Down(VK_MBUTTON))
        Shift.Include(ssMiddle);
    return Shift;
}

// TPGTrayIconAnimation

TPGTrayIconAnimation::TPGTrayIconAnimation(TPGTrayIcon95* ATrayIcon)
    : FTrayIcon(ATrayIcon), FIcons(std::make_unique<TStringList>())
{
    // The animation's frames are driven by a timer item of the tray icon's timer manager, so the
    // icon must have made that manager before it makes its animation, as its constructor does.
    FItem = FTrayIcon->FTimerManager->AddItem(false, FInterval, [this](TObject* S) { Tick(S); });
}

TPGTrayIconAnimation::~TPGTrayIconAnimation() = default;

// Frames run only while the icon is both animated and in the tray.
bool TPGTrayIconAnimation::Running() const
{
    return FTrayIcon->State() == tsAnimated && FTrayIcon->Active();
}

void TPGTrayIconAnimation::SetInterval(int Value)
{
    if (Value == FInterval)
        return;
    FInterval = Value;
    // Start resets to frame 0, so a new interval restarts a running animation from its first
    // frame.
    if (Running())
        Start();
}

void TPGTrayIconAnimation::SetIcons(const TStrings* Value)
{
    FIcons->Assign(Value);
    // When the animation is not running, FFrame is kept; LoadFrame skips an index that the new
    // list no longer reaches.
    if (Running())
        FFrame = 0;
}

void TPGTrayIconAnimation::Start()
{
    FItem->SetEnabled(false);
    FFrame = 0;
    // The first frame is shown at once rather than after one interval.
    Tick(FItem);
    // Checked again because the OnAnimation handler that Tick calls may have moved the icon out of
    // tsAnimated.
    if (FTrayIcon->State() == tsAnimated) {
        FItem->SetInterval(FInterval);
        FItem->SetEnabled(true);
    }
}

void TPGTrayIconAnimation::Stop()
{
    FItem->SetEnabled(false);
}

void TPGTrayIconAnimation::Tick(TObject*)
{
    // OnAnimation fires before the current frame is loaded and the index advances.
    FTrayIcon->CallNotify(FTrayIcon->OnAnimation);
    FTrayIcon->UpdateIcon();
    ++FFrame;
    // With three frames the index runs 0, 1, 2, 0; with none it stays 0 and LoadFrame leaves the
    // shown icon as it was.
    if (FFrame >= FIcons->Count())
        FFrame = 0;
}

void TPGTrayIconAnimation::LoadFrame(TIcon* Into)
{
    if (FFrame >= FIcons->Count())
        return;
    const std::string Name = FIcons->Strings(FFrame);
    if (FOptions.Contains(aoIconsInExe)) {
        // A resource name longer than 255 bytes is cut there, at a whole character.
        std::string Resource = Name;
        if (Resource.size() > 255) {
            std::size_t End = 255;
            // Backs up over UTF-8 continuation bytes, which have the bit pattern 10xxxxxx.
            // Example: a 3-byte character at bytes 254 to 256 puts a continuation byte at 255, so
            // End moves to 254 and the whole character is dropped.
            while (End > 0 && (static_cast<unsigned char>(Resource[End]) & 0xC0) == 0x80)
                --End;
            Resource.resize(End);
        }
        // Resource frames are loaded upper-cased, at 16 by 16.
        Into->SetHandle(LoadImage(UpperCase(Resource), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
        return;
    }
    try {
        // Only EFOpenError is caught; other failures to load a frame reach the caller.
        Into->LoadFromFile(Name);
    } catch (const EFOpenError&) {
        // A missing frame leaves the one before.
    }
}

// TPGTrayIcon95

TPGTrayIcon95::TPGTrayIcon95(TComponent* AOwner) : TComponent(AOwner)
{
    FOwnerForm = dynamic_cast<TCustomForm*>(AOwner);
    if (FOwnerForm == nullptr)
        throw EInvalidOperation("TrayIcons must be owned by a Form !");
    // At run time the application window is hidden and unparented, so that the tray icon and the
    // forms are all that show of the program.
    if (!Designing() && Application != nullptr) {
        ShowWindow(Application->Handle(), SW_HIDE);
        SetParent(Application->Handle(), 0);
    }
    FTimerManager = new TPGTimerManager(this);
    FTimerManager->SetEnabled(true);
    FMsgWindow = new TPGTrayIconMsgWindow(this, this);
    FTip = new TPGTrayTip(this);
    // NotifyIcon fills these fields again before every shell call.
    FIconData.Wnd = FMsgWindow->Handle();
    FIconData.uID = TrayIconID;
    FIconData.uCallbackMessage = WM_TRAYICON;
    FIcon = std::make_unique<TIcon>();
    FDisabledIcon = std::make_unique<TIcon>();
    FShownIcon = std::make_unique<TIcon>();
    FAnimation = std::make_unique<TPGTrayIconAnimation>(this);
    // A change to either icon reaches the tray only when the tray icon is active and not being
    // designed; the disabled icon shares the handler.
    FIcon->OnChange = [this](TObject*) {
        if (!Designing() && FActive)
            UpdateIcon();
    };
    FDisabledIcon->OnChange = FIcon->OnChange;
    if (Application != nullptr) {
        // Replaces any minimize and restore handlers set earlier on Application; the destructor
        // clears them.
        Application->OnMinimize = [this](TObject* S) { AppMinimize(S); };
        Application->OnRestore = [this](TObject* S) { AppRestore(S); };
    }
}

TPGTrayIcon95::~TPGTrayIcon95()
{
    FTimerManager->SetEnabled(false);
    // The timer is stopped and the icon taken out of the tray before the members are freed.
    RemoveIcon();
    FPopupMenu = nullptr;
    if (Application != nullptr) {
        Application->OnMinimize = nullptr;
        Application->OnRestore = nullptr;
    }
    FAnimation.reset();
}

bool TPGTrayIcon95::Designing() const
{
    return ComponentState().Contains(csDesigning);
}

void TPGTrayIcon95::Loaded()
{
    TComponent::Loaded();
    if (FActive && !Designing()) {
        // While loading, SetActive stored only the flag; clearing it lets AddIcon pass its guard
        // and add the icon.
        FActive = false;
        AddIcon();
    }
}

void TPGTrayIcon95::SetPopupMenu(TPopupMenu* Value)
{
    FPopupMenu = Value;
}

void TPGTrayIcon95::SetIcon(const TIcon* Value)
{
    FIcon->Assign(Value);
    UpdateIcon();
}

void TPGTrayIcon95::SetDisabledIcon(const TIcon* Value)
{
    FDisabledIcon->Assign(Value);
    UpdateIcon();
}

void TPGTrayIcon95::SetActive(bool Value)
{
    // During design or loading only the flag is kept; Loaded acts on it afterwards.
    if (Designing() || ComponentState().Contains(csLoading)) {
        FActive = Value;
        return;
    }
    if (Value)
        AddIcon();
    else
        RemoveIcon();
}

void TPGTrayIcon95::AddIcon()
{
    if (FActive)
        return;
    // Called while FActive is still false, so it fills the shown icon without sending a modify for
    // an icon that is not yet in the tray.
    UpdateIcon();
    FActive = true;
    FIconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    NotifyIcon(NIM_ADD);
    if (FState == tsAnimated)
        FAnimation->Start();
}

void TPGTrayIcon95::RemoveIcon()
{
    if (!FActive)
        return;
    // Cleared first, so that UpdateIcon calls made from now on send nothing to the shell.
    FActive = false;
    if (FState == tsAnimated)
        FAnimation->Stop();
    NotifyIcon(NIM_DELETE);
}

bool TPGTrayIcon95::Docked() const
{
    return FActive && NotifyAreaService().IconDocked(FIconData.Wnd, FIconData.uID);
}

void TPGTrayIcon95::SetHint(const std::string& Value)
{
    if (Value == FHint)
        return;
    FHint = Value;
    // Sends the new hint to the tray only while hints are shown.
    if (FShowHint)
        SetShowHint(true);
}

void TPGTrayIcon95::SetShowHint(bool Value)
{
    FShowHint = Value;
    RefreshTip();
    if (FActive && !Designing()) {
        FIconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        NotifyIcon(NIM_MODIFY);
    }
}

void TPGTrayIcon95::RefreshTip()
{
    // An empty tip is sent when hints are hidden.
    SetNotifyTip(FIconData, FShowHint ? FHint : std::string());
}

void TPGTrayIcon95::SetState(TPGTrayIconState NewState)
{
    // ChangingState is shared by every tray icon of the process, so a SetState call from any
    // handler of OnStateChanging is refused. The flag is cleared before the throw so that later
    // calls work again.
    if (ChangingState) {
        ChangingState = false;
        throw EInvalidOperation("You cannot modify the state property in the OnStateChanging "
                                "event !!!");
    }
    // An inactive or loading icon only takes the new state: no event fires, and an animated state
    // is started by AddIcon later.
    if (!FActive || ComponentState().Contains(csReading) || ComponentState().Contains(csLoading)) {
        FState = NewState;
        return;
    }
    if (NewState == FState)
        return;
    if (OnStateChanging) {
        ChangingState = true;
        try {
            OnStateChanging(this, NewState);
        } catch (...) {
            ChangingState = false;
            throw;
        }
        ChangingState = false;
    }
    // A second comparison after the handler ends the change when NewState then matches FState.
    if (NewState == FState)
        return;
    // The old state's animation stops before the switch, and the new state's animation starts
    // after the icon is updated.
    if (FState == tsAnimated)
        FAnimation->Stop();
    FState = NewState;
    UpdateIcon();
    if (FState == tsAnimated)
        FAnimation->Start();
}

void TPGTrayIcon95::UpdateIcon()
{
    if (Designing())
        return;
    switch (FState) {
    case tsEnabled:
        FShownIcon->Assign(FIcon.get());
        break;
    case tsDisabled:
        FShownIcon->Assign(FDisabledIcon.get());
        break;
    case tsAnimated:
        FAnimation->LoadFrame(FShownIcon.get());
        break;
    }
    if (FActive) {
        FIconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        NotifyIcon(NIM_MODIFY);
    }
}

void TPGTrayIcon95::NotifyIcon(DWORD Command)
{
    // Nothing is sent to the shell while reading or loading; Loaded adds the icon afterwards.
    if (ComponentState().Contains(csReading) || ComponentState().Contains(csLoading))
        return;
    FIconData.cbSize = 88;
    // The message window's handle is read anew on every call rather than kept from construction.
    FIconData.Wnd = FMsgWindow->Handle();
    FIconData.uID = TrayIconID;
    FIconData.uCallbackMessage = WM_TRAYICON;
    // An empty shown icon is sent as a null handle.
    FIconData.hIcon = FShownIcon->Empty() ? nullptr : FShownIcon->Handle();
    RefreshTip();
    Shell_NotifyIconA(Command, &FIconData);
}

// One call is held at a time: a second PostCall before the message arrives replaces the first, and
// the second message then finds nothing to run.
void TPGTrayIcon95::PostCall(TObject* Sender, TNotifyEvent Method)
{
    FPostMethod = std::move(Method);
    FPostSender = Sender;
    PostMessage(FMsgWindow->Handle(), WM_TRAYPOSTCALL, 0, 0);
}

void TPGTrayIcon95::RunPostedCall()
{
    if (!FPostMethod)
        return;
    // Taken out and cleared before the call, so that the method can post another call.
    TNotifyEvent Method = std::move(FPostMethod);
    TObject* Sender = FPostSender;
    FPostMethod = nullptr;
    FPostSender = nullptr;
    // Only exceptions derived from Exception are dropped; any other reaches the message loop.
    try {
        Method(Sender);
    } catch (const Exception&) {
        // A deferred call that fails is dropped.
    }
}

void TPGTrayIcon95::CallNotify(const TNotifyEvent& Method)
{
    if (Method)
        Method(this);
}

void TPGTrayIcon95::ShowPopup()
{
    // Bringing the application window forward before the menu and posting WM_USER after it follow
    // the shell's usual handling of tray pop-up menus, so that the menu closes when the user
    // clicks elsewhere.
    HWND AppWnd = Application != nullptr ? Application->Handle() : 0;
    if (AppWnd != 0)
        SetForegroundWindow(AppWnd);
    if (Application != nullptr)
        Application->ProcessMessages();
    // With no menu, the foreground change and message processing have still happened.
    if (FPopupMenu == nullptr)
        return;
    const TPoint At = GetCursorPos();
    FPopupMenu->SetPopupComponent(this);
    FPopupMenu->Popup(At.X, At.Y);
    if (AppWnd != 0)
        PostMessage(AppWnd, WM_USER, 0, 0);
    // Focus is left alone only when the application window is hidden, is not minimized and some
    // form is visible; in every other case the desktop window is made foreground.
    if (AppWnd != 0 && !IsWindowVisible(AppWnd) && !IsIconic(AppWnd) && Screen != nullptr) {
        for (int I = 0; I < Screen->FormCount(); ++I)
            if (Screen->Forms(I)->Visible())
                return;
    }
    SetForegroundWindow(GetDesktopWindow());
}

void RunApplicationHidden()
{
    if (Application == nullptr)
        return;
    // Without a tray that shows an icon of the program, a hidden start would leave nothing to
    // reach it by.
    bool Docked = false;
    if (Application->MainForm() != nullptr) {
        TCustomForm* Main = Application->MainForm();
        // The search stops at the first tray icon on the main form that reports itself docked.
        for (int I = 0; I < Main->ComponentCount() && !Docked; ++I)
            if (auto* Tray = dynamic_cast<TPGTrayIcon95*>(Main->Components(I)))
                Docked = Tray->Docked();
    }
    // The main form is shown unless a docked tray icon stands for the program.
    Application->SetShowMainForm(!Docked);
    Application->Run();
}
