// The data-aware grid over a generated table of 1,000,000 customers on an 800 x 600 form
// (headless back end): Ctrl+Home, a thousand Page Downs (key messages to the grid), the thumb of
// the grid's own vertical bar dragged to forty places, and Ctrl+End, each step followed by the
// grid's own painting of its window (titles, indicator, lines, cells); against a
// plain loop that, for the same steps, reads the same visible rows with one SQLite statement
// (the rows from the top row's key on, as many as the grid shows) and draws their text in
// the same cells on the same window's canvas. The Page Downs and the jumps (the thumb's places,
// Ctrl+Home and Ctrl+End) are two rows, each with its goal: the grid within 2 times of the loop.
// A jump asks the grid for a record number the loop is told the key of, so its row is what a
// jump through a million records costs beside a seek on the key.
//
// The first jump is a row of its own: a thumb drag in a grid whose table was just opened, and
// one after another connection's write (both leave the cursor knowing no record numbers),
// against the loop reading the same rows by their number (LIMIT ... OFFSET: the walk SQLite
// takes to a number) and drawing them; after the write the loop counts the rows again first, as
// anything that shows a thumb over the table must (the grid's count was read when it opened).
// Goal: the grid within 1.5 times of the loop.
//
// Fairness: the process runs on one core (the first it may use, or --cpu N); one untimed run of
// each side first, then rounds; medians with their ranges and the median of the per-round
// ratios. The loop is told the top row of every step the grid took, so that both sides show the
// same rows.
//
// Steadiness: a round splits the steps into Segments runs of about equal length, and runs each
// on both sides in turn (grid then loop, then loop then grid, ...), so that both meet the same
// state of the machine at every moment of the round rather than a second apart; a side's round
// is the sum of its runs. The table lives in memory (BenchRoot), so its pages are never dropped
// and read from a busy disk again, and freed memory is kept for reuse (KeepFreedMemory).
//
//   bench_grid_records [--rounds N (default 7, at least 5)] [--rows N] [--cpu N] [--pages N]
//                      [--jumps N (thumb places, default 40)] [--segments N]
#include "bench/inputs.h"
#include "bench/rounds.h"

#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/forms/form.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/application.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"
#include "platform/ui/scrollbars.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/windowdc.h"
#include "tests/dataaware/grid/thumbdrag.h"
#include "tests/interop/db/oracle/customers.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The grid as the bench drives it: its own painting and keys, and the top row's key read back.
class TBenchGrid : public TwwCustomDBGrid {
public:
    using TwwCustomDBGrid::TwwCustomDBGrid;

    // The key of the record in the top row.
    int TopKey()
    {
        TwwGridDataLink* Link = DataLink();
        const int Active = Link->ActiveRecord();
        Link->SetActiveRecord(0);
        const int Key = Link->DataSet()->FieldByName("Id")->AsInteger();
        Link->SetActiveRecord(Active);
        return Key;
    }
};

struct TFixture {
    explicit TFixture(const std::string& FileName)
    {
        setenv("TARNWICK_BACKEND", "headless", 1);
        App = new TApplication(nullptr);
        Application = App;
        Form = new TForm(App);
        Form->SetBounds(0, 0, 800, 600);
        Table = new TTable(Form);
        Table->SetDatabaseName(FileName);
        Table->SetTableName("customers");
        Source = new TDataSource(Form);
        Source->SetDataSet(Table);
        Grid = new TBenchGrid(Form);
        Grid->SetParent(Form);
        Grid->SetAlign(alClient);
        Grid->SetDataSource(Source);
        Table->Open();
        Form->Show();
        Grid->SetFocus();
        App->ProcessMessages();
    }
    ~TFixture() { delete App; }

    TApplication* App;
    TForm* Form;
    TTable* Table;
    TDataSource* Source;
    TBenchGrid* Grid;
};

// Where the thumb is dragged: ten places over the whole track, then as many more as asked,
// spread by the golden ratio.
std::vector<double> ThumbPlaces(int Count)
{
    std::vector<double> Places = {0.05, 0.93, 0.41, 0.77, 0.12, 0.58, 0.99, 0.26, 0.66, 0.34};
    Places.resize(std::min<std::size_t>(Places.size(), std::size_t(Count)));
    for (int K = 1; int(Places.size()) < Count; ++K)
        Places.push_back(std::fmod(0.5 + K * 0.6180339887498949, 1.0));
    return Places;
}

