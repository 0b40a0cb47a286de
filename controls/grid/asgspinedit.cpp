// controls/grid/asgspinedit.cpp: TAsgSpinEdit, the spin edit for integers, decimals, dates and
// times: its values and limits, stepping, typing and layout.
#include "controls/grid/asgspin.h"

#include "controls/grid/asgedit.h"

#include "platform/rtl/chars.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/editwindow.h"
#include "platform/ui/input.h"
#include "platform/ui/queue.h"
#include "platform/ui/sound.h"
#include "platform/ui/sysmetrics.h"

#include <algorithm>
#include <cmath>

namespace {

// Character codes that KeyPress and IsValidChar compare Key with.
constexpr char Backspace = 8;
constexpr char Enter = 13;
constexpr char Escape = 27;

// The fields of a short date in the order the format writes them: 'd', 'M' and 'y'.
std::string DateFieldOrder(const std::string& Format)
{
    std::string Order;
    for (char C : Format) {
        // Lower 'm' counts as month, and 'Y' and 'D' as year and day; other letters are dropped by
        // the test below. For example, "yyyy/mm/dd" gives "yMd".
        const char F = C == 'm' ? 'M' : C == 'Y' ? 'y' : C == 'D' ? 'd' : C;
        if ((F == 'd' || F == 'M' || F == 'y') && Order.find(F) == std::string::npos)
            Order += F;
    }
    // A format that names fewer than three fields falls back to day, month, year.
    return Order.size() == 3 ? Order : "dMy";
}

// The 0-based field (0, 1, 2) the caret at Pos lies in, fields split by Separator.
int FieldAt(const std::string& Text, int Pos, char Separator)
{
    // Counts the separators before the caret: in "12:34:56" a caret at 4 has one before it, so
    // field 1. The cap at 2 keeps any extra separators inside the three-entry tables.
    int Field = 0;
    for (int I = 0; I < static_cast<int>(Text.size()) && I < Pos; ++I)
        if (Text[static_cast<std::size_t>(I)] == Separator)
            ++Field;
    return std::min(Field, 2);
}

} // namespace

TAsgSpinEdit::TAsgSpinEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner)
{
    // The edit owns and parents its spin button; the button hands focus back to the edit, and its
    // clicks step the value.
    FButton = new TAsgSpinButton(this);
    FButton->SetBounds(0, 0, 15, 17);
    FButton->SetVisible(true);
    FButton->SetParent(this);
    FButton->SetFocusControl(this);
    FButton->OnUpClick = [this](TObject* Sender) { UpClick(Sender); };
    FButton->OnDownClick = [this](TObject* Sender) { DownClick(Sender); };
    // The starting text "0" reads as 0 for numbers and as today for dates.
    SetText("0");
    // Without csSetCaption, setting the component's name does not copy it into the text.
    SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
}

TAsgSpinEdit::~TAsgSpinEdit() = default;

// ---- values ----------------------------------------------------------------------------------

int TAsgSpinEdit::Value() const
{
    int Result = 0;
    // Text that does not convert reads as the lower limit: "abc" with limits 0 to 100 reads as 0.
    return TryStrToInt(Text(), Result) ? Result : FMinValue;
}

void TAsgSpinEdit::SetValue(int Value)
{
    // The limits are ordered before clamping, so Min 10 and Max 5 still clamp into 5..10. Equal
    // limits leave the value unclamped.
    if (FMinValue != FMaxValue)
        Value = std::clamp(Value, std::min(FMinValue, FMaxValue), std::max(FMinValue, FMaxValue));
    SetText(IntToStr(Value));
    if (!FEditorEnabled)
        SelectAll();
}

double TAsgSpinEdit::FloatValue() const
{
    double Result = 0;
    return TryStrToFloat(Text(), Result) ? Result : FMinFloatValue;
}

