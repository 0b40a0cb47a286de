/*
 * Works out a legend's geometry in plain integers, with no shared state: item heights and offsets,
 * how many rows fit beside the chart or columns and rows above or below it, gaps between items,
 * the item under a point and the chart rectangle left over.
 */
#include "chart/core/legendlayout.h"

#include <algorithm>
#include <cmath>

namespace {

// The product is taken in long long so that large values do not overflow int; the result is
// truncated, so 3 percent of 250 gives 7.
int PercentOf(int Percent, int Value)
{
    return static_cast<int>(static_cast<long long>(Percent) * Value / 100);
}

// The row of Y in rows of Height from Top, -1 for none.
int RowAt(int Top, int Height, int Rows, int Y)
{
    // Each row spans From to From + Height inclusive, one pixel below its top, so neighbouring
    // rows share a pixel and the earlier row takes it: with Top 0 and Height 10, row 0 is 1..11,
    // row 1 is 11..21, and Y 0 lies in none.
    for (int R = 0; R < Rows; ++R) {
        const int From = Top + R * Height + 1;
        if (Y >= From && Y <= From + Height)
            return R;
    }
    return -1;
}

} // namespace

int LegendClearPixels(double ShownScale)
{
    // A zero or negative scale counts as full size, which also keeps the division below from
    // running by zero; 0.5 gives 3 and 0.4 gives ceil(3.75) = 4.
    if (ShownScale >= 1.0 || ShownScale <= 0.0)
        return 1;
    return static_cast<int>(std::ceil(1.5 / ShownScale));
}

int LegendRowGap(bool DividingLines)
{
    return DividingLines ? 3 : 1;
}

int LegendItemHeight(int TextHeight, bool CheckBoxes, int VertSpacing, bool DividingLines)
{
    // With TextHeight 13 and no dividing lines this is 14, raised to 17 by check boxes before
    // VertSpacing is added.
    int H = TextHeight + LegendRowGap(DividingLines);
    if (CheckBoxes)
        H = std::max(H, 17);
    return std::max(1, H + VertSpacing);
}

int LegendTextTop(bool CheckBoxes, bool DividingLines)
{
    if (DividingLines)
        return 2;
    return CheckBoxes ? 1 : 0;
}

int LegendSymbolPixels(int Width, bool InPixels, int TextWidth)
{
    if (InPixels)
        return Width;
    return static_cast<int>(std::lround(TextWidth * Width * 0.01));
}

int LegendRowsMargin(int FrameSize, int Clear)
{
    return std::max(0, FrameSize) + Clear;
}

int LegendVerticalRows(int Top, int ChartBottom, int FramePenWidth, int RowsMargin, int ItemHeight,
                       int Items)
{
    if (Top >= ChartBottom || Items <= 0)
        return 0;
    // Integer division floors to whole items: Top 10, ChartBottom 210, a pen of 1 and margins of 2
    // leave 194 pixels, 11 items of 17; an ItemHeight below 1 counts as 1.
    const int Fit =
        (ChartBottom - 2 * FramePenWidth - 2 * RowsMargin - Top) / std::max(1, ItemHeight);
    return std::clamp(Fit, 0, Items);
}

int LegendItemGap(const std::vector<TLegendTextSpan>& Spans, int TextRoom, bool SymbolAfter,
                  int OwnGap, int OtherGap)
{
    // A symbol meets its own item's texts on one side and its neighbour's on the other, and any
    // two items may stand side by side: the widest room on the symbol's own side against the
    // narrowest on the other decides.
    int Own = -1;
    int Other = 1 << 30;
    for (const TLegendTextSpan& S : Spans) {
        if (S.To <= S.From)
            continue; // nothing drawn
        const int Lead = S.From;
        const int Tail = TextRoom - S.To;
        Own = std::max(Own, OwnGap + (SymbolAfter ? Tail : Lead));
        Other = std::min(Other, OtherGap + (SymbolAfter ? Lead : Tail));
    }
    // Own stays -1 only when no span draws anything. With OwnGap 2, OtherGap 4, TextRoom 40, spans
    // 0..40 and 5..30 and the symbol before: Own is max(2, 7) = 7, Other is min(4, 14) = 4, so 7 +
    // 3 - 4 = 6 pixels are added.
    if (Own < 0)
        return 0;
    // Nearer by a quarter of its own room, 3 pixels at least: a difference that reads.
    return std::max(0, Own + std::max(LegendNearerBy, Own / 4) - Other);
}

