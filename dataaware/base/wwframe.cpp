/*
 * TwwEditFrame draws its own border around the owning edit control in place of the control's
 * border, with separate border sets and styles for the focused and unfocused states. The setters
 * store a value and then repaint the control, repaint the parent area under it, or recreate its
 * window for transparency. The margin and offset routines turn the border sets and styles into
 * pixel positions for the text. The drawing routines clear the old border and hand FrameEdgeFor's
 * flags to DrawEdge. The published properties are registered once, on the first construction.
 */
#include "dataaware/base/wwframe.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwcommon_props.h"
#include "dataaware/base/wwframedraw.h"
#include "platform/forms/wincontrol.h"
#include "platform/gfx/canvas.h"
#include "platform/rtl/properties.h"
#include "platform/stdctrls/edit.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"
#include "platform/ui/windowdc.h"
#include "platform/ui/windowstyles.h"

#include <algorithm>

namespace {

// The static initializer runs the registration only once per process. FocusBorders defaults to all
// four sides and NonFocusBorders to the bottom side only.
void PublishEditFrame()
{
    static const bool Done = [] {
        RegisterColorIdents();
        RegisterEnumeration<TwwEditFrameEnabledType>(
            {"efLeftBorder", "efTopBorder", "efRightBorder", "efBottomBorder"});
        RegisterEnumeration<TwwEditFocusStyle>({"efsFrameBox", "efsFrameSunken", "efsFrameRaised",
                                                "efsFrameEtched", "efsFrameBump",
                                                "efsFrameSingle"});
        const TwwEditFrameEnabledSet AllSides{efLeftBorder, efTopBorder, efRightBorder,
                                              efBottomBorder};
        TPublished<TwwEditFrame>()
            .Property("Enabled", &TwwEditFrame::Enabled, &TwwEditFrame::SetEnabled)
            .Default(false)
            .Property("Transparent", &TwwEditFrame::Transparent, &TwwEditFrame::SetTransparent)
            .Default(false)
            .Property("AutoSizeHeightAdjust", &TwwEditFrame::AutoSizeHeightAdjust,
                      &TwwEditFrame::SetAutoSizeHeightAdjust)
            .Default(0)
            .Property("FocusBorders", &TwwEditFrame::FocusBorders, &TwwEditFrame::SetFocusBorders,
                      "TwwEditFrameEnabledSet")
            .Default(AllSides)
            .Property("NonFocusBorders", &TwwEditFrame::NonFocusBorders,
                      &TwwEditFrame::SetNonFocusBorders, "TwwEditFrameEnabledSet")
            .Default(TwwEditFrameEnabledSet{efBottomBorder})
            .Property("FocusStyle", &TwwEditFrame::FocusStyle, &TwwEditFrame::SetFocusStyle)
            .Default(efsFrameBox)
            .Property("NonFocusStyle", &TwwEditFrame::NonFocusStyle,
                      &TwwEditFrame::SetNonFocusStyle)
            .Default(efsFrameBox)
            .Property("NonFocusTextOffsetX", &TwwEditFrame::NonFocusTextOffsetX,
                      &TwwEditFrame::SetNonFocusTextOffsetX)
            .Default(0)
            .Property("NonFocusTextOffsetY", &TwwEditFrame::NonFocusTextOffsetY,
                      &TwwEditFrame::SetNonFocusTextOffsetY)
            .Default(0)
            .Property("NonFocusTransparentFontColor", &TwwEditFrame::NonFocusTransparentFontColor,
                      &TwwEditFrame::SetNonFocusTransparentFontColor, "TColor")
            .Default(clNone)
            .Property("NonFocusColor", &TwwEditFrame::NonFocusColor,
                      &TwwEditFrame::SetNonFocusColor, "TColor")
            .Default(clNone)
            .Property("NonFocusFontColor", &TwwEditFrame::NonFocusFontColor,
                      &TwwEditFrame::SetNonFocusFontColor, "TColor")
            .Default(clNone)
            .Property("MouseEnterSameAsFocus", &TwwEditFrame::MouseEnterSameAsFocus,
                      &TwwEditFrame::SetMouseEnterSameAsFocus)
            .Default(false);
        return true;
    }();
    (void)Done;
}

// Returns false for a missing control or one without a window handle, before any style is read.
bool HasWindowStyle(TWinControl* Control, int Index, LONG_PTR Bits)
{
    return Control != nullptr && Control->HandleAllocated() &&
           (GetWindowLong(Control->Handle(), Index) & Bits) != 0;
}

} // namespace

