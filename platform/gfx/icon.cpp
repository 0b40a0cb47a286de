/*
 * Gives icons and cursors an opaque handle API and builds the TIcon graphic on it. A handle is a
 * heap TIconHandle holding one decoded image, recorded in a mutex-guarded set so the handle calls
 * can refuse freed or foreign pointers. LoadImage reads bytes from a file or resource, and
 * CreateIconFromData picks the best directory entry, decodes it and scales it to the request;
 * LoadIcon can also paint stock pictures. DrawIconImage maps the destination to device pixels and
 * either alpha-blends with the pixels underneath or uses AND and XOR mask blits. TIcon keeps the
 * parsed file and its raw bytes, chooses one image by the requested size and creates its handle
 * lazily.
 */
#include "platform/gfx/icon.h"

#include "platform/gfx/rasterdevice.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/files.h"
#include "platform/rtl/resources.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>
#include <utility>

// A picture copies a graphic by creating one of the same class from its metaclass: the factory
// is set up here, when the class is linked, not only once some code names the class.
[[maybe_unused]] static const TMetaClass* const TIconClass = TMetaClass::Of<TIcon>();

namespace {

// Handles are plain pointers; the set tells live ones from freed or foreign ones.
struct THandleTable {
    std::mutex Lock;
    // Holds exactly the handles made by CreateIconFromImage that have not yet been passed to
    // DestroyIcon.
    std::unordered_set<const TIconHandle*> Live;
};

THandleTable& Handles()
{
    // Created on first use, so handle calls made during static initialisation still find a
    // constructed table.
    static THandleTable Table;
    return Table;
}

// A raster of W x H native pixels to blit from.
std::unique_ptr<TRasterDevice> Raster(int W, int H, const std::vector<std::uint32_t>& Native)
{
    auto Device = std::make_unique<TRasterDevice>(W, H);
    // Native is expected to hold W * H values, which are copied into the device's bits in order.
    std::copy(Native.begin(), Native.end(), Device->Bits());
    return Device;
}

// Runs Draw with the canvas in device coordinates (the clip is kept), so that pixels read from
// the device and pixels blitted to it line up whatever the mapping.
template <class F>
void InDeviceUnits(TCanvas* Canvas, F Draw)
{
    // The saved state is restored after Draw, so the caller's mapping mode and origins survive the
    // drawing.
    Canvas->SaveDC();
    Canvas->SetMapMode(MM_TEXT);
    Canvas->SetWindowOrgEx(0, 0);
    Canvas->SetViewportOrgEx(0, 0);
    Draw();
    Canvas->RestoreDC(-1);
}

TIconImage StockImage(int StockId)
{
    constexpr int Side = 32;
    constexpr TColor Key = clFuchsia; // no stock picture uses it
    // The device starts filled with the key colour; any pixel still holding that colour after
    // drawing becomes transparent.
    TRasterDevice Device(Side, Side, Key);
    TCanvas C(&Device);
    // Solid sets the brush and pen for shapes that are filled and outlined; Bar changes only the
    // brush colour before FillRect and keeps the current brush style.
    auto Solid = [&](TColor Fill, TColor Line, int Width) {
        C.Brush()->SetColor(Fill);
        C.Brush()->SetStyle(bsSolid);
        C.Pen()->SetColor(Line);
        C.Pen()->SetWidth(Width);
    };
    auto Bar = [&](int L, int T, int R, int B, TColor Color) {
        C.Brush()->SetColor(Color);
        C.FillRect(Rect(L, T, R, B));
    };
    switch (StockId) {
    case IDI_APPLICATION:
        Solid(clWhite, clBlack, 1);
        C.Rectangle(2, 4, 30, 28);
        Bar(3, 5, 29, 10, clNavy);
        break;
    case IDI_HAND:
        Solid(clRed, clMaroon, 1);
        C.Ellipse(1, 1, 31, 31);
        Solid(clWhite, clWhite, 4);
        C.MoveTo(10, 10);
        C.LineTo(22, 22);
        C.MoveTo(22, 10);
        C.LineTo(10, 22);
        break;
    case IDI_QUESTION:
        Solid(clBlue, clNavy, 1);
        C.Ellipse(1, 1, 31, 31);
        Solid(clBlue, clWhite, 3);
        // The hook runs counter-clockwise from its foot round the top to its left end.
        C.Arc(11, 6, 22, 17, 16, 17, 11, 11);
        C.MoveTo(16, 16);
        C.LineTo(16, 21);
        Bar(15, 23, 18, 26, clWhite);
        break;
    case IDI_EXCLAMATION:
        Solid(clYellow, clBlack, 1);
        C.Polygon({Point(16, 2), Point(30, 28), Point(2, 28)});
        Bar(15, 10, 18, 21, clBlack);
        Bar(15, 23, 18, 26, clBlack);
        break;
    case IDI_ASTERISK:
        Solid(clBlue, clNavy, 1);
        C.Ellipse(1, 1, 31, 31);
        Bar(15, 8, 18, 11, clWhite);
        Bar(15, 13, 18, 24, clWhite);
        break;
    default:
        // An unknown id returns an image with no pixels, which LoadIcon treats as failure.
        return TIconImage{};
    }
    TIconImage Image;
    Image.Width = Side;
    Image.Height = Side;
    Image.BitCount = 32;
    for (int Y = 0; Y < Side; ++Y)
        for (int X = 0; X < Side; ++X) {
            // Each unpainted pixel becomes colour 0 with mask 1; each painted one gets full alpha
            // 0xFF over its native value, with mask 0.
            const bool Masked = Device.Pixel(X, Y) == Key;
            Image.Pixels.push_back(Masked ? 0 : 0xFF000000u | Device.ScanLine(Y)[X]);
            Image.Mask.push_back(Masked);
        }
    return Image;
}

std::string ReadStreamRest(TStream* Stream)
{
    std::string Data;
    char Buffer[65536];
    for (;;) {
        // Reads 64 KiB at a time until Read reports nothing or an error, collecting everything
        // from the current position to the end.
        const int64_t Got = Stream->Read(Buffer, sizeof Buffer);
        if (Got <= 0)
            break;
        Data.append(Buffer, static_cast<std::size_t>(Got));
    }
    return Data;
}

} // namespace

