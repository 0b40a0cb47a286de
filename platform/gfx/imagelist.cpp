/*
 * Keeps a list of equal-sized images, each FWidth by FHeight, held as TIconImage pixels with a
 * mask or alpha. Bitmaps are cut into FWidth-wide slices by Slices, and icons are fitted to the
 * list's size through NearestImage and Fitted. Drawing works on a styled copy made by Styled, or
 * on an embossed shape from DrawDisabled when disabled. Each method that changes the images or a
 * drawing property calls Change, which fires OnChange. Changing the width or height drops every
 * stored image.
 */
#include "platform/gfx/imagelist.h"

#include "platform/gfx/rasterdevice.h"
#include "platform/gfx/rop.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Where the source is white the brush, elsewhere the destination stays (DSPDxax).
constexpr std::uint32_t ROP_DSPDxax = 0x00E20746;

// Drops the high byte after the conversion, so callers can OR an alpha byte of their own into the
// top.
std::uint32_t Native(TColor Color)
{
    return TRasterDevice::ToNative(ColorToRGB(Color)) & 0xFFFFFF;
}

// With alpha, a pixel counts as transparent below half opacity (alpha under 128); otherwise a
// nonzero mask entry marks it transparent.
bool Transparent(const TIconImage& Image, std::size_t I)
{
    return Image.HasAlpha ? (Image.Pixels[I] >> 24) < 128 : Image.Mask[I] != 0;
}

// Gives a fully transparent image: every pixel is 0 and every mask entry is 1. Width is widened to
// size_t before the multiply.
TIconImage EmptyImage(int Width, int Height)
{
    TIconImage Image;
    Image.Width = Width;
    Image.Height = Height;
    Image.Pixels.assign(static_cast<std::size_t>(Width) * Height, 0);
    Image.Mask.assign(Image.Pixels.size(), 1);
    return Image;
}

// The icon's image that suits the size best (an icon file holds several).
const TIconImage& NearestImage(const TIcon& Icon, int Width, int Height)
{
    const std::vector<TIconImage>& Images = Icon.File().Images;
    return Images[static_cast<std::size_t>(BestIconImage(Images, Width, Height))];
}

} // namespace

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

// Sizes are clamped to at least 1, because Slices divides the bitmap width by FWidth.
TCustomImageList::TCustomImageList(int AWidth, int AHeight) : TComponent(nullptr)
{
    FWidth = std::max(AWidth, 1);
    FHeight = std::max(AHeight, 1);
}

TCustomImageList::~TCustomImageList() = default;

void TCustomImageList::Change()
{
    if (OnChange)
        OnChange(this);
}

// A source that is not an image list goes to TComponent::Assign. Assigning a list to itself
// returns without firing Change.
void TCustomImageList::Assign(const TPersistent* Source)
{
    const auto* Other = dynamic_cast<const TCustomImageList*>(Source);
    if (!Other) {
        TComponent::Assign(Source);
        return;
    }
    if (Other == this)
        return;
    FWidth = Other->FWidth;
    FHeight = Other->FHeight;
    FImages = Other->FImages;
    FBkColor = Other->FBkColor;
    FBlendColor = Other->FBlendColor;
    FDrawingStyle = Other->FDrawingStyle;
    FImageType = Other->FImageType;
    FMasked = Other->FMasked;
    FAllocBy = Other->FAllocBy;
    Change();
}

void TCustomImageList::SetWidth(int Value)
{
    // With the clamp, SetWidth(0) on a list already 1 wide is a no-op. Any real change clears the
    // images, which are stored at the old size.
    Value = std::max(Value, 1);
    if (Value == FWidth)
        return;
    FWidth = Value;
    FImages.clear();
    Change();
}

void TCustomImageList::SetHeight(int Value)
{
    Value = std::max(Value, 1);
    if (Value == FHeight)
        return;
    FHeight = Value;
    FImages.clear();
    Change();
}

