/*
 * Serialises a recorded set of device calls into a little-endian binary metafile. The header
 * carries the magic, format version, flags, physical size, frame size, resolution and record
 * count, and one length-prefixed record follows for each recognised call. WriteMetafile filters
 * the image's records through RecordKind first, so the header's count matches the records that
 * follow and calls with unknown names are dropped. Each record is built in its own TRecordWriter
 * buffer by WriteRecord: first the kind, then the full device state through WriteState, then the
 * kind's payload. Building it separately lets its 32-bit length be written before the body.
 */
#include "platform/gfx/metafilewriter.h"

#include "platform/rtl/byteorder.h"

#include <algorithm>
#include <utility>

using namespace metafileformat;

namespace {

// Little-endian values appended to a buffer.
class TRecordWriter {
public:
    void U8(std::uint8_t V) { FData.push_back(static_cast<char>(V)); }
    void U16(std::uint16_t V) { AppendLE16(FData, V); }
    void U32(std::uint32_t V) { AppendLE32(FData, V); }
    void I32(std::int32_t V) { U32(static_cast<std::uint32_t>(V)); }
    // Coordinates are clamped to plus or minus MaxCoordinate before writing, so an out-of-range
    // value is stored at the limit; e.g. MaxCoordinate + 5 is written as MaxCoordinate.
    void Coordinate(int V) { I32(std::clamp(V, -MaxCoordinate, MaxCoordinate)); }
    void Point(const TPoint& P)
    {
        Coordinate(P.X);
        Coordinate(P.Y);
    }
    void Rect(const TRect& R)
    {
        Coordinate(R.Left);
        Coordinate(R.Top);
        Coordinate(R.Right);
        Coordinate(R.Bottom);
    }
    // A 32-bit byte count followed by the raw bytes with no terminator; an empty string writes
    // only the zero count.
    void Bytes(const std::string& S)
    {
        U32(static_cast<std::uint32_t>(S.size()));
        FData += S;
    }
    // Pixels carry no count of their own, so a reader relies on the width and height written
    // before them to know how many follow.
    void Colors(const std::vector<TColor>& Pixels)
    {
        for (TColor C : Pixels)
            I32(C);
    }
    // Exposes the buffer so the header can take the raw magic bytes and a finished body's size can
    // be measured.
    std::string& Data() { return FData; }
    void WriteTo(TStream* Stream) const
    {
        Stream->WriteBuffer(FData.data(), static_cast<std::int64_t>(FData.size()));
    }

private:
    std::string FData;
};

using TRecord = TRecordingDevice::TCall;

// Every record repeats the whole state in a fixed order: pen, brush with its optional pattern,
// font, text colour, raster operation, background mode and colour, brush origin, then the clip
// flag and rectangles.
void WriteState(TRecordWriter& W, const TRecord& Call)
{
    const TDeviceState& S = Call.State;
    W.I32(S.Pen.Color);
    W.I32(S.Pen.Width);
    W.U8(static_cast<std::uint8_t>(S.Pen.Style));
    // Bit 0 alternate, bit 1 geometric, bits 2-3 the end cap: a cosmetic pen writes what the
    // first files held.
    W.U8(static_cast<std::uint8_t>((S.Pen.Alternate ? 1 : 0) | (S.Pen.Geometric ? 2 : 0) |
                                   (S.Pen.Geometric ? static_cast<int>(S.Pen.EndCap) << 2 : 0)));
    W.I32(S.Brush.Color);
    W.U8(static_cast<std::uint8_t>(S.Brush.Style));
    // 1 a colour pattern, 2 a monochrome one (its pixels the bits 0 and 1).
    W.U8(S.Brush.Pattern ? (S.Brush.Pattern->Monochrome ? 2 : 1) : 0);
    // The pattern's size and pixels follow only when the flag byte above is nonzero, keeping the
    // two in step for a reader.
    if (S.Brush.Pattern) {
        W.I32(S.Brush.Pattern->Width);
        W.I32(S.Brush.Pattern->Height);
        W.Colors(S.Brush.Pattern->Pixels);
    }
    const TFontRequest& F = S.Font;
    W.Bytes(F.FaceName);
    W.I32(F.Height);
    W.I32(F.Weight);
    // Italic, underline and strike-out as bits 0, 1 and 2; e.g. italic with strike-out gives 5.
    W.U8(static_cast<std::uint8_t>((F.Italic ? 1 : 0) | (F.Underline ? 2 : 0) |
                                   (F.StrikeOut ? 4 : 0)));
    W.I32(F.CharSet);
    W.I32(F.PitchAndFamily);
    W.I32(F.Escapement);
    W.I32(F.Orientation);
    W.I32(S.TextColor);
    W.U8(static_cast<std::uint8_t>(S.Rop2));
    W.U8(static_cast<std::uint8_t>(S.BkMode));
    W.I32(S.BkColor);
    W.Point(S.BrushOrigin);
    W.U8(Call.Clipped ? 1 : 0);
    // The clip rectangles are count-prefixed; with none, only the zero count is written.
    W.U32(static_cast<std::uint32_t>(Call.ClipRects.size()));
    for (const TRect& R : Call.ClipRects)
        W.Rect(R);
}

// The kind comes first so a reader knows which payload layout follows the shared state.
void WriteRecord(TRecordWriter& W, const TRecord& Call, TRecordKind Kind)
{
    W.U8(Kind);
    WriteState(W, Call);
    switch (Kind) {
    case rkPolyline:
        W.U32(static_cast<std::uint32_t>(Call.Points.size()));
        for (const TPoint& P : Call.Points)
            W.Point(P);
        break;
    // Flag bits: winding rule 1, fill 2, stroke 4. All counts come before one flat list of points,
    // so polygon k's points start after the sum of the earlier counts.
    case rkPolyPolygon:
        W.U8(static_cast<std::uint8_t>((Call.Winding ? 1 : 0) | (Call.Fill ? 2 : 0) |
                                       (Call.Stroke ? 4 : 0)));
        W.U32(static_cast<std::uint32_t>(Call.PolyCounts.size()));
        for (int Count : Call.PolyCounts)
            W.U32(static_cast<std::uint32_t>(Count));
        for (const TPoint& P : Call.Points)
            W.Point(P);
        break;
    case rkShape:
        W.U8(static_cast<std::uint8_t>(Call.Shape.Kind));
        W.Rect(Call.Shape.Box);
        W.Coordinate(Call.Shape.Corner.cx);
        W.Coordinate(Call.Shape.Corner.cy);
        W.Point(Call.Shape.Start);
        W.Point(Call.Shape.End);
        break;
    case rkFillRect:
        W.Rect(RecordRect(Call));
        break;
    case rkPatBlt:
        W.Rect(RecordRect(Call));
        W.U32(Call.Rop);
        break;
    case rkStretchBlt:
        W.Rect(RecordRect(Call));
        W.Rect(Call.Src);
        W.U32(Call.Rop);
        W.I32(Call.StretchMode);
        W.I32(Call.SourceSize.cx);
        W.I32(Call.SourceSize.cy);
        // The source size written just before tells a reader how many pixels follow.
        W.Colors(Call.SourcePixels);
        break;
    case rkSetPixel:
        // Reads the first point, so a pixel call must hold at least one.
        W.Point(Call.Points[0]);
        W.I32(Call.Color);
        break;
    case rkTextOut: {
        const TDeviceText& T = Call.DeviceText;
        W.Point(T.Origin);
        W.Bytes(T.Text);
        W.U32(static_cast<std::uint32_t>(T.Advances.size()));
        for (int A : T.Advances)
            W.I32(A);
        W.I32(T.CharExtra);
        W.U8(static_cast<std::uint8_t>(T.Coding));
        W.U32(T.Options);
        W.Rect(T.Rect);
        break;
    }
    }
}

} // namespace