// FControl is null when the owner is not a TWinControl. IsEditControl then returns false, and most
// methods check for null before using it.
TwwEditFrame::TwwEditFrame(TComponent* AOwner) : FControl(dynamic_cast<TWinControl*>(AOwner))
{
    PublishEditFrame();
    SetEnabled(false);
}

// A null FControl gives false, so code guarded by this check never dereferences a missing control.
bool TwwEditFrame::IsEditControl() const
{
    return dynamic_cast<TCustomEdit*>(FControl) != nullptr;
}

void TwwEditFrame::InvalidateEdit()
{
    if (IsEditControl())
        FControl->Invalidate();
}

void TwwEditFrame::SetEnabled(bool Value)
{
    // An unchanged value returns at once, with no height change and no repaint.
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    if (!IsEditControl())
        return;
    // The frame replaces the control's own border.
    if (Value)
        wwcommon::WriteBorderStyleProperty(FControl, false);
    // The height is recomputed after the border change because AdjustControlHeight's allowance
    // depends on the border style and on FEnabled.
    if (wwcommon::ReadAutoSizeProperty(FControl))
        AdjustControlHeight();
    FControl->Invalidate();
}

void TwwEditFrame::SetTransparent(bool Value)
{
    if (Value != FTransparent) {
        FTransparent = Value;
        FCreateTransparent = Value;
        // RecreateForTransparency returns at once unless FTransparent is now true, so only turning
        // transparency on can recreate the window here.
        RecreateForTransparency();
    }
    // A rich edit takes its transparency only from a new window.
    if (FControl != nullptr && FControl->HandleAllocated() &&
        wwcommon::InheritsFromClassName(FControl, "TwwCustomRichEdit"))
        FControl->Perform(CM_RECREATEWND, 0, 0);
}

void TwwEditFrame::SetFocusBorders(TwwEditFrameEnabledSet Value)
{
    FFocusBorders = Value;
    InvalidateEdit();
}

void TwwEditFrame::SetNonFocusBorders(TwwEditFrameEnabledSet Value)
{
    FNonFocusBorders = Value;
    // Uses InvalidateFrame, so a transparent frame repaints the parent's area under the control.
    if (IsEditControl())
        InvalidateFrame();
}

void TwwEditFrame::SetNonFocusStyle(TwwEditFocusStyle Value)
{
    if (Value == FNonFocusStyle)
        return;
    FNonFocusStyle = Value;
    InvalidateEdit();
}

void TwwEditFrame::Assign(const TPersistent* Source)
{
    if (const auto* Other = dynamic_cast<const TwwEditFrame*>(Source)) {
        CopyFrom(Other, false);
        return;
    }
    // A source of another class goes to the base Assign.
    TPersistent::Assign(Source);
}

void TwwEditFrame::CopyFrom(const TwwEditFrame* Source, bool Force)
{
    // Enabled and Transparent are always copied. The remaining fields are copied only from an
    // enabled source or when Force is set, and Assign passes false for Force.
    SetEnabled(Source->FEnabled);
    SetTransparent(Source->FTransparent);
    if (!Source->FEnabled && !Force)
        return;
    FTransparentClearsBackground = Source->FTransparentClearsBackground;
    FMouseEnterSameAsFocus = Source->FMouseEnterSameAsFocus;
    FAutoSizeHeightAdjust = Source->FAutoSizeHeightAdjust;
    SetFocusBorders(Source->FFocusBorders);
    SetNonFocusBorders(Source->FNonFocusBorders);
    // FocusStyle is stored directly, with no repaint, unlike the border sets and NonFocusStyle.
    FFocusStyle = Source->FFocusStyle;
    SetNonFocusStyle(Source->FNonFocusStyle);
    FNonFocusTextOffsetX = Source->FNonFocusTextOffsetX;
    FNonFocusTextOffsetY = Source->FNonFocusTextOffsetY;
    FNonFocusTransparentFontColor = Source->FNonFocusTransparentFontColor;
    FNonFocusColor = Source->FNonFocusColor;
    FNonFocusFontColor = Source->FNonFocusFontColor;
}

