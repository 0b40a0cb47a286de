// One full window of the advanced grid painted (an 800 x 600 form, headless back end, ten
// columns, one fixed row and column, scrolled to the middle of its rows), against the floor a
// user would name: one fill of the client area and each visible cell's text written transparent
// with TextOut on the same window. Beside it two heavier loops: one that fills each cell's
// rectangle and writes its text with a solid brush (TextOut then fills the text's background
// again), and one that fills each cell once and writes its text transparent. Both at 10,000 and
// at 100,000 rows; the loops' cost does not depend on the row count, so neither should the
// grid's.
//
// Each round paints the window Paints times on every side, in the order A B C D, then D C B A in
// the next round; the first round is not timed. Medians of wall and CPU time per paint are
// printed, then the median of the per-round ratios (goal: the grid within 1.5 times of the one
// fill). The process pins itself to one core (the first it may use, or --cpu N).
//
//   bench_grid_paint [--rounds N] [--paints N] [--cpu N]
#include "bench/rounds.h"
#include "controls/grid/advgrid.h"
#include "platform/forms/form.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/application.h"
#include "platform/ui/paint.h"
#include "platform/ui/windowdc.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int Columns = 10;

std::string CellText(int Col, int Row)
{
    if (Row == 0)
        return "Column " + std::to_string(Col);
    if (Col == 0)
        return std::to_string(Row);
    return "cell " + std::to_string(Row % 9973) + "." + std::to_string(Col);
}

struct TVisibleCell {
    TRect R;
    std::string Text;
    bool Fixed = false;
};

class TFixture {
public:
    explicit TFixture(int Rows)
    {
        Form = std::make_unique<TForm>(Application);
        Form->SetBounds(0, 0, 800, 600);
        Grid = new TAdvStringGrid(Form.get());
        Grid->SetParent(Form.get());
        Grid->SetAlign(alClient);
        Grid->SetColCount(Columns);
        Grid->SetRowCount(Rows + 1);
        for (int R = 0; R <= Rows; ++R)
            for (int C = 0; C < Columns; ++C)
                Grid->SetCells(C, R, CellText(C, R));
        Form->Show();
        Application->ProcessMessages();
        Grid->SetTopRow(Rows / 2);
        Grid->SetRow(Rows / 2);
        UpdateWindow(Grid->Handle());
        // The cells the grid shows, partly visible ones included.
        std::vector<int> ShownRows{0};
        for (int R = Grid->TopRow(); R <= Grid->TopRow() + Grid->VisibleRowCount() && R <= Rows;
             ++R)
            ShownRows.push_back(R);
        std::vector<int> ShownCols{0};
        for (int C = Grid->LeftCol(); C <= Grid->LeftCol() + Grid->VisibleColCount() && C < Columns;
             ++C)
            ShownCols.push_back(C);
        for (int R : ShownRows)
            for (int C : ShownCols) {
                TVisibleCell Cell;
                Cell.R = Grid->CellRect(C, R);
                Cell.Text = Grid->Cells(C, R);
                Cell.Fixed = R == 0 || C == 0;
                Cells.push_back(Cell);
            }
    }

    // The whole window invalidated and painted, Paints times.
    void PaintGrid(int Paints)
    {
        const HWND Wnd = Grid->Handle();
        for (int I = 0; I < Paints; ++I) {
            InvalidateRect(Wnd, nullptr, false);
            UpdateWindow(Wnd);
        }
    }

    enum TFloor {
        flCellFillSolidText, // each cell filled, its text written with a solid brush
        flCellFill,          // each cell filled, its text transparent
        flOneFill,           // the client area filled once, each text transparent
    };

