/*
 * Holds the list view's rows, columns and per-row state, and reports changes to the parent. Rows
 * keep caption, sub-item cells, image, data and state bits; the focus lives only in Focus, and the
 * selection is counted in SelCount with a span SelLo..SelHi that holds every selected row,
 * possibly wider, so searches and deselection walk only that span. Inserts and deletes shift
 * Focus, Anchor and the span to keep them on the same rows. Every state change goes through
 * ChangeState, which lets the parent refuse with LVN_ITEMCHANGING before reporting
 * LVN_ITEMCHANGED. Column widths are set through the header and copied back from its notification,
 * and deleted rows are kept in SpareRows for InsertItem to reuse.
 */
#include "platform/stdctrls/listviewwindowimpl.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/imagelist.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/stdctrls/headerwindow.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace listview {

namespace {

// The caption, image and data an item message carries, by its mask; the caption taken by
// exchange from Text, when given.
void TakeFields(TRow& Row, const LVITEM& Item, std::string* Text = nullptr)
{
    // An exchange leaves the caller holding the row's former caption instead of copying the
    // string.
    if ((Item.mask & LVIF_TEXT) && Text != nullptr)
        Row.Text.swap(*Text);
    else if (Item.mask & LVIF_TEXT)
        Row.Text = Item.pszText;
    if (Item.mask & LVIF_IMAGE)
        Row.Image = Item.iImage;
    if (Item.mask & LVIF_PARAM)
        Row.Param = Item.lParam;
}

// Sets sub-item At + 1 of Row to Text, making the cells before it (room for Columns at the first);
// whether its text changed. A cell given the text it shows already (an empty one, as every row is
// filled after its insertion) needs no painting.
bool SetCell(TRow& Row, std::size_t At, std::string_view Text, std::size_t Columns)
{
    // Computed before the resize: a cell that does not exist yet counts as empty. Example: three
    // cells, At 5 and empty text still grows Sub to six cells but returns false.
    const bool Same = At < Row.Sub.size() ? Row.Sub[At] == Text : Text.empty();
    if (Row.Sub.size() <= At) {
        // Sub-items come one at a time: room for every column at the first.
        Row.Sub.reserve(std::max(Columns, At + 1));
        Row.Sub.resize(At + 1);
    }
    if (Same)
        return false;
    Row.Sub[At] = Text;
    return true;
}

} // namespace

// ---- items and columns

int TListViewWindow::InsertItem(const LVITEM& Item, std::vector<std::string>* Sub,
                                std::string* Text)
{
    // Only whole items are inserted here. At is clamped, so -1 inserts at the top and any index
    // past the end appends.
    if (Item.iSubItem != 0)
        return -1;
    const int At = std::clamp(Item.iItem, 0, Count());
    TRow Row;
    // A spare row brings its string and vector capacity; its fields are reset because TakeFields
    // only sets what the mask names.
    if (!SpareRows.empty()) {
        Row = std::move(SpareRows.back());
        SpareRows.pop_back();
        Row.Text.clear();
        Row.Image = -1;
        Row.State = 0;
        Row.Param = 0;
    }
    TakeFields(Row, Item, Text);
    if (Sub != nullptr)
        Row.Sub.swap(*Sub);
    else
        Row.Sub.clear();
    // Only selected, cut and state-image bits are stored; the focus is handled after the
    // insertion.
    if (Item.mask & LVIF_STATE)
        Row.State = Item.state & Item.stateMask & (LVIS_SELECTED | LVIS_CUT | LVIS_STATEIMAGEMASK);
    // In single selection a new row cannot be selected while another is.
    if (!MultiSel() && (Row.State & LVIS_SELECTED) && SelCount > 0)
        Row.State &= ~UINT(LVIS_SELECTED);
    Rows.insert(Rows.begin() + At, std::move(Row));
    // Indexes at or after At move down one row. SelLo moves only when something is selected, since
    // the empty span is 0..-1. Example: span 2..5, insert at 3: SelLo stays 2, SelHi becomes 6.
    if (Focus >= At)
        ++Focus;
    if (Anchor >= At)
        ++Anchor;
    if (SelHi >= At)
        ++SelHi;
    if (SelLo >= At && SelCount > 0)
        ++SelLo;
    // The first selected row sets the span to itself; later ones widen it.
    if (Rows[At].State & LVIS_SELECTED) {
        ++SelCount;
        SelLo = SelCount == 1 ? At : std::min(SelLo, At);
        SelHi = SelCount == 1 ? At : std::max(SelHi, At);
    }
    // The focus is taken here without any change notification.
    if ((Item.mask & LVIF_STATE) && (Item.stateMask & Item.state & LVIS_FOCUSED))
        Focus = At;
    // Repainted from the new row down only when it lands within or just below the shown page; the
    // scroll bars are updated in every case.
    if (TRect Body = Client(); At <= Top + PerPage(Body)) {
        Body.Top = std::max(HeaderH, RowRect(At).Top);
        InvalidateRect(Wnd, &Body, true);
    }
    UpdateScrollBars();
    // No insertion is told to the parent: whoever inserts knows it, nothing listens, and a
    // listing would send it through the parent and back for every row it adds.
    return At;
}

