/*
 * Runs TPrinter against a private CUPS scheduler. The suite starts one TCupsd for all of its
 * tests; each test then points CUPS_SERVER at it and TMPDIR at its own temporary folder. One test
 * prints the same pages to a file and to queue q and compares the bytes and the title that the
 * capture backend kept. The other points at a port where nothing listens and expects lp's error to
 * reach the caller.
 */
#include "platform/ui/printers.h"

#include "platform/gfx/fontengine.h"
#include "platform/ui/dialogservice.h"
#include "tests/interop/ui/cupsd.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

using TestSupport::ReadAll;

namespace {

class PrinterInterop : public TestSupport::TempFolderTest {
protected:
    // A failed start is kept in Failure and not thrown, so SetUp can fail each test with the
    // reason and the scheduler's log.
    static void SetUpTestSuite()
    {
        try {
            Cupsd = std::make_unique<TestSupport::TCupsd>();
        } catch (const std::exception& E) {
            Failure = E.what();
        }
    }
    static void TearDownTestSuite() { Cupsd.reset(); }

    // TMPDIR points at the test's own folder, so any file the print path leaves behind shows up in
    // the folder checks at the end of the tests.
    void SetUp() override
    {
        if (!Cupsd)
            GTEST_FAIL() << "cupsd did not start: " << Failure;
        ::setenv("CUPS_SERVER", Cupsd->Server().c_str(), 1);
        ::setenv("TMPDIR", Folder.c_str(), 1);
        SetDeterministicFontMetrics(true);
    }
    void TearDown() override
    {
        SetDeterministicFontMetrics(false);
        ::unsetenv("CUPS_SERVER");
        ::unsetenv("TMPDIR");
    }

    static std::unique_ptr<TestSupport::TCupsd> Cupsd;
    static std::string Failure;
};

std::unique_ptr<TestSupport::TCupsd> PrinterInterop::Cupsd;
std::string PrinterInterop::Failure;

void DrawPages(TPrinter& P)
{
    P.Canvas()->Font()->SetName("Arial");
    P.Canvas()->Font()->SetHeight(-80);
    P.Canvas()->TextOut(200, 200, "Rule list");
    P.Canvas()->Rectangle(200, 400, 1200, 900);
    P.NewPage();
    P.Canvas()->TextOut(200, 200, "Statistics");
}

} // namespace

TEST_F(PrinterInterop, TheQueueReceivesThePdfWithItsTitle)
{
    const std::string Title = "Statistics; \"week\" 3 $(id) & more";
    TPrinter P;
    // Index 1 is the queue q and index 0 the print-to-file choice, which is why the scheduler's
    // default shows up as index 1.
    ASSERT_EQ(P.Printers()->IndexOf("q"), 1);
    EXPECT_EQ(P.PrinterIndex(), 1); // the scheduler's default

    // The same pages to a file, for comparison: the same pages give the same bytes.
    const std::string Expected = Folder + "expected.pdf";
    {
        TPrinter File;
        File.SetPrinterIndex(0);
        File.SetTitle(Title);
        TScriptedDialogs Dialogs;
        // The scripted dialog answers the file choice with mrOk and the path, so printer 0 writes
        // the PDF to Expected.
        Dialogs.Answer(mrOk, Expected);
        File.BeginDoc();
        DrawPages(File);
        File.EndDoc();
    }
    P.SetTitle(Title);
    P.BeginDoc();
    DrawPages(P);
    P.EndDoc();

    ASSERT_TRUE(Cupsd->WaitForJob(std::chrono::seconds(20))) << Cupsd->Log();
    const std::string Job = ReadAll(Cupsd->JobFile());
    EXPECT_EQ(Job.size(), ReadAll(Expected).size());
    // The sizes are compared first, so a mismatch reports two numbers; the full comparison goes
    // through EXPECT_TRUE, so no PDF bytes are dumped.
    EXPECT_TRUE(Job == ReadAll(Expected));
    // The title holds quotes, $( ), ';' and '&'. The backend writes it with printf '%s' "$3", so
    // only a title passed on unchanged matches here.
    EXPECT_EQ(ReadAll(Cupsd->TitleFile()), Title);
    // Only the comparison file is left in the temporary folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(PrinterInterop, AnUnreachableSchedulerRaisesLpsMessage)
{
    TPrinter P;
    P.SetPrinterIndex(1);
    ASSERT_EQ(P.Printers()->Strings(1), "q");
    // No scheduler answers there: lp's complaint reaches the caller.
    ::setenv("CUPS_SERVER", "127.0.0.1:1", 1);
    P.BeginDoc();
    try {
        P.EndDoc();
        ADD_FAILURE() << "no error";
    } catch (const EPrinter& E) {
        EXPECT_NE(E.Message().find("lp:"), std::string::npos) << E.Message();
    }
    // Even the failed print leaves nothing in TMPDIR.
    EXPECT_TRUE(std::filesystem::is_empty(Folder));
}
