// platform/rtl/action.h: TBasicAction, the base of actions: a command that components carry out
// on a target it handles (TComponent::ExecuteAction asks HandlesTarget, then ExecuteTarget), or
// through its own OnExecute and OnUpdate events.
#pragma once

#include "platform/rtl/component.h"
#include "platform/rtl/events.h"

class TBasicAction : public TComponent {
public:
    explicit TBasicAction(TComponent* AOwner);

    // Whether this action works on Target; none by default.
    virtual bool HandlesTarget(TObject* Target);
    virtual void ExecuteTarget(TObject* Target);
    virtual void UpdateTarget(TObject* Target);

    // Fires OnExecute (OnUpdate); true when a handler was there to fire.
    virtual bool Execute();
    virtual bool Update();

    // The component that set the action off (a button, a menu item); nil when none.
    TComponent* ActionComponent() const { return FActionComponent; }
    void SetActionComponent(TComponent* Value) { FActionComponent = Value; }

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;

private:
    TComponentRef<TComponent> FActionComponent{this};
};
