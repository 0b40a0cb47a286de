// The deletion of the marked messages against Dovecot (with Python's poplib as the
// independent view of the mailbox and as the other client) and the scripted fault server: the
// confirmation, the re-listing, the mail program, the log's blocks and the failure path.
// The fixture's Check passes the button as the sender: its class must be complete.
#include "controls/decor/explbtn.h"

#include "tests/app/mainfixture.h"
#include "tests/app/modaldriver.h"

#include "app/viewhdr.h"

#include "controls/decor/rzlabel.h"
#include "controls/entry/ovctimer.h"
#include "controls/grid/advgrid.h"
#include "desktop/pgtray95.h"
#include "mail/mspop3.h"
#include "platform/forms/menus.h"
#include "platform/loop/ttimer.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/memo.h"
#include "platform/ui/screen.h"
#include "tests/interop/mail/childprocess.h"
#include "tests/mail/pop3faultserver.h"
#include "tests/mail/timing.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TestSupport::MessageWith;
using TestSupport::ReadAll;
using TestSupport::SharedDovecot;
using TestSupport::TDovecot;
using TestSupport::TPop3Connection;
using TestSupport::TPop3FaultServer;

using TTexts = std::vector<std::string>;

// Runs a poplib script against the mailbox on Dovecot; the script finds the session in p.
// The system's Python, which starts at once.
std::string Poplib(const std::string& Body)
{
    const std::string Script = "import poplib, sys\n"
                               "p = poplib.POP3('127.0.0.1', int(sys.argv[1]))\n"
                               "p.user(sys.argv[2]); p.pass_(sys.argv[3])\n" +
                               Body + "p.quit()\n";
    const TestSupport::TProgramResult Result = TestSupport::RunProgram(
        {"/usr/bin/python3", "-c", Script, std::to_string(SharedDovecot().Port()),
         SharedDovecot().UserName(), TDovecot::Password});
    EXPECT_EQ(Result.ExitCode, 0) << Result.Errors;
    return Result.Output;
}

// The subjects of the messages on the server, as poplib reads them.
TTexts ServerSubjects()
{
    std::istringstream Lines(Poplib("for n in range(1, p.stat()[0] + 1):\n"
                                    "    for line in p.top(n, 0)[1]:\n"
                                    "        if line.lower().startswith(b'subject:'):\n"
                                    "            print(line[8:].strip().decode('latin-1'))\n"));
    TTexts Result;
    for (std::string Line; std::getline(Lines, Line);)
        Result.push_back(Line);
    return Result;
}

// Generated messages, subjects "Message 1" ...
std::vector<std::string> GeneratedMessages(int Count)
{
    std::vector<std::string> Messages;
    for (int I = 1; I <= Count; ++I)
        Messages.push_back(TestSupport::GeneratedMessage(I));
    return Messages;
}

// Text against a golden text file under tests/fixtures/app/delete/; TARNWICK_UPDATE_GOLDEN=1
// writes it anew.
void ExpectGoldenText(const std::string& Text, const std::string& Name)
{
    const std::string Path = std::string(TARNWICK_FIXTURES) + "/app/delete/" + Name;
    if (UpdatingGoldens())
        TestSupport::WriteAll(Path, Text);
    EXPECT_EQ(Text, ReadAll(Path)) << Path;
}

class DeleteTest : public TestSupport::TMainFixture {
protected:
    void SetUp() override
    {
        TMainFixture::SetUp();
        PinClock(EncodeDate(2026, 12, 12) + EncodeTime(14, 30, 0, 0));
    }

    // Count generated messages, subjects "Message 1" ..., in the inbox and slot 1 at them.
    void Mailbox(int Count)
    {
        SharedDovecot().WriteMailbox(GeneratedMessages(Count));
        SetDovecotSlot(1);
    }

    // The verdicts of the listed rows: 0 (delete) for the rows given, -1 for the others.
    void MarkRows(const std::vector<int>& Marked)
    {
        TListItems* Items = Main->ListView1->Items();
        for (int I = 0; I < Items->Count(); ++I)
            Items->Item(I)->SetStateIndex(-1);
        for (int Row : Marked)
            Items->Item(Row)->SetStateIndex(Row % 2 == 0 ? 0 : 2); // known spammers go too
    }

    void Delete() { Main->btDeleteClick(Main->btDelete); }

