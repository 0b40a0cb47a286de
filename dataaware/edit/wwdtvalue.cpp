// dataaware/edit/wwdtvalue.cpp: the picker's value, its kinds and display format, the parts of
// its text, the text for a value, the mouse choice of a part, cut and paste, and Change.
#include "dataaware/base/wwdatetext.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "dataaware/edit/wwdtstep.h"
#include "dataaware/edit/wweditbinding.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/forms/controlcanvas.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/sound.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Truncation goes toward zero, so a date before 30 December 1899 keeps its own day. For example,
// -1.25 gives -1, while 2.75 gives 2.
double WholeDays(TDateTime Value)
{
    return std::trunc(Value);
}

// Before 1899 the time of day is stored as a negative fraction, so the magnitude is taken. For
// example, -1.25 gives 0.25, the same as 1.25 does.
double TimeOfDay(TDateTime Value)
{
    return std::fabs(Value - std::trunc(Value));
}

// 31 December 1899 (the first date of the edits too) and 31 December 9999.
constexpr TDateTime NoMinDate = wweditbinding::FirstDate;
constexpr TDateTime NoMaxDate = 2958465.0;

} // namespace

// ---- kinds and format

bool TwwDBCustomDateTimePicker::IsDateOnly() const
{
    // A bound field's data type decides the kind, and FUnboundDataType applies only when there is
    // no field; the other kind tests follow the same rule.
    if (TField* F = BoundField())
        return F->DataType() == ftDate;
    return FUnboundDataType == wwDTEdtDate;
}

bool TwwDBCustomDateTimePicker::IsTimeOnly() const
{
    // A date-time field also counts as time-only when its expanded display format has no date
    // part.
    if (TField* F = BoundField()) {
        if (F->DataType() == ftTime)
            return true;
        return F->DataType() == ftDateTime &&
               !wwdtformat::FormatHasDatePart(
                   wwdtformat::ExpandDisplayFormat(ResolveDisplayFormat(true)));
    }
    return FUnboundDataType == wwDTEdtTime;
}

bool TwwDBCustomDateTimePicker::IsDateTimeKind() const
{
    if (TField* F = BoundField())
        return F->DataType() == ftDateTime;
    return FUnboundDataType == wwDTEdtDateTime;
}

bool TwwDBCustomDateTimePicker::ShowsNoTime() const
{
    if (TField* F = BoundField()) {
        if (F->DataType() == ftDate)
            return true;
        // A date-time field shows no time when its resolved format names none.
        return F->DataType() == ftDateTime &&
               !wwdtformat::FormatNamesTime(ResolveDisplayFormat(true));
    }
    return FUnboundDataType == wwDTEdtDate;
}

std::string TwwDBCustomDateTimePicker::ResolveDisplayFormat(bool WithDefault) const
{
    // The picker's own format comes first, then the field's DisplayFormat, and only then a default
    // from FormatSettings. With WithDefault false an empty result tells callers that no format was
    // given.
    if (!FDisplayFormat.empty())
        return FDisplayFormat;
    TField* F = BoundField();
    if (const auto* DT = dynamic_cast<const TDateTimeField*>(F); DT && !DT->DisplayFormat().empty())
        return DT->DisplayFormat();
    if (!WithDefault)
        return std::string();
    const bool Long = FDateFormat == dfLong;
    const bool TimeKind = F != nullptr ? F->DataType() == ftTime : FUnboundDataType == wwDTEdtTime;
    const bool DateKind = F != nullptr ? F->DataType() == ftDate : FUnboundDataType == wwDTEdtDate;
    if (TimeKind)
        return Long ? FormatSettings.LongTimeFormat : FormatSettings.ShortTimeFormat;
    if (DateKind)
        return Long ? FormatSettings.LongDateFormat : FormatSettings.ShortDateFormat;
    // A short date-time falls back to "c", while a long one joins the long date and the long time
    // with a space.
    return Long ? FormatSettings.LongDateFormat + " " + FormatSettings.LongTimeFormat
                : std::string("c");
}

