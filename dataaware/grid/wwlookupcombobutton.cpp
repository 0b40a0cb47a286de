/*
 * Supplies the lookup combo button's own looks: grid looks when the combo's owner inherits from
 * TwwDBGrid, flatness from the combo's button effects, and a sunken edge while pressed, otherwise
 * raised.
 */
#include "dataaware/grid/wwlookupcombobutton.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/edit/wwdbcomb.h"
#include "platform/gfx/canvas.h"

bool TwwLookupComboButton::HasGridLook(const TwwDBCustomCombo* C) const
{
    // A combo a grid made for its cells.
    return C->Owner() != nullptr && wwcommon::InheritsFromClassName(C->Owner(), "TwwDBGrid");
}

bool TwwLookupComboButton::FlatWhenIdle(const TwwDBCustomCombo* C) const
{
    return C->ButtonEffects()->Flat();
}

unsigned TwwLookupComboButton::EdgeKind(bool Pressed) const
{
    return Pressed ? EDGE_SUNKEN : EDGE_RAISED;
}
