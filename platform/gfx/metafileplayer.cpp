/*
 * Replays recorded canvas calls onto a canvas' device, mapping the frame the calls were drawn in
 * onto a target rectangle. PlayMetafile turns the target rectangle into device pixels, builds one
 * TPlayMap from the frame to it, and feeds every record through one TPlayer. TPlayMap keeps a
 * scale per axis, negative where that axis is mirrored, and an exact integer path when both scales
 * are 1. TPlayer rescales each record's state (clip, pen width, font height, brush origin) and its
 * geometry, then makes the matching device call. OnChanging and OnChange bracket the whole replay.
 */
#include "platform/gfx/metafileplayer.h"

#include "platform/gfx/rasterdevice.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

using namespace metafileformat;

namespace {

using TRecord = TRecordingDevice::TCall;

// Device coordinates of the frame onto those of the target rectangle.
class TPlayMap {
public:
    // Each scale is target size over frame size, with sizes taken in 64 bits. A frame 0..200 onto
    // 10..110 gives SX 0.5, and onto 110..10 gives -0.5, a mirrored axis. PlayMetafile turns away
    // empty frames before this division.
    TPlayMap(const TRect& From, const TRect& To)
        : FFrom(From), FTo(To),
          FSX(static_cast<double>(static_cast<std::int64_t>(To.Right) - To.Left) /
              (static_cast<std::int64_t>(From.Right) - From.Left)),
          FSY(static_cast<double>(static_cast<std::int64_t>(To.Bottom) - To.Top) /
              (static_cast<std::int64_t>(From.Bottom) - From.Top)),
          FIdentity(FSX == 1 && FSY == 1)
    {
    }
    bool Identity() const { return FIdentity; }
    double SX() const { return FSX; }
    double SY() const { return FSY; }
    bool MirrorX() const { return FSX < 0; }
    bool MirrorY() const { return FSY < 0; }

    int X(int V) const { return Map(V, FFrom.Left, FTo.Left, FSX); }
    int Y(int V) const { return Map(V, FFrom.Top, FTo.Top, FSY); }
    TPoint P(const TPoint& V) const { return TPoint{X(V.X), Y(V.Y)}; }
    // The pixel whose centre the centre of pixel V maps to: where a line through V runs.
    TPoint Centre(const TPoint& V) const
    {
        return TPoint{CentreMap(V.X, FFrom.Left, FTo.Left, FSX),
                      CentreMap(V.Y, FFrom.Top, FTo.Top, FSY)};
    }
    // Corners mapped; a mirroring map turns the rectangle back the way it was.
    TRect R(const TRect& V) const
    {
        TRect Out{X(V.Left), Y(V.Top), X(V.Right), Y(V.Bottom)};
        // With frame 0..200 mapped onto 200..0, corners give Left 200 and Right 0; the swap
        // restores Left 0, Right 200.
        if (MirrorX())
            std::swap(Out.Left, Out.Right);
        if (MirrorY())
            std::swap(Out.Top, Out.Bottom);
        return Out;
    }
    // A length along an axis (pen widths, font heights).
    int Length(int V, double Scale) const
    {
        if (FIdentity)
            return V;
        // The absolute scale is used, so a mirrored map never yields a negative length, and the
        // result is rounded to nearest.
        return Clamp(std::llround(V * std::fabs(Scale)));
    }

private:
    static int Clamp(long long V)
    {
        // Every mapped value is held within plus or minus 2^30, well inside int range.
        return static_cast<int>(std::clamp<long long>(V, -(1LL << 30), 1LL << 30));
    }
    int CentreMap(int V, int From, int To, double Scale) const
    {
        const long long D = static_cast<long long>(V) - From;
        // An identity map is a pure translation, exact in integers.
        if (FIdentity)
            return Clamp(To + D);
        // The centre of pixel D is D+0.5; scaled and floored, it names the target pixel it falls
        // in. For D 3 at scale 0.5, floor(1.75) gives 1.
        return Clamp(To +
                     static_cast<long long>(std::floor((static_cast<double>(D) + 0.5) * Scale)));
    }
    int Map(int V, int From, int To, double Scale) const
    {
        const long long D = static_cast<long long>(V) - From;
        if (FIdentity)
            return Clamp(To + D);
        // Edges round half up: D 3 at scale 0.5 gives floor(1.5+0.5) = 2, where Centre gives 1.
        return Clamp(To + std::llround(std::floor(D * Scale + 0.5)));
    }

