// The room axis labels get on a small panel: every label and title whole inside the panel,
// none over another or over the plot where it should not be, the end labels kept, measured on
// the boxes the drawn texts cover.
#include "chart/core/axispanel.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartseries.h"
#include "chart/core/view3doptions.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/rtl/datetime.h"
#include "tests/chart/axispanelhost.h"
#include "tests/chart/drawntexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace AxisLabelRoomTest {

constexpr int W = 260;
constexpr int H = 180;

std::vector<std::pair<double, double>> Line(int Count, double X0, double DX, double Y0, double DY)
{
    std::vector<std::pair<double, double>> Points;
    for (int i = 0; i < Count; ++i)
        Points.emplace_back(X0 + i * DX, Y0 + i * DY);
    return Points;
}

// The scenes of the axes' golden sheets whose labels once left the panel or met.
enum TScene {
    sNumbers,
    sMonths,
    sWeeks,
    sLines,
    sExponents,
    sCustom,
    sFlat3D,
    sTurned3D,
    sInverted
};

// A 2-D panel of a golden cell's size with a white back, holding one scene.
struct TScenePanel {
    explicit TScenePanel(TScene Scene)
    {
        Panel.SetBounds(0, 0, W, H);
        Panel.SetColor(clWhite);
        Panel.SetView3D(false);
        Panel.SetBevelOuter(bvNone);
        Build(Scene);
    }

    TTestSeries* Series(const std::vector<std::pair<double, double>>& Points)
    {
        auto* S = new TTestSeries(&Panel);
        S->SetParentChart(&Panel);
        for (const auto& [X, Y] : Points)
            S->AddXY(X, Y);
        return S;
    }

    std::vector<TDrawnText> Draw()
    {
        TRecordingDevice Device(W, H);
        TCanvas Canvas(&Device);
        Panel.DrawToOutsideCanvas(&Canvas, TRect{0, 0, W, H});
        return DrawnTexts(Device);
    }

    // The same drawing in pixels.
    void Draw(TRasterDevice& Raster)
    {
        TCanvas Canvas(&Raster);
        Panel.DrawToOutsideCanvas(&Canvas, TRect{0, 0, W, H});
    }

    void Build(TScene Scene)
    {
        TTestAxisPanel& P = Panel;
        const TDateTime Start = EncodeDate(2026, 3, 2);
        auto Dates = [&](int Days, int Step) {
            TTestSeries* S = Series({});
            S->XValues()->SetDateTime(true);
            for (int d = 0; d <= Days; d += Step)
                S->AddXY(static_cast<double>(Start) + d, 10 + (d * 7) % 23);
        };
        switch (Scene) {
        case sNumbers:
            Series(Line(11, 0, 10, 0, 10));
            break;
        case sMonths:
            Dates(365, 5);
            P.BottomAxis()->SetIncrement(30);
            P.BottomAxis()->SetDateTimeFormat("mmm yy");
            break;
        case sWeeks:
            Dates(60, 1);
            P.BottomAxis()->SetIncrement(7);
            P.BottomAxis()->SetDateTimeFormat("dd/mmm/yy");
            break;
        case sLines: {
            TTestSeries* S = Series({});
            S->AddXY(0, 5, "Mon\rmorning");
            S->AddXY(1, 8, "Tue\rnoon");
            S->AddXY(2, 3, "Wed\revening");
            P.BottomAxis()->SetLabelsMultiLine(true);
            break;
        }
        case sExponents:
            Series(Line(5, 0, 1, 0, 1500));
            P.LeftAxis()->SetLabelsExponent(true);
            P.LeftAxis()->SetAxisValuesFormat("0.0E+0");
            break;
        case sCustom: {
            // The axis halfway between two points, which leave its labels room beside it; its
            // range reaches past its end labels, and no grid runs across them.
            TTestSeries* S = Series({{0, 0}, {1, 35}, {2, 65}, {3, 100}});
            auto* Custom = static_cast<TChartAxis*>(P.CustomAxes()->Add());
            Custom->SetPositionPercent(50);
            Custom->SetAutomatic(false);
            Custom->SetMaximum(110);
            Custom->SetMinimum(-10);
            Custom->SetIncrement(20);
            Custom->Grid()->SetVisible(false);
            P.LeftAxis()->Grid()->SetVisible(false);
            S->SetCustomVertAxis(Custom);
            Series(Line(4, 0, 1, 50, -5));
            break;
        }
        case sInverted: {
            // A curve that bends the other way: the largest values meet at the bottom left.
            TTestSeries* S = Series({});
            for (int i = 0; i <= 10; ++i)
                S->AddXY(10 * i, i * i);
            P.BottomAxis()->SetInverted(true);
            P.LeftAxis()->SetInverted(true);
            break;
        }
        case sFlat3D:
        case sTurned3D:
            P.SetView3D(true);
            P.DepthAxis()->SetVisible(true);
            Series(Line(6, 0, 1, 2, 3))->SetTitle("Spam");
            Series(Line(6, 0, 1, 10, -1))->SetTitle("Ham");
            P.View3DOptions()->SetOrthogonal(Scene == sFlat3D);
            if (Scene == sTurned3D) {
                P.View3DOptions()->SetElevation(345);
                P.View3DOptions()->SetRotation(340);
            }
            break;
        }
    }

