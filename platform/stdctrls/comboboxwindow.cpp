/*
 * Dispatches the messages of the custom "COMBOBOX" window. ComboBoxWndProc reaches each window's
 * TComboBoxWindow through Combos(), and Handle gives each message to its handler. Most CB_ item
 * messages go straight to the list window as their LB_ counterparts. The handlers for creation,
 * destruction, sizing and WM_SETTEXT live here. The free functions let TCustomComboBox reach a
 * window's state by handle to read its list and edit position or to set the drop-down count,
 * colours and font.
 */
#include "platform/stdctrls/comboboxwindowimpl.h"

#include "platform/stdctrls/comboboxdroppedwidth.h"
#include "platform/stdctrls/controlpaint.h"
#include "platform/stdctrls/dropdownplace.h"
#include "platform/ui/input.h"

#include <algorithm>

namespace combobox {

TWindowStates<TComboBoxWindow>& Combos()
{
    // Never freed, as the window objects are (windowstate.cpp): windows go as the process ends.
    static TWindowStates<TComboBoxWindow>& States = *new TWindowStates<TComboBoxWindow>;
    return States;
}

LRESULT TComboBoxWindow::WMCreate(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // CBS_UPPERCASE wins when both case styles are set; the case is read only here, at creation.
    if (Style() & CBS_UPPERCASE)
        Edit.CharCase = ecUpperCase;
    else if (Style() & CBS_LOWERCASE)
        Edit.CharCase = ecLowerCase;
    // The list exists before default processing, so later messages can reach it through ToList.
    CreateList();
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

LRESULT TComboBoxWindow::WMDestroy(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // Closing without accepting releases the mouse capture and sends the CBN_ notifications while
    // the window still exists.
    if (Dropped)
        CloseUp(false);
    // Only the drop-down styles' pop-up is destroyed here; the simple style's list is a child
    // window and goes with the combo box.
    if (List != 0 && IsWindow(List) && !Simple())
        DestroyWindow(List);
    // With List cleared, ToList answers LB_ERR instead of sending to a dead window.
    List = 0;
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

LRESULT TComboBoxWindow::WMSize(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // The simple style's list follows the new size.
    PlaceSimpleList();
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

LRESULT TComboBoxWindow::WMSetText(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // A null LParam counts as empty text.
    const std::string Text = LParam != 0 ? reinterpret_cast<const char*>(LParam) : "";
    // In the list-only style the text must match an item exactly, searching from the start. With
    // items "a" and "b", setting "c" answers CB_ERR and changes neither the text nor the choice.
    if (ListKind()) {
        const LRESULT Found = ToList(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(Text.c_str()));
        if (Found < 0)
            return CB_ERR;
        Cur = static_cast<int>(Found);
        ToList(LB_SETCURSEL, static_cast<WPARAM>(Cur), 0);
    }
    Edit.SetText(Text);
    Changed();
    // DefWindowProc still sees the message, after the edit part has taken the text.
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

LRESULT TComboBoxWindow::Handle(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    switch (Msg) {
    case WM_CREATE:
        return WMCreate(Msg, WParam, LParam);
    case WM_DESTROY:
        return WMDestroy(Msg, WParam, LParam);
    case WM_PAINT:
        return HandlePaint(Wnd, WParam, [this](HDC DC) { Paint(DC); });
    case WM_ERASEBKGND:
        // Answering 1 skips the default background erase.
        return 1;
    case WM_SIZE:
        return WMSize(Msg, WParam, LParam);
    case WM_ENABLE:
        return WMEnable(WParam);
    case WM_SETFOCUS:
        return WMSetFocus();
    case WM_KILLFOCUS:
        return WMKillFocus();
    case WM_CANCELMODE:
        return WMCancelMode();
    case WM_GETDLGCODE:
        // While the list is dropped down, every key (Enter and Escape among them) goes to the box
        // instead of to dialog handling.
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (Dropped ? UINT(DLGC_WANTALLKEYS) : 0u);
    case WM_KEYDOWN:
        return KeyDown(WParam);
    case WM_SYSKEYDOWN:
        // System keys can drop the list down or close it with acceptance, except in the simple
        // style.
        return DropDownSysKey(
            Wnd, Msg, WParam, LParam, !Simple(), Dropped, [this] { DropDown(); },
            [this] { CloseUp(true); });
    case WM_CHAR:
        // Only the low byte of the character is passed on.
        return Char(static_cast<unsigned char>(WParam & 0xFF));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        return WMLButtonDown(WParam, LParam);
    case WM_LBUTTONUP:
        return WMLButtonUp();
    case WM_COMMAND:
        return WMCommand(WParam, LParam);
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        return WMOwnerDraw(Msg, LParam);
    case WM_SETTEXT:
        return WMSetText(Msg, WParam, LParam);
    case WM_GETTEXT:
        // Text comes from the edit part, not from the text DefWindowProc stores.
        return CopyWindowText(Edit.Text(), WParam, LParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(Edit.Text().size());

    case CB_ADDSTRING:
    case CB_INSERTSTRING:
        return CBAddString(Msg, WParam, LParam);
    case CB_DELETESTRING:
        return CBDeleteString(WParam, LParam);
    case CB_RESETCONTENT:
        return CBResetContent();
    case CB_GETCOUNT:
        return Count();
    case CB_GETLBTEXT:
        // Without a list, ToList answers LB_ERR for all of these.
        return ToList(LB_GETTEXT, WParam, LParam);
    case CB_GETLBTEXTLEN:
        return ToList(LB_GETTEXTLEN, WParam, LParam);
    case CB_FINDSTRING:
        return ToList(LB_FINDSTRING, WParam, LParam);
    case CB_FINDSTRINGEXACT:
        return ToList(LB_FINDSTRINGEXACT, WParam, LParam);
    case CB_SETITEMDATA:
        return ToList(LB_SETITEMDATA, WParam, LParam);
    case CB_GETITEMDATA:
        return ToList(LB_GETITEMDATA, WParam, LParam);
    case CB_GETTOPINDEX:
        return ToList(LB_GETTOPINDEX, 0, 0);
    case CB_SETTOPINDEX:
        return ToList(LB_SETTOPINDEX, WParam, 0);
    case CB_SETCURSEL:
        // The cast goes through LPARAM, so an index of -1 sent as WPARAM arrives as -1.
        return CBSetCurSel(static_cast<int>(static_cast<LPARAM>(WParam)));
    case CB_GETCURSEL:
        // Cur is -1 when nothing is chosen, which answers CB_ERR.
        return Cur >= 0 ? Cur : CB_ERR;
    case CB_SELECTSTRING:
        return CBSelectString(WParam, LParam);
    case CB_SHOWDROPDOWN:
        return CBShowDropDown(WParam);
    case CB_GETDROPPEDSTATE:
        return Dropped ? 1 : 0;
    case CB_SETDROPPEDWIDTH:
        return CBSetDroppedWidth(WParam);
    case CB_GETDROPPEDWIDTH:
        return CBGetDroppedWidth();
    case CB_GETDROPPEDCONTROLRECT:
        return CBGetDroppedControlRect(LParam);
    case CB_SETITEMHEIGHT:
        return CBSetItemHeight(WParam, LParam);
    case CB_GETITEMHEIGHT:
        return CBGetItemHeight(WParam);
    case CB_LIMITTEXT:
        return CBLimitText(WParam);
    case CB_GETEDITSEL:
        return CBGetEditSel(WParam, LParam);
    case CB_SETEDITSEL:
        return CBSetEditSel(LParam);
    default:
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
}

} // namespace combobox

void RegisterComboBoxClass()
{
    RegisterControlClass(ComboBoxClassName, CS_DBLCLKS, ComboBoxWndProc);
}

LRESULT ComboBoxWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if (Msg == WM_NCCREATE) {
        // The scroll bar styles are meant for the list: the box itself shows none.
        const auto Style = static_cast<DWORD>(GetWindowLong(Wnd, GWL_STYLE));
        SetWindowLong(Wnd, GWL_STYLE,
                      static_cast<LONG_PTR>(Style & ~DWORD(WS_VSCROLL | WS_HSCROLL)));
    }
    return combobox::Combos().Handle(Wnd, Msg, WParam, LParam);
}

HWND ComboBoxListWindow(HWND Combo)
{
    // Find yields null for a handle with no state, so these functions answer 0 or -1.
    const combobox::TComboBoxWindow* Found = combobox::Combos().Find(Combo);
    return Found != nullptr ? Found->List : 0;
}

int ComboBoxCharFromPoint(HWND Combo, const TPoint& P)
{
    const combobox::TComboBoxWindow* Found = combobox::Combos().Find(Combo);
    return Found != nullptr ? Found->EditCharFromPoint(P) : -1;
}

void SetComboBoxDropDownCount(HWND Combo, int Value)
{
    // Values below 1 become 1.
    combobox::Combos().Of(Combo).DropDownCount = std::max(1, Value);
}

void SetComboBoxColors(HWND Combo, TColor Back, TColor Text)
{
    combobox::TComboBoxWindow& C = combobox::Combos().Of(Combo);
    C.Back = Back;
    C.Fore = Text;
    // The list gets the colours only once it exists.
    if (C.List != 0)
        SetListBoxColors(C.List, Back, Text);
    // The whole box is repainted and its background erased.
    InvalidateRect(Combo, nullptr, true);
}

void SetComboBoxFont(HWND Combo, const TFont* Font)
{
    combobox::TComboBoxWindow& C = combobox::Combos().Of(Combo);
    // The font is copied into the window's own TFont.
    C.Font->Assign(Font);
    if (C.List != 0)
        SetListBoxFont(C.List, Font);
    InvalidateRect(Combo, nullptr, true);
}
