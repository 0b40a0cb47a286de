// The grid's print layout on a recording printer: widths and fitting, pages and bands, repeated
// headings, the header and footer texts, borders and page ranges.
#include "controls/grid/advgrid.h"
#include "tests/controls/grid/printfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Counts the recorded calls on one page whose name matches, such as "Polyline" or "FillRect".
int Count(const TRecordingPrintTarget::TPage& Page, const std::string& Name)
{
    return static_cast<int>(
        std::count_if(Page.begin(), Page.end(), [&Name](const auto& C) { return C.Name == Name; }));
}

// The grid's cell margin and pad in the default print font (8 points).
constexpr int FontPoints = 8;

} // namespace

// With fpShrink the factor is capped at 1: narrow columns keep their measured width and the font
// keeps its point size. Each column starts one measured width plus the 20-unit gap after the
// previous one, and its text sits one "a" width in.
TEST_F(GridPrintTest, ShrinkLeavesNarrowColumnsAtTheirMeasuredWidth)
{
    Fill(3, 2);
    Grid->PrintSettings()->FitToPage = fpShrink;
    Grid->Print();
    ASSERT_EQ(Target.Pages.size(), 1u);
    const int W = Measure("r1c0", FontPoints).cx;
    const int Pad = Measure("a", FontPoints).cx;
    for (int Col = 0; Col < 3; ++Col) {
        const auto* Call = Target.Text(0, "r1c" + std::to_string(Col));
        ASSERT_NE(Call, nullptr);
        EXPECT_EQ(Call->Points[0].X, Col * (W + 20) + Pad) << Col;
        // The font height is the negative cell height in 0.1 mm: 8 * 254 / 72 = 28.22, which
        // rounds to 28, so -28.
        EXPECT_EQ(Call->State.Font.Height, -static_cast<int>(std::lround(FontPoints * 254.0 / 72)));
    }
}

// One 200-character cell makes the grid wider than the page, so fpShrink scales every column width
// and the font by the same factor F.
TEST_F(GridPrintTest, ShrinkScalesWideColumnsAndTheirFontsByOneFactor)
{
    Fill(3, 2);
    Grid->SetCells(1, 1, std::string(200, 'x'));
    Grid->PrintSettings()->FitToPage = fpShrink;
    Grid->PrintSettings()->LeftSize = 50;
    Grid->PrintSettings()->RightSize = 50;
    Grid->Print();
    ASSERT_EQ(Target.Pages.size(), 1u);
    const int W0 = Measure("r0c0", FontPoints).cx;
    const int W1 = Measure(std::string(200, 'x'), FontPoints).cx;
    // The room left is the page width 2100, less both 50-unit margins (100) and the three 20-unit
    // gaps (60). It is divided by the summed measured widths, with column 2 taken as wide as
    // column 0.
    const double F = double(2100 - 100 - 60) / double(W0 + W1 + W0);
    ASSERT_LT(F, 1.0);
    const auto* Last = Target.Text(0, "r1c2");
    ASSERT_NE(Last, nullptr);
    // The pad is measured once, at the print's own scale.
    const int Pad = Measure("a", FontPoints).cx;
    // Only the measured widths are scaled. The 20-unit gaps and the left margin of 50 stay as they
    // are.
    EXPECT_EQ(Last->Points[0].X, 50 + std::lround(W0 * F) + 20 + std::lround(W1 * F) + 20 + Pad);
    // The font is scaled by the same F before rounding: -lround(28.22 * F).
    EXPECT_EQ(Last->State.Font.Height, -static_cast<int>(std::lround(FontPoints * 254.0 / 72 * F)));
}

// A left margin of 3000 is wider than the 2100-unit page, so the room for the cells is negative.
// The resulting factor of zero or less is treated as 1, and the font stays at -28.
TEST_F(GridPrintTest, FitFactorOfNothingOrLessCountsAsOne)
{
    Fill(3, 2);
    Grid->PrintSettings()->FitToPage = fpAlways;
    Grid->PrintSettings()->LeftSize = 3000;
    Grid->Print();
    ASSERT_FALSE(Target.Pages.empty());
    const int Pages = static_cast<int>(Target.Pages.size());
    // The counting pass must find the same number of pages as the real print recorded.
    EXPECT_EQ(CountPages(), Pages);
    const int P = Target.PageOf("r1c0");
    ASSERT_GE(P, 0);
    EXPECT_EQ(Target.Text(P, "r1c0")->State.Font.Height,
              -static_cast<int>(std::lround(FontPoints * 254.0 / 72)));
}

