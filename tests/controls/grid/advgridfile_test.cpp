// The grid's own text file: the rule lists byte for byte, hidden columns, line breaks, refused
// files that leave the grid as it was, and a save that fails without harming the old file.
#include "controls/grid/advgrid.h"
#include "controls/grid/advutil.h"
#include "platform/ui/queue.h"
#include "tests/controls/grid/advgridfixture.h"
#include "tests/support/growth.h"
#include "tests/support/processrole.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace {

using TestSupport::TempFolderTest;

// Reads the whole file as bytes. A file that cannot be opened reads as an empty string, which
// fails the comparison it feeds.
std::string ReadFile(const std::string& Name)
{
    std::ifstream In(Name, std::ios::binary);
    std::ostringstream S;
    S << In.rdbuf();
    return S.str();
}

std::string Fixture(const std::string& Name)
{
    // Fixture files live in the grid folder under the path that the build's fixtures macro gives.
    return std::string(TARNWICK_FIXTURES) + "/grid/" + Name;
}

// Rows[R][C] goes to cell (C,R), since the grid takes the column first. Cells beyond a short row
// are left as they were.
void Fill(TAdvStringGrid& Grid, const std::vector<std::vector<std::string>>& Rows)
{
    for (std::size_t R = 0; R < Rows.size(); ++R)
        for (std::size_t C = 0; C < Rows[R].size(); ++C)
            Grid.SetCells(int(C), int(R), Rows[R][C]);
}

class GridFileTest : public TempFolderTest {
protected:
    // Each test gets a fresh grid without an owner.
    TAdvStringGrid Grid{nullptr};
};

TEST_F(GridFileTest, WritesTheEightLineExample)
{
    // Two columns of widths 64 and 120 and three rows, one of them fixed, must give exactly the
    // fixture's bytes. That is one count line, two width lines and five lines for the non-empty
    // cells, with the empty cell left out: eight lines.
    Grid.SetColCount(2);
    Grid.SetRowCount(3);
    Grid.SetFixedRows(1);
    Grid.SetColWidths(0, 64);
    Grid.SetColWidths(1, 120);
    Fill(Grid, {{"Word", "Hits"}, {"free", "3"}, {"", "0"}});
    Grid.SaveToFile(Folder + "x.txt");
    EXPECT_EQ(ReadFile(Fixture("example.txt")), ReadFile(Folder + "x.txt"));
}

struct TRuleList {
    const char* File;
    std::vector<int> Widths;
};

TEST_F(GridFileTest, RuleListsReadBackByteForByte)
{
    // Each rule list has six columns whose widths must load as listed, and saving again must
    // reproduce the file byte for byte.
    const std::vector<TRuleList> Lists = {{"subj.lst", {20, 112, 231, 29, 39, 38}},
                                          {"header.lst", {20, 112, 221, 38, 36, 43}},
                                          {"from.lst", {20, 77, 105, 188, 39, 39}}};
    for (const TRuleList& L : Lists) {
        TAdvStringGrid G(nullptr);
        G.LoadFromFile(Fixture(L.File));
        EXPECT_EQ(6, G.ColCount()) << L.File;
        for (int C = 0; C < 6; ++C)
            EXPECT_EQ(L.Widths[std::size_t(C)], G.ColWidths(C)) << L.File;
        G.SaveToFile(Folder + L.File);
        EXPECT_EQ(ReadFile(Fixture(L.File)), ReadFile(Folder + L.File)) << L.File;
    }
}

