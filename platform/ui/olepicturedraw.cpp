// platform/ui/olepicturedraw.cpp: pictures of objects read from their bytes and drawn.
#include "platform/ui/olepicturedraw.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/bmpformat.h"
#include "platform/gfx/icon.h"
#include "platform/gfx/metafile.h"
#include "platform/gfx/metafilecanvas.h"
#include "platform/gfx/pngformat.h"
#include "platform/rtl/stream.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// The picture as a graphic, a PNG no larger than Shown, or null when its bytes do not read.
std::unique_ptr<TGraphic> ReadPicture(const TOlePicture& Picture, TSize Shown)
{
    // Data points into Picture.Bytes, so Picture must stay alive for the whole read.
    const auto* Data = reinterpret_cast<const std::uint8_t*>(Picture.Bytes.data());
    // A decoder that throws Exception ends as null, the same answer as a kind that is not decoded
    // (Other, None).
    try {
        switch (Picture.Kind) {
        case TOlePictureKind::Png: {
            auto Bitmap = std::make_unique<TBitmap>();
            Bitmap->SetImage(ReadPngShrunk(Data, Picture.Bytes.size(), Shown.cx, Shown.cy));
            return Bitmap;
        }
        case TOlePictureKind::Dib: {
            auto Bitmap = std::make_unique<TBitmap>();
            Bitmap->SetImage(ReadPackedDib(Data, Picture.Bytes.size()));
            return Bitmap;
        }
        case TOlePictureKind::Metafile: {
            auto Metafile = std::make_unique<TMetafile>();
            TStringStream Stream(Picture.Bytes);
            Metafile->LoadFromStream(&Stream);
            return Metafile;
        }
        default:
            return nullptr;
        }
    } catch (const Exception&) {
        return nullptr;
    }
}

} // namespace

TOlePictureReader::TOlePictureReader() = default;

TOlePictureReader::~TOlePictureReader() = default;

// Cached results are kept only while kind and bytes match; new bytes drop the graphic and size so
// both are worked out again. Comparing the bytes costs a pass over them on each call.
void TOlePictureReader::Take(const TOlePicture& Picture)
{
    if (Picture.Kind == FKind && Picture.Bytes == FBytes)
        return;
    FKind = Picture.Kind;
    FBytes = Picture.Bytes;
    FSized = false;
    FRead = false;
    FGraphic.reset();
}

TGraphic* TOlePictureReader::Read(const TOlePicture& Picture, TSize Shown)
{
    Take(Picture);
    // Only a PNG is read at the size shown; the other kinds are read as they are, once.
    if (Picture.Kind != TOlePictureKind::Png)
        Shown = TSize{};
    // Sizes become positive and at least 1: bounds of -40 x 0 read at 40 x 1, and every kind but
    // PNG reads at 1 x 1, so its cache never misses on size.
    Shown = TSize{std::max(1, std::abs(Shown.cx)), std::max(1, std::abs(Shown.cy))};
    // Decoded again only when nothing is read yet or the shown size changed, so a PNG drawn at a
    // new size is decoded at that size.
    if (!FRead || !(Shown == FShown)) {
        FGraphic = ReadPicture(Picture, Shown);
        FShown = Shown;
        FRead = true;
    }
    return FGraphic.get();
}

bool TOlePictureReader::Size(const TOlePicture& Picture, TSize& Size)
{
    Take(Picture);
    if (!FSized) {
        // FSized is set before reading, so bytes that fail are not decoded again on later calls
        // for the same picture.
        FSized = true;
        if (Picture.Kind == TOlePictureKind::Png) {
            // Read through at one pixel, which every byte must make, then the header's size.
            FReads = ReadPicture(Picture, TSize{1, 1}) != nullptr;
            if (FReads)
                FSize = ReadPngSize(reinterpret_cast<const std::uint8_t*>(FBytes.data()),
                                    FBytes.size());
        } else {
            // Shares Read's cache: the graphic decoded here is the one the next draw of the same
            // bytes reuses.
            const TGraphic* Graphic = Read(Picture, TSize{});
            FReads = Graphic != nullptr;
            if (FReads)
                FSize = TSize{Graphic->Width(), Graphic->Height()};
        }
    }
    Size = FSize;
    return FReads;
}