bool TListViewWindow::SetItem(const LVITEM& Item)
{
    // Negative sub-items and rows out of range are refused.
    if (!Valid(Item.iItem) || Item.iSubItem < 0)
        return false;
    TRow& Row = Rows[Item.iItem];
    // A sub-item takes only text; unchanged text returns true without a repaint.
    if (Item.iSubItem > 0) {
        const std::size_t At = static_cast<std::size_t>(Item.iSubItem - 1);
        if ((Item.mask & LVIF_TEXT) && !SetCell(Row, At, Item.pszText, Columns.size()))
            return true;
        InvalidateRow(Item.iItem);
        return true;
    }
    TakeFields(Row, Item);
    // A change of state repaints the row itself, and an unchanged state needs no painting.
    if (Item.mask & ~UINT(LVIF_STATE))
        InvalidateRow(Item.iItem);
    // The result is ChangeState's, so false here means the parent refused the state change.
    if (Item.mask & LVIF_STATE)
        return ChangeState(Item.iItem, Item.state, Item.stateMask);
    return true;
}

bool TListViewWindow::SetSubItems(int Index, std::span<const std::string_view> Texts)
{
    if (!Valid(Index))
        return false;
    TRow& Row = Rows[Index];
    bool Changed = false;
    // SetCell is called before the || so no later cell is skipped once one has changed; one
    // repaint covers them all.
    for (std::size_t At = 0; At < Texts.size(); ++At)
        Changed = SetCell(Row, At, Texts[At], Columns.size()) || Changed;
    if (Changed)
        InvalidateRow(Index);
    return true;
}

bool TListViewWindow::GetItem(LVITEM& Item) const
{
    if (!Valid(Item.iItem) || Item.iSubItem < 0)
        return false;
    const TRow& Row = Rows[Item.iItem];
    if (Item.mask & LVIF_TEXT) {
        // A sub-item past the stored cells reads as empty text.
        if (Item.iSubItem == 0)
            Item.pszText = Row.Text;
        else if (Item.iSubItem <= static_cast<int>(Row.Sub.size()))
            Item.pszText = Row.Sub[static_cast<std::size_t>(Item.iSubItem - 1)];
        else
            Item.pszText.clear();
    }
    if (Item.mask & LVIF_IMAGE)
        Item.iImage = Row.Image;
    if (Item.mask & LVIF_PARAM)
        Item.lParam = Row.Param;
    if (Item.mask & LVIF_STATE)
        Item.state = StateOf(Item.iItem) & Item.stateMask;
    return true;
}

