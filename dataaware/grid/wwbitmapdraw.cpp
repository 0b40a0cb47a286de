// dataaware/grid/wwbitmapdraw.cpp: TwwBitmap's drawing: plain, stretched, smooth, tiled and
// through its mask, and the palette a display of 256 colours or fewer needs.
#include "dataaware/grid/wwbitmap.h"

#include "dataaware/grid/wwbitmapfilters.h"
#include "dataaware/grid/wwbitmapstretch.h"
#include "platform/rtl/flagscope.h"

namespace {

constexpr std::uint32_t DestinationAndNotSource = 0x00220326;

// The result is bits per pixel times planes. For example, 8 bits on 1 plane is a palette display,
// but 16 bits on 1 plane is not.
bool PaletteDisplay(TCanvas* ACanvas)
{
    return GetDeviceCaps(ACanvas, BITSPIXEL) * GetDeviceCaps(ACanvas, PLANES) <= 8;
}

} // namespace

// A palette already made is kept. With a colour table, all 256 entries are used, including the
// zeroed ones past the loaded count. With no table and no extra depth, FPalette stays null.
void TwwBitmap::CreateImagePalette()
{
    if (FPalette)
        return;
    if (FHadColorTable) {
        std::vector<TColor> Colors;
        for (const RGBQUAD& Q : FColorTable)
            Colors.push_back(RGB(Q.rgbRed, Q.rgbGreen, Q.rgbBlue));
        FPalette = PaletteFromColors(Colors);
    } else if (FMoreBitsThanScreen) {
        FPalette = CreateHalftonePalette(nullptr);
    }
}

// This acts only on displays of 8 bits or fewer, and only when one of the flags is set. OwnPalette
// takes precedence over HalftonePalette. Previous is set only when a palette is actually selected.
void TwwBitmap::RealizePalette(TCanvas* ACanvas, HPALETTE& Previous)
{
    if (!ACanvas || !PaletteDisplay(ACanvas) || !(FOwnPalette || FHalftonePalette))
        return;
    if (FOwnPalette)
        CreateImagePalette();
    else if (!FPalette)
        FPalette = CreateHalftonePalette(ACanvas);
    if (!FPalette)
        return;
    Previous = SelectPalette(ACanvas, FPalette, true);
    ::RealizePalette(ACanvas);
}

// The palette is deleted after each draw, so RealizePalette creates it again on the next one.
void TwwBitmap::UnrealizePalette(TCanvas* ACanvas, HPALETTE Previous)
{
    if (!ACanvas || !PaletteDisplay(ACanvas) || !(FOwnPalette || FHalftonePalette))
        return;
    if (Previous)
        SelectPalette(ACanvas, Previous, true);
    if (FPalette) {
        DeleteObject(FPalette);
        FPalette = nullptr;
    }
}

// While tiling, the palette is left alone because TileDraw realizes it once around all the tiles.
// A rectangle of another size is stretched; an equal one is masked when transparent, unless the
// image is being written back.
void TwwBitmap::Draw(TCanvas* ACanvas, const TRect& Rect)
{
    if (Empty() || !ACanvas)
        return;
    HPALETTE Previous = nullptr;
    if (!FTiling)
        RealizePalette(ACanvas, Previous);
    if (Rect.Width() != FWidth || Rect.Height() != FHeight) {
        if (FSmooth)
            SmoothStretchDraw(ACanvas, Rect);
        else
            StretchDrawTo(ACanvas, Rect);
    } else if (Transparent() && !FWritingBack) {
        DrawTransparent(ACanvas, Rect);
    } else {
        ACanvas->BitBlt(Rect.Left, Rect.Top, FWidth, FHeight, Canvas(), 0, 0, SRCCOPY);
    }
    if (!FTiling)
        UnrealizePalette(ACanvas, Previous);
}

void TwwBitmap::StretchDrawTo(TCanvas* ACanvas, const TRect& Rect)
{
    if (Empty() || !ACanvas)
        return;
    // A transparent image is first stretched into a temporary image of the target size. That image
    // then masks itself, so the mask matches the drawn size.
    if (Transparent() && !FWritingBack) {
        TwwBitmap Stretched;
        Stretched.NewImage(Rect.Width(), Rect.Height());
        if (Stretched.Empty())
            return;
        Stretched.SetTransparentColor(FTransparentColor != clNone
                                          ? FTransparentColor
                                          : static_cast<TColor>(Canvas()->Pixels(0, 0)));
        // Shrinking must not blend pixels, or the transparent colour would not stay itself.
        Stretched.Canvas()->SetStretchBltMode(COLORONCOLOR);
        Stretched.Canvas()->StretchBlt(0, 0, Stretched.Width(), Stretched.Height(), Canvas(), 0, 0,
                                       FWidth, FHeight, SRCCOPY);
        Stretched.DrawTransparent(ACanvas, Rect);
        return;
    }
    const int OldMode = ACanvas->SetStretchBltMode(COLORONCOLOR);
    ACanvas->StretchBlt(Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), Canvas(), 0, 0, FWidth,
                        FHeight, SRCCOPY);
    ACanvas->SetStretchBltMode(OldMode);
}

