// chart/core/seriesdrawing.h: the state a series keeps for one drawing (its visible points and
// its depth band) and the arithmetic that finds them, free of canvas and axes.
#pragma once

#include "chart/core/chartvaluelist.h"

#include <functional>

class TSeriesDrawing {
public:
    int FirstVisible() const { return FFirstVisible; }
    int LastVisible() const { return FLastVisible; }
    void SetVisibleRange(int First, int Last)
    {
        FFirstVisible = First;
        FLastVisible = Last;
    }
    // Sets the visible range of points whose position values (sorted ascending) lie within
    // Lo .. Hi; OnePastEdge keeps the first point beyond Hi.
    void CalcVisibleRange(const TChartValueList* Positions, double Lo, double Hi, bool OnePastEdge);
    // Every point of Count visible (-1, -1 when there is none).
    void AllVisible(int Count);

    int FixedDepthOrder() const { return FFixedDepthOrder; }
    void SetFixedDepthOrder(int Value) { FFixedDepthOrder = Value; }
    int DepthOrder() const { return FDepthOrder; }
    void SetDepthOrder(int Value) { FDepthOrder = Value; }
    // FixedDepthOrder when set, else DepthOrder.
    int DepthPosition() const { return FFixedDepthOrder != -1 ? FFixedDepthOrder : FDepthOrder; }
    // Takes the chart's next depth (MaxDepthOrder raised in 3-D), or raises MaxDepthOrder to the
    // fixed order.
    void AssignDepthOrder(int& MaxDepthOrder, bool View3D);

    int StartZ() const { return FStartZ; }
    int MiddleZ() const { return FMiddleZ; }
    int EndZ() const { return FEndZ; }
    void SetDepthBand(int StartZ, int EndZ)
    {
        FStartZ = StartZ;
        FEndZ = EndZ;
        FMiddleZ = (StartZ + EndZ) / 2;
    }

    // DrawValue(i) over the visible range, ascending or not.
    void ForEachVisible(bool Ascending, const std::function<void(int)>& DrawValue) const;

private:
    int FFirstVisible = -1;
    int FLastVisible = -1;
    int FFixedDepthOrder = -1;
    int FDepthOrder = 0;
    int FStartZ = 0;
    int FMiddleZ = 0;
    int FEndZ = 0;
};
