// controls/decor/explbtnpaint.cpp: the explorer button's layout and painting: frames, picture,
// caption, the drop-down arrow, the embossed disabled picture and the see-through background.
#include "controls/decor/explbtn.h"

#include "controls/decor/explbtnunit.h"
#include "platform/gfx/imagelist.h"
#include "platform/gfx/textlayout.h"
#include "platform/ui/backbuffer.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <algorithm>

namespace {

constexpr std::uint32_t RopEmboss = 0x00E20746; // the brush where the source is white

// Any alignment other than left or right justify falls through to centred text.
unsigned AlignFlag(TAlignment A)
{
    return A == taLeftJustify ? DT_LEFT : A == taRightJustify ? DT_RIGHT : DT_CENTER;
}

} // namespace

// Paint fills this in before drawing anything. It holds the main part's size, the picture cell,
// the measured caption and the rectangle the caption is drawn into, and ArrowAt reads it to place
// the popup arrow.
struct TExplorerButton::TLayoutResult {
    int W = 0, H = 0;   // the main part
    int PW = 0, PH = 0; // the picture cell
    int TW = 0, TH = 0; // the caption's measure
    // D starts equal to TW. It is trimmed when a menu mark or word wrap needs room, so it can be
    // smaller than TW.
    int D = 0;          // the caption rectangle's width
    int PicLeft = 0, PicTop = 0;
    TRect TextRect;
    std::string Text;
};

// The ddsOffice style is excluded here because it draws its own arrow in the separate strip after
// the main part.
bool TExplorerButton::PopupMarkApplies() const
{
    return FOptions.Contains(boPopupMark) &&
           (FDropDownMenu != nullptr || FExplorerPopup != nullptr) &&
           FDropDownStyle == ddsIExplorer;
}

// Draws a one-pixel bevel around the W by H main part, with top and left in one colour and bottom
// and right in the other. Sunken swaps the colours, and a bsLowered bevel style swaps them again.
// Nothing at all is drawn unless boShowBevel is set.
void TExplorerButton::DrawFrame(TCanvas* C, int W, int H, bool Sunken) const
{
    if (!FOptions.Contains(boShowBevel))
        return;
    const bool Lowered = FBevelStyle == bsLowered;
    // For example, Sunken true with a raised style gives Swap true, so shadow goes on the top-left
    // and highlight on the bottom-right.
    const bool Swap = Sunken != Lowered;
    C->Pen()->SetColor(Swap ? clBtnShadow : clBtnHighlight);
    C->MoveTo(0, H - 1);
    C->LineTo(0, 0);
    C->LineTo(W - 1, 0);
    C->Pen()->SetColor(Swap ? clBtnHighlight : clBtnShadow);
    C->LineTo(W - 1, H - 1);
    C->LineTo(0, H - 1);
    // For ddsOffice a second frame surrounds the drop-down strip from column W to the control's
    // right edge. Its sunken state comes from the arrow press or the open popup, not from Sunken.
    if (FDropDownStyle != ddsOffice)
        return;
    const bool ArrowSunken = (FArrowPressed || FPopupOpen) != Lowered;
    C->Pen()->SetColor(ArrowSunken ? clBtnShadow : clBtnHighlight);
    C->MoveTo(W, H - 1);
    C->LineTo(W, 0);
    C->LineTo(Width() - 1, 0);
    C->Pen()->SetColor(ArrowSunken ? clBtnHighlight : clBtnShadow);
    C->LineTo(Width() - 1, H - 1);
    C->LineTo(W - 1, H - 1);
}

// Draws a downward triangle whose top row starts at (X, Y), with rows 5, 3 and 1 pixels wide in
// the font colour. The ddsIExplorer style adds a 7-pixel row just above it.
void TExplorerButton::DrawArrow(TCanvas* C, int X, int Y) const
{
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(C->Font()->Color());
    if (FDropDownStyle == ddsIExplorer)
        C->FillRect(Rect(X, Y - 1, X + 7, Y));
    C->FillRect(Rect(X + 1, Y, X + 6, Y + 1));
    C->FillRect(Rect(X + 2, Y + 1, X + 5, Y + 2));
    C->FillRect(Rect(X + 3, Y + 2, X + 4, Y + 3));
    // The brush is left clear so that later caption drawing paints only the glyphs.
    C->Brush()->SetStyle(bsClear);
}

