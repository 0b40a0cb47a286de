// The legend on a drawn chart: what it lists, how it splits texts into columns, what it shows
// on pages of rows, the room it takes, the item under a point, and its settings' checks.
#include "chart/core/chartaxis.h"
#include "chart/core/chartlegend.h"
#include "chart/core/horizbarseries.h"
#include "chart/core/legendlayout.h"
#include "platform/gfx/recordingdevice.h"
#include "tests/chart/core/charttesthost.h"
#include "tests/chart/drawntexts.h"
#include "tests/support/thrown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ChartLegendTest {

class ChartLegend : public testing::Test {
protected:
    TChartFonts Fonts;
    TTestChart Chart;
    void SetUp() override { PlainChart(Chart); }
    TChartLegend* Legend() { return Chart.Legend(); }
    int Shown() { return Legend()->LastValue() - Legend()->FirstValue() + 1; }
};

TEST_F(ChartLegend, AutoStyleListsSeriesOrValues)
{
    TTestHitSeries* A = AddSeries(Chart, "Checks", 4);
    EXPECT_EQ(Legend()->EffectiveStyle(), lsValues);
    EXPECT_EQ(Legend()->TotalItems(), 4);
    EXPECT_EQ(Legend()->LegendSeries(), A);
    AddSeries(Chart, "Found", 4, clLime);
    EXPECT_EQ(Legend()->EffectiveStyle(), lsSeries);
    EXPECT_EQ(Legend()->TotalItems(), 2);
    EXPECT_EQ(Legend()->ItemText(1), "Found");
    A->SetActive(false);
    EXPECT_EQ(Legend()->EffectiveStyle(), lsValues);
    Legend()->SetCheckBoxes(true);
    EXPECT_EQ(Legend()->EffectiveStyle(), lsSeries);
    EXPECT_EQ(Legend()->TotalItems(), 2) << "check boxes list inactive series too";
}

TEST_F(ChartLegend, TextsSplitIntoTwoColumns)
{
    const TLegendItemText T = TCustomChartLegend::SplitItemText("Jan\x06"
                                                                "12\x06x");
    EXPECT_EQ(T[0], "Jan");
    EXPECT_EQ(T[1], "12");
    EXPECT_EQ(TCustomChartLegend::SplitItemText("Plain")[1], "");
}

TEST_F(ChartLegend, OnGetLegendTextHasTheLastWord)
{
    AddSeries(Chart, "A", 3);
    Chart.OnGetLegendText = [](TCustomAxisPanel*, TLegendStyle Style, int Index,
                               std::string& Text) {
        Text = (Style == lsValues ? "value " : "?") + std::to_string(Index);
    };
    EXPECT_EQ(Legend()->ItemText(2), "value 2");
}

TEST_F(ChartLegend, FirstValueBelowZeroIsRefused)
{
    EXPECT_EQ(TestSupport::MessageOfThrown<LegendException>([&] { Legend()->SetFirstValue(-1); }),
              "First Legend Value must be > 0");
    EXPECT_EQ(Legend()->FirstValue(), 0);
    Legend()->SetFirstValue(0);
    Legend()->SetFirstValue(2);
    EXPECT_EQ(Legend()->FirstValue(), 2);
}

TEST_F(ChartLegend, RowsLimitTheItemsOnTop)
{
    AddSeries(Chart, "A", 10);
    Legend()->SetAlignment(laTop);
    Legend()->SetMaxNumRows(2);
    Chart.SetBounds(0, 0, 220, 300);
    DrawChart(Chart);
    ASSERT_EQ(Legend()->NumCols(), 3);
    EXPECT_EQ(Legend()->NumRows(), 2);
    EXPECT_EQ(Shown(), 6);
}

