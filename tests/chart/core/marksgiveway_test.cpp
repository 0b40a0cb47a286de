// A mark with no room beside its series' line or area at its full length gives way: its text
// loses its end, the box keeping its place about the arrow's end, before the mark is left out.
#include "chart/core/areaseries.h"
#include "chart/core/chart.h"
#include "chart/core/lineseries.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"
#include "tests/chart/core/charttesthost.h"
#include "tests/chart/markclearance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace MarksGiveWayTest {

struct TCase {
    const char* Name;
    std::function<TChartSeries*(TComponent*)> Make;
    std::vector<double> Values;
    TSize Size;
    std::vector<int> Crowded; // points whose full-length mark has no room
};

TEST(MarksGiveWay, AMarkWithNoRoomBesideItsLineIsShortenedNotLeftOut)
{
    TChartFonts Fonts;
    const auto Line = [](TComponent* O) { return static_cast<TChartSeries*>(new TLineSeries(O)); };
    const auto Area = [](TComponent* O) { return static_cast<TChartSeries*>(new TAreaSeries(O)); };
    const TCase Cases[] = {
        {"line in a valley", Line, {5, 1, 9, 1, 5}, {320, 240}, {0, 4}},
        {"area in a valley", Area, {5, 1, 9, 1, 5}, {320, 240}, {0, 4}},
        {"line between peaks", Line, {3, 9, 2, 9, 3}, {500, 300}, {3}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TChart Chart;
        Chart.SetBounds(0, 0, C.Size.cx, C.Size.cy);
        Chart.SetBufferedDrawing(false);
        Chart.SetView3D(false);
        TChartSeries* Series = C.Make(&Chart);
        Series->SetParentChart(&Chart);
        Series->Marks()->SetVisible(true);
        for (std::size_t I = 0; I < C.Values.size(); ++I)
            Series->Add(C.Values[I], std::string(16, static_cast<char>('a' + I)), clRed);
        TRasterDevice Raster(C.Size.cx, C.Size.cy, clWhite);
        TCanvas Screen(&Raster);
        Chart.Draw(&Screen, TRect{0, 0, C.Size.cx, C.Size.cy});
        for (const int I : C.Crowded) {
            const TSeriesMarkPosition* P = Series->Marks()->Positions()->Get(I);
            if (P == nullptr) {
                ADD_FAILURE() << "mark " << I << " left out";
                continue;
            }
            EXPECT_LT(P->Width, Series->MarkBoxSize(Series->GetMarkText(I)).cx) << "mark " << I;
            // Off its line: no pixel of the segments on either side of the point under it.
            const TRect Box = MarkClearance::ScreenBox(&Chart, Series, I);
            for (int J = 1; J < Series->Count(); ++J) {
                const TPoint A{Series->CalcXPos(J - 1), Series->CalcYPos(J - 1)};
                const TPoint B{Series->CalcXPos(J), Series->CalcYPos(J)};
                for (int K = 0; K <= 200; ++K) {
                    const int X = static_cast<int>(std::lround(A.X + (B.X - A.X) * K / 200.0));
                    const int Y = static_cast<int>(std::lround(A.Y + (B.Y - A.Y) * K / 200.0));
                    EXPECT_FALSE(X >= Box.Left && X < Box.Right && Y >= Box.Top && Y < Box.Bottom)
                        << "mark " << I << " over its line at " << X << "," << Y;
                }
            }
        }
    }
}

} // namespace MarksGiveWayTest
