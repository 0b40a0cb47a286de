// platform/rtl/geometry.h: points, sizes and rectangles in integer device or logical units.
// A rectangle includes its left and top edges and excludes its right and bottom edges.
#pragma once

#include <cstddef>

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    TPoint TopLeft() const { return TPoint{Left, Top}; }
    TPoint BottomRight() const { return TPoint{Right, Bottom}; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TPoint Point(int X, int Y)
{
    return TPoint{X, Y};
}

inline TRect Rect(int Left, int Top, int Right, int Bottom)
{
    return TRect{Left, Top, Right, Bottom};
}

inline TRect Bounds(int Left, int Top, int Width, int Height)
{
    return TRect{Left, Top, Left + Width, Top + Height};
}

// The points' extremes, the right and bottom being the largest coordinates themselves
// (inclusive, as bounds records and outlines want them); {0, 0, -1, -1} for no points.
inline TRect InclusiveBoundsOf(const TPoint* Points, std::size_t Count)
{
    if (Count == 0)
        return TRect{0, 0, -1, -1};
    TRect B{Points[0].X, Points[0].Y, Points[0].X, Points[0].Y};
    for (std::size_t I = 1; I < Count; ++I) {
        const TPoint& P = Points[I];
        B.Left = P.X < B.Left ? P.X : B.Left;
        B.Top = P.Y < B.Top ? P.Y : B.Top;
        B.Right = P.X > B.Right ? P.X : B.Right;
        B.Bottom = P.Y > B.Bottom ? P.Y : B.Bottom;
    }
    return B;
}

inline bool IsRectEmpty(const TRect& R)
{
    return R.Right <= R.Left || R.Bottom <= R.Top;
}

inline bool PtInRect(const TRect& R, const TPoint& P)
{
    return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

// The overlap of A and B; false (and an empty Dest) when they do not overlap.
inline bool IntersectRect(TRect& Dest, const TRect& A, const TRect& B)
{
    // Compared in place: std::min and std::max would bring <algorithm> to nearly every unit.
    Dest = TRect{A.Left < B.Left ? B.Left : A.Left, A.Top < B.Top ? B.Top : A.Top,
                 B.Right < A.Right ? B.Right : A.Right, B.Bottom < A.Bottom ? B.Bottom : A.Bottom};
    if (IsRectEmpty(Dest)) {
        Dest = TRect{};
        return false;
    }
    return true;
}

// The smallest rectangle holding A and B; an empty rectangle adds nothing.
inline bool UnionRect(TRect& Dest, const TRect& A, const TRect& B)
{
    if (IsRectEmpty(A))
        Dest = B;
    else if (IsRectEmpty(B))
        Dest = A;
    else
        Dest =
            TRect{B.Left < A.Left ? B.Left : A.Left, B.Top < A.Top ? B.Top : A.Top,
                  A.Right < B.Right ? B.Right : A.Right, A.Bottom < B.Bottom ? B.Bottom : A.Bottom};
    return !IsRectEmpty(Dest);
}

inline void OffsetRect(TRect& R, int DX, int DY)
{
    R.Left += DX;
    R.Right += DX;
    R.Top += DY;
    R.Bottom += DY;
}

inline void InflateRect(TRect& R, int DX, int DY)
{
    R.Left -= DX;
    R.Right += DX;
    R.Top -= DY;
    R.Bottom += DY;
}
