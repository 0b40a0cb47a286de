/*
 * Keeps the combo's list box and its own current index Cur in step. The list is created as a child
 * below the edit field for the simple style and as a topmost popup otherwise, and item messages
 * are forwarded to it while Cur is adjusted for items added or removed before it. Select commits a
 * new Cur and sends CBN_SELCHANGE; Highlight only moves the list's highlight and, in editable
 * styles, the text shown. ShowText copies an item's text into the edit field and the window text.
 */
#include "platform/stdctrls/comboboxwindowimpl.h"

#include "platform/ui/windowdc.h"

#include <algorithm>

namespace combobox {

int TComboBoxWindow::FontHeight() const
{
    return LineHeight(Font.get());
}

std::string TComboBoxWindow::ItemText(int Index) const
{
    // A negative length, as for a bad index, gives empty text. The buffer has room for the NUL
    // that LB_GETTEXT writes, which is trimmed afterwards.
    const LRESULT Length = ToList(LB_GETTEXTLEN, static_cast<WPARAM>(Index), 0);
    if (Length < 0)
        return {};
    std::string Text(static_cast<std::size_t>(Length) + 1, '\0');
    ToList(LB_GETTEXT, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(Text.data()));
    Text.resize(static_cast<std::size_t>(Length));
    return Text;
}

TRect TComboBoxWindow::EditRect() const
{
    const TRect R = ClientArea();
    // The simple style's field is a band across the top, the edit item height plus 6 (16 gives
    // 22), no taller than the client. Otherwise the field is everything left of the button, never
    // of negative width.
    if (Simple())
        return Rect(0, 0, R.Right, std::min(R.Bottom, EditItemHeight() + 6));
    return Rect(0, 0, std::max(0, R.Right - ButtonWidth()), R.Bottom);
}

void TComboBoxWindow::CreateList()
{
    RegisterListBoxClass();
    // The combo's sort, string and owner-draw bits map one to one onto the list's; LBS_NOTIFY
    // makes the list report selection changes and double clicks, which WMCommand reads.
    DWORD ListStyle = DWORD(WS_VSCROLL) | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    const DWORD S = Style();
    if (S & CBS_SORT)
        ListStyle |= LBS_SORT;
    if (S & CBS_HASSTRINGS)
        ListStyle |= LBS_HASSTRINGS;
    if (S & CBS_OWNERDRAWFIXED)
        ListStyle |= LBS_OWNERDRAWFIXED;
    if (S & CBS_OWNERDRAWVARIABLE)
        ListStyle |= LBS_OWNERDRAWVARIABLE;
    if (Simple()) {
        const TRect E = EditRect();
        const TRect R = ClientArea();
        // Simple style: a visible child filling the client area below the edit field.
        List = CreateWindowEx(WS_EX_CLIENTEDGE, ListBoxClassName, "",
                              WS_CHILD | WS_VISIBLE | ListStyle, 0, E.Bottom, R.Width(),
                              std::max(0, R.Height() - E.Bottom), Wnd);
    } else {
        // Drop-down styles: a hidden popup owned by the top-level window and kept topmost.
        List = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, ListBoxClassName, "",
                              WS_POPUP | WS_BORDER | ListStyle, 0, 0, 100, 100,
                              GetTopLevelWindow(Wnd));
    }
    // If creation fails, List stays 0; PlaceSimpleList and WMEnable check for that.
    if (List == 0)
        return;
    SetListBoxNotifyWindow(List, Wnd);
    const HWND Combo = Wnd;
    TWndProc Inner = GetWindowProc(List);
    // The list is subclassed. The lambda looks up the combo by handle on every message, so
    // messages arriving after the combo's state is gone, or for a list that is no longer its List,
    // go straight to the original procedure. ListProc sees each message first, and -2 from it
    // means it was not handled.
    SetWindowProc(List, [Combo, Inner](HWND L, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
        TComboBoxWindow* Found = Combos().Find(Combo);
        if (Found != nullptr && Found->List == L) {
            const LRESULT Answer = Found->ListProc(Msg, WParam, LParam);
            if (Answer != -2)
                return Answer;
        }
        return CallWindowProc(Inner, L, Msg, WParam, LParam);
    });
}

void TComboBoxWindow::PlaceSimpleList()
{
    if (!Simple() || List == 0)
        return;
    const TRect E = EditRect();
    const TRect R = ClientArea();
    // Same geometry as at creation, applied again after the edit height changes.
    MoveWindow(List, 0, E.Bottom, R.Width(), std::max(0, R.Height() - E.Bottom));
}

