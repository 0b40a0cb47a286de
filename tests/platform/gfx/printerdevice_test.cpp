/*
 * Tests the print job and its device: paper sizes in pixels and points, the paper the locale or
 * environment picks, the device caps a job's canvas reports, the order of BeginDoc, NewPage,
 * EndDoc and Abort, and the PDF written at EndDoc. Drawing goes through the job's canvas onto one
 * raster page at a time, at 300 pixels per inch. The tests read that raster directly, through the
 * page hook, or back from the written PDF. The PDF is rendered or read as text by poppler's
 * command-line tools, so those tests look for the tools on PATH first. Text is checked in the
 * PDF's text layer: pdftotext word boxes in points are compared with the device-pixel boxes the
 * canvas measured.
 */
#include "platform/gfx/printerdevice.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/rtl/atomicfile.h"
#include "tests/support/pdftools.h"
#include "tests/support/picturecompare.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>

using TestSupport::Compare;
using TestSupport::ReadAll;
using TestSupport::RenderPdf;
using TestSupport::ShrinkPicture;
using TestSupport::TDifference;
using TestSupport::TPicture24;
using TestSupport::WriteAll;

namespace {

// Tries each PATH folder in turn for an executable file called Name; with PATH unset it searches
// /usr/bin and /bin.
bool ProgramInstalled(const std::string& Name)
{
    const char* Path = std::getenv("PATH");
    std::string Folders = Path ? Path : "/usr/bin:/bin";
    std::size_t At = 0;
    while (At <= Folders.size()) {
        // find gives npos after the last colon, and min clamps it to the string's end so the last
        // folder is taken whole. For "/usr/bin:/bin", End is 8 ("/usr/bin"), then At is 9 and End
        // is 13 ("/bin"), then At is 14, past the size of 13, and the loop stops.
        const std::size_t End = std::min(Folders.find(':', At), Folders.size());
        if (::access((Folders.substr(At, End - At) + "/" + Name).c_str(), X_OK) == 0)
            return true;
        At = End + 1;
    }
    return false;
}

// Text, lines, a hatched shape and a small bitmap stretched large.
void DrawTestPage(TCanvas& C, int Page)
{
    C.Font()->SetName("Arial");
    // A negative height is the em in pixels, so this text is 120 of the page's 300-per-inch pixels
    // tall.
    C.Font()->SetHeight(-120);
    C.Font()->SetColor(clBlack);
    C.TextOut(200, 200, "Page " + std::to_string(Page));
    C.Pen()->SetWidth(12);
    C.Pen()->SetColor(clBlack);
    C.MoveTo(200, 600);
    C.LineTo(2200, 600);
    C.Pen()->SetColor(clRed);
    C.MoveTo(200, 800);
    // The red line's end moves 100 pixels lower with each page number, so no two pages draw alike.
    C.LineTo(2200, 2000 + Page * 100);
    C.Pen()->SetWidth(4);
    C.Brush()->SetColor(clBlue);
    C.Brush()->SetStyle(bsDiagCross);
    C.Rectangle(300, 2200, 1100, 3000);
    TBitmap Bitmap;
    Bitmap.SetSize(4, 4);
    const TColor Colors[4] = {clRed, clLime, clBlue, clYellow};
    for (int Y = 0; Y < 4; ++Y)
        for (int X = 0; X < 4; ++X)
            Bitmap.Canvas()->SetPixels(X, Y, Colors[(X + Y + Page) % 4]);
    C.StretchDraw(TRect{1400, 2200, 2200, 3000}, &Bitmap);
}

class PrinterDevice : public TestSupport::TempFolderTest {
protected:
    // Every test of this fixture runs with deterministic font metrics on, and they are switched
    // off again afterwards.
    void SetUp() override { SetDeterministicFontMetrics(true); }
    void TearDown() override { SetDeterministicFontMetrics(false); }
};

} // namespace

