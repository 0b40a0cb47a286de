// platform/forms/actnlist.cpp: actions, action lists and action links.
#include "platform/forms/actnlist.h"

#include "platform/forms/control.h"
#include "platform/rtl/properties.h"

#include <algorithm>

// ---- TCustomAction

TCustomAction::TCustomAction(TComponent* AOwner) : TBasicAction(AOwner)
{
    // Publishes the action classes' streamed properties. Repeated calls do nothing, so every
    // action and list constructor can make the call.
    PublishActionClasses();
}

// Each registered link has its FAction cleared first. A link freed later then finds null in
// SetAction and does not unregister from this freed action.
TCustomAction::~TCustomAction()
{
    // Links outlive the action only in their clients, which hear of its end by reference.
    for (TActionLink* Link : FLinks)
        Link->FAction = nullptr;
    FLinks.clear();
    // Leaving the list last keeps the list from holding a pointer to a freed action.
    if (FActionList != nullptr)
        FActionList->RemoveAction(this);
}

void TCustomAction::SetCaption(const std::string& Value)
{
    // Setting the same caption again tells no link and calls no Change.
    if (Value == FCaption)
        return;
    // The links are asked before FCaption changes, because a TControlActionLink tests whether its
    // control still shows the old caption; asked afterwards, the control would never match.
    for (TActionLink* Link : FLinks)
        if (Link->IsCaptionLinked())
            Link->SetCaption(Value);
    FCaption = Value;
    Change();
}

void TCustomAction::SetChecked(bool Value)
{
    if (Value == FChecked)
        return;
    // The links compare the client's state with the action's, so ask before it changes.
    std::vector<TActionLink*> Linked;
    for (TActionLink* Link : FLinks)
        if (Link->IsCheckedLinked())
            Linked.push_back(Link);
    FChecked = Value;
    // Only checking runs the group pass. Each other action is unchecked through its own
    // SetChecked, which does not recurse when given false. For example, checking B with A, B and C
    // in group 1 unchecks A and C. A GroupIndex of 0 or less, or having no list, forms no group.
    if (Value && FGroupIndex > 0 && FActionList != nullptr)
        for (TCustomAction* Other : FActionList->FActions)
            if (Other != this && Other->FGroupIndex == FGroupIndex)
                Other->SetChecked(false);
    // The links gathered before the state changed are told last, once the group has settled.
    for (TActionLink* Link : Linked)
        Link->SetChecked(Value);
    Change();
}

void TCustomAction::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    for (TActionLink* Link : FLinks)
        if (Link->IsEnabledLinked())
            Link->SetEnabled(Value);
    FEnabled = Value;
    Change();
}

void TCustomAction::SetGroupIndex(int Value)
{
    if (Value == FGroupIndex)
        return;
    // A new GroupIndex only affects later checks; actions already checked in that group stay
    // checked.
    for (TActionLink* Link : FLinks)
        if (Link->IsGroupIndexLinked())
            Link->SetGroupIndex(Value);
    FGroupIndex = Value;
    Change();
}

void TCustomAction::SetHint(const std::string& Value)
{
    if (Value == FHint)
        return;
    for (TActionLink* Link : FLinks)
        if (Link->IsHintLinked())
            Link->SetHint(Value);
    FHint = Value;
    Change();
}

void TCustomAction::SetImageIndex(int Value)
{
    if (Value == FImageIndex)
        return;
    // The index is passed on as given; nothing here checks it against the list's Images.
    for (TActionLink* Link : FLinks)
        if (Link->IsImageIndexLinked())
            Link->SetImageIndex(Value);
    FImageIndex = Value;
    Change();
}

void TCustomAction::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    for (TActionLink* Link : FLinks)
        if (Link->IsVisibleLinked())
            Link->SetVisible(Value);
    FVisible = Value;
    Change();
}

void TCustomAction::SetActionList(TCustomActionList* Value)
{
    if (Value == FActionList)
        return;
    // RemoveAction and AddAction set FActionList, so this method never writes it. With a null
    // Value the action only leaves its old list.
    if (FActionList != nullptr)
        FActionList->RemoveAction(this);
    if (Value != nullptr)
        Value->AddAction(this);
}

int TCustomAction::Index() const
{
    if (FActionList == nullptr)
        return -1;
    const auto& List = FActionList->FActions;
    // The position comes from a linear search. For example, in a list holding A, B and C, B gives
    // 1.
    return static_cast<int>(std::find(List.begin(), List.end(), this) - List.begin());
}

