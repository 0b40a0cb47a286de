/*
 * Turns keyboard, mouse, focus and command messages into changes of the combo's selection, its
 * edit field and its list. Typing and edit keys go to the Edit part, and when the text changes
 * EditChanged copies it into the window text and, while the list is dropped, highlights the first
 * item with that prefix. Arrow and page keys move the list's highlight through Highlight while
 * dropped, and the committed selection Cur through Select while closed. List styles have no edit
 * field and search the items by typed prefix instead.
 */
#include "platform/rtl/chars.h"
#include "platform/stdctrls/comboboxwindowimpl.h"

#include "platform/gfx/rasterdevice.h"
#include "platform/ui/input.h"

#include <algorithm>
#include <utility>

namespace combobox {

// Any edit drops the selection (Cur -1), since the typed text need not match an item;
// CBN_EDITUPDATE goes out before the state changes and CBN_EDITCHANGE after, once the window text
// has been updated.
void TComboBoxWindow::EditChanged()
{
    Notify(CBN_EDITUPDATE);
    Cur = -1;
    if (Dropped) { // the list follows what is typed
        // LB_FINDSTRING with -1 searches from the first item, so typing "ab" highlights the first
        // item beginning with "ab"; no match leaves the highlight where it was.
        const LRESULT Found = ToList(LB_FINDSTRING, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(Edit.Text().c_str()));
        if (Found >= 0)
            ToList(LB_SETCURSEL, static_cast<WPARAM>(Found), 0);
    } else {
        // While closed, the list's highlight is cleared to agree with Cur being -1.
        ToList(LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    }
    // The window text is kept equal to the edit field's text.
    DefWindowProc(Wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Edit.Text().c_str()));
    Changed();
    Notify(CBN_EDITCHANGE);
}

LRESULT TComboBoxWindow::KeyDown(WPARAM Key)
{
    const bool Shift = GetKeyState(VK_SHIFT) < 0;
    const bool Ctrl = GetKeyState(VK_CONTROL) < 0;
    if (Key == VK_F4 && !Simple()) {
        if (Dropped)
            CloseUp(true);
        else
            DropDown();
        return 0;
    }
    // DropDownCount 8 gives a page step of 7; a count of 1 or less still steps by 1.
    const int Page = std::max(1, DropDownCount - 1);
    // While dropped, steps start from the list's highlight, which can differ from Cur until the
    // list closes; while closed, they start from Cur.
    const int From = Dropped ? static_cast<int>(ToList(LB_GETCURSEL, 0, 0)) : Cur;
    // -2 means the key moves nothing in the list. End on an empty list gives -1, which Highlight
    // and Select ignore because they return at once when Count is 0.
    int To = -2;
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        To = ListKeyStep(Key, From, Page);
        break;
    // Left and Right step through items only in list styles; in editable styles they fall through
    // to the edit field's caret.
    case VK_LEFT:
    case VK_RIGHT:
        if (ListKind())
            To = ListKeyStep(Key, From, Page);
        break;
    // Home and End jump to the list's ends in list styles or while dropped; a closed editable
    // combo passes them to the edit field.
    case VK_HOME:
    case VK_END:
        if (ListKind() || Dropped)
            To = Key == VK_HOME ? 0 : Count() - 1;
        break;
    case VK_RETURN:
        CloseUp(true);
        return 0;
    case VK_ESCAPE:
        CloseUp(false);
        return 0;
    default:
        break;
    }
    if (To != -2) {
        if (Dropped)
            Highlight(To);
        else
            Select(To);
        return 0;
    }
    // Remaining keys reach the edit field only in editable styles. EditChanged runs only when the
    // key changed the text, as Delete can; caret moves get Changed alone.
    if (!ListKind() && Edit.KeyDown(Key, Shift, Ctrl))
        EditChanged();
    else
        Changed();
    return 0;
}

// The list styles look up what is typed among the items as the list box does: a letter on its
// own steps on to the next item with it, more letters extend the prefix.
void TComboBoxWindow::TypeAhead(unsigned char Value)
{
    // Bytes below 0x20 are control characters, and an owner-drawn list without CBS_HASSTRINGS has
    // no item text to search.
    if (Value < 0x20 || (OwnerDraw() && !(Style() & CBS_HASSTRINGS)))
        return;
    // Pending collects the bytes of one UTF-8 character; an empty result means more bytes are
    // still due.
    TUtf8Gatherer::TResult Got = Pending.Add(Value);
    if (Got.Char.empty() || (Got.Char.size() == 1 && IsUtf8Continuation(static_cast<char>(Value))))
        return; // more bytes due, or a stray continuation byte
    Search.Add(std::move(Got.Char));
    const int From = Dropped ? static_cast<int>(ToList(LB_GETCURSEL, 0, 0)) : Cur;
    const LRESULT Found = ToList(LB_FINDSTRING, static_cast<WPARAM>(Search.After(From)),
                                 reinterpret_cast<LPARAM>(Search.Typed().c_str()));
    // No match leaves both the selection and the highlight unchanged.
    if (Found < 0)
        return;
    if (Dropped)
        Highlight(static_cast<int>(Found));
    else
        Select(static_cast<int>(Found));
}