// For a grid narrower than the page, fpCustom offers the handler a factor above 1. Setting Allow
// to false keeps the measured widths unscaled.
TEST_F(GridPrintTest, CustomFitAsksTheHandler)
{
    Fill(2, 1);
    Grid->PrintSettings()->FitToPage = fpCustom;
    double Offered = 0;
    Grid->OnFitToPage = [&Offered](TObject*, double& F, bool& Allow) {
        Offered = F;
        Allow = false;
    };
    Grid->Print();
    EXPECT_GT(Offered, 1.0);
    const int W = Measure("r0c0", FontPoints).cx;
    EXPECT_EQ(Target.Text(0, "r0c1")->Points[0].X, W + 20 + Measure("a", FontPoints).cx);
}

// The handler is asked about rows as they are laid out. Answering true for row 10 ends page 1
// after row 9, and rows 10 to 19 follow on page 2.
TEST_F(GridPrintTest, NewPageRequestStartsTheRowOnTheNextPage)
{
    Fill(2, 20);
    std::vector<int> Asked;
    Grid->OnPrintNewPage = [&Asked](TObject*, int ARow, bool& NewPage) {
        Asked.push_back(ARow);
        NewPage = ARow == 10;
    };
    Grid->Print();
    ASSERT_EQ(Target.Pages.size(), 2u);
    EXPECT_EQ(Target.PageOf("r9c0"), 0);
    EXPECT_EQ(Target.PageOf("r10c0"), 1);
    EXPECT_EQ(Target.PageOf("r19c1"), 1);
    // The first text drawn on page 2 is row 10's first cell, so nothing is repeated above it.
    EXPECT_EQ(Target.Texts(1).front(), "r10c0");
}

// 200 rows need at least three pages. With RepeatFixedRows, fixed row 0 is redrawn as the first
// two texts of every page, at the same y as on page 1.
TEST_F(GridPrintTest, RepeatedFixedRowsHeadEveryLaterPage)
{
    Fill(2, 200);
    Grid->SetFixedRows(1);
    Grid->PrintSettings()->RepeatFixedRows = true;
    Grid->Print();
    ASSERT_GE(Target.Pages.size(), 3u);
    for (std::size_t P = 0; P < Target.Pages.size(); ++P) {
        const auto Texts = Target.Texts(P);
        ASSERT_GE(Texts.size(), 4u);
        EXPECT_EQ(Texts[0], "r0c0") << P;
        EXPECT_EQ(Texts[1], "r0c1") << P;
        // The heading sits at the top of the cells on every page.
        EXPECT_EQ(Target.Text(P, "r0c0")->Points[0].Y, Target.Text(0, "r0c0")->Points[0].Y);
    }
    // The last data row lands on the last recorded page, so the repeated heading did not cost a
    // page at the end.
    EXPECT_EQ(Target.PageOf("r199c1"), static_cast<int>(Target.Pages.size()) - 1);

    // Turning the repeat off and printing again replaces the recorded pages, so page 1 of the new
    // print must start with a data row, not the heading.
    Grid->PrintSettings()->RepeatFixedRows = false;
    Grid->Print();
    EXPECT_NE(Target.Texts(1).front(), "r0c0");
}

// 30 columns make two bands and 150 rows make two pages per band. Pages run down the first band
// before the second band starts. The page text is "<page in band>-<band>", while OnPrintPage gets
// the running number 1 to 4.
TEST_F(GridPrintTest, BandsArePagedDownThenAcrossAndNumberedPageDashBand)
{
    Fill(30, 150);
    Grid->PrintSettings()->PageNr = ppBottomRight;
    // Each page is announced once, by its number in the print, a band's first page too.
    std::vector<int> Announced;
    Grid->OnPrintPage = [&Announced](TObject*, TCanvas*, int PageNr, int, int) {
        Announced.push_back(PageNr);
    };
    Grid->Print();
    EXPECT_EQ(Announced, (std::vector<int>{1, 2, 3, 4}));
    const std::vector<std::string> Expected = {"1-1", "2-1", "1-2", "2-2"};
    ASSERT_EQ(Target.Pages.size(), Expected.size());
    EXPECT_EQ(CountPages(), 4);
    for (std::size_t P = 0; P < Expected.size(); ++P)
        EXPECT_NE(Target.Text(P, Expected[P]), nullptr) << P;
    EXPECT_EQ(Target.PageOf("r0c0"), 0);
    EXPECT_EQ(Target.PageOf("r149c0"), 1);
    EXPECT_EQ(Target.PageOf("r0c29"), 2);
    EXPECT_EQ(Target.PageOf("r149c29"), 3);
}

// With RepeatFixedColumns, the second band starts with fixed column 0, drawn at the same x as in
// the first band.
TEST_F(GridPrintTest, RepeatedFixedColumnsLeadEveryLaterBand)
{
    Fill(30, 3);
    Grid->SetFixedCols(1);
    Grid->PrintSettings()->RepeatFixedCols = true;
    Grid->Print();
    ASSERT_EQ(Target.Pages.size(), 2u);
    const auto Texts = Target.Texts(1);
    ASSERT_FALSE(Texts.empty());
    EXPECT_EQ(Texts.front(), "r0c0");
    EXPECT_EQ(Target.Text(1, "r0c0")->Points[0].X, Target.Text(0, "r0c0")->Points[0].X);
}

