// dataaware/grid/wwcheckboxpaint.cpp: how the check box paints: background (the grid's cell
// colours when it stands in one), the button or the state's image, the caption and the focus.
#include "dataaware/grid/wwcheckbox.h"
#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/stdctrls/buttonwindow.h"
#include "platform/ui/input.h"

#include <algorithm>

// Layers are painted in order: background, then the button or the state's image, then the caption,
// then a frame marking the grid's current cell, each drawn over the one before. Painting is
// skipped entirely when the box is transparent, so whatever lies behind it shows through. The
// owner-draw transparency holds only while the box is unfocused; AlwaysTransparent holds even when
// it is focused.
void TwwCustomCheckBox::PaintBackground()
{
    const bool Transparent = (FOwnerDraw.TransparentInEffect() && !Focused()) || FAlwaysTransparent;
    if (Transparent || !ShouldFillBackground())
        return;
    TCanvas* C = DrawingCanvas();
    TColor Fill = Color();
    // The frame's NonFocusColor replaces Color only while unfocused; clNone means no such colour
    // is set, and Color is kept.
    if (!Focused() && Frame()->NonFocusColor() != clNone)
        Fill = Frame()->NonFocusColor();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Fill);
    // This applies only inside a grid, and not when the box is painted as an image for another
    // cell. DoCalcCellColors runs after the highlight colours are set, so the grid's colour hook
    // gets the last word on font and brush.
    if (TwwCustomDBGrid* Grid = HostGrid(); Grid != nullptr && !PaintedAsCopy()) {
        // Over the current cell the grid's highlight and its colour hook decide.
        const bool Highlight = Grid->Focused() || Focused();
        if (Highlight) {
            const TColor Active = Grid->PaintOptions()->ActiveRecordColor();
            C->Brush()->SetColor(Active == clNone ? clHighlight : Active);
            C->Font()->SetColor(clHighlightText);
        }
        Grid->DoCalcCellColors(GetField(), TGridDrawState{gdSelected}, Highlight, C->Font(),
                               C->Brush());
    }
    // The whole client area is filled, not just the area behind the button or the text.
    C->FillRect(ClientRect());
}

void TwwCustomCheckBox::PaintButton(const TRect& Box)
{
    TCanvas* C = DrawingCanvas();
    const TCheckBoxState Shown = GetFieldState();
    TCustomImageList* List = GetImages();
    // The image index follows the state: not ticked 0, ticked 1, grayed 2.
    const int Index = Shown == cbChecked ? 1 : Shown == cbGrayed ? 2 : 0;
    // Images replace the drawn box only when the list holds at least one image; an empty list
    // falls through to the frame control.
    if (List != nullptr && List->Count() > 0) {
        if (ExtraButtonIndent() > 0) {
            // The expand button's white box with a black frame.
            TRect Frame = Box;
            C->Brush()->SetStyle(bsSolid);
            C->Brush()->SetColor(clWhite);
            C->FillRect(Frame);
            C->Brush()->SetColor(clBlack);
            C->FrameRect(Frame);
        }
        if (FShowAsButton) {
            TRect Push = Box;
            // Inflating by 2 grows each side: a 13x13 box gets a 17x17 push frame around it.
            InflateRect(Push, 2, 2);
            C->DrawFrameControl(Push, DFC_BUTTON, DFCS_BUTTONPUSH);
        }
        // A list shorter than the index draws no image: with two images, the grayed state (index
        // 2) shows only the frames.
        if (Index < List->Count())
            List->Draw(C, Box.Left, Box.Top, Index);
        return;
    }
    // Grayed is drawn as a checked three-state button, and not ticked as an unchecked one.
    unsigned Style = Shown == cbChecked  ? DFCS_BUTTONCHECK | DFCS_CHECKED
                     : Shown == cbGrayed ? DFCS_BUTTON3STATE | DFCS_CHECKED
                                         : DFCS_BUTTON3STATE;
    const bool Copy = ControlState().Contains(csPaintCopy);
    // The pushed look is shown only in live painting of the focused box. It needs either the mouse
    // held down on the button, or a space press that is still down (GetKeyState reports a held key
    // as negative).
    if (!Copy && Focused() && ((FSpacePressed && GetKeyState(VK_SPACE) < 0) || FMouseDown))
        Style |= DFCS_PUSHED;
    if (!Enabled())
        Style |= DFCS_INACTIVE;
    C->DrawFrameControl(Box, DFC_BUTTON, Style);
}

