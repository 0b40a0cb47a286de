// The statistics' file window and its three ways in: the stored log's name shown, nothing while
// a statistics window is up, the boxes of a missing or unreadable log without a chart window,
// and a build that fails half-way leaving no window, the cursor back and OK working again.
#include "tests/app/statswindowtest.h"

#include "controls/grid/advgrid.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/progressbar.h"
#include "platform/ui/cursors.h"
#include "platform/ui/screen.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/stat.h>

namespace {

using namespace StatsTest;

// Adds nothing to StatsWindow; the tests below rely on its helpers, such as FileWindow,
// ChartWindow, StatisticsBusy and Dialogs.
class StatsFileWindow : public StatsWindow {};

TEST_F(StatsFileWindow, EachWayInOpensTheFileWindowWithTheStoredLog)
{
    // Each row pairs a way in with the owner its file window is looked up under: the two
    // main-window handlers under frmMain, the View Statistics button under General.
    const struct {
        const char* Way;
        std::function<void()> Open;
        std::function<TComponent*()> Owner;
    } Ways[] = {
        {"S&tats", [&] { frmMain->btStatsClick(frmMain->btStats); }, [] { return frmMain; }},
        {"Statistics", [&] { frmMain->Statistics1Click(frmMain->Statistics1); },
         [] { return frmMain; }},
        {"View &Statistics", [&] { General->btStatsClick(General->btStats); },
         [&] { return General; }},
    };
    for (const auto& W : Ways) {
        SCOPED_TRACE(W.Way);
        TModalScript Steps;
        bool Seen = false;
        // The step runs while the file window is shown modally, so the checks see it open and the
        // busy flag set; clicking Button2 closes it, which lets Open return and frees the next way
        // in.
        Steps.Then([&] {
            TfrmChartMain* File = FileWindow(W.Owner());
            ASSERT_NE(File, nullptr);
            Seen = true;
            EXPECT_EQ(File->Caption(), "Activity Log Statistics for Tarnwick");
            EXPECT_EQ(File->Edit1->Text(), LogName);
            EXPECT_TRUE(StatisticsBusy());
            File->Button2->Click();
        });
        W.Open();
        // Seen proves the step ran, so a window really was shown; afterwards no file window is
        // left under the owner and the busy flag is clear again, otherwise the next row's way in
        // would be refused.
        EXPECT_TRUE(Seen);
        EXPECT_EQ(FileWindow(W.Owner()), nullptr);
        EXPECT_FALSE(StatisticsBusy());
    }
}

TEST_F(StatsFileWindow, NoWayInOpensASecondWindowWhileOneIsUp)
{
    // One check record gives WithChartWindow something to chart; while that window is up, each of
    // the three handlers must return at once.
    Check(At(2001, 8, 14, 9, 10), 3);
    int Opened = 0;
    WithChartWindow([&](TfrmChart*) {
        frmMain->btStatsClick(frmMain->btStats);
        frmMain->Statistics1Click(frmMain->Statistics1);
        General->btStatsClick(General->btStats);
        Opened = FileWindow(General) != nullptr ? 1 : 0;
        EXPECT_TRUE(StatisticsBusy());
    });
    // Opened is copied out of the callback because the file window is looked for only while the
    // chart window is still up.
    EXPECT_EQ(Opened, 0);
    // The refusal is silent: not even a message box is shown.
    EXPECT_TRUE(Dialogs.Calls().empty());
}

TEST_F(StatsFileWindow, AMissingOrUnreadableLogShowsItsBoxAndNoChartWindow)
{
    // A file that opens but fails to read, whoever runs the test.
    const std::string Unreadable = "/proc/self/mem";
    const struct {
        std::string Name;
        const char* Box;
    } Cases[] = {
        {Home + "none.txt",
         "The activity log file does not exist!  Either you have cleared/deleted the activity "
         "log or you have not yet begun to use Tarnwick."},
        {Home + "a folder.txt", "The activity log file does not exist!  Either you have "
                                "cleared/deleted the activity log or you have not yet begun to "
                                "use Tarnwick."},
        {Unreadable, "Could not open Activity log file for reading!"},
    };
    // A folder under the log's name is something that exists but is not a file, and it must get
    // the same missing-log box as a name with nothing behind it.
    ASSERT_EQ(::mkdir((Home + "a folder.txt").c_str(), 0700), 0);
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        StoreLogName(C.Name);
        // Dialogs keeps every earlier case's calls, so the count is taken relative to Before.
        const std::size_t Before = Dialogs.Calls().size();
        TModalScript Steps;
        Steps.Then([&] {
            TfrmChartMain* File = FileWindow();
            ASSERT_NE(File, nullptr);
            // The answer is queued before Button1 so the error box raised inside the click is
            // answered; afterwards the file window must stay up, with no chart window, the
            // progress bar hidden and the cursor back to default.
            Dialogs.Answer(mrOk);
            File->Button1->Click();
            EXPECT_EQ(ChartWindow(File), nullptr);
            EXPECT_TRUE(File->Visible());
            EXPECT_FALSE(File->ProgressBar1->Visible());
            EXPECT_EQ(Screen->Cursor(), crDefault);
            File->Button2->Click();
        });
        frmMain->btStatsClick(frmMain->btStats);
        // Exactly one box per case, an error-type MessageDlg whose text must match the case's Box.
        ASSERT_EQ(Dialogs.Calls().size(), Before + 1);
        EXPECT_EQ(Dialogs.Calls().back().Kind, TDialogKind::MessageDlg);
        EXPECT_EQ(Dialogs.Calls().back().DlgType, mtError);
        EXPECT_EQ(Dialogs.Calls().back().Text, C.Box);
    }
}

