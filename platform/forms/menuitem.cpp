// TMenuItem and TMenu: the item tree, radio groups, command ids and the shortcut look-up.
#include "platform/forms/menus.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The live items by command id. Ids start at 1 and go round within a word, skipping ids in use.
std::unordered_map<UINT, TMenuItem*>& Commands()
{
    static std::unordered_map<UINT, TMenuItem*> Map;
    return Map;
}

// Next is shared by all items: ids rise until 0xFFFF, then start again at 1, passing over any id
// still in the map.
UINT NewCommand(TMenuItem* Item)
{
    static UINT Next = 0;
    auto& Map = Commands();
    do
        Next = Next >= 0xFFFF ? 1 : Next + 1;
    while (Map.count(Next) != 0);
    Map[Next] = Item;
    return Next;
}

// Each '&' with a character after it is dropped and that character kept: "Save &As" gives "Save
// As", "&&" gives "&", and a trailing '&' stays.
std::string StripAccel(const std::string& Caption)
{
    std::string Result;
    for (std::size_t I = 0; I < Caption.size(); ++I) {
        if (Caption[I] == '&' && I + 1 < Caption.size())
            ++I;
        Result += Caption[I];
    }
    return Result;
}

} // namespace

TMenuItem* FindMenuItemByCommand(UINT Command)
{
    const auto Found = Commands().find(Command);
    return Found != Commands().end() ? Found->second : nullptr;
}

// ---- TMenuItem

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), FCommand(NewCommand(this)) {}

// Children are detached before they are deleted, so their destructors do not call Remove on this
// item; then this item leaves its own parent and frees its command id.
TMenuItem::~TMenuItem()
{
    Destroying();
    while (!FItems.empty()) {
        TMenuItem* Last = FItems.back();
        FItems.pop_back();
        Last->FParent = nullptr;
        delete Last;
    }
    if (FParent != nullptr)
        FParent->Remove(this);
    Commands().erase(FCommand);
}

TMenuItem* TMenuItem::Items(int Index) const
{
    // An index outside 0 to Count() - 1 throws EListError.
    if (Index < 0 || Index >= Count())
        throw EListError("Menu index out of bounds");
    return FItems[static_cast<std::size_t>(Index)];
}

int TMenuItem::IndexOf(const TMenuItem* Item) const
{
    const auto Found = std::find(FItems.begin(), FItems.end(), Item);
    return Found != FItems.end() ? static_cast<int>(Found - FItems.begin()) : -1;
}

void TMenuItem::Insert(int Index, TMenuItem* Item)
{
    if (Item == nullptr)
        return;
    // Walking up from this item rejects Item if it is this item or any of its ancestors, which
    // would make a cycle.
    for (const TMenuItem* Up = this; Up != nullptr; Up = Up->FParent)
        if (Up == Item)
            throw EMenuError("A menu item cannot hold itself");
    // An item that already has a parent is moved: it leaves the old parent first, so Count() below
    // is taken after that removal.
    if (Item->FParent != nullptr)
        Item->FParent->Remove(Item);
    // Out-of-range indices clamp: -5 inserts first, 99 appends.
    Index = std::clamp(Index, 0, Count());
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
    Changed();
}

void TMenuItem::Add(TMenuItem* Item)
{
    Insert(Count(), Item);
}

// The item is only detached, not freed; Items throws on a bad index before anything changes.
void TMenuItem::Delete(int Index)
{
    TMenuItem* Item = Items(Index);
    FItems.erase(FItems.begin() + Index);
    Item->FParent = nullptr;
    Changed();
}

// Throws EMenuError when Item is not a direct child.
void TMenuItem::Remove(TMenuItem* Item)
{
    const int Index = IndexOf(Item);
    if (Index < 0)
        throw EMenuError("Menu item not found");
    Delete(Index);
}

void TMenuItem::Clear()
{
    // Each pass frees the last child, whose destructor takes it out of FItems through Remove, so
    // the vector shrinks until empty.
    while (!FItems.empty())
        delete FItems.back(); // its destructor takes it out
}

TMenuItem* TMenuItem::Find(const std::string& ACaption) const
{
    // Accelerator marks are stripped on both sides and SameText compares, so "open" finds "&Open";
    // the first match among direct children wins.
    const std::string Wanted = StripAccel(ACaption);
    for (TMenuItem* Item : FItems)
        if (SameText(StripAccel(Item->FCaption), Wanted))
            return Item;
    return nullptr;
}

// Only the root item carries FMenu, so every item reaches its menu through the root; an item in no
// menu gets null.
TMenu* TMenuItem::GetParentMenu() const
{
    const TMenuItem* Root = this;
    while (Root->FParent != nullptr)
        Root = Root->FParent;
    return Root->FMenu;
}

void TMenuItem::Changed()
{
    // Nothing is reported while the item is being destroyed.
    if (ComponentState().Contains(csDestroying))
        return;
    if (TMenu* Menu = GetParentMenu())
        Menu->MenuChanged(this);
}

void TMenuItem::SetCaption(const std::string& Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    Changed();
}

void TMenuItem::SetChecked(bool Value)
{
    if (Value == FChecked)
        return;
    FChecked = Value;
    // Checking a radio item unchecks the parent's other radio items with the same group index;
    // their flags are set directly, so only this item calls Changed.
    if (Value && FRadioItem)
        TurnSiblingsOff();
    Changed();
}

