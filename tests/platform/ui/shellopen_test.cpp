// Tests of ShellExecute's choices through the launch recorder, of command-line splitting, and
// of real spawning: argument vectors, working folder and reaping.
#include "platform/ui/shellopen.h"

#include "platform/rtl/thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using TArgs = std::vector<std::string>;

class ShellTarget : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the trailing XXXXXX in place, so the template has to be a writable
        // array; if it fails, the test stops before any of the paths below are set.
        char Template[] = "/tmp/tw_shell_XXXXXX";
        ASSERT_NE(mkdtemp(Template), nullptr);
        FDir = Template;
        // The space in the name checks that a path reaches the launched argv as one argument, and
        // that a file URL's %20 decodes back to this same path.
        FDocument = FDir + "/activity log.txt";
        std::ofstream(FDocument) << "log";
        FProgram = FDir + "/mailer";
        std::ofstream(FProgram) << "#!/bin/sh\n";
        // Mode 0755 makes the script executable. That is what sets it apart from the document: the
        // program runs itself with the split parameters, while the document goes to xdg-open and
        // its parameters are dropped.
        chmod(FProgram.c_str(), 0755);
        FDesktop = FDir + "/evil.desktop";
        std::ofstream(FDesktop) << "[Desktop Entry]\n";
    }
    void TearDown() override
    {
        // "out" is the file the RealLaunch child writes into the folder. If a listed file was
        // never made, std::remove on it just returns an error and nothing else happens.
        for (const std::string& File : {FDocument, FProgram, FDesktop, FDir + "/out"})
            std::remove(File.c_str());
        // rmdir succeeds only on an empty folder, which is why the files are removed first.
        rmdir(FDir.c_str());
    }
    std::string FDir, FDocument, FProgram, FDesktop;
};

