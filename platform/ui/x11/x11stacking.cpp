// platform/ui/x11/x11stacking.cpp: stay-on-top and owned windows without a window manager.
// With one, _NET_WM_STATE_ABOVE and WM_TRANSIENT_FOR keep them up; on a bare server nothing
// does, so after one of this program's windows is mapped or raised the windows it owns and the
// layers above its own are raised again, each in the order it had, as the classic platform keeps
// topmost windows above the others and owned windows above their owner.
#include "platform/ui/window.h"
#include "platform/ui/x11/x11driver.h"

#include <vector>

int TX11Driver::StackLayer(const TWindow& Win)
{
    // Menus, drop-downs and hints are topmost pop-ups and float over everything, as they do on
    // the classic platform. A captionless pop-up that is not topmost (a panel dropped under a
    // button) is an ordinary window there: what opens after it covers it.
    if (OverrideRedirect(Win.Spec) && (Win.Spec.ExStyle & WS_EX_TOPMOST))
        return 2;
    // A window owned by a stay-on-top one stays above it, so on top as well; the depth bound
    // guards against an ownership loop.
    const TWindow* At = &Win;
    for (int Steps = 0; At != nullptr && Steps < 32; ++Steps) {
        if (At->Spec.ExStyle & WS_EX_TOPMOST)
            return 1;
        At = At->Spec.Owner != 0 ? Lookup(At->Spec.Owner) : nullptr;
    }
    return 0;
}

void TX11Driver::KeepLayersAbove(const TWindow& Win)
{
    const int Layer = StackLayer(Win);
    if (Layer >= 2)
        return;
    // Only a shown window of a higher layer can be covered; most of the time there is none, and
    // the server need not be asked for its stacking.
    bool Any = false;
    for (auto& Entry : FWindows)
        Any = Any || (Entry.second.Show != TNativeShow::Hidden &&
                      !IsApplicationWindow(Entry.first) && StackLayer(Entry.second) > Layer);
    if (!Any || WindowManagerRuns())
        return;
    Window Root = 0, Parent = 0;
    Window* Children = nullptr;
    unsigned Count = 0;
    if (!XQueryTree(FDisplay, FRoot, &Root, &Parent, &Children, &Count))
        return;
    std::vector<Window> Order(Children, Children + Count); // bottom first
    if (Children != nullptr)
        XFree(Children);
    for (int Upper = Layer + 1; Upper <= 2; ++Upper)
        for (Window Id : Order) {
            const HWND Wnd = HandleOf(Id);
            const TWindow* Other = Wnd != 0 ? Lookup(Wnd) : nullptr;
            if (Other != nullptr && Other->Show != TNativeShow::Hidden &&
                !IsApplicationWindow(Wnd) && StackLayer(*Other) == Upper)
                XRaiseWindow(FDisplay, Id);
        }
}

void TX11Driver::RaiseOwnedAbove(HWND Owner)
{
    if (WindowManagerRuns())
        return;
    // The owned windows of Owner, and theirs, in their present order (bottom first); the depth
    // bound guards against an ownership loop.
    const auto OwnedBy = [&](const TWindow& Other) {
        const TWindow* At = &Other;
        for (int Steps = 0; Steps < 32; ++Steps) {
            if (At->Spec.Owner == 0)
                return false;
            if (At->Spec.Owner == Owner)
                return true;
            At = Lookup(At->Spec.Owner);
            if (At == nullptr)
                return false;
        }
        return false;
    };
    bool Any = false;
    for (auto& Entry : FWindows)
        Any = Any || (Entry.second.Show != TNativeShow::Hidden && OwnedBy(Entry.second));
    if (!Any)
        return;
    Window Root = 0, Parent = 0;
    Window* Children = nullptr;
    unsigned Count = 0;
    if (!XQueryTree(FDisplay, FRoot, &Root, &Parent, &Children, &Count))
        return;
    std::vector<Window> Order(Children, Children + Count);
    if (Children != nullptr)
        XFree(Children);
    for (Window Id : Order) {
        const HWND Wnd = HandleOf(Id);
        const TWindow* Other = Wnd != 0 ? Lookup(Wnd) : nullptr;
        if (Other != nullptr && Other->Show != TNativeShow::Hidden && OwnedBy(*Other))
            XRaiseWindow(FDisplay, Id);
    }
}
