// The grid's painting: an empty grid's colours, the check value in any case, a picture with and
// without its header, three rows of one group merged, the recoloured indicator, the link under
// the mouse, the active record put back, a failing handler and a grid of more than 256 rows.
#include "dataaware/grid/wwgridcelldraw.h"
#include "dataaware/grid/wwgridhint.h"
#include "dataaware/grid/wwgridpaintoptions.h"
#include "platform/gfx/rop.h"
#include "tests/dataaware/grid/wwgridpainttest.h"
#include "tests/support/growth.h"

#include <stdexcept>

namespace wwGridPaintTest {

TEST_F(GridPaintTest, AnEmptyGridShowsTitleColourAboveAndColourBelow)
{
    TPaintGrid* Grid = MakeGrid({"Id", "Name"}, 200, 100);
    Grid->SetTitleColor(clYellow);
    Grid->SetColor(clAqua);
    const TRasterDevice D = Picture(Grid);
    EXPECT_EQ(D.Pixel(100, 3), ColorToRGB(clYellow));
    EXPECT_EQ(D.Pixel(100, 80), ColorToRGB(clAqua));
}

TEST_F(GridPaintTest, CheckValueMatchesIgnoringCase)
{
    MakeTable(4);
    TPaintGrid* Grid = MakeGrid({"Flag"}, 120, 100);
    Grid->Types = {{"Flag", {"CheckBox", "yes;no"}}};
    Grid->LayoutChanged();
    const TRasterDevice D = Picture(Grid);
    // Rows 1 ("Yes") and 3 ("YES") are marked alike; row 2 ("no") is not.
    auto Cell = [&](int Row) { return CellPixels(D, Grid, 1, Row); };
    EXPECT_EQ(Cell(1), Cell(3));
    EXPECT_NE(Cell(1), Cell(2));
}

// A cell of one line shows each line break of its text (CR LF, LF or CR) as a blank, never runs
// the lines together.
TEST_F(GridPaintTest, ALineBreakInACellShowsAsABlank)
{
    TTable* Table = MakeTable(6);
    const char* const Names[] = {"ab cd", "ab\r\ncd", "ab\ncd", "ab\rcd", "abcd"};
    for (int Id = 2; Id <= 6; ++Id) {
        Table->Locate("Id", Variant(Id), {});
        Table->Edit();
        Table->FieldByName("Name")->SetAsString(Names[Id - 2]);
        Table->Post();
    }
    Table->First();
    TPaintGrid* Grid = MakeGrid({"Name"}, 120, 200);
    Grid->SetOptions(Grid->Options() - TwwDBGridOptions{dgWordWrap});
    const TRasterDevice D = Picture(Grid);
    auto Cell = [&](int Row) { return CellPixels(D, Grid, 1, Row); };
    EXPECT_EQ(Cell(3), Cell(2)) << "CR LF";
    EXPECT_EQ(Cell(4), Cell(2)) << "LF";
    EXPECT_EQ(Cell(5), Cell(2)) << "CR";
    EXPECT_NE(Cell(6), Cell(2)) << "the lines run together";
}

TEST_F(GridPaintTest, APictureWithItsHeaderDrawsAsTheBarePicture)
{
    MakeTable(2);
    TPaintGrid* Grid = MakeGrid({"Pic"}, 120, 80);
    Grid->Types = {{"Pic", {"Bitmap", ""}}};
    Grid->LayoutChanged();
    const TRasterDevice D = Picture(Grid);
    const TRect Bare = Grid->CellRect(1, 1);
    const TRect Headed = Grid->CellRect(1, 2);
    int Red = 0;
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 12; ++X) {
            EXPECT_EQ(D.Pixel(Bare.Left + X, Bare.Top + Y),
                      D.Pixel(Headed.Left + X, Headed.Top + Y));
            Red += D.Pixel(Bare.Left + X, Bare.Top + Y) == clRed;
        }
    EXPECT_EQ(Red, 6 * 7);
}