bool TwwDBCustomDateTimePicker::UsesDefaultFormat() const
{
    if (TField* F = BoundField()) {
        // A bound date-time field with no format of its own, or a field format of exactly "c",
        // counts as the default.
        if (IsDateTimeKind() && ResolveDisplayFormat(false).empty())
            return true;
        const auto* DT = dynamic_cast<const TDateTimeField*>(F);
        return DT != nullptr && DT->DisplayFormat() == "c";
    }
    return IsDateTimeKind() &&
           (FDisplayFormat == "c" || (FDisplayFormat.empty() && FDateFormat == dfShort));
}

std::string TwwDBCustomDateTimePicker::ExpandedFormat() const
{
    return wwdtformat::ExpandDisplayFormat(ResolveDisplayFormat(true));
}

wwdtformat::TwwDTPartFilter TwwDBCustomDateTimePicker::PartFilter() const
{
    const bool DateTime = IsDateTimeKind();
    return wwdtformat::TwwDTPartFilter{DateTime || IsDateOnly(), DateTime || IsTimeOnly()};
}

wwdtformat::TwwDTPartInfo TwwDBCustomDateTimePicker::GetPartInfo(int PartNo, TDateTime Value) const
{
    return wwdtformat::GetPartInfo(ExpandedFormat(), PartNo, Value, PartFilter());
}

int TwwDBCustomDateTimePicker::CountParts() const
{
    return wwdtformat::CountParts(ExpandedFormat(), PartFilter());
}

bool TwwDBCustomDateTimePicker::MayOmitTime() const
{
    // the default formats write a date without its time; the long one too (FormatValue)
    if (UsesDefaultFormat())
        return true;
    // A long date-time with no format given also drops its time, through FormatValue's long-date
    // branch, when the time is midnight.
    return IsDateTimeKind() && !IsTimeOnly() && FDateFormat == dfLong &&
           ResolveDisplayFormat(false).empty();
}

int TwwDBCustomDateTimePicker::CountShownParts() const
{
    // The shown text's length is passed in, so the part count follows what is actually on screen,
    // for example a date whose time was left out.
    return wwdtformat::CountShownParts(ExpandedFormat(), PartFilter(), FDateTime, MayOmitTime(),
                                       static_cast<int>(Text().size()));
}

bool TwwDBCustomDateTimePicker::AllPartsShown() const
{
    return wwdtformat::AllPartsShown(ExpandedFormat(), PartFilter(), FDateTime, MayOmitTime(),
                                     static_cast<int>(Text().size()));
}

// ---- limits

TDateTime TwwDBCustomDateTimePicker::EffectiveMaxDate() const
{
    // A zero limit means none was set; the widest range stands in for it.
    return FMaxDate != 0 ? FMaxDate : NoMaxDate;
}

TDateTime TwwDBCustomDateTimePicker::EffectiveMinDate() const
{
    return FMinDate != 0 ? FMinDate : NoMinDate;
}

// The maximum is compared as whole days, so any time on the maximum day passes. The minimum is
// compared with its time of day, and CheckMin false skips it.
void TwwDBCustomDateTimePicker::RaiseIfOutside(TDateTime Value, bool CheckMin) const
{
    if (FMaxDate != 0 && WholeDays(Value) > WholeDays(FMaxDate))
        throw EDateTimeError("Date exceeds maximum of " + DateToStr(FMaxDate));
    if (CheckMin && FMinDate != 0 && Value < FMinDate)
        throw EDateTimeError("Date is less than minimum of " + DateToStr(FMinDate));
}

void TwwDBCustomDateTimePicker::SetMaxDate(TDateTime Value)
{
    // A zero maximum clears the limit and is accepted even when a minimum is set.
    if (Value != 0 && FMinDate != 0 && Value < FMinDate)
        throw EDateTimeError("Date is less than minimum of " + DateToStr(FMinDate));
    FMaxDate = Value;
}

void TwwDBCustomDateTimePicker::SetMinDate(TDateTime Value)
{
    // Both values are compared with their time of day here, not as whole days.
    if (FMaxDate != 0 && Value > FMaxDate)
        throw EDateTimeError("Date exceeds maximum of " + DateToStr(FMaxDate));
    FMinDate = Value;
}

