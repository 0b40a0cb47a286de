// dataaware/edit/wwdbedit.h: TwwDBCustomEdit, the masked edit bound to one field of a dataset
// (or unbound), and TwwDBEdit, which publishes it. The class is a facade: the field conversions
// are in wweditbinding.h, the space-bar completion of dates and times in wwdatecompletion.h,
// the picture typing in wwpicturetyping.h, the window style and the keys handed to a hosting
// grid in wweditwindow.h, the unfocused painting in wweditpaint.h.
#pragma once

#include "dataaware/base/wwcontroller.h"
#include "dataaware/base/wwtypes.h"
#include "dataaware/edit/wwmaskedit.h"
#include "platform/dbctrls/fielddatalink.h"
#include "platform/gfx/canvas.h"

#include <memory>
#include <string>

class TDataSource;
class TField;
class TControlCanvas;

enum TwwEditDataType { wwDefault, wwEdtDate, wwEdtTime, wwEdtDateTime };

class TwwDBCustomEdit : public TwwCustomMaskEdit {
public:
    explicit TwwDBCustomEdit(TComponent* AOwner);
    ~TwwDBCustomEdit() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* Value);
    const std::string& DataField() const;
    void SetDataField(const std::string& Value);
    TField* Field() const;
    TFieldDataLink* DataLink() const { return FDataLink.get(); }
    // Also sets the edit mask: none while a picture mask is in use or without a field, else the
    // field's; a dataset's mask entry takes a non-empty mask and its auto-fill flag.
    void SetPicture(const TwwDBPicture* Value);
    TwwController* Controller() const { return FController; }
    void SetController(TwwController* Value);
    // The link's read-only flag; setting it also sets the window's own state unless it is set
    // True while a dataset is linked, or the control is loading.
    bool ReadOnly() const;
    void SetReadOnly(bool Value);

    TwwEditDataType UnboundDataType() const { return FUnboundDataType; }
    void SetUnboundDataType(TwwEditDataType Value) { FUnboundDataType = Value; }
    TAlignment UnboundAlignment() const { return FUnboundAlignment; }
    void SetUnboundAlignment(TAlignment Value);
    TwwEditAlignment EditAlignment() const { return FEditAlignment; }
    void SetEditAlignment(TwwEditAlignment Value);
    bool AutoFillDate() const { return FAutoFillDate; }
    void SetAutoFillDate(bool Value) { FAutoFillDate = Value; }
    // The century pivot of two-digit years; 0: 1950.
    int DateCenturyPivot() const { return FCenturyPivot; }
    void SetDateCenturyPivot(int Value) { FCenturyPivot = Value; }
    bool DisableThemes() const { return FDisableThemes; }
    void SetDisableThemes(bool Value) { FDisableThemes = Value; }
    // Raised by a combo while it writes a chosen item: data changes are then ignored.
    bool ClosingUp() const { return FClosingUp; }
    void SetClosingUp(bool Value) { FClosingUp = Value; }
    bool HasFocus() const { return FHasFocus; }

    // Skipped (True) when the link or field is read-only; tells the link otherwise.
    void SetModified(bool Value);
    // The field's text back (or the text remembered on entry), all selected, not modified.
    void Reset() override;
    bool EditCanModify() override;
    bool ExecuteAction(TBasicAction* Action) override;
    bool UpdateAction(TBasicAction* Action) override;

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // Slots, in order.
    virtual void GetDisplayFormat(std::string& Result) const;
    virtual void SetDisplayFormat(const std::string& Value) { FDisplayFormat = Value; }
    virtual bool IsEditBlocked() const;
    virtual bool IsMemoField() const;
    virtual bool AllowsTyping() const { return true; }
    virtual void GetEditRect(TRect& Result);
    virtual void GetStoredValue(std::string& Result) const { Result = Text(); }
    // Before the stored value is written: raises when the text stands for no value the control
    // can store (a combo's map that holds neither the text nor a value equal to it).
    virtual void CheckStoredValue() const {}
    virtual void DrawEditText(TCanvas* ACanvas, const TRect& R, const std::string& S, int ALeft,
                              int ATop);
    virtual bool GetShowButton() const { return false; }
    virtual void SetShowButton(bool) {}
    virtual void PaintFrame(TCanvas* ACanvas);
    virtual void PictureCheckFailed(TField* AField);
    virtual bool IsDroppedDown() const { return false; }
    virtual void DoMouseEnter();
    virtual void DoMouseLeave();
    virtual bool MapDisplayValue(const std::string& Value, std::string& Display) const;

    bool ShowButton() const { return GetShowButton(); }
    void UpdateEditRect() override;
    // The field's date kind, or UnboundDataType without a field.
    TwwEditDataType DateKind() const;

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void WndProc(TMessage& Message) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void Change() override;
    void DoEnter() override;
    void DoExit() override;
    bool BeginEditing() override;
    bool IsEditBlockedForTyping() const override { return IsEditBlocked(); }

    // The text the edit shows unfocused: display text, or the mapped value of a combo.
    std::string DisplayText() const;
    // For unfocused painting and tests.
    void PaintUnfocused(TCanvas* ACanvas);
    bool PaintsItself() const;

    // Handlers (one line each into the named functions).
    void WMPaint(TMessage& Message);
    void WMPaste(TMessage& Message);
    void WMCut(TMessage& Message);
    void WMClear(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void WMVScroll(TMessage& Message);
    void WMSetFocus(TMessage& Message);
    void WMSize(TMessage& Message);
    void CMEnter(TMessage& Message);
    void CMExit(TMessage& Message);
    void CNKeyDown(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMTextChanged(TMessage& Message);
    void CMMouseEnter(TMessage& Message);
    void CMMouseLeave(TMessage& Message);
    // Answers the data link (the library's private message $B02D).
    void CMGetDataLink(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    friend class TwwEditFieldBinding;
    // Shows the field's value again, as a data change of the link would.
    void ShowRecord();
    void DataChange(TObject* Sender);
    void EditingChange(TObject* Sender);
    void UpdateData(TObject* Sender);
    void Paste();
    void CutOrClear(UINT Msg, TMessage& Message);
    void EnterControl();
    void ExitControl();
    bool HandleGridKeys(Word& Key, TShiftState Shift);
    // The hosting grid's own key-press handling first; Tab never reaches the text.
    void GridKeyPress(char& Key);
    bool HandleWindowKeys(TMessage& Message);
    void FontChanged();
    void SetWindowReadOnly(bool Value);

    std::unique_ptr<TFieldDataLink> FDataLink;
    std::unique_ptr<TControlCanvas> FCanvas;
    TwwController* FController = nullptr;
    TComponentRef<TwwController> FControllerRef{this, [this] { FController = nullptr; }};
    TAlignment FFieldAlignment = taLeftJustify;
    int FTextMargin = 1;
    std::string FTextOnEnter;
    TwwEditDataType FUnboundDataType = wwDefault;
    TAlignment FUnboundAlignment = taLeftJustify;
    TwwEditAlignment FEditAlignment = eaLeftAlignEditing;
    bool FAutoFillDate = true;
    int FCenturyPivot = 0;
    std::string FDisplayFormat;
    bool FHasFocus = false;
    bool FRefocusKeepsText = false;
    bool FDisableThemes = false;
    bool FClosingUp = false;
    bool FWindowReadOnly = true;
};

class TwwDBEdit : public TwwDBCustomEdit {
public:
    explicit TwwDBEdit(TComponent* AOwner);
};

// Makes TwwDBEdit and its published properties known to the component stream; idempotent.
void PublishDBEdit();
