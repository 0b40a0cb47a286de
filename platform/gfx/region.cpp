/*
 * Keeps a pixel set as bands ordered top down. Each band covers rows [Top, Bottom) and holds
 * sorted, separate spans [Left, Right). Builders append rows or bands in order, and Finish drops
 * empty bands and merges touching bands whose spans are equal. Intersect, Union and Diff take a
 * fast path when both regions are single rectangles. Otherwise, like Xor, they use Combine, which
 * cuts both regions at every band edge and combines spans piece by piece. The HRGN functions at
 * the end wrap heap-allocated TRegion objects and report the resulting region kind.
 */
#include "platform/gfx/region.h"

#include "platform/gfx/shapes.h"

#include <algorithm>

namespace {

enum TOp { opAnd, opOr, opXor, opDiff };

bool Apply(TOp Op, bool A, bool B)
{
    switch (Op) {
    case opAnd:
        return A && B;
    case opOr:
        return A || B;
    case opXor:
        return A != B;
    case opDiff:
        return A && !B;
    }
    // Reached only for a value outside TOp.
    return false;
}

bool InSpans(const std::vector<TRegion::TSpan>& Spans, int X)
{
    for (const auto& S : Spans)
        if (X >= S.Left && X < S.Right)
            return true;
    return false;
}

// Cuts the row at every span edge of both inputs and keeps each piece where Op holds. For example,
// A {0,4}, B {2,6} with opXor gives pieces [0,2) true, [2,4) false, [4,6) true, so the output is
// {0,2},{4,6}.
std::vector<TRegion::TSpan> CombineSpans(const std::vector<TRegion::TSpan>& A,
                                         const std::vector<TRegion::TSpan>& B, TOp Op)
{
    std::vector<int> Xs;
    for (const auto& S : A) {
        Xs.push_back(S.Left);
        Xs.push_back(S.Right);
    }
    for (const auto& S : B) {
        Xs.push_back(S.Left);
        Xs.push_back(S.Right);
    }
    std::sort(Xs.begin(), Xs.end());
    Xs.erase(std::unique(Xs.begin(), Xs.end()), Xs.end());
    std::vector<TRegion::TSpan> Out;
    // No edge lies inside a piece, so testing its left X decides the whole piece.
    for (std::size_t I = 0; I + 1 < Xs.size(); ++I) {
        if (!Apply(Op, InSpans(A, Xs[I]), InSpans(B, Xs[I])))
            continue;
        // A kept piece that touches the previous one extends it, so the output never holds two
        // touching spans.
        if (!Out.empty() && Out.back().Right == Xs[I])
            Out.back().Right = Xs[I + 1];
        else
            Out.push_back(TRegion::TSpan{Xs[I], Xs[I + 1]});
    }
    return Out;
}

// Bands never overlap, so the first match is the only one. A null result means the row lies
// outside every band.
const std::vector<TRegion::TSpan>* SpansAt(const std::vector<TRegion::TBand>& Bands, int Y)
{
    for (const auto& Band : Bands)
        if (Y >= Band.Top && Y < Band.Bottom)
            return &Band.Spans;
    return nullptr;
}

TRegion Combine(const TRegion& A, const TRegion& B, TOp Op)
{
    std::vector<int> Ys;
    for (const auto* R : {&A, &B})
        for (const auto& Band : R->Bands()) {
            Ys.push_back(Band.Top);
            Ys.push_back(Band.Bottom);
        }
    std::sort(Ys.begin(), Ys.end());
    Ys.erase(std::unique(Ys.begin(), Ys.end()), Ys.end());
    // Rows outside a region's bands combine as an empty span list.
    static const std::vector<TRegion::TSpan> None;
    TRegion Out;
    // Every band edge of both regions is in Ys, so each interval lies wholly inside at most one
    // band of each region, and its top row stands for all its rows.
    for (std::size_t I = 0; I + 1 < Ys.size(); ++I) {
        const auto* SA = SpansAt(A.Bands(), Ys[I]);
        const auto* SB = SpansAt(B.Bands(), Ys[I]);
        Out.AddBand(Ys[I], Ys[I + 1], CombineSpans(SA ? *SA : None, SB ? *SB : None, Op));
    }
    // Neighbouring intervals often produce equal spans; Finish joins them back into one band.
    Out.Finish();
    return Out;
}

} // namespace

// An empty rectangle leaves the region with no bands.
TRegion::TRegion(const TRect& R)
{
    if (!IsRectEmpty(R))
        FBands.push_back(TBand{R.Top, R.Bottom, {TSpan{R.Left, R.Right}}});
}

