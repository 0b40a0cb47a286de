/*
 * Keeps a date-time value, its day limits, a check state and display settings in the control, and
 * mirrors them to a date-time picker window. CreateParams turns kind, mode and checkbox into
 * window styles, and CreateWnd sends look, format, range and value. The setters send changes to a
 * live window, or remake it when a style changes. The window reports back through CN_NOTIFY, which
 * updates the value, the check state and the dropped state and fires the matching events. The
 * value is kept in whole seconds, and the height follows the font.
 */
#include "platform/stdctrls/datetimepicker.h"

#include "platform/gfx/rasterdevice.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/format.h"
#include "platform/stdctrls/datetimepickwindow.h"
#include "platform/stdctrls/monthcalwindow.h"

#include <cmath>

namespace {

// Milliseconds are cleared, so comparing two values converted here ignores fractions of a second.
TSystemTime ToSystemTime(TDateTime Value)
{
    TSystemTime T;
    DateTimeToSystemTime(Value, T);
    T.wMilliseconds = 0;
    return T;
}

} // namespace

// The whole mouse range from WM_MOUSEFIRST to WM_MBUTTONDBLCLK goes to WMMouse, and unlisted
// messages fall to TWrappedControl's map.
const TMessageMap& TDateTimePicker::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessages<&TDateTimePicker::WMMouse>(WM_MOUSEFIRST, WM_MBUTTONDBLCLK),
        OnMessage<&TDateTimePicker::CNNotify>(CN_NOTIFY),
        OnMessage<&TDateTimePicker::CMCancelMode>(CM_CANCELMODE),
        OnMessage<&TDateTimePicker::CMFontChanged>(CM_FONTCHANGED),
        OnMessage<&TDateTimePicker::CMColorChanged>(CM_COLORCHANGED),
    });
    static constexpr TMessageMap Map{Handlers, &TWrappedControl::ClassMessageMap};
    return Map;
}

TDateTimePicker::TDateTimePicker(TComponent* AOwner)
    : TWrappedControl(AOwner, DateTimePickWndProc), FDateTime(Now())
{
    // Whole seconds: the window keeps no fraction of a second.
    FDateTime = SystemTimeToDateTime(ToSystemTime(FDateTime));
    SetControlStyle(TControlStyle{csOpaque, csFixedHeight, csDoubleClicks});
    // The height given is ignored: this class's SetBounds, the one called here in its own
    // constructor, replaces it with FixedHeight.
    SetBounds(Left(), Top(), 186, 0);
    SetTabStop(true);
    SetColor(clWindow);
}

TDateTimePicker::~TDateTimePicker()
{
    // The handle goes here rather than in a base destructor, where this class's overrides would no
    // longer be reached.
    Destroying();
    DestroyHandle();
}

void TDateTimePicker::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    RegisterDateTimePickClass();
    // The time kind takes the time style and no date format, and the up-down style applies only to
    // the date kind.
    if (FKind == dtkTime)
        Params.Style |= DTS_TIMEFORMAT;
    else if (FDateFormat == dfLong)
        Params.Style |= DTS_LONGDATEFORMAT;
    if (FKind == dtkDate && FDateMode == dmUpDown)
        Params.Style |= DTS_UPDOWN;
    if (FShowCheckbox)
        Params.Style |= DTS_SHOWNONE;
    Params.ExStyle |= WS_EX_CLIENTEDGE;
    // Assigned, not combined, so double clicks are the class's only style.
    Params.WindowClass.Style = CS_DBLCLKS;
}

void TDateTimePicker::CreateWnd()
{
    TWinControl::CreateWnd();
    // Look, format and range go before the value, so the value reaches a window already set to the
    // current limits. SetBounds runs last to fix the height for the font now applied.
    ApplyLook();
    if (!FFormat.empty())
        Perform(DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>(FFormat.c_str()));
    SendRange();
    SendValue();
    SetBounds(Left(), Top(), Width(), Height());
}

void TDateTimePicker::ApplyLook()
{
    if (WindowHandle() == 0)
        return;
    SetDateTimePickColors(WindowHandle(), Color(), Font()->Color());
    Perform(WM_SETFONT, reinterpret_cast<WPARAM>(Font()), 0);
}

