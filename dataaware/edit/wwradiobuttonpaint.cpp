// dataaware/edit/wwradiobuttonpaint.cpp: how the radio button paints: background, mark, glyph,
// focus rectangle and text, each at the place its geometry gives.
#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/edit/wwradiobutton.h"
#include "dataaware/edit/wwradiogeometry.h"
#include "platform/stdctrls/buttonwindow.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

#include <algorithm>

namespace {

unsigned WrapFlags(bool WordWrap)
{
    // DT_EDITCONTROL with DT_WORDBREAK wraps text the way a multiline edit does. Without wrapping,
    // no extra flags are added.
    return WordWrap ? DT_EDITCONTROL | DT_WORDBREAK : 0u;
}

// A right-to-left button draws its mark and text mirrored across its client width.
TRect Mirrored(const TRect& R, int ClientWidth)
{
    // For example, with a client width of 100, a mark spanning 2..15 becomes 85..98.
    return TRect{ClientWidth - R.Right, R.Top, ClientWidth - R.Left, R.Bottom};
}

} // namespace

void TwwCustomRadioButton::GetRadioRect(TRect& R)
{
    wwradiogeometry::TMarkPlace Place;
    // The mark takes the image size only when the list holds images. Otherwise TMarkPlace's own
    // size is used.
    if (Images() != nullptr && Images()->Count() > 0) {
        Place.MarkWidth = Images()->Width();
        Place.MarkHeight = Images()->Height();
    }
    Place.ButtonX = Indents()->ButtonX();
    Place.ButtonY = Indents()->ButtonY();
    // The left frame border counts only when the frame is enabled and draws a left border while
    // focused.
    Place.LeftFrameBorder = Frame()->Enabled() && Frame()->FocusBorders().Contains(efLeftBorder);
    Place.RightJustify = Alignment() == taRightJustify;
    Place.ClientWidth = ClientWidth();
    Place.Height = Height();
    R = wwradiogeometry::MarkRect(Place);
}

TRect TwwCustomRadioButton::TextCalcRect(TRect R)
{
    TCanvas Measure;
    Measure.SetFont(Font());
    // An empty caption is measured as "0", so the text rectangle still has one line's height.
    Measure.DrawText(Caption().empty() ? std::string("0") : Caption(), R,
                     DT_CALCRECT | WrapFlags(FWordWrap));
    return R;
}

void TwwCustomRadioButton::GetTextRect(TRect& R)
{
    TRect Mark;
    GetRadioRect(Mark);
    const int GlyphWidth = GlyphImages() != nullptr ? GlyphImages()->Width() : 0;
    // The text rectangle is computed twice. The first pass uses a text height of 0 to get the area
    // to measure in. The second uses the height that DT_CALCRECT reported for the caption.
    const TRect Wide = wwradiogeometry::TextRect(Mark, Indents()->TextX(), Indents()->TextY(),
                                                 Alignment() == taRightJustify, Width(),
                                                 ClientHeight(), 0, GlyphWidth);
    const TRect Calc = TextCalcRect(Wide);
    R = wwradiogeometry::TextRect(Mark, Indents()->TextX(), Indents()->TextY(),
                                  Alignment() == taRightJustify, Width(), ClientHeight(),
                                  Calc.Height(), GlyphWidth);
}

void TwwCustomRadioButton::GetGlyphRect(TRect& R)
{
    TRect Text;
    GetTextRect(Text);
    const int W = GlyphImages() != nullptr ? GlyphImages()->Width() : 0;
    const int H = GlyphImages() != nullptr ? GlyphImages()->Height() : 0;
    R = wwradiogeometry::GlyphRect(Text, W, H, ClientHeight());
}

bool TwwCustomRadioButton::Pushed(const TRect& Mark)
{
    // An unfocused button, or a copy painted for a grid cell, never shows as pushed.
    if (!Focused() || ControlState().Contains(csPaintCopy))
        return false;
    // A negative GetKeyState means the key is down, so space still held after CNKeyDown saw it
    // shows the button pushed.
    if (FSpacePressed && GetKeyState(VK_SPACE) < 0)
        return true;
    if (GetKeyState(VK_LBUTTON) >= 0 || !HandleAllocated())
        return false;
    const TPoint At = GetCursorPos();
    // With the left button down, in a grid the cursor must be within 3 pixels of the mark.
    // Elsewhere the cursor must be over this window.
    if (SitsInGrid()) {
        TRect Near = Mark;
        InflateRect(Near, 3, 3);
        return PtInRect(Near, ScreenToClient(At));
    }
    return WindowFromPoint(At) == Handle();
}

