// dataaware/grid/wwlookupdropdown.h: TwwLookupDropDown, a lookup combo's drop-down: the grid
// of the lookup table made ready (columns, colours, the bound record found), sized to its rows
// (fewer when the table has fewer records), placed under or over the combo (wwlookupplace.h),
// moved by the combo's navigation keys, and closed by a click elsewhere through the one thread
// mouse hook all lookup combos share. TwwLookupDropGrid is the grid it shows: a top-level tool
// window that leaves the focus with the combo.
#pragma once

#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/rtl/types.h"

class TwwDBCustomLookupCombo;

class TwwLookupDropGrid : public TwwCustomDBGrid {
public:
    TwwLookupDropGrid(TComponent* AOwner, TwwDBCustomLookupCombo* ACombo);

    using TCustomGrid::ColCount;
    using TCustomGrid::ColWidths;
    using TCustomGrid::DefaultRowHeight;
    using TCustomGrid::GridLineWidth;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WMMouseActivate(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    TwwDBCustomLookupCombo* FCombo;
};

class TwwLookupDropDown {
public:
    explicit TwwLookupDropDown(TwwDBCustomLookupCombo& Combo) : FCombo(Combo) {}
    ~TwwLookupDropDown();
    TwwLookupDropDown(const TwwLookupDropDown&) = delete;
    TwwLookupDropDown& operator=(const TwwLookupDropDown&) = delete;

    void DropDown();
    bool IsOpen() const { return FOpen; }
    // Hides the list window.
    void Hide();
    // After a close: the hook removed and the application's hints back.
    void Finish();
    // A navigation key of the edit moves in the open list and takes its record.
    void ListKey(Word Key);
    // The columns' widths from the first ColCount - Skip columns, with the thumb's.
    int RequiredWidth(int Skip);
    // The list's height for Rows rows with the list options' titles and lines.
    int ListHeight(int Rows) const;
    // Places the open list on the screen for Rows rows.
    void Place(int Rows, int Height);

private:
    void RecordChosen();

    TwwDBCustomLookupCombo& FCombo;
    bool FOpen = false;
    bool FHooked = false;
    bool FShowHintSaved = false;
};

// Whether the shared mouse hook is installed (one for all lookup combos).
bool LookupComboMouseHookInstalled();
