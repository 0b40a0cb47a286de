/*
 * Paints and hosts a drop-down edit's button. TwwComboDlgButton lets its combo draw the face, then
 * adds an edge. TBtnWinControl, the small window holding it, handles background erasing and
 * mouse-leave, repainting the parent beneath it when the combo has a transparent frame. The
 * combo's PaintingUnderButton flag links them: RepaintUnderContainer sets it while the parent
 * repaints, and both the button's Paint and the container's erase skip their work during that
 * time. TwwComboButtonEffects passes any change of flat or transparent effects on to the combo's
 * glyph.
 */
#include "dataaware/edit/wwcombodlgbutton.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwframedraw.h"
#include "dataaware/edit/wwdbcomb.h"
#include "platform/ui/input.h"
#include "platform/ui/paint.h"

namespace {

bool InWwDataGrid(const TControl* Control)
{
    return Control->Parent() != nullptr &&
           wwcommon::InheritsFromClassName(Control->Parent(), "TwwCustomDBGrid");
}

bool FlatOrTransparent(const TwwDBCustomCombo* Combo)
{
    return Combo->ButtonEffects()->Flat() || Combo->ButtonEffects()->Transparent();
}

bool HasTransparentFrame(TwwDBCustomCombo* Combo)
{
    return Combo->Frame()->Transparent() && Combo->Frame()->IsEditFrameInEffect();
}

// Invalidates the container's area in the combo's parent and repaints it there now, the
// combo's painting under the button held back meanwhile.
void RepaintUnderContainer(TwwDBCustomCombo* Combo, TWinControl* Container)
{
    TWinControl* Parent = Combo->Parent();
    if (Parent == nullptr || !Parent->HandleAllocated())
        return;
    // The container's origin is mapped through screen coordinates into the parent's client
    // coordinates, so R covers the container's area as the parent sees it.
    const TPoint TopLeft = Parent->ScreenToClient(Container->ClientToScreen(TPoint{0, 0}));
    const TRect R = Bounds(TopLeft.X, TopLeft.Y, Container->Width(), Container->Height());
    InvalidateRect(Parent->Handle(), &R, true);
    Combo->SetPaintingUnderButton(true);
    try {
        Parent->Update();
    } catch (...) {
        // The flag is cleared before rethrowing, so a failed repaint does not leave the combo's
        // painting suppressed.
        Combo->SetPaintingUnderButton(false);
        throw;
    }
    Combo->SetPaintingUnderButton(false);
}

} // namespace

TwwComboDlgButton::TwwComboDlgButton(TComponent* AOwner) : TwwComboButton(AOwner) {}

TwwDBCustomCombo* TwwComboDlgButton::Combo() const
{
    // Only a TBtnWinControl parent supplies a combo; any other parent yields nil, and Paint falls
    // back to the inherited drawing.
    auto* Container = dynamic_cast<TBtnWinControl*>(Parent());
    return Container != nullptr ? Container->Combo() : nullptr;
}

void TwwComboDlgButton::Paint()
{
    TwwDBCustomCombo* C = Combo();
    if (C == nullptr) {
        TwwComboButton::Paint();
        return;
    }
    // The parent is repainting beneath the button; drawing now would cover what shows through.
    if (C->PaintingUnderButton())
        return;
    // While being copied (paint-copy state) outside the designer, the button draws nothing.
    if (wwcommon::IsPaintCopyState(C->ControlState()) && !wwcommon::IsInDesigner(C))
        return;
    NormaliseState();
    const bool Hot = MouseInControl();
    // The combo records whether the mouse is over the button.
    C->SetButtonHot(Hot);
    const bool Focused = C->Focused();
    const bool GridLook = HasGridLook(C);
    const bool Pressed = State() == bsDown || State() == bsExclusive;
    const bool TransparentArrow =
        C->ButtonEffects()->Transparent() && C->ButtonStyle() == cbsDownArrow;
    bool DrawGlyph = true;
    // The combo draws the face when there is no glyph, the button is hot or focused, or the combo
    // sits in a grid, but never for a transparent down-arrow. PaintButton runs only if DrawGlyph
    // is still true after that call.
    if ((Glyph()->Empty() || Hot || Focused || GridLook) && !TransparentArrow)
        C->DrawButtonFace(Canvas(), ClientRect(), DrawGlyph, Pressed, false);
    if (DrawGlyph)
        PaintButton();
    // The edge shows whenever the button is not idle and flat: it is hot, focused, in a grid, or
    // not flat.
    if (Hot || !FlatWhenIdle(C) || Focused || GridLook) {
        TRect R = ClientRect();
        Canvas()->DrawEdge(R, EdgeKind(Pressed), BF_RECT);
    }
}

