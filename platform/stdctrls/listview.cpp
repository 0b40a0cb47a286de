/*
 * Wraps the report-style list view window: TListItems and TListColumns hold the items and columns,
 * and the Window* methods copy each change into the window while it exists. DestroyWnd saves the
 * selection, focus, top row and column widths, and CreateWnd rebuilds every column and row from
 * the model and then restores them. Window notifications, arriving as CN_NOTIFY, become the
 * change, selection, editing and column-click events, and all of them are dropped while FFilling
 * is set. One inserted row may wait in FWaitingRow during an update, and DefaultHandler lets it in
 * before any other message is handled.
 */
#include "platform/stdctrls/listview.h"

#include "platform/gfx/imagelist.h"
#include "platform/stdctrls/listviewwindow.h"
#include "platform/ui/input.h"
#include "platform/ui/queue.h"

#include <algorithm>
#include <utility>

// Handlers cover the mouse range, the reflected notify and key-down, and font and colour changes;
// the table is sorted at compile time and linked to TWrappedControl's map.
const TMessageMap& TCustomListView::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessages<&TCustomListView::WMMouse>(WM_MOUSEFIRST, WM_MBUTTONDBLCLK),
        OnMessage<&TCustomListView::CNNotify>(CN_NOTIFY),
        OnMessage<&TCustomListView::CNKeyDown>(CN_KEYDOWN),
        OnMessage<&TCustomListView::CMFontChanged>(CM_FONTCHANGED),
        OnMessage<&TCustomListView::CMColorChanged>(CM_COLORCHANGED),
    });
    static constexpr TMessageMap Map{Handlers, &TWrappedControl::ClassMessageMap};
    return Map;
}

TCustomListView::TCustomListView(TComponent* AOwner)
    : TWrappedControl(AOwner, ListViewWndProc), FColumns(std::make_unique<TListColumns>(this)),
      FItems(std::make_unique<TListItems>(this))
{
    // Clicks and double clicks come from the window's NM_CLICK and NM_DBLCLK.
    SetControlStyle(TControlStyle{csCaptureMouse, csOpaque});
    SetBounds(Left(), Top(), 250, 150);
    SetTabStop(true);
    SetColor(clWindow);
}

TCustomListView::~TCustomListView()
{
    // Destroying comes before DestroyHandle so that DestroyWnd, finding csDestroying, skips saving
    // the selection and widths of a window that will not come back.
    Destroying();
    FFilling = true; // the items go without events
    // Any notifications the window sends as its rows go are dropped by CNNotify, because FFilling
    // is set.
    DestroyHandle();
}

void TCustomListView::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    RegisterListViewClass();
    // These styles are read only when the window is created, which is why the setters for
    // multi-select, read-only, hide-selection and column-click call RecreateWnd.
    Params.Style |= DWORD(LVS_REPORT) | DWORD(WS_HSCROLL) | DWORD(WS_VSCROLL);
    if (!FMultiSelect)
        Params.Style |= LVS_SINGLESEL;
    if (!FReadOnly)
        Params.Style |= LVS_EDITLABELS;
    if (!FHideSelection)
        Params.Style |= LVS_SHOWSELALWAYS;
    if (!FColumnClick)
        Params.Style |= LVS_NOSORTHEADER;
    Params.ExStyle |= WS_EX_CLIENTEDGE;
    Params.WindowClass.Style = CS_DBLCLKS;
}

