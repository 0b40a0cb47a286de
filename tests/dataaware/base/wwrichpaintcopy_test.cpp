// A bound rich edit painted as an image into the cells of a plain grid, one record a row, as the
// data-aware grid paints its in-place control: each row shows its record's rich text, and the
// control's own window keeps its text.
#include "tests/dataaware/base/wwrichbindingtest.h"

#include "dataaware/base/wwrichpaintcopy.h"
#include "platform/stdctrls/grids.h"
#include "tests/support/goldensheet.h"

namespace WwRichTest {

class RichPaintCopyTest : public RichBindingTest {};

TEST_F(RichPaintCopyTest, EachRowOfAGridShowsItsRecordsRichText)
{
    auto* Grid = new TDrawGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 230, 140);
    Grid->SetColCount(1);
    Grid->SetRowCount(3);
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(0);
    Grid->SetDefaultColWidth(200);
    Grid->SetDefaultRowHeight(40);
    TwwDBRichEdit* Rich = MakeBound();
    Rich->SetVisible(false);
    Rich->SetParent(Grid);
    Rich->SetBounds(0, 0, 200, 40);
    const std::string Shown = Rich->Text();
    int Painted = 0;
    Grid->OnDrawCell = [&](TObject*, int, int ARow, TRect Rect, TGridDrawState) {
        Notes->First();
        Notes->MoveBy(ARow);
        Rich->PaintTo(Grid->Canvas()->Handle(), Rect.Left, Rect.Top);
        ++Painted;
    };
    Grid->Invalidate();
    Form->Update();
    Pump();
    ASSERT_GE(Painted, 3);
    ASSERT_NE(Rich->PaintCopy(), nullptr);
    TwwDBRichEdit* Double = Rich->PaintCopy()->Double();
    ASSERT_NE(Double, nullptr);
    EXPECT_FALSE(Double->Visible());
    EXPECT_EQ(Double->Owner(), Rich);
    EXPECT_EQ(Double->Text(), "") << "the last row painted is the empty record";

    TGoldenSheet Sheet;
    Sheet.AddCell(Form->Handle(), Grid->BoundsRect());
    Sheet.ExpectMatches("dataaware/wwdbrichedit_gridcopy.png");
}

TEST_F(RichPaintCopyTest, AnUnboundControlPaintsItsOwnText)
{
    TwwDBRichEdit* Rich = MakeRich();
    LoadRtf(Rich, BoldRtf("Own", "text"));
    TRasterDevice Picture(300, 200, clWhite);
    TCanvas Canvas(&Picture);
    Rich->PaintTo(&Canvas, 0, 0);
    ASSERT_NE(Rich->PaintCopy(), nullptr);
    int Dark = 0;
    for (int Y = 0; Y < 40; ++Y)
        for (int X = 0; X < 100; ++X)
            if ((Picture.Pixel(X, Y) & 0xFFFFFF) == 0)
                ++Dark;
    EXPECT_GT(Dark, 20) << "the text is drawn";
}

} // namespace WwRichTest