bool TListViewWindow::DeleteItem(int Index)
{
    if (!Valid(Index))
        return false;
    // The edit is ended before the row can disappear under it.
    if (Edit != 0)
        EndEdit(false);
    NMLISTVIEW Note;
    Note.iItem = Index;
    Note.lParam = Rows[Index].Param;
    SendNotify(Wnd, LVN_DELETEITEM, Note.hdr);
    // Checked again because the parent's LVN_DELETEITEM handler may have changed the rows.
    if (!Valid(Index))
        return false;
    if (Selected(Index))
        --SelCount;
    Rows.erase(Rows.begin() + Index);
    if (SelCount == 0) {
        SelLo = 0;
        SelHi = -1;
    } else { // the rows below it move up
        // Rows after the deleted one move up. Example: span 2..5 becomes 2..4 on deleting 5 or 3,
        // and 1..4 on deleting 1.
        SelLo -= Index < SelLo ? 1 : 0;
        SelHi -= Index <= SelHi ? 1 : 0;
    }
    if (Focus == Index)
        Focus = -1;
    else if (Focus > Index)
        --Focus;
    // A deleted focused or anchor row leaves no focus or anchor.
    if (Anchor >= Index)
        Anchor = Anchor == Index ? -1 : Anchor - 1;
    TRect Body = Client();
    Body.Top = std::max(HeaderH, RowRect(Index).Top);
    InvalidateRect(Wnd, &Body, true);
    UpdateScrollBars();
    return true;
}

void TListViewWindow::DeleteAll()
{
    if (Edit != 0)
        EndEdit(false);
    NMLISTVIEW Note;
    Note.iItem = -1;
    // A non-zero answer to LVN_DELETEALLITEMS spares the LVN_DELETEITEM of each item.
    if (SendNotify(Wnd, LVN_DELETEALLITEMS, Note.hdr) == 0)
        for (int I = 0; I < Count(); ++I) {
            NMLISTVIEW Each;
            Each.iItem = I;
            Each.lParam = Rows[I].Param;
            SendNotify(Wnd, LVN_DELETEITEM, Each.hdr);
        }
    // The last row kept first: rows inserted again from the top take the room of the rows
    // that stood there.
    SpareRows.reserve(SpareRows.size() + Rows.size());
    std::move(Rows.rbegin(), Rows.rend(), std::back_inserter(SpareRows));
    Rows.clear();
    // State is reset directly, with no change notification for the rows that were selected or
    // focused.
    Focus = Anchor = -1;
    SelCount = 0;
    SelLo = 0;
    SelHi = -1;
    Top = 0;
    InvalidateRect(Wnd, nullptr, true);
    UpdateScrollBars();
}

int TListViewWindow::InsertColumn(int Index, const LVCOLUMN& Column)
{
    // Index is clamped into 0..size; without LVCF_SUBITEM the column shows the sub-item of its
    // position, width defaults to 0 and the format to left.
    const int At = std::clamp(Index, 0, static_cast<int>(Columns.size()));
    TColumn New;
    New.Width = (Column.mask & LVCF_WIDTH) ? std::max(0, Column.cx) : 0;
    New.Fmt = (Column.mask & LVCF_FMT) ? Column.fmt : LVCFMT_LEFT;
    New.SubItem = (Column.mask & LVCF_SUBITEM) ? Column.iSubItem : At;
    Columns.insert(Columns.begin() + At, New);
    HDITEM Item;
    Item.mask = HDI_WIDTH | HDI_FORMAT | HDI_TEXT;
    Item.cxy = New.Width;
    // The header gets only the justification bits of the format.
    Item.fmt = New.Fmt & LVCFMT_JUSTIFYMASK;
    if (Column.mask & LVCF_TEXT)
        Item.pszText = Column.pszText;
    SendMessage(Header, HDM_INSERTITEM, static_cast<WPARAM>(At), reinterpret_cast<LPARAM>(&Item));
    Layout();
    UpdateScrollBars();
    InvalidateRect(Wnd, nullptr, true);
    return At;
}

