// tests/mail/mspop3_test.cpp: the POP3 client against a scripted server: listing, marks,
// deletion safety, and the faults a real server does not produce.
#include "mail/mspop3.h"

#include "tests/mail/pop3faultserver.h"
#include "tests/mail/timing.h"
#include "tests/support/growth.h"
#include "tests/support/tempfolder.h"

#include "platform/loop/ttimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using TestSupport::TLyingCount;
using TestSupport::TPop3Connection;
using TestSupport::TPop3FaultServer;

namespace {

std::string Message(int Number, const std::string& ExtraHeader = "")
{
    const std::string N = std::to_string(Number);
    return "From: sender" + N + "@example.org\r\nSubject: Message " + N + "\r\n" + ExtraHeader +
           "\r\nBody of " + N + "\r\n.line with a leading dot\r\n";
}

std::vector<std::string> Messages(int Count)
{
    std::vector<std::string> Result;
    for (int I = 1; I <= Count; ++I)
        Result.push_back(Message(I));
    return Result;
}

std::vector<std::string> HeaderLines(const ZevRemoteInfoItem* Item)
{
    std::vector<std::string> Lines;
    for (int I = 0; I < Item->Headers()->Count(); ++I)
        Lines.push_back(Item->Headers()->Strings(I));
    return Lines;
}

class Pop3Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        Pop->SetServer(Server.Server());
        Pop->SetUserName("user");
        Pop->SetPassword("secret");
        Pop->SetTimeOut(10);
    }

    // Records the component's events by name, in order.
    void RecordEvents()
    {
        Pop->OnUpdatingInfo = [this](TObject*) { Events.push_back("UpdatingInfo"); };
        Pop->OnNextInfoUpdated = [this](TObject*, int Num) {
            Events.push_back("NextInfoUpdated " + std::to_string(Num));
        };
        Pop->OnInfoUpdated = [this](TObject*) { Events.push_back("InfoUpdated"); };
        Pop->OnCancel = [this](TObject*) { Events.push_back("Cancel"); };
        Pop->OnClosing = [this](TObject*) { Events.push_back("Closing"); };
        Pop->OnClosed = [this](TObject*) { Events.push_back("Closed"); };
        Pop->OnError = [this](TObject*, std::string& Msg) { Events.push_back("Error " + Msg); };
        Pop->OnDeleting = [this](TObject*, int Num) {
            Events.push_back("Deleting " + std::to_string(Num));
        };
    }

    TPop3FaultServer Server{Messages(3)};
    std::unique_ptr<ZevRemotePOP> Pop = std::make_unique<ZevRemotePOP>(nullptr);
    std::vector<std::string> Events;
};

} // namespace