TEST(PrinterPaper, PageSizesInPixelsAndPoints)
{
    struct TCase {
        TPrinterPaper Paper;
        TPrinterOrientation Orientation;
        TSize Pixels;
        TSize Points;
    };
    const std::vector<TCase> Cases = {{ppA4, poPortrait, {2480, 3508}, {595, 842}},
                                      {ppA4, poLandscape, {3508, 2480}, {842, 595}},
                                      {ppLetter, poPortrait, {2550, 3300}, {612, 792}},
                                      {ppLetter, poLandscape, {3300, 2550}, {792, 612}}};
    for (const TCase& C : Cases) {
        EXPECT_EQ(PaperPixels(C.Paper, C.Orientation), C.Pixels);
        EXPECT_EQ(PaperPoints(C.Paper, C.Orientation), C.Points);
        // The pixels are the points at 300 per inch, to the nearest pixel.
        EXPECT_NEAR(C.Pixels.cx, C.Points.cx * 300.0 / 72, 1.5);
        EXPECT_NEAR(C.Pixels.cy, C.Points.cy * 300.0 / 72, 1.5);
    }
}

TEST(PrinterPaper, TheLocaleChoosesLetterOrA4)
{
    struct TCase {
        std::string Locale;
        TPrinterPaper Paper;
    };
    // A bare language such as "de" picks A4, while the empty, C and POSIX locales pick Letter.
    const std::vector<TCase> Cases = {
        {"en_US.UTF-8", ppLetter}, {"en_CA", ppLetter},   {"fr_CA.UTF-8", ppLetter},
        {"es_MX.UTF-8", ppLetter}, {"fil_PH", ppLetter},  {"", ppLetter},
        {"C", ppLetter},           {"C.UTF-8", ppLetter}, {"POSIX", ppLetter},
        {"de_DE.UTF-8", ppA4},     {"en_GB.UTF-8", ppA4}, {"fr_FR@euro", ppA4},
        {"es_ES", ppA4},           {"pt_BR.UTF-8", ppA4}, {"de", ppA4}};
    for (const TCase& C : Cases)
        EXPECT_EQ(PaperForLocale(C.Locale), C.Paper) << C.Locale;
}

TEST(PrinterPaper, TheEnvironmentGivesTheDefault)
{
    struct TSaved {
        const char* Name;
        std::string Value;
        bool Set;
    };
    std::vector<TSaved> Saved;
    // Each variable is saved before it is changed, so the loop at the end can put it back, or
    // leave it unset if it was unset.
    for (const char* Name : {"LC_ALL", "LC_PAPER", "LANG"}) {
        const char* V = std::getenv(Name);
        Saved.push_back(TSaved{Name, V ? V : "", V != nullptr});
    }
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_PAPER", "de_DE.UTF-8", 1);
    ::setenv("LANG", "en_US.UTF-8", 1);
    // With LC_ALL empty, LC_PAPER decides over LANG.
    EXPECT_EQ(DefaultPaper(), ppA4);
    ::setenv("LC_ALL", "en_CA.UTF-8", 1);
    // A non-empty LC_ALL decides over LC_PAPER.
    EXPECT_EQ(DefaultPaper(), ppLetter);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_PAPER");
    ::setenv("LANG", "nl_NL.UTF-8", 1);
    // With LC_ALL and LC_PAPER unset, LANG decides, and a new job starts with that default paper.
    EXPECT_EQ(TPrinterDevice().Paper(), ppA4);
    for (const TSaved& S : Saved)
        S.Set ? ::setenv(S.Name, S.Value.c_str(), 1) : ::unsetenv(S.Name);
}

