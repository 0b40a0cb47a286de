/*
 * Exercises the string grid supplied by the AdvGridTest fixture, which also supplies Form: image
 * graphics in cells, the integer and float readers, row selection flags, column and row headers,
 * row and column insertion and deletion, scrolling and hiding the selection. A cell graphic lives
 * in the cell's object slot. Objects turns null once the graphic is removed, cleared, or its row
 * or column goes away. GetCellGraphic reports the graphic only while graphics are enabled. The
 * failing accessors tested raise EAdvGridError, and the tests compare its message word for word,
 * while one test changes the global FormatSettings and restores it at its end.
 */
#include "tests/controls/grid/advgridfixture.h"

#include "platform/rtl/formatsettings.h"

namespace {

TEST_F(AdvGridTest, CellImageNeedsImagesOrGraphics)
{
    // Graphics are still off here, so the image index is not stored and the cell's object slot
    // stays empty.
    Grid->AddCellImageIndex(1, 1, 0, ihpBeforeText, ivpCentre);
    EXPECT_EQ(Grid->Objects(1, 1), nullptr);

    Grid->SetEnableGraphics(true);
    Grid->AddCellImageIndex(1, 1, 4, ihpBeforeText, ivpCentre);
    // Adding an image to an empty cell leaves its text empty.
    EXPECT_EQ(Grid->Cells(1, 1), "");
    TCellGraphic* Graphic = Grid->GetCellGraphic(1, 1);
    ASSERT_NE(Graphic, nullptr);
    EXPECT_EQ(Graphic->CellType, TCellGraphic::KindImageIndex);
    EXPECT_EQ(Graphic->CellIndex, 4);
    EXPECT_EQ(Graphic->CellHAlign, ihpBeforeText);
    EXPECT_EQ(Graphic->CellVAlign, ivpCentre);
    EXPECT_EQ(Grid->GetCellGraphicKind(1, 1), 3);
}

TEST_F(AdvGridTest, CellGraphicIsReplacedAndRemoved)
{
    Grid->SetEnableGraphics(true);
    Grid->SetCells(2, 1, "text");
    Grid->AddCellImageIndex(2, 1, 1, ihpLeft, ivpTop);
    // A second image on the same cell replaces the first rather than adding one, and the cell's
    // text stays.
    Grid->AddCellImageIndex(2, 1, 2, ihpRight, ivpBottom);
    EXPECT_EQ(Grid->GetCellGraphic(2, 1)->CellIndex, 2);
    EXPECT_EQ(Grid->Cells(2, 1), "text");
    EXPECT_TRUE(Grid->RemoveCellGraphic(2, 1));
    EXPECT_EQ(Grid->Objects(2, 1), nullptr);
    // With the graphic gone, a second removal reports false and the kind falls back to KindNone.
    EXPECT_FALSE(Grid->RemoveCellGraphic(2, 1));
    EXPECT_EQ(Grid->GetCellGraphicKind(2, 1), TCellGraphic::KindNone);
}

TEST_F(AdvGridTest, GraphicsOffHidesTheGraphicAndForeignObjectsAreNoGraphics)
{
    Grid->SetEnableGraphics(true);
    Grid->AddCellImageIndex(1, 1, 0, ihpLeft, ivpTop);
    Grid->SetEnableGraphics(false);
    // Switching graphics off hides the stored graphic from both readers.
    EXPECT_EQ(Grid->GetCellGraphic(1, 1), nullptr);
    EXPECT_EQ(Grid->GetCellGraphicKind(1, 1), TCellGraphic::KindNone);
    Grid->SetEnableGraphics(true);
    TObject Foreign;
    // An object of another kind in the slot is not a cell graphic, and RemoveCellGraphic refuses
    // to free it.
    Grid->SetObjects(3, 1, &Foreign);
    EXPECT_EQ(Grid->GetCellGraphic(3, 1), nullptr);
    EXPECT_FALSE(Grid->RemoveCellGraphic(3, 1));
    // The slot is cleared because Foreign is a local object and must not stay in the grid once
    // this test ends.
    Grid->SetObjects(3, 1, nullptr);
}

TEST_F(AdvGridTest, GraphicSizeCountsWidthOnlyBesideTextOrInAnEmptyCell)
{
    // The image list is created with Form as its constructor argument and gives every image 16 by
    // 12.
    auto Images = new TImageList(Form);
    Images->SetWidth(16);
    Images->SetHeight(12);
    Grid->SetGridImages(Images);
    Grid->SetEnableGraphics(true);
    Grid->AddCellImageIndex(1, 1, 0, ihpLeft, ivpTop);
    // In an empty cell the 16 by 12 image counts in full.
    EXPECT_EQ(Grid->GetCellGraphicSize(1, 1), (TPoint{16, 12}));
    Grid->SetCells(1, 1, "x");
    // Text beside an ihpLeft image drops the width to 0 while the height 12 stays. ihpAfterText
    // brings the width back, and a cell without a graphic measures 0 by 0.
    EXPECT_EQ(Grid->GetCellGraphicSize(1, 1), (TPoint{0, 12}));
    Grid->AddCellImageIndex(1, 1, 0, ihpAfterText, ivpTop);
    EXPECT_EQ(Grid->GetCellGraphicSize(1, 1), (TPoint{16, 12}));
    EXPECT_EQ(Grid->GetCellGraphicSize(2, 2), (TPoint{0, 0}));
}

TEST_F(AdvGridTest, ClearRectFreesGraphics)
{
    Grid->SetEnableGraphics(true);
    Grid->SetCells(1, 1, "a");
    Grid->AddCellImageIndex(1, 1, 0, ihpLeft, ivpTop);
    // The cleared rectangle spans columns and rows 0 to 2, so cell (1,1) loses both its text and
    // its graphic.
    Grid->ClearRect(0, 0, 2, 2);
    EXPECT_EQ(Grid->Cells(1, 1), "");
    EXPECT_EQ(Grid->Objects(1, 1), nullptr);
}

// The graphics of rows and columns that a smaller count takes away go with them (the
// sanitizer build reports one that does not); grown back, those cells are empty.
TEST_F(AdvGridTest, FewerRowsOrColumnsFreeTheirGraphics)
{
    Grid->SetEnableGraphics(true);
    Grid->SetColCount(4);
    Grid->SetRowCount(4);
    for (int Cell = 1; Cell <= 3; ++Cell) {
        Grid->AddCellImageIndex(Cell, 1, 0, ihpLeft, ivpTop);
        Grid->AddCellImageIndex(1, Cell, 0, ihpLeft, ivpTop);
    }
    // Shrinking to 2 drops rows and columns 2 and 3 with their four graphics, so only the graphic
    // at (1,1) survives the shrink and the regrowth.
    Grid->SetRowCount(2);
    Grid->SetColCount(2);
    Grid->SetRowCount(4);
    Grid->SetColCount(4);
    EXPECT_NE(Grid->Objects(1, 1), nullptr);
    for (int Cell = 2; Cell <= 3; ++Cell) {
        EXPECT_EQ(Grid->Objects(Cell, 1), nullptr);
        EXPECT_EQ(Grid->Objects(1, Cell), nullptr);
    }
}

TEST_F(AdvGridTest, CellAsInteger)
{
    struct Case {
        std::string Text;
        int Value;
        bool Raises;
    };
    const std::vector<Case> Cases = {
        {"", 0, false},   {"12", 12, false}, {"-7", -7, false}, {"12a", 0, true},
        {" 12", 0, true}, {"$10", 0, true},  {"1.5", 0, true},  {"99999999999", 0, true},
    };
    for (const Case& C : Cases) {
        Grid->SetCells(1, 1, C.Text);
        if (C.Raises) {
            try {
                (void)Grid->CellAsInteger(1, 1);
                ADD_FAILURE() << C.Text;
            } catch (const EAdvGridError& E) {
                EXPECT_EQ(E.Message(), "Cell does not contain integer value");
            }
        } else {
            EXPECT_EQ(Grid->CellAsInteger(1, 1), C.Value) << C.Text;
        }
    }
    Grid->SetCellAsInteger(2, 2, -31);
    EXPECT_EQ(Grid->Cells(2, 2), "-31");
}

TEST_F(AdvGridTest, CellAsFloatReadsTheLocalesSeparators)
{
    // FormatSettings is global, and no ASSERT can stop the test before the restore at its end.
    TFormatSettings Saved = FormatSettings;
    FormatSettings.ThousandSeparator = '.';
    FormatSettings.DecimalSeparator = ',';
    // With '.' as thousands separator and ',' as decimal separator, "1.234,5" reads as 1234.5.
    Grid->SetCells(1, 1, "1.234,5");
    EXPECT_DOUBLE_EQ(Grid->CellAsFloat(1, 1), 1234.5);
    Grid->SetCells(1, 1, "");
    EXPECT_DOUBLE_EQ(Grid->CellAsFloat(1, 1), 0);
    // A lone minus or a lone decimal separator is not a number.
    for (const char* Text : {"abc", "-", ","}) {
        Grid->SetCells(1, 1, Text);
        try {
            (void)Grid->CellAsFloat(1, 1);
            ADD_FAILURE() << Text;
        } catch (const EAdvGridError& E) {
            EXPECT_EQ(E.Message(), "Cell does not contain a float value");
        }
    }
    FormatSettings = Saved;
}

TEST_F(AdvGridTest, RowSelectedOutsideTheRowsRaises)
{
    Grid->SetRowCount(4);
    // With 4 rows the valid indexes are 0 to 3, so -1 and 4 lie just outside, and both reading and
    // setting raise.
    for (int Row : {-1, 4}) {
        try {
            (void)Grid->RowSelected(Row);
            ADD_FAILURE() << Row;
        } catch (const EAdvGridError& E) {
            EXPECT_EQ(E.Message(), "Invalid Row accessed");
        }
        EXPECT_THROW(Grid->SetRowSelected(Row, true), EAdvGridError);
    }
    EXPECT_FALSE(Grid->RowSelected(3));
}

TEST_F(AdvGridTest, RowSelectionFlagsFollowTheSelection)
{
    Grid->SetRowCount(6);
    Grid->SetRowSelected(5, true);
    EXPECT_TRUE(Grid->RowSelected(5));
    Grid->ClearRowSelection();
    EXPECT_FALSE(Grid->RowSelected(5));

    Grid->SetRowSelected(5, true);
    // The selection covers rows 2 to 3.
    Grid->SetSelection(TGridRect{1, 2, 2, 3});
    // With false, the flags of the selected rows are added and row 5 keeps its flag. With true,
    // flags outside the selection are cleared as well.
    Grid->SelectRowsFromSelection(false);
    EXPECT_TRUE(Grid->RowSelected(2));
    EXPECT_TRUE(Grid->RowSelected(3));
    EXPECT_TRUE(Grid->RowSelected(5)); // outside: left as it was
    Grid->SelectRowsFromSelection(true);
    EXPECT_FALSE(Grid->RowSelected(5));
    EXPECT_FALSE(Grid->RowSelected(1));
}

TEST_F(AdvGridTest, ColumnHeaderEscapesBecomeLineBreaks)
{
    Grid->SetColCount(3);
    Grid->SetCells(2, 0, "old");
    TStringList Headers;
    Headers.Add("Word\\nSecond");
    Headers.Add("B");
    Grid->SetColumnHeaders(&Headers);
    // The two characters backslash and n in a header become a carriage return in the cell. Column
    // 2 gets no header, so its old text is cleared.
    EXPECT_EQ(Grid->Cells(0, 0), "Word\rSecond");
    EXPECT_EQ(Grid->Cells(1, 0), "B");
    EXPECT_EQ(Grid->Cells(2, 0), "");
    // Adding to the grid's own header list updates the header row at once.
    Grid->ColumnHeaders()->Add("C");
    EXPECT_EQ(Grid->Cells(2, 0), "C");
}

TEST_F(AdvGridTest, RowHeadersGoIntoColumnZero)
{
    TStringList Headers;
    Headers.Add("");
    Headers.Add("first");
    // Row header 0 goes to row 0, so "first" lands in row 1.
    Grid->SetRowHeaders(&Headers);
    EXPECT_EQ(Grid->Cells(0, 1), "first");
    Grid->SetFixedCols(0);
    // With no fixed column, row headers are no longer written into column 0.
    Grid->RowHeaders()->Add("ignored");
    EXPECT_EQ(Grid->Cells(0, 2), "");
}

TEST_F(AdvGridTest, RowOperationsMoveTheCellsAndFreeGraphics)
{
    Grid->SetEnableGraphics(true);
    Grid->SetRowCount(5);
    for (int R = 0; R < 5; ++R)
        Grid->SetCells(1, R, std::to_string(R));
    Grid->AddCellImageIndex(1, 2, 0, ihpLeft, ivpTop);
    // Rows 0 to 4 hold their own number. Removing rows 2 and 3 moves "4" up to row 2 and frees the
    // graphic that was at (1,2).
    Grid->RemoveRows(2, 2);
    EXPECT_EQ(Grid->RowCount(), 3);
    EXPECT_EQ(Grid->Cells(1, 2), "4");
    EXPECT_EQ(Grid->Objects(1, 2), nullptr);
    // Inserting one empty row at 1 pushes "1" down to row 2. Inserting a column at 0 shifts it to
    // column 2, and deleting columns 0 and 1 brings it back to column 0.
    Grid->InsertRows(1, 1);
    EXPECT_EQ(Grid->RowCount(), 4);
    EXPECT_EQ(Grid->Cells(1, 1), "");
    EXPECT_EQ(Grid->Cells(1, 2), "1");
    Grid->InsertColumns(0, 1);
    EXPECT_EQ(Grid->Cells(2, 2), "1");
    Grid->DeleteColumns(0, 2);
    EXPECT_EQ(Grid->Cells(0, 2), "1");
}

TEST_F(AdvGridTest, ScrollCellInViewIgnoresCellsOutsideTheGrid)
{
    Grid->SetColCount(3);
    Grid->SetRowCount(200);
    // Column 5 does not exist among 3 columns, so the call changes nothing and the current column
    // stays 1.
    Grid->ScrollCellInView(5, 1);
    EXPECT_EQ(Grid->Col(), 1);
    Grid->ScrollCellInView(1, 150);
    // Row 150 becomes current and is scrolled into the visible window.
    EXPECT_EQ(Grid->Row(), 150);
    EXPECT_LE(Grid->TopRow(), 150);
    EXPECT_GE(Grid->TopRow() + Grid->VisibleRowCount(), 150);
}

TEST_F(AdvGridTest, HiddenSelectionComesBackAsItWas)
{
    Grid->SetSelection(TGridRect{1, 1, 2, 3});
    Grid->HideSelection();
    EXPECT_TRUE(Grid->SelectionHidden());
    // Neither a second hide nor a selection set while hidden may replace the rectangle saved by
    // the first hide.
    Grid->HideSelection();
    Grid->SetSelection(TGridRect{1, 1, 1, 1});
    Grid->UnHideSelection();
    EXPECT_FALSE(Grid->SelectionHidden());
    EXPECT_EQ(Grid->Selection(), (TGridRect{1, 1, 2, 3}));
}

} // namespace
