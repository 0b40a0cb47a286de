#include "platform/gfx/rasterdevice.h"

#include "platform/gfx/coverageblend.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rop.h"
#include "platform/gfx/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A run of pixels set to one colour (fills are most of a list's or a grid's paint): four
// pixels a store, 32 a turn, and the last four stored again where the run's length is no
// multiple of four, as a few stores cost less than a call. A wide run (a list's row) is then
// copied from its own first pixels in doubling steps: the C library's copy moves whole cache
// lines a store where the processor can.
void FillRun(std::uint32_t* Run, std::size_t Count, std::uint32_t Colour)
{
    if (Count < 4) {
        std::fill(Run, Run + Count, Colour);
        return;
    }
    using TFour = std::uint32_t __attribute__((vector_size(16)));
    const TFour Four = {Colour, Colour, Colour, Colour};
    const auto Store = [&](std::size_t At) { std::memcpy(Run + At, &Four, sizeof Four); };
    constexpr std::size_t Turn = 32, WideRun = 128;
    std::size_t X = 0;
    for (; X + Turn <= Count; X += Turn) {
#pragma GCC unroll 8
        for (std::size_t Part = 0; Part < Turn; Part += 4)
            Store(X + Part);
        if (Count >= WideRun)
            break;
    }
    if (Count >= WideRun) {
        for (std::size_t Done = Turn; Done < Count;) {
            const std::size_t Step = std::min(Done, Count - Done);
            std::memcpy(Run + Done, Run, Step * sizeof *Run);
            Done += Step;
        }
        return;
    }
    for (; X + 4 <= Count; X += 4)
        Store(X);
    Store(Count - 4);
}

// The pixels one drawing call touches: a byte per pixel over a box inside the device, so that
// a pixel reached twice (joins, overlapping strokes) is mixed only once.
class TMask {
public:
    TMask(const TRect& Extent, int Width, int Height)
    {
        IntersectRect(Box, Extent, TRect{0, 0, Width, Height});
        Bits.assign(static_cast<std::size_t>(Box.Width()) * Box.Height(), 0);
        Reach.assign(static_cast<std::size_t>(std::max(Box.Height(), 0)), {Box.Right, Box.Left});
    }
    bool Empty() const { return Bits.empty(); }
    void Set(int X, int Y)
    {
        if (X >= Box.Left && X < Box.Right && Y >= Box.Top && Y < Box.Bottom) {
            Bits[Index(X, Y)] = 1;
            Widen(Y, X, X + 1);
        }
    }
    void Clear(int X, int Y)
    {
        if (X >= Box.Left && X < Box.Right && Y >= Box.Top && Y < Box.Bottom)
            Bits[Index(X, Y)] = 0;
    }
    bool Get(int X, int Y) const
    {
        return X >= Box.Left && X < Box.Right && Y >= Box.Top && Y < Box.Bottom &&
               Bits[Index(X, Y)];
    }
    void Span(int Y, int Left, int Right)
    {
        if (Y < Box.Top || Y >= Box.Bottom)
            return;
        const int From = std::max(Left, Box.Left);
        const int To = std::min(Right, Box.Right);
        for (int X = From; X < To; ++X)
            Bits[Index(X, Y)] = 1;
        if (From < To)
            Widen(Y, From, To);
    }
    // Narrows [Left, Right) of row Y to where pixels were set: a slice's mask covers its box,
    // its pixels a little of each row.
    void Narrow(int Y, int& Left, int& Right) const
    {
        const auto& [From, To] = Reach[static_cast<std::size_t>(Y - Box.Top)];
        Left = std::max(Left, From);
        Right = std::min(Right, To);
    }
    // Removes the pixels of Other.
    void Subtract(const TMask& Other)
    {
        for (int Y = Box.Top; Y < Box.Bottom; ++Y)
            for (int X = Box.Left; X < Box.Right; ++X)
                if (Other.Get(X, Y))
                    Bits[Index(X, Y)] = 0;
    }

    // The first pixel of row Y (inside the box) from X up to Right that is set (or, with Set
    // false, clear), or Right.
    int Next(int X, int Y, int Right, bool Set = true) const
    {
        if (X >= Right)
            return Right;
        const std::uint8_t* From = Bits.data() + Index(X, Y);
        const void* Found = std::memchr(From, Set ? 1 : 0, static_cast<std::size_t>(Right - X));
        return Found == nullptr
                   ? Right
                   : X + static_cast<int>(static_cast<const std::uint8_t*>(Found) - From);
    }

    TRect Box;

private:
    std::size_t Index(int X, int Y) const
    {
        return static_cast<std::size_t>(Y - Box.Top) * Box.Width() + (X - Box.Left);
    }
    void Widen(int Y, int From, int To)
    {
        auto& [First, Past] = Reach[static_cast<std::size_t>(Y - Box.Top)];
        First = std::min(First, From);
        Past = std::max(Past, To);
    }
    std::vector<std::uint8_t> Bits;
    // Of each row, the columns from the first set pixel to past the last.
    std::vector<std::pair<int, int>> Reach;
};

// Calls Row(y, left, right) for the parts of Box that the clip lets through.
template <class F>
void ForClipped(const TRegion* Clip, const TRect& Box, F&& Row)
{
    if (IsRectEmpty(Box))
        return;
    if (!Clip) {
        for (int Y = Box.Top; Y < Box.Bottom; ++Y)
            Row(Y, Box.Left, Box.Right);
        return;
    }
    for (const auto& Band : Clip->Bands()) {
        const int Top = std::max(Band.Top, Box.Top);
        const int Bottom = std::min(Band.Bottom, Box.Bottom);
        for (int Y = Top; Y < Bottom; ++Y)
            for (const auto& S : Band.Spans) {
                const int L = std::max(S.Left, Box.Left);
                const int R = std::min(S.Right, Box.Right);
                if (L < R)
                    Row(Y, L, R);
            }
    }
}

// What a brush puts at a pixel: false when the pixel is left alone (the background of a hatch
// in transparent mode, or a clear brush).
struct TBrushSampler {
    const TDeviceState& State;
    std::array<std::uint8_t, 8> Hatch{};
    bool Hatched = false;

    explicit TBrushSampler(const TDeviceState& AState) : State(AState)
    {
        Hatched = !State.Brush.Pattern && State.Brush.Style >= bsHorizontal;
        if (Hatched)
            Hatch = HatchPattern(State.Brush.Style);
    }
    bool Visible() const { return State.Brush.Pattern || State.Brush.Style != bsClear; }
    bool Sample(int X, int Y, std::uint32_t& Native) const
    {
        const int PX = X - State.BrushOrigin.X;
        const int PY = Y - State.BrushOrigin.Y;
        if (const auto& P = State.Brush.Pattern) {
            if (P->Width <= 0 || P->Height <= 0)
                return false;
            const int CX = ((PX % P->Width) + P->Width) % P->Width;
            const int CY = ((PY % P->Height) + P->Height) % P->Height;
            const TColor Pixel = P->Pixels[static_cast<std::size_t>(CY) * P->Width + CX];
            Native = TRasterDevice::ToNative(
                P->Monochrome ? (Pixel ? State.BkColor : State.TextColor) : Pixel);
            return true;
        }
        if (State.Brush.Style == bsClear)
            return false;
        if (Hatched) {
            const bool On = Hatch[static_cast<std::size_t>(PY & 7)] & (0x80 >> (PX & 7));
            if (!On) {
                if (State.BkMode != OPAQUE)
                    return false;
                Native = TRasterDevice::ToNative(State.BkColor);
                return true;
            }
        }
        Native = TRasterDevice::ToNative(State.Brush.Color);
        return true;
    }
};

// Walks a dash pattern pixel by pixel, across the segments of one call.
class TDasher {
public:
    explicit TDasher(std::vector<int> Pattern) : FPattern(std::move(Pattern))
    {
        for (int Run : FPattern)
            FPeriod += Run;
    }
    // True when the next pixel is on.
    bool Next()
    {
        if (FPattern.empty())
            return true;
        const bool On = (FIndex % 2) == 0;
        if (++FCount >= FPattern[FIndex]) {
            FCount = 0;
            FIndex = (FIndex + 1) % FPattern.size();
        }
        return On;
    }
    // Moves past Count pixels that are not drawn (parts of a line outside the device).
    void Skip(std::int64_t Count)
    {
        if (FPattern.empty() || Count <= 0)
            return;
        for (std::int64_t I = Count % FPeriod; I > 0; --I)
            Next();
    }

private:
    std::vector<int> FPattern;
    std::int64_t FPeriod = 0;
    std::size_t FIndex = 0;
    int FCount = 0;
};

