/*
 * Drives TFileIterator over a fixed tree in a temporary folder and checks what it reports against
 * WalkTree::FindListing, the listing expected for a root with recursion and bare-name choices.
 * TRecordingWalk routes the iterator's OnAddFile, OnActivate and OnTerminate handlers into vectors
 * and counters, so each test sets options and a root, calls Run, then compares. The cases cover
 * option sets, file details, root spellings, a vetoing query, cancelling, settings refused
 * mid-walk, missing and unreadable roots and a throwing handler. They also cover the pseudo file
 * systems that are never entered, some of it in a forked child as an ordinary user or under a
 * changed root.
 */
#include "desktop/fileiterator.h"

#include "platform/rtl/datetime.h"
#include "platform/rtl/findfiles.h"
#include "platform/rtl/resources.h"
#include "tests/desktop/walktree.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// An iterator with recording handlers.
class TRecordingWalk {
public:
    // The handlers capture this, so they report into the object that built them, and they are
    // installed once for the object's whole life.
    TRecordingWalk()
    {
        // Name and Info are appended together so Infos[i] belongs to Added[i], which InfoOf relies
        // on; OnAdd runs after the recording, so a hook that cancels or throws still leaves that
        // entry counted.
        Iterator.OnAddFile = [this](TObject*, const std::string& Name, const TFileInfo& Info) {
            Added.push_back(Name);
            Infos.push_back(Info);
            if (OnAdd)
                OnAdd(Name);
        };
        Iterator.OnActivate = [this](TObject*) { ++Activations; };
        // The run state is read inside the handler because once Run returns the iterator is idle
        // again; tests compare it with fiRunning or fiCancelling.
        Iterator.OnTerminate = [this](TObject*) {
            ++Terminations;
            StateAtTerminate = Iterator.RunState();
        };
    }
    // Walk order is not part of what is checked, so a sorted copy is compared; equality with
    // FindListing assumes that listing comes in the same sorted order.
    std::vector<std::string> Sorted() const
    {
        std::vector<std::string> Result = Added;
        std::sort(Result.begin(), Result.end());
        return Result;
    }

    // Built with a null owner; the vectors and counters below change only through the handlers.
    TFileIterator Iterator{nullptr};
    std::vector<std::string> Added;
    std::vector<TFileInfo> Infos;
    std::function<void(const std::string&)> OnAdd;
    int Activations = 0;
    int Terminations = 0;
    Byte StateAtTerminate = 0;
};

class FileIteratorTest : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        // Folder ends with a slash, so dropping the last character turns for example "/tmp/x/"
        // into "/tmp/x", and reported names read Root + "/a/b/big".
        Root = Folder.substr(0, Folder.size() - 1);
        // The tests rely on the built tree holding /a/b/big, /.dotfile and the link /totop.
        WalkTree::Build(Root);
    }
    std::string Root; // without the trailing "/"
};

TEST_F(FileIteratorTest, EachOptionSetReportsWhatFindLists)
{
    // Recurse and Bare give the listing each option set must match: fiRecurseFolders corresponds
    // to Recurse, leaving out fiPath to bare names, and fiDetails changes nothing in the listing.
    struct TCase {
        TFileIteratorOptions Options;
        bool Recurse, Bare;
    };
    const std::vector<TCase> Cases = {
        {{fiPath, fiDetails, fiRecurseFolders}, true, false},
        {{fiPath, fiRecurseFolders}, true, false},
        {{fiPath, fiDetails}, false, false},
        {{fiDetails, fiRecurseFolders}, true, true},
        {{}, false, true},
    };
    for (const TCase& Case : Cases) {
        // A fresh walk per case, so the counters measure one Run: one activation, one termination
        // seen while still fiRunning, and idle afterwards.
        TRecordingWalk Walk;
        Walk.Iterator.SetOptions(Case.Options);
        Walk.Iterator.SetRootFolder(Root);
        Walk.Iterator.Run();
        EXPECT_EQ(Walk.Sorted(), WalkTree::FindListing(Root, Case.Recurse, Case.Bare))
            << "options " << Case.Options.Bits();
        EXPECT_EQ(Walk.Activations, 1);
        EXPECT_EQ(Walk.Terminations, 1);
        EXPECT_EQ(Walk.StateAtTerminate, fiRunning);
        EXPECT_TRUE(Walk.Iterator.IsIdle());
    }
}

