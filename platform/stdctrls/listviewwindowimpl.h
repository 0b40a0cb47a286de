// platform/stdctrls/listviewwindowimpl.h: the state of one "SysListView32" window, shared by the
// files that lay it out and scroll it (listviewwindowgeometry.cpp), keep its items, columns and
// states (listviewwindowitems.cpp), take its keys and mouse (listviewwindowinput.cpp), paint it
// (listviewwindowpaint.cpp) and give each message to its handler (listviewwindow.cpp).
#pragma once

#include "platform/gfx/graphicsobjects.h"
#include "platform/stdctrls/controlwindow.h"
#include "platform/stdctrls/listviewwindow.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TCanvas;

namespace listview {

struct TRow {
    std::string Text;
    std::vector<std::string> Sub; // sub-item 1 is Sub[0]
    int Image = -1;
    UINT State = 0; // LVIS_SELECTED and the state image; the focus is kept apart
    LPARAM Param = 0;
};

struct TColumn {
    int Width = 0;
    int Fmt = LVCFMT_LEFT;
    int SubItem = 0;
};

class TListViewWindow {
    friend struct ::TFrameMessages; // answers the messages of the frame (controlwindow.h)

public:
    explicit TListViewWindow(HWND AWnd);

    LRESULT Handle(UINT Msg, WPARAM WParam, LPARAM LParam);
    void EditWndKey(HWND Edit, UINT Msg, WPARAM WParam);

    TColor Back = clWindow;
    TColor Fore = clWindowText;
    std::unique_ptr<TFont> Font;
    void FontChanged();

private:
    DWORD Style() const { return static_cast<DWORD>(GetWindowLong(Wnd, GWL_STYLE)); }
    bool Has(DWORD Flag) const { return (Style() & Flag) != 0; }
    bool MultiSel() const { return !Has(LVS_SINGLESEL); }
    bool FullRow() const { return (ExStyle & LVS_EX_FULLROWSELECT) != 0; }
    int Count() const { return static_cast<int>(Rows.size()); }
    bool Valid(int Index) const { return Index >= 0 && Index < Count(); }
    bool Selected(int Index) const { return (Rows[Index].State & LVIS_SELECTED) != 0; }
    UINT StateOf(int Index) const;

    // Geometry (client coordinates).
    TRect Client() const;
    int HeaderBottom() const { return HeaderH; }
    int PerPage() const;
    int PerPage(const TRect& ClientArea) const;
    int TotalWidth() const;
    int ColumnLeft(int Column) const; // before scrolling
    TRect RowRect(int Index) const;   // the whole row, scrolled
    TRect LabelRect(int Index) const; // the caption's part of column 0
    TRect SelectRect(int Index) const;
    int RowAt(int Y) const; // may be outside the items
    int HitTest(LVHITTESTINFO& Info) const;
    void Layout();
    void UpdateScrollBars();
    // Sets the vertical bar (and keeps the top row in its range) for the given client area.
    void SetVertBar(const TRect& ClientArea);
    void SetTop(int Index);
    void SetScrollX(int X);
    void EnsureVisible(int Index, bool Partial);
    void InvalidateRow(int Index);

    // Items and columns.
    // Sub: the texts of sub-items 1, 2, ... (none: the row comes without them), taken by
    // exchange: Sub comes back with texts of no meaning, whose room the caller may fill again.
    // Text, when given, is the caption, taken by exchange as well, in place of Item's.
    int InsertItem(const LVITEM& Item, std::vector<std::string>* Sub = nullptr,
                   std::string* Text = nullptr);
    bool SetItem(const LVITEM& Item);
    // Sub-items 1, 2, ... given Texts, as SetItem would set each; the row painted once when
    // any changed.
    bool SetSubItems(int Index, std::span<const std::string_view> Texts);
    bool GetItem(LVITEM& Item) const;
    bool DeleteItem(int Index);
    void DeleteAll();
    int InsertColumn(int Index, const LVCOLUMN& Column);
    bool SetColumn(int Index, const LVCOLUMN& Column);
    bool GetColumn(int Index, LVCOLUMN& Column) const;
    void AutoSizeColumn(int Column);
    int NextItem(int Start, UINT Flags) const;

    // State changes, each told with LVN_ITEMCHANGING (which may refuse) and LVN_ITEMCHANGED.
    bool ChangeState(int Index, UINT State, UINT Mask);
    void SetFocusItem(int Index);
    void DeselectAllBut(int Keep);
    void SelectOnly(int Index);
    void SelectRange(int From, int To, bool Keep);
    LRESULT NotifyChange(UINT Code, int Index, UINT Old, UINT New, UINT Changed);