    // Slot 1 at Server, which serves three messages with ids; started and listed.
    void StartAndCheck(TPop3FaultServer& Server)
    {
        Server.SetUidls({"a", "b", "c"});
        SetSlot(1, Server.Server(), "alice", "Pa55-word");
        Put("General", "Launch", "0");
        Start();
        Check();
        ASSERT_EQ(Rows().size(), 3u);
    }

    // Ends the program, and with it the session a listing kept (which holds up every other
    // client of this server's mailbox), and sets up for a next start.
    void EndProgram()
    {
        App.reset();
        App = std::make_unique<TApplication>(nullptr);
        Application = App.get();
    }

    TTexts Subjects() const
    {
        TTexts Result;
        for (const std::vector<std::string>& Row : Rows())
            Result.push_back(Row[0]);
        return Result;
    }

    // The log with the mailbox's server and user (each test has one of its own) put out of the way.
    std::string Log() const
    {
        return StringReplace(
            StringReplace(LogText(), SharedDovecot().Server(), "@SERVER@", rfReplaceAll),
            SharedDovecot().UserName(), "@USER@", rfReplaceAll);
    }

    // The window as it is between commands.
    void ExpectWindowAtRest()
    {
        EXPECT_EQ(Main->btExit->Caption(), "E&xit");
        EXPECT_EQ(Main->Exit1->Caption(), "Exit");
        EXPECT_TRUE(Main->btList->Enabled());
        EXPECT_FALSE(Progress->Visible());
        EXPECT_FALSE(LogOpen);
        EXPECT_FALSE(Main->ServerBusy());
        EXPECT_FALSE(Main->TimerPool->GetTriggerEnabled(CheckTrigger)); // manual mode
        for (int I = 0; I < Main->msRemotePOP1->RemoteInfo()->GetCount(); ++I)
            EXPECT_EQ(Main->msRemotePOP1->RemoteInfo()->GetItem(I)->Flags, 0) << I;
    }
};

TEST_F(DeleteTest, GoldenLogOfACheckAnErrorAndTheDeletedBlocks)
{
    SharedDovecot().WriteMailbox({
        MessageWith({"From: Bob Sender <bob@example.com>", "Subject: Cheap watches",
                     "Date: Tue, 1 Dec 2026 10:05:00 +0000"}),
        MessageWith({"From: ann@example.org", "Subject: Keep this one",
                     "Date: Wed, 2 Dec 2026 11:00:00 +0000"}),
        MessageWith({"From: carl@example.net", "Subject: No display name",
                     "Date: Thu, 3 Dec 2026 12:30:00 +0000"}),
    });
    SetDovecotSlot(1, "wrong-password");
    Put("General", "Launch", "0");
    Start();
    Dialogs.Answer(mrOk); // the failed login's box
    Check();
    SetDovecotSlot(1);
    Check();
    ASSERT_EQ(Rows().size(), 3u);
    MarkRows({0, 2});
    Dialogs.Answer(mrYes);
    Delete();

    EXPECT_EQ(Subjects(), TTexts{"Keep this one"}); // listed again
    const std::string Text = Log();
    ExpectGoldenText(Text, "deletion.log");
    EXPECT_EQ(Text.find("wrong-password"), std::string::npos);
    EXPECT_EQ(Text.find(TDovecot::Password), std::string::npos);
    // The sender without a display name ends its line with a blank.
    EXPECT_NE(Text.find("   Sender:  carl@example.net \r\n"), std::string::npos);
    EXPECT_EQ(Dialogs.Calls().back().Text, "Really delete 2 messages from server?");
    EXPECT_EQ(Dialogs.Calls().back().DlgType, mtConfirmation);
    EXPECT_EQ(General->edCount->Caption(), "2");
    EXPECT_EQ(Stored("General", "Count"), "2");
    EXPECT_EQ(Status(), "There were 2 messages deleted");
    ExpectWindowAtRest();
    EndProgram();
    EXPECT_EQ(ServerSubjects(), TTexts{"Keep this one"});
}

