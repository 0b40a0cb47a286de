// The objects of the text and the object layer's live objects.
#include "platform/richtext/richoleobjects.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/pngformat.h"
#include "platform/richtext/richeditole.h"
#include "platform/richtext/rtfobjects.h"
#include "platform/rtl/convert.h"
#include "platform/ui/olepicturedraw.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The header fields of the stream EncodeFileObjectData writes: a version, then whether the file is
// linked or embedded.
constexpr std::uint32_t OldObjectVersion = 0x00000501;
constexpr std::uint32_t FormatLinked = 1;
constexpr std::uint32_t FormatEmbedded = 2;

// Little-endian: 0x12345678 is written as the bytes 78 56 34 12.
void Put32(std::string& Out, std::uint32_t V)
{
    for (int I = 0; I < 4; ++I)
        Out += static_cast<char>((V >> (8 * I)) & 0xFF);
}

// The length counts the terminating NUL: "ab" writes 3, then 'a', 'b' and 0.
void PutString(std::string& Out, const std::string& S)
{
    Put32(Out, static_cast<std::uint32_t>(S.size() + 1));
    Out += S;
    Out += '\0';
}

// Reads of the stream never pass its end.
struct TDataReader {
    const std::string& Data;
    std::size_t Pos = 0;
    // Pos never passes Data.size(), so the subtraction cannot wrap. On failure nothing is read and
    // Pos stays where it was.
    bool Get32(std::uint32_t& V)
    {
        if (Data.size() - Pos < 4)
            return false;
        V = 0;
        for (int I = 0; I < 4; ++I)
            V |= static_cast<std::uint32_t>(static_cast<unsigned char>(Data[Pos + I])) << (8 * I);
        Pos += 4;
        return true;
    }
    bool GetBytes(std::uint32_t Size, std::string& Out)
    {
        if (Data.size() - Pos < Size)
            return false;
        Out.assign(Data, Pos, Size);
        Pos += Size;
        return true;
    }
    // Reads a length-prefixed string. One trailing NUL is dropped, and a NUL left inside fails the
    // read.
    bool GetString(std::string& Out)
    {
        std::uint32_t Size = 0;
        if (!Get32(Size) || !GetBytes(Size, Out))
            return false;
        if (!Out.empty() && Out.back() == '\0')
            Out.pop_back();
        return Out.find('\0') == std::string::npos;
    }
};

// A picture kind of rich text as the object layer names kinds it does not show ("wmetafile8").
std::string KindWord(const TRichPicture& P)
{
    // A bare picture with only kind and parameter set keeps the written group short. The word is
    // cut from after "{\pict\" up to the next backslash.
    TRichPicture Bare;
    Bare.Kind = P.Kind;
    Bare.KindParam = P.KindParam;
    const std::string Group = RtfPictureGroup(Bare);
    // "{\pict\wmetafile8\picw0..." : the word after \pict.
    const std::size_t Start = std::strlen("{\\pict\\");
    const std::size_t End = Group.find('\\', Start);
    return Group.substr(Start, End - Start);
}

TOlePicture OlePictureOf(const TRichPicture& P)
{
    TOlePicture O;
    O.Bytes = P.Bytes;
    // An empty picture goes as bytes only, with its kind and size left at their defaults.
    if (P.Kind == rpkNone && P.Bytes.empty())
        return O;
    if (P.Kind == rpkPng)
        O.Kind = TOlePictureKind::Png;
    else if (P.Kind == rpkDib)
        O.Kind = TOlePictureKind::Dib;
    else {
        O.Kind = TOlePictureKind::Other;
        O.OtherKind = KindWord(P);
    }
    // Pixels at 96 dpi of the size it shows at.
    const TSize Size = P.Size();
    // 1440 twips give 96 pixels; each side is at least one pixel.
    O.Width = std::max(1, MulDiv(Size.cx, 96, 1440));
    O.Height = std::max(1, MulDiv(Size.cy, 96, 1440));
    return O;
}

