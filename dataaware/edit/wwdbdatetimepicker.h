// dataaware/edit/wwdbdatetimepicker.h: TwwDBCustomDateTimePicker, a one-line edit that shows a
// date, a time or a date-time through its display format and edits it one part at a time (keys
// step, type into or jump between the parts; the text is always made again from the value), with
// a drop-down month calendar, bound to a field or free; and TwwDBDateTimePicker, which publishes
// it.
//
// The class is a facade. The format, tokens and parts are in wwdtformat.h and the part
// arithmetic in wwdtstep.h (both without a window); the value, the parts and the clipboard in
// wwdtvalue.cpp. Its parts, each with its own state: the keys and the typing (wwdtkeys.h), the
// drop-down calendar and its mouse hook (wwdtdropdown.h), the field, focus and the registered
// message (wwdtbinding.h); the button, its window and the edit rectangle in wwdtbutton.h; the
// unfocused painting in wwdtpaint.cpp.
#pragma once

#include "dataaware/base/wwcontroller.h"
#include "dataaware/base/wwframe.h"
#include "dataaware/edit/wwcalendaroptions.h"
#include "dataaware/edit/wwdbcomb.h"
#include "dataaware/edit/wwdtbinding.h"
#include "dataaware/edit/wwdtbutton.h"
#include "dataaware/edit/wwdtdropdown.h"
#include "dataaware/edit/wwdtformat.h"
#include "dataaware/edit/wwdtinterval.h"
#include "dataaware/edit/wwdtkeys.h"
#include "dataaware/edit/wwdtstep.h"
#include "dataaware/edit/wwpopupcalendar.h"
#include "platform/dbctrls/fielddatalink.h"
#include "platform/rtl/datetime.h"
#include "platform/stdctrls/datetimeerror.h"
#include "platform/stdctrls/edit.h"

#include <memory>
#include <string>
#include <vector>

class TDataSource;
class TField;
class TControlCanvas;

enum TwwDTEditDataType { wwDTEdtDateTime, wwDTEdtDate, wwDTEdtTime };

class TwwDBCustomDateTimePicker : public TCustomEdit, public TwwPopupCalendarPicker {
public:
    explicit TwwDBCustomDateTimePicker(TComponent* AOwner);
    ~TwwDBCustomDateTimePicker() override;