void TwwCustomRadioButton::PaintBackground()
{
    const bool Transparent = TransparentInEffect() && (!Focused() || FAlwaysTransparent);
    // Nothing is filled when the parent should show through, or for a paint copy.
    if (Transparent || ControlState().Contains(csPaintCopy))
        return;
    TColor Fill = Color();
    // An override colour comes first. The frame's non-focus colour applies only when the frame is
    // not transparent and the button is unfocused.
    if (BackgroundColorOverride() != clNone)
        Fill = BackgroundColorOverride();
    else if (!TransparentInEffect() && !Focused() && Frame()->NonFocusColor() != clNone)
        Fill = Frame()->NonFocusColor();
    TCanvas* C = GetCanvas();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Fill);
    C->FillRect(ClientRect());
}

void TwwCustomRadioButton::PaintMark(const TRect& Mark)
{
    TCanvas* C = GetCanvas();
    const bool Checked = IsCheckedForPaint();
    TCustomImageList* List = Images();
    // Showing checked needs two images and unchecked needs one. With fewer images the system-drawn
    // mark is used.
    if (List != nullptr && List->Count() >= (Checked ? 2 : 1)) {
        List->Draw(C, Mark.Left, Mark.Top, Checked ? 1 : 0);
        return;
    }
    unsigned State = DFCS_BUTTONRADIO;
    if (Checked)
        State |= DFCS_CHECKED;
    if (Pushed(Mark))
        State |= DFCS_PUSHED;
    if (!Enabled())
        State |= DFCS_INACTIVE;
    C->DrawFrameControl(Mark, DFC_BUTTON, State);
}

TColor TwwCustomRadioButton::TextColor()
{
    TColor Result = Font()->Color();
    const bool Copy = ControlState().Contains(csPaintCopy);
    // Each later step overrides the earlier ones: the highlight colour for a focused grid, then an
    // override colour, then the frame's non-focus colours.
    if (SitsInGrid() && Parent()->Parent()->Focused() && !Copy)
        Result = clHighlightText;
    if (TextColorOverride() != clNone)
        Result = TextColorOverride();
    if (!Focused() && TransparentInEffect()) {
        if (Frame()->NonFocusTransparentFontColor() != clNone)
            Result = Frame()->NonFocusTransparentFontColor();
    } else if (!Focused() && Frame()->Enabled() && Frame()->NonFocusFontColor() != clNone) {
        Result = Frame()->NonFocusFontColor();
    }
    return Result;
}

void TwwCustomRadioButton::PaintText(const TRect& Text)
{
    TCanvas* C = GetCanvas();
    const bool WithText = !Caption().empty() && ShowText();
    const bool Copy = ControlState().Contains(csPaintCopy);
    if (Focused() && !Copy && FShowFocusRect && (WithText || GlyphImages() != nullptr)) {
        TRect Focus;
        if (WithText) {
            const TRect Calc = TextCalcRect(Text);
            // The focus rectangle sits 2 pixels outside the text, and its right edge stops 2
            // pixels past the measured width. For example, with Text spanning 20..120 and a
            // measured width of 40, the right edge is min(122, 62) = 62.
            Focus = TRect{Text.Left - 2, Text.Top - 2,
                          std::min(Text.Right + 2, Text.Left + Calc.Width() + 2), Text.Bottom + 2};
        } else {
            GetGlyphRect(Focus);
        }
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Color());
        C->FrameRect(Focus);
        // The outline is first framed in the background colour, then DrawFocusRect draws the
        // dotted focus outline over it.
        C->DrawFocusRect(Focus);
    }
    if (!WithText)
        return;
    TRect R = Text;
    R.Bottom += 2;
    C->Brush()->SetStyle(bsClear);
    C->Font()->SetColor(TextColor());
    // The text is drawn disabled when either the button or its parent is disabled.
    const bool ShownEnabled = Enabled() && (Parent() == nullptr || Parent()->Enabled());
    DrawButtonText(C, Caption(), R, WrapFlags(FWordWrap), ShownEnabled);
}

void TwwCustomRadioButton::PaintButton()
{
    TCanvas* C = GetCanvas();
    PaintBackground();
    const bool RightToLeft = BiDiMode() == bdRightToLeft;
    TRect Mark;
    GetRadioRect(Mark);
    // Both the mark and the text are mirrored, but the glyph rectangle is used as computed.
    if (RightToLeft)
        Mark = Mirrored(Mark, ClientWidth());
    PaintMark(Mark);
    // The glyph is drawn only when GlyphIndex is below the list's image count.
    if (GlyphImages() != nullptr && GlyphIndex() < GlyphImages()->Count()) {
        TRect Glyph;
        GetGlyphRect(Glyph);
        GlyphImages()->Draw(C, Glyph.Left, Glyph.Top, GlyphIndex());
    }
    C->SetFont(Font());
    TRect Text;
    GetTextRect(Text);
    if (RightToLeft)
        Text = Mirrored(Text, ClientWidth());
    PaintText(Text);
}
