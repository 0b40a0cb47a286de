// dataaware/grid/wwbitmap.cpp: TwwBitmap's image: making, loading, saving, copying and the rows.
// Drawing is in wwbitmapdraw.cpp, the filters in wwbitmapfilterops.cpp.
#include "dataaware/grid/wwbitmap.h"

#include <algorithm>
#include <cstring>

// A picture copies a graphic by creating one of the same class from its metaclass.
[[maybe_unused]] static const TMetaClass* const TwwBitmapClass = TMetaClass::Of<TwwBitmap>();

// FImage is set to 24 bits per pixel here and again on every load, so each row holds three bytes
// per pixel, blue first, as ScanLine and the filters expect.
TwwBitmap::TwwBitmap() : FImage(std::make_unique<TBitmap>())
{
    FImage->SetPixelFormat(pf24bit);
}

// Links are dropped first, and FreeImage never calls Changed, so destroying the image notifies no
// one. The palette is deleted only if CreateImagePalette or RealizePalette made one.
TwwBitmap::~TwwBitmap()
{
    FLinks.clear();
    FreeSuspendedImage();
    FreeImage();
    if (FPalette)
        DeleteObject(FPalette);
}

// An image with a zero width or a zero height counts as empty, even if the other dimension is not
// zero.
bool TwwBitmap::Empty() const
{
    return FWidth == 0 || FHeight == 0;
}

void TwwBitmap::SetWidth(int Value)
{
    SetSize(Value, FHeight);
}

void TwwBitmap::SetHeight(int Value)
{
    SetSize(FWidth, Value);
}

// Empty images and rows outside 0..Height()-1 throw. The cached mask is dropped because the caller
// may write pixels through the returned pointer, so GetMask rebuilds it next time.
std::uint8_t* TwwBitmap::ScanLine(int Row)
{
    if (Empty() || Row < 0 || Row >= FHeight)
        throw EInvalidGraphicOperation("Scan line index out of range");
    FMask.reset(); // the pixels may change through the row
    return static_cast<std::uint8_t*>(FImage->ScanLine(Row));
}

// An empty image gives a result with no rows. Each ScanLine call also drops the cached mask.
TwwBitmapRows TwwBitmap::Rows()
{
    TwwBitmapRows Result;
    if (Empty())
        return Result;
    Result.Width = FWidth;
    Result.Row.reserve(static_cast<std::size_t>(FHeight));
    for (int Y = 0; Y < FHeight; ++Y)
        Result.Row.push_back(ScanLine(Y));
    return Result;
}

// The mask is rebuilt only when the colour really changes. Setting the same value keeps the cached
// mask.
void TwwBitmap::SetTransparentColor(TColor Value)
{
    if (Value != FTransparentColor)
        FMask.reset();
    FTransparentColor = Value;
}

TCanvas* TwwBitmap::Canvas()
{
    return FImage->Canvas();
}

// This does not call Changed; callers that need listeners told call SetupScanlines or Changed
// themselves.
void TwwBitmap::FreeImage()
{
    FImage->SetSize(0, 0);
    FMask.reset();
    FWidth = FHeight = FStride = FRowFill = FImageSize = 0;
}

// Width and height are read back from FImage, so this must run after every resize or load of
// FImage. The fill follows from three bytes per pixel: width 10 gives 30 bytes, two short of 32,
// and 10 % 4 is 2. Changed runs even when the image ends up empty.
void TwwBitmap::SetupScanlines()
{
    FWidth = FImage->Width();
    FHeight = FImage->Height();
    if (FWidth == 0 || FHeight == 0) {
        FreeImage();
    } else {
        FRowFill = FWidth % 4;
        FStride = wwRowStride(FWidth);
        FImageSize = FStride * FHeight;
    }
    Changed(this);
}

// The links are copied first so a handler that calls RemoveLink does not disturb the loop. Graphic
// is set before each handler runs, so a handler can tell which image changed.
void TwwBitmap::NotifyLinks()
{
    const std::vector<TwwBitmapLink*> Links = FLinks; // a handler may unlink itself
    for (TwwBitmapLink* Link : Links) {
        Link->Graphic = this;
        if (Link->OnChange)
            Link->OnChange(this);
    }
}

