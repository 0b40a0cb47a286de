// dataaware/grid/wwcheckbox.h: TwwCustomCheckBox, the library's owner-drawn check box (edit
// frame, indents, images for its states, transparency, a caption following the state);
// TwwDBCustomCheckBox, its data-aware form mapping field values to the three states through
// value lists; TwwCheckBox, the published one, which the grid and the export also use to turn
// values into states. The value lists and the button's place alone are in wwcheckboxvalues.h;
// the painting is in wwcheckboxpaint.cpp.
#pragma once

#include "dataaware/base/wwframe.h"
#include "dataaware/edit/wwbuttonindents.h"
#include "dataaware/edit/wwownerdrawbutton.h"
#include "dataaware/grid/wwcheckboxvalues.h"
#include "platform/gfx/imagelist.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/ui/ownerdraw.h"

#include <memory>
#include <string>

class TDataSource;
class TField;
class TFieldDataLink;
class TwwController;
class TwwCustomDBGrid;

class TwwCustomCheckBox : public TCustomCheckBox {
public:
    explicit TwwCustomCheckBox(TComponent* AOwner);
    ~TwwCustomCheckBox() override;

    TwwEditFrame* Frame() const { return FFrame.get(); }
    void SetFrame(const TwwEditFrame* Value) { FFrame->Assign(Value); }
    TwwWinButtonIndents* Indents() const { return FIndents.get(); }
    void SetIndents(const TwwWinButtonIndents* Value) { FIndents->Assign(Value); }
    // Image 0 not ticked, 1 ticked, 2 grayed, in place of the drawn box.
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    // ';'-separated entries meaning ticked and not ticked; the first is the one written.
    const std::string& ValueChecked() const { return FValueChecked; }
    void SetValueChecked(const std::string& Value);
    const std::string& ValueUnchecked() const { return FValueUnchecked; }
    void SetValueUnchecked(const std::string& Value);
    // The texts a dynamic caption shows; the values themselves when not set.
    std::string DisplayValueChecked() const;
    void SetDisplayValueChecked(const std::string& Value);
    std::string DisplayValueUnchecked() const;
    void SetDisplayValueUnchecked(const std::string& Value);
    bool IsDisplayValueCheckedStored() const { return !FDisplayValueChecked.empty(); }
    bool IsDisplayValueUncheckedStored() const { return !FDisplayValueUnchecked.empty(); }
    // The caption follows the state.
    bool DynamicCaption() const { return FDynamicCaption; }
    void SetDynamicCaption(bool Value);
    bool ShowFocusRect() const { return FShowFocusRect; }
    void SetShowFocusRect(bool Value);
    bool CenterTextVertically() const { return FCenterTextVertically; }
    void SetCenterTextVertically(bool Value);
    bool ShowText() const { return FShowText; }
    void SetShowText(bool Value);
    // The state of a null field, a blank one and a text in neither list.
    TCheckBoxState NullAndBlankState() const { return FNullAndBlankState; }
    void SetNullAndBlankState(TCheckBoxState Value);
    bool AlwaysTransparent() const { return FAlwaysTransparent; }
    void SetAlwaysTransparent(bool Value);
    // Carried; no themed drawing.
    bool DisableThemes() const { return FDisableThemes; }
    void SetDisableThemes(bool Value) { FDisableThemes = Value; }
    // A push-button frame around the image.
    bool ShowAsButton() const { return FShowAsButton; }
    void SetShowAsButton(bool Value);
    TwwController* Controller() const { return FController; }
    void SetController(TwwController* Value);
    // The user changed the state since the field's value was last shown.
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }

    // Public for the grid, which toggles a cell's box.
    void Toggle() override;

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // New virtual operations, in their order.
    virtual void DrawItem(const TDrawItemStruct& Item);
    virtual std::string GetCaptionText();
    virtual int ExtraButtonIndent() { return 0; }
    virtual bool IsMouseOverButton(bool NearButton);
    virtual bool ShouldFillBackground() { return true; }
    virtual TCheckBoxState GetFieldState() { return State(); }
    virtual void Paint();
    virtual void DataChange() {}
    virtual TCanvas* DrawingCanvas();
    virtual void DoMouseEnter();
    virtual void DoMouseLeave();
    virtual TCustomImageList* GetImages() { return FImages; }
    virtual bool IsButtonHidden() { return false; }
    virtual TField* GetField() { return nullptr; }
    virtual wwcheckbox::TButtonPlacement ButtonPlacement();
    virtual unsigned ExtraTextFormat() { return 0; }
    virtual TRect GetButtonRect();

    // The grid the box stands in (its parent), or nil.
    TwwCustomDBGrid* HostGrid() const;
    // Painted as an image in another cell of its grid.
    bool PaintedAsCopy() const;
    TRect GetTextRect();

