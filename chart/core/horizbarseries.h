// chart/core/horizbarseries.h: THorizBarSeries, horizontal bars: one per Y position, its length
// from the X value.
#pragma once

#include "chart/core/custombarseries.h"

// Bars along X for categories along Y: a bar's screen Y is its category position and its screen X
// the end of its value, with the origin as its other end.
class THorizBarSeries : public TCustomBarSeries {
public:
    explicit THorizBarSeries(TComponent* AOwner = nullptr);

    // The bar's thickness in pixels, kept as the base class's custom bar size; published with
    // default 0.
    int CustomBarHeight() const { return CustomBarSize(); }
    void SetCustomBarHeight(int Value) { SetCustomBarSize(Value); }

    // Index -1 gives the width of the widest mark box.
    int MarkExtent(int ValueIndex) override;
    bool PointInBar(int ValueIndex, const TPoint& P) override;
    void GetHorizMargins(int& Left, int& Right) override;
    void GetVertMargins(int& Top, int& Bottom) override;
    int PointScreenX(int ValueIndex) override;
    int PointScreenY(int ValueIndex) override;
    // mbStacked100 answers 100 outright.
    double HighestX() const override;
    double LowestX() const override;
    double HighestY() const override;
    void DrawValue(int ValueIndex) override;
    void DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition* Position) override;
    bool DrawValuesAscending() const override;
    bool DrawSeriesAscendingAt(int ValueIndex) const override;
    bool DrawsFirstAt(int ValueIndex) const override;

protected:
    void PaintBar(int ValueIndex, int Start, int End) override;
};

void PublishHorizBarSeries();
