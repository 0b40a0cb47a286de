// chart/core/histogramgeometry.h: the arithmetic of a histogram's steps: how wide each step is,
// where it starts and ends, and where the separator between two steps stops (no canvas).
#pragma once

// Half a step: the axis' pixels shared among Points (MaxPointsPerPage when paging), halved; 0
// when there is nothing to share them among.
int HistogramHalfStep(int AxisSizePixels, int MaxPointsPerPage, int PointCount);

// What the histogram widens each horizontal margin by: the half step, or the point count itself
// when it is 0 or less.
int HistogramMargin(int AxisSizePixels, int MaxPointsPerPage, int PointCount);

// The pixels kept below the lowest value on an automatic vertical axis (above it when the axis is
// inverted), so that the lowest step, which stands on the axis' end, keeps a height of its own:
// a twentieth of the axis, and at least two rows of the step beyond the outline's pen.
int HistogramFloor(int AxisSizePixels, int PenWidth);

struct THistogramStep {
    int Left = 0;
    int Right = 0;     // one past the step, as the 2-D fill takes it
    int LastRight = 0; // where the next step starts
};

// The step of a point at X with half step W: the first visible one starts W - 1 to its left,
// every other where the step before it ended.
THistogramStep HistogramStep(int X, int W, bool FirstVisible, int LastRight);

// Where the separator from the bottom stops between a step at Top and the one before at
// PreviousTop: at the lower of the two, the upper on an inverted axis; one pixel short when the
// outline pen is hidden.
int HistogramSeparatorEnd(int Top, int PreviousTop, bool Inverted, bool PenVisible);
