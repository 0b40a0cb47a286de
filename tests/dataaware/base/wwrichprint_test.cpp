// Printing a rich edit: the body from the margins (clamped, centimetres at 2.537 to the inch,
// each axis at its own resolution), the header and footer bands and their texts, an event that
// draws them itself, the paper size given to the printer, three pages printed to a PDF file
// that hold the text once with the header and footer on each, and a page rendered back to see
// where the header and footer lie.
#include "tests/dataaware/base/wwrichtest.h"

#include "dataaware/base/wwrichprint.h"
#include "dataaware/base/wwrichprintsettings.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/devmode.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/globalmemory.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/printers.h"
#include "tests/support/pdftools.h"
#include "tests/support/printedglyphs.h"
#include "tests/support/tempfolder.h"

#include <filesystem>
#include <sstream>
#include <vector>

namespace WwRichTest {

// A Letter sheet at 300 by 600 pixels per inch, printable from a quarter inch in.
TwwPrintPage LetterPage()
{
    TwwPrintPage Page;
    Page.DpiX = 300;
    Page.DpiY = 600;
    Page.Width = 8 * 300 + 150;
    Page.Height = 11 * 600;
    Page.OffsetX = 75;
    Page.OffsetY = 150;
    return Page;
}

TEST(WwRichPrintGeometry, DefaultMarginsLeaveAnInchOnEachSideOfThePrintableArea)
{
    TwwPrintMargins Margins;
    const TRect Area = RichPrintArea(LetterPage(), Margins, muInches);
    // Twips from the printable area's corner: an inch less the quarter-inch offset.
    EXPECT_EQ(Area.Left, 1440 - 360);
    EXPECT_EQ(Area.Top, 1440 - 360);
    EXPECT_EQ(Area.Right, 12240 - 1440 - 360);
    // The height in twips from the vertical resolution.
    EXPECT_EQ(Area.Bottom, 15840 - 1440 - 360);
}

TEST(WwRichPrintGeometry, MarginsWiderThanThePageAreClampedToIt)
{
    TwwPrintMargins Margins;
    Margins.SetLeft(20);
    Margins.SetRight(20);
    Margins.SetTop(30);
    Margins.SetBottom(30);
    const TRect Area = RichPrintArea(LetterPage(), Margins, muInches);
    EXPECT_EQ(Area.Left, 12240 - 2 * 360);
    EXPECT_EQ(Area.Right, Area.Left);
    EXPECT_EQ(Area.Top, 15840 - 360);
    EXPECT_LE(Area.Bottom, 15840 - 2 * 360);
    EXPECT_GE(Area.Bottom, 0);
}

TEST(WwRichPrintGeometry, CentimetresCountTwoPointFiveThreeSevenToTheInch)
{
    EXPECT_EQ(MarginTwips(2.537, muCentimeters), 1440);
    EXPECT_EQ(MarginTwips(1.5, muInches), 2160);
    TwwPrintMargins Margins;
    Margins.SetLeft(2.537);
    EXPECT_EQ(RichPrintArea(LetterPage(), Margins, muCentimeters).Left, 1440 - 360);
}

TEST(WwRichPrintGeometry, HeaderAndFooterBandsSitHalfAnInchFromTheEdges)
{
    const TwwPrintPage Page = LetterPage();
    const TRect Body{300, 600, 2100, 6000};
    const TRect Header = RichHeaderRect(Page, Body, 0.5);
    EXPECT_EQ(Header, (TRect{300, 300 - 150, 2100, 600}));
    const TRect Footer = RichFooterRect(Page, Body, 0.5);
    EXPECT_EQ(Footer.Bottom, 6600 - 300 - 150);
    // Half an inch above the edge, vertically.
    EXPECT_EQ(Footer.Top, 6600 - 300 - 300);
}

TEST(WwRichPrintGeometry, TheThreeTextsAreLeftCentredAndRightWithTheSeparatorBelow)
{
    SetDeterministicFontMetrics(true);
    TRecordingDevice Device(1000, 1000);
    TCanvas Canvas(&Device);
    const TwwPrintPage Page = LetterPage();
    const TRect Rect{100, 50, 900, 200};
    DrawRichHeader(&Canvas, Page, Rect, "Left", "Mid", "Right", true);
    const int H = Canvas.TextHeight("H");
    std::vector<std::string> Texts;
    std::vector<TPoint> At;
    TPoint LineFrom;
    TPoint LineTo;
    for (const TRecordingDevice::TCall& Call : Device.Calls()) {
        if (Call.Name == "TextOut") {
            Texts.push_back(Call.Text);
            At.push_back(Call.Points.at(0));
        } else if (Call.Name == "Polyline") {
            LineFrom = Call.Points.at(0);
            LineTo = Call.Points.at(1);
        }
    }
    ASSERT_EQ(Texts, (std::vector<std::string>{"Left", "Right", "Mid"}));
    // One line of text at the band's top (the device is told the base line).
    EXPECT_EQ(At[0].X, 100);
    EXPECT_EQ(At[1].X, 900 - Canvas.TextWidth("Right"));
    EXPECT_EQ(At[2].X, 100 + (800 - Canvas.TextWidth("Mid")) / 2);
    EXPECT_EQ(At[1].Y, At[0].Y);
    EXPECT_EQ(At[2].Y, At[0].Y);
    EXPECT_GT(At[0].Y, 50);
    EXPECT_LT(At[0].Y, 50 + H);
    // 28 twips below the text, at the vertical resolution.
    EXPECT_EQ(LineFrom, (TPoint{100, 50 + H + 28 * 600 / 1440}));
    EXPECT_EQ(LineTo.X, 900);
}

class RichPrintTest : public RichEditTest {
protected:
    std::string PrintToPdf(TwwDBRichEdit* Rich)
    {
        Printer()->SetPrinterIndex(0);
        const std::string File = Folder.Path() + "rich.pdf";
        TScriptedDialogs Dialogs;
        Dialogs.Answer(mrOk, File);
        Rich->Print("Rich text");
        return File;
    }
    TestSupport::TTempFolder Folder;
};

TEST_F(RichPrintTest, ThreePagesHoldTheTextOnceWithHeaderAndFooterOnEach)
{
    if (!std::filesystem::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    TwwDBRichEdit* Rich = MakeRich();
    std::string Text;
    std::vector<std::string> Lines;
    for (int I = 1; I <= 200; ++I) {
        Lines.push_back("Body line " + std::to_string(I));
        Text += Lines.back() + "\r\n";
    }
    Rich->SetText(Text);
    Rich->PrintHeader()->SetLeftText("HeadLeft");
    Rich->PrintHeader()->SetCenterText("HeadMid");
    Rich->PrintHeader()->SetRightText("HeadRight");
    Rich->PrintHeader()->SetLineSeparator(true);
    Rich->PrintFooter()->SetCenterText("FootMid");
    std::vector<int> Pages;
    Rich->OnPrintFooter = [&](TwwCustomRichEdit*, const TRect&, int Page, std::string&,
                              std::string& Center, std::string&, bool&) {
        Pages.push_back(Page);
        Center += " " + std::to_string(Page);
    };
    const std::string Printed = TestSupport::PdfText(PrintToPdf(Rich));

    // Page by page: the header, the body, the footer.
    std::vector<std::string> Body;
    std::istringstream PagesIn(Printed);
    std::string PageText;
    int PageCount = 0;
    while (std::getline(PagesIn, PageText, '\f')) {
        if (PageText.find_first_not_of("\n ") == std::string::npos)
            continue;
        ++PageCount;
        EXPECT_NE(PageText.find("HeadLeft"), std::string::npos) << PageCount;
        EXPECT_NE(PageText.find("HeadMid"), std::string::npos) << PageCount;
        EXPECT_NE(PageText.find("HeadRight"), std::string::npos) << PageCount;
        EXPECT_NE(PageText.find("FootMid " + std::to_string(PageCount)), std::string::npos)
            << PageCount;
        std::istringstream LinesIn(PageText);
        for (std::string Line; std::getline(LinesIn, Line);)
            if (Line.rfind("Body line ", 0) == 0)
                Body.push_back(Line);
    }
    EXPECT_GE(PageCount, 3);
    std::vector<int> Numbers;
    for (int I = 1; I <= PageCount; ++I)
        Numbers.push_back(I);
    EXPECT_EQ(Pages, Numbers);
    EXPECT_EQ(Body, Lines);
}

// Printed at 300 dots per inch in the real fonts, a line of words reads as the font sets them at
// the page's size: each glyph's ink where hb-shape's advances put it (words from a fixed seed).
TEST_F(RichPrintTest, PrintedWordsHaveTheGapsTheFontGivesAtThePagesSize)
{
    if (!TestSupport::ShaperInstalled())
        GTEST_SKIP() << "hb-shape is not installed (scripts/setup --test)";
    SetDeterministicFontMetrics(false);
    const std::string FontFile = TestSupport::FontFileOf("Liberation Sans");
    for (const int HalfPoints : {16, 20}) {
        // The page's font: the run's height in twips at 300 dots per inch.
        const int Ppem = MulDiv(HalfPoints * 10, 300, 1440);
        const std::vector<std::string> Words =
            TestSupport::ApartWords(FontFile, Ppem, 4, 5150 + HalfPoints);
        ASSERT_EQ(Words.size(), 4u);
        std::string Line;
        for (const std::string& Each : Words)
            Line += (Line.empty() ? "" : " ") + Each;
        TwwDBRichEdit* Rich = MakeRich();
        LoadRtf(Rich, "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs" + std::to_string(HalfPoints) + " " +
                          Line + "\\par}");
        std::unique_ptr<TRasterDevice> Printed;
        Printer()->SetPageHook([&](int, const TRasterDevice& Page) {
            Printed = std::make_unique<TRasterDevice>(Page);
        });
        PrintToPdf(Rich);
        Printer()->SetPageHook(nullptr);
        delete Rich;
        ASSERT_NE(Printed, nullptr);
        const std::string Where = "rich text at " + std::to_string(HalfPoints / 2) + " pt";
        TestSupport::ExpectWordsSetAsTheFontSetsThem(*Printed, TestSupport::InkBand(*Printed),
                                                     Words, FontFile, Ppem, Where);
        // The whole line, blanks and all, as wide as the font sets it.
        TestSupport::ExpectPhraseSetAsTheFontSetsIt(*Printed, TestSupport::InkBand(*Printed), Words,
                                                    FontFile, Ppem, 3, Where);
    }
}

// The rows of a rendered page that hold ink (a channel below 160) between From and To.
std::vector<int> InkRows(const TDibImage& Page, int From, int To)
{
    std::vector<int> Rows;
    for (int Y = std::max(0, From); Y < std::min(Page.Height, To); ++Y)
        for (int X = 0; X < Page.Width; ++X) {
            const TColor C = Page.Pixel(X, Y);
            if (GetRValue(C) < 160 || GetGValue(C) < 160 || GetBValue(C) < 160) {
                Rows.push_back(Y);
                break;
            }
        }
    return Rows;
}

// The page seen at 100 dots per inch: the header's line starts at the top of its band, half an
// inch from the paper's top, and the footer's line ends at the bottom of its band, half an inch
// from the paper's bottom; the body keeps its inch between them. (The tests' font draws every
// character as a block over the whole line.)
TEST_F(RichPrintTest, HeaderAndFooterSitAtTheirBandsEdgesOnThePage)
{
    if (!std::filesystem::exists("/usr/bin/pdftoppm"))
        GTEST_SKIP() << "pdftoppm is not installed";
    TwwDBRichEdit* Rich = MakeRich("BODY\r\n");
    Rich->PrintHeader()->SetLeftText("HEAD");
    Rich->PrintFooter()->SetLeftText("FOOT");
    const TDibImage Page = TestSupport::RenderPdfPage(PrintToPdf(Rich), 1, 100);
    ASSERT_GT(Page.Height, 1000);
    const std::vector<int> Header = InkRows(Page, 0, 100);
    ASSERT_FALSE(Header.empty());
    EXPECT_NEAR(Header.front(), 50, 1) << "the header's line starts at its band's top";
    EXPECT_LT(Header.back(), 100);
    const std::vector<int> Body = InkRows(Page, 100, Page.Height - 100);
    ASSERT_FALSE(Body.empty());
    EXPECT_NEAR(Body.front(), 100, 1);
    EXPECT_LT(Body.back(), Page.Height - 100);
    const std::vector<int> Footer = InkRows(Page, Page.Height - 100, Page.Height);
    ASSERT_FALSE(Footer.empty());
    EXPECT_GT(Footer.front(), Page.Height - 100) << "nothing of the footer in the body's inch";
    EXPECT_NEAR(Footer.back(), Page.Height - 50, 1)
        << "the footer's line ends at its band's bottom";
}

TEST_F(RichPrintTest, AHeaderEventThatDrawsItselfLeavesTheTextsOut)
{
    if (!std::filesystem::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    TwwDBRichEdit* Rich = MakeRich("Only line\r\n");
    Rich->PrintHeader()->SetLeftText("Hidden");
    Rich->PrintFooter()->SetLeftText("Plain");
    Rich->OnPrintHeader = [](TwwCustomRichEdit*, const TRect&, int, std::string&, std::string&,
                             std::string&, bool& DoDefault) { DoDefault = false; };
    Rich->OnPrintFooter = [](TwwCustomRichEdit*, const TRect&, int, std::string& Left, std::string&,
                             std::string&, bool&) { Left = "Changed"; };
    const std::string Printed = TestSupport::PdfText(PrintToPdf(Rich));
    EXPECT_EQ(Printed.find("Hidden"), std::string::npos);
    EXPECT_EQ(Printed.find("Plain"), std::string::npos);
    EXPECT_NE(Printed.find("Changed"), std::string::npos);
    EXPECT_NE(Printed.find("Only line"), std::string::npos);
}

TEST_F(RichPrintTest, PrintingAtThePrinterWidthPutsThePaperSizeOnThePrinter)
{
    if (!std::filesystem::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    TwwDBRichEdit* Rich = MakeRich("Paper\r\n");
    Printer()->SetPrinterIndex(0);
    Rich->SetEditWidth(rewPrinterSize);
    Rich->SetPrintPageSize(9);
    PrintToPdf(Rich);
    std::string Device;
    std::string Driver;
    std::string Port;
    HGLOBAL Mode = 0;
    Printer()->GetPrinter(Device, Driver, Port, Mode);
    ASSERT_NE(Mode, HGLOBAL(0));
    auto* Settings = static_cast<DEVMODE*>(GlobalLock(Mode));
    ASSERT_NE(Settings, nullptr);
    EXPECT_EQ(Settings->dmPaperSize, DMPAPER_A4);
    EXPECT_NE(Settings->dmFields & DM_PAPERSIZE, 0u);
    GlobalUnlock(Mode);
    // A4 at 300 pixels per inch.
    EXPECT_EQ(Printer()->PageHeight(), 3508);
    Rich->SetPrintPageSize(1);
    Rich->SetEditWidth(rewWindowSize);
}

} // namespace WwRichTest
