/*
 * Computes a title's or foot's box, the starting point of each line in it, and the chart rectangle
 * left over, all from TTitleMeasures without a canvas. TitleBox comes first, and the other two
 * take its result.
 */
#include "chart/core/titlelayout.h"

#include <algorithm>

TRect TitleBox(const TTitleMeasures& M, const TRect& Chart)
{
    const int F = M.FrameSize;
    const int Height = M.Lines * M.LineHeight;
    // A docked box starts from the whole chart, and a title on top first moves down by F. A fixed
    // box starts from Custom, whose bottom is recomputed.
    TRect R = M.CustomPosition ? M.Custom : Chart;
    if (!M.CustomPosition && M.OnTop)
        R.Top += F;
    // A fixed box holds its frame too: the lines start F below its top.
    if (M.CustomPosition)
        R.Bottom = R.Top + Height + 2 * F;
    else if (M.OnTop)
        R.Bottom = R.Top + Height;
    else
        R.Top = R.Bottom - Height;
    // The docked box grows by F on every side so the frame surrounds the lines. Example: chart top
    // 10, F 2, two lines of 14 on top: top 12, bottom 40, then 10 to 42.
    if (!M.CustomPosition)
        InflateRect(R, F, F);
    if (!M.AdjustFrame)
        return R;
    // Width is one "W" width, plus one frame width, plus the widest line, plus the corner room at
    // each end.
    const int Width = M.CharWidth + F + M.WidestLine + 2 * M.CornerRoom;
    if (M.CustomPosition)
        R.Right = R.Left + Width;
    switch (M.Alignment) {
    case taLeftJustify:
        R.Right = R.Left + Width;
        break;
    case taRightJustify:
        R.Left = R.Right - Width;
        break;
    case taCenter: {
        // Halving rounds down, so an odd Width loses a pixel. Example: Width 51 gives Centre−25 to
        // Centre+25, which is 50 wide.
        const int Centre = (R.Left + R.Right) / 2;
        R.Left = Centre - Width / 2;
        R.Right = Centre + Width / 2;
        break;
    }
    }
    return R;
}

TPoint TitleLinePosition(const TTitleMeasures& M, const TRect& Box, int Index, int LineWidth)
{
    const int H = M.LineHeight;
    const int Y = M.OnTop || M.CustomPosition ? Box.Top + Index * H + M.FrameSize
                                              : Box.Bottom - H - (Index * H + M.FrameSize);
    // Half a "W" from the side, but never on the frame or a rounded corner.
    const int Side = std::max(M.CharWidth / 2, M.FrameSize) + M.CornerRoom;
    int X = 0;
    switch (M.Alignment) {
    case taLeftJustify:
        X = Box.Left + Side;
        break;
    case taRightJustify:
        X = Box.Right - LineWidth - Side;
        break;
    case taCenter:
        X = (Box.Left + Box.Right) / 2 - LineWidth / 2;
        break;
    }
    return TPoint{X, Y};
}

TRect ChartRectAfterTitle(const TTitleMeasures& M, const TRect& Box, const TRect& Chart)
{
    if (M.CustomPosition)
        return Chart;
    // Example: frame 2 and shadow 3 on an opaque box give a gap of 10; a transparent box gets 7.
    int Gap = 5 + M.FrameSize;
    if (!M.Transparent)
        Gap += M.ShadowSize;
    TRect R = Chart;
    if (M.OnTop)
        R.Top = Box.Bottom + Gap;
    else
        R.Bottom = Box.Bottom - Gap - M.Lines * M.LineHeight;
    return R;
}
