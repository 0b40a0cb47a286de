/*
 * Builds a placeable Windows metafile in memory from the recorded calls of a metafile's image and
 * writes it to a stream in one piece. TWmfBuilder walks the image's records. For each record of a
 * known kind, it first brings the pen, brush, font and device modes up to what the call needs,
 * writing create, select, delete and set records only when something changes. It then appends the
 * drawing, repeated once per clip rectangle when the call is clipped. TWmfRecord assembles each
 * record with a size field it fills in when finished. The two headers are built last, because they
 * need the body's total size, its largest record and the peak number of objects.
 */
#include "platform/gfx/wmfwriter.h"

#include "platform/gfx/metafileexport.h"
#include "platform/rtl/byteorder.h"

#include <algorithm>
#include <optional>

using namespace metafileformat;
using namespace metafileexport;

namespace {

enum : std::uint16_t {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_SETBKMODE = 0x0102,
    META_SETROP2 = 0x0104,
    META_SETPOLYFILLMODE = 0x0106,
    META_SETSTRETCHBLTMODE = 0x0107,
    META_RESTOREDC = 0x0127,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DELETEOBJECT = 0x01F0,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F,
    META_POLYPOLYGON = 0x0538,
    META_ROUNDRECT = 0x061C,
    META_PATBLT = 0x061D,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
    META_EXTTEXTOUT = 0x0A32,
    META_STRETCHDIB = 0x0F43,
};

// Written first in the placeable header, ahead of the handle, frame, units per inch and checksum.
constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr std::uint16_t TextAlignBaseline = 24; // TA_BASELINE | TA_LEFT | TA_NOUPDATECP

// Clamps to the signed 16-bit range, then keeps the two's-complement bits: 40000 becomes 0x7FFF,
// -1 becomes 0xFFFF and -40000 becomes 0x8000.
std::uint16_t Word(int V)
{
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(V, -32768, 32767)));
}

// One record: its size in words (filled in when finished) and its function, then the
// parameters.
class TWmfRecord {
public:
    // The first four bytes hold a size placeholder that Finish overwrites with the record's length
    // in 16-bit words.
    explicit TWmfRecord(std::uint16_t Function)
    {
        AppendLE32(FData, 0);
        AppendLE16(FData, Function);
    }
    // Keeps only the low 16 bits with no clamping, unlike I16: 0x12345 is written as 0x2345.
    void U16(std::uint32_t V) { AppendLE16(FData, V & 0xFFFF); }
    void U32(std::uint32_t V) { AppendLE32(FData, V); }
    void I16(int V) { AppendLE16(FData, Word(V)); }
    void Point(const TPoint& P)
    {
        I16(P.X);
        I16(P.Y);
    }
    // A box as the shape records keep it: bottom, right, top, left.
    void Box(const TRect& R)
    {
        I16(R.Bottom);
        I16(R.Right);
        I16(R.Top);
        I16(R.Left);
    }
    void Bytes(const std::string& S) { FData += S; }
    // Pads an odd length with one zero byte, then stores the word count little-endian in the first
    // four bytes. Example: a SETTEXTALIGN record is 4 bytes of size, 2 of function and 2 of
    // parameter, 8 bytes in all, so its size field reads 4.
    std::string Finish()
    {
        if (FData.size() % 2)
            FData += '\0';
        const auto Words = static_cast<std::uint32_t>(FData.size() / 2);
        for (int I = 0; I < 4; ++I)
            FData[static_cast<std::size_t>(I)] = static_cast<char>((Words >> (8 * I)) & 0xFF);
        return FData;
    }

private:
    std::string FData;
};

// The hatch index is the style's distance from bsHorizontal. It therefore depends on the hatch
// styles following bsHorizontal in TBrushStyle in the order the file numbers them.
std::uint16_t BrushStyleOf(const TBrushData& Brush, std::uint16_t& Hatch)
{
    Hatch = 0;
    if (Brush.Style == bsClear)
        return 1; // BS_NULL
    if (Brush.Style >= bsHorizontal) {
        Hatch = static_cast<std::uint16_t>(Brush.Style - bsHorizontal);
        return 2; // BS_HATCHED
    }
    return 0; // BS_SOLID; a pattern brush is kept as its colour
}

// Build appends to FBody, which nothing clears, so each builder yields exactly one file. The
// optional slots hold the object-table numbers of the selected pen, brush and font, and the cached
// values let unchanged state be skipped.
class TWmfBuilder {
public:
    explicit TWmfBuilder(const TMetafileContents& Contents) : FContents(Contents) {}

