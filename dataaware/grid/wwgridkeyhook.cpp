// dataaware/grid/wwgridkeyhook.cpp: the grids' shared keyboard hook.
#include "dataaware/grid/wwgridkeyhook.h"

#include "dataaware/grid/wwcustomdbgrid.h"
#include "dataaware/grid/wwexpandbutton.h"
#include "platform/forms/controltypes.h"
#include "platform/forms/wincontrol.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/grids.h"
#include "platform/stdctrls/inplaceedit.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/scrollbox.h"
#include "platform/ui/hooks.h"
#include "platform/ui/input.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

#include <vector>

namespace wwgridkeyhook {

namespace {

HHOOK Hook = 0;

// The grid Control is, or sits in (a grid's own editor included).
TwwCustomDBGrid* EnclosingGrid(TWinControl* Control)
{
    for (TWinControl* C = Control; C != nullptr; C = C->Parent())
        if (auto* Grid = dynamic_cast<TwwCustomDBGrid*>(C))
            return Grid;
    return nullptr;
}

// Whether every shown window of Control lies within its client area: a list or calendar
// dropped down (a window of its own on the screen, though the control's child) reaches out of
// it, and the keys are then the control's.
bool ChildrenStayInside(TWinControl* Control)
{
    const HWND Handle = Control->Handle();
    TRect Client;
    GetClientRect(Handle, Client);
    TPoint TopLeft{Client.Left, Client.Top}, BottomRight{Client.Right, Client.Bottom};
    ClientToScreen(Handle, TopLeft);
    ClientToScreen(Handle, BottomRight);
    auto Outside = [&](HWND Window) {
        TRect Bounds;
        return IsWindowVisible(Window) && GetWindowRect(Window, Bounds) &&
               (Bounds.Left < TopLeft.X || Bounds.Top < TopLeft.Y || Bounds.Right > BottomRight.X ||
                Bounds.Bottom > BottomRight.Y);
    };
    for (int I = 0; I < Control->ControlCount(); ++I) {
        auto* Child = dynamic_cast<TWinControl*>(Control->Controls(I));
        if (Child != nullptr && Child->HandleAllocated() && Outside(Child->Handle()))
            return false;
    }
    bool Inside = true;
    EnumChildWindows(Handle, [&](HWND Child) {
        Inside = !Outside(Child);
        return Inside;
    });
    return Inside;
}

// Whether Control is the last of Detail's controls that take the focus in tab order (the first
// going backward).
bool EndsTabOrder(TWinControl* Detail, TWinControl* Control, bool Forward)
{
    std::vector<TWinControl*> Order;
    Detail->GetTabOrderList(Order);
    TWinControl* End = nullptr;
    for (TWinControl* C : Order)
        if (C->CanFocus() && C->TabStop() && (Forward || End == nullptr))
            End = C;
    return End == Control;
}

// Whether a navigation key typed in Control, a control inside Grid, is the grid's: with Ctrl the
// paging keys, arrows and Delete; without it the paging keys, arrows and Insert, where an edit
// keeps the arrows and Home until the caret would leave its text, and a control not placed
// straight on a grid keeps its arrows.
bool IsGridsKey(TWinControl* Control, TwwCustomDBGrid* Grid, Word Key, TShiftState Shift)
{
    if (Shift.Contains(ssAlt))
        return false;
    if (Shift.Contains(ssCtrl))
        return (Key >= VK_PRIOR && Key <= VK_DOWN) || Key == VK_DELETE;
    const bool Arrow = Key >= VK_LEFT && Key <= VK_DOWN;
    if (!Arrow && Key != VK_PRIOR && Key != VK_NEXT && Key != VK_HOME && Key != VK_INSERT)
        return false;
    if (Grid->ExpandButtonHasFocus() || !ChildrenStayInside(Control))
        return false;
    if (Arrow && dynamic_cast<TCustomGrid*>(Control->Parent()) == nullptr)
        return false;
    auto* Edit = dynamic_cast<TCustomEdit*>(Control);
    if (Edit == nullptr)
        return true;
    const int Length = static_cast<int>(Edit->Text().size());
    const int Start = Edit->SelStart(), Selected = Edit->SelLength();
    const bool All = Selected == Length;
    switch (Key) {
    case VK_HOME:
    case VK_LEFT:
        return Start == 0 && (Selected == 0 || All);
    case VK_RIGHT:
        return All || (Selected == 0 && Start == Length);
    case VK_UP:
    case VK_DOWN:
        return All;
    default:
        return true;
    }
}

LRESULT KeyProc(int Code, WPARAM WParam, LPARAM LParam)
{
    const LRESULT Next = CallNextHookEx(Hook, Code, WParam, LParam);
    // A key handed to a grid below comes through here again, without a repeat count: it is the
    // grid's now.
    if (Code < 0 || (static_cast<std::uint64_t>(LParam) & 0xFFFF) == 0)
        return Next;
    TWinControl* Focused = FindControl(GetFocus());
    TwwCustomDBGrid* Grid = EnclosingGrid(Focused);
    if (Grid == nullptr)
        return Next;
    const bool KeyDown = (static_cast<std::uint64_t>(LParam) & 0x80000000u) == 0;
    const auto Key = static_cast<Word>(WParam);
    const TShiftState Shift = KeyboardStateToShiftState();
    const bool Plain = !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
    const bool MovesLikeTab =
        Key == VK_TAB || (Key == VK_RETURN && Grid->Input()->KeyOptions().Contains(dgEnterToTab));
    // Tab moves among the controls of an open detail panel, and stops at their end.
    if (Key == VK_TAB && Plain && Grid->ExpandButtonHasFocus()) {
        TWinControl* Detail = Grid->GetActiveExpandButton()->Grid();
        if (dynamic_cast<TScrollBox*>(Detail) == nullptr &&
            dynamic_cast<TCustomPanel*>(Detail) == nullptr)
            return Next;
        return EndsTabOrder(Detail, Focused, !Shift.Contains(ssShift)) ? 1 : Next;
    }
    // A control in the grid's cells, not the grid or its own editor, which hands its keys over
    // itself.
    const bool Inside = Focused != Grid && Focused->Parent() != nullptr &&
                        Focused != static_cast<TWinControl*>(Grid->InplaceEditor());
    if (!(Plain && (Key == VK_TAB || Key == VK_RETURN))) {
        if (KeyDown && Grid->DittoKey(Key, Shift))
            return 1;
        // Ctrl+Left closes the open detail that holds the focus.
        if (Key == VK_LEFT && Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt) &&
            Grid->ExpandButtonHasFocus()) {
            if (KeyDown)
                TwwCustomDBGrid::CollapseButton(Grid->GetActiveExpandButton());
            return 1;
        }
        if (Inside && IsGridsKey(Focused, Grid, Key, Shift)) {
            if (KeyDown)
                PostMessage(Grid->Handle(), WM_KEYDOWN, Key, 0);
            return 1;
        }
        return Next;
    }
    if (MovesLikeTab && Inside) {
        if (KeyDown)
            PostMessage(Grid->Handle(), WM_KEYDOWN, Key, 0);
        return 1;
    }
    return Next;
}

} // namespace

void Install()
{
    if (Hook == 0)
        Hook = SetWindowsHookEx(WH_KEYBOARD, KeyProc);
}

void Remove()
{
    if (Hook != 0)
        UnhookWindowsHookEx(Hook);
    Hook = 0;
}

bool Installed()
{
    return Hook != 0;
}

} // namespace wwgridkeyhook