void TCustomListView::CreateWnd()
{
    TWinControl::CreateWnd();
    // Stays set for the whole refill, so the inserts, selections and focus changes below raise no
    // events through CNNotify or Delete.
    FFilling = true;
    ApplyLook();
    ApplyExStyle();
    if (FSmallImages != nullptr)
        Perform(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(FSmallImages.Get()));
    if (FStateImages != nullptr)
        Perform(LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(FStateImages.Get()));
    for (int I = 0; I < FColumns->Count(); ++I)
        WindowInsertColumn(FColumns->Items(I));
    // The window is given the count before the rows are inserted one by one in index order.
    Perform(LVM_SETITEMCOUNT, static_cast<WPARAM>(FItems->Count()), 0);
    for (int I = 0; I < FItems->Count(); ++I)
        WindowInsertItem(FItems->Item(I));
    // Saved indexes past the end, left by items removed while there was no window, are skipped.
    for (const int I : FSavedSelection)
        if (I < FItems->Count())
            FItems->Item(I)->SetSelected(true);
    if (FSavedFocus >= 0 && FSavedFocus < FItems->Count())
        FItems->Item(FSavedFocus)->SetFocused(true);
    // The saved top row is clamped to the last item: a top of 40 with 30 items asks the window to
    // show item 29.
    if (FSavedTop > 0)
        Perform(LVM_ENSUREVISIBLE, static_cast<WPARAM>(std::min(FSavedTop, FItems->Count() - 1)),
                0);
    FSavedSelection.clear();
    FSavedFocus = -1;
    FSavedTop = 0;
    FFilling = false;
}

void TCustomListView::DestroyWnd()
{
    // A waiting row goes in first, so it is counted in the saved selection and is not lost with
    // the window.
    WindowInsertWaitingRow();
    if (WindowHandle() != 0 && !ComponentState().Contains(csDestroying)) {
        FSavedSelection.clear();
        // Walks the selected items in index order, each search starting after the last one found
        // (from -1 for the first), until the window answers -1.
        for (int I = static_cast<int>(Perform(LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)); I >= 0;
             I = static_cast<int>(Perform(LVM_GETNEXTITEM, static_cast<WPARAM>(I), LVNI_SELECTED)))
            FSavedSelection.push_back(I);
        FSavedFocus = static_cast<int>(Perform(LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED));
        FSavedTop = static_cast<int>(Perform(LVM_GETTOPINDEX, 0, 0));
        for (int I = 0; I < FColumns->Count(); ++I) // the user may have dragged them
            FColumns->Items(I)->FWidth =
                static_cast<int>(Perform(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(I), 0));
    }
    // The previous value is restored rather than cleared, so a destructor that set FFilling keeps
    // it set.
    const bool Was = FFilling;
    FFilling = true;
    TWinControl::DestroyWnd();
    FFilling = Was;
    FRedrawHeld = false; // a new window draws
}

void TCustomListView::ApplyLook()
{
    if (WindowHandle() == 0)
        return;
    WindowInsertWaitingRow(); // the window is set without a message
    SetListViewColors(WindowHandle(), Color(), Font()->Color());
    SetListViewFont(WindowHandle(), Font());
}

void TCustomListView::ApplyExStyle()
{
    if (WindowHandle() == 0)
        return;
    const DWORD Bits = (FRowSelect ? DWORD(LVS_EX_FULLROWSELECT) : 0u) |
                       (FGridLines ? DWORD(LVS_EX_GRIDLINES) : 0u);
    // Only the full-row and grid-line bits are in the mask, so any other extended style the window
    // has stays as it is.
    Perform(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES, Bits);
}

// ---- the window side of items and columns

void TCustomListView::Renumber(int From)
{
    // Each item's FIndex is rewritten to its place in the vector, from From (clamped to 0) to the
    // end.
    for (int I = std::max(0, From); I < FItems->Count(); ++I)
        FItems->FItems[static_cast<std::size_t>(I)]->FIndex = I;
}

TListItem* TCustomListView::ItemOf(int Index) const
{
    // Any index outside the items, -1 included, gives nil, so window answers can be passed in
    // directly.
    return Index >= 0 && Index < FItems->Count()
               ? FItems->FItems[static_cast<std::size_t>(Index)].get()
               : nullptr;
}

