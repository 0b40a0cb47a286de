// Running a program to its end with the loop turning: its exit code, its error output, a
// program that cannot start, and the recorder that stands in for it.
#include "platform/ui/runandwait.h"
#include "platform/ui/shellopen.h"

#include <gtest/gtest.h>

namespace RunAndWaitTest {

// Each case runs a shell script and checks what it left: the exit code and the text it wrote to
// standard error. A script that kills itself with SIGTERM (15) is expected to report 128 + 15, as
// shells report a death by signal, and its standard output does not appear in Errors.
TEST(RunAndWait, ExitCodeAndErrorOutput)
{
    const struct {
        const char* Script;
        int Code;
        const char* Errors;
    } Cases[] = {
        {"exit 0", 0, ""},
        {"echo oops >&2; exit 4", 4, "oops\n"},
        {"echo out; kill -TERM $$", 128 + 15, ""},
    };
    for (const auto& Case : Cases) {
        TLaunch Launch;
        Launch.Argv = {"/bin/sh", "-c", Case.Script};
        const TRunResult Run = RunProgramAndWait(Launch);
        EXPECT_TRUE(Run.Started) << Case.Script;
        EXPECT_EQ(Run.ExitCode(), Case.Code) << Case.Script;
        EXPECT_EQ(Run.Errors, Case.Errors) << Case.Script;
    }
}

// A name found nowhere gives Started false, a nonzero Error and an ExitCode() of -1.
TEST(RunAndWait, AProgramThatCannotStart)
{
    TLaunch Launch;
    Launch.Argv = {"tarnwick-no-such-program"};
    const TRunResult Run = RunProgramAndWait(Launch);
    EXPECT_FALSE(Run.Started);
    EXPECT_NE(Run.Error, 0);
    EXPECT_EQ(Run.ExitCode(), -1);
    // An empty Argv has nothing to run, so it must fail to start as well.
    Launch.Argv.clear();
    EXPECT_FALSE(RunProgramAndWait(Launch).Started);
}

// While a TLaunchRecorder exists, ProcessLauncher().RunAndWait is expected to record the launch
// and not run it, so a name that exists nowhere still reports Started with the RunExitCode it was
// given.
TEST(RunAndWait, TheRecorderRecordsInsteadOfRunning)
{
    TLaunchRecorder Recorder;
    Recorder.RunExitCode = 4;
    TLaunch Launch;
    Launch.Argv = {"tarnwick-no-such-program", "x"};
    TRunResult Run = ProcessLauncher().RunAndWait(Launch);
    EXPECT_TRUE(Run.Started);
    EXPECT_EQ(Run.ExitCode(), 4);
    // A RunExitCode of -1 makes the recorded run report a program that did not start.
    Recorder.RunExitCode = -1;
    Run = ProcessLauncher().RunAndWait(Launch);
    EXPECT_FALSE(Run.Started);
    // Both runs are recorded, including the one that did not start, and they go to Runs only,
    // never to Launches.
    ASSERT_EQ(Recorder.Runs().size(), 2u);
    EXPECT_EQ(Recorder.Runs()[0].Argv, Launch.Argv);
    EXPECT_TRUE(Recorder.Launches().empty());
}

} // namespace RunAndWaitTest
