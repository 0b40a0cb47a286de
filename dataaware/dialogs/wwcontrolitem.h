// dataaware/dialogs/wwcontrolitem.h: TwwCustomControlItem, a control a record view borrows from
// its owner form: where it was (bounds, parent, visibility, button effects) so that it goes
// back there when the view closes.
#pragma once

#include "platform/rtl/component.h"

class TControl;
class TWinControl;

class TwwCustomControlItem : public TObject {
public:
    // Records Control as it is now, for Holder (whose owner takes the control back when its
    // former parent is freed meanwhile).
    TwwCustomControlItem(TControl* AControl, TComponent* Holder);

    // Nil once the control was freed.
    TControl* Control() const { return FControl; }
    TWinControl* Parent() const { return FParent; }
    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Visible() const { return FVisible; }
    bool Flat() const { return FFlat; }
    bool Transparent() const { return FTransparent; }

    // Puts the control back: parent, bounds and visibility; back in a grid (outside design
    // time) it also loses its 3-D look and border and gets its button effects back.
    void Restore();

private:
    TComponentRef<TControl> FControl;
    TWinControl* FParent;
    TComponentRef<TWinControl> FParentRef;
    int FLeft;
    int FTop;
    int FWidth;
    int FHeight;
    bool FVisible;
    bool FFlat = false;
    bool FTransparent = false;
};