void TCustomListView::WindowInsertItem(TListItem* Item)
{
    if (!HandleAllocated())
        return;
    // A row already waiting is let in first, so at most one row waits and rows reach the window in
    // order.
    WindowInsertWaitingRow();
    // Example: items added in an update, with redraw held and the scroll bar shown, each hold
    // their row back until the next insert or message, so captions and sub-items set in the
    // meantime cost no message of their own.
    if (FItems->FUpdateCount > 0 && FRedrawHeld &&
        (static_cast<DWORD>(GetWindowLong(WindowHandle(), GWL_STYLE)) & DWORD(WS_VSCROLL))) {
        // FOutside makes WindowUpdateItem, WindowUpdateStateImage and WindowUpdateSubItems skip
        // the item, because its row will be built from its current texts.
        Item->FOutside = true;
        FWaitingRow = Item;
        return;
    }
    WindowInsertRow(Item);
}

void TCustomListView::WindowInsertWaitingRow()
{
    // The member is cleared before the insert, so the insert message, passing DefaultHandler,
    // finds nothing waiting and the row goes in only once.
    TListItem* Item = std::exchange(FWaitingRow, nullptr);
    if (Item == nullptr)
        return;
    Item->FOutside = false;
    WindowInsertRow(Item);
}

void TCustomListView::WindowInsertRow(TListItem* Item)
{
    if (!HandleAllocated())
        return;
    // The row goes in whole, its sub-items with it: a listing adds a row per message.
    LVROW Row;
    LVITEM& Data = Row.item;
    Data.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    Data.iItem = Item->FIndex;
    // FRowCaption's buffer is swapped in so its room is reused for every row, and it is swapped
    // back after the insert.
    Data.pszText.swap(FRowCaption);
    Data.pszText.assign(Item->FCaption);
    Data.iImage = Item->FImageIndex;
    Data.lParam = reinterpret_cast<LPARAM>(Item);
    Data.stateMask = LVIS_STATEIMAGEMASK;
    // The state image index is stored one up: FStateIndex -1 gives 0, meaning no state image, and
    // 0 gives the first image.
    Data.state = INDEXTOSTATEIMAGEMASK(Item->FStateIndex + 1);
    // Every column has its cell, empty where the item has no text.
    const int Subs = Item->FSubItems->Count();
    Row.subItems.swap(FRowTexts);
    // There is one cell per column after the first, or more if the item has more lines: 4 columns
    // and 1 line give 3 cells, the last 2 empty.
    Row.subItems.resize(static_cast<std::size_t>(std::max(Subs, FColumns->Count() - 1)));
    for (std::size_t I = 0; I < Row.subItems.size(); ++I)
        if (static_cast<int>(I) < Subs)
            Row.subItems[I] = Item->FSubItems->LineRef(static_cast<int>(I));
        else
            Row.subItems[I].clear();
    Perform(LVM_INSERTROW, 0, reinterpret_cast<LPARAM>(&Row));
    FRowTexts.swap(Row.subItems);
    FRowCaption.swap(Data.pszText);
}

void TCustomListView::WindowUpdateItem(TListItem* Item)
{
    if (!HandleAllocated() || Item->FOutside)
        return;
    LVITEM Data;
    Data.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
    Data.iItem = Item->FIndex;
    Data.pszText.swap(FRowCaption);
    Data.pszText.assign(Item->FCaption);
    Data.iImage = Item->FImageIndex;
    Data.stateMask = LVIS_STATEIMAGEMASK;
    Data.state = INDEXTOSTATEIMAGEMASK(Item->FStateIndex + 1);
    Perform(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&Data));
    FRowCaption.swap(Data.pszText);
}

void TCustomListView::WindowUpdateStateImage(TListItem* Item)
{
    if (!HandleAllocated() || Item->FOutside)
        return;
    LVITEM Data;
    Data.mask = LVIF_STATE;
    Data.iItem = Item->FIndex;
    Data.stateMask = LVIS_STATEIMAGEMASK;
    Data.state = INDEXTOSTATEIMAGEMASK(Item->FStateIndex + 1);
    Perform(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&Data));
}