// Nothing marked: with confirmation a box says so, without it nothing at all happens; No to the
// confirmation deletes and writes nothing.
TEST_F(DeleteTest, NothingMarkedOrNoToTheConfirmationLeavesEverything)
{
    struct TCase {
        const char* Name;
        const char* Ask;
        std::vector<int> Marked;
        int Answer;   // queued for the box; 0: no box expected
        TTexts Boxes; // the texts shown
    };
    const std::vector<TCase> Cases = {
        {"nothing marked, asking", "1", {}, mrOk, {"There were no messages marked to delete!"}},
        {"nothing marked, not asking", "0", {}, 0, {}},
        {"No to three", "1", {0, 2, 3}, mrNo, {"Really delete 3 messages from server?"}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Mailbox(4);
        Put("General", "Ask", Case.Ask);
        Start();
        Check();
        ASSERT_EQ(Rows().size(), 4u);
        MarkRows(Case.Marked);
        const std::string LogBefore = LogText();
        const std::size_t BoxesBefore = Dialogs.Calls().size();
        if (Case.Answer != 0)
            Dialogs.Answer(Case.Answer);
        Delete();

        TTexts Boxes;
        for (std::size_t I = BoxesBefore; I < Dialogs.Calls().size(); ++I)
            Boxes.push_back(Dialogs.Calls()[I].Text);
        EXPECT_EQ(Boxes, Case.Boxes);
        EXPECT_EQ(Dialogs.PendingAnswers(), 0u);
        EXPECT_EQ(Rows().size(), 4u);
        EXPECT_EQ(LogText(), LogBefore);
        EXPECT_EQ(General->edCount->Caption(), "0");
        ExpectWindowAtRest();
        EndProgram();
        EXPECT_EQ(ServerSubjects().size(), 4u);
    }
}

// Three of five marked: with the mail program to follow, the list stays empty and the program
// starts (from an argument vector, with "-mail" for its name); without, the two left are listed
// again. All marked: listed again, now empty, and no mail program.
TEST_F(DeleteTest, TheRestIsListedAgainOrLeftToTheMailProgram)
{
    struct TCase {
        const char* Name;
        const char* Launch;
        std::vector<int> Marked;
        TTexts Listed;
        bool Launched;
    };
    const std::vector<TCase> Cases = {
        {"3 of 5, mail program", "1", {0, 2, 3}, {}, true},
        {"3 of 5, no mail program", "0", {0, 2, 3}, {"Message 2", "Message 5"}, false},
        {"all marked", "1", {0, 1, 2, 3, 4}, {}, false},
    };
    // The fixture's mail program under a name that a shell would split and run.
    const std::string Folder = Program.Path() + "mail \"programs\" $(touch shell-ran)/";
    std::filesystem::create_directories(Folder);
    const std::string MailProgram = Folder + "netscape.sh";
    std::filesystem::copy_file(std::string(TARNWICK_FIXTURES) + "/app/delete/mailprogram.sh",
                               MailProgram);
    std::filesystem::permissions(MailProgram, std::filesystem::perms::owner_all);
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        std::filesystem::remove(MailProgram + ".args");
        Mailbox(5);
        Put("General", "Launch", Case.Launch);
        Put("General", "Mailer", MailProgram);
        Start();
        Check();
        ASSERT_EQ(Rows().size(), 5u);
        MarkRows(Case.Marked);
        Dialogs.Answer(mrYes);
        TProcessLauncher Real;
        IProcessLauncher* Recorder = SetProcessLauncher(&Real);
        Delete();
        EXPECT_TRUE(Real.WaitForChildren(10000));
        SetProcessLauncher(Recorder);

        TTexts Left = {"Message 1", "Message 2", "Message 3", "Message 4", "Message 5"};
        for (auto It = Case.Marked.rbegin(); It != Case.Marked.rend(); ++It)
            Left.erase(Left.begin() + *It);
        EXPECT_EQ(Subjects(), Case.Listed);
        EXPECT_EQ(std::filesystem::exists(MailProgram + ".args"), Case.Launched);
        if (Case.Launched) {
            EXPECT_EQ(ReadAll(MailProgram + ".args"), "-mail\n");
        }
        EXPECT_EQ(General->edCount->Caption(), std::to_string(Case.Marked.size()));
        EXPECT_EQ(Status(),
                  "There were " + std::to_string(Case.Marked.size()) + " messages deleted");
        ExpectWindowAtRest();
        EndProgram();
        EXPECT_EQ(ServerSubjects(), Left);
        Put("General", "Count", "0");
    }
    EXPECT_FALSE(std::filesystem::exists(Program.Path() + "shell-ran"));
    EXPECT_FALSE(std::filesystem::exists("shell-ran"));
}

