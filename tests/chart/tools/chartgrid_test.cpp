// The chart grid on a shown form: the layout (labels, position columns that follow the X
// values, series of different lengths, 1,500 series), the cell texts, editing by keys (F2, Esc,
// Up, Down, Insert, Delete) and the navigator's buttons and their states.
#include "chart/tools/chartgrid.h"

#include "tests/platform/stdctrls/stdctrlstest.h"

#include "chart/core/chartvaluelist.h"
#include "chart/tools/chartgridnavigator.h"
#include "platform/gfx/canvas.h"
#include "tests/chart/axispanelhost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ChartGridTest {

// Opens the grid's protected editing to tests. Type moves to a cell, enters editor mode and then
// sets the text, as typing into the cell would; Press sends a key with no shift state.
class TTestGrid : public TChartGrid {
public:
    using TChartGrid::SetEditText;
    using TChartGrid::TChartGrid;
    void Type(int ACol, int ARow, const std::string& Text)
    {
        SetCol(ACol);
        SetRow(ARow);
        SetEditorMode(true);
        // The text is fetched before the new text is set, as the in-place editor does when it
        // opens. EditingValuesByText relies on Esc bringing back the value from before Type.
        GetEditText(ACol, ARow);
        SetEditText(ACol, ARow, Text);
    }
    void Press(Word Key) { KeyDown(Key, {}); }
    std::vector<std::string> RowTexts(int ARow) const
    {
        std::vector<std::string> Out;
        for (int c = 0; c < ColCount(); ++c)
            Out.push_back(CellText(c, ARow));
        return Out;
    }
};

struct TGridFixture {
    // The chart has no owner and is not on the form; the grid sees it only through SetSeries or
    // SetChart.
    TGridFixture() : Form(ShownForm(&App, 500, 300)), Chart(new TChart(nullptr))
    {
        Grid = new TTestGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 400, 250);
        Pump();
    }
    ~TGridFixture()
    {
        // The form goes first, while the chart still exists. A test that frees the chart sets
        // Chart to null, and the second delete then does nothing.
        delete Form;
        delete Chart;
    }
    // With ByIndex, X is the point index; otherwise X is twice it. For 3 points without ByIndex, X
    // is 0, 2, 4 and Y is 10, 20, 30.
    TTestSeries* AddSeries(int Points, bool ByIndex = true)
    {
        auto* S = new TTestSeries(Chart);
        S->SetParentChart(Chart);
        for (int i = 0; i < Points; ++i)
            S->AddXY(ByIndex ? i : 2 * i, 10 * (i + 1));
        return S;
    }
    TTestApplication App;
    TForm* Form;
    TChart* Chart;
    TTestGrid* Grid = nullptr;
};

TEST(ChartGrid, WithoutDataOneColumnAndTwoRows)
{
    TGridFixture F;
    // An empty grid keeps a header row and one blank row under the "#" column.
    EXPECT_EQ(F.Grid->ColCount(), 1);
    EXPECT_EQ(F.Grid->RowCount(), 2);
    EXPECT_EQ(F.Grid->ColWidths(0), 30);
    EXPECT_EQ(F.Grid->RowHeights(0), 20);
    EXPECT_EQ(F.Grid->CellText(0, 0), "#");
    EXPECT_FALSE(F.Grid->HasPoints());
}

TEST(ChartGrid, AnXColumnOnlyWhenTheXValuesAreNotTheIndexes)
{
    TGridFixture F;
    TTestSeries* S = F.AddSeries(3);
    F.Grid->SetSeries(S);
    EXPECT_EQ(F.Grid->ColCount(), 3);
    // X equals the index here, so there is no X column: only #, Text and Y. Row 2 is point 1 with
    // Y 20.
    EXPECT_EQ(F.Grid->RowTexts(0), (std::vector<std::string>{"#", "Text", ""}));
    EXPECT_EQ(F.Grid->RowTexts(2), (std::vector<std::string>{"1", "", "20"}));
    EXPECT_EQ(F.Grid->Col(), 1);
    for (int i = 0; i < 3; ++i)
        S->XValues()->SetValue(i, 2 * i);
    S->BeginUpdate();
    S->EndUpdate();
    F.Grid->SetChart(F.Chart); // the event reaches only a grid listening to the chart
    // X is now 0, 2, 4, no longer the indexes, so an X column appears. Row 3 is point 2 with X 4
    // and Y 30.
    EXPECT_EQ(F.Grid->ColCount(), 4);
    EXPECT_EQ(F.Grid->RowTexts(3), (std::vector<std::string>{"2", "", "4", "30"}));
    F.Grid->SetShowLabels(false);
    // Hiding labels drops the Text column, going from 4 columns to 3.
    EXPECT_EQ(F.Grid->ColCount(), 3);
}

