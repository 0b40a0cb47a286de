// dataaware/base/wwrichpopup.h: TwwRichPopup, the default context menu of the library's rich edit:
// its twenty items in five groups, which of them show, work and are marked each time it opens,
// and the right click that first moves the caret (or selects an object) under the mouse.
#pragma once

#include "platform/rtl/types.h"

#include <functional>
#include <memory>

class TMenuItem;
class TPopupMenu;
class TwwCustomRichEdit;

class TwwRichPopup {
public:
    // The items in menu order.
    enum TItem {
        piEdit,
        piSeparator1,
        piCut,
        piCopy,
        piPaste,
        piSeparator2,
        piBold,
        piItalic,
        piUnderline,
        piSeparator3,
        piFont,
        piBulletStyle,
        piParagraph,
        piTabs,
        piSeparator4,
        piFind,
        piReplace,
        piSeparator5,
        piInsertObject,
        piSpellCheck,
        piCount
    };

    explicit TwwRichPopup(TwwCustomRichEdit* Rich);
    ~TwwRichPopup();
    TwwRichPopup(const TwwRichPopup&) = delete;
    TwwRichPopup& operator=(const TwwRichPopup&) = delete;

    // The menu with every item; it lives as long as this part.
    void Create();
    TPopupMenu* Menu() const { return FMenu.get(); }
    TMenuItem* Item(TItem Which) const { return FItems[Which]; }
    // The captions from the library's current labels.
    void SetCaptions();
    // The menu's opening: what shows, what works, what is marked.
    void Update();

    // The right button's release: a left click at the point first, through Click (which is told
    // to let no link open), and the former selection kept when that selects nothing.
    void RightButtonUp(int X, int Y, const std::function<void(int X, int Y)>& Click);
    // Around the class library's right-button handling: with objects off it sees version 5, so
    // that it does not make a context-menu message of its own.
    void AroundRightButtonUp(const std::function<void()>& Inherited);

    // Whether the clipboard holds something the control takes: a bitmap alone does not, a
    // metafile does.
    bool CanPaste() const;

private:
    TMenuItem* AddItem(TItem Which, const std::function<void(TMenuItem* Item)>& Action);

    TwwCustomRichEdit* FRich;
    std::unique_ptr<TPopupMenu> FMenu;
    TMenuItem* FItems[piCount] = {};
    int FSavedMajorVersion = 0;
    bool FInRightButton = false;
};
