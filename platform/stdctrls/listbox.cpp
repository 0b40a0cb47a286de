/*
 * Wraps the "LISTBOX" window class as a control. Properties that are window styles go into
 * CreateParams, so changing one recreates the window. The other properties go straight to the
 * window as LB_ messages through Perform. The items are a TItemStrings driven by the table of LB_
 * codes below. When KeepsItems allows, DestroyWnd saves the items, each item's selection, the item
 * index and the top index, and CreateWnd puts them back into the new window. An item index set
 * before a window exists waits and is applied in CreateWnd. The window's notifications arrive as
 * CN_COMMAND and become Changed, Click and DblClick.
 */
#include "platform/stdctrls/listbox.h"

#include "platform/stdctrls/itemstrings.h"
#include "platform/stdctrls/listboxwindow.h"
#include "platform/ui/queue.h"

#include <algorithm>
#include <utility>

namespace {

// The message codes TItemStrings sends for each item operation, with the text that goes with an
// add the window refuses.
constexpr TItemMessages ListBoxItemMessages{
    .GetCount = LB_GETCOUNT,
    .GetTextLen = LB_GETTEXTLEN,
    .GetText = LB_GETTEXT,
    .GetItemData = LB_GETITEMDATA,
    .SetItemData = LB_SETITEMDATA,
    .AddString = LB_ADDSTRING,
    .InsertString = LB_INSERTSTRING,
    .DeleteString = LB_DELETESTRING,
    .ResetContent = LB_RESETCONTENT,
    .FindStringExact = LB_FINDSTRINGEXACT,
    .GetCurSel = LB_GETCURSEL,
    .SetCurSel = LB_SETCURSEL,
    .GetCaretIndex = LB_GETCARETINDEX,
    .SetCaretIndex = LB_SETCARETINDEX,
    .AddFailed = "The list box could not take the item",
};

} // namespace

// The items of a list box: every call goes to its window.
class TListBoxStrings : public TItemStrings {
public:
    explicit TListBoxStrings(TControl* AListBox) : TItemStrings(AListBox, ListBoxItemMessages) {}
};

namespace {

// Binds the control to the window class: the procedure, the item messages, how Items is made, the
// colour and font setters, and the message that reads the item height.
constexpr TItemWindowClass ListBoxWindowClass{
    .ClassProc = ListBoxWndProc,
    .Items = &ListBoxItemMessages,
    .MakeItems = [](TControl* Control) -> std::unique_ptr<TStrings> {
        return std::make_unique<TListBoxStrings>(Control);
    },
    .SetColors = SetListBoxColors,
    .SetFont = SetListBoxFont,
    .GetItemHeight = LB_GETITEMHEIGHT,
};

} // namespace

// Only CN_COMMAND and CM_ENABLEDCHANGED have handlers here; every other message goes on to
// TOwnerDrawItemControl's map.
const TMessageMap& TCustomListBox::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TCustomListBox::CNCommand>(CN_COMMAND),
        OnMessage<&TCustomListBox::CMEnabledChanged>(CM_ENABLEDCHANGED),
    });
    static constexpr TMessageMap Map{Handlers, &TOwnerDrawItemControl::ClassMessageMap};
    return Map;
}

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TOwnerDrawItemControl(AOwner, ListBoxWindowClass)
{
    // Clicks come from the list's LBN_SELCHANGE, double clicks from LBN_DBLCLK.
    SetControlStyle(TControlStyle{csSetCaption, csOpaque, csDoubleClicks});
    // Keeps the position and gives a default width of 121 and height of 97.
    SetBounds(Left(), Top(), 121, 97);
}

TCustomListBox::~TCustomListBox()
{
    Destroying();
    DestroyHandle();
}

void TCustomListBox::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    RegisterListBoxClass();
    // LBS_NOTIFY asks the window for the LBN_ notifications that CNCommand turns into events.
    Params.Style |= WS_HSCROLL | WS_VSCROLL | LBS_HASSTRINGS | LBS_NOTIFY;
    if (Sorted())
        Params.Style |= LBS_SORT;
    if (FMultiSelect)
        Params.Style |= FExtendedSelect ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
    if (FStyle == lbOwnerDrawFixed)
        Params.Style |= LBS_OWNERDRAWFIXED;
    else if (FStyle == lbOwnerDrawVariable)
        Params.Style |= LBS_OWNERDRAWVARIABLE;
    // A nonzero tab width sets this style here, and CreateWnd passes the stop itself once the
    // window exists.
    if (FTabWidth != 0)
        Params.Style |= LBS_USETABSTOPS;
    // With IntegralHeight off the window keeps any height; with it on, the window shortens a list
    // of fixed rows to whole rows.
    if (!FIntegralHeight)
        Params.Style |= LBS_NOINTEGRALHEIGHT;
    Params.ExStyle |= WS_EX_CLIENTEDGE;
    Params.WindowClass.Style = CS_DBLCLKS;
}

