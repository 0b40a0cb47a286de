// platform/stdctrls/tabcontrolwindowimpl.h: the state of one "SysTabControl32" window, shared by
// the files that lay out its tabs (tabcontrolwindowgeometry.cpp), take its keys and mouse
// (tabcontrolwindowinput.cpp), paint it (tabcontrolwindowpaint.cpp) and keep its tabs and give
// each message to its handler (tabcontrolwindow.cpp).
#pragma once

#include "platform/gfx/graphicsobjects.h"
#include "platform/stdctrls/controlwindow.h"
#include "platform/stdctrls/tabcontrolwindow.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <memory>
#include <string>
#include <vector>

class TCanvas;
class TCustomImageList;

namespace tabcontrol {

constexpr int TabPadding = 6;  // the tab's face between its edge lines and its text, each side
constexpr int TabEdges = 3;    // a tab's edge lines across: one light on the left, two dark right
constexpr int Margin = 2;      // room left of the first tab and above the row for the selection
constexpr int PageInset = 4;   // between the control's edge (or the tabs) and the display area
constexpr int ArrowWidth = 16; // each of the two scroll arrows of an overflowing row

struct TTab {
    std::string Text;
    int Image = -1;
    LPARAM Param = 0;
    TRect Rect;  // as laid out, not inflated for the selection; empty when scrolled away
    int Row = 0; // 0 is the row next to the frame
};

class TTabWindow {
    friend struct ::TFrameMessages; // answers the messages of the frame (controlwindow.h)

public:
    explicit TTabWindow(HWND AWnd) : Font(std::make_unique<TFont>()), Wnd(AWnd) {}

    LRESULT Handle(UINT Msg, WPARAM WParam, LPARAM LParam);

    std::unique_ptr<TFont> Font;

private:
    DWORD Style() const { return static_cast<DWORD>(GetWindowLong(Wnd, GWL_STYLE)); }
    bool Has(DWORD Flag) const { return (Style() & Flag) != 0; }
    bool Bottom() const { return Has(TCS_BOTTOM); }
    bool Buttons() const { return Has(TCS_BUTTONS); }
    int Count() const { return static_cast<int>(Tabs.size()); }
    bool Valid(int Index) const { return Index >= 0 && Index < Count(); }
    TRect Client() const
    {
        TRect R;
        GetClientRect(Wnd, R);
        return R;
    }
    void Changed() { InvalidateRect(Wnd, nullptr, true); }

    // Geometry (tabcontrolwindowgeometry.cpp).
    int TabHeight() const;
    int TabWidth(const TTab& Tab) const;
    void Layout();
    // Rows beyond the first are Margin taller: the chosen tab rises that far into the next row,
    // and the tabs there keep their whole face beside it.
    int RowHeight(int Row) const { return TabHeight() + (Row > 0 ? Margin : 0); }
    int TabsHeight() const
    {
        return Count() == 0 ? 0 : Margin + Rows * TabHeight() + (Rows - 1) * Margin;
    }
    TRect FrameRect() const;
    TRect DisplayRect(const TRect& Window) const;
    TRect ArrowRect(bool Right) const;
    TRect DrawnRect(int Index) const; // the selected tab stands out of its row
    int HitTest(TPoint P) const;
    void EnsureVisible(int Index);

    // Input (tabcontrolwindowinput.cpp).
    bool Select(int Index); // with the notifications; false when refused
    LRESULT Notify(UINT Code);
    LRESULT KeyDown(WPARAM Key); // answers 0
    LRESULT Click(TPoint P);     // answers 0

    // Painting (tabcontrolwindowpaint.cpp).
    void Paint(TCanvas* DC);
    void PaintTab(TCanvas* DC, int Index);
    // Whether a tab of the row behind Index's has a side at X, which it runs down to Index's
    // top corner there.
    bool SideBehind(int Index, int X, bool Left) const;
    void PaintButton(TCanvas* DC, int Index);
    void PaintLabel(TCanvas* DC, int Index, TRect R);

    // The messages, each answered by one handler: the mouse's in tabcontrolwindowinput.cpp, the
    // others in tabcontrolwindow.cpp.
    LRESULT WMSize(UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT WMFocus(bool Gained);
    LRESULT WMEnable();
    LRESULT WMMouseMove(LPARAM LParam);
    LRESULT WMMouseLeave();
    LRESULT TCMSetImageList(LPARAM List);
    LRESULT TCMGetItem(int Index, LPARAM Item) const;
    LRESULT TCMSetItem(int Index, LPARAM Item);
    LRESULT TCMInsertItem(int Index, LPARAM Item);
    LRESULT TCMDeleteItem(int Index);
    LRESULT TCMDeleteAllItems();
    LRESULT TCMGetItemRect(int Index, LPARAM Out);
    LRESULT TCMSetCurSel(int Index);
    LRESULT TCMSetCurFocus(int Index);
    LRESULT TCMHitTest(LPARAM Info);
    LRESULT TCMAdjustRect(WPARAM Larger, LPARAM Rect);
    LRESULT TCMGetRowCount();

    HWND Wnd;
    std::vector<TTab> Tabs;
    TCustomImageList* Images = nullptr;
    int Cur = -1;
    int Hot = -1;
    int First = 0; // the first tab shown by a single row that overflows
    int Rows = 1;
    bool Overflow = false;
    bool Focused = false;
};

// The width of a tab's text, its '&' prefixes drawn as underlines.
int LabelWidth(TCanvas* DC, const std::string& Text);

} // namespace tabcontrol
