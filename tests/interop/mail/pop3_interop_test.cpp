// tests/interop/mail/pop3_interop_test.cpp: the POP3 client against Dovecot, checked against
// what an independent client (Python's poplib) sees of the same mailbox.
#include "mail/mspop3.h"

#include "tests/interop/mail/childprocess.h"
#include "tests/interop/mail/dovecot.h"
#include "tests/support/tempfolder.h"

#include "platform/rtl/stream.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using TestSupport::GeneratedMessage;
using TestSupport::RunProgram;
using TestSupport::TDovecot;

// The tests of this binary share one server in a CTest run, each with a mailbox of its own.
TARNWICK_SHARED_SERVER(dovecot, TDovecot::StartShared);

namespace {

// One message as the independent client lists it.
struct TListed {
    // Size is the byte count that LIST gives, Uidl the id that UIDL gives, and Headers the header
    // lines that TOP n 0 returns before the blank line ending them.
    int Size = 0;
    std::string Uidl;
    std::vector<std::string> Headers;
};

// With python3 -c, sys.argv[1] to [3] are the port, user and password appended by Python below, so
// a script's own arguments start at sys.argv[4]; out is stdout's byte buffer, so message bytes
// pass through undecoded.
const char* const PythonPrologue = R"(
import poplib, sys
p = poplib.POP3('127.0.0.1', int(sys.argv[1]))
p.user(sys.argv[2])
p.pass_(sys.argv[3])
out = sys.stdout.buffer
)";

// Runs Script after the prologue's login; the Python client's output, or a test failure.
std::string Python(const TDovecot& Server, const std::string& Script,
                   std::vector<std::string> Args = {})
{
    // The order is fixed: port, user and password must sit where the prologue reads them, before
    // any extra Args.
    std::vector<std::string> Argv = {"python3",
                                     "-c",
                                     std::string(PythonPrologue) + Script,
                                     std::to_string(Server.Port()),
                                     Server.UserName(),
                                     TDovecot::Password};
    Argv.insert(Argv.end(), Args.begin(), Args.end());
    TestSupport::TProgramResult Result = RunProgram(Argv);
    // EXPECT rather than ASSERT, since the function returns a value: a failed run is recorded and
    // its output, possibly empty, still goes back to the caller.
    EXPECT_EQ(Result.ExitCode, 0) << Result.Errors;
    return Result.Output;
}

std::vector<TListed> PythonListing(const TDovecot& Server)
{
    // For each message, one "M <size> <uid>" line, then one "H <line>" per header line; LIST and
    // UIDL answer "+OK <n> <value>", so split()[2] is the value.
    const std::string Output = Python(Server, R"(
for n in range(1, p.stat()[0] + 1):
    size = p.list(n).split()[2]
    uid = p.uidl(n).split()[2]
    out.write(b'M ' + size + b' ' + uid + b'\n')
    for line in p.top(n, 0)[1]:
        if line == b'':
            break
        out.write(b'H ' + line + b'\n')
p.quit()
)");
    std::vector<TListed> Result;
    std::istringstream Lines(Output);
    std::string Line;
    // Lines with neither prefix are skipped, and an H line before any M line has no message to
    // join, so it is dropped.
    while (std::getline(Lines, Line)) {
        if (Line.rfind("M ", 0) == 0) {
            std::istringstream Words(Line.substr(2));
            Result.emplace_back();
            Words >> Result.back().Size >> Result.back().Uidl;
        } else if (Line.rfind("H ", 0) == 0 && !Result.empty()) {
            Result.back().Headers.push_back(Line.substr(2));
        }
    }
    return Result;
}

// Only header lines beginning "Subject: " count, so a message without one adds nothing and later
// subjects shift up a place.
std::vector<std::string> Subjects(const std::vector<TListed>& Listing)
{
    std::vector<std::string> Result;
    for (const TListed& Message : Listing)
        for (const std::string& Header : Message.Headers)
            if (Header.rfind("Subject: ", 0) == 0)
                Result.push_back(Header.substr(9));
    return Result;
}

// Builds the subjects that GeneratedMessage writes, e.g. {2, 3} gives "Message 2", "Message 3".
std::vector<std::string> GeneratedSubjects(const std::vector<int>& Numbers)
{
    std::vector<std::string> Result;
    for (int Number : Numbers)
        Result.push_back("Message " + std::to_string(Number));
    return Result;
}

std::vector<std::string> GeneratedMailbox(int Count)
{
    std::vector<std::string> Messages;
    for (int I = 1; I <= Count; ++I)
        Messages.push_back(GeneratedMessage(I, 150 * I));
    return Messages;
}

