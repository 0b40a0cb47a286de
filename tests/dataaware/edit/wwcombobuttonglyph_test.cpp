// The drop-down button's glyph: the glyph count from the bitmap's shape, the state pictures
// built on demand into lists shared by size, the embossed disabled picture, and the layout of
// glyph and caption.
#include "dataaware/edit/wwcombobuttonglyph.h"

#include "dataaware/edit/wwglyphlist.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/recordingdevice.h"

#include <gtest/gtest.h>

#include <memory>

namespace WwComboButtonGlyphTest {

// Columns of Width x Height, each ground-coloured with a black dot in its middle.
std::unique_ptr<TBitmap> Strip(int Width, int Height, TColor Ground = clOlive)
{
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetSize(Width, Height);
    Bitmap->Canvas()->Brush()->SetColor(Ground);
    Bitmap->Canvas()->FillRect(Rect(0, 0, Width, Height));
    // A dot is placed every Height pixels starting at Height / 2, so there is one dot per column,
    // at its centre: for 32 × 16, at x 8 and x 24.
    for (int X = Height / 2; X < Width; X += Height)
        Bitmap->Canvas()->SetPixels(X, Height / 2, clBlack);
    return Bitmap;
}

TEST(WwComboButtonGlyph, TheBitmapsShapeGivesTheGlyphCount)
{
    struct TCase {
        int Width, Height, Before, After;
    };
    // A width that is a whole multiple of the height sets the count: 64/16 = 4, 32/16 = 2, 16/16 =
    // 1. At 80/16 = 5, above the largest count of 4, the count falls to 1 instead. At 50/16, not a
    // whole multiple, the count is left unchanged.
    const TCase Cases[] = {
        {64, 16, 1, 4},
        {32, 16, 1, 2},
        {16, 16, 3, 1},
        {80, 16, 2, 1},
        // Not a whole multiple: the count stays.
        {50, 16, 3, 3},
    };
    for (const TCase& Case : Cases) {
        TwwComboButtonGlyph Glyph;
        Glyph.SetNumGlyphs(Case.Before);
        auto Bitmap = Strip(Case.Width, Case.Height);
        Glyph.SetGlyph(Bitmap.get());
        EXPECT_EQ(Glyph.NumGlyphs(), Case.After) << Case.Width;
    }
    TwwComboButtonGlyph Glyph;
    // SetNumGlyphs clamps to the range 1 to 4: 9 becomes 4 and 0 becomes 1.
    Glyph.SetNumGlyphs(9);
    EXPECT_EQ(Glyph.NumGlyphs(), 4);
    Glyph.SetNumGlyphs(0);
    EXPECT_EQ(Glyph.NumGlyphs(), 1);
}

TEST(WwComboButtonGlyph, ChangesAreReportedAndReleaseThePictures)
{
    TwwComboButtonGlyph Glyph;
    EXPECT_EQ(Glyph.TransparentColor(), clOlive);
    int Changes = 0;
    Glyph.OnChange = [&](TObject*) { ++Changes; };
    auto Bitmap = Strip(32, 16, clFuchsia);
    Glyph.SetGlyph(Bitmap.get());
    EXPECT_GT(Changes, 0);
    // After the new bitmap is set, the transparent colour is that bitmap's fuchsia ground.
    EXPECT_EQ(Glyph.TransparentColor() & 0xFFFFFF, clFuchsia);
    EXPECT_GE(Glyph.CreateButtonGlyph(bsUp), 0);
    Changes = 0;
    // Exactly one change is reported, and the built pictures and their list are released:
    // ImageIndex becomes -1 and GlyphList becomes null.
    Glyph.SetNumGlyphs(1);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Glyph.ImageIndex(bsUp), -1);
    EXPECT_EQ(Glyph.GlyphList(), nullptr);
    // Drawing on the bitmap is a change too.
    EXPECT_GE(Glyph.CreateButtonGlyph(bsUp), 0);
    // Drawing on the glyph's bitmap also releases the picture that was just built.
    Glyph.Glyph()->Canvas()->SetPixels(0, 0, clRed);
    Glyph.Glyph()->Canvas()->Pixels(0, 0);
    (void)Glyph.Glyph()->Image();
    EXPECT_EQ(Glyph.ImageIndex(bsUp), -1);
}

