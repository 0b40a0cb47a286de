/*
 * Computes the gallery's grid geometry with integer arithmetic only, keeping no state between
 * calls. A panel's size and its row and column counts give the cell size, and GalleryChartBounds
 * combines that size with a sample's list index to place the sample. GalleryKeyTarget and
 * GalleryIndexAt turn keyboard moves into cells and cells into list indices. Zero or negative row
 * or column counts give empty results instead of dividing by zero.
 */
#include "chart/tools/gallerygrid.h"

#include "platform/ui/input.h"

#include <algorithm>

TGalleryCellSize GalleryCellSize(int Width, int Height, int Border, int NumRows, int NumCols)
{
    if (NumRows <= 0 || NumCols <= 0)
        return {};
    // Border is taken once from each dimension and the rest is split evenly, truncating: 400 x 300
    // with Border 4 in 3 rows of 4 columns gives cells of 99 x 98.
    return TGalleryCellSize{(Width - Border) / NumCols, (Height - Border) / NumRows};
}

TGalleryCell GalleryChartCell(int Index, int NumCols)
{
    if (Index < 0 || NumCols <= 0)
        return TGalleryCell{-1, 0};
    // Row-major order: with 4 columns, index 5 is column 1, row 1.
    return TGalleryCell{Index % NumCols, Index / NumCols};
}

bool GalleryChartBounds(int Index, const TGalleryCellSize& Cell, int Width, int Height, int Border,
                        int NumRows, int NumCols, int Offset, TRect& Bounds)
{
    if (NumCols <= 0 || NumRows <= 0)
        return false;
    const TGalleryCell At = GalleryChartCell(Index, NumCols);
    Bounds.Left = Border + At.Column * Cell.Width;
    // Offset shifts every sample up by the same amount, which scrolls the grid vertically.
    Bounds.Top = Border + At.Row * Cell.Height - Offset;
    // With 99 x 98 cells and index 5, Left is 103 and Right is 201; a cell wider than the panel's
    // inner width is cut to Width - Border.
    Bounds.Right = Bounds.Left + std::min(Cell.Width, Width - Border) - 1;
    Bounds.Bottom = Bounds.Top + std::min(Cell.Height, Height - Border) - 1;
    return true;
}

TGalleryKeyResult GalleryKeyTarget(TGalleryCell From, unsigned Key, bool Alt, bool DisplaySub,
                                   int NumRows, int NumCols)
{
    TGalleryKeyResult Result;
    Result.Target = From;
    switch (Key) {
    case VK_RETURN:
        Result.Action = TGalleryKey::Choose;
        return Result;
    case VK_LEFT:
        if (From.Column > 0)
            --Result.Target.Column;
        break;
    case VK_UP:
        if (From.Row > 0)
            --Result.Target.Row;
        break;
    case VK_RIGHT:
        if (From.Column < NumCols)
            ++Result.Target.Column;
        break;
    case VK_DOWN:
        if (Alt) {
            Result.Action = DisplaySub ? TGalleryKey::SubGallery : TGalleryKey::None;
            return Result;
        }
        if (From.Row < NumRows)
            ++Result.Target.Row;
        break;
    default:
        return Result;
    }
    Result.Action = TGalleryKey::Move;
    return Result;
}

int GalleryIndexAt(TGalleryCell Cell, int NumCols, int Count)
{
    if (NumCols <= 0 || Cell.Column < 0 || Cell.Column >= NumCols || Cell.Row < 0)
        return -1;
    const int Index = Cell.Row * NumCols + Cell.Column;
    return Index < Count ? Index : -1;
}

bool InSubGalleryMarker(const TPoint& P, int Height)
{
    // A 13 x 13 pixel square with both edges included.
    return P.X >= 0 && P.X <= 12 && P.Y >= Height - 12 && P.Y <= Height;
}

int GalleryMarginPercent(bool View3D)
{
    return View3D ? 4 : 5;
}

int GallerySubRows(int Count, int NumCols)
{
    if (NumCols <= 0)
        return 0;
    // Rounds up: 7 samples in 3 columns need 3 rows.
    return (Count + NumCols - 1) / NumCols;
}