TEST(ChartGrid, AnXOutOfLineLateInALongSeriesStillShowsItsColumn)
{
    TGridFixture F;
    // Only the last of 12001 points breaks the X equals index rule, and that is enough to flag the
    // series. The rows are one header plus 12001.
    TTestSeries* S = F.AddSeries(12001);
    S->XValues()->SetValue(12000, 99999);
    F.Grid->SetChart(F.Chart);
    ASSERT_EQ(F.Grid->PositionColumns().size(), 1u);
    EXPECT_TRUE(F.Grid->PositionColumns()[0]);
    EXPECT_EQ(F.Grid->RowCount(), 12002);
}

TEST(ChartGrid, SeriesOfDifferentLengthsSideBySide)
{
    TGridFixture F;
    F.AddSeries(1);
    TTestSeries* Long = F.AddSeries(3);
    TTestSeries* Mid = F.AddSeries(2, false);
    Long->SetPointLabel(2, "third");
    F.Grid->SetChart(F.Chart);
    // #, Text, A:Y, B:Y, C:X, C:Y
    EXPECT_EQ(F.Grid->ColCount(), 6);
    EXPECT_EQ(F.Grid->RowCount(), 4);
    // Row 2 is point 1: the one-point series is blank, Long has Y 20, and Mid has X 2 (twice 1)
    // and Y 20.
    EXPECT_EQ(F.Grid->RowTexts(2), (std::vector<std::string>{"1", "", "", "20", "2", "20"}));
    EXPECT_EQ(F.Grid->RowTexts(3), (std::vector<std::string>{"2", "third", "", "30", "", ""}));
    // Typing below the short series' end appends null points up to that row first.
    F.Grid->Type(2, 3, "7");
    EXPECT_EQ(F.Chart->Series(0)->Count(), 3);
    // Point 1 is the gap filler for row 2; the typed 7 lands at index 2, shown in row 3.
    EXPECT_TRUE(F.Chart->Series(0)->IsNull(1));
    EXPECT_FALSE(F.Chart->Series(0)->IsNull(2));
    EXPECT_EQ(F.Grid->CellText(2, 3), "7");
    EXPECT_EQ(F.Grid->CellText(2, 2), "");
    (void)Mid;
}

TEST(ChartGrid, FifteenHundredSeriesEachKeepTheirFlag)
{
    TGridFixture F;
    // Only series 1400 gets X at twice the index. The columns are #, Text, one Y per series and
    // one X for that series alone: 1503.
    for (int i = 0; i < 1500; ++i)
        F.AddSeries(2, i != 1400);
    F.Grid->SetChart(F.Chart);
    ASSERT_EQ(F.Grid->PositionColumns().size(), 1500u);
    EXPECT_TRUE(F.Grid->PositionColumns()[1400]);
    EXPECT_FALSE(F.Grid->PositionColumns()[1499]);
    EXPECT_EQ(F.Grid->ColCount(), 2 + 1500 + 1);
}

