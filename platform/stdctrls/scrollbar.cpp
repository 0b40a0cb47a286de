// platform/stdctrls/scrollbar.cpp: TScrollBar.
#include "platform/stdctrls/scrollbar.h"

#include "platform/rtl/exceptions.h"
#include "platform/stdctrls/scrollbarwindow.h"

#include <algorithm>

const TMessageMap& TScrollBar::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TScrollBar::WMLButtonDown>(WM_LBUTTONDOWN),
        OnMessage<&TScrollBar::WMLButtonDown>(WM_LBUTTONDBLCLK),
        OnMessage<&TScrollBar::CNHScroll>(CN_HSCROLL),
        OnMessage<&TScrollBar::CNVScroll>(CN_VSCROLL),
    });
    static constexpr TMessageMap Map{Handlers, &TWrappedControl::ClassMessageMap};
    return Map;
}

// The default of 121 by 16 is for the horizontal kind; SetKind swaps width and height.
TScrollBar::TScrollBar(TComponent* AOwner) : TWrappedControl(AOwner, ScrollBarWndProc)
{
    // The bar runs its own mouse loop; the control does not capture the mouse.
    SetControlStyle(TControlStyle{csFramed, csDoubleClicks, csOpaque});
    SetBounds(Left(), Top(), 121, 16);
    SetTabStop(true);
}

TScrollBar::~TScrollBar()
{
    Destroying();
    DestroyHandle();
}

void TScrollBar::CreateParams(TCreateParams& Params)
{
    TWinControl::CreateParams(Params);
    RegisterScrollBarClass();
    if (FKind == sbVertical)
        Params.Style |= SBS_VERT;
    Params.WindowClass.Style &= ~(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
}

void TScrollBar::CreateWnd()
{
    TWinControl::CreateWnd();
    // UpdateBar does nothing without a handle, so the new window gets the stored range, page and
    // position here.
    UpdateBar();
}

void TScrollBar::WMLButtonDown(TMessage& Message)
{
    // Skips the inherited handlers and hands the press, and a double-click as well, straight to
    // DefaultHandler.
    DefaultHandler(Message);
}

void TScrollBar::UpdateBar()
{
    if (!HandleAllocated())
        return;
    TScrollInfo Info;
    Info.fMask = SIF_ALL;
    Info.nMin = FMin;
    Info.nMax = FMax;
    Info.nPage = static_cast<UINT>(FPageSize);
    Info.nPos = FPosition;
    Perform(SBM_SETSCROLLINFO, 1, reinterpret_cast<LPARAM>(&Info));
}

void TScrollBar::SetKind(TScrollBarKind Value)
{
    if (FKind == Value)
        return;
    FKind = Value;
    // Width and height swap only outside loading: a 121 by 16 bar becomes 16 by 121. The window is
    // then recreated because SBS_VERT is applied only in CreateParams.
    if (!ComponentState().Contains(csLoading))
        SetBounds(Left(), Top(), Height(), Width());
    RecreateWnd();
}

int TScrollBar::MaxPosition() const
{
    // With a page, the last position puts the page's end at Max: Min 0, Max 100 and PageSize 10
    // give 91, never below Min.
    return FPageSize > 0 ? std::max(FMin, FMax - FPageSize + 1) : FMax;
}

void TScrollBar::SetPageSize(int Value)
{
    // The page may span the whole range: Min 0 and Max 100 allow up to 101.
    Value = std::clamp(Value, 0, std::max(0, FMax - FMin + 1));
    if (FPageSize == Value)
        return;
    FPageSize = Value;
    // Passing the current values re-clamps Position against the new MaxPosition and fires Change
    // if it moved. UpdateBar then sends the new page even when nothing else changed.
    SetParams(FPosition, FMin, FMax);
    UpdateBar();
}

void TScrollBar::SetParams(int APosition, int AMin, int AMax)
{
    // Checked before any field changes, so a bad pair leaves the bar as it was.
    if (AMax < AMin)
        throw EInvalidOperation("Scroll bar property out of range");
    const bool RangeChanged = AMin != FMin || AMax != FMax;
    FMin = AMin;
    FMax = AMax;
    // A narrower range shrinks the page with it, before the position is clamped.
    if (FPageSize > FMax - FMin + 1)
        FPageSize = FMax - FMin + 1;
    APosition = std::clamp(APosition, FMin, MaxPosition());
    const bool Moved = APosition != FPosition;
    FPosition = APosition;
    // The window is updated before Change, so an OnChange handler finds the bar already moved.
    if (RangeChanged || Moved)
        UpdateBar();
    if (Moved)
        Change();
}

void TScrollBar::Change()
{
    if (OnChange)
        OnChange(this);
}

void TScrollBar::Scroll(TScrollCode ScrollCode, int& ScrollPos)
{
    if (OnScroll)
        OnScroll(this, ScrollCode, ScrollPos);
}

void TScrollBar::DoScroll(TMessage& Message)
{
    const UINT Code = LoWord(Message.WParam);
    // Codes past SB_ENDSCROLL are ignored. SB_ENDSCROLL itself reaches OnScroll with the position
    // unchanged.
    if (Code > SB_ENDSCROLL)
        return;
    int ScrollPos = FPosition;
    switch (Code) {
    case SB_LINEUP:
        ScrollPos -= FSmallChange;
        break;
    case SB_LINEDOWN:
        ScrollPos += FSmallChange;
        break;
    case SB_PAGEUP:
        ScrollPos -= FLargeChange;
        break;
    case SB_PAGEDOWN:
        ScrollPos += FLargeChange;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        // The 32-bit position being dragged to, not the 16 bits of the message.
        TScrollInfo Info;
        Info.fMask = SIF_TRACKPOS;
        Perform(SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&Info));
        ScrollPos = Info.nTrackPos;
        break;
    }
    case SB_TOP:
        ScrollPos = FMin;
        break;
    case SB_BOTTOM:
        ScrollPos = MaxPosition();
        break;
    default:
        break;
    }
    // Position 95, LargeChange 10, Max 100 and PageSize 10 page down to 105, which clamps to 91.
    ScrollPos = std::clamp(ScrollPos, FMin, MaxPosition());
    // The cast relies on TScrollCode listing its values in the order of the SB_ codes. OnScroll
    // may rewrite ScrollPos; SetPosition clamps it again and fires OnChange only on a real move.
    Scroll(static_cast<TScrollCode>(Code), ScrollPos);
    SetPosition(ScrollPos);
}

void TScrollBar::CNHScroll(TMessage& Message)
{
    // Both directions share DoScroll; nothing here depends on the message's direction.
    DoScroll(Message);
}

void TScrollBar::CNVScroll(TMessage& Message)
{
    DoScroll(Message);
}
