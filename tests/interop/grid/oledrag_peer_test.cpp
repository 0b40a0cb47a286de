// The grid in drag and drop with another program: Tk's tkdnd under wish on a private X server,
// driven by xdotool. Text dragged from the peer lands in the cell under the drop point; the
// grid's selection arrives at the peer as its tab and CR LF text; a dropped CSV file loads, two
// files do nothing, and a file that fails to load is reported once with the grid unchanged.
#include "tests/gui/formfixture.h"
#include "tests/support/tempfolder.h"

#include "controls/grid/advgrid.h"
#include "platform/ui/dialogservice.h"

#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using guitest::PumpUntil;
using guitest::RunTool;
using TestSupport::ReadAll;

// Where the peer's window is put, and the point in it that its drags start from.
const TRect PeerWindow{600, 100, 800, 250};
// PeerMiddle is the centre of PeerWindow, (600 + 800) / 2 = 700 across and (100 + 250) / 2 = 175
// down. Each drag from the peer starts there, and each drag into the peer ends there.
const TPoint PeerMiddle{(PeerWindow.Left + PeerWindow.Right) / 2,
                        (PeerWindow.Top + PeerWindow.Bottom) / 2};

// A form with a 4 by 6 grid that can both start drags and take drops. Columns 1 to 3 of rows 1 to
// 5 hold "C.R", so column 2 of row 3 reads "2.3". The tests check these values after a drop or a
// drag to see which cells changed.
class TPeerForm : public TForm {
public:
    explicit TPeerForm(TComponent* AOwner) : TForm(AOwner), Grid(new TAdvStringGrid(this))
    {
        SetCaption("Grid and peer");
        SetBounds(40, 60, 400, 260);
        Grid->SetParent(this);
        Grid->SetBounds(8, 8, 380, 230);
        Grid->SetColCount(4);
        Grid->SetRowCount(6);
        Grid->SetDefaultColWidth(80);
        Grid->SetDefaultRowHeight(24);
        // Both switches are set so that one form serves every case: the grid sends its selection
        // to the peer and takes text and files from it.
        Grid->SetOleDropSource(true);
        Grid->SetOleDropTarget(true);
        // Row 0 and column 0 are not filled here.
        for (int R = 1; R < 6; ++R)
            for (int C = 1; C < 4; ++C)
                Grid->SetCells(C, R, std::to_string(C) + "." + std::to_string(R));
    }

    TAdvStringGrid* Grid;
};

// Starts the peer scripts under wish on the test's display, records every process and temporary
// path it makes, and ends or removes them in TearDown. A peer writes what it sees to the Report
// file, and the tests read that file to learn what happened.
class GridOleDragPeer : public guitest::FormScreenTest<TPeerForm> {
protected:
    TPeerForm* MakeForm() override { return new TPeerForm(App.get()); }

    // The tkdnd probe runs only after the base class has set up, because it needs the base's
    // Display. Skipping when wish prints nothing keeps a missing package from showing up as a
    // failed drag.
    void SetUp() override
    {
        guitest::FormScreenTest<TPeerForm>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const auto Probe = RunTool(Display, {"wish"}, "puts [package require tkdnd]; exit\n");
        if (Probe.Status != 0 || Probe.Output.empty())
            GTEST_SKIP() << "wish with tkdnd is not installed (scripts/setup --test)";
        // The process id goes into the name so that test binaries running side by side use
        // different report files. The file is removed at once, so no stale "ready" line can end
        // the first wait.
        Report = testing::TempDir() + "grid_peer_report_" + std::to_string(getpid());
        std::remove(Report.c_str());
        Grid = Form->Grid;
    }

    void TearDown() override
    {
        // The peers are ended before their files are removed, so a peer still running cannot write
        // the report again after it is gone.
        EndWish();
        if (!Report.empty())
            std::remove(Report.c_str());
        for (const std::string& Path : FPaths)
            std::remove(Path.c_str());
        guitest::FormScreenTest<TPeerForm>::TearDown();
    }

