// dataaware/dialogs/wwnavdesign.h: what a design-time editor of the navigator's buttons works
// through: the button list, its dialog buttons and each button as plain interfaces, without
// reference counting.
#pragma once

#include <functional>
#include <string>

class TObject;
class TwwNavButton;
class IwwNavButtonItem;

inline constexpr const char* IID_IwwNavButtonList = "{D4CC0380-0B8D-11D2-A5AC-00104B216B5B}";
inline constexpr const char* IID_IwwNavButtonItem = "{D4CC0381-0B8D-11D2-A5AC-00104B216B5B}";

class IwwNavButtonList {
public:
    virtual int ItemCount() = 0;
    virtual IwwNavButtonItem* Item(int Index) = 0;
    virtual IwwNavButtonItem* AddCustomButton() = 0;
    virtual void BeginUpdate() = 0;
    virtual void Clear() = 0;
    virtual void EndUpdate() = 0;
    // The editor object, which the list frees with itself.
    virtual void SetEditor(TObject* Editor) = 0;

protected:
    ~IwwNavButtonList() = default;
};

class IwwNavDialogButtons {
public:
    // The filter, record view, locate and search buttons.
    virtual void AddDialogButtons() = 0;

protected:
    ~IwwNavDialogButtons() = default;
};

using TwwNavNameChangeEvent = std::function<void(IwwNavButtonItem* Item)>;

class IwwNavButtonItem {
public:
    virtual IwwNavButtonList* List() = 0;
    virtual std::string ItemName() = 0;
    virtual int GetItemIndex() = 0;
    virtual TwwNavButton* Button() = 0;
    virtual void SetItemIndex(int Value) = 0;
    // Called with the item when the button is renamed.
    virtual void SetNameChangeEvent(TwwNavNameChangeEvent Event) = 0;
    // The second pair of callbacks the editor keeps on the button.
    virtual void SetEditorEvents(std::function<void()> First, std::function<void()> Second) = 0;

protected:
    ~IwwNavButtonItem() = default;
};
