#include "dataaware/grid/wwlookupcombobutton.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/edit/wwdbcomb.h"
#include "platform/gfx/canvas.h"

void TwwLookupComboButton::Paint()
{
    TwwDBCustomCombo* C = Combo();
    if (C == nullptr) {
        TwwComboDlgButton::Paint();
        return;
    }
    if (C->PaintingUnderButton())
        return;
    if (wwcommon::IsPaintCopyState(C->ControlState()) && !wwcommon::IsInDesigner(C))
        return;
    NormaliseState();
    const bool Hot = MouseInControl();
    C->SetButtonHot(Hot);
    const bool Focused = C->Focused();
    // A combo a grid made for its cells.
    const bool GridOwned =
        C->Owner() != nullptr && wwcommon::InheritsFromClassName(C->Owner(), "TwwDBGrid");
    const bool Pressed = State() == bsDown || State() == bsExclusive;
    const bool TransparentArrow =
        C->ButtonEffects()->Transparent() && C->ButtonStyle() == cbsDownArrow;
    bool DrawGlyph = true;
    if ((Glyph()->Empty() || Hot || Focused || GridOwned) && !TransparentArrow)
        C->DrawButtonFace(Canvas(), ClientRect(), DrawGlyph, Pressed, false);
    if (DrawGlyph)
        PaintButton();
    if (Hot || !C->ButtonEffects()->Flat() || Focused || GridOwned) {
        TRect R = ClientRect();
        Canvas()->DrawEdge(R, Pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    }
}
