/*
 * Turns the drawing calls recorded in a metafile image into the bytes of an Enhanced Metafile.
 * TEmfBuilder walks the image's records. Before each drawing record it emits only the state
 * records (clip, pen, brush, font, modes, colours) that differ from what it last wrote, and it
 * keeps those last values in its fields. TEmfRecord assembles each record in little-endian order,
 * clamping signed values and filling in the size once padded. Created objects take slots from
 * TObjectSlots: each new one is created and selected before the old one is deleted, and at the end
 * stock objects are selected so all created ones can be deleted. The header is built last, because
 * it counts the body's bytes, records and peak slots, and is then put in front.
 */
#include "platform/gfx/emfwriter.h"

#include "platform/gfx/metafileexport.h"
#include "platform/rtl/byteorder.h"

#include <algorithm>
#include <optional>

using namespace metafileformat;
using namespace metafileexport;

namespace {

// Record type numbers, written as each record's first field; only these types are ever produced
// here.
enum : std::uint32_t {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYPOLYGON = 8,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETROP2 = 20,
    EMR_SETSTRETCHBLTMODE = 21,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_EOF = 14,
    EMR_SETPIXELV = 15,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_ARC = 45,
    EMR_CHORD = 46,
    EMR_PIE = 47,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_BITBLT = 76,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
    EMR_EXTCREATEPEN = 95,
};

// Stock objects that Release selects so the created pen, brush and font are no longer selected
// when deleted.
constexpr std::uint32_t NullBrush = 0x80000005;
constexpr std::uint32_t NullPen = 0x80000008;
constexpr std::uint32_t SystemFont = 0x8000000D;
constexpr std::uint32_t TextAlignBaseline = 24; // TA_BASELINE | TA_LEFT | TA_NOUPDATECP
constexpr std::uint32_t RgnCopy = 5;

// Every signed coordinate and size written through I32 passes here, so a value beyond
// ±MaxCoordinate is pinned to the limit rather than wrapped.
std::int32_t Clamp(int V)
{
    return std::clamp(V, -MaxCoordinate, MaxCoordinate);
}

// One record: its type, then the body; the size is filled in when it is finished.
class TEmfRecord {
public:
    // The second field is the size placeholder at bytes 4 to 7 that Finish overwrites; Replace
    // relies on the first body field, at byte 8, being the object index.
    explicit TEmfRecord(std::uint32_t Type)
    {
        U32(Type);
        U32(0);
    }
    void U16(std::uint32_t V) { AppendLE16(FData, V); }
    void U32(std::uint32_t V) { AppendLE32(FData, V); }
    // Clamps first, then stores the two's-complement bits; U32 writes its value unclamped.
    void I32(int V) { U32(static_cast<std::uint32_t>(Clamp(V))); }
    void Point(const TPoint& P)
    {
        I32(P.X);
        I32(P.Y);
    }
    void Rect(const TRect& R)
    {
        I32(R.Left);
        I32(R.Top);
        I32(R.Right);
        I32(R.Bottom);
    }
    void Bytes(const std::string& S) { FData += S; }
    std::size_t Size() const { return FData.size(); }
    // Records must end on a four-byte boundary; for example, 6 bytes of UTF-16 text get 2 zero
    // bytes.
    void Pad()
    {
        while (FData.size() % 4)
            FData += '\0';
    }
    // Pads first so that the stored size, written little-endian over the placeholder, includes the
    // padding.
    std::string Finish()
    {
        Pad();
        const auto Size = static_cast<std::uint32_t>(FData.size());
        for (int I = 0; I < 4; ++I)
            FData[4 + I] = static_cast<char>((Size >> (8 * I)) & 0xFF);
        return FData;
    }

private:
    std::string FData;
};

// psInsideFrame is written as 6; every other style goes out as its own enum value.
std::uint32_t PenStyle(TPenStyle Style)
{
    return Style == psInsideFrame ? 6u : static_cast<std::uint32_t>(Style);
}

// Returns the record's brush style and sets Hatch. Hatched styles are those at or after
// bsHorizontal, and Hatch is the distance from it, so bsHorizontal gives hatch 0 and the style
// after it gives 1.
std::uint32_t BrushStyleOf(const TBrushData& Brush, std::uint32_t& Hatch)
{
    Hatch = 0;
    if (Brush.Style == bsClear)
        return 1; // BS_NULL
    if (Brush.Style >= bsHorizontal) {
        Hatch = static_cast<std::uint32_t>(Brush.Style - bsHorizontal); // HS_HORIZONTAL..
        return 2;                                                       // BS_HATCHED
    }
    return 0; // BS_SOLID; a pattern brush is kept as its colour
}

class TEmfBuilder {
public:
    explicit TEmfBuilder(const TMetafileContents& Contents) : FContents(Contents) {}

