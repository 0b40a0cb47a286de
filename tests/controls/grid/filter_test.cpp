// Hidden rows and the row filter: rows taken out of view and brought back in their old order,
// also when rows were inserted or deleted meanwhile.
#include "tests/controls/grid/rowsfixture.h"

#include <functional>

namespace {

// Adds a filter helper and a reader of the hidden-row list to the rows fixture; the tests fill
// rows with Fill and read one column's texts through Column.
class FilterTest : public RowsTest {
protected:
    // Rows r0 (fixed) to r5; the filter keeps the rows whose column 1 matches Condition.
    void FilterOn(const std::string& Condition)
    {
        // Each call appends another filter item, so a test that filters more than once clears
        // Filter() first, as the changing-rows test does at the head of its loop.
        TFilterData* Item = Grid->Filter()->Add();
        Item->SetColumn(1);
        Item->SetCondition(Condition);
        // Activation comes after the item is complete, so the rows are filtered with its column
        // and condition already set.
        Grid->SetFilterActive(true);
    }
    // Returns the Idx of each hidden-list entry in list order, which is the order the rows were
    // hidden and not their position: the range test expects {2, 3, 1, 4}.
    std::vector<int> HiddenIdx()
    {
        std::vector<int> Idx;
        for (int I = 0; I < Grid->HiddenRowList()->Count(); ++I)
            Idx.push_back(static_cast<TGridItem*>(Grid->HiddenRowList()->Items(I))->Idx());
        return Idx;
    }
};

// When no row matches, the grid keeps its fixed row and adds one empty row, so RowCount is 2
// rather than 1, and all five data rows go to the hidden list.
TEST_F(FilterTest, AFilterNoRowMatchesLeavesOneEmptyRowAndSwitchingOffBringsAllBack)
{
    Fill(3, 6);
    FilterOn("zzz");
    EXPECT_EQ(Grid->RowCount(), 2);
    EXPECT_EQ(Grid->FixedRows(), 1);
    EXPECT_EQ(Column(1), (TTexts{"r0", ""}));
    EXPECT_EQ(HiddenIdx(), (std::vector<int>{1, 2, 3, 4, 5}));
    Grid->SetFilterActive(false);
    EXPECT_EQ(Column(1), (TTexts{"r0", "r1", "r2", "r3", "r4", "r5"}));
    EXPECT_EQ(Grid->FixedRows(), 1);
    EXPECT_EQ(Grid->HiddenRowList()->Count(), 0);
}

// Fill(3, 5) makes r0 to r4, and r4 becomes the footer, which the filter leaves in view; the empty
// placeholder row is put between the fixed row and that footer.
TEST_F(FilterTest, TheEmptyRowGoesBeforeTheFooterRows)
{
    Fill(3, 5);
    Grid->SetFixedFooters(1);
    FilterOn("zzz");
    EXPECT_EQ(Column(1), (TTexts{"r0", "", "r4"}));
    Grid->SetFilterActive(false);
    EXPECT_EQ(Column(1), (TTexts{"r0", "r1", "r2", "r3", "r4"}));
}

// The condition "r1;r4" keeps rows whose column 1 reads r1 or r4; column 2 is checked as well, so
// whole rows come back in place, not only the filtered column.
TEST_F(FilterTest, MatchingRowsOneAndFourHidesTwoThreeAndFiveAndRestoresThemInPlace)
{
    Fill(3, 6);
    FilterOn("r1;r4");
    EXPECT_EQ(Column(1), (TTexts{"r0", "r1", "r4"}));
    EXPECT_EQ(HiddenIdx(), (std::vector<int>{2, 3, 5}));
    Grid->SetFilterActive(false);
    EXPECT_EQ(Column(1), (TTexts{"r0", "r1", "r2", "r3", "r4", "r5"}));
    EXPECT_EQ(Column(2), (TTexts{"c2.r0", "c2.r1", "c2.r2", "c2.r3", "c2.r4", "c2.r5"}));
}

TEST_F(FilterTest, RealAndDisplayRowsCountTheHiddenRows)
{
    Fill(3, 6);
    FilterOn("r1;r4");
    struct Case {
        int Index, Real, Displ;
        bool Hidden;
    };
    // Real: as the display index maps; Displ: the display index of real row Index.
    for (const Case& C : std::vector<Case>{
             {0, 0, 0, false},
             {1, 1, 1, false},
             {2, 4, 2, true},
             {3, 6, 2, true},
             {4, 7, 2, false},
             {5, 8, 3, true},
         }) {
        // While r2, r3 and r5 are hidden, a display index past the three shown rows has the three
        // hidden rows added to it, so 3 gives 6 and 5 gives 8. DisplRowIndex of a real row counts
        // the shown rows before it, so r2, r3 and r4 all give 2 and r5 gives 3.
        EXPECT_EQ(Grid->RealRowIndex(C.Index), C.Real) << C.Index;
        EXPECT_EQ(Grid->DisplRowIndex(C.Index), C.Displ) << C.Index;
        EXPECT_EQ(Grid->IsHiddenRow(C.Index), C.Hidden) << C.Index;
    }
}

// Column 3 is hidden before filtering, so the hidden rows must keep texts of a column that is
// itself out of view; the graphic is compared by pointer, so it must come back as the same object.
TEST_F(FilterTest, HiddenRowsKeepTheTextsOfHiddenColumnsAndTheirGraphics)
{
    Fill(4, 6);
    Grid->SetEnableGraphics(true);
    Grid->AddCellImageIndex(3, 2, 0, ihpLeft, ivpTop);
    TCellGraphic* Graphic = Grid->GetCellGraphic(3, 2);
    Grid->HideColumn(3);
    FilterOn("r1;r4");
    Grid->SetFilterActive(false);
    Grid->UnHideColumn(3);
    EXPECT_EQ(Column(3), (TTexts{"c3.r0", "c3.r1", "c3.r2", "c3.r3", "c3.r4", "c3.r5"}));
    EXPECT_EQ(Grid->GetCellGraphic(3, 2), Graphic);
}

TEST_F(FilterTest, AGridGoingWithHiddenRowsFreesTheirGraphics)
{
    // LeakSanitizer tells when the graphic is not freed.
    auto G = new TAdvStringGrid(Form);
    G->SetParent(Form);
    G->SetEnableGraphics(true);
    G->SetCells(1, 2, "x");
    G->AddCellImageIndex(1, 2, 0, ihpLeft, ivpTop);
    G->HideRowRange(2, 2);
    // After hiding, the row at index 2 holds no object, so the graphic now lives only in the
    // hidden row.
    EXPECT_EQ(G->Objects(1, 2), nullptr);
    delete G;
}

TEST_F(FilterTest, RowsChangedWhileFilteredComeBackWithoutLosingAHiddenRow)
{
    struct Case {
        const char* Name;
        std::function<void(TAdvStringGrid*)> Change;
        TTexts After;
    };
    // Indexes are display indexes while r0, r1 and r4 show: inserting at 2 puts the empty row just
    // before r4 once r2 and r3 return, inserting at 3 appends after r5, and deleting 1 and 2
    // removes both kept rows.
    std::vector<Case> Cases = {
        {"insert before the first kept row", [](TAdvStringGrid* G) { G->InsertRows(1, 1); },
         TTexts{"r0", "", "r1", "r2", "r3", "r4", "r5"}},
        {"insert before r4", [](TAdvStringGrid* G) { G->InsertRows(2, 1); },
         TTexts{"r0", "r1", "r2", "r3", "", "r4", "r5"}},
        {"append two", [](TAdvStringGrid* G) { G->InsertRows(3, 2); },
         TTexts{"r0", "r1", "r2", "r3", "r4", "r5", "", ""}},
        {"delete r1", [](TAdvStringGrid* G) { G->DeleteRows(1, 1); },
         TTexts{"r0", "r2", "r3", "r4", "r5"}},
        {"remove r4", [](TAdvStringGrid* G) { G->RemoveRows(2, 1); },
         TTexts{"r0", "r1", "r2", "r3", "r5"}},
        {"delete both kept rows", [](TAdvStringGrid* G) { G->DeleteRows(1, 2); },
         TTexts{"r0", "r2", "r3", "r5"}},
        {"remove selected r4",
         [](TAdvStringGrid* G) {
             G->SetRowSelected(2, true);
             G->RemoveSelectedRows();
         },
         TTexts{"r0", "r1", "r2", "r3", "r5"}},
    };
    for (const Case& C : Cases) {
        // The item left from the previous case is cleared, since FilterOn adds one more each time.
        Grid->Filter()->Clear();
        Fill(3, 6);
        Grid->SetFixedRows(1);
        FilterOn("r1;r4");
        C.Change(Grid);
        Grid->SetFilterActive(false);
        EXPECT_EQ(Column(1), C.After) << C.Name;
        EXPECT_EQ(Grid->HiddenRowList()->Count(), 0) << C.Name;
        // Clears the row flags set by the selected-row case so they do not carry into the next
        // case.
        Grid->ClearRowSelection();
    }
}

// The placeholder sits at row 1 and the insert goes before it, yet once the filter is off the
// hidden r1 to r3 come back first and both the new row and the placeholder end up after them.
TEST_F(FilterTest, ARowInsertedBesideThePlaceholderKeepsBoth)
{
    Fill(3, 4);
    FilterOn("zzz");
    Grid->InsertRows(1, 1);
    Grid->SetCells(1, 1, "new");
    Grid->SetFilterActive(false);
    EXPECT_EQ(Column(1), (TTexts{"r0", "r1", "r2", "r3", "new", ""}));
}

TEST_F(FilterTest, HidingARangeSkipsRowsAlreadyHidden)
{
    Fill(3, 6);
    Grid->HideRowRange(2, 3);
    EXPECT_EQ(Column(1), (TTexts{"r0", "r1", "r4", "r5"}));
    // Starting on a hidden row does nothing.
    Grid->HideRowRange(3, 5);
    EXPECT_EQ(Grid->RowCount(), 4);
    // Indexes here are real rows: of 1 to 4 only r1 and r4 still show, so only they are hidden,
    // and they are added after r2 and r3 in the list.
    Grid->HideRowRange(1, 4);
    EXPECT_EQ(Column(1), (TTexts{"r0", "r5"}));
    EXPECT_EQ(HiddenIdx(), (std::vector<int>{2, 3, 1, 4}));
    // Brings back r1, r2 and r3 and leaves r4 in the hidden list until UnHideAllRows.
    Grid->UnHideRowRange(1, 3);
    EXPECT_EQ(Column(1), (TTexts{"r0", "r1", "r2", "r3", "r5"}));
    Grid->UnHideAllRows();
    EXPECT_EQ(Column(1), (TTexts{"r0", "r1", "r2", "r3", "r4", "r5"}));
}

TEST_F(FilterTest, ShowingARangeWithShownRowsInsidePutsEachRowBackInPlace)
{
    Fill(3, 6);
    Grid->HideRowRange(2, 2);
    Grid->HideRowRange(4, 4);
    // Starting on a row that shows does nothing.
    Grid->UnHideRowRange(1, 4);
    EXPECT_EQ(Grid->RowCount(), 4);
    // Starting on hidden r2, the range brings back r2 and r4 and passes over r3, which already
    // shows, so every row is in its first place.
    Grid->UnHideRowRange(2, 4);
    EXPECT_EQ(Column(1), (TTexts{"r0", "r1", "r2", "r3", "r4", "r5"}));
}

// Switching off a grid that is not filtered keeps its six rows, and switching on a second time
// after FilterOn neither filters again nor undoes the filter.
TEST_F(FilterTest, SwitchingToTheSameValueDoesNothing)
{
    Fill(3, 6);
    Grid->SetFilterActive(false);
    EXPECT_EQ(Grid->RowCount(), 6);
    FilterOn("r1");
    Grid->SetFilterActive(true);
    EXPECT_EQ(Column(1), (TTexts{"r0", "r1"}));
}

} // namespace
