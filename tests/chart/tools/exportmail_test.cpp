// Mailing an export: the attachment in a private folder under $TMPDIR, readable while the
// mail program runs and gone at program end; a failing mail raises with its code and leaves
// nothing; no temporary folder, nothing written.
#include "chart/tools/exportmail.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/shellopen.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace ExportMailTest {

using TestSupport::ReadAll;

// Before each test, TMPDIR is pointed at the test's own folder, so the mail folder lands where
// Entries can count it. After the test, TMPDIR is restored, or unset if it was unset before.
class ExportMail : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        const char* Old = std::getenv("TMPDIR");
        FHadTmp = Old != nullptr;
        FOldTmp = FHadTmp ? Old : "";
        ::setenv("TMPDIR", Folder.c_str(), 1);
    }
    void TearDown() override
    {
        // The mail folders a test left are removed before TMPDIR is put back.
        RemoveMailFolders();
        if (FHadTmp)
            ::setenv("TMPDIR", FOldTmp.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    // Counts the direct entries of the test folder. Zero means the mail left no folder behind.
    int Entries() const
    {
        int N = 0;
        for ([[maybe_unused]] const auto& E : std::filesystem::directory_iterator(Folder))
            ++N;
        return N;
    }

private:
    // Records whether TMPDIR was set at all, so TearDown can tell an unset variable from an empty
    // one and unset it rather than set it to "".
    bool FHadTmp = false;
    std::string FOldTmp;
};

TEST_F(ExportMail, TheAttachmentIsReadableWhileTheMailProgramRuns)
{
    TLaunchRecorder Recorder;
    std::string Seen;
    std::string Attached;
    // OnRun runs as the launch happens. The attachment is therefore read, and its folder checked
    // for owner-only mode 0700, at the moment the mail program would run. The attachment is the
    // last argument.
    Recorder.OnRun = [&](const TLaunch& Launch) {
        Attached = Launch.Argv.back();
        Seen = ReadAll(Attached);
        struct stat Info {};
        ::stat(std::filesystem::path(Attached).parent_path().c_str(), &Info);
        EXPECT_EQ(Info.st_mode & 0777, 0700u);
        TRunResult Run;
        Run.Started = true;
        return Run;
    };
    // The first argument is the extension, which gives the attachment name "Plotvane.bmp". The
    // lambda receives the file name to fill.
    MailExport("bmp",
               [](const std::string& FileName) { TestSupport::WriteAll(FileName, "picture"); });
    ASSERT_EQ(Recorder.Runs().size(), 1u);
    EXPECT_EQ(Recorder.Runs()[0].Argv[0], "xdg-email");
    EXPECT_EQ(Recorder.Runs()[0].Argv[2], "Plotvane");
    EXPECT_EQ(Seen, "picture");
    EXPECT_EQ(std::filesystem::path(Attached).filename(), "Plotvane.bmp");
    // rfind with start 0 returns 0 only when Folder is a prefix of the path.
    EXPECT_EQ(Attached.rfind(Folder, 0), 0u) << "under $TMPDIR";
    // The file outlives the MailExport call. Only the later RemoveMailFolders call deletes it.
    EXPECT_EQ(ReadAll(Attached), "picture") << "kept for the mail program";
    RemoveMailFolders();
    EXPECT_EQ(Entries(), 0) << "gone when the program ends";
}

TEST_F(ExportMail, AFailingMailRaisesAndLeavesNothing)
{
    TLaunchRecorder Recorder;
    // The exit code appears in the message, here as 4.
    Recorder.RunExitCode = 4;
    try {
        MailExport("tee",
                   [](const std::string& FileName) { TestSupport::WriteAll(FileName, "x"); });
        ADD_FAILURE() << "no exception";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), "Can not email Plotvane. Mapi Error: 4");
    }
    // A failed mail leaves no entries behind.
    EXPECT_EQ(Entries(), 0);
    // A RunExitCode of -1 raises too, even when the writer writes nothing.
    Recorder.RunExitCode = -1;
    EXPECT_THROW(MailExport("tee", [](const std::string&) {}), Exception);
    EXPECT_EQ(Entries(), 0);
}

TEST_F(ExportMail, NoTemporaryFolder)
{
    TLaunchRecorder Recorder;
    ::setenv("TMPDIR", (Folder + "missing").c_str(), 1);
    bool Written = false;
    try {
        MailExport("bmp", [&](const std::string&) { Written = true; });
        ADD_FAILURE() << "no exception";
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), "Can not find Temp folder");
    }
    EXPECT_FALSE(Written);
    EXPECT_TRUE(Recorder.Runs().empty());
}

} // namespace ExportMailTest