TRichPicture RichPictureOf(const TOlePicture& O)
{
    TRichPicture P;
    switch (O.Kind) {
    case TOlePictureKind::None:
        return P;
    case TOlePictureKind::Png:
        P.Kind = rpkPng;
        P.Bytes = O.Bytes;
        break;
    case TOlePictureKind::Dib:
        P.Kind = rpkDib;
        P.Bytes = O.Bytes;
        break;
    case TOlePictureKind::Metafile: {
        // Our metafiles are no kind rich text knows: they go as the PNG of their drawing.
        const TSize Size = OlePictureSize(O);
        // The drawing is made at OlePictureSize on white, then stored as PNG with a goal of 15
        // twips a pixel. It returns early, so the content's Width and Height do not override that
        // size.
        TBitmap Bitmap;
        Bitmap.SetSize(std::max(1, Size.cx), std::max(1, Size.cy));
        Bitmap.Canvas()->Brush()->SetColor(clWhite);
        Bitmap.Canvas()->FillRect(TRect{0, 0, Bitmap.Width(), Bitmap.Height()});
        DrawOlePicture(Bitmap.Canvas(), TRect{0, 0, Bitmap.Width(), Bitmap.Height()}, O);
        P.Kind = rpkPng;
        P.Bytes = WritePng(*Bitmap.Image());
        P.Width = Bitmap.Width();
        P.Height = Bitmap.Height();
        P.GoalWidth = P.Width * 15;
        P.GoalHeight = P.Height * 15;
        return P;
    }
    case TOlePictureKind::Other: {
        // The word and its number, as the reader takes them.
        std::size_t Digits = O.OtherKind.size();
        // Trailing digits are the word's number: "wmetafile8" gives the word "wmetafile" and N 8.
        // Without digits, Has is false and N is 0.
        while (Digits > 0 && std::isdigit(static_cast<unsigned char>(O.OtherKind[Digits - 1])))
            --Digits;
        const std::string Word = O.OtherKind.substr(0, Digits);
        const bool Has = Digits < O.OtherKind.size();
        const int N = Has ? std::atoi(O.OtherKind.c_str() + Digits) : 0;
        RtfPictureWord(P, Word, Has, N);
        P.Bytes = O.Bytes;
        break;
    }
    }
    // A size given by the content becomes the goal, at 15 twips a pixel, for every kind. It
    // becomes the pixel size only for PNG and DIB, whose Width and Height are pixels.
    if (O.Width > 0 && O.Height > 0) {
        if (P.Kind == rpkPng || P.Kind == rpkDib) {
            P.Width = O.Width;
            P.Height = O.Height;
        }
        P.GoalWidth = O.Width * 15;
        P.GoalHeight = O.Height * 15;
    }
    return P;
}

} // namespace

int TwipsToHimetric(int Twips)
{
    // 1440 twips, one inch, are 2540 hundredths of a millimetre.
    return MulDiv(Twips, 2540, 1440);
}

int HimetricToTwips(int Himetric)
{
    return MulDiv(Himetric, 1440, 2540);
}

std::string EncodeFileObjectData(bool Linked, const std::string& Topic, const std::string& Bytes)
{
    // Layout: version, format, the file class name, the topic, an empty item, then the byte count
    // and the bytes, all written by Put32 and PutString.
    std::string Out;
    Put32(Out, OldObjectVersion);
    Put32(Out, Linked ? FormatLinked : FormatEmbedded);
    PutString(Out, FileClassName);
    PutString(Out, Topic);
    PutString(Out, "");
    Put32(Out, static_cast<std::uint32_t>(Bytes.size()));
    Out += Bytes;
    return Out;
}