TEST(Pop3Replies, ListSizeIsTheNumberAfterTheMessageNumber)
{
    struct Case {
        const char* Reply;
        int Size;
    };
    const std::vector<Case> Cases = {
        {"+OK 3 1200", 1200},     {"+OK 3 1200 octets, and more words", 1200},
        {"+OK  3   1200", 1200},  {"+OK 3", 0},
        {"+OK 3 12x", 0},         {"+OK 3 -5", 0},
        {"+OK 3 99999999999", 0}, {"+OK", 0},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(mspop3::ParseListSize(C.Reply), C.Size) << C.Reply;
}

TEST(Pop3Replies, StatGivesCountAndSizeAndRejectsWhatIsNoNumber)
{
    int Count = 7, Size = 7;
    EXPECT_TRUE(mspop3::ParseStat("+OK 5 1024", Count, Size));
    EXPECT_EQ(Count, 5);
    EXPECT_EQ(Size, 1024);
    EXPECT_TRUE(mspop3::ParseStat("+OK 5", Count, Size));
    EXPECT_EQ(Count, 5);
    EXPECT_EQ(Size, -1);
    EXPECT_FALSE(mspop3::ParseStat("+OK", Count, Size));
    EXPECT_THROW(mspop3::ParseStat("+OK five 1024", Count, Size), EConvertError);
    EXPECT_THROW(mspop3::ParseStat("+OK 5 $400", Count, Size), EConvertError);
}

TEST(Pop3Replies, UidlListingMapsNumbersToIds)
{
    std::map<int, std::string> Ids;
    mspop3::ParseUidlList("1 abc\r\n2  def extra\r\ngarbage\r\nx y\r\n3\r\n10 z", Ids);
    const std::map<int, std::string> Expected = {{1, "abc"}, {2, "def"}, {10, "z"}};
    EXPECT_EQ(Ids, Expected);
}

TEST(Pop3Replies, AnIdIsOneToSeventyPrintableCharactersOrTheMessageHasNone)
{
    struct Case {
        std::string Line; // after the message number
        std::string Id;   // empty: the message has no id
    };
    const std::vector<Case> Cases = {
        {"!~", "!~"}, // the first and the last printable character
        {std::string(70, 'x'), std::string(70, 'x')},
        {"id more words", "id"},
        {std::string(71, 'x'), ""},
        {"\r\x82", ""}, // a carriage return inside the line
        {"ab\rcd", ""},
        {"abc\r", ""}, // a second CR before the line end
        {"a\tb", ""},
        {"caf\xc3\xa9", ""},
        {"del\x7f", ""},
        {std::string("nul\0", 4), ""},
        {"", ""},
        {"   ", ""},
    };
    for (const Case& C : Cases) {
        std::map<int, std::string> Ids;
        mspop3::ParseUidlList("7 " + C.Line + "\r\n", Ids);
        std::map<int, std::string> Expected;
        if (!C.Id.empty())
            Expected[7] = C.Id;
        EXPECT_EQ(Ids, Expected) << "7 " << C.Line;
    }
    // The lines around a bad one keep their ids.
    std::map<int, std::string> Ids;
    mspop3::ParseUidlList("1 a\r\n2 \r\x82\r\n3 c\r\n", Ids);
    EXPECT_EQ(Ids, (std::map<int, std::string>{{1, "a"}, {3, "c"}}));
}

TEST(Pop3Replies, SessionIdsFindEveryMessageOfABigListingAndNoRepeatedId)
{
    // Enough ids for the table to grow and its probes to meet; 77 and 4000 share an id, and
    // message 9 is named twice, its later line counting.
    constexpr int Count = 5000;
    TSessionIds Ids;
    std::string& Listing = Ids.Listing();
    for (int N = 1; N <= Count; ++N)
        Listing +=
            std::to_string(N) + " " + (N == 4000 ? "uid-77" : "uid-" + std::to_string(N)) + "\r\n";
    Listing += "9 later-9\r\n" + std::to_string(Count + 1) + " beyond\r\n";
    Ids.Read(Count);
    for (int N = 1; N <= Count; ++N) {
        const bool Repeated = N == 77 || N == 4000;
        const std::string Listed = N == 9 ? "later-9" : "uid-" + std::to_string(N);
        EXPECT_EQ(Ids.Of(N - 1), Repeated ? "" : Listed) << N;
        if (!Repeated) {
            EXPECT_EQ(Ids.NumberOf(Listed), N - 1) << N;
        }
    }
    EXPECT_EQ(Ids.NumberOf("uid-77"), TSessionIds::Ambiguous);
    for (const std::string Absent : {"uid-9", "beyond", "uid-0", "", "uid-50000"})
        EXPECT_EQ(Ids.NumberOf(Absent), TSessionIds::NoSuch) << Absent;
    EXPECT_EQ(Ids.Of(Count), "");
    EXPECT_EQ(Ids.Of(-1), "");

    // A number beyond what a listing of its size can reach gives no id, so that no table is made
    // for it, however high the server's count; the lines around it keep theirs.
    Ids.Listing() = "1 a\r\n2000000000 far\r\n2 b\r\n";
    EXPECT_EQ(Ids.Read(2000000000), 3u) << "lines";
    EXPECT_EQ(Ids.Of(0), "a");
    EXPECT_EQ(Ids.Of(1), "b");
    EXPECT_EQ(Ids.Of(1999999999), "");
    EXPECT_EQ(Ids.NumberOf("far"), TSessionIds::NoSuch);
    // A listing of 1 to n at its shortest still gives every id.
    Ids.Listing() = "1 a\n2 b\n3 c\n";
    Ids.Read(3);
    EXPECT_EQ(Ids.NumberOf("c"), 2);
    // A line whose id is unusable still names its message: it counts among the lines.
    Ids.Listing() = "1 " + std::string(71, 'x') + "\r\n2 b\r\ngarbage\r\n";
    EXPECT_EQ(Ids.Read(3), 3u);
    EXPECT_EQ(Ids.Of(0), "");

    // A session without ids finds none, and a new listing replaces the last.
    Ids.Clear();
    EXPECT_EQ(Ids.NumberOf("uid-1"), TSessionIds::NoSuch);
    Ids.Listing() = "1 x\r\n";
    Ids.Read(1);
    EXPECT_EQ(Ids.Of(0), "x");
    EXPECT_EQ(Ids.NumberOf("uid-1"), TSessionIds::NoSuch);
}

TEST(Pop3Replies, UnstuffingRestoresTheMessageAndDropsTheEndLine)
{
    struct Case {
        std::string Data, Message;
    };
    const std::vector<Case> Cases = {
        {"a\r\n.\r\n", "a\r\n"},
        {".\r\n", ""},
        {"..x\r\n...\r\n..\r\n.\r\n", ".x\r\n..\r\n.\r\n"},
        {"a\r\nb\r\n", "a\r\nb\r\n"},             // cut short: no end line to drop
        {"a\r\n..b", "a\r\n.b"},                  // cut inside a line
        {"a\nb\r\n.\r\n", "a\nb\r\n"},            // a bare LF stays as it came
        {"x\r\n.\r\n\r\n.\r\n", "x\r\n\r\n\r\n"}, // only the last "." line ends the data
    };
    for (const Case& C : Cases)
        EXPECT_EQ(mspop3::Unstuff(C.Data), C.Message) << C.Data;
}

TEST(Pop3Replies, TheHeaderBlockHoldsTheLinesBeforeTheFirstEmptyOneWhateverTheLineEnds)
{
    struct Case {
        std::string Data;
        std::size_t Length;
    };
    const std::vector<Case> Cases = {
        {"From: a\r\nSubject: b\r\n\r\nbody\r\n", 21},
        {"", 0},
        {"\r\nbody\r\n", 0},
        {"a\r\nb", 4}, // no empty line: all of it
        {"a\nb\n\nc\n", 4},
        {"a\rb\r\rc", 4},
        {"a\r\r\nb", 2}, // a CR, then CR LF as an empty line of its own
        {"a\n\rb", 2},
        {"a\rb\r\nc", 6},
        {"a\r\n\r", 3},
        {"a\r", 2},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(mspop3::HeaderBlockLength(C.Data), C.Length) << C.Data;
        ZevHeaders Whole;
        Whole.SetText(C.Data);
        Whole.StripBody();
        ZevHeaders Block;
        Block.SetText(C.Data.substr(0, mspop3::HeaderBlockLength(C.Data)));
        EXPECT_EQ(Block.Text(), Whole.Text()) << C.Data;
    }
}

TEST_F(Pop3Test, ListingGivesSizesIdsAndHeaderLinesInServerOrder)
{
    Server.SetUidls({"id-a", "id-b", "id-c"});
    RecordEvents();
    Pop->UpdateInfo();

    ASSERT_EQ(Pop->RemoteInfo()->GetCount(), 3);
    for (int I = 0; I < 3; ++I) {
        const ZevRemoteInfoItem* Item = Pop->RemoteInfo()->GetItem(I);
        const std::string N = std::to_string(I + 1);
        EXPECT_EQ(Item->Size, static_cast<int>(Message(I + 1).size()));
        EXPECT_EQ(Item->UIDL, std::string("id-") + static_cast<char>('a' + I));
        EXPECT_EQ(HeaderLines(Item), (std::vector<std::string>{"From: sender" + N + "@example.org",
                                                               "Subject: Message " + N}));
        EXPECT_EQ(Item->Flags, 0);
    }
    EXPECT_EQ(Pop->MessageCount(), 3);
    EXPECT_FALSE(Pop->GetConnected());
    const std::vector<std::string> Expected = {
        "UpdatingInfo", "NextInfoUpdated 0", "NextInfoUpdated 1", "NextInfoUpdated 2", "Closing",
        "Closed",       "InfoUpdated"};
    EXPECT_EQ(Events, Expected);
    const std::vector<std::string> Commands = {"USER user", "PASS secret", "STAT",   "UIDL",
                                               "LIST 1",    "TOP 1 1",     "LIST 2", "TOP 2 1",
                                               "LIST 3",    "TOP 3 1",     "QUIT"};
    EXPECT_EQ(Server.Commands(), Commands);
    EXPECT_THROW(Pop->RemoteInfo()->GetItem(3), EListError);
}

TEST_F(Pop3Test, AListingAfterAnotherHoldsOnlyWhatItsServerSaid)
{
    // The second listing fills the first one's items again: none of their marks, ids, sizes or
    // lines may show through, whether it has fewer lines, shorter ones or no ids at all.
    Server.SetMessages({Message(1, "X-Long: " + std::string(300, 'x') + "\r\n"), Message(2),
                        Message(3, "X-Extra: 1\r\nX-More: 2\r\n")});
    Server.SetUidls({"first-id-of-some-length", "b", "c"});
    Pop->UpdateInfo();
    ASSERT_EQ(Pop->RemoteInfo()->GetCount(), 3);
    for (int I = 0; I < 3; ++I)
        Pop->MarkDelete(I);

    const std::vector<std::string> Second = {"Subject: short\r\n\r\nbody\r\n",
                                             Message(7, "X-New: yes\r\n")};
    Server.SetMessages(Second);
    Server.SetUidls({});
    Pop->UpdateInfo();
    ASSERT_EQ(Pop->RemoteInfo()->GetCount(), 2);
    const std::vector<std::vector<std::string>> Lines = {
        {"Subject: short"}, {"From: sender7@example.org", "Subject: Message 7", "X-New: yes"}};
    for (int I = 0; I < 2; ++I) {
        const ZevRemoteInfoItem* Item = Pop->RemoteInfo()->GetItem(I);
        EXPECT_EQ(HeaderLines(Item), Lines[static_cast<std::size_t>(I)]) << I;
        EXPECT_EQ(Item->Flags, 0) << I;
        EXPECT_EQ(Item->UIDL, "") << I;
        EXPECT_EQ(Item->Size, static_cast<int>(Second[static_cast<std::size_t>(I)].size())) << I;
    }

    // And a third, longer again, after the items left over were freed.
    Server.SetMessages(Messages(4));
    Server.SetUidls({"a", "b", "c", "d"});
    Pop->UpdateInfo();
    ASSERT_EQ(Pop->RemoteInfo()->GetCount(), 4);
    for (int I = 0; I < 4; ++I) {
        const std::string N = std::to_string(I + 1);
        EXPECT_EQ(HeaderLines(Pop->RemoteInfo()->GetItem(I)),
                  (std::vector<std::string>{"From: sender" + N + "@example.org",
                                            "Subject: Message " + N}));
        EXPECT_EQ(Pop->RemoteInfo()->GetItem(I)->UIDL, std::string(1, static_cast<char>('a' + I)));
    }
}

TEST_F(Pop3Test, AnEmptyMailboxListsNothingAndEndsTheSession)
{
    Server.SetMessages({});
    Server.SetUidls({"unused"});
    RecordEvents();
    Pop->UpdateInfo();
    EXPECT_EQ(Pop->RemoteInfo()->GetCount(), 0);
    EXPECT_EQ(Events,
              (std::vector<std::string>{"UpdatingInfo", "Closing", "Closed", "InfoUpdated"}));
    EXPECT_EQ(Server.Commands(),
              (std::vector<std::string>{"USER user", "PASS secret", "STAT", "QUIT"}));
}

TEST_F(Pop3Test, ListReplyWithWordsAfterTheSizeKeepsTheSize)
{
    Server.SetOverride([](const std::string& Command, TPop3Connection& Client) {
        if (Command.rfind("LIST ", 0) != 0)
            return false;
        Client.Write("+OK " + Command.substr(5) + " 4321 octets (and some words)\r\n");
        return true;
    });
    Pop->UpdateInfo();
    ASSERT_EQ(Pop->RemoteInfo()->GetCount(), 3);
    for (int I = 0; I < 3; ++I)
        EXPECT_EQ(Pop->RemoteInfo()->GetItem(I)->Size, 4321);
}

TEST_F(Pop3Test, HugeHeaderDataIsBoundedButTheMessageStaysListed)
{
    const std::string LongLine = "X-Long: " + std::string(1024 * 1024, 'l');
    std::string Flood;
    for (int I = 0; I < 9; ++I)
        Flood += "X-Flood-" + std::to_string(I) + ": " + std::string(1024 * 1024, 'f') + "\r\n";
    Server.SetMessages({Message(1, LongLine + "\r\n"), Message(2, Flood), Message(3)});
    Pop->UpdateInfo();

    ASSERT_EQ(Pop->RemoteInfo()->GetCount(), 3);
    // A 1 MB line within the limit is kept whole.
    EXPECT_EQ(HeaderLines(Pop->RemoteInfo()->GetItem(0)).back(), LongLine);
    // Beyond the limit the rest is dropped, and the session stays in step.
    const ZevRemoteInfoItem* Flooded = Pop->RemoteInfo()->GetItem(1);
    EXPECT_LE(Flooded->Headers()->Text().size(), static_cast<std::size_t>(MaxMessageData) + 4);
    EXPECT_GE(Flooded->Headers()->Count(), 8);
    EXPECT_EQ(Flooded->Size, static_cast<int>(Message(2, Flood).size()));
    EXPECT_EQ(Pop->RemoteInfo()->GetItem(2)->Headers()->GetFieldValue("Subject"), "Message 3");
}

TEST_F(Pop3Test, AStalledServerTimesOutAfterTheIdleSecondsWithTheSocketClosed)
{
    Pop->SetTimeOut(1);
    Server.SetOverride([](const std::string& Command, TPop3Connection& Client) {
        if (Command != "TOP 2 1")
            return false;
        Client.Stall();
        return true;
    });
    RecordEvents();
    const auto Start = std::chrono::steady_clock::now();
    EXPECT_THROW(Pop->UpdateInfo(), ETimedOutError);
    const double Seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    // Not before the idle second is up; the stalled server would hold a read without a
    // time-out for ever, which the generous upper bound catches and a busy machine does not.
    EXPECT_GE(Seconds, 0.9);
    EXPECT_LT(Seconds, 30.0);
    EXPECT_FALSE(Pop->GetConnected());
    EXPECT_EQ(Pop->RemoteInfo()->GetCount(), 1);
    EXPECT_EQ(Events.back(), "Closed");
    EXPECT_NE(std::find(Events.begin(), Events.end(), "Error Operation timed out"), Events.end());
}

TEST_F(Pop3Test, CancelDuringAWaitFiresTheEventsInOrderAndRaises)
{
    // The user cancels while the component waits for the reply to TOP 2, which never comes.
    TestSupport::TPostedAction CancelButton([&] { Pop->Cancel(); });
    Server.SetOverride([&CancelButton](const std::string& Command, TPop3Connection& Client) {
        if (Command != "TOP 2 1")
            return false;
        CancelButton.Post();
        Client.Stall();
        return true;
    });
    RecordEvents();
    EXPECT_THROW(Pop->UpdateInfo(), ECanceledError);
    const std::vector<std::string> Expected = {"UpdatingInfo", "NextInfoUpdated 0",
                                               "Cancel",       "Closing",
                                               "Closed",       "Error Operation has been canceled"};
    EXPECT_EQ(Events, Expected);
    EXPECT_FALSE(Pop->GetConnected());

    // The component works again afterwards.
    Server.SetOverride({});
    Events.clear();
    Pop->UpdateInfo();
    EXPECT_EQ(Pop->RemoteInfo()->GetCount(), 3);
}

TEST_F(Pop3Test, CancelFromAHandlerBetweenTwoMessagesStopsTheListing)
{
    Pop->OnNextInfoUpdated = [this](TObject*, int) { Pop->Cancel(); };
    EXPECT_THROW(Pop->UpdateInfo(), ECanceledError);
    EXPECT_EQ(Pop->RemoteInfo()->GetCount(), 1);
    EXPECT_FALSE(Pop->GetConnected());
}

TEST_F(Pop3Test, AHandlerThatRaisesEndsTheSessionSoNoReplyIsTakenForAnother)
{
    // The next message's LIST is out while the handler runs: its answer must not be read as the
    // reply to whatever the kept session is asked next.
    Pop->KeepConnection = true;
    Pop->OnNextInfoUpdated = [](TObject*, int) { throw std::runtime_error("handler failed"); };
    EXPECT_THROW(Pop->UpdateInfo(), std::runtime_error);
    EXPECT_FALSE(Pop->GetConnected());
    Pop->OnNextInfoUpdated = nullptr;
    Pop->UpdateInfo();
    ASSERT_EQ(Pop->RemoteInfo()->GetCount(), 3);
    EXPECT_EQ(Pop->RemoteInfo()->GetItem(2)->Size, static_cast<int>(Message(3).size()));
}

TEST_F(Pop3Test, BrokenRepliesEndWithAClearErrorAndNoOpenConnection)
{
    struct Case {
        const char* Name;
        std::string Command; // the command answered badly
        std::function<void(TPop3Connection&)> Answer;
        std::string Error; // the exception's message
        bool SessionLeftOpen;
    };
    const std::vector<Case> Cases = {
        {"reset in the middle of TOP", "TOP 2 1",
         [](TPop3Connection& C) {
             C.Write("+OK\r\nFrom: x@example.org\r\nSubj");
             C.WaitUntilDelivered();
             C.Reset();
         },
         "", false},
        {"garbage status line", "STAT", [](TPop3Connection& C) { C.Write("\x01\x02garbage\r\n"); },
         "\x01\x02garbage", false},
        {"garbage STAT numbers", "STAT", [](TPop3Connection& C) { C.Write("+OK lots\r\n"); },
         "'lots' is not a valid integer value", false},
        {"over-long status line", "LIST 1",
         [](TPop3Connection& C) { C.Write("+OK 1 " + std::string(10000, '9') + "\r\n"); },
         "Reply line is too long", false},
        {"negative LIST", "LIST 2", [](TPop3Connection& C) { C.Write("-ERR no such message\r\n"); },
         "-ERR no such message", true},
        {"wrong password", "PASS secret",
         [](TPop3Connection& C) { C.Write("-ERR [AUTH] Authentication failed.\r\n"); },
         "-ERR [AUTH] Authentication failed.", false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        Server.SetOverride([&C](const std::string& Command, TPop3Connection& Client) {
            if (Command != C.Command)
                return false;
            C.Answer(Client);
            return true;
        });
        std::string Error;
        try {
            Pop->UpdateInfo();
            ADD_FAILURE() << "no exception";
        } catch (const Exception& E) {
            Error = E.Message();
        }
        if (!C.Error.empty())
            EXPECT_EQ(Error, C.Error);
        else
            EXPECT_FALSE(Error.empty());
        EXPECT_EQ(Pop->GetConnected(), C.SessionLeftOpen);
        Pop->Cancel(); // as the application does after a failure
        EXPECT_FALSE(Pop->GetConnected());
    }
}

TEST_F(Pop3Test, ATerminatorSplitOverSeveralWritesEndsTheData)
{
    Server.SetOverride([](const std::string& Command, TPop3Connection& Client) {
        if (Command != "TOP 1 1")
            return false;
        Client.WriteInPieces({"+OK\r\nSubject: split\r\n\r", "\n", "body\r", "\n.", "\r", "\n"});
        return true;
    });
    Pop->UpdateInfo();
    ASSERT_EQ(Pop->RemoteInfo()->GetCount(), 3);
    EXPECT_EQ(HeaderLines(Pop->RemoteInfo()->GetItem(0)),
              (std::vector<std::string>{"Subject: split"}));
    EXPECT_EQ(Pop->RemoteInfo()->GetItem(1)->Headers()->GetFieldValue("Subject"), "Message 2");
}

TEST_F(Pop3Test, LoginAndLogoutFailuresCloseTheConnection)
{
    Server.SetOverride([](const std::string& Command, TPop3Connection& Client) {
        if (Command != "QUIT")
            return false;
        Client.Write("-ERR some deleted messages not removed\r\n");
        return true;
    });
    RecordEvents();
    try {
        Pop->UpdateInfo();
        ADD_FAILURE() << "no exception";
    } catch (const EServerError& E) {
        EXPECT_EQ(E.Message(), "-ERR some deleted messages not removed");
    }
    EXPECT_FALSE(Pop->GetConnected());
    EXPECT_EQ(Events.back(), "Closed");

    // Missing credentials stop before any connection.
    Pop->SetPassword("");
    EXPECT_THROW(Pop->UpdateInfo(), ESocketError);
    EXPECT_EQ(Server.Sessions(), 1);
}

TEST_F(Pop3Test, NegativeDeleReplyClearsTheMarkAndTheRunGoesOn)
{
    Server.SetOverride([](const std::string& Command, TPop3Connection& Client) {
        if (Command != "DELE 2")
            return false;
        Client.Write("-ERR message is locked\r\n");
        return true;
    });
    Server.SetUidls({"a", "b", "c"});
    Pop->UpdateInfo();
    for (int I = 0; I < 3; ++I)
        Pop->MarkDelete(I);
    RecordEvents();
    Pop->ProcessMarked();

    const std::vector<std::string> Deletions = {"Deleting 0", "Deleting 2"};
    std::vector<std::string> Seen;
    for (const std::string& Event : Events)
        if (Event.rfind("Deleting", 0) == 0)
            Seen.push_back(Event);
    EXPECT_EQ(Seen, Deletions);
    EXPECT_EQ(Pop->RemoteInfo()->GetItem(0)->Flags, rfDelete);
    EXPECT_EQ(Pop->RemoteInfo()->GetItem(1)->Flags, 0);
    EXPECT_EQ(Pop->RemoteInfo()->GetItem(2)->Flags, rfDelete);
    EXPECT_EQ(Server.Deleted(), (std::vector<int>{1, 3}));
    EXPECT_FALSE(Pop->GetConnected());
}

TEST_F(Pop3Test, MarkedMessagesAreFoundByTheirIdsElseCheckedAtTheirNumber)
{
    // Four messages; 1 is marked for deletion, 3 for retrieval and deletion. Between the listing
    // and the deletion another client may delete one, and the ids may change.
    struct Case {
        const char* Name;
        int GoneMeanwhile; // the message another client deleted (1-based), 0 for none
        std::vector<std::string> UidlsBefore, UidlsAfter; // empty: the server has no UIDL
        std::string ListedId;                             // the listed id of message 3
        std::vector<int> Deleted;                         // DELE numbers
        std::vector<std::string> Events;
    };
    const std::vector<std::string> BothGo = {"Deleting 0", "Retrieving 2", "Saved 2 Message 3",
                                             "Retrieved 2", "Deleting 2"};
    const std::vector<std::string> OnlyTheFirstGoes = {"Deleting 0"};
    const std::vector<Case> Cases = {
        {"found by its id", 2, {"a", "b", "c", "d"}, {"a", "c", "d"}, "c", {1, 2}, BothGo},
        {"its id is gone", 3, {"a", "b", "c", "d"}, {"a", "b", "d"}, "c", {1}, OnlyTheFirstGoes},
        // Numbers moved, so the message now at 3 is the old 4: not the one listed.
        {"no ids", 2, {}, {}, "", {1}, OnlyTheFirstGoes},
        {"ids at the listing only", 2, {"a", "b", "c", "d"}, {}, "c", {1}, OnlyTheFirstGoes},
        // An id that two messages have is no id; the check at the same number decides.
        {"repeated at first", 0, {"a", "x", "x", "d"}, {"a", "x", "x", "d"}, "", {1, 3}, BothGo},
        {"repeated later", 0, {"a", "b", "c", "d"}, {"a", "c", "c", "d"}, "c", {1, 3}, BothGo},
    };
    RecordEvents();
    Pop->OnRetrieving = [this](TObject*, int Num) {
        Events.push_back("Retrieving " + std::to_string(Num));
    };
    Pop->OnRetrieved = [this](TObject*, int Num) {
        Events.push_back("Retrieved " + std::to_string(Num));
    };
    Pop->OnUserMessageSave = [this](TObject*, int Num, TMemoryStream* Contents) {
        ZevHeaders Headers;
        Headers.SetText(std::string(static_cast<const char*>(Contents->Memory()),
                                    static_cast<std::size_t>(Contents->Size())));
        Events.push_back("Saved " + std::to_string(Num) + " " + Headers.GetFieldValue("Subject"));
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TPop3FaultServer Peer(Messages(4));
        Pop->SetServer(Peer.Server());
        Peer.SetUidls(C.UidlsBefore);
        Pop->UpdateInfo();
        ASSERT_EQ(Pop->RemoteInfo()->GetCount(), 4);
        EXPECT_EQ(Pop->RemoteInfo()->GetItem(2)->UIDL, C.ListedId);

        std::vector<std::string> Remaining = Messages(4);
        if (C.GoneMeanwhile > 0)
            Remaining.erase(Remaining.begin() + (C.GoneMeanwhile - 1));
        Peer.SetMessages(Remaining);
        Peer.SetUidls(C.UidlsAfter);
        Pop->MarkDelete(0);
        Pop->MarkRetrieve(2);
        Pop->MarkDelete(2);
        Events.clear();
        Pop->ProcessMarked();

        EXPECT_EQ(Peer.Deleted(), C.Deleted);
        std::vector<std::string> Seen;
        for (const std::string& Event : Events)
            if (Event.rfind("Closing", 0) != 0 && Event.rfind("Closed", 0) != 0)
                Seen.push_back(Event);
        EXPECT_EQ(Seen, C.Events);
        // A mark stays where it was carried out and goes where the message was not found.
        EXPECT_EQ(Pop->RemoteInfo()->GetItem(0)->Flags, rfDelete);
        EXPECT_EQ(Pop->RemoteInfo()->GetItem(2)->Flags,
                  C.Events == BothGo ? rfRetrieve | rfDelete : 0);
    }
}

TEST_F(Pop3Test, AMessageFoundTwiceIsActedOnOnce)
{
    // Messages 2 and 3 are the same mail delivered twice; 2 has an id another message repeats,
    // so it has none. Once another client deletes 1, message 3's id and message 2's headers both
    // lead to number 2: it is retrieved and deleted once, and the other item loses its marks.
    const std::vector<std::string> Listed = {Message(1), Message(7), Message(7)};
    TPop3FaultServer Peer(Listed);
    Pop->SetServer(Peer.Server());
    Peer.SetUidls({"x", "x", "c"});
    Pop->UpdateInfo();
    ASSERT_EQ(Pop->RemoteInfo()->GetCount(), 3);
    ASSERT_EQ(Pop->RemoteInfo()->GetItem(1)->UIDL, "");

    Peer.SetMessages({Message(7), Message(7)});
    Peer.SetUidls({"x", "c"});
    for (int I : {1, 2}) {
        Pop->MarkRetrieve(I);
        Pop->MarkDelete(I);
    }
    int Saved = 0;
    Pop->OnUserMessageSave = [&](TObject*, int, TMemoryStream*) { ++Saved; };
    Pop->ProcessMarked();

    EXPECT_EQ(Peer.Deleted(), std::vector<int>{2});
    EXPECT_EQ(Saved, 1);
    EXPECT_EQ(Pop->RemoteInfo()->GetItem(1)->Flags, rfRetrieve | rfDelete);
    EXPECT_EQ(Pop->RemoteInfo()->GetItem(2)->Flags, 0);
}

TEST_F(Pop3Test, ACountBeyondTheIdListingIsAnErrorThatListsAndDeletesNothing)
{
    TLyingCount Count;
    TPop3FaultServer Peer(Messages(3));
    Pop->SetServer(Peer.Server());
    Peer.SetUidls({"a", "b", "c"});
    Peer.SetOverride(Count.Override(3));
    Pop->UpdateInfo();
    ASSERT_EQ(Pop->RemoteInfo()->GetCount(), 3);
    Pop->MarkDelete(1);

    Count.Lying = true;
    RecordEvents();
    const std::string Error = "The server counts 2000000000 messages but lists 3";
    for (const bool Listing : {true, false}) {
        SCOPED_TRACE(Listing ? "listing" : "processing the marks");
        Events.clear();
        try {
            if (Listing)
                Pop->UpdateInfo();
            else
                Pop->ProcessMarked();
            ADD_FAILURE() << "no exception";
        } catch (const ESocketError& E) {
            EXPECT_EQ(E.Message(), Error);
        }
        EXPECT_NE(std::find(Events.begin(), Events.end(), "Error " + Error), Events.end());
        EXPECT_FALSE(Pop->GetConnected());
        // The last listing and its marks are kept, to be carried out once the server is right.
        ASSERT_EQ(Pop->RemoteInfo()->GetCount(), 3);
        EXPECT_EQ(Pop->RemoteInfo()->GetItem(1)->Flags, rfDelete);
        EXPECT_EQ(Pop->RemoteInfo()->GetItem(2)->Headers()->GetFieldValue("Subject"), "Message 3");
    }
    EXPECT_EQ(Count.Invented, 0);
    const std::vector<std::string> Commands = Peer.Commands();
    EXPECT_EQ(std::count(Commands.begin(), Commands.end(), "LIST 1"), 1) << "listed once";
    EXPECT_EQ(std::count_if(Commands.begin(), Commands.end(),
                            [](const std::string& C) { return C.rfind("DELE", 0) == 0; }),
              0);
    EXPECT_TRUE(Peer.Deleted().empty());

    // A server whose count its listing backs is acted on as ever.
    Count.Lying = false;
    Pop->ProcessMarked();
    EXPECT_EQ(Peer.Deleted(), std::vector<int>{2});
}

TEST_F(Pop3Test, ProcessingTheMarksTakesRoomByTheMessagesFoundNotByTheCountClaimed)
{
    // Without ids no listing can disprove the count: each marked message is still checked at its
    // number, and only what is found takes room.
    TLyingCount Count;
    TPop3FaultServer Peer(Messages(3));
    Pop->SetServer(Peer.Server());
    Peer.SetOverride(Count.Override(3));
    Pop->UpdateInfo();
    ASSERT_EQ(Pop->RemoteInfo()->GetCount(), 3);
    Pop->MarkDelete(1);
    Count.Lying = true;
    std::size_t Before = 0, During = 0;
    Pop->OnTransferringData = [&](TObject*) { Before = TestSupport::HeapBytesInUse(); };
    Pop->OnDeleting = [&](TObject*, int) { During = TestSupport::HeapBytesInUse(); };
    Pop->ProcessMarked();
    EXPECT_EQ(Peer.Deleted(), std::vector<int>{2});
    EXPECT_LT(During, Before + 1024 * 1024) << "room taken while the marks were carried out";
}

TEST_F(Pop3Test, AnIdListingCutAtTheLimitGivesNoIdFromItsCutLine)
{
    // The limit falls inside the line of message 3, four bytes into it ("3 lo").
    const std::string Head = "1 id-a\r\n2 id-b\r\n";
    const auto Listing = std::make_shared<const std::string>(
        "+OK\r\n" + Head + "9 " +
        std::string(static_cast<std::size_t>(MaxMessageData) - Head.size() - 8, 'f') +
        "\r\n3 long-id-c\r\n.\r\n");
    Server.SetUidls({"id-a", "id-b", "long-id-c"});
    Server.SetOverride([Listing](const std::string& Command, TPop3Connection& Client) {
        if (Command != "UIDL")
            return false;
        Client.Write(*Listing);
        return true;
    });
    Pop->UpdateInfo();
    ASSERT_EQ(Pop->RemoteInfo()->GetCount(), 3);
    EXPECT_EQ(Pop->RemoteInfo()->GetItem(0)->UIDL, "id-a");
    EXPECT_EQ(Pop->RemoteInfo()->GetItem(1)->UIDL, "id-b");
    EXPECT_EQ(Pop->RemoteInfo()->GetItem(2)->UIDL, "");
}

TEST_F(Pop3Test, AnIdListingNamingAMessageTwiceKeepsItsLaterIdAndSkipsNumbersOutOfRange)
{
    Server.SetUidls({"id-a", "id-b", "id-c"});
    Server.SetOverride([](const std::string& Command, TPop3Connection& Client) {
        if (Command != "UIDL")
            return false;
        Client.Write("+OK\r\n2 first\r\n0 zero\r\n1 id-a\r\n4 four\r\n2 id-b\r\n"
                     "3 id-c\r\n.\r\n");
        return true;
    });
    Pop->UpdateInfo();
    ASSERT_EQ(Pop->RemoteInfo()->GetCount(), 3);
    EXPECT_EQ(Pop->RemoteInfo()->GetItem(0)->UIDL, "id-a");
    EXPECT_EQ(Pop->RemoteInfo()->GetItem(1)->UIDL, "id-b");
    EXPECT_EQ(Pop->RemoteInfo()->GetItem(2)->UIDL, "id-c");
}

TEST_F(Pop3Test, RetrievedMessageIsSavedUnstuffedWithItsLineEnds)
{
    TestSupport::TTempFolder Folder;
    Server.SetUidls({"a", "b", "c"});
    Pop->SetMessageDirectory(Folder.Path().substr(0, Folder.Path().size() - 1));
    EXPECT_EQ(Pop->MessageDirectory(), Folder.Path());
    Pop->KeepConnection = true;
    Pop->UpdateInfo();
    EXPECT_TRUE(Pop->GetConnected());
    Pop->MarkRetrieve(1);
    std::vector<std::string> Order;
    Pop->OnRetrieving = [&](TObject*, int Num) {
        Order.push_back("Retrieving " + std::to_string(Num));
    };
    Pop->OnRetrieved = [&](TObject*, int Num) {
        Order.push_back("Retrieved " + std::to_string(Num));
    };
    Pop->ProcessMarked();

    EXPECT_EQ(TestSupport::ReadAll(Folder.Path() + "msg_1.eml"), Message(2));
    EXPECT_EQ(Order, (std::vector<std::string>{"Retrieving 1", "Retrieved 1"}));
    EXPECT_EQ(Server.Sessions(), 1); // one login for listing and processing
    EXPECT_FALSE(Pop->GetConnected());

    // A save handler takes the place of the file.
    std::string Saved;
    int SavedNum = -1;
    Pop->OnUserMessageSave = [&](TObject*, int Num, TMemoryStream* Contents) {
        SavedNum = Num;
        Saved.assign(static_cast<const char*>(Contents->Memory()),
                     static_cast<std::size_t>(Contents->Size()));
    };
    Pop->Unmark(1);
    Pop->MarkRetrieve(2);
    Pop->ProcessMarked();
    EXPECT_EQ(SavedNum, 2);
    EXPECT_EQ(Saved, Message(3));
}

TEST_F(Pop3Test, AMessageBeyondTheLimitIsNotSavedAndTheSessionStaysInStep)
{
    std::string Big =
        Message(2) + std::string(static_cast<std::size_t>(MaxMessageData), 'b') + "\r\n";
    Server.SetMessages({Message(1), Big, Message(3)});
    Pop->KeepConnection = true;
    Pop->UpdateInfo();
    Pop->MarkRetrieve(1);
    bool Saved = false;
    Pop->OnUserMessageSave = [&](TObject*, int, TMemoryStream*) { Saved = true; };
    EXPECT_THROW(Pop->ProcessMarked(), ESocketError);
    EXPECT_FALSE(Saved);
    // The next exchange on the same session gets its own reply.
    Pop->Unmark(1);
    Pop->MarkRetrieve(2);
    Pop->ProcessMarked();
    EXPECT_TRUE(Saved);
}

TEST_F(Pop3Test, AKeptSessionTheServerEndedIsOpenedAfreshAndTheIdsDecide)
{
    // Listed with the session kept; meanwhile another client deletes message 2 and the server
    // ends the idle session. Messages 1 and 3 are marked: after a new login, 3 is found at 2 by
    // its id, and nothing else goes.
    struct Case {
        const char* Name;
        const char* Farewell;
        bool Close;
        int Sessions;
        std::vector<int> Deleted;
    };
    const std::vector<Case> Cases = {
        {"still open", nullptr, false, 1, {1, 3}},
        {"closed", "", true, 2, {1, 2}},
        {"closed with a notice", "-ERR Disconnected for inactivity.\r\n", true, 2, {1, 2}},
        // A line nobody asked for leaves every later reply out of step.
        {"a notice without a close", "-ERR Shutting down.\r\n", false, 2, {1, 2}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TPop3FaultServer Peer(Messages(3));
        Peer.SetUidls({"a", "b", "c"});
        Pop->SetServer(Peer.Server());
        Pop->KeepConnection = true;
        Pop->UpdateInfo();
        ASSERT_TRUE(Pop->GetConnected());
        EXPECT_FALSE(Pop->IdleSessionLost());
        if (C.Farewell != nullptr) {
            Peer.SetMessages({Message(1), Message(3)});
            Peer.SetUidls({"a", "c"});
            Peer.EndIdleSession(C.Farewell, C.Close);
            // Loopback delivers a write before the writer's call returns.
            EXPECT_TRUE(Pop->IdleSessionLost());
        }
        Pop->MarkDelete(0);
        Pop->MarkDelete(2);
        Pop->ProcessMarked();
        EXPECT_EQ(Peer.Sessions(), C.Sessions);
        EXPECT_EQ(Peer.Deleted(), C.Deleted);
        EXPECT_EQ(Pop->RemoteInfo()->GetItem(2)->Flags, rfDelete);
        EXPECT_FALSE(Pop->GetConnected());
    }
}

TEST_F(Pop3Test, ACancelFromTheLastHandlerRaisesAndCommitsNothing)
{
    Server.SetUidls({"a", "b", "c"});
    // The listing: with the session kept or not, the last message's handler cancels.
    for (const bool Keep : {false, true}) {
        SCOPED_TRACE(Keep ? "kept" : "not kept");
        Pop->KeepConnection = Keep;
        Pop->OnNextInfoUpdated = [this](TObject*, int Num) {
            if (Num == 2)
                Pop->Cancel();
        };
        EXPECT_THROW(Pop->UpdateInfo(), ECanceledError);
        EXPECT_FALSE(Pop->GetConnected());
    }
    Pop->OnNextInfoUpdated = nullptr;
    Pop->KeepConnection = true;
    Pop->UpdateInfo();

    // The deletion: DELE 3 was taken, but without the QUIT the server deletes nothing.
    for (int I = 0; I < 3; ++I)
        Pop->MarkDelete(I);
    Pop->OnDeleting = [this](TObject*, int Num) {
        if (Num == 2)
            Pop->Cancel();
    };
    EXPECT_THROW(Pop->ProcessMarked(), ECanceledError);
    EXPECT_FALSE(Pop->GetConnected());
    EXPECT_TRUE(Server.Deleted().empty());
    const std::vector<std::string> Commands = Server.Commands();
    EXPECT_EQ(std::count(Commands.begin(), Commands.end(), "QUIT"), 0);
    EXPECT_EQ(Commands.back(), "DELE 3");
}