// The pixels of a line from A towards B (B left out unless WithEnd), as the incremental
// integer walk sets them: one pixel per step along the longer axis, the shorter axis
// stepping where the exact line passes the half-pixel. Held in closed form, so that a stretch
// of a line far longer than the device is reached without walking what lies before it.
class TLineWalk {
public:
    TLineWalk(TPoint A, TPoint B, bool WithEnd)
        : FX(A.X), FY(A.Y), FSX(A.X < B.X ? 1 : -1), FSY(A.Y < B.Y ? 1 : -1)
    {
        const std::int64_t DX = std::abs(static_cast<std::int64_t>(B.X) - A.X);
        const std::int64_t DY = std::abs(static_cast<std::int64_t>(B.Y) - A.Y);
        FXMajor = DX >= DY;
        FMajor = FXMajor ? DX : DY;
        FMinor = FXMajor ? DY : DX;
        FCount = FMajor + (WithEnd ? 1 : 0);
    }
    std::int64_t Count() const { return FCount; }
    // Steps taken along the shorter axis by step I.
    std::int64_t MinorSteps(std::int64_t I) const
    {
        if (FMajor == 0)
            return 0;
        if (FMinor < (std::int64_t{1} << 30) && I < (std::int64_t{1} << 31))
            return (2 * FMinor * I + FMajor) / (2 * FMajor);
        const __int128 N = static_cast<__int128>(2) * FMinor * I + FMajor;
        return static_cast<std::int64_t>(N / (static_cast<__int128>(2) * FMajor));
    }
    // Plot(x, y) for steps First to Last. The shorter axis is stepped by keeping the remainder
    // of MinorSteps' division, so that a pixel costs no division.
    template <class FPlot>
    void Each(std::int64_t First, std::int64_t Last, FPlot&& Plot) const
    {
        if (First > Last)
            return;
        std::int64_t Minor = MinorSteps(First);
        // (2 Minor I + Major) - Minor * 2 Major, in [0, 2 Major); a step adds 2 Minor, which
        // carries at most once since Minor <= Major.
        const std::int64_t Period = 2 * FMajor;
        const std::int64_t Rise = 2 * FMinor;
        std::int64_t Rest = static_cast<std::int64_t>(static_cast<__int128>(Rise) * First + FMajor -
                                                      static_cast<__int128>(Minor) * Period);
        for (std::int64_t I = First; I <= Last; ++I) {
            if (FXMajor)
                Plot(static_cast<int>(FX + FSX * I), static_cast<int>(FY + FSY * Minor));
            else
                Plot(static_cast<int>(FX + FSX * Minor), static_cast<int>(FY + FSY * I));
            Rest += Rise;
            if (Rest >= Period && Period > 0) {
                Rest -= Period;
                ++Minor;
            }
        }
    }
    // The steps whose pixel lies in Box (right and bottom excluded), as [First, Last]; empty
    // when First > Last. The shorter axis moves monotonically, so its bounds are found by
    // bisection.
    void Within(const TRect& Box, std::int64_t& First, std::int64_t& Last) const
    {
        First = 0;
        Last = FCount - 1;
        if (FCount <= 0 || Box.Left >= Box.Right || Box.Top >= Box.Bottom) {
            Last = -1;
            return;
        }
        // Every pixel lies within the box of the two ends.
        const auto In = [&](std::int64_t X, std::int64_t Y) {
            return X >= Box.Left && X < Box.Right && Y >= Box.Top && Y < Box.Bottom;
        };
        if (In(FX, FY) &&
            In(FX + FSX * (FXMajor ? FMajor : FMinor), FY + FSY * (FXMajor ? FMinor : FMajor)))
            return;
        auto Narrow = [&](std::int64_t Start, std::int64_t Step, std::int64_t Low,
                          std::int64_t High, bool Major) {
            if (Major) {
                // Start + Step * I in [Low, High).
                std::int64_t A = Step > 0 ? Low - Start : Start - (High - 1);
                std::int64_t B = Step > 0 ? High - 1 - Start : Start - Low;
                First = std::max(First, A);
                Last = std::min(Last, B);
                return;
            }
            // Start + Step * MinorSteps(I) in [Low, High): MinorSteps rises with I.
            const std::int64_t MinSteps = Step > 0 ? Low - Start : Start - (High - 1);
            const std::int64_t MaxSteps = Step > 0 ? High - 1 - Start : Start - Low;
            auto FirstAtLeast = [&](std::int64_t Want) {
                std::int64_t Lo = 0, Hi = FCount; // the first I with MinorSteps(I) >= Want
                while (Lo < Hi) {
                    const std::int64_t Mid = Lo + (Hi - Lo) / 2;
                    if (MinorSteps(Mid) >= Want)
                        Hi = Mid;
                    else
                        Lo = Mid + 1;
                }
                return Lo;
            };
            First = std::max(First, FirstAtLeast(MinSteps));
            Last = std::min(Last, FirstAtLeast(MaxSteps + 1) - 1);
        };
        Narrow(FX, FSX, Box.Left, Box.Right, FXMajor);
        Narrow(FY, FSY, Box.Top, Box.Bottom, !FXMajor);
    }

private:
    std::int64_t FX, FY, FSX, FSY;
    bool FXMajor = true;
    std::int64_t FMajor = 0, FMinor = 0, FCount = 0;
};

// Plot(x, y) for the pixels of the line from A towards B that lie in Box; Skip(n) for each
// run of n pixels left out before and after them, so that a dash pattern keeps its phase.
template <class FSkip, class FPlot>
void LinePixels(TPoint A, TPoint B, bool WithEnd, const TRect& Box, FSkip&& Skip, FPlot&& Plot)
{
    const TLineWalk Walk(A, B, WithEnd);
    std::int64_t First = 0, Last = -1;
    Walk.Within(Box, First, Last);
    if (First > Last) {
        Skip(Walk.Count());
        return;
    }
    Skip(First);
    Walk.Each(First, Last, Plot);
    Skip(Walk.Count() - 1 - Last);
}

// A mask's box widened by a pen's reach: the line pixels whose stamp can touch it.
TRect Reach(const TRect& Box, int Width)
{
    return TRect{Box.Left - Width, Box.Top - Width, Box.Right + Width, Box.Bottom + Width};
}

void Stamp(TMask& Mask, int X, int Y, int Width)
{
    if (Width <= 1) {
        Mask.Set(X, Y);
        return;
    }
    const double C = (Width % 2 == 0) ? 0.5 : 0.0;
    const double R2 = (Width / 2.0) * (Width / 2.0) + 1e-9;
    for (int DY = -(Width / 2); DY <= (Width - 1) / 2; ++DY)
        for (int DX = -(Width / 2); DX <= (Width - 1) / 2; ++DX)
            if ((DX + C) * (DX + C) + (DY + C) * (DY + C) <= R2)
                Mask.Set(X + DX, Y + DY);
}

// Widths above this are stroked as capsules rather than stamped pixel by pixel: a stamp costs
// its width squared for every pixel of the line, which a pen thousands of pixels wide turns
// into minutes.
constexpr int WideStampLimit = 24;

// The pixels within Width / 2 of the segment A-B, inside the mask's box, as the union of the
// stamps along it would give them (discs at the ends, the band between), a row at a time.
// Its time follows the rows of the box it touches, not the pen's area.
void FillCapsule(TMask& Mask, TPoint A, TPoint B, int Width)
{
    const double R = Width / 2.0;
    const double Shift = (Width % 2 == 0) ? -0.5 : 0.0; // an even stamp's centre
    const double AX = A.X + Shift, AY = A.Y + Shift, BX = B.X + Shift, BY = B.Y + Shift;
    const double DX = BX - AX, DY = BY - AY;
    const double L2 = DX * DX + DY * DY;
    const double L = std::sqrt(L2);
    constexpr double Eps = 1e-9;
    const double Top = std::max<double>(Mask.Box.Top, std::floor(std::min(AY, BY) - R));
    const double Bottom = std::min<double>(Mask.Box.Bottom - 1, std::ceil(std::max(AY, BY) + R));
    for (double Y = Top; Y <= Bottom; ++Y) {
        double Lo = HUGE_VAL, Hi = -HUGE_VAL;
        const auto Disc = [&](double CX, double CY) {
            const double H = R * R + Eps - (Y - CY) * (Y - CY);
            if (H < 0)
                return;
            const double Half = std::sqrt(H);
            Lo = std::min(Lo, CX - Half);
            Hi = std::max(Hi, CX + Half);
        };
        Disc(AX, AY);
        Disc(BX, BY);
        if (L2 > 0) {
            // The band: |cross| <= R * L and 0 <= dot <= L2, both linear in X.
            double From = -HUGE_VAL, To = HUGE_VAL;
            const auto Within = [&](double K, double C, double Low, double High) {
                // Low <= C + K * (X - AX) <= High
                if (std::abs(K) < 1e-12) {
                    if (C < Low - Eps || C > High + Eps)
                        From = HUGE_VAL;
                    return;
                }
                double P = AX + (Low - C) / K, Q = AX + (High - C) / K;
                if (P > Q)
                    std::swap(P, Q);
                From = std::max(From, P);
                To = std::min(To, Q);
            };
            Within(DY, -(Y - AY) * DX, -R * L, R * L);
            Within(DX, (Y - AY) * DY, 0, L2);
            if (From <= To) {
                Lo = std::min(Lo, From);
                Hi = std::max(Hi, To);
            }
        }
        if (Lo > Hi)
            continue;
        const double Left = std::max<double>(Mask.Box.Left, std::ceil(Lo - Eps));
        const double Right = std::min<double>(Mask.Box.Right, std::floor(Hi + Eps) + 1);
        if (Left < Right)
            Mask.Span(static_cast<int>(Y), static_cast<int>(Left), static_cast<int>(Right));
    }
}

// One segment of a cosmetic pen: its pixels stamped with the pen's width through the dash
// pattern (the gaps of a thin pen kept in Gap), or a capsule for a very wide pen, whose
// stamps would cover the gaps anyway.
void StrokeSegment(TMask& On, TMask& Gap, TDasher& Dasher, TPoint A, TPoint B, bool WithEnd, int W,
                   const TRect& Box)
{
    if (W > WideStampLimit) {
        FillCapsule(On, A, B, W);
        return;
    }
    LinePixels(
        A, B, WithEnd, Box, [&](std::int64_t N) { Dasher.Skip(N); },
        [&](int X, int Y) {
            if (Dasher.Next())
                Stamp(On, X, Y, W);
            else if (W == 1)
                Gap.Set(X, Y);
        });
}

// The on/off runs of a geometric pen style in pen widths; empty for a continuous line.
std::vector<int> GeometricPattern(TPenStyle Style)
{
    switch (Style) {
    case psDash:
        return {3, 1};
    case psDot:
        return {1, 1};
    case psDashDot:
        return {3, 1, 1, 1};
    case psDashDotDot:
        return {3, 1, 1, 1, 1, 1};
    default:
        return {};
    }
}

// The integer X with Low <= C + K * X < High (a little slack against rounding), cut to
// [From, To); From == To when there is none.
void SolveRow(double C, double K, double Low, double High, int& From, int& To)
{
    constexpr double Slack = 1e-7;
    Low -= Slack;
    High -= Slack;
    if (std::abs(K) < 1e-12) {
        if (!(C >= Low && C < High))
            To = From;
        return;
    }
    double A = (Low - C) / K;
    double B = (High - C) / K;
    double First, Last; // inclusive, as reals
    if (K > 0) {
        First = std::ceil(A);
        Last = std::ceil(B) - 1;
    } else {
        First = std::floor(B) + 1;
        Last = std::floor(A);
    }
    if (First > From)
        From = static_cast<int>(std::min<double>(First, To));
    if (Last + 1 < To)
        To = static_cast<int>(std::max<double>(Last + 1, From));
    if (To < From)
        To = From;
}

// A geometric pen's stroke, drawn into a mask. Pixel (x, y) stands for the point (x + C, y + C)
// with C a half for even widths, as the round stamps of wide cosmetic pens do, so that a band
// of width W covers W whole pixels.
class TGeometricStroke {
public:
    TGeometricStroke(TMask& Mask, const TPenData& Pen)
        : FMask(Mask), FWidth(std::max(Pen.Width, 1)), FCap(Pen.EndCap),
          FCentre(FWidth % 2 == 0 ? 0.5 : 0.0)
    {
        for (int Run : GeometricPattern(Pen.Style))
            FPattern.push_back(static_cast<double>(Run) * FWidth);
        for (double Run : FPattern)
            FPeriod += Run;
        // A dash reaching into this box can put pixels on the device.
        const double Margin = FWidth + 2.0;
        FLeft = Mask.Box.Left - Margin;
        FTop = Mask.Box.Top - Margin;
        FRight = Mask.Box.Right + Margin;
        FBottom = Mask.Box.Bottom + Margin;
    }

