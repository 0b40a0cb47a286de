/*
 * Keeps the track bar's settings in its own fields and mirrors each change to the window when one
 * exists, so CreateWnd can replay them all onto a new window. Setters store first and then send
 * the matching TBM_ message. Orientation, tick marks and tick style become window style bits
 * through StyleBits, which CreateParams uses at creation and UpdateStyle applies to a live window.
 * Position is read back from the window, and CNScroll compares it with the stored value to decide
 * on OnChange.
 */
#include "platform/stdctrls/trackbar.h"

#include "platform/stdctrls/controlclass.h"
#include "platform/stdctrls/trackbarwindow.h"

#include <algorithm>

const TMessageMap& TTrackBar::ClassMessageMap()
{
    // Mouse messages from WM_MOUSEFIRST to WM_MBUTTONDBLCLK go to WMMouse, both scroll
    // notifications go to CNScroll, and anything else falls to TWrappedControl's map.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessages<&TTrackBar::WMMouse>(WM_MOUSEFIRST, WM_MBUTTONDBLCLK),
        OnMessage<&TTrackBar::CNScroll>(CN_HSCROLL),
        OnMessage<&TTrackBar::CNScroll>(CN_VSCROLL),
    });
    static constexpr TMessageMap Map{Handlers, &TWrappedControl::ClassMessageMap};
    return Map;
}

TTrackBar::TTrackBar(TComponent* AOwner) : TWrappedControl(AOwner, TrackBarWndProc)
{
    SetBounds(Left(), Top(), 150, 45);
    SetTabStop(true);
    SetColor(clBtnFace);
}

TTrackBar::~TTrackBar()
{
    DestroyHandle();
}

DWORD TTrackBar::StyleBits() const
{
    // TBS_FIXEDLENGTH makes the window's layout use the length sent with TBM_SETTHUMBLENGTH, and
    // TBS_ENABLESELRANGE gives a thicker channel; both are always set.
    DWORD Style = TBS_FIXEDLENGTH | TBS_ENABLESELRANGE;
    Style |= FOrientation == trVertical ? TBS_VERT : TBS_HORZ;
    // tmBottomRight adds no bit, which the window reads as ticks after the channel.
    if (FTickMarks == tmTopLeft)
        Style |= TBS_TOP;
    else if (FTickMarks == tmBoth)
        Style |= TBS_BOTH;
    if (FTickStyle == tsNone)
        Style |= TBS_NOTICKS;
    else if (FTickStyle == tsAuto)
        Style |= TBS_AUTOTICKS;
    return Style;
}

void TTrackBar::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    RegisterTrackBarClass();
    Params.Style |= StyleBits();
    // The class drops the redraw-on-resize styles; the window invalidates itself on WM_SIZE
    // instead.
    Params.WindowClass.Style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TTrackBar::CreateWnd()
{
    TWinControl::CreateWnd();
    // Replays the stored settings with the range before position and ticks, because the window
    // clamps TBM_SETPOS to its range and refuses ticks outside it.
    Perform(TBM_SETTHUMBLENGTH, static_cast<WPARAM>(FThumbLength), 0);
    Perform(TBM_SETLINESIZE, 0, FLineSize);
    Perform(TBM_SETPAGESIZE, 0, FPageSize);
    Perform(TBM_SETRANGEMIN, 0, FMin);
    Perform(TBM_SETRANGEMAX, 0, FMax);
    Perform(TBM_SETSELSTART, 0, FSelStart);
    Perform(TBM_SETSELEND, 1, FSelEnd);
    Perform(TBM_SETPOS, 1, FPosition);
    UpdateTicks();
}

void TTrackBar::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TTrackBar::UpdateStyle()
{
    if (!HandleAllocated())
        return;
    SetControlStyleBits(WindowHandle(), StyleBits());
    UpdateTicks();
    Invalidate();
}

void TTrackBar::UpdateTicks()
{
    if (!HandleAllocated())
        return;
    // Clears and rebuilds: automatic ticks from FFrequency, or the stored manual ticks; tsNone
    // leaves none.
    Perform(TBM_CLEARTICS, 1, 0);
    if (FTickStyle == tsAuto)
        Perform(TBM_SETTICFREQ, static_cast<WPARAM>(FFrequency), 0);
    else if (FTickStyle == tsManual)
        for (const int Tick : FTicks)
            Perform(TBM_SETTIC, 0, Tick);
}