// A null link or one already linked is ignored, so no handler runs twice for one change.
void TwwBitmap::AddLink(TwwBitmapLink* Link)
{
    if (Link && std::find(FLinks.begin(), FLinks.end(), Link) == FLinks.end())
        FLinks.push_back(Link);
}

// This removes every copy of Link. A link that was never added is ignored.
void TwwBitmap::RemoveLink(TwwBitmapLink* Link)
{
    FLinks.erase(std::remove(FLinks.begin(), FLinks.end(), Link), FLinks.end());
}

void TwwBitmap::Clear()
{
    FreeImage();
}

void TwwBitmap::FreeSuspendedImage()
{
    FKept.reset();
}

// FreeImage runs first, so a non-positive size still leaves the image empty, but that path returns
// without notifying anyone.
void TwwBitmap::NewImage(int AWidth, int AHeight)
{
    FreeImage();
    if (AWidth <= 0 || AHeight <= 0)
        return;
    FImage->SetSize(AWidth, AHeight); // white, from an empty picture
    SetupScanlines();
}

// A new size discards the pixels and gives white ones; only an equal size keeps them. Resize keeps
// the picture instead.
void TwwBitmap::SetSize(int AWidth, int AHeight)
{
    if (AWidth != FWidth || AHeight != FHeight)
        NewImage(AWidth, AHeight);
}

// The old pixels must be copied before NewImage clears FImage. If the new size is zero, or the
// image was empty, nothing is drawn.
void TwwBitmap::Resize(int AWidth, int AHeight)
{
    if (AWidth == FWidth && AHeight == FHeight)
        return;
    TBitmap Copy;
    Copy.Assign(FImage.get());
    NewImage(AWidth, AHeight);
    if (Empty() || Copy.Empty())
        return;
    TCanvas* C = Canvas();
    const int OldMode = C->SetStretchBltMode(COLORONCOLOR);
    C->StretchBlt(0, 0, FWidth, FHeight, Copy.Canvas(), 0, 0, Copy.Width(), Copy.Height(), SRCCOPY);
    C->SetStretchBltMode(OldMode);
}

// An empty or null source still sends a change notice, so listeners see the image become empty.
void TwwBitmap::LoadFromBitmap(TBitmap* Bitmap)
{
    FreeImage();
    if (!Bitmap || Bitmap->Empty()) {
        Changed(this);
        return;
    }
    const TDibImage* Source = Bitmap->Image();
    // The source's bit count is read before FImage is forced to 24 bits.
    const int Bits = Source->BitCount;
    FImage->Assign(Bitmap);
    FImage->SetTransparent(false);
    FImage->SetPixelFormat(pf24bit);
    SetupScanlines();
    // CreateImagePalette uses this to fall back to a halftone palette when the image had no colour
    // table.
    FMoreBitsThanScreen = wwScreenColorBits() < Bits;
    FPixelFormat = Bitmap->PixelFormat();
    // A custom format is named from its bit count: 16 gives pf16bit, and any count not listed,
    // such as 32, gives pf32bit.
    if (FPixelFormat == pfCustom)
        switch (Bits) {
        case 1:
            FPixelFormat = pf1bit;
            break;
        case 4:
            FPixelFormat = pf4bit;
            break;
        case 8:
            FPixelFormat = pf8bit;
            break;
        case 16:
            FPixelFormat = pf16bit;
            break;
        case 24:
            FPixelFormat = pf24bit;
            break;
        default:
            FPixelFormat = pf32bit;
            break;
        }
    // The table is cleared so entries from an earlier, larger table do not survive. At most 256
    // colours are kept, each stored blue, green, red with a zero last byte.
    FColorTable.fill(RGBQUAD{});
    const std::size_t Count = std::min<std::size_t>(Source->Colors.size(), FColorTable.size());
    for (std::size_t I = 0; I < Count; ++I) {
        const TColor C = Source->Colors[I];
        FColorTable[I] = RGBQUAD{static_cast<std::uint8_t>(GetBValue(C)),
                                 static_cast<std::uint8_t>(GetGValue(C)),
                                 static_cast<std::uint8_t>(GetRValue(C)), 0};
    }
    FHadColorTable = Count > 0;
}