int TDateTimePicker::FixedHeight()
{
    // Text metrics come from a one-pixel raster device with the control's font, so a 16-pixel font
    // height gives a 24-pixel control.
    TRasterDevice Device(1, 1);
    TCanvas Canvas(&Device);
    Canvas.SetFont(Font());
    TTextMetric Metrics{};
    Canvas.GetTextMetrics(Metrics);
    return Metrics.tmHeight + 8;
}

void TDateTimePicker::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TWinControl::SetBounds(ALeft, ATop, AWidth, FixedHeight());
    (void)AHeight;
}

void TDateTimePicker::SendValue()
{
    if (WindowHandle() == 0)
        return;
    const TSystemTime T = ToSystemTime(FDateTime);
    Perform(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&T));
    // The value is sent before GDT_NONE, so an unchecked picker still holds it while showing no
    // date.
    if (FShowCheckbox && !FChecked)
        Perform(DTM_SETSYSTEMTIME, GDT_NONE, 0);
}

void TDateTimePicker::SendRange()
{
    if (WindowHandle() == 0)
        return;
    TSystemTime Range[2];
    WPARAM Flags = 0;
    // A limit of zero means none; its flag stays off, so the window ignores that entry.
    if (FMinDate != 0) {
        Range[0] = ToSystemTime(std::trunc(FMinDate));
        Flags |= GDTR_MIN;
    }
    if (FMaxDate != 0) {
        // The maximum stretches to the last second of its day, so a maximum of day D at noon
        // becomes D at 23:59:59.
        TDateTime LastSecond = std::trunc(FMaxDate);
        ReplaceTime(LastSecond, EncodeTime(23, 59, 59, 0));
        Range[1] = ToSystemTime(LastSecond);
        Flags |= GDTR_MAX;
    }
    Perform(DTM_SETRANGE, Flags, reinterpret_cast<LPARAM>(Range));
}

// ---- properties

void TDateTimePicker::CheckLimits(TDateTime Value) const
{
    // Only whole days are compared, so any time on a limit day passes, and a zero limit is no
    // limit.
    if (FMaxDate != 0 && std::trunc(Value) > std::trunc(FMaxDate))
        throw EDateTimeError(::Format("Date exceeds maximum of %s", DateToStr(FMaxDate)));
    if (FMinDate != 0 && std::trunc(Value) < std::trunc(FMinDate))
        throw EDateTimeError(::Format("Date is less than minimum of %s", DateToStr(FMinDate)));
}

TDateTime TDateTimePicker::Date() const
{
    return std::trunc(FDateTime);
}

void TDateTimePicker::SetDate(TDateTime Value)
{
    TDateTime New = FDateTime;
    // ReplaceDate keeps the time of day of the current value.
    ReplaceDate(New, Value);
    SetDateTime(New);
}

TDateTime TDateTimePicker::Time() const
{
    // For a value before the zero date the fraction is negative: -1.25 truncates to -1, leaving
    // -0.25, which fabs turns into 0.25.
    return std::fabs(FDateTime - std::trunc(FDateTime));
}

void TDateTimePicker::SetTime(TDateTime Value)
{
    TDateTime New = FDateTime;
    // ReplaceTime keeps the date of the current value.
    ReplaceTime(New, Value);
    SetDateTime(New);
}

void TDateTimePicker::SetDateTime(TDateTime Value)
{
    // An out-of-range value throws before anything changes. After rounding to whole seconds, a
    // value equal to the current one sends nothing to the window.
    CheckLimits(Value);
    const TDateTime Whole = SystemTimeToDateTime(ToSystemTime(Value));
    if (Whole == FDateTime)
        return;
    FDateTime = Whole;
    SendValue();
}

void TDateTimePicker::SetKind(TDateTimeKind Value)
{
    if (FKind == Value)
        return;
    FKind = Value;
    // Styles are read only in CreateParams, so the window is remade, and CreateWnd sends the kept
    // value back.
    RecreateWnd();
}

void TDateTimePicker::SetDateMode(TDTDateMode Value)
{
    if (FDateMode == Value)
        return;
    FDateMode = Value;
    RecreateWnd();
}

void TDateTimePicker::SetDateFormat(TDTDateFormat Value)
{
    if (FDateFormat == Value)
        return;
    FDateFormat = Value;
    RecreateWnd();
}