// The smooth copy has exactly the size of Rect, so its own Draw takes the masked or plain path,
// never the stretch path again.
void TwwBitmap::SmoothStretchDraw(TCanvas* ACanvas, const TRect& Rect)
{
    if (Empty() || !ACanvas || Rect.Width() <= 0 || Rect.Height() <= 0)
        return;
    TwwBitmap Stretched;
    Stretched.NewImage(Rect.Width(), Rect.Height());
    wwbitmapstretch::SmoothStretch(Rows(), Stretched.Rows());
    // While writing back, the copy is drawn opaque, just as Draw would draw this image.
    Stretched.SetTransparent(Transparent() && !FWritingBack);
    Stretched.SetTransparentColor(FTransparentColor != clNone
                                      ? FTransparentColor
                                      : static_cast<TColor>(Canvas()->Pixels(0, 0)));
    Stretched.Draw(ACanvas, Rect);
}

// Draw checks FTiling, so during the loop it leaves the palette realized here in place.
void TwwBitmap::TileDraw(TCanvas* ACanvas, const TRect& Rect)
{
    if (Empty() || !ACanvas)
        return;
    HPALETTE Previous = nullptr;
    {
        TFlagScope Tiling(FTiling);
        RealizePalette(ACanvas, Previous);
        // The tiles start at 0 and step by the image's size up to Right and Bottom, each shifted
        // by Left and Top. With Left 5 and a width of 10, the tiles start at -5, 5, 15 and so on.
        // The 64-bit counters keep the sums from overflowing.
        for (std::int64_t Y = 0; Y < Rect.Bottom; Y += FHeight)
            for (std::int64_t X = 0; X < Rect.Right; X += FWidth) {
                const int Left = static_cast<int>(X - Rect.Left);
                const int Top = static_cast<int>(Y - Rect.Top);
                Draw(ACanvas, ::Rect(Left, Top, Left + FWidth, Top + FHeight));
            }
    }
    UnrealizePalette(ACanvas, Previous);
}

// Gives red times 65536 plus green times 256 plus blue. For example, pure red gives 16711680.
std::uint32_t TwwBitmap::TransparentPixelOrder()
{
    const TColor C =
        FTransparentColor != clNone ? ColorToRGB(FTransparentColor) : Canvas()->Pixels(0, 0);
    return std::uint32_t(GetRValue(C)) << 16 | std::uint32_t(GetGValue(C)) << 8 | GetBValue(C);
}

// The mask is cached until ScanLine, Rows or a new transparent colour drops it. It is built from a
// copy, so this image's pixels are left untouched. A mask bit is 1 where the first byte of that
// pixel in the masked copy is non-zero.
TBitmap* TwwBitmap::GetMask()
{
    if (Empty())
        return nullptr;
    if (!FMask) {
        TwwPixelBuffer Copy = TwwPixelBuffer::CopyOf(Rows());
        wwbitmapfilters::MaskColor(Copy.Rows(), TransparentPixelOrder());
        auto Mask = std::make_unique<TBitmap>();
        Mask->SetMonochrome(true);
        Mask->SetSize(FWidth, FHeight);
        TDibImage Image = *Mask->Image();
        for (int Y = 0; Y < FHeight; ++Y)
            for (int X = 0; X < FWidth; ++X)
                Image.SetRaw(X, Y, Copy.Row(Y)[3 * X] != 0 ? 1 : 0);
        Mask->SetImage(std::move(Image));
        FMask = std::move(Mask);
    }
    return FMask.get();
}

void TwwBitmap::DrawTransparent(TCanvas* ACanvas, const TRect& Rect)
{
    if (Empty() || !ACanvas || Rect.Width() <= 0 || Rect.Height() <= 0)
        return;
    TBitmap* Mask = GetMask();
    // Both canvases get a white background and black text, because blits between the monochrome
    // mask and colour bitmaps take their colours from these settings.
    const TColor OldBk = ACanvas->SetBkColor(clWhite);
    const TColor OldText = ACanvas->SetTextColor(clBlack);
    TBitmap Work;
    Work.SetSize(Rect.Width(), Rect.Height());
    TCanvas* W = Work.Canvas();
    W->SetBkColor(clWhite);
    W->SetTextColor(clBlack);
    // Work starts with the background under Rect. The two SRCINVERT passes cancel each other
    // wherever the mask step leaves a pixel unchanged, and there that background shows again.
    W->BitBlt(0, 0, Rect.Width(), Rect.Height(), ACanvas, Rect.Left, Rect.Top, SRCCOPY);
    W->BitBlt(0, 0, FWidth, FHeight, Canvas(), 0, 0, SRCINVERT);
    W->BitBlt(0, 0, FWidth, FHeight, Mask->Canvas(), 0, 0, DestinationAndNotSource);
    W->BitBlt(0, 0, FWidth, FHeight, Canvas(), 0, 0, SRCINVERT);
    ACanvas->BitBlt(Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), W, 0, 0, SRCCOPY);
    ACanvas->SetBkColor(OldBk);
    ACanvas->SetTextColor(OldText);
}

int wwScreenColorBits()
{
    TCanvas Screen;
    return GetDeviceCaps(&Screen, BITSPIXEL) * GetDeviceCaps(&Screen, PLANES);
}
