// desktop/pgtray95visibility.cpp: how a tray program hides into the notification area and comes
// back, and shows a dialog while it lives hidden: the application window moves between parked
// under the owner window (no taskbar entry) and the top level, shown or hidden.
#include "desktop/pgtray95.h"

#include "desktop/pgappwnd.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

int LockCount = 0;

HWND AppWindow()
{
    return Application != nullptr ? Application->Handle() : 0;
}

// Runs UpdateLock(false) when it goes, also when an exception leaves.
class TLockRelease {
public:
    explicit TLockRelease(TPGTrayIcon95* Tray) : FTray(Tray) {}
    ~TLockRelease() { FTray->UpdateLock(false); }
    TLockRelease(const TLockRelease&) = delete;
    TLockRelease& operator=(const TLockRelease&) = delete;

private:
    TPGTrayIcon95* FTray;
};

} // namespace

int TPGTrayIcon95::UpdateLockCount()
{
    return LockCount;
}

void TPGTrayIcon95::UpdateLock(bool Lock)
{
    if (Lock) {
        ++LockCount;
        return;
    }
    if (--LockCount == 0)
        LockWindowUpdate(0);
}

void TPGTrayIcon95::Park()
{
    if (AppWindow() != 0)
        SetParent(AppWindow(), GetOwnerWindow());
}

void TPGTrayIcon95::Release()
{
    if (AppWindow() != 0)
        SetParent(AppWindow(), 0);
}

void TPGTrayIcon95::MinimizeInstead()
{
    if (Application == nullptr)
        return;
    if (!IsWindowVisible(AppWindow()))
        ShowWindow(AppWindow(), SW_SHOWNA);
    if (TCustomForm* Main = Application->MainForm(); Main != nullptr && Main->Visible())
        ShowWindow(Main->Handle(), SW_MINIMIZE);
    // The application's minimise event reaches AppMinimize, which fires OnAppMinimize.
    Application->Minimize();
}

void TPGTrayIcon95::ShowApplication()
{
    PostCall(this, [this](TObject* S) { DoShowApplication(S); });
}

void TPGTrayIcon95::HideApplication()
{
    if (Application == nullptr)
        return;
    // No tray shows the icon: hidden, the program could not be reached again.
    if (!Docked()) {
        MinimizeInstead();
        return;
    }
    if (!FOptions.Contains(toCloseFormsOnHideApp)) {
        PostCall(this, [this](TObject* S) { DoHideApplication(S); });
        return;
    }
    UpdateLock(true);
    {
        TLockRelease Unlock(this);
        Park();
        if (Screen != nullptr)
            for (int I = Screen->FormCount() - 1; I >= 0; --I) {
                if (I >= Screen->FormCount())
                    continue;
                TCustomForm* Form = Screen->Forms(I);
                if (!Form->Visible())
                    continue;
                // Closing a modal form would cancel it, and what the user typed in it with it:
                // it waits hidden for the application to come back.
                if (Form->Modal() && Form != Application->MainForm()) {
                    Form->Hide();
                    FHiddenModals.push_back(Form);
                } else {
                    HideForm(Form);
                }
            }
        // Left at the top level, hidden, not parked: a parked application window is no
        // top-level window, so a second start would not find it and would run beside this one,
        // both rewriting the same rule files and registry.
        HideApplicationWindow(this);
    }
}

void TPGTrayIcon95::DoShowApplication(TObject*)
{
    if (Application == nullptr)
        return;
    UpdateLock(true);
    Park();
    SetForegroundWindow(AppWindow());
    if (IsIconic(AppWindow()))
        Application->Restore();
    TCustomForm* Main = Application->MainForm();
    if (Main == nullptr) {
        Release();
        UpdateLock(false);
        return;
    }
    TLockRelease Unlock(this);
    if (!Main->Visible())
        Main->Show();
    if (FOptions.Contains(toHideTaskBarIconOnShowApp)) {
        ShowWindow(AppWindow(), SW_HIDE);
        ShowWindow(Main->Handle(), SW_SHOWNORMAL);
        AttachCloseNotifier(Main);
    } else {
        ShowWindow(AppWindow(), SW_SHOWNORMAL);
    }
    ShowHiddenModals();
    KeepModalsInFront();
    Release();
}