TEST_F(GridPaintTest, BytesThatAreNoPictureDrawTheColoursOnly)
{
    EXPECT_FALSE(DrawBitmapCell(nullptr, Rect(0, 0, 10, 10), "not a picture", ""));
    EXPECT_EQ(CellCopyMode("source and"), SRCAND);
    EXPECT_EQ(CellCopyMode("Merge Paint"), MERGEPAINT);
    EXPECT_EQ(CellCopyMode(""), SRCCOPY);
    EXPECT_EQ(CellCopyMode("Whatever"), SRCCOPY);
}

TEST_F(GridPaintTest, AGroupOfThreeRowsShowsItsValueOnceWithoutLinesBetween)
{
    MakeTable(7);
    TPaintGrid* Grid = MakeGrid({"Grp", "Id"}, 200, 200);
    Grid->Painter()->SetLineStyle(glsSingle);
    Grid->SetGroupFieldName("Grp");
    const TRasterDevice D = Picture(Grid);
    const TRect First = Grid->CellRect(1, 1);
    const TRect Third = Grid->CellRect(1, 3);
    const int X = (First.Left + First.Right) / 2;
    // No line between rows 1, 2 and 3 of the group column; a black one after row 3.
    EXPECT_EQ(D.Pixel(X, First.Bottom), ColorToRGB(Grid->Color()));
    EXPECT_EQ(D.Pixel(X, Third.Bottom), ColorToRGB(clBlack));
    // The text shows on the first row only.
    EXPECT_GT(Count(D, Grid->CellRect(1, 1), clBlack), 0);
    EXPECT_EQ(Count(D, Grid->CellRect(1, 2), clBlack), 0);
    // The other column keeps its row lines, black after the group.
    const TRect Id = Grid->CellRect(2, 1);
    EXPECT_EQ(D.Pixel((Id.Left + Id.Right) / 2, Id.Bottom), ColorToRGB(clSilver));
    EXPECT_EQ(D.Pixel((Id.Left + Id.Right) / 2, Grid->CellRect(2, 3).Bottom), ColorToRGB(clBlack));
}

TEST_F(GridPaintTest, TheIndicatorArrowTakesTheIconColour)
{
    MakeTable(3);
    TPaintGrid* Grid = MakeGrid({"Id"}, 120, 80);
    const TRect Indicator = Grid->CellRect(0, 1);
    EXPECT_EQ(Count(Picture(Grid), Indicator, clYellow), 0);
    Grid->Painter()->SetIndicatorIconColor(clYellow);
    const TRasterDevice D = Picture(Grid);
    EXPECT_GT(Count(D, Indicator, clYellow), 10);
    EXPECT_EQ(Count(D, Indicator, clBlack), 0);
    EXPECT_EQ(Grid->Painter()->IndicatorRow(), 1);
}

TEST_F(GridPaintTest, ALinkUnderTheMouseIsRedAndUnderlined)
{
    MakeTable(3);
    TPaintGrid* Grid = MakeGrid({"Url"}, 200, 80);
    Grid->Types = {{"Url", {"URL-Link", ""}}};
    Grid->LayoutChanged();
    Grid->Painter()->SetHotURLCell(1, 2);
    const TRasterDevice D = Picture(Grid);
    EXPECT_EQ(Count(D, Grid->CellRect(1, 1), RGB(255, 0, 0)), 0);
    EXPECT_GT(Count(D, Grid->CellRect(1, 1), RGB(0, 0, 255)), 0);
    EXPECT_GT(Count(D, Grid->CellRect(1, 2), RGB(255, 0, 0)), 0);
}

TEST_F(GridPaintTest, TheActiveRecordIsPutBackAlsoWhenAHandlerRaises)
{
    TTable* Table = MakeTable(6);
    TPaintGrid* Grid = MakeGrid({"Id"}, 120, 150);
    Table->MoveBy(3);
    PumpEdits();
    const int Active = Grid->DataLink()->ActiveRecord();
    int Drawn = 0;
    Grid->Painter()->OnDrawDataCell = [&](TObject*, const TRect&, TField*, TGridDrawState) {
        ++Drawn;
        throw std::runtime_error("handler fails");
    };
    Grid->Painter()->OnCalcCellColors = [](TObject*, TField* F, TGridDrawState, bool, TFont*,
                                           TBrush* B) {
        if (F->AsInteger() == 2)
            B->SetColor(clLime);
    };
    TRasterDevice D(1, 1, clWhite);
    EXPECT_NO_THROW(D = Picture(Grid));
    EXPECT_EQ(Drawn, 6);
    EXPECT_EQ(Grid->DataLink()->ActiveRecord(), Active);
    EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), 4);
    EXPECT_GT(Count(D, Grid->CellRect(1, 2), clLime), 20);
}

