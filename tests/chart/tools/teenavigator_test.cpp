// The chart navigators on a shown form: layout of the page navigator, hints, the focus mark and
// its keys, enabling on the chart's events, and a held Next on virtual time.
#include "chart/tools/teenavigator.h"

#include "tests/platform/stdctrls/stdctrlstest.h"

#include "chart/core/chartaxis.h"
#include "platform/rtl/clock.h"
#include "tests/chart/axispanelhost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace TeeNavigatorTest {

class TKeyedNavigator : public TChartPageNavigator {
public:
    using TChartPageNavigator::KeyDown;
    using TChartPageNavigator::TChartPageNavigator;
};

// A chart of Points points and 2 per page, outside any form.
std::unique_ptr<TChart> PagedChart(int Points)
{
    auto Chart = std::make_unique<TChart>(nullptr);
    auto* Series = new TTestSeries(Chart.get());
    Series->SetParentChart(Chart.get());
    for (int i = 0; i < Points; ++i)
        Series->AddXY(i, i);
    Chart->SetMaxPointsPerPage(2);
    return Chart;
}

struct TNavigatorFixture {
    TNavigatorFixture() : Form(ShownForm(&App, 400, 200))
    {
        Nav = new TKeyedNavigator(Form);
        Nav->SetParent(Form);
        Pump();
    }
    ~TNavigatorFixture() { delete Form; }
    TTestApplication App;
    TForm* Form;
    TKeyedNavigator* Nav = nullptr;
};

TEST(ChartNavigator, APageNavigatorShowsFourButtonsOfSixty)
{
    TNavigatorFixture F;
    EXPECT_EQ(F.Nav->Width(), 240);
    EXPECT_EQ(F.Nav->Height(), 25);
    EXPECT_EQ(F.Nav->ButtonWidth(), 60);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(F.Nav->Buttons(i)->Visible());
        EXPECT_EQ(F.Nav->Buttons(i)->Left(), 60 * i);
        EXPECT_FALSE(F.Nav->Buttons(i)->Enabled()) << "no chart";
    }
    for (int i = 4; i < 9; ++i)
        EXPECT_FALSE(F.Nav->Buttons(i)->Visible());
    F.Nav->SetAlign(alTop);
    F.Form->SetClientWidth(250);
    Pump();
    int Sum = 0;
    for (int i = 0; i < 4; ++i)
        Sum += F.Nav->Buttons(i)->Width();
    EXPECT_EQ(F.Nav->Width(), 250);
    EXPECT_EQ(Sum, 250);
    EXPECT_EQ(F.Nav->Buttons(1)->Width(), 63);
    EXPECT_EQ(F.Nav->Buttons(2)->Width(), 62);
}

TEST(ChartNavigator, CustomHintsReplaceOnlyTheirNonEmptyLines)
{
    TNavigatorFixture F;
    EXPECT_EQ(F.Nav->Buttons(0)->Hint(), "First");
    EXPECT_EQ(F.Nav->Buttons(8)->Hint(), "Cancel");
    TStringList Custom;
    Custom.SetText("\nBack\nOn\n");
    F.Nav->SetHints(&Custom);
    EXPECT_EQ(F.Nav->Buttons(0)->Hint(), "First");
    EXPECT_EQ(F.Nav->Buttons(1)->Hint(), "Back");
    EXPECT_EQ(F.Nav->Buttons(2)->Hint(), "On");
    EXPECT_EQ(F.Nav->Buttons(3)->Hint(), "Last");
    EXPECT_FALSE(F.Nav->Buttons(4)->Glyph()->Empty());
}

TEST(ChartNavigator, PagesTheChartAndEnablesByPage)
{
    TNavigatorFixture F;
    auto Chart = PagedChart(10); // 5 pages
    ASSERT_EQ(Chart->NumPages(), 5);
    std::vector<TChartNavigateBtn> Clicked;
    F.Nav->OnButtonClicked = [&](TChartNavigateBtn B) { Clicked.push_back(B); };
    F.Nav->SetChart(Chart.get());
    auto Enabled = [&] {
        std::vector<bool> Out;
        for (int i = 0; i < 4; ++i)
            Out.push_back(F.Nav->Buttons(i)->Enabled());
        return Out;
    };
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true, true}));
    F.Nav->BtnClick(nbNext);
    EXPECT_EQ(Chart->Page(), 2);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, true}));
    F.Nav->BtnClick(nbLast);
    EXPECT_EQ(Chart->Page(), 5);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, false, false}));
    F.Nav->BtnClick(nbNext);
    EXPECT_EQ(Chart->Page(), 5);
    F.Nav->BtnClick(nbPrior);
    EXPECT_EQ(Chart->Page(), 4);
    F.Nav->BtnClick(nbFirst);
    EXPECT_EQ(Chart->Page(), 1);
    EXPECT_EQ(Clicked, (std::vector<TChartNavigateBtn>{nbNext, nbLast, nbNext, nbPrior, nbFirst}));
    // The chart's own page change reaches the navigator as an event.
    Chart->SetPage(3);
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true, true}));
    // A freed chart is forgotten.
    Chart.reset();
    EXPECT_EQ(F.Nav->Chart(), nullptr);
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, false}));
}

