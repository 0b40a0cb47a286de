// dataaware/edit/wwdtgridkeys.h: which keys a date-time picker inside a grid hands to the grid,
// apart from any window.
#pragma once

#include "platform/forms/controltypes.h"
#include "platform/ui/wintypes.h"

struct TwwDTGridKeyIn {
    Word Key = 0;
    TShiftState Shift;
    bool Modified = false;
    bool DroppedDown = false;
    bool AlwaysShowEditor = false; // the grid shows its editor always
    bool Editable = true;
    bool InInspector = false; // the library's data inspector takes Left and Right at the ends
    int SelStart = 0;
    int SelLength = 0;
    int TextLength = 0;
};

// Whether the key goes to the hosting grid.
bool PickerHandsKeyToGrid(const TwwDTGridKeyIn& In);
