// dataaware/grid/wwbitmap.h: TwwBitmap, a picture kept as 24-bit pixel rows (blue, green, red)
// with direct row access, image filters and the drawing modes the grid needs: smooth and plain
// stretching, tiling and drawing through a mask. The filters and the bilinear stretch work on
// the rows themselves (wwbitmapfilters.h, wwbitmapstretch.h); drawing is in wwbitmapdraw.cpp.
#pragma once

#include "dataaware/grid/wwbitmaprows.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphic.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TwwBitmap;

// The bits per pixel of the screen (all planes).
int wwScreenColorBits();

// Told about every change of the images it is linked to (AddLink).
class TwwBitmapLink : public TObject {
public:
    TwwBitmap* Graphic = nullptr;
    TNotifyEvent OnChange;
};

class TwwBitmap : public TGraphic {
public:
    TwwBitmap();
    ~TwwBitmap() override;

    void Draw(TCanvas* ACanvas, const TRect& Rect) override;
    bool Empty() const override;
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    void SetWidth(int Value) override;
    void SetHeight(int Value) override;
    void LoadFromStream(TStream* Stream) override;
    void SaveToStream(TStream* Stream) override;
    // The image has no clipboard form of its own: both do nothing.
    void LoadFromClipboardFormat(UINT AFormat, HANDLE AData, HPALETTE APalette) override;
    void SaveToClipboardFormat(UINT& AFormat, HANDLE& AData, HPALETTE& APalette) override;
    void Assign(const TPersistent* Source) override;

    // Row Row (0 = top): Width() pixels of blue, green, red, then RowFill() bytes. Drawing on
    // Canvas() shows in the rows afterwards and writing the rows shows on the canvas.
    std::uint8_t* ScanLine(int Row);
    // Every row at once, for the filters.
    TwwBitmapRows Rows();
    int Stride() const { return FStride; }
    int RowFill() const { return FRowFill; }
    int ImageSize() const { return FImageSize; }
    // Draws on the pixels; the same canvas for the image's whole life.
    TCanvas* Canvas();

    // clNone (the default) means the colour of the top-left pixel.
    TColor TransparentColor() const { return FTransparentColor; }
    // A new colour makes the mask again.
    void SetTransparentColor(TColor Value);
    // The format a class-library bitmap gets when the image is written into it.
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat Value) { FPixelFormat = Value; }
    // Drawing into a rectangle of another size uses SmoothStretchDraw.
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool Value) { FSmooth = Value; }
    // Ask drawing on a display of 8 bits or less to realize a palette of the image's colours or
    // a halftone one.
    bool OwnPalette() const { return FOwnPalette; }
    void SetOwnPalette(bool Value) { FOwnPalette = Value; }
    bool HalftonePalette() const { return FHalftonePalette; }
    void SetHalftonePalette(bool Value) { FHalftonePalette = Value; }
    // The colour table of the bitmap last loaded, and whether it had one; whether it had more
    // bits per pixel than the screen.
    const std::array<RGBQUAD, 256>& ColorTable() const { return FColorTable; }
    bool HadColorTable() const { return FHadColorTable; }
    bool MoreBitsThanScreen() const { return FMoreBitsThanScreen; }
    HPALETTE ImagePalette() const { return FPalette; }

    // The monochrome mask (black where the transparent colour is, white elsewhere), built once
    // for the pixels as they are; nil while empty.
    TBitmap* GetMask();

    virtual void UnrealizePalette(TCanvas* ACanvas, HPALETTE Previous);
    virtual void RealizePalette(TCanvas* ACanvas, HPALETTE& Previous);
    virtual void FreeImage();
    virtual void SetupScanlines();
    virtual void NotifyLinks();
    virtual void CreateImagePalette();
    virtual void AddLink(TwwBitmapLink* Link);
    virtual void RemoveLink(TwwBitmapLink* Link);
    virtual void Clear();
    virtual void FreeSuspendedImage();
    // White pixels; a zero width or height leaves the image empty.
    virtual void NewImage(int AWidth, int AHeight);
    virtual void LoadFromBitmap(TBitmap* Bitmap);
    virtual void LoadFromGraphic(TGraphic* Graphic);
    virtual void LoadFromPersistent(const TPersistent* Source);
    // Rows top-down in this image's layout (Stride bytes each); Size bytes at Bits. Rows the
    // bytes do not reach stay white.
    virtual void LoadFromBits(const void* Bits, std::size_t Size, int AWidth, int AHeight);
    virtual void SaveToBitmap(TBitmap* Bitmap);
    virtual void SetSize(int AWidth, int AHeight);
    // Keeps the picture, stretched to the new size.
    virtual void Resize(int AWidth, int AHeight);
    virtual void SuspendImage();
    virtual void SmoothStretchDraw(TCanvas* ACanvas, const TRect& Rect);
    virtual void StretchDrawTo(TCanvas* ACanvas, const TRect& Rect);
    virtual void TileDraw(TCanvas* ACanvas, const TRect& Rect);
    virtual void DrawTransparent(TCanvas* ACanvas, const TRect& Rect);
    virtual void ResumeImage();

    // Filters, in place on the rows (wwbitmapfilters.h says what each does).
    virtual void Blur(int Amount);
    virtual void Contrast(int Amount);
    virtual void Emboss();
    virtual void Flip(bool Horizontal);
    virtual void SplitBlur(int Amount);
    virtual void Grayscale();
    virtual void Invert();
    virtual void Lightness(int Amount);
    // Colours in pixel order: red x 65536 + green x 256 + blue.
    virtual void MaskColor(std::uint32_t Color);
    virtual void ReplaceColor(std::uint32_t NewColor, std::uint32_t OldColor);
    virtual void AddColor(int Red, int Green, int Blue);
    virtual void Tint(int Red, int Green, int Blue);
    virtual void Rotate(TPoint Center, double Angle);
    virtual void Saturation(int Amount);
    virtual void Sharpen(int Amount);
    // The positions come from Random (platform/rtl/clock.h): RandSeed repeats them.
    virtual void Spray(int Amount);
    virtual void Wave(bool Wrap, double Amplitude, double XPeriod, double YPeriod);

protected:
    void AssignTo(TPersistent* Dest) const override;
    void Changed(TObject* Sender) override;

private:
    // The pixels of the kept copy of SuspendImage, top-down.
    struct TKept {
        std::vector<std::uint8_t> Bytes;
        int Width = 0;
        int Height = 0;
    };
    void CopyImageFrom(TwwBitmap& Source);
    // The top-left pixel's colour in pixel order when TransparentColor is clNone.
    std::uint32_t TransparentPixelOrder();

    std::unique_ptr<TBitmap> FImage; // 24-bit; empty while the image is
    int FWidth = 0;
    int FHeight = 0;
    int FStride = 0;
    int FRowFill = 0;
    int FImageSize = 0;
    TColor FTransparentColor = clNone;
    TPixelFormat FPixelFormat = pf24bit;
    std::array<RGBQUAD, 256> FColorTable{};
    bool FHadColorTable = false;
    bool FMoreBitsThanScreen = false;
    HPALETTE FPalette = nullptr;
    bool FOwnPalette = false;
    bool FHalftonePalette = false;
    bool FSmooth = false;
    std::unique_ptr<TBitmap> FMask;
    std::unique_ptr<TKept> FKept;
    std::vector<TwwBitmapLink*> FLinks;
    bool FTiling = false;
    bool FWritingBack = false;
    bool FChangesSuppressed = false;
};