// The top-left pixel's colour is taken as transparent. For bsCustom the whole bitmap is drawn at
// its own size; otherwise its top-left 16 by 16 cell is used, scaled to 32 by 32 for bsLarge. A
// null or empty picture draws nothing.
void TExplorerButton::DrawPicture(TCanvas* C, TBitmap* Picture, int X, int Y) const
{
    if (Picture == nullptr || Picture->Empty())
        return;
    const TRect Source = FButtonSize == bsCustom ? Rect(0, 0, Picture->Width(), Picture->Height())
                                                 : Rect(0, 0, 16, 16);
    const int Size = FButtonSize == bsLarge ? 32 : 16;
    const TRect Dest = FButtonSize == bsCustom ? Bounds(X, Y, Source.Width(), Source.Height())
                                               : Bounds(X, Y, Size, Size);
    const TColor Key = Picture->Canvas()->Pixels(0, 0);
    // When see-through, the cell is scaled into a Dest-sized bitmap and drawn through a one-image
    // list masked on Key, so the captured background shows through the key-coloured pixels.
    if (FOptions.Contains(boTransparent)) {
        TBitmap Cell;
        Cell.SetSize(Dest.Width(), Dest.Height());
        Cell.Canvas()->CopyRect(Rect(0, 0, Dest.Width(), Dest.Height()), Picture->Canvas(), Source);
        TImageList Images(Dest.Width(), Dest.Height());
        Images.AddMasked(&Cell, Key);
        Images.Draw(C, X, Y, 0, dsTransparent, itImage);
        return;
    }
    // When opaque, BrushCopy fills the key-coloured pixels with the parent's colour, or with
    // clBtnFace when there is no parent.
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Parent() != nullptr ? Parent()->Color() : clBtnFace);
    BrushCopy(C, Dest, Picture, Source, Key);
    C->Brush()->SetStyle(bsClear);
}

// The picture's shape (its pixels neither of pixel (0, 0)'s colour nor white, as the image list's
// disabled drawing takes it) drawn in the
// highlight colour one pixel right and down, then in the shadow colour in place.
void TExplorerButton::DrawEmbossed(TCanvas* C, int X, int Y) const
{
    // With no picture there is nothing to emboss; the disabled caption is still drawn by Paint.
    if (FBitmap->Empty())
        return;
    // For the fixed sizes only the top-left cell of up to 16 by 16 is read, and the min keeps a
    // smaller bitmap from being read beyond its size.
    const int SW = FButtonSize == bsCustom ? FBitmap->Width() : std::min(16, FBitmap->Width());
    const int SH = FButtonSize == bsCustom ? FBitmap->Height() : std::min(16, FBitmap->Height());
    TBitmap Mono;
    Mono.SetSize(SW, SH);
    TCanvas* Source = FBitmap->Canvas();
    // ColorToRGB turns system colours into plain RGB, so the key and the white test compare real
    // values.
    const TColor Key = ColorToRGB(Source->Pixels(0, 0));
    for (int J = 0; J < SH; ++J)
        for (int I = 0; I < SW; ++I) {
            const TColor P = ColorToRGB(Source->Pixels(I, J));
            // The mask is white where the shape is and black where the key colour or pure white
            // was.
            const bool Shape = P != Key && P != TColor(0xFFFFFF);
            Mono.Canvas()->SetPixels(I, J, Shape ? clWhite : clBlack);
        }
    // Only bsLarge stretches the mask, from SW by SH up to 32 by 32.
    const int DW = FButtonSize == bsLarge ? 32 : SW;
    const int DH = FButtonSize == bsLarge ? 32 : SH;
    C->Brush()->SetStyle(bsSolid);
    C->SetTextColor(clBlack);
    C->SetBkColor(clWhite);
    C->Brush()->SetColor(clBtnHighlight);
    // The highlight copy is laid down first, one pixel down-right, so the shadow copy drawn over
    // it in place leaves a highlight edge only on the lower-right side.
    C->StretchBlt(X + 1, Y + 1, DW, DH, Mono.Canvas(), 0, 0, SW, SH, RopEmboss);
    C->Brush()->SetColor(clBtnShadow);
    C->StretchBlt(X, Y, DW, DH, Mono.Canvas(), 0, 0, SW, SH, RopEmboss);
    C->Brush()->SetStyle(bsClear);
}

