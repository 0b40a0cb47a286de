/*
 * TOvcSpinner is a button control whose regions, laid out by Style, step another control while
 * pressed. A press in WMLButtonDown moves the focus, takes the state under the cursor, steps once
 * through DoStep and then repeats in HoldLoop while the primary button is held, each pause shorter
 * by Acceleration; MouseReleased always ends the press. DoStep steps an entry field's value or
 * caret, or a plain edit's number, then fires OnClick. The regions are rebuilt on CreateWnd,
 * SetBounds and SetStyle and are shared by Paint, the hit test and invalidation.
 */
#include "controls/entry/ovcsc.h"

#include "controls/entry/ovcef.h"
#include "controls/entry/ovcmisc.h"
#include "controls/entry/ovcmsgs.h"
#include "controls/entry/ovcscpaint.h"
#include "platform/loop/wait.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/properties.h"
#include "platform/stdctrls/edit.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"

#include <algorithm>
#include <climits>

namespace {

void PublishSpinner()
{
    // The enum names and the published properties are registered once per process through the
    // static's initializer, though every constructor calls this.
    static const bool Done = [] {
        RegisterEnumeration<TOvcSpinnerStyle>(
            {"stNormalVertical", "stNormalHorizontal", "stFourWay", "stStar", "stDiagonalVertical",
             "stDiagonalHorizontal", "stDiagonalFourWay", "stPlainStar"});
        TPublished<TOvcSpinner>()
            .Property("Acceleration", &TOvcSpinner::Acceleration, &TOvcSpinner::SetAcceleration)
            .Property("AutoRepeat", &TOvcSpinner::AutoRepeat, &TOvcSpinner::SetAutoRepeat)
            .Property("Delta", &TOvcSpinner::Delta, &TOvcSpinner::SetDelta)
            .Property("DelayTime", &TOvcSpinner::DelayTime, &TOvcSpinner::SetDelayTime)
            .Property("FocusedControl", &TOvcSpinner::FocusedControl,
                      &TOvcSpinner::SetFocusedControl)
            .Property("ShowArrows", &TOvcSpinner::ShowArrows, &TOvcSpinner::SetShowArrows)
            .Property("Style", &TOvcSpinner::Style, &TOvcSpinner::SetStyle)
            .Property("WrapMode", &TOvcSpinner::WrapMode, &TOvcSpinner::SetWrapMode)
            .Field("OnClick", &TOvcSpinner::OnClick, "TSpinClickEvent");
        return true;
    }();
    (void)Done;
}

// The shortest pause between two repeated steps, so that a held button never spins.
constexpr int MinRepeatPause = 10;
// The repeat count stops growing here; the pause is long at its floor by then.
constexpr int MaxRepeatCount = 1000000;

bool PrimaryButtonHeld()
{
    return (GetAsyncKeyState(PrimaryButtonKey()) & 0x8000) != 0;
}

} // namespace

TOvcSpinner::TOvcSpinner(TComponent* AOwner) : TOvcCustomControl(AOwner)
{
    PublishSpinner();
    SetControlStyle(ControlStyle() + TControlStyle{csClickEvents});
    SetTabStop(false);
    // Default size 16 by 25; SetBounds also builds the regions.
    SetBounds(Left(), Top(), 16, 25);
}

TOvcSpinner::~TOvcSpinner() = default;

void TOvcSpinner::SetAcceleration(int Value)
{
    // Values above 10 are ignored and the old one kept.
    if (Value <= 10)
        FAcceleration = Value;
}

void TOvcSpinner::SetFocusedControl(TWinControl* Value)
{
    if (Value == FFocusedControl)
        return;
    FFocusedControl = Value;
}

void TOvcSpinner::SetShowArrows(bool Value)
{
    if (Value == FShowArrows)
        return;
    FShowArrows = Value;
    Invalidate();
}

void TOvcSpinner::SetStyle(TOvcSpinnerStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    // A new style needs a new window and new regions, as hit test and painting read FRegions.
    RecreateWnd();
    RecreateRegions();
    Invalidate();
}

void TOvcSpinner::CreateWnd()
{
    TOvcCustomControl::CreateWnd();
    RecreateRegions();
}