    // The two opening records set the mapping and the baseline text alignment before any drawing.
    // Calls whose name RecordKind does not know are skipped. The header is made last because it
    // needs the body's size, the record count and the peak slot count.
    std::string Build()
    {
        const TMetafileImage* Image = FContents.Image.get();
        Emit(Simple(EMR_SETMAPMODE, 1)); // MM_TEXT: a logical unit is a device pixel
        Emit(Simple(EMR_SETTEXTALIGN, TextAlignBaseline));
        if (Image)
            for (const TRecord& Call : Image->Records) {
                TRecordKind Kind;
                if (RecordKind(Call.Name, Kind))
                    Record(Call, Kind);
            }
        // Nothing stays selected that is deleted, nothing created stays undeleted.
        Release();
        // The end record goes through Emit like the others, so it is counted in FRecords and in
        // the body size the header reports.
        TEmfRecord Eof(EMR_EOF);
        Eof.U32(0);
        Eof.U32(0x10);
        Eof.U32(20);
        Emit(Eof.Finish());
        return Header() + FBody;
    }

private:
    static std::string Simple(std::uint32_t Type, std::uint32_t Value)
    {
        TEmfRecord R(Type);
        R.U32(Value);
        return R.Finish();
    }
    // A colour keeps only its low 24 bits, dropping whatever TColor's top byte holds; every colour
    // written in this file is masked the same way.
    static std::string ColorRecord(std::uint32_t Type, TColor Color)
    {
        return Simple(Type, static_cast<std::uint32_t>(Color) & 0xFFFFFF);
    }

    // Every record goes through here, so FRecords matches the number of records in FBody.
    void Emit(const std::string& Record)
    {
        FBody += Record;
        ++FRecords;
    }

    // When the contents give no size, the size in hundredths of a millimetre comes from the frame
    // at Ppi: a 96-pixel-wide frame at 96 ppi gives 96*2540/96 = 2540. Bounds are written
    // inclusive, hence the minus ones.
    std::string Header() const
    {
        const TMetafileImage* Image = FContents.Image.get();
        const TRect Frame = Image ? Image->Frame : TRect{};
        const int Ppi =
            Image && Image->PixelsPerInch > 0 ? Image->PixelsPerInch : ScreenPixelsPerInch;
        int MMWidth = FContents.MMWidth;
        int MMHeight = FContents.MMHeight;
        if (MMWidth <= 0)
            MMWidth = MulDivRound(Frame.Width(), 2540, Ppi);
        if (MMHeight <= 0)
            MMHeight = MulDivRound(Frame.Height(), 2540, Ppi);
        // Two UTF-16 strings, the first ending in one zero unit and the second in two: 18 + 18 =
        // 36 bytes. That is a multiple of four, so Finish adds nothing and the header is exactly
        // HeaderSize plus DescriptionSize bytes, as the file size below assumes.
        const std::string Description =
            Utf16("Tarnwick") + std::string(2, '\0') + Utf16("Picture") + std::string(4, '\0');
        TEmfRecord H(EMR_HEADER);
        H.Rect(TRect{Frame.Left, Frame.Top, Frame.Right - 1, Frame.Bottom - 1});
        H.Rect(TRect{0, 0, std::max(MMWidth - 1, 0), std::max(MMHeight - 1, 0)});
        H.U32(0x464D4520); // " EMF"
        H.U32(0x10000);
        const std::uint32_t HeaderSize = 108;
        const auto DescriptionSize = static_cast<std::uint32_t>(Description.size());
        H.U32(HeaderSize + DescriptionSize + static_cast<std::uint32_t>(FBody.size()));
        // One more than the records emitted, for the header itself.
        H.U32(FRecords + 1);
        H.U16(static_cast<std::uint32_t>(FSlots.Peak() + 1)); // slot 0 is the file's own
        H.U16(0);
        // The description length is counted in UTF-16 units: 36 bytes give 18.
        H.U32(DescriptionSize / 2);
        H.U32(HeaderSize);
        H.U32(0); // no palette
        // The reference device: the frame's pixels on a surface of its own size.
        const int PxWidth = std::max(Frame.Width(), 1);
        const int PxHeight = std::max(Frame.Height(), 1);
        H.I32(PxWidth);
        H.I32(PxHeight);
        // Millimetres: 96 pixels at 96 ppi give (96*254 + 480) / 960 = 25, dropping the .4, and
        // are held at 1 or more; the micrometre fields below keep the precision, 96*25400/96 =
        // 25400.
        H.I32(std::max(MulDivRound(PxWidth, 254, Ppi * 10), 1));
        H.I32(std::max(MulDivRound(PxHeight, 254, Ppi * 10), 1));
        H.U32(0); // no pixel format
        H.U32(0);
        H.U32(0); // no OpenGL
        H.I32(MulDivRound(PxWidth, 25400, Ppi));
        H.I32(MulDivRound(PxHeight, 25400, Ppi));
        H.Bytes(Description);
        return H.Finish();
    }

