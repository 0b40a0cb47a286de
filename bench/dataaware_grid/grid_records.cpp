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

// The same steps by hand, [Begin, End) of them: per step, one statement reads the rows shown
// from the top row's key on, and their text is drawn into the grid's cells (and the titles) on
// the grid's canvas.
TSpentByKind LoopSide(TFixture& F, sqlite3* Db, const std::vector<TStep>& Steps,
                      const std::vector<int>& Tops, std::size_t Begin, std::size_t End)
{
    const HWND Wnd = F.Grid->Handle();
    TBenchGrid* Grid = F.Grid;
    const int Rows = Grid->VisibleRowCount();
    const int ColCount = Grid->ColCount();
    std::vector<TRect> Cells;
    for (int R = 0; R <= Rows; ++R)
        for (int C = 0; C < ColCount; ++C)
            Cells.push_back(Grid->CellRect(C, R));
    std::vector<std::string> Titles;
    for (int C = 1; C < ColCount; ++C)
        Titles.push_back(Grid->ColField(C - 1)->DisplayLabel());
    TRect Client;
    GetClientRect(Wnd, Client);
    sqlite3_stmt* Stmt = nullptr;
    const std::string Sql =
        std::string("SELECT ") + Columns + " FROM customers WHERE Id >= ?1 ORDER BY Id LIMIT ?2";
    if (sqlite3_prepare_v2(Db, Sql.c_str(), -1, &Stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(Db));
    TSpentByKind Spent{};
    for (std::size_t I = Begin; I < End; ++I) {
        AddSpent(Spent, Steps[I].Kind, Measure([&] {
                     const int Top = Tops[I];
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
                     sqlite3_reset(Stmt);
                     sqlite3_bind_int(Stmt, 1, Top);
                     sqlite3_bind_int(Stmt, 2, Rows);
                     for (int R = 1; sqlite3_step(Stmt) == SQLITE_ROW; ++R)
                         for (int Col = 1; Col < ColCount; ++Col) {
                             const unsigned char* Text = sqlite3_column_text(Stmt, Col - 1);
                             const TRect& Cell = Cells[std::size_t(R * ColCount + Col)];
                             C.TextRect(Cell, Cell.Left + 2, Cell.Top + 2,
                                        Text != nullptr ? reinterpret_cast<const char*>(Text) : "");
                         }
                     ReleaseDC(Wnd, DC);
                 }));
    }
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
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunReporting("bench_grid_records", Run, argc, argv);
}
