// tests/gui/chart/chart_test.cpp: a form with a bar chart, a line chart on a date axis and a pie
// on the suite's X server, used as the user uses them through XTEST: zooming by a drag down-right
// and back, a drag too short to count, scrolling with the right button until the pointer leaves
// the chart, the wheel, the legend's check boxes, clicks on a bar and on the background, and
// drags on the pie, and a fast line that draws its new points at once. Each state's capture
// matches its reference under ImageMagick's compare.
#include "tests/gui/formfixture.h"

#include "chart/core/barseries.h"
#include "chart/core/chart.h"
#include "chart/core/chartaxis.h"
#include "chart/core/fastlineseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/core/seriesmarks.h"
#include "platform/stdctrls/panel.h"
#include "tests/support/sharedxvfb.h"

#include <cstdio>
#include <string>
#include <vector>

TARNWICK_SHARED_SERVER(xvfb, TestSupport::StartSharedXvfb);

namespace {

using guitest::PumpUntil;

class TChartsForm : public TForm {
public:
    explicit TChartsForm(TComponent* AOwner)
        : TForm(AOwner), Bars(new TChart(this)), Lines(new TChart(this)), Pie(new TChart(this))
    {
        SetCaption("Charts");
        SetClientWidth(820);
        SetClientHeight(560);
        SetColor(clWhite);
        SetBounds(0, 0, Width(), Height());
        for (TChart* C : {Bars, Lines, Pie}) {
            C->SetParent(this);
            C->SetBevelOuter(bvNone);
            C->SetColor(clWhite);
            C->SetView3D(false);
            C->BackWall()->SetTransparent(false);
            C->BackWall()->SetColor(clWhite);
            C->Legend()->SetAlignment(laTop);
            C->Legend()->SetColorWidth(25);
        }
        Bars->SetBounds(10, 10, 395, 270);
        Lines->SetBounds(415, 10, 395, 270);
        Pie->SetBounds(10, 290, 395, 260);
        BuildBars();
        BuildLines();
        BuildPie();
    }

    TChart* Bars;
    TChart* Lines;
    TChart* Pie;
    TChartSeries* Checks = nullptr;
    TChartSeries* Found = nullptr;

private:
    void BuildBars()
    {
        const char* Days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        auto* S = new TBarSeries(this);
        S->SetParentChart(Bars);
        S->SetTitle("E-mail Check");
        S->SetSeriesColor(clBlue);
        S->Marks()->SetVisible(false);
        for (int i = 0; i < 7; ++i)
            S->AddValue(4 + (i * 5) % 9, Days[i]);
    }
    void BuildLines()
    {
        Lines->Legend()->SetCheckBoxes(true);
        const TColor Colors[] = {clBlue, clLime};
        const char* Titles[] = {"E-mail Check", "Number Found"};
        TChartSeries* Made[2] = {};
        for (int s = 0; s < 2; ++s) {
            auto* S = new TLineSeries(this);
            S->SetParentChart(Lines);
            S->SetTitle(Titles[s]);
            S->SetSeriesColor(Colors[s]);
            S->XValues()->SetDateTime(true);
            for (int d = 0; d < 14; ++d)
                S->AddXY(46000 + d, 3 + s * 6 + (d * (s + 3)) % 7);
            Made[s] = S;
        }
        Checks = Made[0];
        Found = Made[1];
        Lines->BottomAxis()->SetDateTimeFormat("dd/mmm/yy");
        Lines->BottomAxis()->SetIncrement(7);
        Lines->BottomAxis()->SetExactDateTime(true);
    }
    void BuildPie()
    {
        Pie->SetAllowPanning(pmNone);
        Pie->Zoom()->SetAllow(false);
        Pie->SetView3D(true);
        Pie->SetChart3DPercent(10);
        auto* S = new TPieSeries(this);
        S->SetParentChart(Pie);
        S->Marks()->SetVisible(true);
        S->Marks()->SetStyle(smsLabelPercent);
        S->AddValue(75, "Normal E-mail", TColor(65280));
        S->AddValue(25, "Spam Deleted", TColor(255));
    }
};

// A fast line that does not repaint, on a form to the right of the other: the tests of the
// binary share the server's screen side by side.
class TFastForm : public TForm {
public:
    explicit TFastForm(TComponent* AOwner) : TForm(AOwner), Fast(new TChart(this))
    {
        SetCaption("Fast line");
        SetClientWidth(415);
        SetClientHeight(280);
        SetBounds(860, 0, Width(), Height());
        SetColor(clWhite);
        Fast->SetParent(this);
        Fast->SetBevelOuter(bvNone);
        Fast->SetColor(clWhite);
        Fast->SetView3D(false);
        Fast->SetBounds(10, 10, 395, 260);
        BuildFastLine();
    }

