// dataaware/grid/wwlookupcombobutton.h: TwwLookupComboButton, a lookup combo's drop-down button:
// painted as the edits' combo button (wwcombodlgbutton.h), with the looks of its own: the face
// and a raised or sunken edge always shown when a data-aware grid made the combo, and flat
// while idle as the combo's button effects say.
#pragma once

#include "dataaware/edit/wwcombodlgbutton.h"

class TwwLookupComboButton : public TwwComboDlgButton {
public:
    explicit TwwLookupComboButton(TComponent* AOwner) : TwwComboDlgButton(AOwner) {}

protected:
    bool HasGridLook(const TwwDBCustomCombo* C) const override;
    bool FlatWhenIdle(const TwwDBCustomCombo* C) const override;
    unsigned EdgeKind(bool Pressed) const override;
};