// An empty caption draws nothing. When Ellipsis() is on, text too long for R is cut with an end
// ellipsis.
void TExplorerButton::DrawCaption(TCanvas* C, const std::string& Text, TRect R, TColor Color) const
{
    if (Text.empty())
        return;
    unsigned Flags = AlignFlag(FAlignment);
    if (FOptions.Contains(boWordWrap))
        Flags |= DT_WORDBREAK;
    if (explbtn::Ellipsis())
        Flags |= DT_END_ELLIPSIS;
    C->Brush()->SetStyle(bsClear);
    C->Font()->SetColor(Color);
    C->DrawText(Text, R, Flags);
}

// A button without a window handle counts as covered. Otherwise each of four points one pixel
// inside the corners must hit the button's own window on screen. For example, a 40 by 20 button
// checks (1,1), (38,1), (38,18) and (1,18).
bool TExplorerButton::Obscured()
{
    if (!HandleAllocated())
        return true;
    const HWND Own = Handle();
    const TPoint Corners[] = {
        {1, 1}, {Width() - 2, 1}, {Width() - 2, Height() - 2}, {1, Height() - 2}};
    for (const TPoint& P : Corners)
        if (WindowFromPoint(ClientToScreen(P)) != Own)
            return true;
    return false;
}

// What lies under the button in its window's back buffer becomes its background.
void TExplorerButton::CaptureBackground()
{
    // The background bitmap is resized to the button on every capture.
    FBackground->SetSize(Width(), Height());
    // Buffer coordinates are the button's screen rect less the top-level window's. For example, a
    // top-level window at (100, 50) and a button at (130, 90) map button pixel (0, 0) to buffer
    // pixel (30, 40).
    const HWND Top = GetTopLevelWindow(Handle());
    TBackBuffer* Buffer = WindowBackBuffer(Top);
    if (Buffer != nullptr) {
        TRect Area, TopRect;
        GetWindowRect(Handle(), Area);
        GetWindowRect(Top, TopRect);
        const TRasterDevice& Raster = Buffer->Raster();
        for (int Y = 0; Y < Height(); ++Y)
            for (int X = 0; X < Width(); ++X) {
                const int BX = Area.Left - TopRect.Left + X;
                const int BY = Area.Top - TopRect.Top + Y;
                // Pixels that fall outside the buffer keep their old values. If the top-level
                // window has no back buffer, nothing is copied at all.
                if (BX >= 0 && BY >= 0 && BX < Raster.Width() && BY < Raster.Height())
                    FBackground->Canvas()->SetPixels(X, Y, Raster.Pixel(BX, BY));
            }
    }
    // A capture taken while covered is marked obscured rather than captured, so Paint tries again
    // later. The pixels just copied are still used for the current paint.
    if (Obscured())
        FBackgroundObscured = true;
    else
        FBackgroundCaptured = true;
}

// Forces a full repaint by widening the button by one pixel, running queued messages, and then
// restoring the width. Paint returns at once while FRefreshing is set. The guard's destructor
// clears the flag even if a call throws.
void TExplorerButton::NudgeRefresh()
{
    FRefreshing = true;
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } Done{FRefreshing};
    SetWidth(Width() + 1);
    if (Application != nullptr)
        Application->ProcessMessages();
    SetWidth(Width() - 1);
}