TRect TwwCustomCheckBox::GetTextRect()
{
    const TRect Box = GetButtonRect();
    int Left = Indents()->TextX();
    // A focus border on the left keeps the text at least 3 pixels in.
    if (Frame()->Enabled() && Frame()->FocusBorders().Contains(efLeftBorder))
        Left = std::max(Left, 3);
    TRect R{Left, 0, ClientWidth(), ClientHeight()};
    switch (ButtonPlacement()) {
    case wwcheckbox::bpLeft:
        // With the button on the left, the text starts 4 pixels past its right edge plus TextX: a
        // box ending at 15 with TextX 2 gives Left 21.
        R.Left = Box.Right + 4 + Indents()->TextX();
        break;
    case wwcheckbox::bpRight:
        // With the button on the right, the text ends 4 pixels before it. Centred, the text keeps
        // the full width.
        R.Right = Box.Left - 4;
        break;
    case wwcheckbox::bpCentre:
        break;
    }
    TCanvas* C = DrawingCanvas();
    // "Wg" measures a height that covers both ascenders and descenders.
    const int TextHeight = C->TextHeight("Wg");
    if (FCenterTextVertically)
        R.Top = (ClientHeight() - TextHeight) / 2;
    else
        R.Top = Indents()->TextY() + 1;
    TwwCustomDBGrid* Grid = HostGrid();
    if (Grid != nullptr && Grid->Options().Contains(dgRowLines))
        ++R.Top;
    // The text's bottom never passes the client area.
    R.Bottom = std::min(ClientHeight(), R.Top + TextHeight);
    return R;
}

void TwwCustomCheckBox::PaintText(const TRect& Text)
{
    TCanvas* C = DrawingCanvas();
    const std::string Shown = GetCaptionText();
    TRect R = Text;
    C->Brush()->SetStyle(bsClear);
    // The caption is drawn enabled only when both the box and its parent are enabled.
    const bool ShownEnabled = Enabled() && (Parent() == nullptr || Parent()->Enabled());
    DrawButtonText(C, Shown, R, DT_SINGLELINE | ExtraTextFormat(), ShownEnabled);
    // The focus rectangle is drawn only in live painting, with the box focused, the option on and
    // a caption to surround.
    if (Focused() && FShowFocusRect && !ControlState().Contains(csPaintCopy) && !Shown.empty()) {
        const int W = C->TextWidth(Shown);
        // The rectangle hugs the text's measured width, clipped to the text rect, one pixel out on
        // each side: Left 20, width 30, Right 100 gives 19 to 51.
        TRect Focus{Text.Left - 1, Text.Top - 1, std::min(Text.Right, Text.Left + W) + 1,
                    Text.Bottom + 1};
        C->Brush()->SetStyle(bsSolid);
        C->DrawFocusRect(Focus);
    }
}

void TwwCustomCheckBox::Paint()
{
    TCanvas* C = DrawingCanvas();
    C->SetFont(Font());
    PaintBackground();
    if (!IsButtonHidden())
        PaintButton(GetButtonRect());
    if (FShowText)
        PaintText(GetTextRect());
    TwwCustomDBGrid* Grid = HostGrid();
    // The grid has the focus but its box does not, so a highlight-coloured frame marks the current
    // cell.
    if (Grid != nullptr && !PaintedAsCopy() && Grid->Focused() && !Focused()) {
        C->Brush()->SetColor(clHighlight);
        C->FrameRect(ClientRect());
    }
}