    // Input (listviewwindowinput.cpp); the handlers of messages answer 0.
    LRESULT KeyDown(WPARAM Key);
    LRESULT Char(unsigned char Byte);
    LRESULT ButtonDown(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT MouseMove(LPARAM LParam);
    LRESULT ButtonUp(LPARAM LParam);
    void UpdateMarquee(const TPoint& P);
    void HeaderNotify(const NMHDR& Header);
    LRESULT NotifyActivate(UINT Code, int Item, const TPoint& P);

    // Editing.
    HWND BeginEdit(int Index);
    void EndEdit(bool Commit);

    // Painting (listviewwindowpaint.cpp).
    void Paint(TCanvas* DC, const TRect& Clip);
    void PaintRow(TCanvas* DC, int Index, int Right);

    // The messages, each answered by one handler, in the file of its part: the procedure and
    // editing (listviewwindow.cpp), geometry (listviewwindowgeometry.cpp), items and state
    // (listviewwindowitems.cpp), input.
    LRESULT Repaint(LRESULT Result);
    LRESULT WMCreate(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT WMSize(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT WMFocus(bool Gained);
    LRESULT WMCaptureChanged();
    LRESULT WMTimer(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT WMMouseWheel(WPARAM WParam);
    LRESULT WMVScroll(WPARAM WParam);
    LRESULT WMHScroll(WPARAM WParam);
    LRESULT WMNotify(LPARAM LParam);
    LRESULT LVMSetColor(TColor& Which, LPARAM Color);
    LRESULT LVMSetImageList(WPARAM Which, LPARAM List);
    LRESULT LVMGetItem(LPARAM Item) const;
    LRESULT LVMSetItem(LPARAM Item);
    LRESULT LVMInsertItem(LPARAM Item);
    LRESULT LVMInsertRow(LPARAM Row);
    LRESULT LVMSetSubItems(LPARAM SubItems);
    LRESULT LVMDeleteAllItems();
    LRESULT LVMGetItemRect(int Index, LPARAM Out) const;
    LRESULT LVMHitTest(LPARAM Info) const;
    LRESULT LVMEnsureVisible(int Index, LPARAM Partial);
    LRESULT LVMScroll(WPARAM Across, LPARAM Down);
    LRESULT LVMRedrawItems(int First, LPARAM Last);
    LRESULT LVMEditLabel(int Index);
    LRESULT LVMEndEditNow(WPARAM EditWnd, LPARAM Commit);
    LRESULT LVMGetColumn(int Index, LPARAM Column) const;
    LRESULT LVMSetColumn(int Index, LPARAM Column);
    LRESULT LVMInsertColumn(int Index, LPARAM Column);
    LRESULT LVMDeleteColumn(int Index);
    LRESULT LVMGetColumnWidth(int Index) const;
    LRESULT LVMSetColumnWidth(int Index, LPARAM Width);
    LRESULT LVMSetItemState(int Index, LPARAM Item);
    LRESULT LVMGetItemState(int Index, LPARAM Mask) const;
    LRESULT LVMSetItemCount(int Number);
    LRESULT LVMSetExtendedStyle(WPARAM Mask, LPARAM Bits);

    HWND Wnd;
    HWND Header = 0;
    int HeaderH = 0;
    int RowH = 16;
    std::vector<TRow> Rows;
    // The rows DeleteAll let go of, for InsertItem to fill again with their room: a list
    // filled again and again then frees and makes no texts. Never more than the most rows
    // the window has held.
    std::vector<TRow> SpareRows;
    std::vector<TColumn> Columns;
    DWORD ExStyle = 0;
    TCustomImageList* SmallImages = nullptr;
    TCustomImageList* StateImages = nullptr;
    int Focus = -1;
    int Anchor = -1;
    int Top = 0;
    int ScrollX = 0;
    int SelCount = 0;
    int SelLo = 0; // every selected item lies within [SelLo, SelHi]
    int SelHi = -1;
    bool HasFocus = false;
    bool UpdatingBars = false;
    // What the scroll bars were last set from, when a full update settled: a change of the
    // top row alone then moves the vertical bar's position and nothing else.
    struct TBarInputs {
        int Count = 0, Page = 0, TotalWidth = 0, ScrollX = 0;
        TRect Client;
        bool operator==(const TBarInputs&) const = default;
    };
    std::optional<TBarInputs> BarsSetFor;
    TBarInputs BarInputs(const TRect& ClientArea) const;
    // The mouse.
    bool Pressing = false;
    bool Marquee = false;
    TPoint DragFrom; // content coordinates: x + ScrollX, y - header + Top * RowH
    TPoint DragTo;
    std::vector<int> MarqueeBase; // selected before a Ctrl drag began
    int MarqueeLo = 0, MarqueeHi = -1;
    int PressItem = -1;
    bool EditArmed = false; // a click on the focused, selected item: a second one edits
    // Type-ahead.
    std::string Typed;
    std::uint32_t TypedAt = 0;
    // Editing.
    HWND Edit = 0;
    int EditItem = -1;
};

// Private messages of the window.
enum : UINT {
    LVM_ENDEDITNOW = 0x1000 + 0x180, // WParam: the edit window; LParam: commit
};

constexpr std::uintptr_t EditTimer = 42;

} // namespace listview