    // The same cells written on the grid's window, Paints times, filled as Floor says. With a
    // solid brush each TextOut fills its text's background again over the cell's fill.
    void PaintLoop(int Paints, TFloor Floor)
    {
        const HWND Wnd = Grid->Handle();
        const TRect Client = Grid->ClientRect();
        for (int I = 0; I < Paints; ++I) {
            HDC DC = GetDC(Wnd);
            TCanvas& C = *DC;
            C.SetFont(Grid->Font());
            if (Floor == flOneFill) {
                C.Brush()->SetStyle(bsSolid);
                C.Brush()->SetColor(Grid->Color());
                C.FillRect(Client);
                C.Brush()->SetStyle(bsClear);
            }
            for (const TVisibleCell& Cell : Cells) {
                if (Floor != flOneFill) {
                    C.Brush()->SetStyle(bsSolid);
                    C.Brush()->SetColor(Cell.Fixed ? Grid->FixedColor() : Grid->Color());
                    C.FillRect(Cell.R);
                    if (Floor == flCellFill)
                        C.Brush()->SetStyle(bsClear);
                }
                C.TextOut(Cell.R.Left + 2, Cell.R.Top + 2, Cell.Text);
            }
            ReleaseDC(Wnd, DC);
        }
    }

    std::unique_ptr<TForm> Form;
    TAdvStringGrid* Grid = nullptr;
    std::vector<TVisibleCell> Cells;
};

void RunRows(int Rows, int Rounds, int Paints)
{
    TFixture F(Rows);
    TPerUnit GridSide;
    TPerUnit SolidSide;
    TPerUnit CellSide;
    TPerUnit OneSide;
    const std::vector<std::function<TSpent()>> Sides = {
        [&] { return Measure([&] { F.PaintGrid(Paints); }); },
        [&] { return Measure([&] { F.PaintLoop(Paints, TFixture::flCellFillSolidText); }); },
        [&] { return Measure([&] { F.PaintLoop(Paints, TFixture::flCellFill); }); },
        [&] { return Measure([&] { F.PaintLoop(Paints, TFixture::flOneFill); }); }};
    for (int Round = 0; Round <= Rounds; ++Round) {
        // A B C D, then D C B A in the next round.
        std::vector<TSpent> Spent(Sides.size());
        for (std::size_t K = 0; K < Sides.size(); ++K) {
            const std::size_t I = Round % 2 == 0 ? K : Sides.size() - 1 - K;
            Spent[I] = Sides[I]();
        }
        if (Round == 0)
            continue; // warm-up: glyph caches, buffers
        GridSide.Add(Spent[0], Paints);
        SolidSide.Add(Spent[1], Paints);
        CellSide.Add(Spent[2], Paints);
        OneSide.Add(Spent[3], Paints);
    }
    std::printf("%d rows, %dx%d client, %zu visible cells, %d rounds of %d paints (medians per "
                "paint)\n",
                Rows, F.Grid->ClientWidth(), F.Grid->ClientHeight(), F.Cells.size(), Rounds,
                Paints);
    GridSide.Print("advanced grid, full window");
    OneSide.Print("one fill + transparent TextOut loop");
    CellSide.Print("a fill a cell + transparent TextOut loop");
    SolidSide.Print("FillRect + TextOut loop, same cells");
    std::printf("  ratio grid / one fill: wall %.2f, cpu %.2f (goal <= 1.5)\n",
                MedianRatio(GridSide.Wall, OneSide.Wall), MedianRatio(GridSide.Cpu, OneSide.Cpu));
    const std::string Work = "advanced grid paint, " + std::to_string(Rows) + " rows / ";
    PrintGoalRow(Work + "one fill, transparent text (wall)",
                 RoundRatios(GridSide.Wall, OneSide.Wall), 1.5);
    PrintBesideRow(Work + "a fill a cell, transparent text (wall)",
                   RoundRatios(GridSide.Wall, CellSide.Wall));
    PrintBesideRow(Work + "FillRect+TextOut loop (wall)",
                   RoundRatios(GridSide.Wall, SolidSide.Wall));
}

int Run(int argc, char** argv)
{
    int Rounds = 7;
    int Paints = 100;
    int Cpu = -1;
    ReadOptions(argc, argv, {{"--rounds", &Rounds, 5}, {"--paints", &Paints, 1}, {"--cpu", &Cpu}},
                "usage: bench_grid_paint [--rounds N] [--paints N] [--cpu N]");
    std::printf("pinned to core %d\n", PinToOneCore(Cpu));
    setenv("TARNWICK_BACKEND", "headless", 1);
    TApplication App(nullptr);
    Application = &App;
    for (int Rows : {10000, 100000})
        RunRows(Rows, Rounds, Paints);
    Application = nullptr;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunReporting("grid_paint", Run, argc, argv);
}