// Below a small chart, two rows hold all seven values of a week where four columns fit: a
// column takes its symbol and its texts (the blank between two text columns counted once), and
// the last texts of the rows still end a blank inside the frame.
TEST_F(ChartLegend, TwoRowsBelowHoldAWeekWhereFourColumnsFit)
{
    auto* S = AddSeries(Chart, "Mail", 0);
    const char* Days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int i = 0; i < 7; ++i)
        S->AddXY(i, 3 + (i * 5) % 11, Days[i]);
    PlainChart(Chart, 260, 180);
    Legend()->SetAlignment(laBottom);
    Legend()->SetMaxNumRows(2);
    std::vector<int> Starts;
    Chart.OnGetLegendPos = [&](TCustomChart*, int, int&, int&, int& XColor) {
        Starts.push_back(XColor);
    };
    DrawChart(Chart);
    EXPECT_EQ(Legend()->NumCols(), 4);
    EXPECT_EQ(Legend()->NumRows(), 2);
    EXPECT_EQ(Shown(), 7);
    Chart.ChartCanvas()->AssignFont(Legend()->Font());
    const int Blank = Chart.ChartCanvas()->TextWidth(" ");
    const int Inside = Legend()->ShapeBounds().Right - Legend()->Frame()->Width();
    for (const int Start : Starts)
        EXPECT_GE(Inside - (Start + Legend()->ColumnWidth(0) + Blank + Legend()->ColumnWidth(1)),
                  Blank)
            << "text from " << Start;
}

// Above or below the chart each symbol stands visibly nearer its own item's texts than the
// previous item's (by a quarter of the room to its own, 3 pixels at least), counted to where the
// texts are drawn: a count right-aligned under a wider one and its day read as one item, not as
// the previous one's (a pie legend's symbol once stood 23 pixels after the previous texts and 28
// before its own). No more room than that, though: the symbol that needs the most has no pixel
// more. In the real fonts and the block ones, on top and below.
TEST_F(ChartLegend, ATextKeepsMoreRoomAfterItThanBeforeIt)
{
    for (const bool Block : {true, false})
        for (const TLegendAlignment Side : {laTop, laBottom}) {
            SCOPED_TRACE(testing::Message() << (Block ? "block fonts" : "real fonts")
                                            << (Side == laTop ? ", top" : ", bottom"));
            SetDeterministicFontMetrics(Block);
            TTestChart Week;
            PlainChart(Week, 500, 260);
            Week.SetBufferedDrawing(false);
            auto* S = AddSeries(Week, "Mail", 0);
            const char* Days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
            const double Counts[] = {4, 9, 5, 10, 6, 11, 7};
            for (int i = 0; i < 7; ++i)
                S->AddXY(i, Counts[i], Days[i]);
            Week.Legend()->SetAlignment(Side);
            std::vector<std::pair<int, int>> Starts; // symbol and text, per item
            std::vector<int> Tops;                   // and its row's top
            Week.OnGetLegendPos = [&](TCustomChart*, int, int& X, int& Y, int& XColor) {
                Starts.emplace_back(X, XColor);
                Tops.push_back(Y);
            };
            TRecordingDevice Device(500, 260);
            TCanvas Canvas(&Device);
            Week.Draw(&Canvas, TRect{0, 0, 500, 260});
            ASSERT_EQ(static_cast<int>(Starts.size()), 7);
            ASSERT_GE(Week.Legend()->NumCols(), 2);
            const TRect Box = Week.Legend()->ShapeBounds();
            const std::vector<TDrawnText> Texts = DrawnTexts(Device);
            // Where item I's texts are drawn: the leftmost and the rightmost text in its room.
            const int Symbol = Week.Legend()->SymbolPixels();
            const int Columns = Week.Legend()->NumCols();
            std::vector<std::pair<int, int>> Drawn; // per item
            for (int I = 0; I < 7; ++I) {
                const int RoomEnd =
                    I + 1 < 7 && (I + 1) % Columns != 0 ? Starts[I + 1].first : Box.Right;
                int TextLeft = RoomEnd;
                int TextTo = Starts[I].second;
                for (const TDrawnText& T : Texts)
                    if (T.Box.Left >= Starts[I].first + Symbol && T.Box.Right <= RoomEnd &&
                        T.Box.Top >= Tops[I] && T.Box.Top < Tops[I] + 4) {
                        TextLeft = std::min(TextLeft, T.Box.Left);
                        TextTo = std::max(TextTo, T.Box.Right);
                    }
                Drawn.emplace_back(TextLeft, TextTo);
            }
            int Least = 1 << 30; // the least of the room to spare
            for (int I = 1; I < 7; ++I) {
                if (I % Columns == 0)
                    continue; // the first of its row
                const int Own = Drawn[I].first - (Starts[I].first + Symbol);
                const int Previous = Starts[I].first - Drawn[I - 1].second;
                const int Needed = Own + std::max(3, Own / 4);
                EXPECT_GE(Previous, Needed)
                    << Days[I] << ": " << Own << " to its texts, " << Previous
                    << " from the previous ones; symbol " << Starts[I].first << "+" << Symbol
                    << " texts " << Drawn[I].first << "-" << Drawn[I].second;
                Least = std::min(Least, Previous - Needed);
            }
            EXPECT_EQ(Least, 0) << "the room after the texts is more than they need";
        }
    SetDeterministicFontMetrics(true);
}