    TRect FFrom;
    TRect FTo;
    double FSX;
    double FSY;
    bool FIdentity;
};

class TPlayer {
public:
    TPlayer(TCanvasDevice& Target, const TPlayMap& Map, const TRegion* TargetClip)
        : FTarget(Target), FMap(Map), FTargetClip(TargetClip)
    {
    }

    void Play(const TRecord& Call)
    {
        TRecordKind Kind;
        // A record whose name is not a known kind is skipped.
        if (!RecordKind(Call.Name, Kind))
            return;
        TDeviceState State = Call.State;
        TRegion Clip;
        // A recorded clip is mapped into target pixels and narrowed by the canvas' clip. An
        // unclipped record takes the canvas' clip alone, which may be null. State.Clip points at
        // the local Clip, so it is valid only during this call.
        if (Call.Clipped) {
            Clip = MapRegion(Call.ClipRects);
            if (FTargetClip)
                Clip = TRegion::Intersect(Clip, *FTargetClip);
            State.Clip = &Clip;
        } else {
            State.Clip = FTargetClip;
        }
        if (!FMap.Identity()) {
            // Pens scale by the mean of the two absolute scales: at SX 0.5 and SY 1.5 the mean is
            // 1, so a 4-pixel pen plays 4 wide. A widened pen never drops below one pixel.
            const double Mean = (std::fabs(FMap.SX()) + std::fabs(FMap.SY())) / 2;
            if (State.Pen.Width > 0) // a cosmetic pen stays one pixel
                State.Pen.Width = std::max(1, FMap.Length(State.Pen.Width, Mean));
            State.Font.Height = FontHeight(State.Font.Height);
        }
        State.BrushOrigin = FMap.P(State.BrushOrigin);
        switch (Kind) {
        case rkPolyline: {
            std::vector<TPoint> Points;
            Points.reserve(Call.Points.size());
            for (const TPoint& P : Call.Points)
                Points.push_back(FMap.Centre(P));
            FTarget.Polyline(State, Points);
        } break;
        case rkPolyPolygon: {
            std::vector<std::vector<TPoint>> Polygons;
            std::size_t At = 0;
            for (int Count : Call.PolyCounts) {
                // Each count is capped at the points still left, so a count too large takes only
                // those.
                const std::size_t N =
                    std::min<std::size_t>(static_cast<std::size_t>(Count), Call.Points.size() - At);
                Polygons.push_back(MapPoints(Call.Points, At, N));
                At += N;
            }
            FTarget.PolyPolygon(State, Polygons, Call.Winding, Call.Fill, Call.Stroke);
            break;
        }
        case rkShape: {
            TShapeCall Shape = Call.Shape;
            // The shrunk box takes precedence when there is one; otherwise the corners are mapped
            // like any rectangle.
            Shape.Box = ShrunkRectangle(Shape, State).value_or(FMap.R(Shape.Box));
            Shape.Corner = TSize{FMap.Length(Shape.Corner.cx, FMap.SX()),
                                 FMap.Length(Shape.Corner.cy, FMap.SY())};
            Shape.Start = FMap.P(Shape.Start);
            Shape.End = FMap.P(Shape.End);
            // One mirrored axis turns the arcs the other way round.
            if (FMap.MirrorX() != FMap.MirrorY())
                std::swap(Shape.Start, Shape.End);
            FTarget.Shape(State, Shape);
            break;
        }
        case rkFillRect:
            FTarget.FillRect(State, FMap.R(RecordRect(Call)));
            break;
        case rkPatBlt:
            FTarget.PatBlt(State, FMap.R(RecordRect(Call)), Call.Rop);
            break;
        case rkStretchBlt: {
            // Destination corners are mapped one by one rather than through R, so a reversed
            // destination keeps its direction for StretchBlt.
            const TRect Dest{FMap.X(Call.Points[0].X), FMap.Y(Call.Points[0].Y),
                             FMap.X(Call.Points[1].X), FMap.Y(Call.Points[1].Y)};
            // A record with no stored pixels plays from an empty 1-by-1 recording device instead
            // of a TPixelSource.
            if (Call.SourceSize.cx > 0 || Call.SourceSize.cy > 0) {
                const TPixelSource Source(TRasterDevice::FirstPixelBox(Call.Src),
                                          Call.SourcePixels);
                FTarget.StretchBlt(State, Dest, Source, Call.Src, Call.Rop, Call.StretchMode);
            } else {
                const TRecordingDevice NoPixels(1, 1);
                FTarget.StretchBlt(State, Dest, NoPixels, Call.Src, Call.Rop, Call.StretchMode);
            }
            break;
        }
        case rkSetPixel: {
            // The pixel's cell, scaled.
            const TPoint P{std::clamp(Call.Points[0].X, -(1 << 30), 1 << 30),
                           std::clamp(Call.Points[0].Y, -(1 << 30), 1 << 30)};
            const TRect Cell = FMap.R(TRect{P.X, P.Y, P.X + 1, P.Y + 1});
            // A pixel that maps to at most one target pixel wide or tall is set as one pixel. A
            // larger cell is filled with a solid brush of its colour: at scale 3 from origin 0,
            // pixel (2,2) fills 6..9 by 6..9.
            if (FMap.Identity() || Cell.Width() <= 1 || Cell.Height() <= 1) {
                FTarget.SetPixel(State, FMap.X(P.X), FMap.Y(P.Y), Call.Color);
            } else {
                State.Brush = TBrushData{Call.Color, bsSolid, nullptr};
                FTarget.FillRect(State, Cell);
            }
            break;
        }
        case rkTextOut:
            FTarget.TextOut(State, MapText(Call.DeviceText));
            break;
        }
    }

private:
    // A rectangle played smaller, where a pixel of the drawing is less than one of the target:
    // an outline of one pixel runs through the pixels a line through its corners takes, so that
    // a small box keeps its inside, and a box without a pen loses its last column and row in
    // the drawing's pixels, not in the target's, so that a shadow beside a box stays beside it.
    std::optional<TRect> ShrunkRectangle(const TShapeCall& Shape, const TDeviceState& State) const
    {
        const TRect& B = Shape.Box;
        // Only a rectangle at least 2 by 2 drawing pixels, shrunk on both axes without mirroring
        // (scale strictly between 0 and 1), takes this path.
        if (Shape.Kind != shRectangle || !(FMap.SX() > 0 && FMap.SX() < 1) ||
            !(FMap.SY() > 0 && FMap.SY() < 1) || B.Right - B.Left < 2 || B.Bottom - B.Top < 2)
            return std::nullopt;
        if (State.Pen.Style == psClear) {
            // The device leaves out the last column and row of a box without a pen itself.
            const TRect Inside = FMap.R(TRect{B.Left, B.Top, B.Right - 1, B.Bottom - 1});
            // At scale 0.5, box 0..10 plays as 0..6 rather than 0..5, so after the device drops
            // its last column the fill still reaches target pixel 5, where drawing pixel 9 lands.
            return TRect{Inside.Left, Inside.Top, Inside.Right + 1, Inside.Bottom + 1};
        }
        // Wide pens and inside-frame pens keep the plain corner mapping.
        if (State.Pen.Width > 1 || State.Pen.Style == psInsideFrame)
            return std::nullopt;
        // For box 1..10 at scale 0.5, Centre(1) is 0 and Centre(9) is floor(4.75) = 4, so the box
        // is 0..5, where plain corner mapping gives 1..5.
        const TPoint First = FMap.Centre(B.TopLeft());
        const TPoint Last = FMap.Centre(TPoint{B.Right - 1, B.Bottom - 1});
        return TRect{First.X, First.Y, Last.X + 1, Last.Y + 1};
    }

