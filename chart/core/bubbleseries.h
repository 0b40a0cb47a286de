// chart/core/bubbleseries.h: TBubbleSeries, each point a circle (or an ellipse when not
// Squared) whose radius is a third value in axis units; the axes reach every bubble's edge.
#pragma once

#include "chart/core/pointseries.h"

class TBubbleSeries : public TPointSeries {
public:
    explicit TBubbleSeries(TComponent* AOwner = nullptr);

    // From another bubble series also Squared.
    void Assign(const TPersistent* Source) override;

    int AddBubblePoint(double X, double Y, double Radius, const std::string& Label = {},
                       TColor Color = clTeeSeriesColor);

    TChartValueList* RadiusValues() const { return FRadiusValues; }
    void SetRadiusValues(TChartValueList* Value);
    // The horizontal radius equals the vertical one in pixels.
    bool Squared() const { return FSquared; }
    void SetSquared(bool Value) { ChangeBooleanField(FSquared, Value); }

    bool IsValidSourceOf(const TChartSeries* Series) const override;
    double HighestY() const override;
    double LowestY() const override;
    double HighestZ() const override;
    double LowestZ() const override;
    void PaintLegendShape(int Line, const TRect& R) override;
    void DrawValue(int ValueIndex) override;
    int NumSampleValues() const override { return 8; }
    void AddSampleValues(int NumValues) override;

private:
    TChartValueList* FRadiusValues; // owned by the series' value lists
    bool FSquared = true;
};

void PublishBubbleSeries();
// The bubble unit's start-up: "Bubble" on the "Standard" page; its shut-down leaves it there.
void RegisterBubbleSeriesType();
