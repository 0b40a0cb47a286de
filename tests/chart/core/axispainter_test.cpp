// An axis drawn on the raster device: its line stays whole over its own and the other axes'
// ticks, grid lines and minor marks; the minor grid in its own pen.
#include "chart/core/chartaxis.h"
#include "chart/core/lineseries.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/gfx/recordingdevice.h"
#include "tests/chart/core/seriestypeshost.h"

#include <gtest/gtest.h>

#include <vector>

namespace SeriesTypesTest {

class AxisPainter : public SeriesTypes {};

// Every mark of the axis in a colour of its own, solid, reaching across the axis line.
void ColourTheMarks(TChartAxis* Axis)
{
    Axis->Ticks()->SetColor(clRed);
    Axis->TicksInner()->SetColor(clLime);
    Axis->TicksInner()->SetVisible(true);
    Axis->Grid()->SetColor(clBlue);
    Axis->Grid()->SetStyle(psSolid);
    Axis->MinorTicks()->SetColor(clFuchsia);
    Axis->MinorGrid()->SetColor(clAqua);
    Axis->MinorGrid()->SetVisible(true);
}

TEST_F(AxisPainter, TheAxisLineStaysWholeOverEveryAxisMarks)
{
    for (const bool In3D : {false, true}) {
        SCOPED_TRACE(In3D ? "3-D" : "flat");
        Panel = std::make_unique<TTestAxisPanel>();
        Panel->SetBounds(0, 0, 400, 250);
        Panel->SetBufferedDrawing(false);
        Panel->SetView3D(In3D);
        Panel->SetColor(clWhite);
        // A series for the axes to serve, its points beyond their limits.
        auto* S = Add<TLineSeries>();
        S->AddXY(20, 20);
        S->AddXY(30, 30);
        for (TChartAxis* Axis : {Panel->LeftAxis(), Panel->BottomAxis()}) {
            ColourTheMarks(Axis);
            Limits(Axis, 0, 10);
        }
        TRasterDevice Raster(400, 250, clWhite);
        TCanvas Screen(&Raster);
        Panel->Draw(&Screen, TRect{0, 0, 400, 250});
        for (TChartAxis* Axis : {Panel->LeftAxis(), Panel->BottomAxis()}) {
            SCOPED_TRACE(Axis->Horizontal() ? "bottom" : "left");
            const int From = Axis->StartPixel() + 1;
            const int To = Axis->EndPixel() - 1;
            ASSERT_GT(To - From, 100);
            auto At = [&](int Along, int Across) {
                return Axis->Horizontal() ? Raster.Pixel(Along, Across)
                                          : Raster.Pixel(Across, Along);
            };
            // The line: the rows (columns) near the axis' pixel that are mostly black.
            std::vector<int> Line;
            for (int Across = Axis->AxisPixel() - 4; Across <= Axis->AxisPixel() + 4; ++Across) {
                int Black = 0;
                for (int Along = From; Along <= To; ++Along)
                    Black += At(Along, Across) == clBlack;
                if (Black > (To - From) / 2)
                    Line.push_back(Across);
            }
            ASSERT_EQ(Line.size(), 2u);
            for (const int Across : Line)
                for (int Along = From; Along <= To; ++Along)
                    ASSERT_EQ(At(Along, Across), clBlack) << "at " << Along << " of " << Across;
        }
    }
}

// The minor grid is drawn in its own pen, whatever the major grid's: its colour, style and width.
TEST_F(AxisPainter, TheMinorGridTakesItsOwnPen)
{
    Panel = std::make_unique<TTestAxisPanel>();
    Panel->SetBounds(0, 0, 400, 250);
    Panel->SetBufferedDrawing(false);
    Panel->SetView3D(false);
    Add<TLineSeries>()->AddXY(10, 10);
    TChartAxis* Axis = Panel->LeftAxis();
    Limits(Axis, 0, 10);
    Axis->SetMinorTickCount(1);
    Axis->MinorGrid()->SetVisible(true);
    Axis->MinorGrid()->SetColor(clAqua);
    Axis->MinorGrid()->SetStyle(psDashDot);
    Axis->MinorGrid()->SetWidth(2);
    TRecordingDevice Device(400, 250);
    TCanvas Screen(&Device);
    Panel->Draw(&Screen, TRect{0, 0, 400, 250});
    int Minor = 0;
    for (const auto& Call : Device.Calls())
        if (Call.Name == "Polyline" && Call.State.Pen.Color == clAqua) {
            ++Minor;
            EXPECT_EQ(Call.State.Pen.Style, psDashDot) << Call.Line;
            EXPECT_EQ(Call.State.Pen.Width, 2) << Call.Line;
        }
    // Between the major ticks, and one step past each end.
    EXPECT_GE(Minor, 5);
}

} // namespace SeriesTypesTest
