// platform/stdctrls/wrappedcontrol.h: TWrappedControl, the base of the class library's controls
// that sit on one of the standard window classes (list and combo boxes, the common controls,
// the edit): what the control does not answer goes to the class's procedure, the window paints
// itself, and the background is left to that painting.
#pragma once

#include "platform/forms/controls.h"
#include "platform/stdctrls/itemstrings.h"

class TWrappedControl : public TWinControl {
public:
    // A window class's procedure, as the class registers it.
    using TClassProc = LRESULT (*)(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

protected:
    // Items: the box's own item messages, for a list or combo box (null for the others).
    TWrappedControl(TComponent* AOwner, TClassProc AClassProc,
                    const TItemMessages* AItems = nullptr);

    // To the class's procedure once there is a window. A box placed on a parent makes its window
    // for an item or selection message, as reaching the items of the class library's boxes
    // does, so that nothing is lost.
    void DefaultHandler(TMessage& Message) override;

    void WMPaint(TMessage& Message);      // the window paints itself, then its graphic controls
    void PaintWindow(HDC DC) override;    // the window's own picture, into DC
    void WMEraseBkgnd(TMessage& Message); // answered 1: the painting covers the background
    // Not in the map: a control whose window takes the mouse lists it for
    // WM_MOUSEFIRST..WM_MBUTTONDBLCLK, so that the window acts first (selection, tab, position)
    // and the mouse events then see what it did.
    void WMMouse(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    TClassProc FClassProc;
    const TItemMessages* FItems;
};