class Pop3Interop : public ::testing::Test {
protected:
    // The constructor's exception is kept rather than thrown, so that SetUp fails each test with
    // the reason instead of the whole suite stopping.
    static void SetUpTestSuite()
    {
        try {
            Server = new TDovecot;
        } catch (const std::exception& E) {
            StartError = E.what();
        }
    }
    static void TearDownTestSuite()
    {
        delete Server;
        Server = nullptr;
    }

    // Each test gets a new client from the member initializer, pointed at the suite's one mailbox;
    // each test writes that inbox itself before using it.
    void SetUp() override
    {
        ASSERT_NE(Server, nullptr)
            << "Dovecot did not start (scripts/setup --test installs it): " << StartError;
        Pop->SetServer(Server->Server());
        Pop->SetUserName(Server->UserName());
        Pop->SetPassword(TDovecot::Password);
        Pop->SetTimeOut(20);
    }

    static TDovecot* Server;
    static std::string StartError;
    std::unique_ptr<ZevRemotePOP> Pop = std::make_unique<ZevRemotePOP>(nullptr);
};

TDovecot* Pop3Interop::Server = nullptr;
std::string Pop3Interop::StartError;

} // namespace

TEST_F(Pop3Interop, UpdateInfoListsWhatAnIndependentClientSees)
{
    Server->WriteMailbox(GeneratedMailbox(25));
    Pop->UpdateInfo();
    const std::vector<TListed> Expected = PythonListing(*Server);

    // The listing's size is asserted first, because Expected[I] is indexed below.
    ASSERT_EQ(Expected.size(), 25u) << Server->Log();
    ASSERT_EQ(Pop->RemoteInfo()->GetCount(), 25);
    EXPECT_EQ(Pop->MessageCount(), 25);
    for (int I = 0; I < 25; ++I) {
        SCOPED_TRACE("message " + std::to_string(I + 1));
        const ZevRemoteInfoItem* Item = Pop->RemoteInfo()->GetItem(I);
        EXPECT_EQ(Item->Size, Expected[I].Size);
        EXPECT_EQ(Item->UIDL, Expected[I].Uidl);
        std::vector<std::string> Headers;
        for (int L = 0; L < Item->Headers()->Count(); ++L)
            Headers.push_back(Item->Headers()->Strings(L));
        EXPECT_EQ(Headers, Expected[I].Headers);
    }
    // UpdateInfo is expected to end its session rather than stay connected.
    EXPECT_FALSE(Pop->GetConnected());
}

TEST_F(Pop3Interop, RetrievedMessageFileIsByteIdenticalToTheMessageSent)
{
    Server->WriteMailbox(GeneratedMailbox(4));
    TestSupport::TTempFolder Folder;
    Pop->SetMessageDirectory(Folder.Path());
    // The application's save handler: the message as msg_<n>.eml in the program folder.
    Pop->OnUserMessageSave = [&](TObject*, int Num, TMemoryStream* Contents) {
        Contents->SaveToFile(Pop->MessageDirectory() + "msg_" + std::to_string(Num) + ".eml");
    };
    Pop->UpdateInfo();
    Pop->MarkRetrieve(1);
    Pop->MarkRetrieve(3);
    Pop->ProcessMarked();

    for (int Num : {1, 3}) {
        // The message as poplib returns it, with each line given its CR LF back, must match the
        // saved file byte for byte; Num is a 0-based index and RETR takes a 1-based number, hence
        // Num + 1.
        const std::string Sent = Python(*Server, R"(
out.write(b''.join(line + b'\r\n' for line in p.retr(int(sys.argv[4]))[1]))
p.quit()
)",
                                        {std::to_string(Num + 1)});
        ASSERT_FALSE(Sent.empty());
        EXPECT_EQ(TestSupport::ReadAll(Folder.Path() + "msg_" + std::to_string(Num) + ".eml"),
                  Sent);
    }
    // Index 0 was not marked, so no file may exist for it.
    EXPECT_FALSE(std::ifstream(Folder.Path() + "msg_0.eml").good());
    // Nothing was deleted by retrieving.
    EXPECT_EQ(PythonListing(*Server).size(), 4u);
}

TEST_F(Pop3Interop, ProcessMarkedDeletesExactlyTheMarkedMessages)
{
    Server->WriteMailbox(GeneratedMailbox(10));
    Pop->UpdateInfo();
    std::vector<int> Deleting;
    Pop->OnDeleting = [&](TObject*, int Num) { Deleting.push_back(Num); };
    // Indexes 0, 3, 4 and 9 are messages 1, 4, 5 and 10, which leaves messages 2, 3, 6, 7, 8 and
    // 9.
    for (int Index : {0, 3, 4, 9})
        Pop->MarkDelete(Index);
    Pop->ProcessMarked();

    EXPECT_EQ(Deleting, (std::vector<int>{0, 3, 4, 9}));
    EXPECT_FALSE(Pop->GetConnected());
    EXPECT_EQ(Subjects(PythonListing(*Server)), GeneratedSubjects({2, 3, 6, 7, 8, 9}))
        << Server->Log();
}