bool TListViewWindow::SetColumn(int Index, const LVCOLUMN& Column)
{
    if (Index < 0 || Index >= static_cast<int>(Columns.size()))
        return false;
    // Format and sub-item are stored here, but the width only reaches Columns when the header
    // reports it back.
    if (Column.mask & LVCF_FMT)
        Columns[Index].Fmt = Column.fmt;
    if (Column.mask & LVCF_SUBITEM)
        Columns[Index].SubItem = Column.iSubItem;
    HDITEM Item;
    if (Column.mask & LVCF_FMT) {
        Item.mask |= HDI_FORMAT;
        Item.fmt = Column.fmt & LVCFMT_JUSTIFYMASK;
    }
    if (Column.mask & LVCF_TEXT) {
        Item.mask |= HDI_TEXT;
        Item.pszText = Column.pszText;
    }
    if (Column.mask & LVCF_WIDTH) {
        Item.mask |= HDI_WIDTH;
        // Negative widths become 0.
        Item.cxy = std::max(0, Column.cx);
    }
    // The width comes back through HDN_ITEMCHANGED.
    if (Item.mask != 0)
        SendMessage(Header, HDM_SETITEM, static_cast<WPARAM>(Index),
                    reinterpret_cast<LPARAM>(&Item));
    InvalidateRect(Wnd, nullptr, true);
    return true;
}

bool TListViewWindow::GetColumn(int Index, LVCOLUMN& Column) const
{
    if (Index < 0 || Index >= static_cast<int>(Columns.size()))
        return false;
    if (Column.mask & LVCF_FMT)
        Column.fmt = Columns[Index].Fmt;
    if (Column.mask & LVCF_WIDTH)
        Column.cx = Columns[Index].Width;
    if (Column.mask & LVCF_SUBITEM)
        Column.iSubItem = Columns[Index].SubItem;
    // Captions are kept only by the header, so the text is asked of it.
    if (Column.mask & LVCF_TEXT) {
        HDITEM Item;
        Item.mask = HDI_TEXT;
        SendMessage(Header, HDM_GETITEM, static_cast<WPARAM>(Index),
                    reinterpret_cast<LPARAM>(&Item));
        Column.pszText = Item.pszText;
    }
    return true;
}

// A double click on a divider fits the column to its widest text (the only walk over all
// items, and only on the user's asking).
void TListViewWindow::AutoSizeColumn(int Column)
{
    if (Column < 0 || Column >= static_cast<int>(Columns.size()))
        return;
    // A 1x1 device serves only to measure text in the list's font.
    TRasterDevice Device(1, 1);
    TCanvas Canvas(&Device);
    Canvas.SetFont(Font.get());
    const int Sub = Columns[Column].SubItem;
    int Widest = 0;
    for (const TRow& Row : Rows) {
        const std::string* Text = Sub == 0 ? &Row.Text
                                  : Sub <= static_cast<int>(Row.Sub.size())
                                      ? &Row.Sub[static_cast<std::size_t>(Sub - 1)]
                                      : nullptr;
        if (Text != nullptr && !Text->empty())
            Widest = std::max(Widest, Canvas.TextWidth(*Text));
    }
    // Column 0 also holds the state and small images. Example: widest text 80 with 16-pixel images
    // of both kinds gives 80 + 32 + 12 = 124.
    if (Column == 0)
        Widest +=
            (StateImages ? StateImages->Width() : 0) + (SmallImages ? SmallImages->Width() : 0);
    LVCOLUMN Change;
    Change.mask = LVCF_WIDTH;
    Change.cx = Widest + 12;
    SetColumn(Column, Change);
}