TEST(ChartGrid, EditingValuesByText)
{
    TGridFixture F;
    TTestSeries* S = F.AddSeries(3);
    F.Grid->SetSeries(S);
    F.Grid->Type(2, 1, "abc");
    EXPECT_EQ(S->YValues()->Value(0), 10) << "no number: unchanged, no message";
    F.Grid->Type(2, 1, "12.5");
    EXPECT_EQ(S->YValues()->Value(0), 12.5);
    F.Grid->Press(VK_ESCAPE);
    EXPECT_EQ(S->YValues()->Value(0), 10) << "Esc restores the old value";
    EXPECT_FALSE(F.Grid->EditorMode());
    // Empty text makes the point null and shows a blank cell rather than a number.
    F.Grid->Type(2, 2, "");
    EXPECT_TRUE(S->IsNull(1));
    EXPECT_EQ(F.Grid->CellText(2, 2), "");
    F.Grid->EndEdit(false);
    EXPECT_TRUE(S->IsNull(1)) << "posted";
    F.Grid->Type(2, 2, "5");
    EXPECT_FALSE(S->IsNull(1));
    F.Grid->Press(VK_ESCAPE);
    EXPECT_EQ(S->YValues()->Value(1), 5) << "typed into an empty cell: Esc keeps it";
    // Column 1 is the Text column, so row 3 sets point 2's label.
    F.Grid->Type(1, 3, "last");
    EXPECT_EQ(S->PointLabel(2), "last");
}

// Every text a column shows fits it with 2 pixels a side; a value heading also clears the
// series' symbol (18 pixels in). Short texts keep the default widths.
TEST(ChartGrid, EachColumnHoldsItsHeadingAndItsValues)
{
    TGridFixture F;
    TTestSeries* Short = F.AddSeries(2);
    TTestSeries* Long = F.AddSeries(2);
    Long->SetTitle("A series with a long title");
    Long->SetPointLabel(1, "A point label longer than the default");
    F.Grid->SetChart(F.Chart);
    TCanvas Measure;
    Measure.SetFont(F.Grid->Font());
    auto Fits = [&](int Col) {
        int Need = 0;
        for (int Row = 1; Row < F.Grid->RowCount(); ++Row)
            Need = std::max(Need, Measure.TextWidth(F.Grid->CellText(Col, Row)) + 4);
        // Layout columns line up with grid columns. Only the first column of a series must also
        // fit its display name.
        const TChartGridColumn& Column = F.Grid->Layout().Columns[std::size_t(Col)];
        if (Column.FirstOfSeries)
            Need = std::max(Need,
                            18 + Measure.TextWidth(F.Chart->SeriesDisplayName(Column.Series)) + 2);
        return F.Grid->ColWidths(Col) >= Need;
    };
    EXPECT_EQ(F.Grid->ColWidths(0), 30);
    EXPECT_EQ(F.Grid->ColWidths(2), 64) << "Short's values and title fit the default";
    for (int Col = 1; Col < F.Grid->ColCount(); ++Col)
        EXPECT_TRUE(Fits(Col)) << "column " << Col << " is " << F.Grid->ColWidths(Col);
    // The width has to follow an edit, not only the layout made at SetChart.
    F.Grid->Type(2, 1, "123456789.125");
    EXPECT_TRUE(Fits(2)) << "a value typed in";
    (void)Short;
}

TEST(ChartGrid, AnEmptySeriesGetsItsFirstPointInTheEmptyRow)
{
    TGridFixture F;
    TTestSeries* S = F.AddSeries(0);
    F.Grid->SetChart(F.Chart);
    EXPECT_EQ(F.Grid->RowCount(), 2);
    // The first Insert fills the existing blank row, so the count becomes 1 and the rows stay 2.
    // The second adds a row and moves the cursor to it.
    F.Grid->Press(VK_INSERT);
    EXPECT_EQ(S->Count(), 1);
    EXPECT_EQ(F.Grid->RowCount(), 2);
    F.Grid->Press(VK_INSERT);
    EXPECT_EQ(S->Count(), 2);
    EXPECT_EQ(F.Grid->RowCount(), 3);
    EXPECT_EQ(F.Grid->Row(), 2);
}

