// A table inside a table's cell, as abiword and LibreOffice write it (tests/fixtures/richtext/
// nested-*.rtf, made by make-fixtures.sh from nestedtable.html): read as a table in the outer
// cell, drawn there with its own cell lines, hit there, and written back as one.
#include "platform/richtext/richlayout.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

#include "tests/platform/richtext/richtexttest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace RichTest;

namespace {

const std::string NestedFixtures = std::string(TARNWICK_FIXTURES) + "/richtext/";

class RichNestedTableTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        SetDeterministicFontMetrics(false); // the real faces, as a person sees them
        if (!FontFamilyInstalled("Liberation Sans") && !FontFamilyInstalled("DejaVu Sans"))
            GTEST_SKIP() << "no fonts";
        ASSERT_EQ(ReadRtf(TestSupport::ReadAll(NestedFixtures + GetParam()), Doc), rrOk);
    }
    int Paragraph(const std::string& Text) const
    {
        for (int I = 0; I < Doc.ParagraphCount(); ++I)
            if (Doc.Paragraph(I).Text() == Text)
                return I;
        ADD_FAILURE() << "no paragraph " << Text;
        return 0;
    }
    const TRichTablePlace& Place(const std::string& Text) const
    {
        return Doc.Paragraph(Paragraph(Text)).Format.Table;
    }
    TRichDocument Doc;
};

// The columns between X0 and X1 that are inked from Y0 to Y1, one x for each run of them.
std::vector<int> InkedColumns(const TRasterDevice& Device, int X0, int X1, int Y0, int Y1)
{
    std::vector<int> Lines;
    bool Before = false;
    for (int X = X0; X < X1; ++X) {
        bool Whole = true;
        for (int Y = Y0; Y <= Y1 && Whole; ++Y)
            Whole = (Device.Pixel(X, Y) & 0xFFFFFF) != 0xFFFFFF;
        if (Whole && !Before)
            Lines.push_back(X);
        Before = Whole;
    }
    return Lines;
}

bool InkedAcross(const TRasterDevice& Device, int X0, int X1, int Y)
{
    for (int X = X0; X < X1; ++X)
        if ((Device.Pixel(X, Y) & 0xFFFFFF) == 0xFFFFFF)
            return false;
    return true;
}

} // namespace

TEST_P(RichNestedTableTest, IsReadAsATableInsideTheOuterCell)
{
    const TRichTablePlace& Outer1 = Place("Outer 1");
    const TRichTablePlace& Outer2 = Place("Outer 2");
    ASSERT_TRUE(Outer1.InTable());
    EXPECT_FALSE(Outer1.Nested());
    EXPECT_EQ(Outer1.Cell, 0);
    EXPECT_EQ(Outer2.Cell, 1);
    EXPECT_FALSE(Outer2.Nested());
    const char* const Inner[] = {"Inner 1", "Inner 2", "Inner 3", "Inner 4"};
    for (int I = 0; I < 4; ++I) {
        const TRichTablePlace& P = Place(Inner[I]);
        ASSERT_TRUE(P.Nested()) << Inner[I];
        EXPECT_EQ(P.Row, Outer2.Row) << Inner[I];
        EXPECT_EQ(P.Cell, 1) << Inner[I];
        EXPECT_EQ(P.InnerCell, I % 2) << Inner[I];
        EXPECT_EQ(P.InnerRow->Cells.size(), 2u) << Inner[I];
    }
    EXPECT_EQ(Place("Inner 1").InnerRow, Place("Inner 2").InnerRow);
    EXPECT_EQ(Place("Inner 3").InnerRow, Place("Inner 4").InnerRow);
    EXPECT_NE(Place("Inner 2").InnerRow, Place("Inner 3").InnerRow);
    EXPECT_NE(Place("Outer 3").Row, Outer2.Row);
    EXPECT_FALSE(Place("After").InTable());

    const std::string Written = WriteRtf(Doc);
    TRichDocument Back;
    ASSERT_EQ(ReadRtf(Written, Back), rrOk);
    EXPECT_TRUE(Back == Doc) << Written;
    EXPECT_EQ(WriteRtf(Back), Written);
}

