#include "platform/stdctrls/comboboxwindowimpl.h"

#include "platform/stdctrls/comboboxdroppedwidth.h"
#include "platform/stdctrls/dropdownplace.h"
#include "platform/ui/input.h"

#include <algorithm>

namespace combobox {

void TComboBoxWindow::DropDown()
{
    if (Dropped || Simple() || List == 0)
        return;
    Notify(CBN_DROPDOWN); // the program may fill the list now
    if (!IsWindow(Wnd) || List == 0)
        return;
    SavedText = Edit.Text();
    ToList(LB_SETCURSEL, static_cast<WPARAM>(Cur), 0);
    int Height = 0;
    const int Rows = std::clamp(Count(), 1, std::max(1, DropDownCount));
    const int First = static_cast<int>(ToList(LB_GETTOPINDEX, 0, 0));
    for (int I = 0; I < Rows; ++I) {
        const LRESULT H =
            ToList(LB_GETITEMHEIGHT, static_cast<WPARAM>(Count() > 0 ? First + I : 0), 0);
        Height += H > 0 ? static_cast<int>(H) : FontHeight();
        if (First + I + 1 >= Count())
            break;
    }
    Height += 2; // the border
    TRect R;
    GetWindowRect(Wnd, R);
    const TRect Place = DropDownRect(Wnd, std::max(R.Width(), DroppedWidth), Height);
    MoveWindow(List, Place.Left, Place.Top, Place.Width(), Place.Height());
    ToList(LB_SETCURSEL, static_cast<WPARAM>(Cur), 0); // in view at the new size
    ShowWindow(List, SW_SHOWNA);
    Dropped = true;
    SetCapture(List);
    Changed();
}

// Accept: the highlighted item becomes the choice (Enter, a click on an item); otherwise the
// choice and the text stay what they were when the list dropped down.
void TComboBoxWindow::CloseUp(bool Accept)
{
    if (!Dropped)
        return;
    Dropped = false;
    ButtonDown = false;
    if (GetCapture() == List)
        ReleaseCapture();
    ShowWindow(List, SW_HIDE);
    const int Picked = static_cast<int>(ToList(LB_GETCURSEL, 0, 0));
    const bool Change = Accept && Valid(Picked) && Picked != Cur;
    if (Accept) {
        Notify(CBN_SELENDOK);
    } else {
        Notify(CBN_SELENDCANCEL);
        ToList(LB_SETCURSEL, static_cast<WPARAM>(Cur), 0);
        if (Edit.Text() != SavedText) {
            Edit.SetText(SavedText);
            if (!ListKind())
                Edit.SelectAll();
        }
    }
    if (Change) {
        Cur = Picked;
        ShowText(Picked);
    }
    Changed();
    Notify(CBN_CLOSEUP);
    if (Change)
        Notify(CBN_SELCHANGE);
}

// A press on the simple style's list gives the combo box the focus; the list does the rest.
LRESULT TComboBoxWindow::SimpleListProc(UINT Msg)
{
    if (Msg == WM_LBUTTONDOWN || Msg == WM_LBUTTONDBLCLK)
        if (GetFocus() != Wnd)
            SetFocus(Wnd);
    return -2;
}

bool TComboBoxWindow::InList(LPARAM Point) const
{
    TRect R;
    GetClientRect(List, R);
    return PtInRect(R, TPoint{GetXLParam(Point), GetYLParam(Point)});
}

int TComboBoxWindow::ListItemAt(LPARAM Point) const
{
    const LRESULT Hit = SendMessage(List, LB_ITEMFROMPOINT, 0, Point);
    return HiWord(static_cast<std::uintptr_t>(Hit)) == 0
               ? static_cast<int>(LoWord(static_cast<std::uintptr_t>(Hit)))
               : -1;
}

// The dropped-down list holds the mouse: the highlight follows it.
LRESULT TComboBoxWindow::ListMouseMove(LPARAM Point)
{
    if (Dropped && InList(Point)) {
        const int Item = ListItemAt(Point);
        if (Item >= 0 && Item != ToList(LB_GETCURSEL, 0, 0))
            ToList(LB_SETCURSEL, static_cast<WPARAM>(Item), 0);
    }
    return 0;
}

// A press anywhere else closes the list; the left button on an item highlights it.
LRESULT TComboBoxWindow::ListButtonDown(UINT Msg, LPARAM Point)
{
    if (!InList(Point)) {
        CloseUp(false);
        return 0;
    }
    if (Msg != WM_RBUTTONDOWN && Msg != WM_MBUTTONDOWN && ListItemAt(Point) >= 0)
        ToList(LB_SETCURSEL, static_cast<WPARAM>(ListItemAt(Point)), 0);
    return 0;
}

// Letting go over an item takes it.
LRESULT TComboBoxWindow::ListButtonUp(LPARAM Point)
{
    if (Dropped && InList(Point) && ListItemAt(Point) >= 0) {
        ToList(LB_SETCURSEL, static_cast<WPARAM>(ListItemAt(Point)), 0);
        CloseUp(true);
    }
    return 0;
}

// Another window took the mouse: the list closes without a choice.
LRESULT TComboBoxWindow::ListCaptureChanged(LPARAM NewCapture)
{
    if (Dropped && static_cast<HWND>(NewCapture) != List)
        CloseUp(false);
    return 0;
}

LRESULT TComboBoxWindow::ListProc(UINT Msg, WPARAM, LPARAM LParam)
{
    if (Simple())
        return SimpleListProc(Msg);
    switch (Msg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
        return ListMouseMove(LParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        return ListButtonDown(Msg, LParam);
    case WM_LBUTTONUP:
        return ListButtonUp(LParam);
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        return 0; // the other buttons do nothing in the list
    case WM_CAPTURECHANGED:
        return ListCaptureChanged(LParam);
    default:
        return -2;
    }
}

LRESULT TComboBoxWindow::CBShowDropDown(WPARAM Show)
{
    if (Show != 0)
        DropDown();
    else
        CloseUp(false);
    return 1;
}

LRESULT TComboBoxWindow::CBSetDroppedWidth(WPARAM Width)
{
    DroppedWidth = std::max(0, static_cast<int>(Width));
    return DroppedWidth;
}

LRESULT TComboBoxWindow::CBGetDroppedWidth() const
{
    TRect R;
    GetWindowRect(Wnd, R);
    return std::max(R.Width(), DroppedWidth);
}

LRESULT TComboBoxWindow::CBGetDroppedControlRect(LPARAM Out) const
{
    TRect R;
    if (Simple() || List == 0 || !Dropped)
        GetWindowRect(Wnd, R);
    else
        GetWindowRect(List, R);
    *reinterpret_cast<TRect*>(Out) = R;
    return 1;
}

} // namespace combobox