// Returns at least one slice. Parts is the bitmap width divided by FWidth: a 50-pixel bitmap with
// FWidth 16 gives 3 slices and loses its last 2 columns, while a 10-pixel bitmap gives 1 slice
// whose columns 10 to 15 stay transparent.
std::vector<TIconImage> TCustomImageList::Slices(TBitmap* Image, TBitmap* Mask, TColor MaskColor,
                                                 bool UseColor) const
{
    const TDibImage* Pixels = Image && !Image->Empty() ? Image->Image() : nullptr;
    if (!Pixels)
        return {EmptyImage(FWidth, FHeight)};
    // A mask bitmap is read only when masking is not by colour.
    const TDibImage* MaskPixels = !UseColor && Mask && !Mask->Empty() ? Mask->Image() : nullptr;
    bool ByColor = UseColor && MaskColor != clNone;
    TColor Key = clNone;
    // clDefault takes the bottom-left pixel's colour as the key.
    if (ByColor)
        Key = (MaskColor == clDefault ? Pixels->Pixel(0, Pixels->Height - 1)
                                      : ColorToRGB(MaskColor)) &
              0xFFFFFF; // a palette flag in the high byte does not count

    const int Parts = std::max(1, Pixels->Width / FWidth);
    std::vector<TIconImage> Result;
    for (int Part = 0; Part < Parts; ++Part) {
        // Outside the bitmap the image is transparent.
        TIconImage Slice = EmptyImage(FWidth, FHeight);
        for (int Y = 0; Y < std::min(FHeight, Pixels->Height); ++Y)
            for (int X = 0; X < FWidth; ++X) {
                const int SX = Part * FWidth + X;
                // Columns past the bitmap keep EmptyImage's transparent pixels, as do rows below
                // it.
                if (SX >= Pixels->Width)
                    break;
                const TColor Color = Pixels->Pixel(SX, Y);
                bool Masked = false;
                if (ByColor)
                    Masked = (Color & 0xFFFFFF) == Key;
                else if (MaskPixels && SX < MaskPixels->Width && Y < MaskPixels->Height)
                    Masked = ColorToRGB(MaskPixels->Pixel(SX, Y)) == clWhite;
                // In an unmasked list nothing is stored as transparent. A later SetMasked(true)
                // cannot bring back masks that were never recorded.
                Masked = Masked && FMasked;
                const std::size_t I = static_cast<std::size_t>(Y) * FWidth + X;
                // Transparent pixels are black, so that the colour step leaves the background.
                Slice.Pixels[I] = Masked ? 0 : 0xFF000000u | Native(Color);
                Slice.Mask[I] = Masked;
            }
        Result.push_back(std::move(Slice));
    }
    return Result;
}

TIconImage TCustomImageList::Fitted(const TIconImage& Source) const
{
    if (Source.Width == FWidth && Source.Height == FHeight)
        return Source;
    return ScaleIconImage(Source, FWidth, FHeight);
}

// Returns the index of the first slice appended.
int TCustomImageList::Add(TBitmap* Image, TBitmap* Mask)
{
    const int First = Count();
    for (TIconImage& Slice : Slices(Image, Mask, clNone, false))
        FImages.push_back(std::move(Slice));
    Change();
    return First;
}

int TCustomImageList::AddMasked(TBitmap* Image, TColor MaskColor)
{
    const int First = Count();
    for (TIconImage& Slice : Slices(Image, nullptr, MaskColor, true))
        FImages.push_back(std::move(Slice));
    Change();
    return First;
}

// A null or empty icon adds nothing, does not fire Change and returns -1.
int TCustomImageList::AddIcon(TIcon* Image)
{
    if (!Image || Image->Empty())
        return -1;
    FImages.push_back(Fitted(NearestImage(*Image, FWidth, FHeight)));
    Change();
    return Count() - 1;
}

// Images are rescaled to this list's size. Passing null, this list itself or an empty list does
// nothing.
void TCustomImageList::AddImages(const TCustomImageList* Value)
{
    if (!Value || Value == this || Value->FImages.empty())
        return;
    for (const TIconImage& Image : Value->FImages)
        FImages.push_back(Fitted(Image));
    Change();
}

void TCustomImageList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EInvalidOperation("Invalid ImageList Index");
}

void TCustomImageList::Replace(int Index, TBitmap* Image, TBitmap* Mask)
{
    CheckIndex(Index);
    // Only the first slice is used; a wider bitmap's other slices are discarded.
    FImages[static_cast<std::size_t>(Index)] = std::move(Slices(Image, Mask, clNone, false)[0]);
    Change();
}