    // ---- value (wwdtvalue.cpp)
    TDateTime DateTime() const { return FDateTime; }
    void SetDateTime(TDateTime Value);
    // Commit pending typing first.
    TDateTime Date();
    void SetDate(TDateTime Value);
    TDateTime Time();
    void SetTime(TDateTime Value);
    TDateTime MaxDate() const { return FMaxDate; }
    void SetMaxDate(TDateTime Value);
    TDateTime MinDate() const { return FMinDate; }
    void SetMinDate(TDateTime Value);
    TDateTime EffectiveMaxDate() const;
    TDateTime EffectiveMinDate() const;
    TDTDateFormat DateFormat() const { return FDateFormat; }
    void SetDateFormat(TDTDateFormat Value);
    TwwDTEditDataType UnboundDataType() const { return FUnboundDataType; }
    void SetUnboundDataType(TwwDTEditDataType Value);
    const std::string& DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const std::string& Value);
    int Epoch() const { return FEpoch; }
    void SetEpoch(int Value) { FEpoch = Value; }
    TwwDTInterval* Interval() const { return FInterval.get(); }
    void SetInterval(const TwwDTInterval* Value) { FInterval->Assign(Value); }
    bool AutoFillDateAndTime() const { return FAutoFillDateAndTime; }
    void SetAutoFillDateAndTime(bool Value) { FAutoFillDateAndTime = Value; }

    bool IsDateOnly() const;
    bool IsTimeOnly() const;
    bool IsDateTimeKind() const;
    bool ShowsNoTime() const;
    bool UsesDefaultFormat() const;
    // The text may show the date without the time parts of the format.
    bool MayOmitTime() const;
    std::string ResolveDisplayFormat(bool WithDefault) const;
    std::string ExpandedFormat() const;
    wwdtformat::TwwDTPartFilter PartFilter() const;
    wwdtformat::TwwDTPartInfo GetPartInfo(int PartNo, TDateTime Value) const;
    int CountParts() const;
    int CountShownParts() const;
    bool AllPartsShown() const;
    int CurrentPart() const { return FCurrentPart; }
    void SetCurrentPart(int Value) { FCurrentPart = Value; }

    std::string FormatValue(TDateTime Value) const;
    std::string DisplayText(TDateTime Value) const;
    // The words that refuse a text as this picker's value: "'Text' is not a valid date" (or
    // "time" for a time-only picker).
    std::string NotValidWords(const std::string& Text) const;
    void RefreshText();
    void SelectCurrentPart();
    void SetFromParts(int Year, int Month, int Day, int Hour, int Minute, int Second, int MSec);

    bool TypingPending() const { return FKeys->TypingPending(); }
    bool Cleared() const { return FCleared; }
    void SetCleared(bool Value) { FCleared = Value; }
    // Stores the value without the limits and without making the text again.
    void StoreValue(TDateTime Value) { FDateTime = Value; }
    // DataSource or DataField cleared: the kind of a free picker goes back to date-time.
    void ResetUnboundDataType() { FUnboundDataType = wwDTEdtDateTime; }
    // The edit's own read-only state, apart from the field's.
    void SetEditReadOnly(bool Value) { TCustomEdit::SetReadOnly(Value); }
    // With DataSource or DataField set but no field found.
    bool UnboundWithSource() const { return FBinding->UnboundWithSource(); }

    // ---- the parts
    TwwDTKeys& KeysPart() { return *FKeys; }
    TwwDTDropDown& DropDownPart() { return *FDropDown; }
    TwwDTBinding& BindingPart() { return *FBinding; }

    // ---- keys
    bool CommitTyping() { return FKeys->CommitTyping(); }
    void EndTyping() { FKeys->EndTyping(); }

    // ---- field binding and focus (wwdtbinding.cpp)
    TDataSource* DataSource() const { return FBinding->DataSource(); }
    void SetDataSource(TDataSource* Value) { FBinding->SetDataSource(Value); }
    const std::string& DataField() const { return FBinding->DataField(); }
    void SetDataField(const std::string& Value) { FBinding->SetDataField(Value); }
    TField* Field() const { return FBinding->Field(); }
    TFieldDataLink* DataLink() const { return FBinding->DataLink(); }
    bool ReadOnly() const { return FBinding->ReadOnly(); }
    void SetReadOnly(bool Value);
    TwwController* Controller() const { return FController; }
    void SetController(TwwController* Value);
    bool CanEdit() override;
    void SetModifiedState(bool Value) { FBinding->SetModifiedState(Value); }
    void UpdateRecord() { FBinding->UpdateRecord(); }
    // The exit event, fired by the binding when the picker is left.
    void DoExitEvent() { DoExit(); }
    // Entered or left: the button, a transparent frame and the frame's edges follow.
    void FocusChanged();
    bool DisableThemes() const { return FDisableThemes; }
    void SetDisableThemes(bool Value) { FDisableThemes = Value; }
    bool Emberline() const { return false; }

    // ---- drop-down (wwdtdropdown.cpp)
    TwwCalendarOptions* CalendarAttributes() const { return FCalendarAttributes.get(); }
    void SetCalendarAttributes(const TwwCalendarOptions* Value)
    {
        FCalendarAttributes->Assign(Value);
    }
    TwwPopupCalendar* Calendar() const { return FDropDown->Calendar(); }
    // The week's first and last days, 1 Sunday ... 7 Saturday: the first from CalendarAttributes
    // or the locale, the last the day before it.
    void FirstAndLastDayOfWeek(int& First, int& Last) const;

    // ---- button and frame (wwdtbutton.cpp)
    TwwComboButtonStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TwwComboButtonStyle Value);
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int Value);
    TBitmap* ButtonGlyph() const;
    void SetButtonGlyph(const TBitmap* Value);
    bool ShowButton() const { return FShowButton; }
    TwwDateComboButton* Button() const { return FButton; }
    TwwDTButtonHost* ButtonHost() const { return FBtnParent; }
    TwwDTComboButtonEffects* ButtonEffects() const { return FButtonEffects.get(); }
    void SetButtonEffects(const TwwDTComboButtonEffects* Value) { FButtonEffects->Assign(Value); }
    TwwEditFrame* Frame() const { return FFrame.get(); }
    void SetFrame(const TwwEditFrame* Value) { FFrame->Assign(Value); }
    bool HasFocus() const { return FBinding->Focused(); }
    bool ErasingButton() const { return FErasingButton; }
    void SetErasingButton(bool Value) { FErasingButton = Value; }
    void LayoutButton();
    void UpdateButtonGlyph();
    void RepaintButton();

    // Slots, in order.
    virtual bool IsButtonGlyphStored() const { return FButtonStyle == cbsCustom; }
    virtual void DrawButton(TCanvas* ACanvas, const TRect& ARect, bool& DefaultDrawing,
                            bool Pressed);
    virtual void CloseUp(bool Accept);
    virtual bool IsDroppedDown() const;
    virtual bool CanAcceptCalendarValue();
    virtual void SetShowButton(bool Value);
    virtual void GetEditRect(TRect& Result) const;
    virtual void SetEditRect();
    // The width that shows the widest text of the format (every month's and weekday's name,
    // two-digit days and hours) and the text it shows, with the margins and button around it, in
    // the picker's font.
    int WidthForWholeValue();
    virtual bool IsEditMode() const { return true; }
    virtual void PaintFrame(TCanvas* ACanvas);
    virtual void DoMouseEnter();
    virtual void DoMouseLeave();
    virtual void DropDown();
    virtual bool StartFieldEdit();
    int ButtonHostWidth() const;
    int ButtonHostLeft() const;

    TNotifyEvent OnCloseUp;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TCalcBoldDayEvent OnCalcBoldDay;

    // The drop-down calendar's calls back.
    void CalendarDateChanged(TDateTime Value) override;
    void CalendarDayPicked() override;