LRESULT TComboBoxWindow::Char(unsigned char Value)
{
    // Carriage return, Escape and Tab are never typed into the text; KeyDown handles Return and
    // Escape.
    if (Value == 13 || Value == 27 || Value == 9)
        return 0;
    if (ListKind()) {
        TypeAhead(Value);
        return 0;
    }
    if (Edit.Char(Value))
        EditChanged();
    return 0;
}

// Maps an x position to the nearest byte offset in the text, which Paint draws 3 pixels in. Each
// prefix is measured on a 1x1 raster canvas in the combo's font: prefixes 7 and 14 pixels wide put
// boundaries at 10 and 17, so X 12 gives 1. An offset inside a multibyte character is moved back
// to its start by SetSel.
int TComboBoxWindow::CharAt(int X) const
{
    TRasterDevice Device(1, 1);
    TCanvas Canvas(&Device);
    Canvas.SetFont(Font.get());
    const std::string& Text = Edit.Text();
    int Best = 0;
    int BestDistance = std::abs(X - 3);
    for (std::size_t I = 1; I <= Text.size(); ++I) {
        const int Width = 3 + Canvas.TextWidth(Text.substr(0, I));
        if (std::abs(X - Width) < BestDistance) {
            BestDistance = std::abs(X - Width);
            Best = static_cast<int>(I);
        }
    }
    return Best;
}

LRESULT TComboBoxWindow::WMSetFocus()
{
    Focused = true;
    // Editable styles select their whole text on focus; list styles have no selection to set.
    if (!ListKind())
        Edit.SelectAll();
    Changed();
    Notify(CBN_SETFOCUS);
    return 0;
}

LRESULT TComboBoxWindow::WMKillFocus()
{
    // An open list is closed with CloseUp(false), as Escape closes it, before the focus flag
    // drops.
    if (Dropped)
        CloseUp(false);
    Focused = false;
    Changed();
    Notify(CBN_KILLFOCUS);
    return 0;
}

LRESULT TComboBoxWindow::WMCancelMode()
{
    CloseUp(false);
    return 0;
}

LRESULT TComboBoxWindow::WMLButtonDown(WPARAM WParam, LPARAM LParam)
{
    if (GetFocus() != Wnd)
        SetFocus(Wnd);
    const TPoint P{GetXLParam(LParam), GetYLParam(LParam)};
    // In list styles a click anywhere drops the list; in the drop-down style only a click outside
    // the edit rectangle (on the button) does. The simple style never drops.
    if (!Simple() && (ListKind() || !PtInRect(EditRect(), P))) {
        ButtonDown = true;
        DropDown();
    } else if (!ListKind() && PtInRect(EditRect(), P)) {
        const int At = CharAt(P.X);
        // Shift-click keeps the end of the selection away from the caret as the anchor and moves
        // the other end to the clicked offset.
        if (WParam & MK_SHIFT)
            Edit.SetSel(Edit.Caret() == Edit.SelStart() ? Edit.SelStart() + Edit.SelLength()
                                                        : Edit.SelStart(),
                        At);
        else
            Edit.SetSel(At, At);
        Changed();
    }
    return 0;
}

LRESULT TComboBoxWindow::WMLButtonUp()
{
    ButtonDown = false;
    Changed();
    return 0;
}

// The simple style's list tells its choices and double clicks as the combo's own.
LRESULT TComboBoxWindow::WMCommand(WPARAM WParam, LPARAM LParam)
{
    // Only notifications from the simple style's own list are handled here.
    if (static_cast<HWND>(LParam) != List || !Simple())
        return 0;
    if (HiWord(WParam) == LBN_SELCHANGE) {
        const int Picked = static_cast<int>(ToList(LB_GETCURSEL, 0, 0));
        // CBN_SELCHANGE goes out only when the index really changes.
        if (Picked != Cur) {
            Cur = Picked;
            ShowText(Picked);
            Notify(CBN_SELCHANGE);
        }
    } else if (HiWord(WParam) == LBN_DBLCLK) {
        Notify(CBN_DBLCLK);
    }
    return 0;
}

LRESULT TComboBoxWindow::CBLimitText(WPARAM Limit)
{
    // 0 removes the limit. The limit holds for later edits only; text already longer is not cut.
    Edit.MaxLength = static_cast<int>(Limit);
    return 1;
}

// Both out pointers may be 0. The answer packs the start in the low word and the end in the high
// word: a selection of bytes 2 to 5 gives 0x00050002.
LRESULT TComboBoxWindow::CBGetEditSel(WPARAM StartOut, LPARAM EndOut) const
{
    const DWORD Start = static_cast<DWORD>(Edit.SelStart());
    const DWORD End = static_cast<DWORD>(Edit.SelStart() + Edit.SelLength());
    if (StartOut != 0)
        *reinterpret_cast<DWORD*>(StartOut) = Start;
    if (EndOut != 0)
        *reinterpret_cast<DWORD*>(EndOut) = End;
    return static_cast<LRESULT>(MakeLParam(static_cast<int>(Start), static_cast<int>(End)) &
                                0xFFFFFFFF);
}

LRESULT TComboBoxWindow::CBSetEditSel(LPARAM Range)
{
    // List styles have no edit field to select in.
    if (ListKind())
        return CB_ERR;
    // The two halves of Range become the start and end passed to SetSel, which clamps them and
    // snaps them to character starts.
    Edit.SetSel(GetXLParam(Range), GetYLParam(Range));
    Changed();
    return 1;
}

} // namespace combobox
