// dataaware/base/wwrichobjectitems.h: TwwRichObjectItems, the items a context menu gains while an
// object of the text is selected (a separator, "Object P&roperties" and a "<type> &Object"
// submenu with the object's verbs, the primary one as default), and the running of a verb.
#pragma once

class TPopupMenu;
class TwwCustomRichEdit;

class TwwRichObjectItems {
public:
    explicit TwwRichObjectItems(TwwCustomRichEdit* Rich) : FRich(Rich) {}
    ~TwwRichObjectItems();
    TwwRichObjectItems(const TwwRichObjectItems&) = delete;
    TwwRichObjectItems& operator=(const TwwRichObjectItems&) = delete;

    // The items added last time removed, then the selected object's appended to Menu.
    void Rebuild(TPopupMenu* Menu);
    // The items added last time removed.
    void Clear();
    int AddedCount() const;

private:
    struct TState;
    [[maybe_unused]] TwwCustomRichEdit* FRich;
    TState* FState = nullptr;
};
