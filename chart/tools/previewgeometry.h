// chart/tools/previewgeometry.h: the print preview's arithmetic, free of controls: the paper in
// the printer page's shape, a panel's print rectangle from its margins and back, the hit test
// of a point against the print rectangle and the drag of its edges, corners and body.
#pragma once

#include "platform/rtl/geometry.h"

// What a point over the print rectangle grabs.
enum TPreviewHit {
    phNone = 0,
    phLeft = 1,
    phTop = 2,
    phRight = 3,
    phBottom = 4,
    phMove = 5,
    phTopLeft = 6,
    phTopRight = 7,
    phBottomLeft = 8,
    phBottomRight = 9
};

// The paper inside a client area of ClientW x ClientH for a page of PageW x PageH pixels.
TRect PreviewPaperRect(int ClientW, int ClientH, int PageW, int PageH);
// The print rectangle inside Paper for margins in percent (Left, Top, Right, Bottom).
TRect PreviewPrintRect(const TRect& Paper, const TRect& Margins);
// The margins in whole percent that put the print rectangle R inside Paper.
TRect PreviewMarginsOf(const TRect& Paper, const TRect& R);
// What (X, Y) grabs of R; edges and corners only with AllowResize, the body only with AllowMove.
TPreviewHit PreviewHitTest(const TRect& R, int X, int Y, bool AllowResize, bool AllowMove);
// The cursor shown over a hit.
int PreviewHitCursor(TPreviewHit Hit);

// One drag: the grab at mouse-down, then each mouse move gives the new print rectangle.
struct TPreviewDrag {
    TPreviewHit Hit = phNone;
    TPoint Down; // the mouse at mouse-down
    TRect DownR; // the print rectangle at mouse-down
};
// R after a mouse move to (X, Y) during Drag on Paper; R unchanged where the move is refused.
TRect PreviewDragTo(const TPreviewDrag& Drag, const TRect& Paper, const TRect& R, int X, int Y);