protected:
    void StateChanged() override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    void CNDrawItem(TMessage& Message);
    void CNCommand(TMessage& Message);
    void CNKeyDown(TMessage& Message);
    void WMPaint(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void WMLButtonDown(TMessage& Message);
    void WMLButtonUp(TMessage& Message);
    void WMSetFocus(TMessage& Message);
    void WMKillFocus(TMessage& Message);
    void BMSetCheck(TMessage& Message);
    void CMTextChanged(TMessage& Message);
    void CMMouseEnter(TMessage& Message);
    void CMMouseLeave(TMessage& Message);
    void EMGetModify(TMessage& Message);
    TW_MESSAGE_MAP();

    // A button up on the box toggles it (the expand button in a grid asks more).
    virtual bool MayToggleByMouse() { return true; }
    bool SpacePressed() const { return FSpacePressed; }
    bool MouseDownOnButton() const { return FMouseDown; }

private:
    void PaintBackground();
    void PaintButton(const TRect& Box);
    void PaintText(const TRect& Text);

    std::unique_ptr<TwwEditFrame> FFrame;
    std::unique_ptr<TwwWinButtonIndents> FIndents;
    TwwOwnerDrawButton FOwnerDraw{*this, *FFrame};
    TComponentRef<TCustomImageList> FImages{this};
    TwwController* FController = nullptr; // cleared by Notification
    std::string FValueChecked = "True";
    std::string FValueUnchecked = "False";
    std::string FDisplayValueChecked;
    std::string FDisplayValueUnchecked;
    bool FDynamicCaption = false;
    bool FShowFocusRect = true;
    bool FCenterTextVertically = true;
    bool FShowText = true;
    TCheckBoxState FNullAndBlankState = cbUnchecked;
    bool FAlwaysTransparent = false;
    bool FDisableThemes = false;
    bool FShowAsButton = false;
    bool FModified = false;
    bool FSpacePressed = false;
    bool FMouseDown = false;
};

class TwwDBCustomCheckBox : public TwwCustomCheckBox {
public:
    explicit TwwDBCustomCheckBox(TComponent* AOwner);
    ~TwwDBCustomCheckBox() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* Value);
    const std::string& DataField() const;
    void SetDataField(const std::string& Value);
    bool ReadOnly() const;
    void SetReadOnly(bool Value);
    TField* Field() const;
    TFieldDataLink* DataLink() const { return FDataLink.get(); }

    void Toggle() override;
    TCheckBoxState GetFieldState() override;
    void DataChange() override;
    TField* GetField() override { return Field(); }
    // The state written into the field (the link asks for it).
    void UpdateData();
    // Bound: a data source and a field name are given.
    bool IsBound() const;

    bool ExecuteAction(TBasicAction* Action) override;
    bool UpdateAction(TBasicAction* Action) override;

protected:
    void KeyPress(char& Key) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CMExit(TMessage& Message);
    void CMGetDataLink(TMessage& Message);
    void WMSetFocus(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    std::unique_ptr<TFieldDataLink> FDataLink;
};

class TwwCheckBox : public TwwDBCustomCheckBox {
public:
    explicit TwwCheckBox(TComponent* AOwner);
};

// Makes the published classes known to the stream; idempotent.
void RegisterWwCheckBox();
