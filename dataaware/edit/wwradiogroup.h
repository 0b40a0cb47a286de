// dataaware/edit/wwradiogroup.h: the library's radio group: TwwCustomRadioGroup, one owner-drawn
// button (TGroupButton) per line of Items laid out in columns, framed, transparent and painted
// as a grid's cell; TwwRadioGroup binds the chosen item to a field through Values. GetItemValue
// and ValueToCaption map between items and field values for the grid and its export too.
#pragma once

#include "dataaware/base/wwcontroller.h"
#include "dataaware/base/wwframe.h"
#include "dataaware/edit/wwbuttonindents.h"
#include "dataaware/edit/wwradiobutton.h"
#include "dataaware/edit/wwtransparentgroupbox.h"
#include "platform/dbctrls/fielddatalink.h"
#include "platform/gfx/imagelist.h"
#include "platform/rtl/stringlist.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TwwCustomRadioGroup;
class TwwRadioGroup;

using TwwCreateRadioButton =
    std::function<void(TwwCustomRadioGroup* Sender, TwwRadioButton* RadioButton)>;

// The frame each button of a group copies: no borders unless asked for.
class TwwRGEditFrame : public TwwEditFrame {
public:
    explicit TwwRGEditFrame(TComponent* AOwner);
};

// A group's indents: a change lays the buttons out again.
class TwwRGWinButtonIndents : public TwwWinButtonIndents {
public:
    explicit TwwRGWinButtonIndents(TwwCustomRadioGroup* AGroup);

protected:
    void Changed(TWinControl* AControl) override;

private:
    TwwCustomRadioGroup* FGroup;
};

// A button of a library radio group; owner and parent are the group.
class TGroupButton : public TwwRadioButton {
public:
    explicit TGroupButton(TwwCustomRadioGroup* AGroup);
    ~TGroupButton() override;

    TwwCustomRadioGroup* Group() const { return FGroup; }

    bool ShowText() override;
    TColor TextColorOverride() override;
    TColor BackgroundColorOverride() override;
    int GlyphIndex() override;
    bool IsCheckedForPaint() override;

protected:
    void KeyPress(char& Key) override;
    void KeyDown(Word& Key, TShiftState Shift) override;

    void CNCommand(TMessage& Message);
    void CNKeyDown(TMessage& Message);
    void WMSetFocus(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    TwwCustomRadioGroup* FGroup;
    bool FInCommand = false;
};

class TwwCustomRadioGroup : public TwwCustomTransparentGroupBox {
public:
    explicit TwwCustomRadioGroup(TComponent* AOwner);
    ~TwwCustomRadioGroup() override;

    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* Value) { SetItemsLines(Value); }
    int ItemIndex() const { return FItemIndex; }
    virtual void SetItemIndex(int Value);
    int Columns() const { return FColumns; }
    // Kept within 1 to 16.
    void SetColumns(int Value);
    int ButtonCount() const { return static_cast<int>(FButtons.size()); }
    TGroupButton* Buttons(int Index) const;
    int IndexOfButton(const TGroupButton* Button) const;

