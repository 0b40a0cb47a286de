// platform/forms/actnlist.h: the actions controls follow. TCustomAction (caption, checked and
// enabled state, hint, image, visibility, group) tells its links when any of them changes;
// TActionList gathers actions and the image list their ImageIndex reads; TActionLink is what a
// client keeps of its action, and TControlActionLink the one a TControl keeps.
#pragma once

#include "platform/gfx/imagelist.h"
#include "platform/rtl/action.h"
#include "platform/rtl/component.h"
#include "platform/rtl/events.h"

#include <string>
#include <vector>

class TActionLink;
class TControl;
class TCustomActionList;

class TCustomAction : public TBasicAction {
public:
    explicit TCustomAction(TComponent* AOwner);
    ~TCustomAction() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    bool Checked() const { return FChecked; }
    // Checking an action with a GroupIndex unchecks the others of its list with that index.
    void SetChecked(bool Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value);
    // An index into the list's Images; -1: none.
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);

    // The list the action belongs to; nil: none.
    TCustomActionList* ActionList() const { return FActionList; }
    void SetActionList(TCustomActionList* Value);
    // Position in its list; -1 without one.
    int Index() const;

    // Disabled actions do nothing.
    bool Execute() override;

    // For TActionLink: the links that hear of changes.
    void RegisterLink(TActionLink* Link);
    void UnRegisterLink(TActionLink* Link);
    // Tells every link that the action changed.
    void Change();

    bool HasParent() const override { return FActionList != nullptr; }
    TComponent* GetParentComponent() const override;

protected:
    void SetParentComponent(TComponent* Value) override;

private:
    friend class TCustomActionList;

    std::string FCaption;
    bool FChecked = false;
    bool FEnabled = true;
    int FGroupIndex = 0;
    std::string FHint;
    int FImageIndex = -1;
    bool FVisible = true;
    TCustomActionList* FActionList = nullptr; // the list keeps this in step
    std::vector<TActionLink*> FLinks;
};

// The action as published.
class TAction : public TCustomAction {
public:
    explicit TAction(TComponent* AOwner);
};

class TCustomActionList : public TComponent {
public:
    explicit TCustomActionList(TComponent* AOwner);
    ~TCustomActionList() override;

    int ActionCount() const { return static_cast<int>(FActions.size()); }
    TCustomAction* Actions(int Index) const;
    // The pictures the actions' ImageIndex reads; nil: none. Forgotten when freed.
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);

    TNotifyEvent OnChange;

protected:
    // The actions the root owns are written inside the list.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    // Tells each action's links (the images changed).
    virtual void Change();

private:
    friend class TCustomAction;
    void AddAction(TCustomAction* Action);
    void RemoveAction(TCustomAction* Action);

    std::vector<TCustomAction*> FActions;
    TComponentRef<TCustomImageList> FImages{this, [this] { SetImages(nullptr); }};
};

class TActionList : public TCustomActionList {
public:
    explicit TActionList(TComponent* AOwner);
};

// What a client keeps of its action. The Is...Linked tests say whether a property follows the
// action; the Set... operations carry a changed value over to the client (nothing here).
class TActionLink {
public:
    TActionLink() = default;
    virtual ~TActionLink();
    TActionLink(const TActionLink&) = delete;
    TActionLink& operator=(const TActionLink&) = delete;

    TBasicAction* Action() const { return FAction; }
    void SetAction(TBasicAction* Value);
    // Executes the action with AComponent as its ActionComponent; false without an action.
    bool Execute(TComponent* AComponent);

    virtual bool IsCaptionLinked() const;
    virtual bool IsCheckedLinked() const;
    virtual bool IsEnabledLinked() const;
    virtual bool IsGroupIndexLinked() const;
    virtual bool IsHintLinked() const;
    virtual bool IsImageIndexLinked() const;
    virtual bool IsVisibleLinked() const;
    virtual void SetCaption(const std::string&) {}
    virtual void SetChecked(bool) {}
    virtual void SetEnabled(bool) {}
    virtual void SetGroupIndex(int) {}
    virtual void SetHint(const std::string&) {}
    virtual void SetImageIndex(int) {}
    virtual void SetVisible(bool) {}

    // The action changed: fires OnChange (the client's ActionChange).
    virtual void Change();
    TNotifyEvent OnChange;

protected:
    // The action as a TCustomAction; nil for another kind.
    TCustomAction* CustomAction() const;

private:
    friend class TCustomAction;
    TBasicAction* FAction = nullptr;
};

class TControlActionLink : public TActionLink {
public:
    explicit TControlActionLink(TControl* AClient) : FClient(AClient) {}

    TControl* Client() const { return FClient; }

    bool IsCaptionLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsHintLinked() const override;
    bool IsVisibleLinked() const override;
    void SetCaption(const std::string& Value) override;
    void SetEnabled(bool Value) override;
    void SetHint(const std::string& Value) override;
    void SetVisible(bool Value) override;

protected:
    TControl* FClient;
};

// Makes TAction and TActionList known to the component stream; idempotent.
void PublishActionClasses();