// The white list: loaded with column 6 shown, then hidden, and saved with IncludeHiddenCells.
TEST_F(GridFileTest, WhiteListWithItsHiddenColumnRoundTrips)
{
    // IncludeHiddenCells is set before the load so that the later save writes the hidden column
    // back.
    Grid.IncludeHiddenCells = true;
    Grid.LoadFromFile(Fixture("except.lst"));
    ASSERT_EQ(7, Grid.ColCount());
    Grid.HideColumn(6);
    // Hiding column 6 lowers ColCount to 6, yet its cells stay readable by index.
    EXPECT_EQ(6, Grid.ColCount());
    EXPECT_EQ("7", Grid.Cells(6, 1));
    Grid.SaveToFile(Folder + "except.lst");
    EXPECT_EQ(ReadFile(Fixture("except.lst")), ReadFile(Folder + "except.lst"));

    // Read back into the grid that still hides column 6: it stays hidden, nothing is lost.
    Grid.SetCells(6, 2, "changed");
    // The reload overwrites (6,2) with the file's "3", keeps the column hidden and restores its
    // remembered width of 30, so the second save matches the fixture too.
    Grid.LoadFromFile(Folder + "except.lst");
    EXPECT_EQ(6, Grid.ColCount());
    EXPECT_FALSE(Grid.IsColumnVisible(6));
    EXPECT_EQ("3", Grid.Cells(6, 2));
    EXPECT_EQ(30, Grid.RememberedColWidth(6));
    Grid.SaveToFile(Folder + "again.lst");
    EXPECT_EQ(ReadFile(Fixture("except.lst")), ReadFile(Folder + "again.lst"));
}

TEST_F(GridFileTest, HiddenColumnWidthLinesCarryTheRememberedWidth)
{
    Grid.SetColCount(3);
    Grid.SetRowCount(1);
    Grid.SetColWidths(0, 10);
    Grid.SetColWidths(1, 20);
    Grid.SetColWidths(2, 30);
    Grid.HideColumn(1);
    Grid.IncludeHiddenCells = true;
    Grid.SaveToFile(Folder + "h.txt");
    // Three columns give three width lines, the hidden column 1 with its remembered 20, and there
    // are no cell lines because every cell is empty.
    EXPECT_EQ("3,1\r\ncw 0,10\r\ncw 1,20\r\ncw 2,30\r\n", ReadFile(Folder + "h.txt"));
}

struct TTextCase {
    std::string Text;
    bool Multiline;
    std::string Back;
};

TEST_F(GridFileTest, CellTextsRoundTripWithTheirLineBreaks)
{
    // Read without multiline cells, "a\r\nb" keeps only its first line. With multiline cells,
    // every break, tab, backspace and escape character comes back as written.
    const std::vector<TTextCase> Cases = {{"a\r\nb", true, "a\r\nb"},
                                          {"a\r\nb", false, "a"},
                                          {"a,b,c", true, "a,b,c"},
                                          {"lone\nlf", true, "lone\nlf"},
                                          {"lone\rcr", true, "lone\rcr"},
                                          {"tab\tand\b", true, "tab\tand\b"},
                                          {"x\r\n\ty", true, "x\r\n\ty"},
                                          {"\x1b"
                                           "esc",
                                           true,
                                           "\x1b"
                                           "esc"}};
    for (const TTextCase& Case : Cases) {
        TAdvStringGrid G(nullptr);
        G.SetColCount(3);
        G.SetRowCount(6);
        G.SetCells(2, 5, Case.Text);
        G.SaveToFile(Folder + "t.txt");
        TAdvStringGrid Back(nullptr);
        Back.SetMultilinecells(Case.Multiline);
        Back.LoadFromFile(Folder + "t.txt");
        EXPECT_EQ(Case.Back, Back.Cells(2, 5)) << Case.Text;
        const std::string Written = ReadFile(Folder + "t.txt");
        // One count line, three width lines and one cell line make five line feeds, so the line
        // breaks inside the cell must be written coded, not raw.
        EXPECT_EQ(5, std::count(Written.begin(), Written.end(), '\n')) << "one line per cell";
    }
}

// A cell of a rule list: mostly empty or plain, some with line breaks, tabs, escapes or
// characters of other scripts, a few long.
std::string RandomCell(std::mt19937& Random)
{
    static const std::vector<std::string> Pieces = {"\r\n", "\r",       "\n", "\x08", "\x09",
                                                    "\x1b", "\xC3\xA9", "@",  ","};
    // A third of the cells are empty. Of the rest, one in ten is 200 to 499 characters long and
    // the others are up to 29, so a zero length can also give an empty cell.
    if (Random() % 3 == 0)
        return std::string();
    const std::size_t Length = Random() % 10 == 0 ? 200 + Random() % 300 : Random() % 30;
    std::string Text;
    // Each step adds a special piece one time in twelve and otherwise a lowercase letter, and a
    // multi-byte piece can carry the text a little past Length.
    while (Text.size() < Length)
        Text += Random() % 12 == 0 ? Pieces[Random() % Pieces.size()]
                                   : std::string(1, char('a' + Random() % 26));
    return Text;
}