TEST(ChartGrid, DownAppendsAndUpTakesAnEmptyLastRowBack)
{
    TGridFixture F;
    TTestSeries* S = F.AddSeries(2);
    F.Grid->SetSeries(S);
    F.Grid->SetCol(2);
    F.Grid->SetRow(2);
    // Down from the last point appends a point and a row; Up from that untouched new row removes
    // both again.
    F.Grid->Press(VK_DOWN);
    EXPECT_EQ(S->Count(), 3);
    EXPECT_EQ(F.Grid->RowCount(), 4);
    EXPECT_EQ(F.Grid->Row(), 3);
    F.Grid->Press(VK_UP);
    EXPECT_EQ(S->Count(), 2);
    EXPECT_EQ(F.Grid->RowCount(), 3);
}

TEST(ChartGrid, TheNavigatorMovesInsertsDeletesAndEdits)
{
    TGridFixture F;
    TTestSeries* S = F.AddSeries(4);
    F.Grid->SetChart(F.Chart);
    auto* Nav = new TChartGridNavigator(F.Form);
    Nav->SetParent(F.Form);
    Nav->SetTop(260);
    Nav->SetGrid(F.Grid);
    EXPECT_EQ(F.Grid->Navigator(), Nav);
    // The nine buttons' enabled states, in button index order. At row 1 the first two and the last
    // two are off.
    auto Enabled = [&] {
        std::vector<bool> Out;
        for (int i = 0; i < 9; ++i)
            Out.push_back(Nav->Buttons(i)->Enabled());
        return Out;
    };
    EXPECT_EQ(Enabled(),
              (std::vector<bool>{false, false, true, true, true, true, true, false, false}));
    Nav->BtnClick(nbLast);
    EXPECT_EQ(F.Grid->Row(), 4);
    Nav->BtnClick(nbPrior);
    EXPECT_EQ(F.Grid->Row(), 3);
    // Deleting at row 3 removes point 2. Old point 3 (X 3, Y 40) becomes index 2 with X 2, and the
    // rows drop from 5 to 4.
    Nav->BtnClick(nbDelete);
    EXPECT_EQ(S->Count(), 3);
    EXPECT_EQ(F.Grid->RowCount(), 4);
    EXPECT_EQ(S->XValues()->Value(2), 2) << "X renumbered from 0";
    EXPECT_EQ(S->YValues()->Value(2), 40);
    Nav->BtnClick(nbFirst);
    EXPECT_EQ(F.Grid->Row(), 1);
    Nav->BtnClick(nbEdit);
    EXPECT_FALSE(F.Grid->EditorMode()) << "the label column belongs to no series";
    F.Grid->SetCol(2);
    Nav->BtnClick(nbEdit);
    EXPECT_TRUE(F.Grid->EditorMode());
    EXPECT_EQ(Enabled(),
              (std::vector<bool>{false, false, true, true, false, false, false, true, true}));
    Nav->BtnClick(nbCancel);
    EXPECT_FALSE(F.Grid->EditorMode());
    Nav->BtnClick(nbInsert);
    EXPECT_EQ(S->Count(), 4);
    EXPECT_EQ(F.Grid->Row(), 4);
    // Series mode: no chart, so Insert, Delete and Edit stay off.
    F.Grid->SetSeries(S);
    Nav->EnableButtons();
    EXPECT_FALSE(Nav->Buttons(nbInsert)->Enabled());
    EXPECT_FALSE(Nav->Buttons(nbDelete)->Enabled());
    EXPECT_FALSE(Nav->Buttons(nbEdit)->Enabled());
    // A freed grid is forgotten.
    delete F.Grid;
    F.Grid = nullptr;
    EXPECT_EQ(Nav->Grid(), nullptr);
}

TEST(ChartGrid, AFreedChartOrSeriesLeavesTheGridEmpty)
{
    TGridFixture F;
    TTestSeries* S = F.AddSeries(3);
    F.Grid->SetSeries(S);
    // Freeing the series the grid shows resets the grid to the single "#" column.
    delete S;
    EXPECT_EQ(F.Grid->Series(), nullptr);
    EXPECT_EQ(F.Grid->ColCount(), 1);
    F.AddSeries(2);
    F.Grid->SetChart(F.Chart);
    delete F.Chart;
    F.Chart = nullptr;
    EXPECT_EQ(F.Grid->Chart(), nullptr);
    EXPECT_EQ(F.Grid->ColCount(), 1);
}

} // namespace ChartGridTest