    TwwEditFrame* Frame() const { return FFrame.get(); }
    void SetFrame(const TwwEditFrame* Value) { FFrame->Assign(Value); }
    TwwRGEditFrame* ButtonFrame() const { return FButtonFrame.get(); }
    void SetButtonFrame(const TwwRGEditFrame* Value);
    TwwRGWinButtonIndents* Indents() const { return FIndents.get(); }
    void SetIndents(const TwwWinButtonIndents* Value) { FIndents->Assign(Value); }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);
    TCustomImageList* GlyphImages() const { return FGlyphImages; }
    void SetGlyphImages(TCustomImageList* Value);

    bool ShowBorder() const { return FShowBorder; }
    void SetShowBorder(bool Value);
    bool ShowGroupCaption() const { return FShowGroupCaption; }
    void SetShowGroupCaption(bool Value);
    bool ShowFocusRect() const { return FShowFocusRect; }
    void SetShowFocusRect(bool Value);
    bool ShowText() const { return FShowText; }
    void SetShowText(bool Value);
    bool NoSpacing() const { return FNoSpacing; }
    void SetNoSpacing(bool Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool TransparentActiveItem() const { return FTransparentActiveItem; }
    void SetTransparentActiveItem(bool Value);
    bool ArrowsModifySelection() const { return FArrowsModifySelection; }
    void SetArrowsModifySelection(bool Value) { FArrowsModifySelection = Value; }

    TwwCreateRadioButton OnCreateRadioButton;

    // Also with an enabled transparent frame while the group is not focused.
    bool IsTransparent() const override;
    void SetTransparent(bool Value) override;

    virtual bool IsItemIndexStored() const { return true; }
    virtual void DoCreateRadioButton(TwwRadioButton* Button);
    // Whether the chosen item may change now.
    virtual bool CanModify() { return true; }
    // ShowBorder, and not a grid's cell.
    virtual bool ShowsBorder() const;

    // Makes the buttons match Items and lays them out.
    void UpdateButtons();
    void ArrangeButtons();

    // What the group's buttons read while painting as a grid's cell.
    TColor GridTextColor() const { return FGridTextColor; }
    TColor GridFillColor() const { return FGridFillColor; }
    bool GroupFocused() const { return FFocused; }
    bool ArrowKeyMoving() const { return FArrowKey; }

    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

protected:
    friend class TGroupButton;

    void Loaded() override;
    void ReadState(TReader* Reader) override;
    void Resize() override;
    void Paint() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    virtual void ButtonClick(TGroupButton* Button);
    bool Reading() const { return FReading; }
    bool SettingButtons() const { return FUpdating; }
    void SetSettingButtons(bool Value) { FUpdating = Value; }
    void SetGridFillColor(TColor Value) { FGridFillColor = Value; }
    void SetItemsLines(const TStrings* Value);
    virtual void ItemsChanged();

    void WMPaint(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void WMSetFocus(TMessage& Message);
    void CMEnter(TMessage& Message);
    void CMExit(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    void PaintBorder();
    void ApplyButtonLook(TGroupButton* Button);
    void SetFlag(bool& Field, bool Value);

    std::unique_ptr<TwwEditFrame> FFrame;
    std::unique_ptr<TwwRGEditFrame> FButtonFrame;
    std::unique_ptr<TwwRGWinButtonIndents> FIndents;
    std::unique_ptr<TStringList> FItems;
    std::vector<TGroupButton*> FButtons; // owned as components
    TComponentRef<TCustomImageList> FImages{this};
    TComponentRef<TCustomImageList> FGlyphImages{this};
    int FItemIndex = -1;
    int FColumns = 1;
    bool FShowBorder = true;
    bool FShowGroupCaption = true;
    bool FShowFocusRect = true;
    bool FShowText = true;
    bool FNoSpacing = false;
    bool FWordWrap = false;
    TAlignment FAlignment = taRightJustify;
    bool FTransparentActiveItem = false;
    bool FArrowsModifySelection = false;
    bool FReading = false;
    bool FUpdating = false;
    bool FFocused = false;
    bool FTabbingIn = false;
    bool FArrowKey = false;
    TColor FGridTextColor = clNone;
    TColor FGridFillColor = clNone;
};

class TwwRadioGroup : public TwwCustomRadioGroup {
public:
    explicit TwwRadioGroup(TComponent* AOwner);
    ~TwwRadioGroup() override;

    TDataSource* DataSource() const { return FDataLink->DataSource(); }
    void SetDataSource(TDataSource* Value);
    std::string DataField() const { return FDataLink->FieldName(); }
    void SetDataField(const std::string& Value) { FDataLink->SetFieldName(Value); }
    bool ReadOnly() const { return FDataLink->ReadOnly(); }
    void SetReadOnly(bool Value) { FDataLink->SetReadOnly(Value); }
    TField* Field() const { return FDataLink->Field(); }
    TStrings* Values() const { return FValues.get(); }
    void SetValues(TStrings* Value) { FValues->Assign(Value); }
    TwwController* Controller() const { return FController; }
    void SetController(TwwController* Value);
    bool DisableThemes() const { return FDisableThemes; }
    void SetDisableThemes(bool Value) { FDisableThemes = Value; }

    // The value the chosen item stands for.
    const std::string& Value() const { return FValue; }
    // Chooses the first item whose value is Text (none when no item has it).
    void SetValue(const std::string& Text);

    bool IsItemIndexStored() const override;
    bool CanModify() override;
    void SetItemIndex(int Value) override;
    // Data actions reach the field link too.
    bool ExecuteAction(TBasicAction* Action) override;
    bool UpdateAction(TBasicAction* Action) override;

    TNotifyEvent OnChange;

protected:
    void Click() override;
    void KeyPress(char& Key) override;
    void Paint() override;
    void ItemsChanged() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    void CMExit(TMessage& Message);
    void CMGetDataLink(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    void DataChange();
    void UpdateData();
    void ChooseItemOf(const std::string& Text);

    std::unique_ptr<TFieldDataLink> FDataLink;
    std::unique_ptr<TStringList> FValues;
    TwwController* FController = nullptr; // cleared by Notification
    std::string FValue;
    bool FDisableThemes = false;
    bool FSettingValue = false;
};

namespace wwradiogroup {

// Line Index of Values when present and not empty, else line Index of Items, else empty.
std::string GetItemValue(const TwwRadioGroup* Group, int Index);
// The caption of the first item whose value is Value (exactly); empty when none.
std::string ValueToCaption(const TwwRadioGroup* Group, const std::string& Value);

} // namespace wwradiogroup

// Makes the published classes known to the stream; idempotent.
void RegisterWwRadioGroup();