TEST_P(RichNestedTableTest, IsDrawnWithItsOwnCellLinesInsideTheOuterCell)
{
    TTestCanvas C(640, 400);
    TRichLayout L(Doc);
    L.SetCanvas(&C.Canvas);
    L.SetWidth(640);
    ASSERT_LT(L.Height(), 400);
    L.Draw(&C.Canvas, TPoint{0, 0}, TRect{0, 0, 640, 400}, TRichPaintOptions{});
    const auto Start = [&](const std::string& Text) { return Doc.ParagraphStart(Paragraph(Text)); };
    const auto Top = [&](const std::string& Text) { return L.PosFromChar(Start(Text)).Y; };
    const auto Bottom = [&](const std::string& Text) {
        const int Line = L.LineFromChar(Start(Text));
        return L.LineTop(Line) + L.Line(Line).Height;
    };
    // The outer lines run down the whole first row; the nested ones only beside the inner
    // cells, all between the outer cell's sides.
    const int RowTop = Top("Outer 1");
    const std::vector<int> Outer = InkedColumns(C.Device, 0, 640, RowTop, Bottom("Inner 4"));
    ASSERT_GE(Outer.size(), 3u);
    const int OuterLeft = Outer[Outer.size() - 2];
    const int OuterRight = Outer.back();
    const std::vector<int> Nested =
        InkedColumns(C.Device, OuterLeft + 1, OuterRight, Top("Inner 1"), Bottom("Inner 4"));
    ASSERT_FALSE(Nested.empty()) << "no nested cell lines";
    // Side by side in two columns, one row below the other, each text drawn in its cell, with
    // a line between the columns that the outer cell does not have.
    const auto X = [&](const std::string& Text) { return L.PosFromChar(Start(Text)).X; };
    const auto EndX = [&](const std::string& Text) {
        return L.PosFromChar(Start(Text) + static_cast<int>(Text.size())).X;
    };
    EXPECT_EQ(Top("Inner 1"), Top("Inner 2"));
    EXPECT_EQ(Top("Inner 3"), Top("Inner 4"));
    EXPECT_GE(Top("Inner 3"), Bottom("Inner 1"));
    EXPECT_LT(Bottom("Inner 4"), Top("Outer 3"));
    EXPECT_EQ(X("Inner 1"), X("Inner 3"));
    EXPECT_EQ(X("Inner 2"), X("Inner 4"));
    int Middle = -1;
    for (int Line : Nested)
        if (Line >= EndX("Inner 1") && Line <= X("Inner 2"))
            Middle = Line;
    ASSERT_GE(Middle, 0) << "no line between the nested cells";
    for (const std::string Text : {"Inner 1", "Inner 2", "Inner 3", "Inner 4"}) {
        SCOPED_TRACE(Text);
        const bool Right = Text == "Inner 2" || Text == "Inner 4";
        EXPECT_GE(X(Text), Right ? Middle : OuterLeft);
        EXPECT_LE(EndX(Text), Right ? OuterRight : Middle);
        // Its glyphs are drawn there.
        int Ink = 0;
        for (int Y = Top(Text); Y < Bottom(Text); ++Y)
            for (int PX = X(Text); PX < EndX(Text); ++PX)
                Ink += (C.Device.Pixel(PX, Y) & 0xFFFFFF) != 0xFFFFFF;
        EXPECT_GT(Ink, 20);
        // A click on its middle lands in it.
        const int Pos = L.CharFromPos(TPoint{(X(Text) + EndX(Text)) / 2, Top(Text) + 2});
        EXPECT_GT(Pos, Start(Text));
        EXPECT_LT(Pos, Start(Text) + static_cast<int>(Text.size()));
    }
    // A line between the nested rows, across the nested cells.
    bool Between = false;
    for (int Y = Bottom("Inner 1"); Y <= Top("Inner 3") && !Between; ++Y)
        Between = InkedAcross(C.Device, X("Inner 1"), EndX("Inner 2"), Y);
    EXPECT_TRUE(Between);
}

INSTANTIATE_TEST_SUITE_P(Writers, RichNestedTableTest,
                         ::testing::Values("nested-abiword.rtf", "nested-libreoffice.rtf"));