void TOvcSpinner::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TOvcCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    RecreateRegions();
}

void TOvcSpinner::RecreateRegions()
{
    FRegions = SpinnerRegions(FStyle, Width(), Height());
}

void TOvcSpinner::Paint()
{
    TCanvas* C = Canvas();
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(ClientRect());
    for (int Slot = 0; Slot < static_cast<int>(FRegions.size()); ++Slot) {
        const TOvcSpinState Kind = SlotState(FStyle, Slot);
        // A slot shows pressed only while the press is on and its state is the current one.
        PaintSpinButton(C, FRegions[Slot], Kind, FPressed && Kind == FCurState, FShowArrows);
    }
}

void TOvcSpinner::DoOnClick(TOvcSpinState State)
{
    if (OnClick)
        OnClick(this, State, FDelta, FWrapMode);
}

void TOvcSpinner::DoStep()
{
    // Needs a press and a target: OnClick, an entry field or a TCustomEdit. It does nothing until
    // FNextRepeat is reached. Left and right move the caret only in a focused field. OnClick fires
    // for every state, the center included.
    if (!FPressed)
        return;
    auto* Field = dynamic_cast<TOvcBaseEntryField*>(FFocusedControl.Get());
    auto* Edit = Field == nullptr ? dynamic_cast<TCustomEdit*>(FFocusedControl.Get()) : nullptr;
    if (!OnClick && Field == nullptr && Edit == nullptr)
        return;
    const std::uint32_t Now = GetTickCount();
    // By the difference, so that the tick count's wrap neither stalls nor hurries the repeat.
    if (static_cast<std::int32_t>(Now - FNextRepeat) < 0)
        return;
    const TOvcSpinState State = FCurState;
    if (Field != nullptr) {
        switch (State) {
        case TOvcSpinState::ssUpBtn:
            Field->StepValueUp(FWrapMode, FDelta);
            break;
        case TOvcSpinState::ssDownBtn:
            Field->StepValueDown(FWrapMode, FDelta);
            break;
        case TOvcSpinState::ssLeftBtn:
            if (Field->Focused())
                Field->MoveCaret(-1);
            break;
        case TOvcSpinState::ssRightBtn:
            if (Field->Focused())
                Field->MoveCaret(1);
            break;
        default:
            break;
        }
    } else if (Edit != nullptr &&
               (State == TOvcSpinState::ssUpBtn || State == TOvcSpinState::ssDownBtn)) {
        double Value = 0;
        // Text that is no number stays as it is, without a word.
        if (TryStrToFloat(Edit->Text(), Value))
            Edit->SetText(
                FloatToStr(State == TOvcSpinState::ssUpBtn ? Value + FDelta : Value - FDelta));
    }
    DoOnClick(State);
    // The pause shrinks by Acceleration * 10 per step and is clamped to 10..INT_MAX / 2. With
    // DelayTime 500 and Acceleration 5 the pauses are 500, 450, 400 and so on, and from the tenth
    // repeat on they stay at 10.
    const long long Pause = static_cast<long long>(FDelayTime) -
                            static_cast<long long>(FAcceleration) * 10 * FRepeatCount;
    FNextRepeat =
        Now + static_cast<std::uint32_t>(std::clamp<long long>(Pause, MinRepeatPause, INT_MAX / 2));
    if (FRepeatCount < MaxRepeatCount)
        ++FRepeatCount;
}

TOvcSpinState TOvcSpinner::GetButtonState()
{
    // The cursor in client coordinates, tested against the regions with the csClicked state.
    const TPoint P = ScreenToClient(GetCursorPos());
    const TRect R = ClientRect();
    return SpinnerHitTest(FStyle, FRegions, R.Width(), R.Height(), P,
                          ControlState().Contains(csClicked));
}

void TOvcSpinner::InvalidateButton(TOvcSpinState State)
{
    // Without a window handle nothing is invalidated; otherwise every non-empty slot of State is.
    if (!HandleAllocated())
        return;
    for (int Slot = 0; Slot < static_cast<int>(FRegions.size()); ++Slot)
        if (!FRegions[Slot].Empty() && SlotState(FStyle, Slot) == State) {
            const TRect R = FRegions[Slot].Bounds();
            InvalidateRect(Handle(), &R, false);
        }
}