void TwwDBCustomDateTimePicker::SetDateFormat(TDTDateFormat Value)
{
    if (Value == FDateFormat)
        return;
    FDateFormat = Value;
    // The shown text is rebuilt because the format or kind that produced it has changed.
    RefreshText();
}

void TwwDBCustomDateTimePicker::SetUnboundDataType(TwwDTEditDataType Value)
{
    if (Value == FUnboundDataType)
        return;
    FUnboundDataType = Value;
    RefreshText();
}

void TwwDBCustomDateTimePicker::SetDisplayFormat(const std::string& Value)
{
    if (Value == FDisplayFormat)
        return;
    FDisplayFormat = Value;
    RefreshText();
}

// ---- the value

void TwwDBCustomDateTimePicker::SetDateTime(TDateTime Value)
{
    // A NaN or infinite value is treated as the empty value 0.
    if (!std::isfinite(Value))
        Value = 0;
    TField* F = BoundField();
    // Setting an unbound picker to 0 ends the cleared state, so DisplayText formats the value
    // again.
    if (F == nullptr && Value == 0)
        FCleared = false;
    // This reduces to "the same nonzero value": it returns early and leaves the text and selection
    // as they are.
    if ((F != nullptr || Value != 0) && Value == FDateTime && Value != 0)
        return;
    // Zero empties the text of a date kind and stops there. A time-only picker goes on, so that
    // midnight is shown.
    if (Value == 0) {
        FDateTime = 0;
        if (!IsTimeOnly() && !Text().empty())
            SetText("");
        if (!IsTimeOnly())
            return;
    }
    const bool WasModified = Modified();
    std::exception_ptr Failure;
    // An out-of-range value is still stored and shown; the error is kept and rethrown only after
    // the text and modified flag are set. A pure time on a time-only picker and a null bound field
    // are not checked.
    if (Value != 0 && (WholeDays(Value) != 0 || !IsTimeOnly()) && !(F != nullptr && F->IsNull())) {
        try {
            RaiseIfOutside(Value, true);
        } catch (const EDateTimeError&) {
            Failure = std::current_exception();
        }
    }
    FDateTime = Value;
    const std::string Shown = FormatValue(Value);
    if (Shown != Text())
        SetText(Shown);
    SelectCurrentPart();
    // The modified flag is put back, so the program setting a value does not count as a user edit.
    SetModified(WasModified);
    if (Failure)
        std::rethrow_exception(Failure);
}

TDateTime TwwDBCustomDateTimePicker::Date()
{
    // A part still being typed is committed first, so the result includes it.
    CommitTyping();
    return IsTimeOnly() ? 0 : WholeDays(FDateTime);
}

TDateTime TwwDBCustomDateTimePicker::Time()
{
    CommitTyping();
    return IsDateOnly() ? 0 : TimeOfDay(FDateTime);
}

void TwwDBCustomDateTimePicker::SetDate(TDateTime Value)
{
    if (IsTimeOnly())
        return;
    if (BoundField() == nullptr && Value == 0) {
        FCleared = false;
        SetDateTime(0);
        return;
    }
    if (WholeDays(Value) == WholeDays(FDateTime))
        return;
    const double Days = WholeDays(Value);
    // A negative day carries its time as a negative fraction, so the time is subtracted. For
    // example, day -2 with time 0.5 gives -2.5.
    const TDateTime New = Days >= 0 ? Days + TimeOfDay(FDateTime) : Days - TimeOfDay(FDateTime);
    // Here the limits are compared with the time included. On failure FDateTime is zeroed so that
    // SetDateTime(Old) does not stop at its same-value check, which restores the old text before
    // the rethrow.
    if (New != 0) {
        const TDateTime Old = FDateTime;
        try {
            if (FMaxDate != 0 && New > FMaxDate)
                throw EDateTimeError("Date exceeds maximum of " + DateToStr(FMaxDate));
            if (FMinDate != 0 && New < FMinDate)
                throw EDateTimeError("Date is less than minimum of " + DateToStr(FMinDate));
        } catch (const EDateTimeError&) {
            FDateTime = 0;
            SetDateTime(Old);
            throw;
        }
    }
    SetDateTime(New);
    if (New == 0)
        Invalidate();
}