TEST_F(GridPaintTest, ACellHandlerClearsTheLinesAndContent)
{
    MakeTable(3);
    TPaintGrid* Grid = MakeGrid({"Id"}, 120, 80);
    Grid->Painter()->SetLineStyle(glsSingle);
    Grid->Painter()->OnBeforeDrawCell = [](TwwCustomDBGrid*, TwwCustomDrawGridCellInfo* Info) {
        if (Info->DataRow == 0 && Info->DataCol == 0) {
            Info->DrawBottomLine = false;
            Info->DrawContent = false;
        }
    };
    const TRasterDevice D = Picture(Grid);
    const TRect R = Grid->CellRect(1, 1);
    EXPECT_EQ(Count(D, R, clBlack), 0);
    EXPECT_EQ(D.Pixel(R.Left + 5, R.Bottom), ColorToRGB(Grid->Color()));
    EXPECT_EQ(D.Pixel(R.Left + 5, Grid->CellRect(1, 2).Bottom), ColorToRGB(clSilver));
}

TEST_F(GridPaintTest, AGridOfMoreThan256RowsKeepsItsRowFlagsInBounds)
{
    MakeTable(400);
    TPaintGrid* Grid = MakeGrid({"Id"}, 200, 6000);
    const TRasterDevice D = Picture(Grid);
    ASSERT_GT(Grid->VisibleRowCount(), 256);
    EXPECT_GE(Grid->ColumnOfDataCol(0)->RowFlagCount(), Grid->VisibleRowCount());
    const TRect Last = Grid->CellRect(1, Grid->VisibleRowCount());
    EXPECT_GT(Count(D, Last, clBlack), 0) << "the last row's text is drawn";
}

TEST_F(GridPaintTest, LinesTakeTheirColoursAndAPressedTitleLooksSunken)
{
    MakeTable(3);
    TPaintGrid* Grid = MakeGrid({"Id", "Name"}, 200, 80);
    Grid->Painter()->SetLineStyle(glsSingle);
    Grid->Painter()->LineColors()->SetDataColor(clRed);
    Grid->Painter()->SetPressedTitleCol(2);
    const TRasterDevice D = Picture(Grid);
    const TRect Cell = Grid->CellRect(1, 1);
    EXPECT_EQ(D.Pixel(Cell.Right, Cell.Top + 3), ColorToRGB(clRed));
    EXPECT_EQ(D.Pixel(Cell.Left + 3, Cell.Bottom), ColorToRGB(clRed));
    const TRect Title = Grid->CellRect(2, 0);
    EXPECT_EQ(D.Pixel(Title.Left, Title.Top + 5), ColorToRGB(clBlack));
    EXPECT_EQ(D.Pixel(Title.Left + 5, Title.Top), ColorToRGB(clBlack));
    EXPECT_EQ(D.Pixel(Title.Left + 1, Title.Top + 5), RGB(128, 128, 128));
    TwwGridLineColors Copy;
    Copy.Assign(Grid->Painter()->LineColors());
    EXPECT_EQ(Copy.DataColor(), clRed);
    EXPECT_EQ(Copy.FixedColor(), clBlack);
}