TLegendGrid LegendHorizontalGrid(int ChartWidth, int FramePenWidth, int SymbolWidth, int TextWidth,
                                 int CheckBoxRoom, int Items, int MaxNumRows)
{
    TLegendGrid G;
    if (Items <= 0)
        return G;
    const int Column = std::max(1, SymbolWidth + TextWidth + 8 + CheckBoxRoom);
    G.Columns = std::min((ChartWidth - 2 * FramePenWidth - 8) / Column, Items);
    if (G.Columns < 1) {
        G.Columns = 0;
        return G;
    }
    // Ceiling division, then capped at MaxNumRows: 7 items in 3 columns take 3 rows.
    G.Rows = Items / G.Columns + (Items % G.Columns != 0 ? 1 : 0);
    G.Rows = std::max(0, std::min(G.Rows, MaxNumRows));
    return G;
}

TRect LegendBoxBetween(const TRect& Box, int Left, int Right)
{
    TRect R = Box;
    int Shift = 0;
    if (R.Right > Right)
        Shift = Right - R.Right;
    if (R.Left + Shift < Left)
        Shift = Left - R.Left;
    R.Left += Shift;
    R.Right += Shift;
    return R;
}

int LegendItemAt(const TRect& Box, bool Vertical, TLegendGrid Grid, bool Inverted, int Items, int X,
                 int Y)
{
    if (X < Box.Left || X > Box.Right || Y < Box.Top || Y > Box.Bottom || Grid.Rows <= 0)
        return -1;
    const int Height = std::max(1, (Box.Bottom - Box.Top) / Grid.Rows);
    if (Vertical) {
        const int R = RowAt(Box.Top, Height, Grid.Rows, Y);
        if (R < 0)
            return -1;
        // Inverted counts from the bottom row: row 0 of 5 gives 4.
        return Inverted ? Grid.Rows - R - 1 : R;
    }
    if (Grid.Columns <= 0)
        return -1;
    const int Width = std::max(1, (Box.Right - Box.Left) / Grid.Columns);
    int Result = -1;
    // Columns take the same shared-pixel ranges as rows; the loop does not stop at a match, so an
    // X on a boundary goes to the later column. Items count row by row: with 3 columns, row 1
    // column 2 is item 5, -1 when there are only 5 items.
    for (int C = 0; C < Grid.Columns; ++C) {
        const int From = Box.Left + C * Width + 1;
        if (X < From || X > From + Width)
            continue;
        const int R = RowAt(Box.Top, Height, Grid.Rows, Y);
        if (R < 0)
            continue;
        const int Item = C + R * Grid.Columns;
        Result = Item > Items - 1 ? -1 : Item;
    }
    return Result;
}

TRect ChartRectAfterLegend(const TRect& Chart, const TRect& Box, const TLegendShrink& S)
{
    TRect R = Chart;
    if (S.ResizeChart && !S.CustomPosition) {
        switch (S.Alignment) {
        case laLeft:
            R.Left = Box.Right;
            break;
        case laRight:
            R.Right = Box.Left;
            break;
        case laTop:
            R.Top = Box.Bottom + S.ShadowSize;
            break;
        case laBottom:
            R.Bottom = Box.Top;
            break;
        }
    }
    const bool Vertical = S.Alignment == laLeft || S.Alignment == laRight;
    // The margin is taken of the rectangle already shrunk, on the legend's side, even when
    // ResizeChart is off: 3 percent of a 500-pixel width is 15.
    const int Margin = Vertical ? (S.HorizMargin != 0 ? S.HorizMargin : PercentOf(3, R.Width()))
                                : (S.VertMargin != 0 ? S.VertMargin : PercentOf(4, R.Height()));
    switch (S.Alignment) {
    case laLeft:
        R.Left += Margin;
        break;
    case laTop:
        R.Top += Margin;
        break;
    case laRight:
        R.Right -= Margin;
        break;
    case laBottom:
        R.Bottom -= Margin;
        break;
    }
    return R;
}
