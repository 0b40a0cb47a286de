// chart/core/arrowseries.h: TArrowSeries, each item an arrow from its point (X, Y) to a second
// point of its own: an outline in 2-D, filled in 3-D.
#pragma once

#include "chart/core/pointseries.h"

class TArrowSeries : public TPointSeries {
public:
    explicit TArrowSeries(TComponent* AOwner = nullptr);

    std::string GetEditorClassName() const override { return "TArrowSeriesEditor"; }

    int AddArrowPoint(double X0, double Y0, double X1, double Y1, const std::string& Label = {},
                      TColor Color = clTeeSeriesColor);

    TChartValueList* StartXValues() const { return XValues(); }
    void SetStartXValues(TChartValueList* Value) { SetXValues(Value); }
    TChartValueList* StartYValues() const { return YValues(); }
    void SetStartYValues(TChartValueList* Value) { SetYValues(Value); }
    TChartValueList* EndXValues() const { return FEndXValues; }
    void SetEndXValues(TChartValueList* Value);
    TChartValueList* EndYValues() const { return FEndYValues; }
    void SetEndYValues(TChartValueList* Value);
    // The head's width and length: the pointer's sizes, which must be above 0.
    int ArrowWidth() const { return Pointer()->HorizSize(); }
    void SetArrowWidth(int Value) { Pointer()->SetHorizSize(Value); }
    int ArrowHeight() const { return Pointer()->VertSize(); }
    void SetArrowHeight(int Value) { Pointer()->SetVertSize(Value); }

    bool IsValidSourceOf(const TChartSeries* Series) const override;
    double HighestX() const override;
    double LowestX() const override;
    double HighestY() const override;
    double LowestY() const override;
    bool OffersPointerStyles() const override { return false; }
    void DrawValue(int ValueIndex) override;
    void PrepareForGallery(bool Enabled) override;
    void AddSampleValues(int NumValues) override;

private:
    TChartValueList* FEndXValues; // owned by the series' value lists
    TChartValueList* FEndYValues;
};

void PublishArrowSeries();
// The arrow unit's start-up: "Arrow" on the "Standard" page; its shut-down leaves it there.
void RegisterArrowSeriesType();