TEST_F(PrinterDevice, DeviceCapsDescribeThePage)
{
    struct TCase {
        TPrinterPaper Paper;
        TPrinterOrientation Orientation;
        int HorzRes, VertRes, HorzSize, VertSize;
    };
    // The sizes in millimetres are the pixels at 300 per inch, rounded: 2480 / 300 * 25.4 is
    // 209.97, so 210, and Letter landscape's 3300 pixels are 279.4 mm, so 279.
    const std::vector<TCase> Cases = {{ppA4, poPortrait, 2480, 3508, 210, 297},
                                      {ppLetter, poLandscape, 3300, 2550, 279, 216}};
    for (const TCase& C : Cases) {
        TPrintJob Job;
        Job.SetPaper(C.Paper);
        Job.SetOrientation(C.Orientation);
        HDC DC = Job.Canvas();
        EXPECT_EQ(GetDeviceCaps(DC, TECHNOLOGY), DT_RASPRINTER);
        EXPECT_EQ(GetDeviceCaps(DC, LOGPIXELSX), 300);
        EXPECT_EQ(GetDeviceCaps(DC, LOGPIXELSY), 300);
        EXPECT_EQ(GetDeviceCaps(DC, HORZRES), C.HorzRes);
        EXPECT_EQ(GetDeviceCaps(DC, VERTRES), C.VertRes);
        EXPECT_EQ(GetDeviceCaps(DC, PHYSICALWIDTH), C.HorzRes);
        EXPECT_EQ(GetDeviceCaps(DC, PHYSICALHEIGHT), C.VertRes);
        // Zero offsets and physical sizes equal to the resolution mean the whole paper counts as
        // printable.
        EXPECT_EQ(GetDeviceCaps(DC, PHYSICALOFFSETX), 0);
        EXPECT_EQ(GetDeviceCaps(DC, PHYSICALOFFSETY), 0);
        EXPECT_EQ(GetDeviceCaps(DC, HORZSIZE), C.HorzSize);
        EXPECT_EQ(GetDeviceCaps(DC, VERTSIZE), C.VertSize);
        EXPECT_EQ(Job.PageWidth(), C.HorzRes);
        EXPECT_EQ(Job.PageHeight(), C.VertRes);
    }
    // A canvas without a device answers as the screen.
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 96);
}

TEST_F(PrinterDevice, CallsOutOfTurnAreRefused)
{
    TPrintJob Job;
    Job.SetFileName(Folder + "out.pdf");
    // Runs Call and returns the EPrinter message it throws, or "no error" if it throws nothing;
    // exceptions of other types still propagate.
    auto Message = [](const std::function<void()>& Call) {
        try {
            Call();
        } catch (const EPrinter& E) {
            return E.Message();
        }
        return std::string("no error");
    };
    EXPECT_EQ(Message([&] { Job.NewPage(); }), "Printer is not currently printing");
    EXPECT_EQ(Message([&] { Job.EndDoc(); }), "Printer is not currently printing");
    Job.BeginDoc();
    // While printing, a second BeginDoc and any change of paper or orientation are refused.
    EXPECT_EQ(Message([&] { Job.BeginDoc(); }), "Printing in progress");
    EXPECT_EQ(Message([&] { Job.SetOrientation(poLandscape); }), "Printing in progress");
    EXPECT_EQ(Message([&] { Job.SetPaper(ppLetter); }), "Printing in progress");
    Job.EndDoc();

    TPrintJob NoName;
    EXPECT_THROW(NoName.BeginDoc(), EPrinter);
    EXPECT_FALSE(NoName.Printing());
    TPrintJob NoFolder;
    NoFolder.SetFileName(Folder + "missing/out.pdf");
    // A folder that does not exist fails at BeginDoc, not at EndDoc, with the atomic write error,
    // and the job is left not printing.
    EXPECT_THROW(NoFolder.BeginDoc(), EAtomicWriteError);
    EXPECT_FALSE(NoFolder.Printing());
}