void TRegion::Assign(const TRect& R)
{
    if (IsRectEmpty(R)) {
        FBands.clear();
        return;
    }
    // Reuses the first band's storage instead of building a new vector.
    FBands.resize(1);
    TBand& Band = FBands.front();
    Band.Top = R.Top;
    Band.Bottom = R.Bottom;
    Band.Spans.assign(1, TSpan{R.Left, R.Right});
}

// Tests every pixel of Box, so the cost grows with its area. Rows go top down and runs go left to
// right, which is the order AddRowSpan needs.
TRegion TRegion::FromPredicate(const TRect& Box, const std::function<bool(int, int)>& Inside)
{
    TRegion Out;
    for (int Y = Box.Top; Y < Box.Bottom; ++Y) {
        int X = Box.Left;
        while (X < Box.Right) {
            if (!Inside(X, Y)) {
                ++X;
                continue;
            }
            const int Start = X;
            while (X < Box.Right && Inside(X, Y))
                ++X;
            // Each maximal run of inside pixels becomes one span. Finish then merges identical
            // rows into taller bands.
            Out.AddRowSpan(Y, Start, X);
        }
    }
    Out.Finish();
    return Out;
}

TRegion TRegion::Ellipse(const TRect& Box)
{
    // Only pixels inside Box are tested, so the region never reaches past it.
    const TBoxShape Shape{TBoxShape::skEllipse, Box, 0, 0};
    return FromPredicate(Box, [&](int X, int Y) { return Shape.Inside(X, Y); });
}

TRegion TRegion::RoundRect(const TRect& Box, int CornerW, int CornerH)
{
    const TBoxShape Shape{TBoxShape::skRoundRect, Box, CornerW, CornerH};
    return FromPredicate(Box, [&](int X, int Y) { return Shape.Inside(X, Y); });
}

TRegion TRegion::Polygon(const std::vector<TPoint>& Points, bool Winding)
{
    return PolyPolygon({Points}, Winding);
}

TRegion TRegion::PolyPolygon(const std::vector<std::vector<TPoint>>& Polygons, bool Winding)
{
    TRegion Out;
    ScanPolygons(Polygons, Winding,
                 [&](int Y, int Left, int Right) { Out.AddRowSpan(Y, Left, Right); });
    Out.Finish();
    return Out;
}

// Extends only the last band, and only when it is the one-row band for Y. A row that comes back
// after another row has started gets a new band. A span that overlaps or touches the last one
// merges into it: {0,5} then {5,8} gives {0,8}.
void TRegion::AddRowSpan(int Y, int Left, int Right)
{
    if (Right <= Left)
        return;
    if (!FBands.empty() && FBands.back().Top == Y && FBands.back().Bottom == Y + 1) {
        auto& Spans = FBands.back().Spans;
        if (!Spans.empty() && Spans.back().Right >= Left) {
            Spans.back().Right = std::max(Spans.back().Right, Right);
            return;
        }
        Spans.push_back(TSpan{Left, Right});
        return;
    }
    FBands.push_back(TBand{Y, Y + 1, {TSpan{Left, Right}}});
}

// Zero-height or spanless bands are dropped, so callers may pass them without checks.
void TRegion::AddBand(int Top, int Bottom, std::vector<TSpan> Spans)
{
    if (Bottom > Top && !Spans.empty())
        FBands.push_back(TBand{Top, Bottom, std::move(Spans)});
}

// Must follow any building with AddRowSpan or AddBand. It drops empty bands and joins a band to
// the previous one when they touch and have equal spans.
void TRegion::Finish()
{
    std::vector<TBand> Merged;
    for (auto& Band : FBands) {
        if (Band.Spans.empty())
            continue;
        if (!Merged.empty() && Merged.back().Bottom == Band.Top &&
            Merged.back().Spans == Band.Spans)
            Merged.back().Bottom = Band.Bottom;
        else
            Merged.push_back(std::move(Band));
    }
    FBands = std::move(Merged);
}

bool TRegion::Contains(int X, int Y) const
{
    const auto* Spans = SpansAt(FBands, Y);
    return Spans && InSpans(*Spans, X);
}

// An empty rectangle counts as contained. Row tracks coverage down the bands: a gap or a band
// without one span spanning the full width fails. Spans in a band never touch, so one span must
// cover alone. With bands [0,5){0,10} and [5,8){0,4}, R (2,3)-(6,7) passes the first band, then
// fails at row 5.
bool TRegion::ContainsRect(const TRect& R) const
{
    if (R.Left >= R.Right || R.Top >= R.Bottom)
        return true;
    int Row = R.Top; // the first row not yet found covered
    for (const auto& Band : FBands) {
        if (Band.Bottom <= Row)
            continue;
        if (Band.Top > Row)
            return false;
        bool Covered = false;
        for (const TSpan& Span : Band.Spans)
            if (Span.Left <= R.Left && Span.Right >= R.Right) {
                Covered = true;
                break;
            }
        if (!Covered)
            return false;
        Row = Band.Bottom;
        if (Row >= R.Bottom)
            return true;
    }
    return false;
}