// A step of both sides and which row it counts in.
enum TStepKind { skPage, skJump, StepKinds };

// A key pressed on the grid's window, Ctrl held when asked (the keyboard state the grid reads).
void SendKey(HWND Wnd, Word Key, bool Ctrl)
{
    Byte State[256] = {};
    GetKeyboardState(State);
    State[VK_CONTROL] = Ctrl ? 0x80 : 0;
    SetKeyboardState(State);
    SendMessage(Wnd, WM_KEYDOWN, Key, 0);
    SendMessage(Wnd, WM_KEYUP, Key, 0);
    State[VK_CONTROL] = 0;
    SetKeyboardState(State);
}

struct TStep {
    TStepKind Kind;
    std::function<void()> Run;
};

// The grid's steps: Ctrl+Home, Pages Page Downs (key messages to the grid), the thumb of its own
// vertical bar dragged to its places, Ctrl+End.
std::vector<TStep> GridSteps(TFixture& F, int Pages, int Jumps)
{
    const HWND Wnd = F.Grid->Handle();
    std::vector<TStep> Steps;
    Steps.push_back({skJump, [Wnd] { SendKey(Wnd, VK_HOME, true); }});
    for (int P = 0; P < Pages; ++P)
        Steps.push_back({skPage, [Wnd] { SendKey(Wnd, VK_NEXT, false); }});
    for (double Place : ThumbPlaces(Jumps))
        Steps.push_back({skJump, [Wnd, Place] { wwThumbDrag::DragThumb(Wnd, Place); }});
    Steps.push_back({skJump, [Wnd] { SendKey(Wnd, VK_END, true); }});
    return Steps;
}

// What a side spent on each kind of step.
using TSpentByKind = std::array<TSpent, StepKinds>;

void AddSpent(TSpentByKind& Sum, TStepKind Kind, const TSpent& Spent)
{
    Sum[Kind].Wall += Spent.Wall;
    Sum[Kind].Cpu += Spent.Cpu;
}

// Steps [Begin, End) of the grid, each followed by the grid painting its window. The top row's
// key of every step goes to Tops when asked.
TSpentByKind GridSide(TFixture& F, const std::vector<TStep>& Steps, std::size_t Begin,
                      std::size_t End, std::vector<int>* Tops)
{
    const HWND Wnd = F.Grid->Handle();
    TSpentByKind Spent{};
    for (std::size_t I = Begin; I < End; ++I) {
        AddSpent(Spent, Steps[I].Kind, Measure([&] {
                     Steps[I].Run();
                     UpdateWindow(Wnd);
                 }));
        if (Tops != nullptr)
            Tops->push_back(F.Grid->TopKey());
    }
    return Spent;
}

const char* const Columns = "Id, Name, City, Born, Amount, Active, Qty";

// How the loop draws: the grid's window filled, the titles, and the text of the rows a bound
// statement reads in the grid's cells on the grid's canvas; the cells measured beforehand.
struct TLoopPaint {
    explicit TLoopPaint(TFixture& F) : Wnd(F.Grid->Handle()), Grid(F.Grid)
    {
        Rows = Grid->VisibleRowCount();
        ColCount = Grid->ColCount();
        for (int R = 0; R <= Rows; ++R)
            for (int C = 0; C < ColCount; ++C)
                Cells.push_back(Grid->CellRect(C, R));
        for (int C = 1; C < ColCount; ++C)
            Titles.push_back(Grid->ColField(C - 1)->DisplayLabel());
        GetClientRect(Wnd, Client);
    }

