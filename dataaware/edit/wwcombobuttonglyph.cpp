/*
 * Keeps a source bitmap that holds up to four state pictures side by side, and turns each state's
 * picture, on demand, into an image in a list shared through a cache by size. FIndexs holds the
 * list index per state, and -1 means not built. A new bitmap or glyph count releases them all and
 * raises OnChange. Draw measures the caption, places glyph and text with PlaceButtonGlyph, then
 * draws the cached picture and the caption. The cache is taken in the constructor and let go in
 * the destructor.
 */
#include "dataaware/edit/wwcombobuttonglyph.h"

#include "dataaware/edit/wwglyphlist.h"
#include "platform/gfx/textlayout.h"

#include <algorithm>

namespace {

// Every pixel of Image whose colour in Mono is black takes Color (a solid-brush raster
// operation that keeps the destination where the source is white).
void PaintThroughMask(TBitmap* Image, const TDibImage& Mono, int DX, int DY, TColor Color)
{
    // Pixels that would fall past the right or bottom edge of Image are skipped. The offsets used
    // here are 0 or 1.
    TCanvas* C = Image->Canvas();
    const TColor RGB = ColorToRGB(Color);
    for (int Y = 0; Y < Mono.Height; ++Y)
        for (int X = 0; X < Mono.Width; ++X)
            if ((Mono.Pixel(X, Y) & 0xFFFFFF) == 0 && X + DX < Image->Width() &&
                Y + DY < Image->Height())
                C->SetPixels(X + DX, Y + DY, RGB);
}

} // namespace

TwwComboButtonGlyph::TwwComboButtonGlyph() : FOriginal(std::make_unique<TBitmap>())
{
    // ReleaseGlyphCacheIfEmpty in the destructor is the counterpart of this acquire.
    AcquireGlyphCache();
    FOriginal->OnChange = [this](TObject* Sender) { GlyphChanged(Sender); };
}

TwwComboButtonGlyph::~TwwComboButtonGlyph()
{
    FOriginal->OnChange = nullptr;
    ReleaseImages();
    ReleaseGlyphCacheIfEmpty();
}

void TwwComboButtonGlyph::ReleaseImages()
{
    // Each built picture is deleted from the shared list and its slot reset to -1, so the next
    // CreateButtonGlyph builds it again.
    for (int& Index : FIndexs) {
        if (Index != -1 && FGlyphList != nullptr)
            FGlyphList->Delete(Index);
        Index = -1;
    }
    if (FGlyphList != nullptr) {
        if (TGlyphCache* Cache = GlyphCache())
            Cache->ReturnList(FGlyphList);
        FGlyphList = nullptr;
    }
}

void TwwComboButtonGlyph::GlyphChanged(TObject* Sender)
{
    // Only changes of the source bitmap matter. Its transparent colour is re-read because new
    // pixels may give a different one.
    if (Sender != FOriginal.get())
        return;
    FTransparentColor = FOriginal->TransparentColor();
    ReleaseImages();
    if (OnChange)
        OnChange(this);
}

void TwwComboButtonGlyph::SetGlyph(const TBitmap* Value)
{
    // The old pictures are released before the copy. For example, 64 by 16 gives 4 glyphs, 80 by
    // 16 gives 5 and so 1, and 50 by 16 is not a whole multiple and keeps the current count.
    ReleaseImages();
    FOriginal->Assign(Value);
    if (Value != nullptr && !Value->Empty() && Value->Height() > 0) {
        FTransparentColor = FOriginal->TransparentColor();
        if (Value->Width() % Value->Height() == 0) {
            const int Glyphs = Value->Width() / Value->Height();
            SetNumGlyphs(Glyphs > 4 ? 1 : Glyphs);
        }
    }
}

void TwwComboButtonGlyph::SetNumGlyphs(TNumGlyphs Value)
{
    // For example, 0 becomes 1 and 7 becomes 4. Setting the same count keeps the built pictures.
    Value = std::max(1, std::min(Value, 4));
    if (Value == FNumGlyphs)
        return;
    ReleaseImages();
    FNumGlyphs = Value;
    if (OnChange)
        OnChange(this);
}

