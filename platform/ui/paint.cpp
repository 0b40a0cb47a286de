// platform/ui/paint.cpp: the update areas, the frames waiting for WM_NCPAINT, WM_SETREDRAW's
// switch, and the back buffers of top-level windows.
#include "platform/ui/paint.h"

#include "platform/ui/backbuffer.h"
#include "platform/ui/loopstate.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/scrollbars.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

// Beyond this many rectangles the area becomes its bounding box: painting a little more is
// cheaper than keeping a long list.
constexpr std::size_t MaxPieces = 32;

struct TPaintState {
    TRegion Area; // client coordinates
    bool Erase = false;
    bool Frame = false;                  // the non-client area waits for WM_NCPAINT
    int Bars = 0;                        // scroll bars waiting to be drawn: 1 SB_HORZ, 2 SB_VERT
    bool NoRedraw = false;               // WM_SETREDRAW turned drawing off
    std::unique_ptr<TBackBuffer> Buffer; // top-level windows only
};

std::unordered_map<HWND, TPaintState>& States()
{
    // Never freed, as the window objects are (windowstate.cpp): windows go as the process ends.
    static std::unordered_map<HWND, TPaintState>& Map = *new std::unordered_map<HWND, TPaintState>;
    return Map;
}

// How many windows WM_SETREDRAW holds back: while none, nothing is asked per window.
std::size_t& HeldBack()
{
    static std::size_t Count = 0;
    return Count;
}

void AddArea(TRegion& Area, TRegion Part)
{
    if (Area.Empty())
        Area = std::move(Part);
    else
        Area = TRegion::Union(Area, Part);
    std::size_t Pieces = 0;
    for (const TRegion::TBand& Band : Area.Bands())
        Pieces += Band.Spans.size();
    if (Pieces > MaxPieces)
        Area = TRegion(Area.Bounds());
}

// Whether A and B, one above the other with the same sides, touch or overlap: together they are
// the rectangle Joined.
bool Stacked(const TRect& A, const TRect& B, TRect& Joined)
{
    if (A.Left != B.Left || A.Right != B.Right || A.Top > B.Bottom || B.Top > A.Bottom)
        return false;
    Joined = Rect(A.Left, std::min(A.Top, B.Top), A.Right, std::max(A.Bottom, B.Bottom));
    return true;
}

// The first rectangle of an area is the area, and a strip above or below a rectangular area
// with its sides makes it a taller one, without region arithmetic: a list painted at every row
// it adds gains a row and scrolls each time.
void AddRect(TRegion& Area, const TRect& Part)
{
    TRect Joined;
    if (Area.Empty())
        Area = TRegion(Part);
    else if (Area.IsRectangle() && Stacked(Area.Bounds(), Part, Joined))
        Area = TRegion(Joined);
    else
        AddArea(Area, TRegion(Part));
}

TRect ClientBox(HWND Wnd)
{
    TRect R;
    GetClientRect(Wnd, R);
    return R;
}

// The window's rectangle in its own window coordinates, and its client area there.
TRect WindowBox(HWND Wnd)
{
    TRect R;
    GetWindowRect(Wnd, R);
    return Bounds(0, 0, R.Width(), R.Height());
}

TRect ClientInWindow(HWND Wnd)
{
    TRect W, C = ClientBox(Wnd);
    GetWindowRect(Wnd, W);
    TPoint O{0, 0};
    ClientToScreen(Wnd, O);
    OffsetRect(C, O.X - W.Left, O.Y - W.Top);
    return C;
}

bool Paintable(HWND Wnd)
{
    return IsWindow(Wnd) && !IsForeignWindow(Wnd);
}

bool HasArea(HWND Wnd)
{
    auto Found = States().find(Wnd);
    return Found != States().end() &&
           (!Found->second.Area.Empty() || Found->second.Frame || Found->second.Bars != 0);
}

// The first window, front to back and parents before children, that waits for WM_PAINT.
HWND FirstToPaint(HWND Wnd)
{
    if (!IsWindowVisible(Wnd))
        return 0;
    if (HasArea(Wnd))
        return Wnd;
    for (HWND Child : GetChildWindows(Wnd))
        if (HWND Found = FirstToPaint(Child))
            return Found;
    return 0;
}

