// dataaware/edit/wwdbcomb.h: TwwDBCustomCombo, the data-aware edit turned drop-down edit: a
// button at its right edge (ellipsis, down arrow or a glyph of its own), F4, Alt+arrows and
// clicks that open and close, and the DropDown and CloseUp that descendants fill with a real
// drop-down. The button's parts are in wwcombodlgbutton.h, the placement of button and text
// in wwcombogeometry.h, the keys in wwcombokeys.h.
#pragma once

#include "dataaware/edit/wwcombodlgbutton.h"
#include "dataaware/edit/wwdbedit.h"

#include <functional>
#include <memory>

enum TwwComboButtonStyle { cbsEllipsis, cbsDownArrow, cbsCustom };

class TwwDBCustomCombo : public TwwDBCustomEdit {
public:
    explicit TwwDBCustomCombo(TComponent* AOwner);
    ~TwwDBCustomCombo() override;

    TwwComboButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TwwComboButtonStyle Value);
    TBitmap* ButtonGlyph() const;
    void SetButtonGlyph(const TBitmap* Value);
    // 0: the default, the larger of the scroll-bar width and 15.
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int Value);
    // A multi-line window, so that the text keeps off the button.
    bool LimitEditRect() const { return FLimitEditRect; }
    void SetLimitEditRect(bool Value);
    TwwComboButtonEffects* ButtonEffects() const { return FButtonEffects.get(); }
    void SetButtonEffects(const TwwComboButtonEffects* Value);
    TwwComboDlgButton* Button() const { return FButton; }
    TBtnWinControl* ButtonContainer() const { return FBtnParent; }
    void SetShowButton(bool Value) override;
    bool GetShowButton() const override;

    // True: a bound control puts its dataset in edit mode before dropping down.
    bool BeginEditOnDrop() const { return FBeginEditOnDrop; }
    void SetBeginEditOnDrop(bool Value) { FBeginEditOnDrop = Value; }
    // The button's mouse-inside state when it last painted.
    bool ButtonHot() const { return FButtonHot; }
    void SetButtonHot(bool Value) { FButtonHot = Value; }
    // Raised while the area under a transparent button is repainted.
    bool PaintingUnderButton() const { return FPaintingUnderButton; }
    void SetPaintingUnderButton(bool Value) { FPaintingUnderButton = Value; }

    // The glyph for the style: the arrow bitmap for a flat or transparent down arrow.
    void RefreshButtonGlyph();
    // Places the button's container at the right edge, then the edit rectangle.
    void PositionButton();

    // Slots, after the edit's.
    virtual bool IsButtonGlyphStored() const { return FButtonStyle == cbsCustom; }
    // Draws the face for the style; DrawGlyph False when it did (cbsCustom leaves it alone).
    virtual void DrawButtonFace(TCanvas* ACanvas, const TRect& ARect, bool& DrawGlyph,
                                bool ButtonDown, bool PaintCopy);
    virtual bool AllowsEditMouse() const { return FListOnlyStyle != 1; }
    virtual void CloseUp(bool Accept);
    virtual void DropDown();

    bool AllowsTyping() const override;
    bool IsDroppedDown() const override { return FDroppedDown; }
    void GetEditRect(TRect& Result) override;
    void UpdateEditRect() override;
    // The button's window is a part of the combo, never streamed as a child.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

    // Fired by DropDown while dropped down.
    TNotifyEvent OnDropDown;

protected:
    // A descendant that has a button class of its own makes its button here.
    using TButtonMaker = std::function<TwwComboDlgButton*(TComponent* AOwner)>;
    TwwDBCustomCombo(TComponent* AOwner, const TButtonMaker& MakeButton);

    void SetDroppedDown(bool Value) { FDroppedDown = Value; }
    // 1: the edit area takes no typing.
    int ListOnlyStyle() const { return FListOnlyStyle; }
    void SetListOnlyStyle(int Value) { FListOnlyStyle = Value; }
    // The button was clicked: close when open, else focus and open.
    virtual void ButtonClick();

    void Loaded() override;
    void CreateParams(TCreateParams& Params) override;
    // A combo sized before its window existed had no WM_SIZE to place its button by.
    void CreateWnd() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;

    void WMPaint(TMessage& Message);
    void WMSize(TMessage& Message);
    void WMSetFocus(TMessage& Message);
    void WMLButtonDown(TMessage& Message);
    void WMLButtonDblClk(TMessage& Message);
    void WMLButtonUp(TMessage& Message);
    void CMEnter(TMessage& Message);
    void CMExit(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    void ButtonMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ButtonMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    // The area under a flat or transparent button, repainted in the parent window.
    void RepaintUnderButton();
    void ToggleDropDown();
    // A press in a list-only edit area toggles the drop-down; false: the edit's own handling.
    bool EditMouseDown(TMessage& Message);
    bool InWwDataGrid() const;

    TwwComboButtonStyle FButtonStyle = cbsEllipsis;
    TBtnWinControl* FBtnParent = nullptr;
    TwwComboDlgButton* FButton = nullptr;
    std::unique_ptr<TwwComboButtonEffects> FButtonEffects;
    int FButtonWidth = 0;
    bool FLimitEditRect = false;
    bool FDroppedDown = false;
    bool FButtonHot = false;
    bool FBeginEditOnDrop = true;
    int FListOnlyStyle = 0;
    bool FPaintingUnderButton = false;
};
