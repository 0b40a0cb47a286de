// Sizes and drawing of the objects in the text.
#include "platform/richtext/richobject.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/bmpformat.h"
#include "platform/gfx/graphic.h"
#include "platform/gfx/pngformat.h"
#include "platform/rtl/convert.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// An object of unknown size shows as an inch square.
constexpr int DefaultTwips = 1440;

// A percent of zero or less counts as 100. The product is worked in 64 bits and clamped between 15
// twips (one pixel at 96 dpi) and a thousand inches: 1440 twips at 50 percent gives 720.
int Scaled(int Twips, int Percent)
{
    if (Percent <= 0)
        Percent = 100;
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(Twips) * Percent / 100, 15, 1440 * 1000));
}

// Kinds whose Width and Height are pixels rather than hundredths of a millimetre.
bool IsBitmapKind(TRichPictureKind K)
{
    return K == rpkPng || K == rpkJpeg || K == rpkDib || K == rpkBitmap;
}

} // namespace

TSize TRichPicture::Size() const
{
    int W = GoalWidth, H = GoalHeight;
    // The goal counts only when both sides are positive; otherwise both sides come from Width and
    // Height.
    if (W <= 0 || H <= 0) {
        if (IsBitmapKind(Kind)) {
            // Pixels at 96 dpi: 15 twips each.
            W = Width > 0 ? static_cast<int>(std::min<long long>(Width * 15LL, 1440 * 1000))
                          : DefaultTwips;
            H = Height > 0 ? static_cast<int>(std::min<long long>(Height * 15LL, 1440 * 1000))
                           : DefaultTwips;
        } else {
            // Hundredths of a millimetre.
            W = Width > 0 ? MulDiv(Width, 1440, 2540) : DefaultTwips;
            // 2540 hundredths of a millimetre, an inch, give 1440 twips.
            H = Height > 0 ? MulDiv(Height, 1440, 2540) : DefaultTwips;
        }
    }
    return TSize{Scaled(W, ScaleX), Scaled(H, ScaleY)};
}

TRichPicture PngPicture(std::string Png)
{
    TRichPicture P;
    P.Kind = rpkPng;
    // The goal is the pixel size at 15 twips each, so a 100-pixel-wide PNG shows 1500 twips wide
    // at scale 100.
    const TSize Pixels = ReadPngSize(reinterpret_cast<const std::uint8_t*>(Png.data()), Png.size());
    P.Width = Pixels.cx;
    P.Height = Pixels.cy;
    P.GoalWidth = Pixels.cx * 15;
    P.GoalHeight = Pixels.cy * 15;
    P.Bytes = std::move(Png);
    return P;
}

TSize TRichObject::Size() const
{
    // An icon size, when set, is returned as is, with no scale applied.
    if (Site.Aspect == DVASPECT_ICON && IconSize.cx > 0 && IconSize.cy > 0)
        return IconSize;
    // Embedded or linked objects prefer their own width and height with the object scales.
    // Pictures, and objects without both sides, fall back to the picture's size.
    if (Kind != rokPicture && ObjWidth > 0 && ObjHeight > 0)
        return TSize{Scaled(ObjWidth, ObjScaleX), Scaled(ObjHeight, ObjScaleY)};
    return Picture.Size();
}

void TRichObject::SetSize(TSize Twips)
{
    // Each side is at least 15 twips. The scale goes back to 100 so the given size is what Size
    // reports.
    Twips.cx = std::max(15, Twips.cx);
    Twips.cy = std::max(15, Twips.cy);
    if (Kind == rokPicture) {
        Picture.GoalWidth = Twips.cx;
        Picture.GoalHeight = Twips.cy;
        Picture.ScaleX = Picture.ScaleY = 100;
    } else {
        ObjWidth = Twips.cx;
        ObjHeight = Twips.cy;
        ObjScaleX = ObjScaleY = 100;
    }
}

namespace {

// A picture decoded at the size it is shown. A picture of a few hundred kilobytes (a
// run-length coded DIB: a few bytes) may hold tens of millions of pixels: only the shown size is
// ever held.
struct TShownPicture {
    TRichPictureKind Kind = rpkNone;
    std::string Bytes;
    TSize Shown;
    std::shared_ptr<TBitmap> Bitmap; // null when the bytes are no picture shown
};

// Only PNG (checked by its signature) and DIB are decoded, straight to the shown size. Any other
// kind, and bytes that throw EInvalidGraphic, give null.
std::shared_ptr<TBitmap> Decode(const TRichPicture& P, TSize Shown)
{
    const auto* Bytes = reinterpret_cast<const std::uint8_t*>(P.Bytes.data());
    try {
        TDibImage Image;
        if (P.Kind == rpkPng && IsPng(Bytes, P.Bytes.size()))
            Image = ReadPngShrunk(Bytes, P.Bytes.size(), Shown.cx, Shown.cy);
        else if (P.Kind == rpkDib)
            Image = ReadPackedDibShrunk(Bytes, P.Bytes.size(), Shown.cx, Shown.cy);
        else
            return nullptr;
        auto B = std::make_shared<TBitmap>();
        B->SetImage(std::move(Image));
        return B;
    } catch (const EInvalidGraphic&) {
        return nullptr;
    }
}

// The pictures shown last, newest first, for every object showing the same bytes: a document
// read anew for each paint (a grid's cell) finds its pictures decoded.
class TShownPictures {
public:
    // Compares kind, shown size and the full bytes. A hit moves to the front, so the list stays
    // ordered by last use. A miss decodes while the lock is held and is kept even when the decode
    // gave null, so bytes that do not read are not tried again on each paint.
    std::shared_ptr<const TShownPicture> Find(const TRichPicture& P, TSize Shown)
    {
        const std::lock_guard<std::mutex> Lock(FLock);
        for (auto It = FKept.begin(); It != FKept.end(); ++It) {
            const auto& Kept = **It;
            if (Kept.Kind == P.Kind && Kept.Shown == Shown && Kept.Bytes == P.Bytes) {
                auto Found = *It;
                FKept.erase(It);
                FKept.insert(FKept.begin(), Found);
                return Found;
            }
        }
        auto Made = std::make_shared<TShownPicture>();
        Made->Kind = P.Kind;
        Made->Bytes = P.Bytes;
        Made->Shown = Shown;
        Made->Bitmap = Decode(P, Shown);
        FKept.insert(FKept.begin(), Made);
        Trim();
        return Made;
    }

private:
    // A few pictures, and no more than a budget of bytes beyond the newest.
    static constexpr std::size_t MaxKept = 16;
    static constexpr std::size_t MaxBytes = 64 * 1024 * 1024;

