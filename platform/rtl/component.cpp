#include "platform/rtl/component.h"

#include "platform/rtl/strings.h"

#include <algorithm>

namespace {

bool IsIdentStart(char C)
{
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}

bool IsValidIdent(const std::string& Ident)
{
    if (Ident.empty() || !IsIdentStart(Ident[0]))
        return false;
    return std::all_of(Ident.begin() + 1, Ident.end(),
                       [](char C) { return IsIdentStart(C) || (C >= '0' && C <= '9'); });
}

// Where Item stands in List, looked for from both ends at once: an owner frees what it owns
// last first, a program often first first, and partners unlink in either order, so what goes
// is found at once, and a list of many loses each in constant time. List.end() when absent.
std::deque<TComponent*>::iterator FindFromEnds(std::deque<TComponent*>& List,
                                               const TComponent* Item)
{
    std::size_t Front = 0, Back = List.size();
    while (Front < Back) {
        if (List[Front] == Item)
            return List.begin() + static_cast<std::ptrdiff_t>(Front);
        if (List[--Back] == Item)
            return List.begin() + static_cast<std::ptrdiff_t>(Back);
        ++Front;
    }
    return List.end();
}

void Erase(std::deque<TComponent*>& List, const TComponent* Item)
{
    const auto Found = FindFromEnds(List, Item);
    if (Found != List.end())
        List.erase(Found);
}

} // namespace

TComponent::TComponent(TComponent* AOwner)
{
    if (AOwner != nullptr)
        AOwner->InsertComponent(this);
}

// Children go first, then the owner and its other components hear of the removal, then the
// free-notification partners that have not heard of it yet. Links made by a notification
// handler while this runs are served by the same loop, so none is left dangling.
TComponent::~TComponent()
{
    FBeingFreed = true;
    Destroying();
    DestroyComponents();
    if (FOwner != nullptr)
        FOwner->RemoveComponent(this);
    NotifyFreeNotifies();
}

void TComponent::SetName(const std::string& NewName)
{
    if (FName == NewName)
        return;
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError("'" + NewName + "' is not a valid component name");
    if (FOwner == nullptr) {
        FName = NewName;
        return;
    }
    FOwner->ValidateRename(this, FName, NewName);
    auto& Names = FOwner->FNames;
    if (!FName.empty()) {
        const auto Found = Names.find(UpperCase(FName));
        if (Found != Names.end() && Found->second == this)
            Names.erase(Found);
    }
    FName = NewName;
    if (!FName.empty())
        Names[UpperCase(FName)] = this;
}

TComponent* TComponent::Components(int Index) const
{
    if (Index < 0 || Index >= ComponentCount())
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FComponents[static_cast<std::size_t>(Index)];
}

int TComponent::ComponentIndex() const
{
    if (FOwner == nullptr)
        return -1;
    auto& List = FOwner->FComponents;
    return static_cast<int>(std::find(List.begin(), List.end(), this) - List.begin());
}

void TComponent::SetComponentIndex(int Value)
{
    if (FOwner == nullptr)
        return;
    auto& List = FOwner->FComponents;
    Erase(List, this);
    Value = std::clamp(Value, 0, static_cast<int>(List.size()));
    List.insert(List.begin() + Value, this);
    FOwner->ListListeners();
}

