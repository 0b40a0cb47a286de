#include "chart/core/chartclipstack.h"

#include "platform/gfx/shapes.h"

#include <algorithm>

void TChartClipStack::Push(TCanvas* Canvas, const TRegion& Region)
{
    TRegion Current;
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

TRegion BoxRegion(const TBoxShape& Shape, const TRect& Limit)
{
    TRect Area;
    if (!IntersectRect(Area, Shape.Box, Limit))
        return TRegion();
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
    return BoxRegion(TBoxShape{TBoxShape::skEllipse, Box, 0, 0}, Limit);
}

TRegion ChartClipRoundRect(const TRect& Box, int CornerW, int CornerH, const TRect& Limit)
{
    return BoxRegion(TBoxShape{TBoxShape::skRoundRect, Box, CornerW, CornerH}, Limit);
}

TRegion ChartClipPolygon(const std::vector<TPoint>& Points, const TRect& Limit)
{
    return TRegion::Intersect(TRegion::Polygon(Points, false), TRegion(Limit));
}