bool TCustomAction::Execute()
{
    // The && short-circuits, so a disabled action returns false without calling
    // TBasicAction::Execute.
    return FEnabled && TBasicAction::Execute();
}

void TCustomAction::RegisterLink(TActionLink* Link)
{
    // A link registered twice is kept once, so it hears each change only once.
    if (std::find(FLinks.begin(), FLinks.end(), Link) == FLinks.end())
        FLinks.push_back(Link);
}

void TCustomAction::UnRegisterLink(TActionLink* Link)
{
    // Removing a link that is not registered does nothing.
    FLinks.erase(std::remove(FLinks.begin(), FLinks.end(), Link), FLinks.end());
}

void TCustomAction::Change()
{
    // A client may drop its link while it hears of the change.
    const std::vector<TActionLink*> Links = FLinks;
    // Each link from the copy is checked against the live list, so a link dropped by an earlier
    // link's handler is skipped rather than called.
    for (TActionLink* Link : Links)
        if (std::find(FLinks.begin(), FLinks.end(), Link) != FLinks.end())
            Link->Change();
}

TComponent* TCustomAction::GetParentComponent() const
{
    return FActionList;
}

void TCustomAction::SetParentComponent(TComponent* Value)
{
    // A parent that is not an action list casts to null, which takes the action out of its list.
    SetActionList(dynamic_cast<TCustomActionList*>(Value));
}

TAction::TAction(TComponent* AOwner) : TCustomAction(AOwner) {}

// ---- TCustomActionList

TCustomActionList::TCustomActionList(TComponent* AOwner) : TComponent(AOwner)
{
    PublishActionClasses();
}

TCustomActionList::~TCustomActionList()
{
    // Each action's back pointer is cleared without freeing the action, so the action's later
    // destructor or SetActionList does not call into this freed list.
    for (TCustomAction* Action : FActions)
        Action->FActionList = nullptr;
    FActions.clear();
}

TCustomAction* TCustomActionList::Actions(int Index) const
{
    // at() throws std::out_of_range past the end. A negative Index converts to a huge size_t and
    // throws too.
    return FActions.at(static_cast<std::size_t>(Index));
}

void TCustomActionList::SetImages(TCustomImageList* Value)
{
    if (Value == FImages.Get())
        return;
    // The reference's free callback calls SetImages(nullptr), so the links also hear when the
    // image list goes away.
    FImages = Value;
    Change();
}

void TCustomActionList::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    // Actions owned by another component are not passed to Proc.
    for (TCustomAction* Action : FActions)
        if (Action->Owner() == Root)
            Proc(Action);
}

void TCustomActionList::Change()
{
    // A copy is iterated, so an action that leaves the list during its Change does not disturb the
    // loop. OnChange fires after every action has been told.
    const std::vector<TCustomAction*> Actions = FActions;
    for (TCustomAction* Action : Actions)
        Action->Change();
    if (OnChange)
        OnChange(this);
}

void TCustomActionList::AddAction(TCustomAction* Action)
{
    // There is no duplicate check; SetActionList only calls this for a new list, after leaving the
    // old one.
    FActions.push_back(Action);
    Action->FActionList = this;
}

void TCustomActionList::RemoveAction(TCustomAction* Action)
{
    // Every occurrence is removed; for an action not in the list this only clears its back
    // pointer.
    FActions.erase(std::remove(FActions.begin(), FActions.end(), Action), FActions.end());
    Action->FActionList = nullptr;
}

TActionList::TActionList(TComponent* AOwner) : TCustomActionList(AOwner) {}

// ---- TActionLink

TActionLink::~TActionLink()
{
    // Unregistering here means the action never calls a freed link.
    SetAction(nullptr);
}

TCustomAction* TActionLink::CustomAction() const
{
    return dynamic_cast<TCustomAction*>(FAction);
}

void TActionLink::SetAction(TBasicAction* Value)
{
    if (Value == FAction)
        return;
    // Unregistering from the old action comes first, so it notifies this link no more. An action
    // that is not a TCustomAction is stored but never registered.
    if (TCustomAction* Old = CustomAction())
        Old->UnRegisterLink(this);
    FAction = Value;
    if (TCustomAction* New = CustomAction())
        New->RegisterLink(this);
}