void TCustomListView::WindowUpdateSubItems(TListItem* Item)
{
    if (!HandleAllocated() || Item->FOutside)
        return;
    // Every cell in one message: a change of the lines does not say which, and a message a
    // cell would cost a row of them for each line added.
    const TStringList& Subs = *Item->FSubItems;
    // Sized like WindowInsertRow's cells; with no lines and at most one column nothing is sent.
    // The views point into the item's lines and are used only during the send.
    FSubTexts.assign(static_cast<std::size_t>(std::max(Subs.Count(), FColumns->Count() - 1)), {});
    if (FSubTexts.empty())
        return;
    for (int I = 0; I < Subs.Count(); ++I)
        FSubTexts[static_cast<std::size_t>(I)] = Subs.LineRef(I);
    LVSUBITEMS Data;
    Data.iItem = Item->FIndex;
    Data.texts = FSubTexts;
    Perform(LVM_SETSUBITEMS, 0, reinterpret_cast<LPARAM>(&Data));
}

namespace {

int FormatOf(TAlignment Alignment)
{
    return Alignment == taRightJustify ? LVCFMT_RIGHT
           : Alignment == taCenter     ? LVCFMT_CENTER
                                       : LVCFMT_LEFT;
}

} // namespace

void TCustomListView::WindowInsertColumn(TListColumn* Column)
{
    if (!HandleAllocated())
        return;
    LVCOLUMN Data;
    Data.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    Data.fmt = FormatOf(Column->FAlignment);
    Data.cx = Column->FWidth;
    Data.pszText = Column->FCaption;
    // The column's own index serves both as its sub-item number and as the place where it is
    // inserted.
    Data.iSubItem = Column->Index();
    Perform(LVM_INSERTCOLUMN, static_cast<WPARAM>(Column->Index()),
            reinterpret_cast<LPARAM>(&Data));
}

void TCustomListView::WindowUpdateColumn(TListColumn* Column)
{
    if (!HandleAllocated())
        return;
    LVCOLUMN Data;
    // LVCF_SUBITEM is left out, so an existing column keeps its sub-item number.
    Data.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    Data.fmt = FormatOf(Column->FAlignment);
    Data.cx = Column->FWidth;
    Data.pszText = Column->FCaption;
    Perform(LVM_SETCOLUMN, static_cast<WPARAM>(Column->Index()), reinterpret_cast<LPARAM>(&Data));
}

// ---- properties

void TCustomListView::SetSmallImages(TCustomImageList* Value)
{
    // Kept even without a window; CreateWnd hands it over once there is one.
    FSmallImages = Value;
    if (HandleAllocated())
        Perform(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(Value));
}

void TCustomListView::SetStateImages(TCustomImageList* Value)
{
    FStateImages = Value;
    if (HandleAllocated())
        Perform(LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(Value));
}

void TCustomListView::SetMultiSelect(bool Value)
{
    // An unchanged value returns early to avoid a needless recreation; DestroyWnd and CreateWnd
    // carry the selection across.
    if (FMultiSelect == Value)
        return;
    FMultiSelect = Value;
    RecreateWnd();
}

void TCustomListView::SetReadOnly(bool Value)
{
    if (FReadOnly == Value)
        return;
    FReadOnly = Value;
    RecreateWnd();
}

void TCustomListView::SetHideSelection(bool Value)
{
    if (FHideSelection == Value)
        return;
    FHideSelection = Value;
    RecreateWnd();
}

void TCustomListView::SetColumnClick(bool Value)
{
    if (FColumnClick == Value)
        return;
    FColumnClick = Value;
    RecreateWnd();
}

void TCustomListView::SetRowSelect(bool Value)
{
    // There is no equality check, so the extended style is sent again on every call, without
    // recreating the window.
    FRowSelect = Value;
    ApplyExStyle();
}

void TCustomListView::SetGridLines(bool Value)
{
    FGridLines = Value;
    ApplyExStyle();
}

TListItem* TCustomListView::Selected()
{
    return ItemOf(static_cast<int>(Perform(LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED)));
}

void TCustomListView::SetSelected(TListItem* Value)
{
    // Index -1 reaches every item, and with only LVIS_SELECTED masked, every item loses the
    // selection before Value gains it.
    LVITEM Clear;
    Clear.stateMask = LVIS_SELECTED;
    Perform(LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&Clear));
    if (Value != nullptr)
        Value->SetSelected(true);
}

