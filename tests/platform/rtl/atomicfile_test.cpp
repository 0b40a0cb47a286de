/*
 * Tests whole-file rewrites done by AtomicWriteFile, TAtomicFileStream and TAtomicWriteBatch, plus
 * the comparison done by FileHolds. New contents go into a hidden temporary beside the target,
 * named "." + name + "." + eight lowercase hex digits + ".tmp". Commit renames that temporary onto
 * the target, and dropping a stream without Commit discards it. Failures raise EFCreateError or
 * EAtomicWriteError, with "Cannot create file" messages. The tests also check permission bits,
 * symbolic links, one kept folder descriptor per folder within a batch, and the removal of
 * temporaries left by killed writers, using forked child processes. Each test runs in a fresh
 * folder from TempFolderTest, whose path ends in a separator.
 */
#include "platform/rtl/atomicfile.h"
#include "platform/rtl/exceptions.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using TestSupport::ReadAll;
using TestSupport::WriteAll;

// The folder is removed even when a test left it read-only.
class AtomicFileTest : public TestSupport::TempFolderTest {
protected:
    // The names in the folder, hidden ones included, sorted.
    std::vector<std::string> Listing() const
    {
        // directory_iterator skips "." and "..". Sorting puts '.' before letters, so a hidden
        // temporary such as ".settings.reg.…" comes before "settings.reg"; some tests rely on this
        // order.
        std::vector<std::string> Names;
        for (const auto& Entry : std::filesystem::directory_iterator(Folder))
            Names.push_back(Entry.path().filename().string());
        std::sort(Names.begin(), Names.end());
        return Names;
    }
    static mode_t Mode(const std::string& FileName)
    {
        struct stat Info;
        // Masks with 07777 to keep the permission bits together with setuid, setgid and sticky. A
        // file that cannot be stat'ed reads as 0.
        return ::stat(FileName.c_str(), &Info) == 0 ? Info.st_mode & 07777 : 0;
    }
};

// Written before rewrites that must fail or be dropped, then read back to show that the target was
// left untouched.
const std::string OldContents = "the whole old file\r\nwith two lines\r\n";

} // namespace

TEST_F(AtomicFileTest, WriteFileCreatesOrReplacesWithNothingLeftBeside)
{
    const std::string Name = Folder + "list.txt";
    AtomicWriteFile(Name, "first");
    EXPECT_EQ(ReadAll(Name), "first");
    // The length argument keeps the embedded NUL; a C-string constructor would stop at "second".
    // This checks that binary contents survive.
    AtomicWriteFile(Name, std::string("second\0binary", 13));
    EXPECT_EQ(ReadAll(Name), std::string("second\0binary", 13));
    // Empty contents leave an empty file, not a missing one.
    AtomicWriteFile(Name, "");
    EXPECT_EQ(ReadAll(Name), "");
    // After three rewrites, only the target itself is left in the folder.
    EXPECT_EQ(Listing(), std::vector<std::string>{"list.txt"});
}

TEST_F(AtomicFileTest, RewriteKeepsPermissionBitsAndSymbolicLinks)
{
    // With umask 022, a new file gets 0666 & ~022 = 0644. The old mask is restored afterwards so
    // later tests are not affected.
    mode_t OldMask = ::umask(022);
    AtomicWriteFile(Folder + "new.txt", "x");
    EXPECT_EQ(Mode(Folder + "new.txt"), 0644u) << "a new file gets the umask's defaults";
    ::umask(OldMask);

    // Each mode, including the read-only 0444, must survive both the one-call rewrite and a
    // streamed one.
    for (mode_t Bits : {0600u, 0640u, 0755u, 0444u}) {
        SCOPED_TRACE(Bits);
        const std::string Name = Folder + "kept.txt";
        WriteAll(Name, OldContents);
        ::chmod(Name.c_str(), Bits);
        AtomicWriteFile(Name, "new");
        EXPECT_EQ(Mode(Name), Bits);
        TAtomicFileStream Stream(Name);
        Stream.WriteBuffer("streamed", 8);
        Stream.Commit();
        EXPECT_EQ(Mode(Name), Bits);
        EXPECT_EQ(ReadAll(Name), "streamed");
        ::chmod(Name.c_str(), 0600);
        ::unlink(Name.c_str());
    }

    WriteAll(Folder + "real.txt", OldContents);
    ::symlink("real.txt", (Folder + "link.txt").c_str());
    AtomicWriteFile(Folder + "link.txt", "through the link");
    struct stat Info;
    // lstat looks at the link itself: it must still be a link, and the file it points to now holds
    // the new contents.
    ASSERT_EQ(::lstat((Folder + "link.txt").c_str(), &Info), 0);
    EXPECT_TRUE(S_ISLNK(Info.st_mode));
    EXPECT_EQ(ReadAll(Folder + "real.txt"), "through the link");
}

