// Golden sheets of the chart's own parts on the raster device with the deterministic font
// metrics: walls flat and in 3-D with sizes, titles and feet with frames, bevels and shadows,
// legends on the four sides, with check boxes, dividing lines, several columns, inverted.
// TARNWICK_UPDATE_GOLDEN=1 writes them anew (look at them before keeping them).
#include "chart/core/chart.h"
#include "tests/chart/core/charttesthost.h"
#include "tests/support/goldensheet.h"

#include <gtest/gtest.h>

#include <functional>

namespace ChartPartsGoldenTest {

constexpr int W = 260;
constexpr int H = 180;

class ChartPartsGolden : public testing::Test {
protected:
    TChartFonts Fonts;

    static void AddCell(TGoldenSheet& Sheet, const std::function<void(TChart& Chart)>& Setup)
    {
        TChart Chart;
        PlainChart(Chart, W, H);
        Setup(Chart);
        TRasterDevice Raster(W, H, clWhite);
        TCanvas Screen(&Raster);
        Chart.Draw(&Screen, TRect{0, 0, W, H});
        Sheet.AddCell(Raster, TRect{0, 0, W, H});
    }

    // Three series of five points, in the statistics window's colours.
    static void Three(TChart& Chart)
    {
        const char* Titles[] = {"Checks", "Found", "Deleted"};
        const TColor Colors[] = {clBlue, clLime, clRed};
        for (int s = 0; s < 3; ++s) {
            auto* S = new TTestSeries(&Chart);
            S->SetParentChart(&Chart);
            S->SetTitle(Titles[s]);
            S->SetSeriesColor(Colors[s]);
            for (int i = 0; i < 5; ++i)
                S->AddXY(i, 5 + s * 4 + (i * (s + 2)) % 7);
        }
    }

