// dataaware/grid/wwlookupkeys.h: TwwLookupKeys, the keys of a lookup combo: what opens, moves
// and closes the list, which keys start the delayed search and which search at once, what
// Backspace and Delete clear, Enter taking the list's record and Escape restoring the text and
// value the control had on entry, and the keys a hosting grid takes over.
#pragma once

#include "platform/forms/controltypes.h"
#include "platform/rtl/sets.h"
#include "platform/rtl/types.h"

class TwwDBCustomLookupCombo;

class TwwLookupKeys {
public:
    explicit TwwLookupKeys(TwwDBCustomLookupCombo& Combo) : FCombo(Combo) {}

    void KeyDown(Word& Key, TShiftState Shift);
    void KeyPress(char& Key);
    void KeyUp(Word& Key, TShiftState Shift);
    // Escape before the window sees it: a modified text gets the entry's text and value back.
    // True when handled.
    bool CancelKey();

private:
    // Keys a hosting grid takes while the list is closed; true when the key went there.
    bool ForwardToGrid(Word& Key, TShiftState Shift);
    void RestartTimer();
    void EscapeKey();

    TwwDBCustomLookupCombo& FCombo;
};
