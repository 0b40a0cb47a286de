/*
 * Records a control's parent, bounds and visibility, plus its Flat and Transparent button effects
 * when it has them, so that Restore can put them back. The control and its parent are held through
 * component references tied to Holder. When the parent reference's callback runs, it moves FParent
 * to Holder's owner. Restore does nothing once the control reference is nil, and applies grid
 * styling only when the parent derives from TwwDBGrid outside design time.
 */
#include "dataaware/dialogs/wwcontrolitem.h"

#include "dataaware/base/wwbuttoneffects.h"
#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwcommon_libprops.h"
#include "dataaware/base/wwcommon_props.h"
#include "platform/forms/controls.h"

TwwCustomControlItem::TwwCustomControlItem(TControl* AControl, TComponent* Holder)
    : FControl(Holder), FParent(AControl->Parent()),
      FParentRef(Holder,
                 [this, Holder] {
                     // FParent becomes Holder's owner when that owner is a TWinControl, and nil
                     // otherwise, so Restore then parents the control there.
                     FParent = Holder->Owner() != nullptr
                                   ? dynamic_cast<TWinControl*>(Holder->Owner())
                                   : nullptr;
                 }),
      FLeft(AControl->Left()), FTop(AControl->Top()), FWidth(AControl->Width()),
      FHeight(AControl->Height()), FVisible(AControl->Visible())
{
    FControl = AControl;
    // Handing the parent to FParentRef is what lets its callback follow the parent; FParent alone
    // is a plain pointer.
    FParentRef = FParent;
    // Controls without button effects keep the false defaults, which Restore never applies because
    // it reads effects the same way.
    if (TwwButtonEffects* Effects = wwcommon::ReadButtonEffectsProperty(AControl)) {
        FFlat = Effects->Flat();
        FTransparent = Effects->Transparent();
    }
}

void TwwCustomControlItem::Restore()
{
    if (FControl == nullptr)
        return;
    FControl->SetParent(FParent);
    FControl->SetBounds(FLeft, FTop, FWidth, FHeight);
    FControl->SetVisible(FVisible);
    // Ctl3D, border style and effects are touched only for a non-designing control returned to a
    // TwwDBGrid-derived parent.
    if (FParent == nullptr || !wwcommon::InheritsFromClassName(FParent, "TwwDBGrid") ||
        FControl->ComponentState().Contains(csDesigning))
        return;
    if (auto* Win = dynamic_cast<TWinControl*>(FControl.Get()))
        Win->SetCtl3D(false);
    wwcommon::WriteBorderStyleProperty(FControl, false);
    if (TwwButtonEffects* Effects = wwcommon::ReadButtonEffectsProperty(FControl)) {
        Effects->SetTransparent(FTransparent);
        Effects->SetFlat(FFlat);
    }
}