TEST_F(AtomicFileTest, FailuresRaiseAndLeaveTheOldFileAndNoTemporary)
{
    WriteAll(Folder + "old.txt", OldContents);
    ::mkdir((Folder + "folder").c_str(), 0777);
    // Each name fails at creation: its parent folder is missing, the name is a folder, or its
    // parent is a regular file.
    struct Case {
        std::string Name;
        std::string Reason;
    };
    std::vector<Case> Cases = {
        {"missing/new.txt", "No such file or directory"},
        {"folder", "Is a directory"},
        {"old.txt/inner", "Not a directory"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // For example, "folder" gives: Cannot create file "<Folder>folder". Is a directory.
        const std::string Expected = "Cannot create file \"" + Folder + C.Name + "\". " + C.Reason;
        try {
            AtomicWriteFile(Folder + C.Name, "new");
            ADD_FAILURE() << "no exception";
        } catch (const EFCreateError& E) {
            EXPECT_EQ(E.Message(), Expected);
        }
        // The stream fails in its constructor, before any write, with the same message.
        try {
            TAtomicFileStream Stream(Folder + C.Name);
            ADD_FAILURE() << "no exception";
        } catch (const EFCreateError& E) {
            EXPECT_EQ(E.Message(), Expected);
        }
    }

    // Root ignores permission bits, so the read-only-folder case runs only for other users.
    if (::geteuid() != 0) {
        ::chmod(Folder.c_str(), 0500);
        try {
            AtomicWriteFile(Folder + "old.txt", "new");
            ADD_FAILURE() << "no exception";
        } catch (const EAtomicWriteError& E) {
            EXPECT_EQ(E.ErrorCode, EACCES);
        }
        ::chmod(Folder.c_str(), 0700);
    }
    // After every failure the old file is whole and no temporary remains.
    EXPECT_EQ(ReadAll(Folder + "old.txt"), OldContents);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"folder", "old.txt"}));
}

TEST_F(AtomicFileTest, StreamShowsNothingUntilCommitAndDropsItsWorkWithout)
{
    const std::string Name = Folder + "rules.lst";
    WriteAll(Name, OldContents);
    {
        TAtomicFileStream Stream(Name);
        EXPECT_EQ(Stream.FileName(), Name);
        // While the stream is open, the target still reads old and the folder holds two names: the
        // target and the stream's temporary.
        Stream.WriteBuffer("half of the new", 15);
        EXPECT_EQ(ReadAll(Name), OldContents) << "readers see the old file while it is written";
        EXPECT_EQ(Listing().size(), 2u);
    }
    // The stream left scope without Commit, so its temporary is gone and the old file stays.
    EXPECT_EQ(ReadAll(Name), OldContents);
    EXPECT_EQ(Listing(), std::vector<std::string>{"rules.lst"});

    // An exception thrown between writing and Commit unwinds the stream the same way.
    try {
        TAtomicFileStream Stream(Name);
        Stream.WriteBuffer("partial", 7);
        throw EConvertError("the writer failed half way");
    } catch (const EConvertError&) {
    }
    EXPECT_EQ(ReadAll(Name), OldContents);
    EXPECT_EQ(Listing(), std::vector<std::string>{"rules.lst"});

    TAtomicFileStream Stream(Name);
    Stream.WriteBuffer("new contents", 12);
    // The stream can seek: writing "N" at position 0 turns "new contents" into "New contents", and
    // the length stays 12.
    Stream.SetPosition(0);
    Stream.WriteBuffer("N", 1);
    Stream.Commit();
    EXPECT_EQ(ReadAll(Name), "New contents");
    EXPECT_EQ(Listing(), std::vector<std::string>{"rules.lst"});
    // Once committed, the stream refuses further writes.
    EXPECT_THROW(Stream.WriteBuffer("late", 4), EWriteError);
}