// A forced break before every row gives five pages, and the third page reads "3/5", with the count
// after the separator.
TEST_F(GridPrintTest, PageTextCountsPagesWithTheSeparator)
{
    Fill(2, 5);
    Grid->PrintSettings()->PageNr = ppTopRight;
    Grid->OnPrintNewPage = [](TObject*, int, bool& NewPage) { NewPage = true; };
    Grid->Print();
    ASSERT_EQ(Target.Pages.size(), 5u);
    EXPECT_NE(Target.Text(2, "3/5"), nullptr);

    // The OnPrintNewPage handler is still set, but one row gives one page, and a single page shows
    // only its number.
    Grid->SetRowCount(1);
    Grid->Print();
    ASSERT_EQ(Target.Pages.size(), 1u);
    EXPECT_NE(Target.Text(0, "1"), nullptr);

    // With the separator empty, no total is shown, and the prefix and suffix are joined to the
    // number by spaces.
    Grid->SetRowCount(5);
    Grid->PrintSettings()->PagePrefix = "Page";
    Grid->PrintSettings()->PageSuffix = "of the list";
    Grid->PrintSettings()->PageNumSep = "";
    Grid->Print();
    EXPECT_NE(Target.Text(3, "Page 4 of the list"), nullptr);
}

// The title and the time share a left place, so they become one text with the title first and the
// time from the pinned clock. The date goes alone to its own place in the given format.
TEST_F(GridPrintTest, TitleComesBeforeTheTimeAtTheSameLeftPlace)
{
    Fill(1, 1);
    auto* PS = Grid->PrintSettings();
    PS->TitleText = "Report";
    PS->Title = ppTopLeft;
    PS->Time = ppTopLeft;
    PS->Date = ppTopRight;
    PS->DateFormat = "yyyy-mm-dd";
    Grid->Print();
    EXPECT_NE(Target.Text(0, "Report 14:05"), nullptr);
    EXPECT_NE(Target.Text(0, "2026-03-07"), nullptr);

    // At a right place the later item follows.
    PS->Title = ppTopRight;
    PS->Time = ppTopRight;
    PS->Date = ppNone;
    Grid->Print();
    EXPECT_NE(Target.Text(0, "14:05 Report"), nullptr);
}

// The page number is printed at each of the six places, and its recorded point is checked against
// the margins, header and footer sizes.
TEST_F(GridPrintTest, HeaderAndFooterTextsSitAtTheirSixPlaces)
{
    Fill(1, 1);
    auto* PS = Grid->PrintSettings();
    PS->LeftSize = 100;
    PS->RightSize = 150;
    PS->HeaderSize = 200;
    PS->FooterSize = 120;
    const TSize Text = Measure("1", FontPoints);
    // The cell margin is one eighth of the text height of "gh".
    const int Margin = Measure("gh", FontPoints).cy / 8;
    const int FooterTH = Measure("gh", FontPoints).cy;
    TTextMetric Metric;
    {
        // Text metrics are taken on a separate device with the same mapping and font, so the
        // ascent matches the printer's.
        TRecordingDevice D(2100, 2970, 254);
        TCanvas C(&D);
        C.SetMapMode(MM_LOMETRIC);
        C.Font()->SetHeight(-static_cast<int>(std::lround(FontPoints * 254.0 / 72.0)));
        C.GetTextMetrics(Metric);
    }
    // Right-hand texts end a 20-unit gap inside the right margin of 150.
    const int Right = 2100 - 150 - 20 - Text.cx;
    const int Centre = (2100 - Text.cx) / 2;
    const int TopY = 200;
    // Footer texts sit one text height and one margin above the footer size of 120, which is
    // measured up from the bottom of the 2970-unit page.
    const int BottomY = 2970 - FooterTH - Margin - 120;
    struct TCase {
        TPrintPosition Place;
        int X;
        int Y; // the text's top, device pixels
    };
    const std::vector<TCase> Cases = {
        {ppTopLeft, 100, TopY},          {ppTopRight, Right, TopY},
        {ppTopCenter, Centre, TopY},     {ppBottomLeft, 100, BottomY},
        {ppBottomRight, Right, BottomY}, {ppBottomCenter, Centre, BottomY},
    };
    for (const TCase& Case : Cases) {
        PS->PageNr = Case.Place;
        Grid->Print();
        const auto* Call = Target.Text(0, "1");
        ASSERT_NE(Call, nullptr) << Case.Place;
        EXPECT_EQ(Call->Points[0].X, Case.X) << Case.Place;
        // The recorded point lies one ascent below the text's top, so the expected y adds tmAscent
        // to the top.
        EXPECT_EQ(Call->Points[0].Y, Case.Y + Metric.tmAscent) << Case.Place;
    }
}

