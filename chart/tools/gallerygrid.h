// chart/tools/gallerygrid.h: the gallery's grid as plain functions: the cell size, a sample's
// cell and bounds, where the arrow keys lead, the sub-gallery marker's square, the samples'
// margins and the rows of a sub-gallery.
#pragma once

#include "platform/rtl/geometry.h"

struct TGalleryCellSize {
    int Width = 0;
    int Height = 0;
};

struct TGalleryCell {
    int Column = -1;
    int Row = 0;
};

// The grid of a panel Width x Height with Border pixels of bevel and border; both 0 without
// rows or columns.
TGalleryCellSize GalleryCellSize(int Width, int Height, int Border, int NumRows, int NumCols);
// The cell of the sample at Index in the list (-1: not listed, column -1 and row 0).
TGalleryCell GalleryChartCell(int Index, int NumCols);
// The bounds (right and bottom included) of the sample at Index; false without rows or
// columns, when nothing is placed.
bool GalleryChartBounds(int Index, const TGalleryCellSize& Cell, int Width, int Height, int Border,
                        int NumRows, int NumCols, int Offset, TRect& Bounds);

enum class TGalleryKey { None, Choose, SubGallery, Move };

struct TGalleryKeyResult {
    TGalleryKey Action = TGalleryKey::None;
    TGalleryCell Target;
};

// What a key does from the cell of the selected sample: Enter chooses, Alt+Down opens the
// sub-gallery (when it is offered), the arrows move within the grid's edges.
TGalleryKeyResult GalleryKeyTarget(TGalleryCell From, unsigned Key, bool Alt, bool DisplaySub,
                                   int NumRows, int NumCols);
// The index in the list of the sample at Cell; -1 outside the grid or the list.
int GalleryIndexAt(TGalleryCell Cell, int NumCols, int Count);

// The square at the bottom left of a sample of height Height where a press opens the
// sub-gallery.
bool InSubGalleryMarker(const TPoint& P, int Height);

// The margins (percent) of a sample: 4 in 3-D, 5 flat.
int GalleryMarginPercent(bool View3D);

// Rows a sub-gallery of Count samples needs in NumCols columns.
int GallerySubRows(int Count, int NumCols);
