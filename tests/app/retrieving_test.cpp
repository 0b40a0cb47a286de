// The progress window: what showing it puts on it, and what its cancel button does to the main
// window's session and message list.
#include "app/retrieving.h"

#include "app/rmmain.h"

#include "tests/platform/forms/formstest.h"
#include "tests/support/tempfolder.h"

#include "controls/decor/eslabel.h"
#include "desktop/animate.h"
#include "mail/mspop3.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/listview.h"
#include "platform/stdctrls/progressbar.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Builds a main window and the progress window over one temporary folder. Both variables point
// there. The main window's POP component gets a server and user name that showing the progress
// window should copy. Its OnCancel counts calls into Cancels, so a test can see that the session
// was told to stop.
class RetrievingTest : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        ::setenv("TARNWICK_HOME", Folder.c_str(), 1);
        ::setenv("TARNWICK_REGISTRY", Folder.c_str(), 1);
        Main = new TfrmMain(&App);
        Progress = new TfrmRetrieving(&App);
        Main->msRemotePOP1->SetServer("pop.example.net");
        Main->msRemotePOP1->SetUserName("alice");
        Main->msRemotePOP1->OnCancel = [this](TObject*) { ++Cancels; };
    }
    void TearDown() override
    {
        // Deleted in the reverse order of creation.
        delete Progress;
        delete Main;
        ::unsetenv("TARNWICK_HOME");
        ::unsetenv("TARNWICK_REGISTRY");
    }
    // Adds Count rows to the main window's list, captioned "message 0", "message 1" and so on.
    void AddRows(int Count)
    {
        for (int I = 0; I < Count; ++I)
            Main->ListView1->Items()->Add()->SetCaption("message " + std::to_string(I));
    }

    TTestApplication App;
    TfrmMain* Main = nullptr;
    TfrmRetrieving* Progress = nullptr;
    int Cancels = 0;
};

// Creating the window points the global frmRetrieving at it. The animation has more than one frame
// and a 300 interval, but it does not play until the window is shown.
TEST_F(RetrievingTest, IsBuiltWithItsTextsAndGlobal)
{
    EXPECT_EQ(frmRetrieving, Progress);
    EXPECT_EQ(Progress->Caption(), "Retrieving ...");
    EXPECT_EQ(Progress->lblTitle->Caption(), "Retrieving messages ... standby");
    EXPECT_EQ(Progress->btCancel->Caption(), "Click to cancel");
    EXPECT_EQ(Progress->anMail->Interval(), 300);
    EXPECT_GT(Progress->anMail->FrameCount(), 1);
    EXPECT_FALSE(Progress->anMail->Playing());
}

// Every label is first filled with stale values, so each check shows that Show overwrote it rather
// than a default surviving. The server and mailbox come from the values set in SetUp.
TEST_F(RetrievingTest, ShowingResetsTheTextsFromTheMailboxAndHidesTheBar)
{
    // What a previous run left behind.
    Progress->lblTitle->SetCaption("Deleting messages ...");
    Progress->lblMsg->SetCaption("Message 3 of 9");
    Progress->lblServer->SetCaption("old.example.net");
    Progress->lblMailbox->SetCaption("bob");
    Progress->progbar->SetVisible(true);

    Progress->Show();
    Pump();

    EXPECT_EQ(Progress->lblMsg->Caption(), "");
    EXPECT_EQ(Progress->lblServer->Caption(), "pop.example.net");
    EXPECT_EQ(Progress->lblMailbox->Caption(), "alice");
    EXPECT_EQ(Progress->lblTitle->Caption(), "Retrieving messages ... standby");
    EXPECT_FALSE(Progress->progbar->Visible());
    EXPECT_TRUE(Progress->anMail->Playing());
}

TEST_F(RetrievingTest, TheMainWindowsProgressLandsOnTitleMessageAndBar)
{
    Progress->Show();
    Pump();
    Progress->SetTitle("Deleting messages ... standby");
    Progress->SetMessage("Deleting Hello");
    Progress->SetBarVisible(true);
    Progress->SetBar(3, 7);
    EXPECT_EQ(Progress->lblTitle->Caption(), "Deleting messages ... standby");
    EXPECT_EQ(Progress->lblMsg->Caption(), "Deleting Hello");
    EXPECT_TRUE(Progress->progbar->Visible());
    EXPECT_TRUE(Progress->BarVisible());
    EXPECT_EQ(Progress->progbar->Max(), 7);
    EXPECT_EQ(Progress->progbar->Position(), 3);
    // A position past the old maximum holds once the new one is set.
    Progress->SetBar(12, 20);
    EXPECT_EQ(Progress->progbar->Position(), 12);
    Progress->SetBarVisible(false);
    EXPECT_FALSE(Progress->BarVisible());
}

// Each case starts with four rows. With a session flagged as running, cancel empties the list.
// Without one, all 4 rows stay. In both cases the POP component's cancel handler fires exactly
// once and the window hides.
TEST_F(RetrievingTest, CancelStopsThePopSessionAndClearsTheListOnlyWhileASessionRuns)
{
    struct TCase {
        bool SessionRunning;
        int RowsLeft;
    };
    for (const TCase& Case : {TCase{true, 0}, TCase{false, 4}}) {
        SCOPED_TRACE(Case.SessionRunning);
        // Clears the rows the previous case left before adding four.
        Main->ListView1->Items()->Clear();
        AddRows(4);
        Main->SessionRunning = Case.SessionRunning;
        Cancels = 0;
        Progress->Show();
        Pump();

        Progress->btCancel->Click();
        Pump();

        EXPECT_EQ(Cancels, 1);
        EXPECT_EQ(Main->ListView1->Items()->Count(), Case.RowsLeft);
        EXPECT_FALSE(Progress->Visible());
    }
}

} // namespace
