// tests/gui/charttools/preview_test.cpp: the print preview and the page navigator on the
// suite's X server, used through XTEST: xdotool drags the preview's left edge and then its
// body, the margin fields show the new percentages and the window's capture matches its
// reference under ImageMagick's compare; the chart so stretched keeps its top point clear of the
// frame; a held Next pages a 5-page chart to the last page.
#include "tests/gui/formfixture.h"

#include "chart/tools/chartpreviewform.h"
#include "chart/tools/teenavigator.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/convert.h"
#include "tests/chart/axispanelhost.h"
#include "tests/chart/previewprint.h"
#include "tests/support/sharedxvfb.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

TARNWICK_SHARED_SERVER(xvfb, TestSupport::StartSharedXvfb);

namespace {

using guitest::PumpUntil;

// A chart of Points points, 2 a page when Paged.
TChart* MakeChart(TComponent* Owner, int Points, bool Paged)
{
    auto* Chart = new TChart(Owner);
    Chart->SetBounds(0, 0, 400, 250);
    Chart->Title()->Text()->SetText("Spam by day");
    auto* Series = new TTestSeries(Chart);
    Series->SetParentChart(Chart);
    for (int i = 0; i < Points; ++i)
        Series->AddXY(i, (i * 7) % 11 + 1);
    if (Paged)
        Chart->SetMaxPointsPerPage(2);
    return Chart;
}

class TPreviewForm : public TChartPreview {
public:
    explicit TPreviewForm(TComponent* AOwner) : TChartPreview(AOwner)
    {
        SetPosition(poDesigned);
        SetBounds(0, 0, Width(), Height());
        Chart = MakeChart(this, 6, false);
        Chart->SetPrintProportional(false);
        Chart->SetPrintMargins(TRect{15, 15, 15, 15});
        TeePreviewPanel1->SetPanel(Chart);
    }
    TChart* Chart;
};

class ChartPreviewX11 : public guitest::FormScreenTest<TPreviewForm> {
protected:
    TPreviewForm* MakeForm() override { return new TPreviewForm(App.get()); }

    void Drag(TPoint From, TPoint To)
    {
        const TPoint A = OnScreen(Form->TeePreviewPanel1, From);
        const TPoint B = OnScreen(Form->TeePreviewPanel1, To);
        ASSERT_EQ(guitest::RunTool(Display, guitest::DragGesture(A, B)).Status, 0);
        ASSERT_TRUE(guitest::Settle());
        ASSERT_TRUE(
            PumpUntil([&] { return Painted() && Form->TeePreviewPanel1->DragCode() == phNone; }));
    }

    int Field(TEdit* Edit) { return StrToIntDef(Edit->Text(), -1); }