TEST_F(ShellTarget, OpensWhatAUserExpectsAndRefusesTheRest)
{
    // Result is ShellExecute's return value. Argv is the single launch expected, or empty when
    // nothing may be launched at all.
    struct TCase {
        std::string Operation, File, Parameters, Directory;
        int Result; // above 32: started
        TArgs Argv; // what was launched; empty for nothing
    };
    const std::string Url = "https://example.org/update?v=1&x=2";
    const std::string Mail =
        "mailto:friend@example.org?subject=Software recommendation&body=Dear%0D%0A";
    // Accepted cases return 42 and launch once. A quoted name loses its quotes, and a relative
    // name is joined to Directory, so "activity log.txt" with FDir gives FDocument. The program's
    // parameters follow the quoting rules the CommandLine cases check: quotes group words, and \"
    // gives a literal quote. Refused cases return SE_ERR_ACCESSDENIED and launch nothing; missing
    // targets return SE_ERR_FNF, a missing Directory SE_ERR_PNF, and "print" SE_ERR_NOASSOC.
    const std::vector<TCase> Cases = {
        {"open", Url, "", "", 42, {"xdg-open", Url}},
        {"OPEN", "HTTP://EXAMPLE.ORG/", "", "", 42, {"xdg-open", "HTTP://EXAMPLE.ORG/"}},
        {"", Mail, "", "", 42, {"xdg-open", Mail}},
        {"open", FDocument, "ignored", "", 42, {"xdg-open", FDocument}},
        {"open", "\"" + FDocument + "\"", "", "", 42, {"xdg-open", FDocument}},
        {"open", "activity log.txt", "", FDir, 42, {"xdg-open", FDocument}},
        {"open", "file://" + FDir + "/activity%20log.txt", "", "", 42, {"xdg-open", FDocument}},
        {"open",
         FProgram,
         "-mail \"two words\" x\\\"y",
         "",
         42,
         {FProgram, "-mail", "two words", "x\"y"}},
        {"open", "javascript:alert(1)", "", "", SE_ERR_ACCESSDENIED, {}},
        {"open", "ftp://example.org/", "", "", SE_ERR_ACCESSDENIED, {}},
        {"open", "data:text/html,hi", "", "", SE_ERR_ACCESSDENIED, {}},
        {"open", "file://otherhost/etc/hosts", "", "", SE_ERR_ACCESSDENIED, {}},
        {"open", "file:///dev/null", "", "", SE_ERR_ACCESSDENIED, {}},
        {"open", "file://" + FProgram, "", "", SE_ERR_ACCESSDENIED, {}},
        {"open", "file:///tmp/%zz", "", "", SE_ERR_ACCESSDENIED, {}},
        {"open", "--help", "", "", SE_ERR_ACCESSDENIED, {}},
        {"open", "https://example.org/\nX", "", "", SE_ERR_ACCESSDENIED, {}},
        {"open", FDesktop, "", "", SE_ERR_ACCESSDENIED, {}},
        {"open", FDir, "", "", SE_ERR_ACCESSDENIED, {}},
        {"open", FDir + "/missing.txt", "", "", SE_ERR_FNF, {}},
        {"open", "no-such-program-anywhere", "", "", SE_ERR_FNF, {}},
        {"open", "", "", "", SE_ERR_FNF, {}},
        {"open", FDocument, "", FDir + "/missing", SE_ERR_PNF, {}},
        {"print", FDocument, "", "", SE_ERR_NOASSOC, {}},
    };
    for (const TCase& Case : Cases) {
        // A fresh recorder for each case, so Launches holds only that call's launches.
        TLaunchRecorder Recorder;
        // The window handle 0 and show mode 1 are the same in every case; only the operation,
        // file, parameters and folder vary.
        int Result = ShellExecute(0, Case.Operation, Case.File, Case.Parameters, Case.Directory, 1);
        EXPECT_EQ(Result, Case.Result) << Case.File;
        // An error return alone is not enough: refused or failed cases must also leave no launch
        // behind.
        if (Case.Argv.empty()) {
            EXPECT_TRUE(Recorder.Launches().empty()) << Case.File;
            continue;
        }
        // ASSERT rather than EXPECT, because the [0] below would index an empty list if nothing
        // was launched; a failure here ends the whole loop.
        ASSERT_EQ(Recorder.Launches().size(), 1u) << Case.File;
        EXPECT_EQ(Recorder.Launches()[0].Argv, Case.Argv) << Case.File;
    }
}

TEST_F(ShellTarget, ProgramRunsInTheGivenFolderAndByNameFromThePath)
{
    TLaunchRecorder Recorder;
    // FProgram is given with FDir as its folder, and Launches()[0].Directory must carry that
    // folder through unchanged.
    EXPECT_GT(ShellExecute(0, "open", FProgram, "", FDir, 1), 32);
    // A bare program name is looked up on PATH, and the launch records the absolute path that was
    // found.
    EXPECT_GT(ShellOpen("true"), 32);
    ASSERT_EQ(Recorder.Launches().size(), 2u);
    EXPECT_EQ(Recorder.Launches()[0].Directory, FDir);
    const std::string& Found = Recorder.Launches()[1].Argv.at(0);
    // Only the tail and the leading slash are checked, because where true lives differs between
    // machines: "/usr/bin/true" is 13 characters, so substr(8) gives "/true".
    EXPECT_EQ(Found.substr(Found.size() - 5), "/true");
    EXPECT_EQ(Found[0], '/');
}

TEST_F(ShellTarget, LaunchFailuresReachTheCaller)
{
    TLaunchRecorder Recorder;
    // Recorder.Result sets what the recorder answers for the next launches, which lets a failure
    // be simulated without changing the machine.
    Recorder.Result = SE_ERR_FNF; // as when xdg-open is not installed
    // When a URL's opener cannot start, the caller gets SE_ERR_NOASSOC; for a program, as on the
    // next lines, the launch's own error is passed through unchanged.
    EXPECT_EQ(ShellOpen("https://example.org/"), SE_ERR_NOASSOC);
    Recorder.Result = SE_ERR_ACCESSDENIED;
    EXPECT_EQ(ShellExecute(0, "open", FProgram, "", "", 1), SE_ERR_ACCESSDENIED);
}

