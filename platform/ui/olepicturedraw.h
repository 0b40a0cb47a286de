// platform/ui/olepicturedraw.h: drawing the pictures objects show (PNG, DIB, our metafiles, an
// empty frame for other kinds) and the icon picture of an object shown as an icon: the class's
// icon over a label, kept as our metafile bytes.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/ui/oleobjects.h"

#include <memory>
#include <string>

class TGraphic;

// Keeps the last picture read and its size, so that drawing it again does not decode its bytes
// again. A PNG is decoded at the size it is shown, a row at a time: a picture of a few hundred
// kilobytes may hold tens of millions of pixels, and only the shown size is ever held.
class TOlePictureReader {
public:
    TOlePictureReader();
    ~TOlePictureReader();
    TOlePictureReader(const TOlePictureReader&) = delete;
    TOlePictureReader& operator=(const TOlePictureReader&) = delete;

    // The graphic of Picture shown at Shown pixels (owned by the reader), or null when its bytes
    // do not read.
    TGraphic* Read(const TOlePicture& Picture, TSize Shown);
    // The picture's own size in screen pixels; false when its bytes do not read.
    bool Size(const TOlePicture& Picture, TSize& Size);

private:
    // Forgets what was read of other bytes.
    void Take(const TOlePicture& Picture);

    TOlePictureKind FKind = TOlePictureKind::None;
    std::string FBytes;
    bool FSized = false;
    bool FReads = false;
    TSize FSize;
    bool FRead = false;
    TSize FShown;
    std::unique_ptr<TGraphic> FGraphic;
};

// Screen pixels of the picture (96 per inch); for a picture that does not read the size it
// was given, else 32 x 32.
TSize OlePictureSize(const TOlePicture& Picture, TOlePictureReader* Reader = nullptr);
// True when the bytes read as a picture of their kind (never for Other and None).
bool OlePictureReads(const TOlePicture& Picture);
// Draws Picture scaled into Bounds; other kinds and pictures that do not read as a frame.
void DrawOlePicture(TCanvas* Canvas, const TRect& Bounds, const TOlePicture& Picture,
                    TOlePictureReader* Reader = nullptr);
// Our metafile bytes of the icon of Clsid (the file icon for files, the picture icon for the
// rest) with Label centred below it.
std::string MakeOleIconPicture(const CLSID& Clsid, const std::string& Label);
// A picture of TOlePictureKind::Metafile with its size from the metafile.
TOlePicture MetafilePicture(const std::string& Bytes);

// Hundredths of a millimetre and screen pixels.
inline int PixelsToHimetric(int Pixels)
{
    return Pixels * 2540 / 96;
}
inline int HimetricToPixels(int Himetric)
{
    return (Himetric * 96 + 1270) / 2540;
}