    // The lines through Points; Closed joins the last point to the first. Phase: how far into
    // the pattern the path starts (a pie's sides go on from its arc).
    void Path(const std::vector<TPoint>& Points, bool Closed, double Phase = 0)
    {
        std::vector<TPoint> P = Points;
        if (Closed && P.size() > 1)
            P.push_back(P.front());
        const std::size_t Segments = P.size() < 2 ? 0 : P.size() - 1;
        double Pos = Phase; // distance along the path, the pattern's phase
        for (std::size_t I = 0; I < Segments; ++I) {
            const bool FirstSegment = I == 0;
            const bool Continues = I + 1 < Segments || Closed;
            Segment(P[I], P[I + 1], Pos, FirstSegment, Continues);
        }
        if (Segments == 0 && !P.empty() && FCap != pecFlat)
            Disc(P[0].X, P[0].Y); // a point drawn with a wide pen
    }

private:
    void Segment(TPoint From, TPoint To, double& Pos, bool FirstSegment, bool Continues)
    {
        const double AX = From.X, AY = From.Y;
        const double DX = static_cast<double>(To.X) - AX, DY = static_cast<double>(To.Y) - AY;
        const double Length = std::hypot(DX, DY);
        if (Length <= 0)
            return;
        const double UX = DX / Length, UY = DY / Length;
        // The part of the segment within reach of the device (Liang-Barsky), in distance from
        // From; the pattern still counts the part cut off.
        double T0 = 0, T1 = Length;
        auto Clip = [&](double P, double Q) {
            if (P == 0)
                return Q >= 0;
            const double R = Q / P * Length;
            if (P < 0) {
                if (R > T1)
                    return false;
                T0 = std::max(T0, R);
            } else {
                if (R < T0)
                    return false;
                T1 = std::min(T1, R);
            }
            return true;
        };
        const bool Visible = Clip(-DX, AX - FLeft) && Clip(DX, FRight - AX) &&
                             Clip(-DY, AY - FTop) && Clip(DY, FBottom - AY);
        auto Piece = [&](double S, double E, bool CapStart, bool CapEnd) {
            Dash(AX, AY, UX, UY, S, E, CapStart, CapEnd);
        };
        if (Visible) {
            if (FPattern.empty()) {
                Piece(0, Length, FirstSegment, !Continues);
            } else {
                // The runs over [T0, T1], from the period in which T0 falls.
                const double Phase = std::fmod(Pos + T0, FPeriod);
                double Start = T0 - Phase;
                for (std::size_t K = 0; Start <= T1; K = (K + 1) % FPattern.size()) {
                    const double End = Start + FPattern[K];
                    if (K % 2 == 0 && End > 0 && Start < Length) {
                        const bool Begun = Start < 0 && !FirstSegment;
                        const bool Goes = End > Length && Continues;
                        Piece(std::max(Start, 0.0), std::min(End, Length), !Begun, !Goes);
                    }
                    Start = End;
                }
            }
        }
        Pos += Length;
        // A dash running on round the corner is joined there with a round join.
        if (Continues && Visible && OnAt(Pos))
            Disc(To.X, To.Y);
    }

    bool OnAt(double Pos) const
    {
        if (FPattern.empty())
            return true;
        double P = std::fmod(Pos, FPeriod);
        for (std::size_t K = 0; K < FPattern.size(); ++K) {
            if (P < FPattern[K])
                return K % 2 == 0;
            P -= FPattern[K];
        }
        return false;
    }

    // The dash from S to E along the line from (AX, AY) in direction (UX, UY), with caps.
    void Dash(double AX, double AY, double UX, double UY, double S, double E, bool CapStart,
              bool CapEnd)
    {
        const double H = FWidth / 2.0;
        const double Grow = FCap == pecSquare ? H : 0;
        const double From = S - (CapStart ? Grow : 0);
        const double To = E + (CapEnd ? Grow : 0);
        if (To > From) {
            // The box of the rectangle, then each row's run from the two pairs of bounds.
            double MinX = 1e300, MaxX = -1e300, MinY = 1e300, MaxY = -1e300;
            for (double T : {From, To})
                for (double D : {-H, H}) {
                    const double X = AX + UX * T - UY * D;
                    const double Y = AY + UY * T + UX * D;
                    MinX = std::min(MinX, X);
                    MaxX = std::max(MaxX, X);
                    MinY = std::min(MinY, Y);
                    MaxY = std::max(MaxY, Y);
                }
            const int Top = static_cast<int>(std::clamp<double>(std::floor(MinY - FCentre) - 1,
                                                                FMask.Box.Top, FMask.Box.Bottom));
            const int Bottom = static_cast<int>(
                std::clamp<double>(std::ceil(MaxY - FCentre) + 2, FMask.Box.Top, FMask.Box.Bottom));
            const int Left = static_cast<int>(std::clamp<double>(std::floor(MinX - FCentre) - 1,
                                                                 FMask.Box.Left, FMask.Box.Right));
            const int Right = static_cast<int>(
                std::clamp<double>(std::ceil(MaxX - FCentre) + 2, FMask.Box.Left, FMask.Box.Right));
            for (int Y = Top; Y < Bottom; ++Y) {
                const double PY = Y + FCentre - AY;
                int L = Left, R = std::max(Left, Right);
                // Along: t = (x + C - AX) UX + PY UY; across: d = -(x + C - AX) UY + PY UX.
                SolveRow((FCentre - AX) * UX + PY * UY, UX, From, To, L, R);
                SolveRow(-(FCentre - AX) * UY + PY * UX, -UY, -H, H, L, R);
                FMask.Span(Y, L, R);
            }
        }
        if (FCap == pecRound) {
            if (CapStart)
                Disc(AX + UX * S, AY + UY * S);
            if (CapEnd)
                Disc(AX + UX * E, AY + UY * E);
        }
    }

    // The pixels within half the width of (X, Y): round caps and joins.
    void Disc(double X, double Y)
    {
        const double H = FWidth / 2.0;
        const double R2 = H * H + 1e-9;
        const int Top = static_cast<int>(
            std::clamp<double>(std::floor(Y - H - 1), FMask.Box.Top, FMask.Box.Bottom));
        const int Bottom = static_cast<int>(
            std::clamp<double>(std::ceil(Y + H + 1), FMask.Box.Top, FMask.Box.Bottom));
        const int Left = static_cast<int>(
            std::clamp<double>(std::floor(X - H - 1), FMask.Box.Left, FMask.Box.Right));
        const int Right = static_cast<int>(
            std::clamp<double>(std::ceil(X + H + 1), FMask.Box.Left, FMask.Box.Right));
        for (int PY = Top; PY < Bottom; ++PY)
            for (int PX = Left; PX < Right; ++PX) {
                const double DX = PX + FCentre - X, DY = PY + FCentre - Y;
                if (DX * DX + DY * DY <= R2)
                    FMask.Set(PX, PY);
            }
    }

    TMask& FMask;
    int FWidth;
    TPenEndCap FCap;
    double FCentre;
    std::vector<double> FPattern;
    double FPeriod = 0;
    double FLeft, FTop, FRight, FBottom;
};

TRect PointsExtent(const std::vector<TPoint>& Points, int Margin)
{
    if (Points.empty())
        return TRect{};
    std::int64_t L = Points[0].X, T = Points[0].Y, R = L, B = T;
    for (const TPoint& P : Points) {
        L = std::min<std::int64_t>(L, P.X);
        T = std::min<std::int64_t>(T, P.Y);
        R = std::max<std::int64_t>(R, P.X);
        B = std::max<std::int64_t>(B, P.Y);
    }
    // Far coordinates stay far without overflowing; the mask cuts the box to the device.
    auto Clamp = [](std::int64_t V) {
        return static_cast<int>(std::clamp<std::int64_t>(V, -(1 << 30), 1 << 30));
    };
    return TRect{Clamp(L - Margin), Clamp(T - Margin), Clamp(R + Margin + 1),
                 Clamp(B + Margin + 1)};
}

double Angle(double CX, double CY, double X, double Y)
{
    return std::atan2(CY - Y, X - CX);
}

// Whether Theta lies on the counter-clockwise sweep from Start to End (a full turn when they
// coincide).
bool InSweep(double Theta, double Start, double End)
{
    constexpr double Turn = 2 * std::numbers::pi;
    auto Norm = [](double A) {
        A = std::fmod(A, Turn);
        return A < 0 ? A + Turn : A;
    };
    const double Sweep = Norm(End - Start);
    if (Sweep < 1e-12)
        return true;
    return Norm(Theta - Start) <= Sweep + 1e-9;
}

// Whether points seen from (HX, HY) lie on the sweep from Start to End, as InSweep(Angle(...))
// says. A point clearly off both sides is placed by which side of each it lies on, without the
// arc tangent; only one next to a side (or on the centre) takes the exact test.
class TSector {
public:
    TSector(double AHX, double AHY, double AStart, double AEnd)
        : HX(AHX), HY(AHY), Start(AStart), End(AEnd), SS(std::sin(AStart)), CS(std::cos(AStart)),
          SE(std::sin(AEnd)), CE(std::cos(AEnd))
    {
        constexpr double Turn = 2 * std::numbers::pi;
        double Sweep = std::fmod(End - Start, Turn);
        if (Sweep < 0)
            Sweep += Turn;
        Whole = Sweep < 1e-12;
        Wide = Sweep > std::numbers::pi;
    }
    bool Holds(double X, double Y) const
    {
        if (Whole)
            return true;
        const double DX = X - HX, DY = HY - Y;
        // The sines, times the distance, of the angles from each side to the point.
        const double FromStart = CS * DY - SS * DX;
        const double FromEnd = CE * DY - SE * DX;
        const double Clear = Margin * Margin * (DX * DX + DY * DY);
        if (FromStart * FromStart <= Clear || FromEnd * FromEnd <= Clear)
            return InSweep(Angle(HX, HY, X, Y), Start, End);
        // A sweep up to half a turn holds what lies ahead of its start and behind its end; a
        // wider one all but what lies behind its start and ahead of its end.
        return Wide ? !(FromStart < 0 && FromEnd > 0) : FromStart > 0 && FromEnd < 0;
    }

private:
    // Well above the rounding of the angles and the sweep's own tolerance.
    static constexpr double Margin = 1e-7;
    double HX, HY, Start, End, SS, CS, SE, CE;
    bool Whole = false, Wide = false;
};

