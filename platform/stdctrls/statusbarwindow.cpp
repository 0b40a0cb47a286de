// platform/stdctrls/statusbarwindow.cpp: the status bar's procedure, one line a message, and the
// handlers of its messages: its parts and their texts, the font, the size grip's drag.
#include "platform/stdctrls/statusbarwindowimpl.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/graphicsobjects.h"
#include "platform/gfx/textlayout.h"
#include "platform/stdctrls/controlclass.h"
#include "platform/stdctrls/controlwindow.h"
#include "platform/ui/input.h"
#include "platform/ui/ownerdraw.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "platform/ui/windowdc.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace statusbar {

TRect TStatusBarWindow::PartRect(UINT Index) const
{
    // Parts run left to right from BorderX with PartGap between them; the vertical span is the
    // same for every part.
    const TRect C = Client();
    const int Top = BorderY;
    const int Bottom = std::max(Top, C.Bottom - BorderY + 1);
    const int End = C.Right - (HasGrip() ? GripSize : 0);
    if (Simple || Index == SB_SIMPLEID)
        return Rect(BorderX, Top, std::max(BorderX, End), Bottom);
    int Left = BorderX;
    for (UINT I = 0; I < Parts.size(); ++I) {
        // For a 200-wide, 20-high client with edges 50, 130 and -1, the parts are 0..50, 52..130
        // and 132..200, each from 2 to 19.
        const int Right = Parts[I].Right < 0 ? std::max(Left, C.Right) : Parts[I].Right;
        if (I == Index)
            return Rect(Left, Top, std::max(Left, Right), Bottom);
        Left = Right + PartGap;
    }
    // An index past the parts gives an empty rect, which PaintPart skips.
    return TRect();
}

