// Pictures and objects in rich text, word by word.
#include "platform/richtext/rtfobjects.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

using namespace std::string_view_literals;

namespace {

// Both reading and writing use this table, so each kind is written back with the word that set it.
struct TKindWord {
    std::string_view Word;
    TRichPictureKind Kind;
};

constexpr TKindWord KindWords[] = {
    {"pngblip", rpkPng},   {"jpegblip", rpkJpeg}, {"dibitmap", rpkDib}, {"wbitmap", rpkBitmap},
    {"wmetafile", rpkWmf}, {"emfblip", rpkEmf},   {"macpict", rpkMac},  {"pmmetafile", rpkOs2},
};

// Sizes and scales are kept within what a page can show.
int Bounded(int N, int Low, int High)
{
    return std::clamp(N, Low, High);
}

// 1440 twips are an inch, so sizes go up to 1000 inches.
constexpr int MaxTwips = 1440 * 1000;
constexpr int MaxPixels = 1 << 16;

// A word that sets a number of T, kept within Low and High.
template <class T>
struct TNumberWord {
    std::string_view Word;
    // A pointer to the int member that the word sets, so one table serves all of a struct's number
    // words.
    int T::*Field;
    int Low;
    int High;
};

template <class T, std::size_t Count>
bool SetNumberWord(T& Into, const TNumberWord<T> (&Words)[Count], std::string_view W, int N)
{
    for (const TNumberWord<T>& Entry : Words)
        if (W == Entry.Word) {
            // The first matching entry wins and its value is clamped, so \picscalex0 becomes 1.
            Into.*Entry.Field = Bounded(N, Entry.Low, Entry.High);
            return true;
        }
    return false;
}

void Number(std::string& Out, const char* Word, int N)
{
    char Buf[48];
    // The longest word passed here plus a backslash and an int fit in 48 bytes.
    std::snprintf(Buf, sizeof Buf, "\\%s%d", Word, N);
    Out += Buf;
}

// Hex in lines of 128 digits, as writers do.
void Hex(std::string& Out, const std::string& Bytes)
{
    static const char Digits[] = "0123456789abcdef";
    for (std::size_t I = 0; I < Bytes.size(); ++I) {
        // 64 bytes make 128 hex digits a line. A line break precedes every line, the first one
        // too, so the hex starts on its own line after the control words.
        if (I % 64 == 0)
            Out += "\r\n";
        const auto B = static_cast<unsigned char>(Bytes[I]);
        Out += Digits[B >> 4];
        Out += Digits[B & 15];
    }
}

// Names go out as ASCII, the marks of the syntax escaped.
void Name(std::string& Out, const std::string& S)
{
    for (char C : S) {
        const auto B = static_cast<unsigned char>(C);
        // Control bytes, non-ASCII bytes and the syntax marks go out as \'hh with two lower-case
        // hex digits.
        if (B < 0x20 || B >= 0x80 || C == '\\' || C == '{' || C == '}') {
            char Buf[8];
            std::snprintf(Buf, sizeof Buf, "\\'%02x", B);
            Out += Buf;
        } else {
            Out += C;
        }
    }
}

} // namespace

bool RtfPictureWord(TRichPicture& P, std::string_view W, bool Has, int N)
{
    for (const TKindWord& K : KindWords)
        if (W == K.Word) {
            P.Kind = K.Kind;
            // Only metafiles and bitmaps carry a number (the blips' is none).
            const bool Numbered =
                K.Kind == rpkDib || K.Kind == rpkBitmap || K.Kind == rpkWmf || K.Kind == rpkOs2;
            // A parameter given with a blip kind is dropped, and a missing one gives 0.
            P.KindParam = Has && Numbered ? Bounded(N, 0, 65535) : 0;
            return true;
        }
    static constexpr TNumberWord<TRichPicture> NumberWords[] = {
        {"picw", &TRichPicture::Width, 0, MaxTwips},
        {"pich", &TRichPicture::Height, 0, MaxTwips},
        {"picwgoal", &TRichPicture::GoalWidth, 0, MaxTwips},
        {"pichgoal", &TRichPicture::GoalHeight, 0, MaxTwips},
        {"picscalex", &TRichPicture::ScaleX, 1, 10000},
        {"picscaley", &TRichPicture::ScaleY, 1, 10000},
        {"wbmbitspixel", &TRichPicture::BitsPixel, 0, 32},
        {"wbmplanes", &TRichPicture::Planes, 0, 32},
        {"wbmwidthbytes", &TRichPicture::WidthBytes, 0, MaxPixels * 4},
    };
    // A number word without a parameter returns false and sets nothing.
    return Has && SetNumberWord(P, NumberWords, W, N);
}