HICON CreateIconFromImage(const TIconImage& Image, bool Icon)
{
    auto* Handle = new TIconHandle{Image, Icon};
    THandleTable& Table = Handles();
    std::lock_guard<std::mutex> Guard(Table.Lock);
    Table.Live.insert(Handle);
    return Handle;
}

bool IsIconHandle(HICON Icon)
{
    THandleTable& Table = Handles();
    std::lock_guard<std::mutex> Guard(Table.Lock);
    // Null, and any pointer not in the live set (including one already destroyed), give false, so
    // the callers below never dereference such a pointer.
    return Icon && Table.Live.count(Icon) != 0;
}

HICON CopyIcon(HICON Icon)
{
    if (!IsIconHandle(Icon))
        return nullptr;
    // Makes a new handle holding its own copy of the image; the caller must destroy it separately.
    return CreateIconFromImage(Icon->Image, Icon->Icon);
}

bool DestroyIcon(HICON Icon)
{
    {
        THandleTable& Table = Handles();
        std::lock_guard<std::mutex> Guard(Table.Lock);
        // The erase decides validity: a second DestroyIcon on the same pointer finds nothing and
        // returns false instead of deleting twice.
        if (!Icon || Table.Live.erase(Icon) == 0)
            return false;
    }
    // Deleted after the lock is released; the pointer is already out of the set, so no other call
    // will accept it.
    delete Icon;
    return true;
}