void TCustomListBox::CreateWnd()
{
    // The window must exist before the look, the item height and the tab stop can be sent to it.
    TWinControl::CreateWnd();
    ApplyLook();
    if (FStyle == lbOwnerDrawFixed)
        PassItemHeight();
    if (FTabWidth != 0) {
        // A single stop, FTabWidth, in the units LB_SETTABSTOPS takes.
        int Stops[1] = {FTabWidth};
        Perform(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(Stops));
    }
    // Saved items exist only when DestroyWnd kept them. The callback gets each item's place in
    // Saved and its index in the new window, which may differ when the window sorts, so the
    // selection is set by the new index.
    if (const std::unique_ptr<TSaved> Saved = TakeSavedItems<TSaved>()) {
        AddSavedItems(*Saved, [&](std::size_t I, LRESULT Index) {
            // A single-selection list gets its selection back through SetItemIndex below.
            if (FMultiSelect && Saved->Selected[I])
                Perform(LB_SETSEL, 1, Index);
        });
        // The item index and the top index are restored only after every item is back, because
        // both must name existing items.
        SetItemIndex(Saved->ItemIndex);
        SetTopIndex(Saved->TopIndex);
    }
    // An index set while there was no window; a negative value means none waits.
    if (const int Index = TakeWaitingItemIndex(); Index >= 0)
        SetItemIndex(Index);
}

void TCustomListBox::DestroyWnd()
{
    // Each item's selection is read while the window still exists; a negative LB_GETSEL answer
    // counts as not selected.
    if (KeepsItems()) {
        auto Saved = std::make_unique<TSaved>();
        const int Count = Items()->Count();
        for (int I = 0; I < Count; ++I)
            Saved->Selected.push_back(Perform(LB_GETSEL, static_cast<WPARAM>(I), 0) > 0);
        // In a multi-select list this is the caret index (see ItemIndex).
        Saved->ItemIndex = ItemIndex();
        Saved->TopIndex = TopIndex();
        SaveItems(std::move(Saved));
    }
    TWinControl::DestroyWnd();
}

// ---- properties

int TCustomListBox::ItemIndex()
{
    // Before the window exists, the index set last is answered.
    if (IndexWaitsForWindow())
        return WaitingItemIndex();
    // A multi-select list has no single selection, so the caret item serves as the index.
    const LRESULT Index = Perform(FMultiSelect ? LB_GETCARETINDEX : LB_GETCURSEL, 0, 0);
    return static_cast<int>(Index);
}

void TCustomListBox::SetItemIndex(int Value)
{
    if (IndexWaitsForWindow()) {
        SetWaitingItemIndex(Value);
        return;
    }
    // An unchanged index is not sent again.
    if (ItemIndex() == Value)
        return;
    // In a multi-select list only the caret moves; the selected items stay as they are.
    if (FMultiSelect)
        Perform(LB_SETCARETINDEX, static_cast<WPARAM>(Value), 0);
    else
        Perform(LB_SETCURSEL, static_cast<WPARAM>(Value), 0);
}

void TCustomListBox::SetMultiSelect(bool Value)
{
    if (FMultiSelect == Value)
        return;
    FMultiSelect = Value;
    // Each of these flags is a window style, which takes effect only when CreateParams runs for a
    // new window.
    RecreateWnd();
}

void TCustomListBox::SetExtendedSelect(bool Value)
{
    if (FExtendedSelect == Value)
        return;
    FExtendedSelect = Value;
    RecreateWnd();
}

void TCustomListBox::SetStyle(TListBoxStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    RecreateWnd();
}

void TCustomListBox::SetIntegralHeight(bool Value)
{
    if (FIntegralHeight == Value)
        return;
    FIntegralHeight = Value;
    RecreateWnd();
}

void TCustomListBox::SetTabWidth(int Value)
{
    // Negative widths become 0, which turns tab stops off; e.g. -5 gives 0.
    Value = std::max(0, Value);
    if (FTabWidth == Value)
        return;
    FTabWidth = Value;
    RecreateWnd();
}

