// dataaware/edit/wwcombodlgbutton.h: the parts of a drop-down edit's button: the button itself
// (TwwComboDlgButton, a TwwComboButton whose face the combo may draw), the small window it
// lives in inside the edit (TBtnWinControl), and the flat and transparent effects that refresh
// the combo's glyph (TwwComboButtonEffects).
#pragma once

#include "dataaware/base/wwbuttoneffects.h"
#include "dataaware/edit/wwcombobutton.h"
#include "platform/forms/wincontrol.h"

class TwwDBCustomCombo;

class TwwComboDlgButton : public TwwComboButton {
public:
    explicit TwwComboDlgButton(TComponent* AOwner);

    // The combo of the container the button lives in; nil outside one.
    TwwDBCustomCombo* Combo() const;

protected:
    // The face (drawn by the combo, or the glyph) and the edge, as the looks below decide.
    void Paint() override;
    // Where the combos differ: the combo's place that always shows the face and the edge (a
    // data-aware grid), the flat look while idle, and the edge drawn.
    virtual bool HasGridLook(const TwwDBCustomCombo* C) const;
    virtual bool FlatWhenIdle(const TwwDBCustomCombo* C) const;
    virtual unsigned EdgeKind(bool Pressed) const;
};

class TBtnWinControl : public TWinControl {
public:
    explicit TBtnWinControl(TComponent* AOwner);

    TwwDBCustomCombo* Combo() const { return FCombo; }
    void SetCombo(TwwDBCustomCombo* Value) { FCombo = Value; }

protected:
    void WMEraseBkgnd(TMessage& Message);
    void CMMouseLeave(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    TwwDBCustomCombo* FCombo = nullptr;
};

class TwwComboButtonEffects : public TwwButtonEffects {
public:
    TwwComboButtonEffects(TwwDBCustomCombo* ACombo, TControl* AButton);

protected:
    void EffectsChanged() override;

private:
    TwwDBCustomCombo* FCombo;
};