TComponent* TComponent::FindComponent(const std::string& AName) const
{
    if (AName.empty())
        return nullptr;
    const auto Found = FNames.find(UpperCase(AName));
    return Found != FNames.end() ? Found->second : nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent)
{
    if (AComponent == nullptr || AComponent->FOwner == this)
        return;
    // An owner chain that loops would free its members twice.
    for (const TComponent* Owner = this; Owner != nullptr; Owner = Owner->FOwner)
        if (Owner == AComponent)
            throw EComponentError("A component cannot own itself or one of its owners");
    ValidateRename(AComponent, "", AComponent->FName);
    if (AComponent->FOwner != nullptr)
        AComponent->FOwner->RemoveComponent(AComponent);
    FComponents.push_back(AComponent);
    if (AComponent->HearsAll())
        FListeners.push_back(AComponent);
    if (!AComponent->FName.empty())
        FNames[UpperCase(AComponent->FName)] = AComponent;
    AComponent->FOwner = this;
    // A component that hears only of its partners hears of everything while it owns some.
    if (FComponents.size() == 1 && FPartnersOnly && FOwner != nullptr)
        FOwner->ListListeners();
    if (FComponentState.Contains(csDesigning))
        AComponent->SetDesigning(true);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent)
{
    if (AComponent == nullptr || AComponent->FOwner != this)
        return;
    NotifyRemoval(this, AComponent);
    // A handler may have freed AComponent meanwhile; it then left the list by itself.
    const auto Found = FindFromEnds(FComponents, AComponent);
    if (Found == FComponents.end())
        return;
    FComponents.erase(Found);
    Erase(FListeners, AComponent);
    const auto Named = FNames.find(UpperCase(AComponent->FName));
    if (Named != FNames.end() && Named->second == AComponent)
        FNames.erase(Named);
    AComponent->FOwner = nullptr;
    if (FComponents.empty() && FPartnersOnly && FOwner != nullptr)
        FOwner->ListListeners();
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        TComponent* Instance = FComponents.back();
        Instance->FBeingFreed = true;
        RemoveComponent(Instance);
        delete Instance;
    }
}

void TComponent::Destroying()
{
    if (FComponentState.Contains(csDestroying))
        return;
    FComponentState.Include(csDestroying);
    for (TComponent* Component : FComponents)
        Component->Destroying();
}

void TComponent::FreeNotification(TComponent* AComponent)
{
    if (AComponent == nullptr || AComponent == this)
        return;
    // Links go both ways.
    if (!FLinked.insert(AComponent).second)
        return;
    AComponent->FLinked.insert(this);
    FFreeNotifies.push_back(AComponent);
    AComponent->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    if (AComponent == nullptr)
        return;
    Unlink(AComponent);
    AComponent->Unlink(this);
}

void TComponent::Updating()
{
    FComponentState.Include(csUpdating);
}

void TComponent::Updated()
{
    FComponentState.Exclude(csUpdating);
}

void TComponent::BeginLoading()
{
    FComponentState += {csLoading, csReading};
    for (TComponent* Component : FComponents)
        Component->BeginLoading();
}

void TComponent::EndLoading()
{
    FComponentState.Exclude(csReading);
    if (FComponentState.Contains(csLoading))
        Loaded();
    // Loaded may add or free components: index anew each time.
    for (std::size_t I = 0; I < FComponents.size(); ++I)
        FComponents[I]->EndLoading();
}

void TComponent::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    if (Root != this)
        return;
    for (std::size_t I = 0; I < FComponents.size(); ++I)
        if (!FComponents[I]->HasParent())
            Proc(FComponents[I]);
}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::Loaded()
{
    FComponentState.Exclude(csLoading);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation)
{
    // A component that only changes owner keeps its links: they still serve when it is freed.
    if (Operation == opRemove && AComponent != nullptr && AComponent->FBeingFreed)
        RemoveFreeNotification(AComponent);
    // References to a component that goes are let go of first, before anything may use them.
    if (Operation == opRemove && AComponent != nullptr)
        ReleaseRefs(AComponent);
    // A handler may free components of these lists: stay within their current sizes.
    int I = static_cast<int>(FListeners.size()) - 1;
    while (I >= 0) {
        TComponent* Component = FListeners[static_cast<std::size_t>(I)];
        if (Operation == opRemove)
            NotifyRemoval(Component, AComponent);
        else
            Component->Notification(AComponent, Operation);
        --I;
        I = std::min(I, static_cast<int>(FListeners.size()) - 1);
    }
    if (Operation != opRemove || AComponent == nullptr)
        return;
    // Of the others, those linked to the one removed.
    const auto& Partners = AComponent->FFreeNotifies;
    I = static_cast<int>(Partners.size()) - 1;
    while (I >= 0) {
        TComponent* Partner = Partners[static_cast<std::size_t>(I)];
        if (Partner->FOwner == this && !Partner->HearsAll())
            NotifyRemoval(Partner, AComponent);
        --I;
        I = std::min(I, static_cast<int>(Partners.size()) - 1);
    }
}

