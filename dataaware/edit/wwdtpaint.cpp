// dataaware/edit/wwdtpaint.cpp: the picker painted while it has no focus, inside a focused
// data-aware grid, or as a copy: background, the value's text by alignment and frame offsets,
// the grid's highlight, the frame's edges. A focused picker is painted by its edit.
#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwframedraw.h"
#include "dataaware/edit/wwcalccellcolors.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "platform/db/field.h"
#include "platform/forms/controlcanvas.h"
#include "platform/ui/windowdc.h"

namespace {

bool InWwDataGrid(const TControl* Control)
{
    return Control->Parent() != nullptr &&
           wwcommon::InheritsFromClassName(Control->Parent(), "TwwCustomDBGrid");
}

// A colour counts as set unless it is clNone or the one other excluded value; the frame's
// non-focus colours override the defaults only when set.
bool ColourSet(TColor Colour)
{
    return Colour != clNone && Colour != 0x1FFFFFFF;
}

} // namespace

// The picker draws itself when its edit binding lacks the focus, when it sits in a focused
// TwwCustomDBGrid while bound to a field, or when painted as a copy; otherwise WMPaint leaves
// painting to the inherited handler.
bool TwwDBCustomDateTimePicker::PaintsItself() const
{
    const bool Copy = wwcommon::IsPaintCopyState(ControlState());
    const bool FocusedGrid = InWwDataGrid(this) && BoundField() != nullptr && Parent()->Focused();
    return !FBinding->Focused() || FocusedGrid || Copy;
}

void TwwDBCustomDateTimePicker::PaintFrame(TCanvas* ACanvas)
{
    DrawFrameEdges(this, FFrame.get(), ACanvas, Focused());
}

void TwwDBCustomDateTimePicker::WMPaint(TMessage& Message)
{
    // The button host is brought in line before the PaintsItself test, so both paint paths get it:
    // always hidden for a time-only picker, otherwise shown exactly when FShowButton is.
    if (FBtnParent->Visible())
        FBtnParent->Invalidate();
    if (IsTimeOnly())
        FBtnParent->SetVisible(false);
    else if (FBtnParent->Visible() != FShowButton)
        FBtnParent->SetVisible(FShowButton);
    if (!PaintsItself()) {
        Inherited(Message);
        return;
    }
    // Created on the first paint that needs it and kept for later ones.
    if (FCanvas == nullptr) {
        FCanvas = std::make_unique<TControlCanvas>();
        FCanvas->SetControl(this);
    }
    const bool Copy = wwcommon::IsPaintCopyState(ControlState());
    // A nonzero WParam carries a DC from the caller and is painted directly; otherwise BeginPaint
    // and EndPaint bracket the paint, and the inner block ends the canvas scope before EndPaint
    // runs.
    if (Message.WParam != 0) {
        TControlCanvas::TPaintScope Scope(FCanvas.get(), reinterpret_cast<HDC>(Message.WParam));
        PaintUnfocused(FCanvas.get(), Copy);
    } else {
        TPaintStruct PS;
        const HDC DC = BeginPaint(Handle(), PS);
        {
            TControlCanvas::TPaintScope Scope(FCanvas.get(), DC);
            PaintUnfocused(FCanvas.get(), Copy);
        }
        EndPaint(Handle(), PS);
    }
    Message.Result = 0;
}

