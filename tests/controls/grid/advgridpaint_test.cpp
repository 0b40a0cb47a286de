// The grid's cell painting on the recording device: bands, pictures, multi-line and ellipsis
// text, the sort glyph of plain and HTML headers, the focus rectangle, the selection look,
// password cells, OnDrawCell without default drawing and the measuring of a cell's text.
#include "controls/grid/advgrid.h"

#include "platform/gfx/recordingdevice.h"
#include "platform/stdctrls/grids.h"
#include "tests/platform/stdctrls/stdctrlstest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using TCalls = std::vector<TRecordingDevice::TCall>;

// A 400 by 300 grid of 4 columns and 6 rows on a shown form. Each test paints it into a recording
// device and inspects the recorded drawing calls.
class GridPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = ShownForm(&App, 420, 320);
        Grid = new TAdvStringGrid(Form);
        Grid->SetParent(Form);
        Grid->SetBounds(0, 0, 400, 300);
        Grid->SetColCount(4);
        Grid->SetRowCount(6);
        Pump();
    }

    // Each call paints into a fresh device the size of the client area, so the result holds the
    // calls of that one paint only.
    TCalls Paint()
    {
        TRecordingDevice Device(Grid->ClientWidth(), Grid->ClientHeight());
        TCanvas Canvas(&Device);
        // The canvas handle travels in WPARAM, so the grid paints onto the recording device rather
        // than onto the screen.
        Grid->Perform(WM_PAINT, reinterpret_cast<WPARAM>(Canvas.Handle()), 0);
        return Device.Calls();
    }
    // The texts drawn inside the cell's rectangle, in order.
    std::vector<const TRecordingDevice::TCall*> TextsIn(const TCalls& Calls, const TRect& R)
    {
        std::vector<const TRecordingDevice::TCall*> Result;
        for (const auto& Call : Calls)
            if (Call.Name == "TextOut" && PtInRect(R, Call.Points[0]))
                Result.push_back(&Call);
        return Result;
    }
    // Counts the inverting pattern blits that start inside R. The focus rectangle tests use this
    // count.
    static int CountInverts(const TCalls& Calls, const TRect& R)
    {
        return static_cast<int>(std::count_if(Calls.begin(), Calls.end(), [&](const auto& Call) {
            return Call.Name == "PatBlt" && Call.Rop == PATINVERT && PtInRect(R, Call.Points[0]);
        }));
    }
    // The first polyline starting at P.
    static const TRecordingDevice::TCall* PolylineFrom(const TCalls& Calls, TPoint P)
    {
        for (const auto& Call : Calls)
            if (Call.Name == "Polyline" && Call.Points.size() >= 2 && Call.Points[0] == P)
                return &Call;
        return nullptr;
    }

    // Declared before App, so the fonts are constructed before the application and destroyed after
    // it.
    TDeterministicFonts Fonts;
    TTestApplication App;
    TForm* Form = nullptr;
    TAdvStringGrid* Grid = nullptr;
};

} // namespace

// Rows 1 to 5 alternate between the primary and secondary colours, starting with the primary.
// Fixed row 0 and footer row 6 keep the red that the brush brings in.
TEST_F(GridPaintTest, BandsAlternateOverNormalRowsOnly)
{
    Grid->SetRowCount(7);
    Grid->SetFixedFooters(1);
    Grid->Bands()->SetActive(true);
    Grid->Bands()->SetPrimaryColor(clAqua);
    Grid->Bands()->SetSecondaryColor(clYellow);
    struct TCase {
        int Row;
        TColor Expected;
    };
    const std::vector<TCase> Cases = {{0, clRed},    {1, clAqua}, {2, clYellow}, {3, clAqua},
                                      {4, clYellow}, {5, clAqua}, {6, clRed}};
    for (const TCase& Case : Cases) {
        TBrush Brush;
        Brush.SetColor(clRed);
        TFont Font;
        Grid->GetCellColor(1, Case.Row, TGridDrawState{}, &Brush, &Font);
        EXPECT_EQ(Brush.Color(), Case.Expected) << "row " << Case.Row;
    }
    // Lengths that add up to nothing leave the colour alone.
    Grid->Bands()->SetPrimaryLength(0);
    Grid->Bands()->SetSecondaryLength(0);
    TBrush Brush;
    Brush.SetColor(clRed);
    TFont Font;
    Grid->GetCellColor(1, 2, TGridDrawState{}, &Brush, &Font);
    EXPECT_EQ(Brush.Color(), clRed);
}