void TwwDBCustomDateTimePicker::SetTime(TDateTime Value)
{
    if (IsDateOnly())
        return;
    if (BoundField() == nullptr && Value == 0) {
        FCleared = false;
        SetDateTime(0);
        return;
    }
    // Only the time of day is compared, so a call that differs only in its date part does nothing.
    if (TimeOfDay(Value) == TimeOfDay(FDateTime))
        return;
    const double Days = WholeDays(FDateTime);
    const TDateTime New = Days >= 0 ? Days + TimeOfDay(Value) : Days - TimeOfDay(Value);
    SetDateTime(New);
    if (New == 0)
        Invalidate();
}

void TwwDBCustomDateTimePicker::SetFromParts(int Year, int Month, int Day, int Hour, int Minute,
                                             int Second, int MSec)
{
    TDateTime Time = 0;
    // Out-of-range time parts are clamped rather than refused, for example a minute of 75 becomes
    // 59.
    if (!TryEncodeTime(static_cast<Word>(std::clamp(Hour, 0, 23)),
                       static_cast<Word>(std::clamp(Minute, 0, 59)),
                       static_cast<Word>(std::clamp(Second, 0, 59)),
                       static_cast<Word>(std::clamp(MSec, 0, 999)), Time))
        Time = 0;
    // A time-only picker takes only the time; the date parts are ignored.
    if (IsTimeOnly()) {
        SetTime(Time);
        return;
    }
    wwdtstep::TwwDTWorking W;
    W.Year = Year;
    W.Month = Month;
    W.Day = Day;
    W.Hour = Hour;
    W.Minute = Minute;
    W.Second = Second;
    W.MSec = MSec;
    TDateTime Value = 0;
    // A month outside 1..12, a year outside 1..9999, or a day outside the effective limits drops
    // the change. RefreshText puts back the text of the current value.
    if (!wwdtstep::JoinWorking(W, Value) || WholeDays(Value) < WholeDays(EffectiveMinDate()) ||
        WholeDays(Value) > WholeDays(EffectiveMaxDate())) {
        RefreshText();
        return;
    }
    SetDateTime(Value);
}

// ---- text

std::string TwwDBCustomDateTimePicker::FormatValue(TDateTime Value) const
{
    if (UnboundWithSource())
        return std::string();
    // Day 0 is the empty date, so any kind but time-only shows nothing for it.
    if (WholeDays(Value) == 0 && !IsTimeOnly())
        return std::string();
    // With no format given, the long form of a date-time at midnight shows the long date alone.
    if (FDisplayFormat.empty() && ResolveDisplayFormat(false).empty() && FDateFormat == dfLong &&
        TimeOfDay(Value) == 0 && !IsTimeOnly())
        return FormatDateTime(FormatSettings.LongDateFormat, Value);
    return FormatDateTime(ResolveDisplayFormat(true), Value);
}

std::string TwwDBCustomDateTimePicker::DisplayText(TDateTime Value) const
{
    if (UnboundWithSource())
        return std::string();
    TField* F = BoundField();
    // A null field shows empty unless the calendar is dropped down, where the value is formatted.
    if (F != nullptr && F->IsNull() && !IsDroppedDown())
        return std::string();
    if (F == nullptr && Value == 0 && FCleared)
        return std::string();
    return FormatValue(Value);
}

void TwwDBCustomDateTimePicker::RefreshText()
{
    // Modified text is formatted directly, skipping the null and cleared rules. An unbound picker
    // with a value and no data binding goes through DisplayText, and anything else shows empty.
    if (Modified())
        SetText(FormatValue(FDateTime));
    else if (BoundField() != nullptr ||
             (FDateTime != 0 && DataField().empty() && DataSource() == nullptr))
        SetText(DisplayText(FDateTime));
    else
        SetText("");
    Invalidate();
}