void TAsgSpinEdit::SetFloatValue(double Value)
{
    if (FMinFloatValue != FMaxFloatValue)
        Value = std::clamp(Value, std::min(FMinFloatValue, FMaxFloatValue),
                           std::max(FMinFloatValue, FMaxFloatValue));
    // A positive precision gives fixed decimals (2.5 with precision 2 shows "2.50"); precision 0
    // uses the plain conversion.
    SetText(FPrecision > 0 ? FloatToStrF(Value, ffFixed, 15, FPrecision) : FloatToStr(Value));
}

TDateTime TAsgSpinEdit::DateValue() const
{
    const std::string T = Text();
    // Empty text or the starting "0" reads as today's date.
    if (T.empty() || T == "0")
        return Date();
    TDateTime Result = 0;
    return TryStrToDate(T, Result) ? Result : FMinDateValue;
}

void TAsgSpinEdit::SetDateValue(TDateTime Value)
{
    if (FMinDateValue != FMaxDateValue)
        Value = std::clamp(Value, std::min(FMinDateValue, FMaxDateValue),
                           std::max(FMinDateValue, FMaxDateValue));
    FDateValue = Value;
    // While the component loads, the value is only stored and the text stays as it is.
    if (!ComponentState().Contains(csLoading))
        ShowKeepingCaret(DateToStr(Value));
}

TDateTime TAsgSpinEdit::TimeValue() const
{
    TDateTime Result = 0;
    return TryStrToTime(Text(), Result) ? Result : 0;
}

void TAsgSpinEdit::SetTimeValue(TDateTime Value)
{
    // Times have no limits, so the value is stored and shown as given.
    FTimeValue = Value;
    if (!ComponentState().Contains(csLoading))
        ShowKeepingCaret(TimeToStr(Value));
}

void TAsgSpinEdit::ShowKeepingCaret(const std::string& Value)
{
    const int Caret = SelStart();
    SetText(Value);
    // The caret stays at its old offset, cut to the new length, so repeated steps keep working on
    // the same field.
    SetSelStart(std::min(Caret, static_cast<int>(Value.size())));
    SetSelLength(0);
}

void TAsgSpinEdit::SetSpinType(TAsgSpinType Value)
{
    if (Value == FSpinType)
        return;
    FSpinType = Value;
    switch (Value) {
    case sptNormal:
        // The current text is re-read under the new type and rewritten. Since each reader falls
        // back to its limit, "3.7" switched to sptNormal becomes the lower integer limit.
        SetValue(this->Value());
        break;
    case sptFloat:
        SetFloatValue(FloatValue());
        break;
    case sptDate:
        SetDateValue(DateValue());
        break;
    case sptTime:
        SetTimeValue(TimeValue());
        break;
    }
}

void TAsgSpinEdit::SetPrecision(int Value)
{
    if (Value == FPrecision)
        return;
    // A negative precision is stored as 0.
    FPrecision = std::max(0, Value);
    if (FSpinType == sptFloat)
        SetFloatValue(FloatValue());
}

bool TAsgSpinEdit::OutOfLimits() const
{
    switch (FSpinType) {
    case sptNormal: {
        const int V = Value();
        // Equal limits never count as out of range.
        return FMinValue != FMaxValue && (V < FMinValue || V > FMaxValue);
    }
    case sptFloat: {
        const double V = FloatValue();
        return FMinFloatValue != FMaxFloatValue && (V < FMinFloatValue || V > FMaxFloatValue);
    }
    case sptDate: {
        const TDateTime V = DateValue();
        return FMinDateValue != FMaxDateValue && (V < FMinDateValue || V > FMaxDateValue);
    }
    case sptTime:
        return false;
    }
    return false;
}

void TAsgSpinEdit::DoExit()
{
    TCustomMaskEdit::DoExit();
    // Only text out of limits is rewritten. Text that does not convert reads as the lower limit,
    // counts as within them, and stays as typed.
    if (!OutOfLimits())
        return;
    switch (FSpinType) {
    case sptNormal:
        SetValue(Value());
        break;
    case sptFloat:
        SetFloatValue(FloatValue());
        break;
    case sptDate:
        SetDateValue(DateValue());
        break;
    case sptTime:
        break;
    }
}

