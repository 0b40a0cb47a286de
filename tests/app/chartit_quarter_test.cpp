// The chart window filled from a generated quarter (two mailboxes on two servers, every 15
// minutes, about 20 deletions a day, errors, mode changes, damaged lines): every point, label and
// colour of every series, both grids' rows, the pie and the title equal what the Python oracle
// counts from the same file; each chart page and the hints panel look as their golden picture.
#include "tests/app/gridcells.h"
#include "tests/app/statsoracle.h"
#include "tests/app/statswindowtest.h"

#include "chart/core/barseries.h"
#include "chart/core/chart.h"
#include "chart/core/chartvaluelist.h"
#include "chart/core/horizbarseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "controls/decor/eslabel.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/ui/backbuffer.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace StatsTest;
using StatsOracle::Json;
using StatsOracle::TFlat;

// What the window shows, in the oracle's "path=value" form.
class TWindowFlat {
public:
    explicit TWindowFlat(TfrmChart* W)
    {
        const auto Str = [](const std::string& S) { return Json(S); };
        std::vector<std::string> Boxes;
        for (int I = 1; I < W->cbMailbox->Items()->Count(); ++I)
            Boxes.push_back(W->cbMailbox->Items()->Strings(I));
        F["mailboxes"] = StatsOracle::JsonList(Boxes, Str);
        Counts("weekday", W->Series1, W->Series2, W->Series3);
        Counts("slots", W->se48check, W->se48found, W->se48delete);
        Days("days.checks", W->Series5);
        Days("days.found", W->Series4);
        Days("days.deleted", W->Series6);
        Top("top_senders", W->HorizBarSeries1);
        Top("top_domains", W->Series8);
        F["pie.normal"] = Whole(W->Series7->YValue(0));
        F["pie.deleted"] = Whole(W->Series7->YValue(1));
        Rows("hits_rows", W->grHits, 5);
        Rows("deleted_rows", W->grDel, 7);
        F["title"] = Json(W->lblTitle->Caption());
        for (TChartSeries* S : std::initializer_list<TChartSeries*>{
                 W->Series1, W->Series2, W->Series3, W->se48check, W->se48found, W->se48delete,
                 W->Series5, W->Series4, W->Series6})
            Colour(S->Title(), S->SeriesColor());
        const std::vector<TColor>* Slices = W->Series7->PointColors();
        if (Slices != nullptr && Slices->size() == 2) {
            Colour(W->Series7->PointLabel(0), (*Slices)[0]);
            Colour(W->Series7->PointLabel(1), (*Slices)[1]);
        }
    }

    TFlat F;

private:
    static std::string Whole(double V) { return Json(static_cast<std::int64_t>(V)); }

    void Counts(const std::string& Path, TChartSeries* Checks, TChartSeries* Found,
                TChartSeries* Deleted)
    {
        for (const auto& [Name, S] : {std::pair{"checks", Checks}, std::pair{"found", Found},
                                      std::pair{"deleted", Deleted}}) {
            std::vector<std::string> Values;
            for (int I = 0; I < S->Count(); ++I)
                Values.push_back(Whole(S->YValue(I)));
            F[Path + "." + Name] =
                StatsOracle::JsonList(Values, [](const std::string& V) { return V; });
        }
        F[Path + ".labels"] =
            StatsOracle::JsonList(Checks->PointLabels(), [](const auto& S) { return Json(S); });
    }
    void Days(const std::string& Path, TChartSeries* S)
    {
        if (S->Count() == 0)
            F[Path] = "[]";
        for (int I = 0; I < S->Count(); ++I)
            F[Path + "." + std::to_string(I)] =
                "[" + Json(S->XValue(I)) + "," + Whole(S->YValue(I)) + "]";
    }
    void Top(const std::string& Path, TChartSeries* S)
    {
        if (S->Count() == 0)
            F[Path] = "[]";
        for (int I = 0; I < S->Count(); ++I)
            F[Path + "." + std::to_string(I)] =
                "[" + Json(S->PointLabel(I)) + "," + Whole(S->XValue(I)) + "]";
    }
    void Rows(const std::string& Path, const TAdvStringGrid* Grid, int Columns)
    {
        const int Count = TestSupport::RowCount(Grid);
        if (Count == 2 && TestSupport::Cell(Grid, 0, 1).empty()) {
            F[Path] = "[]";
            return;
        }
        for (int R = 1; R < Count; ++R) {
            std::vector<std::string> Cells;
            for (int C = 0; C < Columns; ++C)
                Cells.push_back(TestSupport::Cell(Grid, C, R));
            F[Path + "." + std::to_string(R - 1)] =
                StatsOracle::JsonList(Cells, [](const std::string& S) { return Json(S); });
        }
    }
    void Colour(const std::string& Name, TColor Color)
    {
        const std::string Value = std::to_string(static_cast<std::uint32_t>(Color));
        const std::string Key = "colours." + Name;
        if (F.count(Key) != 0 && F[Key] != Value)
            F[Key] = "differs between series";
        else
            F[Key] = Value;
    }
};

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

    // A line series keeps its points in the order of their dates (a day read again later, or
    // one that cannot be read and counts as now, moves), where the tables keep the log's.
    static TFlat DaysInDateOrder(TFlat Flat)
    {
        for (const char* Path : {"days.checks.", "days.found.", "days.deleted."}) {
            std::vector<std::tuple<double, double, std::string>> Points;
            for (auto It = Flat.lower_bound(Path);
                 It != Flat.end() && It->first.rfind(Path, 0) == 0;) {
                const std::string& V = It->second;
                Points.emplace_back(std::stod(V.substr(1)), std::stod(V.substr(V.find(',') + 1)),
                                    V);
                It = Flat.erase(It);
            }
            std::sort(Points.begin(), Points.end());
            for (std::size_t I = 0; I < Points.size(); ++I)
                Flat[Path + std::to_string(I)] = std::get<2>(Points[I]);
        }
        return Flat;
    }

    static void ExpectSame(const TFlat& TheirsInLogOrder, const TFlat& OursInDateOrder)
    {
        const TFlat Theirs = DaysInDateOrder(TheirsInLogOrder);
        const TFlat Ours = DaysInDateOrder(OursInDateOrder);
        ASSERT_FALSE(Theirs.empty());
        int Shown = 0;
        for (const auto& [Path, Value] : Theirs) {
            const auto It = Ours.find(Path);
            const std::string Mine = It == Ours.end() ? "(none)" : It->second;
            if (Mine != Value && ++Shown <= 5)
                ADD_FAILURE() << Path << ": window " << Mine << ", oracle " << Value;
        }
        for (const auto& [Path, Value] : Ours)
            if (Theirs.count(Path) == 0 && ++Shown <= 5)
                ADD_FAILURE() << Path << ": only the window, " << Value;
        EXPECT_EQ(Shown, 0);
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
