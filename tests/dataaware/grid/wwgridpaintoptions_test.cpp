// The grid's paint options: defaults, which setters ask for new background images, the
// background in each drawing style, and the tinted copies that exist only while their options
// ask for them.
#include "dataaware/grid/wwgridpaintoptions.h"

#include "platform/rtl/properties.h"
#include "tests/dataaware/grid/wwbitmaptest.h"

#include <gtest/gtest.h>

#include <memory>

namespace WwGridPaintOptionsTest {

using namespace WwBitmapTest;

// A 100 x 40 picture: navy with a red first column.
std::unique_ptr<TPicture> Stripe(int Width = 100, int Height = 40)
{
    auto P = std::make_unique<TPicture>();
    TBitmap* B = P->Bitmap();
    B->SetSize(Width, Height);
    B->Canvas()->Brush()->SetColor(clNavy);
    B->Canvas()->FillRect(Rect(0, 0, Width, Height));
    B->Canvas()->Brush()->SetColor(clRed);
    // The one-pixel red column at x 0 is the mark the tiling, placing and stretching checks look
    // for.
    B->Canvas()->FillRect(Rect(0, 0, 1, Height));
    return P;
}

// Grid and PaintBitmap are declared before Options, so they are built before it and destroyed
// after it.
struct WwGridPaintOptions : ::testing::Test {
    TDrawGrid Grid{nullptr};
    TBitmap PaintBitmap;
    TwwGridPaintOptions Options{&Grid, &PaintBitmap};

