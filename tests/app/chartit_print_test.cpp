// The statistics printed to the "PDF file" printer: a chart page through the print preview (one
// landscape page holding the series titles and day names, as its golden picture), every chart
// page laid out on paper as its preview shows it, and the grids through the print dialog (the
// first and last row of the range, the pages the grid foretold, the margins and the date).
#include "tests/app/statswindowtest.h"

#include "chart/tools/chartpreviewform.h"
#include "controls/grid/advgrid.h"
#include "platform/gfx/pngformat.h"
#include "platform/rtl/format.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/ui/printers.h"
#include "platform/ui/screen.h"
#include "tests/chart/previewprint.h"
#include "tests/support/pdftools.h"
#include "tests/support/updategoldens.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace StatsTest;

class StatsPrinting : public StatsWindow {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists("/usr/bin/pdftotext") ||
            !std::filesystem::exists("/usr/bin/pdfinfo"))
            GTEST_SKIP() << "poppler-utils is not installed (scripts/setup --test)";
        StatsWindow::SetUp();
    }

    static std::string Info(const std::string& FileName)
    {
        return TestSupport::ProgramOutput({"/usr/bin/pdfinfo", FileName});
    }
    static int Pages(const std::string& FileName)
    {
        const std::string Text = Info(FileName);
        const auto At = Text.find("Pages:");
        return At == std::string::npos ? -1 : std::atoi(Text.c_str() + At + 6);
    }

    static TChartPreview* Preview()
    {
        for (int I = 0; I < Screen->FormCount(); ++I)
            if (auto* Form = dynamic_cast<TChartPreview*>(Screen->Forms(I)))
                return Form;
        return nullptr;
    }
};

// The page rendered small against its golden picture: the mean difference per channel.
void ExpectPageMatchesGolden(const TDibImage& Page, const std::string& Name)
{
    const std::string Path = std::string(TARNWICK_FIXTURES) + "/" + Name;
    TPngImage Picture;
    Picture.SetPixelFormat(pf24bit);
    Picture.SetSize(Page.Width, Page.Height);
    for (int Y = 0; Y < Page.Height; ++Y)
        for (int X = 0; X < Page.Width; ++X)
            Picture.Canvas()->SetPixels(X, Y, Page.Pixel(X, Y));
    if (UpdatingGoldens()) {
        Picture.SaveToFile(Path);
        return;
    }
    TPngImage Golden;
    Golden.LoadFromFile(Path);
    ASSERT_EQ(Golden.Width(), Page.Width);
    ASSERT_EQ(Golden.Height(), Page.Height);
    double Sum = 0;
    for (int Y = 0; Y < Page.Height; ++Y)
        for (int X = 0; X < Page.Width; ++X) {
            const TColor A = ColorToRGB(Golden.Canvas()->Pixels(X, Y));
            const TColor B = ColorToRGB(Picture.Canvas()->Pixels(X, Y));
            for (int Shift : {0, 8, 16})
                Sum += std::abs(int((A >> Shift) & 0xFF) - int((B >> Shift) & 0xFF));
        }
    EXPECT_LT(Sum / (3.0 * Page.Width * Page.Height), 2.0)
        << Name << " differs; TARNWICK_UPDATE_GOLDEN=1 rewrites it";
}