// Calls Run(Left, Right) for the runs of [L, R) where Holds(X) is true, testing Holds pixel by
// pixel only next to the columns Cuts, where it may change, and once for each stretch between:
// a shape's cost then follows its rows and pixels, not the area of its bounding box.
template <class FHolds, class FRun>
void RowRuns(int L, int R, std::vector<double>& Cuts, FHolds&& Holds, FRun&& Run)
{
    std::vector<std::pair<int, int>> Near;
    for (const double C : Cuts)
        if (std::isfinite(C) && C > L - 3.0 && C < R + 3.0) {
            const int At = static_cast<int>(std::floor(C));
            const int A = std::max(L, At - 1);
            const int B = std::min(R, At + 2);
            if (A < B)
                Near.emplace_back(A, B);
        }
    std::sort(Near.begin(), Near.end());
    int RunStart = -1;
    auto Take = [&](int At, bool On) {
        if (On && RunStart < 0)
            RunStart = At;
        if (!On && RunStart >= 0) {
            Run(RunStart, At);
            RunStart = -1;
        }
    };
    int X = L;
    for (const auto& [A, B] : Near) {
        if (B <= X)
            continue;
        if (A > X)
            Take(X, Holds(X + (A - X) / 2));
        for (int P = std::max(A, X); P < B; ++P)
            Take(P, Holds(P));
        X = B;
    }
    if (X < R)
        Take(X, Holds(X + (R - X) / 2));
    if (RunStart >= 0)
        Run(RunStart, R);
}

// A ray from (HX, HY) in the direction Theta (counter-clockwise from the positive X axis, Y
// pointing down the screen), its sine and cosine worked out once for all rows.
struct TRay {
    double HX, HY, Sin, Cos;
    TRay(double AHX, double AHY, double Theta)
        : HX(AHX), HY(AHY), Sin(std::sin(Theta)), Cos(std::cos(Theta))
    {
    }
    // Where row Y meets it, when it does between Lo and Hi.
    void Cut(std::vector<double>& Cuts, int Y, double Lo, double Hi) const
    {
        if (std::abs(Sin) <= 1e-12 || (HY - Y) / Sin < 0)
            return;
        const double X = HX + (HY - Y) * Cos / Sin;
        if (X >= Lo - 2 && X <= Hi + 2)
            Cuts.push_back(X);
    }
};
} // namespace

bool TCanvasDevice::ReadPixels(const TRect&, std::vector<TColor>&) const
{
    return false;
}