TEST_F(FileIteratorTest, DetailsCarrySizeTimeAndAttributes)
{
    // No options are set, so the defaults apply; SettingsAndASecondRunAreRefusedDuringAWalk shows
    // they are fiPath, fiDetails and fiRecurseFolders.
    TRecordingWalk Walk;
    Walk.Iterator.SetRootFolder(Root);
    Walk.Iterator.Run();
    // Looks up Root + Name among the reported paths and returns the info at the same index; a miss
    // fails the expectation and yields an empty TFileInfo, so later checks fail instead of reading
    // out of range.
    auto InfoOf = [&](const std::string& Name) {
        auto Found = std::find(Walk.Added.begin(), Walk.Added.end(), Root + Name);
        EXPECT_NE(Found, Walk.Added.end()) << Name;
        return Found == Walk.Added.end() ? TFileInfo{} : Walk.Infos[Found - Walk.Added.begin()];
    };
    const TFileInfo Big = InfoOf("/a/b/big");
    EXPECT_EQ(Big.Size, 5000u);
    // big is a plain file: no directory, hidden or link bit, but faArchive set.
    EXPECT_EQ(Big.Attr & (faDirectory | faHidden | faSymLink), 0u);
    EXPECT_NE(Big.Attr & faArchive, 0u);
    struct stat St {};
    ASSERT_EQ(stat((Root + "/a/b/big").c_str(), &St), 0);
    struct tm Local {};
    localtime_r(&St.st_mtime, &Local);
    // The expected stamp is the file's mtime in local time with the seconds rounded down to even,
    // e.g. 13:05:37 becomes 13:05:36, packed by DateTimeToFileDate; Big.Time must equal that
    // packed value.
    const TDateTime Expected =
        EncodeDate(static_cast<Word>(Local.tm_year + 1900), static_cast<Word>(Local.tm_mon + 1),
                   static_cast<Word>(Local.tm_mday)) +
        EncodeTime(static_cast<Word>(Local.tm_hour), static_cast<Word>(Local.tm_min),
                   static_cast<Word>(Local.tm_sec / 2 * 2), 0);
    EXPECT_EQ(static_cast<int>(Big.Time), DateTimeToFileDate(Expected));
    // The leading dot alone is what makes this file count as hidden.
    EXPECT_NE(InfoOf("/.dotfile").Attr & faHidden, 0u);
    const TFileInfo Link = InfoOf("/totop");
    // The link is reported as a link, not followed as a folder, and its size equals the length of
    // "/top.txt", 8.
    EXPECT_EQ(Link.Attr & (faSymLink | faDirectory), static_cast<std::uint32_t>(faSymLink));
    EXPECT_EQ(Link.Size, std::string("/top.txt").size());
}

TEST_F(FileIteratorTest, TrailingSlashesAndTheDefaultRoot)
{
    TRecordingWalk Plain, Slash, Two;
    // A fresh iterator's root is "/".
    EXPECT_EQ(Plain.Iterator.RootFolder(), "/");
    Plain.Iterator.SetRootFolder(Root);
    Slash.Iterator.SetRootFolder(Root + "/");
    Two.Iterator.SetRootFolder(Root + "//");
    for (TRecordingWalk* Walk : {&Plain, &Slash, &Two})
        Walk->Iterator.Run();
    // A single trailing slash is dropped, so Plain and Slash report the same paths.
    EXPECT_EQ(Plain.Sorted(), Slash.Sorted());
    // "//" loses one slash only: the names keep the other.
    std::vector<std::string> Doubled;
    for (const std::string& Name : Plain.Sorted())
        Doubled.push_back(Root + "/" + Name.substr(Root.size()));
    EXPECT_EQ(Two.Sorted(), Doubled);
}