void TMenuItem::TurnSiblingsOff()
{
    if (FParent == nullptr)
        return;
    for (TMenuItem* Item : FParent->FItems)
        if (Item != this && Item->FRadioItem && Item->FGroupIndex == FGroupIndex)
            Item->FChecked = false;
}

void TMenuItem::SetRadioItem(bool Value)
{
    if (Value == FRadioItem)
        return;
    FRadioItem = Value;
    // Becoming a radio item while checked clears the other checked items of its group.
    if (Value && FChecked)
        TurnSiblingsOff();
    Changed();
}

void TMenuItem::SetGroupIndex(Byte Value)
{
    if (Value == FGroupIndex)
        return;
    FGroupIndex = Value;
    // A checked radio item moved to another group clears the checked items of that group.
    if (FRadioItem && FChecked)
        TurnSiblingsOff();
    Changed();
}

void TMenuItem::SetDefault(bool Value)
{
    if (Value == FDefault)
        return;
    // At most one sibling is the default: setting it clears the flag on every sibling first, while
    // clearing it touches only this item.
    if (Value && FParent != nullptr)
        for (TMenuItem* Item : FParent->FItems)
            Item->FDefault = false;
    FDefault = Value;
    Changed();
}

void TMenuItem::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    Changed();
}

void TMenuItem::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    FVisible = Value;
    Changed();
}

void TMenuItem::SetBreak(TMenuBreak Value)
{
    if (Value == FBreak)
        return;
    FBreak = Value;
    Changed();
}

void TMenuItem::SetImageIndex(int Value)
{
    if (Value == FImageIndex)
        return;
    FImageIndex = Value;
    Changed();
}

void TMenuItem::Click()
{
    if (OnClick)
        OnClick(this);
}

// Owner drawn when its menu draws all items or the item has either draw event set.
bool TMenuItem::IsOwnerDrawn() const
{
    const TMenu* Menu = GetParentMenu();
    return (Menu != nullptr && Menu->OwnerDraw()) || OnDrawItem || OnAdvancedDrawItem;
}

void TMenuItem::MeasureItem(TCanvas* ACanvas, int& Width, int& Height)
{
    if (OnMeasureItem)
        OnMeasureItem(this, ACanvas, Width, Height);
}

// The advanced event wins; the plain one only learns whether odSelected is in State.
void TMenuItem::AdvancedDrawItem(TCanvas* ACanvas, const TRect& ARect, TOwnerDrawState State, bool)
{
    if (OnAdvancedDrawItem)
        OnAdvancedDrawItem(this, ACanvas, ARect, State);
    else if (OnDrawItem)
        OnDrawItem(this, ACanvas, ARect, State.Contains(odSelected));
}

// ---- TMenu

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner), FItems(new TMenuItem(this))
{
    // The root item points back to its menu so GetParentMenu finds it from any depth.
    FItems->FMenu = this;
}

TMenu::~TMenu()
{
    Destroying();
    FImages = nullptr;
    // With the root unlinked, GetParentMenu returns null and item changes are no longer reported
    // to this menu.
    FItems->FMenu = nullptr;
}

void TMenu::SetImages(TCustomImageList* Value)
{
    if (Value == FImages)
        return;
    FImages = Value;
    MenuChanged(nullptr);
}

void TMenu::SetOwnerDraw(bool Value)
{
    if (Value == FOwnerDraw)
        return;
    FOwnerDraw = Value;
    MenuChanged(nullptr);
}

namespace {

// Depth first: a match counts only if it has no sub-items, and a disabled or hidden item hides its
// whole sub-tree.
TMenuItem* FindShortCut(TMenuItem* Parent, TShortCut Value)
{
    for (int I = 0; I < Parent->Count(); ++I) {
        TMenuItem* Item = Parent->Items(I);
        if (!Item->Enabled() || !Item->Visible())
            continue;
        if (Item->ShortCut() == Value && Item->Count() == 0)
            return Item;
        if (TMenuItem* Inner = FindShortCut(Item, Value))
            return Inner;
    }
    return nullptr;
}

TMenuItem* FindIn(TMenuItem* Parent, UINT Value, TFindItemKind Kind)
{
    for (int I = 0; I < Parent->Count(); ++I) {
        TMenuItem* Item = Parent->Items(I);
        // scNone never matches by shortcut; fkHandle compares the item's address with Value.
        if ((Kind == fkCommand && Item->Command() == Value) ||
            (Kind == fkShortCut && Item->ShortCut() == Value && Value != scNone) ||
            (Kind == fkHandle && reinterpret_cast<std::uintptr_t>(Item) == Value))
            return Item;
        if (TMenuItem* Inner = FindIn(Item, Value, Kind))
            return Inner;
    }
    return nullptr;
}

} // namespace

bool TMenu::IsShortCut(TWMKey& Message)
{
    const TShortCut Value = ShortCutFromMessage(Message);
    // A value whose low byte is 0, or scNone, is no shortcut.
    if ((Value & 0xFF) == 0 || Value == scNone)
        return false;
    TMenuItem* Item = FindShortCut(FItems, Value);
    if (Item == nullptr)
        return false;
    Item->Click();
    return true;
}

TMenuItem* TMenu::FindItem(UINT Value, TFindItemKind Kind) const
{
    return FindIn(FItems, Value, Kind);
}

// Command ids are unique among live items; this looks only in this menu's tree and clicks the item
// found.
bool TMenu::DispatchCommand(Word ACommand)
{
    TMenuItem* Item = FindItem(ACommand, fkCommand);
    if (Item == nullptr)
        return false;
    Item->Click();
    return true;
}
