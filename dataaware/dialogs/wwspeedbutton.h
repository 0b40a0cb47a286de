// dataaware/dialogs/wwspeedbutton.h: TwwSpeedButton, a windowless push button that draws an image
// of an image list (with images for the disabled, pressed and hot states), an optional caption
// (embossed when disabled), and a flat or three-dimensional face.
#pragma once

#include "dataaware/dialogs/wwdisabledtextcolors.h"
#include "dataaware/dialogs/wwspeedbuttonlayout.h"
#include "platform/forms/controls.h"
#include "platform/gfx/imagelist.h"

#include <memory>

class TwwSpeedButton : public TGraphicControl {
public:
    explicit TwwSpeedButton(TComponent* AOwner);
    ~TwwSpeedButton() override;

    // The first image of the button in its image list; -1: none.
    virtual int ImageIndex() const;
    virtual void SetImageIndex(int Value);
    // -1: image and caption centred; otherwise placed this far from the top-left corner.
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    // Images per button: 1 normal, 2 and disabled, 3 and pressed, 4 and hot.
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int Value);
    bool ShowText() const { return FShowText; }
    void SetShowText(bool Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    // Not opaque: the parent shows where the button draws nothing.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    TwwDisabledTextColors* DisabledTextColors() const { return FDisabledTextColors.get(); }
    void SetDisabledTextColors(const TwwDisabledTextColors* Value);

    // False: the three-dimensional face.
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);

    // What the next paint draws, from the button's state now.
    TwwSpeedButtonLayout Layout();
    // The left button went down on the button and the mouse is still over it.
    bool Pressed() const { return FMouseHeld && FMouseInside; }
    bool Hot() const { return FHot; }

    void Click() override;
    // Without double clicks: the second press of a double click is a press again.
    void WndProc(TMessage& Message) override;

protected:
    void ActionChange(TObject* Sender, bool CheckDefaults) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // The left button is held down since it went down on the button.
    bool MouseHeld() const { return FMouseHeld; }
    bool MouseInside() const { return FMouseInside; }
    // The mouse, held down, went off the button or came back onto it.
    virtual void HeldMouseCrossed(bool Inside) { (void)Inside; }

    void CMMouseEnter(TMessage& Message);
    void CMMouseLeave(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    int FImageIndex = -1;
    int FMargin = -1;
    int FNumGlyphs = 1;
    bool FShowText = false;
    int FSpacing = 4;
    bool FTransparent = false;
    bool FFlat = false;
    bool FHot = false;
    bool FMouseHeld = false;
    bool FMouseInside = false;
    std::unique_ptr<TwwDisabledTextColors> FDisabledTextColors;
    TComponentRef<TCustomImageList> FImages{this, [this] { SetImages(nullptr); }};
};

// Publishes TwwSpeedButton (its constructor calls it).
void PublishWwSpeedButton();