TEST(WwComboButtonGlyph, StatePicturesAreBuiltOnceAndDownSharesUpBelowThreeGlyphs)
{
    TwwComboButtonGlyph Glyph;
    // With no bitmap there is nothing to build, so the result is -1.
    EXPECT_EQ(Glyph.CreateButtonGlyph(bsUp), -1); // no bitmap
    auto Two = Strip(32, 16);
    Glyph.SetGlyph(Two.get());
    const int Up = Glyph.CreateButtonGlyph(bsUp);
    EXPECT_EQ(Glyph.CreateButtonGlyph(bsUp), Up);
    // With two glyphs, bsDown reuses the bsUp picture, and bsExclusive gets its own, so the list
    // holds 2 pictures.
    EXPECT_EQ(Glyph.CreateButtonGlyph(bsDown), Up);
    EXPECT_NE(Glyph.CreateButtonGlyph(bsExclusive), Up);
    EXPECT_EQ(Glyph.GlyphList()->Count(), 2);

    auto Three = Strip(48, 16);
    Glyph.SetGlyph(Three.get());
    // With three glyphs, the down state has its own picture, separate from up.
    EXPECT_NE(Glyph.CreateButtonGlyph(bsDown), Glyph.CreateButtonGlyph(bsUp));
}

TEST(WwComboButtonGlyph, GlyphsOfOneSizeShareAListFreedWithTheLastUser)
{
    auto A = std::make_unique<TwwComboButtonGlyph>();
    auto B = std::make_unique<TwwComboButtonGlyph>();
    auto C = std::make_unique<TwwComboButtonGlyph>();
    auto Small = Strip(16, 16);
    auto Large = Strip(20, 20);
    A->SetGlyph(Small.get());
    B->SetGlyph(Small.get());
    C->SetGlyph(Large.get());
    A->CreateButtonGlyph(bsUp);
    B->CreateButtonGlyph(bsUp);
    C->CreateButtonGlyph(bsUp);
    // A and B share the list for 16 × 16 pictures, while C's 20 × 20 pictures go into a separate
    // list.
    EXPECT_EQ(A->GlyphList(), B->GlyphList());
    EXPECT_NE(A->GlyphList(), C->GlyphList());
    TGlyphCache* Cache = GlyphCache();
    ASSERT_NE(Cache, nullptr);
    // The shared list holds 2 pictures, one built by A and one by B.
    EXPECT_EQ(A->GlyphList()->Count(), 2);

    C.reset();
    EXPECT_EQ(GlyphCache(), Cache); // A's list is still there
    A.reset();
    // Destroying A removes its picture from the shared list, leaving B's only; once B is gone as
    // well, the whole cache disappears.
    EXPECT_EQ(B->GlyphList()->Count(), 1);
    B.reset();
    EXPECT_EQ(GlyphCache(), nullptr);
}

TEST(WwComboButtonGlyph, AOneImageGlyphIsEmbossedWhenDisabled)
{
    TwwComboButtonGlyph Glyph;
    TBitmap Bitmap;
    Bitmap.SetSize(8, 8);
    Bitmap.Canvas()->Brush()->SetColor(clWhite);
    Bitmap.Canvas()->FillRect(Rect(0, 0, 8, 8));
    Bitmap.Canvas()->SetPixels(3, 3, clBlack);
    Glyph.SetGlyph(&Bitmap);
    const int Index = Glyph.CreateButtonGlyph(bsDisabled);
    TBitmap Out;
    ASSERT_TRUE(Glyph.GlyphList()->GetBitmap(Index, &Out));
    // The disabled picture puts the shadow colour where the black dot was and the highlight colour
    // one pixel down and to the right of it.
    EXPECT_EQ(Out.Canvas()->Pixels(3, 3) & 0xFFFFFF, ColorToRGB(clBtnShadow) & 0xFFFFFF);
    EXPECT_EQ(Out.Canvas()->Pixels(4, 4) & 0xFFFFFF, ColorToRGB(clBtnHighlight) & 0xFFFFFF);
    // The face around it is the transparent colour: the list draws the ground there.
    EXPECT_EQ(Out.Canvas()->Pixels(1, 1) & 0xFFFFFF, clWhite);
}

