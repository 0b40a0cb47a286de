/*
 * Runs TFileIterator walks on a TFileIteratorThread worker and checks how the work passes between
 * threads. TWalkApplication makes itself the global Application, and RunCallsUntil serves the main
 * thread's synchronised calls through CheckSynchronize while a test waits. The cases check that
 * handlers run on one thread other than the main one and that a throwing handler reaches the
 * application's OnException. They also check that destroying the iterator cancels and waits while
 * still serving the worker's synchronised call, and that a thread keeps its iterator running from
 * its construction until it ends or is freed.
 */
#include "desktop/fileiterator.h"

#include "platform/rtl/thread.h"
#include "platform/ui/application.h"
#include "tests/desktop/walktree.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

class TWalkApplication : public TApplication {
public:
    // Setting Application here makes this object the global application for the test, so
    // App.OnException is the handler a worker's exception reaches.
    TWalkApplication() : TApplication(nullptr) { Application = this; }
};

// Runs the main thread's synchronised calls until Done holds or ten seconds pass.
template <class F>
bool RunCallsUntil(F Done)
{
    // The ten-second limit keeps a stuck worker from hanging the test; each CheckSynchronize waits
    // up to 100 ms for a queued call.
    const auto Limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Done()) {
        if (std::chrono::steady_clock::now() > Limit)
            return false;
        CheckSynchronize(100);
    }
    return true;
}

class FileIteratorThreadTest : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        Root = Folder.substr(0, Folder.size() - 1);
        WalkTree::Build(Root);
    }
    std::string Root;
    // Constructed with the fixture, before SetUp and before any worker starts.
    TWalkApplication App;
};

TEST_F(FileIteratorThreadTest, AWorkerWalksAndItsEventsRunOnIt)
{
    auto Iterator = std::make_unique<TFileIterator>(nullptr);
    Iterator->SetRootFolder(Root);
    std::mutex Lock;
    std::vector<std::string> Added;
    std::vector<std::thread::id> Threads;
    TSimpleEvent Ended;
    // The handlers run on the worker while the main thread waits, so the shared vectors are
    // guarded by Lock.
    Iterator->OnAddFile = [&](TObject*, const std::string& Name, const TFileInfo&) {
        std::lock_guard<std::mutex> L(Lock);
        Added.push_back(Name);
        Threads.push_back(std::this_thread::get_id());
    };
    Iterator->OnTerminate = [&](TObject*) {
        {
            std::lock_guard<std::mutex> L(Lock);
            Threads.push_back(std::this_thread::get_id());
        }
        // Ended is set only after OnTerminate's own record is made, so waiting on it needs no
        // synchronised calls.
        Ended.SetEvent();
    };
    // Started at once and not kept; destroying the iterator is what waits for its walk to finish.
    TThread::Create<TFileIteratorThread>(Iterator.get(), false);
    ASSERT_EQ(Ended.WaitFor(10000), wrSignaled);
    Iterator.reset(); // waits for the thread's walk to have ended
    std::sort(Added.begin(), Added.end());
    EXPECT_EQ(Added, WalkTree::FindListing(Root, true, false));
    ASSERT_FALSE(Threads.empty());
    // Every recorded id, from OnAddFile and OnTerminate alike, must be one and the same worker
    // thread, never the main one.
    for (const std::thread::id& Id : Threads) {
        EXPECT_NE(Id, std::this_thread::get_id());
        EXPECT_EQ(Id, Threads.front());
    }
}

TEST_F(FileIteratorThreadTest, ARaisingHandlerReachesTheApplicationsHandler)
{
    std::vector<std::string> Reported;
    // The worker's exception is delivered through OnException; RunCallsUntil serves the main
    // thread's calls until it arrives.
    App.OnException = [&](TObject*, const Exception& E) { Reported.push_back(E.Message()); };
    TFileIterator Iterator(nullptr);
    Iterator.SetRootFolder(Root);
    std::atomic<int> Terminations{0};
    Iterator.OnAddFile = [](TObject*, const std::string&, const TFileInfo&) {
        // Throws at the first entry, which ends the walk; OnTerminate still runs once.
        throw EInOutError("disk on fire", 5);
    };
    Iterator.OnTerminate = [&](TObject*) { ++Terminations; };
    TThread::Create<TFileIteratorThread>(&Iterator, false);
    ASSERT_TRUE(RunCallsUntil([&] { return !Reported.empty(); }));
    EXPECT_EQ(Reported, std::vector<std::string>{"disk on fire"});
    EXPECT_EQ(Terminations.load(), 1);
    // Waits for the iterator to go idle so the local iterator is not destroyed while the worker
    // still holds it.
    ASSERT_TRUE(RunCallsUntil([&] { return Iterator.IsIdle(); }));
}