void TStatusBarWindow::GripDrag(TPoint Screen)
{
    const HWND Top = GetTopLevelWindow(Wnd);
    // The new size is the size at the press plus the distance moved since then: a 400x300 window
    // pressed at (500,600) and dragged to (530,590) becomes 430x290, never below 0.
    const int Width = std::max(0, GripSizeFrom.cx + Screen.X - GripFrom.X);
    const int Height = std::max(0, GripSizeFrom.cy + Screen.Y - GripFrom.Y);
    SetWindowPos(Top, 0, 0, 0, Width, Height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT TStatusBarWindow::WMSize(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // The part edges and the grip depend on the width, so the whole client area is invalidated.
    InvalidateRect(Wnd, nullptr, false);
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

LRESULT TStatusBarWindow::WMCaptureChanged()
{
    // Losing capture ends the drag, so later moves no longer resize the window.
    Gripping = false;
    return 0;
}

LRESULT TStatusBarWindow::WMSetFont(WPARAM Given, LPARAM Redraw)
{
    // A zero WParam keeps the current font; otherwise the given font is copied into the window's
    // own TFont rather than held.
    if (Given != 0)
        Font->Assign(reinterpret_cast<const TFont*>(Given));
    if (Redraw != 0)
        InvalidateRect(Wnd, nullptr, false);
    return 0;
}

LRESULT TStatusBarWindow::WMSetText(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // The text also goes to DefWindowProc, but painting uses only SimplePart, repainted now only
    // if simple mode shows it.
    SimplePart.Text = LParam != 0 ? reinterpret_cast<const char*>(LParam) : "";
    if (Simple)
        InvalidatePart(SB_SIMPLEID);
    return DefWindowProc(Wnd, Msg, WParam, LParam);
}

// The size grip sizes the top-level window by its corner.
LRESULT TStatusBarWindow::WMLButtonDown(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    const TPoint P{GetXLParam(LParam), GetYLParam(LParam)};
    // Without a grip, or with a press outside it, the press gets the default handling.
    if (!HasGrip() || !PtInRect(GripRect(), P))
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    TRect Top;
    GetWindowRect(GetTopLevelWindow(Wnd), Top);
    // The press point in screen coordinates and the top-level window's size are kept as the base
    // of every later GripDrag; capture keeps moves arriving outside the bar.
    Gripping = true;
    GripFrom = P;
    ClientToScreen(Wnd, GripFrom);
    GripSizeFrom = TSize{Top.Width(), Top.Height()};
    SetCapture(Wnd);
    return 0;
}

// WM_MOUSEMOVE and WM_LBUTTONUP: while the grip is held, the window follows.
LRESULT TStatusBarWindow::WMGripMouse(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if (!Gripping)
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    TPoint P{GetXLParam(LParam), GetYLParam(LParam)};
    ClientToScreen(Wnd, P);
    GripDrag(P);
    // Button up applies the last position before ending the drag.
    if (Msg == WM_LBUTTONUP) {
        Gripping = false;
        ReleaseCapture();
    }
    return 0;
}

// Over the size grip, and while it is dragged, the cursor of sizing the window by its corner.
LRESULT TStatusBarWindow::WMSetCursor(UINT Msg, WPARAM WParam, LPARAM LParam) const
{
    return AnswerPartCursor(Wnd, Msg, WParam, LParam, crSizeNWSE, [this](const TPoint& P) {
        return Gripping || (HasGrip() && PtInRect(GripRect(), P));
    });
}

LRESULT TStatusBarWindow::SBSetText(WPARAM WParam, LPARAM LParam)
{
    // The low byte is the part index and the high byte its SBT_ flags.
    const UINT Index = static_cast<UINT>(WParam & 0xFF);
    if (!Valid(Index))
        return 0;
    TPart& Part = PartOf(Index);
    const UINT Flags = static_cast<UINT>(WParam & 0xFF00);
    bool Changed = Part.Flags != Flags;
    Part.Flags = Flags;
    // An owner-drawn part keeps only its data; its text is cleared.
    if (Part.Flags & SBT_OWNERDRAW) {
        // The owner may draw something else for the same data: always redrawn.
        Changed = true;
        Part.Text.clear();
        Part.Data = LParam;
    } else {
        const char* Text = LParam != 0 ? reinterpret_cast<const char*>(LParam) : "";
        // A text part changed if its flags differ, if it held owner data, or if its text differs.
        Changed = Changed || Part.Data != 0 || Part.Text != Text;
        if (Part.Text != Text)
            Part.Text = Text;
        Part.Data = 0;
    }
    // The same text again paints the same pixels.
    if (Changed && (Index == SB_SIMPLEID) == Simple)
        InvalidatePart(Index);
    return 1;
}

// SB_GETTEXT and SB_GETTEXTLENGTH.
LRESULT TStatusBarWindow::SBGetText(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    const UINT Index = static_cast<UINT>(WParam & 0xFF);
    if (!Valid(Index))
        return 0;
    const TPart& Part = PartOf(Index);
    // The caller's buffer must hold the text and its terminator; an owner-drawn part returns its
    // data instead of copying text.
    if (Msg == SB_GETTEXT && LParam != 0) {
        if (Part.Flags & SBT_OWNERDRAW)
            return Part.Data;
        std::memcpy(reinterpret_cast<char*>(LParam), Part.Text.c_str(), Part.Text.size() + 1);
    }
    // The length goes in the low word and the flags in the high word.
    return TextResult(Part);
}

LRESULT TStatusBarWindow::SBSetParts(WPARAM Count, LPARAM Edges)
{
    const int N = static_cast<int>(Count);
    const auto* Rights = reinterpret_cast<const int*>(Edges);
    // Counts outside 1 to 256, or a null array, leave the parts unchanged.
    if (N < 1 || N > 256 || Rights == nullptr)
        return 0;
    // Resizing keeps the texts of the parts that remain; added parts start empty.
    Parts.resize(static_cast<std::size_t>(N));
    for (int I = 0; I < N; ++I)
        Parts[static_cast<std::size_t>(I)].Right = Rights[I];
    InvalidateRect(Wnd, nullptr, false);
    return 1;
}

LRESULT TStatusBarWindow::SBGetParts(WPARAM Room, LPARAM Edges) const
{
    auto* Rights = reinterpret_cast<int*>(Edges);
    const std::size_t Size = static_cast<std::size_t>(Room);
    // At most Room edges are copied, but the full part count is returned.
    for (std::size_t I = 0; Rights != nullptr && I < Parts.size() && I < Size; ++I)
        Rights[I] = Parts[I].Right;
    return static_cast<LRESULT>(Parts.size());
}

LRESULT TStatusBarWindow::SBGetBorders(LPARAM Out) const
{
    auto* Borders = reinterpret_cast<int*>(Out);
    if (Borders == nullptr)
        return 0;
    // Out must hold three ints: horizontal border, vertical border and gap.
    Borders[0] = BorderX;
    Borders[1] = BorderY;
    Borders[2] = PartGap;
    return 1;
}

LRESULT TStatusBarWindow::SBSetMinHeight(WPARAM Height)
{
    MinHeight = static_cast<int>(Height);
    TRect R;
    GetWindowRect(Wnd, R);
    // With MinHeight 20, Wanted is 24; a 19-high bar whose bottom is at 500 moves its top to 476,
    // converted to the parent's client coordinates.
    const int Wanted = MinHeight + 2 * BorderY;
    if (R.Height() < Wanted) {
        // Grows upwards: a status bar keeps to the bottom of its parent.
        TPoint At{R.Left, R.Bottom - Wanted};
        ScreenToClient(GetParent(Wnd), At);
        SetWindowPos(Wnd, 0, At.X, At.Y, R.Width(), Wanted, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return 0;
}

LRESULT TStatusBarWindow::SBSimple(WPARAM On)
{
    // Only a real change of mode repaints.
    if (Simple != (On != 0)) {
        Simple = On != 0;
        InvalidateRect(Wnd, nullptr, false);
    }
    return 0;
}

LRESULT TStatusBarWindow::SBGetRect(WPARAM Part, LPARAM Out) const
{
    const UINT Index = static_cast<UINT>(Part);
    auto* Into = reinterpret_cast<TRect*>(Out);
    // In simple mode any index gets the simple part's rect.
    if (Into == nullptr || (!Simple && Index >= Parts.size()))
        return 0;
    *Into = PartRect(Simple ? SB_SIMPLEID : Index);
    return 1;
}

// ---- the procedure

LRESULT TStatusBarWindow::Handle(UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // TFrameMessages answers first; the messages it leaves go to the switch below.
    if (const std::optional<LRESULT> Answer = TFrameMessages::Answer(*this, Msg, WParam, LParam))
        return *Answer;
    switch (Msg) {
    case WM_SETTEXT:
        return WMSetText(Msg, WParam, LParam);
    case SB_SETTEXT:
        return SBSetText(WParam, LParam);
    case SB_GETTEXT:
    case SB_GETTEXTLENGTH:
        return SBGetText(Msg, WParam, LParam);
    case SB_SETPARTS:
        return SBSetParts(WParam, LParam);
    case SB_GETPARTS:
        return SBGetParts(WParam, LParam);
    case SB_GETBORDERS:
        return SBGetBorders(LParam);
    case SB_SETMINHEIGHT:
        return SBSetMinHeight(WParam);
    case SB_SIMPLE:
        return SBSimple(WParam);
    case SB_ISSIMPLE:
        return Simple ? 1 : 0;
    case SB_GETRECT:
        return SBGetRect(WParam, LParam);
    case WM_LBUTTONDOWN:
        return WMLButtonDown(Msg, WParam, LParam);
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        return WMGripMouse(Msg, WParam, LParam);
    case WM_SETCURSOR:
        return WMSetCursor(Msg, WParam, LParam);
    default:
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    }
}

} // namespace statusbar

void RegisterStatusBarClass()
{
    // CS_DBLCLKS lets double clicks reach the window.
    RegisterControlClass(StatusBarClassName, CS_DBLCLKS, StatusBarWndProc);
}

LRESULT StatusBarWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    return ControlWindowProc<statusbar::TStatusBarWindow>(Wnd, Msg, WParam, LParam);
}
