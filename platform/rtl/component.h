// platform/rtl/component.h: TComponent, the base of every component: an owner that frees what
// it owns, names unique among an owner's components, and notification when a component is
// inserted, removed or freed; TComponentRef, a component's reference to another one that
// clears itself when that one goes.
#pragma once

#include "platform/rtl/events.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/object.h"
#include "platform/rtl/sets.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

TW_DECLARE_EXCEPTION(EComponentError, Exception);

enum TOperation { opInsert, opRemove };

enum TComponentStateItem {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups
};
using TComponentState = TSet<TComponentStateItem>;

class TComponentRefBase;
class TComponent;
class TReader;
class TWriter;

// Called with each child a component hands the writer.
using TGetChildProc = std::function<void(TComponent* Child)>;

// Components live on the heap: an owner deletes what it owns. A derived destructor whose work
// others may observe can call Destroying() first, so that they see csDestroying.
class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    // Empty or a valid identifier, unique (ignoring case) among the owner's components;
    // raises EComponentError otherwise.
    virtual void SetName(const std::string& NewName);
    std::intptr_t Tag() const { return FTag; }
    void SetTag(std::intptr_t Value) { FTag = Value; }
    TComponentState ComponentState() const { return FComponentState; }

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    // Raises EListError for an index out of range.
    TComponent* Components(int Index) const;
    // Position in the owner's list; -1 without an owner.
    int ComponentIndex() const;
    void SetComponentIndex(int Value);
    // The owned component of that name (ignoring case); nil for an empty or unknown name.
    TComponent* FindComponent(const std::string& AName) const;

    // Takes AComponent over from its current owner, if any.
    void InsertComponent(TComponent* AComponent);
    // AComponent stays alive without an owner.
    void RemoveComponent(TComponent* AComponent);
    void DestroyComponents();
    // Marks this component and everything it owns as being destroyed.
    void Destroying();

    // AComponent will receive Notification(this, opRemove) when this component is freed, and
    // this component when AComponent is freed.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    virtual void Updating();
    virtual void Updated();
    // Carry out or update Action on this component when it handles it; true when it did
    // (platform/rtl/action.cpp).
    virtual bool ExecuteAction(class TBasicAction* Action);
    virtual bool UpdateAction(class TBasicAction* Action);

    // For forms built in code: BeginLoading marks this component and what it owns as being
    // loaded (csLoading, csReading); EndLoading clears csReading and calls Loaded on each of
    // them, this component first.
    void BeginLoading();
    void EndLoading();

    // Streaming. A component with a parent (HasParent) is written inside that parent, not by
    // its owner; GetParentComponent names it.
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    // Writes this component's class, name, properties and children (TWriter::WriteData).
    virtual void WriteState(TWriter* Writer);

protected:
    // Hands Proc the components written inside this one. By default the root hands the
    // components it owns that have no parent, in their order, and others hand none.
    virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);
    // The reader gives a child the component it was written inside, before its properties.
    virtual void SetParentComponent(TComponent* Value);
    // Reads properties and children (TReader::ReadData); a class with a stored form of its
    // own overrides it.
    virtual void ReadState(TReader* Reader);
    // Called once the component's properties are set; clears csLoading.
    virtual void Loaded();
    // Called on an owner, and passed on to everything it owns, when a component is inserted
    // or removed; called on free-notification partners when a component is freed.
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    virtual void ValidateRename(TComponent* AComponent, const std::string& CurName,
                                const std::string& NewName);
    void SetDesigning(bool Value, bool SetChildren = true);
    // Called by the constructor of a class whose Notification reacts only to components linked
    // to it by free notification (or references): its owner then tells it of those alone, not
    // of every component inserted or removed, so that an owner of many such components inserts
    // and removes each in constant time. While it owns components it hears of every one again,
    // for their sake.
    void HearOnlyOfPartners();

private:
    friend class TComponentRefBase;
    friend class TReader;
    friend class TWriter;

    void Unlink(TComponent* AComponent);
    // Whether this component hears of every component its owner inserts or removes.
    bool HearsAll() const { return !FPartnersOnly || !FComponents.empty(); }
    // FListeners anew, in the order of FComponents.
    void ListListeners();
    // True when one of this component's references other than Except points to Target.
    bool RefersTo(const TComponent* Target, const TComponentRefBase* Except = nullptr) const;
    void ReleaseRefs(const TComponent* Target);
    void NotifyFreeNotifies();
    static void NotifyRemoval(TComponent* Target, TComponent* Removed);

    TComponent* FOwner = nullptr;
    std::string FName;
    std::intptr_t FTag = 0;
    TComponentState FComponentState;
    // Double-ended: components freed in the order they came, or the reverse, leave from an end.
    std::deque<TComponent*> FComponents;
    // The components of FComponents that hear of every insertion and removal, in its order.
    std::deque<TComponent*> FListeners;
    // The named ones of FComponents by their name in capitals: names are unique ignoring case.
    std::unordered_map<std::string, TComponent*> FNames;
    std::deque<TComponent*> FFreeNotifies;
    // The same partners as a set: whether two are linked is known at once, so that unlinking
    // what was unlinked already costs nothing, however many partners a component has.
    std::unordered_set<const TComponent*> FLinked;
    std::vector<TComponentRefBase*> FRefs;
    // While this component is being freed: who has been told, so nobody is told twice.
    std::vector<const TComponent*> FToldOfRemoval;
    bool FBeingFreed = false;
    bool FPartnersOnly = false;
};

// What TComponentRef does with the components themselves. The holder and its target keep one
// free-notification link while any reference between the two, either way, still uses it.
class TComponentRefBase {
public:
    TComponentRefBase(const TComponentRefBase&) = delete;
    TComponentRefBase& operator=(const TComponentRefBase&) = delete;

protected:
    TComponentRefBase(TComponent* AHolder, std::function<void()> AOnRelease);
    // Leaves the link: the target hears of the holder's end as it did without a reference.
    virtual ~TComponentRefBase();
    void Link(TComponent* Value);

private:
    friend class TComponent;

    virtual void Clear() = 0;
    void Release(const TComponent* Target);

    TComponent* FHolder;
    TComponent* FTarget = nullptr;
    std::function<void()> FOnRelease;
};

// A member of Holder that points to another component. Assigning keeps Holder on the target's
// free-notification list; when the target is freed or leaves an owner that tells Holder,
// OnRelease runs while the reference still points to it (it may assign nil, or call Holder's
// setter with nil, first) and the reference is nil afterwards. Holder's Notification needs no
// branch for it.
template <class T>
class TComponentRef : public TComponentRefBase {
public:
    explicit TComponentRef(TComponent* Holder, std::function<void()> OnRelease = {})
        : TComponentRefBase(Holder, std::move(OnRelease))
    {
    }

    TComponentRef& operator=(T* Value)
    {
        Link(Value);
        FValue = Value;
        return *this;
    }
    T* Get() const { return FValue; }
    operator T*() const { return FValue; }
    T* operator->() const { return FValue; }

private:
    void Clear() override { FValue = nullptr; }

    T* FValue = nullptr;
};