// A grid that fails when its rows change, once.
class TFailingGrid : public TGridChangeListener {
public:
    // Throws on the first change notification only and then disarms, so the first build breaks
    // half-way and the next one passes through.
    void GridCellsChanged(TObject*, TRect) override
    {
        if (Armed) {
            Armed = false;
            throw std::runtime_error("the grid broke");
        }
    }
    bool Armed = true;
};

class TFailingFileWindow : public TfrmChartMain {
public:
    // Grid is only pointed to; the test's local object outlives the window.
    TFailingFileWindow(TComponent* AOwner, TFailingGrid* Grid) : TfrmChartMain(AOwner), FGrid(Grid)
    {
    }

protected:
    // Builds the usual chart window, then hooks the failing listener onto its grDel grid, so the
    // failure comes from inside the build.
    TfrmChart* NewChartWindow() override
    {
        TfrmChart* Chart = TfrmChartMain::NewChartWindow();
        Chart->grDel->AddCellsChangedListener(FGrid);
        return Chart;
    }

private:
    TFailingGrid* FGrid;
};

TEST_F(StatsFileWindow, AFailureHalfWayLeavesNoWindowAndOkBuildsAgain)
{
    // A check and a deletion in the written log give the build rows to put into the grid, which
    // sets off the listener.
    Check(At(2001, 8, 14, 9, 10), 3);
    Deletion(At(2001, 8, 14, 9, 11), "x@spam.test", "X");
    WriteLog();
    TFailingGrid Grid;
    // Made directly instead of through a way in, so that its NewChartWindow override is the one
    // used.
    auto* File = new TFailingFileWindow(frmMain, &Grid);
    TModalScript Steps;
    bool Built = false;
    Steps.Then([&] {
        // The first OK throws out of Click, and the window must be as before: no chart window,
        // default cursor, still visible; the second OK, in the same step, builds again and shows
        // the chart window, which the next step handles.
        EXPECT_THROW(File->Button1->Click(), std::runtime_error);
        EXPECT_EQ(ChartWindow(File), nullptr);
        EXPECT_EQ(Screen->Cursor(), crDefault);
        EXPECT_TRUE(File->Visible());
        File->Button1->Click();
    });
    Steps.Then([&] {
        // Runs while the rebuilt chart window is modal; btClose ends it.
        TfrmChart* Chart = ChartWindow(File);
        ASSERT_NE(Chart, nullptr);
        Built = true;
        Chart->btClose->Click();
    });
    File->ShowModal();
    EXPECT_TRUE(Built);
    EXPECT_EQ(ChartWindow(File), nullptr);
    EXPECT_TRUE(Dialogs.Calls().empty());
    delete File;
}

} // namespace