// The room after each text never costs a value: above and below charts of every width from a
// single column's to a whole row's, a week limited to two rows shows as many days as the
// columns of the plain layout hold (each column its symbol, its texts and 8 pixels, in the
// chart's width less the frame and 8 pixels), and all seven where those hold them.
TEST_F(ChartLegend, TheRoomAfterATextNeverCostsAValue)
{
    const char* Days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const double Counts[] = {4, 9, 5, 10, 6, 11, 7};
    int Lost = 0;
    for (const TLegendAlignment Side : {laTop, laBottom})
        for (int Width = 170; Width <= 640; Width += 3) {
            SCOPED_TRACE(testing::Message() << (Side == laTop ? "top, " : "bottom, ") << Width);
            TTestChart Week;
            PlainChart(Week, Width, 300);
            auto* S = AddSeries(Week, "Mail", 0);
            for (int i = 0; i < 7; ++i)
                S->AddXY(i, Counts[i], Days[i]);
            TChartLegend* L = Week.Legend();
            L->SetAlignment(Side);
            L->SetMaxNumRows(2);
            int ChartWidth = -1; // as the legend lays itself out
            Week.OnGetLegendRect = [&](TCustomChart* C, TRect&) {
                ChartWidth = C->ChartRect().Width();
            };
            DrawChart(Week);
            ASSERT_GT(ChartWidth, 0);
            Week.ChartCanvas()->AssignFont(L->Font());
            const int Blank = Week.ChartCanvas()->TextWidth(" ");
            const int Texts = L->ColumnWidth(0) + L->ColumnWidth(1) + 2 * Blank - 1;
            const int Pen = L->Frame()->Visible() ? L->Frame()->Width() : 0;
            const int Columns =
                std::min((ChartWidth - 2 * Pen - 8) / (L->SymbolPixels() + Texts + 8), 7);
            ASSERT_GE(Columns, 1);
            const int Rows = std::min((7 + Columns - 1) / Columns, 2);
            const int Expected = std::min(7, Columns * Rows);
            const int ShownHere = L->LastValue() - L->FirstValue() + 1;
            EXPECT_GE(ShownHere, Expected)
                << L->NumCols() << " columns where " << Columns << " fit";
            Lost += ShownHere < Expected;
            if (Lost > 5)
                return;
        }
}

TEST_F(ChartLegend, TakesRoomOnItsSide)
{
    AddSeries(Chart, "A", 3);
    Legend()->SetVisible(false);
    DrawChart(Chart);
    const TRect Bare = Chart.ChartRect();
    Legend()->SetVisible(true);
    DrawChart(Chart);
    EXPECT_LT(Chart.ChartRect().Right, Legend()->ShapeBounds().Left);
    EXPECT_EQ(Chart.ChartRect().Left, Bare.Left);
    Legend()->SetResizeChart(false);
    DrawChart(Chart);
    EXPECT_LT(Chart.ChartRect().Right, Bare.Right) << "the margin still goes";
    EXPECT_GT(Chart.ChartRect().Right, Legend()->ShapeBounds().Left);
    for (TLegendAlignment A : {laLeft, laTop, laBottom}) {
        Legend()->SetResizeChart(true);
        Legend()->SetAlignment(A);
        DrawChart(Chart);
        const TRect& Box = Legend()->ShapeBounds();
        const TRect& R = Chart.ChartRect();
        if (A == laLeft)
            EXPECT_GT(R.Left, Box.Right);
        else if (A == laTop)
            EXPECT_GT(R.Top, Box.Bottom);
        else
            EXPECT_LT(R.Bottom, Box.Top);
    }
}