TEST(WwComboButtonGlyph, ADisabledColumnIsRecoloured)
{
    TwwComboButtonGlyph Glyph;
    TBitmap Bitmap;
    Bitmap.SetSize(16, 8);
    Bitmap.SetTransparentMode(tmFixed);
    Bitmap.SetTransparentColor(clOlive);
    TCanvas* C = Bitmap.Canvas();
    C->Brush()->SetColor(clOlive);
    C->FillRect(Rect(0, 0, 16, 8));
    // The second 8-wide column, from x 8 to 15, is the disabled image; its pixel at x 9 comes out
    // at x 1.
    C->SetPixels(9, 1, clWhite);
    C->SetPixels(10, 1, TColor(0x808080));
    C->SetPixels(11, 1, clRed);
    Glyph.SetGlyph(&Bitmap);
    ASSERT_EQ(Glyph.NumGlyphs(), 2);
    const int Index = Glyph.CreateButtonGlyph(bsDisabled);
    TBitmap Out;
    ASSERT_TRUE(Glyph.GlyphList()->GetBitmap(Index, &Out));
    // White becomes the highlight colour, the 0x808080 grey becomes the shadow colour, red stays
    // red, and the olive ground comes out white.
    EXPECT_EQ(Out.Canvas()->Pixels(1, 1) & 0xFFFFFF, ColorToRGB(clBtnHighlight) & 0xFFFFFF);
    EXPECT_EQ(Out.Canvas()->Pixels(2, 1) & 0xFFFFFF, ColorToRGB(clBtnShadow) & 0xFFFFFF);
    EXPECT_EQ(Out.Canvas()->Pixels(3, 1) & 0xFFFFFF, clRed);
    EXPECT_EQ(Out.Canvas()->Pixels(5, 5) & 0xFFFFFF, clWhite);
}

TEST(WwComboButtonGlyph, LayoutPlacesGlyphAndCaption)
{
    // This switches font measurement to fixed metrics so the text positions below are exact
    // numbers.
    SetDeterministicFontMetrics(true);
    TRecordingDevice Device(200, 100);
    TCanvas Canvas(&Device);
    TwwComboButtonGlyph Glyph;
    auto Bitmap = Strip(10, 10);
    Glyph.SetGlyph(Bitmap.get());
    const TRect Client = Rect(0, 0, 60, 20);
    struct TCase {
        TButtonLayout Layout;
        int Margin, Spacing;
        bool RightToLeft;
        int GlyphX, GlyphY;
    };
    // Without a caption the spacing is 0: margin -1 centres the glyph.
    const TCase Cases[] = {
        {blGlyphLeft, -1, 4, false, 25, 5},  {blGlyphLeft, 3, 4, false, 3, 5},
        {blGlyphRight, 3, 4, false, 47, 5},  {blGlyphLeft, 3, 4, true, 47, 5},
        {blGlyphTop, 2, 4, false, 25, 2},    {blGlyphBottom, 2, 4, false, 25, 8},
        {blGlyphLeft, -1, -1, false, 25, 5},
    };
    for (const TCase& Case : Cases) {
        const TButtonGlyphLayout L =
            Glyph.CalcButtonLayout(&Canvas, Client, TPoint{0, 0}, "", Case.Layout, Case.Margin,
                                   Case.Spacing, Case.RightToLeft);
        EXPECT_EQ(L.GlyphPos, (TPoint{Case.GlyphX, Case.GlyphY})) << Case.Layout << Case.Margin;
    }
    // With a caption: glyph at the margin, the caption after the spacing; pressed moves both.
    const TButtonGlyphLayout L =
        Glyph.CalcButtonLayout(&Canvas, Client, TPoint{1, 1}, "Go", blGlyphLeft, 2, 4, false);
    EXPECT_EQ(L.GlyphPos, (TPoint{3, 6}));
    EXPECT_EQ(L.TextBounds.Left, 2 + 10 + 4 + 1);
}

} // namespace WwComboButtonGlyphTest
