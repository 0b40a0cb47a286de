// chart/core/chartclipstack.h: TChartClipStack, the clipping of one chart canvas. Clips nest:
// each one narrows the clip in force, and its release brings back the clip that was in force
// before it, down to what the canvas had before the first.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/gfx/region.h"

#include <optional>
#include <vector>

class TChartClipStack {
public:
    // Narrows Canvas' clip to Region (device coordinates).
    void Push(TCanvas* Canvas, const TRegion& Region);
    // Restores the clip from before the last Push; without one, removes clipping.
    void Release(TCanvas* Canvas);
    int Depth() const { return static_cast<int>(FSaved.size()); }
    // Forgets the saved clips (a canvas attached anew).
    void Clear() { FSaved.clear(); }

private:
    std::vector<std::optional<TRegion>> FSaved;
};

// Clipping a class-library canvas (the panel's own, the printer's) to a logical rectangle, and
// releasing it: nested calls on one canvas restore each other as the canvas surface's do.
void ClipCanvas(TCanvas* Canvas, const TRect& R);
void UnClipCanvas(TCanvas* Canvas);

// The regions a chart clips to, limited to Limit (the device's area, one pixel larger all
// round), so that a shape of any size costs what its visible part costs.
TRegion ChartClipRect(const TRect& R, const TRect& Limit);
TRegion ChartClipEllipse(const TRect& Box, const TRect& Limit);
TRegion ChartClipRoundRect(const TRect& Box, int CornerW, int CornerH, const TRect& Limit);
TRegion ChartClipPolygon(const std::vector<TPoint>& Points, const TRect& Limit);