    static constexpr TColor FastColor = RGB(200, 0, 200);
    TChart* Fast;
    TFastLineSeries* FastLine = nullptr;

private:
    void BuildFastLine()
    {
        Fast->Legend()->SetVisible(false);
        FastLine = new TFastLineSeries(this);
        FastLine->SetParentChart(Fast);
        FastLine->SetSeriesColor(FastColor);
        FastLine->SetAutoRepaint(false);
        Fast->BottomAxis()->SetAutomatic(false);
        Fast->BottomAxis()->SetScaleLimits(0, 20);
        Fast->LeftAxis()->SetAutomatic(false);
        Fast->LeftAxis()->SetScaleLimits(0, 20);
        for (int i = 0; i <= 10; ++i)
            FastLine->AddXY(i, 2 + i % 3);
    }
};

struct TAxisState {
    bool Automatic;
    double Min;
    double Max;
    friend bool operator==(const TAxisState&, const TAxisState&) = default;
};

TAxisState StateOf(TChartAxis* A)
{
    return TAxisState{A->Automatic(), A->Minimum(), A->Maximum()};
}

class ChartX11 : public guitest::FormScreenTest<TChartsForm> {
protected:
    ChartX11() { SharedServer = "xvfb"; }
    TChartsForm* MakeForm() override { return new TChartsForm(App.get()); }

    // xdotool presses Button at From, moves in steps to To and releases there.
    void Drag(TChart* Chart, TPoint From, TPoint To, const std::string& Button = "1")
    {
        const TPoint A = OnScreen(Chart, From);
        const TPoint B = OnScreen(Chart, To);
        std::vector<std::string> Args{"xdotool",           "mousemove", std::to_string(A.X),
                                      std::to_string(A.Y), "mousedown", Button};
        for (int I = 1; I <= 6; ++I)
            Args.insert(Args.end(), {"mousemove", std::to_string(A.X + (B.X - A.X) * I / 6),
                                     std::to_string(A.Y + (B.Y - A.Y) * I / 6)});
        Args.insert(Args.end(), {"mouseup", Button});
        ASSERT_EQ(guitest::RunTool(Display, Args).Status, 0);
        ASSERT_TRUE(guitest::Settle());
        ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
    }

    // The form's capture against tests/fixtures/chart/<Name>.png: a few differing pixels let
    // through (the font rasteriser).
    void ExpectCaptureMatches(const std::string& Name)
    {
        ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
        guitest::Turn();
        const std::string Reference = std::string(TARNWICK_FIXTURES) + "/chart/" + Name + ".png";
        const std::string Shot = ::testing::TempDir() + "chartx11_" + Name + ".png";
        ASSERT_EQ(guitest::RunTool(Display, {"import", "-window", Id, "png24:" + Shot}).Status, 0);
        if (Regenerating()) {
            ASSERT_EQ(guitest::RunTool(Display, {"cp", Shot, Reference}).Status, 0);
            return;
        }
        const auto Compared = guitest::RunTool(Display, {"sh", "-c",
                                                         "compare -metric AE -fuzz 10% '" + Shot +
                                                             "' '" + Reference + "' null: 2>&1"});
        long Differing = -1;
        std::sscanf(Compared.Output.c_str(), "%ld", &Differing);
        EXPECT_GE(Differing, 0) << Compared.Output;
        EXPECT_LE(Differing, 40) << Name << ": " << Compared.Output
                                 << "; TARNWICK_UPDATE_GOLDEN=1 rewrites it";
    }

