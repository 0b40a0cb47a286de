// tests/gui/grid/longcells_test.cpp: a grid whose cells hold lines of a hundred kilobytes of
// Hebrew, centred and at the right, on a private X server: painted again, it costs about what
// the same grid of Latin lines does, and every cell shows its line.
#include "tests/gui/formfixture.h"
#include "tests/support/growth.h"

#include "controls/grid/advgrid.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace {

using guitest::PumpUntil;

constexpr int Rows = 29;

// A line of about Bytes bytes of words, different for every Seed.
std::string LongLine(bool Hebrew, int Seed, std::size_t Bytes)
{
    static const char* const HebrewWords[] = {"שלום", "עולם", "אבגד", "ספר", "מילה", "בית"};
    static const char* const LatinWords[] = {"The", "quick", "brown", "fox", "jumps", "over"};
    const char* const* Words = Hebrew ? HebrewWords : LatinWords;
    std::string Line = std::to_string(Seed) + " ";
    for (unsigned I = static_cast<unsigned>(Seed); Line.size() < Bytes; I = I * 1103515245 + 12345)
        Line.append(Words[(I >> 16) % 6]).push_back(' ');
    return Line;
}

class TLongCellsForm : public TForm {
public:
    explicit TLongCellsForm(TComponent* AOwner) : TForm(AOwner)
    {
        SetCaption("Long cells");
        SetClientWidth(820);
        SetClientHeight(Rows * 21 + 24);
        for (int Kind = 0; Kind < 2; ++Kind) {
            TAdvStringGrid* Grid = new TAdvStringGrid(this);
            Grid->SetParent(this);
            Grid->SetBounds(8 + Kind * 404, 8, 400, Rows * 21 + 8);
            Grid->SetDefaultRowHeight(20);
            Grid->SetColCount(3);
            Grid->SetRowCount(Rows);
            Grid->SetColWidths(0, 20);
            Grid->SetColWidths(1, 170);
            Grid->SetColWidths(2, 170);
            // The middle column centred, the last at the right.
            Grid->OnGetAlignment = [](TObject*, int, int ACol, TAlignment& Align) {
                Align = ACol == 1 ? taCenter : ACol == 2 ? taRightJustify : taLeftJustify;
            };
            for (int R = 1; R < Rows; ++R)
                for (int C = 1; C < 3; ++C)
                    Grid->SetCells(C, R, LongLine(Kind == 1, R * 3 + C, 100 * 1024));
            (Kind == 0 ? Latin : Hebrew) = Grid;
        }
    }

    TAdvStringGrid* Latin = nullptr;
    TAdvStringGrid* Hebrew = nullptr;
};

class LongCellsX11 : public guitest::FormScreenTest<TLongCellsForm> {
protected:
    TLongCellsForm* MakeForm() override { return new TLongCellsForm(App.get()); }

    // The whole grid painted again, as when the window is uncovered.
    std::function<void()> Repaint(TAdvStringGrid* Grid)
    {
        return [this, Grid] {
            Grid->Invalidate();
            ASSERT_TRUE(PumpUntil([&] { return Painted(); }));
        };
    }
};

TEST_F(LongCellsX11, CellsOfLongHebrewLinesPaintAgainAsFastAsLatinAndShowTheirLines)
{
    // Painted again, each grid lays out what shows of its cells, whatever the script.
    const double Ratio = TestSupport::GrowthRatio(Repaint(Form->Latin), Repaint(Form->Hebrew), 5);
    EXPECT_LT(Ratio, TestSupport::SanitizedBuild ? 20.0 : 8.0);
    // Every cell shows ink of its line, on the screen as the form drew it.
    const TDibImage Shot = ExpectScreenShowsBackBuffer();
    for (TAdvStringGrid* Grid : {Form->Latin, Form->Hebrew})
        for (int R = 1; R < Rows; ++R)
            for (int C = 1; C < 3; ++C) {
                // Pixels of another colour than the cell's most frequent, its background.
                const TRect Cell = Grid->CellRect(C, R);
                std::map<TColor, int> Colours;
                for (int Y = Cell.Top + 2; Y < Cell.Bottom - 2; ++Y)
                    for (int X = Cell.Left + 4; X < Cell.Right - 4; ++X)
                        ++Colours[Shot.Pixel(Grid->Left() + X, Grid->Top() + Y)];
                int Background = 0, All = 0;
                for (const auto& [Colour, Count] : Colours) {
                    Background = std::max(Background, Count);
                    All += Count;
                }
                EXPECT_GT(All - Background, 40)
                    << (Grid == Form->Hebrew ? "Hebrew" : "Latin") << " cell " << C << "," << R;
            }
}

} // namespace
