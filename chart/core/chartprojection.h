// chart/core/chartprojection.h: TChartProjection, the arithmetic that turns 3-D chart
// coordinates (x and y in pixels of the chart rectangle, z in pixels of depth) into screen
// points and back. No canvas.
#pragma once

#include "platform/rtl/geometry.h"

class TView3DOptions;

class TChartProjection {
public:
    // The first step of a frame: the view options (nil: none) and whether 3-D is on.
    void Begin(const TView3DOptions* Options, bool Is3D);
    // After the axes are sized: the centre of the chart rectangle and half the depth.
    void SetCentre(int Depth, const TRect& ChartRect);

    // Without 3-D the point itself. The result always lies within the coordinate range of
    // chart drawing (teemath.h).
    TPoint Project(int X, int Y, int Z) const;
    // The approximate inverse of Project at depth Z; perspective is left out.
    void Unproject(int& X, int& Y, int Z) const;

    bool Is3D() const { return FIs3D; }
    bool Orthogonal() const { return FOrthogonal; }
    double Zoom() const { return FZoom; }
    bool ZoomText() const { return FZoomText; }
    double TanOrtho() const { return FTanOrtho; }
    double PerspectiveFactor() const { return FPerspective; }
    const TView3DOptions* Options() const { return FOptions; }
    int XCenter() const { return FXCenter; }
    int YCenter() const { return FYCenter; }
    int ZCenter() const { return FZCenter; }
    int XCenterOffset() const { return FXCenterOffset; }
    int YCenterOffset() const { return FYCenterOffset; }

    // The rotation coefficients and perspective weights.
    struct TCoefficients {
        double XX = 1, XY = 0, XZ = 0;
        double YX = 0, YY = 1, YZ = 0;
        double PX = 0, PY = 0, PZ = 0;
    };
    const TCoefficients& Coefficients() const { return FK; }

    // Flat drawing inside a 3-D frame (titles, legend).
    void Suspend();
    void Resume();

private:
    void ComputeRotation();

    const TView3DOptions* FOptions = nullptr;
    bool FIs3D = false;
    bool FSavedIs3D = false;
    bool FOrthogonal = false;
    bool FZoomText = true;
    double FZoom = 1;
    double FTanOrtho = 1;
    double FPerspective = 0;
    int FXCenter = 0;
    int FYCenter = 0;
    int FZCenter = 0;
    int FXCenterOffset = 0;
    int FYCenterOffset = 0;
    TCoefficients FK;
};
