// platform/ui/windowstate.cpp: the window objects and the z-order lists they stand in, shared by
// the window*.cpp files.
#include "platform/ui/windowstate.h"

#include "platform/rtl/strings.h"
#include "platform/ui/loopstate.h"
#include "platform/ui/queue.h"

#include <algorithm>

namespace uiwindow {

TWindowState& State()
{
    // Never freed: a window of an object freed as the process ends (a form a static object
    // keeps, after the application object or without one) still finds its window object then,
    // whatever the order in which the statics go.
    static TWindowState* const S = new TWindowState;
    return *S;
}

TWindowObject* Find(HWND Wnd)
{
    TWindowState& S = State();
    // The slot is the handle modulo 64, so 0x1005 and 0x1045 share a slot and a miss overwrites
    // it. Empty slots hold handle 0, so a lookup of 0 is never served from the cache.
    TWindowState::TFound& Slot = S.Recent[Wnd % S.Recent.size()];
    if (Slot.Handle == Wnd && Wnd != 0)
        return Slot.Obj;
    auto Found = S.Windows.find(Wnd);
    if (Found == S.Windows.end())
        return nullptr;
    Slot = TWindowState::TFound{Wnd, Found->second.get()};
    return Slot.Obj;
}

void Erase(HWND Wnd)
{
    TWindowState& S = State();
    // The slot is cleared before the object is freed, so Find cannot return a dangling pointer for
    // this handle.
    TWindowState::TFound& Slot = S.Recent[Wnd % S.Recent.size()];
    if (Slot.Handle == Wnd)
        Slot = TWindowState::TFound();
    S.Windows.erase(Wnd);
}

TWindowObject& Get(HWND Wnd)
{
    // Dereferences without a check. The handle must be a live window.
    return *Find(Wnd);
}

std::vector<HWND>& Siblings(const TWindowObject& Obj)
{
    // A child's parent must still exist here, since Get does not check.
    if (Obj.Parent != 0)
        return Get(Obj.Parent).Children;
    return State().TopLevels;
}

void Unlink(const TWindowObject& Obj)
{
    auto& List = Siblings(Obj);
    List.erase(std::remove(List.begin(), List.end(), Obj.Handle), List.end());
}

void LinkAtFront(const TWindowObject& Obj)
{
    auto& List = Siblings(Obj);
    // Does not remove an existing entry. Callers must Unlink first or the handle appears twice.
    List.insert(List.begin(), Obj.Handle);
}

bool IsDescendant(HWND Ancestor, HWND Wnd)
{
    // Compares each object's parent with Ancestor, so Wnd itself never counts, and children at any
    // depth do.
    for (TWindowObject* Obj = Find(Wnd); Obj != nullptr; Obj = Find(Obj->Parent))
        if (Obj->Parent == Ancestor)
            return true;
    return false;
}

TPoint ScreenOrigin(const TWindowObject& Obj)
{
    TPoint P{Obj.Bounds.Left, Obj.Bounds.Top};
    for (HWND Up = Obj.Parent; Up != 0;) {
        const TWindowObject& Parent = Get(Up);
        // Each level adds the parent's origin and its client offset. For example, a child at
        // (10,20) in a parent at (100,100) with client offset (4,30) lands at (114,150).
        P.X += Parent.Bounds.Left + Parent.Client.Left;
        P.Y += Parent.Bounds.Top + Parent.Client.Top;
        Up = Parent.Parent;
    }
    return P;
}

TPoint ClientScreenOrigin(const TWindowObject& Obj)
{
    const TPoint P = ScreenOrigin(Obj);
    return TPoint{P.X + Obj.Client.Left, P.Y + Obj.Client.Top};
}

static bool Publishable(const TWindowObject& Obj)
{
    return Obj.Parent == 0 && !Obj.Destroying && !SameText(Obj.ClassName, UtilWindowClass);
}

void UpdatePublication(TWindowObject& Obj)
{
    // Publishes again on every call while publishable, so changed text reaches others. Withdraws
    // only once, guarded by Published.
    if (Publishable(Obj)) {
        Obj.Published = true;
        uiloop::Publish(Obj.Handle, Obj.ClassName, Obj.Text);
    } else if (Obj.Published) {
        Obj.Published = false;
        uiloop::Withdraw(Obj.Handle);
    }
}

TNativeShow NativeShowOf(const TWindowObject& Obj)
{
    if (!(Obj.Style & WS_VISIBLE))
        return TNativeShow::Hidden;
    if (Obj.Style & WS_MINIMIZE)
        return TNativeShow::Minimized;
    if (Obj.Style & WS_MAXIMIZE)
        return TNativeShow::Maximized;
    return TNativeShow::Normal;
}

void CreateNative(TWindowObject& Obj)
{
    TNativeWindowSpec Spec;
    Spec.ClassName = Obj.ClassName;
    Spec.Caption = Obj.Text;
    const TNativeBounds Native = NativeBoundsOf(Obj.Bounds, Obj.Style, Obj.Owner);
    Spec.Bounds = Native.Bounds;
    Spec.RelativeTo = Native.RelativeTo;
    Spec.Style = Obj.Style;
    Spec.ExStyle = Obj.ExStyle;
    Spec.Owner = Obj.Owner;
    DisplayDriver().CreateNativeWindow(Obj.Handle, Spec);
    Obj.Native = true;
    // The native window is shown at creation only if the style already has WS_VISIBLE.
    if (Obj.Style & WS_VISIBLE)
        DisplayDriver().ShowNativeWindow(Obj.Handle, NativeShowOf(Obj));
}

void DestroyNative(TWindowObject& Obj)
{
    if (Obj.Native) {
        // Native is cleared before the driver call, so a second DestroyNative does nothing.
        Obj.Native = false;
        DisplayDriver().DestroyNativeWindow(Obj.Handle);
    }
}

void SyncNativeStyle(const TWindowObject& Obj)
{
    if (Obj.Native)
        DisplayDriver().SetNativeStyle(Obj.Handle, Obj.Style, Obj.ExStyle);
}

LRESULT CallProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    return SendMessage(Wnd, Msg, WParam, LParam);
}

} // namespace uiwindow
