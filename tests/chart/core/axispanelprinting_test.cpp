// A paged chart printed through the "PDF file" printer and read back with pdftotext: every
// chart page on a printer page of its own with its own point labels, and the chart's page as
// it was; an error from a drawing event ends the job without a file and reaches the caller.
#include "chart/core/axispanel.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartseries.h"
#include "platform/gfx/printerdevice.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/printers.h"
#include "tests/chart/axispanelhost.h"
#include "tests/support/pdftools.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace AxisPanelPrintingTest {

const char* const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep"};

// Nine points labelled by month, three to a page, on page 2.
void Fill(TTestAxisPanel& Panel)
{
    Panel.SetName("MailChart");
    Panel.SetView3D(false);
    auto* S = new TTestSeries(&Panel);
    S->SetParentChart(&Panel);
    for (int i = 0; i < 9; ++i)
        S->AddXY(i, 10 + i, Months[i]);
    Panel.SetMaxPointsPerPage(3);
    Panel.SetPage(2);
}

std::vector<std::string> Pages(const std::string& Text)
{
    std::vector<std::string> Result;
    std::string::size_type At = 0;
    for (std::string::size_type FF; (FF = Text.find('\f', At)) != std::string::npos; At = FF + 1)
        Result.push_back(Text.substr(At, FF - At));
    return Result;
}

TEST(AxisPanelPrinting, EveryChartPageOnItsOwnPrinterPage)
{
    if (!std::filesystem::exists("/usr/bin/pdftotext"))
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup --test)";
    TestSupport::TTempFolder Folder;
    const std::string FileName = Folder.Path() + "chart.pdf";
    TTestAxisPanel Panel;
    Fill(Panel);
    ASSERT_EQ(Panel.NumPages(), 3);
    std::vector<int> Drawn;
    Panel.OnBeforeDrawSeries = [&](TObject*) { Drawn.push_back(Panel.Page()); };
    Printer()->SetPrinterIndex(0);
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk, FileName);
    Panel.PrintPageRange(0, 0);
    EXPECT_EQ(Panel.Page(), 2);
    EXPECT_EQ(Printer()->Title(), "MailChart");
    EXPECT_EQ(Drawn, (std::vector<int>{1, 2, 3}));

    const std::vector<std::string> Text = Pages(TestSupport::PdfText(FileName));
    ASSERT_EQ(Text.size(), 3u);
    for (int Page = 0; Page < 3; ++Page)
        for (int i = 0; i < 9; ++i) {
            const bool Mine = i / 3 == Page;
            EXPECT_EQ(Text[Page].find(Months[i]) != std::string::npos, Mine)
                << "page " << Page + 1 << " " << Months[i] << ":\n"
                << Text[Page];
        }
}

TEST(AxisPanelPrinting, AnErrorWhileDrawingAbortsTheJob)
{
    TestSupport::TTempFolder Folder;
    const std::string FileName = Folder.Path() + "failed.pdf";
    TTestAxisPanel Panel;
    Fill(Panel);
    Panel.OnBeforeDrawAxes = [&](TObject*) {
        if (Panel.Page() == 3)
            throw EInvalidOperation("no paper left");
    };
    Printer()->SetPrinterIndex(0);
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk, FileName);
    try {
        Panel.PrintPageRange(1, 3);
        ADD_FAILURE() << "the error did not reach the caller";
    } catch (const EInvalidOperation& E) {
        EXPECT_EQ(E.Message(), "no paper left");
    }
    EXPECT_EQ(Panel.Page(), 2);
    EXPECT_FALSE(Printer()->Printing());
    EXPECT_FALSE(std::filesystem::exists(FileName));
    EXPECT_FALSE(Panel.Printing());
}

} // namespace AxisPanelPrintingTest