    std::vector<TPoint> MapPoints(const std::vector<TPoint>& Points, std::size_t At,
                                  std::size_t Count) const
    {
        std::vector<TPoint> Out;
        Out.reserve(Count);
        for (std::size_t I = At; I < At + Count; ++I)
            Out.push_back(FMap.P(Points[I]));
        return Out;
    }

    // The rectangles come band by band; a map that keeps the directions keeps that order.
    TRegion MapRegion(const std::vector<TRect>& Rects) const
    {
        std::vector<TRect> Mapped;
        for (const TRect& R : Rects) {
            const TRect M = FMap.R(R);
            // Rectangles that collapse to nothing at this scale are dropped.
            if (M.Right > M.Left && M.Bottom > M.Top)
                Mapped.push_back(M);
        }
        // A mirrored map reverses the band order, which RegionFromRects needs top down and left to
        // right, so the rectangles are then united one at a time.
        if (!FMap.MirrorX() && !FMap.MirrorY())
            return RegionFromRects(Mapped);
        TRegion Out;
        for (const TRect& M : Mapped)
            Out = TRegion::Union(Out, TRegion(M));
        return Out;
    }

    int FontHeight(int Height) const
    {
        // A zero height is scaled as DefaultFontCellHeight. A result that rounds to 0 becomes 1
        // with the height's sign, so a scaled font never turns back into height 0.
        if (Height == 0)
            Height = DefaultFontCellHeight;
        const int Scaled = FMap.Length(Height, FMap.SY());
        return Scaled != 0 ? Scaled : (Height < 0 ? -1 : 1);
    }