bool TwwEditFrame::IsEditFrameInEffect() const
{
    // A frame whose control sits in a grid is never in effect, so DrawWindowFrame and
    // RecreateForTransparency skip it.
    return FEnabled && FControl != nullptr && !wwcommon::ParentIsGrid(FControl);
}

bool TwwEditFrame::IsSinglePixelStyle(TwwEditFocusStyle Style)
{
    // Box and single are the one-pixel styles, which take smaller margins and offsets.
    return Style == efsFrameBox || Style == efsFrameSingle;
}

// For example, focused with a left and a top border in efsFrameSunken gives Left 3 and Top 3; in
// efsFrameBox it gives Left 2 and Top 2. The NonFocusTextOffset values are added in both states.
void TwwEditFrame::GetTextOffsets(bool Focused, int& Left, int& Top) const
{
    const TwwEditFrameEnabledSet Borders = Focused ? FFocusBorders : FNonFocusBorders;
    const TwwEditFocusStyle Style = Focused ? FFocusStyle : FNonFocusStyle;
    Left = 1;
    if (Borders.Contains(efLeftBorder))
        Left = IsSinglePixelStyle(Style) ? 2 : 3;
    Top = 2;
    if (Borders.Contains(efTopBorder) && !IsSinglePixelStyle(Style))
        Top = 3;
    Left += FNonFocusTextOffsetX;
    Top += FNonFocusTextOffsetY;
}

// Right is adjusted in place from the caller's value, while Left and Top are set. For example,
// Right 100 with an etched style and a left border gives Left 2, Top 3 and Right 98. A box style
// with a right border gives Left 2, Top 2 and Right 99.
void TwwEditFrame::GetEditMargins(int& Left, int& Top, int& Right) const
{
    if (IsSinglePixelStyle(FFocusStyle)) {
        Left = 2;
        Top = 2;
        if (FFocusBorders.Contains(efRightBorder) && FFocusStyle == efsFrameBox)
            Right -= 1;
        return;
    }
    Top = 3;
    if (!FFocusBorders.Contains(efLeftBorder))
        Left = 1;
    else if (FFocusStyle == efsFrameSunken || FFocusStyle == efsFrameBump)
        Left = 3;
    else
        Left = 2;
    Right -= 2;
}

void TwwEditFrame::AdjustControlHeight()
{
    if (FControl == nullptr)
        return;
    TCanvas Measure;
    TTextMetric Control{};
    Measure.SetFont(FControl->Font());
    Measure.GetTextMetrics(Control);
    // The controls are always of the new style: the border allowance depends on the border.
    const int Border = GetSystemMetrics(SM_CYBORDER);
    // For example, a font with tmHeight 13, SM_CYBORDER 1, a border style set and Ctl3D gives 13 +
    // 8 = 21, plus AutoSizeHeightAdjust when the frame is enabled. Without a border style the
    // allowance stays 6.
    int Part = 6;
    if (wwcommon::HasBorderStyleSet(FControl))
        Part = Border * (FControl->Ctl3D() ? 8 : 6);
    if (FEnabled)
        Part += FAutoSizeHeightAdjust;
    FControl->SetHeight(Control.tmHeight + Part);
}

void TwwEditFrame::RecreateForTransparency()
{
    // Nothing is recreated at design time, for an opaque frame, or before the control has a
    // handle.
    if (!FTransparent || !IsEditFrameInEffect() || wwcommon::IsInDesigner(FControl) ||
        !FControl->HandleAllocated())
        return;
    // The window is recreated only when its parent has WS_CLIPCHILDREN.
    if (HasWindowStyle(FControl->Parent(), GWL_STYLE, WS_CLIPCHILDREN))
        FControl->Perform(CM_RECREATEWND, 0, 0);
}

