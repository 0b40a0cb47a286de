// A report list view filled with 100,000 items (5 columns) and scrolled page by page to the end,
// each page painted and shown at once (headless back end), against a plain loop drawing the same
// rows' text into a window of the list's client size and showing each page as the list does.
// The ratio of the two is what counts (target: within 1.5 times). The same loop drawing into
// memory that is never shown is timed beside them, without a goal: the list's ratio to it also
// charges the list with the display's copy of every page.
//
// One untimed run of each, then rounds in which each runs once, in an order that turns each
// round; medians with their ranges and the median of the per-round ratios. The process pins
// itself to one core (the first it may use, or --cpu N).
//
//   bench_listview_scroll [--rounds N (default 7, at least 3)] [--cpu N]
#include "bench/rounds.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/stdctrls/listview.h"
#include "platform/stdctrls/listviewwindow.h"
#include "platform/ui/application.h"
#include "platform/ui/paint.h"
#include "platform/ui/queue.h"
#include "platform/ui/windowdc.h"

#include <array>
#include <cstdlib>
#include <functional>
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

// The same rows' text, as many pages, drawn by a plain loop with the same font and row height on
// a canvas of the list's client size: into memory, or into a window that shows each page.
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
        FPane = new TCustomControl(F.Form);
        FPane->SetParent(F.Form);
        FPane->SetBounds(0, 0, List->ClientWidth(), List->ClientHeight());
        FPane->Font()->Assign(List->Font());
        delete List;
        F.App->ProcessMessages();
    }

    double DrawInMemory()
    {
        return TimeOf([&] {
            for (int Top = 0; Top < ItemCount; Top += FPage)
                DrawPage(*FCanvas, Top);
        });
    }

    double DrawInWindow()
    {
        const HWND Wnd = FPane->Handle();
        return TimeOf([&] {
            for (int Top = 0; Top < ItemCount; Top += FPage) {
                const HDC DC = GetDC(Wnd);
                DC->SetFont(FPane->Font());
                DrawPage(*DC, Top);
                ReleaseDC(Wnd, DC);
            }
        });
    }

private:
    void DrawPage(TCanvas& Canvas, int Top)
    {
        Canvas.Brush()->SetColor(clWindow);
        Canvas.FillRect(Rect(0, 0, FPane->ClientWidth(), FPane->ClientHeight()));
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

    TFixture& FFixture;
    int FPage = 0;
    int FRowHeight = 0;
    std::unique_ptr<TRasterDevice> FDevice;
    std::unique_ptr<TCanvas> FCanvas;
    TCustomControl* FPane = nullptr;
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
    Plain.DrawInWindow();
    Plain.DrawInMemory();
    TTimes Lists, Shown, Unshown;
    const std::function<void()> Works[] = {[&] { Lists.Values.push_back(FillAndScroll(F)); },
                                           [&] { Shown.Values.push_back(Plain.DrawInWindow()); },
                                           [&] { Unshown.Values.push_back(Plain.DrawInMemory()); }};
    for (int Round = 0; Round < Rounds; ++Round)
        for (int Step = 0; Step < 3; ++Step)
            Works[(Round + Step) % 3]();
    std::printf("%d items, %d columns, core %d, %d rounds: medians (range)\n", ItemCount, Columns,
                Core, Rounds);
    Lists.Print("list view, fill and page to the end");
    Shown.Print("plain loop, same rows' text, shown");
    Unshown.Print("plain loop, same rows' text, in memory");
    const std::vector<double> Ratios = RoundRatios(Lists.Values, Shown.Values);
    std::printf("%-44s %8.3f  (target 1.5)\n", "list view / plain loop shown", Median(Ratios));
    std::printf("%-44s %8.3f\n", "list view / plain loop in memory",
                Median(RoundRatios(Lists.Values, Unshown.Values)));
    PrintGoalRow("list view 100,000 items, fill and page to the end / plain loop shown (wall)",
                 Ratios, 1.5);
    PrintBesideRow(
        "list view 100,000 items, fill and page to the end / plain loop in memory (wall)",
        RoundRatios(Lists.Values, Unshown.Values));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return RunReporting("listview_scroll", Run, argc, argv);
}