// The top comes from the first band and the bottom from the last, since bands are ordered. Left
// and right come from each band's first and last span, since spans are sorted.
TRect TRegion::Bounds() const
{
    if (FBands.empty())
        return TRect{};
    TRect R{FBands.front().Spans.front().Left, FBands.front().Top,
            FBands.front().Spans.back().Right, FBands.back().Bottom};
    for (const auto& Band : FBands) {
        R.Left = std::min(R.Left, Band.Spans.front().Left);
        R.Right = std::max(R.Right, Band.Spans.back().Right);
    }
    return R;
}

// An empty region also counts as a rectangle, which the fast paths below rely on.
bool TRegion::IsRectangle() const
{
    return FBands.size() <= 1 && (FBands.empty() || FBands.front().Spans.size() == 1);
}

void TRegion::Offset(int DX, int DY)
{
    for (auto& Band : FBands) {
        Band.Top += DY;
        Band.Bottom += DY;
        for (auto& S : Band.Spans) {
            S.Left += DX;
            S.Right += DX;
        }
    }
}

std::vector<TRect> TRegion::Rects() const
{
    std::vector<TRect> Out;
    for (const auto& Band : FBands)
        for (const auto& S : Band.Spans)
            Out.push_back(TRect{S.Left, Band.Top, S.Right, Band.Bottom});
    return Out;
}

// Windows clip, scroll and invalidate mostly with plain rectangles: those take no band walk.
TRegion TRegion::Intersect(const TRegion& A, const TRegion& B)
{
    // A rectangle pair is intersected directly. When they do not overlap, the result is an empty
    // rectangle, which the constructor turns into an empty region.
    if (A.Empty() || B.Empty())
        return TRegion();
    if (A.IsRectangle() && B.IsRectangle()) {
        TRect R;
        IntersectRect(R, A.Bounds(), B.Bounds());
        return TRegion(R);
    }
    return Combine(A, B, opAnd);
}

TRegion TRegion::Union(const TRegion& A, const TRegion& B)
{
    // One empty side: a rectangle is returned as is, anything else is rebuilt by the band walk.
    if (A.Empty())
        return B.IsRectangle() ? B : Combine(A, B, opOr);
    if (B.Empty())
        return A.IsRectangle() ? A : Combine(A, B, opOr);
    if (A.IsRectangle() && B.IsRectangle()) {
        // Two rectangles that make one: a strip added beside or under a waiting one.
        const TRect RA = A.Bounds(), RB = B.Bounds();
        // Equal left and right edges and touching or overlapping rows make one rectangle:
        // (0,0)-(10,5) with (0,5)-(10,8) gives (0,0)-(10,8). Rows is the same test across, and
        // Inside covers one rectangle holding the other.
        const bool Columns = RA.Left == RB.Left && RA.Right == RB.Right && RA.Top <= RB.Bottom &&
                             RB.Top <= RA.Bottom;
        const bool Rows = RA.Top == RB.Top && RA.Bottom == RB.Bottom && RA.Left <= RB.Right &&
                          RB.Left <= RA.Right;
        const bool Inside = (RA.Left <= RB.Left && RA.Top <= RB.Top && RA.Right >= RB.Right &&
                             RA.Bottom >= RB.Bottom) ||
                            (RB.Left <= RA.Left && RB.Top <= RA.Top && RB.Right >= RA.Right &&
                             RB.Bottom >= RA.Bottom);
        if (Columns || Rows || Inside) {
            TRect R;
            UnionRect(R, RA, RB);
            return TRegion(R);
        }
    }
    return Combine(A, B, opOr);
}

TRegion TRegion::Xor(const TRegion& A, const TRegion& B)
{
    return Combine(A, B, opXor);
}

TRegion TRegion::Diff(const TRegion& A, const TRegion& B)
{
    if (A.Empty())
        return TRegion();
    // A rectangle minus a rectangle is at most three bands: above, beside and below the overlap. A
    // (0,0)-(10,10) minus B (3,4)-(6,20) gives [0,4){0,10} and [4,10){0,3},{6,10}. The zero-height
    // band below is dropped by AddBand.
    if (A.IsRectangle() && (B.Empty() || B.IsRectangle())) {
        const TRect RA = A.Bounds();
        TRect Overlap;
        if (B.Empty() || !IntersectRect(Overlap, RA, B.Bounds()))
            return A;
        // What of A lies above, beside and below the part B takes.
        TRegion Out;
        Out.AddBand(RA.Top, Overlap.Top, {TSpan{RA.Left, RA.Right}});
        std::vector<TSpan> Beside;
        if (Overlap.Left > RA.Left)
            Beside.push_back(TSpan{RA.Left, Overlap.Left});
        if (Overlap.Right < RA.Right)
            Beside.push_back(TSpan{Overlap.Right, RA.Right});
        Out.AddBand(Overlap.Top, Overlap.Bottom, std::move(Beside));
        Out.AddBand(Overlap.Bottom, RA.Bottom, {TSpan{RA.Left, RA.Right}});
        Out.Finish();
        return Out;
    }
    return Combine(A, B, opDiff);
}