void TComponent::ValidateRename(TComponent* AComponent, const std::string& CurName,
                                const std::string& NewName)
{
    if (AComponent != nullptr && !SameText(CurName, NewName)) {
        TComponent* Existing = FindComponent(NewName);
        if (Existing != nullptr && Existing != AComponent)
            throw EComponentError("A component named " + NewName + " already exists");
    }
}

void TComponent::SetDesigning(bool Value, bool SetChildren)
{
    if (Value)
        FComponentState.Include(csDesigning);
    else
        FComponentState.Exclude(csDesigning);
    if (SetChildren)
        for (TComponent* Component : FComponents)
            Component->SetDesigning(Value, true);
}

void TComponent::HearOnlyOfPartners()
{
    FPartnersOnly = true;
    if (FOwner != nullptr && !HearsAll())
        Erase(FOwner->FListeners, this);
}

void TComponent::ListListeners()
{
    FListeners.clear();
    for (TComponent* Component : FComponents)
        if (Component->HearsAll())
            FListeners.push_back(Component);
}

void TComponent::Unlink(TComponent* AComponent)
{
    if (FLinked.erase(AComponent) != 0)
        Erase(FFreeNotifies, AComponent);
}

bool TComponent::RefersTo(const TComponent* Target, const TComponentRefBase* Except) const
{
    return std::any_of(FRefs.begin(), FRefs.end(), [&](const TComponentRefBase* Ref) {
        return Ref != Except && Ref->FTarget == Target;
    });
}

void TComponent::ReleaseRefs(const TComponent* Target)
{
    // A release handler may end other references of this component: look each one up anew.
    const std::vector<TComponentRefBase*> Refs = FRefs;
    for (TComponentRefBase* Ref : Refs)
        if (std::find(FRefs.begin(), FRefs.end(), Ref) != FRefs.end() && Ref->FTarget == Target)
            Ref->Release(Target);
}

void TComponent::NotifyFreeNotifies()
{
    while (!FFreeNotifies.empty()) {
        TComponent* Partner = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        FLinked.erase(Partner);
        Partner->Unlink(this);
        if (std::find(FToldOfRemoval.begin(), FToldOfRemoval.end(), Partner) !=
            FToldOfRemoval.end())
            continue;
        FToldOfRemoval.push_back(Partner);
        Partner->Notification(this, opRemove);
    }
}

void TComponent::NotifyRemoval(TComponent* Target, TComponent* Removed)
{
    if (Removed != nullptr && Removed->FBeingFreed)
        Removed->FToldOfRemoval.push_back(Target);
    Target->Notification(Removed, opRemove);
}

// TComponentRefBase

TComponentRefBase::TComponentRefBase(TComponent* AHolder, std::function<void()> AOnRelease)
    : FHolder(AHolder), FOnRelease(std::move(AOnRelease))
{
    FHolder->FRefs.push_back(this);
}

TComponentRefBase::~TComponentRefBase()
{
    auto& Refs = FHolder->FRefs;
    Refs.erase(std::find(Refs.begin(), Refs.end(), this));
}

void TComponentRefBase::Link(TComponent* Value)
{
    TComponent* Old = FTarget;
    FTarget = Value;
    if (Old != nullptr && Old != Value && !FHolder->RefersTo(Old, this) && !Old->RefersTo(FHolder))
        FHolder->RemoveFreeNotification(Old);
    if (Value != nullptr)
        FHolder->FreeNotification(Value);
}

void TComponentRefBase::Release(const TComponent* Target)
{
    if (FOnRelease)
        FOnRelease();
    if (FTarget == Target) {
        FTarget = nullptr;
        Clear();
    }
}
