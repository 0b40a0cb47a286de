/*
 * Computes which point indexes a series draws and where it sits in depth. The visible range is
 * found by scanning sorted position values against the axis edges, and ForEachVisible walks that
 * range in either direction. A fixed depth order of -1 means none, and the series then takes the
 * chart's next depth.
 */
#include "chart/core/seriesdrawing.h"

void TSeriesDrawing::AllVisible(int Count)
{
    if (Count <= 0)
        SetVisibleRange(-1, -1);
    else
        SetVisibleRange(0, Count - 1);
}

void TSeriesDrawing::CalcVisibleRange(const TChartValueList* Positions, double Lo, double Hi,
                                      bool OnePastEdge)
{
    SetVisibleRange(-1, -1);
    const int Count = Positions->Count();
    if (Count == 0)
        return;
    // A NaN edge (an axis without a scale) compares false everywhere: nothing is visible.
    int First = -1;
    for (int I = 0; I < Count; ++I)
        if (Positions->Value(I) >= Lo) {
            First = I;
            break;
        }
    if (First == -1)
        return;
    int Last = Count - 1;
    // Only when the last point passes Hi is the end searched. For positions 1 to 5, Lo 2 and Hi
    // 3.5: First is 1, the scan stops at 4 (index 3) and Last drops to 2; OnePastEdge keeps 3.
    // With Hi 4, Last stays at 3.
    if (Positions->Value(Count - 1) > Hi) {
        for (int I = First; I < Count; ++I)
            if (Positions->Value(I) >= Hi) {
                Last = I;
                break;
            }
        // If even the first visible point lies past Hi, Last ends at First - 1, which
        // ForEachVisible treats as empty.
        if (!OnePastEdge && Positions->Value(Last) != Hi)
            --Last;
    }
    FFirstVisible = First;
    FLastVisible = Last;
}

void TSeriesDrawing::AssignDepthOrder(int& MaxDepthOrder, bool View3D)
{
    if (FFixedDepthOrder == -1) {
        // In 2-D every series without a fixed order shares depth 0, and the chart counter is left
        // unchanged.
        if (View3D)
            ++MaxDepthOrder;
        FDepthOrder = View3D ? MaxDepthOrder : 0;
    } else if (FFixedDepthOrder > MaxDepthOrder)
        MaxDepthOrder = FFixedDepthOrder;
}

void TSeriesDrawing::ForEachVisible(bool Ascending, const std::function<void(int)>& DrawValue) const
{
    if (FLastVisible < FFirstVisible || FFirstVisible < 0)
        return;
    if (Ascending)
        for (int I = FFirstVisible; I <= FLastVisible; ++I)
            DrawValue(I);
    else
        for (int I = FLastVisible; I >= FFirstVisible; --I)
            DrawValue(I);
}
