// platform/ui/x11/x11stacking.cpp: stay-on-top windows without a window manager. With one,
// _NET_WM_STATE_ABOVE keeps them up; on a bare server nothing does, so after one of this
// program's windows is mapped or raised the layers above its own are raised again, each in the
// order it had, as the classic platform keeps topmost windows above the others.
#include "platform/ui/window.h"
#include "platform/ui/x11/x11driver.h"

#include <vector>

int TX11Driver::StackLayer(const TWindow& Win)
{
    // Menus, drop-downs and hints float over everything, as they do on the classic platform.
    if (OverrideRedirect(Win.Spec))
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
