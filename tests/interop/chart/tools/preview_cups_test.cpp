// The print preview printing to a private CUPS queue: the job the queue captures is the PDF the
// "PDF file" printer writes for the same preview, with the chart's name as its title.
#include "chart/tools/teepreviewpanel.h"

#include "platform/gfx/fontengine.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/printers.h"
#include "tests/chart/axispanelhost.h"
#include "tests/interop/ui/cupsd.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

using TestSupport::ReadAll;

namespace {

// One cupsd serves the whole suite; it is started once before the first test and stopped after the
// last.
class PreviewCupsInterop : public TestSupport::TempFolderTest {
protected:
    static void SetUpTestSuite()
    {
        try {
            // A daemon that fails to start is kept as a message, so each test fails with it
            // instead of the suite setup throwing.
            Cupsd = std::make_unique<TestSupport::TCupsd>();
        } catch (const std::exception& E) {
            Failure = E.what();
        }
    }
    static void TearDownTestSuite() { Cupsd.reset(); }

    void SetUp() override
    {
        if (!Cupsd)
            GTEST_FAIL() << "cupsd did not start: " << Failure;
        ::setenv("CUPS_SERVER", Cupsd->Server().c_str(), 1);
        ::setenv("TMPDIR", Folder.c_str(), 1);
        // Printers are refreshed only after CUPS_SERVER is set, so the list holds the daemon's
        // queues.
        SetDeterministicFontMetrics(true);
        Printer()->Refresh();
    }
    void TearDown() override
    {
        // Metrics are set back so later tests measure text normally.
        SetDeterministicFontMetrics(false);
        ::unsetenv("CUPS_SERVER");
        ::unsetenv("TMPDIR");
    }

    static std::unique_ptr<TestSupport::TCupsd> Cupsd;
    static std::string Failure;
};

std::unique_ptr<TestSupport::TCupsd> PreviewCupsInterop::Cupsd;
std::string PreviewCupsInterop::Failure;

} // namespace

TEST_F(PreviewCupsInterop, TheQueueCapturesThePreviewsPdf)
{
    TChart Chart(nullptr);
    Chart.SetName("SpamChart");
    Chart.SetBounds(0, 0, 400, 250);
    Chart.Title()->Text()->SetText("Spam by day");
    auto* Series = new TTestSeries(&Chart);
    Series->SetParentChart(&Chart);
    for (int i = 0; i < 5; ++i)
        Series->AddXY(i, i + 1);
    TTeePreviewPanel Preview(nullptr);
    Preview.SetPanel(&Chart);
    Preview.SetOrientation(ppoLandscape);

    // The queue must sit above index 0, the printer the first print uses to write the expected
    // file.
    const int Queue = Printer()->Printers()->IndexOf("q");
    ASSERT_GT(Queue, 0);
    const std::string Expected = Folder + "expected.pdf";
    Printer()->SetPrinterIndex(0);
    {
        // The dialogs answer the file prompt with OK and Expected's path, and only within this
        // block.
        TScriptedDialogs Dialogs;
        Dialogs.Answer(mrOk, Expected);
        Preview.Print();
    }
    Printer()->SetPrinterIndex(Queue);
    Preview.Print();
    // Waits up to 20 seconds; on a timeout the daemon's log is shown.
    ASSERT_TRUE(Cupsd->WaitForJob(std::chrono::seconds(20))) << Cupsd->Log();
    const std::string Job = ReadAll(Cupsd->JobFile());
    EXPECT_EQ(Job.size(), ReadAll(Expected).size());
    // Equality is checked with EXPECT_TRUE so a mismatch does not print two whole PDFs; the size
    // check above shows how far apart they are.
    EXPECT_TRUE(Job == ReadAll(Expected));
    EXPECT_EQ(ReadAll(Cupsd->TitleFile()), "SpamChart");
}
