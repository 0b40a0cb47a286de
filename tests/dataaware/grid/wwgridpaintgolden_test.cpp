// The grid drawn on pixels against golden pictures: titles with lines and a two-line title,
// indicator glyphs per state, alternating rows with the active record, the line and pad styles,
// the special cells, grouped rows and the footer, titles under group headers, in both paint
// styles.
#include "dataaware/base/wwintl.h"
#include "dataaware/grid/wwgridpaintoptions.h"
#include "tests/dataaware/grid/wwgridpainttest.h"
#include "tests/support/goldensheet.h"

namespace wwGridPaintTest {

// Adds the whole raster as one cell, from its top left corner to its full width and height. Each
// shot then keeps the footer strip that Picture adds below the client area.
void AddWhole(TGoldenSheet& Sheet, const TRasterDevice& D)
{
    Sheet.AddCell(D, Rect(0, 0, D.Width(), D.Height()));
}

TEST_F(GridPaintTest, TitlesIndicatorAlternatingRowsAndActiveRecord)
{
    TTable* Table = MakeTable(12);
    TPaintGrid* Grid = MakeGrid({"Id", "Name", "Grp"}, 260, 140);
    SetSelectedPart(Grid->Selected(), "Name", "Full~Name", -1, spTitle);
    Grid->SetTitleColor(clBtnFace);
    Grid->Layout()->SetTitleLines(2);
    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgAlwaysShowSelection});
    Grid->Painter()->PaintOptions()->SetAlternatingRowColor(RGB(230, 240, 255));
    Grid->Painter()->PaintOptions()->SetActiveRecordColor(RGB(255, 230, 180));
    // A green image right of the Id title, a red one left of the group title.
    TImageList Images(8, 8);
    // Images are added in order, so index 0 is green and index 1 is red, which is what the title
    // image handler below relies on.
    for (TColor Color : {clGreen, clRed}) {
        TBitmap B;
        B.SetSize(8, 8);
        B.Canvas()->Brush()->SetColor(Color);
        B.Canvas()->FillRect(Rect(0, 0, 8, 8));
        Images.Add(&B, nullptr);
    }
    Grid->SetTitleImageList(&Images);
    // Called per title field. Titles that match neither name leave A as it was passed, so they get
    // no image.
    Grid->Painter()->OnCalcTitleImage = [](TObject*, TField* F, TwwTitleImageAttributes& A) {
        if (F->FieldName() == "Id")
            A.ImageIndex = 0;
        if (F->FieldName() == "Grp") {
            A.ImageIndex = 1;
            A.Alignment = 0;
        }
    };
    // Moves from the first record to the third, so the active record colour lands on a row between
    // alternating rows.
    Table->MoveBy(2);
    PumpEdits();
    ExpectMatchesGoldenPng(Picture(Grid), "dataaware/grid/wwgridpaint_rows.png");
    // Images is a local that dies when the test ends, so the grid's pointer to it is cleared
    // first.
    Grid->SetTitleImageList(nullptr);
}

TEST_F(GridPaintTest, IndicatorGlyphPerState)
{
    TTable* Table = MakeTable(6);
    TPaintGrid* Grid = MakeGrid({"Id", "Name"}, 150, 80);
    // With dgMultiSelect the grid asks TPaintGrid::IsRowSelected, which answers from SelectedRows.
    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgMultiSelect});
    TGoldenSheet Sheet(TGoldenSheet::Across);
    AddWhole(Sheet, Picture(Grid));
    // These are grid rows as seen by the IsRowSelected override, not record Ids.
    Grid->SelectedRows = {0, 2};
    AddWhole(Sheet, Picture(Grid));
    Table->Edit();
    PumpEdits();
    AddWhole(Sheet, Picture(Grid));
    // The edit is cancelled before Insert so that the insert shot shows the insert state alone;
    // the Cancel after it returns to browse for the last shot.
    Table->Cancel();
    Table->Insert();
    PumpEdits();
    AddWhole(Sheet, Picture(Grid));
    Table->Cancel();
    // With the selection cleared, the last shot differs from the first only in the indicator icon
    // colour.
    Grid->SelectedRows.clear();
    Grid->Painter()->SetIndicatorIconColor(clYellow);
    AddWhole(Sheet, Picture(Grid));
    Sheet.ExpectMatches("dataaware/grid/wwgridpaint_indicator.png");
}

