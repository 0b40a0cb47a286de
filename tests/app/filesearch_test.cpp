// Tests of the file-search window on a temporary tree: every copy of the name listed whatever
// its case, the first selected and returned; no hit; no start folder; the start folder and the
// name chosen by the user; Cancel, closing and freeing while the worker walks.
#include "app/filesearch.h"

#include "controls/decor/rzlabel.h"
#include "desktop/fileiterator.h"
#include "platform/loop/ttimer.h"
#include "platform/loop/wait.h"
#include "platform/rtl/thread.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/statusbar.h"
#include "platform/ui/dialogservice.h"
#include "tests/app/filesearchtest.h"
#include "tests/app/modaldriver.h"
#include "tests/platform/forms/formstest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

using FileSearchTest::TGate;
using FileSearchTest::TMailTree;

// Each test gets its own application object, scripted dialog answers and a fresh temporary tree.
// Members are built in declaration order, so the tree exists before NewSearch reads its root.
class FileSearch : public ::testing::Test {
protected:
    // Builds a search rooted at the tree's root, which ends in "/", for the given name. The caller
    // owns the window; the tests wrap it in a unique_ptr so it is freed even when an assertion
    // leaves the test early.
    TfrmFileSearch* NewSearch(const std::string& Name)
    {
        auto* Search = new TfrmFileSearch(&App);
        Search->StartFolder = Tree.Root;
        Search->TargetName = Name;
        return Search;
    }

    TTestApplication App;
    TScriptedDialogs Dialogs;
    TMailTree Tree;
};

TEST_F(FileSearch, ListsEveryCopyWhateverItsCaseSelectsTheFirstAndReturnsIt)
{
    // On disk as "thunderbird" and "ThunderBird"; "thunderbird.sh" is another name.
    for (const char* Name : {"thunderbird", "THUNDERBIRD"}) {
        SCOPED_TRACE(Name);
        // Each spelling gets a new window, so the second pass starts with an empty list and a zero
        // count.
        auto Search = std::unique_ptr<TfrmFileSearch>(NewSearch(Name));
        EXPECT_EQ(Search->Caption(), "File Search");
        std::string First;
        // The lambda runs while the window is modal. The walk runs on a worker thread, so the list
        // is read only after WaitForWalk has pumped messages until Searching() turns false.
        const TModalResult Result = ShowModalWith(Search.get(), [&] {
            EXPECT_EQ(Search->lblFileName->Caption(), Name);
            EXPECT_EQ(Search->btSource->Caption(), "Source: " + Tree.Root);
            FileSearchTest::WaitForWalk(Search.get());
            // Items are sorted before the comparison because the order of the walk is not fixed.
            // Both spellings match "a/thunderbird" and "b/c/ThunderBird"; "thunderbird.sh" and
            // "thunderbird-bin" match neither.
            EXPECT_EQ(FileSearchTest::SortedItems(Search->ListBox), Tree.Copies());
            EXPECT_EQ(Search->FoundCount, 2);
            EXPECT_EQ(Search->ListBox->ItemIndex(), 0);
            EXPECT_EQ(Search->StatusBar1->SimpleText(), "Files found: 2");
            FileSearchTest::ExpectIdle(Search.get());
            // With hits in the list, the close button reads "Select"; with none, it reads "&Close"
            // (next test).
            EXPECT_EQ(Search->btClose->Caption(), "Select");
            // The first item is saved inside the modal loop because SelectedFile can only be
            // compared after the window returns.
            First = Search->ListBox->Items()->Strings(0);
            Search->btClose->Click();
        });
        EXPECT_EQ(Result, mrOk);
        EXPECT_EQ(Search->SelectedFile, First);
    }
}

TEST_F(FileSearch, WithoutAHitTheListStaysEmptyAndClosingGivesNothing)
{
    auto Search = std::unique_ptr<TfrmFileSearch>(NewSearch("kmail"));
    const TModalResult Result = ShowModalWith(Search.get(), [&] {
        FileSearchTest::WaitForWalk(Search.get());
        EXPECT_EQ(Search->ListBox->Items()->Count(), 0);
        EXPECT_EQ(Search->StatusBar1->SimpleText(), "Files found: 0");
        EXPECT_EQ(Search->btClose->Caption(), "&Close");
        FileSearchTest::ExpectIdle(Search.get());
        Search->btClose->Click();
    });
    EXPECT_EQ(Result, mrOk);
    EXPECT_EQ(Search->SelectedFile, "");
}

TEST_F(FileSearch, WithoutAStartFolderItSaysSoAndDoesNotSearch)
{
    auto Search = std::unique_ptr<TfrmFileSearch>(NewSearch("thunderbird"));
    // The folder is cleared after NewSearch, so the window opens with no folder. The one queued
    // answer dismisses the "Invalid Source" message, which is the only dialog call recorded.
    Search->StartFolder = "";
    Dialogs.Answer(mrOk);
    ShowModalWith(Search.get(), [&] {
        EXPECT_FALSE(Search->Searching());
        EXPECT_TRUE(Search->Iterator->IsIdle());
        EXPECT_EQ(Search->StatusBar1->SimpleText(), "");
        FileSearchTest::ExpectIdle(Search.get());
        Search->btClose->Click();
    });
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "Invalid Source");
}

