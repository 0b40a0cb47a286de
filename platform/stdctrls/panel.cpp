/*
 * Publishes and paints the class library's panel, a control that can hold other controls. It is
 * drawn as an outer bevel, a border in its own colour, an inner bevel, a fill and a single-line
 * caption. PublishPanel registers the bevel enumeration, the published properties with their
 * defaults, and TPanel, all on the first panel constructed. The bevel and border setters go
 * through Changed3D, which realigns children and repaints, because AdjustClientRect sums the same
 * widths that Paint draws. The border style goes into CreateParams, so changing it recreates the
 * window.
 */
#include "platform/stdctrls/panel.h"

#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "platform/stdctrls/frame3d.h"

// Only CM_TEXTCHANGED is handled here; every other message falls through to TCustomControl's map.
const TMessageMap& TCustomPanel::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TCustomPanel::CMTextChanged>(CM_TEXTCHANGED),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomControl::ClassMessageMap};
    return Map;
}

namespace {

void PublishPanel()
{
    // The static initialiser runs the registration once per process, however many panels are
    // built.
    static const bool Done = [] {
        RegisterEnumeration<TBevelCut>({"bvNone", "bvLowered", "bvRaised", "bvSpace"});
        TPublished<TCustomPanel>()
            .Property("Align", &TCustomPanel::Align, &TCustomPanel::SetAlign)
            .Default(alNone)
            .Property("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment)
            .Default(taCenter)
            .Property("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner)
            .Default(bvNone)
            .Property("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter)
            .Default(bvRaised)
            .Property("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth,
                      "TBevelWidth")
            .Default(1)
            .Property("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth,
                      "TBorderWidth")
            .Default(0)
            .Property("BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle)
            .Default(bsNone)
            .Property("Caption", &TCustomPanel::Caption, &TCustomPanel::SetCaption, "TCaption")
            // A panel sets its own colour, so that is what it need not write.
            .Property("Color", &TCustomPanel::Color, &TCustomPanel::SetColor, "TColor")
            .Default(clBtnFace)
            .Stored([](const TCustomPanel& Panel) { return !Panel.ParentColor(); })
            .Property("ParentColor", &TCustomPanel::ParentColor, &TCustomPanel::SetParentColor)
            .Default(false)
            .Property("FullRepaint", &TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint)
            .Default(true);
        RegisterClass<TPanel>();
        return true;
    }();
    (void)Done;
}

} // namespace

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner)
{
    PublishPanel();
    // csAcceptsControls lets the panel parent other controls; csOpaque says Paint covers the whole
    // client area.
    SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                  csOpaque, csDoubleClicks, csReplicatable});
    // This matches the published default of clBtnFace, so a fresh panel writes no Color.
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 41);
}

void TCustomPanel::Changed3D()
{
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut Value)
{
    if (Value != FBevelInner) {
        FBevelInner = Value;
        Changed3D();
    }
}

void TCustomPanel::SetBevelOuter(TBevelCut Value)
{
    if (Value != FBevelOuter) {
        FBevelOuter = Value;
        Changed3D();
    }
}

void TCustomPanel::SetBevelWidth(TBevelWidth Value)
{
    // Widths below 1 are ignored, so a bevel is always at least one pixel wide.
    if (Value != FBevelWidth && Value >= 1) {
        FBevelWidth = Value;
        Changed3D();
    }
}

void TCustomPanel::SetBorderWidth(TBorderWidth Value)
{
    // A negative border width is ignored; 0 draws no border.
    if (Value != FBorderWidth && Value >= 0) {
        FBorderWidth = Value;
        Changed3D();
    }
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value)
{
    if (Value != FBorderStyle) {
        FBorderStyle = Value;
        // WS_BORDER is only set in CreateParams, so the window must be remade before the new style
        // shows.
        RecreateWnd();
        Changed3D();
    }
}

void TCustomPanel::SetAlignment(TAlignment Value)
{
    if (Value != FAlignment) {
        FAlignment = Value;
        Invalidate();
    }
}

void TCustomPanel::CreateParams(TCreateParams& Params)
{
    TCustomControl::CreateParams(Params);
    if (FBorderStyle == bsSingle)
        Params.Style |= WS_BORDER;
    // Without the redraw-on-resize class styles, a resize does not repaint the whole window by
    // itself; Resize invalidates only when FullRepaint is set.
    Params.WindowClass.Style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomPanel::AdjustClientRect(TRect& Rect)
{
    TCustomControl::AdjustClientRect(Rect);
    // Children sit inside every layer Paint draws. For example, border 2 with both bevels raised
    // and width 3 gives an inset of 2 + 3 + 3 = 8 on each side.
    int Inset = FBorderWidth;
    if (FBevelOuter != bvNone)
        Inset += FBevelWidth;
    if (FBevelInner != bvNone)
        Inset += FBevelWidth;
    InflateRect(Rect, -Inset, -Inset);
}

void TCustomPanel::Paint()
{
    TCanvas* C = Canvas();
    TRect R = ClientRect();
    auto Bevel = [&](TBevelCut Cut) {
        if (Cut == bvNone)
            return;
        const TColor Top = Cut == bvLowered ? clBtnShadow : clBtnHighlight;
        const TColor Bottom = Cut == bvLowered ? clBtnHighlight : clBtnShadow;
        // bvSpace keeps the room of a bevel but paints it in the panel's colour, so it shows as a
        // gap.
        if (Cut == bvSpace)
            Frame3D(C, R, Color(), Color(), FBevelWidth);
        else
            Frame3D(C, R, Top, Bottom, FBevelWidth);
    };
    // The layers are drawn from the outside in, in the same order and widths that AdjustClientRect
    // takes off.
    Bevel(FBevelOuter);
    Frame3D(C, R, Color(), Color(), FBorderWidth);
    Bevel(FBevelInner);
    C->Brush()->SetColor(Color());
    C->Brush()->SetStyle(bsSolid);
    C->FillRect(R);
    const std::string Text = Caption();
    if (!Text.empty()) {
        C->SetFont(Font());
        // The caption is drawn over the fill without painting a background box of its own.
        C->Brush()->SetStyle(bsClear);
        // Any alignment other than left or right justify centres the text.
        const unsigned Align = FAlignment == taLeftJustify    ? DT_LEFT
                               : FAlignment == taRightJustify ? DT_RIGHT
                                                              : DT_CENTER;
        C->DrawText(Text, R, DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | Align);
    }
    TCustomControl::Paint();
}

void TCustomPanel::Resize()
{
    // With FullRepaint off, only the parts the system marks as uncovered are repainted after a
    // resize.
    if (FFullRepaint)
        Invalidate();
    TCustomControl::Resize();
}

void TCustomPanel::CMTextChanged(TMessage&)
{
    // The caption is painted in Paint, so a text change only needs a repaint.
    Invalidate();
}