    // Rounds half up for non-negative results by adding C/2 before dividing. The 64-bit product
    // keeps large frames from overflowing, and a zero divisor gives 0.
    static int MulDivRound(int A, int B, int C)
    {
        return C == 0 ? 0 : static_cast<int>((static_cast<long long>(A) * B + C / 2) / C);
    }

    // Widens each byte to a UTF-16 unit with a zero high byte, which gives the right text only for
    // ASCII input.
    static std::string Utf16(const std::string& Ascii)
    {
        std::string S;
        for (char C : Ascii) {
            S += C;
            S += '\0';
        }
        return S;
    }

    // Object slots: the index in the file is the slot plus one.
    void Replace(std::optional<int>& Current, const std::string& Create)
    {
        const int Slot = FSlots.Take();
        std::string Record = Create;
        for (int I = 0; I < 4; ++I)
            Record[8 + I] = static_cast<char>(((Slot + 1) >> (8 * I)) & 0xFF);
        Emit(Record);
        Emit(Simple(EMR_SELECTOBJECT, static_cast<std::uint32_t>(Slot + 1)));
        if (Current) {
            Emit(Simple(EMR_DELETEOBJECT, static_cast<std::uint32_t>(*Current + 1)));
            FSlots.Free(*Current);
        }
        Current = Slot;
    }

    // Swaps each created pen, brush and font for its stock object, then deletes it and frees its
    // slot; objects never created are skipped.
    void Release()
    {
        const std::pair<std::optional<int>*, std::uint32_t> Objects[] = {
            {&FPen, NullPen}, {&FBrush, NullBrush}, {&FFont, SystemFont}};
        for (auto [Current, Stock] : Objects)
            if (*Current) {
                Emit(Simple(EMR_SELECTOBJECT, Stock));
                Emit(Simple(EMR_DELETEOBJECT, static_cast<std::uint32_t>(**Current + 1)));
                FSlots.Free(**Current);
                Current->reset();
            }
    }

    // A pen equal to the last one in every compared field emits nothing. Geometric and alternate
    // pens need the extended record; the rest use the plain one.
    void SelectPen(const TPenData& Pen)
    {
        if (FPen && FPenData.Color == Pen.Color && FPenData.Width == Pen.Width &&
            FPenData.Style == Pen.Style && FPenData.Alternate == Pen.Alternate &&
            FPenData.Geometric == Pen.Geometric && FPenData.EndCap == Pen.EndCap)
            return;
        FPenData = Pen;
        if (Pen.Geometric || Pen.Alternate) {
            // Dashes scaled by the width and the ends as asked, or every other pixel.
            static const std::uint32_t Caps[] = {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT};
            TEmfRecord R(EMR_EXTCREATEPEN);
            // The object index placeholder that Replace fills in.
            R.U32(0);
            for (int I = 0; I < 4; ++I)
                R.U32(0); // no pattern bitmap
            R.U32(Pen.Alternate ? PS_ALTERNATE
                                : PS_GEOMETRIC | Caps[Pen.EndCap] | PenStyle(Pen.Style));
            // An alternate pen is one unit wide whatever Width says.
            R.U32(static_cast<std::uint32_t>(Pen.Alternate ? 1 : Pen.Width));
            R.U32(0); // BS_SOLID
            R.U32(static_cast<std::uint32_t>(Pen.Color) & 0xFFFFFF);
            R.U32(0);
            R.U32(0); // no style entries
            Replace(FPen, R.Finish());
            return;
        }
        TEmfRecord R(EMR_CREATEPEN);
        R.U32(0);
        R.U32(PenStyle(Pen.Style));
        // The width goes in the x field; the y field stays 0.
        R.I32(Pen.Width);
        R.I32(0);
        R.U32(static_cast<std::uint32_t>(Pen.Color) & 0xFFFFFF);
        Replace(FPen, R.Finish());
    }