    // These bounds become PaintBitmap's size once the background is prepared, 250 x 90.
    void SetUp() override { Grid.SetBounds(0, 0, 250, 90); }
    TColor At(int X, int Y) { return PaintBitmap.Canvas()->Pixels(X, Y); }
};

TEST_F(WwGridPaintOptions, StartsWithItsDefaults)
{
    EXPECT_EQ(Options.BackgroundDrawStyle(), bdsTile);
    EXPECT_EQ(Options.AlternatingRowRegions(),
              (TwwAlternatingRowRegions{arrFixedColumns, arrDataColumns, arrActiveDataColumn}));
    EXPECT_TRUE(Options.FastRecordScrolling());
    EXPECT_EQ(Options.AlternatingRowColor(), clNone);
    EXPECT_EQ(Options.ActiveRecordColor(), clNone);
    EXPECT_TRUE(Options.BackgroundOptions().Empty());
    EXPECT_FALSE(Options.NeedsRebuild());
    // The published properties are read back by name, as the enum name and as the set's text.
    EXPECT_EQ(GetEnumProp(&Options, "BackgroundDrawStyle"), "bdsTile");
    EXPECT_EQ(GetSetProp(&Options, "AlternatingRowRegions"),
              "[arrFixedColumns,arrDataColumns,arrActiveDataColumn]");
}

TEST_F(WwGridPaintOptions, SettersAskForNewImagesOnlyWhereTheyChangeThem)
{
    // clNone is already the value, so nothing is asked for.
    Options.SetAlternatingRowColor(clNone);
    EXPECT_FALSE(Options.NeedsRebuild()) << "same value";
    Options.SetAlternatingRowColor(clYellow);
    EXPECT_TRUE(Options.NeedsRebuild());
    // The flag is cleared between steps, so each check sees only the setter just before it.
    Options.SetNeedsRebuild(false);
    Options.SetAlternatingRowRegions(TwwAlternatingRowRegions{arrDataColumns});
    EXPECT_FALSE(Options.NeedsRebuild()) << "the regions only repaint";
    Options.SetActiveRecordColor(clAqua);
    EXPECT_TRUE(Options.NeedsRebuild());
    Options.SetNeedsRebuild(false);
    Options.SetBackgroundDrawStyle(bdsCenter);
    EXPECT_TRUE(Options.NeedsRebuild());
    Options.SetNeedsRebuild(false);
    Options.SetBackgroundOptions(TwwBackgroundOptions{coFillDataCells});
    EXPECT_TRUE(Options.NeedsRebuild());
    Options.SetNeedsRebuild(false);
    Options.SetBackgroundBitmap(Stripe().get());
    EXPECT_TRUE(Options.NeedsRebuild());
    EXPECT_EQ(Options.BackgroundBitmap()->Width(), 100);

    // With no grid and no paint bitmap, nothing is flagged, and PrepareBackground must simply
    // return.
    TwwGridPaintOptions Loose(nullptr, nullptr);
    Loose.SetBackgroundOptions(TwwBackgroundOptions{coFillDataCells});
    EXPECT_FALSE(Loose.NeedsRebuild()) << "no grid to paint";
    Loose.PrepareBackground(true);
}

TEST_F(WwGridPaintOptions, WithoutAPictureOnlyAWhitePaintBitmap)
{
    // Blend options and an active colour with no picture still give only a white bitmap of the
    // grid's size and no copies.
    Options.SetBackgroundOptions(
        TwwBackgroundOptions{coFillDataCells, coBlendFixedRow, coBlendActiveRecord});
    Options.SetActiveRecordColor(clWhite);
    Options.PrepareBackground(false);
    EXPECT_FALSE(Options.NeedsRebuild());
    EXPECT_EQ(PaintBitmap.Width(), 250);
    EXPECT_EQ(PaintBitmap.Height(), 90);
    EXPECT_EQ(At(249, 89), clWhite);
    EXPECT_FALSE(Options.FillDataCellsFromBackground());
    EXPECT_EQ(Options.BackgroundCopy(), nullptr);
    EXPECT_EQ(Options.ActiveRecordBitmap(), nullptr);
    EXPECT_EQ(Options.TitleRowBitmap(), nullptr);
}

TEST_F(WwGridPaintOptions, TilesAPictureFromTheTopLeft)
{
    Options.SetBackgroundBitmap(Stripe().get());
    Options.PrepareBackground(false);
    // Tiles are 100 wide from x 0, so red falls at 0, 100 and 200; y 85 lies in the third tile
    // row, from 80 to 120.
    for (int X : {0, 100, 200})
        EXPECT_EQ(At(X, 85), clRed) << X;
    EXPECT_EQ(At(1, 0), clNavy);
    // (249, 89) is pixel (49, 9) of its tile, which is navy.
    EXPECT_EQ(At(249, 89), clNavy);
    EXPECT_NE(Options.BackgroundCopy(), nullptr);
    EXPECT_FALSE(Options.FillDataCellsFromBackground());
    // Filling data cells from the background needs both a picture and coFillDataCells.
    Options.SetBackgroundOptions(TwwBackgroundOptions{coFillDataCells});
    Options.PrepareBackground(false);
    EXPECT_TRUE(Options.FillDataCellsFromBackground());
}

TEST_F(WwGridPaintOptions, OtherStylesStretchPlaceAndCentre)
{
    Options.SetBackgroundBitmap(Stripe().get());
    Options.SetBackgroundDrawStyle(bdsTopLeft);
    Options.PrepareBackground(false);
    // bdsTopLeft draws the picture once at the origin; beyond x 99 or y 39 the bitmap stays white.
    EXPECT_EQ(At(0, 0), clRed);
    EXPECT_EQ(At(99, 39), clNavy);
    EXPECT_EQ(At(100, 0), clWhite);
    EXPECT_EQ(At(0, 40), clWhite);
    Options.SetBackgroundDrawStyle(bdsCenter);
    Options.PrepareBackground(false);
    EXPECT_EQ(At(75, 25), clRed) << "at ((250 - 100) / 2, (90 - 40) / 2)";
    EXPECT_EQ(At(74, 25), clWhite);
    EXPECT_EQ(At(75, 24), clWhite);
    // Stretching 100 to 250 scales by 2.5, so source column 0 covers x 0 to 2.5.
    Options.SetBackgroundDrawStyle(bdsStretch);
    Options.PrepareBackground(false);
    EXPECT_EQ(At(0, 89), clRed);
    EXPECT_EQ(At(1, 0), clRed) << "the red column is two and a half pixels wide now";
    EXPECT_EQ(At(249, 89), clNavy);
}

TEST_F(WwGridPaintOptions, TintedCopiesExistWhileTheirOptionsAskForThem)
{
    Options.SetBackgroundBitmap(Stripe().get());
    Options.SetBackgroundOptions(TwwBackgroundOptions{coBlendFixedRow, coBlendFixedColumn,
                                                      coBlendActiveRecord, coBlendAlternatingRow});
    Options.SetActiveRecordColor(clWhite);
    Options.SetAlternatingRowColor(clBlack);
    Options.SetTitleRowTintColor(RGB(254, 254, 254));
    Options.SetFixedColumnTintColor(RGB(0, 0, 0));
    Options.PrepareBackground(false);
    ASSERT_NE(Options.ActiveRecordBitmap(), nullptr);
    ASSERT_NE(Options.AlternatingRowBitmap(), nullptr);
    ASSERT_NE(Options.TitleRowBitmap(), nullptr);
    ASSERT_NE(Options.FixedColumnBitmap(), nullptr);
    // White lowers each channel by 1, black by 128: navy (0, 0, 128) and red (255, 0, 0).
    EXPECT_EQ(ColorAt(Options.ActiveRecordBitmap()->ScanLine(5) + 3 * 5), RGB(0, 0, 127));
    // Pixel 0 is the red column: 255 less 128 gives 127.
    EXPECT_EQ(ColorAt(Options.AlternatingRowBitmap()->ScanLine(5)), RGB(127, 0, 0));
    EXPECT_EQ(Options.TitleRowBitmap()->Width(), 250);
    // The title copy spans the grid's width and the height of row 0.
    EXPECT_EQ(Options.TitleRowBitmap()->Height(), Grid.RowHeights(0));
    EXPECT_EQ(ColorAt(Options.TitleRowBitmap()->ScanLine(0) + 3), RGB(0, 0, 127));
    // Navy's blue 128 less 128 gives 0.
    EXPECT_EQ(ColorAt(Options.FixedColumnBitmap()->ScanLine(0) + 3), RGB(0, 0, 0));

    Grid.SetFixedColor(clNone);
    Options.PrepareBackground(true);
    EXPECT_EQ(ColorAt(Options.FixedColumnBitmap()->ScanLine(0) + 3), clNavy)
        << "no fixed colour, no tint";

    // Once its option is dropped, each copy is gone after the next PrepareBackground.
    Options.SetBackgroundOptions(TwwBackgroundOptions{coBlendActiveRecord});
    Options.PrepareBackground(false);
    EXPECT_EQ(Options.TitleRowBitmap(), nullptr);
    EXPECT_EQ(Options.FixedColumnBitmap(), nullptr);
    EXPECT_EQ(Options.AlternatingRowBitmap(), nullptr);
    EXPECT_NE(Options.ActiveRecordBitmap(), nullptr);
    Options.SetAlternatingRowRegions(TwwAlternatingRowRegions{});
    Options.SetBackgroundOptions(TwwBackgroundOptions{coBlendAlternatingRow});
    Options.PrepareBackground(false);
    EXPECT_EQ(Options.AlternatingRowBitmap(), nullptr) << "no region to colour";

    // An empty picture counts as no picture: the background copy and the tinted copies are
    // dropped.
    auto None = std::make_unique<TPicture>();
    Options.SetBackgroundBitmap(None.get());
    Options.PrepareBackground(false);
    EXPECT_EQ(Options.ActiveRecordBitmap(), nullptr);
    EXPECT_EQ(Options.BackgroundCopy(), nullptr);
}

TEST_F(WwGridPaintOptions, AssignCopiesEveryProperty)
{
    Options.SetBackgroundBitmap(Stripe(30, 10).get());
    Options.SetBackgroundDrawStyle(bdsStretch);
    Options.SetAlternatingRowColor(clYellow);
    Options.SetActiveRecordColor(clLime);
    Options.SetFastRecordScrolling(false);
    Options.SetBackgroundOptions(TwwBackgroundOptions{coBlendFixedRow});
    TwwGridPaintOptions Copy(nullptr, nullptr);
    // Copy has no grid, yet Assign still takes every setting from Options.
    Copy.Assign(&Options);
    EXPECT_EQ(Copy.BackgroundBitmap()->Width(), 30);
    EXPECT_EQ(Copy.BackgroundDrawStyle(), bdsStretch);
    EXPECT_EQ(Copy.AlternatingRowColor(), clYellow);
    EXPECT_EQ(Copy.ActiveRecordColor(), clLime);
    EXPECT_FALSE(Copy.FastRecordScrolling());
    EXPECT_EQ(Copy.BackgroundOptions(), TwwBackgroundOptions{coBlendFixedRow});
}

} // namespace WwGridPaintOptionsTest