    TDeviceText MapText(const TDeviceText& Text) const
    {
        TDeviceText Out = Text;
        Out.Origin = FMap.P(Text.Origin);
        Out.Rect = FMap.R(Text.Rect);
        if (!FMap.Identity()) {
            // Each character where the scaled pen position puts it, so steps do not drift.
            const double Scale = std::fabs(FMap.SX());
            long long Pen = 0;
            int Placed = 0;
            // Take advances 3,3,3 at scale 0.5: the pen at 3, 6, 9 lands at 2, 3, 5, so the steps
            // are 2, 1, 2. They add up to the scaled total of 5, where rounding each step alone
            // would give 6.
            for (std::size_t I = 0; I < Text.Advances.size(); ++I) {
                Pen += Text.Advances[I];
                const int Next = static_cast<int>(std::clamp<long long>(
                    std::llround(static_cast<double>(Pen) * Scale), -(1LL << 30), 1LL << 30));
                Out.Advances[I] = Next - Placed;
                Placed = Next;
            }
            Out.CharExtra = FMap.Length(Text.CharExtra, FMap.SX());
        }
        return Out;
    }

    TCanvasDevice& FTarget;
    const TPlayMap& FMap;
    const TRegion* FTargetClip;
};

} // namespace

void PlayMetafile(const TMetafileImage& Image, TCanvas& Canvas, const TRect& Rect)
{
    // Nothing is drawn, and neither OnChanging nor OnChange fires, when there is no device, the
    // frame is empty, or the target has zero width or height in device pixels.
    if (!Canvas.Device())
        return;
    const TRect& Frame = Image.Frame;
    if (Frame.Right <= Frame.Left || Frame.Bottom <= Frame.Top)
        return;
    // Both corners go from logical to device pixels; a reversed rectangle stays reversed, which
    // TPlayMap treats as mirroring.
    const TPoint A = Canvas.LPtoDP(Rect.TopLeft());
    const TPoint B = Canvas.LPtoDP(Rect.BottomRight());
    if (A.X == B.X || A.Y == B.Y)
        return;
    TRegion TargetClip;
    // A GetClipRgn result of 1 means the canvas has a clip region; otherwise only the recorded
    // clips apply.
    const bool HasClip = Canvas.GetClipRgn(TargetClip) == 1;
    if (Canvas.OnChanging)
        Canvas.OnChanging(&Canvas);
    const TPlayMap Map(Frame, TRect{A.X, A.Y, B.X, B.Y});
    TPlayer Player(*Canvas.Device(), Map, HasClip ? &TargetClip : nullptr);
    for (const TRecord& Call : Image.Records)
        Player.Play(Call);
    if (Canvas.OnChange)
        Canvas.OnChange(&Canvas);
}
