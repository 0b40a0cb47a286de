// dataaware/base/wwrichgridkeys.cpp: keys for the grid around a rich edit.
#include "dataaware/base/wwrichgridkeys.h"

#include "platform/stdctrls/grids.h"
#include "platform/ui/input.h"

namespace wwrichgridkeys {

namespace {

// The grid's key handling is protected: reached through a member pointer taken in a class
// derived from it.
struct TGridKeyDown : TCustomGrid {
    static void Down(TCustomGrid* Grid, Word& Key, TShiftState Shift)
    {
        (Grid->*(&TGridKeyDown::KeyDown))(Key, Shift);
    }
};

} // namespace

bool GoesToGrid(Word Key, TShiftState Shift, bool Modified, bool WantNavigationKeys)
{
    switch (Key) {
    case VK_ESCAPE:
        return !Modified;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
        return !WantNavigationKeys && !Shift.Contains(ssAlt);
    case VK_HOME:
    case VK_END:
        return Shift.Contains(ssCtrl);
    default:
        return false;
    }
}

void HandToGrid(TCustomGrid* Grid, Word Key, TShiftState Shift)
{
    if (Grid->CanFocus())
        Grid->SetFocus();
    if (Grid->Focused())
        TGridKeyDown::Down(Grid, Key, Shift);
}

} // namespace wwrichgridkeys