bool DrawIcon(HDC DC, int X, int Y, HICON Icon)
{
    if (!DC || !IsIconHandle(Icon))
        return false;
    // Drawn at the image's own size, with its top-left corner at X, Y.
    DrawIconImage(DC, Bounds(X, Y, Icon->Image.Width, Icon->Image.Height), Icon->Image);
    return true;
}

HICON LoadImage(const std::string& Name, unsigned Type, int Width, int Height, unsigned Flags)
{
    // Only icons and cursors are handled; any other type gives null.
    if (Type != IMAGE_ICON && Type != IMAGE_CURSOR)
        return nullptr;
    std::string Data;
    // A file that cannot be loaded gives null instead of an exception.
    if (Flags & LR_LOADFROMFILE) {
        try {
            TMemoryStream Stream;
            Stream.LoadFromFile(Name);
            Data.assign(static_cast<const char*>(Stream.Memory()),
                        static_cast<std::size_t>(Stream.Size()));
        } catch (const Exception&) {
            return nullptr;
        }
    } else {
        // The resource is looked up under RT_ICON or RT_CURSOR to match Type.
        const std::optional<std::string_view> Bytes =
            FindResource(Type == IMAGE_ICON ? RT_ICON : RT_CURSOR, Name);
        if (!Bytes)
            return nullptr;
        Data.assign(Bytes->begin(), Bytes->end());
    }
    // LR_DEFAULTSIZE turns a missing size into 32 x 32; without it, a zero size reaches
    // CreateIconFromData, which then keeps the chosen image's own size.
    if ((Width <= 0 || Height <= 0) && (Flags & LR_DEFAULTSIZE)) {
        Width = 32;
        Height = 32;
    }
    try {
        // Only EInvalidGraphic from decoding is turned into null here.
        return CreateIconFromData(Data, Width, Height, Type == IMAGE_ICON);
    } catch (const EInvalidGraphic&) {
        return nullptr;
    }
}

HICON CreateIconFromData(const std::string& Data, int Width, int Height, bool Icon)
{
    bool Cursor = false;
    const std::vector<TIconDirEntry> Entries = ReadIconDirectory(Data, &Cursor);
    const int Best = BestIconEntry(Entries, Width, Height);
    TIconImage Image = DecodeIconImage(Data, Entries[static_cast<std::size_t>(Best)]);
    // Icons get their hot spot at the centre, e.g. (16, 16) for 32 x 32; a cursor keeps the hot
    // spot it was decoded with.
    if (!Cursor)
        Image.HotSpot = TPoint{Image.Width / 2, Image.Height / 2};
    // Scaled only when both requested sides are positive and at least one differs, e.g. a 48 x 48
    // entry chosen for a 32 x 32 request.
    if (Width > 0 && Height > 0 && (Image.Width != Width || Image.Height != Height))
        Image = ScaleIconImage(Image, Width, Height);
    return CreateIconFromImage(Image, Icon);
}

HICON LoadIcon(int StockId)
{
    TIconImage Image = StockImage(StockId);
    if (Image.Pixels.empty())
        return nullptr;
    return CreateIconFromImage(Image, true);
}

HICON LoadIcon(const std::string& Name)
{
    // Always requests 32 x 32, so a named icon is scaled to that size when none of its entries
    // matches it.
    return LoadImage(Name, IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR);
}

