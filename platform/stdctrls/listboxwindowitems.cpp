/*
 * Keeps the list box's item vector and its three marks, Cur, Caret and Anchor, consistent as items
 * are inserted, deleted or cleared, and answers the LB_ messages on items and selection. Each
 * change to the vector stamps ItemsVersion with a new number. In multiple-selection lists the
 * selection lives in each item's Selected flag. SelectOnly and SelectRange build a wanted vector,
 * and SetSelState applies it and reports whether anything differed. Notify_ forwards codes to the
 * owner only with LBS_NOTIFY.
 */
#include "platform/stdctrls/listboxwindowimpl.h"

#include "platform/rtl/strings.h"
#include "platform/ui/ownerdraw.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace listbox {

std::uint64_t TListBoxWindow::NextItemsVersion()
{
    static std::atomic<std::uint64_t> Last{0};
    // One counter shared by every list box, starting at 1. No two calls in the process get the
    // same value until the 64-bit counter wraps.
    return Last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void TListBoxWindow::Measure(int Index)
{
    TMeasureItemStruct Measure{};
    Measure.CtlType = ODT_LISTBOX;
    Measure.CtlID = CtlID();
    Measure.itemID = static_cast<UINT>(Index);
    Measure.itemHeight = static_cast<UINT>(ItemHeight());
    Measure.itemWidth = static_cast<UINT>(ClientWidth());
    Measure.itemData = Items[Index].Data;
    SendMessage(Target(), WM_MEASUREITEM, Measure.CtlID, reinterpret_cast<LPARAM>(&Measure));
    // The owner starts from the standard height and the client width. A reply below 1 still gives
    // a one-pixel row.
    Items[Index].Height = std::max(1, static_cast<int>(Measure.itemHeight));
}

int TListBoxWindow::Insert(int Index, const char* Text, LPARAM LParam)
{
    // Any index out of range, -1 included, appends: with 3 items, -1 becomes 3.
    if (Index < 0 || Index > Count())
        Index = Count();
    TItem Item;
    if (OwnerDraw() && !Has(LBS_HASSTRINGS))
        Item.Data = static_cast<WPARAM>(LParam);
    else if (Text != nullptr)
        Item.Text = Text;
    Items.insert(Items.begin() + Index, std::move(Item));
    ItemsVersion = NextItemsVersion();
    // Marks at or past the insertion point move down one to stay on their item: Cur 2 with an
    // insert at 2 becomes 3.
    if (Cur >= Index)
        ++Cur;
    if (Caret >= Index && MultiSel())
        ++Caret;
    else if (!MultiSel())
        Caret = Cur;
    if (Anchor >= Index)
        ++Anchor;
    // This runs after the insertion, because Measure reads Items[Index].
    if (Variable())
        Measure(Index);
    UpdateScrollBars();
    Changed();
    return Index;
}

int TListBoxWindow::AddSorted(const char* Text, LPARAM LParam)
{
    int Index = Count();
    if (Has(LBS_SORT) && (!OwnerDraw() || Has(LBS_HASSTRINGS))) {
        const std::string S = Text != nullptr ? Text : "";
        // upper_bound puts the new item after equal ones: inserting "b" into a, b, b, c gives
        // index 3. It relies on the items already being in AnsiCompareText order.
        const auto After = std::upper_bound(
            Items.begin(), Items.end(), S,
            [](const std::string& A, const TItem& B) { return AnsiCompareText(A, B.Text) < 0; });
        Index = static_cast<int>(After - Items.begin());
    }
    return Insert(Index, Text, LParam);
}

int TListBoxWindow::Find(int After, const std::string& Text, bool Exact) const
{
    const int N = Count();
    if (N == 0)
        return static_cast<int>(LB_ERR);
    // The search starts just after After and wraps around, checking each item once: with N 5 and
    // After 3 it checks 4, 0, 1, 2, 3. An After of -1 or out of range starts at 0.
    const int Start = (After < 0 || After >= N) ? 0 : After + 1;
    const std::string Folded = AnsiLowerCase(Text);
    for (int Step = 0; Step < N; ++Step) {
        const int I = (Start + Step) % N;
        const std::string Item = AnsiLowerCase(Items[I].Text);
        // Both sides are lowercased. A prefix match unless Exact, so an empty Text matches the
        // first item checked.
        if (Exact ? Item == Folded : Item.compare(0, Folded.size(), Folded) == 0)
            return I;
    }
    return static_cast<int>(LB_ERR);
}

void TListBoxWindow::Notify_(UINT Code)
{
    if (Has(LBS_NOTIFY))
        SendMessage(Target(), WM_COMMAND, MakeWParam(CtlID(), Code), static_cast<LPARAM>(Wnd));
}

void TListBoxWindow::Reset()
{
    Items.clear();
    ItemsVersion = NextItemsVersion();
    Cur = Caret = Anchor = -1;
    Top = 0;
    UpdateScrollBars();
    Changed();
}

std::vector<bool> TListBoxWindow::SelState() const
{
    std::vector<bool> State(Items.size());
    // Sized to Items, so SelectRange can use it as a base.
    for (int I = 0; I < Count(); ++I)
        State[static_cast<std::size_t>(I)] = Selected(I);
    return State;
}

bool TListBoxWindow::SetSelState(std::vector<bool> Wanted)
{
    bool Change = false;
    // Wanted must have at least Count() entries. Changed() runs only when some flag actually
    // flipped.
    for (int I = 0; I < Count(); ++I)
        if (Items[I].Selected != Wanted[static_cast<std::size_t>(I)]) {
            Items[I].Selected = Wanted[static_cast<std::size_t>(I)];
            Change = true;
        }
    if (Change)
        Changed();
    return Change;
}

bool TListBoxWindow::SelectOnly(int Index)
{
    // In single selection, "changed" means Cur moved to another index.
    if (!MultiSel()) {
        const bool Change = Cur != Index;
        Cur = Caret = Index;
        Changed();
        return Change;
    }
    std::vector<bool> Wanted(Items.size(), false);
    // An invalid Index, such as -1, clears every item, and Caret and Anchor take that same value.
    if (Valid(Index))
        Wanted[static_cast<std::size_t>(Index)] = true;
    Caret = Anchor = Index;
    Changed();
    return SetSelState(Wanted);
}

bool TListBoxWindow::SelectRange(int From, int To, bool Keep)
{
    std::vector<bool> Wanted = Keep ? TrackBase : std::vector<bool>(Items.size(), false);
    // TrackBase may date from before an insert or delete, so it is resized; new entries are
    // unselected.
    Wanted.resize(Items.size(), false);
    // Inclusive in either direction: From 5 and To 2 select 2 through 5. Indexes outside the list
    // are skipped.
    for (int I = std::min(From, To); I <= std::max(From, To); ++I)
        if (Valid(I))
            Wanted[static_cast<std::size_t>(I)] = true;
    return SetSelState(Wanted);
}

// ---- messages

LRESULT TListBoxWindow::LBDeleteString(int Index)
{
    if (!Valid(Index))
        return LB_ERR;
    Items.erase(Items.begin() + Index);
    ItemsVersion = NextItemsVersion();
    // A mark on the deleted item becomes -1, and later marks move up: deleting 2 turns Caret 2
    // into -1 and Anchor 4 into 3.
    for (int* Mark : {&Cur, &Caret, &Anchor})
        if (*Mark == Index)
            *Mark = -1;
        else if (*Mark > Index)
            --*Mark;
    SetTop(Top);
    UpdateScrollBars();
    Changed();
    // Returns the number of items left.
    return Count();
}

LRESULT TListBoxWindow::LBResetContent()
{
    Reset();
    return 0;
}

LRESULT TListBoxWindow::LBGetTextLen(int Index) const
{
    // The length does not count the terminating null.
    return Valid(Index) ? static_cast<LRESULT>(Items[Index].Text.size()) : LB_ERR;
}

LRESULT TListBoxWindow::LBGetText(int Index, LPARAM Buffer) const
{
    if (!Valid(Index))
        return LB_ERR;
    if (OwnerDraw() && !Has(LBS_HASSTRINGS)) {
        *reinterpret_cast<WPARAM*>(Buffer) = Items[Index].Data;
        // Lists without strings copy the item's data value into the buffer instead of text.
        return sizeof(WPARAM);
    }
    // The terminator is copied too, so the buffer needs LBGetTextLen + 1 bytes.
    std::memcpy(reinterpret_cast<char*>(Buffer), Items[Index].Text.c_str(),
                Items[Index].Text.size() + 1);
    return static_cast<LRESULT>(Items[Index].Text.size());
}

LRESULT TListBoxWindow::LBSetCurSel(int Index)
{
    if (MultiSel())
        return LB_ERR;
    // An invalid index clears the selection but still returns LB_ERR.
    Cur = Caret = Valid(Index) ? Index : -1;
    EnsureVisible(Cur);
    Changed();
    return Valid(Index) ? Index : LB_ERR;
}

LRESULT TListBoxWindow::LBGetCurSel() const
{
    if (MultiSel())
        return Valid(Caret) ? Caret : LB_ERR;
    return Valid(Cur) ? Cur : LB_ERR;
}

LRESULT TListBoxWindow::LBSetSel(WPARAM Select, LPARAM Item)
{
    if (!MultiSel())
        return LB_ERR;
    const int Index = static_cast<int>(Item);
    // -1 sets every item. Caret and Anchor stay put, since Valid(-1) is false.
    if (Index == -1)
        for (auto& It : Items)
            It.Selected = Select != 0;
    else if (Valid(Index))
        Items[Index].Selected = Select != 0;
    else
        return LB_ERR;
    if (Valid(Index) && Select != 0)
        Caret = Anchor = Index;
    Changed();
    return 0;
}

LRESULT TListBoxWindow::LBGetSel(int Index) const
{
    return Valid(Index) ? (Selected(Index) ? 1 : 0) : LB_ERR;
}

LRESULT TListBoxWindow::LBGetSelCount() const
{
    if (!MultiSel())
        return LB_ERR;
    return std::count_if(Items.begin(), Items.end(), [](const TItem& It) { return It.Selected; });
}

LRESULT TListBoxWindow::LBGetSelItems(WPARAM Room, LPARAM Out) const
{
    if (!MultiSel())
        return LB_ERR;
    auto* Indexes = reinterpret_cast<int*>(Out);
    int N = 0;
    // Out must hold Room ints. Indexes are written in ascending order, and the count written is
    // returned.
    for (int I = 0; I < Count() && N < static_cast<int>(Room); ++I)
        if (Items[I].Selected)
            Indexes[N++] = I;
    return N;
}

LRESULT TListBoxWindow::LBSelectString(int After, LPARAM Text)
{
    if (MultiSel())
        return LB_ERR;
    // Found on no match and returns LB_ERR, leaving Cur unchanged.
    const int Found = Find(After, reinterpret_cast<const char*>(Text), false);
    if (Found != static_cast<int>(LB_ERR)) {
        Cur = Caret = Found;
        EnsureVisible(Found);
        Changed();
    }
    return Found;
}

LRESULT TListBoxWindow::LBFindString(int After, LPARAM Text, bool Exact) const
{
    // A null pointer is searched as empty text, which matches as a prefix.
    return Find(After, Text != 0 ? reinterpret_cast<const char*>(Text) : "", Exact);
}

LRESULT TListBoxWindow::LBSetItemData(int Index, LPARAM Data)
{
    if (!Valid(Index))
        return LB_ERR;
    Items[Index].Data = static_cast<WPARAM>(Data);
    return 0;
}

LRESULT TListBoxWindow::LBGetItemData(int Index) const
{
    return Valid(Index) ? static_cast<LRESULT>(Items[Index].Data) : LB_ERR;
}

LRESULT TListBoxWindow::LBSetCaretIndex(int Index)
{
    if (!Valid(Index))
        return LB_ERR;
    if (!MultiSel())
        Cur = Index;
    Caret = Index;
    EnsureVisible(Index);
    Changed();
    return 0;
}

LRESULT TListBoxWindow::LBGetCaretIndex() const
{
    // Reports 0 when there is no caret, never LB_ERR.
    return MultiSel() ? (Valid(Caret) ? Caret : 0) : (Valid(Cur) ? Cur : 0);
}

LRESULT TListBoxWindow::LBSetAnchorIndex(int Index)
{
    if (!Valid(Index))
        return LB_ERR;
    // Only records where the next Shift range starts; the selection is untouched.
    Anchor = Index;
    return 0;
}

} // namespace listbox