// Another client deletes an unmarked message between the check and the deletion: with the
// session kept from the listing, and with a fresh session whose ids find the marked messages at
// their new numbers, exactly the marked ones go.
TEST_F(DeleteTest, AMessageDeletedByAnotherClientMeanwhileTakesNoOtherWithIt)
{
    for (const bool Kept : {true, false}) {
        SCOPED_TRACE(Kept ? "session kept" : "fresh session");
        Mailbox(4);
        // A second configured mailbox (not checked) means no session is kept.
        SetSlot(2, Kept ? "" : "pop.elsewhere.invalid", "nobody", "", false);
        Put("General", "Launch", "0");
        Start();
        Check();
        ASSERT_EQ(Rows().size(), 4u);
        EXPECT_EQ(Main->msRemotePOP1->GetConnected(), Kept);
        MarkRows({0, 2});
        Poplib("p.dele(2)\n");
        Dialogs.Answer(mrYes);
        Delete();

        EXPECT_EQ(Subjects(), TTexts{"Message 4"});
        EXPECT_EQ(General->edCount->Caption(), "2");
        const std::string Text = Log();
        EXPECT_NE(Text.find("   Subject: Message 1\r\n"), std::string::npos);
        EXPECT_NE(Text.find("   Subject: Message 3\r\n"), std::string::npos);
        EXPECT_EQ(Text.find("   Subject: Message 4\r\n"), std::string::npos);
        ExpectWindowAtRest();
        EndProgram();
        EXPECT_EQ(ServerSubjects(), TTexts{"Message 4"});
        Put("General", "Count", "0");
        std::filesystem::remove(LogPath());
    }
}

// The server ends the session the listing kept (its idle time-out) after another client deleted
// an unmarked message: the deletion logs in again and finds the marked ones by their ids.
TEST_F(DeleteTest, ASessionTheServerEndedMeanwhileIsOpenedAgain)
{
    const std::vector<std::string> Messages = GeneratedMessages(3);
    TPop3FaultServer Server(Messages);
    StartAndCheck(Server);
    ASSERT_TRUE(Main->msRemotePOP1->GetConnected());
    MarkRows({0, 2});
    Server.SetMessages({Messages[0], Messages[2]});
    Server.SetUidls({"a", "c"});
    Server.EndIdleSession("-ERR Disconnected for inactivity.\r\n");
    Dialogs.Answer(mrYes);
    Delete();

    EXPECT_EQ(Server.Deleted(), (std::vector<int>{1, 2}));
    EXPECT_EQ(Server.Sessions(), 3); // the listing, the deletion, the listing again
    EXPECT_EQ(General->edCount->Caption(), "2");
    EXPECT_EQ(Status(), "There were 2 messages deleted");
    ExpectWindowAtRest();
}

