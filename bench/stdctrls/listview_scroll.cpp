// A report list view filled with 100,000 items (5 columns) and scrolled page by page to the end,
// each page painted at once (headless back end), against a plain loop drawing the same rows' text
// on the same kind of canvas. The ratio of the two is what counts (target: within 1.5 times).
//
// One untimed run of each, then rounds in which each runs once, the first alternating (A B,
// B A, ...); medians with their ranges and the median of the per-round ratios. The process pins
// itself to one core (the first it may use, or --cpu N).
//
//   bench_listview_scroll [--rounds N (default 7, at least 3)] [--cpu N]
#include "bench/rounds.h"
#include "platform/forms/form.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/stdctrls/listview.h"
#include "platform/stdctrls/listviewwindow.h"
#include "platform/ui/application.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int ItemCount = 100000;
constexpr int Columns = 5;
constexpr int Widths[Columns] = {220, 140, 120, 42, 130};

std::string Cell(int Row, int Column)
{
    static const char* const Words[Columns] = {"Subject of message ", "sender", "Real Name ", "",
                                               "2026-12-11 03:"};
    return Words[Column] + std::to_string(Row * (Column + 1) % 9973);
}

struct TFixture {
    TFixture()
    {
        setenv("TARNWICK_BACKEND", "headless", 1);
        App = new TApplication(nullptr);
        Application = App;
        Form = new TForm(App);
        Form->SetBounds(0, 0, 700, 500);
        Form->Show();
        App->ProcessMessages();
        Rows.resize(ItemCount);
        for (int R = 0; R < ItemCount; ++R)
            for (int C = 0; C < Columns; ++C)
                Rows[R][C] = Cell(R, C);
    }
    ~TFixture() { delete App; }

    // A list view on the form holding every row.
    TListView* NewFilledList()
    {
        auto* List = new TListView(Form);
        List->SetParent(Form);
        List->SetBounds(0, 0, 680, 480);
        List->SetViewStyle(vsReport);
        for (int C = 0; C < Columns; ++C) {
            TListColumn* Column = List->Columns()->Add();
            Column->SetCaption("Column " + std::to_string(C));
            Column->SetWidth(Widths[C]);
        }
        List->Items()->BeginUpdate();
        for (const auto& Row : Rows) {
            TListItem* Item = List->Items()->Add();
            Item->SetCaption(Row[0]);
            for (int C = 1; C < Columns; ++C)
                Item->SubItems()->Add(Row[C]);
        }
        List->Items()->EndUpdate();
        return List;
    }

    TApplication* App;
    TForm* Form;
    std::vector<std::array<std::string, Columns>> Rows;
};

// Filled, then page by page from the top to the end, each page painted; the list is deleted
// outside the time.
double FillAndScroll(TFixture& F)
{
    TListView* List = nullptr;
    const double Seconds = TimeOf([&] {
        List = F.NewFilledList();
        const HWND Wnd = List->Handle();
        UpdateWindow(Wnd);
        while (List->TopItem()->Index() + List->VisibleRowCount() < ItemCount) {
            SendMessage(Wnd, WM_VSCROLL, SB_PAGEDOWN, 0);
            UpdateWindow(Wnd);
        }
    });
    delete List;
    F.App->ProcessMessages();
    return Seconds;
}

// The same rows' text, as many pages, drawn by a plain loop on a canvas of the same size with
// the same font and row height.
class TPlainRows {
public:
    explicit TPlainRows(TFixture& F) : FFixture(F)
    {
        TListView* List = F.NewFilledList();
        FPage = List->VisibleRowCount();
        FRowHeight = List->Items()->Item(0)->DisplayRect(LVIR_BOUNDS).Height();
        FDevice = std::make_unique<TRasterDevice>(List->ClientWidth(), List->ClientHeight());
        FCanvas = std::make_unique<TCanvas>(FDevice.get());
        FCanvas->SetFont(List->Font());
        delete List;
        F.App->ProcessMessages();
    }

    double Draw()
    {
        TCanvas& Canvas = *FCanvas;
        return TimeOf([&] {
            for (int Top = 0; Top < ItemCount; Top += FPage) {
                Canvas.Brush()->SetColor(clWindow);
                Canvas.FillRect(Rect(0, 0, FDevice->Width(), FDevice->Height()));
                Canvas.Brush()->SetStyle(bsClear);
                for (int R = Top; R < Top + FPage && R < ItemCount; ++R) {
                    const int Y = (R - Top) * FRowHeight + FRowHeight;
                    int X = 0;
                    for (int C = 0; C < Columns; ++C) {
                        Canvas.TextRect(Rect(X + 2, Y, X + Widths[C] - 2, Y + FRowHeight), X + 2, Y,
                                        FFixture.Rows[R][C]);
                        X += Widths[C];
                    }
                }
                Canvas.Brush()->SetStyle(bsSolid);
            }
        });
    }

private:
    TFixture& FFixture;
    int FPage = 0;
    int FRowHeight = 0;
    std::unique_ptr<TRasterDevice> FDevice;
    std::unique_ptr<TCanvas> FCanvas;
};

int Run(int argc, char** argv)
{
    int Rounds = 7;
    int Cpu = -1;
    ReadOptions(argc, argv, {{"--rounds", &Rounds, 3}, {"--cpu", &Cpu}},
                "usage: bench_listview_scroll [--rounds N] [--cpu N]");
    const int Core = PinToOneCore(Cpu);
    TFixture F;
    TPlainRows Plain(F);
    FillAndScroll(F);
    Plain.Draw();
    TTimes Lists, Loops;
    for (int Round = 0; Round < Rounds; ++Round) {
        if (Round % 2 == 0) {
            Lists.Values.push_back(FillAndScroll(F));
            Loops.Values.push_back(Plain.Draw());
        } else {
            Loops.Values.push_back(Plain.Draw());
            Lists.Values.push_back(FillAndScroll(F));
        }
    }
    std::printf("%d items, %d columns, core %d, %d rounds: medians (range)\n", ItemCount, Columns,
                Core, Rounds);
    Lists.Print("list view, fill and page to the end");
    Loops.Print("plain loop, same rows' text");
    const std::vector<double> Ratios = RoundRatios(Lists.Values, Loops.Values);
    std::printf("%-44s %8.3f  (target 1.5)\n", "list view / plain loop", Median(Ratios));
    PrintGoalRow("list view 100,000 items, fill and page to the end / plain loop (wall)", Ratios,
                 1.5);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunReporting("listview_scroll", Run, argc, argv);
}
