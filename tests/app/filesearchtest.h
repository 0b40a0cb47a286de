// tests/app/filesearchtest.h: what the file-search and mail-program search tests share: a
// temporary tree holding a mail program twice, a gate that holds the search's worker thread
// while a test acts, and the waits and checks of a walk's end.
#pragma once

#include "app/filesearch.h"
#include "desktop/fileiterator.h"
#include "platform/loop/wait.h"
#include "platform/rtl/thread.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/listbox.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace FileSearchTest {

// thunderbird twice, once in another case, beside names that only look like it.
class TMailTree {
public:
    TMailTree()
    {
        for (const char* Folder : {"a", "b", "b/c", "d", "e"})
            ::mkdir((Root + Folder).c_str(), 0755);
        for (const char* File :
             {"a/thunderbird", "b/c/ThunderBird", "d/thunderbird.sh", "e/thunderbird-bin", "e/x"})
            TestSupport::WriteAll(Root + File, "#!/bin/sh\n");
    }
    // Sorted.
    std::vector<std::string> Copies() const
    {
        return {Root + "a/thunderbird", Root + "b/c/ThunderBird"};
    }

    TestSupport::TTempFolder Temp;
    const std::string Root = Temp.Path(); // ends in "/"
};

// Holds the worker thread of a search the first time it reaches the chosen event, until Open.
class TGate {
public:
    // After the first hit went to the window.
    void HoldAfterAdd(TFileIterator* Iterator)
    {
        const TAddFileEvent Real = Iterator->OnAddFile;
        Iterator->OnAddFile = [this, Real](TObject* Sender, const std::string& Name,
                                           const TFileInfo& Info) {
            Real(Sender, Name, Info);
            Hold();
        };
    }
    // At the first file looked at.
    void HoldAtQuery(TFileIterator* Iterator)
    {
        const TAddFileQueryEvent Real = Iterator->OnAddFileQuery;
        Iterator->OnAddFileQuery = [this, Real](TObject* Sender, const std::string& Name,
                                                const TFileInfo& Info, bool& CanAdd) {
            Hold();
            Real(Sender, Name, Info, CanAdd);
        };
    }
    void Open() { FOpened.SetEvent(); }
    bool Reached() const { return FReached.load(); }
    bool Passed() const { return FPassed.load(); }
    bool TimedOut() const { return FTimedOut.load(); }

private:
    void Hold()
    {
        if (FReached.exchange(true))
            return;
        TThread::Queue(nullptr, [] {}); // wakes the window's thread, which waits for Reached
        FTimedOut = FOpened.WaitFor(30000) != wrSignaled;
        FPassed = true;
    }

    TSimpleEvent FOpened;
    std::atomic<bool> FReached{false};
    std::atomic<bool> FPassed{false};
    std::atomic<bool> FTimedOut{false};
};

// Pumps messages until the search's walk has ended.
inline void WaitForWalk(TfrmFileSearch* Search)
{
    WaitUntil([Search] { return !Search->Searching(); });
}

inline std::vector<std::string> SortedItems(TListBox* List)
{
    std::vector<std::string> Items;
    for (int I = 0; I < List->Items()->Count(); ++I)
        Items.push_back(List->Items()->Strings(I));
    std::sort(Items.begin(), Items.end());
    return Items;
}

inline void ExpectIdle(TfrmFileSearch* Search)
{
    EXPECT_TRUE(Search->btStart->Enabled());
    EXPECT_TRUE(Search->btClose->Enabled());
    EXPECT_TRUE(Search->btSource->Enabled());
    EXPECT_FALSE(Search->btCancel->Enabled());
}

} // namespace FileSearchTest