TIconImage ScaleIconImage(const TIconImage& Image, int Width, int Height)
{
    TIconImage Result = Image;
    Result.Width = std::max(Width, 0);
    Result.Height = std::max(Height, 0);
    // Every destination pixel starts as colour 0 and masked, so a source with no area yields a
    // fully transparent image of the requested size.
    Result.Pixels.assign(static_cast<std::size_t>(Result.Width) * Result.Height, 0);
    Result.Mask.assign(Result.Pixels.size(), 1);
    if (Image.Width <= 0 || Image.Height <= 0)
        return Result;
    for (int Y = 0; Y < Result.Height; ++Y) {
        // Nearest-neighbour sampling with 64-bit products: when scaling 16 to 32, destination X =
        // 5 reads source 5 * 16 / 32 = 2.
        const int SY = static_cast<int>(static_cast<std::int64_t>(Y) * Image.Height / Height);
        for (int X = 0; X < Result.Width; ++X) {
            const int SX = static_cast<int>(static_cast<std::int64_t>(X) * Image.Width / Width);
            const std::size_t From = static_cast<std::size_t>(SY) * Image.Width + SX;
            const std::size_t To = static_cast<std::size_t>(Y) * Result.Width + X;
            Result.Pixels[To] = Image.Pixels[From];
            Result.Mask[To] = Image.Mask[From];
        }
    }
    // The hot spot scales the same way: (16, 16) in 32 x 32 becomes (24, 24) at 48 x 48.
    Result.HotSpot = TPoint{Image.HotSpot.X * Result.Width / Image.Width,
                            Image.HotSpot.Y * Result.Height / Image.Height};
    return Result;
}

void DrawIconImage(TCanvas* Canvas, const TRect& Dest, const TIconImage& Image)
{
    // Does nothing for a missing canvas or device, an image without area, or pixel and mask arrays
    // whose sizes do not match Width * Height.
    if (!Canvas || !Canvas->Device() || Image.Width <= 0 || Image.Height <= 0 ||
        Image.Pixels.size() != static_cast<std::size_t>(Image.Width) * Image.Height ||
        Image.Mask.size() != Image.Pixels.size())
        return;
    // Both corners are converted to device pixels, so the image is scaled once, to the size it
    // will actually cover.
    const TPoint A = Canvas->LPtoDP(Dest.TopLeft());
    const TPoint B = Canvas->LPtoDP(Dest.BottomRight());
    const TRect Box =
        Rect(std::min(A.X, B.X), std::min(A.Y, B.Y), std::max(A.X, B.X), std::max(A.Y, B.Y));
    const int W = Box.Width();
    const int H = Box.Height();
    if (W <= 0 || H <= 0)
        return;
    TIconImage Shown = Image.Width == W && Image.Height == H ? Image : ScaleIconImage(Image, W, H);
    // A mapping with reversed axes mirrors the picture on the device.
    if (A.X > B.X)
        for (int Y = 0; Y < H; ++Y) {
            std::reverse(Shown.Pixels.begin() + Y * W, Shown.Pixels.begin() + (Y + 1) * W);
            std::reverse(Shown.Mask.begin() + Y * W, Shown.Mask.begin() + (Y + 1) * W);
        }
    if (A.Y > B.Y)
        for (int Y = 0; Y < H / 2; ++Y) {
            // Rows swap in pairs towards the middle: with H = 5, rows 0 and 4 and rows 1 and 3
            // trade places, and row 2 stays.
            std::swap_ranges(Shown.Pixels.begin() + Y * W, Shown.Pixels.begin() + (Y + 1) * W,
                             Shown.Pixels.begin() + (H - 1 - Y) * W);
            std::swap_ranges(Shown.Mask.begin() + Y * W, Shown.Mask.begin() + (Y + 1) * W,
                             Shown.Mask.begin() + (H - 1 - Y) * W);
        }
    const std::size_t Count = Shown.Pixels.size();

    std::vector<TColor> Under;
    // Blending needs the pixels underneath; if the device cannot supply them, the mask path below
    // is used instead.
    if (Shown.HasAlpha && Canvas->Device()->ReadPixels(Box, Under)) {
        std::vector<std::uint32_t> Out(Count);
        // Each result mixes image and background by the image's own alpha byte; the finished block
        // is then copied in one SRCCOPY blit.
        for (std::size_t I = 0; I < Count; ++I)
            Out[I] = TRasterDevice::Blend(Shown.Pixels[I], TRasterDevice::ToNative(Under[I]),
                                          Shown.Pixels[I] >> 24);
        auto Source = Raster(W, H, Out);
        TCanvas From(Source.get());
        InDeviceUnits(Canvas,
                      [&] { Canvas->BitBlt(Box.Left, Box.Top, W, H, &From, 0, 0, SRCCOPY); });
        return;
    }

    // AND mask, then XOR colour; a picture with alpha on a device without pixels is cut at half
    // opacity.
    std::vector<std::uint32_t> AndBits(Count);
    std::vector<std::uint32_t> XorBits(Count);
    bool AnyMasked = false;
    bool AnyColor = false;
    for (std::size_t I = 0; I < Count; ++I) {
        const std::uint32_t Pixel = Shown.Pixels[I];
        // With alpha, a pixel is cut out below 128: alpha 0x7F is masked and 0x80 is drawn opaque.
        // Without alpha, the stored mask decides.
        const bool Masked = Shown.HasAlpha ? (Pixel >> 24) < 128 : Shown.Mask[I] != 0;
        // Masked alpha pixels get colour 0, so the XOR pass leaves the background alone; a masked
        // pixel of a mask-based image keeps its colour and so inverts those background bits.
        const std::uint32_t Color = Shown.HasAlpha && Masked ? 0 : Pixel & 0xFFFFFF;
        // The AND mask keeps the background (all ones) where masked and clears it to black where
        // the image is opaque, ready for the colour to be XORed in.
        AndBits[I] = Masked ? 0xFFFFFF : 0;
        XorBits[I] = Color;
        AnyMasked = AnyMasked || Masked;
        AnyColor = AnyColor || Color != 0;
    }
    auto AndSource = Raster(W, H, AndBits);
    auto XorSource = Raster(W, H, XorBits);
    TCanvas AndCanvas(AndSource.get());
    TCanvas XorCanvas(XorSource.get());
    InDeviceUnits(Canvas, [&] {
        // Nothing is transparent, so the colour is copied straight over.
        if (!AnyMasked) {
            Canvas->BitBlt(Box.Left, Box.Top, W, H, &XorCanvas, 0, 0, SRCCOPY);
            return;
        }
        Canvas->BitBlt(Box.Left, Box.Top, W, H, &AndCanvas, 0, 0, SRCAND);
        // The XOR pass is skipped when every colour is 0, because it would change nothing.
        if (AnyColor)
            Canvas->BitBlt(Box.Left, Box.Top, W, H, &XorCanvas, 0, 0, SRCINVERT);
    });
}

