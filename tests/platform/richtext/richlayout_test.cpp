// The layout of rich text under deterministic metrics: line breaking with and without word
// wrap, alignment, indents, bullets, tabs, line spacing, hit tests both ways and pages.
#include "platform/richtext/richlayout.h"
#include "platform/richtext/rtfreader.h"

#include "tests/platform/richtext/richtexttest.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace RichTest;

namespace {

class RichLayoutTest : public DeterministicTest {
protected:
    // The document laid out at a width counted in characters.
    std::vector<std::string> Lines(const TRichDocument& D, int Chars, bool Wrap = true)
    {
        TTestCanvas C;
        TRichLayout L(D);
        L.SetCanvas(&C.Canvas);
        L.SetWidth(Chars * Advance());
        L.SetWordWrap(Wrap);
        std::vector<std::string> Out;
        for (int I = 0; I < L.LineCount(); ++I) {
            const TRichLine& Line = L.Line(I);
            Out.push_back(D.Text(L.LineStart(I), L.LineStart(I) + Line.Length));
        }
        return Out;
    }
};

} // namespace

TEST_F(RichLayoutTest, WordWrapBreaksAfterBlanks)
{
    struct TCase {
        std::vector<std::string> Paragraphs;
        int Chars;
        bool Wrap;
        std::vector<std::string> Expected;
    };
    const std::vector<TCase> Cases = {
        {{"one two three"}, 8, true, {"one two ", "three"}},
        {{"one two three"}, 6, true, {"one ", "two ", "three"}},
        // Blanks hang past the edge rather than start a line.
        {{"one    two"}, 4, true, {"one    ", "two"}},
        // A word longer than the line is cut between characters.
        {{"abcdefghij"}, 4, true, {"abcd", "efgh", "ij"}},
        {{"abcdefghij"}, 4, false, {"abcdefghij"}},
        {{"ab\vcd ef"}, 40, true, {"ab\v", "cd ef"}},
        {{"ab\vcd ef"}, 40, false, {"ab\v", "cd ef"}},
        {{"ab\v"}, 40, true, {"ab\v", ""}},
        {{"one", "", "two three"}, 5, true, {"one", "", "two ", "three"}},
        {{""}, 5, true, {""}},
        // A character of several bytes is never split.
        {{"\xC3\xA9\xC3\xA9\xC3\xA9"}, 2, true, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
        // A line always takes one character, however narrow.
        {{"ab"}, 0, true, {"ab"}},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(Lines(Doc(C.Paragraphs), C.Chars, C.Wrap), C.Expected)
            << C.Paragraphs[0] << " at " << C.Chars;
}

TEST_F(RichLayoutTest, AlignmentIndentsAndBullets)
{
    const int A = Advance();
    TTestCanvas C;
    auto FirstLineX = [&](const TRichParaFormat& P, const std::string& Text, int Line = 0) {
        const TRichDocument D = Doc({Text}, Plain(), P);
        TRichLayout L(D);
        L.SetCanvas(&C.Canvas);
        L.SetWidth(20 * A);
        return std::vector<int>{L.Line(Line).Left(), L.Line(Line).Right()};
    };
    TRichParaFormat P;
    EXPECT_EQ(FirstLineX(P, "abcd"), (std::vector<int>{0, 4 * A}));
    P.Alignment = raRight;
    EXPECT_EQ(FirstLineX(P, "abcd"), (std::vector<int>{16 * A, 20 * A}));
    // Trailing blanks do not count for the alignment.
    EXPECT_EQ(FirstLineX(P, "abcd  "), (std::vector<int>{16 * A, 22 * A}));
    P.Alignment = raCenter;
    EXPECT_EQ(FirstLineX(P, "abcd"), (std::vector<int>{8 * A, 12 * A}));
    P.Alignment = raJustify;
    // Wrapped lines fill the width (the blank at the wrap taking no room); the last line stays
    // as it is.
    EXPECT_EQ(FirstLineX(P, "ab cd ef gh ij kl mn op"), (std::vector<int>{0, 20 * A}));
    EXPECT_EQ(FirstLineX(P, "ab cd ef gh ij kl mn op", 1), (std::vector<int>{0, 2 * A}));
    P = TRichParaFormat{};
    P.StartIndent = 1440; // an inch: 96 pixels
    P.Offset = -720;      // the other lines half an inch further left
    P.RightIndent = 1440;
    const TRichDocument D = Doc({"aaaa aaaa aaaa aaaa aaaa aaaa"}, Plain(), P);
    TRichLayout L(D);
    L.SetCanvas(&C.Canvas);
    L.SetWidth(96 * 3);
    EXPECT_EQ(L.Line(0).Left(), 96);
    EXPECT_EQ(L.Line(1).Left(), 48);
    for (int I = 0; I < L.LineCount(); ++I)
        EXPECT_LE(L.Line(I).X[static_cast<std::size_t>(L.Line(I).Length - 1)], 96 * 2) << I;
    // A bullet keeps the text clear of itself.
    P = TRichParaFormat{};
    P.Bullet = true;
    const std::vector<int> Bulleted = FirstLineX(P, "abcd");
    EXPECT_GE(Bulleted[0], 2 * A);
}

TEST_F(RichLayoutTest, TabsGoToTheNextStop)
{
    const int A = Advance();
    TTestCanvas C;
    TRichParaFormat P;
    P.Tabs = {1440, 2880};
    const TRichDocument D = Doc({"a\tb\tc\td"}, Plain(), P);
    TRichLayout L(D);
    L.SetCanvas(&C.Canvas);
    L.SetWidth(1000);
    const TRichLine& Line = L.Line(0);
    EXPECT_EQ(Line.X[2], 96);  // b at the first stop
    EXPECT_EQ(Line.X[4], 192); // c at the second
    EXPECT_EQ(Line.X[6], 240); // d at the default stop after it (every half inch)
    EXPECT_EQ(Line.X[1], A);   // the tab starts after a
}

TEST_F(RichLayoutTest, LineSpacingRules)
{
    const int H = LineHeight();
    struct TCase {
        TRichLineSpacingRule Rule;
        int Spacing;
        int Expected;
    };
    const std::vector<TCase> Cases = {
        {rlsSingle, 0, H},      {rlsOneAndHalf, 0, H * 3 / 2}, {rlsDouble, 0, H * 2},
        {rlsAtLeast, 1440, 96}, {rlsAtLeast, 15, H},           {rlsExactly, 720, 48},
        {rlsExactly, 150, 10},  {rlsMultiple, 40, H * 2},
    };
    TTestCanvas C;
    for (const TCase& Case : Cases) {
        TRichParaFormat P;
        P.LineSpacingRule = Case.Rule;
        P.LineSpacing = Case.Spacing;
        P.SpaceBefore = 150; // 10 pixels
        P.SpaceAfter = 300;  // 20 pixels
        const TRichDocument D = Doc({"ab", "cd"}, Plain(), P);
        TRichLayout L(D);
        L.SetCanvas(&C.Canvas);
        L.SetWidth(400);
        EXPECT_EQ(L.Line(0).Height, Case.Expected) << Case.Rule << " " << Case.Spacing;
        EXPECT_EQ(L.LineTop(0), 10);
        EXPECT_EQ(L.LineTop(1), 10 + Case.Expected + 20 + 10);
        EXPECT_EQ(L.Height(), 2 * (30 + Case.Expected));
    }
}

TEST_F(RichLayoutTest, MixedSizesShareOneBaseline)
{
    TRichDocument D = Doc({"ab"});
    D.Append("CD", Plain(480));
    TTestCanvas C;
    TRichLayout L(D);
    L.SetCanvas(&C.Canvas);
    L.SetWidth(400);
    EXPECT_EQ(L.Line(0).Height, LineHeight(Plain(480)));
    EXPECT_EQ(L.Line(0).Baseline, RichFont(Plain(480), 96)->Metrics().tmAscent);
    EXPECT_EQ(L.Line(0).X[4], 2 * Advance() + 2 * Advance(Plain(480)));
}

TEST_F(RichLayoutTest, HitTestsBothWays)
{
    const TRichDocument D =
        Doc({"The quick brown fox jumps over the lazy dog", "",
             "caf\xC3\xA9 \xE2\x82\xAC 5 na\xC3\xAFve \xF0\x9F\x98\x80 end", "a\vb"});
    TTestCanvas C;
    TRichLayout L(D);
    L.SetCanvas(&C.Canvas);
    L.SetWidth(12 * Advance());
    const std::string Text = D.Text();
    for (int Pos = 0; Pos <= D.TextLength(); ++Pos) {
        if (Pos < static_cast<int>(Text.size()) &&
            (static_cast<unsigned char>(Text[static_cast<std::size_t>(Pos)]) & 0xC0) == 0x80)
            continue;
        const TPoint P = L.PosFromChar(Pos);
        EXPECT_EQ(L.CharFromPos(P), Pos) << Pos;
        EXPECT_EQ(L.LineFromY(P.Y), L.LineFromChar(Pos)) << Pos;
    }
    // Any point gives a character start on the line under it.
    std::mt19937 Random(7);
    for (int I = 0; I < 500; ++I) {
        const TPoint P{static_cast<int>(Random() % 300) - 20,
                       static_cast<int>(Random() % 400) - 20};
        const int Pos = L.CharFromPos(P);
        ASSERT_GE(Pos, 0);
        ASSERT_LE(Pos, D.TextLength());
        if (Pos < static_cast<int>(Text.size())) {
            EXPECT_NE(static_cast<unsigned char>(Text[static_cast<std::size_t>(Pos)]) & 0xC0, 0x80);
        }
        EXPECT_EQ(L.LineFromChar(Pos), L.LineFromY(P.Y)) << P.X << "," << P.Y;
    }
    // Beyond a wrapped line's end the caret stays on that line, before its blank.
    const int A = Advance();
    EXPECT_EQ(L.CharFromPos(TPoint{100 * A, 0}), 9);
    EXPECT_EQ(L.CharAtPoint(TPoint{A / 2, 1}), 0);
    EXPECT_EQ(L.CharAtPoint(TPoint{A + 1, 1}), 1);
    EXPECT_EQ(L.CharAtPoint(TPoint{100 * A, 1}), -1);
    EXPECT_EQ(L.CharAtPoint(TPoint{1, -1}), -1);
}

// Two cells of an inch and two inches, the second right-aligned, a paragraph after the table.
TRichDocument TableDocument(const std::string& Borders = "")
{
    TRichDocument D;
    D.SetDefaultFormat(Plain());
    const std::string Rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 \\trowd\\trgaph0" + Borders +
                            "\\cellx1440" + Borders +
                            "\\cellx4320\\pard\\intbl aaaa bbbb cccc\\cell\\pard\\intbl\\qr dd"
                            "\\cell\\row\\pard after\\par}";
    EXPECT_EQ(ReadRtf(Rtf, D), rrOk);
    return D;
}

TEST_F(RichLayoutTest, TableCellsStandSideBySideAndWrapInTheirWidths)
{
    const TRichDocument D = TableDocument();
    TTestCanvas C;
    TRichLayout L(D);
    L.SetCanvas(&C.Canvas);
    L.SetWidth(400);
    L.SetWordWrap(false); // a cell wraps whatever the window does
    const int A = Advance();
    ASSERT_EQ(96 % A, 0);
    ASSERT_EQ(L.LineCount(), 4);
    std::vector<std::string> Texts;
    for (int I = 0; I < L.LineCount(); ++I)
        Texts.push_back(D.Text(L.LineStart(I), L.LineStart(I) + L.Line(I).Length));
    EXPECT_EQ(Texts, (std::vector<std::string>{"aaaa bbbb ", "cccc", "dd", "after"}));
    // The first cell is an inch wide from the left, the second ends three inches in.
    EXPECT_EQ(L.Line(0).Left(), 0);
    EXPECT_EQ(L.Line(2).Right(), 288);
    EXPECT_EQ(L.Line(2).Left(), 288 - 2 * A);
    // Both cells start at the row's top; the row is as tall as its taller cell.
    EXPECT_EQ(L.LineTop(2), L.LineTop(0));
    EXPECT_EQ(L.LineTop(1), L.LineTop(0) + LineHeight());
    EXPECT_GE(L.LineTop(3), L.LineTop(1) + LineHeight());
    EXPECT_EQ(L.Height(), L.LineTop(3) + LineHeight());
    // Hit tests go to the cell under the point.
    EXPECT_EQ(L.CharFromPos(TPoint{288 - A / 2 - 1, L.LineTop(0) + 1}), L.LineStart(2) + 1);
    EXPECT_EQ(L.CharFromPos(TPoint{A + 1, L.LineTop(0) + 1}), 1);
    EXPECT_EQ(L.CharAtPoint(TPoint{288 - 1, L.LineTop(0) + 1}), L.LineStart(2) + 1);
    EXPECT_EQ(L.CharAtPoint(TPoint{150, L.LineTop(0) + 1}), -1);
    for (int Pos = 0; Pos <= D.TextLength(); ++Pos) {
        const TPoint P = L.PosFromChar(Pos);
        EXPECT_EQ(L.CharFromPos(P), Pos) << Pos;
        EXPECT_EQ(L.LineFromPoint(P), L.LineFromChar(Pos)) << Pos;
    }
}

TEST_F(RichLayoutTest, CellBordersAreDrawnOnceWhereCellsMeet)
{
    const TRichDocument D = TableDocument("\\clbrdrl\\brdrs\\clbrdrt\\brdrs\\clbrdrr\\brdrs"
                                          "\\clbrdrb\\brdrs");
    TTestCanvas C;
    TRichLayout L(D);
    L.SetCanvas(&C.Canvas);
    L.SetWidth(400);
    L.Draw(&C.Canvas, TPoint{0, 0}, TRect{0, 0, 400, 300}, TRichPaintOptions{});
    const int Bottom = L.LineTop(3) - 1;
    auto Ink = [&](int X, int Y) { return (C.Device.Pixel(X, Y) & 0xFFFFFF) != 0xFFFFFF; };
    const int Middle = (L.LineTop(0) + Bottom) / 2;
    EXPECT_TRUE(Ink(0, Middle));  // the first cell's left
    EXPECT_TRUE(Ink(96, Middle)); // where the cells meet, once
    EXPECT_FALSE(Ink(95, Middle));
    EXPECT_TRUE(Ink(287, Middle)); // the second cell's right
    EXPECT_TRUE(Ink(200, 0));      // top
    EXPECT_TRUE(Ink(200, Bottom)); // bottom
    EXPECT_FALSE(Ink(200, Bottom + 1));
    EXPECT_FALSE(Ink(300, Middle)); // beside the table
}

TEST_F(RichLayoutTest, PagesKeepATableRowWhole)
{
    TRichDocument D;
    D.SetDefaultFormat(Plain());
    ASSERT_EQ(ReadRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 before\\par\\trowd\\cellx1440"
                      "\\cellx4320\\pard\\intbl aaaa bbbb cccc\\cell\\pard\\intbl\\qr dd\\cell\\row"
                      "\\pard after\\par}",
                      D),
              rrOk);
    TTestCanvas C;
    TRichLayout L(D);
    L.SetCanvas(&C.Canvas);
    L.SetWidth(400);
    ASSERT_EQ(L.LineCount(), 5);
    const int RowTop = L.LineTop(1) - 2; // the cells' padding above their text
    const int RowBottom = L.LineTop(4);
    // A page with room for the row's first line only ends before the row.
    int Used = 0;
    EXPECT_EQ(L.DrawPage(nullptr, TPoint{}, 0, RowBottom - 1, &Used, {}), L.LineStart(1));
    EXPECT_EQ(Used, RowTop);
    // The next page starts with the whole row, at its top, even from its second cell.
    EXPECT_EQ(L.DrawPage(nullptr, TPoint{}, L.LineStart(1), RowBottom - RowTop, &Used, {}),
              L.LineStart(4));
    EXPECT_EQ(Used, RowBottom - RowTop);
    EXPECT_EQ(L.DrawPage(nullptr, TPoint{}, L.LineStart(3), 1000, &Used, {}), D.TextLength());
    EXPECT_EQ(Used, L.Height() - RowTop);
    // Printed, the second cell stands beside the first on the page.
    TTestCanvas Page;
    L.DrawPage(&Page.Canvas, TPoint{0, 0}, L.LineStart(1), 1000, &Used, {});
    bool Ink = false;
    for (int X = 240; X < 288; ++X)
        for (int Y = 0; Y < LineHeight() + 2; ++Y)
            Ink = Ink || (Page.Device.Pixel(X, Y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_TRUE(Ink);
}

TEST_F(RichLayoutTest, ChangesLayOutOnlyWhatChanged)
{
    TRichDocument D = Doc({"one", "two", "three"});
    TTestCanvas C;
    TRichLayout L(D);
    L.SetCanvas(&C.Canvas);
    L.SetWidth(400);
    D.OnChange = [&L](const TRichChange& Change) { L.Changed(Change); };
    ASSERT_EQ(L.LineCount(), 3);
    D.Insert(7, "\rnew", Plain());
    EXPECT_EQ(L.LineCount(), 4);
    EXPECT_EQ(L.LineStart(2), 8);
    EXPECT_EQ(L.Line(2).Length, 3);
    D.Delete(0, 8);
    EXPECT_EQ(L.LineCount(), 2);
    EXPECT_EQ(D.Text(L.LineStart(0), L.LineStart(0) + L.Line(0).Length), "new");
    EXPECT_EQ(L.Height(), 2 * LineHeight());
}

TEST_F(RichLayoutTest, PagesTakeWholeLinesAndAtLeastOne)
{
    const TRichDocument D = Doc({"aa bb cc dd ee ff gg hh ii jj", "kk", "ll mm"});
    TTestCanvas C;
    TRichLayout L(D);
    L.SetCanvas(&C.Canvas);
    L.SetWidth(6 * Advance());
    const int H = LineHeight();
    for (const int PageHeight : {1, H, 2 * H + 1, 3 * H, 100 * H}) {
        int From = 0, Lines = 0, Pages = 0;
        while (From < D.TextLength()) {
            int Used = 0;
            const int Next = L.DrawPage(nullptr, TPoint{}, From, PageHeight, &Used, {});
            ASSERT_GT(Next, From);
            EXPECT_LE(Used, std::max(PageHeight, H));
            Lines += L.LineFromChar(Next == D.TextLength() ? Next : Next) - L.LineFromChar(From) +
                     (Next == D.TextLength() ? 1 : 0);
            From = Next;
            ++Pages;
        }
        EXPECT_EQ(Lines, L.LineCount()) << PageHeight;
        EXPECT_EQ(Pages,
                  (L.LineCount() + std::max(1, PageHeight / H) - 1) / std::max(1, PageHeight / H))
            << PageHeight;
    }
}

TEST_F(RichLayoutTest, ResolutionScalesTheLayout)
{
    const TRichDocument D = Doc({"abc def"});
    TTestCanvas Screen(400, 300, 96), Printer(400, 300, 300);
    TRichLayout A(D), B(D);
    A.SetCanvas(&Screen.Canvas);
    B.SetCanvas(&Printer.Canvas);
    EXPECT_EQ(A.TwipsToX(1440), 96);
    EXPECT_EQ(B.TwipsToX(1440), 300);
    EXPECT_EQ(B.XToTwips(300), 1440);
    EXPECT_EQ(A.Line(0).Height, RichFont(Plain(), 96)->Metrics().tmHeight);
    EXPECT_EQ(B.Line(0).Height, RichFont(Plain(), 300)->Metrics().tmHeight);
    EXPECT_GT(B.Line(0).Right(), 3 * A.Line(0).Right());
}

TEST_F(RichLayoutTest, AMergedCellIsOneCellAndCellsOfNoWidthShowTheirText)
{
    // Apples spans two rows: no line between them in its column; the last row's three cells
    // share two \cellx, so "30" and "15 %" each get room of their own.
    TRichDocument D;
    D.SetDefaultFormat(Plain());
    const std::string Borders = "\\clbrdrl\\brdrs\\clbrdrt\\brdrs\\clbrdrr\\brdrs\\clbrdrb\\brdrs";
    ASSERT_EQ(ReadRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 "
                      "\\trowd\\clvmgf" +
                          Borders + "\\cellx1440" + Borders +
                          "\\cellx2880\\pard\\intbl Apples\\cell 10\\cell\\row"
                          "\\trowd\\clvmrg" +
                          Borders + "\\cellx1440" + Borders +
                          "\\cellx2880\\pard\\intbl\\cell 5\\cell\\row"
                          "\\trowd" +
                          Borders + "\\cellx1440" + Borders + "\\cellx2880" + Borders +
                          "\\cellx2880\\pard\\intbl Total\\cell 30\\cell 15 %\\cell\\row"
                          "\\pard after\\par}",
                      D),
              rrOk);
    TTestCanvas C;
    TRichLayout L(D);
    L.SetCanvas(&C.Canvas);
    L.SetWidth(400);
    L.Draw(&C.Canvas, TPoint{0, 0}, TRect{0, 0, 400, 300}, TRichPaintOptions{});
    auto Ink = [&](int X, int Y) { return (C.Device.Pixel(X, Y) & 0xFFFFFF) != 0xFFFFFF; };
    // Where the first two rows meet: a line under "10", none under "Apples".
    const int Meet = L.LineTop(2) - 1;
    bool UnderApples = false, UnderTen = false;
    for (int Y = Meet - 1; Y <= Meet + 1; ++Y) {
        UnderApples = UnderApples || Ink(48, Y);
        UnderTen = UnderTen || Ink(140, Y);
    }
    EXPECT_FALSE(UnderApples);
    EXPECT_TRUE(UnderTen);
    // "30" and "15 %" side by side, apart.
    const int Thirty = L.LineFromChar(static_cast<int>(D.Text().find("30")));
    const int Percent = L.LineFromChar(static_cast<int>(D.Text().find("15 %")));
    EXPECT_LE(L.Line(Thirty).Right(), L.Line(Percent).Left());
    EXPECT_GE(L.Line(Percent).Left() - L.Line(Thirty).Left(), 3 * Advance());
}

// A cell merged across rows holds its text in the height of all of them: its lines flow on
// into the rows below, which keep their own heights; only when the text needs more than all
// of them give does the last one grow. A click on its text in a lower row finds that text,
// and a drawing from a lower row on still shows it.
TEST_F(RichLayoutTest, AMergedCellsTextFlowsOverTheRowsItSpans)
{
    struct TCase {
        int MergedLines;           // paragraphs in the merged cell
        int BesideLines;           // paragraphs in the first row's other cell
        std::vector<int> RowLines; // each row's height in lines; 0: what the merged text needs
                                   // beyond the rows above
    };
    const TCase Cases[] = {
        {3, 1, {1, 1, 1}}, // fits the three rows exactly
        {2, 1, {1, 1, 1}}, // fits with room to spare
        {5, 1, {1, 1, 0}}, // needs two lines more: the last row grows
        {1, 3, {3, 1, 1}}, // the other cell makes the first row
        {4, 2, {2, 1, 1}}, // the first row's own two lines and two rows' room
    };
    const int Height = LineHeight();
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::to_string(C.MergedLines) + " lines beside " +
                     std::to_string(C.BesideLines));
        std::string Merged, Beside;
        for (int I = 0; I < C.MergedLines; ++I)
            Merged += (I ? "\\par m" : "m") + std::to_string(I);
        for (int I = 0; I < C.BesideLines; ++I)
            Beside += (I ? "\\par b" : "b") + std::to_string(I);
        const std::string Cells = "\\cellx1440\\cellx2880\\pard\\intbl ";
        TRichDocument D;
        D.SetDefaultFormat(Plain());
        ASSERT_EQ(ReadRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 "
                          "\\trowd\\clvmgf" +
                              Cells + Merged + "\\cell " + Beside +
                              "\\cell\\row"
                              "\\trowd\\clvmrg" +
                              Cells + "\\cell two\\cell\\row\\trowd\\clvmrg" + Cells +
                              "\\cell three\\cell\\row\\pard after\\par}",
                          D),
                  rrOk);
        TTestCanvas Canvas;
        TRichLayout L(D);
        L.SetCanvas(&Canvas.Canvas);
        L.SetWidth(400);
        const int Pad = std::max(1, L.TwipsToY(30));
        // The rows' tops, by the lines of their second cells.
        const auto TopOf = [&](const char* Text) {
            return L.LineTop(L.LineFromChar(static_cast<int>(D.Text().find(Text)))) - Pad;
        };
        const int Rows[] = {0, TopOf("two"), TopOf("three"), TopOf("after") + Pad};
        for (int R = 0; R < 3; ++R) {
            const int Lines = C.RowLines[static_cast<std::size_t>(R)];
            EXPECT_EQ(Rows[R + 1] - Rows[R], Lines > 0 ? Lines * Height + 2 * Pad
                                                       : C.MergedLines * Height + 2 * Pad - Rows[R])
                << "row " << R;
        }
        EXPECT_EQ(L.Height(), Rows[3] + Height);
        // The merged cell's lines one under the other from the first row's top on.
        for (int I = 0; I < C.MergedLines; ++I) {
            const int Pos = static_cast<int>(D.Text().find("m" + std::to_string(I)));
            const int Line = L.LineFromChar(Pos);
            EXPECT_EQ(L.LineTop(Line), Pad + I * Height) << "line " << I;
            // A click on it finds it, whichever row it stands in.
            EXPECT_EQ(L.CharFromPos(TPoint{2, Pad + I * Height + Height / 2}), Pos) << I;
        }
        // On a page the rows it joins go together.
        int Used = 0;
        EXPECT_EQ(L.DrawPage(nullptr, TPoint{0, 0}, 0, Rows[1], &Used, TRichPaintOptions{}),
                  static_cast<int>(D.Text().find("after")));
        EXPECT_EQ(Used, Rows[3]);
        // Drawn from the last row on, the merged cell's text that stands there shows.
        const int Last = C.MergedLines - 1;
        const int LastTop = Pad + Last * Height;
        if (LastTop >= Rows[2]) {
            L.Draw(&Canvas.Canvas, TPoint{0, 0}, TRect{0, Rows[2], 400, 300}, TRichPaintOptions{});
            bool Ink = false;
            for (int Y = LastTop; Y < LastTop + Height; ++Y)
                for (int X = 0; X < 3 * Advance(); ++X)
                    Ink = Ink || (Canvas.Device.Pixel(X, Y) & 0xFFFFFF) != 0xFFFFFF;
            EXPECT_TRUE(Ink);
        }
    }
}
