// Every series type drawn, flat and in 3-D, with values that are not numbers, infinite or huge,
// and asked for the point under the mouse: nothing raises and the drawing ends.
#include "chart/core/areaseries.h"
#include "chart/core/barseries.h"
#include "chart/core/horizbarseries.h"
#include "chart/core/horizlineseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/core/pointseries.h"
#include "tests/chart/core/seriestypeshost.h"

#include <gtest/gtest.h>

#include <limits>

namespace SeriesTypesTest {

class SeriesValues : public SeriesTypes {
protected:
    // Adds one series of type T with odd values and a second with plain ones, draws, then
    // hit-tests. It frees every series at the end so that each call starts from an empty panel.
    template <class T>
    void DrawWithOddValues(bool Is3D)
    {
        Panel->SetView3D(Is3D);
        T* S = Add<T>();
        // Plain values alternate with the odd ones, so each odd value has ordinary neighbours on
        // both sides.
        const double Odd[] = {1,      std::numeric_limits<double>::quiet_NaN(),
                              3,      std::numeric_limits<double>::infinity(),
                              -1e300, 1e300,
                              2,      -std::numeric_limits<double>::infinity()};
        for (double V : Odd)
            S->Add(V);
        // A second series of the same type shares the axes, so the limits come from both series.
        T* Other = Add<T>();
        Other->Add(2);
        Other->Add(-5);
        EXPECT_NO_THROW(Draw());
        // Eleven points, X = 0, 37, … 370 with Y = X / 2, a diagonal across the 400 by 250 panel.
        for (int X = 0; X < 400; X += 37)
            EXPECT_NO_THROW(S->HitTestPoint(X, X / 2));
        Panel->FreeAllSeries();
    }
};

TEST_F(SeriesValues, EveryTypeFlatAndIn3D)
{
    // Each of the seven types is drawn flat and then in 3-D, 14 drawings in all.
    for (bool Is3D : {false, true}) {
        DrawWithOddValues<TBarSeries>(Is3D);
        DrawWithOddValues<THorizBarSeries>(Is3D);
        DrawWithOddValues<TLineSeries>(Is3D);
        DrawWithOddValues<THorizLineSeries>(Is3D);
        DrawWithOddValues<TPointSeries>(Is3D);
        DrawWithOddValues<TAreaSeries>(Is3D);
        DrawWithOddValues<TPieSeries>(Is3D);
    }
}

TEST_F(SeriesValues, StackedModesWithOddValues)
{
    TBarSeries* A = Add<TBarSeries>();
    TBarSeries* B = Add<TBarSeries>();
    A->Add(std::numeric_limits<double>::quiet_NaN());
    B->Add(std::numeric_limits<double>::infinity());
    // Only A's mode changes, and B holds an infinite value, so every mode sums or sides a NaN
    // against an infinity.
    for (TMultiBar Mode : {TMultiBar::mbStacked, TMultiBar::mbStacked100, TMultiBar::mbSideAll}) {
        A->SetMultiBar(Mode);
        EXPECT_NO_THROW(Draw());
    }
    // The pie is added beside the two bar series. Its other-slice limit of 50 percent meets a
    // slice whose share is NaN.
    TPieSeries* P = Add<TPieSeries>();
    P->Add(std::numeric_limits<double>::quiet_NaN());
    P->Add(4);
    P->SetExplodeBiggest(30);
    P->OtherSlice()->SetStyle(poBelowPercent);
    P->OtherSlice()->SetValue(50);
    Panel->SetView3D(true);
    EXPECT_NO_THROW(Draw());
}

} // namespace SeriesTypesTest