// Grids like the rule lists or wider, with fixed cells saved or left out and a hidden last
// column saved with IncludeHiddenCells, as the white list's: the file is the count line, a width
// line per column and a coded line per cell that holds text, and it reads back whole. Each grid is
// saved a second time after it grew, and a third after it shrank.
TEST_F(GridFileTest, RandomGridsWriteEveryCellLineAndReadBack)
{
    // The fixed seed makes every round repeatable. Odd rounds hide the last column, rounds 0 and 1
    // of each four save the fixed cells, and every third round has 12 columns instead of 7.
    std::mt19937 Random(5);
    for (int Round = 0; Round < 24; ++Round) {
        const bool Hide = Round % 2 == 1;
        const bool Fixed = Round % 4 < 2;
        const int Cols = Round % 3 == 2 ? 12 : 7;
        TAdvStringGrid G(nullptr);
        G.IncludeHiddenCells = Hide;
        G.IncludeFixedCells = Fixed;
        G.SetColCount(Cols);
        G.SetFixedCols(1);
        G.SetFixedRows(1);
        for (int C = 0; C < Cols; ++C)
            G.SetColWidths(C, 10 + C);
        if (Hide)
            G.HideColumn(Cols - 1);
        for (const int MaxRows : {40, 400, 20}) {
            // Rows runs from 2 to MaxRows + 1.
            const int Rows = 2 + int(Random() % unsigned(MaxRows));
            G.SetRowCount(Rows);
            const int First = Fixed ? 0 : 1;
            // Left-out fixed cells take one from each count, so 7 columns and 10 rows without
            // fixed cells give "6,9".
            std::string Expected =
                std::to_string(Cols - First) + "," + std::to_string(Rows - First) + "\r\n";
            // Width lines cover every saved column, the hidden last one included, each with its
            // width of 10 + C.
            for (int C = First; C < Cols; ++C)
                Expected += "cw " + std::to_string(C) + "," + std::to_string(10 + C) + "\r\n";
            // An empty cell is written only over text, so that rows hold fewer cells than
            // there are columns, or none.
            std::vector<std::vector<std::string>> Texts(static_cast<std::size_t>(Rows));
            for (int R = 0; R < Rows; ++R) {
                for (int C = 0; C < Cols; ++C) {
                    Texts[std::size_t(R)].push_back(RandomCell(Random));
                    const std::string& Text = Texts[std::size_t(R)].back();
                    if (!Text.empty() || !G.Cells(C, R).empty())
                        G.SetCells(C, R, Text);
                    // A cell line is expected only for text inside the saved range. Lines come in
                    // row order and left to right within a row, coded by EncodeLineBreaks.
                    if (R >= First && C >= First && !Text.empty())
                        Expected += std::to_string(C) + "," + std::to_string(R) + "," +
                                    EncodeLineBreaks(Text) + "\r\n";
                }
            }
            G.SaveToFile(Folder + "r.lst");
            ASSERT_EQ(Expected, ReadFile(Folder + "r.lst")) << Round << " " << MaxRows;

            TAdvStringGrid Back(nullptr);
            // Multiline cells keep the breaks on reading, and the same fixed counts and
            // IncludeFixedCells put each cell back where it was saved.
            Back.SetMultilinecells(true);
            Back.IncludeFixedCells = Fixed;
            Back.SetFixedCols(1);
            Back.SetFixedRows(1);
            Back.LoadFromFile(Folder + "r.lst");
            // The counts are checked against the full grid, fixed cells included, even when the
            // file left them out.
            ASSERT_EQ(Cols, Back.ColCount());
            ASSERT_EQ(Rows, Back.RowCount());
            for (int R = First; R < Rows; ++R)
                for (int C = First; C < Cols; ++C)
                    ASSERT_EQ(Texts[std::size_t(R)][std::size_t(C)], Back.Cells(C, R))
                        << Round << " " << C << "," << R;
        }
    }
}