    void SelectBrush(const TBrushData& Brush)
    {
        std::uint32_t Hatch = 0;
        const std::uint32_t Style = BrushStyleOf(Brush, Hatch);
        const auto Color = static_cast<std::uint32_t>(Brush.Color) & 0xFFFFFF;
        // Compared after the style is worked out and the colour masked, so brushes that differ
        // only in what is lost there share one object; two pattern brushes of one colour are an
        // example.
        if (FBrush && FBrushStyle == Style && FBrushHatch == Hatch && FBrushColor == Color)
            return;
        FBrushStyle = Style;
        FBrushHatch = Hatch;
        FBrushColor = Color;
        TEmfRecord R(EMR_CREATEBRUSHINDIRECT);
        R.U32(0);
        R.U32(Style);
        R.U32(Color);
        R.U32(Hatch);
        Replace(FBrush, R.Finish());
    }

    void SelectFont(const TFontRequest& Font)
    {
        if (FFont && FFontData == Font)
            return;
        // Kept so that Text can take the current font's height.
        FFontData = Font;
        TEmfRecord R(EMR_EXTCREATEFONTINDIRECTW);
        R.U32(0);
        R.I32(Font.Height);
        R.I32(0);
        R.I32(Font.Escapement);
        R.I32(Font.Orientation);
        R.I32(Font.Weight);
        std::string Flags;
        Flags += static_cast<char>(Font.Italic ? 1 : 0);
        Flags += static_cast<char>(Font.Underline ? 1 : 0);
        Flags += static_cast<char>(Font.StrikeOut ? 1 : 0);
        Flags += static_cast<char>(Font.CharSet & 0xFF);
        Flags += std::string(3, '\0'); // precisions and quality: the defaults
        Flags += static_cast<char>(Font.PitchAndFamily & 0xFF);
        R.Bytes(Flags);
        TDeviceText Face;
        Face.Text = Font.FaceName;
        std::string Name;
        // The face name is written as UTF-16 of at most 31 units, with code points beyond 0xFFFF
        // becoming U+FFFD, then zero-filled to 64 bytes, so a terminating zero unit always
        // remains.
        for (char32_t C : TextCodePoints(Face)) {
            if (Name.size() >= 62)
                break;
            AppendLE16(Name, C > 0xFFFF ? 0xFFFD : static_cast<std::uint32_t>(C));
        }
        Name.resize(64, '\0');
        R.Bytes(Name);
        Replace(FFont, R.Finish());
    }

    void SetValue(std::optional<std::uint32_t>& Current, std::uint32_t Type, std::uint32_t Value)
    {
        // An unset optional never equals a value, so the first call for each setting always emits.
        if (Current == Value)
            return;
        Current = Value;
        Emit(Simple(Type, Value));
    }