bool AnyArea()
{
    for (const auto& Entry : States())
        if (!Entry.second.Area.Empty() || Entry.second.Frame || Entry.second.Bars != 0)
            return true;
    return false;
}

} // namespace

namespace uiloop {

bool PaintWaiting()
{
    return AnyArea();
}

bool TakePaint(HWND Wnd, TMsg& Msg, bool HoldPaint)
{
    if (HoldPaint || !AnyArea())
        return false;
    HWND Target = 0;
    for (;;) {
        Target = 0;
        if (Wnd != 0) {
            if (IsWindowVisible(Wnd) && HasArea(Wnd))
                Target = Wnd;
        } else {
            for (HWND Top : TopLevelWindows())
                if ((Target = FirstToPaint(Top)) != 0)
                    break;
        }
        if (Target == 0)
            return false;
        // A window whose bars alone waited needs no WM_PAINT once they are drawn.
        if (!DrawWaitingBars(Target) || HasArea(Target))
            break;
    }
    Msg = TMsg();
    Msg.hwnd = Target;
    Msg.message = WM_PAINT;
    Msg.pt = CursorPos();
    return true;
}

void InvalidateTree(HWND Wnd, const TRect& R)
{
    TRect Part;
    if (!IntersectRect(Part, R, ClientBox(Wnd)))
        return;
    InvalidateRect(Wnd, &Part, true);
    for (HWND Child : GetChildWindows(Wnd)) {
        const TRect B = BoundsInParent(Child);
        TRect Inside;
        if (IntersectRect(Inside, Part, B))
            InvalidateWindowPart(Child, Bounds(Inside.Left - B.Left, Inside.Top - B.Top,
                                               Inside.Width(), Inside.Height()));
    }
}

void InvalidateWindowPart(HWND Wnd, const TRect& R)
{
    const TRect Client = ClientInWindow(Wnd);
    TRect Inside;
    IntersectRect(Inside, R, WindowBox(Wnd));
    if (!IsRectEmpty(Inside) && !(Client == WindowBox(Wnd)) &&
        (Inside.Left < Client.Left || Inside.Top < Client.Top || Inside.Right > Client.Right ||
         Inside.Bottom > Client.Bottom))
        InvalidateFrame(Wnd);
    OffsetRect(Inside, -Client.Left, -Client.Top);
    InvalidateTree(Wnd, Inside);
}

void InvalidateWhole(HWND Wnd)
{
    InvalidateWindowPart(Wnd, WindowBox(Wnd));
}

void InvalidateFrame(HWND Wnd)
{
    if (!Paintable(Wnd) || RedrawSuppressed(Wnd) || ClientInWindow(Wnd) == WindowBox(Wnd))
        return;
    States()[Wnd].Frame = true;
}

bool TakeFrame(HWND Wnd)
{
    auto Found = States().find(Wnd);
    if (Found == States().end() || !Found->second.Frame)
        return false;
    Found->second.Frame = false;
    Found->second.Bars = 0; // WM_NCPAINT draws them with the rest of the frame
    return true;
}

void InvalidateBar(HWND Wnd, int Bar)
{
    if (Bar != SB_HORZ && Bar != SB_VERT)
        return;
    const int Bit = Bar == SB_HORZ ? 1 : 2;
    // A bar that waits to be drawn already is not asked after again: a list that grows by a
    // row and scrolls to it changes its bar twice between two paints.
    if (auto Found = States().find(Wnd); Found != States().end() && (Found->second.Bars & Bit))
        return;
    if (!Paintable(Wnd) || RedrawSuppressed(Wnd))
        return;
    States()[Wnd].Bars |= Bit;
}

int TakeBars(HWND Wnd)
{
    auto Found = States().find(Wnd);
    if (Found == States().end())
        return 0;
    const int Bars = Found->second.Frame ? 0 : Found->second.Bars;
    Found->second.Bars = 0;
    return Bars;
}

void SetRedraw(HWND Wnd, bool Redraw)
{
    if (!Paintable(Wnd))
        return;
    bool& NoRedraw = States()[Wnd].NoRedraw;
    if (NoRedraw != !Redraw)
        Redraw ? --HeldBack() : ++HeldBack();
    NoRedraw = !Redraw;
    if (!Redraw) {
        // What waited to be painted stays unpainted until the caller invalidates again.
        TPaintState& S = States()[Wnd];
        S.Area = TRegion();
        S.Erase = false;
        S.Frame = false;
        S.Bars = 0;
    }
}

bool RedrawSuppressed(HWND Wnd)
{
    if (HeldBack() == 0)
        return false;
    for (HWND W = Wnd; W != 0 && IsWindow(W);) {
        auto Found = States().find(W);
        if (Found != States().end() && Found->second.NoRedraw)
            return true;
        if (!(GetWindowLong(W, GWL_STYLE) & WS_CHILD))
            break;
        W = GetParent(W);
    }
    return false;
}

void InvalidateUncovered(HWND Child, const TRect& OldBounds)
{
    const HWND Parent = GetParent(Child);
    if (Parent != 0 && (GetWindowLong(Child, GWL_STYLE) & WS_CHILD))
        InvalidateTree(Parent, OldBounds);
}

void PaintWindowDestroyed(HWND Wnd)
{
    auto Found = States().find(Wnd);
    if (Found == States().end())
        return;
    if (Found->second.NoRedraw)
        --HeldBack();
    States().erase(Found);
}

} // namespace uiloop