std::vector<int> TRasterDevice::DashPattern(const TPenData& Pen)
{
    if (Pen.Alternate)
        return {1, 1};
    switch (Pen.Style) {
    case psDash:
        return {18, 6};
    case psDot:
        return {3, 3};
    case psDashDot:
        return {9, 6, 3, 6};
    case psDashDotDot:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

int TRasterDevice::StretchBlockStart(long long I, int Source, int Dest)
{
    // Floored, so that pixels before the first (lines off the page) fall in blocks of their own.
    const long long N = I * Source;
    return static_cast<int>(N / Dest - ((N % Dest != 0) && ((N < 0) != (Dest < 0)) ? 1 : 0));
}

TRasterDevice::TRasterDevice(int Width, int Height, TColor Background)
{
    SetSize(Width, Height, Background);
}

void TRasterDevice::SetSize(int Width, int Height, TColor Background)
{
    Width = std::max(Width, 0);
    Height = std::max(Height, 0);
    if (Width == FWidth && Height == FHeight)
        return;
    const std::uint32_t Fill = ToNative(ColorToRGB(Background));
    const std::size_t Count = static_cast<std::size_t>(Width) * Height;
    if (Width == FWidth) {
        // Rows keep their places: the storage grows or shrinks at its end, in place.
        FPixels.resize(Count, Fill);
        FHeight = Height;
        return;
    }
    // Each pixel is written once: kept ones copied, newly exposed ones filled.
    std::vector<std::uint32_t> Pixels;
    Pixels.reserve(Count);
    const int Kept = std::min(Width, FWidth);
    for (int Y = 0; Y < std::min(Height, FHeight); ++Y) {
        Pixels.insert(Pixels.end(), ScanLine(Y), ScanLine(Y) + Kept);
        Pixels.insert(Pixels.end(), static_cast<std::size_t>(Width - Kept), Fill);
    }
    Pixels.resize(Count, Fill);
    FPixels = std::move(Pixels);
    FWidth = Width;
    FHeight = Height;
}

void TRasterDevice::SetPixelsPerInch(int X, int Y)
{
    if (X > 0)
        FPpiX = X;
    if (Y > 0)
        FPpiY = Y;
}

void TRasterDevice::Clear(TColor Color)
{
    std::fill(FPixels.begin(), FPixels.end(), ToNative(ColorToRGB(Color)));
}

namespace {

// Mixes Colour into the masked pixels that the clip lets through.
template <class FColour>
void PaintMask(TRasterDevice& Device, const TMask& Mask, const TRegion* Clip, int Rop2,
               FColour&& Colour)
{
    ForClipped(Clip, Mask.Box, [&](int Y, int L, int R) {
        Mask.Narrow(Y, L, R);
        if (L >= R)
            return;
        std::uint32_t* Row = Device.ScanLine(Y);
        // A slice's mask is mostly empty: the set pixels are found a row at a time.
        for (int X = Mask.Next(L, Y, R); X < R; X = Mask.Next(X + 1, Y, R)) {
            std::uint32_t P = 0;
            if (!Colour(X, Y, P))
                continue;
            Row[X] = ApplyRop2(Rop2, P, Row[X]) & 0xFFFFFF;
        }
    });
}

// Puts Colour over the masked pixels that the clip lets through, a run at a time.
void PaintMaskRuns(TRasterDevice& Device, const TMask& Mask, const TRegion* Clip,
                   std::uint32_t Colour)
{
    ForClipped(Clip, Mask.Box, [&](int Y, int L, int R) {
        Mask.Narrow(Y, L, R);
        if (L >= R)
            return;
        std::uint32_t* Row = Device.ScanLine(Y);
        for (int X = Mask.Next(L, Y, R); X < R;) {
            const int End = Mask.Next(X, Y, R, false);
            FillRun(Row + X, static_cast<std::size_t>(End - X), Colour & 0xFFFFFF);
            X = Mask.Next(End, Y, R);
        }
    });
}

// Paints a pen's pixels in its colour and, when the background is opaque, the gaps of a styled
// pen in the background colour.
void PaintPen(TRasterDevice& Device, const TDeviceState& State, const TMask& On, const TMask& Gap)
{
    const std::uint32_t PenColour = TRasterDevice::ToNative(State.Pen.Color);
    if (State.Rop2 == R2_COPYPEN)
        PaintMaskRuns(Device, On, State.Clip, PenColour);
    else
        PaintMask(Device, On, State.Clip, State.Rop2, [&](int, int, std::uint32_t& P) {
            P = PenColour;
            return true;
        });
    if (State.BkMode == OPAQUE && !State.Pen.Alternate) {
        const std::uint32_t Bk = TRasterDevice::ToNative(State.BkColor);
        PaintMask(Device, Gap, State.Clip, State.Rop2, [&](int, int, std::uint32_t& P) {
            P = Bk;
            return true;
        });
    }
}

} // namespace

namespace {

// A pen of one pixel, without dashes, that puts its colour over what is there: a pixel it
// reaches twice comes out as once, so its lines need no mask. Its clip must be a rectangle.
bool PlainThinPen(const TDeviceState& State)
{
    return State.Pen.Width <= 1 && !State.Pen.Geometric && State.Rop2 == R2_COPYPEN &&
           TRasterDevice::DashPattern(State.Pen).empty() &&
           (!State.Clip || State.Clip->IsRectangle());
}

} // namespace

void TRasterDevice::Polyline(const TDeviceState& State, const std::vector<TPoint>& Points)
{
    if (State.Pen.Style == psClear || Points.size() < 2)
        return;
    if (PlainThinPen(State)) {
        TRect Box{0, 0, FWidth, FHeight};
        if (State.Clip)
            IntersectRect(Box, Box, State.Clip->Bounds());
        const std::uint32_t Colour = ToNative(State.Pen.Color) & 0xFFFFFF;
        for (std::size_t I = 0; I + 1 < Points.size(); ++I)
            LinePixels(
                Points[I], Points[I + 1], false, Box, [](std::int64_t) {},
                [&](int X, int Y) { ScanLine(Y)[X] = Colour; });
        return;
    }
    const int W = std::max(State.Pen.Width, 1);
    const TRect Extent = PointsExtent(Points, W);
    TMask On(Extent, FWidth, FHeight);
    TMask Gap(Extent, FWidth, FHeight);
    if (On.Empty())
        return;
    if (State.Pen.Geometric) {
        TGeometricStroke(On, State.Pen).Path(Points, false);
        PaintPen(*this, State, On, Gap);
        return;
    }
    TDasher Dasher(DashPattern(State.Pen));
    const TRect Box = Reach(On.Box, W);
    for (std::size_t I = 0; I + 1 < Points.size(); ++I)
        StrokeSegment(On, Gap, Dasher, Points[I], Points[I + 1], W > 1, W, Box);
    PaintPen(*this, State, On, Gap);
}

void TRasterDevice::PolyPolygon(const TDeviceState& State,
                                const std::vector<std::vector<TPoint>>& Polygons, bool Winding,
                                bool Fill, bool Stroke)
{
    std::vector<TPoint> All;
    for (const auto& Poly : Polygons)
        All.insert(All.end(), Poly.begin(), Poly.end());
    if (All.empty())
        return;
    const bool Pen = Stroke && State.Pen.Style != psClear;
    const int W = std::max(State.Pen.Width, 1);
    const TRect Extent = PointsExtent(All, W);
    TMask Outline(Extent, FWidth, FHeight);
    TMask Gap(Extent, FWidth, FHeight);
    if (Outline.Empty())
        return;
    // Where a dashed geometric outline lies: the fill stays out of its gaps, as it does out of a
    // shape's (they show what lay under the polygon).
    TMask Band(TRect{}, 0, 0);
    if (Pen && State.Pen.Geometric) {
        TGeometricStroke Outlines(Outline, State.Pen);
        for (const auto& Poly : Polygons)
            Outlines.Path(Poly, true);
        if (!GeometricPattern(State.Pen.Style).empty()) {
            TPenData Solid = State.Pen;
            Solid.Style = psSolid;
            Band = TMask(Extent, FWidth, FHeight);
            TGeometricStroke Sides(Band, Solid);
            for (const auto& Poly : Polygons)
                Sides.Path(Poly, true);
        }
    } else if (Pen) {
        TDasher Dasher(DashPattern(State.Pen));
        const TRect Box = Reach(Outline.Box, W);
        for (const auto& Poly : Polygons)
            for (std::size_t I = 0; I < Poly.size(); ++I)
                StrokeSegment(Outline, Gap, Dasher, Poly[I], Poly[(I + 1) % Poly.size()], W > 1, W,
                              Box);
    }
    const TBrushSampler Brush(State);
    if (Fill && Brush.Visible()) {
        TMask Inside(Extent, FWidth, FHeight);
        ScanPolygons(
            Polygons, Winding, [&](int Y, int L, int R) { Inside.Span(Y, L, R); }, &Inside.Box);
        Inside.Subtract(Outline);
        // A thin dashed pen's gaps too.
        if (Pen && !State.Pen.Geometric && !DashPattern(State.Pen).empty())
            Inside.Subtract(Gap);
        if (!Band.Empty())
            Inside.Subtract(Band);
        PaintMask(*this, Inside, State.Clip, State.Rop2,
                  [&](int X, int Y, std::uint32_t& P) { return Brush.Sample(X, Y, P); });
    }
    if (Pen)
        PaintPen(*this, State, Outline, Gap);
}

namespace {

// A rectangle whose brush is one colour (or none) and whose pen is solid (or none), both put
// over what is there: its interior and its frame are runs of pixels, with no mask between.
bool PlainRectangle(const TDeviceState& State, const TShapeCall& Call)
{
    return Call.Kind == shRectangle && State.Rop2 == R2_COPYPEN && !State.Pen.Geometric &&
           TRasterDevice::DashPattern(State.Pen).empty() && !State.Brush.Pattern &&
           (State.Brush.Style == bsSolid || State.Brush.Style == bsClear);
}

} // namespace

void TRasterDevice::FillClipped(const TRegion* Clip, const TRect& R, std::uint32_t Colour)
{
    TRect Box;
    if (IsRectEmpty(R) || !IntersectRect(Box, R, TRect{0, 0, FWidth, FHeight}))
        return;
    ForClipped(Clip, Box, [&](int Y, int L, int Rt) {
        FillRun(ScanLine(Y) + L, static_cast<std::size_t>(Rt - L), Colour);
    });
}

void TRasterDevice::Shape(const TDeviceState& State, const TShapeCall& Call)
{
    const bool Pen = State.Pen.Style != psClear;
    TBoxShape Box;
    Box.Box = Call.Box;
    Box.CornerW = Call.Corner.cx;
    Box.CornerH = Call.Corner.cy;
    switch (Call.Kind) {
    case shRectangle:
        Box.Kind = TBoxShape::skRectangle;
        break;
    case shRoundRect:
        Box.Kind = TBoxShape::skRoundRect;
        break;
    default:
        Box.Kind = TBoxShape::skEllipse;
        break;
    }
    // Without a pen the interior reaches one pixel less to the right and bottom.
    if (!Pen) {
        Box.Box.Right = Box.Box.Right > Box.Box.Left ? Box.Box.Right - 1 : Box.Box.Right;
        Box.Box.Bottom = Box.Box.Bottom > Box.Box.Top ? Box.Box.Bottom - 1 : Box.Box.Bottom;
    }
    const int W = std::max(State.Pen.Width, 1);
    int Outer = W / 2;
    int Inner = W / 2 - W;
    if (State.Pen.Style == psInsideFrame) {
        Outer = 0;
        Inner = -W;
    }
    if (!Pen) {
        Outer = 0;
        Inner = 0;
    }
    if (PlainRectangle(State, Call)) {
        // The interior: the box shrunk by the pen's inner reach; the frame: what the outer
        // reach adds round it, as four bands.
        const TRect In = Box.Extent(Inner);
        if (State.Brush.Style != bsClear)
            FillClipped(State.Clip, In, ToNative(State.Brush.Color) & 0xFFFFFF);
        if (Pen) {
            const TRect Out = Box.Extent(Outer);
            const std::uint32_t Colour = ToNative(State.Pen.Color) & 0xFFFFFF;
            if (IsRectEmpty(In)) {
                FillClipped(State.Clip, Out, Colour);
            } else {
                FillClipped(State.Clip, TRect{Out.Left, Out.Top, Out.Right, In.Top}, Colour);
                FillClipped(State.Clip, TRect{Out.Left, In.Bottom, Out.Right, Out.Bottom}, Colour);
                FillClipped(State.Clip, TRect{Out.Left, In.Top, In.Left, In.Bottom}, Colour);
                FillClipped(State.Clip, TRect{In.Right, In.Top, Out.Right, In.Bottom}, Colour);
            }
        }
        return;
    }
    // In doubles: a box far outside the device has sides beyond the int range.
    const double CX = (double(Call.Box.Left) + Call.Box.Right - 1) / 2.0;
    const double CY = (double(Call.Box.Top) + Call.Box.Bottom - 1) / 2.0;
    const bool Sweeping = Call.Kind == shArc || Call.Kind == shPie || Call.Kind == shChord;
    const double Start = Angle(CX, CY, Call.Start.X, Call.Start.Y);
    const double End = Angle(CX, CY, Call.End.X, Call.End.Y);
    // Where a radial meets the ellipse (pixel-centre radii).
    auto OnEllipse = [&](double Theta) {
        const double RX = std::max((double(Call.Box.Right) - Call.Box.Left - 1) / 2.0, 0.0);
        const double RY = std::max((double(Call.Box.Bottom) - Call.Box.Top - 1) / 2.0, 0.0);
        const double C = std::cos(Theta);
        const double S = std::sin(Theta);
        double T = 0;
        if (RX > 0 && RY > 0)
            T = 1.0 / std::sqrt((C / RX) * (C / RX) + (S / RY) * (S / RY));
        return TPoint{static_cast<int>(std::lround(CX + T * C)),
                      static_cast<int>(std::lround(CY - T * S))};
    };
    const TPoint StartPt = OnEllipse(Start);
    const TPoint EndPt = OnEllipse(End);
    const double MidTheta = [&] {
        double Sweep = std::fmod(End - Start, 2 * std::numbers::pi);
        if (Sweep <= 1e-12)
            Sweep += 2 * std::numbers::pi;
        return Start + Sweep / 2;
    }();
    // The side of the chord on which the arc lies.
    auto ChordSide = [&](double X, double Y) {
        return (double(EndPt.X) - StartPt.X) * (Y - StartPt.Y) -
               (double(EndPt.Y) - StartPt.Y) * (X - StartPt.X);
    };
    const TPoint MidPt = OnEllipse(MidTheta);
    const double ArcSide = ChordSide(MidPt.X, MidPt.Y);

    // A pie fills up to its straight sides as they are drawn, from the rounded centre to the
    // rounded ends on the ellipse, so that no fill shows beyond them. Where rounding merges the
    // ends or turns the sweep round, the exact radials serve instead.
    const TPoint Hub{static_cast<int>(std::lround(CX)), static_cast<int>(std::lround(CY))};
    const double DrawnStart = Angle(Hub.X, Hub.Y, StartPt.X, StartPt.Y);
    const double DrawnEnd = Angle(Hub.X, Hub.Y, EndPt.X, EndPt.Y);
    const bool FillToSides = [&] {
        if (StartPt == EndPt || StartPt == Hub || EndPt == Hub)
            return false;
        auto Sweep = [](double From, double To) {
            const double S = std::fmod(To - From, 2 * std::numbers::pi);
            return S < 0 ? S + 2 * std::numbers::pi : S;
        };
        return std::abs(Sweep(DrawnStart, DrawnEnd) - Sweep(Start, End)) < std::numbers::pi / 2;
    }();

    TRect Extent = Box.Extent(Outer + 1);
    if ((Call.Kind == shPie || Call.Kind == shArc) && Box.Kind == TBoxShape::skEllipse &&
        Box.Box.Right > Box.Box.Left && Box.Box.Bottom > Box.Box.Top) {
        // A slice or arc reaches no further than its ends, the centre and the ellipse's extremes
        // within its sweep (and the pen round them): one of many slices keeps to its own part.
        // In doubles: a far box's points lie beyond the int range.
        double Left = CX, Top = CY, Right = CX, Bottom = CY;
        auto Take = [&](double X, double Y) {
            Left = std::min(Left, X);
            Top = std::min(Top, Y);
            Right = std::max(Right, X);
            Bottom = std::max(Bottom, Y);
        };
        Take(StartPt.X, StartPt.Y);
        Take(EndPt.X, EndPt.Y);
        // On the ellipse the pen's outer edge follows (a thin ellipse's grows out of shape).
        const double GX = (double(Box.Box.Right) - Box.Box.Left) / 2.0 + Outer + 1;
        const double GY = (double(Box.Box.Bottom) - Box.Box.Top) / 2.0 + Outer + 1;
        auto Grown = [&](double Theta) {
            const double C = std::cos(Theta), S = std::sin(Theta);
            const double T = 1.0 / std::sqrt((C / GX) * (C / GX) + (S / GY) * (S / GY));
            Take(CX + T * C, CY - T * S);
        };
        Grown(Start);
        Grown(End);
        // The fill follows the drawn sides where they serve (they may sweep round further).
        if (FillToSides) {
            Grown(DrawnStart);
            Grown(DrawnEnd);
        }
        for (int Quarter = 0; Quarter < 4; ++Quarter) {
            const double Theta = Quarter * std::numbers::pi / 2;
            if (InSweep(Theta, Start, End) || (FillToSides && InSweep(Theta, DrawnStart, DrawnEnd)))
                Grown(Theta);
        }
        const double Margin = W + 3;
        auto Clamp = [](double V) {
            return static_cast<int>(std::clamp(V, double(std::numeric_limits<int>::min()),
                                               double(std::numeric_limits<int>::max())));
        };
        const TRect Part{Clamp(std::floor(Left - Margin)), Clamp(std::floor(Top - Margin)),
                         Clamp(std::ceil(Right + Margin) + 1),
                         Clamp(std::ceil(Bottom + Margin) + 1)};
        IntersectRect(Extent, Extent, Part);
    }
    TMask Outline(Extent, FWidth, FHeight);
    TMask Gap(Extent, FWidth, FHeight);
    TMask Interior(Extent, FWidth, FHeight);
    if (Outline.Empty())
        return;
    // The columns of row Y where the ellipse grown by Grow begins and ends.
    const bool Elliptic = Box.Kind == TBoxShape::skEllipse;
    // (None when the row misses it: no pixel of the row is inside.)
    auto EllipseCuts = [&](std::vector<double>& Cuts, int Y, int Grow, double& A, double& B) {
        const double RX = (double(Box.Box.Right) - Box.Box.Left) / 2.0 + Grow;
        const double RY = (double(Box.Box.Bottom) - Box.Box.Top) / 2.0 + Grow;
        if (RX <= 0 || RY <= 0)
            return false;
        const double DY = (Y - (double(Box.Box.Top) + Box.Box.Bottom - 1) / 2.0) / RY;
        const double Q = 1.0 + 1e-9 - DY * DY;
        if (Q < 0)
            return false;
        const double MX = (double(Box.Box.Left) + Box.Box.Right - 1) / 2.0;
        A = MX - RX * std::sqrt(Q);
        B = MX + RX * std::sqrt(Q);
        Cuts.push_back(A);
        Cuts.push_back(B);
        return true;
    };
    // Rows through a centre see the angle jump from one side to the other: tested whole.
    auto ThroughCentre = [&](int Y) { return CY == Y || Hub.Y == Y; };
    // Within is true where the row's run of the ellipse is known to hold X (a pixel clear of its
    // ends), which spares the test.
    const TSector RingSector(CX, CY, Start, End);
    const TSector FillSector =
        FillToSides ? TSector(Hub.X, Hub.Y, DrawnStart, DrawnEnd) : RingSector;
    auto InFill = [&](int X, int Y, bool Within = false) {
        if (!Within && !Box.Inside(X, Y, Inner))
            return false;
        if (Call.Kind == shPie)
            return FillSector.Holds(X, Y);
        if (Call.Kind == shChord) {
            const double Side = ChordSide(X, Y);
            return Side == 0 || (Side > 0) == (ArcSide > 0);
        }
        return true;
    };

    std::vector<TPoint> Ring;
    if (Pen) {
        auto InRing = [&](int X, int Y) {
            return Box.Inside(X, Y, Outer) && !Box.Inside(X, Y, Inner);
        };
        auto OnRing = [&](int X, int Y) {
            return InRing(X, Y) && (!Sweeping || RingSector.Holds(X, Y));
        };
        std::vector<double> Cuts;
        const TRay Rays[] = {TRay(CX, CY, Start), TRay(CX, CY, End)};
        for (int Y = Outline.Box.Top; Y < Outline.Box.Bottom; ++Y) {
            Cuts.clear();
            if (!Elliptic || ThroughCentre(Y)) {
                for (int X = Outline.Box.Left; X < Outline.Box.Right; ++X)
                    if (OnRing(X, Y))
                        Ring.push_back(TPoint{X, Y});
                continue;
            }
            double OA = 0, OB = 0, IA = 0, IB = 0;
            if (!EllipseCuts(Cuts, Y, Outer, OA, OB))
                continue;
            const bool Hole = EllipseCuts(Cuts, Y, Inner, IA, IB);
            if (Sweeping)
                for (const TRay& Ray : Rays) {
                    // Only where the ring is: on either side of the hole.
                    Ray.Cut(Cuts, Y, OA, Hole ? IA : OB);
                    if (Hole)
                        Ray.Cut(Cuts, Y, IB, OB);
                }
            RowRuns(
                Outline.Box.Left, Outline.Box.Right, Cuts,
                [&](int X) {
                    // Clear of the ellipses' ends, a pixel is on the ring between the hole's
                    // sides and outside it, past them.
                    const bool Sure =
                        X > OA + 1 && X < OB - 1 &&
                        (!Hole || X < IA - 1 || X > IB + 1 || (X > IA + 1 && X < IB - 1));
                    const bool Ringed = Sure ? !(Hole && X > IA + 1 && X < IB - 1) : InRing(X, Y);
                    return Ringed && (!Sweeping || RingSector.Holds(X, Y));
                },
                [&](int L, int R) {
                    for (int X = L; X < R; ++X)
                        Ring.push_back(TPoint{X, Y});
                });
        }
    }

    const bool Geometric = State.Pen.Geometric;
    double ArcLength = 0; // of a geometric dashed frame, where its straight sides go on
    const std::vector<int> Dashes = Geometric ? std::vector<int>{} : DashPattern(State.Pen);
    const std::vector<int> Runs = Geometric ? GeometricPattern(State.Pen.Style) : Dashes;
    // A thin dashed pen's pattern round a curve, which a pie's or chord's sides go on with.
    const bool ThinDashes = !Dashes.empty() && W == 1;
    TDasher CurveDasher(Dashes);
    if (Pen && Geometric && !Runs.empty() && Call.Kind == shRectangle) {
        // Along the middle of the frame: for an even width it lies between two pixels.
        const TRect& B = Box.Box;
        const int Far = W % 2 == 0 ? 0 : 1;
        TGeometricStroke(Outline, State.Pen)
            .Path({{B.Left, B.Top},
                   {B.Right - Far, B.Top},
                   {B.Right - Far, B.Bottom - Far},
                   {B.Left, B.Bottom - Far}},
                  true);
    } else if (Pen && Geometric && !Runs.empty()) {
        // Curved frames: each pixel of the ring takes the pattern at its distance along the
        // middle of the frame, measured from the start (or the left) counter-clockwise.
        const double From = Sweeping ? Start : -std::numbers::pi;
        const double RX = std::max((double(Call.Box.Right) - Call.Box.Left - 1) / 2.0, 0.5);
        const double RY = std::max((double(Call.Box.Bottom) - Call.Box.Top - 1) / 2.0, 0.5);
        const double CornerX = std::min(std::abs(double(Call.Corner.cx)) / 2.0, RX);
        const double CornerY = std::min(std::abs(double(Call.Corner.cy)) / 2.0, RY);
        // The middle of the frame in the direction Theta, from the centre.
        auto Middle = [&](double Theta, double& X, double& Y) {
            const double C = std::cos(Theta), S = -std::sin(Theta);
            if (Call.Kind != shRoundRect) {
                const double T = 1.0 / std::sqrt((C / RX) * (C / RX) + (S / RY) * (S / RY));
                X = T * C;
                Y = T * S;
                return;
            }
            auto Inside = [&](double T) {
                const double PX = std::abs(T * C), PY = std::abs(T * S);
                if (PX > RX || PY > RY)
                    return false;
                const double QX = PX - (RX - CornerX), QY = PY - (RY - CornerY);
                if (QX <= 0 || QY <= 0 || CornerX <= 0 || CornerY <= 0)
                    return true;
                return (QX / CornerX) * (QX / CornerX) + (QY / CornerY) * (QY / CornerY) <= 1;
            };
            double Lo = 0, Hi = RX + RY;
            for (int I = 0; I < 40; ++I)
                (Inside((Lo + Hi) / 2) ? Lo : Hi) = (Lo + Hi) / 2;
            X = Lo * C;
            Y = Lo * S;
        };
        constexpr int Samples = 1440;
        std::vector<double> Along(Samples + 1, 0.0);
        double LastX = 0, LastY = 0;
        Middle(From, LastX, LastY);
        for (int I = 1; I <= Samples; ++I) {
            double X = 0, Y = 0;
            Middle(From + 2 * std::numbers::pi * I / Samples, X, Y);
            Along[I] = Along[I - 1] + std::hypot(X - LastX, Y - LastY);
            LastX = X;
            LastY = Y;
        }
        double Period = 0;
        for (int Run : Runs)
            Period += static_cast<double>(Run) * W;
        {
            double Sweep = Sweeping ? std::fmod(End - Start, 2 * std::numbers::pi) : 0;
            if (Sweep <= 1e-12)
                Sweep += 2 * std::numbers::pi;
            const double F = Sweep / (2 * std::numbers::pi) * Samples;
            const int I = std::min(static_cast<int>(F), Samples - 1);
            ArcLength = Along[I] + (Along[I + 1] - Along[I]) * (F - I);
        }
        for (const TPoint& P : Ring) {
            double D = Angle(CX, CY, P.X, P.Y) - From;
            while (D < 0)
                D += 2 * std::numbers::pi;
            const double F = D / (2 * std::numbers::pi) * Samples;
            const int I = std::min(static_cast<int>(F), Samples - 1);
            double At = std::fmod(Along[I] + (Along[I + 1] - Along[I]) * (F - I), Period);
            bool On = false;
            for (std::size_t K = 0; K < Runs.size(); ++K) {
                if (At < static_cast<double>(Runs[K]) * W) {
                    On = K % 2 == 0;
                    break;
                }
                At -= static_cast<double>(Runs[K]) * W;
            }
            if (On)
                Outline.Set(P.X, P.Y);
        }
    } else if (!Dashes.empty() && W == 1 && Call.Kind == shRectangle) {
        const TRect& B = Box.Box;
        const std::vector<TPoint> Closed = {{B.Left, B.Top},
                                            {B.Right - 1, B.Top},
                                            {B.Right - 1, B.Bottom - 1},
                                            {B.Left, B.Bottom - 1},
                                            {B.Left, B.Top}};
        TDasher Dasher(Dashes);
        for (std::size_t I = 0; I + 1 < Closed.size(); ++I)
            LinePixels(
                Closed[I], Closed[I + 1], false, Outline.Box,
                [&](std::int64_t N) { Dasher.Skip(N); },
                [&](int X, int Y) { (Dasher.Next() ? Outline : Gap).Set(X, Y); });
    } else if (ThinDashes) {
        // Curved outlines take their dashes in order round the centre.
        const double From = Sweeping ? Start : -std::numbers::pi;
        std::stable_sort(Ring.begin(), Ring.end(), [&](const TPoint& A, const TPoint& B) {
            auto Key = [&](const TPoint& P) {
                double D = Angle(CX, CY, P.X, P.Y) - From;
                while (D < 0)
                    D += 2 * std::numbers::pi;
                return D;
            };
            return Key(A) < Key(B);
        });
        for (const TPoint& P : Ring)
            (CurveDasher.Next() ? Outline : Gap).Set(P.X, P.Y);
    } else {
        for (const TPoint& P : Ring)
            Outline.Set(P.X, P.Y);
    }
    // Where a dashed frame's straight sides lie: the fill stays out of their gaps, as it stays
    // out of the curve's (the gaps show what lay under the shape).
    TMask SideBand(TRect{}, 0, 0);
    if (Pen && Geometric && !Runs.empty() && (Call.Kind == shPie || Call.Kind == shChord)) {
        // The straight sides carry the pattern on from the end of the arc.
        const TPoint Centre{static_cast<int>(std::lround(CX)), static_cast<int>(std::lround(CY))};
        const std::vector<TPoint> Sides = Call.Kind == shPie
                                              ? std::vector<TPoint>{EndPt, Centre, StartPt}
                                              : std::vector<TPoint>{EndPt, StartPt};
        TGeometricStroke(Outline, State.Pen).Path(Sides, false, ArcLength);
        TPenData Solid = State.Pen;
        Solid.Style = psSolid;
        SideBand = TMask(Extent, FWidth, FHeight);
        TGeometricStroke(SideBand, Solid).Path(Sides, false);
    } else if (Pen && ThinDashes && (Call.Kind == shPie || Call.Kind == shChord)) {
        // The sides go on with the arc's pattern, from its end back to its start.
        const TPoint Centre{static_cast<int>(std::lround(CX)), static_cast<int>(std::lround(CY))};
        auto Edge = [&](TPoint A, TPoint B, bool WithEnd) {
            StrokeSegment(Outline, Gap, CurveDasher, A, B, WithEnd, W, Reach(Outline.Box, W));
        };
        if (Call.Kind == shPie) {
            Edge(EndPt, Centre, false);
            Edge(Centre, StartPt, true);
        } else {
            Edge(EndPt, StartPt, true);
        }
    } else if (Pen && (Call.Kind == shPie || Call.Kind == shChord)) {
        const TPoint Centre{static_cast<int>(std::lround(CX)), static_cast<int>(std::lround(CY))};
        TDasher Solid({});
        TMask NoGap(TRect{}, 0, 0);
        auto Edge = [&](TPoint A, TPoint B) {
            StrokeSegment(Outline, NoGap, Solid, A, B, true, W, Reach(Outline.Box, W));
        };
        if (Call.Kind == shPie) {
            Edge(Centre, StartPt);
            Edge(Centre, EndPt);
        } else {
            Edge(StartPt, EndPt);
        }
    }

    const TBrushSampler Brush(State);
    if (Call.Kind != shArc && Brush.Visible()) {
        auto Fill = [&](int L, int R, int Y) {
            for (int X = L; X < R; ++X)
                if (!Outline.Get(X, Y) && !Gap.Get(X, Y) && !SideBand.Get(X, Y))
                    Interior.Set(X, Y);
        };
        std::vector<double> Cuts;
        // The fill keeps to the drawn sides where they serve.
        const TRay FillRays[] = {FillToSides ? TRay(Hub.X, Hub.Y, DrawnStart) : TRay(CX, CY, Start),
                                 FillToSides ? TRay(Hub.X, Hub.Y, DrawnEnd) : TRay(CX, CY, End)};
        for (int Y = Interior.Box.Top; Y < Interior.Box.Bottom; ++Y) {
            if (!Elliptic || ThroughCentre(Y)) {
                for (int X = Interior.Box.Left; X < Interior.Box.Right; ++X)
                    if (InFill(X, Y))
                        Fill(X, X + 1, Y);
                continue;
            }
            Cuts.clear();
            double IA = 0, IB = 0;
            if (!EllipseCuts(Cuts, Y, Inner, IA, IB))
                continue;
            if (Call.Kind == shPie) {
                for (const TRay& Ray : FillRays)
                    Ray.Cut(Cuts, Y, IA, IB);
            } else if (Call.Kind == shChord && EndPt.Y != StartPt.Y) {
                Cuts.push_back(StartPt.X + (double(EndPt.X) - StartPt.X) * (Y - double(StartPt.Y)) /
                                               (double(EndPt.Y) - StartPt.Y));
            }
            RowRuns(
                Interior.Box.Left, Interior.Box.Right, Cuts,
                [&](int X) { return InFill(X, Y, X > IA + 1 && X < IB - 1); },
                [&](int L, int R) { Fill(L, R, Y); });
        }
        if (State.Rop2 == R2_COPYPEN && !State.Brush.Pattern && State.Brush.Style == bsSolid)
            PaintMaskRuns(*this, Interior, State.Clip, ToNative(State.Brush.Color));
        else
            PaintMask(*this, Interior, State.Clip, State.Rop2,
                      [&](int X, int Y, std::uint32_t& P) { return Brush.Sample(X, Y, P); });
    }
    if (Pen)
        PaintPen(*this, State, Outline, Gap);
}

void TRasterDevice::FillRect(const TDeviceState& State, const TRect& R)
{
    PatBlt(State, R, PATCOPY);
}

void TRasterDevice::PatBlt(const TDeviceState& State, const TRect& R, std::uint32_t Rop)
{
    TRect Box;
    if (!IntersectRect(Box, R, TRect{0, 0, FWidth, FHeight}))
        return;
    const TBrushSampler Brush(State);
    const bool UsesPattern = RopUsesPattern(Rop);
    // The common case, a solid brush copied, is a plain fill of each run.
    if (Rop == PATCOPY && !State.Brush.Pattern && State.Brush.Style == bsSolid) {
        const std::uint32_t Colour = ToNative(State.Brush.Color) & 0xFFFFFF;
        ForClipped(State.Clip, Box, [&](int Y, int L, int Rt) {
            FillRun(ScanLine(Y) + L, static_cast<std::size_t>(Rt - L), Colour);
        });
        return;
    }
    // A pattern brush copied: the pattern's rows repeated, with no division per pixel.
    if (Rop == PATCOPY && State.Brush.Pattern && State.Brush.Pattern->Width > 0 &&
        State.Brush.Pattern->Height > 0 &&
        State.Brush.Pattern->Pixels.size() >=
            static_cast<std::size_t>(State.Brush.Pattern->Width) * State.Brush.Pattern->Height) {
        const TBrushPattern& Pattern = *State.Brush.Pattern;
        const int PW = Pattern.Width;
        const int PH = Pattern.Height;
        // Each pattern row laid out once, repeated as far as a whole number of pattern widths
        // past the widest run (or 256 pixels): any run is then copied from it in pieces.
        const int Span = PW * ((std::min(Box.Width(), 256) + PW - 1) / PW);
        const int Laid = PW + Span;
        std::vector<std::uint32_t> Rows(static_cast<std::size_t>(PH) * Laid);
        for (int PY = 0; PY < PH; ++PY) {
            std::uint32_t* Row = Rows.data() + static_cast<std::size_t>(PY) * Laid;
            for (int X = 0; X < PW; ++X) {
                const TColor Pixel = Pattern.Pixels[static_cast<std::size_t>(PY) * PW + X];
                Row[X] = ToNative(Pattern.Monochrome ? (Pixel ? State.BkColor : State.TextColor)
                                                     : Pixel) &
                         0xFFFFFF;
            }
            for (int X = PW; X < Laid; ++X)
                Row[X] = Row[X - PW];
        }
        auto Wrap = [](int V, int N) { return ((V % N) + N) % N; };
        // Runs come row after row, mostly from the same left edge: the pattern's row and column
        // follow on from the last run's instead of being divided out again.
        int LastY = Box.Top - 2, PatternY = 0, LastL = Box.Left - 1, StartX = 0;
        ForClipped(State.Clip, Box, [&](int Y, int L, int Rt) {
            if (Y == LastY + 1)
                PatternY = PatternY + 1 == PH ? 0 : PatternY + 1;
            else if (Y != LastY)
                PatternY = Wrap(Y - State.BrushOrigin.Y, PH);
            LastY = Y;
            if (L != LastL)
                StartX = Wrap(L - State.BrushOrigin.X, PW);
            LastL = L;
            // A piece of Span pixels ends where it began in the pattern.
            const std::uint32_t* From =
                Rows.data() + static_cast<std::size_t>(PatternY) * Laid + StartX;
            for (int X = L; X < Rt; X += Span)
                std::memcpy(ScanLine(Y) + X, From,
                            static_cast<std::size_t>(std::min(Span, Rt - X)) * sizeof *From);
        });
        return;
    }
    ForClipped(State.Clip, Box, [&](int Y, int L, int Rt) {
        std::uint32_t* Row = ScanLine(Y);
        for (int X = L; X < Rt; ++X) {
            std::uint32_t P = 0;
            if (UsesPattern && !Brush.Sample(X, Y, P))
                continue;
            Row[X] = ApplyRop3(Rop, P, 0, Row[X]) & 0xFFFFFF;
        }
    });
}

TRect TRasterDevice::FirstPixelBox(const TRect& R)
{
    TRect B = R;
    if (B.Right < B.Left) {
        B.Left = R.Right + 1;
        B.Right = R.Left + 1;
    }
    if (B.Bottom < B.Top) {
        B.Top = R.Bottom + 1;
        B.Bottom = R.Top + 1;
    }
    return B;
}

namespace {

// Colours without the alpha byte: copied from pixels that do not overlap, or in place. Blocks
// of a fixed length, which the compiler turns into vector code.
constexpr int MaskBlock = 8;

void MaskColours(std::uint32_t* __restrict To, const std::uint32_t* __restrict From, int N)
{
    int I = 0;
    for (; I + MaskBlock <= N; I += MaskBlock)
        for (int K = 0; K < MaskBlock; ++K)
            To[I + K] = From[I + K] & 0xFFFFFFu;
    for (; I < N; ++I)
        To[I] = From[I] & 0xFFFFFFu;
}

void MaskColours(std::uint32_t* P, int N)
{
    int I = 0;
    for (; I + MaskBlock <= N; I += MaskBlock)
        for (int K = 0; K < MaskBlock; ++K)
            P[I + K] &= 0xFFFFFFu;
    for (; I < N; ++I)
        P[I] &= 0xFFFFFFu;
}

} // namespace

bool TRasterDevice::CopyDirect(const TDeviceState& State, const TRect& Dest,
                               const TCanvasDevice& Source, const TRect& Src, std::uint32_t Rop)
{
    if (Rop != SRCCOPY || Dest.Width() != Src.Width() || Dest.Height() != Src.Height() ||
        Dest.Width() <= 0 || Dest.Height() <= 0)
        return false;
    TPoint Offset;
    const TRasterDevice* Store = Source.PixelStore(Offset);
    if (Store == nullptr)
        return false;
    const TRect From{Src.Left + Offset.X, Src.Top + Offset.Y, Src.Right + Offset.X,
                     Src.Bottom + Offset.Y};
    // Pixels outside the source read as white: left to the general path.
    if (From.Left < 0 || From.Top < 0 || From.Right > Store->FWidth || From.Bottom > Store->FHeight)
        return false;
    TRect Box;
    if (!IntersectRect(Box, Dest, TRect{0, 0, FWidth, FHeight}))
        return true;
    const int DX = Dest.Left - From.Left;
    const int DY = Dest.Top - From.Top;
    struct TSpan {
        int Y, L, R;
    };
    std::vector<TSpan> Spans;
    ForClipped(State.Clip, Box, [&](int Y, int L, int R) { Spans.push_back(TSpan{Y, L, R}); });
    // Within one device, a span must not overwrite pixels a later span still reads: rows go
    // away from the direction of the move, and spans of a row likewise.
    if (Store == this)
        std::stable_sort(Spans.begin(), Spans.end(), [&](const TSpan& A, const TSpan& B) {
            if (A.Y != B.Y)
                return DY > 0 ? A.Y > B.Y : A.Y < B.Y;
            return DX > 0 ? A.L > B.L : A.L < B.L;
        });
    for (const TSpan& S : Spans) {
        std::uint32_t* To = ScanLine(S.Y) + S.L;
        const std::uint32_t* Read = Store->ScanLine(S.Y - DY) + (S.L - DX);
        const int N = S.R - S.L;
        if (Store == this && DY == 0) {
            // Within one row the runs may overlap; other rows and other stores do not.
            std::memmove(To, Read, static_cast<std::size_t>(N) * sizeof(std::uint32_t));
            MaskColours(To, N);
        } else {
            MaskColours(To, Read, N);
        }
    }
    return true;
}

void TRasterDevice::StretchBlt(const TDeviceState& State, const TRect& Dest,
                               const TCanvasDevice& Source, const TRect& Src, std::uint32_t Rop,
                               int StretchMode)
{
    if (CopyDirect(State, Dest, Source, Src, Rop))
        return;
    const int DW = Dest.Width();
    const int DH = Dest.Height();
    const int SW = Src.Width();
    const int SH = Src.Height();
    if (DW == 0 || DH == 0 || SW == 0 || SH == 0)
        return;
    // Opposite signs of the widths (or heights) mirror the picture.
    const TRect SrcBox = FirstPixelBox(Src);
    const TRect DestBox = FirstPixelBox(Dest);
    const bool MirrorX = (DW < 0) != (SW < 0);
    const bool MirrorY = (DH < 0) != (SH < 0);
    const int AW = SrcBox.Width();
    const int AH = SrcBox.Height();
    const int BW = DestBox.Width();
    const int BH = DestBox.Height();
    std::vector<TColor> Pixels;
    const bool UsesSource = RopUsesSource(Rop);
    if (UsesSource && !Source.ReadPixels(SrcBox, Pixels))
        Pixels.assign(static_cast<std::size_t>(AW) * AH, clWhite);
    auto At = [&](int X, int Y) { return ToNative(Pixels[static_cast<std::size_t>(Y) * AW + X]); };
    // The source pixel (or block, when shrinking) behind a destination pixel.
    auto SourceAt = [&](int DX, int DY) -> std::uint32_t {
        if (!UsesSource)
            return 0;
        int X0 = StretchBlockStart(DX, AW, BW);
        int X1 = StretchBlockStart(DX + 1, AW, BW);
        int Y0 = StretchBlockStart(DY, AH, BH);
        int Y1 = StretchBlockStart(DY + 1, AH, BH);
        X1 = std::max(X1, X0 + 1);
        Y1 = std::max(Y1, Y0 + 1);
        if (MirrorX) {
            const int T = AW - X1;
            X1 = AW - X0;
            X0 = T;
        }
        if (MirrorY) {
            const int T = AH - Y1;
            Y1 = AH - Y0;
            Y0 = T;
        }
        if ((X1 - X0 == 1 && Y1 - Y0 == 1) || StretchMode == COLORONCOLOR || StretchMode == 0)
            return At(MirrorX ? X1 - 1 : X0, MirrorY ? Y1 - 1 : Y0);
        if (StretchMode == HALFTONE) {
            unsigned long R = 0, G = 0, B = 0, N = 0;
            for (int Y = Y0; Y < Y1; ++Y)
                for (int X = X0; X < X1; ++X) {
                    const std::uint32_t C = At(X, Y);
                    R += C >> 16 & 0xFF;
                    G += C >> 8 & 0xFF;
                    B += C & 0xFF;
                    ++N;
                }
            return static_cast<std::uint32_t>((R + N / 2) / N << 16 | (G + N / 2) / N << 8 |
                                              (B + N / 2) / N);
        }
        std::uint32_t Out = StretchMode == WHITEONBLACK ? 0 : 0xFFFFFF;
        for (int Y = Y0; Y < Y1; ++Y)
            for (int X = X0; X < X1; ++X)
                Out = StretchMode == WHITEONBLACK ? Out | At(X, Y) : Out & At(X, Y);
        return Out;
    };
    TRect Box;
    if (!IntersectRect(Box, DestBox, TRect{0, 0, FWidth, FHeight}))
        return;
    const TBrushSampler Brush(State);
    const bool UsesPattern = RopUsesPattern(Rop);
    ForClipped(State.Clip, Box, [&](int Y, int L, int R) {
        std::uint32_t* Row = ScanLine(Y);
        for (int X = L; X < R; ++X) {
            std::uint32_t P = 0;
            if (UsesPattern && !Brush.Sample(X, Y, P))
                P = ToNative(State.Brush.Color);
            const std::uint32_t S = SourceAt(X - DestBox.Left, Y - DestBox.Top);
            Row[X] = ApplyRop3(Rop, P, S, Row[X]) & 0xFFFFFF;
        }
    });
}

bool TRasterDevice::ReadPixels(const TRect& R, std::vector<TColor>& Pixels) const
{
    Pixels.assign(static_cast<std::size_t>(std::max(R.Width(), 0)) * std::max(R.Height(), 0),
                  clWhite);
    for (int Y = R.Top; Y < R.Bottom; ++Y)
        for (int X = R.Left; X < R.Right; ++X)
            if (X >= 0 && Y >= 0 && X < FWidth && Y < FHeight)
                Pixels[static_cast<std::size_t>(Y - R.Top) * R.Width() + (X - R.Left)] =
                    FromNative(ScanLine(Y)[X]);
    return true;
}

void TRasterDevice::SetPixel(const TDeviceState& State, int X, int Y, TColor Color)
{
    if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
        return;
    if (State.Clip && !State.Clip->Contains(X, Y))
        return;
    ScanLine(Y)[X] = ToNative(Color) & 0xFFFFFF;
}

TColor TRasterDevice::GetPixel(int X, int Y) const
{
    if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
        return CLR_INVALID;
    return FromNative(ScanLine(Y)[X]);
}

bool TRasterDevice::DrawableArea(const TDeviceState& State, TRect& Area) const
{
    Area = TRect{0, 0, FWidth, FHeight};
    if (State.Clip && !IntersectRect(Area, Area, State.Clip->Bounds()))
        Area = TRect{};
    return true;
}

void TRasterDevice::TextOut(const TDeviceState& State, const TDeviceText& Text)
{
    const auto Font = TFontInstance::Get(State.Font);
    // The clip of the call: the device clip (none: the whole device), narrowed to the rectangle
    // with ETO_CLIPPED. Most texts draw under the device clip as it is, which is not copied.
    std::optional<TRegion> Narrowed;
    const TRegion* Clip = State.Clip;
    if (Text.Options & ETO_CLIPPED) {
        Narrowed = TRegion::Intersect(
            State.Clip ? *State.Clip : TRegion(TRect{0, 0, FWidth, FHeight}), TRegion(Text.Rect));
        Clip = &*Narrowed;
    }

    int Width = 0;
    for (int A : Text.Advances)
        Width += A;
    if (Text.Options & ETO_OPAQUE) {
        TDeviceState Opaque = State;
        Opaque.Brush = TBrushData{State.BkColor, bsSolid, nullptr};
        TRegion OpaqueClip = State.Clip ? *State.Clip : TRegion(TRect{0, 0, FWidth, FHeight});
        Opaque.Clip = &OpaqueClip;
        PatBlt(Opaque, Text.Rect, PATCOPY);
    } else if (State.BkMode == OPAQUE && Width > 0) {
        // The character cells, turned with the base line.
        const TTextMetric& M = Font->Metrics();
        const TPoint A = Font->Turn(0, -M.tmAscent);
        const TPoint B = Font->Turn(Width, -M.tmAscent);
        const TPoint C = Font->Turn(Width, M.tmDescent);
        const TPoint D = Font->Turn(0, M.tmDescent);
        const TPoint O = Text.Origin;
        const std::vector<TPoint> Cell = {{O.X + A.X, O.Y + A.Y},
                                          {O.X + B.X, O.Y + B.Y},
                                          {O.X + C.X, O.Y + C.Y},
                                          {O.X + D.X, O.Y + D.Y}};
        TMask Back(PointsExtent(Cell, 1), FWidth, FHeight);
        ScanPolygons({Cell}, false, [&](int Y, int L, int R) { Back.Span(Y, L, R); });
        const std::uint32_t Bk = ToNative(State.BkColor);
        PaintMask(*this, Back, Clip, R2_COPYPEN, [&](int, int, std::uint32_t& P) {
            P = Bk;
            return true;
        });
    }
    if (Text.Text.empty())
        return;
    // Only the part the clip lets through is composed: a line of megabytes costs what shows.
    TRect Shown{0, 0, FWidth, FHeight};
    if (Clip)
        IntersectRect(Shown, Shown, Clip->Bounds());
    OffsetRect(Shown, -Text.Origin.X, -Text.Origin.Y);
    const TCoverageMask Coverage =
        Text.Advances.empty()
            ? Font->Render(Text.Text, Text.CharExtra, nullptr, Text.Coding, &Shown, &Text.Context)
            : Font->Render(Text.Text, 0, &Text.Advances, Text.Coding, &Shown, &Text.Context);
    const TRect Box{Text.Origin.X + Coverage.Left, Text.Origin.Y + Coverage.Top,
                    Text.Origin.X + Coverage.Left + Coverage.Width,
                    Text.Origin.Y + Coverage.Top + Coverage.Height};
    TRect Visible;
    if (!IntersectRect(Visible, Box, TRect{0, 0, FWidth, FHeight}))
        return;
    const std::uint32_t Ink = ToNative(State.TextColor);
    ForClipped(Clip, Visible, [&](int Y, int L, int R) {
        const std::uint8_t* Cover =
            Coverage.Alpha.data() + static_cast<std::size_t>(Y - Box.Top) * Coverage.Width;
        BlendCoverageRow(ScanLine(Y) + L, Cover + (L - Box.Left), R - L, Ink);
        // Colour glyphs over the background and the ink, as their pixels say.
        if (!Coverage.Colour.empty())
            OverColourRow(ScanLine(Y) + L,
                          Coverage.Colour.data() +
                              static_cast<std::size_t>(Y - Box.Top) * Coverage.Width +
                              (L - Box.Left),
                          R - L, 0x00FFFFFF);
    });
}