// Each text ends at least a blank inside the box's frame, with one column or two.
TEST_F(ChartLegend, TextsEndABlankInsideTheFrame)
{
    AddSeries(Chart, "A", 3);
    for (const char* Text : {"Spam", "12\x06Spam"}) {
        SCOPED_TRACE(Text);
        Chart.OnGetLegendText = [Text](TCustomAxisPanel*, TLegendStyle, int, std::string& T) {
            T = Text;
        };
        int TextStart = 0;
        Chart.OnGetLegendPos = [&](TCustomChart*, int, int&, int&, int& XColor) {
            TextStart = XColor;
        };
        DrawChart(Chart);
        Chart.ChartCanvas()->AssignFont(Legend()->Font());
        const int Blank = Chart.ChartCanvas()->TextWidth(" ");
        const bool TwoColumns = Legend()->ColumnWidth(1) > 0;
        EXPECT_EQ(TwoColumns, std::string(Text).find('\x06') != std::string::npos);
        const int TextEnd = TextStart + Legend()->ColumnWidth(0) +
                            (TwoColumns ? Blank + Legend()->ColumnWidth(1) : 0);
        const int Inside = Legend()->ShapeBounds().Right - Legend()->Frame()->Width();
        EXPECT_GE(Inside - TextEnd, Blank);
    }
}

// A legend above the chart in the statistics' style (values and labels in two columns, symbols
// a quarter of the text): in block fonts and in the real ones, every text's ink ends at least a
// blank before the next item's symbol or inside the frame, whatever the blank's width.
TEST_F(ChartLegend, TextsOnTopEndABlankBeforeTheNextItemAndTheFrame)
{
    auto* Bars = new THorizBarSeries(&Chart);
    Bars->SetParentChart(&Chart);
    for (int i = 10; i >= 1; --i)
        Bars->AddValue(i * 7, "Spam sender " + std::to_string(i + 9));
    Legend()->SetAlignment(laTop);
    Legend()->SetColorWidth(25);
    struct TItem {
        int Symbol, Text, Y;
    };
    std::vector<TItem> Items;
    Chart.OnGetLegendPos = [&](TCustomChart*, int, int& X, int& Y, int& XColor) {
        Items.push_back({X, XColor, Y});
    };
    for (const bool Blocks : {true, false})
        for (const int Width : {780, 560, 420}) {
            SCOPED_TRACE(std::string(Blocks ? "block font, " : "real font, ") +
                         std::to_string(Width));
            SetDeterministicFontMetrics(Blocks);
            PlainChart(Chart, Width, 300);
            Items.clear();
            TRasterDevice Raster(Chart.Width(), Chart.Height(), clWhite);
            TCanvas Screen(&Raster);
            Chart.Draw(&Screen, TRect{0, 0, Chart.Width(), Chart.Height()});
            const TRect Box = Legend()->ShapeBounds();
            ASSERT_GT(Box.Width(), 0);
            ASSERT_GT(Legend()->ColumnWidth(1), 0);
            Chart.ChartCanvas()->AssignFont(Legend()->Font());
            const int Blank = Chart.ChartCanvas()->TextWidth(" ");
            const int Inside = Box.Right - Legend()->Frame()->Width();
            for (const TItem& Item : Items) {
                int Limit = Inside;
                for (const TItem& Other : Items)
                    if (Other.Y == Item.Y && Other.Symbol > Item.Text)
                        Limit = std::min(Limit, Other.Symbol);
                int LastInk = Item.Text;
                for (int Y = Item.Y; Y < Item.Y + Legend()->ItemHeight(); ++Y)
                    for (int X = Item.Text; X < Limit; ++X)
                        if ((Raster.ScanLine(Y)[X] & 0xFFFFFF) != 0xFFFFFF)
                            LastInk = std::max(LastInk, X);
                EXPECT_GE(Limit - (LastInk + 1), Blank)
                    << "text from " << Item.Text << " in the row at " << Item.Y;
            }
        }
}