    // The peer's command line is the script from the xdnd fixtures folder, the report path, an X
    // geometry of the form WIDTHxHEIGHT+LEFT+TOP built from PeerWindow, and then the script's own
    // arguments. The method returns once the script writes "ready" to the report.
    void StartWish(const std::string& Script, std::vector<std::string> Args)
    {
        std::remove(Report.c_str());
        std::vector<std::string> Argv{
            "wish", std::string(TARNWICK_FIXTURES) + "/xdnd/" + Script, Report,
            std::to_string(PeerWindow.Width()) + "x" + std::to_string(PeerWindow.Height()) + "+" +
                std::to_string(PeerWindow.Left) + "+" + std::to_string(PeerWindow.Top)};
        Argv.insert(Argv.end(), Args.begin(), Args.end());
        const pid_t Pid = guitest::StartTool(Display, Argv, "");
        // A failed ASSERT in this void helper leaves only the helper, so the calling test goes on
        // without a peer.
        ASSERT_NE(Pid, 0);
        FTools.push_back(Pid);
        ASSERT_TRUE(PumpUntil([&] { return ReadAll(Report).find("ready\n") != std::string::npos; }))
            << Script << " did not show its window";
        // The "ready" line is removed here so the report holds only what the coming drag produces.
        // The selection test compares the whole file to an exact string.
        std::remove(Report.c_str());
    }

    // Each peer gets SIGTERM and is then reaped by EndTool. Clearing the list makes a later call,
    // such as the one in TearDown, do nothing for peers already ended.
    void EndWish()
    {
        for (pid_t Pid : FTools) {
            kill(Pid, SIGTERM);
            guitest::EndTool(Pid);
        }
        FTools.clear();
    }

    // The peer's drag from its window to the grid's cell; returns once Done holds.
    template <class F>
    void DragFromPeer(int ACol, int ARow, F Done)
    {
        // RunTool returns only when the whole press, move and release gesture has run. Done then
        // waits for the grid's own events, because the drop may be handled after the tool exits.
        const auto Result =
            RunTool(Display, guitest::DragGesture(PeerMiddle, CellOnScreen(ACol, ARow)));
        EXPECT_EQ(Result.Status, 0);
        EXPECT_TRUE(PumpUntil(Done));
        EXPECT_TRUE(guitest::Settle());
    }