TRect BoundsInParent(HWND Child)
{
    TRect R;
    GetWindowRect(Child, R);
    TPoint P{0, 0};
    ClientToScreen(GetParent(Child), P);
    return Bounds(R.Left - P.X, R.Top - P.Y, R.Width(), R.Height());
}

bool InvalidateRgn(HWND Wnd, const TRegion* Region, bool Erase)
{
    if (!Paintable(Wnd))
        return false;
    if (uiloop::RedrawSuppressed(Wnd))
        return true;
    const TRegion Client(ClientBox(Wnd));
    const TRegion Part = Region != nullptr ? TRegion::Intersect(*Region, Client) : Client;
    if (Part.Empty())
        return true;
    TPaintState& S = States()[Wnd];
    AddArea(S.Area, Part);
    S.Erase = S.Erase || Erase;
    return true;
}

bool ValidateRgn(HWND Wnd, const TRegion* Region)
{
    if (!Paintable(Wnd))
        return false;
    auto Found = States().find(Wnd);
    if (Found == States().end())
        return true;
    TPaintState& S = Found->second;
    S.Area = Region != nullptr ? TRegion::Diff(S.Area, *Region) : TRegion();
    if (Region == nullptr)
        S.Frame = false;
    if (S.Area.Empty())
        S.Erase = false;
    return true;
}

bool InvalidateRect(HWND Wnd, const TRect* Rect, bool Erase)
{
    if (Rect == nullptr)
        return InvalidateRgn(Wnd, nullptr, Erase);
    if (!Paintable(Wnd))
        return false;
    if (uiloop::RedrawSuppressed(Wnd))
        return true;
    // Rectangles all the way: a row invalidated once per cell it changes must not cost region
    // arithmetic each time.
    TRect Part;
    if (!IntersectRect(Part, *Rect, ClientBox(Wnd)))
        return true;
    TPaintState& S = States()[Wnd];
    if (!S.Area.ContainsRect(Part))
        AddRect(S.Area, Part);
    S.Erase = S.Erase || Erase;
    return true;
}

bool ValidateRect(HWND Wnd, const TRect* Rect)
{
    if (Rect == nullptr)
        return ValidateRgn(Wnd, nullptr);
    const TRegion Region(*Rect);
    return ValidateRgn(Wnd, &Region);
}

bool GetUpdateRect(HWND Wnd, TRect* Rect, bool)
{
    auto Found = States().find(Wnd);
    const TRect Box = Found != States().end() ? Found->second.Area.Bounds() : TRect();
    if (Rect != nullptr)
        *Rect = Box;
    return !IsRectEmpty(Box);
}

int GetUpdateRgn(HWND Wnd, HRGN Region, bool)
{
    if (Region == nullptr || !Paintable(Wnd))
        return RGN_ERROR;
    auto Found = States().find(Wnd);
    *Region = Found != States().end() ? Found->second.Area : TRegion();
    return RegionKind(*Region);
}

bool UpdateWindow(HWND Wnd)
{
    if (!Paintable(Wnd))
        return false;
    if (HasArea(Wnd) && IsWindowVisible(Wnd)) {
        uiloop::DrawWaitingBars(Wnd);
        if (HasArea(Wnd))
            SendMessage(Wnd, WM_PAINT, 0, 0);
    }
    return true;
}