TSize TwwComboButtonGlyph::GlyphSize() const
{
    if (FOriginal->Empty())
        return TSize{0, 0};
    // For example, a 64 by 16 source with 4 glyphs gives 16 by 16.
    return TSize{FOriginal->Width() / FNumGlyphs, FOriginal->Height()};
}

int TwwComboButtonGlyph::CreateButtonGlyph(TButtonState State)
{
    // Without a picture of its own, down looks like up.
    if (State == bsDown && FNumGlyphs < 3)
        State = bsUp;
    // The slot is a reference, so the index assigned below is cached for the next call.
    int& Index = FIndexs[static_cast<std::size_t>(State)];
    if (Index != -1)
        return Index;
    if (FOriginal->Empty() || FOriginal->Width() == 0 || FOriginal->Height() == 0)
        return -1;
    // Integer division: 50 wide with 3 glyphs gives 16, and the leftover columns are never used. A
    // width below the count gives 0 and no picture.
    const int IWidth = FOriginal->Width() / FNumGlyphs;
    const int IHeight = FOriginal->Height();
    if (IWidth == 0)
        return -1;
    if (FGlyphList == nullptr)
        FGlyphList = AcquireGlyphCache()->GetList(IWidth, IHeight);

    TBitmap Work;
    Work.SetSize(IWidth, IHeight);
    TCanvas* W = Work.Canvas();
    W->Brush()->SetColor(clBtnFace);
    W->Brush()->SetStyle(bsSolid);
    W->FillRect(Rect(0, 0, IWidth, IHeight));
    // A state whose number is at or past the glyph count takes the first picture.
    const int Column = static_cast<int>(State) < FNumGlyphs ? static_cast<int>(State) : 0;
    const TRect Source = Rect(Column * IWidth, 0, (Column + 1) * IWidth, IHeight);
    const TRect Whole = Rect(0, 0, IWidth, IHeight);

    if (State == bsDisabled) {
        // A single picture is embossed from its shape. With two or more glyphs the source has a
        // disabled picture of its own, which is recoloured.
        if (FNumGlyphs < 2) {
            // The shape of the picture, embossed: highlight one pixel off, shadow on top.
            TBitmap Mono;
            Mono.SetSize(IWidth, IHeight);
            Mono.Canvas()->CopyRect(Whole, FOriginal->Canvas(), Source);
            // The ground drops out: only the picture's own pixels make the shape.
            const TColor Ground = ColorToRGB(FTransparentColor) & 0xFFFFFF;
            for (int Y = 0; Y < IHeight; ++Y)
                for (int X = 0; X < IWidth; ++X)
                    if ((Mono.Canvas()->Pixels(X, Y) & 0xFFFFFF) == Ground)
                        Mono.Canvas()->SetPixels(X, Y, clWhite);
            // The monochrome mask is what PaintThroughMask reads, where black marks the shape.
            Mono.SetMonochrome(true);
            const TDibImage* Bits = Mono.Image();
            if (Bits != nullptr) {
                // The highlight goes first, one pixel down and right, and the shadow over it at
                // 0,0, so the shadow wins where both fall.
                PaintThroughMask(&Work, *Bits, 1, 1, clBtnHighlight);
                PaintThroughMask(&Work, *Bits, 0, 0, clBtnShadow);
            }
        } else {
            W->CopyRect(Whole, FOriginal->Canvas(), Source);
            const TColor Transparent = ColorToRGB(FTransparentColor) & 0xFFFFFF;
            for (int Y = 0; Y < IHeight; ++Y)
                for (int X = 0; X < IWidth; ++X) {
                    const TColor C = W->Pixels(X, Y) & 0xFFFFFF;
                    // Pure white, the 0x808080 grey and the transparent ground are mapped to
                    // highlight, shadow and face, so the picture follows the system colours.
                    if (C == 0xFFFFFF)
                        W->SetPixels(X, Y, ColorToRGB(clBtnHighlight));
                    else if (C == 0x808080)
                        W->SetPixels(X, Y, ColorToRGB(clBtnShadow));
                    else if (C == Transparent)
                        W->SetPixels(X, Y, ColorToRGB(clBtnFace));
                }
        }
        // The bottom-left pixel (button face) is the transparent one.
        Index = FGlyphList->AddMasked(&Work, clDefault);
    } else {
        W->CopyRect(Whole, FOriginal->Canvas(), Source);
        // A fixed transparent mode masks with the stored colour. Otherwise clDefault is used, as
        // for the disabled picture.
        Index = FGlyphList->AddMasked(
            &Work, FOriginal->TransparentMode() == tmFixed ? FTransparentColor : clDefault);
    }
    FOriginal->Dormant();
    return Index;
}