void TPGTrayIcon95::KeepModalsInFront()
{
    if (Screen == nullptr)
        return;
    // A form opened modally is owned by the window it was opened from: the longer its chain of
    // owners, the further in it was opened.
    std::vector<std::pair<int, TCustomForm*>> Modals;
    for (int I = 0; I < Screen->FormCount(); ++I) {
        TCustomForm* Form = Screen->Forms(I);
        if (Form == Application->MainForm() || !Form->Modal() || !Form->Visible() ||
            !Form->HandleAllocated())
            continue;
        int Depth = 0;
        for (HWND Owner = GetWindow(Form->Handle(), GW_OWNER); Owner != 0 && Depth < 32;
             Owner = GetWindow(Owner, GW_OWNER))
            ++Depth;
        Modals.emplace_back(Depth, Form);
    }
    if (Modals.empty())
        return;
    // Else the main form, shown over them, hides the one that waits for an answer, and the
    // windows the user sees take no input.
    std::stable_sort(Modals.begin(), Modals.end(),
                     [](const auto& A, const auto& B) { return A.first < B.first; });
    // Opened while the main form was hidden, the outermost is owned by no shown window: the
    // main form owns it now, so that the desktop keeps it, and the ones opened from it, above
    // the main form, also when the main form is clicked.
    TCustomForm* Main = Application->MainForm();
    const HWND Outermost = Modals.front().second->Handle();
    const HWND Owner = GetWindow(Outermost, GW_OWNER);
    if (Main != nullptr && Main->HandleAllocated() && Owner != Main->Handle() &&
        (Owner == 0 || !IsWindowVisible(Owner)))
        SetWindowLong(Outermost, GWL_HWNDPARENT, static_cast<LONG_PTR>(Main->Handle()));
    if (Main != nullptr && Main->HandleAllocated() && IsWindowEnabled(Main->Handle()) &&
        FMainHeldFor == nullptr) {
        FMainHeldFor = Modals.front().second;
        AttachCloseNotifier(FMainHeldFor);
        EnableWindow(Main->Handle(), false);
    }
    for (const auto& Modal : Modals)
        BringWindowToTop(Modal.second->Handle());
    SetForegroundWindow(Modals.back().second->Handle());
}

void TPGTrayIcon95::ShowHiddenModals()
{
    std::vector<TCustomForm*> Hidden;
    Hidden.swap(FHiddenModals);
    // Those still waiting in their modal loop, each over the one it was opened from.
    for (TCustomForm* Form : Hidden) {
        bool Waiting = false;
        for (int I = 0; Screen != nullptr && I < Screen->FormCount() && !Waiting; ++I)
            Waiting = Screen->Forms(I) == Form;
        if (Waiting && Form->Modal() && !Form->Visible())
            Form->Show();
    }
}

void TPGTrayIcon95::DoHideApplication(TObject*)
{
    if (Application == nullptr)
        return;
    UpdateLock(true);
    Park();
    Application->NormalizeTopMosts();
    SetActiveWindow(AppWindow());
    // Nothing here animates a minimising window, so there is no animation to switch off.
    ShowWindow(AppWindow(), SW_MINIMIZE);
    CallNotify(OnAppMinimize);
    ShowWindow(AppWindow(), SW_HIDE);
    if (TCustomForm* Main = Application->MainForm())
        ShowWindow(Main->Handle(), SW_HIDE);
    Application->RestoreTopMosts();
    UpdateLock(false);
    HideApplicationWindow(this);
}

void TPGTrayIcon95::HideApplicationWindow(TObject*)
{
    UpdateLock(true);
    TLockRelease Unlock(this);
    Park();
    ShowWindow(AppWindow(), SW_HIDE);
    Release();
}

void TPGTrayIcon95::HideForm(TCustomForm* Form)
{
    if (Form == nullptr)
        throw EInvalidOperation("You cant hide a \"nil\" form !");
    const bool WasHidden = !IsWindowVisible(AppWindow());
    const bool IsMain = Application != nullptr && Form == Application->MainForm();
    UpdateLock(true);
    {
        TLockRelease Unlock(this);
        if (WasHidden) {
            Park();
            ShowWindow(AppWindow(), SW_HIDE);
        }
        if (IsMain)
            Form->Hide();
        else
            Form->Close();
    }
    if (WasHidden || IsMain)
        PostCall(Form, [this](TObject* S) { HideApplicationWindow(S); });
}

int TPGTrayIcon95::ShowModalForm(TCustomForm* Form)
{
    return InternalShowForm(Form, true);
}

int TPGTrayIcon95::ShowForm(TCustomForm* Form)
{
    return InternalShowForm(Form, false);
}