TEST_F(GridPaintTest, ATextThatDoesNotFitShowsInTheCellHint)
{
    MakeTable(3);
    TPaintGrid* Grid = MakeGrid({"Id", "Url"}, 300, 100);
    Grid->SetOptions(Grid->Options() - TwwDBGridOptions{dgWordWrap});
    EXPECT_FALSE(Grid->Painter()->ShowCellHint(1, 1)) << "the number fits";
    EXPECT_EQ(Grid->Painter()->CellHint(), nullptr);
    ASSERT_TRUE(Grid->Painter()->ShowCellHint(2, 2));
    TwwGridHintWindow* Hint = Grid->Painter()->CellHint();
    ASSERT_NE(Hint, nullptr);
    EXPECT_EQ(Hint->HintText(), "Site 2#http://example.org/2");
    EXPECT_EQ(Hint->Color(), clInfoBk);
    EXPECT_GT(Hint->Width(), Grid->CellRect(2, 2).Width());
    bool Asked = false;
    Grid->Painter()->OnCreateHintWindow = [&](TObject*, TwwGridHintWindow*, TField* F, const TRect&,
                                              bool&, int&, int&, bool& DoDefault) {
        Asked = F->FieldName() == "Url";
        DoDefault = false;
    };
    EXPECT_FALSE(Grid->Painter()->ShowCellHint(2, 1));
    EXPECT_TRUE(Asked);
    EXPECT_EQ(Grid->Painter()->CellHint(), nullptr);
}

namespace {

class GridLongTextTest : public GridPaintTest {
protected:
    // A table "notes" of one row whose VARCHAR(40) field Note holds Bytes bytes of words.
    TTable* LongNote(std::size_t Bytes)
    {
        const std::string Name = Temp.Path() + "notes" + std::to_string(Bytes) + ".sqlite";
        TDBFile File;
        File.Open(Name);
        TTableDesc Desc;
        Desc.Name = "notes";
        Desc.Fields = {{"Id", {ftInteger, 0, 0}, true}, {"Note", {ftString, 40, 0}, false}};
        File.CreateTable(Desc);
        File.Execute("INSERT INTO notes VALUES (1, replace(hex(zeroblob(" +
                     std::to_string(Bytes / 10) + ")), '00', 'many word '))");
        File.Close();
        auto* Table = new TTable(Form);
        Table->SetDatabaseName(Name);
        Table->SetTableName("notes");
        Table->Open();
        return Table;
    }
};

} // namespace

// A VARCHAR(40) cell of 16 MB paints in about 4 times what one of 4 MB takes, and that 4 times
// what one of 1 MB takes: the text is read through to be cut, not laid out whole (which took
// seconds and gigabytes for each paint). Beyond the copies of the text that reading the field
// makes, a paint holds no memory that grows with it. Plain cells, cells ending in an ellipsis,
// and cells that wrap their words.
TEST_F(GridLongTextTest, ACellOfMegabytesPaintsInTimeOfItsTextAndMemoryOfWhatShows)
{
    TTable* Tables[] = {LongNote(1 << 20), LongNote(4 << 20), LongNote(16 << 20)};
    for (const TwwDBGridOptions Extra :
         {TwwDBGridOptions{}, TwwDBGridOptions{dgTrailingEllipsis}, TwwDBGridOptions{dgWordWrap}}) {
        SCOPED_TRACE(Extra.Contains(dgWordWrap) ? "wrapped" : Extra.Empty() ? "plain" : "ellipsis");
        std::vector<TPaintGrid*> Grids;
        for (TTable* Table : Tables) {
            Source = new TDataSource(Form);
            Source->SetDataSet(Table);
            TPaintGrid* Grid = MakeGrid({"Id", "Note"}, 400, 120);
            Grid->SetOptions(Grid->Options() - TwwDBGridOptions{dgWordWrap} + Extra);
            if (Extra.Contains(dgWordWrap))
                Grid->Layout()->SetRowHeightPercent(300);
            Grids.push_back(Grid);
        }
        const auto Paint = [](TPaintGrid* Grid) {
            return [Grid] {
                const TRasterDevice Shown = Picture(Grid);
                EXPECT_GT(Count(Shown, TRect{0, 0, Shown.Width(), Shown.Height()}, clWindowText),
                          0);
            };
        };
        EXPECT_TRUE(TestSupport::GrowsLessThan(4.5, Paint(Grids[0]), Paint(Grids[1])));
        EXPECT_TRUE(TestSupport::GrowsLessThan(4.5, Paint(Grids[1]), Paint(Grids[2])));
        // Reading the field copies its text twice; the drawing adds a few megabytes at most.
        EXPECT_LT(TestSupport::PeakBytesOf(Paint(Grids[2])),
                  std::size_t(2 * (16 << 20) + (8 << 20)));
        for (TPaintGrid* Grid : Grids)
            delete Grid;
    }
}

} // namespace wwGridPaintTest