// ---- stepping --------------------------------------------------------------------------------

void TAsgSpinEdit::UpClick(TObject*)
{
    Step(1);
}

void TAsgSpinEdit::DownClick(TObject*)
{
    Step(-1);
}

void TAsgSpinEdit::Step(int Sign)
{
    if (ReadOnly()) {
        MessageBeep(0);
        return;
    }
    switch (FSpinType) {
    case sptNormal:
        // Example: 99 plus an increment of 5 is 104, which SetValue clamps to 100 under the
        // default limits.
        SetValue(Value() + Sign * FIncrement);
        break;
    case sptFloat:
        // With the default IncrementFloat of 0, a float step rewrites the value without changing
        // it.
        SetFloatValue(FloatValue() + Sign * FIncrementFloat);
        break;
    case sptDate:
        StepDate(Sign);
        break;
    case sptTime:
        StepTime(Sign);
        break;
    }
}

// The field under the caret steps, in the order the short date format gives the fields.
void TAsgSpinEdit::StepDate(int Sign)
{
    const TDateTime Current = DateValue();
    // With format "M/d/yyyy", a caret after the first separator lies in field 1, which that order
    // names 'd', so the day steps.
    const char Field = DateFieldOrder(FormatSettings.ShortDateFormat)[static_cast<std::size_t>(
        FieldAt(Text(), SelStart(), FormatSettings.DateSeparator))];
    switch (Field) {
    case 'd':
        // A TDateTime counts whole days, so adding Sign moves one day and keeps the time of day.
        SetDateValue(Current + Sign);
        break;
    case 'M':
        SetDateValue(IncMonth(Current, Sign));
        break;
    default: {
        Word Year = 0, Month = 0, Day = 0;
        DecodeDate(Current, Year, Month, Day);
        // 29 February in a year without it raises the encoding error; the value stays.
        SetDateValue(EncodeDate(static_cast<Word>(Year + Sign), Month, Day) +
                     (Current - std::floor(Current)));
        break;
    }
    }
}

// Hours, minutes or seconds by the caret; the time wraps round midnight.
void TAsgSpinEdit::StepTime(int Sign)
{
    // One hour, one minute and one second as fractions of a day, indexed by the caret's field.
    static const double Steps[3] = {1.0 / 24, 1.0 / (24 * 60), 1.0 / (24 * 60 * 60)};
    const double Delta = Steps[FieldAt(Text(), SelStart(), FormatSettings.TimeSeparator)];
    double T = TimeValue() + Sign * Delta;
    // Whole milliseconds, so that rounding never shows 23:59:59 for midnight.
    T = std::round(T * 86400000.0) / 86400000.0;
    // Wraps into one day: 00:00:00 minus an hour is -1/24, and subtracting its floor (-1) gives
    // 23/24, which is 23:00:00.
    T -= std::floor(T);
    SetTimeValue(T);
}

// ---- typing ----------------------------------------------------------------------------------