TEST(ChartNavigator, ArrowsMoveTheFocusMarkAndSpaceClicks)
{
    TNavigatorFixture F;
    auto Chart = PagedChart(10);
    F.Nav->SetChart(Chart.get());
    Word Key = VK_RIGHT;
    F.Nav->KeyDown(Key, {});
    EXPECT_EQ(F.Nav->FocusedButton(), 1);
    Key = VK_LEFT;
    F.Nav->KeyDown(Key, {});
    Key = VK_LEFT;
    F.Nav->KeyDown(Key, {});
    EXPECT_EQ(F.Nav->FocusedButton(), 0) << "stops at the first";
    Key = VK_RIGHT;
    F.Nav->KeyDown(Key, {});
    Key = VK_RIGHT;
    F.Nav->KeyDown(Key, {});
    Key = VK_SPACE;
    F.Nav->KeyDown(Key, {});
    EXPECT_EQ(Chart->Page(), 2) << "Space clicks Next";
    Key = VK_RIGHT;
    F.Nav->KeyDown(Key, {});
    EXPECT_EQ(F.Nav->FocusedButton(), 3);
    Key = VK_RIGHT;
    F.Nav->KeyDown(Key, {});
    EXPECT_EQ(F.Nav->FocusedButton(), 8) << "onto the hidden Cancel";
    Key = VK_RIGHT;
    F.Nav->KeyDown(Key, {});
    EXPECT_EQ(F.Nav->FocusedButton(), 8);
    Key = VK_SPACE;
    F.Nav->KeyDown(Key, {});
    EXPECT_EQ(Chart->Page(), 2) << "the disabled Cancel does nothing";
    Key = VK_LEFT;
    F.Nav->KeyDown(Key, {});
    EXPECT_EQ(F.Nav->FocusedButton(), 3) << "back over the hidden ones";
}

TEST(ChartNavigator, AHeldNextPagesAfter400MsThenEvery100)
{
    TVirtualTime Time;
    TNavigatorFixture F;
    auto Chart = PagedChart(10);
    F.Nav->SetChart(Chart.get());
    std::vector<std::uint32_t> Times;
    std::vector<int> Pages;
    F.Nav->OnButtonClicked = [&](TChartNavigateBtn) {
        Times.push_back(GetTickCount());
        Pages.push_back(Chart->Page());
    };
    const std::uint32_t Start = GetTickCount();
    MouseButtonAt(F.Nav->Buttons(nbNext), 10, 10, true);
    Spend(Time, 1000);
    MouseButtonAt(F.Nav->Buttons(nbNext), 10, 10, false, false);
    ASSERT_GE(Pages.size(), 4u);
    EXPECT_EQ((std::vector<int>(Pages.begin(), Pages.begin() + 4)), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(Times[0] - Start, 400u);
    EXPECT_EQ(Times[1] - Times[0], 100u);
    EXPECT_EQ(Times[3] - Times[2], 100u);
    EXPECT_EQ(Chart->Page(), 5);
    EXPECT_FALSE(F.Nav->Buttons(nbNext)->Enabled());
    EXPECT_FALSE(F.Nav->Buttons(nbNext)->RepeatTimer()->Enabled());
}

} // namespace TeeNavigatorTest

namespace TeeNavigatorEventsTest {

TEST(ChartNavigator, ASeriesUpdateEnablesNext)
{
    TeeNavigatorTest::TNavigatorFixture F;
    auto Chart = TeeNavigatorTest::PagedChart(2); // one page
    F.Nav->SetChart(Chart.get());
    EXPECT_FALSE(F.Nav->Buttons(nbNext)->Enabled());
    TChartSeries* S = Chart->Series(0);
    S->BeginUpdate();
    for (int i = 2; i < 6; ++i)
        S->AddXY(i, i);
    S->EndUpdate();
    EXPECT_EQ(Chart->NumPages(), 3);
    EXPECT_TRUE(F.Nav->Buttons(nbNext)->Enabled());
    EXPECT_TRUE(F.Nav->Buttons(nbLast)->Enabled());
}

} // namespace TeeNavigatorEventsTest