void TCustomImageList::ReplaceMasked(int Index, TBitmap* NewImage, TColor MaskColor)
{
    CheckIndex(Index);
    FImages[static_cast<std::size_t>(Index)] =
        std::move(Slices(NewImage, nullptr, MaskColor, true)[0]);
    Change();
}

void TCustomImageList::ReplaceIcon(int Index, TIcon* Image)
{
    // The index is checked first, so a bad index throws even when the icon is null.
    CheckIndex(Index);
    if (!Image || Image->Empty())
        return;
    FImages[static_cast<std::size_t>(Index)] = Fitted(NearestImage(*Image, FWidth, FHeight));
    Change();
}

void TCustomImageList::Delete(int Index)
{
    CheckIndex(Index);
    FImages.erase(FImages.begin() + Index);
    Change();
}

void TCustomImageList::Clear()
{
    FImages.clear();
    Change();
}

void TCustomImageList::Move(int CurIndex, int NewIndex)
{
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    if (CurIndex == NewIndex)
        return;
    const auto Cur = FImages.begin() + CurIndex;
    const auto New = FImages.begin() + NewIndex;
    // With CurIndex 1 and NewIndex 3, the first rotate moves element 1 to 3 and shifts elements 2
    // and 3 down one. The reverse case, 3 to 1, shifts elements 1 and 2 up one.
    if (CurIndex < NewIndex)
        std::rotate(Cur, Cur + 1, New + 1);
    else
        std::rotate(New, Cur, Cur + 1);
    Change();
}

// Unlike CheckIndex, a bad index gives null rather than throwing. The pointer lasts only until
// FImages next changes.
const TIconImage* TCustomImageList::Image(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return &FImages[static_cast<std::size_t>(Index)];
}

bool TCustomImageList::GetBitmap(int Index, TBitmap* Image)
{
    if (!Image || !this->Image(Index))
        return false;
    // Draws with the list's default style and image type.
    Image->SetSize(FWidth, FHeight);
    Draw(Image->Canvas(), 0, 0, Index);
    return true;
}

bool TCustomImageList::GetIcon(int Index, TIcon* Image)
{
    const TIconImage* Source = this->Image(Index);
    if (!Image || !Source)
        return false;
    TIconImage Copy = *Source;
    // An unmasked list hands over a cleared mask.
    if (!FMasked)
        std::fill(Copy.Mask.begin(), Copy.Mask.end(), 0);
    Image->SetHandle(CreateIconFromImage(Copy));
    return true;
}

// Works in a fixed order: unmasking, then the mask image, then the highlight blend, then
// compositing over the background. itMask returns before the last two steps.
TIconImage TCustomImageList::Styled(const TIconImage& Source, TDrawingStyle Style,
                                    TImageType Type) const
{
    TIconImage Out = Source;
    const std::size_t Count = Out.Pixels.size();
    if (!FMasked) {
        // Unmasked: every pixel is forced opaque.
        for (std::size_t I = 0; I < Count; ++I)
            Out.Pixels[I] |= 0xFF000000u;
        std::fill(Out.Mask.begin(), Out.Mask.end(), 0);
        Out.HasAlpha = false;
    }
    if (Type == itMask) {
        // The mask itself, opaque: black where the picture is, white where it is transparent.
        for (std::size_t I = 0; I < Count; ++I)
            Out.Pixels[I] = Transparent(Out, I) ? 0xFFFFFFFFu : 0xFF000000u;
        std::fill(Out.Mask.begin(), Out.Mask.end(), 0);
        Out.HasAlpha = false;
        return Out;
    }
    if (Style == dsFocus || Style == dsSelected) {
        const TColor Blend =
            FBlendColor == clNone || FBlendColor == clDefault ? clHighlight : FBlendColor;
        // Share is the weight passed with the blend colour: 64 for focus, 128 for selected.
        // Masked-out pixels are skipped unless the image has alpha, and alpha is kept.
        const std::uint32_t Share = Style == dsFocus ? 64 : 128;
        for (std::size_t I = 0; I < Count; ++I)
            if (Out.HasAlpha || !Out.Mask[I])
                Out.Pixels[I] =
                    (Out.Pixels[I] & 0xFF000000u) |
                    TRasterDevice::Blend(Native(Blend), Out.Pixels[I] & 0xFFFFFF, Share);
    }
    if (Style != dsTransparent && FBkColor != clNone) {
        const std::uint32_t Back = Native(FBkColor);
        for (std::size_t I = 0; I < Count; ++I) {
            // Without alpha, the mask gives all or nothing: a masked pixel takes the background,
            // and any other pixel keeps its colour.
            const std::uint32_t Alpha =
                Out.HasAlpha ? Out.Pixels[I] >> 24 : (Out.Mask[I] ? 0u : 255u);
            Out.Pixels[I] =
                0xFF000000u | TRasterDevice::Blend(Out.Pixels[I] & 0xFFFFFF, Back, Alpha);
        }
        // After compositing, the image is fully opaque, so both the mask and alpha are dropped.
        std::fill(Out.Mask.begin(), Out.Mask.end(), 0);
        Out.HasAlpha = false;
    }
    return Out;
}

