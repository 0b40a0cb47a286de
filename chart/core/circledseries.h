// chart/core/circledseries.h: TCircledSeries, the base of series drawn on a circle: the circle's
// rectangle, centre and radii from the chart rectangle, the marks and the Circled and radius
// settings, the angle of a screen point, and the chart's 3-D view turned into a pie view while
// the series is on the chart.
#pragma once

#include "chart/core/chartseries.h"
#include "chart/core/piegeometry.h"

#include <memory>

class TView3DOptions;

class TCircledSeries : public TChartSeries {
public:
    explicit TCircledSeries(TComponent* AOwner);
    ~TCircledSeries() override;

    void Assign(const TPersistent* Source) override;
    void SetParentChart(TChartElementParent* Value) override;
    void SetActive(bool Value) override;

    bool Circled() const { return FCircled; }
    void SetCircled(bool Value);
    int RotationAngle() const { return FRotationAngle; }
    void SetRotationAngle(int Value);
    double RotationRadians() const { return FRotationRadians; }
    int CustomXRadius() const { return FCustomXRadius; }
    void SetCustomXRadius(int Value);
    int CustomYRadius() const { return FCustomYRadius; }
    void SetCustomYRadius(int Value);
    TColor CircleBackColor() const { return FCircleBackColor; }
    void SetCircleBackColor(TColor Value) { ChangeColorField(FCircleBackColor, Value); }

    int RadiusX() const { return FGeometry.RadiusX; }
    int RadiusY() const { return FGeometry.RadiusY; }
    int CenterX() const { return FGeometry.CenterX; }
    int CenterY() const { return FGeometry.CenterY; }
    const TRect& EllipseRect() const { return FGeometry.EllipseRect; }
    int EllipseWidth() const { return FGeometry.EllipseWidth; }
    int EllipseHeight() const { return FGeometry.EllipseHeight; }

    bool NeedsAxes() const override { return false; }
    bool UsesAxis(const TChartAxis* Axis) const override
    {
        (void)Axis;
        return true;
    }
    void AdjustSymbolFill(int Line, TColor& BackColor, TBrushStyle& Style) override;
    void DoBeforeDrawValues() override;

    // Takes the chart's 3-D view over (a saved copy, then the pie view), or gives it back when
    // GiveBack and the series is not active.
    virtual void PieView3D(bool GiveBack);
    // The angle of a screen point around the centre, 0 .. 2 pi from the rotation.
    double AngleOfPoint(int X, int Y) const;
    // CircleBackColor, else white when printing, the chart's colour otherwise.
    TColor ResolvedCircleBackColor() const;
    bool HasSavedView3D() const { return FSavedView3D != nullptr; }

protected:
    // Recomputes the circle from EllipseRect (the radii and the rectangle around the centre).
    void SetEllipseRect(const TRect& R);
    TCircleGeometry& Geometry() { return FGeometry; }

private:
    bool FCircled = false;
    int FRotationAngle = 0;
    double FRotationRadians = 0;
    int FCustomXRadius = 0;
    int FCustomYRadius = 0;
    TColor FCircleBackColor = clTeeSeriesColor;
    std::unique_ptr<TView3DOptions> FSavedView3D;
    TCircleGeometry FGeometry;
};

void PublishCircledSeries();