    void Clip(const TRecord& Call)
    {
        // Unclipped calls store no rectangles, so any two unclipped calls compare equal whatever
        // their ClipRects hold, and no record is repeated between them.
        std::vector<TRect> Rects;
        if (Call.Clipped)
            Rects = Call.ClipRects;
        if (FClipSet && FClipped == Call.Clipped && FClipRects == Rects)
            return;
        FClipSet = true;
        FClipped = Call.Clipped;
        FClipRects = Rects;
        TEmfRecord R(EMR_EXTSELECTCLIPRGN);
        if (!Call.Clipped) {
            R.U32(0);
            R.U32(RgnCopy); // no region: the whole surface again
            Emit(R.Finish());
            return;
        }
        if (Rects.size() == 1) {
            // One rectangle: the whole surface again, cut down to it, which more readers take.
            R.U32(0);
            R.U32(RgnCopy);
            Emit(R.Finish());
            TEmfRecord Cut(EMR_INTERSECTCLIPRECT);
            Cut.Rect(Rects[0]);
            Emit(Cut.Finish());
            return;
        }
        // Region data: a 32-byte header giving the rectangle type, the count, the rectangles' byte
        // size at 16 each and the bounds of them all, then the rectangles. For example,
        // {0,0,10,10} and {20,5,30,15} give bounds {0,0,30,15}.
        std::string Data;
        AppendLE32(Data, 32);
        AppendLE32(Data, 1); // RDH_RECTANGLES
        AppendLE32(Data, static_cast<std::uint32_t>(Rects.size()));
        AppendLE32(Data, static_cast<std::uint32_t>(Rects.size() * 16));
        TRect Bound = Rects.empty() ? TRect{} : Rects[0];
        for (const TRect& C : Rects)
            Bound = TRect{std::min(Bound.Left, C.Left), std::min(Bound.Top, C.Top),
                          std::max(Bound.Right, C.Right), std::max(Bound.Bottom, C.Bottom)};
        for (int V : {Bound.Left, Bound.Top, Bound.Right, Bound.Bottom})
            AppendLE32(Data, static_cast<std::uint32_t>(Clamp(V)));
        for (const TRect& C : Rects)
            for (int V : {C.Left, C.Top, C.Right, C.Bottom})
                AppendLE32(Data, static_cast<std::uint32_t>(Clamp(V)));
        R.U32(static_cast<std::uint32_t>(Data.size()));
        R.U32(RgnCopy);
        R.Bytes(Data);
        Emit(R.Finish());
    }

    void State(const TRecord& Call, const TDeviceState& S)
    {
        // The clip comes first, then objects, modes and colours, each emitted only on a change, so
        // calls sharing one state add nothing between their drawing records.
        Clip(Call);
        SelectPen(S.Pen);
        SelectBrush(S.Brush);
        SetValue(FRop2, EMR_SETROP2, static_cast<std::uint32_t>(S.Rop2));
        SetValue(FBkMode, EMR_SETBKMODE, static_cast<std::uint32_t>(S.BkMode));
        SetValue(FBkColor, EMR_SETBKCOLOR, static_cast<std::uint32_t>(S.BkColor) & 0xFFFFFF);
        SetValue(FTextColor, EMR_SETTEXTCOLOR, static_cast<std::uint32_t>(S.TextColor) & 0xFFFFFF);
    }