int TListViewWindow::NextItem(int Start, UINT Flags) const
{
    const UINT Want = Flags & (LVNI_FOCUSED | LVNI_SELECTED);
    auto Fits = [&](int I) {
        const UINT S = StateOf(I);
        return ((Want & LVNI_FOCUSED) == 0 || (S & LVIS_FOCUSED)) &&
               ((Want & LVNI_SELECTED) == 0 || (S & LVIS_SELECTED));
    };
    // Searching above starts at Start - 1, with Start limited to Count: Start 10 over five rows
    // starts at row 4.
    if (Flags & LVNI_ABOVE) {
        for (int I = std::min(Start, Count()) - 1; I >= 0; --I)
            if (Fits(I))
                return I;
        return -1;
    }
    if (Flags & (LVNI_TOLEFT | LVNI_TORIGHT))
        return -1; // report rows have nothing beside them
    // Start -1 searches from row 0; otherwise the search begins after Start.
    int From = Start < 0 ? 0 : Start + 1;
    int To = Count();
    // Only focus and selection can be looked up without a walk over every item.
    if (Want == LVNI_FOCUSED)
        return Focus >= From ? Focus : -1;
    // With the selection wanted, the walk shrinks to the span, or stops at once when nothing is
    // selected.
    if (Want & LVNI_SELECTED) {
        if (SelCount == 0)
            return -1;
        From = std::max(From, SelLo);
        To = std::min(To, SelHi + 1);
    }
    for (int I = From; I < To; ++I)
        if (Fits(I))
            return I;
    return -1;
}

// ---- state

LRESULT TListViewWindow::NotifyChange(UINT Code, int Index, UINT Old, UINT New, UINT Changed)
{
    NMLISTVIEW Note;
    Note.iItem = Index;
    Note.uOldState = Old;
    Note.uNewState = New;
    Note.uChanged = Changed;
    // Data is 0 for an index with no row.
    Note.lParam = Valid(Index) ? Rows[Index].Param : 0;
    return SendNotify(Wnd, Code, Note.hdr);
}

bool TListViewWindow::ChangeState(int Index, UINT State, UINT Mask)
{
    if (!Valid(Index))
        return false;
    const UINT Old = StateOf(Index);
    // Only masked bits change. Example: Old selected and focused, State 0, Mask selected gives New
    // focused only.
    UINT New = (Old & ~Mask) | (State & Mask);
    if (New == Old)
        return true;
    // A non-zero answer from the parent refuses the change.
    if (NotifyChange(LVN_ITEMCHANGING, Index, Old, New, LVIF_STATE) != 0)
        return false;
    // Checked after each step that sends notifications, since a handler may delete rows.
    if (!Valid(Index))
        return false;
    // Single selection deselects the other row before this one is selected; WasSel is read
    // afterwards, so the count stays right.
    if ((New & LVIS_SELECTED) && !(Old & LVIS_SELECTED) && !MultiSel())
        DeselectAllBut(Index);
    if (!Valid(Index))
        return false;
    TRow& Row = Rows[Index];
    const bool WasSel = (Row.State & LVIS_SELECTED) != 0;
    // The focus bit is never stored in the row; Focus holds it.
    Row.State = New & ~UINT(LVIS_FOCUSED);
    const bool IsSel = (Row.State & LVIS_SELECTED) != 0;
    if (IsSel != WasSel) {
        SelCount += IsSel ? 1 : -1;
        // Deselecting never shrinks the span; it is reset only when nothing is left selected.
        if (SelCount == 0) {
            SelLo = 0;
            SelHi = -1;
        } else if (IsSel) {
            SelLo = SelCount == 1 ? Index : std::min(SelLo, Index);
            SelHi = SelCount == 1 ? Index : std::max(SelHi, Index);
        }
    }
    if ((New & LVIS_FOCUSED) && Focus != Index) {
        const int OldFocus = Focus;
        Focus = Index;
        // The row losing the focus is repainted and told, its old state given with the focus bit
        // added.
        if (Valid(OldFocus)) {
            InvalidateRow(OldFocus);
            NotifyChange(LVN_ITEMCHANGED, OldFocus, StateOf(OldFocus) | LVIS_FOCUSED,
                         StateOf(OldFocus), LVIF_STATE);
        }
    } else if (!(New & LVIS_FOCUSED) && Focus == Index)
        Focus = -1;
    InvalidateRow(Index);
    NotifyChange(LVN_ITEMCHANGED, Index, Old, Valid(Index) ? StateOf(Index) : New, LVIF_STATE);
    return true;
}

