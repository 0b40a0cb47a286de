/*
 * Unit tests of the pen, font and brush objects. They check that change notifications fire only
 * when a setter really alters a value, and that a font's Height follows its point Size at its
 * pixels per inch. They also check that Assign copies a font across resolutions but refuses other
 * kinds of object, and that a colour turns a clear brush solid. Pen modes are checked to map both
 * ways to their raster-op codes. A small component publishing a pen and a brush checks that the
 * stream writes only values that differ from the defaults, and that those values read back.
 */
#include "platform/gfx/graphicsobjects.h"

#include "platform/rtl/component.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/streamdump.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

TEST(GraphicsObjects, ChangesNotifyOnlyWhenAValueChanges)
{
    TPen Pen;
    int Count = 0;
    Pen.OnChange = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &Pen);
        ++Count;
    };
    // clBlack and width 1 are the defaults, so neither of these setters notifies. Each of the
    // three changes below notifies once.
    Pen.SetColor(clBlack); // unchanged
    Pen.SetWidth(1);
    EXPECT_EQ(Count, 0);
    Pen.SetColor(clRed);
    Pen.SetMode(pmXor);
    Pen.SetStyle(psDot);
    EXPECT_EQ(Count, 3);
}

TEST(GraphicsObjects, FontHeightFollowsSizeAtItsResolution)
{
    TFont Font;
    EXPECT_EQ(Font.Name(), "MS Sans Serif");
    EXPECT_EQ(Font.Height(), -11);
    EXPECT_EQ(Font.Size(), 8);
    Font.SetSize(10);
    EXPECT_EQ(Font.Height(), -13);
    Font.SetPixelsPerInch(600); // a printer keeps the size in points
    EXPECT_EQ(Font.Size(), 10);
    // At 600 pixels per inch, 10 points gives -(10 * 600 / 72) = -83.3, stored as -83.
    EXPECT_EQ(Font.Height(), -83);
    Font.SetStyle(TFontStyles{fsBold, fsUnderline});
    EXPECT_TRUE(Font.Style().Contains(fsBold));
    EXPECT_FALSE(Font.Style().Contains(fsItalic));
}

TEST(GraphicsObjects, AssignCopiesAndConvertsTheSizeToTheTargetResolution)
{
    TFont Screen;
    Screen.SetName("Arial");
    Screen.SetSize(12);
    Screen.SetColor(clNavy);
    Screen.SetEscapement(900);
    TFont Printer;
    Printer.SetPixelsPerInch(300);
    int Count = 0;
    Printer.OnChange = [&](TObject*) { ++Count; };
    Printer.Assign(&Screen);
    // Assign signals one change for the whole copy, not one per property.
    EXPECT_EQ(Count, 1);
    EXPECT_EQ(Printer.Name(), "Arial");
    // Size carries over in points, and Height is recomputed for 300 pixels per inch: -(12 * 300 /
    // 72) = -50.
    EXPECT_EQ(Printer.Size(), 12);
    EXPECT_EQ(Printer.Height(), -50);
    EXPECT_EQ(Printer.Color(), clNavy);
    EXPECT_EQ(Printer.Escapement(), 900);
    TPen Pen;
    EXPECT_THROW(Printer.Assign(&Pen), EConvertError);
}

TEST(GraphicsObjects, ABrushColourTurnsAClearBrushSolid)
{
    TBrush Brush;
    Brush.SetStyle(bsClear);
    Brush.SetColor(clYellow);
    EXPECT_EQ(Brush.Style(), bsSolid);
    Brush.SetStyle(bsCross);
    Brush.SetColor(clRed);
    EXPECT_EQ(Brush.Style(), bsCross);
}

TEST(GraphicsObjects, PenModesMapToTheirMixCodes)
{
    struct TCase {
        TPenMode Mode;
        int Rop2;
    };
    const std::vector<TCase> Cases = {
        {pmBlack, R2_BLACK},    {pmWhite, R2_WHITE},       {pmNop, R2_NOP},
        {pmNot, R2_NOT},        {pmCopy, R2_COPYPEN},      {pmNotCopy, R2_NOTCOPYPEN},
        {pmXor, R2_XORPEN},     {pmNotXor, R2_NOTXORPEN},  {pmMask, R2_MASKPEN},
        {pmMerge, R2_MERGEPEN}, {pmNotMask, R2_NOTMASKPEN}};
    for (const TCase& C : Cases) {
        // Each pair is checked in both directions, so the two functions must stay inverse for
        // these eleven modes.
        EXPECT_EQ(PenModeToRop2(C.Mode), C.Rop2);
        EXPECT_EQ(Rop2ToPenMode(C.Rop2), C.Mode);
    }
}

// A component holding a pen and a brush, as the chart and panel classes publish theirs.
class TPenBrushHolder : public TComponent {
public:
    using TComponent::TComponent;
    // The getters are const yet hand out writable pointers, which is why the members are mutable.
    TPen* Pen() const { return &FPen; }
    TBrush* Brush() const { return &FBrush; }

private:
    mutable TPen FPen;
    mutable TBrush FBrush;
};

TEST(GraphicsObjects, PenAndBrushStreamOnlyWhatDiffersFromTheirDefaults)
{
    TPublished<TPenBrushHolder>()
        .Property("Pen", &TPenBrushHolder::Pen)
        .Property("Brush", &TPenBrushHolder::Brush);
    TPenBrushHolder Holder(nullptr);
    // An untouched pen and brush produce nothing between object and end.
    EXPECT_EQ(DumpComponentStream(TestSupport::ComponentStream(&Holder)), "object TPenBrushHolder\n"
                                                                          "end\n");
    Holder.Pen()->SetColor(clRed);
    Holder.Pen()->SetWidth(3);
    Holder.Pen()->SetStyle(psDot);
    Holder.Pen()->SetMode(pmXor);
    Holder.Brush()->SetColor(0x123456);
    Holder.Brush()->SetStyle(bsCross);
    // The dump lists Color, Mode, Style and Width regardless of the order they were set in.
    // 0x123456 has no colour name, so it is written in decimal as 1193046.
    EXPECT_EQ(DumpComponentStream(TestSupport::ComponentStream(&Holder)),
              "object TPenBrushHolder\n"
              "  Pen.Color = clRed\n"
              "  Pen.Mode = pmXor\n"
              "  Pen.Style = psDot\n"
              "  Pen.Width = 3\n"
              "  Brush.Color = 1193046\n"
              "  Brush.Style = bsCross\n"
              "end\n");
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Holder));
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(TMetaClass::Of<TPenBrushHolder>()));
}