// A server that resets the connection in the middle, refuses one DELE, or stalls until the user
// cancels (pressing D first, which does nothing while the deletion runs): the window is put
// back, the status shows the error, and only what the server's QUIT committed is logged and
// counted.
TEST_F(DeleteTest, AFailureMidDeletionRestoresTheWindowAndCountsOnlyWhatWent)
{
    struct TCase {
        const char* Name;
        const char* Command; // the command the server answers its own way
        enum { Reset, Refuse, Stall } Fault;
        std::vector<int> Deleted;
        TTexts Logged; // subjects with a DELETE SPAM block
    };
    const std::vector<TCase> Cases = {
        {"reset at the second DELE", "DELE 2", TCase::Reset, {}, {}},
        {"reset at the QUIT", "QUIT", TCase::Reset, {}, {}},
        {"second DELE refused", "DELE 2", TCase::Refuse, {1, 3}, {"Message 1", "Message 3"}},
        {"cancelled at the second DELE", "DELE 2", TCase::Stall, {}, {}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TPop3FaultServer Server(GeneratedMessages(3));
        StartAndCheck(Server);
        MarkRows({0, 1, 2});
        // The user cancels once the stalled command is out, while the deletion waits for it.
        TestSupport::TPostedAction User([&] {
            Word Key = 'D';
            Main->FormKeyUp(Main, Key, TShiftState{});
            Main->btExitClick(Main->btExit);
        });
        Server.SetOverride([&Case, &User](const std::string& Command, TPop3Connection& Client) {
            if (Command != Case.Command)
                return false;
            if (Case.Fault == TCase::Reset) {
                Client.Reset();
            } else if (Case.Fault == TCase::Refuse) {
                Client.Write("-ERR message is locked\r\n");
            } else {
                User.Post();
                Client.Stall();
            }
            return true;
        });
        Dialogs.Answer(mrYes);
        Delete();

        EXPECT_EQ(Server.Deleted(), Case.Deleted);
        EXPECT_EQ(General->edCount->Caption(), std::to_string(Case.Deleted.size()));
        const std::string Text = LogText();
        TTexts Logged;
        for (std::size_t At = 0; (At = Text.find("   Subject: ", At)) != std::string::npos;) {
            At += 12;
            Logged.push_back(Text.substr(At, Text.find("\r\n", At) - At));
        }
        EXPECT_EQ(Logged, Case.Logged);
        EXPECT_EQ(Text.find("Pa55-word"), std::string::npos);
        const TTexts Commands = Server.Commands();
        EXPECT_EQ(std::count(Commands.begin(), Commands.end(), "DELE 2"), 1);
        if (Case.Fault != TCase::Refuse) {
            // The rows stay: nothing went. The error is in the status and the log.
            EXPECT_EQ(Rows().size(), 3u);
            EXPECT_TRUE(Main->btDelete->Visible());
            EXPECT_FALSE(Status().empty());
            EXPECT_NE(Text.find("ERROR " + Status() + " FOR alice ON "), std::string::npos)
                << Status() << "\n"
                << Text;
            EXPECT_FALSE(Main->msRemotePOP1->GetConnected());
        } else {
            EXPECT_EQ(Status(), "There were 2 messages deleted");
            // Listed again; this server keeps what it deletes.
            EXPECT_EQ(Rows().size(), 3u);
        }
        ExpectWindowAtRest();

        // The component works on: the next deletion carries no mark of the failed one.
        Server.SetOverride({});
        Check();
        const std::size_t Listed = Rows().size();
        ASSERT_GE(Listed, 1u);
        MarkRows({0});
        Dialogs.Answer(mrYes);
        const std::size_t Before = Server.Deleted().size();
        Delete();
        EXPECT_EQ(Server.Deleted().size(), Before + 1);

        EndProgram();
        Put("General", "Count", "0");
        std::filesystem::remove(LogPath());
    }
}

// The mail program started by hand after a listing ends the session the listing kept with QUIT,
// not with a cancel: the status does not read as a cancelled operation.
TEST_F(DeleteTest, TheMailProgramEndsAKeptSessionWithQuit)
{
    TPop3FaultServer Server({TestSupport::GeneratedMessage(1)});
    SetSlot(1, Server.Server(), "alice", "Pa55-word");
    Put("General", "Mailer", "/usr/bin/true");
    Start();
    Check();
    ASSERT_TRUE(Main->msRemotePOP1->GetConnected());
    Main->btLaunchClick(Main->btLaunch);
    ASSERT_EQ(Launcher.Launches().size(), 1u);
    EXPECT_EQ(Launcher.Launches()[0].Argv, TTexts{"/usr/bin/true"});
    EXPECT_FALSE(Main->msRemotePOP1->GetConnected());
    EXPECT_EQ(Server.Commands().back(), "QUIT");
    EXPECT_NE(Status(), "Operation has been canceled");
    EXPECT_TRUE(Rows().empty());
}

// The progress window says what goes on: "Deleting" while the marked messages go, "Retrieving"
// while the rest is listed again.
TEST_F(DeleteTest, TheProgressWindowSaysWhatItDoes)
{
    TPop3FaultServer Server(GeneratedMessages(3));
    StartAndCheck(Server);
    MarkRows({0, 2});
    TTexts Seen;
    const auto Title = [this] {
        return (Progress->Visible() ? "shown: " : "hidden: ") + Progress->Caption() + " " +
               Progress->lblTitle->Caption();
    };
    const ZevNumNotifyEvent Deleting = Main->msRemotePOP1->OnDeleting;
    Main->msRemotePOP1->OnDeleting = [&](TObject* Sender, int Num) {
        Deleting(Sender, Num);
        Seen.push_back(Title());
    };
    const ZevNumNotifyEvent Listed = Main->msRemotePOP1->OnNextInfoUpdated;
    Main->msRemotePOP1->OnNextInfoUpdated = [&](TObject* Sender, int Num) {
        Listed(Sender, Num);
        Seen.push_back(Title());
    };
    Dialogs.Answer(mrYes);
    Delete();

    EXPECT_EQ(Seen, (TTexts{"shown: Deleting ... Deleting messages ... standby",
                            "shown: Deleting ... Deleting messages ... standby",
                            "shown: Retrieving ... Retrieving messages ... standby",
                            "shown: Retrieving ... Retrieving messages ... standby",
                            "shown: Retrieving ... Retrieving messages ... standby"}));
    EXPECT_EQ(Server.Deleted(), (std::vector<int>{1, 3}));
    ExpectWindowAtRest();
}

// The server went down in the middle of the listing and came back with new unique ids: a marked
// message whose id is gone is not deleted (nor any message the listing never reached), and a box
// and the log say why the count falls short.
TEST_F(DeleteTest, MarksFromACutListingTakeOnlyWhatTheServerStillHoldsAsListed)
{
    const std::string CutListing = "The last check of this mailbox did not finish, and the "
                                   "mailbox has changed since.";
    struct TCase {
        const char* Name;
        TTexts Uidls; // when the server is back
        std::vector<int> Deleted;
        std::string Box;
    };
    const std::vector<TCase> Cases = {
        {"all ids new",
         {"x", "y", "z"},
         {},
         "2 marked messages were not deleted: the server no longer holds them as listed, so they "
         "were left alone. " +
             CutListing},
        {"one id kept",
         {"a", "y", "z"},
         {1},
         "1 marked message was not deleted: the server no longer holds it as listed, so it was "
         "left alone. " +
             CutListing},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TPop3FaultServer Server(GeneratedMessages(3));
        Server.SetUidls({"a", "b", "c"});
        Server.SetOverride([](const std::string& Command, TPop3Connection& Client) {
            if (Command != "TOP 3 1")
                return false;
            Client.Reset();
            return true;
        });
        SetSlot(1, Server.Server(), "alice", "Pa55-word");
        Put("General", "Launch", "0");
        Start();
        Dialogs.Answer(mrOk); // the failed listing's box
        Check();
        ASSERT_EQ(Rows().size(), 2u);
        Server.SetOverride({});
        Server.SetUidls(Case.Uidls);
        MarkRows({0, 1});
        Dialogs.Answer(mrYes);
        Dialogs.Answer(mrOk);
        Delete();

        EXPECT_EQ(Server.Deleted(), Case.Deleted);
        ASSERT_FALSE(Dialogs.Calls().empty());
        EXPECT_EQ(Dialogs.Calls().back().Text, Case.Box);
        EXPECT_EQ(Dialogs.Calls().back().DlgType, mtInformation);
        EXPECT_EQ(Dialogs.PendingAnswers(), 0u);
        EXPECT_EQ(Status(),
                  "There were " + std::to_string(Case.Deleted.size()) + " messages deleted");
        EXPECT_NE(LogText().find("ERROR " + Case.Box + " FOR alice ON "), std::string::npos)
            << LogText();
        EXPECT_EQ(General->edCount->Caption(), std::to_string(Case.Deleted.size()));
        EXPECT_EQ(Rows().size(), 3u); // listed again, whole
        ExpectWindowAtRest();

        EndProgram();
        Put("General", "Count", "0");
        std::filesystem::remove(LogPath());
    }
}

} // namespace