    TTestAxisPanel Panel;
};

// The drawings measure in the goldens' block fonts.
class AxisLabelRoom : public testing::Test {
protected:
    void SetUp() override
    {
        FWasDeterministic = DeterministicFontMetrics();
        SetDeterministicFontMetrics(true);
    }
    void TearDown() override { SetDeterministicFontMetrics(FWasDeterministic); }

private:
    bool FWasDeterministic = false;
};

const TRect Cell{0, 0, W, H};

// Every text of every scene stands whole inside the panel: the second line of a label, a
// raised exponent, a series title along the depth, the last label of a turned axis. Above and
// below it keeps a clear row inside: the exponent raised over the left axis' top label does
// not start on the panel's top row.
TEST_F(AxisLabelRoom, EveryTextStandsWholeInsideThePanel)
{
    for (TScene Scene :
         {sNumbers, sMonths, sWeeks, sLines, sExponents, sCustom, sFlat3D, sTurned3D, sInverted}) {
        SCOPED_TRACE(Scene);
        TScenePanel T(Scene);
        for (const TDrawnText& Text : T.Draw()) {
            EXPECT_TRUE(Inside(Text.Box, Cell)) << Text;
            EXPECT_TRUE(Inside(Text.Box, TRect{0, 1, W, H - 1})) << Text;
        }
    }
}

// A logarithmic axis from 0 maps 1 to its end (nothing lies at 0 or below): labels go only where
// it puts values, none past its end (once 0.1 stood under the axis at the panel's edge). With
// automatic limits it starts at a power of its base below its least positive value.
TEST_F(AxisLabelRoom, ALogarithmicAxisLabelsOnlyTheValuesItShows)
{
    for (const bool Automatic : {false, true}) {
        SCOPED_TRACE(Automatic ? "automatic" : "0 to 100");
        TScenePanel T(sNumbers); // 0, 10 .. 100
        TChartAxis* Axis = T.Panel.LeftAxis();
        Axis->SetLogarithmic(true);
        if (!Automatic)
            Axis->SetScaleLimits(0, 100);
        std::vector<std::string> Labels;
        for (const TDrawnText& Text : T.Draw())
            if (Text.Box.Right <= T.Panel.ChartRect().Left) {
                Labels.push_back(Text.Text);
                const int Middle = (Text.Box.Top + Text.Box.Bottom) / 2;
                EXPECT_GE(Middle, Axis->StartPixel() - 1) << Text;
                EXPECT_LE(Middle, Axis->EndPixel() + 1) << Text;
            }
        EXPECT_EQ(Labels, (std::vector<std::string>{"1", "10", "100"}));
        if (Automatic) {
            EXPECT_EQ(Axis->Minimum(), 1);
        }
    }
}