bool TAsgSpinEdit::IsValidChar(char& Key)
{
    const TFormatSettings& F = FormatSettings;
    const auto Ch = static_cast<unsigned char>(Key);
    // For every spin type this accepts signs, digits, both separators, and control characters
    // other than Enter.
    bool Result = Key == '+' || Key == '-' || IsAsciiDigit(Key) || Key == F.DecimalSeparator ||
                  Key == F.ThousandSeparator || (Ch < 32 && Key != Enter);
    if (FSpinType == sptTime && Key == F.TimeSeparator)
        Result = true;
    if (FSpinType == sptDate && Key == F.DateSeparator)
        Result = true;

    const std::string T = Text();
    const int Start = SelStart();
    const int Length = SelLength();
    // The text the key would join: what is left of it outside the selection.
    const std::string Kept = T.substr(0, static_cast<std::size_t>(Start)) +
                             T.substr(std::min(T.size(), static_cast<std::size_t>(Start + Length)));

    if (Result && FSpinType == sptFloat && Key != Backspace && Key != Enter && Key != Escape) {
        if (Key == F.ThousandSeparator)
            Key = F.DecimalSeparator;
        const std::size_t Dot = Kept.find(F.DecimalSeparator);
        if (Key == F.DecimalSeparator && Dot != std::string::npos)
            Result = false;
        // With no selection and the caret after the separator, a digit is refused once the
        // decimals are full. With precision 2, "3.14" and the caret at the end, Dot is 1 and 4-1-1
        // = 2 digits follow, so it is refused; digits before the separator still pass.
        if (Result && FPrecision >= 1 && IsAsciiDigit(Key) && Length == 0 &&
            Dot != std::string::npos && static_cast<std::size_t>(Start) > Dot &&
            static_cast<int>(Kept.size() - Dot - 1) >= FPrecision)
            Result = false;
    }

    // As many time separators as the long time format has (hours, minutes, seconds).
    if (Result && FSpinType == sptTime && Key == F.TimeSeparator) {
        // A format such as "hh:nn:ss" has two ':' and so allows two separators; a format without
        // any still allows one.
        const auto Allowed = std::max<std::ptrdiff_t>(
            1, std::count(F.LongTimeFormat.begin(), F.LongTimeFormat.end(), ':'));
        if (std::count(Kept.begin(), Kept.end(), F.TimeSeparator) >= Allowed)
            Result = false;
    }

    // With the editor disabled, printable keys, Backspace and '.' are refused; other control
    // characters still pass.
    if (!FEditorEnabled && (Ch >= 32 || Key == Backspace || Key == '.'))
        Result = false;
    return Result;
}

void TAsgSpinEdit::KeyDown(Word& Key, TShiftState Shift)
{
    // The arrow keys step the value and are consumed, so the base edit never moves the caret for
    // them.
    if (Key == VK_UP) {
        UpClick(this);
        Key = 0;
    } else if (Key == VK_DOWN) {
        DownClick(this);
        Key = 0;
    } else if (Key == VK_RETURN && FReturnIsTab) {
        // The posted Tab is handled after this message returns; KeyPress also drops the Enter
        // character that follows.
        Key = 0;
        PostMessage(Handle(), WM_KEYDOWN, VK_TAB, 0);
    } else if (Key == VK_DELETE && !FEditorEnabled) {
        // With the editor disabled, Delete is swallowed so the text cannot be erased from the
        // keyboard.
        Key = 0;
    }
    // Consumed keys never reach the base handler.
    if (Key != 0)
        TCustomMaskEdit::KeyDown(Key, Shift);
}

void TAsgSpinEdit::KeyPress(char& Key)
{
    // Enter that became Tab is no character of the field.
    if (Key == Enter && FReturnIsTab) {
        Key = 0;
        return;
    }
    // IsValidChar may rewrite Key (thousands to decimal separator), and the base handler receives
    // the rewritten key.
    if (!IsValidChar(Key)) {
        Key = 0;
        MessageBeep(0);
    }
    if (Key != 0)
        TCustomMaskEdit::KeyPress(Key);
}

void TAsgSpinEdit::WMCut(TMessage& Message)
{
    // Cut and paste both need the editor enabled and the field writable; otherwise the message is
    // dropped.
    if (FEditorEnabled && !ReadOnly())
        Inherited(Message);
}

void TAsgSpinEdit::WMPaste(TMessage& Message)
{
    if (FEditorEnabled && !ReadOnly())
        Inherited(Message);
}

// ---- layout ----------------------------------------------------------------------------------

TSpinDirection TAsgSpinEdit::Direction() const
{
    return FButton->Direction();
}