    void Draw(sqlite3_stmt* Stmt) const
    {
        HDC DC = GetDC(Wnd);
        TCanvas& C = *DC;
        C.SetFont(Grid->Font());
        C.Brush()->SetStyle(bsSolid);
        C.Brush()->SetColor(clWindow);
        C.FillRect(Client);
        C.Brush()->SetColor(clBtnFace);
        for (int Col = 1; Col < ColCount; ++Col) {
            const TRect& R = Cells[std::size_t(Col)];
            C.TextRect(R, R.Left + 2, R.Top + 2, Titles[std::size_t(Col - 1)]);
        }
        C.Brush()->SetColor(clWindow);
        for (int R = 1; sqlite3_step(Stmt) == SQLITE_ROW; ++R)
            for (int Col = 1; Col < ColCount; ++Col) {
                const unsigned char* Text = sqlite3_column_text(Stmt, Col - 1);
                const TRect& Cell = Cells[std::size_t(R * ColCount + Col)];
                C.TextRect(Cell, Cell.Left + 2, Cell.Top + 2,
                           Text != nullptr ? reinterpret_cast<const char*>(Text) : "");
            }
        ReleaseDC(Wnd, DC);
    }

    HWND Wnd;
    TBenchGrid* Grid;
    int Rows, ColCount;
    std::vector<TRect> Cells;
    std::vector<std::string> Titles;
    TRect Client;
};