TEST_F(GridPaintTest, LineAndPadStyles)
{
    MakeTable(6);
    TPaintGrid* Grid = MakeGrid({"Id", "Name"}, 180, 80);
    Grid->Painter()->PaintOptions()->SetAlternatingRowColor(RGB(220, 220, 220));
    // The sheet gets nine shots: three line styles, three pad styles, hidden lines, no row lines,
    // and no column lines.
    TGoldenSheet Sheet(TGoldenSheet::Rows, 3);
    for (TwwGridLineStyle Style : {glsSingle, gls3D, glsDynamic}) {
        Grid->Painter()->SetLineStyle(Style);
        AddWhole(Sheet, Picture(Grid));
    }
    // Fixes the pad shots on the dynamic line style, whatever the order of the loop above.
    Grid->Painter()->SetLineStyle(glsDynamic);
    for (TwwPadColumnStyle Pad : {pcsPlain, pcsPadHeader, pcsPadHeaderAndData}) {
        Grid->Painter()->SetPadColumnStyle(Pad);
        AddWhole(Sheet, Picture(Grid));
    }
    Grid->Painter()->SetHideAllLines(true);
    AddWhole(Sheet, Picture(Grid));
    // Hidden lines are turned off again so each of the last two shots differs from the dynamic one
    // by one option only.
    Grid->Painter()->SetHideAllLines(false);
    Grid->SetOptions(Grid->Options() - TwwDBGridOptions{dgRowLines});
    AddWhole(Sheet, Picture(Grid));
    // Row lines come back as column lines go, so the last shot lacks only column lines.
    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgRowLines} - TwwDBGridOptions{dgColLines});
    AddWhole(Sheet, Picture(Grid));
    Sheet.ExpectMatches("dataaware/grid/wwgridpaint_lines.png");
}

TEST_F(GridPaintTest, CheckBoxBitmapUrlAndImageCells)
{
    MakeTable(6);
    TPaintGrid* Grid = MakeGrid({"Flag", "Pic", "Url", "Img"}, 330, 120);
    TImageList Images(8, 8);
    for (TColor Color : {clRed, clGreen, clBlue}) {
        TBitmap B;
        B.SetSize(8, 8);
        B.Canvas()->Brush()->SetColor(Color);
        B.Canvas()->FillRect(Rect(0, 0, 8, 8));
        Images.Add(&B, nullptr);
    }
    Grid->SetImageList(&Images);
    // Read by the ControlTypeOfField override as type and parameters per field name; a field
    // missing from the map gets an empty type.
    Grid->Types = {{"Flag", {"CheckBox", "yes;no"}},
                   {"Pic", {"Bitmap", "Original Size;Source Copy"}},
                   {"Url", {"URL-Link", ""}},
                   {"Img", {"ImageIndex", ""}}};
    Grid->LayoutChanged();
    // Column 0 is the indicator, so column 3 is Url; row 2 is the second data row under the title
    // row.
    Grid->Painter()->SetHotURLCell(3, 2);
    TGoldenSheet Sheet(TGoldenSheet::Down);
    AddWhole(Sheet, Picture(Grid));
    // The second shot changes only how Pic and Img fit their cells.
    Grid->Types["Pic"] = {"Bitmap", "Stretch To Fit"};
    Grid->Types["Img"] = {"ImageIndex", "Shrink To Fit"};
    Grid->LayoutChanged();
    AddWhole(Sheet, Picture(Grid));
    Sheet.ExpectMatches("dataaware/grid/wwgridpaint_cells.png");
    Grid->SetImageList(nullptr);
}

TEST_F(GridPaintTest, GroupedRowsAndFooter)
{
    MakeTable(9);
    TPaintGrid* Grid = MakeGrid({"Grp", "Id", "Name"}, 240, 200);
    // MakeTable sets Grp to 'G' followed by (Id - 1) / 3, so nine rows form the groups G0, G1 and
    // G2 of three rows each.
    Grid->SetGroupFieldName("Grp");
    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgShowFooter});
    // The footer text is fixed, not computed; 45 is the sum of Ids 1 to 9.
    Grid->ColumnByName("Id")->SetFooterValue("45");
    Grid->ColumnByName("Name")->SetFooterValue("nine");
    TGoldenSheet Sheet(TGoldenSheet::Across);
    AddWhole(Sheet, Picture(Grid));
    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgFooter3DCells});
    AddWhole(Sheet, Picture(Grid));
    Sheet.ExpectMatches("dataaware/grid/wwgridpaint_groups.png");
}