void TAsgSpinEdit::SetDirection(TSpinDirection Value)
{
    // The button's width changes with the direction (15 or 20), so its place and the text
    // rectangle are recomputed.
    FButton->SetDirection(Value);
    PlaceButton();
    SetEditRect();
}

bool TAsgSpinEdit::SpinFlat() const
{
    return FButton->UpButton()->Flat();
}

void TAsgSpinEdit::SetSpinFlat(bool Value)
{
    // Flatness is read from the up button alone, so both buttons are always set together.
    FButton->UpButton()->SetFlat(Value);
    FButton->DownButton()->SetFlat(Value);
}

void TAsgSpinEdit::SetSpinTransparent(bool Value)
{
    if (Value == FSpinTransparent)
        return;
    FSpinTransparent = Value;
    FButton->Invalidate();
}

void TAsgSpinEdit::CreateParams(TCreateParams& Params)
{
    TCustomMaskEdit::CreateParams(Params);
    // Win32 edits apply EM_SETRECT only with ES_MULTILINE; WS_CLIPCHILDREN keeps the edit's
    // painting off the button.
    Params.Style |= static_cast<DWORD>(ES_MULTILINE) | static_cast<DWORD>(WS_CLIPCHILDREN);
}

void TAsgSpinEdit::CreateWnd()
{
    TCustomMaskEdit::CreateWnd();
    // The rectangle can be set only once the handle exists; earlier calls return at the handle
    // check.
    SetEditRect();
}

void TAsgSpinEdit::SetEditRect()
{
    if (!HandleAllocated())
        return;
    // The text stops 2 pixels before the button: client width 100 with a 15-pixel button gives a
    // right edge of 83, or 82 without a border.
    TRect Loc = Rect(0, 0, ClientWidth() - FButton->Width() - 2, ClientHeight() + 1);
    if (BorderStyle() == bsNone)
        Loc.Right -= 1;
    SendToEdit(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&Loc));
}

int TAsgSpinEdit::MinHeight() const
{
    // One text line plus 2 pixels; a single border adds four system border heights, for example 4
    // more pixels when SM_CYBORDER is 1.
    int Result = EditLineHeight(Font()) + 2;
    if (BorderStyle() == bsSingle)
        Result += GetSystemMetrics(SM_CYBORDER) * 4;
    return Result;
}

void TAsgSpinEdit::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    // FButton is null during construction, which skips the height rule and the layout.
    if (FButton != nullptr)
        AHeight = std::max(AHeight, MinHeight());
    TCustomMaskEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (FButton != nullptr) {
        PlaceButton();
        SetEditRect();
    }
}

void TAsgSpinEdit::PlaceButton()
{
    const int W = FButton->Width();
    if (Ctl3D()) {
        // A 3D single border keeps the button 5 pixels clear of the right and bottom; with width
        // 120 and a 15-pixel button it sits at left 100.
        const int Less = BorderStyle() == bsSingle ? 5 : 1;
        FButton->SetBounds(Width() - W - Less, 0, W, Height() - Less);
    } else {
        // Without 3D, the button is flush right, one pixel down, and 3 pixels shorter than the
        // edit.
        FButton->SetBounds(Width() - W, 1, W, Height() - 3);
    }
}

void TAsgSpinEdit::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    // Re-applying the same bounds lets the new font's MinHeight raise the height, and moves the
    // button and text rectangle to match.
    SetBounds(Left(), Top(), Width(), Height());
}

const TMessageMap& TAsgSpinEdit::ClassMessageMap()
{
    // Messages not listed here fall through to TCustomMaskEdit's map.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TAsgSpinEdit::WMCut>(WM_CUT),
        OnMessage<&TAsgSpinEdit::WMPaste>(WM_PASTE),
        OnMessage<&TAsgSpinEdit::CMFontChanged>(CM_FONTCHANGED),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomMaskEdit::ClassMessageMap};
    return Map;
}