    static void One(TChart& Chart, int Count = 5)
    {
        auto* S = new TTestSeries(&Chart);
        S->SetParentChart(&Chart);
        S->SetTitle("Mail");
        S->SetSeriesColor(clTeal);
        const char* Days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        for (int i = 0; i < Count; ++i)
            S->AddXY(i, 3 + (i * 5) % 11, Days[i % 7]);
    }
};

TEST_F(ChartPartsGolden, Walls)
{
    TGoldenSheet Sheet(TGoldenSheet::Rows, 2);
    // A flat white back wall with a frame.
    AddCell(Sheet, [](TChart& C) {
        One(C);
        C.BackWall()->SetTransparent(false);
        C.BackWall()->SetColor(clWhite);
        C.Legend()->SetVisible(false);
    });
    // A flat back wall with a gradient, half transparent over the panel's gradient.
    AddCell(Sheet, [](TChart& C) {
        One(C);
        C.Gradient()->SetVisible(true);
        C.Gradient()->SetStartColor(clYellow);
        C.Gradient()->SetEndColor(clWhite);
        C.BackWall()->SetTransparent(false);
        C.BackWall()->Gradient()->SetVisible(true);
        C.BackWall()->Gradient()->SetStartColor(clSilver);
        C.BackWall()->SetTransparency(50);
        C.Legend()->SetVisible(false);
    });
    // 3-D planes: left wall yellow, bottom white, back silver.
    AddCell(Sheet, [](TChart& C) {
        One(C);
        C.SetView3D(true);
        C.BackWall()->SetTransparent(false);
        C.Legend()->SetVisible(false);
    });
    // 3-D walls with sizes, shaded, and a right wall.
    AddCell(Sheet, [](TChart& C) {
        One(C);
        C.SetView3D(true);
        C.SetChart3DPercent(25);
        C.BackWall()->SetTransparent(false);
        C.BackWall()->SetSize(6);
        C.LeftWall()->SetSize(8);
        C.BottomWall()->SetSize(5);
        C.RightWall()->SetVisible(true);
        C.RightWall()->SetSize(4);
        C.Legend()->SetVisible(false);
    });
    // Unshaded sized walls, and the walls off.
    AddCell(Sheet, [](TChart& C) {
        One(C);
        C.SetView3D(true);
        C.LeftWall()->SetSize(8);
        C.LeftWall()->SetDark3D(false);
        C.BottomWall()->SetSize(5);
        C.BottomWall()->SetDark3D(false);
        C.Legend()->SetVisible(false);
    });
    AddCell(Sheet, [](TChart& C) {
        One(C);
        C.SetView3D(true);
        C.SetView3DWalls(false);
        C.Legend()->SetVisible(false);
    });
    Sheet.ExpectMatches("chart/walls.png");
}

TEST_F(ChartPartsGolden, TitlesAndFeet)
{
    TGoldenSheet Sheet(TGoldenSheet::Rows, 2);
    // Title and subtitle, foot and subfoot, plain.
    AddCell(Sheet, [](TChart& C) {
        One(C);
        C.Legend()->SetVisible(false);
        C.Title()->Text()->Add("Spam per day");
        C.SubTitle()->Text()->Add("All mailboxes");
        C.Foot()->Text()->Add("Foot line 0");
        C.Foot()->Text()->Add("Foot line 1");
        C.SubFoot()->Text()->Add("Sub foot");
    });
    // Framed, filled and shadowed, left and right aligned.
    AddCell(Sheet, [](TChart& C) {
        One(C);
        C.Legend()->SetVisible(false);
        C.Title()->Text()->Add("Left");
        C.Title()->SetAlignment(taLeftJustify);
        C.Title()->SetTransparent(false);
        C.Title()->SetColor(clYellow);
        C.Foot()->Text()->Add("Right");
        C.Foot()->SetAlignment(taRightJustify);
        C.Foot()->SetTransparent(false);
        C.Foot()->Frame()->SetWidth(2);
        C.Foot()->SetShadowSize(4);
    });
    // Bevels, a title across the whole width, a title at a fixed place.
    AddCell(Sheet, [](TChart& C) {
        One(C);
        C.Legend()->SetVisible(false);
        C.Title()->Text()->Add("Raised bevel");
        C.Title()->SetTransparent(false);
        C.Title()->SetBevel(bvRaised);
        C.Title()->SetBevelWidth(3);
        C.SubTitle()->Text()->Add("Whole width");
        C.SubTitle()->SetAdjustFrame(false);
        C.SubTitle()->SetTransparent(false);
        C.SubTitle()->SetColor(clAqua);
        C.Foot()->Text()->Add("Fixed");
        C.Foot()->SetCustomPosition(true);
        C.Foot()->SetLeft(150);
        C.Foot()->SetTop(100);
        C.Foot()->SetTransparent(false);
    });
    // A gradient title with a round frame over a gradient panel.
    AddCell(Sheet, [](TChart& C) {
        One(C);
        C.Legend()->SetVisible(false);
        C.Title()->Text()->Add("Gradient");
        C.Title()->SetTransparent(false);
        C.Title()->SetShapeStyle(fosRoundRectangle);
        C.Title()->Gradient()->SetVisible(true);
        C.Title()->Gradient()->SetStartColor(clWhite);
        C.Title()->Gradient()->SetEndColor(clSkyBlue);
        C.Gradient()->SetVisible(true);
    });
    Sheet.ExpectMatches("chart/titles.png");
}

TEST_F(ChartPartsGolden, Legends)
{
    TGoldenSheet Sheet(TGoldenSheet::Rows, 2);
    for (TLegendAlignment A : {laRight, laLeft, laTop, laBottom})
        AddCell(Sheet, [A](TChart& C) {
            Three(C);
            C.Legend()->SetAlignment(A);
        });
    // Check boxes with one series off, dividing lines.
    AddCell(Sheet, [](TChart& C) {
        Three(C);
        C.Series(1)->SetActive(false);
        C.Legend()->SetCheckBoxes(true);
        C.Legend()->DividingLines()->SetVisible(true);
    });
    AddCell(Sheet, [](TChart& C) {
        Three(C);
        C.Legend()->SetAlignment(laTop);
        C.Legend()->SetCheckBoxes(true);
        C.Legend()->SetColorWidth(25);
        C.Legend()->DividingLines()->SetVisible(true);
    });
    // Values in several columns and rows on top; inverted values at the side.
    AddCell(Sheet, [](TChart& C) {
        One(C, 7);
        C.Legend()->SetAlignment(laBottom);
        C.Legend()->SetMaxNumRows(2);
    });
    AddCell(Sheet, [](TChart& C) {
        One(C, 6);
        C.Legend()->SetInverted(true);
        C.Legend()->SetTextStyle(ltsRightValue);
        C.Legend()->SetFontSeriesColor(true);
        C.Legend()->Symbol()->SetPosition(spRight);
    });
    // A shadowed gradient legend with a bevel; a continuous symbol with spacing.
    AddCell(Sheet, [](TChart& C) {
        Three(C);
        C.Legend()->Gradient()->SetVisible(true);
        C.Legend()->SetBevel(bvLowered);
        C.Legend()->SetShadowSize(5);
    });
    AddCell(Sheet, [](TChart& C) {
        One(C, 5);
        C.Legend()->Symbol()->SetContinuous(true);
        C.Legend()->SetVertSpacing(4);
        C.Legend()->Symbol()->SetWidthUnits(lcsPixels);
        C.Legend()->SetColorWidth(12);
    });
    Sheet.ExpectMatches("chart/legends.png");
}

} // namespace ChartPartsGoldenTest