    void ExpectCaptureMatches(const std::string& Name)
    {
        ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
        guitest::Turn();
        const std::string Reference =
            std::string(TARNWICK_FIXTURES) + "/charttools/" + Name + ".png";
        const std::string Shot = ::testing::TempDir() + "charttools_" + Name + ".png";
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
        EXPECT_LE(Differing, 60) << Name << ": " << Compared.Output
                                 << "; TARNWICK_UPDATE_GOLDEN=1 rewrites it";
    }
};

TEST_F(ChartPreviewX11, DraggingTheLeftEdgeAndTheBodyShowsTheNewMargins)
{
    TTeePreviewPanel* P = Form->TeePreviewPanel1;
    const TRect Paper = P->PaperRect();
    TRect R = P->PrintRect();
    const int Y = (R.Top + R.Bottom) / 2;
    // The left edge half-way to the paper's edge.
    const int NewLeft = (Paper.Left + R.Left) / 2;
    Drag(TPoint{R.Left, Y}, TPoint{NewLeft, Y});
    const TRect M = Form->Chart->PrintMargins();
    EXPECT_LT(M.Left, 15);
    EXPECT_EQ(M.Left, MulDiv(NewLeft - Paper.Left, 100, Paper.Width()));
    EXPECT_EQ(Field(Form->SELeftMa), M.Left);
    EXPECT_FALSE(Form->CBProp->Checked());
    // The body down by 20 pixels keeps its size.
    R = P->PrintRect();
    const TPoint Mid{(R.Left + R.Right) / 2, Y};
    Drag(Mid, TPoint{Mid.X, Mid.Y + 20});
    const TRect Moved = Form->Chart->PrintMargins();
    EXPECT_GT(Moved.Top, M.Top);
    EXPECT_LT(Moved.Bottom, M.Bottom);
    EXPECT_EQ(Field(Form->SETopMa), Moved.Top);
    EXPECT_EQ(Field(Form->SEBotMa), Moved.Bottom);
    ExpectCaptureMatches("preview_dragged");
}

// Once margins are dragged to stretch the chart, its top point keeps the clear row the page has
// between it and the plot's top frame (both lines averaged over the row between them met it).
TEST_F(ChartPreviewX11, TheTopPointKeepsClearOfTheFrameOnceDragged)
{
    Form->Chart->SetPrintMargins(TRect{8, 22, 15, 7});
    Form->TeePreviewPanel1->Invalidate();
    ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
    const PreviewPrint::TPreviewShot Shot =
        PreviewPrint::ShootPreview(Form->TeePreviewPanel1, Form->Chart);
    const TestSupport::TPicture24& P = Shot.Picture;
    auto Red = [&](int X, int Y) { return PreviewPrint::InColour(P.At(X, Y), 0xFF0000); };
    auto Clear = [&](int X, int Y) {
        const std::uint32_t C = P.At(X, Y);
        return ((C >> 16 & 0xFF) * 299 + (C >> 8 & 0xFF) * 587 + (C & 0xFF) * 114) / 1000 >= 230;
    };
    // Within the plot (the legend's symbols are red too), the top point's first row of red; above
    // each of its columns its outline (a row or two), then a clear row before the frame.
    const double SX = double(P.Width) / Form->Chart->Width();
    const int Left = int(Form->Chart->ChartRect().Left * SX);
    const int Right = std::min(P.Width, int(Form->Chart->ChartRect().Right * SX) + 1);
    int Top = -1;
    for (int Y = 0; Y < P.Height && Top < 0; ++Y)
        for (int X = Left; X < Right && Top < 0; ++X)
            if (Red(X, Y))
                Top = Y;
    ASSERT_GT(Top, 0);
    int Columns = 0, Kept = 0;
    for (int X = Left; X < Right; ++X) {
        if (!Red(X, Top))
            continue;
        ++Columns;
        int Y = Top - 1;
        while (Y > 0 && !Clear(X, Y) && Top - Y <= 2)
            --Y;
        Kept += Clear(X, Y);
    }
    ASSERT_GT(Columns, 0);
    EXPECT_GE(Kept * 2, Columns) << "the point meets the frame over most of its columns";
}

class TNavigatorForm : public TForm {
public:
    explicit TNavigatorForm(TComponent* AOwner)
        : TForm(AOwner), Navigator(new TChartPageNavigator(this))
    {
        SetCaption("Pages");
        SetClientWidth(300);
        SetClientHeight(60);
        Chart = MakeChart(this, 10, true);
        Navigator->SetParent(this);
        Navigator->SetBounds(10, 10, 241, 25);
        Navigator->SetChart(Chart);
    }
    TChart* Chart;
    TChartPageNavigator* Navigator;
};

class PageNavigatorX11 : public guitest::FormScreenTest<TNavigatorForm> {
protected:
    TNavigatorForm* MakeForm() override { return new TNavigatorForm(App.get()); }
};

TEST_F(PageNavigatorX11, AHeldNextPagesToTheLastPage)
{
    ASSERT_EQ(Form->Chart->NumPages(), 5);
    std::vector<std::uint32_t> Times;
    Form->Navigator->OnButtonClicked = [&](TChartNavigateBtn) { Times.push_back(GetTickCount()); };
    MoveTo(Form->Navigator->Buttons(nbNext), TPoint{10, 9});
    ASSERT_TRUE(guitest::Settle());
    const std::uint32_t Pressed = GetTickCount();
    ASSERT_EQ(guitest::RunTool(Display, {"xdotool", "mousedown", "1"}).Status, 0);
    ASSERT_TRUE(PumpUntil([&] { return Form->Chart->Page() == 5; }));
    ASSERT_EQ(guitest::RunTool(Display, {"xdotool", "mouseup", "1"}).Status, 0);
    ASSERT_TRUE(guitest::Settle());
    EXPECT_EQ(Form->Chart->Page(), 5);
    EXPECT_FALSE(Form->Navigator->Buttons(nbNext)->Enabled());
    EXPECT_FALSE(Form->Navigator->Buttons(nbLast)->Enabled());
    ASSERT_GE(Times.size(), 4u);
    // The first repeat waits at least 400 ms, the others at least 100 ms each.
    EXPECT_GE(Times[0] - Pressed, 380u);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_GE(Times[i] - Times[i - 1], 90u) << i;
}

} // namespace
