// platform/ui/nonclient.cpp: the client area a window's styles leave, the frame drawn around it,
// the part of the frame under a point, and what DefWindowProc does with these messages.
#include "platform/ui/nonclient.h"

#include "platform/gfx/color.h"
#include "platform/ui/loopstate.h"
#include "platform/ui/messages.h"
#include "platform/ui/nonclientparts.h"
#include "platform/ui/paint.h"
#include "platform/ui/scrollbars.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/windowdc.h"

#include <algorithm>

namespace uiwindow {

namespace {

// A child's border is its own, and so is a captionless pop-up's (menus, drop-down lists): the
// window manager frames neither. Other top-level windows get their frame from it.
bool HasBorder(const TWindowObject& Obj)
{
    // Without WS_BORDER there is no one-pixel ring at all, whatever the other styles say.
    if (!(Obj.Style & WS_BORDER))
        return false;
    // Any window with a parent draws its own border, pop-up or not.
    if (Obj.Parent != 0)
        return true;
    // A top-level WS_POPUP with WS_BORDER still returns false once WS_DLGFRAME or WS_THICKFRAME is
    // also set; a top-level non-pop-up always returns false here.
    return (Obj.Style & WS_POPUP) && !(Obj.Style & (WS_DLGFRAME | WS_THICKFRAME));
}

// Shrinks R on every side but never lets it turn inside out: a rectangle 0..10 wide deflated by 6
// gives Left 6 and Right 4, and Right is raised to 6, so the result is empty at the new left.
TRect Deflated(const TRect& R, int By)
{
    TRect Out = R;
    InflateRect(Out, -By, -By);
    Out.Right = std::max(Out.Right, Out.Left);
    Out.Bottom = std::max(Out.Bottom, Out.Top);
    return Out;
}

// The whole window in its own coordinates, origin 0,0, which are the coordinates Obj.Client and
// every part from NonClientParts use.
TRect WindowBox(const TWindowObject& Obj)
{
    return Bounds(0, 0, Obj.Bounds.Width(), Obj.Bounds.Height());
}

// What the border and the client edge enclose.
TRect FrameInside(const TNonClientParts& Parts)
{
    // With a client edge the inside is the edge rectangle less SM_CXEDGE; without one it is the
    // window less one pixel for a border, or nothing. Example: 100x50 window, border, client edge,
    // SM_CXEDGE 2: Edge is 1,1,99,49 and the inside 3,3,97,47.
    return IsRectEmpty(Parts.Edge) ? Deflated(Parts.Window, Parts.Border ? 1 : 0)
                                   : Deflated(Parts.Edge, GetSystemMetrics(SM_CXEDGE));
}

} // namespace

// Removes, in this order, the border (SM_CXBORDER), the client edge (SM_CXEDGE), then the vertical
// bar from the right and the horizontal bar from the bottom, each step clamped so the size never
// goes negative. Example: 0,0,100,50 with border 1, edge 2 and a 16-wide vertical bar gives
// 1,1,99,49, then 3,3,97,47, then Right 81.
TRect DefaultClientArea(const TWindowObject& Obj, const TRect& WindowRect)
{
    TRect R = Deflated(WindowRect, HasBorder(Obj) ? GetSystemMetrics(SM_CXBORDER) : 0);
    if (Obj.ExStyle & WS_EX_CLIENTEDGE)
        R = Deflated(R, GetSystemMetrics(SM_CXEDGE));
    // When a bar is wider than what is left, Right stops at Left instead of crossing it; the same
    // holds for Bottom below.
    if (Obj.Style & WS_VSCROLL)
        R.Right = std::max(R.Left, R.Right - VerticalBarWidth(Obj));
    if (Obj.Style & WS_HSCROLL)
        R.Bottom = std::max(R.Top, R.Bottom - HorizontalBarHeight(Obj));
    return R;
}

// The bars and size box are placed against the stored Obj.Client rather than the window edge, so
// they follow whatever CalcClientArea last stored.
TNonClientParts NonClientParts(const TWindowObject& Obj)
{
    TNonClientParts Parts;
    Parts.Window = WindowBox(Obj);
    Parts.Border = HasBorder(Obj);
    // The client-edge ring starts just inside the border, if any; otherwise Edge stays empty,
    // which FrameInside and PaintFrame test for.
    if (Obj.ExStyle & WS_EX_CLIENTEDGE)
        Parts.Edge = Deflated(Parts.Window, Parts.Border ? GetSystemMetrics(SM_CXBORDER) : 0);
    const TRect& C = Obj.Client;
    const int CX = VerticalBarWidth(Obj);
    const int CY = HorizontalBarHeight(Obj);
    if (Obj.Style & WS_VSCROLL)
        Parts.VBar = Rect(C.Right, C.Top, C.Right + CX, C.Bottom);
    if (Obj.Style & WS_HSCROLL)
        Parts.HBar = Rect(C.Left, C.Bottom, C.Right, C.Bottom + CY);
    // The corner square between the bars exists only when both bars are present, CX wide and CY
    // tall.
    if ((Obj.Style & WS_VSCROLL) && (Obj.Style & WS_HSCROLL))
        Parts.SizeBox = Rect(C.Right, C.Bottom, C.Right + CX, C.Bottom + CY);
    return Parts;
}

// Sends WM_NCCALCSIZE with wParam 1 to the window's procedure, with the bounds in rgrc[0] and
// rgrc[1] and the old client in rgrc[2]. It takes the answer from rgrc[0], converts it to window
// coordinates, clamps it and stores it. True only when the width or height changed.
bool CalcClientArea(HWND Wnd)
{
    TWindowObject* Obj = Find(Wnd);
    if (Obj == nullptr)
        return false;
    const TRect Old = Obj->Client;
    TNCCalcSizeParams Params;
    Params.rgrc[0] = Obj->Bounds;
    Params.rgrc[1] = Obj->Bounds;
    Params.rgrc[2] = Obj->Client;
    // Client is kept relative to the window, so it is shifted into the coordinates Bounds uses
    // before it goes into the message.
    OffsetRect(Params.rgrc[2], Obj->Bounds.Left, Obj->Bounds.Top);
    CallProc(Wnd, WM_NCCALCSIZE, 1, reinterpret_cast<LPARAM>(&Params));
    // The procedure may destroy the window during the call, so the object is looked up again
    // instead of reusing the old pointer.
    if ((Obj = Find(Wnd)) == nullptr)
        return false;
    // Whatever the answer, the client area lies inside the window.
    TRect Client = Params.rgrc[0];
    OffsetRect(Client, -Obj->Bounds.Left, -Obj->Bounds.Top);
    const TRect Whole = WindowBox(*Obj);
    // Example on a 100-wide window: an answer of Left -5, Right 200 becomes 0 and 100; a Right
    // below Left becomes Left, leaving an empty client.
    Client.Left = std::clamp(Client.Left, 0, Whole.Right);
    Client.Top = std::clamp(Client.Top, 0, Whole.Bottom);
    Client.Right = std::clamp(Client.Right, Client.Left, Whole.Right);
    Client.Bottom = std::clamp(Client.Bottom, Client.Top, Whole.Bottom);
    Obj->Client = Client;
    // A client covering the whole window leaves no frame, so only a smaller client triggers a
    // frame repaint.
    if (!(Client == Whole))
        uiloop::InvalidateFrame(Wnd);
    // Only the size counts: a client that moved but kept its size returns false.
    return Client.Width() != Old.Width() || Client.Height() != Old.Height();
}

namespace {

// Draws the border in clWindowFrame, the sunken edge, the scroll bars and the size box in
// clBtnFace, in that order, through a DC clipped to the window less the untouched client. Nothing
// is drawn when the window is gone, has no frame or no DC comes back.
void PaintFrame(HWND Wnd)
{
    const TWindowObject* Obj = Find(Wnd);
    if (Obj == nullptr || Obj->Client == WindowBox(*Obj))
        return;
    const TNonClientParts Parts = NonClientParts(*Obj);
    // The frame leaves the client area inside its rings alone: the canvas neither draws nor
    // presents there, so a frame shows only the frame.
    TRect Untouched;
    // Only the part of the client inside the rings is left out of the clip, so a client
    // overlapping a ring cannot keep that ring from being drawn.
    IntersectRect(Untouched, Obj->Client, FrameInside(Parts));
    HDC DC = uiloop::GetWindowPartDC(Wnd, TRegion::Diff(TRegion(Parts.Window), TRegion(Untouched)));
    if (DC == nullptr)
        return;
    if (Parts.Border) {
        DC->Brush()->SetColor(clWindowFrame);
        DC->FrameRect(Parts.Window);
    }
    if (!IsRectEmpty(Parts.Edge)) {
        TRect Edge = Parts.Edge;
        DC->DrawEdge(Edge, EDGE_SUNKEN, BF_RECT);
    }
    if (!IsRectEmpty(Parts.VBar))
        DrawScrollBar(*DC, Wnd, SB_VERT);
    if (!IsRectEmpty(Parts.HBar))
        DrawScrollBar(*DC, Wnd, SB_HORZ);
    if (!IsRectEmpty(Parts.SizeBox)) {
        DC->Brush()->SetColor(clBtnFace);
        DC->FillRect(Parts.SizeBox);
    }
    ReleaseDC(Wnd, DC);
}

// Converts the screen point through ScreenOrigin, then tests in order: outside the window, client,
// vertical bar, horizontal bar, size box, rings. A point inside the rings but in none of these
// gives HTNOWHERE.
int HitTest(HWND Wnd, TPoint Screen)
{
    const TWindowObject* Obj = Find(Wnd);
    if (Obj == nullptr)
        return HTNOWHERE;
    const TPoint Origin = ScreenOrigin(*Obj);
    const TPoint P{Screen.X - Origin.X, Screen.Y - Origin.Y};
    const TNonClientParts Parts = NonClientParts(*Obj);
    if (!PtInRect(Parts.Window, P))
        return HTNOWHERE;
    if (PtInRect(Obj->Client, P))
        return HTCLIENT;
    if (PtInRect(Parts.VBar, P))
        return HTVSCROLL;
    if (PtInRect(Parts.HBar, P))
        return HTHSCROLL;
    if (PtInRect(Parts.SizeBox, P))
        return HTGROWBOX;
    // Everything between the window edge and the inside of the rings counts as border, the
    // client-edge ring included.
    if (!PtInRect(FrameInside(Parts), P))
        return HTBORDER;
    return HTNOWHERE;
}

} // namespace

// True means the message was handled and Result holds the answer, which is 0 for every case except
// WM_NCHITTEST; false leaves the message to other handling.
bool DefNonClientMessage(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result)
{
    Result = 0;
    switch (Msg) {
    case WM_NCCALCSIZE: {
        auto* Params = reinterpret_cast<TNCCalcSizeParams*>(LParam);
        const TWindowObject* Obj = Find(Wnd);
        // A null params pointer or a vanished window leaves rgrc[0] as sent, so the client comes
        // back as the whole window rectangle.
        if (Params != nullptr && Obj != nullptr)
            Params->rgrc[0] = DefaultClientArea(*Obj, Params->rgrc[0]);
        return true;
    }
    case WM_NCPAINT:
        PaintFrame(Wnd);
        return true;
    case WM_NCHITTEST:
        Result = HitTest(Wnd, TPoint{GetXLParam(LParam), GetYLParam(LParam)});
        return true;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        // Only presses on a scroll bar start tracking; presses elsewhere in the frame are consumed
        // and do nothing.
        if (WParam == HTVSCROLL || WParam == HTHSCROLL)
            TrackScrollBar(Wnd, static_cast<int>(WParam),
                           TPoint{GetXLParam(LParam), GetYLParam(LParam)});
        return true;
    case WM_SETREDRAW:
        uiloop::SetRedraw(Wnd, WParam != 0);
        return true;
    default:
        return false;
    }
}

} // namespace uiwindow
