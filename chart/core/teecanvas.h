// chart/core/teecanvas.h: TTeeCanvas, the drawing surface all chart drawing goes through, and
// TCanvas3D, the surface with depth. The surface draws with the pen, brush and font of the
// class-library canvas it is attached to; chart pens, brushes and fonts are selected into it.
#pragma once

#include "chart/core/chartbrush.h"
#include "chart/core/chartpen.h"
#include "chart/core/teefont.h"
#include "chart/core/teegradient.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/graphic.h"

#include <string>
#include <vector>

// Declared only; the surface just holds a pointer to it.
class TView3DOptions;

// Abstract: a concrete surface implements each pure virtual, while pen, brush and font selection
// stays with this class.
class TTeeCanvas {
public:
    TTeeCanvas() = default;
    virtual ~TTeeCanvas() = default;
    // Copying is deleted because the surface holds pointers to a canvas and a font that it never
    // frees.
    TTeeCanvas(const TTeeCanvas&) = delete;
    TTeeCanvas& operator=(const TTeeCanvas&) = delete;

    // The attached class-library canvas.
    TCanvas* ReferenceCanvas() const { return FCanvas; }
    // Must come before Pen, Brush, Font or any Assign call, all of which dereference FCanvas
    // unchecked.
    void SetReferenceCanvas(TCanvas* Canvas);
    // These return the attached canvas's own objects, so changes made through them reach that
    // canvas directly.
    TPen* Pen() const { return FCanvas->Pen(); }
    TBrush* Brush() const { return FCanvas->Brush(); }
    TFont* Font() const { return FCanvas->Font(); }

    // The panel draws onto an outside canvas (a metafile, the printer).
    bool Metafiling() const { return FMetafiling; }
    void SetMetafiling(bool Value) { FMetafiling = Value; }
    // Drawing for the printer: one-pixel dashed pens print as the thinnest line.
    bool Printing() const { return FPrinting; }
    // Read by AssignVisiblePenColor when it chooses the pen.
    void SetPrinting(bool Value) { FPrinting = Value; }
    // The chart font selected last (nil: none).
    TTeeFont* ChartFont() const { return FChartFont; }

    // Black pen, white brush, black 10-point font, white transparent background, alignment 0.
    void ResetState();
    // In monochrome the Fill becomes white; this overload takes the background colour from the
    // brush.
    void AssignBrush(const TChartBrush* Brush, TColor Fill);
    void AssignBrush(const TChartBrush* Brush, TColor Fill, TColor Back);
    void AssignVisiblePen(const TChartPen* Pen);
    void AssignVisiblePenColor(const TChartPen* Pen, TColor Color);
    // Sets the font to the canvas's pixels per inch, selects it, and records it as ChartFont.
    void AssignFont(TTeeFont* Font);
    // The height of "W".
    int FontHeight();

    virtual TColor GetBackgroundColor() = 0;
    virtual int GetBackgroundMode() = 0;
    // Read by AssignBrush, AssignVisiblePenColor and AssignFont; they call this, not the field.
    virtual bool GetMonochrome() const = 0;
    virtual unsigned GetTextAlign() = 0;
    virtual bool GetBuffered() const = 0;
    virtual void SetBackgroundColor(TColor Value) = 0;
    virtual void SetBackgroundMode(int Value) = 0;
    virtual void SetMonochrome(bool Value) = 0;
    virtual void SetPixel(int X, int Y, TColor Color) = 0;
    virtual void SetTextAlign(unsigned Value) = 0;
    virtual void SetBuffered(bool Value) = 0;
    virtual void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) = 0;
    virtual void DonutSlice(int XC, int YC, int XR, int YR, double StartAngle, double EndAngle,
                            int HolePercent) = 0;
    virtual void DrawGraphic(int X, int Y, TGraphic* Graphic) = 0;
    virtual void Ellipse(int X1, int Y1, int X2, int Y2) = 0;
    virtual void FillRect(const TRect& R) = 0;
    virtual void DrawBevelFrame(const TRect& R, TColor Top, TColor Bottom, int Width) = 0;
    virtual void LineTo(int X, int Y) = 0;
    virtual void MoveToPoint(int X, int Y) = 0;
    virtual void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) = 0;
    virtual void Rectangle(int X0, int Y0, int X1, int Y1) = 0;
    virtual void RoundRect(int X1, int Y1, int X2, int Y2, int CornerW, int CornerH) = 0;
    virtual void StretchGraphic(const TRect& R, TGraphic* Graphic) = 0;
    virtual void TextOut(int X, int Y, const std::string& Text) = 0;
    virtual int TextWidth(const std::string& Text) = 0;
    virtual int TextHeight(const std::string& Text) = 0;
    virtual void ClipToRect(const TRect& R) = 0;
    virtual void ClipToEllipse(const TRect& R) = 0;
    virtual void ClipToRoundRect(const TRect& R, int Corner) = 0;
    virtual void HorizLine(int X0, int X1, int Y) = 0;
    virtual void DrawRect(const TRect& R) = 0;
    virtual void VertLine(int X, int Y0, int Y1) = 0;
    virtual void EraseRect(const TRect& R) = 0;
    virtual void GradientFill(const TRect& R, TColor Start, TColor End,
                              TGradientDirection Direction) = 0;
    virtual void MarkDirty() = 0;
    virtual void DrawLine(int X0, int Y0, int X1, int Y1) = 0;
    // The points up to and including index Last.
    virtual void Polygon(const std::vector<TPoint>& Points, int Last) = 0;
    virtual void RotatedText(int X, int Y, int Angle, const std::string& Text) = 0;
    virtual void ReleaseClip() = 0;

