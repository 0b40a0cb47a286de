// dataaware/base/wwgridkeys.h: a key handed from a control inside a grid (an edit, a rich edit)
// to the grid's own key handling, which the grid keeps protected.
#pragma once

#include "platform/forms/controltypes.h"
#include "platform/ui/wintypes.h"

class TCustomGrid;

namespace wwgridkeys {

void GridKeyDown(TCustomGrid* Grid, Word& Key, TShiftState Shift);
void GridKeyPress(TCustomGrid* Grid, char& Key);
// The key to the grid when the grid has the focus (the caller gave it the focus first); a grid
// that could not take the focus gets nothing.
void KeyDownWhenFocused(TCustomGrid* Grid, Word Key, TShiftState Shift);

} // namespace wwgridkeys