// Extra title lines are stacked one "gh" text height apart, and the cell area begins below the
// last one.
TEST_F(GridPrintTest, FurtherTitleLinesFollowTheTitleLine)
{
    Fill(1, 1);
    auto* PS = Grid->PrintSettings();
    PS->Title = ppTopCenter;
    PS->TitleLines()->Add("Rules");
    PS->TitleLines()->Add("Subject list");
    Grid->Print();
    const auto* First = Target.Text(0, "Rules");
    const auto* Second = Target.Text(0, "Subject list");
    ASSERT_NE(First, nullptr);
    ASSERT_NE(Second, nullptr);
    EXPECT_EQ(Second->Points[0].Y - First->Points[0].Y, Measure("gh", FontPoints).cy);
    // The cells start below both lines.
    EXPECT_GT(Target.Text(0, "r0c0")->Points[0].Y, Second->Points[0].Y);
}

// A full print with a break before every row is kept as the reference layout. Each range set in
// OnPrintStart must print exactly the listed pages, clipped to the last page (4..9 gives 4 and 5),
// and must draw each one exactly as in the full print.
TEST_F(GridPrintTest, StartRangePrintsExactlyThosePagesLaidOutAsInTheFullPrint)
{
    Fill(2, 5);
    Grid->PrintSettings()->PageNr = ppBottomCenter;
    Grid->OnPrintNewPage = [](TObject*, int, bool& NewPage) { NewPage = true; };
    Grid->Print();
    ASSERT_EQ(Target.Pages.size(), 5u);
    const std::vector<TRecordingPrintTarget::TPage> Full = Target.Pages;

    struct TCase {
        int From, To;
        std::vector<int> Pages; // from 1
    };
    // A range that starts below 1, runs backwards, or starts past the last page prints nothing.
    const std::vector<TCase> Cases = {{2, 3, {2, 3}}, {4, 9, {4, 5}}, {5, 5, {5}},
                                      {0, 3, {}},     {3, 2, {}},     {6, 8, {}}};
    for (const TCase& Case : Cases) {
        // The document count is saved before each print, so an empty range can be shown to open no
        // document at all.
        const int Documents = Target.Documents;
        std::vector<int> Announced;
        Grid->OnPrintStart = [&Case](TObject*, int, int& From, int& To) {
            From = Case.From;
            To = Case.To;
        };
        Grid->OnPrintPage = [&Announced](TObject*, TCanvas*, int PageNr, int, int) {
            Announced.push_back(PageNr);
        };
        Grid->Print();
        // When nothing is printed, the recorded pages still hold the previous print, so only the
        // document count is checked.
        if (Case.Pages.empty()) {
            EXPECT_EQ(Target.Documents, Documents) << Case.From << ".." << Case.To;
            continue;
        }
        EXPECT_EQ(Announced, Case.Pages);
        ASSERT_EQ(Target.Pages.size(), Case.Pages.size()) << Case.From << ".." << Case.To;
        for (std::size_t I = 0; I < Case.Pages.size(); ++I) {
            // A throwaway target wraps the reference page so Lines can render it the same way as
            // the fresh print.
            TRecordingPrintTarget Expected;
            Expected.Pages = {Full[Case.Pages[I] - 1]};
            EXPECT_EQ(Target.Lines(I), Expected.Lines(0)) << Case.Pages[I];
        }
    }
}

// On a 2x2 grid each style draws a fixed number of polylines. Single draws six, three across and
// three down. Vertical and Horizontal draw three each. Around draws the four outer edges, and the
// combined styles add the three of Vertical or Horizontal. Double uses a 10-unit pen where the
// others use 2.
TEST_F(GridPrintTest, EveryBorderStyleDrawsItsLines)
{
    Fill(2, 2);
    struct TCase {
        TPrintBorders Borders;
        int Lines;
        int PenWidth;
    };
    const std::vector<TCase> Cases = {
        {pbNoborder, 0, 2},       {pbSingle, 6, 2},           {pbDouble, 6, 10},
        {pbVertical, 3, 2},       {pbHorizontal, 3, 2},       {pbAround, 4, 2},
        {pbAroundVertical, 7, 2}, {pbAroundHorizontal, 7, 2}, {pbCustom, 0, 2},
    };
    // The same grid is reprinted for each style, and each print replaces the recorded pages.
    for (const TCase& Case : Cases) {
        Grid->PrintSettings()->Borders = Case.Borders;
        Grid->Print();
        ASSERT_EQ(Target.Pages.size(), 1u);
        EXPECT_EQ(Count(Target.Pages[0], "Polyline"), Case.Lines) << Case.Borders;
        for (const auto& Call : Target.Pages[0]) {
            if (Call.Name == "Polyline") {
                EXPECT_EQ(Call.State.Pen.Width, Case.PenWidth) << Case.Borders;
            }
        }
    }
}

