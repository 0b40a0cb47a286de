// Printing a range of pages to the "PDF file" printer, read back with pdftotext: one printer
// page per chart page with what that page drew, the page put back; an error from a drawing
// aborts the job, leaves no file, puts the page back and reaches the caller.
#include "chart/core/axispanelprint.h"
#include "platform/gfx/printerdevice.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/printers.h"
#include "tests/support/pdftools.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace AxisPanelPrintTest {

// A job over Pages pages that writes "page N" on each and remembers the pages it was set to.
struct TFakeChart {
    int Pages = 3;
    int Page = 2;
    int FailOn = 0;
    std::vector<int> Set;

    TPageRangeJob Job()
    {
        TPageRangeJob J;
        J.Title = "StatsChart";
        J.NumPages = [this] { return Pages; };
        J.Page = [this] { return Page; };
        J.SetPage = [this](int P) {
            Page = P;
            Set.push_back(P);
        };
        J.PrinterRect = [] { return TRect{300, 300, 2000, 1500}; };
        J.PrintInRect = [this](const TRect& R) {
            if (Page == FailOn)
                throw EInvalidOperation("drawing failed");
            TCanvas* C = Printer()->Canvas();
            C->Font()->SetSize(24);
            C->TextOut(R.Left, R.Top, "page " + std::to_string(Page));
        };
        return J;
    }
};

bool PopplerInstalled()
{
    return std::filesystem::exists("/usr/bin/pdftotext");
}

TEST(AxisPanelPrint, EveryPageOnAPrinterPageAndThePageRestored)
{
    if (!PopplerInstalled())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup --test)";
    struct TCase {
        int From, To;
        std::vector<std::string> Pages;
    };
    const TCase Cases[] = {
        {0, 0, {"page 1", "page 2", "page 3"}},
        {2, 3, {"page 2", "page 3"}},
        {3, 0, {"page 3"}},
    };
    for (const TCase& C : Cases) {
        TestSupport::TTempFolder Folder;
        const std::string FileName = Folder.Path() + "pages.pdf";
        TFakeChart Chart;
        Printer()->SetPrinterIndex(0);
        TScriptedDialogs Dialogs;
        Dialogs.Answer(mrOk, FileName);
        PrintPageRange(Printer(), Chart.Job(), C.From, C.To);
        EXPECT_EQ(Chart.Page, 2);
        EXPECT_EQ(Printer()->Title(), "StatsChart");
        const std::string Text = TestSupport::PdfText(FileName);
        // pdftotext ends every page with a form feed.
        std::vector<std::string> Pages;
        std::string::size_type At = 0;
        for (std::string::size_type FF; (FF = Text.find('\f', At)) != std::string::npos;
             At = FF + 1) {
            std::string Page = Text.substr(At, FF - At);
            while (!Page.empty() && (Page.back() == '\n' || Page.back() == ' '))
                Page.pop_back();
            Pages.push_back(Page);
        }
        EXPECT_EQ(Pages, C.Pages) << C.From << ".." << C.To;
    }
}

TEST(AxisPanelPrint, AnErrorAbortsTheJobAndRestoresThePage)
{
    TestSupport::TTempFolder Folder;
    const std::string FileName = Folder.Path() + "failed.pdf";
    TFakeChart Chart;
    Chart.FailOn = 2;
    Chart.Page = 3;
    Printer()->SetPrinterIndex(0);
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk, FileName);
    EXPECT_THROW(PrintPageRange(Printer(), Chart.Job(), 0, 0), EInvalidOperation);
    EXPECT_EQ(Chart.Page, 3);
    EXPECT_FALSE(Printer()->Printing());
    EXPECT_TRUE(Printer()->Aborted());
    EXPECT_FALSE(std::filesystem::exists(FileName));
    EXPECT_EQ(Chart.Set, (std::vector<int>{1, 2, 3}));
}

} // namespace AxisPanelPrintTest