// On every side, with check boxes or without, the rows just inside the frame stay blank: no text
// (drawn as whole blocks here), symbol or check box meets the frame above or below.
TEST_F(ChartLegend, RowsKeepAMarginInsideTheFrame)
{
    const char* Titles[] = {"Checks", "Found", "Deleted"};
    for (int i = 0; i < 3; ++i)
        AddSeries(Chart, Titles[i], 5, i == 0 ? clBlue : clLime);
    for (const bool Boxes : {false, true})
        for (TLegendAlignment A : {laRight, laLeft, laTop, laBottom}) {
            SCOPED_TRACE(std::string(Boxes ? "check boxes, " : "") + "alignment " +
                         std::to_string(A));
            Legend()->SetCheckBoxes(Boxes);
            Legend()->SetAlignment(A);
            TRasterDevice Raster(Chart.Width(), Chart.Height(), clWhite);
            TCanvas Screen(&Raster);
            Chart.Draw(&Screen, TRect{0, 0, Chart.Width(), Chart.Height()});
            const TRect Box = Legend()->ShapeBounds();
            ASSERT_GT(Box.Width(), 0);
            const int F = Legend()->Frame()->Width();
            for (const int Y : {Box.Top + F, Box.Bottom - F - 1}) {
                int Inked = 0;
                for (int X = Box.Left + F; X < Box.Right - F; ++X)
                    Inked += (Raster.ScanLine(Y)[X] & 0xFFFFFF) != 0xFFFFFF;
                EXPECT_EQ(Inked, 0)
                    << "row " << Y << " of the box " << Box.Top << ".." << Box.Bottom;
            }
        }
}

// The runs of ink down the column X of Raster from Top to Bottom (excluded).
int InkRunsDown(TRasterDevice& Raster, int X, int Top, int Bottom)
{
    int Runs = 0;
    bool Inked = false;
    for (int Y = Top; Y < Bottom; ++Y) {
        const bool Now = (Raster.ScanLine(Y)[X] & 0xFFFFFF) != 0xFFFFFF;
        Runs += Now && !Inked;
        Inked = Now;
    }
    return Runs;
}

// Texts drawn down to the foot of their height (whole blocks here): at every font size, with
// check boxes or without, a blank row stands between one item's text and the next one's, and
// between a text and a dividing line.
TEST_F(ChartLegend, RowsStandApartAndClearOfTheirDividingLines)
{
    const char* Titles[] = {"Checks", "Found", "Deleted"};
    for (int i = 0; i < 3; ++i)
        AddSeries(Chart, Titles[i], 5);
    int TextStart = 0;
    Chart.OnGetLegendPos = [&](TCustomChart*, int, int&, int&, int& XColor) { TextStart = XColor; };
    for (const int Size : {8, 10, 13})
        for (const bool Boxes : {false, true})
            for (const bool Lines : {false, true}) {
                SCOPED_TRACE(std::to_string(Size) + " pt" + (Boxes ? ", check boxes" : "") +
                             (Lines ? ", dividing lines" : ""));
                Legend()->Font()->SetSize(Size);
                Legend()->SetCheckBoxes(Boxes);
                Legend()->DividingLines()->SetVisible(Lines);
                TRasterDevice Raster(Chart.Width(), Chart.Height(), clWhite);
                TCanvas Screen(&Raster);
                Chart.Draw(&Screen, TRect{0, 0, Chart.Width(), Chart.Height()});
                const TRect Box = Legend()->ShapeBounds();
                ASSERT_EQ(Shown(), 3);
                const int F = Legend()->Frame()->Width();
                EXPECT_EQ(InkRunsDown(Raster, TextStart + 1, Box.Top + F, Box.Bottom - F),
                          Lines ? 5 : 3);
            }
}