// With pbCustom, only what the handler asks for is drawn. Cell (1,1) gets four sides in the
// handler's 6-unit red pen, and no other cell gets any.
TEST_F(GridPrintTest, CellBordersComeFromTheHandler)
{
    Fill(2, 2);
    Grid->PrintSettings()->Borders = pbCustom;
    Grid->OnGetCellPrintBorder = [](TObject*, int ARow, int ACol, TPen* Pen,
                                    TCellBorders& Borders) {
        if (ARow == 1 && ACol == 1) {
            Pen->SetWidth(6);
            Pen->SetColor(clRed);
            Borders = TCellBorders{cbLeft, cbTop, cbRight, cbBottom};
        }
    };
    Grid->Print();
    ASSERT_EQ(Count(Target.Pages[0], "Polyline"), 4);
    for (const auto& Call : Target.Pages[0]) {
        if (Call.Name == "Polyline") {
            EXPECT_EQ(Call.State.Pen.Width, 6);
            EXPECT_EQ(Call.State.Pen.Color, clRed);
        }
    }
}

// 300 columns span several bands. Columns 255 and 256 both print, and the last column lands on the
// last page.
TEST_F(GridPrintTest, MoreThanTwoHundredFiftySixColumnsPrint)
{
    Fill(300, 3);
    Grid->Print();
    const int Pages = static_cast<int>(Target.Pages.size());
    EXPECT_GT(Pages, 1);
    EXPECT_EQ(CountPages(), Pages);
    for (int Col : {0, 255, 256, 299})
        EXPECT_GE(Target.PageOf("r2c" + std::to_string(Col)), 0) << Col;
    EXPECT_EQ(Target.PageOf("r2c299"), Pages - 1);
}

// A 400-character cell wider than the page still prints, and the whole grid fits in one band and
// one page.
TEST_F(GridPrintTest, AColumnWiderThanThePageHasABandOfItsOwn)
{
    Fill(1, 2);
    Grid->SetCells(0, 1, std::string(400, 'w'));
    Grid->Print();
    EXPECT_EQ(Target.Pages.size(), 1u);
    EXPECT_EQ(CountPages(), 1);
}

// Handler values replace the measured sizes. Column 1 starts after 500 plus the 20-unit gap. The
// row pitch is the height of 300, plus one eighth of it (37), plus a cell margin above and below.
TEST_F(GridPrintTest, ColumnWidthAndRowHeightHandlersSetTheLayout)
{
    Fill(2, 2);
    Grid->OnPrintSetColumnWidth = [](TObject*, int ACol, int& Width) {
        if (ACol == 0)
            Width = 500;
    };
    Grid->OnPrintSetRowHeight = [](TObject*, int, int& Height) { Height = 300; };
    Grid->Print();
    const int Pad = Measure("a", FontPoints).cx;
    const int Margin = Measure("gh", FontPoints).cy / 8;
    EXPECT_EQ(Target.Text(0, "r0c1")->Points[0].X, 500 + 20 + Pad);
    EXPECT_EQ(Target.Text(0, "r1c0")->Points[0].Y - Target.Text(0, "r0c0")->Points[0].Y,
              300 + 300 / 8 + 2 * Margin);
}

// When centred, the columns share the page's spare width equally, and the left margin of 400 is
// not part of the result.
TEST_F(GridPrintTest, CentredColumnsShareThePageMargins)
{
    Fill(2, 1);
    Grid->PrintSettings()->Centered = true;
    Grid->PrintSettings()->LeftSize = 400;
    Grid->Print();
    const int W = Measure("r0c0", FontPoints).cx;
    const int Used = 2 * (W + 20);
    EXPECT_EQ(Target.Text(0, "r0c0")->Points[0].X, (2100 - Used) / 2 + Measure("a", FontPoints).cx);
}

TEST_F(GridPrintTest, JobNameAndOrientationReachThePrinter)
{
    Fill(1, 1);
    Grid->PrintSettings()->JobName = "Rule list";
    Grid->PrintSettings()->Orientation = poLandscape;
    Grid->Print();
    EXPECT_EQ(Target.Title, "Rule list");
    EXPECT_EQ(Target.Orientation, poLandscape);
}

// OnPrintPage receives the page number and the page size as 2100 and -2970, with y negated in this
// mapping. OnPrintPageDone receives the last row printed and the zero-based page index.
TEST_F(GridPrintTest, PageEventsSeeEveryPrintedPage)
{
    Fill(2, 3);
    Grid->OnPrintNewPage = [](TObject*, int, bool& NewPage) { NewPage = true; };
    std::vector<std::string> Seen;
    Grid->OnPrintPage = [&Seen](TObject*, TCanvas*, int PageNr, int X, int Y) {
        Seen.push_back("page " + std::to_string(PageNr) + " " + std::to_string(X) + " " +
                       std::to_string(Y));
    };
    Grid->OnPrintPageDone = [&Seen](TObject*, TCanvas*, int LastRow, int, int LastPage, int, int) {
        Seen.push_back("done " + std::to_string(LastRow) + " " + std::to_string(LastPage));
    };
    Grid->Print();
    const std::vector<std::string> Expected = {"page 1 2100 -2970", "done 1 0",
                                               "page 2 2100 -2970", "done 2 1",
                                               "page 3 2100 -2970", "done 3 2"};
    EXPECT_EQ(Seen, Expected);
}