// The same steps by hand, [Begin, End) of them: per step, one statement reads the rows shown
// from the top row's key on, and their text is drawn into the grid's cells (and the titles) on
// the grid's canvas.
TSpentByKind LoopSide(TFixture& F, sqlite3* Db, const std::vector<TStep>& Steps,
                      const std::vector<int>& Tops, std::size_t Begin, std::size_t End)
{
    const TLoopPaint Paint(F);
    sqlite3_stmt* Stmt = nullptr;
    const std::string Sql =
        std::string("SELECT ") + Columns + " FROM customers WHERE Id >= ?1 ORDER BY Id LIMIT ?2";
    if (sqlite3_prepare_v2(Db, Sql.c_str(), -1, &Stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(Db));
    TSpentByKind Spent{};
    for (std::size_t I = Begin; I < End; ++I) {
        AddSpent(Spent, Steps[I].Kind, Measure([&] {
                     sqlite3_reset(Stmt);
                     sqlite3_bind_int(Stmt, 1, Tops[I]);
                     sqlite3_bind_int(Stmt, 2, Paint.Rows);
                     Paint.Draw(Stmt);
                 }));
    }
    sqlite3_finalize(Stmt);
    return Spent;
}

// Another connection's write, which leaves every reader's record numbers unknown.
void OutsideWrite(sqlite3* Writer)
{
    if (sqlite3_exec(Writer, "UPDATE customers SET Qty = Qty WHERE Id = 1", nullptr, nullptr,
                     nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(Writer));
}

// The first jump in a grid that knows no record numbers: the table opened again (Reopen) or
// written by another connection, then the thumb dragged to Place and the grid painted.
TSpent GridFirstJump(TFixture& F, sqlite3* Writer, bool Reopen, double Place)
{
    const HWND Wnd = F.Grid->Handle();
    // From the top either way, as a grid just opened stands: a drag passes over the places
    // between the thumb and where it is let go.
    if (Reopen) {
        F.Table->Close();
        F.Table->Open();
        UpdateWindow(Wnd);
    } else {
        SendKey(Wnd, VK_HOME, true);
        UpdateWindow(Wnd);
        OutsideWrite(Writer);
    }
    return Measure([&] {
        wwThumbDrag::DragThumb(Wnd, Place);
        UpdateWindow(Wnd);
    });
}

// The loop's first jump: the rows counted again when asked (Count), then the rows shown from
// record number Top on, read by their number, drawn in the grid's cells as LoopSide draws them.
TSpent LoopFirstJump(TFixture& F, sqlite3* Db, int Top, bool Count)
{
    sqlite3_stmt* Stmt = nullptr;
    const std::string Sql =
        std::string("SELECT ") + Columns + " FROM customers ORDER BY Id LIMIT ?2 OFFSET ?1";
    if (sqlite3_prepare_v2(Db, Sql.c_str(), -1, &Stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(Db));
    const TLoopPaint Paint(F);
    const TSpent Spent = Measure([&] {
        if (Count && sqlite3_exec(Db, "SELECT count(*) FROM customers", nullptr, nullptr,
                                  nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(Db));
        sqlite3_bind_int(Stmt, 1, Top - 1);
        sqlite3_bind_int(Stmt, 2, Paint.Rows);
        Paint.Draw(Stmt);
    });
    sqlite3_finalize(Stmt);
    return Spent;
}

// "1,000,000"
std::string Thousands(int Value)
{
    std::string Digits = std::to_string(Value);
    for (int At = int(Digits.size()) - 3; At > 0; At -= 3)
        Digits.insert(std::size_t(At), ",");
    return Digits;
}

int Run(int argc, char** argv)
{
    int Rounds = 7, Rows = 1000000, Cpu = -1, Pages = 1000, Jumps = 40, Segments = 8;
    ReadOptions(argc, argv,
                {{"--rounds", &Rounds, 5},
                 {"--rows", &Rows, 1000},
                 {"--cpu", &Cpu},
                 {"--pages", &Pages, 1},
                 {"--jumps", &Jumps, 1},
                 {"--segments", &Segments, 1}},
                "usage: bench_grid_records [--rounds N] [--rows N] [--cpu N] [--pages N] "
                "[--jumps N] [--segments N]");
    const int Core = PinToOneCore(Cpu);
    KeepFreedMemory();
    const TBenchFolder Scratch("tarnwick-bench-grid", TBenchPlace::Memory);
    const std::string& Folder = Scratch.Path();
    const std::string FileName = Folder + "customers.sqlite";
    DBOracle::MakeCustomersFile(FileName, Rows);
    std::printf("bench_grid_records: %d rows, core %d, %d rounds, %d pages, %d thumb places, %d "
                "segments a round\n",
                Rows, Core, Rounds, Pages, Jumps, Segments);

    TFixture F(FileName);
    sqlite3* Db = nullptr;
    if (sqlite3_open_v2(FileName.c_str(), &Db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + FileName);
    struct TClose {
        sqlite3* Db;
        ~TClose() { sqlite3_close(Db); }
    } Close{Db};

    sqlite3* Writer = nullptr;
    if (sqlite3_open_v2(FileName.c_str(), &Writer, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + FileName + " to write");
    TClose CloseWriter{Writer};

    const std::vector<TStep> Steps = GridSteps(F, Pages, Jumps);
    std::vector<int> Tops;
    GridSide(F, Steps, 0, Steps.size(), &Tops); // untimed: the tops every step shows, warm caches
    std::printf(
        "grid: %d x %d client, %d rows in view, %zu steps; thumb tops:", F.Grid->ClientWidth(),
        F.Grid->ClientHeight(), F.Grid->VisibleRowCount(), Tops.size());
    for (std::size_t I = std::size_t(Pages) + 1; I + 1 < Tops.size() && I < std::size_t(Pages) + 11;
         ++I)
        std::printf(" %d", Tops[I]);
    std::printf(" ...; last %d\n", Tops.back());
    if (Tops.front() != 1 || Tops.back() != Rows - F.Grid->VisibleRowCount() + 1)
        throw std::runtime_error("the grid did not reach both ends");
    LoopSide(F, Db, Steps, Tops, 0, Tops.size());

    std::array<std::size_t, StepKinds> Counts{};
    for (const TStep& Step : Steps)
        ++Counts[Step.Kind];
    std::array<TPerUnit, StepKinds> Grid, Loop;
    std::array<std::vector<double>, StepKinds> GridWall, LoopWall;
    std::vector<double> AllGrid, AllLoop;
    const std::size_t StepCount = Steps.size();
    const std::size_t Parts = std::min<std::size_t>(std::size_t(Segments), StepCount);
    for (int R = 0; R < Rounds; ++R) {
        TSpentByKind G{}, L{};
        for (std::size_t Part = 0; Part < Parts; ++Part) {
            const std::size_t Begin = StepCount * Part / Parts;
            const std::size_t End = StepCount * (Part + 1) / Parts;
            TSpentByKind GPart, LPart;
            if ((R * int(Parts) + int(Part)) % 2 == 0) {
                GPart = GridSide(F, Steps, Begin, End, nullptr);
                LPart = LoopSide(F, Db, Steps, Tops, Begin, End);
            } else {
                LPart = LoopSide(F, Db, Steps, Tops, Begin, End);
                GPart = GridSide(F, Steps, Begin, End, nullptr);
            }
            for (int K = 0; K < StepKinds; ++K) {
                AddSpent(G, TStepKind(K), GPart[K]);
                AddSpent(L, TStepKind(K), LPart[K]);
            }
        }
        for (int K = 0; K < StepKinds; ++K) {
            Grid[K].Add(G[K], double(Counts[K]));
            Loop[K].Add(L[K], double(Counts[K]));
            GridWall[K].push_back(G[K].Wall);
            LoopWall[K].push_back(L[K].Wall);
        }
        AllGrid.push_back(G[skPage].Wall + G[skJump].Wall);
        AllLoop.push_back(L[skPage].Wall + L[skJump].Wall);
    }
    // First jumps: after the table is opened, and after another connection's write, to the
    // thumb's places in turn; the top rows each shows learnt by an untimed pass.
    const std::vector<double> FirstPlaces = ThumbPlaces(Jumps);
    const auto FirstPlace = [&](int Round, bool Reopen) {
        return FirstPlaces[std::size_t(2 * Round + (Reopen ? 0 : 1)) % FirstPlaces.size()];
    };
    std::vector<std::array<int, 2>> FirstTops;
    for (int R = 0; R < Rounds; ++R) {
        FirstTops.push_back({});
        for (int Reopen = 1; Reopen >= 0; --Reopen) {
            GridFirstJump(F, Writer, Reopen != 0, FirstPlace(R, Reopen != 0));
            FirstTops.back()[std::size_t(Reopen)] = F.Grid->TopKey();
        }
    }
    const char* const FirstNames[2] = {"first jump after another connection's write",
                                       "first jump after the table is opened"};
    std::array<std::vector<double>, 2> FirstGrid, FirstLoop;
    for (int R = 0; R < Rounds; ++R)
        for (int Reopen = 1; Reopen >= 0; --Reopen) {
            const int Top = FirstTops[std::size_t(R)][std::size_t(Reopen)];
            TSpent G, L;
            const auto LoopJump = [&] {
                OutsideWrite(Writer);
                L = LoopFirstJump(F, Db, Top, Reopen == 0);
            };
            if ((R + Reopen) % 2 == 0) {
                G = GridFirstJump(F, Writer, Reopen != 0, FirstPlace(R, Reopen != 0));
                LoopJump();
            } else {
                LoopJump();
                G = GridFirstJump(F, Writer, Reopen != 0, FirstPlace(R, Reopen != 0));
            }
            if (F.Grid->TopKey() != Top)
                throw std::runtime_error("a first jump showed another top row");
            FirstGrid[std::size_t(Reopen)].push_back(G.Wall);
            FirstLoop[std::size_t(Reopen)].push_back(L.Wall);
        }

    const char* const Names[StepKinds] = {"Page Down", "jump (thumb, Ctrl+Home, Ctrl+End)"};
    std::printf("per step (median of %d rounds):\n", Rounds);
    for (int K = 0; K < StepKinds; ++K) {
        std::printf("%s, %zu a round:\n", Names[K], Counts[K]);
        Grid[K].Print("grid, move and paint");
        Loop[K].Print("plain loop, SQLite rows and their text");
    }
    std::printf("ratio grid / loop, wall, all steps: %.2f\n",
                Median(RoundRatios(AllGrid, AllLoop)));
    for (int K = 0; K < StepKinds; ++K) {
        const std::vector<double> Ratios = RoundRatios(GridWall[K], LoopWall[K]);
        std::printf("ratio grid / loop, wall, %s: %.2f (goal within 2)\n", Names[K],
                    Median(Ratios));
        PrintGoalRow("data-aware grid over " + Thousands(Rows) + " records, " + Names[K] +
                         ", vs SQLite rows drawn",
                     Ratios, 2.0);
    }
    for (int Reopen = 1; Reopen >= 0; --Reopen) {
        TTimes Grid1{FirstGrid[std::size_t(Reopen)]}, Loop1{FirstLoop[std::size_t(Reopen)]};
        std::printf("%s:\n", FirstNames[Reopen]);
        Grid1.Print("grid, thumb drag and paint");
        Loop1.Print("plain loop, OFFSET rows and their text");
        PrintGoalRow("data-aware grid over " + Thousands(Rows) + " records, " + FirstNames[Reopen] +
                         ", vs SQLite OFFSET rows drawn",
                     RoundRatios(Grid1.Values, Loop1.Values), 1.5);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunReporting("bench_grid_records", Run, argc, argv);
}