    // Counts the encoded bytes plus four bytes for each shown pixel of the decoded bitmap.
    static std::size_t BytesOf(const TShownPicture& P)
    {
        std::size_t Bytes = P.Bytes.size();
        if (P.Bitmap)
            Bytes += std::size_t(P.Bitmap->Width()) * std::size_t(P.Bitmap->Height()) * 4;
        return Bytes;
    }

    // Walks from the newest and drops the first entry that passes the count or the byte budget,
    // with all after it. Index 0 is never dropped, so a single 80 MB picture still stays kept.
    void Trim()
    {
        std::size_t Total = 0;
        for (std::size_t I = 0; I < FKept.size(); ++I) {
            Total += BytesOf(*FKept[I]);
            if (I > 0 && (I >= MaxKept || Total > MaxBytes)) {
                FKept.resize(I);
                return;
            }
        }
    }

    std::mutex FLock;
    std::vector<std::shared_ptr<const TShownPicture>> FKept;
};

TShownPictures& ShownPictures()
{
    static TShownPictures* const Pictures = new TShownPictures; // outlives every object
    return *Pictures;
}

TSize ShownSize(const TRect& Rect)
{
    // At least one pixel each way, so a degenerate rectangle never asks for a zero-size decode.
    return TSize{std::max(1, Rect.Width()), std::max(1, Rect.Height())};
}

void DrawFrame(TCanvas* Canvas, const TRect& Rect)
{
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Pen()->SetColor(clGray);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    Canvas->Rectangle(Rect);
}

} // namespace

// The picture this object showed last; the key tells when the bytes were replaced or the size
// changed.
struct TRichObject::TCache {
    // The address and length of the bytes stand in for the bytes, so a paint checks the key
    // without comparing them; the shared cache makes the full comparison on a miss.
    const char* Data = nullptr;
    std::size_t Size = 0;
    TRichPictureKind Kind = rpkNone;
    TSize Shown;
    std::shared_ptr<const TShownPicture> Picture;
};

bool DrawRichPicture(TCanvas* Canvas, const TRect& Rect, const TRichPicture& Picture)
{
    const auto Shown = ShownPictures().Find(Picture, ShownSize(Rect));
    if (!Shown->Bitmap)
        return false;
    Canvas->StretchDraw(Rect, Shown->Bitmap.get());
    return true;
}

void TRichObject::Draw(TCanvas* Canvas, const TRect& Rect) const
{
    // A bound live object draws itself, and the picture is not used.
    if (Drawer) {
        Drawer(Canvas, Rect);
        return;
    }
    const TSize Shown = ShownSize(Rect);
    // Any change of bytes, kind or shown size rebuilds the entry from the shared cache.
    if (!FCache || FCache->Data != Picture.Bytes.data() || FCache->Size != Picture.Bytes.size() ||
        FCache->Kind != Picture.Kind || !(FCache->Shown == Shown)) {
        FCache = std::make_shared<TCache>();
        FCache->Data = Picture.Bytes.data();
        FCache->Size = Picture.Bytes.size();
        FCache->Kind = Picture.Kind;
        FCache->Shown = Shown;
        FCache->Picture = ShownPictures().Find(Picture, Shown);
    }
    // Bytes that did not decode show the gray frame in their place.
    if (FCache->Picture->Bitmap)
        Canvas->StretchDraw(Rect, FCache->Picture->Bitmap.get());
    else
        DrawFrame(Canvas, Rect);
}

std::shared_ptr<TRichObject> TRichObject::Clone() const
{
    // Copies the stored data and the site's aspect and class id. The live pointers, Drawer,
    // IconSize and the cache are left at their defaults.
    auto Copy = std::make_shared<TRichObject>();
    Copy->Kind = Kind;
    Copy->Picture = Picture;
    Copy->ObjectWord = ObjectWord;
    Copy->ClassName = ClassName;
    Copy->Name = Name;
    Copy->Data = Data;
    Copy->ObjWidth = ObjWidth;
    Copy->ObjHeight = ObjHeight;
    Copy->ObjScaleX = ObjScaleX;
    Copy->ObjScaleY = ObjScaleY;
    Copy->Site.Aspect = Site.Aspect;
    Copy->Site.Clsid = Site.Clsid;
    return Copy;
}

bool TRichObject::SameData(const TRichObject& O) const
{
    // Site, IconSize, Drawer and the cache take no part in the comparison.
    return Kind == O.Kind && Picture == O.Picture && ObjectWord == O.ObjectWord &&
           ClassName == O.ClassName && Name == O.Name && Data == O.Data && ObjWidth == O.ObjWidth &&
           ObjHeight == O.ObjHeight && ObjScaleX == O.ObjScaleX && ObjScaleY == O.ObjScaleY;
}