// Compares bands field by field. Two regions with the same pixels compare equal only when both
// hold the merged form Finish leaves.
bool operator==(const TRegion& A, const TRegion& B)
{
    if (A.FBands.size() != B.FBands.size())
        return false;
    for (std::size_t I = 0; I < A.FBands.size(); ++I)
        if (A.FBands[I].Top != B.FBands[I].Top || A.FBands[I].Bottom != B.FBands[I].Bottom ||
            A.FBands[I].Spans != B.FBands[I].Spans)
            return false;
    return true;
}

int RegionKind(const TRegion& Region)
{
    if (Region.Empty())
        return NULLREGION;
    return Region.IsRectangle() ? SIMPLEREGION : COMPLEXREGION;
}

// Reversed corners are swapped first, so (10,10,0,0) gives the same region as (0,0,10,10). The
// caller owns the new region and frees it with DeleteObject.
HRGN CreateRectRgn(int Left, int Top, int Right, int Bottom)
{
    return new TRegion(TRect{std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right),
                             std::max(Top, Bottom)});
}

HRGN CreateRectRgnIndirect(const TRect& R)
{
    return CreateRectRgn(R.Left, R.Top, R.Right, R.Bottom);
}

HRGN CreateEllipticRgn(int Left, int Top, int Right, int Bottom)
{
    return new TRegion(TRegion::Ellipse(TRect{std::min(Left, Right), std::min(Top, Bottom),
                                              std::max(Left, Right), std::max(Top, Bottom)}));
}

HRGN CreateRoundRectRgn(int Left, int Top, int Right, int Bottom, int CornerW, int CornerH)
{
    return new TRegion(TRegion::RoundRect(TRect{std::min(Left, Right), std::min(Top, Bottom),
                                                std::max(Left, Right), std::max(Top, Bottom)},
                                          CornerW, CornerH));
}

// A null or non-positive point list is passed on as one empty polygon. Any mode other than WINDING
// fills by alternation.
HRGN CreatePolygonRgn(const TPoint* Points, int Count, int FillMode)
{
    std::vector<TPoint> Poly;
    if (Points && Count > 0)
        Poly.assign(Points, Points + Count);
    return new TRegion(TRegion::Polygon(Poly, FillMode == WINDING));
}

bool DeleteObject(HRGN Region)
{
    if (!Region)
        return false;
    delete Region;
    return true;
}

// Src2 may be null only for RGN_COPY. Each result is computed fully before it is assigned, so Dest
// may be the same region as Src1 or Src2.
int CombineRgn(HRGN Dest, HRGN Src1, HRGN Src2, int Mode)
{
    if (!Dest || !Src1 || (Mode != RGN_COPY && !Src2))
        return RGN_ERROR;
    switch (Mode) {
    case RGN_AND:
        *Dest = TRegion::Intersect(*Src1, *Src2);
        break;
    case RGN_OR:
        *Dest = TRegion::Union(*Src1, *Src2);
        break;
    case RGN_XOR:
        *Dest = TRegion::Xor(*Src1, *Src2);
        break;
    case RGN_DIFF:
        *Dest = TRegion::Diff(*Src1, *Src2);
        break;
    case RGN_COPY:
        if (Dest != Src1)
            *Dest = *Src1;
        break;
    // An unknown mode returns RGN_ERROR and leaves Dest unchanged.
    default:
        return RGN_ERROR;
    }
    return RegionKind(*Dest);
}

bool PtInRegion(HRGN Region, int X, int Y)
{
    return Region && Region->Contains(X, Y);
}

int GetRgnBox(HRGN Region, TRect& Box)
{
    if (!Region)
        return RGN_ERROR;
    Box = Region->Bounds();
    return RegionKind(*Region);
}

int OffsetRgn(HRGN Region, int DX, int DY)
{
    if (!Region)
        return RGN_ERROR;
    Region->Offset(DX, DY);
    return RegionKind(*Region);
}

bool EqualRgn(HRGN A, HRGN B)
{
    return A && B && *A == *B;
}

// True for any overlap, not full containment. A reversed R is empty here, so it never overlaps.
bool RectInRegion(HRGN Region, const TRect& R)
{
    return Region && !TRegion::Intersect(*Region, TRegion(R)).Empty();
}
