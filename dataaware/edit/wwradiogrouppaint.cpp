// dataaware/edit/wwradiogrouppaint.cpp: how the radio group paints: its non-focus colour, its
// border drawn around the caption's gap, or its frame when the border is off.
#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/edit/wwparentbackground.h"
#include "dataaware/edit/wwradiogroup.h"
#include "platform/stdctrls/buttonwindow.h"
#include "platform/ui/messages.h"

#include <vector>

namespace {

// Round the rectangle from the gap's left end to its right end, leaving the gap open.
std::vector<TPoint> BorderPoints(const TRect& R, int GapLeft, int GapRight)
{
    // Six points: from the gap's left end to the top-left corner, down, across the bottom, up the
    // right side and back to the gap's right end, so the line never crosses the caption.
    return {{GapLeft, R.Top},       {R.Left, R.Top},
            {R.Left, R.Bottom - 1}, {R.Right - 1, R.Bottom - 1},
            {R.Right - 1, R.Top},   {GapRight, R.Top}};
}

} // namespace

void TwwCustomRadioGroup::WMPaint(TMessage& Message)
{
    // A copy painted in a grid keeps the device context's text colour for the buttons.
    if (ControlState().Contains(csPaintCopy) && Message.WParam != 0)
        FGridTextColor = reinterpret_cast<TCanvas*>(Message.WParam)->Font()->Color();
    Inherited(Message);
}

void TwwCustomRadioGroup::WMEraseBkgnd(TMessage& Message)
{
    // Erasing is skipped when Paint fills the client with the non-focus colour itself, or when the
    // group is painted elsewhere.
    if ((FFrame->Enabled() && FFrame->NonFocusColor() != clNone && !FFocused) ||
        wwcommon::IsPaintedElsewhere(this)) {
        Message.Result = 1;
        return;
    }
    if (IsTransparent()) {
        // A transparent group erases by painting its parent's image beneath it.
        PaintParentUnder(this, reinterpret_cast<HDC>(Message.WParam));
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}

void TwwCustomRadioGroup::PaintBorder()
{
    TCanvas* C = Canvas();
    C->SetFont(Font());
    // H is the caption's height, or 2 when there is no caption.
    const int H = FShowGroupCaption ? C->TextHeight("0") : 2;
    // The box's top runs through the caption's middle: an H of 16 puts it at 7.
    const TRect Box{0, H / 2 - 1, Width(), Height()};
    const std::string Text = Caption();
    TRect Label{0, 0, 0, 0};
    if (FShowGroupCaption) {
        Label = TRect{8, 0, Width() - 8, H};
        // DT_CALCRECT shrinks Label to the text's own extent starting at x 8, and its ends become
        // the gap.
        C->DrawText(Text, Label, DT_SINGLELINE | DT_CALCRECT);
    }
    const int GapLeft = FShowGroupCaption ? Label.Left : 0;
    const int GapRight = FShowGroupCaption ? Label.Right : 0;
    C->Pen()->SetWidth(1);
    if (Ctl3D()) {
        TRect Light = Box;
        // The etched look draws a highlight one pixel down and right, then a shadow one pixel
        // smaller over it. The gap moves with the highlight.
        OffsetRect(Light, 1, 1);
        C->Pen()->SetColor(clBtnHighlight);
        C->Polyline(BorderPoints(Light, GapLeft + 1, GapRight + 1));
        TRect Shade = Box;
        --Shade.Right;
        --Shade.Bottom;
        C->Pen()->SetColor(clBtnShadow);
        C->Polyline(BorderPoints(Shade, GapLeft, GapRight));
    } else {
        C->Pen()->SetColor(clWindowFrame);
        C->Polyline(BorderPoints(Box, GapLeft, GapRight));
    }
    if (FShowGroupCaption) {
        C->Brush()->SetStyle(bsClear);
        DrawButtonText(C, Text, Label, DT_SINGLELINE | DT_LEFT, Enabled());
    }
}

void TwwCustomRadioGroup::Paint()
{
    TCanvas* C = Canvas();
    // The non-focus colour is filled only while the group is opaque and unfocused, which are the
    // same cases in which WMEraseBkgnd skips erasing.
    if (FFrame->Enabled() && !IsTransparent() && !FFocused && FFrame->NonFocusColor() != clNone) {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(FFrame->NonFocusColor());
        C->FillRect(ClientRect());
    }
    if (ShowsBorder()) {
        // With the border on and an empty caption, neither a border nor a frame is drawn.
        if (!Caption().empty())
            PaintBorder();
    } else if (FFrame->Enabled()) {
        DrawFrameEdges(this, FFrame.get(), C, true);
    }
}
