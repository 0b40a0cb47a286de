// dataaware/edit/wweditwindow.cpp: window styles and the keys a hosting grid takes.
#include "dataaware/edit/wweditwindow.h"

#include "platform/stdctrls/editwindow.h"
#include "platform/ui/input.h"
#include "platform/ui/windowstyles.h"

void AdjustEditStyle(const TwwEditStyleIn& In, DWORD& Style, DWORD& ExStyle)
{
    // The return and vertical-scroll flags are cleared first, so each call rebuilds them from In
    // alone.
    Style &= ~static_cast<DWORD>(ES_WANTRETURN | ES_AUTOVSCROLL);
    // A borderless or word-wrapping edit is made multi-line.
    if (!In.Border || In.WordWrap)
        Style |= ES_MULTILINE;
    if (In.WordWrap) {
        // Word wrap breaks lines at the right edge, so horizontal autoscroll is turned off and
        // vertical autoscroll is turned on.
        Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL);
        Style |= ES_AUTOVSCROLL;
    }
    if (In.WantReturns)
        Style |= ES_WANTRETURN;
    if (In.ShowVertScrollBar)
        Style |= WS_VSCROLL;
    // The frame takes the place of the window border.
    if (In.FrameEnabled)
        Style &= ~static_cast<DWORD>(WS_BORDER);
    // For a one-line fill, horizontal scrolling is given back to a wrapping edit. A password
    // character drops multi-line when the edit is borderless or framed.
    if (In.OneLineFills) {
        if (In.WordWrap)
            Style |= ES_AUTOHSCROLL;
        if ((!In.Border || In.FrameEnabled) && In.PasswordChar)
            Style &= ~static_cast<DWORD>(ES_MULTILINE);
    }
    // Right alignment is both set and cleared, so turning it off takes effect.
    if (In.RightAligned)
        ExStyle |= WS_EX_RIGHT;
    else
        ExStyle &= ~static_cast<DWORD>(WS_EX_RIGHT);
    if (In.FrameTransparent)
        ExStyle |= WS_EX_TRANSPARENT;
}

bool HandsKeyToGrid(const TwwGridKeyIn& In)
{
    const bool Ctrl = In.Shift.Contains(ssCtrl);
    const int SelEnd = In.SelStart + In.SelLength;
    switch (In.Key) {
    case VK_ESCAPE:
        // Escape goes to the grid only when nothing was edited.
        return !In.Modified;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
        // Page and vertical arrow keys go to the grid unless Alt is held.
        return !In.Shift.Contains(ssAlt);
    case VK_INSERT:
        return !In.Shift.Contains(ssShift);
    case VK_DELETE:
        return Ctrl;
    case VK_HOME:
    case VK_LEFT:
        if (In.Key == VK_LEFT && In.InInspector)
            return false;
        if (!In.AllowsTyping)
            return true;
        // With the editor always shown, Home and Left leave only from the start: with Ctrl, with
        // no selection, with all text selected, or with a mask's first character selected. For
        // example, SelStart 0 and SelLength 5 on 5 characters hands the key over.
        return In.AlwaysShowEditor &&
               (Ctrl || (In.SelStart == 0 && (SelEnd == 0 || SelEnd == In.TextLength ||
                                              (In.HasEditMask && SelEnd == 1))));
    case VK_END:
    case VK_RIGHT:
        if (In.Key == VK_RIGHT && In.InInspector)
            return false;
        if (!In.AllowsTyping)
            return true;
        // End and Right leave only from the end: with Ctrl, with the caret at the end and nothing
        // selected, or with the whole text selected.
        return In.AlwaysShowEditor &&
               (Ctrl || (SelEnd == In.TextLength && (In.SelLength == 0 || In.SelStart == 0)));
    default:
        return false;
    }
}
