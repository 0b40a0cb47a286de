// platform/ui/windowcreate.cpp: creating and destroying windows, and the hidden utility windows.
#include "platform/ui/window.h"

#include "platform/ui/displaydriver.h"
#include "platform/ui/loopstate.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowstate.h"

#include <algorithm>
#include <memory>

using namespace uiwindow;

namespace uiloop {

// Each call returns one more than the last handle given, so handles are not reused while the
// counter does not wrap.
HWND NewHandle()
{
    return ++State().LastHandle;
}

} // namespace uiloop

HWND CreateWindowEx(DWORD ExStyle, const std::string& ClassName, const std::string& WindowName,
                    DWORD Style, int X, int Y, int Width, int Height, HWND Parent,
                    LPARAM CreateParams)
{
    // Fails with 0 for an unknown class, a child style without a parent, or a parent handle that
    // no window has.
    uiloop::CheckThread("CreateWindowEx");
    TWndClass Class;
    if (!GetClassInfo(ClassName, Class))
        return 0;
    if ((Style & WS_CHILD) && Parent == 0)
        return 0;
    if (Parent != 0 && Find(Parent) == nullptr)
        return 0;

    auto Obj = std::make_unique<TWindowObject>();
    const HWND Wnd = uiloop::NewHandle();
    Obj->Handle = Wnd;
    Obj->ClassName = Class.ClassName;
    Obj->ClassStyle = Class.Style;
    // WS_VISIBLE is held back until the creation messages have run; the end of this function then
    // shows the window through ShowWindow.
    Obj->Style = Style & ~WS_VISIBLE;
    Obj->ExStyle = ExStyle;
    Obj->Text = WindowName;
    // Negative sizes become 0 (Width -5 gives 0); the create struct still passes the sizes as
    // given.
    Obj->Bounds = Bounds(X, Y, std::max(Width, 0), std::max(Height, 0));
    Obj->NormalBounds = Obj->Bounds;
    Obj->Client = Bounds(0, 0, Obj->Bounds.Width(), Obj->Bounds.Height());
    Obj->Proc =
        std::make_shared<const TWndProc>(Class.WndProc ? Class.WndProc : TWndProc(DefWindowProc));
    if (Style & WS_CHILD)
        Obj->Parent = Parent;
    else
        Obj->Owner = Parent != 0 ? GetTopLevelWindow(Parent) : 0;
    // The window is linked and entered in the table before any message, so the procedure can
    // already find it by handle; Ref stays valid because the heap object does not move with the
    // unique_ptr.
    LinkAtFront(*Obj);
    TWindowObject& Ref = *Obj;
    State().Windows.emplace(Wnd, std::move(Obj));
    if (Ref.Parent == 0)
        CreateNative(Ref);

    TCreateStruct Create;
    Create.CreateParams = CreateParams;
    Create.Parent = Parent;
    Create.X = X;
    Create.Y = Y;
    Create.Width = Width;
    Create.Height = Height;
    Create.Style = Style;
    Create.ExStyle = ExStyle;
    Create.WindowName = WindowName;
    Create.ClassName = Class.ClassName;
    // WM_NCCREATE answering 0, or WM_CREATE answering -1, refuses creation: the window is
    // destroyed and 0 returned.
    bool Refused = CallProc(Wnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&Create)) == 0;
    if (!Refused) {
        CalcClientArea(Wnd);
        // The procedure may have destroyed the window during WM_NCCREATE, so WM_CREATE is only
        // sent while it still exists.
        Refused =
            !IsWindow(Wnd) || CallProc(Wnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&Create)) == -1;
    }
    if (Refused) {
        DestroyWindow(Wnd);
        return 0;
    }
    // Looked up again because a procedure may have destroyed the window, which would leave an
    // earlier pointer dangling.
    TWindowObject* Created = Find(Wnd);
    if (Created == nullptr)
        return 0;
    const TRect R = Created->Bounds;
    CallProc(Wnd, WM_SIZE, SIZE_RESTORED,
             MakeLParam(Created->Client.Width(), Created->Client.Height()));
    CallProc(Wnd, WM_MOVE, 0, MakeLParam(R.Left, R.Top));
    if ((Created = Find(Wnd)) == nullptr)
        return 0;
    UpdatePublication(*Created);
    if (Style & WS_VISIBLE)
        ShowWindow(Wnd, SW_SHOW);
    return IsWindow(Wnd) ? Wnd : 0;
}

bool DestroyWindow(HWND Wnd)
{
    uiloop::CheckThread("DestroyWindow");
    TWindowObject* Obj = Find(Wnd);
    // The Destroying flag makes a nested call from WM_DESTROY or a child's destruction return
    // false instead of destroying twice.
    if (Obj == nullptr || Obj->Destroying)
        return false;
    Obj->Destroying = true;
    UpdatePublication(*Obj);
    // Owned top-level windows go first; they are collected into a copy because each destruction
    // changes TopLevels.
    std::vector<HWND> Owned;
    for (HWND Top : State().TopLevels)
        if (Top != Wnd && Get(Top).Owner == Wnd)
            Owned.push_back(Top);
    for (HWND Top : Owned)
        DestroyWindow(Top);

    // Re-found after the recursive destructions, which change the window table.
    if ((Obj = Find(Wnd))->Style & WS_VISIBLE) {
        Obj->Style &= ~WS_VISIBLE;
        if (Obj->Parent != 0)
            uiloop::InvalidateUncovered(Wnd, Obj->Bounds);
        if (Obj->Native)
            DisplayDriver().ShowNativeWindow(Wnd, TNativeShow::Hidden);
        uiloop::InputWindowHidden(Wnd);
    }
    CallProc(Wnd, WM_DESTROY, 0, 0);
    // A copy, as each child's destruction removes it from this list.
    const std::vector<HWND> Children = Get(Wnd).Children;
    for (HWND Child : Children)
        DestroyWindow(Child);
    CallProc(Wnd, WM_NCDESTROY, 0, 0);

    uiloop::KillWindowTimers(Wnd);
    uiloop::InputWindowDestroyed(Wnd);
    uiloop::PaintWindowDestroyed(Wnd);
    Obj = Find(Wnd);
    Unlink(*Obj);
    DestroyNative(*Obj);
    // Ownership ends here; a procedure still running keeps its own copy alive.
    Erase(Wnd);
    // Windows still naming the destroyed one as owner are cleared, so no owner handle outlives its
    // window.
    for (auto& Entry : State().Windows)
        if (Entry.second->Owner == Wnd)
            Entry.second->Owner = 0;
    return true;
}

bool IsWindow(HWND Wnd)
{
    return Find(Wnd) != nullptr || uiloop::IsForeignWindow(Wnd);
}

HWND AllocateHWnd(TWndMethod Method)
{
    uiloop::CheckThread("AllocateHWnd");
    TWndClass Class;
    // The utility class is registered on first use only.
    if (!GetClassInfo(UtilWindowClass, Class)) {
        Class.ClassName = UtilWindowClass;
        RegisterClass(Class);
    }
    const HWND Wnd = CreateWindowEx(WS_EX_TOOLWINDOW, UtilWindowClass, "", WS_POPUP, 0, 0, 0, 0, 0);
    if (Wnd != 0 && Method)
        SetWindowProc(Wnd, [Method](HWND, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
            TMessage Message{Msg, WParam, LParam, 0};
            Method(Message);
            return Message.Result;
        });
    return Wnd;
}

void DeallocateHWnd(HWND Wnd)
{
    DestroyWindow(Wnd);
}

int WindowCount()
{
    return static_cast<int>(State().Windows.size());
}