protected:
    // The button's host belongs to the picker: a stream holds the picker alone.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void Change() override;

    void WMPaint(TMessage& Message);
    void WMPaste(TMessage& Message);
    void WMCut(TMessage& Message);
    void WMSize(TMessage& Message);
    void WMSetFocus(TMessage& Message);
    void WMKillFocus(TMessage& Message);
    void WMLButtonDown(TMessage& Message);
    void WMLButtonDblClk(TMessage& Message);
    void WMLButtonUp(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void CMEnter(TMessage& Message);
    void CMExit(TMessage& Message);
    void CMCancelMode(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    void CMMouseEnter(TMessage& Message);
    void CMMouseLeave(TMessage& Message);
    void CMGetDataLink(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMTextChanged(TMessage& Message);
    void CNKeyDown(TMessage& Message);
    void WndProc(TMessage& Message) override;
    TW_MESSAGE_MAP();

private:
    // value
    TField* BoundField() const { return FBinding->Field(); }
    void RaiseIfOutside(TDateTime Value, bool CheckMin) const;
    void SelectPartAt(int X);
    TCanvas* MeasureCanvas();
    void Paste();
    void Cut();
    // A borderless, auto-sized picker outside a grid takes its frame's height.
    void AdjustFrameHeight();
    // The frame drawn as focused while the mouse is over the unfocused picker.
    bool DrawsFrameUnderMouse() const;
    // paint
    void PaintUnfocused(TCanvas* ACanvas, bool PaintCopy);
    bool PaintsItself() const;

    std::unique_ptr<TwwCalendarOptions> FCalendarAttributes;
    std::unique_ptr<TwwDTBinding> FBinding;
    std::unique_ptr<TwwDTKeys> FKeys;
    std::unique_ptr<TwwDTDropDown> FDropDown;
    TwwDateComboButton* FButton = nullptr;
    TwwDTButtonHost* FBtnParent = nullptr;
    std::unique_ptr<TControlCanvas> FCanvas;
    bool FShowButton = true;
    std::unique_ptr<TwwEditFrame> FFrame;
    std::unique_ptr<TwwDTComboButtonEffects> FButtonEffects;
    std::unique_ptr<TwwDTInterval> FInterval;
    TwwComboButtonStyle FButtonStyle = cbsDownArrow;
    int FButtonWidth = 0;
    bool FAutoFillDateAndTime = false;
    bool FErasingButton = false;
    TwwController* FController = nullptr;
    TComponentRef<TwwController> FControllerRef{this};
    bool FDisableThemes = false;

    TDateTime FDateTime = 0;
    TDateTime FMaxDate = 0;
    TDateTime FMinDate = 0;
    TDTDateFormat FDateFormat = dfShort;
    int FCurrentPart = 1;
    TwwDTEditDataType FUnboundDataType = wwDTEdtDateTime;
    std::string FDisplayFormat;
    int FEpoch = 1950;
    bool FCleared = true;
};

class TwwDBDateTimePicker : public TwwDBCustomDateTimePicker {
public:
    explicit TwwDBDateTimePicker(TComponent* AOwner);
};

// Registers the published properties of TwwDBDateTimePicker (and its parts) for streaming.
void PublishDBDateTimePicker();

// The names in the "Options" set of Control's parent when its class inherits from TwwDBGrid
// (known by name: the grid stands above this library); none otherwise.
std::vector<std::string> GridOptionsOf(const TControl* Control);
// Whether a picker in a data-aware grid's cell sets its text a pixel lower: the grid draws row
// lines, or keeps its fixed rows' lines.
bool GridIndentsText(const TControl* Control);
