// dataaware/grid/wwgridkeyhook.cpp: the grids' shared keyboard hook.
#include "dataaware/grid/wwgridkeyhook.h"

#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/forms/controltypes.h"
#include "platform/forms/wincontrol.h"
#include "platform/stdctrls/inplaceedit.h"
#include "platform/ui/hooks.h"
#include "platform/ui/input.h"
#include "platform/ui/queue.h"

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

LRESULT KeyProc(int Code, WPARAM WParam, LPARAM LParam)
{
    const LRESULT Next = CallNextHookEx(Hook, Code, WParam, LParam);
    if (Code < 0)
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
    if (!(Plain && (Key == VK_TAB || Key == VK_RETURN))) {
        if (KeyDown && Grid->DittoKey(Key, Shift))
            return 1;
        return Next;
    }
    // The grid's own editor hands Tab over itself.
    const bool Inside = Focused != Grid && Focused->Parent() != nullptr &&
                        Focused != static_cast<TWinControl*>(Grid->InplaceEditor());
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