TEST_F(FileIteratorTest, AVetoingQueryLetsNothingThrough)
{
    TRecordingWalk Walk;
    int Queries = 0;
    // The query is asked once for each entry of the full listing, and clearing CanAdd keeps
    // OnAddFile from running at all; activation and termination still happen once each.
    Walk.Iterator.OnAddFileQuery = [&](TObject*, const std::string&, const TFileInfo&,
                                       bool& CanAdd) {
        ++Queries;
        CanAdd = false;
    };
    Walk.Iterator.SetRootFolder(Root);
    Walk.Iterator.Run();
    EXPECT_EQ(Queries, static_cast<int>(WalkTree::FindListing(Root, true, false).size()));
    EXPECT_TRUE(Walk.Added.empty());
    EXPECT_EQ(Walk.Activations, 1);
    EXPECT_EQ(Walk.Terminations, 1);
}

TEST_F(FileIteratorTest, WithoutFileHandlersRunDoesNothing)
{
    TRecordingWalk Walk;
    // With OnAddFile cleared, Run returns without firing OnActivate or OnTerminate and leaves the
    // iterator idle.
    Walk.Iterator.OnAddFile = nullptr;
    Walk.Iterator.SetRootFolder(Root);
    Walk.Iterator.Run();
    EXPECT_EQ(Walk.Activations, 0);
    EXPECT_EQ(Walk.Terminations, 0);
    EXPECT_TRUE(Walk.Iterator.IsIdle());
}

TEST_F(FileIteratorTest, CancelEndsTheWalkAtTheNextEntry)
{
    TRecordingWalk Walk;
    // Cancel on an idle iterator leaves it at fiIdle.
    Walk.Iterator.Cancel(); // idle: nothing changes
    EXPECT_EQ(Walk.Iterator.RunState(), fiIdle);
    // Cancelling from the first OnAddFile switches to fiCancelling at once and stops the walk
    // before a second entry; OnTerminate then sees fiCancelling and the iterator ends idle.
    Walk.OnAdd = [&](const std::string&) {
        Walk.Iterator.Cancel();
        EXPECT_EQ(Walk.Iterator.RunState(), fiCancelling);
    };
    Walk.Iterator.SetRootFolder(Root);
    Walk.Iterator.Run();
    EXPECT_EQ(Walk.Added.size(), 1u);
    EXPECT_EQ(Walk.Terminations, 1);
    EXPECT_EQ(Walk.StateAtTerminate, fiCancelling);
    EXPECT_TRUE(Walk.Iterator.IsIdle());
}

TEST_F(FileIteratorTest, SettingsAndASecondRunAreRefusedDuringAWalk)
{
    TRecordingWalk Walk;
    std::vector<std::string> Messages;
    Walk.OnAdd = [&](const std::string&) {
        // Each attempt runs inside a live walk and must throw EFileIteratorError, the two setters
        // with string 54260 and Run with 54261; catching all three lets the walk go on to the
        // Cancel.
        const std::vector<std::function<void()>> Attempts = {
            [&] { Walk.Iterator.SetRootFolder("/elsewhere"); },
            [&] { Walk.Iterator.SetOptions({}); },
            [&] { Walk.Iterator.Run(); },
        };
        for (const auto& Attempt : Attempts)
            try {
                Attempt();
            } catch (const EFileIteratorError& E) {
                Messages.push_back(E.Message());
            }
        // Cancelling here ends the walk after its first entry, so the attempts are made once only.
        Walk.Iterator.Cancel();
    };
    Walk.Iterator.SetRootFolder(Root);
    Walk.Iterator.Run();
    const std::vector<std::string> Expected = {LoadStr(54260), LoadStr(54260), LoadStr(54261)};
    EXPECT_EQ(Messages, Expected);
    EXPECT_EQ(LoadStr(54260), "Cannot change options on fly. Try later");
    EXPECT_EQ(LoadStr(54261),
              "Iterator is not available at the moment. Please call later, but do call");
    // The refused setters left both the root and the default options untouched.
    EXPECT_EQ(Walk.Iterator.RootFolder(), Root);
    EXPECT_EQ(Walk.Iterator.Options(), TFileIteratorOptions({fiPath, fiDetails, fiRecurseFolders}));
}