    TRect Inner(TChart* Chart) const
    {
        TRect R = Chart->ChartRect();
        InflateRect(R, -20, -20);
        return R;
    }
};

// One walk through every state: the suite's server has one pointer, which the states share.
TEST_F(ChartX11, ZoomScrollWheelLegendAndClicks)
{
    TChart* Bars = Form->Bars;
    int Zooms = 0, Undos = 0, Scrolls = 0, Backgrounds = 0;
    std::vector<int> Clicked;
    Bars->OnZoom = [&](TObject*) { ++Zooms; };
    Bars->OnUndoZoom = [&](TObject*) { ++Undos; };
    Bars->OnScroll = [&](TObject*) { ++Scrolls; };
    ExpectCaptureMatches("x11_initial");

    // Zoom: the four axes take the values under the corners.
    const TRect R = Inner(Bars);
    const double Left = Bars->BottomAxis()->PixelToValue(R.Left);
    const double Right = Bars->BottomAxis()->PixelToValue(R.Right);
    const double Top = Bars->LeftAxis()->PixelToValue(R.Top);
    const double Bottom = Bars->LeftAxis()->PixelToValue(R.Bottom);
    Drag(Bars, TPoint{R.Left, R.Top}, TPoint{R.Right, R.Bottom});
    EXPECT_EQ(Zooms, 1);
    EXPECT_DOUBLE_EQ(Bars->BottomAxis()->Minimum(), Left);
    EXPECT_DOUBLE_EQ(Bars->BottomAxis()->Maximum(), Right);
    EXPECT_DOUBLE_EQ(Bars->LeftAxis()->Minimum(), Bottom);
    EXPECT_DOUBLE_EQ(Bars->LeftAxis()->Maximum(), Top);
    EXPECT_FALSE(Bars->TopAxis()->Automatic());
    EXPECT_FALSE(Bars->RightAxis()->Automatic());
    ExpectCaptureMatches("x11_zoomed");

    // Back up-left: automatic axes again.
    Drag(Bars, TPoint{R.Right, R.Bottom}, TPoint{R.Left, R.Top});
    EXPECT_EQ(Undos, 1);
    EXPECT_EQ(Zooms, 1);
    EXPECT_TRUE(Bars->BottomAxis()->Automatic());
    EXPECT_TRUE(Bars->LeftAxis()->Automatic());
    ExpectCaptureMatches("x11_initial");

    // Ten pixels: nothing.
    const TAxisState Before = StateOf(Bars->BottomAxis());
    Drag(Bars, TPoint{R.Left + 40, R.Top + 40}, TPoint{R.Left + 50, R.Top + 50});
    EXPECT_EQ(StateOf(Bars->BottomAxis()), Before);
    EXPECT_EQ(Zooms + Undos, 2);

    // The right button moves the axes by the dragged distance, until the chart is left.
    // Measured on the scale shown, which the bars' margins widen.
    const double Min = Bars->BottomAxis()->ScaleMinimum();
    const double Delta = Bars->BottomAxis()->PixelToValue(R.Left + 120) -
                         Bars->BottomAxis()->PixelToValue(R.Left + 40);
    Drag(Bars, TPoint{R.Left + 120, R.Top + 40}, TPoint{R.Left + 40, R.Top + 40}, "3");
    EXPECT_GE(Scrolls, 1);
    EXPECT_NEAR(Bars->BottomAxis()->Minimum(), Min + Delta, 1e-6);
    ExpectCaptureMatches("x11_scrolled");
    // Held down, the pointer leaves the chart rectangle: the scroll stops there.
    const int ScrollsBefore = Scrolls;
    const TAxisState Scrolled = StateOf(Bars->BottomAxis());
    auto Step = [&](std::vector<std::string> Args) {
        Args.insert(Args.begin(), "xdotool");
        ASSERT_EQ(guitest::RunTool(Display, Args).Status, 0);
        ASSERT_TRUE(guitest::Settle());
    };
    auto Screen = [&](TPoint Client) {
        const TPoint S = OnScreen(Bars, Client);
        return std::vector<std::string>{"mousemove", std::to_string(S.X), std::to_string(S.Y)};
    };
    Step(Screen(TPoint{R.Left + 40, R.Top + 40}));
    Step({"mousedown", "3"});
    Step(Screen(TPoint{R.Left + 10, R.Top + 40}));
    EXPECT_EQ(Scrolls, ScrollsBefore + 1);
    EXPECT_NE(StateOf(Bars->BottomAxis()), Scrolled);
    Step(Screen(TPoint{3, R.Top + 40}));
    const TAxisState Outside = StateOf(Bars->BottomAxis());
    Step(Screen(TPoint{R.Left + 80, R.Top + 60}));
    Step({"mouseup", "3"});
    EXPECT_EQ(StateOf(Bars->BottomAxis()), Outside);
    EXPECT_EQ(Scrolls, ScrollsBefore + 1);
    Bars->UndoZoom();

    // The wheel: 3 percent of the vertical range.
    ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
    const double VMin = Bars->LeftAxis()->Minimum();
    const double VMax = Bars->LeftAxis()->Maximum();
    Bars->SetFocus();
    MoveTo(Bars, TPoint{R.Left + 60, R.Top + 60});
    ASSERT_EQ(guitest::RunTool(Display, {"xdotool", "click", "5"}).Status, 0);
    ASSERT_TRUE(PumpUntil([&] { return Bars->LeftAxis()->Minimum() != VMin; }));
    EXPECT_NEAR(Bars->LeftAxis()->Minimum(), VMin + (VMax - VMin) * 0.03, 1e-6);
    // The wheel saves no state to undo.
    Bars->LeftAxis()->SetAutomatic(true);

    // A check box of the line chart's legend hides its series and starts no zoom.
    TChart* Lines = Form->Lines;
    int LineZooms = 0;
    Lines->OnZoom = [&](TObject*) { ++LineZooms; };
    const TRect Box = Lines->Legend()->ShapeBounds();
    ASSERT_GT(Box.Width(), 0);
    const int Cols = Lines->Legend()->NumCols();
    const int Column = Box.Width() / std::max(1, Cols);
    ClickAt(Lines, TPoint{Box.Left + Column + 8, Box.Top + Box.Height() / 2});
    ASSERT_TRUE(PumpUntil([&] { return !Form->Found->Active(); }));
    EXPECT_TRUE(Form->Checks->Active());
    EXPECT_EQ(LineZooms, 0);
    EXPECT_FALSE(Lines->Zoom()->Active);
    ExpectCaptureMatches("x11_legend");

    // A click on a bar names it; one on empty chart area reaches the background once.
    Bars->OnClickSeries = [&](TCustomChart*, TChartSeries*, int Index, TMouseButton, TShiftState,
                              int, int) { Clicked.push_back(Index); };
    Bars->OnClickBackground = [&](TCustomChart*, TMouseButton, TShiftState, int, int) {
        ++Backgrounds;
    };
    TChartSeries* Bar = Bars->Series(0);
    TPoint InBar{-1, Bars->ChartRect().Bottom - 4};
    for (int X = Bars->ChartRect().Left; X < Bars->ChartRect().Right && InBar.X < 0; ++X)
        if (Bar->HitTestPoint(X, InBar.Y) == 3)
            InBar.X = X + 2;
    ASSERT_GE(InBar.X, 0);
    ClickAt(Bars, InBar);
    ASSERT_TRUE(PumpUntil([&] { return !Clicked.empty(); }));
    EXPECT_EQ(Clicked, (std::vector<int>{3}));
    ClickAt(Bars, TPoint{Bars->ChartRect().Right - 5, Bars->ChartRect().Top + 5});
    ASSERT_TRUE(PumpUntil([&] { return Backgrounds > 0; }));
    ASSERT_TRUE(guitest::Settle());
    EXPECT_EQ(Backgrounds, 1);
    EXPECT_EQ(Clicked.size(), 1u);

    // Drags on the pie change nothing.
    TChart* Pie = Form->Pie;
    const TRect P = Inner(Pie);
    const TAxisState PieBefore = StateOf(Pie->BottomAxis());
    Drag(Pie, TPoint{P.Left, P.Top}, TPoint{P.Right, P.Bottom});
    Drag(Pie, TPoint{P.Right, P.Bottom}, TPoint{P.Left, P.Top}, "3");
    EXPECT_EQ(StateOf(Pie->BottomAxis()), PieBefore);
    EXPECT_FALSE(Pie->Zoomed());
}

// Pixels of Color the capture shows inside Control.
int CountIn(const TDibImage& Shot, HWND Form, TControl* Control, TColor Color,
            TPoint (*OnScreen)(TControl*, TPoint))
{
    TRect Window;
    GetWindowRect(Form, Window);
    const TPoint Origin = OnScreen(Control, TPoint{0, 0});
    int Count = 0;
    for (int Y = 0; Y < Control->Height(); ++Y)
        for (int X = 0; X < Control->Width(); ++X) {
            const int IX = Origin.X - Window.Left + X, IY = Origin.Y - Window.Top + Y;
            if (IX < 0 || IY < 0 || IX >= Shot.Width || IY >= Shot.Height)
                continue;
            const TColor P = Shot.Pixel(IX, IY);
            if (std::abs(GetRValue(P) - GetRValue(Color)) < 40 &&
                std::abs(GetGValue(P) - GetGValue(Color)) < 40 &&
                std::abs(GetBValue(P) - GetBValue(Color)) < 40)
                ++Count;
        }
    return Count;
}

// Points added to a fast line that does not repaint show at once, and a window that covers the
// chart and goes away again leaves them there.
class FastLineX11 : public guitest::FormScreenTest<TFastForm> {
protected:
    FastLineX11() { SharedServer = "xvfb"; }
    TFastForm* MakeForm() override { return new TFastForm(App.get()); }
};

TEST_F(FastLineX11, PointsShowAtOnceAndSurviveCovering)
{
    TChart* Fast = Form->Fast;
    TFastLineSeries* Line = Form->FastLine;
    ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
    const int Before = CountIn(Screenshot(), Form->Handle(), Fast, Form->FastColor, &OnScreen);
    ASSERT_GT(Before, 0);
    for (int i = 11; i <= 20; ++i)
        Line->AddXY(i, 4 + (i * 7) % 15);
    EXPECT_FALSE(GetUpdateRect(Fast->Handle(), nullptr)) << "no repaint is asked for";
    guitest::Turn();
    const int Added = CountIn(Screenshot(), Form->Handle(), Fast, Form->FastColor, &OnScreen);
    EXPECT_GT(Added, Before + 50);
    auto* Cover = new TPanel(Form);
    Cover->SetParent(Form);
    Cover->SetBounds(20, 20, 300, 200);
    Cover->BringToFront();
    ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
    EXPECT_LT(CountIn(Screenshot(), Form->Handle(), Fast, Form->FastColor, &OnScreen), Added);
    Cover->Hide();
    ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
    EXPECT_GE(CountIn(Screenshot(), Form->Handle(), Fast, Form->FastColor, &OnScreen), Added);
}

} // namespace
