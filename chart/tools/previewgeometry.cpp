// chart/tools/previewgeometry.cpp: the print preview's arithmetic.
#include "chart/tools/previewgeometry.h"

#include "chart/core/teecursor.h"
#include "chart/core/teemath.h"
#include "platform/rtl/convert.h"
#include "platform/ui/cursors.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The pointer counts as on an edge within 4 pixels of it.
constexpr int NearPixels = 5;

bool Near(int A, int B)
{
    return std::abs(A - B) < NearPixels;
}

bool InsideOf(const TRect& R, int X, int Y)
{
    // Half-open: the right and bottom edges count as outside.
    return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom;
}

} // namespace

// Fits the paper inside the client area with the page's aspect, using a 64-bit cross product to
// choose the limiting side. Example: client 500x400 and page 210x297 give 148500 > 84000, so
// height limits. Then h = 320, Top = 40, w = MulDiv(320, 210, 297), about 226, and Left = 137. A
// non-positive page side makes the paper fill the client in that direction.
TRect PreviewPaperRect(int ClientW, int ClientH, int PageW, int PageH)
{
    TRect P;
    const long long CW = ClientW;
    const long long CH = ClientH;
    if (CW * PageH > CH * PageW) {
        const int h = ClientH - TeeRound(ClientH / 5.0);
        P.Top = TeeRound(ClientH / 10.0);
        P.Bottom = P.Top + h;
        const int w = PageH <= 0 ? ClientW : MulDiv(h, PageW, PageH);
        P.Left = (ClientW - w) / 2;
        P.Right = P.Left + w;
    } else {
        const int w = ClientW - TeeRound(ClientW / 5.0);
        P.Left = TeeRound(ClientW / 10.0);
        P.Right = P.Left + w;
        const int h = PageW <= 0 ? ClientH : MulDiv(w, PageH, PageW);
        P.Top = (ClientH - h) / 2;
        P.Bottom = P.Top + h;
    }
    return P;
}

// Margins are percentages of the paper's size; e.g. a left margin of 10 on paper 226 wide moves
// the left edge in by about 23 pixels.
TRect PreviewPrintRect(const TRect& Paper, const TRect& Margins)
{
    const int pw = Paper.Width();
    const int ph = Paper.Height();
    return TRect{Paper.Left + MulDiv(Margins.Left, pw, 100),
                 Paper.Top + MulDiv(Margins.Top, ph, 100),
                 Paper.Right - MulDiv(Margins.Right, pw, 100),
                 Paper.Bottom - MulDiv(Margins.Bottom, ph, 100)};
}

// Inverse of PreviewPrintRect: pixel distances from the paper's edges back to percentages of its
// width and height.
TRect PreviewMarginsOf(const TRect& Paper, const TRect& R)
{
    const int pw = Paper.Width();
    const int ph = Paper.Height();
    return TRect{MulDiv(R.Left - Paper.Left, 100, pw), MulDiv(R.Top - Paper.Top, 100, ph),
                 MulDiv(Paper.Right - R.Right, 100, pw), MulDiv(Paper.Bottom - R.Bottom, 100, ph)};
}

// Corners are tested before edges, so a point near two edges gets the corner. The inside counts as
// a move only when no edge is near. With AllowResize false, any edge or corner hit gives phNone,
// not phMove.
TPreviewHit PreviewHitTest(const TRect& R, int X, int Y, bool AllowResize, bool AllowMove)
{
    const bool L = Near(X, R.Left);
    const bool Rt = Near(X, R.Right);
    const bool T = Near(Y, R.Top);
    const bool B = Near(Y, R.Bottom);
    TPreviewHit Hit = phNone;
    if (L && T)
        Hit = phTopLeft;
    else if (L && B)
        Hit = phBottomLeft;
    else if (Rt && T)
        Hit = phTopRight;
    else if (Rt && B)
        Hit = phBottomRight;
    else if (L)
        Hit = phLeft;
    else if (Rt)
        Hit = phRight;
    else if (T)
        Hit = phTop;
    else if (B)
        Hit = phBottom;
    else if (InsideOf(R, X, Y) && AllowMove)
        return phMove;
    else
        return phNone;
    return AllowResize ? Hit : phNone;
}

int PreviewHitCursor(TPreviewHit Hit)
{
    switch (Hit) {
    case phTopLeft:
    case phBottomRight:
        return crSizeNWSE;
    case phBottomLeft:
    case phTopRight:
        return crSizeNESW;
    case phLeft:
    case phRight:
        return crHSplit;
    case phTop:
    case phBottom:
        return crVSplit;
    case phMove:
        return crTeeHand;
    case phNone:
        break;
    }
    return crDefault;
}

TRect PreviewDragTo(const TPreviewDrag& Drag, const TRect& P, const TRect& R, int X, int Y)
{
    TRect New = R;
    // An edge follows the pointer only within the paper and never onto or past the opposite edge;
    // e.g. dragging the left edge to R.Right or beyond leaves it where it was.
    const bool LeftOk = P.Left <= X && X < R.Right;
    const bool RightOk = R.Left < X && X <= P.Right;
    const bool TopOk = P.Top <= Y && Y < R.Bottom;
    const bool BottomOk = R.Top < Y && Y <= P.Bottom;
    switch (Drag.Hit) {
    case phLeft:
        if (LeftOk)
            New.Left = X;
        break;
    case phRight:
        if (RightOk)
            New.Right = X;
        break;
    case phTop:
        if (TopOk)
            New.Top = Y;
        break;
    case phBottom:
        if (BottomOk)
            New.Bottom = Y;
        break;
    case phTopLeft:
        if (LeftOk && TopOk) {
            New.Left = X;
            New.Top = Y;
        }
        break;
    case phTopRight:
        if (RightOk && TopOk) {
            New.Right = X;
            New.Top = Y;
        }
        break;
    case phBottomLeft:
        if (LeftOk && BottomOk) {
            New.Left = X;
            New.Bottom = Y;
        }
        break;
    case phBottomRight:
        if (RightOk && BottomOk) {
            New.Right = X;
            New.Bottom = Y;
        }
        break;
    case phMove: {
        const TRect& D = Drag.DownR;
        // The rectangle keeps the pointer's offset from the mouse-down point, with its origin
        // clamped to the paper. Because the corner test is half-open, a position whose right or
        // bottom reaches the paper's edge leaves R unchanged.
        const int NL = std::max(P.Left, X - Drag.Down.X + D.Left);
        const int NT = std::max(P.Top, Y - Drag.Down.Y + D.Top);
        const int NR = std::min(P.Right, NL + D.Width());
        const int NB = std::min(P.Bottom, NT + D.Height());
        if (InsideOf(P, NL, NT) && InsideOf(P, NR, NB))
            New = TRect{NL, NT, NR, NB};
        break;
    }
    case phNone:
        break;
    }
    return New;
}