void TComboBoxWindow::ShowText(int Index)
{
    // An index that Valid rejects, such as -1, empties the field.
    Edit.SetText(Valid(Index) ? ItemText(Index) : std::string());
    if (!ListKind())
        Edit.SelectAll();
    DefWindowProc(Wnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Edit.Text().c_str()));
    Changed();
}

void TComboBoxWindow::Select(int Index)
{
    // On an empty list Cur is left as it is. Out-of-range indexes are clamped (9 in a 5-item list
    // selects 4), and choosing the current item again sends nothing.
    if (Count() == 0)
        return;
    Index = std::clamp(Index, 0, Count() - 1);
    if (Index == Cur)
        return;
    Cur = Index;
    ToList(LB_SETCURSEL, static_cast<WPARAM>(Index), 0);
    ShowText(Index);
    Notify(CBN_SELCHANGE);
}

void TComboBoxWindow::Highlight(int Index)
{
    if (Count() == 0)
        return;
    Index = std::clamp(Index, 0, Count() - 1);
    // Cur stays unchanged. List styles keep their shown text; editable styles show the highlighted
    // item in the field.
    ToList(LB_SETCURSEL, static_cast<WPARAM>(Index), 0);
    if (!ListKind())
        ShowText(Index);
    Changed();
}

LRESULT TComboBoxWindow::CBAddString(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // CB_INSERTSTRING passes its index through as LB_INSERTSTRING. An item placed at or before Cur
    // pushes Cur down by one: inserting at 2 with Cur 2 makes Cur 3. A Cur of -1 never moves.
    const LRESULT At = ToList(Msg == CB_ADDSTRING ? LB_ADDSTRING : LB_INSERTSTRING, WParam, LParam);
    if (At >= 0 && At <= Cur)
        ++Cur;
    return At;
}

LRESULT TComboBoxWindow::CBDeleteString(WPARAM WParam, LPARAM LParam)
{
    // The index is read before deletion. A failed delete (negative answer) leaves Cur alone,
    // deleting Cur clears it, and deleting an earlier item moves Cur up by one.
    const int Index = static_cast<int>(static_cast<LPARAM>(WParam));
    const LRESULT Left = ToList(LB_DELETESTRING, WParam, LParam);
    if (Left >= 0) {
        if (Index == Cur)
            Cur = -1;
        else if (Index < Cur)
            --Cur;
    }
    return Left;
}

LRESULT TComboBoxWindow::CBResetContent()
{
    ToList(LB_RESETCONTENT, 0, 0);
    Cur = -1;
    Edit.SetText("");
    Changed();
    return CB_OKAY;
}

LRESULT TComboBoxWindow::CBSetCurSel(int Index)
{
    // Any index that Valid rejects clears the selection and the text, and the answer is CB_ERR.
    Cur = Valid(Index) ? Index : -1;
    ToList(LB_SETCURSEL, static_cast<WPARAM>(Cur), 0);
    ShowText(Cur);
    return Cur >= 0 ? Cur : CB_ERR;
}

LRESULT TComboBoxWindow::CBSelectString(WPARAM After, LPARAM Text)
{
    // A failed search leaves the selection and text as they were and returns the failure. Success
    // sets Cur, the highlight and the text without sending CBN_SELCHANGE.
    const LRESULT Found = ToList(LB_FINDSTRING, After, Text);
    if (Found >= 0) {
        Cur = static_cast<int>(Found);
        ToList(LB_SETCURSEL, static_cast<WPARAM>(Cur), 0);
        ShowText(Cur);
    }
    return Found;
}

// Index -1 is the edit field's height; the others go to the list.
LRESULT TComboBoxWindow::CBSetItemHeight(WPARAM WParam, LPARAM LParam)
{
    if (static_cast<int>(static_cast<LPARAM>(WParam)) != -1)
        return ToList(LB_SETITEMHEIGHT, WParam, LParam);
    // Only the low word of LParam counts, with a minimum of 1; the simple list is then moved down
    // to the new bottom of the edit field.
    EditHeight = std::max(1, static_cast<int>(LParam & 0xFFFF));
    PlaceSimpleList();
    Changed();
    return CB_OKAY;
}

LRESULT TComboBoxWindow::CBGetItemHeight(WPARAM WParam) const
{
    if (static_cast<int>(static_cast<LPARAM>(WParam)) == -1)
        return EditItemHeight();
    return ToList(LB_GETITEMHEIGHT, WParam, 0);
}

} // namespace combobox
