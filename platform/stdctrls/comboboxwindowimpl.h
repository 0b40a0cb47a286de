// platform/stdctrls/comboboxwindowimpl.h: the state of one "COMBOBOX" window, shared by the files
// that lay it out and keep its items (comboboxwindowitems.cpp), drop its list down and close it
// up (comboboxwindowdropdown.cpp), take its keys and mouse (comboboxwindowinput.cpp), paint it
// (comboboxwindowpaint.cpp) and give each message to its handler (comboboxwindow.cpp).
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/gfx/graphicsobjects.h"
#include "platform/rtl/utf8gather.h"
#include "platform/stdctrls/comboboxwindow.h"
#include "platform/stdctrls/comboeditpart.h"
#include "platform/stdctrls/controlclass.h"
#include "platform/stdctrls/listboxwindow.h"
#include "platform/stdctrls/listkeys.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"

#include <cstdint>
#include <memory>
#include <string>

namespace combobox {

class TComboBoxWindow {
public:
    explicit TComboBoxWindow(HWND AWnd) : Font(std::make_unique<TFont>()), Wnd(AWnd) {}

    LRESULT Handle(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT ListProc(UINT Msg, WPARAM WParam, LPARAM LParam); // -2: the list's own answer
    // The edit field's character at a client point; -1 outside it or without one.
    int EditCharFromPoint(const TPoint& P) const
    {
        return ListKind() || !PtInRect(EditRect(), P) ? -1 : CharAt(P.X);
    }

    HWND List = 0;
    int DropDownCount = 8;
    int DroppedWidth = 0; // the list's least width (CB_SETDROPPEDWIDTH); 0: the combo's
    TColor Back = clWindow;
    TColor Fore = clWindowText;
    std::unique_ptr<TFont> Font;

private:
    DWORD Style() const { return static_cast<DWORD>(GetWindowLong(Wnd, GWL_STYLE)); }
    DWORD Kind() const { return Style() & 3; }
    bool Simple() const { return Kind() == CBS_SIMPLE; }
    bool ListKind() const { return Kind() == CBS_DROPDOWNLIST; }
    bool OwnerDraw() const { return (Style() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
    UINT CtlID() const
    {
        const LONG_PTR Id = GetWindowLong(Wnd, GWL_ID);
        return static_cast<UINT>(Id != 0 ? static_cast<HWND>(Id) : Wnd);
    }
    LRESULT ToList(UINT Msg, WPARAM WParam, LPARAM LParam) const
    {
        return List != 0 ? SendMessage(List, Msg, WParam, LParam) : LB_ERR;
    }
    int Count() const { return static_cast<int>(ToList(LB_GETCOUNT, 0, 0)); }
    bool Valid(int Index) const { return Index >= 0 && Index < Count(); }
    std::string ItemText(int Index) const;
    int FontHeight() const;
    int EditItemHeight() const { return EditHeight > 0 ? EditHeight : FontHeight(); }
    int ButtonWidth() const { return Simple() ? 0 : GetSystemMetrics(SM_CXVSCROLL); }
    TRect ClientArea() const
    {
        TRect R;
        GetClientRect(Wnd, R);
        return R;
    }
    TRect EditRect() const;
    void Notify(UINT Code) const
    {
        SendMessage(GetParent(Wnd), WM_COMMAND, MakeWParam(CtlID(), Code),
                    static_cast<LPARAM>(Wnd));
    }
    void Changed() const { InvalidateRect(Wnd, nullptr, true); }

    void CreateList();
    void PlaceSimpleList();
    void ShowText(int Index);
    void Select(int Index);    // a choice by the user while the list is closed
    void Highlight(int Index); // a move in the dropped-down list
    void DropDown();
    void CloseUp(bool Accept);
    void EditChanged();
    LRESULT KeyDown(WPARAM Key);       // answers 0
    LRESULT Char(unsigned char Value); // answers 0
    void TypeAhead(unsigned char Value);
    int CharAt(int X) const;
    void Paint(HDC DC);
    void ForwardOwnerDraw(UINT Msg, LPARAM LParam) const;

    // The messages, each answered by one handler, in the file of its part.
    LRESULT WMCreate(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT WMDestroy(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT WMSize(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT WMEnable(WPARAM Enabled);
    LRESULT WMSetFocus();
    LRESULT WMKillFocus();
    LRESULT WMCancelMode();
    LRESULT WMLButtonDown(WPARAM WParam, LPARAM LParam);
    LRESULT WMLButtonUp();
    LRESULT WMCommand(WPARAM WParam, LPARAM LParam);
    LRESULT WMOwnerDraw(UINT Msg, LPARAM LParam) const;
    LRESULT WMSetText(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT CBAddString(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT CBDeleteString(WPARAM WParam, LPARAM LParam);
    LRESULT CBResetContent();
    LRESULT CBSetCurSel(int Index);
    LRESULT CBSelectString(WPARAM After, LPARAM Text);
    LRESULT CBShowDropDown(WPARAM Show);
    LRESULT CBSetDroppedWidth(WPARAM Width);
    LRESULT CBGetDroppedWidth() const;
    LRESULT CBGetDroppedControlRect(LPARAM Out) const;
    LRESULT CBSetItemHeight(WPARAM WParam, LPARAM LParam);
    LRESULT CBGetItemHeight(WPARAM WParam) const;
    LRESULT CBLimitText(WPARAM Limit);
    LRESULT CBGetEditSel(WPARAM StartOut, LPARAM EndOut) const;
    LRESULT CBSetEditSel(LPARAM Range);
    // The messages of the list (ListProc), in comboboxwindowdropdown.cpp.
    LRESULT SimpleListProc(UINT Msg);
    bool InList(LPARAM Point) const;
    int ListItemAt(LPARAM Point) const;
    LRESULT ListMouseMove(LPARAM Point);
    LRESULT ListButtonDown(UINT Msg, LPARAM Point);
    LRESULT ListButtonUp(LPARAM Point);
    LRESULT ListCaptureChanged(LPARAM NewCapture);

    HWND Wnd;
    TComboEditPart Edit;
    int Cur = -1;
    int EditHeight = 0;
    bool Dropped = false;
    bool Focused = false;
    bool ButtonDown = false;
    std::string SavedText; // the edit text when the list dropped down
    TTypeAhead Search;
    TUtf8Gatherer Pending; // bytes of a letter not yet complete
};

// The state of each combo box window, by handle.
TWindowStates<TComboBoxWindow>& Combos();

} // namespace combobox