// TIcon -------------------------------------------------------------------------------------

TIcon::TIcon()
{
    FTransparent = true;
}

TIcon::~TIcon()
{
    // Destroys any handle the icon still holds, including one adopted through SetHandle.
    FreeHandle();
}

void TIcon::FreeHandle()
{
    if (FHandle)
        DestroyIcon(FHandle);
    FHandle = nullptr;
}

void TIcon::PickImage()
{
    // The handle mirrors the current image, so it is dropped before another image is chosen; Image
    // treats a negative or out-of-range index as no image.
    FreeHandle();
    FCurrent = BestIconImage(FFile.Images, FRequestWidth, FRequestHeight);
}

void TIcon::TakeFile(TIconFile File, std::string Data)
{
    // The raw bytes are kept beside the parsed file so SaveToStream can write them back unchanged.
    FFile = std::move(File);
    FData = std::move(Data);
    PickImage();
    Changed(this);
}

void TIcon::Assign(const TPersistent* Source)
{
    if (!Source) {
        TakeFile(TIconFile{}, std::string());
        return;
    }
    if (const auto* Other = dynamic_cast<const TIcon*>(Source)) {
        // Self-assignment returns early, before TakeFile would free the handle and notify for
        // nothing.
        if (Other == this)
            return;
        // The requested size is copied first, so PickImage chooses the same image the source
        // shows.
        FRequestWidth = Other->FRequestWidth;
        FRequestHeight = Other->FRequestHeight;
        TakeFile(Other->FFile, Other->FData);
        return;
    }
    TGraphic::Assign(Source);
}

