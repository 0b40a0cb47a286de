// dataaware/base/wwrichgridkeys.cpp: keys for the grid around a rich edit.
#include "dataaware/base/wwrichgridkeys.h"

#include "dataaware/base/wwgridkeys.h"
#include "platform/stdctrls/grids.h"
#include "platform/ui/input.h"

namespace wwrichgridkeys {

// Keys not listed below stay with the rich edit.
bool GoesToGrid(Word Key, TShiftState Shift, bool Modified, bool WantNavigationKeys)
{
    switch (Key) {
    case VK_ESCAPE:
        // Escape stays with the edit once something has been modified.
        return !Modified;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
        // With Alt held, these keys stay with the edit.
        return !WantNavigationKeys && !Shift.Contains(ssAlt);
    case VK_HOME:
    case VK_END:
        return Shift.Contains(ssCtrl);
    default:
        return false;
    }
}

// The grid is focused first, when it can be, and the key then goes through the grid's own focused
// key handling.
void HandToGrid(TCustomGrid* Grid, Word Key, TShiftState Shift)
{
    if (Grid->CanFocus())
        Grid->SetFocus();
    wwgridkeys::KeyDownWhenFocused(Grid, Key, Shift);
}

} // namespace wwrichgridkeys
