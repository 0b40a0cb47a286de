// dataaware/grid/wwlookupdropdown.h: TwwLookupDropDown, a lookup combo's drop-down: its list
// (the combo's TwwPopupGrid) made ready (columns, colours, the bound record found), sized to its
// rows (fewer when the table has fewer records), placed under or over the combo
// (wwlookupplace.h), moved by the combo's navigation keys, and closed by a click elsewhere
// through the one thread mouse hook all lookup combos share.
#pragma once

#include "platform/forms/controltypes.h"
#include "platform/rtl/sets.h"
#include "platform/rtl/types.h"

class TControl;
class TwwDBCustomLookupCombo;

class TwwLookupDropDown {
public:
    explicit TwwLookupDropDown(TwwDBCustomLookupCombo& Combo) : FCombo(Combo) {}
    ~TwwLookupDropDown();
    TwwLookupDropDown(const TwwLookupDropDown&) = delete;
    TwwLookupDropDown& operator=(const TwwLookupDropDown&) = delete;

    void DropDown();
    // Hides the list.
    void Hide();
    // After a close: the hook removed and the application's hints back.
    void Finish();
    // A navigation key of the edit moves in the open list, which takes its record.
    void ListKey(Word Key, TShiftState Shift = TShiftState{});
    // The columns' widths from the first ColCount - Skip columns, with the thumb's.
    int RequiredWidth(int Skip);
    // A left press held on the combo or its button (From, which has the mouse) that moves into
    // the open list becomes a press there: the list then follows the pointer and takes the
    // record it is released over.
    void HandOverPress(TControl* From, TShiftState Shift, int X, int Y);
    // The list's height for Rows rows with the list options' titles and lines.
    int ListHeight(int Rows) const;
    // Places the open list on the screen for Rows rows.
    void Place(int Rows, int Height);

private:
    TwwDBCustomLookupCombo& FCombo;
    bool FHooked = false;
    bool FShowHintSaved = false;
};

// Whether the shared mouse hook is installed (one for all lookup combos).
bool LookupComboMouseHookInstalled();
