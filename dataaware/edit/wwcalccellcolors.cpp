// dataaware/edit/wwcalccellcolors.cpp: the grid's colour hook found by name.
#include "dataaware/edit/wwcalccellcolors.h"

#include "dataaware/base/wwcommon_props.h"
#include "platform/forms/wincontrol.h"

// The handler is read from the grid on each call, so a handler assigned or cleared after the
// hosted controls were made is still followed.
void CallGridCalcCellColors(TWinControl* Grid, TField* Field, bool Highlight, TFont* AFont,
                            TBrush* ABrush)
{
    if (Grid == nullptr)
        return;
    TMethod Handler;
    wwcommon::ReadOnCalcCellColorsHandler(Grid, Handler);
    // An empty handler makes no call, and the draw state passed is always empty.
    if (const auto* Event = Handler.As<TCalcCellColorsEvent>(); Event != nullptr && *Event)
        (*Event)(Grid, Field, TGridDrawState{}, Highlight, AFont, ABrush);
}