    std::string Build()
    {
        const TMetafileImage* Image = FContents.Image.get();
        const TRect Frame = Image ? Image->Frame : TRect{};
        {
            // Window parameters go in reverse order, Y before X, as in the other records here.
            TWmfRecord R(META_SETWINDOWORG);
            R.I16(Frame.Top);
            R.I16(Frame.Left);
            Emit(R.Finish());
        }
        {
            TWmfRecord R(META_SETWINDOWEXT);
            // An empty frame, including one from a missing image, gives a 1 by 1 extent rather
            // than zero.
            R.I16(std::max(Frame.Height(), 1));
            R.I16(std::max(Frame.Width(), 1));
            Emit(R.Finish());
        }
        Emit(Simple16(META_SETTEXTALIGN, TextAlignBaseline));
        if (Image)
            for (const TRecord& Call : Image->Records) {
                TRecordKind Kind;
                if (RecordKind(Call.Name, Kind))
                    Record(Call, Kind);
            }
        // Runs before the end-of-file record, so the deletions belong to the body.
        Release();
        Emit(TWmfRecord(META_EOF).Finish());
        // The placeable header comes first, then the 9-word standard header, then the records.
        return Placeable(Frame) + Header() + FBody;
    }

private:
    static std::string Simple16(std::uint16_t Function, int Value)
    {
        TWmfRecord R(Function);
        R.I16(Value);
        return R.Finish();
    }
    static std::string Color(std::uint16_t Function, TColor C)
    {
        TWmfRecord R(Function);
        R.U32(static_cast<std::uint32_t>(C) & 0xFFFFFF);
        return R.Finish();
    }

    // Tracks the largest record in words, which the standard header must report.
    void Emit(const std::string& Record)
    {
        FBody += Record;
        FMaxRecord =
            std::max<std::uint32_t>(FMaxRecord, static_cast<std::uint32_t>(Record.size() / 2));
    }

    // Units per inch default to the image's resolution, or the screen's when the image has none.
    // With a physical width, MMWidth is read in hundredths of a millimetre, 2540 to the inch,
    // rounded to nearest. Example: width 1000 and MMWidth 26458 give (2540000 + 13229) / 26458 =
    // 96. The result is clamped to fit the 16-bit field.
    std::string Placeable(const TRect& Frame) const
    {
        const TMetafileImage* Image = FContents.Image.get();
        const int Ppi =
            Image && Image->PixelsPerInch > 0 ? Image->PixelsPerInch : ScreenPixelsPerInch;
        // Units per inch such that the frame has the size meant for the picture.
        int Inch = Ppi;
        if (FContents.MMWidth > 0 && Frame.Width() > 0)
            Inch = static_cast<int>(
                (static_cast<long long>(Frame.Width()) * 2540 + FContents.MMWidth / 2) /
                FContents.MMWidth);
        Inch = std::clamp(Inch, 1, 65535);
        std::string H;
        AppendLE32(H, PlaceableKey);
        // The handle field, always zero in the file.
        AppendLE16(H, 0);
        AppendLE16(H, Word(Frame.Left));
        AppendLE16(H, Word(Frame.Top));
        AppendLE16(H, Word(Frame.Right));
        AppendLE16(H, Word(Frame.Bottom));
        AppendLE16(H, static_cast<std::uint32_t>(Inch));
        // Reserved field, zero.
        AppendLE32(H, 0);
        // The checksum is the XOR of the ten 16-bit words written so far, which make up 20 bytes.
        std::uint16_t Sum = 0;
        for (std::size_t I = 0; I < H.size(); I += 2)
            Sum ^= static_cast<std::uint16_t>(static_cast<unsigned char>(H[I]) |
                                              static_cast<unsigned char>(H[I + 1]) << 8);
        AppendLE16(H, Sum);
        return H;
    }

    // Type 1 means in memory, the header is 9 words long, and the version is 0x0300. The size
    // counts the header plus the body in words, without the placeable header. The object count is
    // the peak number of slots in use at once.
    std::string Header() const
    {
        std::string H;
        AppendLE16(H, 1); // in memory
        AppendLE16(H, 9); // words
        AppendLE16(H, 0x0300);
        AppendLE32(H, static_cast<std::uint32_t>(9 + FBody.size() / 2));
        AppendLE16(H, static_cast<std::uint32_t>(FSlots.Peak()));
        AppendLE32(H, FMaxRecord);
        AppendLE16(H, 0);
        return H;
    }