TEST_F(Pop3Interop, MarkedMessagesGoByTheirIdsAfterAnotherClientDeletedSome)
{
    Server->WriteMailbox(GeneratedMailbox(12));
    Pop->UpdateInfo();
    ASSERT_EQ(Pop->RemoteInfo()->GetCount(), 12);
    const std::vector<TListed> Before = PythonListing(*Server);
    ASSERT_EQ(Before.size(), 12u) << Server->Log();

    // Another client deletes messages 1 and 5 between our listing and our deletion: the marked
    // messages 3, 7 and 12 are now numbers 2, 5 and 10, and the marked message 5 is gone.
    Python(*Server, "p.dele(1)\np.dele(5)\np.quit()\n");
    // Each handler appends to one list, so the expectation below checks the order of the events as
    // well as their numbers.
    std::vector<std::string> Events;
    Pop->OnRetrieving = [&](TObject*, int Num) {
        Events.push_back("Retrieving " + std::to_string(Num));
    };
    Pop->OnUserMessageSave = [&](TObject*, int Num, TMemoryStream* Contents) {
        ZevHeaders Headers;
        Headers.SetText(std::string(static_cast<const char*>(Contents->Memory()),
                                    static_cast<std::size_t>(Contents->Size())));
        Events.push_back("Saved " + std::to_string(Num) + " " + Headers.GetFieldValue("Subject"));
    };
    Pop->OnRetrieved = [&](TObject*, int Num) {
        Events.push_back("Retrieved " + std::to_string(Num));
    };
    Pop->OnDeleting = [&](TObject*, int Num) {
        Events.push_back("Deleting " + std::to_string(Num));
    };
    // Indexes 2, 4, 6 and 11 are messages 3, 5, 7 and 12; index 6 is also retrieved, so message 7
    // must be saved before it is deleted.
    for (int Index : {2, 4, 6, 11})
        Pop->MarkDelete(Index);
    Pop->MarkRetrieve(6);
    Pop->ProcessMarked();

    // The events give the indexes of the listing, as the host's rows are numbered.
    const std::vector<std::string> Expected = {"Deleting 2",  "Retrieving 6", "Saved 6 Message 7",
                                               "Retrieved 6", "Deleting 6",   "Deleting 11"};
    EXPECT_EQ(Events, Expected);
    // Index 4's message was already gone, so it is expected to have no flags left, while the
    // others keep theirs.
    EXPECT_EQ(Pop->RemoteInfo()->GetItem(2)->Flags, rfDelete);
    EXPECT_EQ(Pop->RemoteInfo()->GetItem(4)->Flags, 0);
    EXPECT_EQ(Pop->RemoteInfo()->GetItem(6)->Flags, rfRetrieve | rfDelete);
    EXPECT_EQ(Pop->RemoteInfo()->GetItem(11)->Flags, rfDelete);
    EXPECT_FALSE(Pop->GetConnected());

    const std::vector<TListed> After = PythonListing(*Server);
    // Of 12, messages 1 and 5 went to the other client and 3, 7 and 12 to ours, leaving 2, 4, 6,
    // 8, 9, 10 and 11.
    EXPECT_EQ(Subjects(After), GeneratedSubjects({2, 4, 6, 8, 9, 10, 11})) << Server->Log();
    std::vector<std::string> Ids, ExpectedIds;
    for (const TListed& Message : After)
        Ids.push_back(Message.Uidl);
    // Matching the remaining ids against the listing before shows that the same messages survived,
    // not only the same subjects.
    for (int Number : {2, 4, 6, 8, 9, 10, 11})
        ExpectedIds.push_back(Before[static_cast<std::size_t>(Number - 1)].Uidl);
    EXPECT_EQ(Ids, ExpectedIds);
}

TEST_F(Pop3Interop, WrongPasswordRaisesServerErrorWithTheServersLine)
{
    Server->WriteMailbox(GeneratedMailbox(1));
    // The server's own words.
    Pop->SetPassword("wrong");
    try {
        Pop->UpdateInfo();
        ADD_FAILURE() << "no exception";
    } catch (const EServerError& E) {
        // The message is the server's -ERR line word for word.
        EXPECT_EQ(E.Message(), "-ERR [AUTH] Authentication failed.");
    }
    EXPECT_FALSE(Pop->GetConnected());
    // A failed login leaves the listing empty and the client disconnected.
    EXPECT_EQ(Pop->RemoteInfo()->GetCount(), 0);
}