    void Record(const TRecord& Call, TRecordKind Kind)
    {
        // A clip region without rectangles lets nothing through.
        if (Call.Clipped && Call.ClipRects.empty())
            return;
        // Every kind first brings the file's state up to the call's.
        const TDeviceState S = DrawingState(Call);
        State(Call, S);
        switch (Kind) {
        case rkPolyline: {
            TEmfRecord R(EMR_POLYLINE);
            R.Rect(InclusiveBoundsOf(Call.Points.data(), Call.Points.size()));
            R.U32(static_cast<std::uint32_t>(Call.Points.size()));
            for (const TPoint& P : Call.Points)
                R.Point(P);
            Emit(R.Finish());
            break;
        }
        case rkPolyPolygon: {
            // Winding fill is written as mode 2 and alternate as 1. A single polygon uses the
            // shorter record, which has no list of counts.
            SetValue(FFillMode, EMR_SETPOLYFILLMODE, Call.Winding ? 2 : 1);
            const bool One = Call.PolyCounts.size() == 1;
            TEmfRecord R(One ? EMR_POLYGON : EMR_POLYPOLYGON);
            R.Rect(InclusiveBoundsOf(Call.Points.data(), Call.Points.size()));
            if (!One) {
                R.U32(static_cast<std::uint32_t>(Call.PolyCounts.size()));
                R.U32(static_cast<std::uint32_t>(Call.Points.size()));
                for (int Count : Call.PolyCounts)
                    R.U32(static_cast<std::uint32_t>(Count));
            } else {
                R.U32(static_cast<std::uint32_t>(Call.Points.size()));
            }
            for (const TPoint& P : Call.Points)
                R.Point(P);
            Emit(R.Finish());
            break;
        }
        case rkShape:
            Shape(Call.Shape);
            break;
        case rkFillRect: {
            // The brush through a pen-less rectangle, which leaves its right and bottom edges
            // as FillRect does.
            const TRect B = RecordRect(Call);
            TEmfRecord R(EMR_RECTANGLE);
            // For example, B {0,0,10,10} is written as a rectangle to 11,11.
            R.Rect(TRect{B.Left, B.Top, B.Right + 1, B.Bottom + 1});
            Emit(R.Finish());
            break;
        }
        case rkPatBlt: {
            const TRect B = RecordRect(Call);
            TEmfRecord R(EMR_BITBLT);
            // The bounds are inclusive; the destination follows as origin and size.
            R.Rect(TRect{B.Left, B.Top, B.Right - 1, B.Bottom - 1});
            R.I32(B.Left);
            R.I32(B.Top);
            R.I32(B.Width());
            R.I32(B.Height());
            R.U32(Call.Rop);
            R.I32(0); // no source: its position, transform, colour and bitmap are empty
            R.I32(0);
            for (std::uint32_t V : {0x3F800000u, 0u, 0u, 0x3F800000u, 0u, 0u})
                R.U32(V);
            R.U32(0);
            R.U32(0);
            for (int I = 0; I < 4; ++I)
                R.U32(0);
            Emit(R.Finish());
            break;
        }
        case rkStretchBlt:
            StretchBlt(Call);
            break;
        case rkSetPixel: {
            TEmfRecord R(EMR_SETPIXELV);
            // Reads the first point, so a set-pixel call needs at least one.
            R.Point(Call.Points[0]);
            R.U32(static_cast<std::uint32_t>(Call.Color) & 0xFFFFFF);
            Emit(R.Finish());
            break;
        }
        case rkTextOut:
            // A font is selected only for text, so calls that draw no text never create one.
            SelectFont(S.Font);
            Text(Call.DeviceText);
            break;
        }
    }

    void Shape(const TShapeCall& Shape)
    {
        static const std::uint32_t Types[] = {EMR_RECTANGLE, EMR_ROUNDRECT, EMR_ELLIPSE,
                                              EMR_ARC,       EMR_PIE,       EMR_CHORD};
        // Types follows the order of the shape kinds. A rounded rectangle adds its corner size,
        // and the kinds from shArc on add start and end points.
        TEmfRecord R(Types[Shape.Kind]);
        R.Rect(Shape.Box);
        if (Shape.Kind == shRoundRect) {
            R.I32(Shape.Corner.cx);
            R.I32(Shape.Corner.cy);
        }
        if (Shape.Kind >= shArc) {
            R.Point(Shape.Start);
            R.Point(Shape.End);
        }
        Emit(R.Finish());
    }

    void StretchBlt(const TRecord& Call)
    {
        const int W = Call.SourceSize.cx;
        const int H = Call.SourceSize.cy;
        // Pixels go in only when both source sizes are positive and there are enough pixels;
        // otherwise the record carries a zero source size and empty bitmap parts.
        const bool HasBits = W > 0 && H > 0 && Call.SourcePixels.size() >= std::size_t(W) * H;
        SetValue(FStretchMode, EMR_SETSTRETCHBLTMODE,
                 static_cast<std::uint32_t>(Call.StretchMode > 0 ? Call.StretchMode : 3));
        bool MirrorX = false, MirrorY = false;
        // The destination box comes from FlipBox, and the mirroring it reports is applied to the
        // pixels through Mirrored.
        const TRect D = FlipBox(RecordRect(Call), Call.Src, MirrorX, MirrorY);
        std::vector<TColor> Pixels;
        if (HasBits)
            Pixels = Mirrored(Call.SourcePixels, W, H, MirrorX, MirrorY);
        const std::string Info = HasBits ? DibHeader(W, H) : std::string();
        const std::string Bits = HasBits ? DibBits(W, H, Pixels) : std::string();
        TEmfRecord R(EMR_STRETCHDIBITS);
        R.Rect(TRect{D.Left, D.Top, D.Right - 1, D.Bottom - 1});
        R.I32(D.Left);
        R.I32(D.Top);
        R.I32(0);
        R.I32(0);
        R.I32(HasBits ? W : 0);
        R.I32(HasBits ? H : 0);
        // The record's fixed part is 80 bytes, so the bitmap header follows at 80 and the bits at
        // 80 plus the header's size.
        const std::uint32_t Fixed = 80;
        R.U32(Fixed);
        R.U32(static_cast<std::uint32_t>(Info.size()));
        R.U32(Fixed + static_cast<std::uint32_t>(Info.size()));
        R.U32(static_cast<std::uint32_t>(Bits.size()));
        R.U32(0); // DIB_RGB_COLORS
        R.U32(Call.Rop);
        R.I32(D.Width());
        R.I32(D.Height());
        R.Bytes(Info);
        R.Bytes(Bits);
        Emit(R.Finish());
    }

