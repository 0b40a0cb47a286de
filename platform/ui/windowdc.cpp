// platform/ui/windowdc.cpp: canvases on windows, clipped to what shows, over the back buffers.
#include "platform/ui/windowdc.h"

#include "platform/ui/backbuffer.h"
#include "platform/ui/loopstate.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

TRegion Moved(TRegion R, int DX, int DY)
{
    R.Offset(DX, DY);
    return R;
}

bool StyleVisible(HWND Wnd)
{
    return (GetWindowLong(Wnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

TPoint ClientOrigin(HWND Wnd)
{
    TPoint P{0, 0};
    ClientToScreen(Wnd, P);
    return P;
}

// Where the window's client area starts in its own window coordinates.
TPoint ClientOffset(HWND Wnd)
{
    TRect W;
    GetWindowRect(Wnd, W);
    const TPoint C = ClientOrigin(Wnd);
    return TPoint{C.X - W.Left, C.Y - W.Top};
}

// Walks up from Wnd through its parents, in coordinates whose origin lies at Offset in Wnd's
// client area: Within(R) for each parent's client area, then Over(R) for each visible sibling in
// front of the window or parent below it. A false answer ends the walk, and the walk's answer.
template <class TWithin, class TOver>
bool WalkParents(HWND Wnd, TPoint Offset, TWithin&& Within, TOver&& Over)
{
    for (HWND W = Wnd; GetWindowLong(W, GWL_STYLE) & WS_CHILD;) {
        const HWND Parent = GetParent(W);
        if (Parent == 0)
            break;
        const TPoint Here = ClientOrigin(W);
        const TPoint There = ClientOrigin(Parent);
        Offset.X += Here.X - There.X;
        Offset.Y += Here.Y - There.Y;
        TRect ParentClient;
        GetClientRect(Parent, ParentClient);
        OffsetRect(ParentClient, -Offset.X, -Offset.Y);
        if (!Within(ParentClient))
            return false;
        for (HWND Sibling : GetChildWindows(Parent)) {
            if (Sibling == W)
                break;
            if (StyleVisible(Sibling)) {
                TRect B = BoundsInParent(Sibling);
                OffsetRect(B, -Offset.X, -Offset.Y);
                if (!Over(B))
                    return false;
            }
        }
        W = Parent;
    }
    return true;
}

// What of the window's client area (or, with Whole, of the whole window, in window
// coordinates) shows: inside its parents' client areas, not under its visible children or under
// siblings in front of it or of its parents. Nothing while WM_SETREDRAW holds drawing back.
TRegion VisibleRegion(HWND Wnd, bool Whole = false)
{
    if (uiloop::RedrawSuppressed(Wnd))
        return TRegion();
    TRect Client;
    GetClientRect(Wnd, Client);
    TRegion Area(Client);
    TPoint Offset; // the origin of Area's coordinates, in the coordinates of the parent reached
    if (Whole) {
        TRect W;
        GetWindowRect(Wnd, W);
        Area = TRegion(Bounds(0, 0, W.Width(), W.Height()));
        const TPoint C = ClientOffset(Wnd);
        Offset = TPoint{-C.X, -C.Y};
    }
    // A shaped window shows only inside its region (window coordinates).
    if (TRegion Shape; GetWindowRgn(Wnd, &Shape) != RGN_ERROR) {
        const TPoint C = ClientOffset(Wnd);
        Area = TRegion::Intersect(Area, Whole ? Shape : Moved(Shape, -C.X, -C.Y));
    }
    // A rectangle that misses the area takes nothing from it, and one that holds it leaves it
    // whole: neither is worked out in regions (the first scroll after each paint asks).
    const auto CutAway = [&Area](TRect R) {
        TRect Common;
        if (IntersectRect(Common, R, Area.Bounds()))
            Area = TRegion::Diff(Area, TRegion(R));
    };
    const auto KeepWithin = [&Area](TRect R) {
        const TRect Bounds = Area.Bounds();
        TRect Common;
        if (IsRectEmpty(Bounds) || (IntersectRect(Common, R, Bounds) && Common == Bounds))
            return;
        Area = TRegion::Intersect(Area, TRegion(R));
    };
    // Children show only inside the client area: the frame and bars stay over a child that
    // reaches beyond it (a scrolled one).
    for (HWND Child : GetChildWindows(Wnd)) {
        TRect Inside;
        if (StyleVisible(Child) && IntersectRect(Inside, BoundsInParent(Child), Client))
            CutAway(Rect(Inside.Left - Offset.X, Inside.Top - Offset.Y, Inside.Right - Offset.X,
                         Inside.Bottom - Offset.Y));
    }
    WalkParents(
        Wnd, Offset,
        [&](const TRect& ParentClient) {
            KeepWithin(ParentClient);
            return true;
        },
        [&](const TRect& Sibling) {
            CutAway(Sibling);
            return true;
        });
    return Area;
}

// What of Within a scroll by (DX, DY) leaves to paint again, when Shown (a rectangle inside
// Within, or empty) moved there and that is one rectangle; false when it is not.
bool ExposedStrip(const TRect& Within, const TRect& Shown, int DX, int DY, TRect& Exposed)
{
    TRect Arrived;
    if (!IntersectRect(Arrived,
                       Rect(Shown.Left + DX, Shown.Top + DY, Shown.Right + DX, Shown.Bottom + DY),
                       Within)) {
        Exposed = Within;
        return true;
    }
    Exposed = Within;
    if (Arrived.Left == Within.Left && Arrived.Right == Within.Right) {
        if (Arrived.Top == Within.Top)
            Exposed.Top = Arrived.Bottom;
        else if (Arrived.Bottom == Within.Bottom)
            Exposed.Bottom = Arrived.Top;
        else
            return false;
        return true;
    }
    if (Arrived.Top == Within.Top && Arrived.Bottom == Within.Bottom) {
        if (Arrived.Left == Within.Left)
            Exposed.Left = Arrived.Right;
        else if (Arrived.Right == Within.Right)
            Exposed.Right = Arrived.Left;
        else
            return false;
        return true;
    }
    return false;
}

// Whether all of R (client coordinates, inside the client area, not empty) shows, as
// VisibleRegion would find it, found with rectangles alone: no visible child, sibling in front of
// the window or of a parent meets R, and every parent's client area holds it. A list scrolled at
// every row it adds is covered by nothing but its header, above the rows.
bool ShowsWhole(HWND Wnd, const TRect& R)
{
    if (uiloop::RedrawSuppressed(Wnd))
        return false;
    if (TRegion Shape; GetWindowRgn(Wnd, &Shape) != RGN_ERROR)
        return false;
    const auto Misses = [&R](const TRect& Other) {
        TRect Common;
        return !IntersectRect(Common, Other, R);
    };
    for (HWND Child : GetChildWindows(Wnd))
        if (StyleVisible(Child) && !Misses(BoundsInParent(Child)))
            return false;
    return WalkParents(
        Wnd, TPoint{0, 0},
        [&R](const TRect& ParentClient) {
            TRect Common;
            return IntersectRect(Common, ParentClient, R) && Common == R;
        },
        Misses);
}

// Wnd's client origin (or, with Whole, its window origin) in its top-level window's buffer.
TPoint OriginInTop(HWND Wnd, bool Whole = false)
{
    TRect R, T;
    GetWindowRect(Wnd, R);
    GetWindowRect(GetTopLevelWindow(Wnd), T);
    const TPoint C = Whole ? TPoint{R.Left, R.Top} : ClientOrigin(Wnd);
    return TPoint{C.X - T.Left, C.Y - T.Top};
}

// A window's view of its top-level window's device: client coordinates moved to the window's
// origin, and every call clipped to the area the window may draw (the canvas's own clip comes
// on top).
class TWindowDevice : public TCanvasDevice {
public:
    TWindowDevice(TCanvasDevice* Target, TPoint Origin, TSize Size, TRegion Allowed)
        : FTarget(Target), FOrigin(Origin), FSize(Size), FAllowed(std::move(Allowed))
    {
    }

    TCanvasDevice* Target() const { return FTarget; }
    TPoint Origin() const { return FOrigin; }
    const TRegion& Allowed() const { return FAllowed; }

    int Width() const override { return FSize.cx; }
    int Height() const override { return FSize.cy; }
    int PixelsPerInchX() const override { return FTarget->PixelsPerInchX(); }
    int PixelsPerInchY() const override { return FTarget->PixelsPerInchY(); }
    int DeviceCaps(int Index) const override
    {
        if (Index == HORZRES)
            return FSize.cx;
        if (Index == VERTRES)
            return FSize.cy;
        return FTarget->DeviceCaps(Index);
    }

    void Polyline(const TDeviceState& State, const std::vector<TPoint>& Points) override
    {
        TRegion Clip;
        FTarget->Polyline(Map(State, Clip), Shift(Points));
    }
    void PolyPolygon(const TDeviceState& State, const std::vector<std::vector<TPoint>>& Polygons,
                     bool Winding, bool Fill, bool Stroke) override
    {
        TRegion Clip;
        std::vector<std::vector<TPoint>> Shifted;
        for (const auto& Polygon : Polygons)
            Shifted.push_back(Shift(Polygon));
        FTarget->PolyPolygon(Map(State, Clip), Shifted, Winding, Fill, Stroke);
    }
    void Shape(const TDeviceState& State, const TShapeCall& Call) override
    {
        TRegion Clip;
        TShapeCall C = Call;
        C.Box = Shift(C.Box);
        C.Start = Shift(C.Start);
        C.End = Shift(C.End);
        FTarget->Shape(Map(State, Clip), C);
    }
    void FillRect(const TDeviceState& State, const TRect& R) override
    {
        TRegion Clip;
        FTarget->FillRect(Map(State, Clip), Shift(R));
    }
    void PatBlt(const TDeviceState& State, const TRect& R, std::uint32_t Rop) override
    {
        TRegion Clip;
        FTarget->PatBlt(Map(State, Clip), Shift(R), Rop);
    }
    void StretchBlt(const TDeviceState& State, const TRect& Dest, const TCanvasDevice& Source,
                    const TRect& Src, std::uint32_t Rop, int StretchMode) override
    {
        TRegion Clip;
        FTarget->StretchBlt(Map(State, Clip), Shift(Dest), Source, Src, Rop, StretchMode);
    }
    void SetPixel(const TDeviceState& State, int X, int Y, TColor Color) override
    {
        TRegion Clip;
        FTarget->SetPixel(Map(State, Clip), X + FOrigin.X, Y + FOrigin.Y, Color);
    }
    TColor GetPixel(int X, int Y) const override
    {
        if (X < 0 || Y < 0 || X >= FSize.cx || Y >= FSize.cy)
            return CLR_INVALID;
        return FTarget->GetPixel(X + FOrigin.X, Y + FOrigin.Y);
    }
    void TextOut(const TDeviceState& State, const TDeviceText& Text) override
    {
        TRegion Clip;
        TDeviceText T = Text;
        T.Origin = Shift(T.Origin);
        T.Rect = Shift(T.Rect);
        FTarget->TextOut(Map(State, Clip), T);
    }
    bool DrawableArea(const TDeviceState& State, TRect& Area) const override
    {
        TRegion Clip;
        TRect Target;
        if (!FTarget->DrawableArea(Map(State, Clip), Target))
            return false;
        OffsetRect(Target, -FOrigin.X, -FOrigin.Y);
        if (!IntersectRect(Area, Target, TRect{0, 0, FSize.cx, FSize.cy}))
            Area = TRect{};
        return true;
    }
    bool ReadPixels(const TRect& R, std::vector<TColor>& Pixels) const override
    {
        return FTarget->ReadPixels(Shift(R), Pixels);
    }
    const TRasterDevice* PixelStore(TPoint& Offset) const override
    {
        const TRasterDevice* Store = FTarget->PixelStore(Offset);
        Offset = Shift(Offset);
        return Store;
    }

private:
    TPoint Shift(TPoint P) const { return TPoint{P.X + FOrigin.X, P.Y + FOrigin.Y}; }
    TRect Shift(const TRect& R) const
    {
        return Rect(R.Left + FOrigin.X, R.Top + FOrigin.Y, R.Right + FOrigin.X,
                    R.Bottom + FOrigin.Y);
    }
    std::vector<TPoint> Shift(const std::vector<TPoint>& Points) const
    {
        std::vector<TPoint> Out;
        Out.reserve(Points.size());
        for (const TPoint& P : Points)
            Out.push_back(Shift(P));
        return Out;
    }
    TDeviceState Map(const TDeviceState& State, TRegion&) const
    {
        TDeviceState S = State;
        S.Clip = &MappedClip(State.Clip);
        S.BrushOrigin = Shift(S.BrushOrigin);
        return S;
    }
    // The canvas's clip cut to the allowed area, in the target's coordinates. A canvas draws
    // many times with one clip, so the result is kept while the clip stays the same.
    const TRegion& MappedClip(const TRegion* Given) const
    {
        if (FMapped && (Given == nullptr) == FMappedFromNull &&
            (Given == nullptr || *Given == FMappedFrom))
            return FMappedClip;
        FMappedFromNull = Given == nullptr;
        FMapped = true;
        // A rectangle in a rectangle (a cell's clip in a window's paint) is cut and moved
        // without a region operation, in the room of the last one.
        if (Given != nullptr && Given->IsRectangle() && FAllowed.IsRectangle()) {
            const TRect From = Given->Bounds();
            TRect Cut;
            IntersectRect(Cut, From, FAllowed.Bounds());
            OffsetRect(Cut, FOrigin.X, FOrigin.Y);
            FMappedFrom.Assign(From);
            FMappedClip.Assign(Cut);
            return FMappedClip;
        }
        FMappedFrom = Given != nullptr ? *Given : TRegion();
        FMappedClip = Given != nullptr ? TRegion::Intersect(*Given, FAllowed) : FAllowed;
        FMappedClip.Offset(FOrigin.X, FOrigin.Y);
        return FMappedClip;
    }

    TCanvasDevice* FTarget;
    TPoint FOrigin;
    TSize FSize;
    TRegion FAllowed; // client coordinates
    mutable bool FMapped = false;
    mutable bool FMappedFromNull = false;
    mutable TRegion FMappedFrom;
    mutable TRegion FMappedClip;
};

// A canvas that owns its window device.
class TWindowCanvas : public TCanvas {
public:
    TWindowCanvas(HWND Wnd, std::unique_ptr<TWindowDevice> Device, bool Present)
        : TCanvas(Device.get()), FWnd(Wnd), FWindowDevice(std::move(Device)), FPresent(Present)
    {
        // The canvas's clip starts as the allowed area, so that ClipRect tells what to paint.
        SelectClipRgn(&FWindowDevice->Allowed());
    }

    HWND Wnd() const { return FWnd; }
    TWindowDevice* WindowDevice() const { return FWindowDevice.get(); }
    bool Presents() const { return FPresent; }

private:
    HWND FWnd;
    std::unique_ptr<TWindowDevice> FWindowDevice;
    bool FPresent;
};

std::vector<std::unique_ptr<TWindowCanvas>>& OpenCanvases()
{
    // Never freed, as the window objects are (windowstate.cpp): windows go as the process ends.
    static std::vector<std::unique_ptr<TWindowCanvas>>& List =
        *new std::vector<std::unique_ptr<TWindowCanvas>>;
    return List;
}

HDC OpenCanvas(HWND Wnd, const TRegion& Allowed, bool Whole = false)
{
    const HWND Top = GetTopLevelWindow(Wnd);
    TRect Client;
    GetClientRect(Wnd, Client);
    if (Whole) {
        GetWindowRect(Wnd, Client);
        Client = Bounds(0, 0, Client.Width(), Client.Height());
    }
    TBackBuffer* Buffer = WindowBackBuffer(Top);
    if (Buffer == nullptr)
        return nullptr;
    TCanvasDevice* Target = Buffer->Device();
    const bool Present = Buffer->Presents();
    auto Device = std::make_unique<TWindowDevice>(Target, OriginInTop(Wnd, Whole),
                                                  TSize{Client.Width(), Client.Height()},
                                                  TRegion::Intersect(Allowed, TRegion(Client)));
    OpenCanvases().push_back(std::make_unique<TWindowCanvas>(Wnd, std::move(Device), Present));
    return OpenCanvases().back().get();
}

// Shows the area the canvas could draw on.
void PresentCanvas(const TWindowCanvas& Canvas)
{
    if (!Canvas.Presents() || Canvas.WindowDevice()->Allowed().Empty())
        return;
    const HWND Top = GetTopLevelWindow(Canvas.Wnd());
    TBackBuffer* Buffer = WindowBackBuffer(Top);
    if (Buffer == nullptr)
        return;
    const TRegion& Allowed = Canvas.WindowDevice()->Allowed();
    const TPoint O = Canvas.WindowDevice()->Origin();
    if (Allowed.IsRectangle()) {
        const TRect R = Allowed.Bounds();
        Buffer->Present(Top, Rect(R.Left + O.X, R.Top + O.Y, R.Right + O.X, R.Bottom + O.Y));
    } else {
        Buffer->Present(Top, Moved(Allowed, O.X, O.Y));
    }
}

bool CloseCanvas(HDC DC, bool Present)
{
    auto& List = OpenCanvases();
    auto Found =
        std::find_if(List.begin(), List.end(),
                     [DC](const std::unique_ptr<TWindowCanvas>& C) { return C.get() == DC; });
    if (Found == List.end())
        return false;
    std::unique_ptr<TWindowCanvas> Canvas = std::move(*Found);
    List.erase(Found);
    if (Present && IsWindow(Canvas->Wnd()))
        PresentCanvas(*Canvas);
    return true;
}

} // namespace

TRegion uiloop::ShownClientArea(HWND Wnd, TPoint& Origin)
{
    Origin = OriginInTop(Wnd);
    return IsWindowVisible(Wnd) ? VisibleRegion(Wnd) : TRegion();
}

HDC BeginPaint(HWND Wnd, TPaintStruct& Paint)
{
    Paint = TPaintStruct();
    if (!IsWindow(Wnd) || IsForeignWindow(Wnd))
        return nullptr;
    if (uiloop::TakeFrame(Wnd)) {
        SendMessage(Wnd, WM_NCPAINT, 1, 0);
        if (!IsWindow(Wnd))
            return nullptr;
    }
    bool Erase = false;
    const TRegion Area = TakeUpdateArea(Wnd, Erase);
    const HDC DC = OpenCanvas(Wnd, TRegion::Intersect(Area, VisibleRegion(Wnd)));
    if (DC == nullptr)
        return nullptr;
    Paint.hdc = DC;
    Paint.rcPaint = Area.Bounds();
    Paint.fErase = Erase;
    if (Erase)
        Paint.fErase = SendMessage(Wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), 0) == 0;
    return DC;
}

bool EndPaint(HWND, const TPaintStruct& Paint)
{
    return CloseCanvas(Paint.hdc, true);
}

HDC GetDC(HWND Wnd)
{
    if (!IsWindow(Wnd) || IsForeignWindow(Wnd))
        return nullptr;
    return OpenCanvas(Wnd, IsWindowVisible(Wnd) ? VisibleRegion(Wnd) : TRegion());
}

HDC GetWindowDC(HWND Wnd)
{
    if (!IsWindow(Wnd) || IsForeignWindow(Wnd))
        return nullptr;
    return OpenCanvas(Wnd, IsWindowVisible(Wnd) ? VisibleRegion(Wnd, true) : TRegion(), true);
}

HDC uiloop::GetWindowPartDC(HWND Wnd, const TRegion& Part)
{
    if (!IsWindow(Wnd) || IsForeignWindow(Wnd))
        return nullptr;
    const TRegion Visible = IsWindowVisible(Wnd) ? VisibleRegion(Wnd, true) : TRegion();
    return OpenCanvas(Wnd, TRegion::Intersect(Visible, Part), true);
}

int ReleaseDC(HWND, HDC DC)
{
    return CloseCanvas(DC, true) ? 1 : 0;
}

HDC GetSubDC(HDC DC, const TRect& R)
{
    auto& List = OpenCanvases();
    auto Found =
        std::find_if(List.begin(), List.end(),
                     [DC](const std::unique_ptr<TWindowCanvas>& C) { return C.get() == DC; });
    if (Found == List.end())
        return nullptr;
    const TWindowDevice& Parent = *(*Found)->WindowDevice();
    TRegion Allowed = TRegion::Intersect(Parent.Allowed(), TRegion(R));
    Allowed.Offset(-R.Left, -R.Top);
    auto Device = std::make_unique<TWindowDevice>(
        Parent.Target(), TPoint{Parent.Origin().X + R.Left, Parent.Origin().Y + R.Top},
        TSize{R.Width(), R.Height()}, std::move(Allowed));
    List.push_back(std::make_unique<TWindowCanvas>((*Found)->Wnd(), std::move(Device), false));
    return List.back().get();
}

bool FlushDC(HDC DC)
{
    for (const auto& Canvas : OpenCanvases())
        if (Canvas.get() == DC) {
            if (IsWindow(Canvas->Wnd()))
                PresentCanvas(*Canvas);
            return true;
        }
    return false;
}

bool ScrollWindow(HWND Wnd, int DX, int DY, const TRect* Scroll, const TRect* Clip)
{
    if (!IsWindow(Wnd) || IsForeignWindow(Wnd))
        return false;
    TRect Client;
    GetClientRect(Wnd, Client);
    TRect Area, Limit;
    IntersectRect(Area, Scroll != nullptr ? *Scroll : Client, Client);
    IntersectRect(Limit, Clip != nullptr ? *Clip : Client, Client);
    TRect Within;
    IntersectRect(Within, Area, Limit);
    // An area that waits for WM_PAINT in full stays so, moved or not: all of it is painted
    // again, so no pixel and no part of the update area needs to move. A list that gains a row
    // per server answer scrolls many times between two frames; after the first screenful of
    // rows this is all those scrolls do.
    const bool AllWaiting = !uiloop::RedrawSuppressed(Wnd) && uiloop::UpdateAreaCovers(Wnd, Within);
    if (!IsRectEmpty(Within) && !AllWaiting && IsWindowVisible(Wnd)) {
        // Pixels that show now and stay inside move; the rest of the area is painted again. All
        // of it shows where nothing covers it, found without region arithmetic.
        const bool Whole = ShowsWhole(Wnd, Within);
        const TRegion Shown =
            Whole ? TRegion() : TRegion::Intersect(VisibleRegion(Wnd), TRegion(Within));
        const HWND Top = GetTopLevelWindow(Wnd);
        if (TBackBuffer* Buffer = uiloop::ScrollingBackBuffer(Top); Buffer != nullptr) {
            const TPoint O = OriginInTop(Wnd);
            const TRect InTop =
                Rect(Within.Left + O.X, Within.Top + O.Y, Within.Right + O.X, Within.Bottom + O.Y);
            Buffer->Scroll(Top, InTop, Whole ? TRegion(InTop) : Moved(Shown, O.X, O.Y), DX, DY);
        }
        ScrollUpdateArea(Wnd, DX, DY, Within);
        // A window shown whole and scrolled along one axis exposes one strip: rectangles then,
        // not region arithmetic, as a list does once per added row.
        TRect Exposed;
        if ((Whole || Shown.IsRectangle()) &&
            ExposedStrip(Within, Whole ? Within : Shown.Bounds(), DX, DY, Exposed)) {
            InvalidateRect(Wnd, &Exposed, true);
        } else {
            const TRegion Arrived =
                TRegion::Intersect(Moved(Whole ? TRegion(Within) : Shown, DX, DY), TRegion(Within));
            const TRegion Rest = TRegion::Diff(TRegion(Within), Arrived);
            InvalidateRgn(Wnd, &Rest, true);
        }
    }
    if (Scroll == nullptr) {
        for (HWND Child : GetChildWindows(Wnd)) {
            const TRect B = BoundsInParent(Child);
            SetWindowPos(Child, 0, B.Left + DX, B.Top + DY, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return true;
}

TCanvasDevice* WindowDevice(HWND TopLevel)
{
    TBackBuffer* Buffer = WindowBackBuffer(TopLevel);
    return Buffer != nullptr ? Buffer->Device() : nullptr;
}

void SetWindowDevice(HWND TopLevel, TCanvasDevice* Device)
{
    if (TBackBuffer* Buffer = WindowBackBuffer(TopLevel))
        Buffer->SetOverride(Device);
}
