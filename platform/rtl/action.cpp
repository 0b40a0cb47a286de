// platform/rtl/action.cpp: TBasicAction, and the component side of an action
// (TComponent::ExecuteAction, TComponent::UpdateAction).
#include "platform/rtl/action.h"

// Gives actions their default behaviour and lets a component act as an action's target. The base
// action handles no target, so ExecuteAction and UpdateAction return false for it unless a
// subclass overrides HandlesTarget. Execute and Update fire the action's own handlers instead, and
// report whether one was set.
TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

bool TBasicAction::HandlesTarget(TObject*)
{
    return false;
}
void TBasicAction::ExecuteTarget(TObject*) {}
void TBasicAction::UpdateTarget(TObject*) {}

bool TBasicAction::Execute()
{
    if (!OnExecute)
        return false;
    OnExecute(this);
    return true;
}

bool TBasicAction::Update()
{
    if (!OnUpdate)
        return false;
    OnUpdate(this);
    return true;
}

bool TComponent::ExecuteAction(TBasicAction* Action)
{
    // A null Action is refused like an unhandled one, and ExecuteTarget runs only after
    // HandlesTarget accepts this component.
    if (Action == nullptr || !Action->HandlesTarget(this))
        return false;
    Action->ExecuteTarget(this);
    return true;
}

bool TComponent::UpdateAction(TBasicAction* Action)
{
    if (Action == nullptr || !Action->HandlesTarget(this))
        return false;
    Action->UpdateTarget(this);
    return true;
}