bool RedrawWindow(HWND Wnd, const TRect* Rect, UINT Flags)
{
    if (!Paintable(Wnd))
        return false;
    if ((Flags & RDW_INVALIDATE) && (Flags & RDW_FRAME))
        uiloop::InvalidateFrame(Wnd);
    if (Flags & RDW_INVALIDATE) {
        if (Flags & RDW_ALLCHILDREN)
            uiloop::InvalidateTree(Wnd, Rect != nullptr ? *Rect : ClientBox(Wnd));
        else
            InvalidateRect(Wnd, Rect, (Flags & RDW_ERASE) != 0);
    } else if (Flags & RDW_VALIDATE) {
        ValidateRect(Wnd, Rect);
    }
    if (Flags & RDW_UPDATENOW) {
        UpdateWindow(Wnd);
        if (Flags & RDW_ALLCHILDREN)
            EnumChildWindows(Wnd, [](HWND Child) {
                UpdateWindow(Child);
                return true;
            });
    }
    return true;
}

std::vector<TRect> GetUpdateRects(HWND Wnd)
{
    auto Found = States().find(Wnd);
    return Found != States().end() ? Found->second.Area.Rects() : std::vector<TRect>();
}

TRegion TakeUpdateArea(HWND Wnd, bool& Erase)
{
    Erase = false;
    auto Found = States().find(Wnd);
    if (Found == States().end())
        return TRegion();
    Erase = Found->second.Erase;
    Found->second.Erase = false;
    TRegion Area;
    std::swap(Area, Found->second.Area);
    return Area;
}

void ScrollUpdateArea(HWND Wnd, int DX, int DY, const TRect& Within)
{
    auto Found = States().find(Wnd);
    if (Found == States().end())
        return;
    TRegion& Area = Found->second.Area;
    if (Area.Empty())
        return;
    if (Area.IsRectangle()) {
        // A rectangle outside the box stays; one inside moves, cut by the box.
        const TRect A = Area.Bounds();
        TRect In;
        if (!IntersectRect(In, A, Within))
            return;
        if (In == A) {
            const TRect To = Rect(A.Left + DX, A.Top + DY, A.Right + DX, A.Bottom + DY);
            TRect Kept;
            IntersectRect(Kept, To, Within);
            if (Kept == To)
                Area.Offset(DX, DY);
            else
                Area = TRegion(Kept);
            return;
        }
    }
    const TRegion Box(Within);
    TRegion Moved = TRegion::Intersect(Area, Box);
    Moved.Offset(DX, DY);
    Area = TRegion::Diff(Area, Box);
    AddArea(Area, TRegion::Intersect(Moved, Box));
}

TBackBuffer* WindowBackBuffer(HWND TopLevel)
{
    if (!Paintable(TopLevel) || GetTopLevelWindow(TopLevel) != TopLevel)
        return nullptr;
    std::unique_ptr<TBackBuffer>& Buffer = States()[TopLevel].Buffer;
    if (!Buffer)
        Buffer = std::make_unique<TBackBuffer>();
    // Whoever takes the buffer may draw on it or show it: a waiting scroll copy goes first.
    Buffer->FlushScroll(TopLevel);
    // The whole window: a band its procedure keeps out of the client area is drawn here too.
    const TRect Whole = WindowBox(TopLevel);
    Buffer->Fit(Whole.Width(), Whole.Height());
    return Buffer.get();
}

bool uiloop::UpdateAreaCovers(HWND Wnd, const TRect& R)
{
    auto Found = States().find(Wnd);
    return Found != States().end() && Found->second.Area.ContainsRect(R);
}

TBackBuffer* uiloop::ScrollingBackBuffer(HWND TopLevel)
{
    auto Found = States().find(TopLevel);
    if (Found == States().end() || !Found->second.Buffer)
        return WindowBackBuffer(TopLevel);
    TBackBuffer* Buffer = Found->second.Buffer.get();
    const TRect Whole = WindowBox(TopLevel);
    if (Buffer->Raster().Width() != Whole.Width() || Buffer->Raster().Height() != Whole.Height())
        return WindowBackBuffer(TopLevel);
    return Buffer;
}