void TOvcSpinner::ChangeState(TOvcSpinState State)
{
    // Both the old and the new state are repainted, so the previous button shows released.
    FPrevState = FCurState;
    FCurState = State;
    FPressed = State > TOvcSpinState::ssNormal;
    InvalidateButton(FPrevState);
    InvalidateButton(FCurState);
}

void TOvcSpinner::WMLButtonDown(TMessage& Message)
{
    Inherited(Message);
    if (FFocusedControl != nullptr && !FFocusedControl->Focused()) {
        // Taking the focus first lets the control that loses it validate and refuse.
        SetFocus();
        Application->ProcessMessages();
        // When the spinner could not keep the focus, the press ends without a step.
        if (!Focused())
            return;
        if (FFocusedControl != nullptr && FFocusedControl->CanFocus())
            FFocusedControl->SetFocus();
    }
    ChangeState(GetButtonState());
    FRepeatCount = 0;
    // One tick in the past, so the first DoStep is due at once.
    FNextRepeat = GetTickCount() - 1;
    // The press state is reset on every exit, an exception included, before the exception passes
    // on.
    try {
        DoStep();
        HoldLoop();
    } catch (...) {
        MouseReleased();
        throw;
    }
    MouseReleased();
}

void TOvcSpinner::HoldLoop()
{
    // The center button never repeats. The loop ends when the primary button is let go or the
    // application is terminating.
    const bool Repeat = FAutoRepeat && FCurState != TOvcSpinState::ssCenterBtn;
    while (PrimaryButtonHeld() && !Application->Terminated()) {
        if (Repeat)
            DoStep();
        Application->ProcessMessages();
        if (!PrimaryButtonHeld())
            break;
        int Timeout = -1;
        if (Repeat) {
            // The state follows the cursor; moving onto the center counts as released, so steps
            // stop until the cursor comes back to a button.
            TOvcSpinState State = GetButtonState();
            if (State == TOvcSpinState::ssCenterBtn)
                State = TOvcSpinState::ssNormal;
            if (State != FCurState)
                ChangeState(State);
            // With no press or no repeat, Timeout stays -1 and the wait is for input only; an
            // overdue step gives 0.
            if (FPressed)
                Timeout = std::max<std::int32_t>(
                    0, static_cast<std::int32_t>(FNextRepeat - GetTickCount()));
        }
        // Sleeps until input comes or the next step is due.
        WaitMessage(Timeout);
    }
}

void TOvcSpinner::MouseReleased()
{
    FPressed = false;
    ChangeState(TOvcSpinState::ssNormal);
}

void TOvcSpinner::WMLButtonUp(TMessage& Message)
{
    Inherited(Message);
    MouseReleased();
}

void TOvcSpinner::WMGetDlgCode(TMessage& Message)
{
    // The dialog code query is answered with DLGC_STATIC alone.
    Message.Result = DLGC_STATIC;
}

void TOvcSpinner::WMEraseBkgnd(TMessage& Message)
{
    // Paint covers every pixel.
    Message.Result = 1;
}

void TOvcSpinner::OMRecreateWnd(TMessage&)
{
    // The window is rebuilt inside this message handler.
    RecreateWnd();
}

const TMessageMap& TOvcSpinner::ClassMessageMap()
{
    // A double click goes to the same handler, so a quick second click also steps; messages not
    // listed here fall to TOvcCustomControl's map.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TOvcSpinner::WMLButtonDown>(WM_LBUTTONDOWN),
        OnMessage<&TOvcSpinner::WMLButtonDown>(WM_LBUTTONDBLCLK),
        OnMessage<&TOvcSpinner::WMLButtonUp>(WM_LBUTTONUP),
        OnMessage<&TOvcSpinner::WMGetDlgCode>(WM_GETDLGCODE),
        OnMessage<&TOvcSpinner::WMEraseBkgnd>(WM_ERASEBKGND),
        OnMessage<&TOvcSpinner::OMRecreateWnd>(OM_RECREATEWND),
    });
    static constexpr TMessageMap Map{Handlers, &TOvcCustomControl::ClassMessageMap};
    return Map;
}
