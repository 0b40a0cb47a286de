// dataaware/base/wwrichgridkeys.h: the keys a rich edit inside a grid leaves to the grid, and
// how the grid is handed one.
#pragma once

#include "platform/forms/controltypes.h"
#include "platform/ui/wintypes.h"

class TCustomGrid;

namespace wwrichgridkeys {

// Escape when nothing was modified; Page Up, Page Down, Up and Down unless the control wants
// navigation keys or Alt is held; Home and End with Ctrl.
bool GoesToGrid(Word Key, TShiftState Shift, bool Modified, bool WantNavigationKeys);

// The grid takes the focus and, when it has it, the key through its own key handling.
void HandToGrid(TCustomGrid* Grid, Word Key, TShiftState Shift);

} // namespace wwrichgridkeys