bool TCustomListBox::Selected(int Index)
{
    // The window answers a negative value for an index it does not have, which becomes EListError.
    const LRESULT Result = Perform(LB_GETSEL, static_cast<WPARAM>(Index), 0);
    if (Result < 0)
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return Result != 0;
}

void TCustomListBox::SetSelected(int Index, bool Value)
{
    // LB_SETSEL takes the state in wParam and the item index in lParam.
    if (FMultiSelect) {
        if (Perform(LB_SETSEL, Value ? 1 : 0, Index) == LB_ERR)
            throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    } else if (Value) {
        // In single selection, selecting moves the item index. Deselecting clears it only when
        // that item is current, so deselecting any other item does nothing.
        SetItemIndex(Index);
    } else if (ItemIndex() == Index) {
        SetItemIndex(-1);
    }
}

int TCustomListBox::SelCount()
{
    return static_cast<int>(Perform(LB_GETSELCOUNT, 0, 0));
}

int TCustomListBox::TopIndex()
{
    return static_cast<int>(Perform(LB_GETTOPINDEX, 0, 0));
}

void TCustomListBox::SetTopIndex(int Value)
{
    if (TopIndex() != Value)
        Perform(LB_SETTOPINDEX, static_cast<WPARAM>(Value), 0);
}

TOwnerDrawItemControl::TItemDrawing TCustomListBox::ItemDrawing() const
{
    using D = TItemDrawing; // by TListBoxStyle
    // Indexed by FStyle, so the order must stay lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable.
    static constexpr D Drawing[] = {D::Text, D::OwnerDrawFixed, D::OwnerDrawVariable};
    return Drawing[FStyle];
}

// Only the fixed style has one height for all items (the variable one asks for each).
void TCustomListBox::PassItemHeight()
{
    // The height goes in lParam; for a fixed list the window ignores the index and sets its one
    // row height.
    Perform(LB_SETITEMHEIGHT, 0, ItemHeight());
}

void TCustomListBox::ItemHeightChanged()
{
    // Without a window, CreateWnd passes the height once the window is made.
    if (FStyle == lbOwnerDrawFixed && HandleAllocated())
        PassItemHeight();
}

int TCustomListBox::ItemAtPos(const TPoint& Pos, bool Existing)
{
    // A point outside the client area answers -1, even with Existing false.
    if (PtInRect(ClientRect(), Pos)) {
        const int Count = Items()->Count();
        // The search starts at the top index, so items scrolled out above are never hit. With 5
        // items and Pos below the last one, no rect matches and Existing false answers 5.
        for (int Index = TopIndex(); Index < Count; ++Index) {
            TRect R;
            Perform(LB_GETITEMRECT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&R));
            if (PtInRect(R, Pos))
                return Index;
        }
        if (!Existing)
            return Count;
    }
    return -1;
}

TRect TCustomListBox::ItemRect(int Index)
{
    TRect R;
    const int Count = Items()->Count();
    // Index 0 is always asked for, so an empty list still gets the rect where its first item would
    // go.
    if (Index == 0 || Index < Count) {
        Perform(LB_GETITEMRECT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(&R));
    } else if (Index == Count) {
        Perform(LB_GETITEMRECT, static_cast<WPARAM>(Index - 1), reinterpret_cast<LPARAM>(&R));
        const int Height = R.Height();
        R.Top += Height;
        R.Bottom += Height;
    }
    return R;
}

void TCustomListBox::Clear()
{
    Items()->Clear();
}

std::uint64_t TCustomListBox::ItemsVersion()
{
    // The window's counter for this handle; ListBoxItemsVersion answers 0 when the handle is not a
    // list.
    return ListBoxItemsVersion(Handle());
}

// ---- messages

void TCustomListBox::CNCommand(TMessage& Message)
{
    // The notification code is in the high word of wParam; any other code is ignored.
    switch (HiWord(Message.WParam)) {
    case LBN_SELCHANGE:
        Changed();
        Click();
        break;
    case LBN_DBLCLK:
        DblClick();
        break;
    default:
        break;
    }
}

void TCustomListBox::CMEnabledChanged(TMessage& Message)
{
    Inherited(Message);
    // Repaints so that the drawing for the new enabled state, such as grey owner-drawn text, shows
    // at once.
    Invalidate();
}