void TCustomImageList::DrawDisabled(TCanvas* Canvas, int X, int Y, const TIconImage& Source) const
{
    // White where the picture's shape is, black elsewhere.
    TRasterDevice Shape(FWidth, FHeight, clBlack);
    // Pure white pixels stay out of the shape, as do transparent ones when masked.
    for (std::size_t I = 0; I < Source.Pixels.size(); ++I) {
        const bool Clear = FMasked && Transparent(Source, I);
        if (!Clear && (Source.Pixels[I] & 0xFFFFFF) != 0xFFFFFF)
            Shape.Bits()[I] = 0xFFFFFF;
    }
    TCanvas From(&Shape);
    // The caller's brush is saved and restored, because both BitBlts paint with it.
    TBrush Saved;
    Saved.Assign(Canvas->Brush());
    Canvas->Brush()->SetPattern(nullptr);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clBtnHighlight);
    // The highlight is drawn one pixel down and to the right, then the shadow at X, Y over it; the
    // overlap gives the embossed look.
    Canvas->BitBlt(X + 1, Y + 1, FWidth, FHeight, &From, 0, 0, ROP_DSPDxax);
    Canvas->Brush()->SetColor(clBtnShadow);
    Canvas->BitBlt(X, Y, FWidth, FHeight, &From, 0, 0, ROP_DSPDxax);
    Canvas->SetBrush(&Saved);
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled)
{
    Draw(Canvas, X, Y, Index, FDrawingStyle, FImageType, Enabled);
}

void TCustomImageList::Draw(TCanvas* Canvas, int X, int Y, int Index, TDrawingStyle ADrawingStyle,
                            TImageType AImageType, bool Enabled)
{
    const TIconImage* Source = Image(Index);
    if (!Canvas || !Source)
        return;
    // A disabled draw ignores the style and image type.
    if (!Enabled) {
        DrawDisabled(Canvas, X, Y, *Source);
        return;
    }
    DrawIconImage(Canvas, Bounds(X, Y, FWidth, FHeight),
                  Styled(*Source, ADrawingStyle, AImageType));
}

void TCustomImageList::SetBkColor(TColor Value)
{
    // Like the other drawing setters, this fires Change only on a real change and keeps the stored
    // images, since they are read at draw time.
    if (Value == FBkColor)
        return;
    FBkColor = Value;
    Change();
}

void TCustomImageList::SetBlendColor(TColor Value)
{
    if (Value == FBlendColor)
        return;
    FBlendColor = Value;
    Change();
}

void TCustomImageList::SetDrawingStyle(TDrawingStyle Value)
{
    if (Value == FDrawingStyle)
        return;
    FDrawingStyle = Value;
    Change();
}

void TCustomImageList::SetImageType(TImageType Value)
{
    if (Value == FImageType)
        return;
    FImageType = Value;
    Change();
}

void TCustomImageList::SetMasked(bool Value)
{
    // Affects drawing and GetIcon only; masks already recorded by Slices are not rebuilt.
    if (Value == FMasked)
        return;
    FMasked = Value;
    Change();
}