TEST_F(GridFileTest, LoadMakesTheGridHoldTheFile)
{
    Grid.SetColCount(4);
    Grid.SetRowCount(6);
    Fill(Grid, {{"old", "old"}, {"old"}, {}, {}, {}, {"", "", "", "stale"}});
    // The file announces 2 by 2 and fills only (1,1).
    std::ofstream(Folder + "f.txt", std::ios::binary) << "2,2\r\n1,1,new\r\n";
    Grid.LoadFromFile(Folder + "f.txt");
    EXPECT_EQ(2, Grid.ColCount());
    EXPECT_EQ(2, Grid.RowCount());
    // The old text at (0,0) is gone rather than kept from before the load.
    EXPECT_EQ("", Grid.Cells(0, 0));
    EXPECT_EQ("new", Grid.Cells(1, 1));
    // Regrown, the grid shows nothing of what it held before.
    Grid.SetColCount(4);
    Grid.SetRowCount(6);
    EXPECT_EQ("", Grid.Cells(3, 5));
}

struct TLineCase {
    std::string File;
    int Cols, Rows;
    int Col, Row;
    std::string Text;
};

TEST_F(GridFileTest, ReadsLinesAsTheFormatSays)
{
    // Counts of 0 still give a 1 by 1 grid, and a line without commas fills (0,0) whole. Text
    // after the second comma keeps its own commas. A leading blank and the $ and 0x prefixes are
    // accepted in the count line, and a bare line feed also ends a line.
    const std::vector<TLineCase> Cases = {
        {"0,0\r\n", 1, 1, 0, 0, ""},
        {"2,2\r\nwhole line\r\n", 2, 2, 0, 0, "whole line"},
        {"3,6\r\n2,5,a,b,c\r\n", 3, 6, 2, 5, "a,b,c"},
        {" $3,0x2\r\n2,1,hex\r\n", 3, 2, 2, 1, "hex"},
        {"2,2\n1,1,lf only\n", 2, 2, 1, 1, "lf only"},
    };
    for (const TLineCase& Case : Cases) {
        TAdvStringGrid G(nullptr);
        std::ofstream(Folder + "l.txt", std::ios::binary | std::ios::trunc) << Case.File;
        G.LoadFromFile(Folder + "l.txt");
        EXPECT_EQ(Case.Cols, G.ColCount()) << Case.File;
        EXPECT_EQ(Case.Rows, G.RowCount()) << Case.File;
        EXPECT_EQ(Case.Text, G.Cells(Case.Col, Case.Row)) << Case.File;
    }
}

TEST_F(GridFileTest, RefusedFilesLeaveTheGridAsItWas)
{
    // A column count beyond int and a row count with too many digits are refused, as are large
    // counts that do fit in an int.
    const std::vector<std::string> Files = {"4000000000,3\r\n0,0,x\r\n", "20000,20000\r\n",
                                            "3,99999999999999999999\r\n", "16384,4000\r\n"};
    for (const std::string& File : Files) {
        TAdvStringGrid G(nullptr);
        G.SetColCount(3);
        G.SetRowCount(4);
        G.SetColWidths(1, 77);
        G.SetCells(1, 2, "kept");
        std::ofstream(Folder + "bad.txt", std::ios::binary | std::ios::trunc) << File;
        try {
            G.LoadFromFile(Folder + "bad.txt");
            ADD_FAILURE() << "loaded " << File;
        } catch (const EAdvGridError& E) {
            // The message names the file, and the checks below show that the counts, the width and
            // the text from before the load remain.
            EXPECT_EQ("File contains no data or corrupt file " + Folder + "bad.txt", E.Message());
        }
        EXPECT_EQ(3, G.ColCount());
        EXPECT_EQ(4, G.RowCount());
        EXPECT_EQ(77, G.ColWidths(1));
        EXPECT_EQ("kept", G.Cells(1, 2));
    }
    EXPECT_THROW(Grid.LoadFromFile(Folder + "missing.txt"), EAdvGridError);
}