bool DecodeFileObjectData(const std::string& Data, bool& Linked, std::string& Topic,
                          std::string& Bytes)
{
    TDataReader R{Data};
    std::uint32_t Version = 0, Format = 0, Size = 0;
    std::string Class, Item;
    // The version is read but any value passes; the format must be one of the two known ones.
    if (!R.Get32(Version) || !R.Get32(Format) ||
        (Format != FormatLinked && Format != FormatEmbedded))
        return false;
    // Every field must read in order within the stream and the class must be the file class, else
    // the result is false, with Topic and Bytes possibly already written.
    if (!R.GetString(Class) || Class != FileClassName || !R.GetString(Topic) ||
        !R.GetString(Item) || !R.Get32(Size) || !R.GetBytes(Size, Bytes))
        return false;
    Linked = Format == FormatLinked;
    // An empty topic fails even when every field read.
    return !Topic.empty();
}

TOleObjectContent RichObjectContent(const TRichObject& Object)
{
    TOleObjectContent C;
    C.Picture = OlePictureOf(Object.Picture);
    const TSize Size = Object.Size();
    // The extent is the shown size in hundredths of a millimetre.
    C.Extent = SIZEL{TwipsToHimetric(Size.cx), TwipsToHimetric(Size.cy)};
    if (Object.Kind == rokPicture) {
        C.Kind = TOleObjectKind::Picture;
        C.ClassName = PictureClassName;
        return C;
    }
    bool Linked = false;
    std::string Topic, Bytes;
    // Only file-class data that decodes becomes a file object. Anything else goes as foreign data
    // with its class name as stored.
    if (Object.ClassName == FileClassName &&
        DecodeFileObjectData(Object.Data, Linked, Topic, Bytes)) {
        C.ClassName = FileClassName;
        if (Linked) {
            C.Kind = TOleObjectKind::LinkedFile;
            C.SourcePath = Topic;
            const std::size_t Slash = Topic.find_last_of('/');
            // The file name is the part after the last '/': "/docs/a.txt" gives "a.txt", and a
            // topic without one is used whole.
            C.FileName = Slash == std::string::npos ? Topic : Topic.substr(Slash + 1);
        } else {
            C.Kind = TOleObjectKind::EmbeddedFile;
            C.FileName = Topic;
            C.Data = std::move(Bytes);
        }
        return C;
    }
    C.Kind = TOleObjectKind::Foreign;
    C.ClassName = Object.ClassName;
    C.Data = Object.Data;
    return C;
}

void TakeOleContent(TRichObject& Object, const TOleObjectContent& C)
{
    const TRichPicture Picture = RichPictureOf(C.Picture);
    // A foreign object that gives no picture keeps the picture it had; every other kind takes the
    // given one, even when it is empty.
    if (!Picture.Empty() || C.Kind != TOleObjectKind::Foreign)
        Object.Picture = Picture;
    switch (C.Kind) {
    case TOleObjectKind::Picture:
        Object.Kind = rokPicture;
        break;
    case TOleObjectKind::EmbeddedFile:
        Object.Kind = rokEmbedded;
        Object.ObjectWord = "objemb";
        Object.ClassName = FileClassName;
        Object.Data = EncodeFileObjectData(false, C.FileName, C.Data);
        break;
    case TOleObjectKind::LinkedFile:
        Object.Kind = rokLinked;
        Object.ObjectWord = "objlink";
        Object.ClassName = FileClassName;
        Object.Data = EncodeFileObjectData(true, C.SourcePath, std::string());
        break;
    case TOleObjectKind::Foreign:
        // A foreign object arriving on a picture becomes embedded; an embedded or linked one keeps
        // its kind and ObjectWord.
        if (Object.Kind == rokPicture)
            Object.Kind = rokEmbedded;
        Object.ClassName = C.ClassName;
        Object.Data = C.Data;
        break;
    }
    // A given extent replaces the goal size and, through SetSize, resets the scale to 100.
    if (C.Extent.cx > 0 && C.Extent.cy > 0)
        Object.SetSize(TSize{HimetricToTwips(C.Extent.cx), HimetricToTwips(C.Extent.cy)});
}

