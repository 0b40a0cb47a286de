// platform/forms/controlaction.cpp: the action a control follows, through its link.
#include "platform/forms/actnlist.h"
#include "platform/forms/control.h"

TBasicAction* TControl::Action() const
{
    // The action comes from the link, so a control with no link has no action.
    return FActionLink != nullptr ? FActionLink->Action() : nullptr;
}

void TControl::SetAction(TBasicAction* Value)
{
    // A null action drops the link with the action, so a later action gets a fresh link.
    if (Value == nullptr) {
        FActionLink.reset();
        FAction = nullptr;
        return;
    }
    if (FActionLink == nullptr) {
        FActionLink = CreateActionLink();
        // Later changes to the action reach the control here with CheckDefaults false, so they
        // overwrite every property.
        FActionLink->OnChange = [this](TObject* Sender) { ActionChange(Sender, false); };
    }
    FActionLink->SetAction(Value);
    FAction = Value;
    // An action still being read leaves what the control itself stored.
    ActionChange(Value, Value->ComponentState().Contains(csLoading));
}

std::unique_ptr<TControlActionLink> TControl::CreateActionLink()
{
    return std::make_unique<TControlActionLink>(this);
}

void TControl::ActionChange(TObject* Sender, bool CheckDefaults)
{
    auto* Action = dynamic_cast<TCustomAction*>(Sender);
    if (Action == nullptr)
        return;
    // With CheckDefaults, each property is copied only while it still holds its default (empty
    // caption or hint, enabled, visible). For example, a loading control captioned "OK" keeps
    // "OK".
    if (!CheckDefaults || Caption().empty())
        SetCaption(Action->Caption());
    if (!CheckDefaults || Enabled())
        SetEnabled(Action->Enabled());
    if (!CheckDefaults || Hint().empty())
        SetHint(Action->Hint());
    if (!CheckDefaults || Visible())
        SetVisible(Action->Visible());
}