void TwwEditFrame::InvalidateFrame()
{
    if (FControl == nullptr)
        return;
    TWinControl* Parent = FControl->Parent();
    // A transparent frame invalidates the parent's area under the control without erasing it, so
    // the parent paints what shows through. Otherwise only the control itself is invalidated.
    if (FEnabled && FTransparent && Parent != nullptr && Parent->HandleAllocated()) {
        const TRect Bounds = FControl->BoundsRect();
        InvalidateRect(Parent->Handle(), &Bounds, false);
        return;
    }
    FControl->Invalidate();
}

void TwwEditFrame::PaintTransparentBackground(bool WholeClient, bool TextArea, bool Erase)
{
    if (FControl == nullptr || FControl->Parent() == nullptr || !FControl->HandleAllocated())
        return;
    TWinControl* Parent = FControl->Parent();
    TRect Bounds = FControl->BoundsRect();
    TRect Format = FControl->ClientRect();
    // Unless the whole client is painted, the area is taken from the edit's formatting rectangle
    // (EM_GETRECT). Bounds, in the parent's coordinates, shrinks by 2 on each side and widens 2 to
    // the left when there is no left border.
    if (!WholeClient) {
        FControl->Perform(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Format));
        InflateRect(Bounds, -2, -2);
        if (!FNonFocusBorders.Contains(efLeftBorder))
            Bounds.Left -= 2;
        if (!TextArea) {
            Bounds.Bottom += 2;
        } else if (!wwcommon::HasBorderStyleSet(FControl)) {
            // When more than 8 pixels lie right of the text, a control with ButtonEffects is taken
            // to have a button, and the area then ends 3 pixels past the text instead of 1.
            const bool WithButton = IsPublishedProp(FControl, "ButtonEffects") &&
                                    Bounds.Right - (Bounds.Left + Format.Right) > 8;
            Bounds.Right = Bounds.Left + Format.Right + (WithButton ? 3 : 1);
        }
    }
    if (ParentHasTransparentStyle(FControl)) {
        InvalidateTransparentControl(FControl, Erase);
        return;
    }
    // When another control covers the control's top-left corner, the parent's rectangle is
    // invalidated, not painted directly.
    TControl* AtCorner = Parent->ControlAtPos(TPoint{FControl->Left(), FControl->Top()}, true);
    if (AtCorner != nullptr && AtCorner != FControl) {
        InvalidateRect(Parent->Handle(), &Bounds, FTransparentClearsBackground);
        return;
    }
    HDC DC = GetDC(FControl->Handle());
    if (DC == nullptr)
        return;
    // Otherwise the parent's color is painted straight onto the control's own DC, in client
    // coordinates.
    DC->Brush()->SetStyle(bsSolid);
    DC->Brush()->SetColor(Parent->Color());
    if (WholeClient) {
        DC->FillRect(FControl->ClientRect());
    } else {
        TRect Fill = Format;
        InflateRect(Fill, 1, 1);
        if (!FNonFocusBorders.Contains(efLeftBorder))
            Fill.Left = std::max(Fill.Left, 0);
        // The fill grows 2 pixels downward only when the client area reaches more than 3 pixels
        // below the text.
        if (FControl->ClientRect().Bottom > Format.Bottom + 3)
            Fill.Bottom += 2;
        DC->FillRect(Fill);
    }
    ReleaseDC(FControl->Handle(), DC);
}