    void Text(const TDeviceText& T)
    {
        // A code point above 0xFFFF becomes a surrogate pair, with its advance on the high unit
        // and 0 on the low, so Dx has one entry per unit: U+1F600 gives 0xD83D, then 0xDE00.
        const std::u32string Codes = TextCodePoints(T);
        std::string Units;
        std::vector<int> Dx;
        for (std::size_t I = 0; I < Codes.size(); ++I) {
            char32_t C = Codes[I];
            const int Advance = I < T.Advances.size() ? T.Advances[I] : 0;
            if (C > 0xFFFF) {
                C -= 0x10000;
                AppendLE16(Units, 0xD800 + static_cast<std::uint32_t>(C >> 10));
                AppendLE16(Units, 0xDC00 + static_cast<std::uint32_t>(C & 0x3FF));
                Dx.push_back(Advance);
                Dx.push_back(0);
            } else {
                AppendLE16(Units, static_cast<std::uint32_t>(C));
                Dx.push_back(Advance);
            }
        }
        const auto Count = static_cast<std::uint32_t>(Dx.size());
        // The string starts at 76, after the fixed fields, and is padded to four bytes before the
        // advances. Three basic-plane characters take 6 bytes, so StringSize is 8 and Dx starts at
        // 84.
        const std::uint32_t Fixed = 76;
        const std::uint32_t StringSize = (static_cast<std::uint32_t>(Units.size()) + 3) & ~3u;
        int Width = 0;
        for (int A : Dx)
            Width += A;
        // The bounds reach one font height above and below the origin, using the font SelectFont
        // has just chosen, and run across the sum of the advances.
        const int Height = std::max(std::abs(FFontData.Height), 1);
        TEmfRecord R(EMR_EXTTEXTOUTW);
        R.Rect(TRect{T.Origin.X, T.Origin.Y - Height, T.Origin.X + Width, T.Origin.Y + Height});
        R.U32(1); // GM_COMPATIBLE
        R.U32(0); // the scales are unused there
        R.U32(0);
        R.Point(T.Origin);
        R.U32(Count);
        R.U32(Fixed);
        // Only the opaque and clipped options are passed on.
        R.U32(T.Options & (ETO_OPAQUE | ETO_CLIPPED));
        R.Rect(T.Rect);
        R.U32(Fixed + StringSize);
        R.Bytes(Units);
        R.Pad();
        for (int A : Dx)
            R.I32(A);
        Emit(R.Finish());
    }

    const TMetafileContents& FContents;
    std::string FBody;
    // Counts emitted records, not counting the header.
    std::uint32_t FRecords = 0;
    TObjectSlots FSlots;
    // Each holds the slot of the pen, brush or font now selected, and is empty while none has been
    // created.
    std::optional<int> FPen, FBrush, FFont;
    TPenData FPenData;
    std::uint32_t FBrushStyle = 0, FBrushHatch = 0, FBrushColor = 0;
    TFontRequest FFontData;
    std::optional<std::uint32_t> FRop2, FBkMode, FBkColor, FTextColor, FFillMode, FStretchMode;
    bool FClipSet = false;
    bool FClipped = false;
    std::vector<TRect> FClipRects;
};

} // namespace

// The whole file is built in memory first and then written in one call.
void WriteEnhancedMetafile(TStream* Stream, const TMetafileContents& Contents)
{
    const std::string Data = TEmfBuilder(Contents).Build();
    Stream->WriteBuffer(Data.data(), static_cast<std::int64_t>(Data.size()));
}