TEST_F(AtomicFileTest, CommitThatCannotRenameRemovesItsTemporary)
{
    const std::string Name = Folder + "target";
    TAtomicFileStream Stream(Name);
    Stream.WriteBuffer("data", 4);
    // Something else takes the name meanwhile: a folder that a file cannot replace.
    ::mkdir(Name.c_str(), 0777);
    WriteAll(Name + "/inside", "x");
    try {
        Stream.Commit();
        FAIL() << "no exception";
    } catch (const EFCreateError& E) {
        EXPECT_EQ(E.Message(), "Cannot create file \"" + Name + "\". Is a directory");
    }
    // The failed Commit removed its temporary, and the folder it could not replace is left as it
    // was.
    EXPECT_EQ(Listing(), std::vector<std::string>{"target"});
    EXPECT_EQ(ReadAll(Name + "/inside"), "x");
}

namespace {

// Counts this process's open descriptors on Linux. The iterator holds a descriptor of its own
// while it runs, but every call does the same, so differences between calls still measure the
// descriptors that were kept.
int OpenDescriptors()
{
    int Count = 0;
    for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++Count;
    return Count;
}

} // namespace

TEST_F(AtomicFileTest, BatchRenamesEachFileAtItsCommitAndKeepsOneFolderPerSync)
{
    ::mkdir((Folder + "sub").c_str(), 0777);
    // Two files share Folder and one is in "sub", so the batch touches two folders.
    const std::vector<std::string> Names = {Folder + "subj.lst", Folder + "from.lst",
                                            Folder + "sub/tarnWick.ini"};
    for (const auto& Name : Names)
        WriteAll(Name, OldContents);
    const int Before = OpenDescriptors();
    {
        TAtomicWriteBatch Batch;
        AtomicWriteFile(Names[0], "new subjects");
        // Inside a batch, each commit still renames at once; only the folder sync is deferred.
        EXPECT_EQ(ReadAll(Names[0]), "new subjects") << "renamed at its own commit";
        {
            TAtomicWriteBatch Inner;
            TAtomicFileStream Stream(Names[1]);
            Stream.WriteBuffer("new senders", 11);
            Stream.Commit();
        }
        AtomicWriteFile(Names[2], "new settings");
        // Another thread's rewrite is not part of the batch.
        std::thread([&] { AtomicWriteFile(Folder + "other.txt", "x"); }).join();
        // Two descriptors are kept: Folder, used by both batches and counted once, and sub.
        EXPECT_EQ(OpenDescriptors(), Before + 2) << "one kept per folder, the inner batch's too";
    }
    // Ending the outermost batch closes every kept descriptor.
    EXPECT_EQ(OpenDescriptors(), Before);
    EXPECT_EQ(ReadAll(Names[0]), "new subjects");
    EXPECT_EQ(ReadAll(Names[1]), "new senders");
    EXPECT_EQ(ReadAll(Names[2]), "new settings");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"from.lst", "other.txt", "sub", "subj.lst"}));
    EXPECT_EQ(ReadAll(Folder + "other.txt"), "x");

    // A rewrite after the batch syncs by itself again.
    AtomicWriteFile(Names[0], "later");
    // Outside any batch, a rewrite keeps no descriptor afterwards.
    EXPECT_EQ(OpenDescriptors(), Before);
}