TEST_F(GridFileTest, WidthsOutsideTheirRangeLeaveTheColumn)
{
    Grid.SetColCount(4);
    Grid.SetColWidths(0, 50);
    Grid.SetColWidths(1, 50);
    Grid.SetColWidths(2, 50);
    // Widths -2 and 32768 leave their columns at 50, while 32767 is taken. A width line for column
    // 9 of 4 is skipped without error.
    std::ofstream(Folder + "w.txt", std::ios::binary)
        << "4,1\r\ncw 0,-2\r\ncw 1,32768\r\ncw 2,32767\r\ncw 9,5\r\n";
    Grid.LoadFromFile(Folder + "w.txt");
    EXPECT_EQ(50, Grid.ColWidths(0));
    EXPECT_EQ(50, Grid.ColWidths(1));
    EXPECT_EQ(32767, Grid.ColWidths(2));
}

TEST_F(GridFileTest, FixedCellsLeftOutAreAddedBackOnLoad)
{
    Grid.SetColCount(2);
    Grid.SetRowCount(3);
    Grid.SetFixedRows(1);
    Grid.SetFixedCols(0);
    Grid.SetCells(0, 0, "head");
    Grid.SetCells(1, 2, "data");
    Grid.IncludeFixedCells = false;
    // With fixed cells left out, the counts are 2 columns and 3 - 1 = 2 rows.
    Grid.SaveToFile(Folder + "n.txt");
    EXPECT_EQ(0u, ReadFile(Folder + "n.txt").find("2,2\r\n"));
    Grid.SetRowCount(9);
    Grid.LoadFromFile(Folder + "n.txt");
    // Loading adds the fixed row back, so 9 rows become 1 fixed row plus the file's 2, and the
    // fixed header keeps its text.
    EXPECT_EQ(3, Grid.RowCount());
    EXPECT_EQ("head", Grid.Cells(0, 0));
    EXPECT_EQ("data", Grid.Cells(1, 2));
}

TEST_F(GridFileTest, ProgressStaysWithinAHundredAndFiresOnChange)
{
    Grid.SetColCount(1);
    Grid.SetRowCount(5);
    Grid.SetFixedRows(1);
    Grid.IncludeFixedCells = false;
    for (int R = 0; R < 5; ++R)
        Grid.SetCells(0, R, "r");
    std::vector<int> Seen;
    Grid.OnFileProgress = [&Seen](TObject*, short P) { Seen.push_back(P); };
    Grid.SaveToFile(Folder + "p.txt");
    ASSERT_FALSE(Seen.empty());
    EXPECT_EQ(100, Seen.back());
    Seen.clear();
    std::ofstream(Folder + "q.txt", std::ios::binary)
        << "1,2\r\n0,0,a\r\n0,900,far\r\n0,-5,neg\r\n";
    Grid.IncludeFixedCells = true;
    Grid.LoadFromFile(Folder + "q.txt");
    for (int P : Seen) {
        EXPECT_GE(P, 0);
        EXPECT_LE(P, 100);
    }
    for (std::size_t I = 1; I < Seen.size(); ++I)
        EXPECT_NE(Seen[I - 1], Seen[I]);
}

// Pending messages are handled during a save or load only for a progress event: otherwise a
// key pressed meanwhile would run its command in the middle of the caller's work.
TEST_F(AdvGridTest, MessagesWaitingDuringASaveOrLoadAreHandledOnlyForAProgressEvent)
{
    // Without a progress handler, neither the save nor the load handles the posted message, which
    // waits for ProcessMessages.
    Grid->SetColCount(2);
    Grid->SetRowCount(200);
    for (int R = 0; R < 200; ++R)
        Grid->SetCells(0, R, "row" + std::to_string(R));
    int Handled = 0;
    App.OnMessage = [&Handled](TMsg& Msg, bool&) {
        if (Msg.message == WM_USER + 7)
            ++Handled;
    };
    const HWND Wnd = Form->Handle();
    const std::string File = Folder + "m.txt";
    PostMessage(Wnd, WM_USER + 7, 0, 0);
    Grid->SaveToFile(File);
    Grid->LoadFromFile(File);
    EXPECT_EQ(0, Handled);
    App.ProcessMessages();
    EXPECT_EQ(1, Handled);

    // With a handler set, the save and the load each handle the one message posted before them.
    Grid->OnFileProgress = [](TObject*, short) {};
    PostMessage(Wnd, WM_USER + 7, 0, 0);
    Grid->SaveToFile(File);
    EXPECT_EQ(2, Handled);
    PostMessage(Wnd, WM_USER + 7, 0, 0);
    Grid->LoadFromFile(File);
    EXPECT_EQ(3, Handled);
}