// Web and mail addresses open without waiting; the opener's end tells whether anything opened.
TEST(ShellOpenURL, OpensWebAndMailAddressesAndSaysWhenTheOpenerFoundNothing)
{
    TLaunchRecorder Recorder;
    int NotOpened = 0;
    // Count is the "nothing opened" callback, so NotOpened counts how many watched ends reported
    // failure.
    const auto Count = [&] { ++NotOpened; };
    for (const char* Url : {"http://example.org/a b", "HTTPS://example.org/", "mailto:a@b.example"})
        EXPECT_GT(ShellOpenURL(Url, Count), 32) << Url;
    // A file URL, a script scheme, a dash-led word, a bare path and a trailing newline are all
    // refused before any launch, so only the three addresses above show up in Launches.
    for (const char* Url : {"file:///etc/passwd", "javascript:alert(1)", "-oProxy", "/bin/true",
                            "http://example.org/\n"})
        EXPECT_EQ(ShellOpenURL(Url, Count), SE_ERR_ACCESSDENIED) << Url;
    ASSERT_EQ(Recorder.Launches().size(), 3u);
    EXPECT_EQ(Recorder.Launches()[0].Argv, (TArgs{"xdg-open", "http://example.org/a b"}));
    EXPECT_TRUE(Recorder.Runs().empty()) << "nothing waits for the opener";
    // EndWatched ends the watched launches and returns how many it ended. With 0 none of the three
    // calls Count; each end is delivered once, so the later EndWatched(3) finds only the fourth
    // launch.
    EXPECT_EQ(Recorder.EndWatched(0), 3u);
    EXPECT_EQ(NotOpened, 0);
    ShellOpenURL("http://example.org/", Count);
    EXPECT_EQ(Recorder.EndWatched(3), 1u);
    EXPECT_EQ(NotOpened, 1);
    Recorder.Result = SE_ERR_FNF; // no xdg-open on this machine
    // No opener started, so no end is watched and Count is not called; EndWatched then reports 0.
    EXPECT_EQ(ShellOpenURL("http://example.org/", Count), SE_ERR_NOASSOC);
    EXPECT_EQ(Recorder.EndWatched(3), 0u);
}