TEST_F(AtomicFileTest, BatchMemberThatFailsRaisesAndTheOthersStillCommit)
{
    const std::string First = Folder + "header.lst", Failing = Folder + "except.lst",
                      Dropped = Folder + "from.lst", Last = Folder + "tarnWick.ini";
    for (const auto& Name : {First, Dropped, Last})
        WriteAll(Name, OldContents);
    {
        TAtomicWriteBatch Batch;
        AtomicWriteFile(First, "new headers");
        TAtomicFileStream Stream(Failing);
        Stream.WriteBuffer("new exceptions", 14);
        // Something else takes the name meanwhile: a folder that a file cannot replace.
        ::mkdir(Failing.c_str(), 0777);
        // Commit fails because the failing name became a folder; the batch's other rewrites are
        // unaffected.
        EXPECT_THROW(Stream.Commit(), EAtomicWriteError);
        try {
            TAtomicFileStream Abandoned(Dropped);
            Abandoned.WriteBuffer("half", 4);
            throw EConvertError("the writer failed half way");
        } catch (const EConvertError&) {
        }
        AtomicWriteFile(Last, "new settings");
    }
    // Rewrites committed before and after the failure both hold, and the abandoned stream left its
    // file old.
    EXPECT_EQ(ReadAll(First), "new headers");
    EXPECT_EQ(ReadAll(Dropped), OldContents);
    EXPECT_EQ(ReadAll(Last), "new settings");
    EXPECT_EQ(Listing(),
              (std::vector<std::string>{"except.lst", "from.lst", "header.lst", "tarnWick.ini"}));
    // The failed Commit moved nothing into the folder, and the listing shows that no temporary is
    // left anywhere.
    EXPECT_TRUE(std::filesystem::is_empty(Failing));
}

// A real process starts a rewrite, writes part of the new contents and dies before Commit:
// by _exit (no destructors run) or by SIGKILL while it waits.
TEST_F(AtomicFileTest, RewriteInterruptedBeforeItsRenameLeavesTheOldFileWhole)
{
    const std::string Name = Folder + "settings.reg";
    // Big is 1 MiB, so the child writes half of it: 524288 bytes.
    const std::string Big(1 << 20, 'n');
    for (bool Kill : {false, true}) {
        SCOPED_TRACE(Kill ? "killed" : "exited");
        WriteAll(Name, OldContents);
        // Ready lets the child report that it has written half. Hold stays open in the parent
        // until after waitpid, so the child's read blocks until SIGKILL arrives; the loop retries
        // reads that fail, such as interrupted ones.
        int Ready[2];
        int Hold[2];
        ASSERT_EQ(::pipe(Ready), 0);
        ASSERT_EQ(::pipe(Hold), 0);
        pid_t Child = ::fork();
        ASSERT_GE(Child, 0);
        if (Child == 0) {
            ::close(Ready[0]);
            ::close(Hold[1]);
            // Allocated with new and never deleted, so no destructor runs before the process dies.
            auto* Stream = new TAtomicFileStream(Name);
            Stream->WriteBuffer(Big.data(), static_cast<int64_t>(Big.size()) / 2);
            if (::write(Ready[1], "R", 1) != 1)
                ::_exit(3);
            if (!Kill)
                ::_exit(0);
            char C;
            while (::read(Hold[0], &C, 1) < 0) {
            }
            ::_exit(4); // only reached when the parent failed to kill
        }
        ::close(Ready[1]);
        ::close(Hold[0]);
        char C = 0;
        // Waiting for the byte ensures the kill comes only after half the new contents are
        // written.
        EXPECT_EQ(::read(Ready[0], &C, 1), 1) << "the child wrote part of the new file";
        if (Kill)
            ::kill(Child, SIGKILL);
        int Status = 0;
        ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
        ::close(Ready[0]);
        ::close(Hold[1]);
        if (Kill)
            EXPECT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGKILL);
        else
            EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0);

        // The target is untouched, and exactly one temporary is beside it. Its name starts with
        // ".settings.reg." and it holds all 524288 written bytes.
        EXPECT_EQ(ReadAll(Name), OldContents);
        // The dead writer's half file is hidden beside it, never in its place.
        auto Names = Listing();
        ASSERT_EQ(Names.size(), 2u);
        EXPECT_EQ(Names[1], "settings.reg");
        EXPECT_EQ(Names[0].rfind(".settings.reg.", 0), 0u) << Names[0];
        EXPECT_EQ(ReadAll(Folder + Names[0]), Big.substr(0, Big.size() / 2));
        // Removing the leftover lets the next round start with only the target.
        std::filesystem::remove(Folder + Names[0]);
    }
}