TEST_F(PrinterDevice, PagesCountAndTheFileAppearsAtEndDoc)
{
    const std::string FileName = Folder + "count.pdf";
    TPrintJob Job;
    Job.SetFileName(FileName);
    // PageNumber is 0 before BeginDoc, 1 after it, goes up one per NewPage, and is back to 0 after
    // EndDoc.
    EXPECT_EQ(Job.PageNumber(), 0);
    Job.BeginDoc();
    EXPECT_TRUE(Job.Printing());
    EXPECT_EQ(Job.PageNumber(), 1);
    Job.NewPage();
    Job.NewPage();
    EXPECT_EQ(Job.PageNumber(), 3);
    EXPECT_FALSE(std::filesystem::exists(FileName));
    Job.EndDoc();
    EXPECT_FALSE(Job.Printing());
    EXPECT_FALSE(Job.Aborted());
    EXPECT_EQ(Job.PageNumber(), 0);
    const std::string Pdf = ReadAll(FileName);
    // rfind at position 0 only finds the text as a prefix, so this checks that the file starts
    // with the PDF header.
    EXPECT_EQ(Pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(Pdf.find("/Count 3"), std::string::npos);
    // No leftovers of the atomic rewrite.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(PrinterDevice, TheHookSeesEachFinishedPageBeforeTheFileIsWritten)
{
    const std::string FileName = Folder + "hooked.pdf";
    TPrintJob Job;
    Job.SetFileName(FileName);
    std::vector<int> Numbers;
    std::vector<TColor> Marks;
    bool FileThere = false;
    // The hook gets the 1-based page number and the finished raster. Pixel (10, 10) lies inside
    // each page's 50 by 50 fill. FileThere records whether the output existed at any call.
    Job.Device()->SetPageHook([&](int Number, const TRasterDevice& Page) {
        Numbers.push_back(Number);
        Marks.push_back(Page.Pixel(10, 10));
        FileThere = FileThere || std::filesystem::exists(FileName);
    });
    const TColor Colors[] = {clRed, clBlue};
    Job.BeginDoc();
    for (int Page = 0; Page < 2; ++Page) {
        if (Page > 0)
            Job.NewPage();
        Job.Canvas()->Brush()->SetColor(Colors[Page]);
        Job.Canvas()->FillRect(TRect{0, 0, 50, 50});
    }
    Job.EndDoc();
    EXPECT_EQ(Numbers, (std::vector<int>{1, 2}));
    EXPECT_EQ(Marks, (std::vector<TColor>{clRed, clBlue}));
    EXPECT_FALSE(FileThere);
    EXPECT_TRUE(std::filesystem::exists(FileName));
    // An aborted document shows the hook nothing.
    Numbers.clear();
    Job.BeginDoc();
    // BeginDoc opens page 1; aborting it must not pass that page to the hook.
    Job.Abort();
    EXPECT_TRUE(Numbers.empty());
}

TEST_F(PrinterDevice, AbortLeavesNoFileAndAnOldFileWhole)
{
    TPrintJob Job;
    Job.SetFileName(Folder + "aborted.pdf");
    Job.BeginDoc();
    Job.Canvas()->Rectangle(10, 10, 100, 100);
    Job.Abort();
    EXPECT_TRUE(Job.Aborted());
    EXPECT_FALSE(Job.Printing());
    // Nothing at all is left in the folder, not even a temporary file.
    EXPECT_TRUE(std::filesystem::is_empty(Folder));

    WriteAll(Folder + "old.pdf", "old contents");
    Job.SetFileName(Folder + "old.pdf");
    Job.BeginDoc();
    // BeginDoc clears the aborted flag left by the job before.
    EXPECT_FALSE(Job.Aborted());
    Job.NewPage();
    Job.Abort();
    EXPECT_EQ(ReadAll(Folder + "old.pdf"), "old contents");
    Job.Abort(); // nothing open: nothing happens
    EXPECT_TRUE(Job.Aborted());
}

TEST_F(PrinterDevice, TheCanvasKeepsItsMappingAcrossPagesOnWhitePages)
{
    TPrintJob Job;
    Job.SetFileName(Folder + "mapping.pdf");
    Job.BeginDoc();
    TCanvas* C = Job.Canvas();
    C->SetMapMode(MM_LOMETRIC);
    C->Brush()->SetColor(clBlack);
    // In MM_LOMETRIC 100 units is 10 mm, which at 300 per inch is 100 * 300 / 254 = 118.1 pixels.
    // The square therefore covers about pixels 118 to 236, so pixel (130, 130) is inside it and
    // pixel (100, 100) is outside.
    C->FillRect(TRect{100, -100, 200, -200}); // 10 mm from the top-left corner, 1 cm square
    const TRasterDevice* Page = Job.Device()->Page();
    EXPECT_EQ(Page->Pixel(130, 130), clBlack);
    Job.NewPage();
    Page = Job.Device()->Page();
    // The new page starts white, but the canvas keeps its map mode, so the same call lands in the
    // same place.
    EXPECT_EQ(Page->Pixel(130, 130), clWhite);
    EXPECT_EQ(C->MapMode(), MM_LOMETRIC);
    C->FillRect(TRect{100, -100, 200, -200});
    EXPECT_EQ(Page->Pixel(130, 130), clBlack);
    EXPECT_EQ(Page->Pixel(100, 100), clWhite);
    Job.EndDoc();
}

// What units print in the low-metric mode (0.1 mm, y upwards) lands where they put it.
TEST_F(PrinterDevice, LowMetricModeDrawsAndMeasuresInTenthsOfAMillimetre)
{
    SetDeterministicFontMetrics(true);
    auto Rect = [](int L, int T, int R, int B) { return TRect{L, T, R, B}; };
    TPrintJob Job;
    Job.SetFileName(Folder + "lometric.pdf");
    Job.SetPaper(ppA4);
    Job.BeginDoc();
    TCanvas* C = Job.Canvas();
    C->SetMapMode(MM_LOMETRIC);
    const TRasterDevice* Page = Job.Device()->Page();
    auto Black = [Page](int X1, int Y1, int X2, int Y2) {
        int N = 0;
        for (int Y = Y1; Y < Y2; ++Y)
            for (int X = X1; X < X2; ++X)
                N += Page->Pixel(X, Y) == clBlack;
        return N;
    };

    // The clip box runs from the page's top-left corner down to negative y.
    EXPECT_EQ(C->ClipRect(), Rect(0, 0, 2100, -2970));
    C->IntersectClipRect(100, -100, 1900, -2800);
    EXPECT_EQ(C->ClipRect(), Rect(100, -100, 1900, -2800));
    C->SelectClipRgn(nullptr);

    // A font by its height in 0.1 mm measures in 0.1 mm.
    C->Font()->SetHeight(-100);
    C->Font()->SetColor(clBlack);
    TFontRequest Request;
    Request.FaceName = C->Font()->Name();
    Request.Height = -118; // 100 units at 300 / 254 pixels each
    const TSize Device = TFontInstance::Get(Request)->TextExtent("abcd");
    // Dividing the device extent by 300 / 254 gives it back in units, within 2 for rounding.
    EXPECT_NEAR(C->TextWidth("abcd"), Device.cx * 254 / 300, 2);
    EXPECT_NEAR(C->TextHeight("abcd"), Device.cy * 254 / 300, 2);

    // Text, lines, rectangles and stretched pictures land at 300 / 254 pixels per unit.
    C->Brush()->SetStyle(bsClear);
    C->TextOut(100, -1000, "W");
    // Point (100, -1000) maps to pixel (118, 1181), since 1000 * 300 / 254 is 1181.1. Ink must
    // show within a quarter of the text's width from there, and none in the band just above row
    // 1178.
    EXPECT_GT(Black(118, 1181, 118 + Device.cx / 4, 1181 + Device.cy), 0);
    EXPECT_EQ(Black(0, 1100, 2480, 1178), 0);
    C->Pen()->SetColor(clBlack);
    C->MoveTo(100, -500);
    C->LineTo(1000, -500);
    // y -500 maps to row 590.55, so the line's pixels fall in rows 589 to 592, and columns 500 to
    // 600 lie between its ends at 118 and 1181.
    EXPECT_GT(Black(500, 589, 600, 593), 0);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clBlack);
    C->Rectangle(100, -600, 300, -800);
    // The rectangle maps to pixels 118 to 354 across and 709 to 945 down; (236, 827) is its
    // middle.
    EXPECT_EQ(Page->Pixel(236, 827), clBlack);
    TBitmap Picture;
    Picture.SetWidth(2);
    Picture.SetHeight(2);
    Picture.Canvas()->SetPixels(0, 0, clRed);
    Picture.Canvas()->SetPixels(1, 0, clRed);
    Picture.Canvas()->SetPixels(0, 1, clBlue);
    Picture.Canvas()->SetPixels(1, 1, clBlue);
    C->StretchDraw(Rect(100, -1500, 300, -1700), &Picture);
    // The picture spans rows 1772 to 2008; its top row fills the upper half, down to about row
    // 1890, so row 1800 is red and row 1980 is blue.
    EXPECT_EQ(Page->Pixel(236, 1800), clRed);
    EXPECT_EQ(Page->Pixel(236, 1980), clBlue);

    // Word-wrapped text stays inside its rectangle, lines stacked downwards.
    C->Brush()->SetStyle(bsClear);
    TRect Box = Rect(100, -2000, 400, -2900);
    const int Height = C->DrawText("aaaa bbbb cccc dddd", Box, DT_WORDBREAK);
    EXPECT_GE(Height, 2 * C->TextHeight("a"));
    // The box maps to pixels 118 to 472 across and 2362 to 3425 down: ink must lie inside it and
    // none to its right or above it.
    EXPECT_GT(Black(118, 2362, 473, 3425), 0);
    EXPECT_EQ(Black(473, 2300, 2480, 3500), 0);
    EXPECT_EQ(Black(0, 2200, 2480, 2361), 0);
    // Only the raster is checked, so the job is aborted and writes no file.
    Job.Abort();
    SetDeterministicFontMetrics(false);
}

TEST_F(PrinterDevice, PrintedPagesComeBackFromThePdf)
{
    if (!ProgramInstalled("pdftoppm"))
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    struct TCase {
        TPrinterPaper Paper;
        TPrinterOrientation Orientation;
        int Pages;
    };
    const std::vector<TCase> Cases = {{ppA4, poPortrait, 2}, {ppLetter, poLandscape, 1}};
    for (const TCase& Case : Cases) {
        const std::string FileName = Folder + "page" + std::to_string(Case.Paper) + ".pdf";
        TPrintJob Job;
        Job.SetTitle("Test page");
        Job.SetFileName(FileName);
        Job.SetPaper(Case.Paper);
        Job.SetOrientation(Case.Orientation);
        Job.BeginDoc();
        // Pages are compared at 1/8 of the printer's resolution, where the renderer's
        // smoothing and the hatches' fine pattern average out.
        std::vector<TPicture24> Expected;
        for (int Page = 1; Page <= Case.Pages; ++Page) {
            if (Page > 1)
                Job.NewPage();
            DrawTestPage(*Job.Canvas(), Page);
            // The expected picture is the job's own raster shrunk by 8, taken before the next page
            // replaces it.
            Expected.push_back(ShrinkPicture(*Job.Device()->Page(), 8));
        }
        Job.EndDoc();
        EXPECT_NE(ReadAll(FileName).find("/Title (Test page)"), std::string::npos);

        const TSize Pixels = PaperPixels(Case.Paper, Case.Orientation);
        // Rendering at half size and then shrinking by 4 gives the same 1/8 scale as the expected
        // picture: for A4, 2480 / 2 / 4 and 2480 / 8 are both 310.
        const std::vector<TPicture24> Rendered = RenderPdf(FileName, Pixels.cx / 2, Pixels.cy / 2);
        ASSERT_EQ(Rendered.size(), Expected.size());
        for (std::size_t I = 0; I < Rendered.size(); ++I) {
            const TDifference D = Compare(ShrinkPicture(Rendered[I], 4), Expected[I]);
            EXPECT_LT(D.Mean, 1.5) << "page " << I + 1;
            EXPECT_LT(D.FarShare, 0.002) << "page " << I + 1;
        }
        // The pages differ, so a page cannot pass for another.
        if (Rendered.size() == 2) {
            // Page 2's rendering must differ from page 1's picture on more than 2% of pixels, well
            // above the 0.2% allowed for a match.
            EXPECT_GT(Compare(ShrinkPicture(Rendered[1], 4), Expected[0]).FarShare, 0.02);
        }
    }
}

TEST_F(PrinterDevice, TheTestPageIsDrawnTheSameOnAnyRasterAtThePrinterResolution)
{
    // What the printed page shows is what the same calls draw on a 300-per-inch raster.
    TPrintJob Job;
    Job.SetFileName(Folder + "same.pdf");
    Job.SetPaper(ppA4);
    Job.BeginDoc();
    DrawTestPage(*Job.Canvas(), 1);
    // The raster has A4's pixels at 300 per inch, like the job's page, so the two must match bit
    // for bit.
    TRasterDevice Raster(2480, 3508);
    Raster.SetPixelsPerInch(300, 300);
    TCanvas C(&Raster);
    DrawTestPage(C, 1);
    const TRasterDevice& Page = *Job.Device()->Page();
    EXPECT_TRUE(std::equal(Page.Bits(), Page.Bits() + 2480 * 3508, Raster.Bits()));
    Job.Abort();
}

namespace {

// A word as pdftotext -bbox places it, in points from the page's top-left corner.
struct TPdfWord {
    std::string Text;
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Reads each <word> tag of the -bbox output, taking the four coordinates in the attribute order
// xMin, yMin, xMax, yMax. Tags that do not scan are skipped, and the search stops at the first tag
// left unclosed. The word's text is kept exactly as it appears between the tag and </word>.
std::vector<TPdfWord> PdfWords(const std::string& FileName)
{
    const std::string Html = TestSupport::PdfText(FileName, {"-bbox"});
    std::vector<TPdfWord> Words;
    for (std::size_t At = Html.find("<word "); At != std::string::npos;
         At = Html.find("<word ", At + 1)) {
        TPdfWord W;
        const std::size_t Close = Html.find('>', At);
        const std::size_t End = Html.find("</word>", Close);
        if (Close == std::string::npos || End == std::string::npos)
            break;
        if (std::sscanf(Html.c_str() + At,
                        "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &W.Left,
                        &W.Top, &W.Right, &W.Bottom) != 4)
            continue;
        W.Text = Html.substr(Close + 1, End - Close - 1);
        Words.push_back(W);
    }
    return Words;
}

} // namespace

TEST(PrinterText, EachTextRunIsAlsoInvisibleTextInTheStandardFontOfItsFamily)
{
    // Unlike the rendering test, this one fails rather than skips when the tool is missing.
    if (!ProgramInstalled("pdftotext"))
        GTEST_FAIL() << "pdftotext (poppler-utils) is missing: scripts/setup --test installs it";
    TestSupport::TTempFolder Folder;
    struct TCase {
        std::string Face;
        int Height; // pixels, negative: the em
        bool Bold, Italic;
        int Escapement;
        std::string Text;
        std::string Read;     // what pdftotext gives for it
        std::string BaseFont; // in the file
    };
    const std::vector<TCase> Cases = {
        {"Arial", -100, false, false, 0, "Rules and statistics", "Rules and statistics",
         "/Helvetica "},
        {"Times New Roman", -58, true, false, 0,
         "Gr\xC3\xBC\xC3\x9F"
         "e f\xC3\xBCr Bj\xC3\xB6rn",
         "Gr\xC3\xBC\xC3\x9F"
         "e f\xC3\xBCr Bj\xC3\xB6rn",
         "/Times-Bold "},
        {"Courier New", -50, false, true, 0, "C:\\spam (old) 5%", "C:\\spam (old) 5%",
         "/Courier-Oblique "},
        {"Arial", -50, true, true, 0,
         "\xCE\xA9mega \xE2\x82\xAC"
         "5",
         "\xCE\xA9mega \xE2\x82\xAC"
         "5",
         "/Helvetica-BoldOblique "},
        // Bytes that are not UTF-8 read as Windows-1252, as the canvas draws them.
        {"Arial", -50, false, false, 0, "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC", "/Helvetica "},
        {"Arial", -60, false, false, 900, "Upwards", "Upwards", "/Helvetica "}};
    const std::string FileName = Folder.Path() + "text.pdf";
    TPrintJob Job;
    Job.SetFileName(FileName);
    Job.SetPaper(ppA4);
    Job.BeginDoc();
    TCanvas& C = *Job.Canvas();
    // Each run's box is measured with TextExtent before it is drawn, so it can be checked later
    // against the word boxes in the PDF.
    std::vector<TRect> Boxes; // device pixels
    int Y = 300;
    for (const TCase& Case : Cases) {
        C.Font()->SetName(Case.Face);
        C.Font()->SetHeight(Case.Height);
        TFontStyles Style;
        if (Case.Bold)
            Style.Include(fsBold);
        if (Case.Italic)
            Style.Include(fsItalic);
        C.Font()->SetStyle(Style);
        C.Font()->SetOrientation(Case.Escapement);
        const TSize Size = C.TextExtent(Case.Text);
        C.TextOut(300, Y, Case.Text);
        Boxes.push_back(TRect{300, Y, 300 + Size.cx, Y + Size.cy});
        // The upward run does not move Y, and its position is not checked below.
        Y += Case.Escapement ? 0 : 250;
    }
    // Text the clip hides altogether is left out of the text layer.
    C.Font()->SetOrientation(0);
    C.Font()->SetStyle({});
    // The clip keeps only the top-left 200 by 200 pixels, so text at (1000, 3000) is clipped away
    // entirely.
    C.IntersectClipRect(0, 0, 200, 200);
    C.TextOut(1000, 3000, "Hidden");
    C.SelectClipRgn(nullptr);
    Job.EndDoc();

    const std::string Pdf = ReadAll(FileName);
    const std::string Text = TestSupport::PdfText(FileName);
    const std::vector<TPdfWord> Words = PdfWords(FileName);
    for (std::size_t I = 0; I < Cases.size(); ++I) {
        const TCase& Case = Cases[I];
        EXPECT_NE(Text.find(Case.Read), std::string::npos) << Case.Read << " in\n" << Text;
        // Each expected name ends with a space, so "/Helvetica " cannot match inside
        // "/Helvetica-Bold".
        EXPECT_NE(Pdf.find("/BaseFont " + Case.BaseFont), std::string::npos) << Case.BaseFont;
        if (Case.Escapement)
            continue;
        // The first word starts where the run does, and the last ends where it ends.
        const std::string First = Case.Read.substr(0, Case.Read.find(' '));
        const std::string Last = Case.Read.substr(Case.Read.rfind(' ') + 1);
        const TRect& Box = Boxes[I];
        // Points per device pixel: a box edge at pixel 300 is 72 points.
        const double Scale = 72.0 / 300;
        bool FoundFirst = false, FoundLast = false;
        for (const TPdfWord& W : Words) {
            if (W.Text.find(First) != std::string::npos ||
                (First.find("&") == std::string::npos && W.Text == First)) {
                FoundFirst = true;
                EXPECT_NEAR(W.Left, Box.Left * Scale, 1.5) << First;
                // The word and the run's box must overlap vertically.
                EXPECT_GT(W.Bottom, Box.Top * Scale) << First;
                EXPECT_LT(W.Top, Box.Bottom * Scale) << First;
            }
            if (W.Text == Last) {
                FoundLast = true;
                // The last word's right edge may be up to 2.5 points from the measured extent.
                EXPECT_NEAR(W.Right, Box.Right * Scale, 2.5) << Last;
            }
        }
        EXPECT_TRUE(FoundFirst) << First;
        EXPECT_TRUE(FoundLast) << Last;
    }
    EXPECT_EQ(Text.find("Hidden"), std::string::npos);
}