TEST_F(GridFileTest, SaveThatCannotCreateRaisesWithTheReasonAndCreatesNothing)
{
    // A regular file named plain makes plain/x.txt fail with "Not a directory", and the message
    // appends the system's reason to the name.
    std::ofstream(Folder + "plain", std::ios::binary) << "a file";
    struct Case {
        std::string Name;
        std::string Why;
    };
    const std::vector<Case> Cases = {
        {Folder + "no/such/folder/x.txt", "No such file or directory"},
        {Folder + "plain/x.txt", "Not a directory"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        try {
            Grid.SaveToFile(C.Name);
            ADD_FAILURE() << "saved";
        } catch (const EAdvGridError& E) {
            EXPECT_EQ("Cannot Create " + C.Name + ": " + C.Why, E.Message());
        }
        // The failed save must not have created the file.
        EXPECT_FALSE(std::filesystem::exists(C.Name));
    }
}

// This runs in a child process, because the file size limit would otherwise bind the test runner
// itself.
TARNWICK_PROCESS_ROLE(GridSaveUnderFileSizeLimit)
{
    const char* Name = std::getenv("GRID_SAVE_FILE");
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    // A 100-byte limit lies far below the 50 rows of text written below.
    const rlimit Limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &Limit);
    TAdvStringGrid G(nullptr);
    G.SetColCount(2);
    G.SetRowCount(50);
    for (int R = 0; R < 50; ++R)
        G.SetCells(1, R, "a text long enough to pass the limit");
    try {
        G.SaveToFile(Name);
    } catch (const EInOutError&) {
        // The exit code is 0 for the input-output error, 2 for another exception and 1 when the
        // save got through.
        return 0;
    } catch (const Exception& E) {
        std::fprintf(stderr, "wrong exception: %s\n", E.Message().c_str());
        return 2;
    }
    std::fprintf(stderr, "the save did not fail\n");
    return 1;
}

TEST_F(GridFileTest, FailedSaveRaisesAndLeavesTheOldFileWhole)
{
    const std::string Name = Folder + "keep.lst";
    const std::string Old = ReadFile(Fixture("subj.lst"));
    std::ofstream(Name, std::ios::binary) << Old;
    const pid_t Child =
        TestSupport::StartProcessRole("GridSaveUnderFileSizeLimit", {"GRID_SAVE_FILE=" + Name});
    int Status = 0;
    ASSERT_EQ(Child, ::waitpid(Child, &Status, 0));
    ASSERT_TRUE(WIFEXITED(Status));
    EXPECT_EQ(0, WEXITSTATUS(Status));
    // The child must exit normally with 0, and the old file must keep its bytes after the failed
    // save.
    EXPECT_EQ(Old, ReadFile(Name));
}

} // namespace

namespace {

// Loading costs what the file holds, not what it announces: clearing every announced cell took
// 11 seconds for the 12-byte file "16384,3051". Announcing 64 times the rows may cost a little
// more, never 64 times as much.
TEST_F(GridFileTest, AnnouncedCellsCostNothingUntilTheFileFillsThem)
{
    const auto Run = [&](int Cols, int Rows) {
        // Each file announces Cols by Rows but fills only (1,2), and the stale (0,0) must still
        // read empty.
        std::ofstream(Folder + "a.txt", std::ios::binary | std::ios::trunc)
            << Cols << "," << Rows << "\r\n1,2,x\r\n";
        TAdvStringGrid G(nullptr);
        G.SetCells(0, 0, "old");
        G.LoadFromFile(Folder + "a.txt");
        ASSERT_EQ(Cols, G.ColCount());
        ASSERT_EQ("x", G.Cells(1, 2));
        ASSERT_EQ("", G.Cells(0, 0));
    };
    EXPECT_TRUE(TestSupport::GrowsLessThan(
        8.0, [&] { Run(4096, 24); }, [&] { Run(4096, 1536); }));
}

} // namespace
