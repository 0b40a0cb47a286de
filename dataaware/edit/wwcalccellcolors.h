// dataaware/edit/wwcalccellcolors.h: the data-aware grid's colour hook for a cell, which the
// controls it hosts call too so that their cell looks like the grid's.
#pragma once

#include "platform/rtl/events.h"
#include "platform/stdctrls/grids.h"

#include <functional>

class TBrush;
class TField;
class TFont;

using TCalcCellColorsEvent =
    std::function<void(TObject* Sender, TField* Field, TGridDrawState State, bool Highlight,
                       TFont* AFont, TBrush* ABrush)>;

// Calls the OnCalcCellColors handler the control's grid publishes, when it has one.
void CallGridCalcCellColors(TWinControl* Grid, TField* Field, bool Highlight, TFont* AFont,
                            TBrush* ABrush);