// The 16 by 16 image drawn before empty left-aligned text sits one pixel in from the left and
// centred in height. For example, a 24-pixel row puts its top (24 - 16) / 2 = 4 pixels down.
TEST_F(GridPaintTest, PictureBeforeEmptyLeftTextStandsOnePixelInAndCentred)
{
    TImageList Images(16, 16);
    TBitmap Picture;
    Picture.SetSize(16, 16);
    Picture.Canvas()->Brush()->SetColor(clRed);
    Picture.Canvas()->FillRect(TRect{0, 0, 16, 16});
    Images.Add(&Picture, nullptr);
    Grid->SetGridImages(&Images);
    Grid->SetEnableGraphics(true);
    Grid->SetAutoNumAlign(true);
    auto Graphic = std::make_unique<TCellGraphic>();
    Graphic->CellType = TCellGraphic::KindImageIndex;
    Graphic->CellHAlign = ihpBeforeText;
    Graphic->CellVAlign = ivpCentre;
    Grid->SetObjects(0, 1, Graphic.get());
    const TRect R = Grid->CellRect(0, 1);
    bool Found = false;
    for (const auto& Call : Paint())
        if (Call.Name == "StretchBlt" && Call.Points[1].X - Call.Points[0].X == 16) {
            EXPECT_EQ(Call.Points[0], (TPoint{R.Left + 1, R.Top + (R.Height() - 16) / 2}));
            Found = true;
        }
    EXPECT_TRUE(Found);
    // The graphic and the image list die at the end of this test, so the grid lets go of them
    // first.
    Grid->SetObjects(0, 1, nullptr);
    Grid->SetGridImages(nullptr);
}

TEST_F(GridPaintTest, TwoLineTextTakesTwoLinesOnlyWithMultilinecells)
{
    // Row 1 is made 60 high so that both lines fit in it.
    Grid->SetRowHeights(1, 60);
    Grid->SetCells(1, 1, "one\r\ntwo");
    const TRect R = Grid->CellRect(1, 1);
    // With Multilinecells the text splits at CR LF into two TextOut calls, one below the other.
    // Without it, every piece drawn shares one baseline.
    Grid->SetMultilinecells(true);
    TCalls Calls = Paint();
    auto Texts = TextsIn(Calls, R);
    ASSERT_EQ(Texts.size(), 2u);
    EXPECT_EQ(Texts[0]->Text, "one");
    EXPECT_EQ(Texts[1]->Text, "two");
    EXPECT_GT(Texts[1]->Points[0].Y, Texts[0]->Points[0].Y);
    Grid->SetMultilinecells(false);
    Calls = Paint();
    Texts = TextsIn(Calls, R);
    ASSERT_FALSE(Texts.empty());
    for (const auto* T : Texts)
        EXPECT_EQ(T->Points[0].Y, Texts[0]->Points[0].Y);
}

// By default a long text is cut without an ellipsis. EnhTextSize makes the last piece drawn end in
// "...".
TEST_F(GridPaintTest, EnhTextSizeEndsALongTextInAnEllipsis)
{
    Grid->SetCells(1, 1, "a text much longer than its cell");
    const TRect R = Grid->CellRect(1, 1);
    TCalls Calls = Paint();
    auto Texts = TextsIn(Calls, R);
    ASSERT_FALSE(Texts.empty());
    EXPECT_EQ(Texts[0]->Text.find("..."), std::string::npos);
    Grid->SetEnhTextSize(true);
    Calls = Paint();
    Texts = TextsIn(Calls, R);
    ASSERT_FALSE(Texts.empty());
    EXPECT_NE(Texts.back()->Text.find("..."), std::string::npos) << Texts.back()->Text;
}