int TCustomListView::SelCount()
{
    return static_cast<int>(Perform(LVM_GETSELECTEDCOUNT, 0, 0));
}

TListItem* TCustomListView::ItemFocused()
{
    return ItemOf(static_cast<int>(Perform(LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED)));
}

void TCustomListView::SetItemFocused(TListItem* Value)
{
    // Nil takes the focus from whichever item holds it; if none is focused, nothing happens.
    if (Value != nullptr)
        Value->SetFocused(true);
    else if (TListItem* Now = ItemFocused())
        Now->SetFocused(false);
}

TListItem* TCustomListView::TopItem()
{
    return ItemOf(static_cast<int>(Perform(LVM_GETTOPINDEX, 0, 0)));
}

int TCustomListView::VisibleRowCount()
{
    return static_cast<int>(Perform(LVM_GETCOUNTPERPAGE, 0, 0));
}

TListItem* TCustomListView::GetNextItem(TListItem* StartItem, TSearchDirection Direction,
                                        TItemStates States)
{
    // sdAll adds no direction flag, so the search runs in index order.
    UINT Flags = 0;
    switch (Direction) {
    case sdAbove:
        Flags = LVNI_ABOVE;
        break;
    case sdBelow:
        Flags = LVNI_BELOW;
        break;
    case sdLeft:
        Flags = LVNI_TOLEFT;
        break;
    case sdRight:
        Flags = LVNI_TORIGHT;
        break;
    case sdAll:
        break;
    }
    if (States.Contains(isSelected))
        Flags |= LVNI_SELECTED;
    if (States.Contains(isFocused))
        Flags |= LVNI_FOCUSED;
    const WPARAM Start =
        StartItem != nullptr ? static_cast<WPARAM>(StartItem->Index()) : WPARAM(-1);
    return ItemOf(static_cast<int>(Perform(LVM_GETNEXTITEM, Start, Flags)));
}

TListItem* TCustomListView::GetItemAt(int X, int Y)
{
    LVHITTESTINFO Info;
    Info.pt = TPoint{X, Y};
    const int Index = static_cast<int>(Perform(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&Info)));
    // Gives nil unless the hit-test flags report an item, whatever index came back.
    return (Info.flags & LVHT_ONITEM) ? ItemOf(Index) : nullptr;
}

void TCustomListView::Scroll(int DX, int DY)
{
    Perform(LVM_SCROLL, static_cast<WPARAM>(DX), DY);
}

bool TCustomListView::IsEditing()
{
    // The window answers with its edit child's handle, which is zero when no label is being
    // edited.
    return Perform(LVM_GETEDITCONTROL, 0, 0) != 0;
}

// ---- events

bool TCustomListView::CanEdit(TListItem* Item)
{
    // ReadOnly refuses before OnEditing is asked; the handler can only refuse further.
    bool Allow = !FReadOnly;
    if (Allow && OnEditing)
        OnEditing(this, Item, Allow);
    return Allow;
}

bool TCustomListView::CanChange(TListItem* Item, TItemChange Change)
{
    bool Allow = true;
    if (OnChanging)
        OnChanging(this, Item, Change, Allow);
    return Allow;
}

void TCustomListView::Change(TListItem* Item, TItemChange Change)
{
    if (OnChange)
        OnChange(this, Item, Change);
}

void TCustomListView::Edit(TListItem* Item, std::string& S)
{
    if (OnEdited)
        OnEdited(this, Item, S);
}

void TCustomListView::ColClick(TListColumn* Column)
{
    if (OnColumnClick)
        OnColumnClick(this, Column);
}

void TCustomListView::Delete(TListItem* Item)
{
    // Not raised while the window is being filled or the control destroyed, because FFilling is
    // set then.
    if (OnDeletion && !FFilling)
        OnDeletion(this, Item);
}

// ---- messages

void TCustomListView::DefaultHandler(TMessage& Message)
{
    WindowInsertWaitingRow();
    // wParam 0 holds drawing back and any other value lets it go; this is tracked only while there
    // is a window.
    if (Message.Msg == WM_SETREDRAW && WindowHandle() != 0)
        FRedrawHeld = Message.WParam == 0;
    TWrappedControl::DefaultHandler(Message);
}

