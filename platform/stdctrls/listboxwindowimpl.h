// platform/stdctrls/listboxwindowimpl.h: the state of one "LISTBOX" window, shared by the files
// that lay it out and scroll it (listboxwindowgeometry.cpp), keep its items and selection
// (listboxwindowitems.cpp), take its keys and mouse (listboxwindowinput.cpp), paint it
// (listboxwindowpaint.cpp) and give each message to its handler (listboxwindow.cpp).
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/gfx/graphicsobjects.h"
#include "platform/rtl/utf8gather.h"
#include "platform/stdctrls/listboxwindow.h"
#include "platform/stdctrls/listkeys.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace listbox {

struct TItem {
    std::string Text;
    WPARAM Data = 0;
    int Height = 0;
    bool Selected = false;
};

class TListBoxWindow {
public:
    explicit TListBoxWindow(HWND AWnd) : Font(std::make_unique<TFont>()), Wnd(AWnd) {}

    LRESULT Handle(UINT Msg, WPARAM WParam, LPARAM LParam);

    HWND Notify = 0;
    // Changes with every change of the items' texts or number, to a value no list had before.
    std::uint64_t ItemsVersion = NextItemsVersion();
    TColor Back = clWindow;
    TColor Fore = clWindowText;
    std::unique_ptr<TFont> Font;
    TListScrollState Scroll;