TEST_F(GridPaintTest, TitlesWithGroupHeaders)
{
    MakeTable(4);
    TPaintGrid* Grid = MakeGrid({"Id", "Name", "Grp", "Flag"}, 300, 100);
    // Name and Grp share the group "About", which is why First and Last come back as 2 and 3
    // below.
    SetSelectedPart(Grid->Selected(), "Name", "About", -1, spGroup);
    SetSelectedPart(Grid->Selected(), "Grp", "About", -1, spGroup);
    // Unequal columns: the group's centred name stays off the divider between them.
    SetSelectedPart(Grid->Selected(), "Name", "4", -1, spWidth);
    Grid->Layout()->SetTitleLines(2);
    std::vector<std::string> Headers;
    // Records each group header name drawn; it leaves the rectangle and the flag untouched.
    Grid->Painter()->OnDrawGroupHeaderCell = [&](TObject*, TCanvas*, const std::string& Name,
                                                 const TRect&, bool&) { Headers.push_back(Name); };
    TGoldenSheet Sheet(TGoldenSheet::Across);
    const TRasterDevice Plain = Picture(Grid);
    AddWhole(Sheet, Plain);
    // The group part has no column line inside it; the fields' part has.
    int Last = 0;
    int First = 0;
    const TRect Group = Grid->GetGroupHeaderRect(2, 0, true, Last, First);
    EXPECT_EQ(First, 2);
    EXPECT_EQ(Last, 3);
    // The right edge of column 2 is the x where the line between Name and Grp would fall.
    const int Divider = Grid->CellRect(2, 0).Right;
    // A one-pixel strip at the divider, with the group's top and bottom pixel rows left out, must
    // hold no black. The strip from below the group down to the bottom of row 0 must hold some
    // black.
    EXPECT_EQ(Count(Plain, TRect{Divider, Group.Top + 1, Divider + 1, Group.Bottom - 1}, clBlack),
              0);
    EXPECT_GT(
        Count(Plain, TRect{Divider, Group.Bottom + 1, Divider + 1, Grid->RowHeights(0)}, clBlack),
        0);
    EXPECT_FALSE(Headers.empty());
    EXPECT_EQ(Headers.front(), "About");
    // The field title of the grouped column starts right where the group header ends.
    EXPECT_EQ(Grid->GetTitleCellRect(3, 0).Top, Group.Bottom);
    // A pressed title of the group sinks its field part only.
    Grid->Painter()->SetPressedTitleCol(3);
    AddWhole(Sheet, Picture(Grid));
    Grid->Painter()->SetPressedTitleCol(-1);
    Sheet.ExpectMatches("dataaware/grid/wwgridpaint_groupheaders.png");
}

TEST_F(GridPaintTest, BothPaintStylesDrawTheSame)
{
    MakeTable(8);
    TPaintGrid* Grid = MakeGrid({"Id", "Name"}, 200, 120);
    Grid->SetOptions(Grid->Options() + TwwDBGridOptions{dgShowFooter});
    const TRasterDevice Direct = Picture(Grid);
    // The same grid is drawn again through the bitmap canvas. The dynamic device context style is
    // set back afterwards, so the change does not outlast this test.
    CreateDefaultIntl()->SetGridPaintStyle(gpsBitmapCanvas);
    const TRasterDevice Buffered = Picture(Grid);
    DefaultIntl()->SetGridPaintStyle(gpsDynamicDeviceContext);
    // The buffered style's paint bitmap must cover the whole picture, footer strip included.
    EXPECT_EQ(Grid->Painter()->PaintBitmap()->Width(), Direct.Width());
    EXPECT_EQ(Grid->Painter()->PaintBitmap()->Height(), Direct.Height());
    int Off = 0;
    // Counts every pixel that differs; a single one fails the test.
    for (int Y = 0; Y < Direct.Height(); ++Y)
        for (int X = 0; X < Direct.Width(); ++X)
            Off += Direct.Pixel(X, Y) != Buffered.Pixel(X, Y);
    EXPECT_EQ(Off, 0);
}

} // namespace wwGridPaintTest
