// The mail hand-off: xdg-email found on PATH or not, its argument vector, and its answer (0,
// its exit code, or 1 when it cannot start).
#include "platform/ui/mailhandoff.h"
#include "platform/ui/shellopen.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

namespace MailHandOffTest {

// Swaps PATH for the temp folder in SetUp and restores it in TearDown, so a lookup of xdg-email
// can find only the scripts that Put writes there.
class MailHandOff : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        // getenv returns null when PATH is unset, and then the saved value is the empty string, so
        // TearDown sets PATH to empty rather than unsetting it.
        const char* Old = std::getenv("PATH");
        FOldPath = Old != nullptr ? Old : "";
        ::setenv("PATH", Folder.c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", FOldPath.c_str(), 1); }
    // Writes a shell script that exits 0 and then sets its mode: 0644 leaves no execute bit and
    // 0755 grants one, which is what the availability test turns on.
    void Put(const std::string& Name, mode_t Mode)
    {
        TestSupport::WriteAll(Folder + Name, "#!/bin/sh\nexit 0\n");
        ::chmod((Folder + Name).c_str(), Mode);
    }

private:
    std::string FOldPath;
};

TEST_F(MailHandOff, AvailableOnlyWithAnExecutableOnPath)
{
    // PATH holds only the empty temp folder here, so there is no xdg-email to find.
    EXPECT_FALSE(MailHandOffAvailable());
    Put("xdg-email", 0644);
    EXPECT_FALSE(MailHandOffAvailable()) << "not executable";
    Put("xdg-email", 0755);
    EXPECT_TRUE(MailHandOffAvailable());
}

TEST_F(MailHandOff, TheAnswerIsTheExitCode)
{
    TLaunchRecorder Recorder;
    // RunExitCode is what the recorder reports for the next run; -1 is the case where the program
    // cannot start, and the answer for it is 1.
    const struct {
        int RunExitCode;
        int Answer;
    } Cases[] = {{0, 0}, {4, 4}, {-1, 1}};
    for (const auto& Case : Cases) {
        Recorder.RunExitCode = Case.RunExitCode;
        EXPECT_EQ(SendMailWithAttachment("Plotvane", "/tmp/x/Plotvane.bmp"), Case.Answer);
    }
    // One recorded run per case; the first run's argument vector is the full command line built
    // from the subject and the attachment path.
    ASSERT_EQ(Recorder.Runs().size(), 3u);
    EXPECT_EQ(Recorder.Runs()[0].Argv,
              (std::vector<std::string>{"xdg-email", "--subject", "Plotvane", "--attach",
                                        "/tmp/x/Plotvane.bmp"}));
}

} // namespace MailHandOffTest
