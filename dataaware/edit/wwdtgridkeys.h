// dataaware/edit/wwdtgridkeys.h: which keys a date-time picker inside a grid hands to the grid,
// and where a key goes before shortcuts and dialog keys see it, apart from any window.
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

// A key on its way to the picker, before shortcuts and dialog keys take it.
struct TwwDTWindowKeyIn {
    Word Key = 0;
    bool RequiredField = false;
    bool DroppedDown = false;
    bool InGrid = false;
    bool GridTabs = false; // the grid moves between its cells with Tab
    bool MultiLine = false;
    bool Modified = false;
};

enum class TwwDTWindowKeyAction {
    Pass,          // shortcuts and dialog keys may take it
    ToKeyHandler,  // straight to the picker's own keys
    ToGrid,        // the grid takes the focus and the key
    OfferToParent, // the parent window may take it; else it passes
};

struct TwwDTWindowKeyOut {
    bool CloseUp = false; // the calendar closes, keeping its date, first
    TwwDTWindowKeyAction Action = TwwDTWindowKeyAction::Pass;
};

TwwDTWindowKeyOut PickerWindowKey(const TwwDTWindowKeyIn& In);
