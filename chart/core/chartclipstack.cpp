/*
 * Keeps nested clips per canvas: each Push saves the clip in force and narrows it by intersection,
 * and each Release restores the saved one. ClipCanvas and UnClipCanvas keep one stack per canvas
 * in a shared map, turn a logical rectangle into device coordinates and limit it to the device
 * area. The region builders cut each shape to the limit first, so their cost follows the visible
 * part.
 */
#include "chart/core/chartclipstack.h"

#include "platform/gfx/shapes.h"

#include <algorithm>
#include <cmath>
#include <map>

void TChartClipStack::Push(TCanvas* Canvas, const TRegion& Region)
{
    TRegion Current;
    // A result of 1 means the canvas has a clip; otherwise nullopt is saved, so the matching
    // Release removes clipping instead of restoring a region.
    if (Canvas->GetClipRgn(Current) == 1) {
        FSaved.emplace_back(Current);
        const TRegion Narrowed = TRegion::Intersect(Current, Region);
        Canvas->SelectClipRgn(&Narrowed);
    } else {
        FSaved.emplace_back(std::nullopt);
        Canvas->SelectClipRgn(&Region);
    }
}

void TChartClipStack::Release(TCanvas* Canvas)
{
    if (FSaved.empty()) {
        Canvas->SelectClipRgn(nullptr);
        return;
    }
    std::optional<TRegion> Saved = std::move(FSaved.back());
    FSaved.pop_back();
    Canvas->SelectClipRgn(Saved ? &*Saved : nullptr);
}

namespace {

// The stacks of the canvases clipped now; a stack goes when its last clip is released.
std::map<TCanvas*, TChartClipStack>& CanvasStacks()
{
    static std::map<TCanvas*, TChartClipStack> Stacks;
    return Stacks;
}

TRect DeviceLimitOf(const TCanvas* Canvas)
{
    // Without a device the limit is a 2 by 2 square around the origin, so the clip keeps almost
    // nothing.
    if (Canvas->Device() == nullptr)
        return Rect(-1, -1, 1, 1);
    return Rect(-1, -1, Canvas->Device()->Width() + 1, Canvas->Device()->Height() + 1);
}

} // namespace

void ClipCanvas(TCanvas* Canvas, const TRect& R)
{
    // Both corners are mapped and then ordered with min and max, because the mapping may flip an
    // axis.
    const TPoint A = Canvas->LPtoDP(TPoint{R.Left, R.Top});
    const TPoint B = Canvas->LPtoDP(TPoint{R.Right, R.Bottom});
    CanvasStacks()[Canvas].Push(Canvas, ChartClipRect(Rect(std::min(A.X, B.X), std::min(A.Y, B.Y),
                                                           std::max(A.X, B.X), std::max(A.Y, B.Y)),
                                                      DeviceLimitOf(Canvas)));
}

void UnClipCanvas(TCanvas* Canvas)
{
    auto Found = CanvasStacks().find(Canvas);
    if (Found == CanvasStacks().end()) {
        Canvas->SelectClipRgn(nullptr);
        return;
    }
    Found->second.Release(Canvas);
    // An emptied stack is dropped, so the map holds only the canvases clipped now.
    if (Found->second.Depth() == 0)
        CanvasStacks().erase(Found);
}

namespace {

TRegion ClipBoxRegion(const TBoxShape& Shape, const TRect& Limit)
{
    TRect Area;
    if (!IntersectRect(Area, Shape.Box, Limit))
        return TRegion();
    // The region is built from the shape's own Inside test, only over the part of its box inside
    // Limit.
    return TRegion::FromPredicate(Area, [&](int X, int Y) { return Shape.Inside(X, Y); });
}

} // namespace

TRegion ChartClipRect(const TRect& R, const TRect& Limit)
{
    TRect Area;
    if (!IntersectRect(Area, R, Limit))
        return TRegion();
    return TRegion(Area);
}

TRegion ChartClipEllipse(const TRect& Box, const TRect& Limit)
{
    return ClipBoxRegion(TBoxShape{TBoxShape::skEllipse, Box, 0, 0}, Limit);
}

TRegion ChartClipRoundRect(const TRect& Box, int CornerW, int CornerH, const TRect& Limit)
{
    return ClipBoxRegion(TBoxShape{TBoxShape::skRoundRect, Box, CornerW, CornerH}, Limit);
}

TRegion ChartClipPolygon(const std::vector<TPoint>& Points, const TRect& Limit)
{
    // The polygon cut to the limit edge by edge first, so that only rows of the limit are
    // scanned; the cuts lie on the limit, outside what the device shows.
    struct TP {
        double X, Y;
    };
    std::vector<TP> Poly;
    for (const TPoint& P : Points)
        Poly.push_back({static_cast<double>(P.X), static_cast<double>(P.Y)});
    // Each Cut is one pass of Sutherland–Hodgman clipping against one limit edge: edge A to B
    // keeps A when A is inside, and adds the crossing point when A and B lie on different sides.
    auto Cut = [&](auto Inside, auto Cross) {
        std::vector<TP> Out;
        for (std::size_t I = 0; I < Poly.size(); ++I) {
            const TP& A = Poly[I];
            const TP& B = Poly[(I + 1) % Poly.size()];
            if (Inside(A))
                Out.push_back(A);
            if (Inside(A) != Inside(B))
                Out.push_back(Cross(A, B));
        }
        Poly = std::move(Out);
    };
    auto AtX = [](double X) {
        return [X](const TP& A, const TP& B) {
            // Called only for an edge crossing X, so B.X differs from A.X; for example A=(0,0),
            // B=(10,20), X=5 gives (5,10).
            return TP{X, A.Y + (B.Y - A.Y) * (X - A.X) / (B.X - A.X)};
        };
    };
    auto AtY = [](double Y) {
        return [Y](const TP& A, const TP& B) {
            return TP{A.X + (B.X - A.X) * (Y - A.Y) / (B.Y - A.Y), Y};
        };
    };
    const double L = Limit.Left, T = Limit.Top, R = Limit.Right, B = Limit.Bottom;
    Cut([L](const TP& P) { return P.X >= L; }, AtX(L));
    Cut([R](const TP& P) { return P.X <= R; }, AtX(R));
    Cut([T](const TP& P) { return P.Y >= T; }, AtY(T));
    Cut([B](const TP& P) { return P.Y <= B; }, AtY(B));
    // Fewer than three points left means nothing of the polygon lies inside the limit, so the
    // region is empty.
    if (Poly.size() < 3)
        return TRegion();
    std::vector<TPoint> Cutted;
    for (const TP& P : Poly)
        Cutted.push_back(
            TPoint{static_cast<int>(std::lround(P.X)), static_cast<int>(std::lround(P.Y))});
    // The last intersection with the limit removes anything that rounding to whole pixels pushed
    // past it.
    return TRegion::Intersect(TRegion::Polygon(Cutted, false), TRegion(Limit));
}