TButtonGlyphLayout TwwComboButtonGlyph::CalcButtonLayout(TCanvas* Canvas, const TRect& Client,
                                                         const TPoint& Offset,
                                                         const std::string& Caption,
                                                         TButtonLayout Layout, int Margin,
                                                         int Spacing, bool RightToLeft) const
{
    // Only left and right are swapped, and top and bottom layouts stay as given.
    if (RightToLeft) {
        if (Layout == blGlyphLeft)
            Layout = blGlyphRight;
        else if (Layout == blGlyphRight)
            Layout = blGlyphLeft;
    }
    TSize TextSize{0, 0};
    if (!Caption.empty()) {
        // Height 0 with DT_CALCRECT lets DrawText grow the rectangle to the wrapped text's height
        // within the client width.
        TRect R = Rect(0, 0, Client.Width(), 0);
        Canvas->DrawText(Caption, R, DT_CALCRECT | DT_WORDBREAK);
        TextSize = TSize{R.Width(), R.Height()};
    }
    return PlaceButtonGlyph(Client, Offset, TextSize, Layout, Margin, Spacing, GlyphSize());
}

TRect TwwComboButtonGlyph::Draw(TCanvas* Canvas, const TRect& Client, const TPoint& Offset,
                                const std::string& Caption, TButtonLayout Layout, int Margin,
                                int Spacing, TButtonState State, bool Transparent, bool RightToLeft)
{
    const TButtonGlyphLayout Placed =
        CalcButtonLayout(Canvas, Client, Offset, Caption, Layout, Margin, Spacing, RightToLeft);
    DrawButtonGlyph(Canvas, Placed.GlyphPos, State, Transparent);
    DrawButtonText(Canvas, Caption, Placed.TextBounds, State);
    return Placed.TextBounds;
}

void TwwComboButtonGlyph::DrawButtonGlyph(TCanvas* Canvas, const TPoint& At, TButtonState State,
                                          bool Transparent)
{
    if (FOriginal->Empty() || FOriginal->Width() == 0 || FOriginal->Height() == 0)
        return;
    const int Index = CreateButtonGlyph(State);
    if (Index < 0 || FGlyphList == nullptr)
        return;
    // Transparent drawing lets the frame show through. Otherwise the background is painted in the
    // button face.
    if (Transparent || State == bsExclusive) {
        FGlyphList->Draw(Canvas, At.X, At.Y, Index, dsTransparent, itImage);
        return;
    }
    // The list is shared: its background colour is set for this call only.
    FGlyphList->SetBkColor(ColorToRGB(clBtnFace));
    FGlyphList->Draw(Canvas, At.X, At.Y, Index, dsNormal, itImage);
    FGlyphList->SetBkColor(clNone);
}

void TwwComboButtonGlyph::DrawButtonText(TCanvas* Canvas, const std::string& Caption,
                                         TRect TextBounds, TButtonState State)
{
    if (Caption.empty())
        return;
    // The clear brush keeps the caption from painting a background over the frame.
    Canvas->Brush()->SetStyle(bsClear);
    // A disabled caption is drawn in highlight one pixel down and right, then in shadow at its
    // place, so it looks etched.
    if (State == bsDisabled) {
        OffsetRect(TextBounds, 1, 1);
        Canvas->Font()->SetColor(clBtnHighlight);
        Canvas->DrawText(Caption, TextBounds, DT_CENTER | DT_VCENTER);
        OffsetRect(TextBounds, -1, -1);
        Canvas->Font()->SetColor(clBtnShadow);
    }
    Canvas->DrawText(Caption, TextBounds, DT_CENTER | DT_VCENTER);
}
