/*
 * Gives the group box an optional transparent mode that shows its parent through it. Transparency
 * counts only at run time and outside a grid. When it counts, the window gets WS_EX_TRANSPARENT,
 * csOpaque is dropped, and a repaint also marks the parent's area under the control. Moving or
 * realigning a transparent box repaints it, and its bevels and border are drawn over the group
 * box.
 */
#include "dataaware/edit/wwtransparentgroupbox.h"

#include "dataaware/base/wwcommon_classes.h"
#include "platform/stdctrls/frame3d.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/windowstyles.h"

const TMessageMap& TwwCustomTransparentGroupBox::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwCustomTransparentGroupBox::WMMove>(WM_MOVE),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomGroupBox::ClassMessageMap};
    return Map;
}

TwwCustomTransparentGroupBox::TwwCustomTransparentGroupBox(TComponent* AOwner)
    : TCustomGroupBox(AOwner)
{
}

void TwwCustomTransparentGroupBox::SetTransparent(bool Value)
{
    FTransparent = Value;
    TControlStyle Style = ControlStyle();
    if (Value)
        Style.Exclude(csOpaque);
    else
        Style.Include(csOpaque);
    SetControlStyle(Style);
    // While loading, the repaint waits until loading has finished.
    if (!ComponentState().Contains(csLoading))
        Invalidate();
}

bool TwwCustomTransparentGroupBox::IsTransparent() const
{
    // Transparency is ignored at design time and for a grid's cell.
    return FTransparent && !ComponentState().Contains(csDesigning) && !wwcommon::ParentIsGrid(this);
}

void TwwCustomTransparentGroupBox::CreateParams(TCreateParams& Params)
{
    TCustomGroupBox::CreateParams(Params);
    if (IsTransparent())
        Params.ExStyle |= WS_EX_TRANSPARENT;
}

void TwwCustomTransparentGroupBox::AlignControls(TControl* AControl, TRect& Rect)
{
    TCustomGroupBox::AlignControls(AControl, Rect);
    if (IsTransparent())
        Invalidate();
}

void TwwCustomTransparentGroupBox::WMMove(TMessage& Message)
{
    Inherited(Message);
    if (IsTransparent())
        Invalidate();
}

void TwwCustomTransparentGroupBox::Invalidate()
{
    // Any case without a parent or window handles falls back to the ordinary repaint.
    if (!IsTransparent() || Parent() == nullptr || !HandleAllocated() ||
        !Parent()->HandleAllocated()) {
        TCustomGroupBox::Invalidate();
        return;
    }
    TRect Pending;
    // The pending update area is used, or the whole client when nothing is pending.
    if (!GetUpdateRect(Handle(), &Pending))
        Pending = ClientRect();
    // The area is converted to parent coordinates: Left 10, Top 20 and a 100x50 client become
    // 10,20 to 110,70 in the parent.
    OffsetRect(Pending, Left(), Top());
    InvalidateRect(Parent()->Handle(), &Pending, false);
    // Both invalidations pass false so that the background is not erased and the parent's image
    // stays under the control.
    InvalidateRect(Handle(), nullptr, false);
}

void TwwCustomTransparentGroupBox::Paint()
{
    // Bevels and border width are drawn only in transparent mode.
    if (!IsTransparent()) {
        PaintGroupBox();
        return;
    }
    PaintGroupBox();
    TCanvas* C = Canvas();
    TRect R = ClientRect();
    auto Bevel = [&](TBevelCut Cut) {
        if (Cut == bvNone)
            return;
        const TColor TopLeft = Cut == bvLowered ? clBtnShadow : clBtnHighlight;
        const TColor BottomRight = Cut == bvLowered ? clBtnHighlight : clBtnShadow;
        Frame3D(C, R, TopLeft, BottomRight, FBevelWidth);
    };
    // The outer bevel is drawn, then the border in the control's colour, then the inner bevel, all
    // on the same R.
    Bevel(FBevelOuter);
    if (FBorderWidth > 0)
        Frame3D(C, R, Color(), Color(), FBorderWidth);
    Bevel(FBevelInner);
}
