/*
 * Turns keyboard, character and mouse input into caret and selection changes of the list box. A
 * button press goes to ClickItem, which saves the selection before the click in TrackBase and
 * starts tracking with the mouse captured. Later moves go to TrackTo, which selects from Anchor to
 * the item under the mouse on top of that saved base, until the button is released or the capture
 * is lost. Key presses and type-ahead work out a target index and pass it to MoveCaretTo, which
 * chooses between select-only, range and caret-only moves by style and modifier keys. Each path
 * sends LBN_SELCHANGE from the change flag its helper returns.
 */
#include "platform/stdctrls/listboxwindowimpl.h"

#include "platform/rtl/chars.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <utility>

namespace listbox {

// Returns whether the selection changed, so callers decide on LBN_SELCHANGE. The index is clamped
// into the list: with 5 items, 7 becomes 4 and -1 becomes 0.
bool TListBoxWindow::MoveCaretTo(int Index, bool Shift, bool Ctrl)
{
    if (Count() == 0)
        return false;
    Index = std::clamp(Index, 0, Count() - 1);
    bool Change = false;
    if (!MultiSel()) {
        Change = SelectOnly(Index);
    } else if (Extended() && Shift) {
        // With no anchor, the range starts at the caret, or with no caret at the target itself,
        // which selects just that item.
        if (!Valid(Anchor))
            Anchor = Valid(Caret) ? Caret : Index;
        // An all-false base makes a keyboard range replace the whole selection, whether or not
        // Ctrl is held.
        TrackBase.assign(Items.size(), false);
        Change = SelectRange(Anchor, Index, Ctrl);
        Caret = Index;
    } else if (Extended() && !Ctrl) {
        Change = SelectOnly(Index);
    } else {
        Caret = Index; // multiple selection, or Ctrl in extended: the caret alone moves
    }
    EnsureVisible(Index);
    Changed();
    return Change;
}

void TListBoxWindow::ClickItem(int Index, bool Shift, bool Ctrl)
{
    // Snapshot taken before any change, so that a Ctrl+Shift click adds its range to what was
    // selected before the click.
    TrackBase = SelState();
    bool Change = false;
    if (!MultiSel()) {
        Change = SelectOnly(Index);
    } else if (!Extended()) {
        Items[Index].Selected = !Items[Index].Selected;
        Caret = Anchor = Index;
        Change = true;
    } else if (Shift) {
        if (!Valid(Anchor))
            Anchor = Index;
        Change = SelectRange(Anchor, Index, Ctrl);
        Caret = Index;
    } else if (Ctrl) {
        Items[Index].Selected = !Items[Index].Selected;
        Caret = Anchor = Index;
        // Taken again after the toggle, so that a drag from here keeps the toggled item as part of
        // its base.
        TrackBase = SelState();
        Change = true;
    } else {
        Change = SelectOnly(Index);
        // An empty base means a drag started by a plain click selects only the dragged range.
        TrackBase.assign(Items.size(), false);
    }
    EnsureVisible(Index);
    Changed();
    if (Change)
        Notify_(LBN_SELCHANGE);
}

void TListBoxWindow::TrackTo(int Index)
{
    // Moves within the caret's own item do nothing. TrackTo keeps the ClickItem base (Keep is
    // true), so a drag adds to the earlier selection only when the click itself kept it.
    if (!Valid(Index) || Index == Caret)
        return;
    bool Change = false;
    if (!MultiSel())
        Change = SelectOnly(Index);
    else if (Extended()) {
        Change = SelectRange(Anchor, Index, true);
        Caret = Index;
    }
    EnsureVisible(Index);
    Changed();
    if (Change)
        Notify_(LBN_SELCHANGE);
}

LRESULT TListBoxWindow::KeyDown(WPARAM Key)
{
    if (Count() == 0)
        return 0;
    const bool Shift = GetKeyState(VK_SHIFT) < 0;
    const bool Ctrl = GetKeyState(VK_CONTROL) < 0;
    const int From = Valid(Caret) ? Caret : -1;
    // One row less than the rows shown from Top, and at least 1: RowsFrom 10 gives a page of 9,
    // while 1 or 0 gives 1.
    const int Page = std::max(1, RowsFrom(Top) - 1);
    int To = From;
    switch (Key) {
    case VK_UP:
    case VK_LEFT:
    case VK_DOWN:
    case VK_RIGHT:
    case VK_PRIOR:
    case VK_NEXT:
        To = ListKeyStep(Key, From, Page);
        break;
    case VK_HOME:
        To = 0;
        break;
    case VK_END:
        To = Count() - 1;
        break;
    case VK_SPACE:
        // Single-selection lists ignore Space. Otherwise it toggles the caret item, or with
        // Extended and no Ctrl selects only it. The notification goes out even when nothing
        // changed.
        if (MultiSel() && Valid(Caret)) {
            if (!Extended() || Ctrl)
                Items[Caret].Selected = !Items[Caret].Selected;
            else
                SelectOnly(Caret);
            Anchor = Caret;
            Changed();
            Notify_(LBN_SELCHANGE);
        }
        return 0;
    default:
        return 0;
    }
    if (MoveCaretTo(To, Shift, Ctrl))
        Notify_(LBN_SELCHANGE);
    return 0;
}

// First-letter type-ahead: letters typed in a row look for an item that starts with them; a
// letter on its own, or the same letter again, steps to the next item with that letter.
LRESULT TListBoxWindow::Char(unsigned char Byte)
{
    // Control characters are ignored, and owner-drawn lists without strings have no text to match.
    if (Byte < 0x20 || (OwnerDraw() && !Has(LBS_HASSTRINGS)))
        return 0;
    TUtf8Gatherer::TResult Got = PendingChar.Add(Byte);
    if (Got.Char.empty() || (Got.Char.size() == 1 && IsUtf8Continuation(static_cast<char>(Byte))))
        return 0; // more bytes due, or a stray continuation byte
    Search.Add(std::move(Got.Char));
    const int Found = Find(Search.After(Caret), Search.Typed(), false);
    if (Found == static_cast<int>(LB_ERR))
        return 0;
    // In multiple-selection lists the notification is sent even when MoveCaretTo reports no
    // change.
    if (MoveCaretTo(Found, false, false) || MultiSel())
        Notify_(LBN_SELCHANGE);
    return 0;
}

// ---- messages

LRESULT TListBoxWindow::WMFocus(bool Gained)
{
    Focused = Gained;
    // In single selection the caret follows the current item whenever focus changes.
    if (!MultiSel())
        Caret = Cur;
    Changed();
    Notify_(Focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
    return 0;
}

LRESULT TListBoxWindow::WMLButtonDown(WPARAM WParam, LPARAM LParam, bool Double)
{
    if (Notify == 0 && GetFocus() != Wnd) // a combo box's list leaves the focus with the combo
        SetFocus(Wnd);
    bool Outside = false;
    const int Item = ItemFromPoint(GetXLParam(LParam), GetYLParam(LParam), Outside);
    // A click below the last item, or on an empty list, starts no tracking.
    if (Outside || Count() == 0)
        return 0;
    ClickItem(Item, (WParam & MK_SHIFT) != 0, (WParam & MK_CONTROL) != 0);
    // Capture keeps moves outside the window coming to WMMouseMove until the button is released.
    Tracking = true;
    SetCapture(Wnd);
    // ClickItem runs first, so the owner sees the double-clicked item already selected.
    if (Double)
        Notify_(LBN_DBLCLK);
    return 0;
}

LRESULT TListBoxWindow::WMMouseMove(LPARAM LParam)
{
    if (!Tracking)
        return 0;
    bool Outside = false;
    const int Item = ItemFromPoint(GetXLParam(LParam), GetYLParam(LParam), Outside);
    // Plain multiple-selection lists do not select by dragging. Only single and extended lists
    // follow the mouse.
    if (!MultiSel() || Extended())
        TrackTo(Item);
    return 0;
}

LRESULT TListBoxWindow::WMLButtonUp()
{
    if (Tracking) {
        Tracking = false;
        if (GetCapture() == Wnd)
            ReleaseCapture();
    }
    return 0;
}

LRESULT TListBoxWindow::WMCaptureChanged()
{
    // The capture went to another window, so tracking ends without a button-up.
    Tracking = false;
    return 0;
}

} // namespace listbox