// A link is followed to its end, which is rewritten in its own folder (or created there when the
// link dangles), and stays a link; a link that leads nowhere is refused, naming where it leads.
// MaxMode limits the bits of a new and of an existing file alike.
TEST_F(AtomicFileTest, LinksAreFollowedNeverReplacedAndMaxModeLimitsTheBits)
{
    // umask 022 makes a new file's default 0644, the value expected by the dangling-link cases.
    mode_t OldMask = ::umask(022);
    ::mkdir((Folder + "real").c_str(), 0777);
    struct Case {
        const char* What;
        std::string Link;   // what the link "settings" holds; "" for no link
        std::string Target; // the file written, relative to Folder; "" when the write must fail
        mode_t Existing;    // the target's bits before, 0 when it does not exist
        mode_t MaxMode;
        mode_t Mode; // its bits afterwards
        std::string Reason;
    };
    // The resulting bits are the existing bits, or 0644 for a new file, masked by MaxMode. For
    // example, 0664 & 0600 gives 0600, 0400 & 0600 stays 0400, and a new private file gets 0644 &
    // 0600 = 0600.
    const std::vector<Case> Cases = {
        {"a new file, private", "", "settings", 0, 0600, 0600, ""},
        {"an existing file loses what is beyond MaxMode", "", "settings", 0664, 0600, 0600, ""},
        {"an existing file within MaxMode keeps its bits", "", "settings", 0400, 0600, 0400, ""},
        {"a link to an existing file", "real/file", "real/file", 0640, 07777, 0640, ""},
        {"an absolute link", Folder + "real/file", "real/file", 0640, 0600, 0600, ""},
        {"a chain of links", "hop", "real/file", 0644, 07777, 0644, ""},
        {"a dangling link into a folder", "real/new", "real/new", 0, 07777, 0644, ""},
        {"a dangling private link", "real/new", "real/new", 0, 0600, 0600, ""},
        {"a dangling link into no folder", "gone/new", "", 0, 07777, 0,
         "Cannot create file \"" + Folder + "settings\" (a link to \"" + Folder +
             "gone/new\"). No such file or directory"},
        {"a loop of links", "loop", "", 0, 07777, 0,
         "Cannot create file \"" + Folder + "settings\". Too many levels of symbolic links"},
    };
    ::symlink("real/file", (Folder + "hop").c_str());
    ::symlink("settings", (Folder + "loop").c_str());
    for (const Case& C : Cases) {
        // Each case is run both through AtomicWriteFile and through a stream, and must behave the
        // same either way.
        for (bool Streamed : {false, true}) {
            SCOPED_TRACE(std::string(C.What) + (Streamed ? ", streamed" : ""));
            const std::string Name = Folder + "settings";
            if (!C.Link.empty())
                ::symlink(C.Link.c_str(), Name.c_str());
            // Existing of 0 means the target does not exist beforehand.
            if (C.Existing != 0) {
                WriteAll(Folder + C.Target, OldContents);
                ::chmod((Folder + C.Target).c_str(), C.Existing);
            }
            try {
                if (Streamed) {
                    TAtomicFileStream Stream(Name, C.MaxMode);
                    Stream.WriteBuffer("new", 3);
                    Stream.Commit();
                } else {
                    AtomicWriteFile(Name, "new", C.MaxMode);
                }
                // Reaching this line in a case that expects a failure records it as a test
                // failure.
                EXPECT_TRUE(C.Reason.empty()) << "no exception";
                EXPECT_EQ(ReadAll(Folder + C.Target), "new");
                EXPECT_EQ(Mode(Folder + C.Target), C.Mode);
            } catch (const EAtomicWriteError& E) {
                EXPECT_EQ(E.Message(), C.Reason);
            }
            struct stat Info;
            // "settings" is a link afterwards exactly when the case made one, so a link is never
            // replaced by a regular file.
            EXPECT_EQ(::lstat(Name.c_str(), &Info) == 0 && S_ISLNK(Info.st_mode), !C.Link.empty());
            // Removing both names returns the folder to hop, loop and an empty real, whether the
            // write succeeded or failed, so no temporary can hide there.
            std::filesystem::remove(Name);
            if (!C.Target.empty())
                std::filesystem::remove(Folder + C.Target);
            EXPECT_EQ(Listing(), (std::vector<std::string>{"hop", "loop", "real"}));
            EXPECT_TRUE(std::filesystem::is_empty(Folder + "real"));
        }
    }
    ::umask(OldMask);
}