// A null or empty graphic leaves Bitmap empty, and LoadFromBitmap then empties this image and
// notifies.
void TwwBitmap::LoadFromGraphic(TGraphic* Graphic)
{
    TBitmap Bitmap;
    if (Graphic && !Graphic->Empty()) {
        Bitmap.SetSize(Graphic->Width(), Graphic->Height());
        Bitmap.Canvas()->Draw(0, 0, Graphic);
    }
    LoadFromBitmap(&Bitmap);
}

void TwwBitmap::LoadFromPersistent(const TPersistent* Source)
{
    TBitmap Bitmap;
    Bitmap.Assign(Source);
    LoadFromBitmap(&Bitmap);
}

// Row Y starts at Y times the stride in Bits. Only width times 3 bytes of it are copied, so fill
// bytes are skipped. A row cut short by Size is copied partly, and rows starting past Size, or
// every row when Bits is null, stay white.
void TwwBitmap::LoadFromBits(const void* Bits, std::size_t Size, int AWidth, int AHeight)
{
    FreeImage();
    if (AWidth <= 0 || AHeight <= 0) {
        Changed(this);
        return;
    }
    FImage->SetSize(AWidth, AHeight);
    const std::size_t Stride = static_cast<std::size_t>(wwRowStride(AWidth));
    const auto* From = static_cast<const std::uint8_t*>(Bits);
    for (int Y = 0; From && Y < AHeight; ++Y) {
        const std::size_t At = static_cast<std::size_t>(Y) * Stride;
        if (At >= Size)
            break;
        const std::size_t Count = std::min<std::size_t>(std::size_t(AWidth) * 3, Size - At);
        std::memcpy(FImage->ScanLine(Y), From + At, Count);
    }
    SetupScanlines();
}

// The palette is written only for formats of 8 bits or fewer whose source had a colour table. It
// has 2 to the power of the bit count entries; for example pf4bit gives 16.
void TwwBitmap::SaveToBitmap(TBitmap* Bitmap)
{
    Bitmap->SetPixelFormat(FPixelFormat);
    Bitmap->SetSize(FWidth, FHeight);
    if (FHadColorTable && BitCountOf(FPixelFormat) <= 8) {
        std::vector<TColor> Colors;
        const std::size_t Count = std::size_t(1) << BitCountOf(FPixelFormat);
        for (std::size_t I = 0; I < Count; ++I)
            Colors.push_back(
                RGB(FColorTable[I].rgbRed, FColorTable[I].rgbGreen, FColorTable[I].rgbBlue));
        Bitmap->SetPalette(PaletteFromColors(Colors));
    }
    if (Empty())
        return;
    // While FWritingBack is set, Draw and both stretch paths copy plain pixels instead of masking
    // out the transparent colour. The flag is cleared on both exit paths.
    FWritingBack = true;
    try {
        Draw(Bitmap->Canvas(), Rect(0, 0, FWidth, FHeight));
    } catch (...) {
        FWritingBack = false;
        throw;
    }
    FWritingBack = false;
}

// An empty image still leaves a zero-sized TKept, so ResumeImage later runs and empties the image
// again. FreeImage sends no change notice.
void TwwBitmap::SuspendImage()
{
    FreeSuspendedImage();
    auto Kept = std::make_unique<TKept>();
    if (!Empty()) {
        TwwPixelBuffer Copy = TwwPixelBuffer::CopyOf(Rows());
        Kept->Bytes = std::move(Copy.Bytes());
        Kept->Width = FWidth;
        Kept->Height = FHeight;
    }
    FKept = std::move(Kept);
    FreeImage();
}

// Without a kept copy this does nothing. A kept size of zero makes LoadFromBits empty the image
// and notify.
void TwwBitmap::ResumeImage()
{
    if (!FKept)
        return;
    LoadFromBits(FKept->Bytes.data(), FKept->Bytes.size(), FKept->Width, FKept->Height);
    FreeSuspendedImage();
}

void TwwBitmap::LoadFromStream(TStream* Stream)
{
    TBitmap Bitmap;
    Bitmap.LoadFromStream(Stream);
    LoadFromBitmap(&Bitmap);
}

