// platform/ui/scrollbars.cpp: the state, look, mouse and keys of windows' scroll bars and of
// scroll bar controls.
#include "platform/ui/scrollbars.h"

#include "platform/gfx/color.h"
#include "platform/ui/flatscrollbars.h"
#include "platform/ui/input.h"
#include "platform/ui/loopstate.h"
#include "platform/ui/messages.h"
#include "platform/ui/nonclientparts.h"
#include "platform/ui/queue.h"
#include "platform/ui/timers.h"
#include "platform/ui/windowdc.h"

#include <algorithm>
#include <memory>

using namespace uiwindow;

namespace {

// The system's own timer id for the repeat of a held arrow or track.
constexpr std::uintptr_t RepeatTimerId = 0xFFFE;
// The held part acts once at the press, again after FirstRepeatDelay, then every RepeatInterval
// while it stays held.
constexpr UINT FirstRepeatDelay = 350;
constexpr UINT RepeatInterval = 50;
// A page-proportional thumb never shrinks below this; if that length then exceeds the track,
// Layout shows no thumb at all.
constexpr int MinThumbLength = 8;

enum class TPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// Null for SB_BOTH or any value other than the three bars.
TScrollBarData* BarData(TWindowObject& Obj, int Bar)
{
    switch (Bar) {
    case SB_HORZ:
        return &Obj.HScroll;
    case SB_VERT:
        return &Obj.VScroll;
    case SB_CTL:
        return &Obj.CtlScroll;
    default:
        return nullptr;
    }
}

// Computed in long long so Max - Min cannot overflow, even for Min = INT_MIN and Max = INT_MAX.
long long Span(const TScrollBarData& D)
{
    return static_cast<long long>(D.Max) - D.Min;
}

// The last position at which a whole page still fits, Page 0 counting as 1 and never below Min:
// range 0..99 with Page 10 gives 90, with Page 0 gives 99.
int MaxPos(const TScrollBarData& D)
{
    const long long Last = static_cast<long long>(D.Max) - std::max<UINT>(D.Page, 1) + 1;
    return static_cast<int>(std::max<long long>(D.Min, Last));
}

// Whether the range leaves anything to scroll.
bool CanScroll(const TScrollBarData& D)
{
    // Range 0..99 with Page 99 can scroll; with Page 100 (the whole range seen) it cannot, and a
    // range of one value never can.
    return Span(D) > 0 && static_cast<long long>(D.Page) <= Span(D);
}

// A bar's parts along its axis, in window coordinates.
struct TBarLayout {
    // Start and End bound the whole bar, TrackStart and TrackEnd the track between its arrows;
    // ThumbStart and ThumbLength mean something only when HasThumb is set.
    bool Vert = true;
    TRect Bar;
    int Start = 0, End = 0;
    int TrackStart = 0, TrackEnd = 0;
    bool HasThumb = false;
    int ThumbStart = 0, ThumbLength = 0;

