// dataaware/base/wwbuttoneffects.h: TwwButtonEffects, the flat and transparent look of a
// control's drop-down or ellipsis button, pushed into the button's own Flat and Transparent.
#pragma once

#include "platform/rtl/object.h"

class TControl;

class TwwButtonEffects : public TPersistent {
public:
    TwwButtonEffects(TControl* AControl, TControl* AButton);

    void Assign(const TPersistent* Source) override;
    void CopyFrom(const TwwButtonEffects* Source);

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);

    TControl* Button() const { return FButton; }
    TControl* Control() const { return FControl; }

protected:
    // After each change; the combo controls refresh their glyph here.
    virtual void EffectsChanged() {}

private:
    void PushToButton(bool WithTransparent);

    bool FTransparent = false;
    bool FFlat = false;
    TControl* FControl;
    TControl* FButton;
};
