// chart/core/teecanvas3d.h: TTeeCanvas3D, the chart surface on a class-library canvas. A facade:
// the projection, the frame buffer, the clip stack, the solids, the texts, the gradient and the
// bevel are parts of their own; this class hands each call to its part.
#pragma once

#include "chart/core/chartclipstack.h"
#include "chart/core/chartframebuffer.h"
#include "chart/core/chartprojection.h"
#include "chart/core/teecanvas.h"

#include <functional>

// Implements TCanvas3D by holding its projection, frame buffer and clip stack by value and drawing
// through FCanvas, which is inherited.
class TTeeCanvas3D : public TCanvas3D {
public:
    // Attached to Canvas at once (nil: attached later).
    explicit TTeeCanvas3D(TCanvas* Canvas = nullptr);
    ~TTeeCanvas3D() override;

    // Read-only views of the three parts, for callers that need their state without going through
    // the drawing calls.
    const TChartProjection& Projection() const { return FProjection; }
    const TChartFrameBuffer& FrameBuffer() const { return FBuffer; }
    const TChartClipStack& ClipStack() const { return FClips; }
    // Reports the frame buffer's flag, which SetMonochrome and MarkDirty set.
    bool Dirty() const { return FBuffer.Dirty(); }
    // Asks the projection, which BeginFrame sets up for each frame.
    bool Is3D() const { return FProjection.Is3D(); }
    // Asked to repaint the owning panel when the monochrome flag changes.
    std::function<void()> OnRepaint;