    // Without LBS_NOINTEGRALHEIGHT a list of fixed rows is shortened to show whole rows only.
    void FitWholeRows();

private:
    DWORD Style() const { return static_cast<DWORD>(GetWindowLong(Wnd, GWL_STYLE)); }
    bool Has(DWORD Flag) const { return (Style() & Flag) != 0; }
    bool MultiSel() const { return Has(LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }
    bool Extended() const { return Has(LBS_EXTENDEDSEL) && !Has(LBS_MULTIPLESEL); }
    bool OwnerDraw() const { return Has(LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
    bool Variable() const { return Has(LBS_OWNERDRAWVARIABLE); }
    int Count() const { return static_cast<int>(Items.size()); }
    bool Valid(int Index) const { return Index >= 0 && Index < Count(); }
    HWND Target() const { return Notify != 0 ? Notify : GetParent(Wnd); }
    UINT CtlID() const
    {
        const LONG_PTR Id = GetWindowLong(Wnd, GWL_ID);
        return static_cast<UINT>(Id != 0 ? static_cast<HWND>(Id) : Wnd);
    }
    int ClientHeight() const
    {
        TRect R;
        GetClientRect(Wnd, R);
        return R.Height();
    }
    int ClientWidth() const
    {
        TRect R;
        GetClientRect(Wnd, R);
        return R.Width();
    }

    // Geometry and scrolling (listboxwindowgeometry.cpp).
    int FontHeight() const;
    int HeightOf(int Index) const { return Variable() ? Items[Index].Height : ItemHeight(); }
    // A row is as high as set, else an owner's row the font's cell, and a row the list draws
    // itself the cell with the room its letters need to stay clear of the next row's.
    int ItemHeight() const;
    int Leading() const { return FixedHeight > 0 ? 0 : ItemHeight() - FontHeight(); }
    TRect ItemRect(int Index) const;
    int ItemFromPoint(int X, int Y, bool& Outside) const;
    int RowsFrom(int First) const; // items wholly visible from First (at least 1)
    int MaxTop() const;
    void SetTop(int Index);
    void EnsureVisible(int Index);
    void UpdateScrollBars();
    void SetScrollX(int X);
    void Changed() { InvalidateRect(Wnd, nullptr, true); }
    static std::uint64_t NextItemsVersion();

    // Items (listboxwindowitems.cpp).
    int Insert(int Index, const char* Text, LPARAM LParam);
    int AddSorted(const char* Text, LPARAM LParam);
    void Measure(int Index);
    int Find(int After, const std::string& Text, bool Exact) const;
    void Notify_(UINT Code);
    void Reset();

    // Selection (listboxwindowitems.cpp).
    bool Selected(int Index) const { return MultiSel() ? Items[Index].Selected : Index == Cur; }
    bool SetSelState(std::vector<bool> Wanted); // true when it changed
    std::vector<bool> SelState() const;
    bool SelectOnly(int Index);
    bool SelectRange(int From, int To, bool Keep);

    // Keys and mouse (listboxwindowinput.cpp); the handlers of messages answer 0.
    bool MoveCaretTo(int Index, bool Shift,
                     bool Ctrl); // key moves; true when the selection changed
    void ClickItem(int Index, bool Shift, bool Ctrl);
    void TrackTo(int Index);
    LRESULT KeyDown(WPARAM Key);
    LRESULT Char(unsigned char Byte);

    // Painting (listboxwindowpaint.cpp).
    void Paint(HDC DC, const TRect& Clip);
    void DrawItem(HDC DC, int Index);
    void DrawTabbed(HDC DC, const TRect& R, const std::string& Text);

    // The messages, each answered by one handler, in the file of its part.
    LRESULT WMCreate(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT WMPaint(WPARAM WParam);
    LRESULT WMSize(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT WMFocus(bool Gained);
    LRESULT WMEnable();
    LRESULT WMLButtonDown(WPARAM WParam, LPARAM LParam, bool Double);
    LRESULT WMMouseMove(LPARAM LParam);
    LRESULT WMLButtonUp();
    LRESULT WMCaptureChanged();
    LRESULT WMMouseWheel(WPARAM WParam);
    LRESULT WMVScroll(WPARAM WParam);
    LRESULT WMHScroll(WPARAM WParam);
    LRESULT LBDeleteString(int Index);
    LRESULT LBResetContent();
    LRESULT LBGetTextLen(int Index) const;
    LRESULT LBGetText(int Index, LPARAM Buffer) const;
    LRESULT LBSetCurSel(int Index);
    LRESULT LBGetCurSel() const;
    LRESULT LBSetSel(WPARAM Select, LPARAM Item);
    LRESULT LBGetSel(int Index) const;
    LRESULT LBGetSelCount() const;
    LRESULT LBGetSelItems(WPARAM Room, LPARAM Out) const;
    LRESULT LBSelectString(int After, LPARAM Text);
    LRESULT LBFindString(int After, LPARAM Text, bool Exact) const;
    LRESULT LBSetTopIndex(int Index);
    LRESULT LBGetItemRect(int Index, LPARAM Out) const;
    LRESULT LBItemFromPoint(LPARAM Point) const;
    LRESULT LBSetItemHeight(int Index, LPARAM Height);
    LRESULT LBGetItemHeight(int Index) const;
    LRESULT LBSetItemData(int Index, LPARAM Data);
    LRESULT LBGetItemData(int Index) const;
    LRESULT LBSetTabStops(WPARAM Number, LPARAM Stops);
    LRESULT LBSetHorizontalExtent(WPARAM Extent);
    LRESULT LBSetCaretIndex(int Index);
    LRESULT LBGetCaretIndex() const;
    LRESULT LBSetAnchorIndex(int Index);

    HWND Wnd;
    std::vector<TItem> Items;
    int Cur = -1;    // the selection of a single-selection list
    int Caret = -1;  // the focus item
    int Anchor = -1; // where Shift ranges start
    int Top = 0;
    int FixedHeight = 0;
    int Requested = 0; // the window's height as last given from outside
    int Fitted = -1;   // the height FitWholeRows gave it
    bool Fitting = false;
    int HorizontalExtent = 0;
    int ScrollX = 0;           // pixels scrolled to the left (LB_SETHORIZONTALEXTENT)
    bool UpdatingBars = false; // showing a bar resizes the client area, which updates again
    std::vector<int> TabStops; // dialog units
    bool Focused = false;
    bool Tracking = false;
    std::vector<bool> TrackBase; // selection when an extended drag began
    TTypeAhead Search;
    TUtf8Gatherer PendingChar; // bytes of a UTF-8 character not yet complete
};

} // namespace listbox