namespace {

// A new user's first mailbox, typed into the general settings of a fresh home and OK pressed.
class FirstMailboxTest : public DeleteTest {
protected:
    void SetUpMailbox(const TDovecot& Server)
    {
        Put("General", "Launch", "0");
        Start();
        TModalScript Script;
        Script.Then([&] {
            General->edServe[1]->SetText(Server.Server());
            General->edName[1]->SetText(Server.UserName());
            General->edPass[1]->SetText(TDovecot::Password);
            General->btOK->Click();
        });
        // The warning about an at sign in a user name.
        if (Server.UserName().find('@') != std::string::npos)
            Dialogs.Answer(mrOk);
        Main->btGeneralClick(Main->btGeneral);
        ASSERT_TRUE(Script.Done());
    }

    // The reasons the viewer shows for row Index.
    std::string Reasons(int Index)
    {
        Main->ListView1->Items()->Item(Index)->SetSelected(true);
        TModalScript Script;
        Script.Then([] {
            auto* Viewer = dynamic_cast<TfrmViewHeader*>(Screen->ActiveForm());
            ASSERT_NE(Viewer, nullptr);
            Viewer->btOK->Click();
        });
        Main->Why1Click(Main->Why1);
        Main->ListView1->Items()->Item(Index)->SetSelected(false);
        return Main->memoWhy->Lines()->Text();
    }