// The label at an axis' end, its maximum, is kept: moved inside no further than the panel's
// edge needs. Its neighbour stays where the axis' own spacing (10 percent of the label, at
// least 2 pixels) is left between them, and gives way where it is not.
TEST_F(AxisLabelRoom, TheEndLabelIsKeptAtThePanelsEdgeAndItsNeighbourWhereTheSpacingAllows)
{
    const struct {
        TScene Scene;
        const char* Last;
        const char* Neighbour; // nullptr: it gives way
    } Cases[] = {
        {sNumbers, "100", "90"}, {sMonths, "Mar 27", "Dec 26"}, {sWeeks, "01/May/26", nullptr}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Last);
        TScenePanel T(C.Scene);
        const std::vector<TDrawnText> Texts = T.Draw();
        const int Bottom = T.Panel.ChartRect().Bottom;
        const TDrawnText* Last = nullptr;
        for (const TDrawnText& Text : Texts)
            if (Text.Text == C.Last && Text.Box.Top > Bottom)
                Last = &Text;
        if (Last == nullptr) {
            ADD_FAILURE() << "no " << C.Last;
            continue;
        }
        EXPECT_EQ(Last->Box.Right, W) << *Last;
        const int Gap = std::max(2, Last->Box.Width() / 10);
        bool Neighbour = false;
        for (const TDrawnText& Text : Texts) {
            if (&Text != Last && Text.Box.Top > Bottom) {
                EXPECT_FALSE(Crowded(Text.Box, Last->Box, Gap)) << Text;
                Neighbour = Neighbour || (C.Neighbour != nullptr && Text.Text == C.Neighbour);
            }
        }
        EXPECT_EQ(Neighbour, C.Neighbour != nullptr);
    }
}

// Where the left and the bottom axis meet, their labels keep 2 pixels clear of each other: the
// left axis' label at the corner moves up as far as it takes (with both axes inverted, the two
// widest labels meet there).
TEST_F(AxisLabelRoom, TheLabelsOfTwoAxesKeepClearAtTheirCorner)
{
    for (TScene Scene : {sNumbers, sInverted, sExponents, sMonths}) {
        SCOPED_TRACE(Scene);
        TScenePanel T(Scene);
        const std::vector<TDrawnText> Texts = T.Draw();
        const TRect Plot = T.Panel.ChartRect();
        std::vector<TDrawnText> Left;
        std::vector<TDrawnText> Below;
        for (const TDrawnText& Text : Texts) {
            if (Text.Box.Right <= Plot.Left)
                Left.push_back(Text);
            else if (Text.Box.Top >= Plot.Bottom)
                Below.push_back(Text);
        }
        ASSERT_FALSE(Left.empty());
        ASSERT_FALSE(Below.empty());
        for (const TDrawnText& A : Left)
            for (const TDrawnText& B : Below)
                EXPECT_FALSE(Crowded(A.Box, B.Box, 2)) << A << " and " << B;
    }
}

// The labels of one column (a vertical axis) sorted from the top, each at least 2 pixels
// clear of the next; the raised exponents (drawn in a smaller font) aside.
void ExpectColumnGaps(const std::vector<TDrawnText>& Texts, int Right)
{
    std::vector<TRect> Column;
    for (const TDrawnText& Text : Texts)
        if (Text.Box.Right == Right && Text.Text.find('+') == std::string::npos)
            Column.push_back(Text.Box);
    ASSERT_GE(Column.size(), 3u);
    std::sort(Column.begin(), Column.end(),
              [](const TRect& A, const TRect& B) { return A.Top < B.Top; });
    for (std::size_t I = 1; I < Column.size(); ++I)
        EXPECT_GE(Column[I].Top - Column[I - 1].Bottom, 2)
            << Column[I - 1].Top << '-' << Column[I - 1].Bottom << " and " << Column[I].Top;
}

// The right edge of the left axis' labels: those of the text furthest left.
int LeftColumn(const std::vector<TDrawnText>& Texts)
{
    const TDrawnText* Left = &Texts.at(0);
    for (const TDrawnText& Text : Texts)
        if (Text.Box.Left < Left->Box.Left)
            Left = &Text;
    return Left->Box.Right;
}

