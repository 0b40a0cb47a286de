// chart/core/shapeseries.h: TChartShape, a series that annotates a chart with one shape
// (rectangle, ellipse, lines, triangles, diamond, cube, crosses, star, pyramids) and optional
// text inside the rectangle of its two points. The arithmetic is in shapegeometry.
#pragma once

#include "chart/core/chartseries.h"
#include "chart/core/shapegeometry.h"
#include "chart/core/teefont.h"
#include "chart/core/teegradient.h"
#include "platform/rtl/stringlist.h"

#include <memory>

class TChartShape : public TChartSeries {
public:
    // Holds the points (0, 0) and (100, 100): a white ellipse between them.
    explicit TChartShape(TComponent* AOwner = nullptr);
    ~TChartShape() override;

    // From another shape also its text, font, gradient and styles.
    void Assign(const TPersistent* Source) override;
    std::string GetEditorClassName() const override { return "TChartShapeEditor"; }

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value) { ChangeField(FAlignment, Value); }
    TTeeFont* Font() const { return FFont.get(); }
    void SetFont(TTeeFont* Value) { FFont->Assign(Value); }
    TChartGradient* Gradient() const { return FGradient.get(); }
    void SetGradient(TChartGradient* Value) { FGradient->Assign(Value); }
    bool RoundRectangle() const { return FRoundRectangle; }
    void SetRoundRectangle(bool Value) { ChangeBooleanField(FRoundRectangle, Value); }
    TChartShapeStyle Style() const { return FStyle; }
    void SetStyle(TChartShapeStyle Value) { ChangeField(FStyle, Value); }
    TStrings* Text() const { return FText.get(); }
    virtual void SetText(TStrings* Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value) { ChangeBooleanField(FTransparent, Value); }
    TTeeVertAlign VertAlign() const { return FVertAlign; }
    void SetVertAlign(TTeeVertAlign Value) { ChangeField(FVertAlign, Value); }
    TChartShapeXYStyle XYStyle() const { return FXYStyle; }
    void SetXYStyle(TChartShapeXYStyle Value) { ChangeField(FXYStyle, Value); }
    void SetBrush(TChartBrush* Value) { Brush()->Assign(Value); }

    // The two points' values, read and written in place (no re-sorting).
    double X0() const { return PointValue(XValues(), 0); }
    void SetX0(double Value) { SetPointValue(XValues(), 0, Value); }
    double Y0() const { return PointValue(YValues(), 0); }
    void SetY0(double Value) { SetPointValue(YValues(), 0, Value); }
    double X1() const { return PointValue(XValues(), 1); }
    void SetX1(double Value) { SetPointValue(XValues(), 1, Value); }
    double Y1() const { return PointValue(YValues(), 1); }
    void SetY1(double Value) { SetPointValue(YValues(), 1, Value); }

    // The shape's rectangle in pixels as its points give it (not normalised).
    virtual TRect ShapeBounds();

    // The brush follows the series colour.
    void SetSeriesColor(TColor Value) override;
    bool NeedsAxes() const override { return FXYStyle != xysPixels; }
    void AssignDepthOrder() override;
    bool SharesDepthWithOther() const override { return false; }
    bool IsValidSourceOf(const TChartSeries* Series) const override;
    void PaintLegendShape(int Line, const TRect& R) override;
    void DrawValue(int Index) override;
    int HitTestPoint(int X, int Y) override;
    void AddSampleValues(int NumValues) override;
    void PrepareForGallery(bool Enabled) override;
    void ListGalleryStyles(const std::function<void(const std::string&)>& Callback) override;
    void ApplyGalleryStyle(int Index) override;

private:
    static double PointValue(const TChartValueList* List, int Index);
    void SetPointValue(TChartValueList* List, int Index, double Value);
    void PaintShape(bool Is3D, const TRect& R);
    void PaintGradient(bool Is3D, const TRect& R);
    void DrawText(const TRect& R);

    TAlignment FAlignment = taCenter;
    std::unique_ptr<TTeeFont> FFont;
    std::unique_ptr<TChartGradient> FGradient;
    bool FRoundRectangle = false;
    TChartShapeStyle FStyle = chasCircle;
    std::unique_ptr<TStringList> FText;
    bool FTransparent = false;
    TTeeVertAlign FVertAlign = vaCenter;
    TChartShapeXYStyle FXYStyle = xysAxis;
};

void PublishChartShape();
// The shape unit's start-up: "Shape" on the "Standard" page; its shut-down leaves it there.
void RegisterShapeSeriesType();