// Each symbol stands 2 pixels below its row's top and ends 3 pixels and the spacing above the
// next row's: four clear rows and the spacing between two symbols. A continuous symbol runs
// unbroken down the rows.
TEST_F(ChartLegend, SymbolsStandApartUnlessContinuous)
{
    for (int i = 0; i < 3; ++i)
        AddSeries(Chart, "Series " + std::to_string(i), 5, RGB(40, 90, 200));
    int SymbolLeft = 0;
    Chart.OnGetLegendPos = [&](TCustomChart*, int, int& X, int&, int&) { SymbolLeft = X; };
    for (const int Spacing : {0, 4})
        for (const bool Continuous : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "spacing " << Spacing << (Continuous ? ", continuous" : ""));
            Legend()->SetVertSpacing(Spacing);
            Legend()->Symbol()->SetContinuous(Continuous);
            TRasterDevice Raster(Chart.Width(), Chart.Height(), clWhite);
            TCanvas Screen(&Raster);
            Chart.Draw(&Screen, TRect{0, 0, Chart.Width(), Chart.Height()});
            ASSERT_EQ(Shown(), 3);
            const TRect Box = Legend()->ShapeBounds();
            const int F = Legend()->Frame()->Width();
            std::vector<int> Gaps;
            int Clear = -1;
            for (int Y = Box.Top + F; Y < Box.Bottom - F; ++Y) {
                const bool Ink = (Raster.ScanLine(Y)[SymbolLeft + 3] & 0xFFFFFF) != 0xFFFFFF;
                if (Ink && Clear > 0)
                    Gaps.push_back(Clear);
                Clear = Ink ? 0 : Clear < 0 ? -1 : Clear + 1;
            }
            if (Continuous)
                EXPECT_TRUE(Gaps.empty()) << Gaps.size();
            else
                EXPECT_EQ(Gaps, std::vector<int>(2, Spacing + 4));
        }
}

// Above the chart, in rows of several items with check boxes and dividing lines: a line stands
// between two items of a row, none between the frame and a row's first check box.
TEST_F(ChartLegend, NoDividingLineBesideTheFrame)
{
    for (int i = 0; i < 6; ++i)
        AddSeries(Chart, "Series " + std::to_string(i), 5);
    Chart.SetBounds(0, 0, 300, 300);
    Legend()->SetAlignment(laTop);
    Legend()->SetCheckBoxes(true);
    Legend()->DividingLines()->SetVisible(true);
    TRasterDevice Raster(Chart.Width(), Chart.Height(), clWhite);
    TCanvas Screen(&Raster);
    Chart.Draw(&Screen, TRect{0, 0, Chart.Width(), Chart.Height()});
    ASSERT_GE(Legend()->NumRows(), 2);
    ASSERT_GE(Legend()->NumCols(), 2);
    const TRect Box = Legend()->ShapeBounds();
    const int F = Legend()->Frame()->Width();
    // The first check box starts 4 pixels inside the box.
    for (int X = Box.Left + F; X < Box.Left + 4; ++X)
        EXPECT_EQ(InkRunsDown(Raster, X, Box.Top + F, Box.Bottom - F), 0) << "column " << X;
}

// A chart drawn to be seen at 0.4 of its size keeps rows enough between its legend's frame and
// its texts that a whole pixel stays clear once shrunk; between the rows it keeps the gap of the
// printed page, which the preview shows.
TEST_F(ChartLegend, AShrunkDrawingKeepsAWholePixelInsideTheFrame)
{
    AddSeries(Chart, "A", 3);
    AddSeries(Chart, "B", 3);
    int TextStart = 0;
    Chart.OnGetLegendPos = [&](TCustomChart*, int, int&, int&, int& XColor) { TextStart = XColor; };
    Chart.SetShownScale(0.4);
    TRasterDevice Raster(Chart.Width(), Chart.Height(), clWhite);
    TCanvas Screen(&Raster);
    Chart.Draw(&Screen, TRect{0, 0, Chart.Width(), Chart.Height()});
    const TRect Box = Legend()->ShapeBounds();
    const int F = Legend()->Frame()->Width();
    // The blank runs down the text column inside the frame: above, between and below the texts.
    std::vector<int> Blanks{0};
    bool Inked = false;
    for (int Y = Box.Top + F; Y < Box.Bottom - F; ++Y) {
        const bool Now = (Raster.ScanLine(Y)[TextStart + 1] & 0xFFFFFF) != 0xFFFFFF;
        if (!Now && Inked)
            Blanks.push_back(0);
        if (!Now)
            ++Blanks.back();
        Inked = Now;
    }
    ASSERT_EQ(Blanks.size(), 3u);
    EXPECT_GE(Blanks.front() * 0.4, 1.5);
    EXPECT_GE(Blanks.back() * 0.4, 1.5);
    EXPECT_EQ(Blanks[1], LegendRowGap(false));
}

