// dataaware/edit/wwcombobutton.h: TwwComboButton, the push button without a window that the
// drop-down edits place at their right edge: a glyph of up to four state pictures from the
// shared image lists, an optional caption, flat or 3-D, latching down in a group.
#pragma once

#include "dataaware/edit/wwcombobuttonglyph.h"
#include "platform/forms/actnlist.h"
#include "platform/forms/controls.h"
#include "platform/stdctrls/buttonlatch.h"

#include <memory>

// Sent to the parent's controls when a button of a group goes down: WParam the group index,
// LParam the button.
constexpr UINT CM_WWBUTTONPRESSED = 0xB018;

class TwwComboButton : public TGraphicControl {
public:
    explicit TwwComboButton(TComponent* AOwner);
    ~TwwComboButton() override;

    bool AllowAllUp() const { return FLatch.AllowAllUp(); }
    void SetAllowAllUp(bool Value);
    int GroupIndex() const { return FLatch.GroupIndex(); }
    void SetGroupIndex(int Value);
    bool Down() const { return FLatch.Down(); }
    // Only in a group; a latched button without AllowAllUp is not raised by False.
    void SetDown(bool Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    TBitmap* Glyph() const { return FGlyph->Glyph(); }
    void SetGlyph(const TBitmap* Value);
    TNumGlyphs NumGlyphs() const { return FGlyph->NumGlyphs(); }
    void SetNumGlyphs(TNumGlyphs Value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    int Margin() const { return FMargin; }
    // From -1 up.
    void SetMargin(int Value);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);

    TButtonState State() const { return FLatch.State(); }
    bool MouseInControl() const { return FMouseInControl; }
    bool Dragging() const { return FLatch.Dragging(); }
    TwwComboButtonGlyph* ButtonGlyph() const { return FGlyph.get(); }

    void Click() override;

protected:
    // A custom action's group index comes over (while this has none, or the action was just
    // assigned), and its image becomes the glyph while the button has none.
    void ActionChange(TObject* Sender, bool CheckDefaults) override;
    std::unique_ptr<TControlActionLink> CreateActionLink() override;
    void SetState(TButtonState Value) { FLatch.SetState(Value); }
    // Glyph and caption in the face; the caption's rectangle.
    TRect DrawGlyphAndCaption(TCanvas* Canvas, const TRect& Client);
    // The plain button painting (frame, glyph, caption), without the state's normalising.
    void PaintButton();
    // Disabled buttons are in the disabled state; enabled ones leave it.
    void NormaliseState();
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // Mouse enter or leave for a flat button, by the control under the cursor.
    void UpdateTracking();
    void UpdateExclusive();
    // The group's button LParam went down: this one goes up (its action unchecked).
    virtual void GroupButtonPressed(TwwComboButton* Sender);

    // Double-clicks count only while the button is down.
    void WMLButtonDblClk(TMessage& Message);
    void CMButtonPressed(TMessage& Message);
    void CMDialogChar(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMTextChanged(TMessage& Message);
    void CMSysColorChange(TMessage& Message);
    void CMMouseEnter(TMessage& Message);
    void CMMouseLeave(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    bool Inside(int X, int Y) const { return InsideButton(X, Y, ClientWidth(), ClientHeight()); }
    bool RightToLeft() const;

    std::unique_ptr<TwwComboButtonGlyph> FGlyph;
    TButtonLatch FLatch;
    TButtonLayout FLayout = blGlyphLeft;
    int FSpacing = 4;
    int FMargin = -1;
    bool FTransparent = true;
    bool FFlat = false;
    bool FMouseInControl = false;
};

// The action of a TwwComboButton: its Checked state follows Down in a group that allows all up.
class TwwComboButtonActionLink : public TControlActionLink {
public:
    explicit TwwComboButtonActionLink(TwwComboButton* AClient);

    bool IsCheckedLinked() const override;
    void SetChecked(bool Value) override;

private:
    TwwComboButton* Button() const;
};
