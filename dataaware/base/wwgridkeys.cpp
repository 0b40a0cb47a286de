// dataaware/base/wwgridkeys.cpp: keys into a grid's own key handling.
#include "dataaware/base/wwgridkeys.h"

#include "platform/stdctrls/grids.h"

namespace wwgridkeys {

namespace {

// The grid's key handling is protected: reached through member pointers taken in a class
// derived from it.
struct TGridKeyAccess : TCustomGrid {
    static void Down(TCustomGrid* Grid, Word& Key, TShiftState Shift)
    {
        (Grid->*(&TGridKeyAccess::KeyDown))(Key, Shift);
    }
    static void Press(TCustomGrid* Grid, char& Key) { (Grid->*(&TGridKeyAccess::KeyPress))(Key); }
};

} // namespace

void GridKeyDown(TCustomGrid* Grid, Word& Key, TShiftState Shift)
{
    TGridKeyAccess::Down(Grid, Key, Shift);
}

void GridKeyPress(TCustomGrid* Grid, char& Key)
{
    TGridKeyAccess::Press(Grid, Key);
}

void KeyDownWhenFocused(TCustomGrid* Grid, Word Key, TShiftState Shift)
{
    if (Grid->Focused())
        GridKeyDown(Grid, Key, Shift);
}

} // namespace wwgridkeys