TEST_F(FileSearch, TheUserChoosesTheStartFolderAndTheName)
{
    auto Search = std::unique_ptr<TfrmFileSearch>(NewSearch("nothing"));
    // Tree.Root already ends in "/", so Sub has no trailing slash; the window stores the chosen
    // folder with one added (checked below).
    const std::string Sub = Tree.Root + "b";
    TModalScript Script;
    Script.Then([&] {
        // The first walk, for "nothing", must end before the buttons the script clicks are enabled
        // again.
        FileSearchTest::WaitForWalk(Search.get());
        // An empty name changes nothing; a folder dialog cancelled neither.
        Dialogs.Answer(mrOk, "");
        Search->lblFileName->OnClick(Search->lblFileName);
        EXPECT_EQ(Search->TargetName, "nothing");
        Dialogs.Answer(mrCancel);
        Search->btSource->Click();
        EXPECT_EQ(Search->StartFolder, Tree.Root);
        Dialogs.Answer(mrOk, "ThunderBird");
        Search->lblFileName->OnClick(Search->lblFileName);
        EXPECT_EQ(Search->TargetName, "ThunderBird");
        EXPECT_EQ(Search->lblFileName->Caption(), "ThunderBird");
        Dialogs.Answer(mrOk, Sub);
        Search->btSource->Click();
        EXPECT_EQ(Search->StartFolder, Sub + "/");
        EXPECT_EQ(Search->btSource->Caption(), "Source: " + Sub + "/");
        // The new walk under Sub, for the name typed in, finds only b/c/ThunderBird.
        Search->btStart->Click();
        FileSearchTest::WaitForWalk(Search.get());
        EXPECT_EQ(FileSearchTest::SortedItems(Search->ListBox),
                  std::vector<std::string>{Tree.Root + "b/c/ThunderBird"});
        Search->btClose->Click();
    });
    EXPECT_EQ(Search->ShowModal(), mrOk);
    const std::vector<TDialogRequest>& Calls = Dialogs.Calls();
    // There are four calls: two name prompts and two folder prompts, in the order the script made
    // them. The name prompt opens with an empty Value even though TargetName was "nothing".
    ASSERT_EQ(Calls.size(), 4u);
    EXPECT_EQ(Calls[0].Caption, "Filename search");
    EXPECT_EQ(Calls[0].Text, "Filename to search (no wildcards allowed):");
    EXPECT_EQ(Calls[0].Value, "");
    EXPECT_EQ(Calls[1].Text, "Select starting drive/folder");
}

TEST_F(FileSearch, CancelEndsTheWalkWithWhatWasFoundSoFar)
{
    auto Search = std::unique_ptr<TfrmFileSearch>(NewSearch("thunderbird"));
    TGate Gate;
    // The wrapped add event lets the first hit reach the list and then blocks the worker until
    // Open, so the test sees the window mid-walk with exactly one item.
    Gate.HoldAfterAdd(Search->Iterator);
    const TModalResult Result = ShowModalWith(Search.get(), [&] {
        WaitUntil([&] { return Search->ListBox->Items()->Count() == 1; });
        EXPECT_TRUE(Search->btCancel->Enabled());
        EXPECT_FALSE(Search->btStart->Enabled());
        EXPECT_FALSE(Search->btClose->Enabled());
        EXPECT_FALSE(Search->btSource->Enabled());
        // Cancel is clicked before the gate opens, so the resumed worker stops and the second copy
        // is never added.
        Search->btCancel->Click();
        Gate.Open();
        FileSearchTest::WaitForWalk(Search.get());
        EXPECT_EQ(Search->ListBox->Items()->Count(), 1);
        EXPECT_EQ(Search->StatusBar1->SimpleText(), "Files found: 1");
        FileSearchTest::ExpectIdle(Search.get());
        Search->btClose->Click();
    });
    EXPECT_EQ(Result, mrOk);
    EXPECT_FALSE(Gate.TimedOut());
    // The one hit kept is selected, so closing returns it.
    EXPECT_NE(Search->SelectedFile, "");
}

TEST_F(FileSearch, ClosingOrFreeingWhileWalkingWaitsForTheWalkAndKeepsPumping)
{
    // The worker is held until a timer of this thread fires: only a wait that pumps messages
    // lets the walk end.
    for (const bool Free : {false, true}) {
        SCOPED_TRACE(Free ? "freeing" : "closing");
        auto Search = std::unique_ptr<TfrmFileSearch>(NewSearch("thunderbird"));
        TGate Gate;
        // Holds the worker at the first file queried, before anything is added.
        Gate.HoldAtQuery(Search->Iterator);
        // The timer starts disabled with a 1 ms interval, and its handler turns itself off before
        // opening the gate. The gate therefore opens only when this thread processes timer
        // messages.
        TTimer Opener(nullptr);
        Opener.SetEnabled(false);
        Opener.SetInterval(1);
        Opener.OnTimer = [&](TObject*) {
            Opener.SetEnabled(false);
            Gate.Open();
        };
        auto CloseWhileHeld = [&] {
            // Reached is set on the worker thread; the empty Queue call in Hold wakes this
            // thread's loop so that WaitUntil sees it.
            WaitUntil([&] { return Gate.Reached(); });
            EXPECT_TRUE(Search->Searching());
            // The timer is enabled only just before the close or free, so the gate can open only
            // from inside the wait that closing or freeing performs.
            Opener.SetEnabled(true);
            if (Free)
                Search.reset();
            else
                Search->Close();
        };
        // The freeing case shows the window modelessly and frees it from this scope. The closing
        // case closes it from inside the modal loop, which then returns mrCancel.
        if (Free) {
            Search->Show();
            CloseWhileHeld();
        } else {
            EXPECT_EQ(ShowModalWith(Search.get(), CloseWhileHeld), mrCancel);
            EXPECT_FALSE(Search->Searching());
            EXPECT_TRUE(Search->Iterator->IsIdle());
            EXPECT_EQ(Search->SelectedFile, "");
        }
        // Passed means the worker has left Hold. Together with TimedOut false, this shows the gate
        // was opened by the timer, so the close or free pumped messages while it waited.
        EXPECT_FALSE(Gate.TimedOut());
        EXPECT_TRUE(Gate.Passed());
    }
}

} // namespace