int TwwEditFrame::DrawWindowFrame(bool Focused, bool SkipClear, TCanvas* DC)
{
    // Returns 1 when nothing is drawn (frame not in effect or no DC) and 0 after drawing.
    if (!IsEditFrameInEffect())
        return 1;
    // A DC taken here is released here. A DC supplied by the caller is left to the caller.
    const bool OwnDC = DC == nullptr;
    if (OwnDC) {
        DC = GetWindowDC(FControl->Handle());
        if (DC == nullptr)
            return 1;
    }
    // The two one-pixel rings in the control's color clear the old border before the edges are
    // drawn. They are skipped for check boxes and radio buttons, and for transparent frames unless
    // focused and not SkipClear.
    if (!wwcommon::InheritsFromClassName(FControl, "TwwCheckBox") &&
        !wwcommon::InheritsFromClassName(FControl, "TwwRadioButton") &&
        (!FTransparent || (Focused && !SkipClear))) {
        DC->Brush()->SetStyle(bsSolid);
        DC->Brush()->SetColor(FControl->Color());
        TRect Ring{0, 0, FControl->Width(), FControl->Height()};
        DC->FrameRect(Ring);
        InflateRect(Ring, -1, -1);
        DC->FrameRect(Ring);
    }
    DrawFrameEdgesOnDC(FControl, this, DC, Focused);
    if (OwnDC)
        ReleaseDC(FControl->Handle(), DC);
    return 0;
}

// For example, focused with borders {left, bottom} in efsFrameSingle gives BDR_SUNKENOUTER with
// BF_LEFT|BF_BOTTOM|BF_MONO. efsFrameBox gives EDGE_SUNKEN with BF_MONO.
TwwFrameEdge FrameEdgeFor(const TwwEditFrame* Frame, bool Focused)
{
    const TwwEditFrameEnabledSet Borders =
        Focused ? Frame->FocusBorders() : Frame->NonFocusBorders();
    unsigned Flags = 0;
    if (Borders.Contains(efLeftBorder))
        Flags |= BF_LEFT;
    if (Borders.Contains(efTopBorder))
        Flags |= BF_TOP;
    if (Borders.Contains(efRightBorder))
        Flags |= BF_RIGHT;
    if (Borders.Contains(efBottomBorder))
        Flags |= BF_BOTTOM;
    unsigned Edge = EDGE_SUNKEN;
    switch (Focused ? Frame->FocusStyle() : Frame->NonFocusStyle()) {
    case efsFrameBox:
        Flags |= BF_MONO;
        break;
    case efsFrameSunken:
        break;
    case efsFrameRaised:
        Edge = EDGE_RAISED;
        break;
    case efsFrameEtched:
        Edge = EDGE_ETCHED;
        break;
    case efsFrameBump:
        Edge = EDGE_BUMP;
        break;
    case efsFrameSingle:
        Edge = BDR_SUNKENOUTER;
        Flags |= BF_MONO;
        break;
    }
    return TwwFrameEdge{Edge, Flags};
}

namespace {

void DrawEdgesIn(TRect R, const TwwEditFrame* Frame, TCanvas* Canvas, bool Focused)
{
    const TwwFrameEdge Edge = FrameEdgeFor(Frame, Focused);
    const TwwEditFrameEnabledSet Borders =
        Focused ? Frame->FocusBorders() : Frame->NonFocusBorders();
    // Without a right side a transparent frame leaves the button room.
    if (!Borders.Contains(efRightBorder) && Frame->Transparent())
        R.Right -= 2;
    Canvas->DrawEdge(R, Edge.Edge, Edge.Flags);
}

} // namespace

void DrawFrameEdges(TWinControl* Control, const TwwEditFrame* Frame, TCanvas* Canvas, bool Focused)
{
    // Draws in client coordinates and does not check for an empty border set.
    DrawEdgesIn(Control->ClientRect(), Frame, Canvas, Focused);
}

void DrawFrameEdgesOnDC(TWinControl* Control, const TwwEditFrame* Frame, TCanvas* DC, bool Focused)
{
    // An empty border set draws nothing. The rectangle starts at 0,0 and covers the whole window,
    // as a window DC expects.
    if ((Focused ? Frame->FocusBorders() : Frame->NonFocusBorders()).Empty())
        return;
    DrawEdgesIn(TRect{0, 0, Control->Width(), Control->Height()}, Frame, DC, Focused);
}
