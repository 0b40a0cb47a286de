// dataaware/base/wwrichobjectitems.h: TwwRichObjectItems, the items a context menu gains while an
// object of the text is selected (a separator, "Object P&roperties" and a "<type> &Object"
// submenu with the object's verbs, the primary one as default), the verbs read from the object,
// and the running of one.
#pragma once

#include "platform/rtl/component.h"

#include <memory>
#include <string>
#include <vector>

class IOleObject;
class TMenuItem;
class TPopupMenu;
class TwwCustomRichEdit;

class TwwRichObjectItems {
public:
    struct TVerb {
        std::string Name;
        int Verb = 0;
        unsigned Flags = 0;
    };

    explicit TwwRichObjectItems(TwwCustomRichEdit* Rich);
    ~TwwRichObjectItems();
    TwwRichObjectItems(const TwwRichObjectItems&) = delete;
    TwwRichObjectItems& operator=(const TwwRichObjectItems&) = delete;

    // The items added last time removed, then the selected object's appended to Menu.
    void Rebuild(TPopupMenu* Menu);
    // The items added last time removed.
    void ClearItems();
    // The items added and still there.
    std::vector<TMenuItem*> Added() const;

    // The object the items were made for (null: none).
    IOleObject* SelectedObject() const { return FSelected; }
    void SetSelectedObject(IOleObject* Object);
    // The selected object's verbs shown on a container's menu, up to the first that is not.
    void ReadVerbs();
    void ClearVerbs();
    const std::vector<TVerb>& Verbs() const { return FVerbs; }
    // A verb of the selected object: Index > 0 the Index-th of the list (EOleError "Invalid
    // Verb" beyond it), -65536 the primary verb, else Index itself.
    void RunVerb(int Index);

private:
    TwwCustomRichEdit* FRich;
    IOleObject* FSelected = nullptr; // one reference held
    std::vector<TVerb> FVerbs;
    // The added items, each cleared when its menu frees it first.
    TComponent FHolder{nullptr};
    std::vector<std::unique_ptr<TComponentRef<TMenuItem>>> FAdded;
};