TEST_F(GridPaintTest, CentredSortHeaderMovesRightAndGlyphSitsEightPixelsIn)
{
    Grid->SetCells(2, 0, "Hd");
    Grid->OnGetAlignment = [](TObject*, int ARow, int, TAlignment& A) {
        if (ARow == 0)
            A = taCenter;
    };
    const TRect R = Grid->CellRect(2, 0);
    // The unsorted paint gives the baseline position that the sorted text's shift is measured
    // from.
    const TCalls Before = Paint();
    const auto Plain = TextsIn(Before, R);
    ASSERT_EQ(Plain.size(), 1u);
    Grid->SetSortColumn(2);
    Grid->SetSortShow(true);
    const TCalls Calls = Paint();
    const auto Sorted = TextsIn(Calls, R);
    ASSERT_EQ(Sorted.size(), 1u);
    // The left edge moves by 10 and the sort space by 14: the centre by half of both.
    EXPECT_EQ(Sorted[0]->Points[0].X - Plain[0]->Points[0].X, 12);
    // An ascending outline starts at its lower left corner.
    const int X = R.Left + 8;
    const int Y = R.Top + 8;
    EXPECT_NE(PolylineFrom(Calls, TPoint{X - 4, Y + 4}), nullptr);
}

// A column fitted to its texts (a double click on its heading's border) leaves its heading
// whole beside the sort mark, however the heading stands and wraps: "Matches" sized to itself
// alone showed "Matc" once its column was the one sorted.
TEST_F(GridPaintTest, ColumnFittedToItsTextsShowsItsSortedHeadingWhole)
{
    // One heading, how it is aligned and wrapped, and whether its column is the sorted one.
    struct TCase {
        const char* Heading;
        TAlignment Alignment;
        bool WordWrap;
        bool Sorted;
    };
    const std::vector<TCase> Cases = {
        {"Matches", taLeftJustify, true, true},  {"Matches", taLeftJustify, false, true},
        {"Matches", taCenter, true, true},       {"Matches", taRightJustify, true, true},
        {"Del?", taLeftJustify, true, true},     {"Condition", taCenter, false, true},
        {"Matches", taLeftJustify, true, false}, {"Hits", taRightJustify, true, false},
    };
    for (const TCase& Case : Cases) {
        const std::string Where =
            std::string(Case.Heading) + " aligned " + std::to_string(Case.Alignment) +
            (Case.WordWrap ? ", wrapped" : "") + (Case.Sorted ? ", sorted" : "");
        Grid->SetWordWrap(Case.WordWrap);
        Grid->SetCells(1, 0, Case.Heading);
        // Its cells are shorter than its heading, as a sender's match texts often are.
        for (int Row = 1; Row < Grid->RowCount(); ++Row)
            Grid->SetCells(1, Row, "a.b");
        Grid->OnGetAlignment = [&](TObject*, int ARow, int, TAlignment& A) {
            if (ARow == 0)
                A = Case.Alignment;
        };
        Grid->SetSortShow(true);
        // Sorting column 2 leaves column 1 unsorted while SortShow stays on, so the mark's room
        // must not be added.
        Grid->SetSortColumn(Case.Sorted ? 1 : 2);
        // The column is fitted only after heading, cells, alignment and sort state are all set, so
        // the width reflects every one of them.
        Grid->AutoSizeCol(1);
        const TCalls Calls = Paint();
        const auto Texts = TextsIn(Calls, Grid->CellRect(1, 0));
        ASSERT_EQ(Texts.size(), 1u) << Where;
        EXPECT_EQ(Texts[0]->Text, Case.Heading) << Where;
        // Only the sorted heading needs the mark's room.
        Grid->Canvas()->SetFont(Grid->FixedFont());
        EXPECT_EQ(Grid->ColWidths(1), Grid->Canvas()->TextWidth(Case.Heading) + 4 +
                                          (Case.Sorted ? Case.Alignment == taCenter ? 24 : 14 : 0))
            << Where;
    }
}