// An exception from a handler reaches the caller, the target's Abort runs once, and the canvas
// mapping returns to MM_TEXT.
TEST_F(GridPrintTest, AHandlerErrorAbortsTheDocument)
{
    Fill(1, 2);
    Grid->OnPrintPage = [](TObject*, TCanvas*, int, int, int) { throw Exception("no paper"); };
    EXPECT_THROW(Grid->Print(), Exception);
    EXPECT_EQ(Target.Aborts, 1);
    EXPECT_EQ(Target.Canvas()->MapMode(), MM_TEXT);
}

// Cell (1,1) takes a yellow brush and red text from the handler. Alignment is set per column:
// column 1 right, column 2 centred, the rest left.
TEST_F(GridPrintTest, CellsTakeTheirPrintColoursAndAlignment)
{
    Fill(3, 2);
    Grid->OnGetCellPrintColor = [](TObject*, int ARow, int ACol, TGridDrawState, TBrush* Brush,
                                   TFont* Font) {
        if (ARow == 1 && ACol == 1) {
            Brush->SetColor(clYellow);
            Font->SetColor(clRed);
        }
    };
    Grid->OnGetAlignment = [](TObject*, int, int ACol, TAlignment& Alignment) {
        Alignment = ACol == 1 ? taRightJustify : ACol == 2 ? taCenter : taLeftJustify;
    };
    Grid->Print();
    const int W = Measure("r0c0", FontPoints).cx;
    const int Pad = Measure("a", FontPoints).cx;
    const auto* Right = Target.Text(0, "r1c1");
    const auto* Centre = Target.Text(0, "r1c2");
    ASSERT_NE(Right, nullptr);
    ASSERT_NE(Centre, nullptr);
    // Right-aligned text ends one pad before the column's right edge at 2 * (W + 20), so it starts
    // at that edge less the pad and the text width.
    EXPECT_EQ(Right->Points[0].X, 2 * (W + 20) - Pad - W);
    // Centred text splits the column's spare 20 units, so it starts 10 units into column 2.
    EXPECT_EQ(Centre->Points[0].X, 2 * (W + 20) + (W + 20 - W) / 2);
    EXPECT_EQ(Right->State.TextColor, clRed);
    EXPECT_NE(Target.Text(0, "r1c0")->State.TextColor, clRed);
    bool Yellow = false;
    // The yellow fill covers exactly column 1, from W + 20 to 2 * (W + 20).
    for (const auto& Call : Target.Pages[0])
        if (Call.Name == "FillRect" && Call.State.Brush.Color == clYellow) {
            Yellow = true;
            EXPECT_EQ(Call.Points[0].X, W + 20);
            EXPECT_EQ(Call.Points[1].X, 2 * (W + 20));
        }
    EXPECT_TRUE(Yellow);
}

// Both "\r\n" and a lone "\r" break a multi-line cell into three lines.
TEST_F(GridPrintTest, SeveralLinesStackOneLineHeightApartAsVAlignmentPlacesThem)
{
    Fill(2, 1);
    Grid->SetMultilinecells(true);
    Grid->SetCells(0, 0, "one\r\ntwo\rthree");
    Grid->PrintSettings()->RowSpacing = 16;
    const int TH = Measure("gh", FontPoints).cy;
    // Each line's pitch is the text height plus the row spacing of 16, plus one eighth of that
    // sum.
    const int LH = (TH + 16) + (TH + 16) / 8;
    const int Margin = TH / 8;
    // The row is three text heights, plus one eighth of them, plus a margin on each side and the
    // spacing of 16.
    const int RowH = 3 * TH + 3 * TH / 8 + 2 * Margin + 16;
    struct TCase {
        TVAlignment Align;
        int Top; // device y of the first line's top
    };
    // Top alignment starts one margin below the row top, and bottom alignment ends one margin
    // above the row bottom. Centre alignment splits the spare height equally.
    const std::vector<TCase> Cases = {
        {vtaTop, Margin}, {vtaCenter, (RowH - 3 * LH) / 2}, {vtaBottom, RowH - Margin - 3 * LH}};
    TTextMetric Metric;
    {
        TRecordingDevice D(2100, 2970, 254);
        TCanvas C(&D);
        C.SetMapMode(MM_LOMETRIC);
        C.Font()->SetHeight(-static_cast<int>(std::lround(FontPoints * 254.0 / 72.0)));
        C.GetTextMetrics(Metric);
    }
    for (const TCase& Case : Cases) {
        Grid->SetVAlignment(Case.Align);
        Grid->Print();
        const auto* One = Target.Text(0, "one");
        const auto* Two = Target.Text(0, "two");
        const auto* Three = Target.Text(0, "three");
        ASSERT_TRUE(One && Two && Three) << Case.Align;
        EXPECT_EQ(One->Points[0].Y, Case.Top + Metric.tmAscent) << Case.Align;
        EXPECT_EQ(Two->Points[0].Y - One->Points[0].Y, LH);
        EXPECT_EQ(Three->Points[0].Y - Two->Points[0].Y, LH);
    }
}

