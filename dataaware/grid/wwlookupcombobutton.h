// dataaware/grid/wwlookupcombobutton.h: TwwLookupComboButton, a lookup combo's drop-down button:
// the combo draws its face (arrow or ellipsis) when it has no glyph, has the mouse or the focus,
// or sits in a data-aware grid, and a raised or sunken edge surrounds it unless it is flat and
// idle.
#pragma once

#include "dataaware/edit/wwcombodlgbutton.h"

class TwwLookupComboButton : public TwwComboDlgButton {
public:
    explicit TwwLookupComboButton(TComponent* AOwner) : TwwComboDlgButton(AOwner) {}

protected:
    void Paint() override;
};