void TListViewWindow::SetFocusItem(int Index)
{
    if (Valid(Index))
        ChangeState(Index, LVIS_FOCUSED, LVIS_FOCUSED);
}

// Only the span that can hold selected items is walked.
void TListViewWindow::DeselectAllBut(int Keep)
{
    // The walk stops once SelCount equals what Keep holds: with three rows selected including
    // Keep, it stops when one is left.
    for (int I = SelLo; I <= SelHi && I < Count() && SelCount > (Valid(Keep) && Selected(Keep));
         ++I)
        if (I != Keep && Selected(I))
            ChangeState(I, 0, LVIS_SELECTED);
}

void TListViewWindow::SelectOnly(int Index)
{
    // With an invalid Index every row is deselected and ChangeState then returns false.
    DeselectAllBut(Index);
    ChangeState(Index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void TListViewWindow::SelectRange(int From, int To, bool Keep)
{
    const int Lo = std::min(From, To), Hi = std::max(From, To);
    // Without Keep, selected rows outside Lo..Hi are cleared within the span first, stopping when
    // none are left.
    if (!Keep)
        for (int I = SelLo; I <= SelHi && I < Count() && SelCount > 0; ++I)
            if ((I < Lo || I > Hi) && Selected(I))
                ChangeState(I, 0, LVIS_SELECTED);
    // Rows past the end are cut off; negative indexes fail in ChangeState.
    for (int I = Lo; I <= Hi && I < Count(); ++I)
        ChangeState(I, LVIS_SELECTED, LVIS_SELECTED);
}

void TListViewWindow::FontChanged()
{
    TRasterDevice Device(1, 1);
    TCanvas Canvas(&Device);
    Canvas.SetFont(Font.get());
    TTextMetric Metrics{};
    Canvas.GetTextMetrics(Metrics);
    // Rows are one pixel taller than the tallest of text and images. Example: text 15 high with
    // 16-pixel small images gives 17. At least 1 keeps the divisions by RowH defined.
    int H = Metrics.tmHeight + 1;
    if (SmallImages != nullptr)
        H = std::max(H, SmallImages->Height() + 1);
    if (StateImages != nullptr)
        H = std::max(H, StateImages->Height() + 1);
    RowH = std::max(1, H);
    if (Header != 0)
        SendMessage(Header, WM_SETFONT, reinterpret_cast<WPARAM>(Font.get()), 0);
    Layout();
    UpdateScrollBars();
    InvalidateRect(Wnd, nullptr, true);
}

// ---- messages

LRESULT TListViewWindow::LVMSetImageList(WPARAM Which, LPARAM List)
{
    // Returns the list it replaces; other kinds leave everything unchanged and return 0. Row
    // height is remeasured, as images can change it.
    auto* Images = reinterpret_cast<TCustomImageList*>(List);
    TCustomImageList* Old = nullptr;
    if (Which == LVSIL_STATE) {
        Old = StateImages;
        StateImages = Images;
    } else if (Which == LVSIL_SMALL) {
        Old = SmallImages;
        SmallImages = Images;
    } else
        return 0;
    FontChanged();
    return reinterpret_cast<LRESULT>(Old);
}

LRESULT TListViewWindow::LVMGetItem(LPARAM Item) const
{
    auto* Wanted = reinterpret_cast<LVITEM*>(Item);
    return Wanted != nullptr && GetItem(*Wanted) ? 1 : 0;
}

LRESULT TListViewWindow::LVMSetItem(LPARAM Item)
{
    const auto* Given = reinterpret_cast<const LVITEM*>(Item);
    return Given != nullptr && SetItem(*Given) ? 1 : 0;
}

LRESULT TListViewWindow::LVMInsertItem(LPARAM Item)
{
    const auto* Given = reinterpret_cast<const LVITEM*>(Item);
    return Given != nullptr ? InsertItem(*Given) : -1;
}

LRESULT TListViewWindow::LVMInsertRow(LPARAM Row)
{
    auto* Given = reinterpret_cast<LVROW*>(Row);
    // The caption and sub-items are taken by exchange, so the caller's LVROW no longer holds them.
    return Given != nullptr ? InsertItem(Given->item, &Given->subItems, &Given->item.pszText) : -1;
}

LRESULT TListViewWindow::LVMSetSubItems(LPARAM SubItems)
{
    const auto* Given = reinterpret_cast<const LVSUBITEMS*>(SubItems);
    return Given != nullptr && SetSubItems(Given->iItem, Given->texts) ? 1 : 0;
}

LRESULT TListViewWindow::LVMDeleteAllItems()
{
    DeleteAll();
    return 1;
}

LRESULT TListViewWindow::LVMGetColumn(int Index, LPARAM Column) const
{
    auto* Wanted = reinterpret_cast<LVCOLUMN*>(Column);
    return Wanted != nullptr && GetColumn(Index, *Wanted) ? 1 : 0;
}

LRESULT TListViewWindow::LVMSetColumn(int Index, LPARAM Column)
{
    const auto* Given = reinterpret_cast<const LVCOLUMN*>(Column);
    return Given != nullptr && SetColumn(Index, *Given) ? 1 : 0;
}

LRESULT TListViewWindow::LVMInsertColumn(int Index, LPARAM Column)
{
    const auto* Given = reinterpret_cast<const LVCOLUMN*>(Column);
    return Given != nullptr ? InsertColumn(Index, *Given) : -1;
}

LRESULT TListViewWindow::LVMDeleteColumn(int Index)
{
    if (Index < 0 || Index >= static_cast<int>(Columns.size()))
        return 0;
    // Only the column is removed; the rows keep their sub-item cells.
    Columns.erase(Columns.begin() + Index);
    SendMessage(Header, HDM_DELETEITEM, static_cast<WPARAM>(Index), 0);
    Layout();
    UpdateScrollBars();
    InvalidateRect(Wnd, nullptr, true);
    return 1;
}

LRESULT TListViewWindow::LVMGetColumnWidth(int Index) const
{
    return Index >= 0 && Index < static_cast<int>(Columns.size()) ? Columns[Index].Width : 0;
}

LRESULT TListViewWindow::LVMSetColumnWidth(int Index, LPARAM Width)
{
    LVCOLUMN Change;
    Change.mask = LVCF_WIDTH;
    // Goes through SetColumn, so the width takes effect when the header reports it.
    Change.cx = static_cast<int>(Width);
    return SetColumn(Index, Change) ? 1 : 0;
}

LRESULT TListViewWindow::LVMSetItemState(int Index, LPARAM Item)
{
    const auto* Given = reinterpret_cast<const LVITEM*>(Item);
    if (Given == nullptr)
        return 0;
    // A negative Index means every row.
    if (Index >= 0)
        return ChangeState(Index, Given->state, Given->stateMask) ? 1 : 0;
    // Every item: selecting all walks them, clearing walks only the selected span.
    if ((Given->stateMask & LVIS_SELECTED) && !(Given->state & LVIS_SELECTED) &&
        Given->stateMask == LVIS_SELECTED) {
        DeselectAllBut(-1);
        return 1;
    }
    // The focus bit is dropped from the mask, so it is never given to every row.
    for (int I = 0; I < Count(); ++I)
        ChangeState(I, Given->state, Given->stateMask & ~UINT(LVIS_FOCUSED));
    return 1;
}

LRESULT TListViewWindow::LVMGetItemState(int Index, LPARAM Mask) const
{
    return Valid(Index) ? static_cast<LRESULT>(StateOf(Index) & static_cast<UINT>(Mask)) : 0;
}

LRESULT TListViewWindow::LVMSetItemCount(int Number)
{
    // Only reserves room; no rows are created.
    if (Number > 0)
        Rows.reserve(static_cast<std::size_t>(Number));
    return 1;
}

} // namespace listview