// In an HTML header the glyph's centre is 8 pixels in from the right, and its height is midway
// between R.Top + 2 and R.Bottom, for example (0 + 2 + 24) / 2 = 13 in a 24-pixel cell. The tags
// are not drawn, so the text is "Head".
TEST_F(GridPaintTest, HtmlSortHeaderGlyphSitsEightPixelsInFromTheRightAndMidway)
{
    Grid->SetCells(2, 0, "<B>Head</B>");
    Grid->SetSortColumn(2);
    Grid->SetSortShow(true);
    Grid->SetVAlignment(vtaCenter);
    const TRect R = Grid->CellRect(2, 0);
    const TCalls Calls = Paint();
    const int X = R.Right - 8;
    const int Y = (R.Top + 2 + R.Bottom) / 2;
    EXPECT_NE(PolylineFrom(Calls, TPoint{X - 4, Y + 4}), nullptr);
    ASSERT_FALSE(TextsIn(Calls, R).empty());
    EXPECT_EQ(TextsIn(Calls, R)[0]->Text, "Head");
}

TEST_F(GridPaintTest, HideFocusRectLeavesNoFocusRectangleAlsoWithHiddenColumns)
{
    Grid->SetFocus();
    Pump();
    Grid->SetCol(2);
    Grid->SetRow(2);
    // A focus rectangle is four inverted strips; drawn twice it is gone.
    const TRect R = Grid->CellRect(2, 2);
    EXPECT_EQ(CountInverts(Paint(), R), 4);
    Grid->SetHideFocusRect(true);
    EXPECT_EQ(CountInverts(Paint(), R), 8);
    // Hiding column 1 moves column 2 to the left, so its rectangle is read again after the hide
    // and the count is taken where the column now stands.
    Grid->HideColumn(1);
    Grid->SetCol(2);
    const TRect Hidden = Grid->CellRect(2, 2);
    EXPECT_EQ(CountInverts(Paint(), Hidden), 8);
}

TEST_F(GridPaintTest, ShowSelectionOffShowsTheSelectionOnlyWhileFocused)
{
    Grid->SetSelectionColor(clMaroon);
    Grid->SetShowSelection(false);
    Grid->SetSelection(TGridRect{1, 1, 2, 2});
    // Not the current cell: selected without the focus.
    const TRect R = Grid->CellRect(1, 1);
    // The brush colour of the last FillRect that covers exactly R, or clNone if there is none.
    auto FillOf = [&](const TCalls& Calls) {
        TColor Last = clNone;
        for (const auto& Call : Calls)
            if (Call.Name == "FillRect" && Call.Points[0] == R.TopLeft() &&
                Call.Points[1] == R.BottomRight())
                Last = Call.State.Brush.Color;
        return Last;
    };
    // A second grid below the first takes the focus away, so the first paint shows the unfocused
    // look.
    auto* Other = new TAdvStringGrid(Form);
    Other->SetParent(Form);
    Other->SetBounds(0, 305, 100, 10);
    Other->SetFocus();
    Pump();
    EXPECT_EQ(FillOf(Paint()), ColorToRGB(Grid->Color()));
    Grid->SetFocus();
    Pump();
    EXPECT_EQ(FillOf(Paint()), ColorToRGB(clMaroon));
}

// The six characters of "secret" are drawn as six asterisks.
TEST_F(GridPaintTest, PasswordCellShowsOneMaskCharacterPerCharacter)
{
    Grid->SetCells(1, 1, "secret");
    Grid->OnIsPasswordCell = [](TObject*, int ARow, int ACol, bool& IsPassword) {
        IsPassword = ARow == 1 && ACol == 1;
    };
    const TCalls Calls = Paint();
    const auto Texts = TextsIn(Calls, Grid->CellRect(1, 1));
    ASSERT_EQ(Texts.size(), 1u);
    EXPECT_EQ(Texts[0]->Text, "******");
}

