/*
 * Computes, in pixels and without any window or canvas, where a radio button's mark, text and
 * glyph go and where a radio group puts its buttons. MarkRect comes first. TextRect takes the
 * mark's rectangle and GlyphRect takes the text's, so each sits beside the one before it.
 * ButtonBounds uses GroupRows to fill the group column by column.
 */
#include "dataaware/edit/wwradiogeometry.h"

#include <algorithm>

namespace wwradiogeometry {

TRect MarkRect(const TMarkPlace& Place)
{
    int X = Place.ButtonX;
    if (Place.LeftFrameBorder)
        X = std::max(X, 1);
    // H is half the mark width rounded down, and the mark spans Centre-H to Centre+H inclusive, so
    // a MarkWidth of 13 and one of 12 both give a mark 13 pixels wide.
    const int H = Place.MarkWidth / 2;
    // Without RightJustify the mark is measured from the right edge: ClientWidth 100, X 0 and H 6
    // give Centre 92, so Left is 86 and Right is 99.
    const int Centre = Place.RightJustify ? X + H : Place.ClientWidth - X - H - 2;
    TRect R;
    R.Left = Centre - H;
    R.Right = Centre + H + 1;
    // The mark is centred in Height and then shifted by ButtonY: Height 21 with MarkHeight 13
    // gives Top 4 and Bottom 17.
    R.Top = Place.Height / 2 + Place.ButtonY - Place.MarkHeight / 2;
    R.Bottom = Place.MarkHeight / 2 + Place.Height / 2 + Place.ButtonY + 1;
    return R;
}

TRect TextRect(const TRect& Mark, int TextX, int TextY, bool RightJustify, int Width,
               int ClientHeight, int TextHeight, int GlyphWidth)
{
    TRect R;
    if (RightJustify) {
        R.Left = Mark.Right + TextX + 2;
        R.Right = Width;
    } else {
        R.Left = TextX + 2;
        R.Right = Mark.Left;
    }
    // Both edges move right by the glyph plus a 2-pixel gap, which leaves the room that GlyphRect
    // fills just left of the text.
    if (GlyphWidth > 0) {
        R.Left += GlyphWidth + 2;
        R.Right += GlyphWidth + 2;
    }
    R.Top = (ClientHeight - TextHeight) / 2 + TextY;
    R.Bottom = R.Top + TextHeight;
    return R;
}

TRect GlyphRect(const TRect& Text, int GlyphWidth, int GlyphHeight, int ClientHeight)
{
    TRect R;
    R.Right = Text.Left;
    R.Left = Text.Left - GlyphWidth - 2;
    R.Top = (ClientHeight - GlyphHeight) / 2;
    R.Bottom = R.Top + GlyphHeight;
    return R;
}

int GroupRows(int Count, int Columns)
{
    Columns = std::max(1, Columns);
    // Ceiling division: 5 items in 2 columns give 3 rows, and 0 items give 0 rows.
    return (Count + Columns - 1) / Columns;
}

std::vector<TRect> ButtonBounds(const TGroupPlace& Place)
{
    std::vector<TRect> Result;
    if (Place.Count <= 0)
        return Result;
    const int Columns = std::clamp(Place.Columns, 1, 16);
    // Rows is kept at least 1 so that the divisions by Rows below can never divide by zero.
    const int Rows = std::max(1, GroupRows(Place.Count, Columns));
    int W = Place.Width;
    if (Place.ShowsBorder)
        W -= 7;
    if (!Place.ButtonFrameEnabled)
        W -= 4;
    // With spacing and no group frame, a W of 189 in 2 columns gives (188)/2 - 1 = 93.
    const int ColumnWidth = Place.NoSpacing ? (W - (Place.FrameEnabled ? 2 : 0)) / Columns
                                            : (W - 1) / Columns - 1 - (Place.FrameEnabled ? 2 : 0);
    int H = 0;
    int Top = 0;
    if (Place.ShowsBorder) {
        H = Place.ShowGroupCaption ? Place.Height - Place.TextHeight - 5 : Place.Height - 5;
        Top = (H % Rows) / 2 + (Place.ShowGroupCaption ? Place.TextHeight + 1 : 2);
    } else {
        H = Place.NoSpacing ? Place.Height : Place.Height - 3;
        if (Place.FrameEnabled)
            H -= 2;
        Top = 2;
    }
    const int RowHeight = H / Rows;
    for (int I = 0; I < Place.Count; ++I) {
        // Buttons fill column by column: with 3 rows, item 3 lands in column 1, row 0.
        const int Column = I / Rows;
        const int Row = I % Rows;
        // When ButtonFramesEnabled is shorter than Count, the missing entries count as a disabled
        // frame.
        const bool OwnFrame = static_cast<std::size_t>(I) < Place.ButtonFramesEnabled.size() &&
                              Place.ButtonFramesEnabled[static_cast<std::size_t>(I)];
        int X = Column * ColumnWidth + 9;
        if (!Place.ShowsBorder && OwnFrame)
            X += 1;
        if (Place.ButtonFrameEnabled)
            X -= 4;
        if (!Place.ShowsBorder)
            X -= 4;
        int Width = ColumnWidth;
        int Height = RowHeight;
        // With NoSpacing the last column and the last row take the remainder of the division: a W
        // of 189 over 2 columns of 94 leaves 95 for the last one.
        if (Place.NoSpacing && Column == Columns - 1)
            Width = W - (Columns - 1) * ColumnWidth;
        if (Place.NoSpacing && Row == Rows - 1)
            Height = H - (Rows - 1) * RowHeight;
        Result.push_back(Bounds(X, Row * RowHeight + Top, Width, Height));
    }
    return Result;
}

} // namespace wwradiogeometry