void TwwDBCustomDateTimePicker::PaintUnfocused(TCanvas* ACanvas, bool PaintCopy)
{
    const bool InGrid = wwcommon::ParentIsGrid(this);
    const bool FrameOn = FFrame->IsEditFrameInEffect();
    TField* F = BoundField();
    TRect R = ClientRect();
    ACanvas->Font()->Assign(Font());
    // Foreground order: font colour, then grey when disabled (unless the background is already
    // clGrayText), or the parent's font colour in a grid; the highlight and then the unfocused
    // frame font colours can replace it.
    TColor Fore = Font()->Color();
    if (!Enabled() && Color() != clGrayText)
        Fore = clGrayText;
    else if (InGrid && Parent() != nullptr)
        Fore = Parent()->Font()->Color();
    TColor Back = Color();
    if (FFrame->Enabled() && !FBinding->Focused() && ColourSet(FFrame->NonFocusColor()))
        Back = FFrame->NonFocusColor();
    // With no fill the background stays as it was: a transparent frame in effect, or a copy
    // painted inside a grid.
    const bool NoFill = (FFrame->Transparent() && FrameOn) || (PaintCopy && InGrid);
    const bool Highlight = InWwDataGrid(this) && F != nullptr && !PaintCopy && Parent()->Focused();
    if (Highlight) {
        Back = clHighlight;
        Fore = clHighlightText;
    }
    if (!FBinding->Focused()) {
        if (FFrame->Transparent() && FrameOn && ColourSet(FFrame->NonFocusTransparentFontColor()))
            Fore = FFrame->NonFocusTransparentFontColor();
        else if (FFrame->Enabled() && ColourSet(FFrame->NonFocusFontColor()))
            Fore = FFrame->NonFocusFontColor();
    }
    ACanvas->Font()->SetColor(Fore);
    ACanvas->Brush()->SetColor(Back);
    if (Highlight)
        // the grid may colour its current cell otherwise
        CallGridCalcCellColors(Parent(), F, true, ACanvas->Font(), ACanvas->Brush());
    if (!NoFill)
        ACanvas->FillRect(R);

    // A copy of a bound picker shows the field's text; without a field, or once modified, the
    // picker's own value; a non-null field whose value reads 0 and holds no stored value shows the
    // formatted zero.
    std::string Shown;
    if (PaintCopy && F != nullptr)
        Shown = FBinding->FieldText();
    else if (F == nullptr || Modified())
        Shown = DisplayText(FDateTime);
    else if (!F->IsNull() && FDateTime == 0 && !FBinding->HoldsStoredValue())
        Shown = FormatValue(0);
    else
        Shown = FBinding->FieldText();

    // V is both the vertical offset and the left margin. Right-justified text ends V pixels before
    // the button host (or the right edge), less the frame's offset: right edge 100, width 60, V 1,
    // no button or frame gives H = 39. Centred text ignores the button: edges 0 and 100, width 60,
    // button 20 gives H = 10.
    const int V = InWwDataGrid(this) && GridIndentsText(this) ? 2 : 1;
    int H = InGrid ? 2 : V;
    const int TextWidth = ACanvas->TextWidth(Shown);
    if (FBinding->Alignment() == taRightJustify)
        H = (FShowButton ? ButtonHostLeft() : R.Right) - TextWidth - V -
            (FrameOn ? FFrame->NonFocusTextOffsetX() : 0);
    else if (FBinding->Alignment() == taCenter)
        H = (R.Left + R.Right - TextWidth - (FShowButton ? ButtonHostWidth() : 0)) / 2;
    // A copy is shifted one pixel left, except inside a grid that is not an inspector.
    if (PaintCopy && !(InGrid && !wwcommon::ParentIsInspector(this)))
        --H;
    TRect TextRect = R;
    InflateRect(TextRect, -1, -1);
    int Options = 0;
    if ((PaintCopy && InGrid) || (!FBinding->Focused() && FFrame->Transparent() && FrameOn))
        Options |= dctNoFill;
    DrawControlText(ACanvas, TextRect, H - 1, V - 1, Shown, 0, Options);
    if (Highlight) {
        TRect Focus = R;
        // With a border the focus rectangle sits one pixel inside it.
        if (BorderStyle() != bsNone)
            InflateRect(Focus, -1, -1);
        DrawHighlightFocusRect(ACanvas, Focus);
    }
    if (FrameOn)
        PaintFrame(ACanvas);
}

void TwwDBCustomDateTimePicker::WMEraseBkgnd(TMessage& Message)
{
    const bool Copy = wwcommon::IsPaintCopyState(ControlState());
    // Returning 1 reports the background as erased, so nothing is wiped under a copy in an
    // inspector or under an unfocused transparent frame.
    if ((Copy && wwcommon::ParentIsInspector(this)) ||
        (!FBinding->Focused() && FFrame->Transparent() && FFrame->IsEditFrameInEffect())) {
        Message.Result = 1;
        return;
    }
    Inherited(Message);
}

void TwwDBCustomDateTimePicker::CMTextChanged(TMessage& Message)
{
    // the new text is drawn without a background: the old one must go first
    if (!FBinding->Focused() && FFrame->Transparent() && FFrame->IsEditFrameInEffect() &&
        HandleAllocated())
        FFrame->PaintTransparentBackground(true, true, true);
    Inherited(Message);
}