int TPGTrayIcon95::InternalShowForm(TCustomForm* Form, bool Modal)
{
    if (Form == nullptr)
        throw EInvalidOperation("You cant show a \"nil\" form !");
    FAppWasHidden = !IsWindowVisible(AppWindow());
    if (IsIconic(AppWindow()) && Application != nullptr)
        Application->Restore();
    SetForegroundWindow(AppWindow());
    if (Form->Visible() || (Form->HandleAllocated() && IsWindowVisible(Form->Handle()))) {
        FocusForm(Form);
        return 0;
    }
    if (FShowingForm)
        throw EInvalidOperation(
            "You cant call ShowForm or ShowModalForm in the OnShow event of a form !");
    FShowingForm = true;
    int Result = 0;
    try {
        FSavedOnShow = Form->OnShow;
        Form->OnShow = [this](TObject* S) { FormShowHook(S); };
        AttachCloseNotifier(Form);
        UpdateLock(true);
        if (FAppWasHidden)
            Park();
        if (Modal)
            Result = Form->ShowModal();
        else
            Form->Show();
    } catch (...) {
        FShowingForm = false;
        throw;
    }
    FShowingForm = false;
    return Result;
}

void TPGTrayIcon95::FormShowHook(TObject* Sender)
{
    auto* Form = dynamic_cast<TCustomForm*>(Sender);
    const TNotifyEvent Saved = FSavedOnShow;
    // Also when the form's own handler raises, the lock is balanced and its handler put back.
    const auto Finish = [&] {
        UpdateLock(false);
        if (Form != nullptr)
            Form->OnShow = Saved;
        if (FAppWasHidden)
            PostCall(Sender, [this](TObject* S) { FocusForm(S); });
        FShowingForm = false;
    };
    try {
        if (Saved)
            Saved(Sender);
    } catch (...) {
        Finish();
        throw;
    }
    Finish();
}

void TPGTrayIcon95::FocusForm(TObject* Sender)
{
    UpdateLock(true);
    TLockRelease Unlock(this);
    HideApplicationWindow(Sender);
    if (auto* Form = dynamic_cast<TCustomForm*>(Sender); Form != nullptr && Form->HandleAllocated())
        SetForegroundWindow(Form->Handle());
}

void TPGTrayIcon95::AttachCloseNotifier(TCustomForm* Form)
{
    if (Form == nullptr)
        return;
    auto* Notifier = new TPGNotifyOnFormClose(Form);
    Notifier->Attach(Form, [this](TObject* S) { FormClosed(S); });
}

void TPGTrayIcon95::FormClosed(TObject* Sender)
{
    if (Sender != nullptr && Sender == FMainHeldFor) {
        FMainHeldFor = nullptr;
        if (Application != nullptr && Application->MainForm() != nullptr &&
            Application->MainForm()->HandleAllocated())
            EnableWindow(Application->MainForm()->Handle(), true);
    }
    const bool WasHidden = !IsWindowVisible(AppWindow());
    UpdateLock(true);
    {
        TLockRelease Unlock(this);
        if (WasHidden) {
            Park();
            ShowWindow(AppWindow(), SW_HIDE);
        }
    }
    if (WasHidden)
        PostCall(Sender, [this](TObject* S) { HideApplicationWindow(S); });
}

void TPGTrayIcon95::AppMinimize(TObject*)
{
    if (Designing())
        return;
    if (FActive && FOptions.Contains(toMinimizeToTray) && Docked())
        HideApplication();
    CallNotify(OnAppMinimize);
}

void TPGTrayIcon95::AppRestore(TObject*)
{
    if (Designing())
        return;
    if (FActive)
        ShowApplication();
    CallNotify(OnAppRestore);
}

// TPGNotifyOnFormClose

TPGNotifyOnFormClose::TPGNotifyOnFormClose(TComponent* AOwner) : TComponent(AOwner) {}

bool TPGNotifyOnFormClose::Attach(TCustomForm* Form, TNotifyEvent Callback)
{
    for (int I = 0; I < Form->ComponentCount(); ++I) {
        auto* Other = dynamic_cast<TPGNotifyOnFormClose*>(Form->Components(I));
        if (Other != nullptr && Other != this) {
            delete this;
            return false;
        }
    }
    FForm = Form;
    FCallback = std::move(Callback);
    FSavedOnClose = Form->OnClose;
    Form->OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
    return true;
}

void TPGNotifyOnFormClose::FormClose(TObject* Sender, TCloseAction& Action)
{
    if (FCallback)
        FCallback(Sender);
    if (FSavedOnClose)
        FSavedOnClose(Sender, Action);
}
