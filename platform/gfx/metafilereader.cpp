/*
 * Parses the program's own binary metafile form and rebuilds the picture by replaying each parsed
 * record onto a fresh recording device. ReadMetafile reads a fixed header and checks its magic,
 * version and flags, then reads each length-prefixed record whole before parsing it. TRecordReader
 * reads little-endian values from one record and raises on any short read, while ReadState and
 * ReadRecord bound every value before use. Any failure throws EInvalidGraphic, and the result is
 * built only after every record has parsed. Each record must be used up exactly by its fields.
 */
#include "platform/gfx/metafilereader.h"

#include "platform/gfx/graphic.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/gfx/rop.h"
#include "platform/rtl/byteorder.h"
#include "platform/rtl/convert.h"

using namespace metafileformat;

namespace {

// These limits bound what one record or one file can make the reader allocate: 16 MiB per record,
// 2^20 records, 2^24 source pixels.
constexpr std::uint32_t MaxRecordSize = 16u << 20;
constexpr std::uint32_t MaxRecords = 1u << 20;
constexpr std::uint32_t MaxFaceName = 1024;
constexpr std::int64_t MaxSourcePixels = 1 << 24;
constexpr std::uint32_t MaxTextBytes = 1 << 16;
constexpr int MaxAdvance = 1 << 14;

[[noreturn]] void Invalid()
{
    throw EInvalidGraphic("Metafile is not valid");
}

// Rectangles that RegionFromRects can take: non-empty, bands top down without overlap, spans
// left to right without overlap.
bool WellFormedBands(const std::vector<TRect>& Rects)
{
    for (std::size_t I = 0; I < Rects.size(); ++I) {
        const TRect& R = Rects[I];
        if (R.Right <= R.Left || R.Bottom <= R.Top)
            return false;
        if (I == 0)
            continue;
        const TRect& P = Rects[I - 1];
        // The same Top and Bottom as the previous rectangle means the same band, where spans must
        // not overlap. Any other rectangle starts a new band at or below the previous bottom.
        if (P.Top == R.Top && P.Bottom == R.Bottom) {
            if (R.Left < P.Right)
                return false;
        } else if (R.Top < P.Bottom) {
            return false;
        }
    }
    return true;
}

// Little-endian values taken from a record, each checked to be there.
class TRecordReader {
public:
    explicit TRecordReader(const std::string& Data) : FData(Data) {}
    std::size_t Left() const { return FData.size() - FAt; }
    // The comparison is in 64 bits, so a count times an item size cannot wrap before it is
    // checked.
    void Need(std::uint64_t Count) const
    {
        if (Count > Left())
            Invalid();
    }
    std::uint8_t U8()
    {
        Need(1);
        return static_cast<std::uint8_t>(FData[FAt++]);
    }
    std::uint16_t U16()
    {
        Need(2);
        const std::uint16_t V = ReadLE16(FData, FAt);
        FAt += 2;
        return V;
    }
    std::uint32_t U32()
    {
        Need(4);
        const std::uint32_t V = ReadLE32(FData, FAt);
        FAt += 4;
        return V;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    // A count of items of at least ItemSize bytes each that must still be there.
    std::uint32_t Count(std::uint32_t ItemSize)
    {
        const std::uint32_t N = U32();
        // The N items are checked to be present before any caller reserves N, so a large count in
        // a short record fails here. For example, N of 1,000,000 eight-byte points fails in a
        // 100-byte record.
        Need(static_cast<std::uint64_t>(N) * ItemSize);
        return N;
    }
    int Coordinate()
    {
        const int V = I32();
        if (V < -MaxCoordinate || V > MaxCoordinate)
            Invalid();
        return V;
    }
    TPoint Point()
    {
        const int X = Coordinate();
        return TPoint{X, Coordinate()};
    }
    TRect Rect()
    {
        // Each value is read into a local, so the four come from the stream in Left, Top, Right,
        // Bottom order.
        const int L = Coordinate();
        const int T = Coordinate();
        const int R = Coordinate();
        return TRect{L, T, R, Coordinate()};
    }
    std::string Bytes(std::uint32_t Max)
    {
        // Count(1) already checks that the bytes are present; Max then caps the length.
        const std::uint32_t N = Count(1);
        if (N > Max)
            Invalid();
        std::string S = FData.substr(FAt, N);
        FAt += N;
        return S;
    }
    std::vector<TColor> Colors(std::uint64_t N)
    {
        // Callers pass width times height widened to 64 bits, so N*4 does not wrap.
        Need(N * 4);
        std::vector<TColor> Pixels(static_cast<std::size_t>(N));
        for (TColor& C : Pixels)
            C = I32();
        return Pixels;
    }
    int Enum(int Low, int High)
    {
        // Each enumeration is a single byte checked against an inclusive range.
        const int V = U8();
        if (V < Low || V > High)
            Invalid();
        return V;
    }

private:
    // FData is held by reference, so the reader must not outlive the string it was given.
    const std::string& FData;
    std::size_t FAt = 0;
};

void ReadState(TRecordReader& R, TDeviceState& S, std::vector<TRect>& ClipRects, bool& Clipped)
{
    S.Pen.Color = R.I32();
    S.Pen.Width = R.I32();
    if (S.Pen.Width < 0)
        Invalid();
    S.Pen.Style = static_cast<TPenStyle>(R.Enum(psSolid, psInsideFrame));
    // The flags byte holds Alternate in bit 0, Geometric in bit 1 and the end cap from bit 2 up.
    // The range only bounds the byte; the check below refuses combinations that fit under that
    // bound but still cannot occur.
    const int PenFlags = R.Enum(0, 2 | pecFlat << 2);
    S.Pen.Alternate = PenFlags & 1;
    S.Pen.Geometric = PenFlags & 2;
    S.Pen.EndCap = static_cast<TPenEndCap>(PenFlags >> 2);
    // A cap belongs to a geometric pen, which never alternates.
    if (S.Pen.EndCap > pecFlat || (!S.Pen.Geometric && S.Pen.EndCap != pecRound) ||
        (S.Pen.Geometric && S.Pen.Alternate))
        Invalid();
    S.Brush.Color = R.I32();
    S.Brush.Style = static_cast<TBrushStyle>(R.Enum(bsSolid, bsDiagCross));
    // Kind 0 means no pattern, 1 a colour pattern and 2 a monochrome one whose pixels must each be
    // 0 or 1.
    if (const int PatternKind = R.Enum(0, 2)) {
        auto Pattern = std::make_shared<TBrushPattern>();
        Pattern->Monochrome = PatternKind == 2;
        Pattern->Width = R.I32();
        Pattern->Height = R.I32();
        if (Pattern->Width < 1 || Pattern->Height < 1)
            Invalid();
        // Width times height is formed in 64 bits, and Colors checks that the record holds that
        // many four-byte pixels before allocating.
        Pattern->Pixels = R.Colors(static_cast<std::uint64_t>(Pattern->Width) *
                                   static_cast<std::uint64_t>(Pattern->Height));
        if (Pattern->Monochrome)
            for (TColor Bit : Pattern->Pixels)
                if (Bit != 0 && Bit != 1)
                    Invalid();
        S.Brush.Pattern = std::move(Pattern);
    }
    TFontRequest& F = S.Font;
    F.FaceName = R.Bytes(MaxFaceName);
    F.Height = R.I32();
    F.Weight = R.I32();
    const int Flags = R.Enum(0, 7);
    F.Italic = Flags & 1;
    F.Underline = Flags & 2;
    F.StrikeOut = Flags & 4;
    F.CharSet = R.I32();
    F.PitchAndFamily = R.I32();
    F.Escapement = R.I32();
    F.Orientation = R.I32();
    // Sizes far beyond any page stand for a hostile file, not a picture.
    if (F.Height < -100000 || F.Height > 100000 || F.Weight < 0 || F.Weight > 1000 ||
        F.CharSet < 0 || F.CharSet > 255 || F.PitchAndFamily < 0 || F.PitchAndFamily > 255)
        Invalid();
    S.TextColor = R.I32();
    S.Rop2 = R.Enum(R2_BLACK, R2_WHITE);
    S.BkMode = R.Enum(TRANSPARENT, OPAQUE);
    S.BkColor = R.I32();
    S.BrushOrigin = R.Point();
    Clipped = R.Enum(0, 1) != 0;
    // Clip rectangles take 16 bytes each. An unclipped state must carry none, and any list must
    // form proper bands, since RegionFromRects builds from it.
    const std::uint32_t N = R.Count(16);
    ClipRects.clear();
    ClipRects.reserve(N);
    for (std::uint32_t I = 0; I < N; ++I)
        ClipRects.push_back(R.Rect());
    if ((!Clipped && N > 0) || !WellFormedBands(ClipRects))
        Invalid();
}

// Parses one record and draws it on the recorder, which keeps it as recording would.
void ReadRecord(TRecordReader& R, TRecordingDevice& Recorder)
{
    const auto Kind = static_cast<TRecordKind>(R.Enum(rkPolyline, rkTextOut));
    TDeviceState State;
    std::vector<TRect> ClipRects;
    bool Clipped = false;
    ReadState(R, State, ClipRects, Clipped);
    TRegion Clip;
    if (Clipped) {
        // State.Clip points at the local Clip, which lasts only until this function returns.
        Clip = RegionFromRects(ClipRects);
        State.Clip = &Clip;
    }
    switch (Kind) {
    case rkPolyline: {
        const std::uint32_t N = R.Count(8);
        std::vector<TPoint> Points;
        Points.reserve(N);
        for (std::uint32_t I = 0; I < N; ++I)
            Points.push_back(R.Point());
        Recorder.Polyline(State, Points);
        break;
    }
    case rkPolyPolygon: {
        const int Flags = R.Enum(0, 7);
        const std::uint32_t N = R.Count(4);
        std::vector<std::uint32_t> Counts(N);
        std::uint64_t Total = 0;
        for (std::uint32_t& C : Counts) {
            C = R.U32();
            Total += C;
        }
        // The counts are summed in 64 bits, and all their points are checked as one block before
        // any is read.
        R.Need(Total * 8);
        std::vector<std::vector<TPoint>> Polygons(N);
        for (std::uint32_t I = 0; I < N; ++I) {
            Polygons[I].reserve(Counts[I]);
            for (std::uint32_t K = 0; K < Counts[I]; ++K)
                Polygons[I].push_back(R.Point());
        }
        // The flag bits are 1 for Winding, 2 for Fill and 4 for Stroke.
        Recorder.PolyPolygon(State, Polygons, Flags & 1, Flags & 2, Flags & 4);
        break;
    }
    case rkShape: {
        TShapeCall Shape;
        Shape.Kind = static_cast<TShapeKind>(R.Enum(shRectangle, shChord));
        Shape.Box = R.Rect();
        Shape.Corner.cx = R.Coordinate();
        Shape.Corner.cy = R.Coordinate();
        Shape.Start = R.Point();
        Shape.End = R.Point();
        // A shape's box must not be reversed.
        if (Shape.Box.Right < Shape.Box.Left || Shape.Box.Bottom < Shape.Box.Top)
            Invalid();
        Recorder.Shape(State, Shape);
        break;
    }
    case rkFillRect:
        Recorder.FillRect(State, R.Rect());
        break;
    case rkPatBlt: {
        const TRect Rect = R.Rect();
        Recorder.PatBlt(State, Rect, R.U32());
        break;
    }
    case rkStretchBlt: {
        const TRect Dest = R.Rect();
        const TRect Src = R.Rect();
        const std::uint32_t Rop = R.U32();
        const int StretchMode = R.I32();
        const int W = R.I32();
        const int H = R.I32();
        if (W < 0 || H < 0)
            Invalid();
        const std::vector<TColor> Pixels =
            R.Colors(static_cast<std::uint64_t>(W) * static_cast<std::uint64_t>(H));
        // Pixels stand for the source rectangle exactly, or there are none.
        const TRect Box = TRasterDevice::FirstPixelBox(Src);
        const bool HasPixels = W > 0 || H > 0;
        const std::int64_t BoxWidth = static_cast<std::int64_t>(Box.Right) - Box.Left;
        const std::int64_t BoxHeight = static_cast<std::int64_t>(Box.Bottom) - Box.Top;
        // W and H must equal the width and height of FirstPixelBox(Src), and pixels are allowed
        // only with a ROP that reads the source.
        if (HasPixels && (BoxWidth != W || BoxHeight != H || !RopUsesSource(Rop)))
            Invalid();
        // A source without pixels reads as white, which the raster device makes in memory.
        if (RopUsesSource(Rop) && BoxWidth * BoxHeight > MaxSourcePixels)
            Invalid();
        if (HasPixels) {
            TPixelSource Source(Box, Pixels);
            Recorder.StretchBlt(State, Dest, Source, Src, Rop, StretchMode);
        } else {
            // When no pixels are stored, a 1-by-1 recording device stands as the source, as in the
            // player.
            TRecordingDevice NoPixels(1, 1);
            Recorder.StretchBlt(State, Dest, NoPixels, Src, Rop, StretchMode);
        }
        break;
    }
    case rkSetPixel: {
        const TPoint P = R.Point();
        Recorder.SetPixel(State, P.X, P.Y, R.I32());
        break;
    }
    case rkTextOut: {
        TDeviceText T;
        T.Origin = R.Point();
        T.Text = R.Bytes(MaxTextBytes);
        const std::uint32_t N = R.Count(4);
        // There can be no more advances than text bytes, so MaxTextBytes also bounds the advance
        // array.
        if (N > T.Text.size())
            Invalid();
        T.Advances.resize(N);
        for (int& A : T.Advances)
            A = R.I32();
        T.CharExtra = R.I32();
        for (int A : T.Advances)
            if (A < -MaxAdvance || A > MaxAdvance)
                Invalid();
        if (T.CharExtra < -MaxAdvance || T.CharExtra > MaxAdvance)
            Invalid();
        T.Coding = static_cast<TTextCoding>(R.Enum(tcAuto, tcAnsi));
        T.Options = R.U32();
        // Only the opaque and clipped options are accepted.
        if (T.Options & ~static_cast<unsigned>(ETO_OPAQUE | ETO_CLIPPED))
            Invalid();
        T.Rect = R.Rect();
        Recorder.TextOut(State, T);
        break;
    }
    }
    // Bytes left after a record's fields make the file invalid, so each length prefix must match
    // its record exactly.
    if (R.Left() != 0)
        Invalid();
}

std::string ReadExactly(TStream* Stream, std::uint64_t Count)
{
    // Count here is the fixed header size, 4, or a length already capped at MaxRecordSize, so the
    // buffer stays bounded.
    std::string Data(static_cast<std::size_t>(Count), '\0');
    if (Count && Stream->Read(Data.data(), static_cast<std::int64_t>(Count)) !=
                     static_cast<std::int64_t>(Count))
        Invalid();
    return Data;
}

} // namespace

TMetafileContents ReadMetafile(TStream* Stream)
{
    // The header is the magic, a 16-bit version and 16-bit flags, then six 32-bit values: MM width
    // and height, frame width and height, pixels per inch and record count.
    const std::string HeaderBytes = ReadExactly(Stream, 4 + 2 + 2 + 4 * 6);
    TRecordReader Header(HeaderBytes);
    for (char C : Magic)
        if (Header.U8() != static_cast<std::uint8_t>(C))
            Invalid();
    const std::uint16_t Version = Header.U16();
    // Only the current format version is read; any other raises with the version number in the
    // message.
    if (Version != FormatVersion)
        throw EInvalidGraphic("Metafile is not valid: version " + IntToStr(Version) +
                              " is not supported");
    const std::uint16_t Flags = Header.U16();
    if (Flags & ~(FlagEnhanced | FlagImage))
        Invalid();
    const int MMWidth = Header.I32();
    const int MMHeight = Header.I32();
    const int FrameWidth = Header.I32();
    const int FrameHeight = Header.I32();
    const int Ppi = Header.I32();
    const std::uint32_t Count = Header.U32();
    if (MMWidth < 0 || MMHeight < 0 || Ppi < 1 || Ppi > 100000 || FrameWidth < 0 ||
        FrameHeight < 0 || Count > MaxRecords)
        Invalid();
    const bool HasImage = Flags & FlagImage;
    // A header without FlagImage must have no records and a zero frame; it carries only the sizes
    // and the Enhanced flag.
    if (!HasImage && (Count > 0 || FrameWidth > 0 || FrameHeight > 0))
        Invalid();
    TMetafileContents Contents;
    if (HasImage) {
        if (FrameWidth < 1 || FrameHeight < 1)
            Invalid();
        // Records replay onto a recorder of the stored frame size, so the loaded records are what
        // the recorder kept of each call, not the raw bytes.
        TRecordingDevice Recorder(FrameWidth, FrameHeight, Ppi);
        for (std::uint32_t I = 0; I < Count; ++I) {
            const std::string LengthBytes = ReadExactly(Stream, 4);
            const std::uint32_t Length = TRecordReader(LengthBytes).U32();
            // Each length is checked against MaxRecordSize before its body is read.
            if (Length > MaxRecordSize)
                Invalid();
            const std::string Body = ReadExactly(Stream, Length);
            TRecordReader R(Body);
            ReadRecord(R, Recorder);
        }
        auto Image = std::make_shared<TMetafileImage>();
        Image->Records = Recorder.Calls();
        Image->Frame = TRect{0, 0, FrameWidth, FrameHeight};
        Image->PixelsPerInch = Ppi;
        Contents.Image = std::move(Image);
    }
    // The sizes in hundredths of a millimetre may be zero.
    Contents.MMWidth = MMWidth;
    Contents.MMHeight = MMHeight;
    Contents.Enhanced = Flags & FlagEnhanced;
    return Contents;
}