// Neighbouring labels keep a gap where the step would bring them together: a range of 25 in
// steps of 2 (12.5 steps counted as 12), and 13 labels of 11 pixels in 148.
TEST_F(AxisLabelRoom, NeighbouringLabelsKeepAGap)
{
    {
        TScenePanel T(sCustom);
        const std::vector<TDrawnText> Texts = T.Draw();
        ExpectColumnGaps(Texts, LeftColumn(Texts));
    }
    {
        TScenePanel T(sExponents);
        const std::vector<TDrawnText> Texts = T.Draw();
        ExpectColumnGaps(Texts, LeftColumn(Texts));
    }
}

// A custom axis across the plot keeps its labels inside the plot: none crosses the bottom or
// the top axis, and they keep their gap. In the scene, where the points leave them room beside
// the axis, they stand clear of every point's square; where its range leaves its end labels
// room and no grid runs across them, two pixels around each label hold only the back's white:
// no axis line, grid line, tick or point.
TEST_F(AxisLabelRoom, ACustomAxisKeepsItsLabelsInsideThePlot)
{
    TScenePanel T(sCustom);
    const std::vector<TDrawnText> Texts = T.Draw();
    TRasterDevice Raster(W, H, clWhite);
    T.Draw(Raster);
    const TRect Plot = T.Panel.ChartRect();
    int Right = 0;
    for (const TDrawnText& Text : Texts) {
        if (Text.Box.Left <= Plot.Left || Text.Box.Top >= Plot.Bottom)
            continue; // the standard axes' labels
        Right = Text.Box.Right;
        int Touching = 0;
        for (int Y = Text.Box.Top - 2; Y < Text.Box.Bottom + 2; ++Y)
            for (int X = Text.Box.Left - 2; X < Text.Box.Right + 2; ++X)
                if (!PtInRect(Text.Box, TPoint{X, Y}) && Raster.Pixel(X, Y) != clWhite)
                    ++Touching;
        EXPECT_EQ(Touching, 0) << Text;
        EXPECT_GE(Text.Box.Top, Plot.Top) << Text;
        EXPECT_LE(Text.Box.Bottom, Plot.Bottom) << Text;
        for (int I = 0; I < T.Panel.SeriesCount(); ++I) {
            auto* S = static_cast<TTestSeries*>(T.Panel.Series(I));
            for (int K = 0; K < S->Count(); ++K) {
                const int X = S->CalcXPos(K);
                const int Y = S->CalcYPos(K);
                EXPECT_FALSE(Crowded(Text.Box, TRect{X - 3, Y - 3, X + 4, Y + 4}, 1))
                    << Text << " over point " << K << " of series " << I;
            }
        }
    }
    ExpectColumnGaps(Texts, Right);
    bool Zero = false;
    bool Hundred = false;
    for (const TDrawnText& Text : Texts) {
        Zero = Zero || (Text.Text == "0" && Text.Box.Right == Right);
        Hundred = Hundred || (Text.Text == "100" && Text.Box.Right == Right);
    }
    EXPECT_TRUE(Zero && Hundred) << "the ends are kept";
}

// The series titles along the depth axis do not overlap: one that would is left out, and
// where the depth gives them room both stand.
TEST_F(AxisLabelRoom, DepthTitlesDoNotOverlap)
{
    const struct {
        TScene Scene;
        int Percent;
        std::size_t Titles;
    } Cases[] = {{sFlat3D, 15, 1}, {sTurned3D, 15, 1}, {sFlat3D, 60, 2}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Scene << " at " << C.Percent);
        TScenePanel T(C.Scene);
        T.Panel.SetChart3DPercent(C.Percent);
        std::vector<TRect> Titles;
        for (const TDrawnText& Text : T.Draw())
            if (Text.Text == "Spam" || Text.Text == "Ham")
                Titles.push_back(Text.Box);
        EXPECT_EQ(Titles.size(), C.Titles);
        for (std::size_t I = 1; I < Titles.size(); ++I)
            EXPECT_FALSE(Crowded(Titles[I - 1], Titles[I], 2));
    }
}

} // namespace AxisLabelRoomTest