void TwwDBCustomDateTimePicker::SelectCurrentPart()
{
    if (!HandleAllocated())
        return;
    // A picker that cannot be edited selects all its text. A dropped-down one clears the
    // selection, and otherwise the current part is highlighted; if the part is not found, the
    // selection stays as it was.
    if (!CanEdit()) {
        SelectAll();
    } else if (IsDroppedDown()) {
        SetSelStart(0);
        SetSelLength(0);
    } else {
        const wwdtformat::TwwDTPartInfo Info = GetPartInfo(FCurrentPart, FDateTime);
        if (Info.Found) {
            SetSelStart(Info.Offset);
            SetSelLength(Info.Length);
        }
    }
    if (Focused()) {
        ShowCaret(Handle());
        HideCaret(Handle());
    }
}

// ---- the mouse

TCanvas* TwwDBCustomDateTimePicker::MeasureCanvas()
{
    // The canvas is created on first use, and the font is set on every call so that widths follow
    // the current font.
    if (!FCanvas) {
        FCanvas = std::make_unique<TControlCanvas>();
        FCanvas->SetControl(this);
    }
    FCanvas->SetFont(Font());
    return FCanvas.get();
}

int TwwDBCustomDateTimePicker::WidthForWholeValue()
{
    if (!HandleAllocated())
        return Width();
    TCanvas* C = MeasureCanvas();
    // The width fits the widest of the current text and one formatted value per weekday of every
    // month.
    int Widest = C->TextWidth(Text());
    // names differ in width by month and weekday: a week of days in every month
    for (Word Month = 1; Month <= 12; ++Month)
        for (Word Day = 22; Day <= 28; ++Day)
            Widest = std::max(Widest, C->TextWidth(FormatValue(EncodeDate(2000, Month, Day) +
                                                               EncodeTime(22, 58, 58, 0))));
    TRect Formatting;
    // The control width minus the formatting rectangle gives the space around the text; the widest
    // text and one pixel for the caret are added to it.
    SendMessage(Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Formatting));
    // the caret stands after the last character
    return Width() - Formatting.Width() + Widest + 1;
}

void TwwDBCustomDateTimePicker::SelectPartAt(int X)
{
    const std::string Shown = Text();
    const int Size = static_cast<int>(Shown.size());
    const bool Default = UsesDefaultFormat();
    const int Count = CountParts();
    TCanvas* C = MeasureCanvas();
    // Parts are walked in order, and the first one whose text ends right of X, or reaches the end
    // of the text, is chosen. A click past the text picks the last part reached, and with no match
    // FCurrentPart stays as it was.
    for (int No = 1; No <= Count; ++No) {
        const wwdtformat::TwwDTPartInfo Info = GetPartInfo(No, FDateTime);
        const int End = Info.Offset + Info.Length;
        const int Width = C != nullptr ? C->TextWidth(Shown.substr(0, std::min(End, Size))) : 0;
        if (End >= Size || Width > X || (Default && End >= Size)) {
            FCurrentPart = No;
            break;
        }
    }
    SelectCurrentPart();
}

void TwwDBCustomDateTimePicker::WMLButtonDown(TMessage& Message)
{
    // With no text there are no parts, so only the default handling runs.
    if (Text().empty()) {
        Inherited(Message);
        return;
    }
    Inherited(Message);
    if (!Focused() && CanFocus())
        SetFocus();
    // A value the key handler still holds is adopted before typing is committed, so the click
    // works on the latest value.
    if (const TDateTime Pending = FKeys->TakePendingValue(); Pending != 0)
        FDateTime = Pending;
    CommitTyping();
    // The low word is read as signed, so a click left of the client area gives a negative X.
    SelectPartAt(static_cast<short>(LoWord(static_cast<std::uintptr_t>(Message.LParam))));
}

void TwwDBCustomDateTimePicker::WMLButtonDblClk(TMessage& Message)
{
    Inherited(Message);
    SelectAll();
}