bool OlePictureReads(const TOlePicture& Picture)
{
    // A reader of its own, so nothing read here is kept after the call.
    TOlePictureReader Reader;
    TSize Size;
    return Reader.Size(Picture, Size);
}

// Falls back in turn: the decoded size, then the size the picture came with when both are
// positive, then 32 x 32.
TSize OlePictureSize(const TOlePicture& Picture, TOlePictureReader* Reader)
{
    TOlePictureReader Own;
    TSize Size;
    // Own is used only when no Reader is given; what it read goes with the call.
    if ((Reader != nullptr ? *Reader : Own).Size(Picture, Size))
        return Size;
    if (Picture.Width > 0 && Picture.Height > 0)
        return TSize{Picture.Width, Picture.Height};
    return TSize{32, 32};
}

void DrawOlePicture(TCanvas* Canvas, const TRect& Bounds, const TOlePicture& Picture,
                    TOlePictureReader* Reader)
{
    if (Canvas == nullptr)
        return;
    TOlePictureReader Own;
    // The shown size is the bounds' size, so a PNG is decoded at the pixels it fills.
    TGraphic* Graphic =
        (Reader != nullptr ? *Reader : Own).Read(Picture, TSize{Bounds.Width(), Bounds.Height()});
    if (Graphic != nullptr) {
        Canvas->StretchDraw(Bounds, Graphic);
        return;
    }
    // A picture we cannot show keeps its place as an empty frame.
    Canvas->Brush()->SetColor(clWhite);
    Canvas->Pen()->SetColor(clGray);
    Canvas->Rectangle(Bounds);
}

std::string MakeOleIconPicture(const CLSID& Clsid, const std::string& Label)
{
    TIcon Icon;
    Icon.LoadFromResourceName(Clsid == CLSID_TarnwickFile ? "OLEFILE" : "OLEPICTURE");
    constexpr int IconSize = 32;
    constexpr int Gap = 2;
    TMetafile Metafile;
    int TextWidth = 0;
    int TextHeight = 0;
    {
        // Measured on a throwaway canvas of the same font.
        TMetafile Probe;
        TMetafileCanvas Measure(&Probe, nullptr);
        Measure.Font()->SetName("Liberation Sans");
        Measure.Font()->SetSize(8);
        TextWidth = Label.empty() ? 0 : Measure.TextWidth(Label);
        TextHeight = Label.empty() ? 0 : Measure.TextHeight(Label);
    }
    // The wider of icon and label, plus a gap each side: a label 50 pixels wide gives 54, and no
    // label gives 36.
    const int Width = std::max(IconSize, TextWidth) + 2 * Gap;
    // The icon, then gap and label when there is text, then a bottom gap: a 10-pixel label gives
    // 32 + 2 + 10 + 2 = 46; without a label 34.
    const int Height = IconSize + (TextHeight > 0 ? Gap + TextHeight : 0) + Gap;
    Metafile.SetWidth(Width);
    Metafile.SetHeight(Height);
    {
        TMetafileCanvas Canvas(&Metafile, nullptr);
        Canvas.Font()->SetName("Liberation Sans");
        Canvas.Font()->SetSize(8);
        // The icon is centred at the top; the label below is centred on the same width.
        Canvas.Draw((Width - IconSize) / 2, 0, &Icon);
        if (!Label.empty()) {
            // A clear brush, so the text draws without a background box.
            Canvas.Brush()->SetStyle(bsClear);
            Canvas.TextOut((Width - TextWidth) / 2, IconSize + Gap, Label);
        }
    }
    TStringStream Out;
    // Saved in our own metafile form, the Metafile kind that ReadPicture loads back.
    Metafile.SaveOwnForm(&Out);
    return Out.DataString();
}

TOlePicture MetafilePicture(const std::string& Bytes)
{
    TOlePicture Picture;
    Picture.Kind = TOlePictureKind::Metafile;
    Picture.Bytes = Bytes;
    // The size is read from the metafile bytes; since Width and Height are still zero here, bytes
    // that do not read give 32 x 32.
    const TSize Size = OlePictureSize(Picture);
    Picture.Width = Size.cx;
    Picture.Height = Size.cy;
    return Picture;
}