    // CellRect is in the grid's coordinates, and OnScreen maps its centre to the display, where
    // the gesture tool works.
    TPoint CellOnScreen(int ACol, int ARow)
    {
        const TRect R = Grid->CellRect(ACol, ARow);
        return OnScreen(Grid, TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
    }

    // The path is recorded even when it is used for a folder rather than a file, so TearDown's
    // std::remove still tries it.
    std::string TempPath(const std::string& Name)
    {
        const std::string Path = testing::TempDir() + Name;
        FPaths.push_back(Path);
        return Path;
    }
    std::string WriteFile(const std::string& Name, const std::string& Text)
    {
        const std::string Path = TempPath(Name);
        std::ofstream(Path, std::ios::binary) << Text;
        return Path;
    }

    // The cells are read row by row, across every column of each row, into one flat list.
    // Comparing two such lists shows whether any cell changed, including the fixed row and column.
    std::vector<std::string> Cells()
    {
        std::vector<std::string> Out;
        for (int R = 0; R < Grid->RowCount(); ++R)
            for (int C = 0; C < Grid->ColCount(); ++C)
                Out.push_back(Grid->Cells(C, R));
        return Out;
    }

    std::string Report;
    TAdvStringGrid* Grid = nullptr;

private:
    std::vector<pid_t> FTools;
    std::vector<std::string> FPaths;
};

// A drop on column 2, row 3 must replace only that cell and fire OnOleDrop exactly once. The cells
// to its left and right keep their "1.3" and "3.3".
TEST_F(GridOleDragPeer, TextFromThePeerLandsInTheCellUnderTheDropPoint)
{
    // The two escaped bytes make the text non-ASCII, so the check also covers the text arriving
    // byte for byte.
    const std::string Text = "dropped h\xc3\xa9re";
    StartWish("dragsource.tcl", {"copy", "text", Text});
    int Drops = 0;
    Grid->OnOleDrop = [&](TObject*, int, int, const std::string&, bool&) { ++Drops; };
    DragFromPeer(2, 3, [&] { return Drops > 0; });
    EXPECT_EQ(Drops, 1);
    EXPECT_EQ(Grid->Cells(2, 3), Text);
    EXPECT_EQ(Grid->Cells(1, 3), "1.3");
    EXPECT_EQ(Grid->Cells(3, 3), "3.3");
}

// The selection runs from column 1, row 2 to column 2, row 3, which holds 1.2, 2.2, 1.3 and 2.3.
// The peer must receive these as tab-separated columns, with CR LF after each row including the
// last. The drag starts inside the selection, at column 1, row 2.
TEST_F(GridOleDragPeer, TheSelectionArrivesAtThePeerAsItsTabAndCrLfText)
{
    StartWish("droptarget.tcl", {"copy"});
    Grid->SetSelection(TGridRect{1, 2, 2, 3});
    ASSERT_TRUE(guitest::Settle());
    int Stops = 0;
    Grid->OnOleDragStop = [&](TObject*, int) { ++Stops; };
    // The gesture is started without waiting, so this process can pump its events while the grid
    // is the drag source. The drag's end is seen through OnOleDragStop.
    const pid_t Tool =
        guitest::StartTool(Display, guitest::DragGesture(CellOnScreen(1, 2), PeerMiddle), "");
    ASSERT_NE(Tool, 0);
    EXPECT_TRUE(PumpUntil([&] { return Stops > 0; }));
    EXPECT_EQ(guitest::EndTool(Tool), 0);
    // The data line is the report's last.
    ASSERT_TRUE(PumpUntil([&] {
        // The report grows as the peer writes it, so the wait holds until a data line exists and
        // the file ends with the closing brace.
        const std::string Got = ReadAll(Report);
        return Got.find("data ") != std::string::npos && Got.size() >= 2 &&
               Got.compare(Got.size() - 2, 2, "}\n") == 0;
    })) << ReadAll(Report);
    EXPECT_EQ(ReadAll(Report),
              "type {text/plain;charset=utf-8}\naction copy\ndata {1.2\t2.2\r\n1.3\t2.3\r\n}\n");
    EXPECT_EQ(Grid->Cells(1, 2), "1.2") << "a copy leaves the cells";
}

// Three drops run in order on the same grid. Two files are dropped and nothing happens. A folder
// named like a CSV file brings one drop and one message box, with the cells unchanged. Finally the
// single CSV file replaces the grid's contents. The Drops and dialog counts carry over from one
// phase to the next.
TEST_F(GridOleDragPeer, ADroppedCsvLoadsTwoFilesDoNothingAndAFailedLoadIsReportedOnce)
{
    TScriptedDialogs Dialogs;
    // The scripted answer closes the one message box the failed load is expected to show.
    Dialogs.Answer(IDOK);
    int Drops = 0;
    Grid->OnOleDrop = [&](TObject*, int, int, const std::string&, bool&) { ++Drops; };
    const std::vector<std::string> Before = Cells();

    const std::string Other = WriteFile("other.csv", "x,y\r\n");
    const std::string Csv = WriteFile("DATA.csv", "a,b,c\r\nd,e,f\r\n");
    // The two-file drag cannot wait for a drop, since none may come. It waits for the first
    // drag-over instead, and the pump that follows gives a stray drop time to show up.
    int Overs = 0;
    Grid->OnOleDragOver = [&](TObject*, int, int, bool&) { ++Overs; };
    StartWish("dragsource.tcl", {"copy", "files", Csv, Other});
    DragFromPeer(1, 1, [&] { return Overs > 0; });
    guitest::Pump(1000); // a while, in which no drop may come
    EXPECT_EQ(Drops, 0);
    EXPECT_EQ(Cells(), Before);
    EndWish();

    // A folder in the place of the file cannot be read.
    const std::string Broken = TempPath("broken.csv");
    // The folder must be created fresh; a failure here, such as an existing path, stops the test
    // before any drag.
    ASSERT_EQ(mkdir(Broken.c_str(), 0700), 0);
    StartWish("dragsource.tcl", {"copy", "files", Broken});
    DragFromPeer(1, 1, [&] { return Drops > 0 && !Dialogs.Calls().empty(); });
    // The folder is removed before the asserts, so it is gone even when one of them fails.
    rmdir(Broken.c_str());
    EXPECT_EQ(Drops, 1);
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Kind, TDialogKind::MessageBox);
    EXPECT_EQ(Cells(), Before);
    EndWish();

    // "a,b,c\r\nd,e,f\r\n" loads as two rows, so cell (0, 0) reads "a" and cell (2, 1) reads "f".
    // Drops reaches 2 because it still counts the failed load. The dialog count stays at 1.
    StartWish("dragsource.tcl", {"copy", "files", Csv});
    DragFromPeer(1, 1, [&] { return Drops > 1; });
    EXPECT_EQ(Drops, 2);
    EXPECT_EQ(Grid->RowCount(), 2);
    EXPECT_EQ(Grid->Cells(0, 0), "a");
    EXPECT_EQ(Grid->Cells(2, 1), "f");
    EXPECT_EQ(Dialogs.Calls().size(), 1u);
}

} // namespace