void TwwDBCustomDateTimePicker::WMLButtonUp(TMessage& Message)
{
    Inherited(Message);
    if (GetCapture() == Handle())
        ReleaseCapture();
}

// ---- cut and paste

void TwwDBCustomDateTimePicker::Cut()
{
    // The field is put in edit state before the clipboard is written. A picker that cannot be
    // edited keeps its value after the copy.
    StartFieldEdit();
    CutToClipboard();
    if (!CanEdit())
        return;
    SetDateTime(0);
    // The text is emptied explicitly, because on a time-only picker SetDateTime(0) would show
    // midnight.
    SetText("");
    if (HandleAllocated() && Focused())
        ShowCaret(Handle());
    FCurrentPart = 1;
    // FCleared makes DisplayText show empty for the unbound 0 value.
    FCleared = true;
    SetModifiedState(true);
}

void TwwDBCustomDateTimePicker::Paste()
{
    if (!CanEdit())
        return;
    StartFieldEdit();
    // The old text and value are kept so that a refused date can be put back.
    const std::string Old = Text();
    const TDateTime OldValue = FDateTime;
    std::string Pasted = Clipboard()->AsText();
    // a line copied from elsewhere brings its line break along
    while (!Pasted.empty() && (Pasted.back() == '\n' || Pasted.back() == '\r'))
        Pasted.pop_back();
    // The text is read whole: a time past 23:59 or a fifth year digit is no date, not the part
    // before it.
    TDateTime Value = 0;
    bool Read = false;
    if (IsTimeOnly()) {
        // A time-only picker keeps its date and takes only the pasted time of day.
        Read = wwdatetext::IsTimeText(Pasted);
        if (Read)
            Value = WholeDays(FDateTime) + wwdatetext::TimeTextToValue(Pasted);
    } else if (wwdatetext::IsDateTimeText(Pasted)) {
        Read = true;
        Value = wwdatetext::DateTimeTextToValue(Pasted);
    } else if (wwdatetext::IsDateText(Pasted)) {
        Read = true;
        Value = wwdatetext::DateTextToValue(Pasted);
    }
    std::string Refusal;
    if (!Read)
        Refusal = NotValidWords(Pasted);
    else if (!IsTimeOnly() && FMinDate == 0 && WholeDays(Value) < WholeDays(NoMinDate))
        Refusal = "Date is less than minimum of " + DateToStr(NoMinDate);
    if (!Refusal.empty()) {
        SelectCurrentPart();
        MessageBeep(0);
        throw EDateTimeError(Refusal);
    }
    SelectAll();
    // A zero value on a date kind leaves the current value unchanged.
    if (Value != 0 || IsTimeOnly()) {
        try {
            SetDateTime(Value);
            // the value is the one pasted, whole: nothing typed before is owed or refused
            FKeys->EndTyping();
            FKeys->ForgetTyping();
        } catch (const EDateTimeError&) {
            // a date outside the limits puts the old value and text back without a word
            FDateTime = 0;
            SetDateTime(OldValue);
            SetText(Old);
        }
    }
    RefreshText();
    SelectCurrentPart();
    SetModifiedState(true);
}

std::string TwwDBCustomDateTimePicker::NotValidWords(const std::string& Text) const
{
    return "'" + Text + "' is not a valid " + (IsTimeOnly() ? "time" : "date");
}

void TwwDBCustomDateTimePicker::WMPaste(TMessage& Message)
{
    (void)Message;
    Paste();
}

void TwwDBCustomDateTimePicker::WMCut(TMessage& Message)
{
    (void)Message;
    Cut();
}

// ---- change

void TwwDBCustomDateTimePicker::Change()
{
    // A change made from the calendar is marked as modified, like typing.
    if (FDropDown->SettingFromCalendar())
        SetModified(true);
    TCustomEdit::Change();
    // The data link is told so the bound field is marked as changed.
    FBinding->DataLink()->Modified();
    if (Text().empty())
        FDateTime = IsTimeOnly() ? WholeDays(FDateTime) : TimeOfDay(FDateTime);
}
