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
#include <memory>

namespace {

// The picture as a graphic, or null when its bytes do not read.
std::unique_ptr<TGraphic> ReadPicture(const TOlePicture& Picture)
{
    const auto* Data = reinterpret_cast<const std::uint8_t*>(Picture.Bytes.data());
    try {
        switch (Picture.Kind) {
        case TOlePictureKind::Png: {
            auto Bitmap = std::make_unique<TBitmap>();
            Bitmap->SetImage(ReadPng(Data, Picture.Bytes.size()));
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

TGraphic* TOlePictureReader::Read(const TOlePicture& Picture)
{
    if (Picture.Kind != FKind || Picture.Bytes != FBytes) {
        FGraphic = ReadPicture(Picture);
        FKind = Picture.Kind;
        FBytes = Picture.Bytes;
    }
    return FGraphic.get();
}

bool OlePictureReads(const TOlePicture& Picture)
{
    return ReadPicture(Picture) != nullptr;
}

TSize OlePictureSize(const TOlePicture& Picture, TOlePictureReader* Reader)
{
    std::unique_ptr<TGraphic> Own;
    TGraphic* Graphic =
        Reader != nullptr ? Reader->Read(Picture) : (Own = ReadPicture(Picture)).get();
    if (Graphic == nullptr) {
        if (Picture.Width > 0 && Picture.Height > 0)
            return TSize{Picture.Width, Picture.Height};
        return TSize{32, 32};
    }
    return TSize{Graphic->Width(), Graphic->Height()};
}

void DrawOlePicture(TCanvas* Canvas, const TRect& Bounds, const TOlePicture& Picture,
                    TOlePictureReader* Reader)
{
    if (Canvas == nullptr)
        return;
    std::unique_ptr<TGraphic> Own;
    TGraphic* Graphic =
        Reader != nullptr ? Reader->Read(Picture) : (Own = ReadPicture(Picture)).get();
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
    const int Width = std::max(IconSize, TextWidth) + 2 * Gap;
    const int Height = IconSize + (TextHeight > 0 ? Gap + TextHeight : 0) + Gap;
    Metafile.SetWidth(Width);
    Metafile.SetHeight(Height);
    {
        TMetafileCanvas Canvas(&Metafile, nullptr);
        Canvas.Font()->SetName("Liberation Sans");
        Canvas.Font()->SetSize(8);
        Canvas.Draw((Width - IconSize) / 2, 0, &Icon);
        if (!Label.empty()) {
            Canvas.Brush()->SetStyle(bsClear);
            Canvas.TextOut((Width - TextWidth) / 2, IconSize + Gap, Label);
        }
    }
    TStringStream Out;
    Metafile.SaveOwnForm(&Out);
    return Out.DataString();
}

TOlePicture MetafilePicture(const std::string& Bytes)
{
    TOlePicture Picture;
    Picture.Kind = TOlePictureKind::Metafile;
    Picture.Bytes = Bytes;
    const TSize Size = OlePictureSize(Picture);
    Picture.Width = Size.cx;
    Picture.Height = Size.cy;
    return Picture;
}
