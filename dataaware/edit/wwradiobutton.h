// dataaware/edit/wwradiobutton.h: TwwCustomRadioButton, the library's owner-drawn radio button:
// transparent or framed by the library's edit frame, its mark and an extra glyph from image
// lists, wrapped text at adjustable indents, mouse enter and leave, painted as a grid's cell too;
// TwwRadioButton publishes it.
#pragma once

#include "dataaware/base/wwframe.h"
#include "dataaware/edit/wwbuttonindents.h"
#include "dataaware/edit/wwownerdrawbutton.h"
#include "platform/gfx/imagelist.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/ui/ownerdraw.h"

#include <memory>
#include <string>

class TwwCustomRadioButton : public TRadioButton {
public:
    explicit TwwCustomRadioButton(TComponent* AOwner);
    ~TwwCustomRadioButton() override;

    TwwEditFrame* Frame() const { return FFrame.get(); }
    void SetFrame(const TwwEditFrame* Value) { FFrame->Assign(Value); }
    TwwWinButtonIndents* Indents() const { return FIndents.get(); }
    void SetIndents(const TwwWinButtonIndents* Value) { FIndents->Assign(Value); }
    // Stays transparent while focused too.
    bool AlwaysTransparent() const { return FAlwaysTransparent; }
    void SetAlwaysTransparent(bool Value);
    // Stored for whoever binds the button to a value; the button itself does not read them.
    const std::string& ValueChecked() const { return FValueChecked; }
    void SetValueChecked(const std::string& Value) { FValueChecked = Value; }
    const std::string& ValueUnchecked() const { return FValueUnchecked; }
    void SetValueUnchecked(const std::string& Value) { FValueUnchecked = Value; }
    bool ShowFocusRect() const { return FShowFocusRect; }
    void SetShowFocusRect(bool Value);
    // Image 0 unchecked, image 1 checked, in place of the drawn mark.
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    // One picture before the text, chosen by GlyphIndex.
    TCustomImageList* GlyphImages() const { return FGlyphImages; }
    void SetGlyphImages(TCustomImageList* Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

    // Inside a library radio group the checked button is not a tab stop either.
    void SetChecked(bool Value) override;

    // The frame is transparent and in effect.
    bool TransparentInEffect() const;

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    virtual void DrawItem(const TDrawItemStruct& Item);
    virtual bool ShowText();
    // clNone: the usual colours.
    virtual TColor TextColorOverride();
    virtual TColor BackgroundColorOverride();
    virtual int GlyphIndex();
    virtual bool IsCheckedForPaint();
    virtual void PaintButton();
    virtual void GetRadioRect(TRect& R);
    virtual void GetTextRect(TRect& R);
    virtual void GetGlyphRect(TRect& R);
    virtual TCanvas* GetCanvas();
    virtual void DoMouseEnter();
    virtual void DoMouseLeave();

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void KeyUp(Word& Key, TShiftState Shift) override;

    // The button's parent is a cell of a grid (the parent's parent is a TCustomGrid).
    bool SitsInGrid() const;
    // Bits: 1 the frame's border only, 2 the text, 4 the mark; in the grandparent window.
    void InvalidateParts(int Flags);
    // The bounds invalidated in the parent window.
    void InvalidateInParent(bool Erase);

    void CNDrawItem(TMessage& Message);
    void WMPaint(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void BMSetCheck(TMessage& Message);
    void WMKillFocus(TMessage& Message);
    void WMSetFocus(TMessage& Message);
    void CMTextChanged(TMessage& Message);
    void WMLButtonDown(TMessage& Message);
    void CNKeyDown(TMessage& Message);
    void CMMouseEnter(TMessage& Message);
    void CMMouseLeave(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    bool Pushed(const TRect& Mark);
    TColor TextColor();
    TRect TextCalcRect(TRect R);
    void PaintBackground();
    void PaintMark(const TRect& Mark);
    void PaintText(const TRect& Text);

    std::unique_ptr<TwwEditFrame> FFrame;
    std::unique_ptr<TwwWinButtonIndents> FIndents;
    TwwOwnerDrawButton FOwnerDraw{*this, *FFrame};
    TComponentRef<TCustomImageList> FImages{this};
    TComponentRef<TCustomImageList> FGlyphImages{this};
    bool FAlwaysTransparent = false;
    std::string FValueChecked = "True";
    std::string FValueUnchecked = "False";
    bool FShowFocusRect = true;
    bool FWordWrap = false;
    bool FSpacePressed = false;
};

class TwwRadioButton : public TwwCustomRadioButton {
public:
    explicit TwwRadioButton(TComponent* AOwner);
};

// Makes the published classes known to the stream; idempotent.
void RegisterWwRadioButton();