TEST_F(FileIteratorTest, AMissingRootGivesOnlyTheStartAndTheEnd)
{
    TRecordingWalk Walk;
    // A root that does not exist reports nothing yet still gives one activation and one
    // termination.
    Walk.Iterator.SetRootFolder(Root + "/no/such");
    Walk.Iterator.Run();
    EXPECT_TRUE(Walk.Added.empty());
    EXPECT_EQ(Walk.Activations, 1);
    EXPECT_EQ(Walk.Terminations, 1);
}

// Counts this process's open descriptors by listing /proc/self/fd; the iterator's own descriptor
// is counted in both calls alike, so two counts compare fairly.
int OpenDescriptors()
{
    int Count = 0;
    for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++Count;
    return Count;
}

TEST_F(FileIteratorTest, ARaisingHandlerEndsTheWalkAndReachesTheCaller)
{
    TRecordingWalk Walk;
    // Throws at the first entry below /a/b/, deep in the walk, while the listings of the enclosing
    // folders are open.
    Walk.OnAdd = [&](const std::string& Name) {
        if (Name.find("/a/b/") != std::string::npos)
            throw EConvertError("handler failed");
    };
    Walk.Iterator.SetRootFolder(Root);
    const int Before = OpenDescriptors();
    // The handler's own exception type comes out of Run, after OnTerminate has run once and with
    // every listing closed again.
    EXPECT_THROW(Walk.Iterator.Run(), EConvertError);
    EXPECT_EQ(OpenDescriptors(), Before); // every listing was closed
    EXPECT_EQ(Walk.Terminations, 1);
    EXPECT_TRUE(Walk.Iterator.IsIdle());
    // With the hook removed and the record cleared, a second Run on the same iterator yields the
    // full listing.
    Walk.OnAdd = nullptr;
    Walk.Added.clear();
    Walk.Iterator.Run(); // usable again
    EXPECT_EQ(Walk.Sorted(), WalkTree::FindListing(Root, true, false));
}

// Runs Body as an ordinary user when the tests run as root, who may read any folder.
int AsUnprivileged(const std::function<int()>& Body)
{
    // Not running as root: the current user already lacks access to a mode-0 folder, so Body runs
    // in this process.
    if (geteuid() != 0)
        return Body();
    // As root, Body runs in a forked child so the dropped identity ends with it; the group is
    // changed before the user, since a process that has left root can no longer change its group.
    const pid_t Child = fork();
    if (Child == 0) {
        // Exit status 3 reports that the identity could not be dropped; the parent maps a child
        // ended by a signal to 4.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(3);
        // _exit skips the atexit handlers and static destructors of the forked copy of the test
        // program.
        _exit(Body());
    }
    int Status = 0;
    waitpid(Child, &Status, 0);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : 4;
}

TEST_F(FileIteratorTest, AnUnreadableFolderIsPassedOver)
{
    // Root gets mode 0755 so the ordinary user can enter it; locked gets a file and then mode 0,
    // so only root could list it.
    ASSERT_EQ(chmod(Root.c_str(), 0755), 0);
    ASSERT_EQ(mkdir((Root + "/locked").c_str(), 0755), 0);
    WalkTree::MakeFile(Root + "/locked/secret");
    ASSERT_EQ(chmod((Root + "/locked").c_str(), 0), 0);
    const int Result = AsUnprivileged([&] {
        TRecordingWalk Walk;
        Walk.Iterator.SetRootFolder(Root);
        Walk.Iterator.Run();
        // Expected comes from FindListing in the same user's view; the check also requires it to
        // be non-empty and to lack locked/secret, so a listing that saw into the folder or failed
        // outright is caught.
        const std::vector<std::string> Expected = WalkTree::FindListing(Root, true, false);
        const bool Secret =
            std::find(Expected.begin(), Expected.end(), Root + "/locked/secret") != Expected.end();
        if (Walk.Sorted() != Expected || Secret || Expected.empty()) {
            // On a mismatch both listings go to stderr, since only the exit status leaves the
            // child.
            for (const std::string& Name : Walk.Sorted())
                std::fprintf(stderr, "walk: %s\n", Name.c_str());
            for (const std::string& Name : Expected)
                std::fprintf(stderr, "find: %s\n", Name.c_str());
            return 1;
        }
        return 0;
    });
    // The folder's mode is restored before the result is checked, so it is readable again whether
    // or not the test passed.
    ASSERT_EQ(chmod((Root + "/locked").c_str(), 0755), 0);
    EXPECT_EQ(Result, 0);
}