    // An empty rectangle when To <= From, so a part of no length can never be hit.
    TRect Span(int From, int To) const
    {
        if (To <= From)
            return TRect();
        return Vert ? Rect(Bar.Left, From, Bar.Right, To) : Rect(From, Bar.Top, To, Bar.Bottom);
    }
    TRect PartRect(TPart Part) const
    {
        switch (Part) {
        case TPart::LineUp:
            return Span(Start, TrackStart);
        case TPart::LineDown:
            return Span(TrackEnd, End);
        case TPart::PageUp:
            return HasThumb ? Span(TrackStart, ThumbStart) : TRect();
        case TPart::PageDown:
            return HasThumb ? Span(ThumbStart + ThumbLength, TrackEnd) : TRect();
        case TPart::Thumb:
            return HasThumb ? Span(ThumbStart, ThumbStart + ThumbLength) : TRect();
        default:
            return TRect();
        }
    }
    // The first part in this order whose rectangle holds P; None outside the bar, and on the track
    // of a bar that shows no thumb.
    TPart PartAt(TPoint P) const
    {
        for (TPart Part :
             {TPart::LineUp, TPart::LineDown, TPart::Thumb, TPart::PageUp, TPart::PageDown})
            if (PtInRect(PartRect(Part), P))
                return Part;
        return TPart::None;
    }
    int Along(TPoint P) const { return Vert ? P.Y : P.X; }
};

// Off for a disabled window, a range with nothing to scroll, or both arrows disabled through
// EnableScrollBar; one disabled arrow alone leaves the bar enabled.
bool BarEnabled(const TWindowObject& Obj, const TScrollBarData& D)
{
    return !(Obj.Style & WS_DISABLED) && CanScroll(D) && D.Disabled != ESB_DISABLE_BOTH;
}

// Example: a 200 pixel track, range 0..99 and Page 10 give Count 100 and a 20 pixel thumb; Room is
// 180 and Steps 90, so Pos 45 puts the thumb 90 pixels into the track. Page 0 gives a square thumb
// as long as the bar is thick.
TBarLayout Layout(const TWindowObject& Obj, int Bar, const TScrollBarData& D, int Pos)
{
    TBarLayout L;
    if (Bar == SB_CTL) {
        L.Vert = (Obj.Style & SBS_VERT) != 0;
        L.Bar = Obj.Client;
    } else {
        L.Vert = Bar == SB_VERT;
        const TNonClientParts Parts = NonClientParts(Obj);
        L.Bar = L.Vert ? Parts.VBar : Parts.HBar;
    }
    L.Start = L.Vert ? L.Bar.Top : L.Bar.Left;
    L.End = L.Vert ? L.Bar.Bottom : L.Bar.Right;
    const int Thick = L.Vert ? L.Bar.Width() : L.Bar.Height();
    // Arrows are square unless the bar is too short for two: a bar 16 thick but 20 long gets 10
    // pixel arrows and an empty track.
    const int Arrow = std::min(Thick, (L.End - L.Start) / 2);
    L.TrackStart = L.Start + Arrow;
    L.TrackEnd = L.End - Arrow;
    const int TrackLength = L.TrackEnd - L.TrackStart;
    // A disabled bar keeps its arrows and track but gets no thumb, so its page parts and thumb are
    // empty.
    if (!BarEnabled(Obj, D))
        return L;
    const long long Count = Span(D) + 1;
    L.ThumbLength =
        D.Page != 0
            ? std::max(static_cast<int>(TrackLength * static_cast<long long>(D.Page) / Count),
                       MinThumbLength)
            : Thick;
    if (L.ThumbLength > TrackLength)
        return L;
    L.HasThumb = true;
    const long long Room = TrackLength - L.ThumbLength;
    const long long Steps = static_cast<long long>(MaxPos(D)) - D.Min;
    // Clamped so a position outside the range still puts the thumb inside the track.
    const long long At = std::clamp<long long>(static_cast<long long>(Pos) - D.Min, 0, Steps);
    L.ThumbStart = L.TrackStart + (Steps > 0 ? static_cast<int>(At * Room / Steps) : 0);
    return L;
}

// The click or drag that runs (one at a time: it holds the mouse).
struct TTrack {
    // One shared instance: a nonzero Wnd marks an action in progress, and RunTrack refuses to
    // start another until it ends.
    HWND Wnd = 0;
    int Bar = SB_VERT;
    TPart Part = TPart::None;
    bool Pressed = false;
    int Grab = 0; // where in the thumb it was taken
};

TTrack& Track()
{
    static TTrack T;
    return T;
}

// A 2x2 checker of the highlight and face colours, built at each draw from the current colours.
std::shared_ptr<const TBrushPattern> TrackPattern()
{
    auto Pattern = std::make_shared<TBrushPattern>();
    Pattern->Width = 2;
    Pattern->Height = 2;
    const TColor Light = ColorToRGB(clBtnHighlight);
    const TColor Face = ColorToRGB(clBtnFace);
    Pattern->Pixels = {Light, Face, Face, Light};
    return Pattern;
}

// A control repaints its whole client at once; a window's bar is drawn only when the window is
// visible and has the bar's style bit, through a DC clipped to that bar.
void RedrawBar(HWND Wnd, int Bar)
{
    const TWindowObject* Obj = Find(Wnd);
    if (Obj != nullptr && Bar == SB_CTL) {
        InvalidateRect(Wnd, nullptr, false);
        UpdateWindow(Wnd);
        return;
    }
    if (Obj == nullptr || !IsWindowVisible(Wnd) ||
        !(Obj->Style & (Bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)))
        return;
    // Only the bar is drawn, so only the bar is shown: the rest of the window stays as the
    // display has it.
    const TNonClientParts Parts = NonClientParts(*Obj);
    const TRect Part = Bar == SB_VERT ? Parts.VBar : Parts.HBar;
    if (IsRectEmpty(Part))
        return;
    if (HDC DC = uiloop::GetWindowPartDC(Wnd, TRegion(Part))) {
        DrawScrollBar(*DC, Wnd, Bar);
        ReleaseDC(Wnd, DC);
    }
}

// Changes the style bits of the bars; the frame is calculated anew when they change.
void ShowBars(HWND Wnd, DWORD Bits, bool Show)
{
    TWindowObject* Obj = Find(Wnd);
    if (Obj == nullptr)
        return;
    const DWORD Style = Show ? Obj->Style | Bits : Obj->Style & ~Bits;
    if (Style == Obj->Style)
        return;
    Obj->Style = Style;
    SetWindowPos(Wnd, 0, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

DWORD StyleBitsOf(int Bar)
{
    switch (Bar) {
    case SB_HORZ:
        return WS_HSCROLL;
    case SB_VERT:
        return WS_VSCROLL;
    case SB_BOTH:
        return WS_HSCROLL | WS_VSCROLL;
    default:
        return 0;
    }
}

// A control reports to its parent, with the direction from SBS_VERT and its own handle in lParam;
// a window's bar reports to the window itself with lParam 0. Code and Pos are packed together into
// wParam.
void Notify(HWND Wnd, int Bar, UINT Code, int Pos)
{
    const WPARAM WParam = MakeWParam(Code, static_cast<unsigned>(Pos));
    if (Bar == SB_CTL) {
        const bool Vert = (GetWindowLong(Wnd, GWL_STYLE) & SBS_VERT) != 0;
        if (const HWND Parent = GetParent(Wnd))
            SendMessage(Parent, Vert ? WM_VSCROLL : WM_HSCROLL, WParam, static_cast<LPARAM>(Wnd));
        return;
    }
    SendMessage(Wnd, Bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, WParam, 0);
}

// Only the arrows and the page parts are passed here; anything else maps to SB_LINEDOWN.
UINT CodeOf(TPart Part)
{
    switch (Part) {
    case TPart::LineUp:
        return SB_LINEUP;
    case TPart::PageUp:
        return SB_PAGEUP;
    case TPart::PageDown:
        return SB_PAGEDOWN;
    default:
        return SB_LINEDOWN;
    }
}

TPoint InWindow(HWND Wnd, TPoint Screen)
{
    TRect R;
    GetWindowRect(Wnd, R);
    return TPoint{Screen.X - R.Left, Screen.Y - R.Top};
}

// The wheel is left out so it reaches DispatchMessage while an action holds the mouse, instead of
// being swallowed by the tracking loop.
bool IsMouseMessage(UINT Msg)
{
    return (Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST && Msg != WM_MOUSEWHEEL) ||
           (Msg >= WM_NCMOUSEMOVE && Msg <= WM_NCMBUTTONDBLCLK);
}

// Where the thumb dragged to Along (window coordinates of its leading edge) puts the position.
int PosOfThumb(const TBarLayout& L, const TScrollBarData& D, int Along)
{
    // The inverse of Layout's placement, rounded to the nearest step: Room 180 and Steps 90 with
    // the leading edge 91 pixels into the track give (91*90 + 90)/180 = 46.
    const long long Room = L.TrackEnd - L.TrackStart - L.ThumbLength;
    const long long Steps = static_cast<long long>(MaxPos(D)) - D.Min;
    if (Room <= 0 || Steps <= 0)
        return D.Min;
    const long long Offset = std::clamp<long long>(Along - L.TrackStart, 0, Room);
    return static_cast<int>(D.Min + (Offset * Steps + Room / 2) / Room);
}

// The mouse moved to Screen during the action.
void TrackMouse(TPoint Screen)
{
    // For the thumb the layout is built at TrackPos and the leading edge placed Grab pixels before
    // the mouse; SB_THUMBTRACK goes out only when the position changes. For other parts only the
    // pressed look follows the mouse in and out of the part.
    TTrack& T = Track();
    TWindowObject* Obj = Find(T.Wnd);
    if (Obj == nullptr)
        return;
    TScrollBarData& D = *BarData(*Obj, T.Bar);
    const TPoint P = InWindow(T.Wnd, Screen);
    if (T.Part == TPart::Thumb) {
        const TBarLayout L = Layout(*Obj, T.Bar, D, D.TrackPos);
        const int Pos = PosOfThumb(L, D, L.Along(P) - T.Grab);
        if (Pos == D.TrackPos)
            return;
        D.TrackPos = Pos;
        RedrawBar(T.Wnd, T.Bar);
        Notify(T.Wnd, T.Bar, SB_THUMBTRACK, Pos);
        return;
    }
    const bool Pressed = Layout(*Obj, T.Bar, D, D.Pos).PartAt(P) == T.Part;
    if (Pressed != T.Pressed) {
        T.Pressed = Pressed;
        RedrawBar(T.Wnd, T.Bar);
    }
}

// The repeat timer: the held arrow or track acts again while the mouse stays on it.
void TrackRepeat(TPoint Screen)
{
    // Rearming swaps the first delay for the shorter interval; the part acts only while the mouse
    // is still over it.
    TTrack& T = Track();
    SetTimer(T.Wnd, RepeatTimerId, RepeatInterval);
    TrackMouse(Screen);
    if (T.Pressed)
        Notify(T.Wnd, T.Bar, CodeOf(T.Part), 0);
}

// Shift moves the window-coordinate layout into the canvas's coordinates: the bar rectangle in
// both directions, the edges along the axis. While the thumb is dragged it is drawn at TrackPos.
void DrawBar(TCanvas& Canvas, TWindowObject& Obj, int Bar, TPoint Shift)
{
    const HWND Wnd = Obj.Handle;
    const TScrollBarData& D = *BarData(Obj, Bar);
    TBarLayout L = Layout(Obj, Bar, D, D.Tracking ? D.TrackPos : D.Pos);
    OffsetRect(L.Bar, Shift.X, Shift.Y);
    const int Move = L.Vert ? Shift.Y : Shift.X;
    L.Start += Move;
    L.End += Move;
    L.TrackStart += Move;
    L.TrackEnd += Move;
    L.ThumbStart += Move;
    if (IsRectEmpty(L.Bar))
        return;
    const TTrack& T = Track();
    const TPart Pressed = T.Wnd == Wnd && T.Bar == Bar && T.Pressed ? T.Part : TPart::None;
    // Unlike BarEnabled this ignores ESB_DISABLE_BOTH; each arrow greys itself from its own
    // disable bit instead.
    const bool Enabled = !(Obj.Style & WS_DISABLED) && CanScroll(D);
    // The flat look of a window's bar: its style and track colour.
    const TFlatBarLook& Look = Obj.FlatBars;
    // A control's bar, and a window's bar without the flat look, always use the regular style.
    const int Style = Bar == SB_CTL || !Look.On ? int(FSB_REGULAR_MODE)
                      : L.Vert                  ? Look.VStyle
                                                : Look.HStyle;
    const bool HasColor = Bar != SB_CTL && Look.On && (L.Vert ? Look.VColorSet : Look.HColorSet);
    const unsigned FlatArrows = Style == FSB_REGULAR_MODE ? 0u : unsigned(DFCS_FLAT);
    const unsigned Up = L.Vert ? DFCS_SCROLLUP : DFCS_SCROLLLEFT;
    const unsigned Down = L.Vert ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT;
    auto ArrowState = [&](TPart Part, UINT DisableBit) {
        unsigned State = FlatArrows;
        if (!Enabled || (D.Disabled & DisableBit))
            State |= DFCS_INACTIVE;
        if (Pressed == Part)
            State |= DFCS_PUSHED | DFCS_FLAT;
        return State;
    };
    Canvas.DrawFrameControl(L.PartRect(TPart::LineUp), DFC_SCROLL,
                            Up | ArrowState(TPart::LineUp, ESB_DISABLE_LTUP));
    Canvas.DrawFrameControl(L.PartRect(TPart::LineDown), DFC_SCROLL,
                            Down | ArrowState(TPart::LineDown, ESB_DISABLE_RTDN));
    if (HasColor) {
        Canvas.Brush()->SetColor(L.Vert ? Look.VColor : Look.HColor);
    } else {
        Canvas.Brush()->SetPattern(TrackPattern());
    }
    Canvas.FillRect(L.Span(L.TrackStart, L.TrackEnd));
    Canvas.Brush()->SetPattern(nullptr);
    if (Pressed == TPart::PageUp || Pressed == TPart::PageDown) {
        Canvas.Brush()->SetColor(cl3DDkShadow);
        Canvas.FillRect(L.PartRect(Pressed));
    }
    if (L.HasThumb) {
        TRect Thumb = L.PartRect(TPart::Thumb);
        Canvas.Brush()->SetColor(clBtnFace);
        Canvas.FillRect(Thumb);
        if (Style == FSB_FLAT_MODE) {
            Canvas.Brush()->SetColor(clBtnShadow);
            Canvas.FrameRect(Thumb);
        } else if (Style == FSB_ENCARTA_MODE) {
            Canvas.DrawEdge(Thumb, BDR_RAISEDINNER, BF_RECT);
        } else {
            Canvas.DrawEdge(Thumb, EDGE_RAISED, BF_RECT);
        }
    }
}

// Runs one click or drag to its end in a loop of its own: it captures the mouse, feeds moves and
// the repeat timer to TrackMouse and TrackRepeat, dispatches every other message, and ends on
// button release, lost capture, a destroyed window or WM_QUIT, then sends SB_THUMBPOSITION for a
// thumb and SB_ENDSCROLL.
void RunTrack(HWND Wnd, int Bar, TPoint Screen)
{
    TWindowObject* Obj = Find(Wnd);
    // A second press while an action runs, for instance from a message dispatched inside the loop
    // below, is ignored.
    if (Obj == nullptr || Track().Wnd != 0 || (Obj->Style & WS_DISABLED))
        return;
    TScrollBarData& D = *BarData(*Obj, Bar);
    const TBarLayout L = Layout(*Obj, Bar, D, D.Pos);
    const TPoint P = InWindow(Wnd, Screen);
    const TPart Part = L.PartAt(P);
    // Nothing starts on empty space, a disabled bar, or an arrow disabled on its own.
    if (Part == TPart::None || !BarEnabled(*Obj, D) ||
        (Part == TPart::LineUp && (D.Disabled & ESB_DISABLE_LTUP)) ||
        (Part == TPart::LineDown && (D.Disabled & ESB_DISABLE_RTDN)))
        return;
    Track() = TTrack{Wnd, Bar, Part, true, L.Along(P) - L.ThumbStart};
    SetCapture(Wnd);
    // The thumb sends nothing until it moves; an arrow or page part acts once at once and arms the
    // repeat timer.
    if (Part == TPart::Thumb) {
        D.Tracking = true;
        D.TrackPos = D.Pos;
        RedrawBar(Wnd, Bar);
    } else {
        RedrawBar(Wnd, Bar);
        Notify(Wnd, Bar, CodeOf(Part), 0);
        SetTimer(Wnd, RepeatTimerId, FirstRepeatDelay);
    }

    // The action's own loop: the mouse drives it, the rest of the queue goes on as usual.
    TPoint Mouse = Screen;
    // A ReleaseCapture, or capture taken by another window, also ends the action.
    while (IsWindow(Wnd) && GetCapture() == Wnd) {
        TMsg M;
        if (!GetMessage(M, 0, 0, 0)) {
            // WM_QUIT is posted again so the outer loop sees it too.
            PostQuitMessage(static_cast<int>(M.wParam));
            break;
        }
        if (IsMouseMessage(M.message)) {
            Mouse = M.pt;
            // The release may come without a move to where it happens.
            if (M.message == WM_LBUTTONUP || M.message == WM_NCLBUTTONUP) {
                if (Part == TPart::Thumb)
                    TrackMouse(Mouse);
                break;
            }
            if (M.message == WM_MOUSEMOVE || M.message == WM_NCMOUSEMOVE)
                TrackMouse(Mouse);
            continue;
        }
        // The repeat timer is consumed here and never dispatched to the window.
        if (M.message == WM_TIMER && M.hwnd == Wnd && M.wParam == RepeatTimerId) {
            TrackRepeat(Mouse);
            continue;
        }
        TranslateMessage(M);
        DispatchMessage(M);
    }

    // The pressed look is cleared before the notifications, so a bar redrawn by their handlers
    // shows no pressed part.
    Track().Part = TPart::None;
    Track().Pressed = false;
    if (IsWindow(Wnd)) {
        KillTimer(Wnd, RepeatTimerId);
        if (Part == TPart::Thumb) {
            // Tracking is cleared only after this notification, so its handler still reads
            // TrackPos through SIF_TRACKPOS; the handler may destroy the window, hence the second
            // IsWindow check.
            Notify(Wnd, Bar, SB_THUMBPOSITION, BarData(Get(Wnd), Bar)->TrackPos);
            if (IsWindow(Wnd))
                BarData(Get(Wnd), Bar)->Tracking = false;
        }
    }
    // The action is over before SB_ENDSCROLL, so that handler could start another.
    Track() = TTrack();
    if (IsWindow(Wnd)) {
        Notify(Wnd, Bar, SB_ENDSCROLL, 0);
        if (GetCapture() == Wnd)
            ReleaseCapture();
        RedrawBar(Wnd, Bar);
    }
}

} // namespace

namespace uiwindow {

void DrawScrollBar(TCanvas& Canvas, HWND Wnd, int Bar)
{
    if (TWindowObject* Obj = Find(Wnd))
        DrawBar(Canvas, *Obj, Bar, TPoint{0, 0});
}

void TrackScrollBar(HWND Wnd, int HitCode, TPoint Screen)
{
    RunTrack(Wnd, HitCode == HTVSCROLL ? SB_VERT : SB_HORZ, Screen);
}

} // namespace uiwindow

void DrawScrollBarControl(TCanvas& Canvas, HWND Wnd)
{
    // The control's bar lies in its client, so the layout is shifted by minus the client origin.
    if (TWindowObject* Obj = Find(Wnd))
        DrawBar(Canvas, *Obj, SB_CTL, TPoint{-Obj->Client.Left, -Obj->Client.Top});
}

void TrackScrollBarControl(HWND Wnd, TPoint Client)
{
    ClientToScreen(Wnd, Client);
    RunTrack(Wnd, SB_CTL, Client);
}

// Any key that maps to a code is reported handled, even when the bar is disabled and nothing is
// sent; a key release sends SB_ENDSCROLL in place of its code.
bool ScrollBarControlKey(HWND Wnd, WPARAM Key, bool Down)
{
    TWindowObject* Obj = Find(Wnd);
    if (Obj == nullptr)
        return false;
    UINT Code = 0;
    switch (Key) {
    case VK_LEFT:
    case VK_UP:
        Code = SB_LINEUP;
        break;
    case VK_RIGHT:
    case VK_DOWN:
        Code = SB_LINEDOWN;
        break;
    case VK_PRIOR:
        Code = SB_PAGEUP;
        break;
    case VK_NEXT:
        Code = SB_PAGEDOWN;
        break;
    case VK_HOME:
        Code = SB_TOP;
        break;
    case VK_END:
        Code = SB_BOTTOM;
        break;
    default:
        return false;
    }
    if (!BarEnabled(*Obj, Obj->CtlScroll))
        return true;
    Notify(Wnd, SB_CTL, Down ? Code : SB_ENDSCROLL, 0);
    return true;
}

namespace {

// Stores range, page and position from Info, then keeps Min <= Max, Page <= Max - Min + 1 and Min
// <= Pos <= MaxPos. Example: range 0..9 with Page 50 stores Page 10, and Pos 20 becomes 0 since
// MaxPos is 9 - 10 + 1 = 0.
int SetBarInfo(HWND Wnd, int Bar, const TScrollInfo& Info, bool Redraw, bool Flat)
{
    TWindowObject* Obj = Find(Wnd);
    TScrollBarData* D = Obj != nullptr ? BarData(*Obj, Bar) : nullptr;
    if (D == nullptr)
        return 0;
    const TScrollBarData Was = *D;
    if (Info.fMask & SIF_RANGE) {
        D->Min = Info.nMin;
        D->Max = std::max(Info.nMin, Info.nMax);
    }
    // While the flat look is on, a page set through SetFlatScrollInfo is kept: plain SetScrollInfo
    // calls no longer change that bar's page, while later flat calls always do.
    bool* Kept = !Obj->FlatBars.On ? nullptr
                 : Bar == SB_VERT  ? &Obj->FlatBars.VPageKept
                 : Bar == SB_HORZ  ? &Obj->FlatBars.HPageKept
                                   : nullptr;
    if ((Info.fMask & SIF_PAGE) && (Flat || Kept == nullptr || !*Kept)) {
        D->Page = Info.nPage;
        if (Flat && Kept != nullptr)
            *Kept = true;
    }
    D->Page = static_cast<UINT>(std::min<long long>(D->Page, Span(*D) + 1));
    if (Info.fMask & SIF_POS)
        D->Pos = Info.nPos;
    D->Pos = std::clamp(D->Pos, D->Min, MaxPos(*D));
    const int Pos = D->Pos;
    if (Bar == SB_CTL) {
        if (Redraw)
            InvalidateRect(Wnd, nullptr, true);
        return Pos;
    }
    const DWORD Bit = StyleBitsOf(Bar);
    // Visibility is settled only when range or page are given; a bar just shown or hidden returns
    // after the frame change, without the redraw below.
    if (Info.fMask & (SIF_RANGE | SIF_PAGE)) {
        const bool Shown = (Obj->Style & Bit) != 0;
        // SIF_DISABLENOSCROLL keeps the bar shown, drawn disabled, when it has nothing to scroll.
        const bool Show = CanScroll(*D) || (Info.fMask & SIF_DISABLENOSCROLL);
        if (Show != Shown) {
            ShowBars(Wnd, Bit, Show);
            return Pos;
        }
    }
    // Drawn when the loop next paints: a list that grows by a row at a time sets its bars at
    // every row. A bar that reads as before looks as before.
    if (Redraw && (D->Tracking || D->Min != Was.Min || D->Max != Was.Max || D->Page != Was.Page ||
                   D->Pos != Was.Pos))
        uiloop::InvalidateBar(Wnd, Bar);
    return Pos;
}

} // namespace

// Draws the bars TakeBars reports for Wnd, bit 1 the horizontal and bit 2 the vertical; true when
// any was reported.
bool uiloop::DrawWaitingBars(HWND Wnd)
{
    const int Bars = TakeBars(Wnd);
    if (Bars & 1)
        RedrawBar(Wnd, SB_HORZ);
    if (Bars & 2)
        RedrawBar(Wnd, SB_VERT);
    return Bars != 0;
}

int SetScrollInfo(HWND Wnd, int Bar, const TScrollInfo& Info, bool Redraw)
{
    return SetBarInfo(Wnd, Bar, Info, Redraw, false);
}

namespace uiwindow {

// Like SetScrollInfo, but its page always applies and, with the flat look on, is kept against
// later plain calls.
int SetFlatScrollInfo(HWND Wnd, int Bar, const TScrollInfo& Info, bool Redraw)
{
    return SetBarInfo(Wnd, Bar, Info, Redraw, true);
}

} // namespace uiwindow

// Reads only the groups named in fMask; SIF_TRACKPOS gives Pos when no thumb is being dragged.
bool GetScrollInfo(HWND Wnd, int Bar, TScrollInfo& Info)
{
    TWindowObject* Obj = Find(Wnd);
    const TScrollBarData* D = Obj != nullptr ? BarData(*Obj, Bar) : nullptr;
    if (D == nullptr)
        return false;
    if (Info.fMask & SIF_RANGE) {
        Info.nMin = D->Min;
        Info.nMax = D->Max;
    }
    if (Info.fMask & SIF_PAGE)
        Info.nPage = D->Page;
    if (Info.fMask & SIF_POS)
        Info.nPos = D->Pos;
    if (Info.fMask & SIF_TRACKPOS)
        Info.nTrackPos = D->Tracking ? D->TrackPos : D->Pos;
    return true;
}

// Returns the position before the call; the new one is clamped into range.
int SetScrollPos(HWND Wnd, int Bar, int Pos, bool Redraw)
{
    TWindowObject* Obj = Find(Wnd);
    const TScrollBarData* D = Obj != nullptr ? BarData(*Obj, Bar) : nullptr;
    if (D == nullptr)
        return 0;
    const int Old = D->Pos;
    TScrollInfo Info;
    Info.fMask = SIF_POS;
    Info.nPos = Pos;
    SetScrollInfo(Wnd, Bar, Info, Redraw);
    return Old;
}

int GetScrollPos(HWND Wnd, int Bar)
{
    TScrollInfo Info;
    Info.fMask = SIF_POS;
    return GetScrollInfo(Wnd, Bar, Info) ? Info.nPos : 0;
}

bool SetScrollRange(HWND Wnd, int Bar, int Min, int Max, bool Redraw)
{
    TWindowObject* Obj = Find(Wnd);
    if (Obj == nullptr || BarData(*Obj, Bar) == nullptr)
        return false;
    TScrollInfo Info;
    Info.fMask = SIF_RANGE;
    Info.nMin = Min;
    Info.nMax = Max;
    SetScrollInfo(Wnd, Bar, Info, Redraw);
    return true;
}

bool GetScrollRange(HWND Wnd, int Bar, int& Min, int& Max)
{
    TScrollInfo Info;
    Info.fMask = SIF_RANGE;
    if (!GetScrollInfo(Wnd, Bar, Info))
        return false;
    Min = Info.nMin;
    Max = Info.nMax;
    return true;
}

// SB_CTL shows or hides the control window itself; SB_BOTH switches both style bits in one frame
// change.
bool ShowScrollBar(HWND Wnd, int Bar, bool Show)
{
    if (Find(Wnd) == nullptr)
        return false;
    if (Bar == SB_CTL) {
        ShowWindow(Wnd, Show ? SW_SHOW : SW_HIDE);
        return true;
    }
    const DWORD Bits = StyleBitsOf(Bar);
    if (Bits == 0)
        return false;
    ShowBars(Wnd, Bits, Show);
    return true;
}

// SB_BOTH means the horizontal and vertical bars; another value counts only when it names a bar.
// True only when some bar's disabled arrows changed.
bool EnableScrollBar(HWND Wnd, UINT SBFlags, UINT Arrows)
{
    TWindowObject* Obj = Find(Wnd);
    if (Obj == nullptr)
        return false;
    const int Bar = static_cast<int>(SBFlags);
    std::vector<int> Bars;
    if (Bar == SB_BOTH)
        Bars = {SB_HORZ, SB_VERT};
    else if (BarData(*Obj, Bar) != nullptr)
        Bars = {Bar};
    bool Changed = false;
    for (int Each : Bars) {
        TScrollBarData& D = *BarData(Get(Wnd), Each);
        if (D.Disabled == (Arrows & ESB_DISABLE_BOTH))
            continue;
        D.Disabled = Arrows & ESB_DISABLE_BOTH;
        Changed = true;
        if (Each == SB_CTL)
            InvalidateRect(Wnd, nullptr, true);
        else
            RedrawBar(Wnd, Each);
    }
    return Changed;
}