TEST_F(StatsPrinting, TheDayOfWeekPrintsThroughThePreviewOnOneLandscapePage)
{
    Check(At(2001, 8, 12, 9, 0), 6);
    Check(At(2001, 8, 13, 9, 0), 9);
    Deletion(At(2001, 8, 13, 9, 1), "x@spam.test", "X");
    Check(At(2001, 8, 15, 9, 0), 4);
    const std::string FileName = Temp.Path() + "week.pdf";
    bool Previewed = false;
    WithChartWindow([&](TfrmChart* W) {
        ASSERT_EQ(W->PageControl1->ActivePage(), W->tsWeek);
        Script->Then([&] {
            TChartPreview* Dialog = Preview();
            ASSERT_NE(Dialog, nullptr);
            Previewed = true;
            EXPECT_EQ(Dialog->Caption(), "Tarnwick");
            Printer()->SetPrinterIndex(0); // "PDF file"
            Dialogs.Answer(mrOk, FileName);
            Dialog->BPrint->Click();
            Dialog->SetModalResult(mrCancel);
        });
        W->btPrint->Click();
    });
    ASSERT_TRUE(Previewed);
    EXPECT_EQ(Pages(FileName), 1) << Info(FileName);
    const std::string Printed = TestSupport::PdfText(FileName);
    // Every day's label, as in the preview.
    for (const char* Word : {"E-mail Check", "Number Found", "Number Deleted", "Sunday", "Monday",
                             "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Frequency"})
        EXPECT_NE(Printed.find(Word), std::string::npos) << Word << " in\n" << Printed;
    const TDibImage Page = TestSupport::RenderPdfPage(FileName, 1, 30);
    EXPECT_GT(Page.Width, Page.Height) << "landscape";
    ExpectPageMatchesGolden(Page, "app/statistics-print-week.png");
}

// Each chart page printed through its preview, at the preview's own size and maximised: on paper
// the chart is laid out as the preview shows it (plot, legend, title and axis labels in the same
// places, hardly a pixel far off), only larger.
TEST_F(StatsPrinting, EachChartPrintsAsItsPreviewShowsIt)
{
    for (int Day = 9; Day <= 15; ++Day) {
        Check(At(2001, 8, Day, 9, 0), Day - 5);
        Check(At(2001, 8, Day, 14, 30), Day % 4 + 2, "bob");
    }
    Deletion(At(2001, 8, 13, 9, 1), "x@spam.test", "X");
    Deletion(At(2001, 8, 14, 9, 1), "y@junk.test", "Y");
    const char* Sheets[] = {"tsWeek", "tsHour", "tsDay", "tsPie", "tsDomains", "tsSpammers"};
    for (const bool Large : {false, true})
        for (const char* Sheet : Sheets) {
            const std::string Size = Large ? "-large" : "";
            const std::string FileName = Temp.Path() + Sheet + Size + ".pdf";
            PreviewPrint::TPreviewShot Shot;
            TChart* Chart = nullptr;
            WithChartWindow([&](TfrmChart* W) {
                W->PageControl1->SetActivePage(dynamic_cast<TTabSheet*>(W->FindComponent(Sheet)));
                Script->Then([&] {
                    TChartPreview* Dialog = Preview();
                    ASSERT_NE(Dialog, nullptr);
                    // At its own size, and maximised, as one looks at a preview closely.
                    if (Large)
                        Dialog->SetBounds(0, 0, Screen->Width(), Screen->Height());
                    Chart = dynamic_cast<TChart*>(Dialog->TeePreviewPanel1->Panel());
                    ASSERT_NE(Chart, nullptr);
                    Shot = PreviewPrint::ShootPreview(Dialog->TeePreviewPanel1, Chart);
                    Printer()->SetPrinterIndex(0); // "PDF file"
                    Dialogs.Answer(mrOk, FileName);
                    Dialog->BPrint->Click();
                    Dialog->SetModalResult(mrCancel);
                });
                W->btPrint->Click();
                if (Chart != nullptr) {
                    const PreviewPrint::TPrintedRectangle Printed = PreviewPrint::PrintedRectangle(
                        FileName, Chart, TSize{Shot.Picture.Width, Shot.Picture.Height});
                    PreviewPrint::ExpectPartsInPlace(Shot, Printed,
                                                     std::string("statistics-") + Sheet + Size);
                }
            });
            ASSERT_NE(Chart, nullptr) << Sheet;
        }
}