// ---- properties

void TTrackBar::SetMin(int Value)
{
    // A value above FMax is ignored, keeping FMin <= FMax; the stored position is then clamped
    // into the new range.
    if (Value > FMax || Value == FMin)
        return;
    FMin = Value;
    FPosition = std::clamp(FPosition, FMin, FMax);
    if (HandleAllocated()) {
        Perform(TBM_SETRANGEMIN, 1, Value);
        UpdateTicks();
    }
}

void TTrackBar::SetMax(int Value)
{
    if (Value < FMin || Value == FMax)
        return;
    FMax = Value;
    FPosition = std::clamp(FPosition, FMin, FMax);
    if (HandleAllocated()) {
        Perform(TBM_SETRANGEMAX, 1, Value);
        UpdateTicks();
    }
}

// The user may have moved the thumb, so the window's value wins when there is one and is kept in
// FPosition.
int TTrackBar::Position()
{
    if (HandleAllocated())
        FPosition = static_cast<int>(Perform(TBM_GETPOS, 0, 0));
    return FPosition;
}

void TTrackBar::SetPosition(int Value)
{
    FPosition = std::clamp(Value, FMin, FMax);
    if (HandleAllocated())
        Perform(TBM_SETPOS, 1, FPosition);
}

void TTrackBar::SetFrequency(int Value)
{
    // Frequencies below 1 become 1.
    Value = std::max(1, Value);
    if (Value == FFrequency)
        return;
    FFrequency = Value;
    UpdateTicks();
}

void TTrackBar::SetLineSize(int Value)
{
    FLineSize = Value;
    if (HandleAllocated())
        Perform(TBM_SETLINESIZE, 0, Value);
}

void TTrackBar::SetPageSize(int Value)
{
    FPageSize = Value;
    if (HandleAllocated())
        Perform(TBM_SETPAGESIZE, 0, Value);
}

void TTrackBar::SetOrientation(TTrackBarOrientation Value)
{
    if (Value == FOrientation)
        return;
    FOrientation = Value;
    // Swaps width and height, except while the component is loading.
    if (!ComponentState().Contains(csLoading))
        SetBounds(Left(), Top(), Height(), Width());
    UpdateStyle();
}

void TTrackBar::SetTickMarks(TTickMark Value)
{
    if (Value == FTickMarks)
        return;
    FTickMarks = Value;
    UpdateStyle();
}

void TTrackBar::SetTickStyle(TTickStyle Value)
{
    if (Value == FTickStyle)
        return;
    FTickStyle = Value;
    UpdateStyle();
}

void TTrackBar::SetTick(int Value)
{
    // FTicks holds each value once; the window gets the tick at once only under tsManual,
    // otherwise only when UpdateTicks runs under tsManual.
    if (!std::count(FTicks.begin(), FTicks.end(), Value))
        FTicks.push_back(Value);
    if (HandleAllocated() && FTickStyle == tsManual)
        Perform(TBM_SETTIC, 0, Value);
}

void TTrackBar::SetSelStart(int Value)
{
    FSelStart = Value;
    if (HandleAllocated())
        Perform(TBM_SETSELSTART, 1, Value);
}

void TTrackBar::SetSelEnd(int Value)
{
    FSelEnd = Value;
    if (HandleAllocated())
        Perform(TBM_SETSELEND, 1, Value);
}

void TTrackBar::SetThumbLength(int Value)
{
    FThumbLength = Value;
    if (HandleAllocated())
        Perform(TBM_SETTHUMBLENGTH, static_cast<WPARAM>(std::max(0, Value)), 0);
}

// ---- messages

void TTrackBar::CNScroll(TMessage& Message)
{
    // Old must be saved before Position() overwrites FPosition with the window's value. If the
    // thumb was at 3 and the user drags it to 4, Old is 3, Position() reads 4 and OnChange runs.
    const int Old = FPosition;
    if (Position() != Old)
        Changed();
    Message.Result = 0;
}