// The image goes through SaveToBitmap, so the stream gets the stored pixel format and palette.
void TwwBitmap::SaveToStream(TStream* Stream)
{
    TBitmap Bitmap;
    SaveToBitmap(&Bitmap);
    Bitmap.SaveToStream(Stream);
}

void TwwBitmap::LoadFromClipboardFormat(UINT, HANDLE, HPALETTE) {}

// All three outputs are zeroed, so callers receive no format, data or palette.
void TwwBitmap::SaveToClipboardFormat(UINT& AFormat, HANDLE& AData, HPALETTE& APalette)
{
    AFormat = 0;
    AData = 0;
    APalette = nullptr;
}

// Assigning the image to itself does nothing. A null source or an empty TBitmap empties this image
// and sends a notice.
void TwwBitmap::Assign(const TPersistent* Source)
{
    if (Source == this)
        return;
    const auto* Bitmap = dynamic_cast<const TBitmap*>(Source);
    if (!Source || (Bitmap && Bitmap->Empty())) {
        FreeImage();
        Changed(this);
        return;
    }
    // Transparency is copied after the load because LoadFromBitmap turns it off on FImage only,
    // and this sets it on the image itself.
    if (Bitmap) {
        FPixelFormat = Bitmap->PixelFormat();
        LoadFromBitmap(const_cast<TBitmap*>(Bitmap)); // reading flushes its pending drawing
        SetTransparent(Bitmap->Transparent());
        return;
    }
    // Another TwwBitmap, or anything that is not a graphic, goes to TGraphic::Assign. Any other
    // graphic is converted through a TBitmap.
    if (dynamic_cast<const TwwBitmap*>(Source) || !dynamic_cast<const TGraphic*>(Source)) {
        TGraphic::Assign(Source);
        return;
    }
    LoadFromPersistent(Source);
}

// A TBitmap destination gets the transparent colour that is set, or the top-left pixel's colour
// when none is set. An empty image with no colour set leaves the destination's transparent colour
// as it was.
void TwwBitmap::AssignTo(TPersistent* Dest) const
{
    auto* Self = const_cast<TwwBitmap*>(this); // reading the rows flushes pending drawing
    if (auto* Bitmap = dynamic_cast<TBitmap*>(Dest)) {
        Bitmap->SetPixelFormat(FPixelFormat);
        Self->SaveToBitmap(Bitmap);
        Bitmap->SetTransparent(Transparent());
        if (FTransparentColor != clNone)
            Bitmap->SetTransparentColor(FTransparentColor);
        else if (!Empty())
            Bitmap->SetTransparentColor(FImage->Canvas()->Pixels(0, 0));
        return;
    }
    if (auto* Other = dynamic_cast<TwwBitmap*>(Dest)) {
        if (Other != this)
            Other->CopyImageFrom(*Self);
        return;
    }
    TGraphic::AssignTo(Dest);
}

// An empty source empties this image without a change notice.
void TwwBitmap::CopyImageFrom(TwwBitmap& Source)
{
    if (Source.Empty()) {
        FreeImage();
        return;
    }
    // Suppression keeps NewImage and SetupScanlines from notifying while the copy is half done. A
    // single Changed call follows once every field is copied.
    FChangesSuppressed = true;
    try {
        FOwnPalette = Source.FOwnPalette;
        FHalftonePalette = Source.FHalftonePalette;
        NewImage(Source.FWidth, Source.FHeight);
        // Rows() on this image drops its cached mask, so the transparent colour copied below is
        // the one the next GetMask uses.
        TwwPixelBuffer::CopyOf(Source.Rows()).CopyTo(Rows());
        FTransparent = Source.FTransparent;
        FSmooth = Source.FSmooth;
        FTransparentColor = Source.FTransparentColor;
        FPixelFormat = Source.FPixelFormat;
        FColorTable = Source.FColorTable;
        FHadColorTable = Source.FHadColorTable;
        FMoreBitsThanScreen = Source.FMoreBitsThanScreen;
    } catch (...) {
        FChangesSuppressed = false;
        throw;
    }
    FChangesSuppressed = false;
    Changed(this);
}

// While changes are suppressed, neither the base notification nor the links run.
void TwwBitmap::Changed(TObject* Sender)
{
    if (FChangesSuppressed)
        return;
    TGraphic::Changed(Sender);
    NotifyLinks();
}