    TColor GetBackgroundColor() override;
    int GetBackgroundMode() override;
    bool GetMonochrome() const override { return FMonochrome; }
    unsigned GetTextAlign() override;
    // The buffering state lives in FBuffer; SetBuffered only forwards to it.
    bool GetBuffered() const override { return FBuffer.Buffered(); }
    void SetBackgroundColor(TColor Value) override;
    void SetBackgroundMode(int Value) override;
    void SetMonochrome(bool Value) override;
    void SetPixel(int X, int Y, TColor Color) override;
    void SetTextAlign(unsigned Value) override;
    void SetBuffered(bool Value) override;
    void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) override;
    void DonutSlice(int XC, int YC, int XR, int YR, double StartAngle, double EndAngle,
                    int HolePercent) override;
    void DrawGraphic(int X, int Y, TGraphic* Graphic) override;
    void Ellipse(int X1, int Y1, int X2, int Y2) override;
    void FillRect(const TRect& R) override;
    void DrawBevelFrame(const TRect& R, TColor Top, TColor Bottom, int Width) override;
    void LineTo(int X, int Y) override;
    void MoveToPoint(int X, int Y) override;
    void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) override;
    void Rectangle(int X0, int Y0, int X1, int Y1) override;
    void RoundRect(int X1, int Y1, int X2, int Y2, int CornerW, int CornerH) override;
    void StretchGraphic(const TRect& R, TGraphic* Graphic) override;
    void TextOut(int X, int Y, const std::string& Text) override;
    int TextWidth(const std::string& Text) override;
    int TextHeight(const std::string& Text) override;
    void ClipToRect(const TRect& R) override;
    void ClipToEllipse(const TRect& R) override;
    void ClipToRoundRect(const TRect& R, int Corner) override;
    void HorizLine(int X0, int X1, int Y) override;
    void DrawRect(const TRect& R) override;
    void VertLine(int X, int Y0, int Y1) override;
    void EraseRect(const TRect& R) override;
    void GradientFill(const TRect& R, TColor Start, TColor End,
                      TGradientDirection Direction) override;
    // Forwards to the buffer, the same step SetMonochrome takes on a change.
    void MarkDirty() override { FBuffer.MarkDirty(); }
    void DrawLine(int X0, int Y0, int X1, int Y1) override;
    void Polygon(const std::vector<TPoint>& Points, int Last) override;
    void RotatedText(int X, int Y, int Angle, const std::string& Text) override;
    void ReleaseClip() override;

    // Both capability queries always answer false for this canvas.
    bool HasFullRotation() const override { return false; }
    bool HasSecondCapability() const override { return false; }
    void Pixel3D(int X, int Y, TColor Color, int Z) override;
    void UnprojectPoint(int& X, int& Y, int Z) override;
    TPoint ProjectPoint(int X, int Y, int Z) override;
    // BeginFrame and EndFrame must bracket a frame: BeginFrame switches drawing to the buffer's
    // target and EndFrame back to the panel canvas, and each clears clips when the canvas changes.
    TRect BeginFrame(TCanvas* Destination, TView3DOptions* Options, TColor Background, bool Is3D,
                     const TRect& R) override;
    void AssignFrom(const TCanvas3D* Source) override;
    void SetProjectionCentre(int Depth, const TRect& ChartRect) override;
    void EndFrame(TCanvas* Destination, TCanvas* PanelCanvas, const TRect& R) override;
    bool TryReuseBuffer() override;
    void Arrow3D(bool Filled, const TPoint& From, int Z, int HeadWidth, int HeadHeight,
                 const TPoint& To) override;
    // Like the ClipTo calls, pushes one clip that ReleaseClip must pop.
    void ClipBox3D(const TRect& R, int Z0, int Z1) override;
    // Clips to all but the polygons (screen points) as a fill covers them; ReleaseClip ends it.
    void ClipOutPolygons(const std::vector<std::vector<TPoint>>& Polygons);
    void Cone3D(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1,
                bool DarkSides, int ConePercent) override;
    void Box3D(int Left, int Right, int Top, int Bottom, int Z0, int Z1, bool DarkSides) override;
    void Cylinder3D(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1,
                    bool DarkSides) override;
    void HorizLine3D(int X0, int X1, int Y, int Z) override;
    void VertLine3D(int X, int Y0, int Y1, int Z) override;
    void DepthLine3D(int X, int Y, int Z0, int Z1) override;
    void Ellipse3D(int X1, int Y1, int X2, int Y2, int Z) override;
    // Suspend and resume only forward to FProjection, so ProjectPoint and every 3D call use
    // whatever state it holds between them.
    void SuspendProjection() override { FProjection.Suspend(); }
    void ResumeProjection() override { FProjection.Resume(); }
    void Line3D(int X0, int Y0, int X1, int Y1, int Z) override;
    void MoveTo3D(int X, int Y, int Z) override;
    void LineTo3D(int X, int Y, int Z) override;
    void Pie3DSlice(int XC, int YC, int XR, int YR, double StartAngle, double EndAngle, int Z0,
                    int Z1, bool DarkSides, bool DrawSides) override;
    void DepthPlane3D(const TPoint& A, const TPoint& B, int Z0, int Z1) override;
    void Quad3D(const TPoint& P0, const TPoint& P1, const TPoint& P2, const TPoint& P3,
                int Z) override;
    void QuadDepth3D(const TPoint& P0, const TPoint& P1, const TPoint& P2, const TPoint& P3, int Z0,
                     int Z1) override;
    void Polygon3D(const std::vector<TPoint>& Points, int Last, int Z) override;
    void Pyramid3D(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1,
                   bool DarkSides) override;
    void TruncatedPyramid3D(const TRect& R, int Z0, int Z1, int TruncX, int TruncZ) override;
    void Rectangle3D(const TRect& R, int Z) override;
    void HorizPlane3D(int Left, int Y, int Z0, int Z1, int Right) override;
    void SidePlane3D(int X, int Top, int Z0, int Z1, int Bottom) override;
    void RotatedText3D(int X, int Y, int Z, int Angle, const std::string& Text) override;
    void Sphere3D(int X, int Y, int Z, int Radius) override;
    // Takes four ints and draws nothing.
    void ReservedShape3D(int, int, int, int) override {}
    void TextOut3D(int X, int Y, int Z, const std::string& Text) override;
    void Triangle3D(const TPoint3D& P0, const TPoint3D& P1, const TPoint3D& P2,
                    TColor Color) override;
    void Triangle3DAtZ(const TPoint& P0, const TPoint& P1, const TPoint& P2, int Z) override;

    // A gradient object over R, split at a middle colour, clipped to rounded corners of Corner
    // pixels when Corner is above 0.
    void DrawGradient(const TRect& R, const TCustomTeeGradient& Gradient, int Corner = 0);

private:
    // Builds the text style used by TextOut, RotatedText and TextOut3D.
    struct TTextStyleOf;
    // Device-space bounds one pixel beyond the device, or a 2 by 2 box at the origin when there is
    // no device; every clip region is limited to it.
    TRect DeviceLimit() const;
    // Adds a region to FClips on the current canvas.
    void PushClip(const TRegion& Region);

    // Owned parts, held by value, whose state lasts across frames; only the clips are dropped, by
    // BeginFrame and EndFrame, when the canvas changes.
    TChartProjection FProjection;
    TChartFrameBuffer FBuffer;
    TChartClipStack FClips;
    // The panel canvas given to the constructor or to the last EndFrame; it is never deleted here.
    TCanvas* FPanelCanvas = nullptr;
};
