/*
 * Implements a panel that can become transparent. The transparent flag drives three things: the
 * control style, the window's transparent extended style, and a paint that draws only the bevels
 * and border. Because the parent draws the panel's background, every invalidation, move or
 * realignment also invalidates the parent's area under the panel and the panel's children.
 */
#include "dataaware/dialogs/wwtransparentpanel.h"

#include "platform/stdctrls/frame3d.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"

#include <utility>

const TMessageMap& TwwCustomTransparentPanel::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwCustomTransparentPanel::WMMove>(WM_MOVE),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomPanel::ClassMessageMap};
    return Map;
}

TwwCustomTransparentPanel::TwwCustomTransparentPanel(TComponent* AOwner) : TCustomPanel(AOwner)
{
    TControlStyle Style = ControlStyle();
    Style.Exclude(csSetCaption);
    SetControlStyle(Style);
    SetBevelOuter(bvRaised);
}

bool TwwCustomTransparentPanel::IsTransparent() const
{
    // While designing, the panel always behaves as opaque.
    return FTransparent && !ComponentState().Contains(csDesigning);
}

void TwwCustomTransparentPanel::SetTransparent(bool Value)
{
    FTransparent = Value;
    TControlStyle Style = ControlStyle();
    if (Value)
        Style.Exclude(csOpaque);
    else
        Style.Include(csOpaque);
    SetControlStyle(Style);
    // While loading or before a window exists, only the flag and style change; CreateParams
    // applies the extended style when the window is created.
    if (ComponentState().Contains(csLoading) || !HandleAllocated())
        return;
    // The window's style follows, so that its parent paints under it.
    LONG_PTR ExStyle = GetWindowLong(Handle(), GWL_EXSTYLE);
    if (IsTransparent())
        ExStyle |= WS_EX_TRANSPARENT;
    else
        ExStyle &= ~static_cast<LONG_PTR>(WS_EX_TRANSPARENT);
    SetWindowLong(Handle(), GWL_EXSTYLE, ExStyle);
    Invalidate();
}

void TwwCustomTransparentPanel::CreateParams(TCreateParams& Params)
{
    TCustomPanel::CreateParams(Params);
    if (IsTransparent())
        Params.ExStyle |= WS_EX_TRANSPARENT;
}

void TwwCustomTransparentPanel::Invalidate()
{
    // When not transparent, or with no parent window, this is the ordinary panel invalidation.
    if (!IsTransparent() || Parent() == nullptr || !Parent()->HandleAllocated()) {
        TCustomPanel::Invalidate();
        return;
    }
    const TRect R = BoundsRect();
    // The parent's area under the panel is repainted first, because the panel's background is
    // whatever the parent draws there.
    InvalidateRect(Parent()->Handle(), &R, true);
    if (HandleAllocated())
        InvalidateRect(Handle(), nullptr, true);
    // Children are invalidated too, since the background behind them changes.
    for (int I = 0; I < ControlCount(); ++I)
        Controls(I)->Invalidate();
}

void TwwCustomTransparentPanel::AlignControls(TControl* AControl, TRect& Rect)
{
    TCustomPanel::AlignControls(AControl, Rect);
    // After the children are realigned, the parent must repaint under their new places.
    if (IsTransparent())
        Invalidate();
}

namespace {

void Bevel(TCanvas* Canvas, TRect& R, TBevelCut Cut, int Width)
{
    if (Cut == bvNone)
        return;
    TColor Light = clBtnHighlight;
    TColor Dark = clBtnShadow;
    // A lowered bevel swaps the colours, so it is dark at the top-left; bvRaised keeps light at
    // the top-left.
    if (Cut == bvLowered)
        std::swap(Light, Dark);
    Frame3D(Canvas, R, Light, Dark, Width);
}

} // namespace

void TwwCustomTransparentPanel::Paint()
{
    if (!IsTransparent()) {
        TCustomPanel::Paint();
        return;
    }
    TRect R = ClientRect();
    Bevel(Canvas(), R, BevelOuter(), BevelWidth());
    // Each Frame3D call narrows R, so the border sits between the outer and inner bevels; the
    // interior is left unpainted.
    if (BorderWidth() > 0)
        Frame3D(Canvas(), R, Color(), Color(), BorderWidth());
    Bevel(Canvas(), R, BevelInner(), BevelWidth());
}

void TwwCustomTransparentPanel::WMMove(TMessage& Message)
{
    Inherited(Message);
    // After a move, the parent's content under the new place must show through.
    if (IsTransparent())
        Invalidate();
}
