// tests/gui/chart/teepanel_test.cpp: a form with a chart panel drawing a 3-D box on a private
// X server: the server shows the panel's back buffer, the pointer's press, move and release
// reach two listeners in the panel's client coordinates, and a window that uncovers the panel
// is repainted from its kept picture without a new frame.
#include "tests/gui/formfixture.h"

#include "chart/core/teelisteners.h"
#include "platform/stdctrls/panel.h"
#include "tests/chart/core/teepanelhost.h"

#include <string>
#include <vector>

namespace {

using guitest::PumpUntil;

// The panel that counts its paints as well as its frames.
class TPaintCountingPanel : public TTestTeePanel {
public:
    explicit TPaintCountingPanel(TComponent* AOwner) : TTestTeePanel(AOwner) {}
    int Paints = 0;

protected:
    void Paint() override
    {
        ++Paints;
        TTestTeePanel::Paint();
    }
};

class TChartForm : public TForm {
public:
    explicit TChartForm(TComponent* AOwner) : TForm(AOwner), Chart(new TPaintCountingPanel(this))
    {
        SetCaption("Chart");
        SetClientWidth(420);
        SetClientHeight(270);
        Chart->SetParent(this);
        Chart->SetBounds(10, 10, 400, 250);
        Chart->Gradient()->SetVisible(true);
        Chart->Gradient()->SetEndColor(RGB(180, 200, 240));
        Chart->Scene = [](TTestTeePanel& P, const TRect&) {
            TTeeCanvas3D* C = P.ChartCanvas();
            const TRect R = P.ChartRect();
            C->SetProjectionCentre(30, R);
            C->Pen()->SetColor(clBlack);
            C->Brush()->SetColor(clRed);
            C->Box3D(R.Left + 100, R.Left + 250, R.Top + 40, R.Bottom - 20, 0, 30, true);
        };
    }

    TPaintCountingPanel* Chart;
};

struct TMouseRecord {
    int Kind;
    TPoint At;
    friend bool operator==(const TMouseRecord&, const TMouseRecord&) = default;
};

class TListener : public IChartEventSink {
public:
    void ReceiveChartEvent(TTeeEvent* Event) override
    {
        if (auto* Mouse = dynamic_cast<TTeeMouseEvent*>(Event))
            Events.push_back(TMouseRecord{Mouse->Event, TPoint{Mouse->X, Mouse->Y}});
    }
    std::vector<TMouseRecord> Events;
};

class ChartPanelX11 : public guitest::FormScreenTest<TChartForm> {
protected:
    TChartForm* MakeForm() override { return new TChartForm(App.get()); }

    // Pixels of Color the screenshot shows in the panel.
    int CountInPanel(const TDibImage& Shot, TColor Color)
    {
        TRect Window;
        GetWindowRect(Form->Handle(), Window);
        const TPoint Origin = OnScreen(Form->Chart, TPoint{0, 0});
        int Count = 0;
        for (int Y = 0; Y < 250; ++Y)
            for (int X = 0; X < 400; ++X) {
                const int IX = Origin.X - Window.Left + X, IY = Origin.Y - Window.Top + Y;
                if (IX >= 0 && IY >= 0 && IX < Shot.Width && IY < Shot.Height &&
                    (Shot.Pixel(IX, IY) & 0xFFFFFF) == (ColorToRGB(Color) & 0xFFFFFF))
                    ++Count;
            }
        return Count;
    }
};

TEST_F(ChartPanelX11, TheServerShowsThePanelsBackBufferWithItsBox)
{
    const TDibImage Shot = ExpectScreenShowsBackBuffer();
    EXPECT_GE(Form->Chart->Frames, 1);
    // The box's front face.
    EXPECT_GT(CountInPanel(Shot, clRed), 100 * 100);
}

TEST_F(ChartPanelX11, PressMoveAndReleaseReachTwoListenersInClientCoordinates)
{
    TListener First, Second;
    Form->Chart->AddListener(&First);
    Form->Chart->AddListener(&Second);
    MoveTo(Form->Chart, TPoint{50, 60});
    ASSERT_TRUE(guitest::Settle());
    First.Events.clear();
    Second.Events.clear();
    ASSERT_EQ(guitest::RunTool(Display, {"xdotool", "mousedown", "1"}).Status, 0);
    MoveTo(Form->Chart, TPoint{80, 90});
    ASSERT_EQ(guitest::RunTool(Display, {"xdotool", "mouseup", "1"}).Status, 0);
    ASSERT_TRUE(PumpUntil([&] { return !First.Events.empty() && First.Events.back().Kind == 1; }));
    const std::vector<TMouseRecord>& E = First.Events;
    ASSERT_GE(E.size(), 3u);
    EXPECT_EQ(E.front(), (TMouseRecord{0, TPoint{50, 60}}));
    EXPECT_EQ(E[E.size() - 2], (TMouseRecord{2, TPoint{80, 90}}));
    EXPECT_EQ(E.back(), (TMouseRecord{1, TPoint{80, 90}}));
    for (std::size_t I = 1; I + 1 < E.size(); ++I)
        EXPECT_EQ(E[I].Kind, 2) << I;
    EXPECT_EQ(Second.Events, First.Events);
    Form->Chart->RemoveListener(&First);
    Form->Chart->RemoveListener(&Second);
}

TEST_F(ChartPanelX11, UncoveringThePanelRepaintsItFromTheKeptPicture)
{
    ASSERT_TRUE(guitest::Settle());
    const int Frames = Form->Chart->Frames;
    const int Paints = Form->Chart->Paints;
    // A window over the panel, then gone again. (The server's own exposures the driver answers
    // from the form's back buffer; a window of the form itself going away has the panel paint.)
    auto* Cover = new TPanel(Form);
    Cover->SetParent(Form);
    Cover->SetBounds(30, 30, 200, 150);
    Cover->BringToFront();
    ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
    const int PaintsCovered = Form->Chart->Paints;
    Cover->Hide();
    ASSERT_TRUE(PumpUntil([&] { return Form->Chart->Paints > PaintsCovered && Painted(); }));
    EXPECT_GT(Form->Chart->Paints, Paints);
    EXPECT_EQ(Form->Chart->Frames, Frames);
    const TDibImage Shot = ExpectScreenShowsBackBuffer();
    EXPECT_GT(CountInPanel(Shot, clRed), 100 * 100);
}

} // namespace