void TIcon::Draw(TCanvas* ACanvas, const TRect& Rect)
{
    if (const TIconImage* Shown = Image())
        DrawIconImage(ACanvas, Rect, *Shown);
}

bool TIcon::Empty() const
{
    return Image() == nullptr;
}

const TIconImage* TIcon::Image() const
{
    // FCurrent is -1 when nothing is loaded; any index outside the image list counts as empty.
    if (FCurrent < 0 || static_cast<std::size_t>(FCurrent) >= FFile.Images.size())
        return nullptr;
    return &FFile.Images[static_cast<std::size_t>(FCurrent)];
}

int TIcon::Width() const
{
    const TIconImage* Shown = Image();
    return Shown ? Shown->Width : 0;
}

int TIcon::Height() const
{
    const TIconImage* Shown = Image();
    return Shown ? Shown->Height : 0;
}

void TIcon::SetWidth(int)
{
    // The size is chosen among the file's images through SetSize rather than stretched, so direct
    // width and height changes are refused.
    throw EInvalidGraphicOperation("Cannot change the size of an icon");
}

void TIcon::SetHeight(int)
{
    throw EInvalidGraphicOperation("Cannot change the size of an icon");
}

void TIcon::SetSize(int AWidth, int AHeight)
{
    if (AWidth == FRequestWidth && AHeight == FRequestHeight)
        return;
    FRequestWidth = AWidth;
    FRequestHeight = AHeight;
    const int Old = FCurrent;
    PickImage();
    // PickImage drops the handle in every case, but listeners hear of it only when a different
    // image was picked.
    if (FCurrent != Old)
        Changed(this);
}

HICON TIcon::Handle()
{
    // Created on demand from the current image, as an icon unless the file is a cursor; an empty
    // icon returns null.
    if (!FHandle) {
        if (const TIconImage* Shown = Image())
            FHandle = CreateIconFromImage(*Shown, !FFile.Cursor);
    }
    return FHandle;
}

void TIcon::SetHandle(HICON Value)
{
    if (Value == FHandle)
        return;
    FreeHandle();
    FFile = TIconFile{};
    // Clearing the raw bytes makes SaveToStream encode from the single image instead.
    FData.clear();
    FCurrent = -1;
    // An unknown or destroyed handle leaves the icon empty but still notifies; a live one is
    // adopted, its image copied in and the handle kept, so the icon destroys it later.
    if (IsIconHandle(Value)) {
        FFile.Cursor = !Value->Icon;
        FFile.Images.push_back(Value->Image);
        FCurrent = 0;
        FHandle = Value;
    }
    Changed(this);
}

HICON TIcon::ReleaseHandle()
{
    HICON Result = Handle();
    // Forgotten before TakeFile, whose PickImage would otherwise destroy the handle being
    // returned; the caller now owns it.
    FHandle = nullptr;
    TakeFile(TIconFile{}, std::string());
    return Result;
}

void TIcon::LoadFromStream(TStream* Stream)
{
    std::string Data = ReadStreamRest(Stream);
    // Parsed before anything changes, so a throw from ReadIconFile leaves the icon as it was.
    TIconFile File = ReadIconFile(Data);
    TakeFile(std::move(File), std::move(Data));
}

void TIcon::SaveToStream(TStream* Stream)
{
    if (Empty())
        throw EInvalidGraphic("Cannot save an empty icon");
    // The stored bytes are written as they were loaded when present; otherwise the images are
    // encoded afresh, as after SetHandle.
    const std::string Data = FData.empty() ? WriteIconFile(FFile) : FData;
    Stream->WriteBuffer(Data.data(), static_cast<int64_t>(Data.size()));
}

void TIcon::LoadFromResourceName(const std::string& ResName)
{
    // Reads the named RT_ICON resource as a stream and loads it like a file.
    TResourceStream Stream(RT_ICON, ResName);
    LoadFromStream(&Stream);
}