// Runs Body in a child process whose root is Folder; 77 when the system refuses the change.
int InChangedRoot(const std::string& Folder, const std::function<int()>& Body)
{
    // chroot needs privilege; a refusal, or a failed chdir into the new root, exits with 77, which
    // the test turns into a skip.
    const pid_t Child = fork();
    if (Child == 0) {
        if (chroot(Folder.c_str()) != 0 || chdir("/") != 0)
            _exit(77);
        _exit(Body());
    }
    int Status = 0;
    waitpid(Child, &Status, 0);
    // A child ended by a signal becomes 4, apart from 77 and from Body's failure count.
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : 4;
}

TEST_F(FileIteratorTest, ThePseudoFileSystemsAreNeverWalkedJudgedByTheRealPath)
{
    // toproc links to /proc, so a root spelled through it must be judged by the path it resolves
    // to.
    ASSERT_EQ(symlink("/proc", (Root + "/toproc").c_str()), 0);
    // Each start is /proc, /sys or /dev or lies below one, spelled plainly, with a trailing slash,
    // through .. or through the link; each must report nothing while still firing one activation
    // and one termination.
    for (const std::string& Start :
         {std::string("/proc"), std::string("/proc/"), std::string("/proc/self"),
          std::string("/sys/kernel"), std::string("/dev"), std::string("/tmp/../dev/"),
          Root + "/toproc", Root + "/toproc/self/"}) {
        SCOPED_TRACE(Start);
        TRecordingWalk Walk;
        Walk.Iterator.SetRootFolder(Start);
        Walk.Iterator.Run();
        // Added.front() is evaluated only when the expectation fails, that is when Added is not
        // empty.
        EXPECT_TRUE(Walk.Added.empty()) << Walk.Added.front();
        EXPECT_EQ(Walk.Activations, 1);
        EXPECT_EQ(Walk.Terminations, 1);
    }

    // From "/" (a tree of its own as the root of a child process), every folder but those three
    // is walked; below the root their names are ordinary folders.
    const std::string Jail = Root + "/jail";
    // The jail has proc, sys and dev at its top, plus data/proc and devices, whose names only
    // resemble them.
    for (const char* Sub : {"", "/proc", "/sys", "/dev", "/data", "/data/proc", "/devices"})
        ASSERT_EQ(mkdir((Jail + Sub).c_str(), 0755), 0) << Sub;
    for (const char* File :
         {"/proc/1", "/sys/k", "/dev/null", "/data/d", "/data/proc/e", "/devices/f", "/top"})
        WalkTree::MakeFile(Jail + File);
    // Inside the child "/" is Jail, so the walk sees only the files made here.
    const int Result = InChangedRoot(Jail, [] {
        int Failures = 0;
        // "/", "" and "//" all give names starting with one slash, while "/data/.." keeps its
        // spelling and gives "/data/../..."; each expected list, the four files outside proc, sys
        // and dev, is already in sorted order.
        for (const char* Start : {"/", "", "//", "/data/.."}) {
            const std::string From = *Start == 0 || Start[1] != 'd' ? "/" : "/data/../";
            std::vector<std::string> Expected;
            for (const char* Name : {"data/d", "data/proc/e", "devices/f", "top"})
                Expected.push_back(From + Name);
            TRecordingWalk Walk;
            Walk.Iterator.SetRootFolder(Start);
            Walk.Iterator.Run();
            if (Walk.Sorted() != Expected) {
                ++Failures;
                for (const std::string& Name : Walk.Sorted())
                    std::fprintf(stderr, "from \"%s\": %s\n", Start, Name.c_str());
            }
        }
        // The failure count becomes the child's exit status, 0 when every start matched.
        return Failures;
    });
    if (Result == 77)
        GTEST_SKIP() << "this process may not change its root";
    EXPECT_EQ(Result, 0);
}

} // namespace