namespace {

// Sets a file's times to two minutes ago, so that it counts as left behind.
void Age(const std::string& FileName)
{
    // Both access and modification times are set 120 s back, which is past the one-minute window.
    // AT_SYMLINK_NOFOLLOW ages a link itself rather than the file it points to.
    const timespec Then[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
    ::utimensat(AT_FDCWD, FileName.c_str(), Then, AT_SYMLINK_NOFOLLOW);
}

// A second process that starts a rewrite of FileName, writes Half and waits; told to go on, it
// writes Rest, commits and exits 0.
class TWriterProcess {
public:
    // Returns only after the child reports that it has written Half, so the temporary already
    // exists. In the child, exit status 3 means a pipe failure and 2 means a library Exception.
    TWriterProcess(const std::string& FileName, const std::string& Half, const std::string& Rest)
    {
        int Ready[2];
        int Go[2];
        if (::pipe(Ready) != 0 || ::pipe(Go) != 0)
            throw std::runtime_error("pipe");
        FPid = ::fork();
        if (FPid == 0) {
            ::close(Ready[0]);
            ::close(Go[1]);
            int Status = 0;
            try {
                TAtomicFileStream Stream(FileName);
                Stream.WriteBuffer(Half.data(), static_cast<int64_t>(Half.size()));
                char C = 0;
                if (::write(Ready[1], "r", 1) != 1 || ::read(Go[0], &C, 1) != 1)
                    ::_exit(3);
                Stream.WriteBuffer(Rest.data(), static_cast<int64_t>(Rest.size()));
                Stream.Commit();
            } catch (const Exception&) {
                Status = 2;
            }
            ::_exit(Status);
        }
        ::close(Ready[1]);
        ::close(Go[0]);
        FGo = Go[1];
        char C = 0;
        if (::read(Ready[0], &C, 1) != 1)
            throw std::runtime_error("the writer did not start");
        ::close(Ready[0]);
    }
    // Kills and reaps a child that Finish or Kill has not already reaped; those set FPid to 0 so
    // that this step is skipped.
    ~TWriterProcess()
    {
        if (FGo >= 0)
            ::close(FGo);
        if (FPid > 0) {
            ::kill(FPid, SIGKILL);
            ::waitpid(FPid, nullptr, 0);
        }
    }
    // A copy would kill and reap the same child twice.
    TWriterProcess(const TWriterProcess&) = delete;
    TWriterProcess& operator=(const TWriterProcess&) = delete;

    // Lets it finish; its exit status.
    int Finish()
    {
        int Status = -1;
        // The status comes from waitpid, or is -1 when the go byte cannot be written or the wait
        // fails.
        if (::write(FGo, "g", 1) == 1 && ::waitpid(FPid, &Status, 0) == FPid)
            FPid = 0;
        return Status;
    }
    void Kill()
    {
        ::kill(FPid, SIGKILL);
        ::waitpid(FPid, nullptr, 0);
        FPid = 0;
    }

private:
    pid_t FPid = 0;
    int FGo = -1;
};

} // namespace

// The next rewrite of a file removes the temporaries of it that killed writers left, and only
// those: not another writer's that is still at work (it holds its temporary's lock), not one
// that changed in the last minute, not names that are not its temporaries.
TEST_F(AtomicFileTest, TheNextRewriteRemovesTheTemporariesKilledWritersLeft)
{
    const std::string Name = Folder + "settings.reg";
    WriteAll(Name, OldContents);

    // The killed writer leaves its temporary behind. That temporary sorts before "settings.reg",
    // so it is Left[0]; it is then aged past the one-minute window.
    TWriterProcess Killed(Name, "killed half", "");
    Killed.Kill();
    auto Left = Listing();
    ASSERT_EQ(Left.size(), 2u);
    const std::string KilledTemporary = Left[0];
    Age(Folder + KilledTemporary);

    // The working writer is aged too, so only the lock on its temporary can keep it from being
    // removed.
    TWriterProcess Working(Name, "at work, ", "and done");
    std::string WorkingTemporary;
    for (const std::string& Entry : Listing())
        if (Entry != KilledTemporary && Entry != "settings.reg")
            WorkingTemporary = Entry;
    ASSERT_FALSE(WorkingTemporary.empty());
    Age(Folder + WorkingTemporary);

    struct Planted {
        std::string Name;
        bool Aged;
        bool Removed;
    };
    // Only the first name is removed: it is hidden, names this file, has exactly eight lowercase
    // hex digits and ends in ".tmp", and it is old. The others are kept because they are too
    // recent, have no digits, use uppercase, have seven or nine digits, carry an extra part, name
    // another file or lack the leading dot.
    const std::vector<Planted> Plants = {
        {".settings.reg.0123abcd.tmp", true, true},
        {".settings.reg.89abcdef.tmp", false, false}, // changed in the last minute
        {".settings.reg.tmp", true, false},
        {".settings.reg.0123ABCD.tmp", true, false},
        {".settings.reg.0123abc.tmp", true, false},
        {".settings.reg.0123abcde.tmp", true, false},
        {".settings.reg.x.0123abcd.tmp", true, false},
        {".other.reg.0123abcd.tmp", true, false},
        {"settings.reg.0123abcd.tmp", true, false},
    };
    for (const Planted& P : Plants) {
        WriteAll(Folder + P.Name, "left");
        if (P.Aged)
            Age(Folder + P.Name);
    }
    // A link is never one of ours, whatever its name.
    ::symlink("settings.reg", (Folder + ".settings.reg.feedf00d.tmp").c_str());
    Age(Folder + ".settings.reg.feedf00d.tmp");

    // The cleanup happens as part of this rewrite.
    AtomicWriteFile(Name, "rewritten");
    EXPECT_EQ(ReadAll(Name), "rewritten");
    std::vector<std::string> Expected = {"settings.reg", WorkingTemporary,
                                         ".settings.reg.feedf00d.tmp"};
    for (const Planted& P : Plants)
        if (!P.Removed)
            Expected.push_back(P.Name);
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(Listing(), Expected) << "the killed writer's temporary went";

    // The writer whose temporary survived still commits, so its contents replace "rewritten".
    int Status = Working.Finish();
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "the working writer commits";
    EXPECT_EQ(ReadAll(Name), "at work, and done");
}

// A whole folder of leftovers (a writer killed over and over) goes with one rewrite.
TEST_F(AtomicFileTest, LeftoversOfManyKilledWritersGoAtOnce)
{
    const std::string Name = Folder + "log.txt";
    for (int i = 0; i < 300; ++i) {
        char Suffix[9];
        // %08x gives eight lowercase hex digits, the pattern of a removable temporary, and each
        // name is aged past the one-minute window.
        std::snprintf(Suffix, sizeof Suffix, "%08x", 0x5EED0000u + static_cast<unsigned>(i));
        WriteAll(Folder + ".log.txt." + Suffix + ".tmp", std::string(1000, 'x'));
        Age(Folder + ".log.txt." + Suffix + ".tmp");
    }
    TAtomicFileStream Stream(Name);
    // Constructing the stream alone already removed all 300 leftovers; only its own temporary
    // exists, since the target does not yet.
    EXPECT_EQ(Listing().size(), 1u) << "only the stream's own temporary is left";
    Stream.WriteBuffer("x", 1);
    Stream.Commit();
    EXPECT_EQ(Listing(), std::vector<std::string>{"log.txt"});
}

// FileHolds against reading the file back: contents across the read buffer's size, each compared
// with itself and with one byte changed, one dropped and one added at either end or within.
TEST_F(AtomicFileTest, FileHoldsOnlyTheSameBytesOfARegularFileWithinMaxMode)
{
    const std::string Name = Folder + "rules.lst";
    // A fixed seed makes every run use the same bytes.
    std::mt19937 Random(116);
    // 16383, 16384 and 16385 straddle the read buffer's size.
    for (std::size_t Size : {0u, 1u, 17u, 16383u, 16384u, 16385u, 50000u}) {
        std::string Contents(Size, '\0');
        for (char& C : Contents)
            C = static_cast<char>(Random());
        AtomicWriteFile(Name, Contents);
        std::vector<std::string> Others = {Contents + "x", "x" + Contents};
        for (std::size_t At : {std::size_t(0), Size / 2, Size - 1}) {
            // Size - 1 wraps to a huge value when Size is 0, and this check skips it. With Size 1,
            // all three positions are 0, which only repeats entries.
            if (At >= Size)
                continue;
            std::string Changed = Contents;
            Changed[At] = static_cast<char>(Changed[At] ^ 1);
            Others.push_back(Changed);
            Others.push_back(std::string(Contents).erase(At, 1));
        }
        EXPECT_TRUE(FileHolds(Name, Contents.data(), Contents.size())) << Size;
        for (const std::string& Other : Others)
            EXPECT_EQ(FileHolds(Name, Other.data(), Other.size()), ReadAll(Name) == Other) << Size;
    }

    AtomicWriteFile(Name, OldContents);
    ASSERT_EQ(::chmod(Name.c_str(), 0644), 0);
    EXPECT_TRUE(FileHolds(Name, OldContents.data(), OldContents.size(), 0644));
    // 0644 has bits beyond MaxMode 0600 (0644 & ~0600 = 0044), so a rewrite would change the file
    // and FileHolds reports false.
    EXPECT_FALSE(FileHolds(Name, OldContents.data(), OldContents.size(), 0600))
        << "the rewrite would take the bits away";
    const std::string Link = Folder + "link.lst";
    ASSERT_EQ(::symlink("rules.lst", Link.c_str()), 0);
    // A link holds what the file it points to holds.
    EXPECT_TRUE(FileHolds(Link, OldContents.data(), OldContents.size()));

    const std::string Missing = Folder + "missing.lst";
    const std::string Dangling = Folder + "dangling.lst";
    ASSERT_EQ(::symlink("missing.lst", Dangling.c_str()), 0);
    const std::string Fifo = Folder + "fifo.lst";
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
    // A missing name, a dangling link, a FIFO and a folder all hold nothing, even empty contents.
    for (const std::string& Other : {Missing, Dangling, Fifo, Folder})
        EXPECT_FALSE(FileHolds(Other, "", 0)) << Other;
}