    // A new object takes the lowest free slot of the reader's table, as the slots here do.
    void Replace(std::optional<int>& Current, const std::string& Create)
    {
        const int Slot = FSlots.Take();
        Emit(Create);
        Emit(Simple16(META_SELECTOBJECT, Slot));
        if (Current) {
            Emit(Simple16(META_DELETEOBJECT, *Current));
            FSlots.Free(*Current);
        }
        Current = Slot;
    }

    // The last objects go at the end, so that the reader's table is empty again.
    void Release()
    {
        for (std::optional<int>* Current : {&FPen, &FBrush, &FFont})
            if (*Current) {
                Emit(Simple16(META_DELETEOBJECT, **Current));
                FSlots.Free(**Current);
                Current->reset();
            }
    }

    void SelectPen(const TPenData& Pen)
    {
        // The first call always creates a pen because FPen starts empty.
        if (FPen && FPenData.Color == Pen.Color && FPenData.Width == Pen.Width &&
            FPenData.Style == Pen.Style)
            return;
        FPenData = Pen;
        TWmfRecord R(META_CREATEPENINDIRECT);
        // psInsideFrame is written as 6; the other styles are written as their enum values.
        R.U16(Pen.Style == psInsideFrame ? 6u : static_cast<std::uint32_t>(Pen.Style));
        R.I16(Pen.Width);
        // The width is stored as a point, whose Y part is unused and written as 0.
        R.I16(0);
        R.U32(static_cast<std::uint32_t>(Pen.Color) & 0xFFFFFF);
        Replace(FPen, R.Finish());
    }

    void SelectBrush(const TBrushData& Brush)
    {
        std::uint16_t Hatch = 0;
        const std::uint16_t Style = BrushStyleOf(Brush, Hatch);
        const auto C = static_cast<std::uint32_t>(Brush.Color) & 0xFFFFFF;
        // Brushes are compared by their written style, hatch and 24-bit colour, so pattern brushes
        // of the same colour count as equal.
        if (FBrush && FBrushStyle == Style && FBrushHatch == Hatch && FBrushColor == C)
            return;
        FBrushStyle = Style;
        FBrushHatch = Hatch;
        FBrushColor = C;
        TWmfRecord R(META_CREATEBRUSHINDIRECT);
        R.U16(Style);
        R.U32(C);
        R.U16(Hatch);
        Replace(FBrush, R.Finish());
    }

    void SelectFont(const TFontRequest& Font)
    {
        if (FFont && FFontData == Font)
            return;
        FFontData = Font;
        // Height, width 0, escapement, orientation and weight, then the flag bytes and a 32-byte
        // face name.
        TWmfRecord R(META_CREATEFONTINDIRECT);
        R.I16(Font.Height);
        R.I16(0);
        R.I16(Font.Escapement);
        R.I16(Font.Orientation);
        R.I16(Font.Weight);
        std::string Flags;
        Flags += static_cast<char>(Font.Italic ? 1 : 0);
        Flags += static_cast<char>(Font.Underline ? 1 : 0);
        Flags += static_cast<char>(Font.StrikeOut ? 1 : 0);
        Flags += static_cast<char>(Font.CharSet & 0xFF);
        // Three zero bytes sit between the character set and the pitch and family byte.
        Flags += std::string(3, '\0');
        Flags += static_cast<char>(Font.PitchAndFamily & 0xFF);
        R.Bytes(Flags);
        TDeviceText Face;
        Face.Text = Font.FaceName;
        // The face name is converted to the text encoding, cut to 31 bytes and zero-padded to 32,
        // so it always ends in a zero byte.
        std::string Name = TextAnsi(Face).substr(0, 31);
        Name.resize(32, '\0');
        R.Bytes(Name);
        Replace(FFont, R.Finish());
    }

    void SetValue(std::optional<int>& Current, std::uint16_t Function, int Value)
    {
        // Every optional starts empty, so the first use of each mode always emits its record.
        if (Current == Value)
            return;
        Current = Value;
        Emit(Simple16(Function, Value));
    }
    void SetColor(std::optional<TColor>& Current, std::uint16_t Function, TColor Value)
    {
        // Only the low 24 bits are compared and written, so differences in the top byte never emit
        // a record.
        Value &= 0xFFFFFF;
        if (Current == Value)
            return;
        Current = Value;
        Emit(Color(Function, Value));
    }