// A legend above or below the chart, as wide as its items need: the box stays inside the chart
// and every item's check box, symbol and text inside the box, whatever the width.
TEST_F(ChartLegend, ABoxAboveOrBelowHoldsItsItemsInsideTheChart)
{
    const char* Titles[] = {"E-mail Check", "Number Found", "Number Deleted"};
    for (int i = 0; i < 3; ++i)
        AddSeries(Chart, Titles[i], 5, i == 0 ? clBlue : clLime);
    Legend()->SetColorWidth(25);
    struct TItem {
        int Symbol;
        int Text;
    };
    std::vector<TItem> Items;
    Chart.OnGetLegendPos = [&](TCustomChart*, int, int& X, int&, int& XColor) {
        Items.push_back({X, XColor});
    };
    for (const int Width : {160, 260, 330, 400, 640})
        for (const bool Boxes : {false, true})
            for (TLegendAlignment A : {laTop, laBottom}) {
                SCOPED_TRACE(std::to_string(Width) + (Boxes ? " with check boxes" : "") +
                             (A == laTop ? " on top" : " below"));
                Chart.SetBounds(0, 0, Width, 300);
                Legend()->SetCheckBoxes(Boxes);
                Legend()->SetAlignment(A);
                Items.clear();
                DrawChart(Chart);
                const TRect Box = Legend()->ShapeBounds();
                if (Box.Width() == 0)
                    continue;
                EXPECT_GE(Box.Left, 0);
                EXPECT_LE(Box.Right, Width);
                const int F = Legend()->Frame()->Width();
                for (const TItem& Item : Items) {
                    // A check box starts 17 pixels before its symbol.
                    const int Leftmost = Boxes ? Item.Symbol - 17 : Item.Symbol;
                    EXPECT_GT(Leftmost, Box.Left + F);
                    EXPECT_LT(Item.Text + Legend()->ColumnWidth(0), Box.Right - F);
                }
            }
}

// Long labels on the left axis, in the marks and in the legend: each gives way (their texts end
// in an ellipsis) so that the bars keep their length and the plot a share of the chart beside
// the labels and the legend, which keeps to half the chart; short ones leave room for all.
TEST_F(ChartLegend, GivesWayToAPlotItWouldLeaveNoRoom)
{
    PlainChart(Chart, 800, 300);
    auto* Bars = new THorizBarSeries(&Chart);
    Bars->SetParentChart(&Chart);
    for (const bool Long : {true, false}) {
        SCOPED_TRACE(Long ? "long labels" : "short labels");
        Bars->Clear();
        for (int i = 1; i <= 5; ++i)
            Bars->AddValue(i, Long ? "offers" + std::to_string(i) +
                                         "@deals-of-the-day.example the deals of the day"
                                   : "P");
        DrawChart(Chart);
        TChartAxis* Values = Chart.BottomAxis();
        EXPECT_GT(Values->ValueToPixel(5) - Values->ValueToPixel(0), Chart.Width() / 8);
        const TRect& Plot = Chart.ChartRect();
        EXPECT_LE(Plot.Right, Chart.Width());
        EXPECT_GE(Plot.Width(), Chart.Width() / 4);
        EXPECT_GT(Legend()->ShapeBounds().Width(), 0);
        EXPECT_LE(Legend()->ShapeBounds().Width(), Chart.Width() / 2);
        EXPECT_LT(Plot.Right, Legend()->ShapeBounds().Left);
    }
}

TEST_F(ChartLegend, FirstValuePastTheItemsShowsNothing)
{
    AddSeries(Chart, "A", 3);
    Legend()->SetVisible(false);
    DrawChart(Chart);
    const TRect Bare = Chart.ChartRect();
    Legend()->SetVisible(true);
    Legend()->SetFirstValue(5);
    DrawChart(Chart);
    EXPECT_EQ(Chart.ChartRect(), Bare);
    EXPECT_EQ(Legend()->Clicked(Bare.Right - 5, Bare.Top + 20), -1);
}

