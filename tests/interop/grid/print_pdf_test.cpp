// The grid printed to the "PDF file" printer and read back with poppler: the page count the
// counting pass predicts, each page as the printer drew it, repeated headings and bands.
#include "controls/grid/advgrid.h"
#include "controls/grid/advgridprinttarget.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/printers.h"
#include "tests/controls/grid/advgridfixture.h"
#include "tests/controls/grid/printfixture.h"
#include "tests/support/pdftools.h"
#include "tests/support/printedglyphs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace {

bool PopplerInstalled()
{
    return std::filesystem::exists("/usr/bin/pdftoppm") &&
           std::filesystem::exists("/usr/bin/pdfinfo") &&
           std::filesystem::exists("/usr/bin/pdftotext");
}

// The printer object, keeping the pixels of every page its device drew before the page goes.
class TSnapshotTarget : public TGridPrinterTarget {
public:
    explicit TSnapshotTarget(TPrinter* APrinter) : TGridPrinterTarget(APrinter), P(APrinter) {}
    void NewPage() override
    {
        Keep();
        TGridPrinterTarget::NewPage();
    }
    void EndDoc() override
    {
        Keep();
        TGridPrinterTarget::EndDoc();
    }
    std::vector<std::vector<TColor>> Pages;
    int Width = 0;
    int Height = 0;

private:
    void Keep()
    {
        const auto* Device = dynamic_cast<const TPrinterDevice*>(P->Canvas()->Device());
        ASSERT_NE(Device, nullptr);
        Width = Device->Width();
        Height = Device->Height();
        std::vector<TColor> Pixels;
        ASSERT_TRUE(Device->Page()->ReadPixels(TRect{0, 0, Width, Height}, Pixels));
        Pages.push_back(std::move(Pixels));
    }
    TPrinter* P;
};

int PdfPages(const std::string& FileName)
{
    const std::string Info = TestSupport::ProgramOutput({"/usr/bin/pdfinfo", FileName});
    const auto At = Info.find("Pages:");
    return At == std::string::npos ? -1 : std::atoi(Info.c_str() + At + 6);
}

std::uint32_t Rgb(TColor C)
{
    return static_cast<std::uint32_t>(ColorToRGB(C)) & 0xFFFFFF;
}

// The mean difference per channel of two pictures, averaged over Block x Block squares so that
// resampling noise at edges does not count.
double MeanBlockDifference(const std::vector<TColor>& A, const TDibImage& B, int Width, int Height,
                           int Block)
{
    double Total = 0;
    int Blocks = 0;
    for (int Y0 = 0; Y0 + Block <= Height; Y0 += Block)
        for (int X0 = 0; X0 + Block <= Width; X0 += Block) {
            int SumA[3] = {0, 0, 0}, SumB[3] = {0, 0, 0};
            for (int Y = Y0; Y < Y0 + Block; ++Y)
                for (int X = X0; X < X0 + Block; ++X) {
                    const std::uint32_t CA = Rgb(A[static_cast<std::size_t>(Y) * Width + X]);
                    const std::uint32_t CB = Rgb(B.Pixel(X, Y));
                    for (int K = 0; K < 3; ++K) {
                        SumA[K] += (CA >> (8 * K)) & 0xFF;
                        SumB[K] += (CB >> (8 * K)) & 0xFF;
                    }
                }
            for (int K = 0; K < 3; ++K)
                Total += std::abs(SumA[K] - SumB[K]) / double(Block * Block);
            ++Blocks;
        }
    return Blocks ? Total / (3.0 * Blocks) : 0;
}

