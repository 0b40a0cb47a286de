// chart/core/barseries.h: TBarSeries, vertical bars: one per X position, its height from the
// Y value.
#pragma once

#include "chart/core/boxgrid.h"
#include "chart/core/custombarseries.h"

#include <cstdint>

class TBarSeries : public TCustomBarSeries {
public:
    explicit TBarSeries(TComponent* AOwner = nullptr);

    int CustomBarWidth() const { return CustomBarSize(); }
    void SetCustomBarWidth(int Value) { SetCustomBarSize(Value); }

    int MarkExtent(int ValueIndex) override;
    bool PointInBar(int ValueIndex, const TPoint& P) override;
    void GetHorizMargins(int& Left, int& Right) override;
    void GetVertMargins(int& Top, int& Bottom) override;
    int PointScreenX(int ValueIndex) override;
    int PointScreenY(int ValueIndex) override;
    double HighestX() const override;
    double HighestY() const override;
    double LowestY() const override;
    void DrawValue(int ValueIndex) override;
    void DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition* Position) override;
    bool SharesDepthWithOther() const override;
    bool DrawValuesAscending() const override;
    bool DrawsFirstAt(int ValueIndex) const override;
    // A bar reaching the top of the plot outlines its end on the plot's top row.
    bool OutlinesOnPlotTop() const override;

protected:
    void PaintBar(int ValueIndex, int Start, int End) override;

private:
    // The earlier marks' boxes (each less a pixel all round) from the first visible point up to
    // FEarlierUpTo, filed once a mark is drawn, in the drawing FEarlierDrawing.
    TBoxGrid FEarlierMarks;
    int FEarlierUpTo = -1;
    std::uint64_t FEarlierDrawing = 0;
};

void PublishBarSeries();
