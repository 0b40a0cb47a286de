// dataaware/edit/wwcombokeys.h: what a key does to a drop-down edit before the edit sees it.
#pragma once

#include "platform/ui/wintypes.h"

enum class TwwComboKeyAction {
    None,
    Toggle,      // F4, Alt+Up, Alt+Down: close accepting when open, else open
    CloseAccept, // Enter while open
    CloseCancel, // Escape while open
};

// The key is cleared whenever the action is not None.
TwwComboKeyAction ComboKeyAction(unsigned Key, bool Alt, bool DroppedDown);