void TCustomListView::CNKeyDown(TMessage& Message)
{
    // Enter and Escape belong to the caption being edited, not to the form.
    if (IsEditing()) {
        Message.Result = 0;
        return;
    }
    Inherited(Message);
}

void TCustomListView::CNNotify(TMessage& Message)
{
    auto* Header = reinterpret_cast<NMHDR*>(Message.LParam);
    // The default answer 0 lets a change or edit go ahead; while filling, every notification is
    // dropped with that answer.
    Message.Result = 0;
    if (FFilling || Header == nullptr)
        return;
    switch (Header->code) {
    case LVN_ITEMCHANGING: {
        const auto* Note = reinterpret_cast<NMLISTVIEW*>(Header);
        TListItem* Item = ItemOf(Note->iItem);
        // Only state changes can be vetoed; an answer of 1 stops the window from making the
        // change.
        if (Item != nullptr && (Note->uChanged & LVIF_STATE) && !CanChange(Item, ctState))
            Message.Result = 1;
        break;
    }
    case LVN_ITEMCHANGED: {
        const auto* Note = reinterpret_cast<NMLISTVIEW*>(Header);
        TListItem* Item = ItemOf(Note->iItem);
        if (Item == nullptr || !(Note->uChanged & LVIF_STATE))
            break;
        Change(Item, ctState);
        // The XOR keeps only the bits that changed, so OnSelectItem fires only when the selected
        // bit flipped, and it passes the bit's new value.
        if ((Note->uOldState ^ Note->uNewState) & LVIS_SELECTED)
            if (OnSelectItem)
                OnSelectItem(this, Item, (Note->uNewState & LVIS_SELECTED) != 0);
        break;
    }
    case LVN_DELETEALLITEMS:
        // The items' own deletions were told as they were cleared (TListItems::Clear): the
        // window need not tell each again.
        Message.Result = 1;
        break;
    case LVN_COLUMNCLICK: {
        const auto* Note = reinterpret_cast<NMLISTVIEW*>(Header);
        // Clicks are passed on only while ColumnClick is set and the column index is in range.
        if (FColumnClick && Note->iSubItem >= 0 && Note->iSubItem < FColumns->Count())
            ColClick(FColumns->Items(Note->iSubItem));
        break;
    }
    case LVN_BEGINLABELEDIT: {
        auto* Note = reinterpret_cast<NMLVDISPINFO*>(Header);
        TListItem* Item = ItemOf(Note->item.iItem);
        // An answer of 1 refuses the edit, for an unknown item or when CanEdit says no.
        Message.Result = Item == nullptr || !CanEdit(Item) ? 1 : 0;
        break;
    }
    case LVN_ENDLABELEDIT: {
        auto* Note = reinterpret_cast<NMLVDISPINFO*>(Header);
        TListItem* Item = ItemOf(Note->item.iItem);
        // Without LVIF_TEXT the edit was cancelled (EndEdit then sends only LVIF_PARAM), and
        // nothing changes.
        if (Item == nullptr || !(Note->item.mask & LVIF_TEXT))
            break;
        // OnEdited may rewrite S; the result becomes the caption and goes back to the window, and
        // the answer 1 tells the window to keep that text.
        std::string S = Note->item.pszText;
        Edit(Item, S);
        Item->FCaption = S;
        Item->TextsChanged();
        Note->item.pszText = S;
        Message.Result = 1;
        break;
    }
    case NM_CLICK:
        Click();
        break;
    case NM_DBLCLK:
        DblClick();
        break;
    default:
        break;
    }
}

void TCustomListView::CMFontChanged(TMessage& Message)
{
    // The inherited handling runs first, so ApplyLook reads the new font and colour.
    Inherited(Message);
    ApplyLook();
}

void TCustomListView::CMColorChanged(TMessage& Message)
{
    Inherited(Message);
    ApplyLook();
}