bool RtfObjectWord(TRichObject& O, std::string_view W, bool Has, int N)
{
    static constexpr std::string_view KindWordsOf[] = {
        "objemb", "objlink", "objautlink", "objsub", "objpub", "objicemb", "objhtml", "objocx"};
    for (std::string_view K : KindWordsOf)
        if (W == K) {
            O.ObjectWord = std::string(K);
            // \objlink and \objautlink give a linked object; every other kind word gives an
            // embedded one. The word is kept so it is written back unchanged.
            O.Kind = (K == "objlink"sv || K == "objautlink"sv) ? rokLinked : rokEmbedded;
            return true;
        }
    static constexpr TNumberWord<TRichObject> NumberWords[] = {
        {"objw", &TRichObject::ObjWidth, 0, MaxTwips},
        {"objh", &TRichObject::ObjHeight, 0, MaxTwips},
        {"objscalex", &TRichObject::ObjScaleX, 1, 10000},
        {"objscaley", &TRichObject::ObjScaleY, 1, 10000},
    };
    return Has && SetNumberWord(O, NumberWords, W, N);
}

// Half carries a lone hex digit between calls, or -1 when none is pending, so digits split across
// text tokens join up. Non-hex characters such as line ends are skipped. "4" and then "1z" append
// one byte 0x41 and leave Half at -1.
void AppendRtfHex(std::string& Into, std::string_view Text, int& Half)
{
    for (char C : Text) {
        int V;
        if (C >= '0' && C <= '9')
            V = C - '0';
        else if (C >= 'a' && C <= 'f')
            V = C - 'a' + 10;
        else if (C >= 'A' && C <= 'F')
            V = C - 'A' + 10;
        else
            continue;
        if (Half < 0) {
            Half = V;
        } else {
            Into += static_cast<char>((Half << 4) | V);
            Half = -1;
        }
    }
}

std::string RtfPictureGroup(const TRichPicture& P)
{
    std::string Out = "{\\pict";
    // A kind not in the table writes no kind word.
    for (const TKindWord& K : KindWords)
        if (K.Kind == P.Kind) {
            Out += '\\';
            Out += K.Word;
            // Metafiles and bitmaps name their mapping or type; the blips have no parameter.
            if (P.Kind == rpkDib || P.Kind == rpkBitmap || P.Kind == rpkWmf || P.Kind == rpkOs2)
                Out += std::to_string(P.KindParam);
        }
    // Bitmap fields and goal sizes are written only when set, and scales only when not 100; picw
    // and pich are always written.
    if (P.BitsPixel != 0)
        Number(Out, "wbmbitspixel", P.BitsPixel);
    if (P.Planes != 0)
        Number(Out, "wbmplanes", P.Planes);
    if (P.WidthBytes != 0)
        Number(Out, "wbmwidthbytes", P.WidthBytes);
    Number(Out, "picw", P.Width);
    Number(Out, "pich", P.Height);
    if (P.GoalWidth > 0)
        Number(Out, "picwgoal", P.GoalWidth);
    if (P.GoalHeight > 0)
        Number(Out, "pichgoal", P.GoalHeight);
    if (P.ScaleX != 100)
        Number(Out, "picscalex", P.ScaleX);
    if (P.ScaleY != 100)
        Number(Out, "picscaley", P.ScaleY);
    Hex(Out, P.Bytes);
    Out += '}';
    return Out;
}

std::string RtfObjectGroup(const TRichObject& O)
{
    if (O.Kind == rokPicture)
        return RtfPictureGroup(O.Picture);
    // ObjectWord goes out as stored, after the \object word.
    std::string Out = "{\\object\\" + O.ObjectWord;
    if (!O.ClassName.empty()) {
        Out += "{\\*\\objclass ";
        Name(Out, O.ClassName);
        Out += '}';
    }
    if (!O.Name.empty()) {
        Out += "{\\*\\objname ";
        Name(Out, O.Name);
        Out += '}';
    }
    if (O.ObjWidth > 0)
        Number(Out, "objw", O.ObjWidth);
    if (O.ObjHeight > 0)
        Number(Out, "objh", O.ObjHeight);
    if (O.ObjScaleX != 100)
        Number(Out, "objscalex", O.ObjScaleX);
    if (O.ObjScaleY != 100)
        Number(Out, "objscaley", O.ObjScaleY);
    // Data and the result picture are written only when present.
    if (!O.Data.empty()) {
        Out += "{\\*\\objdata";
        Hex(Out, O.Data);
        Out += '}';
    }
    if (!O.Picture.Empty())
        Out += "{\\result " + RtfPictureGroup(O.Picture) + '}';
    Out += '}';
    return Out;
}