bool TwwComboDlgButton::HasGridLook(const TwwDBCustomCombo* C) const
{
    return InWwDataGrid(C);
}

bool TwwComboDlgButton::FlatWhenIdle(const TwwDBCustomCombo*) const
{
    return Flat();
}

unsigned TwwComboDlgButton::EdgeKind(bool Pressed) const
{
    return Pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER;
}

const TMessageMap& TBtnWinControl::ClassMessageMap()
{
    // The handler table is sorted at compile time; messages not listed fall through to
    // TWinControl's map.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TBtnWinControl::WMEraseBkgnd>(WM_ERASEBKGND),
        OnMessage<&TBtnWinControl::CMMouseLeave>(CM_MOUSELEAVE),
    });
    static constexpr TMessageMap Map{Handlers, &TWinControl::ClassMessageMap};
    return Map;
}

TBtnWinControl::TBtnWinControl(TComponent* AOwner) : TWinControl(AOwner) {}

void TBtnWinControl::WMEraseBkgnd(TMessage& Message)
{
    if (FCombo == nullptr) {
        Inherited(Message);
        return;
    }
    if (FCombo->PaintingUnderButton()) {
        // A result of 1 reports the background as erased, so nothing is painted over the parent's
        // repaint in progress.
        Message.Result = 1;
        return;
    }
    const bool Copy = wwcommon::IsPaintCopyState(FCombo->ControlState());
    const bool TransparentFrame = HasTransparentFrame(FCombo);
    // Only a copying combo or a transparent frame changes erasing; every other case erases as
    // usual.
    if (!Copy && !TransparentFrame) {
        Inherited(Message);
        return;
    }
    // Under a transparent frame the parent shows through the pressed button.
    if (TransparentFrame && !Copy && FlatOrTransparent(FCombo) && GetKeyState(VK_LBUTTON) < 0 &&
        FCombo->Button()->Dragging())
        RepaintUnderContainer(FCombo, this);
    // The erase is reported done without painting, so the parent's pixels stay visible behind the
    // button.
    Message.Result = 1;
}

void TBtnWinControl::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    if (FCombo == nullptr)
        return;
    // Leaving a flat, unfocused combo with a transparent frame repaints what lies beneath it:
    // through the transparent parents when a parent has that style, else the container's area in
    // the parent.
    if (FCombo->ButtonEffects()->Flat() && !FCombo->Focused() && HasTransparentFrame(FCombo)) {
        if (ParentHasTransparentStyle(FCombo))
            InvalidateUnderTransparentParents(this, true);
        else
            RepaintUnderContainer(FCombo, this);
    }
    // Invalidated in every case with a combo, so the hot look is dropped.
    Invalidate();
}

TwwComboButtonEffects::TwwComboButtonEffects(TwwDBCustomCombo* ACombo, TControl* AButton)
    : TwwButtonEffects(ACombo, AButton), FCombo(ACombo)
{
}

void TwwComboButtonEffects::EffectsChanged()
{
    // Without a combo there is no glyph to refresh.
    if (FCombo != nullptr)
        FCombo->RefreshButtonGlyph();
}