TEST_F(StatsPrinting, EmailTrafficPrintsTheRangesRowsAfterThePrintDialog)
{
    for (int Day = 1; Day <= 3; ++Day)
        for (int N = 0; N < 100; ++N)
            Check(At(2001, 8, Day, N / 6, N % 6 * 10), Day * 100 + N, N % 2 ? "alice" : "bob");
    const std::string FileName = Temp.Path() + "traffic.pdf";
    int Predicted = -1;
    WithChartWindow([&](TfrmChart* W) {
        W->StartDate = EncodeDate(2001, 8, 2);
        W->EndDate = EncodeDate(2001, 8, 2);
        W->btPlot->Click();
        W->PageControl1->SetActivePage(W->tsTraffic);
        W->grHits->OnPrintStart = [&Predicted](TObject*, int Pages, int&, int&) {
            Predicted = Pages;
        };
        TDialogAnswer Print;
        Print.Result = mrOk;
        Print.Print.PrinterIndex = 0; // "PDF file"
        Print.Print.PrintToFile = true;
        Dialogs.Answer(Print);
        Dialogs.Answer(mrOk, FileName);
        W->btPrint->Click();
    });
    ASSERT_GE(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Kind, TDialogKind::Print);
    ASSERT_GT(Predicted, 1);
    EXPECT_EQ(Pages(FileName), Predicted);
    const std::string Printed = TestSupport::PdfText(FileName);
    EXPECT_NE(Printed.find("E-mail traffic"), std::string::npos);
    EXPECT_NE(Printed.find("# Mail"), std::string::npos);
    // The first and last check of 2 August, nothing of the days around it.
    EXPECT_NE(Printed.find("200"), std::string::npos) << Printed;
    EXPECT_NE(Printed.find("299"), std::string::npos) << Printed;
    EXPECT_NE(Printed.find("4:30 PM"), std::string::npos) << Printed;
    EXPECT_EQ(Printed.find("8/1/2001"), std::string::npos) << Printed;
    EXPECT_EQ(Printed.find("8/3/2001"), std::string::npos) << Printed;
}

// Both tables on paper: every word inside the 15 mm margins of their print settings, the
// header's date written as the program writes dates (en-US here), at the left margin.
TEST_F(StatsPrinting, TheGridsPrintInsideTheirMarginsWithTheProgramsDate)
{
    for (int N = 0; N < 30; ++N)
        Check(At(2001, 8, 14, 9, N), N + 1, N % 2 ? "alice" : "bob");
    Deletion(At(2001, 8, 14, 10, 0), "x@spam.test", "X");
    const double Margin = 150 / 254.0 * 72; // points
    const struct {
        const char* Sheet;
        const char* Title;
    } Cases[] = {{"tsTraffic", "E-mail traffic"}, {"tsDeleted", "Deleted Spam"}};
    for (const auto& C : Cases) {
        const std::string FileName = Temp.Path() + C.Sheet + ".pdf";
        WithChartWindow([&](TfrmChart* W) {
            W->PageControl1->SetActivePage(dynamic_cast<TTabSheet*>(W->FindComponent(C.Sheet)));
            TDialogAnswer Print;
            Print.Result = mrOk;
            Print.Print.PrinterIndex = 0; // "PDF file"
            Print.Print.PrintToFile = true;
            Dialogs.Answer(Print);
            Dialogs.Answer(mrOk, FileName);
            W->btPrint->Click();
        });
        const std::vector<TestSupport::TPdfWord> Words = TestSupport::PdfWords(FileName);
        ASSERT_FALSE(Words.empty()) << C.Sheet;
        bool Dated = false;
        for (const TestSupport::TPdfWord& Word : Words) {
            EXPECT_GE(Word.XMin, Margin - 1) << C.Sheet << ": " << Word.Text;
            EXPECT_GE(Word.YMin, Margin - 1) << C.Sheet << ": " << Word.Text;
            EXPECT_LE(Word.XMax, Word.PageWidth - Margin + 1) << C.Sheet << ": " << Word.Text;
            EXPECT_LE(Word.YMax, Word.PageHeight - Margin + 1) << C.Sheet << ": " << Word.Text;
            if (Word.Text == "8/15/2001" && Word.YMin < 2 * Margin) {
                Dated = true;
                EXPECT_NEAR(Word.XMin, Margin, 2) << C.Sheet;
            }
        }
        EXPECT_TRUE(Dated) << C.Sheet << ": " << TestSupport::PdfText(FileName);
        EXPECT_NE(TestSupport::PdfText(FileName).find(C.Title), std::string::npos) << C.Sheet;
    }
}

} // namespace