IOleObject* LiveObject(const TRichObject& Object)
{
    // The stored site object is taken as an IOleObject; the result is null when none is bound.
    return static_cast<IOleObject*>(Object.Site.Object.Get());
}

namespace {

void DrawThroughLive(TRichObject& Object)
{
    IOleObject* Live = LiveObject(Object);
    TComPtr<IViewObject> View;
    // Without a live object or a view interface, Drawer is left as it was.
    if (Live == nullptr ||
        FAILED(Live->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(View.Put()))))
        return;
    // The drawing holds no reference of its own: the object lives as long as its site.
    IViewObject* Raw = View.Get();
    TRichObject* Self = &Object;
    Object.Drawer = [Raw, Self](TCanvas* Canvas, const TRect& Rect) {
        // The site is checked at each paint, so once the site's object is released nothing is
        // drawn.
        if (Self->Site.Object)
            Raw->Draw(Self->Site.Aspect, Canvas, Rect);
    };
}

} // namespace

IOleObject* BindRichObject(TRichObject& Object, IOleClientSite* Site, IStorage* Storage)
{
    // An object already bound is returned as is, and nothing new is created.
    if (IOleObject* Live = LiveObject(Object))
        return Live;
    TOleObjectContent Content = RichObjectContent(Object);
    TComPtr<IOleObject> Made;
    HRESULT Result = OleCreateFromContent(Content, Site, Storage, Made.Put());
    if (FAILED(Result) && Content.Kind == TOleObjectKind::Picture) {
        // Bytes that do not read keep themselves as a picture of another kind.
        Content.Picture.Kind = TOlePictureKind::Other;
        Content.Picture.OtherKind = KindWord(Object.Picture);
        Result = OleCreateFromContent(Content, Site, Storage, Made.Put());
    }
    if (FAILED(Result) || !Made)
        return nullptr;
    // The new object, and the storage and client site when given, are kept in the site; the class
    // id is read back from the live object.
    Object.Site.Object = TComPtr<IUnknown>(Made.Get());
    if (Storage != nullptr)
        Object.Site.Storage = TComPtr<IUnknown>(Storage);
    if (Site != nullptr)
        Object.Site.ClientSite = TComPtr<IUnknown>(Site);
    Made->GetUserClassID(&Object.Site.Clsid);
    // Linked objects carry REO_LINK in the site flags.
    if (Object.Kind == rokLinked)
        Object.Site.Flags |= REO_LINK;
    DrawThroughLive(Object);
    return Made.Get();
}

std::shared_ptr<TRichObject> RichObjectFor(IOleObject* Live)
{
    auto Object = std::make_shared<TRichObject>();
    TOleObjectContent Content;
    // When the content cannot be read, the object becomes embedded, sized only by the live
    // object's extent if it gives a positive one.
    if (SUCCEEDED(OleGetContent(Live, &Content))) {
        TakeOleContent(*Object, Content);
    } else {
        Object->Kind = rokEmbedded;
        SIZEL Extent;
        if (SUCCEEDED(Live->GetExtent(DVASPECT_CONTENT, &Extent)) && Extent.cx > 0 && Extent.cy > 0)
            Object->SetSize(TSize{HimetricToTwips(Extent.cx), HimetricToTwips(Extent.cy)});
    }
    Object->Site.Object = TComPtr<IUnknown>(Live);
    Live->GetUserClassID(&Object->Site.Clsid);
    DrawThroughLive(*Object);
    return Object;
}

void RefreshRichObject(TRichObject& Object)
{
    TOleObjectContent Content;
    // Without a live object, or when its content cannot be read, the object is left unchanged.
    if (IOleObject* Live = LiveObject(Object); Live && SUCCEEDED(OleGetContent(Live, &Content)))
        TakeOleContent(Object, Content);
}
