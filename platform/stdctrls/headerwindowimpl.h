// platform/stdctrls/headerwindowimpl.h: the state of one "SysHeader32" window, shared by the
// files that place its items (headerwindowgeometry.cpp), take its mouse (headerwindowinput.cpp),
// paint it (headerwindowpaint.cpp) and keep its items and give each message to its handler
// (headerwindow.cpp).
#pragma once

#include "platform/gfx/graphicsobjects.h"
#include "platform/stdctrls/controlwindow.h"
#include "platform/stdctrls/headerwindow.h"
#include "platform/ui/window.h"
#include "platform/ui/windowdc.h"

#include <memory>
#include <vector>

namespace header {

// How far from a divider the pointer still grabs it.
constexpr int DividerGrip = 3;

class THeaderWindow {
    friend struct ::TFrameMessages; // answers the messages of the frame (controlwindow.h)

public:
    explicit THeaderWindow(HWND AWnd) : Font(std::make_unique<TFont>()), Wnd(AWnd) {}

    LRESULT Handle(UINT Msg, WPARAM WParam, LPARAM LParam);
    int Height() const;

    std::unique_ptr<TFont> Font;

private:
    int Count() const { return static_cast<int>(Items.size()); }
    bool Valid(int Index) const { return Index >= 0 && Index < Count(); }
    // Geometry (headerwindowgeometry.cpp).
    TRect ItemRect(int Index) const;
    int HitTest(const TPoint& P, UINT& Flags) const;
    LRESULT Notify(UINT Code, int Item, HDITEM* Item_ = nullptr);
    bool SetItem(int Index, const HDITEM& Item);
    void Paint(HDC DC);                       // headerwindowpaint.cpp
    LRESULT NotifyWidth(UINT Code, int Item); // the notification with the item's width

    // The messages, each answered by one handler: the mouse's and the cursor's in
    // headerwindowinput.cpp, the layout's and hit test's in headerwindowgeometry.cpp, the others
    // in headerwindow.cpp.
    LRESULT WMSetFont(WPARAM Given);
    LRESULT WMLButtonDown(UINT Msg, LPARAM LParam);
    LRESULT WMMouseMove(LPARAM LParam);
    LRESULT WMLButtonUp();
    LRESULT WMCaptureChanged();
    LRESULT WMSetCursor(UINT Msg, WPARAM WParam, LPARAM LParam) const;
    LRESULT HDMInsertItem(int Index, LPARAM Item);
    LRESULT HDMDeleteItem(int Index);
    LRESULT HDMGetItem(int Index, LPARAM Item) const;
    LRESULT HDMSetItem(int Index, LPARAM Item);
    LRESULT HDMLayout(LPARAM Layout) const;
    LRESULT HDMHitTest(LPARAM Info) const;
    LRESULT HDMGetItemRect(int Index, LPARAM Out) const;

    HWND Wnd;
    std::vector<HDITEM> Items;
    int Tracking = -1; // the item whose divider is dragged
    int TrackOffset = 0;
    int Pressed = -1; // the item held down
    bool PressedIn = false;
};

} // namespace header