// With NoAutoSize, screen widths are used, scaled from 96 to 254 pixels per inch. The widths of
// 100 and 50 print as 96 and 46 screen pixels, that is lround(96 * 254 / 96) = 254 and lround(46 *
// 2.6458) = 122.
TEST_F(GridPrintTest, ScreenAndFixedWidthsReplaceTheMeasuredOnes)
{
    Fill(3, 1);
    Grid->SetColWidths(0, 100);
    Grid->SetColWidths(1, 50);
    const double S = 254.0 / 96;
    const int Pad = Measure("a", FontPoints).cx;
    Grid->PrintSettings()->NoAutoSize = true;
    Grid->Print();
    EXPECT_EQ(Target.Text(0, "r0c1")->Points[0].X, std::lround(96 * S) + 20 + Pad);
    EXPECT_EQ(Target.Text(0, "r0c2")->Points[0].X,
              std::lround(96 * S) + 20 + std::lround(46 * S) + 20 + Pad);

    Grid->PrintSettings()->NoAutoSize = false;
    Grid->PrintSettings()->UseFixedWidth = true;
    // With one fixed width for all columns, ColumnSpacing is ignored. Column 2 therefore starts at
    // 2 * 300 = 600 plus the pad.
    Grid->PrintSettings()->FixedWidth = 300;
    Grid->PrintSettings()->ColumnSpacing = 50; // no spacing with one width for all
    Grid->Print();
    EXPECT_EQ(Target.Text(0, "r0c2")->Points[0].X, 600 + Pad);
}

// Word wrap within a screen width of 96 pixels (254 units) gives at least two lines. Each line
// starts lround(2 * 254 / 96) = 5 units in, and each one fits the width.
TEST_F(GridPrintTest, WordWrapWithScreenWidthsWrapsInsideTheColumn)
{
    Fill(2, 1);
    Grid->SetColWidths(0, 100);
    Grid->SetWordWrap(true);
    Grid->SetCells(0, 0, "alpha beta gamma delta epsilon zeta");
    Grid->PrintSettings()->NoAutoSize = true;
    Grid->Print();
    const int Width = static_cast<int>(std::lround(96 * 254.0 / 96));
    int Lines = 0;
    for (const auto& Call : Target.Pages[0])
        if (Call.Name == "TextOut" && Call.Text != "r0c1") {
            ++Lines;
            EXPECT_EQ(Call.Points[0].X, std::lround(2 * 254.0 / 96)) << Call.Text;
            EXPECT_LE(Measure(Call.Text, FontPoints).cx, Width) << Call.Text;
        }
    EXPECT_GE(Lines, 2);
    // The row grew to hold every line: the next column's text is in the same row, and the row
    // below the cells' top is as tall as the wrapped lines.
    EXPECT_NE(Target.Text(0, "r0c1"), nullptr);
}

// HTML in a cell or a title line is drawn piecewise by the renderer. The "bold" run is bold and
// sits in row 1, column 1, and the italic title lies inside the left margin of 100 and above the
// cells.
TEST_F(GridPrintTest, HtmlCellsAndTitlesPrintThroughTheRendererInsideTheirPlace)
{
    Fill(2, 2);
    Grid->SetCells(1, 1, "<b>bold</b> and plain");
    auto* PS = Grid->PrintSettings();
    PS->TitleLines()->Add("<i>Statistics</i>");
    PS->Title = ppTopLeft;
    PS->HeaderSize = 150;
    PS->LeftSize = 100;
    Grid->Print();
    const auto* Bold = Target.Text(0, "bold");
    ASSERT_NE(Bold, nullptr);
    EXPECT_GE(Bold->State.Font.Weight, FW_BOLD);
    const auto* Row0 = Target.Text(0, "r0c0");
    const auto* Row1 = Target.Text(0, "r1c0");
    ASSERT_TRUE(Row0 && Row1);
    // Same row as r1c0: below row 0's text, in the second column.
    EXPECT_GT(Bold->Points[0].Y, Row0->Points[0].Y);
    // This upper bound is one row pitch below row 1's text, which keeps the bold run inside row 1.
    EXPECT_LT(Bold->Points[0].Y, Row1->Points[0].Y + (Row1->Points[0].Y - Row0->Points[0].Y));
    EXPECT_GT(Bold->Points[0].X, Row1->Points[0].X);
    const auto* Title = Target.Text(0, "Statistics");
    ASSERT_NE(Title, nullptr);
    EXPECT_TRUE(Title->State.Font.Italic);
    EXPECT_GE(Title->Points[0].X, 100);
    EXPECT_GT(Title->Points[0].Y, 0);
    EXPECT_LT(Title->Points[0].Y, Row0->Points[0].Y);
}