class GridPrintPdf : public AdvGridTest {
protected:
    void SetUp() override
    {
        AdvGridTest::SetUp();
        if (!PopplerInstalled())
            GTEST_SKIP() << "poppler-utils is not installed";
        SetNowSource([] { return EncodeDate(2026, 3, 7) + EncodeTime(9, 30, 0, 0); });
        Printer()->SetPrinterIndex(0); // "PDF file"
    }
    void TearDown() override
    {
        SetNowSource(nullptr);
        AdvGridTest::TearDown();
    }
    void Fill(int Cols, int Rows) { FillNamedCells(Grid, Cols, Rows); }
    // Prints to FileName through the save dialog; the page count the counting pass gave.
    int PrintTo(const std::string& FileName, TGridPrintTarget* Target)
    {
        int Predicted = -1;
        Grid->OnPrintStart = [&Predicted](TObject*, int N, int&, int&) { Predicted = N; };
        Grid->SetPrintTarget(Target);
        TScriptedDialogs Dialogs;
        Dialogs.Answer(mrOk, FileName);
        Grid->Print();
        return Predicted;
    }
};

} // namespace

TEST_F(GridPrintPdf, PagesAreThoseTheCountPredictedAndAsThePrinterDrewThem)
{
    Fill(4, 130);
    Grid->SetFixedRows(1);
    auto* PS = Grid->PrintSettings();
    PS->TitleText = "Subject rules";
    PS->Title = ppTopLeft;
    PS->Time = ppTopRight;
    PS->PageNr = ppBottomCenter;
    PS->HeaderSize = 100;
    PS->FooterSize = 100;
    PS->LeftSize = 150;
    PS->Borders = pbSingle;
    TSnapshotTarget Target(Printer());
    const std::string FileName = Folder + "rules.pdf";
    const int Predicted = PrintTo(FileName, &Target);
    ASSERT_GT(Predicted, 1);
    EXPECT_EQ(PdfPages(FileName), Predicted);
    ASSERT_EQ(static_cast<int>(Target.Pages.size()), Predicted);
    for (int Page = 1; Page <= Predicted; ++Page) {
        const TDibImage Rendered = TestSupport::RenderPdfPage(FileName, Page, 300);
        ASSERT_EQ(Rendered.Width, Target.Width);
        ASSERT_EQ(Rendered.Height, Target.Height);
        // pdftoppm smooths the page's picture a little at the edges of lines and glyphs: the
        // 8-pixel squares keep their mean, and a blank page lies far off.
        const std::vector<TColor>& Drawn = Target.Pages[Page - 1];
        const double Mean = MeanBlockDifference(Drawn, Rendered, Target.Width, Target.Height, 8);
        EXPECT_LT(Mean, 1.0) << "page " << Page;
        const std::vector<TColor> Blank(Drawn.size(), clWhite);
        EXPECT_GT(MeanBlockDifference(Blank, Rendered, Target.Width, Target.Height, 8), 3 * Mean)
            << "page " << Page;
    }
    const std::string Text = TestSupport::PdfText(FileName);
    EXPECT_NE(Text.find("Subject rules"), std::string::npos);
    EXPECT_NE(Text.find("09:30"), std::string::npos);
    EXPECT_NE(Text.find("r129c3"), std::string::npos);
}

TEST_F(GridPrintPdf, RepeatedHeadingStripIsTheSameOnEveryPage)
{
    Fill(3, 150);
    Grid->SetFixedRows(1);
    for (int C = 0; C < 3; ++C)
        Grid->SetCells(C, 0, "Heading " + std::to_string(C));
    auto* PS = Grid->PrintSettings();
    PS->RepeatFixedRows = true;
    PS->UseFixedHeight = true;
    PS->FixedHeight = 60;
    PS->PageNr = ppBottomRight;
    TSnapshotTarget Target(Printer());
    const std::string FileName = Folder + "heading.pdf";
    ASSERT_GE(PrintTo(FileName, &Target), 2);
    const TDibImage First = TestSupport::RenderPdfPage(FileName, 1, 300);
    const TDibImage Second = TestSupport::RenderPdfPage(FileName, 2, 300);
    ASSERT_EQ(First.Width, Second.Width);
    // The heading row takes its 6 mm and more from the top of the page: 70 pixels at 300 dpi.
    const int Strip = 60 * 300 / 254;
    int Ink = 0;
    for (int Y = 0; Y < Strip; ++Y)
        for (int X = 0; X < First.Width; ++X) {
            ASSERT_EQ(First.Pixel(X, Y), Second.Pixel(X, Y)) << X << "," << Y;
            Ink += Rgb(First.Pixel(X, Y)) != 0xFFFFFF;
        }
    EXPECT_GT(Ink, 0);
    const std::string Page2 = TestSupport::PdfText(FileName, {"-f", "2", "-l", "2"});
    EXPECT_NE(Page2.find("Heading 0"), std::string::npos);
}