bool TActionLink::Execute(TComponent* AComponent)
{
    if (FAction == nullptr)
        return false;
    // The ActionComponent is set only while executing and is cleared on both normal return and a
    // rethrown exception.
    FAction->SetActionComponent(AComponent);
    bool Result = false;
    try {
        Result = FAction->Execute();
    } catch (...) {
        // FAction is read again because an action freed while executing clears it in this link
        // through its destructor.
        if (FAction != nullptr)
            FAction->SetActionComponent(nullptr);
        throw;
    }
    if (FAction != nullptr)
        FAction->SetActionComponent(nullptr);
    return Result;
}

bool TActionLink::IsCaptionLinked() const
{
    // In the base class every property follows whenever the action is a TCustomAction, and none
    // follow for any other kind.
    return CustomAction() != nullptr;
}

bool TActionLink::IsCheckedLinked() const
{
    return CustomAction() != nullptr;
}

bool TActionLink::IsEnabledLinked() const
{
    return CustomAction() != nullptr;
}

bool TActionLink::IsGroupIndexLinked() const
{
    return CustomAction() != nullptr;
}

bool TActionLink::IsHintLinked() const
{
    return CustomAction() != nullptr;
}

bool TActionLink::IsImageIndexLinked() const
{
    return CustomAction() != nullptr;
}

bool TActionLink::IsVisibleLinked() const
{
    return CustomAction() != nullptr;
}

void TActionLink::Change()
{
    if (OnChange)
        OnChange(FAction);
}

// ---- TControlActionLink: a property follows while the control still holds the action's value.

bool TControlActionLink::IsCaptionLinked() const
{
    const TCustomAction* A = CustomAction();
    // A property follows only while the control still matches the action. For example, with the
    // action's caption "Open" and the control's "Open", SetCaption("Save") copies over, but a
    // control renamed "Close" by hand is left alone. Checked, GroupIndex and ImageIndex keep the
    // base tests, but their setters do nothing.
    return A != nullptr && FClient->Caption() == A->Caption();
}

bool TControlActionLink::IsEnabledLinked() const
{
    const TCustomAction* A = CustomAction();
    return A != nullptr && FClient->Enabled() == A->Enabled();
}

bool TControlActionLink::IsHintLinked() const
{
    const TCustomAction* A = CustomAction();
    return A != nullptr && FClient->Hint() == A->Hint();
}

bool TControlActionLink::IsVisibleLinked() const
{
    const TCustomAction* A = CustomAction();
    return A != nullptr && FClient->Visible() == A->Visible();
}

void TControlActionLink::SetCaption(const std::string& Value)
{
    // The control's own setter sends its usual notifications.
    FClient->SetCaption(Value);
}

void TControlActionLink::SetEnabled(bool Value)
{
    FClient->SetEnabled(Value);
}

void TControlActionLink::SetHint(const std::string& Value)
{
    FClient->SetHint(Value);
}

void TControlActionLink::SetVisible(bool Value)
{
    FClient->SetVisible(Value);
}

// ---- the stream

void PublishActionClasses()
{
    // A function-local static is initialised once, and thread-safely, so registration runs only on
    // the first call.
    static const bool Done = [] {
        // The defaults given match the member initialisers in the header; Caption and Hint have
        // none.
        TPublished<TCustomAction>()
            .Property("Caption", &TCustomAction::Caption, &TCustomAction::SetCaption)
            .Property("Checked", &TCustomAction::Checked, &TCustomAction::SetChecked)
            .Default(false)
            .Property("Enabled", &TCustomAction::Enabled, &TCustomAction::SetEnabled)
            .Default(true)
            .Property("GroupIndex", &TCustomAction::GroupIndex, &TCustomAction::SetGroupIndex)
            .Default(0)
            .Property("Hint", &TCustomAction::Hint, &TCustomAction::SetHint)
            .Property("ImageIndex", &TCustomAction::ImageIndex, &TCustomAction::SetImageIndex,
                      "TImageIndex")
            .Default(-1)
            .Property("Visible", &TCustomAction::Visible, &TCustomAction::SetVisible)
            .Default(true)
            .Field("OnExecute", &TCustomAction::OnExecute)
            .Field("OnUpdate", &TCustomAction::OnUpdate);
        TPublished<TCustomActionList>()
            .Property("Images", &TCustomActionList::Images, &TCustomActionList::SetImages)
            .Field("OnChange", &TCustomActionList::OnChange);
        // Only TAction and TActionList become stream classes; the custom bases just publish their
        // properties.
        RegisterClass<TAction>();
        RegisterClass<TActionList>();
        return true;
    }();
    (void)Done;
}
