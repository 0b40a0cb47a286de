// chart/core/chartsolids.h: TChartSolids, the 3-D solids of charts drawn through a projection
// onto a canvas with its current pen and brush: boxes, cylinders and cones, pyramids, pie
// slices, ellipses and spheres, arrows, donut slices and planes. With dark sides the faces
// that turn away from the light are drawn darker.
#pragma once

#include "chart/core/chartprojection.h"
#include "platform/gfx/canvas.h"

#include <vector>

struct TPoint3D;

class TChartSolids {
public:
    TChartSolids(TCanvas* Canvas, const TChartProjection& Projection)
        : FCanvas(Canvas), FProjection(Projection)
    {
    }

    void Box3D(int Left, int Right, int Top, int Bottom, int Z0, int Z1, bool DarkSides);
    void Cone3D(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1,
                bool DarkSides, int ConePercent);
    void Pie3DSlice(int XC, int YC, int XR, int YR, double StartAngle, double EndAngle, int Z0,
                    int Z1, bool DarkSides, bool DrawSides);
    void Pyramid3D(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1,
                   bool DarkSides);
    void TruncatedPyramid3D(const TRect& R, int Z0, int Z1, int TruncX, int TruncZ);
    void Ellipse3D(int X1, int Y1, int X2, int Y2, int Z);
    void Arrow3D(bool Filled, const TPoint& From, int Z, int HeadWidth, int HeadHeight,
                 const TPoint& To);
    void HorizPlane3D(int Left, int Y, int Z0, int Z1, int Right);
    void SidePlane3D(int X, int Top, int Z0, int Z1, int Bottom);
    void DepthPlane3D(const TPoint& A, const TPoint& B, int Z0, int Z1);
    void Quad3D(const TPoint& P0, const TPoint& P1, const TPoint& P2, const TPoint& P3, int Z);
    void QuadDepth3D(const TPoint& P0, const TPoint& P1, const TPoint& P2, const TPoint& P3, int Z0,
                     int Z1);
    void Polygon3D(const std::vector<TPoint>& Points, int Z);
    // A rectangle at one depth. Where the view skews its projected corners by one pixel at
    // most, it is drawn upright between its projected top-left and bottom-right corners: a
    // small square would otherwise show a step in its outline.
    void Rectangle3D(const TRect& R, int Z);
    // The screen corners the three planes above are filled through.
    std::vector<TPoint> HorizPlanePoints(int Left, int Y, int Z0, int Z1, int Right) const;
    std::vector<TPoint> SidePlanePoints(int X, int Top, int Z0, int Z1, int Bottom) const;
    std::vector<TPoint> RectanglePoints(const TRect& R, int Z) const;

    // The colour the faces start from: the brush's when it is solid, else the background's.
    TColor FaceColor() const;
    void SetFaceColor(TColor Value);
    // Each channel less Amount, not below 0.
    static TColor Darker(TColor Color, int Amount);

    // The flat ring sector (no projection).
    static void DonutSlice(TCanvas* Canvas, int XC, int YC, int XR, int YR, double StartAngle,
                           double EndAngle, int HolePercent);

private:
    TPoint P(double X, double Y, double Z) const;
    void Fill(const std::vector<TPoint>& Points);
    void FillDarker(const std::vector<TPoint>& Points, TColor Base, int Amount, bool DarkSides);
    void OutlineConeSides(const std::vector<TPoint>& Full, const std::vector<TPoint>& Scaled,
                          bool Vertical);

    TCanvas* FCanvas;
    const TChartProjection& FProjection;
};