TEST_F(FileIteratorThreadTest, DestroyingTheIteratorCancelsAndWaitsWhileTheWorkerSynchronizes)
{
    auto Iterator = std::make_unique<TFileIterator>(nullptr);
    Iterator->SetRootFolder(Root);
    std::atomic<int> Added{0};
    std::atomic<bool> Terminated{false};
    bool SynchronizedCallRan = false;
    TSimpleEvent Started;
    // Only the first entry sets Started and then blocks in Synchronize until the main thread runs
    // the call, which happens inside the iterator's destructor below.
    Iterator->OnAddFile = [&](TObject*, const std::string&, const TFileInfo&) {
        if (++Added == 1) {
            Started.SetEvent();
            // The main thread is in the iterator's destructor by now, or soon: it must still
            // run this call.
            TThread::Synchronize(nullptr, [&] { SynchronizedCallRan = true; });
        }
    };
    Iterator->OnTerminate = [&](TObject*) { Terminated = true; };
    TThread::Create<TFileIteratorThread>(Iterator.get(), false);
    ASSERT_EQ(Started.WaitFor(10000), wrSignaled);
    // The worker's walk holds the iterator, so a Run from the main thread is refused.
    EXPECT_THROW(Iterator->Run(), EFileIteratorError);
    // Destroying the iterator cancels the walk and waits for it, and while waiting it must run the
    // worker's pending Synchronize, or each thread would wait on the other.
    Iterator.reset();
    EXPECT_TRUE(SynchronizedCallRan);
    EXPECT_TRUE(Terminated.load());
    // The cancel took hold before a second entry.
    EXPECT_EQ(Added.load(), 1);
}

TEST_F(FileIteratorThreadTest, AThreadStartedAfterItsIteratorWentDoesNothing)
{
    auto Iterator = std::make_unique<TFileIterator>(nullptr);
    std::atomic<int> Events{0};
    Iterator->OnAddFile = [&](TObject*, const std::string&, const TFileInfo&) { ++Events; };
    Iterator->OnActivate = [&](TObject*) { ++Events; };
    // Created suspended with the iterator, which is then destroyed before the thread starts.
    auto* Thread = new TFileIteratorThread(Iterator.get(), true);
    bool ThreadEnded = false;
    Thread->OnTerminate = [&](TObject*) { ThreadEnded = true; };
    Iterator.reset();
    // The thread finds its iterator gone and fires no iterator event; its own OnTerminate arrives
    // through the synchronised calls RunCallsUntil serves.
    Thread->Start(); // frees itself
    ASSERT_TRUE(RunCallsUntil([&] { return ThreadEnded; }));
    EXPECT_EQ(Events.load(), 0);
}

TEST_F(FileIteratorThreadTest, TheWalkStartsWithTheThreadSoAnEarlyCancelIsHonoured)
{
    TFileIterator Iterator(nullptr);
    Iterator.SetRootFolder(Root);
    std::atomic<int> Added{0};
    std::atomic<int> Activations{0};
    std::atomic<int> Terminations{0};
    Iterator.OnAddFile = [&](TObject*, const std::string&, const TFileInfo&) { ++Added; };
    Iterator.OnActivate = [&](TObject*) { ++Activations; };
    Iterator.OnTerminate = [&](TObject*) { ++Terminations; };

    // A thread freed without having run leaves the iterator idle again.
    delete new TFileIteratorThread(&Iterator, true);
    EXPECT_TRUE(Iterator.IsIdle());

    auto* Thread = new TFileIteratorThread(&Iterator, true);
    // Already running before Start, so settings are refused and a Cancel made now is kept for the
    // walk.
    EXPECT_EQ(Iterator.RunState(), fiRunning);
    EXPECT_THROW(Iterator.SetRootFolder("/"), EFileIteratorError);
    Iterator.Cancel();
    EXPECT_EQ(Iterator.RunState(), fiCancelling);
    bool ThreadEnded = false;
    Thread->OnTerminate = [&](TObject*) { ThreadEnded = true; };
    Thread->Start(); // frees itself
    ASSERT_TRUE(RunCallsUntil([&] { return ThreadEnded; }));
    // The early cancel is honoured: the walk begins and ends, one activation and one termination,
    // but adds nothing.
    EXPECT_EQ(Added.load(), 0);
    EXPECT_EQ(Activations.load(), 1);
    EXPECT_EQ(Terminations.load(), 1);
    EXPECT_TRUE(Iterator.IsIdle());

    // The next walk runs in full.
    ThreadEnded = false;
    Thread = new TFileIteratorThread(&Iterator, true);
    Thread->OnTerminate = [&](TObject*) { ThreadEnded = true; };
    Thread->Start();
    ASSERT_TRUE(RunCallsUntil([&] { return ThreadEnded; }));
    // Added was still 0 from the cancelled walk, so this full walk brings it to the full listing's
    // size.
    EXPECT_EQ(Added.load(), static_cast<int>(WalkTree::FindListing(Root, true, false).size()));
    EXPECT_TRUE(Iterator.IsIdle());
}

} // namespace