void TExplorerButton::Paint()
{
    const bool Designing = ComponentState().Contains(csDesigning);
    // Nothing is painted while a nudge is in progress, or while the button is hidden outside
    // design time.
    if (FRefreshing || (!Visible() && !Designing))
        return;
    // At design time the button is always painted opaque, so no background is captured.
    const bool SeeThrough = FOptions.Contains(boTransparent) && !Designing;
    if (SeeThrough && !FBackgroundCaptured) {
        // After an obscured capture, the first paint that finds the button uncovered draws nothing
        // and nudges instead; the paint after that captures afresh.
        if (FBackgroundObscured && !Obscured()) {
            FBackgroundObscured = false;
            NudgeRefresh();
            return;
        }
        CaptureBackground();
    }
    // Drawing goes straight to the screen only when this paint's capture was obscured. Otherwise
    // the whole picture is composed off screen and copied in one step at the end.
    const bool Direct = SeeThrough && !FBackgroundCaptured;
    TBitmap Buffer;
    TCanvas* C = Canvas();
    if (!Direct) {
        Buffer.SetSize(Width(), Height());
        C = Buffer.Canvas();
    }
    if (SeeThrough) {
        C->Draw(0, 0, FBackground.get());
    } else {
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Parent() != nullptr ? Parent()->Color() : clBtnFace);
        C->FillRect(Rect(0, 0, Width(), Height()));
    }

    TLayoutResult L;
    // For example, with ddsOffice a 60-pixel-wide button gets a 49-pixel main part, leaving the
    // last ArrowPart columns for the arrow.
    L.W = Width() - (FDropDownStyle == ddsOffice ? explbtn::ArrowPart : 0);
    L.H = Height();
    // The down pattern is tiled in 8-pixel steps and clipped at the edges. With W = 49, the last
    // column of tiles starts at 48 and is 1 pixel wide.
    if (FDown && FOptions.Contains(boShowDownPattern)) {
        TBitmap* Pattern = explbtn::DownPattern();
        for (int Y = 0; Y < L.H; Y += 8)
            for (int X = 0; X < L.W; X += 8)
                C->CopyRect(Rect(X, Y, std::min(X + 8, L.W), std::min(Y + 8, L.H)),
                            Pattern->Canvas(),
                            Rect(0, 0, std::min(8, L.W - X), std::min(8, L.H - Y)));
    }

    // Layout.
    C->Font()->Assign(Font());
    // G is the gap between picture and caption, and it stays 0 when there is no caption.
    int G = 0;
    if (!FOptions.Contains(boIconOnly) && !Caption().empty()) {
        G = 2;
        L.Text = explbtn::DrawnCaption(Caption());
        // Only the measured copy gets the trailing space; L.Text, which is what gets drawn, does
        // not.
        std::string Work = L.Text;
        if (FOptions.Contains(boWordWrap))
            Work += ' ';
        // DT_CALCRECT returns the caption's extent in R without drawing it, measured against a
        // width 4 less than the main part. TW is capped at that width.
        TRect R = Rect(0, 0, L.W - 4, 0);
        C->DrawText(Work, R,
                    AlignFlag(FAlignment) | DT_CALCRECT |
                        (FOptions.Contains(boWordWrap) ? DT_WORDBREAK : 0));
        L.TH = R.Bottom;
        L.TW = std::min(R.Right, L.W - 4);
    }
    switch (FButtonSize) {
    case bsCustom:
        L.PW = FBitmap->Width();
        L.PH = FBitmap->Height();
        break;
    case bsSmall:
        L.PW = L.PH = 16;
        break;
    case bsLarge:
        L.PW = L.PH = 32;
        break;
    }
    // With an IExplorer-style arrow, the picture cell grows by 10 pixels so the layout leaves room
    // for the arrow.
    if (((FOptions.Contains(boPopupMark) && FDropDownMenu != nullptr) ||
         FExplorerPopup != nullptr) &&
        FDropDownStyle == ddsIExplorer)
        L.PW += 10;
    int TextLeft = 0, TextTop = 0;
    const int W = L.W, H = L.H;
    // With no picture, the caption is centred vertically and placed 3 pixels from the chosen side
    // or centred. For example, W = 80 and TW = 40 centred gives TextLeft = 20. A menu mark adds 10
    // to TW for the arrow, while D stays at most W - 14.
    if (FBitmap->Empty()) {
        L.D = L.TW;
        if (FDropDownMenu != nullptr && FOptions.Contains(boPopupMark)) {
            L.D = std::min(W - 14, L.TW);
            L.TW += 10;
        }
        TextTop = (H - L.TH) / 2;
        TextLeft = FAlignment == taLeftJustify    ? 3
                   : FAlignment == taRightJustify ? W - L.TW - 3
                                                  : (W - L.TW) / 2;
    } else {
        switch (FLayout) {
        case blBitmapTop:
        case blBitmapBottom: {
            // F is the spare height, split evenly around the picture-and-caption stack. For
            // example, H = 60, TH = 13, PH = 32 and G = 2 give F = 13, so with the picture on top
            // PicTop = 6 and TextTop = 40.
            const int F = H - L.TH - L.PH - G;
            if (FLayout == blBitmapTop) {
                L.PicTop = F / 2;
                TextTop = G + L.PH + F / 2;
            } else {
                TextTop = F / 2;
                L.PicTop = G + L.TH + F / 2;
            }
            if (FAlignment == taLeftJustify) {
                L.PicLeft = TextLeft = 3;
            } else if (FAlignment == taRightJustify) {
                TextLeft = W - L.TW - 3;
                L.PicLeft = W - L.PW - 3;
            } else {
                L.PicLeft = (W - L.PW) / 2;
                TextLeft = (W - L.TW) / 2;
            }
            break;
        }
        case blBitmapLeft:
        case blBitmapRight: {
            // When picture, gap and caption do not fit in W - 4, the caption width is cut to what
            // remains.
            if (W - 4 < L.TW + L.PW + G)
                L.TW = W - 4 - G - L.PW;
            L.PicTop = (H - L.PH) / 2;
            TextTop = (H - L.TH) / 2;
            // F is the spare width. For example, W = 100, TW = 40, PW = 16 and G = 2 give F = 42,
            // so bitmap-left centred puts the picture at 21 and the caption at 39.
            const int F = W - L.TW - L.PW - G;
            if (FLayout == blBitmapLeft) {
                if (FAlignment == taLeftJustify) {
                    L.PicLeft = 3;
                    TextLeft = L.PW + G + 3;
                } else if (FAlignment == taRightJustify) {
                    TextLeft = W - L.TW - 3;
                    L.PicLeft = F - 3;
                } else {
                    L.PicLeft = F / 2;
                    TextLeft = F / 2 + L.PW + G;
                }
            } else {
                if (FAlignment == taLeftJustify) {
                    TextLeft = 3;
                    L.PicLeft = L.TW + G + 3;
                } else if (FAlignment == taRightJustify) {
                    L.PicLeft = W - L.PW - 3;
                    TextLeft = F - 3;
                } else {
                    TextLeft = F / 2;
                    L.PicLeft = L.TW + F / 2 + G;
                }
            }
            break;
        }
        }
        L.D = L.TW;
    }
    // With word wrap, the drawn width stops 5 pixels short of the main part's right edge.
    if (FOptions.Contains(boWordWrap) && W - 5 < L.D + TextLeft)
        L.D = W - TextLeft - 5;
    L.TextRect = Rect(TextLeft, TextTop, TextLeft + L.D, TextTop + L.TH);
    C->Brush()->SetStyle(bsClear);

    // The outline keeps an unbevelled button visible in the designer.
    if (Designing) {
        C->Pen()->SetColor(clBlack);
        C->Brush()->SetStyle(bsClear);
        C->Rectangle(0, 0, W, H);
        if (FDropDownStyle == ddsOffice)
            C->Rectangle(W, 0, Width(), H);
    }

    const bool Mark = PopupMarkApplies();
    // The arrow sits 3 pixels right of the bitmap (or of the caption when there is no bitmap),
    // level with its middle. It shifts by E pixels when the button is drawn depressed.
    auto ArrowAt = [&](int E) {
        if (!Mark)
            return;
        if (!FBitmap->Empty())
            DrawArrow(C, L.PicLeft + FBitmap->Width() + E + 3, L.PicTop + L.PH / 2 + E);
        else
            DrawArrow(C, TextLeft + L.D + E + 3, TextTop + L.TH / 2 + E);
    };
    const bool ShowCaption = !FOptions.Contains(boIconOnly);
    // There are three looks: disabled; pressed (pressed while hot, IExplorer popup open, or down);
    // and normal or hot.
    if (!FEnabled) {
        if (FDown)
            DrawFrame(C, W, H, true);
        // A disabled picture of its own is used when set; otherwise the normal picture is
        // embossed. The caption is etched the same way as the embossed picture.
        if (!FDisabledBitmap->Empty())
            DrawPicture(C, FDisabledBitmap.get(), L.PicLeft, L.PicTop);
        else
            DrawEmbossed(C, L.PicLeft, L.PicTop);
        if (ShowCaption) {
            TRect R = L.TextRect;
            OffsetRect(R, 1, 1);
            DrawCaption(C, L.Text, R, clBtnHighlight);
            DrawCaption(C, L.Text, L.TextRect, clBtnShadow);
        }
    } else if ((FPressed && FHot) || (FPopupOpen && FDropDownStyle == ddsIExplorer) || FDown) {
        DrawFrame(C, W, H, true);
        // Unless boNoDepress is set, the picture and arrow move one pixel down-right. The caption
        // moves as well only when the bevel is raised.
        const int E = FOptions.Contains(boNoDepress) ? 0 : 1;
        TRect R = L.TextRect;
        if (FBevelStyle == bsRaised && !FOptions.Contains(boNoDepress))
            OffsetRect(R, 1, 1);
        if (ShowCaption)
            DrawCaption(C, L.Text, R, Font()->Color());
        DrawPicture(C, FBitmap.get(), L.PicLeft + E, L.PicTop + E);
        // DrawArrow fills with the canvas font colour, so the colour is set to match the caption
        // before the arrow is drawn.
        C->Font()->SetColor(Font()->Color());
        ArrowAt(E);
    } else {
        // A hot button, or one with its popup open, gets a raised frame and the font colour.
        // Otherwise there is no frame, the caption uses FUnselectedFontColor, and with
        // boMonoDisplay the picture is the no-focus one, or the grey one when that is empty.
        const bool Lit = FHot || FPopupOpen;
        if (Lit)
            DrawFrame(C, W, H, false);
        const TColor TextColor = Lit ? Font()->Color() : FUnselectedFontColor;
        TRect R = L.TextRect;
        if (FBevelStyle == bsLowered)
            OffsetRect(R, 1, 1);
        if (ShowCaption)
            DrawCaption(C, L.Text, R, TextColor);
        TBitmap* Picture = FBitmap.get();
        if (!Lit && FOptions.Contains(boMonoDisplay))
            Picture = !FNoFocusBitmap->Empty() ? FNoFocusBitmap.get() : FGreyBitmap.get();
        DrawPicture(C, Picture, L.PicLeft, L.PicTop);
        C->Font()->SetColor(TextColor);
        ArrowAt(0);
    }
    // The ddsOffice arrow is centred in its strip and moves one pixel right and down while
    // pressed. For example, Width 60 and H 20 put it at (51, 10), or at (52, 11) when pressed. A
    // disabled button gets no arrow.
    if (FDropDownStyle == ddsOffice && FEnabled) {
        if (FArrowPressed || FPopupOpen)
            DrawArrow(C, Width() - 8, H / 2 + 1);
        else
            DrawArrow(C, Width() - 9, H / 2);
    }

    if (!Direct)
        Canvas()->Draw(0, 0, &Buffer);
    FBitmap->Dormant();
    FNoFocusBitmap->Dormant();
    FDisabledBitmap->Dormant();
    FPaintedOnce = true;
}

// Erasing is reported as done without drawing anything, because Paint covers every pixel itself.
void TExplorerButton::WMEraseBkgnd(TMessage& Message)
{
    Message.Result = 1;
}