TEST(CommandLine, SplitsLikeACommandLine)
{
    struct TCase {
        std::string Line;
        TArgs Args;
    };
    // Spaces and tabs separate words. A quote pair may sit inside a word ("pre\"fix suf\"fix"
    // becomes one word), and "" gives an empty argument. A backslash before a quote gives a
    // literal quote, while other backslashes stay. An unclosed quote runs to the end of the line.
    const std::vector<TCase> Cases = {
        {"", {}},
        {"   ", {}},
        {"-mail", {"-mail"}},
        {"  a\tb  c ", {"a", "b", "c"}},
        {"\"two words\" x", {"two words", "x"}},
        {"pre\"fix suf\"fix", {"prefix suffix"}},
        {"\"\"", {""}},
        {"say \\\"hi\\\"", {"say", "\"hi\""}},
        {"C:\\path\\to", {"C:\\path\\to"}},
        {"\"unclosed quote here", {"unclosed quote here"}},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(SplitCommandLine(Case.Line), Case.Args) << Case.Line;
}

// Real processes: the launcher installed only for the test.
class RealLaunch : public ShellTarget {
protected:
    void SetUp() override
    {
        ShellTarget::SetUp();
        // SetProcessLauncher returns the launcher it replaces; that one is kept so TearDown can
        // put it back.
        FPrevious = SetProcessLauncher(&FLauncher);
        // Every spawned child's pid is collected, so tests can check what started and whether
        // failed spawns produced a pid.
        FLauncher.OnSpawned = [this](int Pid) { FPids.push_back(Pid); };
    }
    void TearDown() override
    {
        // The launcher is restored before the base TearDown removes the folder, undoing the steps
        // in the reverse order of SetUp.
        SetProcessLauncher(FPrevious);
        ShellTarget::TearDown();
    }
    TProcessLauncher FLauncher;
    IProcessLauncher* FPrevious = nullptr;
    std::vector<int> FPids;
};

TEST_F(RealLaunch, ProgramIsSpawnedAndReaped)
{
    ASSERT_GT(ShellExecute(0, "open", "/bin/true", "ignored arguments", "", 1), 32);
    ASSERT_EQ(FPids.size(), 1u);
    // WaitForChildren has to both wait for and reap the child; the kill check below tells reaped
    // apart from merely finished.
    ASSERT_TRUE(FLauncher.WaitForChildren(10000));
    // A zombie still answers signal 0; a reaped process is gone.
    errno = 0;
    EXPECT_EQ(kill(FPids[0], 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(RealLaunch, ChildGetsItsArgumentsUnchangedAndItsFolder)
{
    TLaunch Launch;
    // "sh" fills $0, so "a b", "$HOME", ";x" and "*" arrive as $1 to $4. The expected text shows
    // none of them was split, expanded or globbed on the way. pwd writes FDir because the child
    // runs in Directory, and the relative "out" lands there too.
    Launch.Argv = {"/bin/sh", "-c", "pwd > out; printf '%s|' \"$@\" >> out", "sh", "a b", "$HOME",
                   ";x",      "*"};
    Launch.Directory = FDir;
    // Launch returns 0 on success, not the above-32 convention of ShellExecute.
    ASSERT_EQ(FLauncher.Launch(Launch), 0);
    ASSERT_TRUE(FLauncher.WaitForChildren(10000));
    std::ifstream In(FDir + "/out");
    std::stringstream Text;
    Text << In.rdbuf();
    EXPECT_EQ(Text.str(), FDir + "\na b|$HOME|;x|*|");
}

// A watched program's end comes to the main thread's loop with its exit code; one a signal
// ended, with 128 and the signal.
TEST_F(RealLaunch, AWatchedProgramsEndComesToTheMainThreadWithItsExitCode)
{
    std::vector<int> Ended;
    for (const char* Script : {"exit 3", "exit 0", "kill -TERM $$"}) {
        TLaunch Launch;
        Launch.Argv = {"/bin/sh", "-c", Script};
        ASSERT_EQ(FLauncher.LaunchWatched(Launch, [&](int Code) { Ended.push_back(Code); }), 0);
        // A finished child does not yet mean the callback has run: its code is handed to the main
        // thread's queue, hence the polling loop.
        ASSERT_TRUE(FLauncher.WaitForChildren(10000));
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        const std::size_t Before = Ended.size();
        // CheckSynchronize runs calls queued for the main thread. The loop stops once this
        // launch's code arrives, or after 10 s, and then the comparison below fails.
        while (Ended.size() == Before && std::chrono::steady_clock::now() < Deadline)
            CheckSynchronize(100);
    }
    // The shell kills itself with SIGTERM, which is 15 on Linux, so the expected code is 128 + 15
    // = 143.
    EXPECT_EQ(Ended, (std::vector<int>{3, 0, 128 + SIGTERM}));
}

TEST_F(RealLaunch, SpawnFailuresAreReported)
{
    TLaunch Missing;
    Missing.Argv = {FDir + "/no-such-program"};
    // A program that does not exist maps to SE_ERR_FNF, and a working folder that does not exist
    // maps to SE_ERR_PNF.
    EXPECT_EQ(FLauncher.Launch(Missing), SE_ERR_FNF);
    TLaunch NoFolder;
    NoFolder.Argv = {"/bin/true"};
    NoFolder.Directory = FDir + "/missing";
    EXPECT_EQ(FLauncher.Launch(NoFolder), SE_ERR_PNF);
    // Neither failure reports a pid, so OnSpawned is called only for children that really started.
    EXPECT_TRUE(FPids.empty());
}

} // namespace
