/*
 * Draws each point as a circle or ellipse whose radius comes from a third value list named
 * "Radius". HighestY and LowestY extend the vertical range by each radius. In 3D, HighestZ and
 * LowestZ set the depth to the largest radius. DrawValue converts each radius into pixels on the
 * series' axes before painting the pointer. The published properties and the class registration
 * happen once, when the first bubble series is built.
 */
#include "chart/core/bubbleseries.h"

#include "chart/core/axispanel.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teeseriestypes.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/properties.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The radius list is passed this series as its owner, and the series' value lists own it.
TBubbleSeries::TBubbleSeries(TComponent* AOwner)
    : TPointSeries(AOwner), FRadiusValues(new TChartValueList(this, "Radius"))
{
    PublishBubbleSeries();
    // The constructor sets the bubble look: circles, no margin inflation, a size that cannot be
    // edited, and transparent frameless marks.
    Pointer()->SetInflateMargins(false);
    Pointer()->SetStyle(psCircle);
    Pointer()->SetSizeEditable(false);
    Marks()->Frame()->SetVisible(false);
    Marks()->SetTransparent(true);
    SetColorEachPoint(true);
}

void TBubbleSeries::Assign(const TPersistent* Source)
{
    // FSquared is copied before the base Assign runs, and only when the source is a bubble series.
    if (auto* Other = dynamic_cast<const TBubbleSeries*>(Source))
        FSquared = Other->FSquared;
    TPointSeries::Assign(Source);
}

void TBubbleSeries::SetRadiusValues(TChartValueList* Value)
{
    FRadiusValues->Assign(Value);
    RepaintChart();
}

int TBubbleSeries::AddBubblePoint(double X, double Y, double Radius, const std::string& Label,
                                  TColor Color)
{
    // The radius is staged first, so that AddPoint stores it alongside X and Y at the same index.
    FRadiusValues->SetPendingValue(Radius);
    return AddPoint(X, Y, Label, Color);
}

bool TBubbleSeries::IsValidSourceOf(const TChartSeries* Series) const
{
    // Only another bubble series can be a source, because it carries radius values. The series
    // itself is never its own source.
    return Series != this && dynamic_cast<const TBubbleSeries*>(Series) != nullptr;
}

double TBubbleSeries::HighestY() const
{
    double Result = TPointSeries::HighestY();
    // A point at Y 10 with radius 3 lifts the top to 13, so the whole bubble fits on the axis.
    for (int I = 0; I < Count(); ++I)
        Result = std::max(Result, YValues()->Value(I) + FRadiusValues->Value(I));
    return Result;
}

double TBubbleSeries::LowestY() const
{
    double Result = TPointSeries::LowestY();
    for (int I = 0; I < Count(); ++I)
        Result = std::min(Result, YValues()->Value(I) - FRadiusValues->Value(I));
    return Result;
}

double TBubbleSeries::HighestZ() const
{
    if (!Pointer()->Draw3D())
        return TPointSeries::HighestZ();
    // In 3D the depth runs from minus to plus the largest radius. An empty series gives 0 for both
    // ends.
    return Count() > 0 ? FRadiusValues->MaxValue() : 0;
}

double TBubbleSeries::LowestZ() const
{
    if (!Pointer()->Draw3D())
        return TPointSeries::LowestZ();
    return Count() > 0 ? -FRadiusValues->MaxValue() : 0;
}

void TBubbleSeries::PaintLegendShape(int Line, const TRect& R)
{
    // The legend symbol is a circle in the largest square that fits the legend rectangle.
    const int Size = std::min(R.Width(), R.Height());
    Pointer()->SetDrawnSizes(Size, Size);
    TPointSeries::PaintLegendShape(Line, R);
}

void TBubbleSeries::DrawValue(int ValueIndex)
{
    if (ParentChart() == nullptr || !Pointer()->Visible())
        return;
    const double Radius = FRadiusValues->Value(ValueIndex);
    // The result is made positive with abs, because an inverted axis gives a negative pixel span.
    const int RY = std::abs(YSpanToPixels(Radius));
    // When Squared is set, both pixel radii come from the vertical axis, which keeps the shape
    // round on non-square scales.
    const int RX = FSquared ? RY : std::abs(XSpanToPixels(Radius));
    Pointer()->SetDrawnSizes(RX, RY);
    const TColor Color = GetPointColor(ValueIndex);
    // A point coloured as null is skipped and nothing is painted for it.
    if (Color != clTeeNullPoint)
        PaintPointer(PointScreenX(ValueIndex), PointScreenY(ValueIndex), ValueIndex, Color);
}

void TBubbleSeries::AddSampleValues(int NumValues)
{
    const TSampleBounds Bounds = SampleBounds(NumValues);
    // The X values are spread evenly from XMin to XMax. With XMin 0, XMax 7 and 8 values the step
    // is 1. A single value sits at XMin.
    const double Step =
        NumValues > 1 ? (Bounds.XMax - Bounds.XMin) / (NumValues - 1) : Bounds.XMax - Bounds.XMin;
    const double Span = Bounds.YMax - Bounds.YMin;
    // The Y span is clamped to the int range and rounded. A non-finite span gives 0, so Random
    // always gets a usable bound.
    const int Whole = std::isfinite(Span)
                          ? static_cast<int>(std::lround(std::clamp(Span, 0.0, 2147483647.0)))
                          : 0;
    double X = Bounds.XMin;
    for (int I = 0; I < NumValues; ++I) {
        const double Y = Random(Whole);
        // The radius is the span divided by a random number of at least 10 and rounded, plus a
        // fifteenth of the span.
        const double Radius = std::round(Span / (10 + Random(15))) + Span / 15;
        AddBubblePoint(X, Y, Radius);
        X += Step;
    }
}

void PublishBubbleSeries()
{
    static const bool Done = [] {
        // The point series' properties are published first, so the base properties exist before
        // these are added.
        PublishPointSeries();
        using B = TBubbleSeries;
        TPublished<B>()
            .Property("ColorEachPoint", &B::ColorEachPoint, &B::SetColorEachPoint)
            .Default(true)
            .Property("RadiusValues", &B::RadiusValues, &B::SetRadiusValues)
            .Property("Squared", &B::Squared, &B::SetSquared)
            .Default(true);
        RegisterClass<TBubbleSeries>();
        return true;
    }();
    (void)Done;
}

void RegisterBubbleSeriesType()
{
    RegisterChartSeriesClass(TMetaClass::Of<TBubbleSeries>(), "Bubble", "Standard", 1);
}
