// The chart window filled from a generated quarter (two mailboxes on two servers, every 15
// minutes, about 20 deletions a day, errors, mode changes, damaged lines): every point, label and
// colour of every series, both grids' rows, the pie and the title equal what the Python oracle
// counts from the same file; each chart page and the hints panel look as their golden picture.
#include "tests/app/statswindowflat.h"
#include "tests/app/statswindowtest.h"

#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/ui/backbuffer.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace StatsTest;
using StatsOracle::ExpectSame;
using StatsOracle::TFlat;
using StatsOracle::TWindowFlat;

class StatsQuarterWindow : public StatsWindow {
protected:
    static void SetUpTestSuite()
    {
        Quarter = std::make_unique<TestSupport::TTempFolder>();
        QuarterLog = Quarter->Path() + "quarter.txt";
        Made = StatsOracle::MakeLog(QuarterLog, "2025-01-01", "2025-03-31");
    }
    static void TearDownTestSuite() { Quarter.reset(); }

    void SetUp() override
    {
        StatsWindow::SetUp();
        ASSERT_TRUE(Made) << "the log generator did not run";
        SetNowSource([] { return At(2025, 4, 1, 12); });
    }

    // The oracle's tables for the same log, clock and choice.
    static TFlat Oracle(const std::vector<std::string>& Extra)
    {
        return StatsOracle::Count(QuarterLog, Quarter->Path() + "oracle.txt", "2025-04-01T12:00",
                                  Extra);
    }

    // The chart window on the quarter's log, as "S&tats" and OK open it.
    void WithQuarter(const std::function<void(TfrmChart*)>& Look)
    {
        Text = TestSupport::ReadAll(QuarterLog);
        WithChartWindow(Look);
    }

    static std::unique_ptr<TestSupport::TTempFolder> Quarter;
    static std::string QuarterLog;
    static bool Made;
};

std::unique_ptr<TestSupport::TTempFolder> StatsQuarterWindow::Quarter;
std::string StatsQuarterWindow::QuarterLog;
bool StatsQuarterWindow::Made = false;

TEST_F(StatsQuarterWindow, EverySeriesGridPieAndTitleEqualTheOracle)
{
    const TFlat All = Oracle({});
    const TFlat February = Oracle({"--mailbox", "bob.k", "--between", "2025-02-01", "2025-02-28"});
    WithQuarter([&](TfrmChart* W) {
        {
            SCOPED_TRACE("all mailboxes since 1998");
            ExpectSame(All, TWindowFlat(W).F);
        }
        W->cbMailbox->SetItemIndex(2);
        W->StartDate = EncodeDate(2025, 2, 1);
        W->EndDate = EncodeDate(2025, 2, 28);
        W->btPlot->Click();
        SCOPED_TRACE("bob.k in February");
        ExpectSame(February, TWindowFlat(W).F);
    });
}

TEST_F(StatsQuarterWindow, EachChartPageAndTheHintsLookAsTheirGoldenPicture)
{
    TDeterministicFonts Fonts;
    WithQuarter([&](TfrmChart* W) {
        W->StartDate = EncodeDate(2025, 2, 1);
        W->EndDate = EncodeDate(2025, 3, 15);
        W->btPlot->Click();
        const struct {
            TTabSheet* Page;
            const char* Name;
        } Pages[] = {
            {W->tsWeek, "week"},   {W->tsHour, "hour"},       {W->tsDay, "day"},
            {W->tsPie, "deleted"}, {W->tsDomains, "domains"}, {W->tsSpammers, "spammers"},
        };
        for (const auto& P : Pages) {
            W->PageControl1->SetActivePage(P.Page);
            Pump();
            const TRasterDevice& Raster = WindowBackBuffer(W->Handle())->Raster();
            ExpectMatchesGoldenPng(Raster, W->ClientRect(),
                                   std::string("app/statistics-") + P.Name + ".png");
        }
        W->PageControl1->SetActivePage(W->tsWeek);
        W->btHint->Click();
        Pump();
        ExpectMatchesGoldenPng(WindowBackBuffer(W->Handle())->Raster(), W->ClientRect(),
                               "app/statistics-hints.png");
        W->btHintOK->Click();
    });
}

} // namespace