    void Record(const TRecord& Call, TRecordKind Kind)
    {
        // A clipped call without rectangles is clipped away entirely, so no state or drawing is
        // emitted.
        if (Call.Clipped && Call.ClipRects.empty())
            return;
        const TDeviceState S = DrawingState(Call);
        SelectPen(S.Pen);
        SelectBrush(S.Brush);
        // Only text needs a font, so the other calls leave the selected font as it is.
        if (Kind == rkTextOut)
            SelectFont(S.Font);
        SetValue(FRop2, META_SETROP2, S.Rop2);
        SetValue(FBkMode, META_SETBKMODE, S.BkMode);
        SetColor(FBkColor, META_SETBKCOLOR, S.BkColor);
        SetColor(FTextColor, META_SETTEXTCOLOR, S.TextColor);
        if (Kind == rkPolyPolygon)
            SetValue(FFillMode, META_SETPOLYFILLMODE, Call.Winding ? 2 : 1);
        if (Kind == rkStretchBlt)
            SetValue(FStretchMode, META_SETSTRETCHBLTMODE,
                     Call.StretchMode > 0 ? Call.StretchMode : 3);
        const std::string Drawing = Draw(Call, Kind);
        // State records set above stay in the body even when the drawing turns out empty.
        if (Drawing.empty())
            return;
        if (!Call.Clipped) {
            Emit(Drawing);
            return;
        }
        // The file clips only by rectangles: the drawing once within each rectangle of the
        // region, the objects selected outside so that restoring keeps them.
        for (const TRect& Clip : Call.ClipRects) {
            Emit(TWmfRecord(META_SAVEDC).Finish());
            TWmfRecord Cut(META_INTERSECTCLIPRECT);
            Cut.Box(Clip);
            Emit(Cut.Finish());
            Emit(Drawing);
            Emit(Simple16(META_RESTOREDC, -1));
        }
    }

    static void Points(TWmfRecord& R, const std::vector<TPoint>& Points, std::size_t From,
                       std::size_t Count)
    {
        for (std::size_t I = From; I < From + Count; ++I)
            R.Point(Points[I]);
    }

