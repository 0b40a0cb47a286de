// Sizes and drawing of the objects in the text.
#include "platform/richtext/richobject.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/bmpformat.h"
#include "platform/gfx/graphic.h"
#include "platform/gfx/pngformat.h"
#include "platform/rtl/convert.h"

#include <algorithm>

namespace {

// An object of unknown size shows as an inch square.
constexpr int DefaultTwips = 1440;

int Scaled(int Twips, int Percent)
{
    if (Percent <= 0)
        Percent = 100;
    return static_cast<int>(
        std::clamp<long long>(static_cast<long long>(Twips) * Percent / 100, 15, 1440 * 1000));
}

bool IsBitmapKind(TRichPictureKind K)
{
    return K == rpkPng || K == rpkJpeg || K == rpkDib || K == rpkBitmap;
}

} // namespace

TSize TRichPicture::Size() const
{
    int W = GoalWidth, H = GoalHeight;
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
            H = Height > 0 ? MulDiv(Height, 1440, 2540) : DefaultTwips;
        }
    }
    return TSize{Scaled(W, ScaleX), Scaled(H, ScaleY)};
}

TRichPicture PngPicture(std::string Png)
{
    TRichPicture P;
    P.Kind = rpkPng;
    const TDibImage Image = ReadPng(reinterpret_cast<const std::uint8_t*>(Png.data()), Png.size());
    P.Width = Image.Width;
    P.Height = Image.Height;
    P.GoalWidth = Image.Width * 15;
    P.GoalHeight = Image.Height * 15;
    P.Bytes = std::move(Png);
    return P;
}

TSize TRichObject::Size() const
{
    if (Site.Aspect == DVASPECT_ICON && IconSize.cx > 0 && IconSize.cy > 0)
        return IconSize;
    if (Kind != rokPicture && ObjWidth > 0 && ObjHeight > 0)
        return TSize{Scaled(ObjWidth, ObjScaleX), Scaled(ObjHeight, ObjScaleY)};
    return Picture.Size();
}

void TRichObject::SetSize(TSize Twips)
{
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

// The picture decoded once; the key tells when the bytes were replaced.
struct TRichObject::TCache {
    const char* Data = nullptr;
    std::size_t Size = 0;
    TRichPictureKind Kind = rpkNone;
    std::unique_ptr<TBitmap> Bitmap;
};

namespace {

std::unique_ptr<TBitmap> Decode(const TRichPicture& P)
{
    const auto* Bytes = reinterpret_cast<const std::uint8_t*>(P.Bytes.data());
    try {
        TDibImage Image;
        if (P.Kind == rpkPng && IsPng(Bytes, P.Bytes.size()))
            Image = ReadPng(Bytes, P.Bytes.size());
        else if (P.Kind == rpkDib)
            Image = ReadPackedDib(Bytes, P.Bytes.size());
        else
            return nullptr;
        auto B = std::make_unique<TBitmap>();
        B->SetImage(std::move(Image));
        return B;
    } catch (const EInvalidGraphic&) {
        return nullptr;
    }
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

bool DrawRichPicture(TCanvas* Canvas, const TRect& Rect, const TRichPicture& Picture)
{
    auto Bitmap = Decode(Picture);
    if (!Bitmap)
        return false;
    Canvas->StretchDraw(Rect, Bitmap.get());
    return true;
}

void TRichObject::Draw(TCanvas* Canvas, const TRect& Rect) const
{
    if (Drawer) {
        Drawer(Canvas, Rect);
        return;
    }
    if (!FCache || FCache->Data != Picture.Bytes.data() || FCache->Size != Picture.Bytes.size() ||
        FCache->Kind != Picture.Kind) {
        FCache = std::make_shared<TCache>();
        FCache->Data = Picture.Bytes.data();
        FCache->Size = Picture.Bytes.size();
        FCache->Kind = Picture.Kind;
        FCache->Bitmap = Decode(Picture);
    }
    if (FCache->Bitmap)
        Canvas->StretchDraw(Rect, FCache->Bitmap.get());
    else
        DrawFrame(Canvas, Rect);
}

std::shared_ptr<TRichObject> TRichObject::Clone() const
{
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
    return Kind == O.Kind && Picture == O.Picture && ObjectWord == O.ObjectWord &&
           ClassName == O.ClassName && Name == O.Name && Data == O.Data && ObjWidth == O.ObjWidth &&
           ObjHeight == O.ObjHeight && ObjScaleX == O.ObjScaleX && ObjScaleY == O.ObjScaleY;
}
