// platform/richtext/richobject.h: an object in the text: a picture, or a document of another
// program embedded or linked. It is one position of its paragraph (a run of RichObjectByte that
// carries it) and shows at its goal size. The bytes rich text gave for it are kept, so that it
// is written back as it came.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/rtl/geometry.h"
#include "platform/ui/ole.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The byte an object stands on in its paragraph's text: no text byte is ever one.
constexpr char RichObjectByte = '\x01';

// The kinds of picture rich text names (\pngblip, \jpegblip, \dibitmap, \wbitmap, \wmetafile,
// \emfblip, \macpict, \pmmetafile). Only PNG and DIB are shown; the others keep their bytes and
// show an empty frame.
enum TRichPictureKind : std::uint8_t {
    rpkNone,
    rpkPng,
    rpkJpeg,
    rpkDib,
    rpkBitmap,
    rpkWmf,
    rpkEmf,
    rpkMac,
    rpkOs2,
};

struct TRichPicture {
    TRichPictureKind Kind = rpkNone;
    int KindParam = 0; // \wmetafileN's mapping mode, \dibitmapN's and \wbitmapN's type
    std::string Bytes;
    int Width = 0; // \picw \pich: pixels of a bitmap, hundredths of a millimetre of a metafile
    int Height = 0;
    int GoalWidth = 0; // \picwgoal \pichgoal, twips; 0 when not given
    int GoalHeight = 0;
    int ScaleX = 100; // percent
    int ScaleY = 100;
    int BitsPixel = 0; // \wbmbitspixel \wbmplanes \wbmwidthbytes of a device bitmap
    int Planes = 0;
    int WidthBytes = 0;

    bool Empty() const { return Kind == rpkNone && Bytes.empty(); }
    // The size shown, in twips: the goal (else the pixels at 96 dpi, or the metafile's size)
    // times the scale.
    TSize Size() const;
    friend bool operator==(const TRichPicture&, const TRichPicture&) = default;
};

// A picture as PNG, with its goal size at 96 dpi.
TRichPicture PngPicture(std::string Png);

enum TRichObjectKind : std::uint8_t {
    rokPicture,  // a \pict of its own
    rokEmbedded, // \object with the object's data in the text
    rokLinked,   // \object whose source is elsewhere (a file)
};

// The live object of a window (an IOleObject of the object layer) and what the window's callers
// gave with it; the engine keeps these for the window, which alone knows their interfaces.
struct TRichObjectSite {
    TComPtr<IUnknown> Object;
    TComPtr<IUnknown> Storage;
    TComPtr<IUnknown> ClientSite;
    GUID Clsid;
    DWORD Aspect = DVASPECT_CONTENT;
    DWORD Flags = 0;
    DWORD User = 0;
};

class TRichObject {
public:
    TRichObjectKind Kind = rokPicture;
    // The picture: the object itself, or the result an embedded or linked object shows.
    TRichPicture Picture;
    // Of \object: the word of its kind (objemb, objlink, objautlink, objsub, objpub, objicemb,
    // objhtml, objocx), \objclass, \objname, the \objdata bytes and \objw \objh (twips) with
    // \objscalex \objscaley (percent).
    std::string ObjectWord = "objemb";
    std::string ClassName;
    std::string Name;
    std::string Data;
    int ObjWidth = 0;
    int ObjHeight = 0;
    int ObjScaleX = 100;
    int ObjScaleY = 100;

    TRichObjectSite Site;
    // The size shown while the aspect is the icon (twips; 0 takes the goal size).
    TSize IconSize;
    // Draws the live object into a rectangle, when one is bound; else the picture is drawn.
    std::function<void(TCanvas*, const TRect&)> Drawer;

    // The size it shows at, in twips (at least one pixel's worth each way).
    TSize Size() const;
    // A new goal size in twips (an object resized): the scale becomes 100.
    void SetSize(TSize Twips);
    // Draws the picture (an empty frame when it cannot be shown) or the live object.
    void Draw(TCanvas* Canvas, const TRect& Rect) const;
    // Whether Other keeps the same data (the live side left out).
    bool SameData(const TRichObject& Other) const;
    // The data without the live object, for a copy placed elsewhere.
    std::shared_ptr<TRichObject> Clone() const;

private:
    struct TCache;
    mutable std::shared_ptr<TCache> FCache; // the decoded picture
};

// Draws a picture's bytes into Rect; false (nothing drawn) when the kind is not shown or the
// bytes are no picture.
bool DrawRichPicture(TCanvas* Canvas, const TRect& Rect, const TRichPicture& Picture);