void WriteMetafile(TStream* Stream, const TMetafileContents& Contents)
{
    const TMetafileImage* Image = Contents.Image.get();
    TRecordWriter Header;
    Header.Data().append(Magic, sizeof Magic);
    Header.U16(FormatVersion);
    Header.U16(static_cast<std::uint16_t>((Contents.Enhanced ? FlagEnhanced : 0) |
                                          (Image ? FlagImage : 0)));
    Header.I32(Contents.MMWidth);
    Header.I32(Contents.MMHeight);
    // Without an image the frame is empty and the resolution falls back to ScreenPixelsPerInch, so
    // the header keeps the same layout either way.
    const TRect Frame = Image ? Image->Frame : TRect{};
    Header.I32(Frame.Width());
    Header.I32(Frame.Height());
    Header.I32(Image ? Image->PixelsPerInch : ScreenPixelsPerInch);
    // Records are classified once here so the count is known before the header is written.
    std::vector<std::pair<const TRecord*, TRecordKind>> Kept;
    if (Image)
        for (const TRecord& Call : Image->Records) {
            TRecordKind Kind;
            if (RecordKind(Call.Name, Kind))
                Kept.emplace_back(&Call, Kind);
        }
    Header.U32(static_cast<std::uint32_t>(Kept.size()));
    Header.WriteTo(Stream);
    for (const auto& [Call, Kind] : Kept) {
        TRecordWriter Body;
        WriteRecord(Body, *Call, Kind);
        // The length goes in its own four-byte buffer so it can precede the body; it counts only
        // the body's bytes, the kind byte included.
        TRecordWriter Length;
        Length.U32(static_cast<std::uint32_t>(Body.Data().size()));
        Length.WriteTo(Stream);
        Body.WriteTo(Stream);
    }
}
