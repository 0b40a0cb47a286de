// platform/stdctrls/gridspans.h: the visible cells of a grid axis as pixel spans, and whether
// a cell's rectangle meets the area being painted; shared by the grids' painting.
#pragma once

#include "platform/rtl/geometry.h"
#include "platform/stdctrls/grids.h"

#include <vector>

// One visible cell of an axis: its index and pixel span (line not included).
struct TGridSpan {
    int Index;
    int Start;
    int End;
};

// The fixed cells, then the scrolled ones from FirstGridCell until the client area ends.
template <typename ExtentFn>
std::vector<TGridSpan> VisibleGridSpans(const TGridAxisDrawInfo& A, ExtentFn Extent)
{
    std::vector<TGridSpan> Spans;
    int Pos = 0;
    for (int I = 0; I < A.FixedCellCount; ++I) {
        Spans.push_back(TGridSpan{I, Pos, Pos + Extent(I)});
        Pos += Extent(I) + A.EffectiveLineWidth;
    }
    for (int I = A.FirstGridCell; I < A.GridCellCount && Pos < A.GridExtent; ++I) {
        Spans.push_back(TGridSpan{I, Pos, Pos + Extent(I)});
        Pos += Extent(I) + A.EffectiveLineWidth;
    }
    return Spans;
}

// True when A and B share at least one pixel.
inline bool RectsMeet(const TRect& A, const TRect& B)
{
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}