    int State(int Index) const { return Main->ListView1->Items()->Item(Index)->StateIndex(); }
};

// A plain user name tells nothing of the address the mail is sent to: no rule is guessed from
// it, nothing is marked by one, and D finds nothing to delete.
TEST_F(FirstMailboxTest, APlainUserNameMakesNoRuleAndMarksNothing)
{
    SharedDovecot().WriteMailbox(GeneratedMessages(3)); // each to alice@example.org
    ASSERT_EQ(SharedDovecot().UserName().find('@'), std::string::npos);
    SetUpMailbox(SharedDovecot());
    EXPECT_EQ(ReadAll(Program.Path() + "header.lst").find("To does not contain"),
              std::string::npos);
    for (int Row = 1; Row < Options->gridHeader->RowCount(); ++Row)
        EXPECT_NE(Options->gridHeader->Cells(1, Row), "To does not contain") << Row;

    Check();
    ASSERT_EQ(Rows().size(), 3u);
    for (int I = 0; I < 3; ++I) {
        EXPECT_NE(State(I), 0) << I;
        EXPECT_NE(State(I), 1) << I;
        EXPECT_EQ(Reasons(I).find("does not contain"), std::string::npos) << I;
    }
    Dialogs.Answer(mrOk);
    Delete();
    EXPECT_EQ(Dialogs.Calls().back().Text, "There were no messages marked to delete!");
    EndProgram();
    EXPECT_EQ(ServerSubjects(), (TTexts{"Message 1", "Message 2", "Message 3"}));
}

// A user name that is an address gives the mailbox's rule, which marks for deletion exactly
// the messages whose To field (or X-Rcpt-To) does not hold that address, in any case.
TEST_F(FirstMailboxTest, AUserNameThatIsAnAddressMakesTheRuleThatMarksOnlyMailSentElsewhere)
{
    TDovecot Addressed(0, "example.com");
    const std::string User = Addressed.UserName();
    ASSERT_NE(User.find('@'), std::string::npos);
    std::string Upper = User;
    for (char& C : Upper)
        C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
    struct TCase {
        std::string To;
        bool Marked;
    };
    const std::vector<TCase> Cases = {
        {"To: " + User, false},
        {"To: Bob <bob@example.net>", true},
        {"To: Alice <" + Upper + ">", false},
        {"To: bob@example.net, " + User, false},
        {"To: undisclosed-recipients:;", true},
        {"To: x" + User.substr(User.find('@')), true},
    };
    std::vector<std::string> Messages;
    for (std::size_t I = 0; I < Cases.size(); ++I)
        Messages.push_back(MessageWith({"From: Friend <friend@example.org>", Cases[I].To,
                                        "Subject: Note " + std::to_string(I + 1),
                                        "Date: Thu, 10 Dec 2026 10:00:00 +0000"}));
    Addressed.WriteMailbox(Messages);
    SetUpMailbox(Addressed);
    EXPECT_EQ(Options->gridHeader->Cells(1, 1), "To does not contain");
    EXPECT_EQ(Options->gridHeader->Cells(2, 1), User + " - MailBox #1");
    EXPECT_EQ(Options->gridHeader->Cells(4, 1), "Yes");
    EXPECT_NE(ReadAll(Program.Path() + "header.lst").find(User + " - MailBox #1"),
              std::string::npos);

    Check();
    ASSERT_EQ(Rows().size(), Cases.size());
    for (std::size_t I = 0; I < Cases.size(); ++I) {
        const int Row = static_cast<int>(I);
        SCOPED_TRACE(Cases[I].To);
        EXPECT_EQ(Rows()[I][0], "Note " + std::to_string(I + 1));
        EXPECT_EQ(State(Row) == 0, Cases[I].Marked);
        const bool Said =
            Reasons(Row).find("To does not contain \"" + User + "\"") != std::string::npos;
        EXPECT_EQ(Said, Cases[I].Marked);
    }
}

} // namespace