protected:
    // Nil until SetReferenceCanvas is called.
    TCanvas* FCanvas = nullptr;
    bool FMetafiling = false;
    bool FPrinting = false;
    bool FMonochrome = false;
    // Set only by AssignFont; the surface never owns it.
    TTeeFont* FChartFont = nullptr;
};

// A point with its depth.
struct TPoint3D {
    // All three coordinates start at zero.
    int X = 0;
    int Y = 0;
    int Z = 0;
};

// Adds depth: points carry a Z, and ProjectPoint maps them to the screen, which is what
// RectToScreen and RectAroundScreen use.
class TCanvas3D : public TTeeCanvas {
public:
    TView3DOptions* View3DOptions() const { return FView3DOptions; }
    bool IsOrthogonal() const { return FIsOrthogonal; }

    virtual bool HasFullRotation() const = 0;
    virtual bool HasSecondCapability() const = 0;
    virtual void Pixel3D(int X, int Y, TColor Color, int Z) = 0;
    virtual void UnprojectPoint(int& X, int& Y, int Z) = 0;
    // UnprojectPoint works the other way and rewrites X and Y in place for the given depth.
    virtual TPoint ProjectPoint(int X, int Y, int Z) = 0;
    // Returns the rectangle to draw into.
    virtual TRect BeginFrame(TCanvas* Destination, TView3DOptions* Options, TColor Background,
                             bool Is3D, const TRect& R) = 0;
    virtual void AssignFrom(const TCanvas3D* Source) = 0;
    virtual void SetProjectionCentre(int Depth, const TRect& ChartRect) = 0;
    virtual void EndFrame(TCanvas* Destination, TCanvas* PanelCanvas, const TRect& R) = 0;
    virtual bool TryReuseBuffer() = 0;
    virtual void Arrow3D(bool Filled, const TPoint& From, int Z, int HeadWidth, int HeadHeight,
                         const TPoint& To) = 0;
    virtual void ClipBox3D(const TRect& R, int Z0, int Z1) = 0;
    virtual void Cone3D(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1,
                        bool DarkSides, int ConePercent) = 0;
    virtual void Box3D(int Left, int Right, int Top, int Bottom, int Z0, int Z1,
                       bool DarkSides) = 0;
    virtual void Cylinder3D(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1,
                            bool DarkSides) = 0;
    virtual void HorizLine3D(int X0, int X1, int Y, int Z) = 0;
    virtual void VertLine3D(int X, int Y0, int Y1, int Z) = 0;
    virtual void DepthLine3D(int X, int Y, int Z0, int Z1) = 0;
    virtual void Ellipse3D(int X1, int Y1, int X2, int Y2, int Z) = 0;
    // Paired calls; ResumeProjection is the counterpart of SuspendProjection.
    virtual void SuspendProjection() = 0;
    virtual void ResumeProjection() = 0;
    virtual void Line3D(int X0, int Y0, int X1, int Y1, int Z) = 0;
    virtual void MoveTo3D(int X, int Y, int Z) = 0;
    virtual void LineTo3D(int X, int Y, int Z) = 0;
    virtual void Pie3DSlice(int XC, int YC, int XR, int YR, double StartAngle, double EndAngle,
                            int Z0, int Z1, bool DarkSides, bool DrawSides) = 0;
    virtual void DepthPlane3D(const TPoint& A, const TPoint& B, int Z0, int Z1) = 0;
    virtual void Quad3D(const TPoint& P0, const TPoint& P1, const TPoint& P2, const TPoint& P3,
                        int Z) = 0;
    virtual void QuadDepth3D(const TPoint& P0, const TPoint& P1, const TPoint& P2, const TPoint& P3,
                             int Z0, int Z1) = 0;
    // Takes Last as an index in the same way as Polygon, plus one depth shared by all the points.
    virtual void Polygon3D(const std::vector<TPoint>& Points, int Last, int Z) = 0;
    virtual void Pyramid3D(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1,
                           bool DarkSides) = 0;
    virtual void TruncatedPyramid3D(const TRect& R, int Z0, int Z1, int TruncX, int TruncZ) = 0;
    virtual void Rectangle3D(const TRect& R, int Z) = 0;
    virtual void HorizPlane3D(int Left, int Y, int Z0, int Z1, int Right) = 0;
    virtual void SidePlane3D(int X, int Top, int Z0, int Z1, int Bottom) = 0;
    virtual void RotatedText3D(int X, int Y, int Z, int Angle, const std::string& Text) = 0;
    virtual void Sphere3D(int X, int Y, int Z, int Radius) = 0;
    virtual void ReservedShape3D(int A, int B, int C, int D) = 0;
    virtual void TextOut3D(int X, int Y, int Z, const std::string& Text) = 0;
    virtual void Triangle3D(const TPoint3D& P0, const TPoint3D& P1, const TPoint3D& P2,
                            TColor Color) = 0;
    virtual void Triangle3DAtZ(const TPoint& P0, const TPoint& P1, const TPoint& P2, int Z) = 0;

    // Both corners projected at depth Z.
    TRect RectToScreen(const TRect& R, int Z);
    // The screen's rectangle around all four corners projected at depth Z (a turned view
    // skews them).
    TRect RectAroundScreen(const TRect& R, int Z);

protected:
    // Nil until a derived surface sets it; the accessor returns it unchecked.
    TView3DOptions* FView3DOptions = nullptr;
    bool FIsOrthogonal = false;
};