void TDateTimePicker::SetFormat(const std::string& Value)
{
    FFormat = Value;
    if (WindowHandle() != 0)
        Perform(DTM_SETFORMAT, 0, FFormat.empty() ? 0 : reinterpret_cast<LPARAM>(FFormat.c_str()));
}

void TDateTimePicker::SetMinDate(TDateTime Value)
{
    // A minimum above the maximum throws and leaves everything as it was.
    if (Value != 0 && FMaxDate != 0 && std::trunc(Value) > std::trunc(FMaxDate))
        throw EDateTimeError(::Format("Date exceeds maximum of %s", DateToStr(FMaxDate)));
    FMinDate = Value;
    if (FMinDate != 0 && std::trunc(FDateTime) < std::trunc(FMinDate))
        ReplaceDate(FDateTime, std::trunc(FMinDate)); // the date moves up to the limit
    // Range goes before value, as in CreateWnd, and both return at once when there is no window.
    SendRange();
    SendValue();
}

void TDateTimePicker::SetMaxDate(TDateTime Value)
{
    if (Value != 0 && FMinDate != 0 && std::trunc(Value) < std::trunc(FMinDate))
        throw EDateTimeError(::Format("Date is less than minimum of %s", DateToStr(FMinDate)));
    FMaxDate = Value;
    // A date past the new maximum moves down to it, keeping its time of day.
    if (FMaxDate != 0 && std::trunc(FDateTime) > std::trunc(FMaxDate))
        ReplaceDate(FDateTime, std::trunc(FMaxDate));
    SendRange();
    SendValue();
}

void TDateTimePicker::SetChecked(bool Value)
{
    if (FChecked == Value)
        return;
    FChecked = Value;
    // Without a window, or without the checkbox, the flag is only stored, and SendValue reads it
    // when the window is next made.
    if (WindowHandle() != 0 && FShowCheckbox)
        SendValue();
}

void TDateTimePicker::SetShowCheckbox(bool Value)
{
    if (FShowCheckbox == Value)
        return;
    FShowCheckbox = Value;
    RecreateWnd();
}

bool TDateTimePicker::DroppedDown() const
{
    // Follows the window's drop-down and close-up notifications rather than asking the window.
    return FDropped;
}

// ---- events

void TDateTimePicker::Change()
{
    if (OnChange)
        OnChange(this);
}

void TDateTimePicker::DropDown()
{
    if (OnDropDown)
        OnDropDown(this);
}

void TDateTimePicker::CloseUp()
{
    if (OnCloseUp)
        OnCloseUp(this);
}

// ---- messages

void TDateTimePicker::CNNotify(TMessage& Message)
{
    const auto* Header = reinterpret_cast<const NMHDR*>(Message.LParam);
    if (Header == nullptr)
        return;
    switch (Header->code) {
    case DTN_DATETIMECHANGE: {
        // A local named Change hides the method, hence this->Change below.
        const auto* Change = reinterpret_cast<const NMDATETIMECHANGE*>(Message.LParam);
        // Any flag but GDT_VALID means the box was unchecked, so the kept date stays and only
        // FChecked drops. Change fires either way.
        if (Change->dwFlags == GDT_VALID) {
            FChecked = true;
            FDateTime = SystemTimeToDateTime(Change->st);
        } else {
            FChecked = false;
        }
        this->Change();
        break;
    }
    case DTN_DROPDOWN:
        // Set before the event, so OnDropDown already sees DroppedDown true; likewise it turns
        // false before OnCloseUp.
        FDropped = true;
        DropDown();
        break;
    case DTN_CLOSEUP:
        FDropped = false;
        CloseUp();
        break;
    default:
        break;
    }
}

void TDateTimePicker::CMCancelMode(TMessage& Message)
{
    // LParam names the control that cancels. The picker ignores its own cancel, and sends
    // WM_CANCELMODE to its window only while dropped.
    if (reinterpret_cast<TControl*>(Message.LParam) != this && FDropped && WindowHandle() != 0)
        Perform(WM_CANCELMODE, 0, 0);
}

void TDateTimePicker::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    ApplyLook();
    // The height depends on the font, so it is fixed again.
    SetBounds(Left(), Top(), Width(), Height());
}

void TDateTimePicker::CMColorChanged(TMessage& Message)
{
    Inherited(Message);
    // The window's colours follow Color and the font's colour.
    ApplyLook();
}
