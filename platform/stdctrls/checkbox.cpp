/*
 * TCustomCheckBox keeps its own three-way state and copies it into a BUTTON window made with the
 * non-auto BS_3STATE style, so the window never changes its check by itself. A click arrives as
 * CN_COMMAND with BN_CLICKED, and Toggle chooses the next state. SetState sends BM_SETCHECK when a
 * window exists, calls StateChanged and then, unless clicks are disabled, Click. CreateWnd sends
 * the state again each time the window is created or recreated.
 */
#include "platform/stdctrls/checkbox.h"

const TMessageMap& TCustomCheckBox::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TCustomCheckBox::CNCommand>(CN_COMMAND),
        OnMessage<&TCustomCheckBox::CMDialogChar>(CM_DIALOGCHAR),
    });
    static constexpr TMessageMap Map{Handlers, &TButtonControl::ClassMessageMap};
    return Map;
}

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner)
{
    SetBounds(0, 0, 97, 17);
}

void TCustomCheckBox::SetState(TCheckBoxState Value)
{
    // A repeated value does nothing, so it neither calls StateChanged nor clicks.
    if (Value == FState)
        return;
    FState = Value;
    if (HandleAllocated())
        Perform(BM_SETCHECK, static_cast<WPARAM>(FState), 0);
    StateChanged();
    if (!ClicksDisabled())
        Click();
}

void TCustomCheckBox::SetChecked(bool Value)
{
    SetState(Value ? cbChecked : cbUnchecked);
}

void TCustomCheckBox::SetAlignment(TAlignment Value)
{
    if (Value == FAlignment)
        return;
    FAlignment = Value;
    // Alignment is a style bit, so the window must be rebuilt for it to show.
    RecreateWnd();
}

void TCustomCheckBox::Toggle()
{
    switch (FState) {
    case cbUnchecked:
        // The cycle runs unchecked, grayed (only with AllowGrayed), checked, then unchecked again.
        SetState(FAllowGrayed ? cbGrayed : cbChecked);
        break;
    case cbChecked:
        SetState(cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbChecked);
        break;
    }
}

void TCustomCheckBox::CreateParams(TCreateParams& Params)
{
    TButtonControl::CreateParams(Params);
    Params.Style |= BS_3STATE;
    if (FAlignment == taLeftJustify)
        Params.Style |= BS_LEFTTEXT;
}

void TCustomCheckBox::CreateWnd()
{
    TButtonControl::CreateWnd();
    Perform(BM_SETCHECK, static_cast<WPARAM>(FState), 0);
}

void TCustomCheckBox::CNCommand(TMessage& Message)
{
    if (HiWord(Message.WParam) == BN_CLICKED)
        Toggle();
}

void TCustomCheckBox::CMDialogChar(TMessage& Message)
{
    // A matching accelerator toggles only if taking the focus worked. Once matched, the message is
    // marked handled either way.
    if (IsAccel(static_cast<unsigned>(Message.WParam), Caption()) && CanFocus()) {
        SetFocus();
        if (Focused())
            Toggle();
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}