    // Parameters of the shape, blit and text records are written in reverse order, last field
    // first. Point lists are written in order.
    std::string Draw(const TRecord& Call, TRecordKind Kind) const
    {
        switch (Kind) {
        case rkPolyline: {
            TWmfRecord R(META_POLYLINE);
            // The count is written as a signed 16-bit value, so the number of points is capped at
            // 0x7FFF.
            const std::size_t N = std::min<std::size_t>(Call.Points.size(), 0x7FFF);
            R.I16(static_cast<int>(N));
            Points(R, Call.Points, 0, N);
            return R.Finish();
        }
        case rkPolyPolygon: {
            // A single polygon uses the plain polygon record.
            if (Call.PolyCounts.size() == 1) {
                TWmfRecord R(META_POLYGON);
                const std::size_t N = std::min<std::size_t>(Call.Points.size(), 0x7FFF);
                R.I16(static_cast<int>(N));
                Points(R, Call.Points, 0, N);
                return R.Finish();
            }
            TWmfRecord R(META_POLYPOLYGON);
            R.U16(static_cast<std::uint32_t>(Call.PolyCounts.size()));
            for (int Count : Call.PolyCounts)
                R.U16(static_cast<std::uint32_t>(Count));
            Points(R, Call.Points, 0, Call.Points.size());
            return R.Finish();
        }
        case rkShape: {
            const TShapeCall& Sh = Call.Shape;
            static const std::uint16_t Functions[] = {META_RECTANGLE, META_ROUNDRECT, META_ELLIPSE,
                                                      META_ARC,       META_PIE,       META_CHORD};
            // Indexed by Sh.Kind, so the shape kinds must run rectangle, round rectangle, ellipse,
            // arc, pie, chord.
            TWmfRecord R(Functions[Sh.Kind]);
            if (Sh.Kind == shRoundRect) {
                R.I16(Sh.Corner.cy);
                R.I16(Sh.Corner.cx);
            }
            if (Sh.Kind >= shArc) {
                R.I16(Sh.End.Y);
                R.I16(Sh.End.X);
                R.I16(Sh.Start.Y);
                R.I16(Sh.Start.X);
            }
            R.Box(Sh.Box);
            return R.Finish();
        }
        case rkFillRect: {
            // The brush through a pen-less rectangle, which leaves its right and bottom edges.
            const TRect B = RecordRect(Call);
            TWmfRecord R(META_RECTANGLE);
            // Example: a fill of (0,0)-(10,10) is written with right 11 and bottom 11.
            R.Box(TRect{B.Left, B.Top, B.Right + 1, B.Bottom + 1});
            return R.Finish();
        }
        case rkPatBlt: {
            const TRect B = RecordRect(Call);
            TWmfRecord R(META_PATBLT);
            R.U32(Call.Rop);
            R.I16(B.Height());
            R.I16(B.Width());
            R.I16(B.Top);
            R.I16(B.Left);
            return R.Finish();
        }
        case rkStretchBlt: {
            const int W = Call.SourceSize.cx;
            const int H = Call.SourceSize.cy;
            if (W <= 0 || H <= 0 || Call.SourcePixels.size() < std::size_t(W) * H)
                return {}; // a copy without source pixels has nothing the file can keep
            bool MirrorX = false, MirrorY = false;
            // FlipBox returns the destination box and sets the mirror flags. The pixels are
            // mirrored to match before they are written.
            const TRect D = FlipBox(RecordRect(Call), Call.Src, MirrorX, MirrorY);
            TWmfRecord R(META_STRETCHDIB);
            R.U32(Call.Rop);
            R.U16(0); // DIB_RGB_COLORS
            R.I16(H);
            R.I16(W);
            // The source origin is 0,0, and the source extent is the whole bitmap.
            R.I16(0);
            R.I16(0);
            R.I16(D.Height());
            R.I16(D.Width());
            R.I16(D.Top);
            R.I16(D.Left);
            R.Bytes(DibHeader(W, H));
            R.Bytes(DibBits(W, H, Mirrored(Call.SourcePixels, W, H, MirrorX, MirrorY)));
            return R.Finish();
        }
        case rkSetPixel: {
            TWmfRecord R(META_SETPIXEL);
            R.U32(static_cast<std::uint32_t>(Call.Color) & 0xFFFFFF);
            // Needs at least one point in Call.Points.
            R.I16(Call.Points[0].Y);
            R.I16(Call.Points[0].X);
            return R.Finish();
        }
        case rkTextOut: {
            const TDeviceText& T = Call.DeviceText;
            const std::string Text = TextAnsi(T).substr(0, 0x7FFF);
            // Only the opaque and clipped options are kept; the rectangle is written only when one
            // of them is set.
            const unsigned Options = T.Options & (ETO_OPAQUE | ETO_CLIPPED);
            TWmfRecord R(META_EXTTEXTOUT);
            R.I16(T.Origin.Y);
            R.I16(T.Origin.X);
            R.I16(static_cast<int>(Text.size()));
            R.U16(Options);
            if (Options) {
                R.I16(T.Rect.Left);
                R.I16(T.Rect.Top);
                R.I16(T.Rect.Right);
                R.I16(T.Rect.Bottom);
            }
            R.Bytes(Text);
            // The string is padded to a whole word; the advances follow, one per byte, with 0 for
            // any missing.
            if (Text.size() % 2)
                R.Bytes(std::string(1, '\0'));
            for (std::size_t I = 0; I < Text.size(); ++I)
                R.I16(I < T.Advances.size() ? T.Advances[I] : 0);
            return R.Finish();
        }
        }
        return {};
    }

    const TMetafileContents& FContents;
    std::string FBody;
    std::uint32_t FMaxRecord = 0;
    TObjectSlots FSlots;
    std::optional<int> FPen, FBrush, FFont;
    TPenData FPenData;
    std::uint16_t FBrushStyle = 0, FBrushHatch = 0;
    std::uint32_t FBrushColor = 0;
    TFontRequest FFontData;
    std::optional<int> FRop2, FBkMode, FFillMode, FStretchMode;
    std::optional<TColor> FBkColor, FTextColor;
};

} // namespace

void WriteWindowsMetafile(TStream* Stream, const TMetafileContents& Contents)
{
    // The whole file is built in memory, then written with a single call.
    const std::string Data = TWmfBuilder(Contents).Build();
    Stream->WriteBuffer(Data.data(), static_cast<std::int64_t>(Data.size()));
}