TEST_F(ChartLegend, CheckBoxesShowWithoutActiveSeries)
{
    TTestHitSeries* A = AddSeries(Chart, "A", 3);
    A->SetActive(false);
    Legend()->SetCheckBoxes(true);
    DrawChart(Chart);
    EXPECT_EQ(Shown(), 1);
    EXPECT_GT(Legend()->ShapeBounds().Width(), 15);
}

TEST_F(ChartLegend, ItemUnderAPointOfTheDrawing)
{
    AddSeries(Chart, "A", 3);
    DrawChart(Chart);
    const TRect Box = Legend()->ShapeBounds();
    const int H = Legend()->ItemHeight();
    // Half a row down: inside the first row, whatever margin lies above the rows.
    const int Middle = Box.Top + H / 2;
    EXPECT_EQ(Legend()->Clicked(Box.Left + 5, Middle), 0);
    EXPECT_EQ(Legend()->Clicked(Box.Left + 5, Middle + 2 * H), 2);
    EXPECT_EQ(Legend()->Clicked(Box.Left - 5, Middle), -1);
    Legend()->SetInverted(true);
    DrawChart(Chart);
    EXPECT_EQ(Legend()->Clicked(Box.Left + 5, Middle), 2);
}

TEST_F(ChartLegend, PagesOfValues)
{
    AddSeries(Chart, "A", 10);
    Chart.SetMaxPointsPerPage(4);
    Chart.SetPage(2);
    DrawChart(Chart);
    EXPECT_EQ(Legend()->FirstValue(), 4);
    EXPECT_EQ(Shown(), 4);
}

TEST_F(ChartLegend, NegativeSpacingAndSymbolWidthStillLayOut)
{
    AddSeries(Chart, "A", 6);
    Legend()->SetVertSpacing(-40);
    Legend()->Symbol()->SetWidthUnits(lcsPixels);
    Legend()->SetColorWidth(-500);
    DrawChart(Chart);
    EXPECT_GE(Legend()->ItemHeight(), 1);
    Legend()->SetAlignment(laTop);
    DrawChart(Chart);
    EXPECT_GE(Legend()->NumCols(), 1);
    EXPECT_EQ(Shown(), 6);
}

TEST_F(ChartLegend, OnGetLegendRectMovesTheBox)
{
    AddSeries(Chart, "A", 3);
    Chart.OnGetLegendRect = [](TCustomChart*, TRect& R) { OffsetRect(R, 0, 30); };
    DrawChart(Chart);
    const TRect Moved = Legend()->ShapeBounds();
    Chart.OnGetLegendRect = nullptr;
    DrawChart(Chart);
    EXPECT_EQ(Moved.Top, Legend()->ShapeBounds().Top + 30);
}

TEST_F(ChartLegend, AssignCopiesTheSettings)
{
    TChart Other;
    Other.Legend()->SetCheckBoxes(true);
    Other.Legend()->SetInverted(true);
    Other.Legend()->DividingLines()->SetVisible(true);
    Other.Legend()->Symbol()->SetContinuous(true);
    Other.Legend()->SetTopPos(30);
    Legend()->Assign(Other.Legend());
    EXPECT_TRUE(Legend()->CheckBoxes());
    EXPECT_TRUE(Legend()->Inverted());
    EXPECT_TRUE(Legend()->DividingLines()->Visible());
    EXPECT_TRUE(Legend()->Symbol()->Continuous());
    EXPECT_EQ(Legend()->TopPos(), 30);
}

TEST_F(ChartLegend, AFreedLegendSeriesIsForgotten)
{
    TTestHitSeries* A = AddSeries(Chart, "A", 3);
    TTestHitSeries* B = AddSeries(Chart, "B", 2);
    Legend()->SetSeries(B);
    EXPECT_EQ(Legend()->LegendSeries(), B);
    delete B;
    EXPECT_EQ(Legend()->Series(), nullptr);
    EXPECT_EQ(Legend()->LegendSeries(), A);
    // One the chart does not own.
    auto* Free = new TTestHitSeries(nullptr);
    Free->SetParentChart(&Chart);
    Legend()->SetSeries(Free);
    delete Free;
    EXPECT_EQ(Legend()->Series(), nullptr);
}

} // namespace ChartLegendTest