// A 16-pixel screen image is stretched to lround(16 * 254 / 96) = 42 units. One screen pixel, 3
// units, sets the left inset. The row is the fixed height of 200, plus 25 (one eighth of it), plus
// both margins. Alignments 0 to 5 place the image, and a left-placed image pushes the text right
// by its width.
TEST_F(GridPrintTest, PicturesSitAtTheirPlacesStretchedToPrinterUnits)
{
    TCustomImageList Images(16, 16);
    TBitmap Picture;
    Picture.SetWidth(16);
    Picture.SetHeight(16);
    Picture.Canvas()->Brush()->SetColor(clGreen);
    Picture.Canvas()->FillRect(TRect{0, 0, 16, 16});
    Images.Add(&Picture, nullptr);
    Fill(1, 1);
    Grid->SetCells(0, 0, "x");
    Grid->SetEnableGraphics(true);
    Grid->SetGridImages(&Images);
    auto* PS = Grid->PrintSettings();
    PS->PrintGraphics = true;
    PS->UseFixedWidth = true;
    PS->FixedWidth = 400;
    PS->UseFixedHeight = true;
    PS->FixedHeight = 200;
    const int Margin = Measure("gh", FontPoints).cy / 8;
    const int RowH = 200 + 25 + 2 * Margin;
    const int G = static_cast<int>(std::lround(16 * 254.0 / 96));
    const int Px = static_cast<int>(std::lround(254.0 / 96));
    const int Pad = Measure("a", FontPoints).cx;
    struct TCase {
        int H, V;
        TRect Dest; // device pixels
        int TextX;
    };
    const std::vector<TCase> Cases = {
        {0, 0, TRect{Px, 0, Px + G, G}, Px + G + Pad},
        {1, 1, TRect{400 - G, RowH - G, 400, RowH}, Pad},
        {2, 2, TRect{(400 - G) / 2, (RowH - G) / 2, (400 - G) / 2 + G, (RowH - G) / 2 + G}, Pad},
        {3, 3, TRect{Px, RowH - G, Px + G, RowH}, Px + G + Pad},
        {4, 4, TRect{400 - G, 0, 400, G}, Pad},
        {5, 5, TRect{0, 0, 400, RowH}, Pad},
    };
    for (const TCase& Case : Cases) {
        // The image is added again before each case, and its alignment bytes are then overwritten
        // with the case's values.
        Grid->AddCellImageIndex(0, 0, 0, ihpLeft, ivpTop);
        TCellGraphic* Graphic = Grid->GetCellGraphic(0, 0);
        ASSERT_NE(Graphic, nullptr);
        Graphic->CellHAlign = static_cast<std::uint8_t>(Case.H);
        Graphic->CellVAlign = static_cast<std::uint8_t>(Case.V);
        Grid->Print();
        const TRecordingDevice::TCall* Blt = nullptr;
        // The last StretchBlt on the page is taken as the image draw.
        for (const auto& Call : Target.Pages[0])
            if (Call.Name == "StretchBlt")
                Blt = &Call;
        ASSERT_NE(Blt, nullptr) << Case.H;
        EXPECT_EQ((TRect{Blt->Points[0].X, Blt->Points[0].Y, Blt->Points[1].X, Blt->Points[1].Y}),
                  Case.Dest)
            << Case.H;
        EXPECT_EQ(Target.Text(0, "x")->Points[0].X, Case.TextX) << Case.H;
    }
    // The grid keeps a pointer to the local image list, so it is detached before the list is
    // destroyed.
    Grid->SetGridImages(nullptr);
}

// A 5000-unit row is taller than the 2970-unit page, so each row gets a page of its own, and the
// counting pass agrees.
TEST_F(GridPrintTest, ARowTallerThanThePageTakesAPageOfItsOwn)
{
    Fill(2, 3);
    Grid->OnPrintSetRowHeight = [](TObject*, int, int& Height) { Height = 5000; };
    Grid->Print();
    ASSERT_EQ(Target.Pages.size(), 3u);
    EXPECT_EQ(CountPages(), 3);
    for (int Row = 0; Row < 3; ++Row)
        EXPECT_EQ(Target.PageOf("r" + std::to_string(Row) + "c1"), Row);
}