TEST_F(GridPrintPdf, AGridWiderThanThePageGivesItsBandsInOrder)
{
    Fill(30, 10);
    Grid->PrintSettings()->PageNr = ppBottomRight;
    TSnapshotTarget Target(Printer());
    const std::string FileName = Folder + "bands.pdf";
    ASSERT_EQ(PrintTo(FileName, &Target), 2);
    EXPECT_EQ(PdfPages(FileName), 2);
    const std::string Page1 = TestSupport::PdfText(FileName, {"-f", "1", "-l", "1"});
    const std::string Page2 = TestSupport::PdfText(FileName, {"-f", "2", "-l", "2"});
    EXPECT_NE(Page1.find("r0c0"), std::string::npos);
    EXPECT_NE(Page1.find("1-1"), std::string::npos);
    EXPECT_EQ(Page1.find("r0c29"), std::string::npos);
    EXPECT_NE(Page2.find("r9c29"), std::string::npos);
    EXPECT_NE(Page2.find("1-2"), std::string::npos);
}

// A cell's words printed at 300 dots per inch in the real fonts read as the font sets them at the
// page's size: each glyph's ink where hb-shape's advances put it (words from a fixed seed).
TEST_F(GridPrintPdf, PrintedWordsHaveTheGapsTheFontGivesAtThePagesSize)
{
    if (!TestSupport::ShaperInstalled())
        GTEST_SKIP() << "hb-shape is not installed (scripts/setup --test)";
    const std::string FontFile = TestSupport::FontFileOf("Liberation Sans");
    for (const int Points : {8, 10}) {
        // The page's font: the points in tenths of a millimetre, mapped to 300 dots per inch.
        const int Tenths = static_cast<int>(std::lround(Points * 254.0 / 72));
        const int Ppem = MulDiv(Tenths, 300, 254);
        const std::vector<std::string> Words =
            TestSupport::ApartWords(FontFile, Ppem, 4, 8080 + Points);
        ASSERT_EQ(Words.size(), 4u);
        std::string Line;
        for (const std::string& Each : Words)
            Line += (Line.empty() ? "" : " ") + Each;
        Grid->SetFixedRows(0);
        Grid->SetFixedCols(0);
        Grid->SetColCount(1);
        Grid->SetRowCount(1);
        Grid->SetCells(0, 0, Line);
        Grid->PrintSettings()->Font()->SetName("Arial");
        Grid->PrintSettings()->Font()->SetSize(Points);
        TSnapshotTarget Target(Printer());
        PrintTo(Folder + "words.pdf", &Target);
        ASSERT_EQ(Target.Pages.size(), 1u);
        TRasterDevice Page(Target.Width, Target.Height);
        for (int Y = 0; Y < Target.Height; ++Y)
            for (int X = 0; X < Target.Width; ++X)
                Page.ScanLine(Y)[X] =
                    Rgb(Target.Pages[0][static_cast<std::size_t>(Y) * Target.Width + X]);
        const std::string Where = "grid at " + std::to_string(Points) + " pt";
        TestSupport::ExpectWordsSetAsTheFontSetsThem(Page, TestSupport::InkBand(Page), Words,
                                                     FontFile, Ppem, Where);
        // The whole line, blanks and all, as wide as the font sets it.
        TestSupport::ExpectPhraseSetAsTheFontSetsIt(Page, TestSupport::InkBand(Page), Words,
                                                    FontFile, Ppem, 3, Where);
    }
}