// With column 1 hidden, row 1 reports columns 0, 2 and 3: real column numbers, not display
// positions. Each is reported once, whether DefaultDrawing is on or off.
TEST_F(GridPaintTest, OnDrawCellFiresOncePerCellWithTheRealColumn)
{
    Grid->HideColumn(1);
    for (bool Default : {true, false}) {
        Grid->SetDefaultDrawing(Default);
        std::vector<int> Columns;
        Grid->OnDrawCell = [&](TObject*, int ACol, int ARow, TRect, TGridDrawState) {
            if (ARow == 1)
                Columns.push_back(ACol);
        };
        Paint();
        EXPECT_EQ(Columns, (std::vector<int>{0, 2, 3})) << "DefaultDrawing " << Default;
    }
}

// The width is that of the widest line, "cdef", and the height is the line count times the height
// of "gh".
TEST_F(GridPaintTest, CellTextExtentMeasuresTheWidestLineAndEveryLine)
{
    Grid->SetCells(1, 1, "ab\r\ncdef");
    Grid->SetMultilinecells(true);
    const TPoint Two = Grid->CellTextExtent(1, 1);
    const int LineHeight = Grid->Canvas()->TextHeight("gh");
    EXPECT_EQ(Two.X, Grid->Canvas()->TextWidth("cdef"));
    EXPECT_EQ(Two.Y, 2 * LineHeight);
    Grid->SetCells(1, 2, "http://example.org");
    Grid->SetURLShow(true);
    EXPECT_EQ(Grid->CellTextExtent(1, 2).X, Grid->Canvas()->TextWidth("example.org"));
}

TEST_F(GridPaintTest, BordersComeFromOnGetCellBorderAndThePenIsRestored)
{
    // Only cell (2, 2) gets a red pen with left and bottom borders.
    Grid->OnGetCellBorder = [](TObject*, int ARow, int ACol, TPen* APen, TCellBorders& B) {
        if (ARow == 2 && ACol == 2) {
            APen->SetColor(clRed);
            B = TCellBorders{cbLeft, cbBottom};
        }
    };
    const TRect R = Grid->CellRect(2, 2);
    std::vector<std::vector<TPoint>> Red;
    for (const auto& Call : Paint())
        if (Call.Name == "Polyline" && Call.State.Pen.Color == ColorToRGB(clRed))
            Red.push_back(Call.Points);
    // The left border runs from the top left to the bottom left corner. The bottom border runs the
    // full width one pixel above R.Bottom.
    EXPECT_EQ(Red, (std::vector<std::vector<TPoint>>{
                       {R.TopLeft(), TPoint{R.Left, R.Bottom}},
                       {TPoint{R.Left, R.Bottom - 1}, TPoint{R.Right, R.Bottom - 1}}}));
    // After the paint the grid's own pen is black again, so the handler's red does not carry over.
    EXPECT_EQ(Grid->Canvas()->Pen()->Color(), clBlack);
}

TEST_F(GridPaintTest, TiledBackgroundContinuesFromColumnToColumn)
{
    TBitmap Picture;
    Picture.SetSize(50, 50);
    TBackGround Back(Grid);
    Back.SetBitmap(&Picture);
    Grid->SetBackGround(&Back);
    const TRect R = Grid->CellRect(2, 1);
    // Column 1 is 64 wide: the tile of column 2 starts 64 mod 50 = 14 into the bitmap.
    std::vector<TRect> Sources;
    for (const auto& Call : Paint())
        if (Call.Name == "StretchBlt" && PtInRect(R, Call.Points[0]))
            Sources.push_back(
                TRect{Call.Points[2].X, Call.Points[2].Y, Call.Points[3].X, Call.Points[3].Y});
    ASSERT_FALSE(Sources.empty());
    EXPECT_EQ(Sources[0], (TRect{14, 0, 50, R.Height()}));
    // Column 2's first blit uses the remaining 50 - 14 = 36 bitmap columns. The next blit starts
    // again at 0 and takes 28 more, and 36 + 28 = 64, the column's width.
    EXPECT_EQ(Sources[1], (TRect{0, 0, 28, R.Height()}));
}
