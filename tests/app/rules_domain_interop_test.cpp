// Tests of the unknown-domain rule against a private dnsmasq: only "no such name" makes a domain
// unknown, each domain is asked once thanks to the caches, and a server that does not answer
// stops the look-ups for the rest of the listing.
#include "mail/msmx.h"
#include "tests/app/rulestest.h"
#include "tests/interop/mail/dnsmasq.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using RulesTest::RulesFixture;
using TestSupport::TDnsmasq;

namespace {

// What the server knows, for every test of this binary: good.test has a mail exchanger, every
// other name under test does not exist.
const std::vector<std::string> DomainRecords = {"--mx-host=good.test,mx.good.test,10",
                                                "--local=/test/"};

} // namespace

// The tests of this binary share one server in a CTest run.
TARNWICK_SHARED_SERVER(dnsmasq, [] { return TDnsmasq::StartShared(DomainRecords); });

namespace {

std::vector<std::string> Lines(TListBox* Box)
{
    std::vector<std::string> Out;
    for (int I = 0; I < Box->Items()->Count(); ++I)
        Out.push_back(Box->Items()->Strings(I));
    return Out;
}

} // namespace

class RuleEngineDomains : public RulesFixture {
protected:
    static void SetUpTestSuite() { Server = new TDnsmasq(DomainRecords); }
    static void TearDownTestSuite()
    {
        delete Server;
        Server = nullptr;
    }
    void SetUp() override
    {
        RulesFixture::SetUp();
        UseServer(Server->Address() + ":" + std::to_string(Server->Port()));
        Opts->cbValid->SetChecked(true);
        Opts->rbCheck->SetChecked(true);
        Opts->edUnknown->SetCaption("0");
    }
    void TearDown() override
    {
        ::unsetenv("TARNWICK_DNS_SERVER");
        RulesFixture::TearDown();
    }
    void UseServer(const std::string& HostPort)
    {
        ::setenv("TARNWICK_DNS_SERVER", HostPort.c_str(), 1);
        Main->ResetDomainLookups();
    }
    static TDnsmasq* Server;
};

TDnsmasq* RuleEngineDomains::Server = nullptr;

TEST_F(RuleEngineDomains, OnlyANameThatDoesNotExistIsUnknownAndEachDomainIsAskedOnce)
{
    const struct {
        std::vector<std::string> Header;
        int Verdict;
    } Messages[] = {
        {{"From: a@Good.TEST", "Subject: 1"}, -1},
        {{"From: a@mail.good.test", "Subject: 2"}, -1},
        {{"From: a@good.test", "Reply-To: b@bad.test", "Subject: 3"}, 0},
        {{"From: a@outside.example", "Subject: 4"}, -1}, // refused: says nothing
        {{"Subject: no sender"}, -1},
        {{"From: a@bad.test", "Reply-To: b@BAD.test", "Subject: 6"}, 0},
    };
    for (const auto& M : Messages)
        List(M.Header);
    for (int I = 0; I < 10; ++I)
        List({"From: spam" + std::to_string(I) + "@bad.test", "Subject: s"});
    JudgeListing();
    for (int I = 0; I < 6; ++I)
        EXPECT_EQ(Verdict(I), Messages[I].Verdict) << I;
    for (int I = 6; I < 16; ++I)
        EXPECT_EQ(Verdict(I), 0) << I;
    EXPECT_EQ(Lines(Main->lbOkDomains), std::vector<std::string>{"good.test"});
    EXPECT_EQ(Lines(Main->lbBadDomains), std::vector<std::string>{"bad.test"});
    EXPECT_EQ(Opts->edUnknown->Caption(), "1");
    EXPECT_FALSE(Main->DomainLookupsStopped); // a refusal is an answer
    EXPECT_EQ(Reasons(2),
              std::vector<std::string>{
                  "Delete   :  Reply to or From (bad.test)  is an \"Unknown domain\" "});

    // The caches outlive the listing; the server is not asked again.
    UseServer("127.0.0.1:1");
    Main->MarkForDeletion(-1);
    EXPECT_EQ(Verdict(2), 0);
    EXPECT_EQ(Opts->edUnknown->Caption(), "1");
}

TEST_F(RuleEngineDomains, ASilentServerGivesNoHitCachesNothingAndIsAskedOncePerListing)
{
    const int Sock = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(Sock, 0);
    sockaddr_in Addr{};
    Addr.sin_family = AF_INET;
    Addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(Sock, reinterpret_cast<sockaddr*>(&Addr), sizeof Addr), 0);
    socklen_t Len = sizeof Addr;
    ASSERT_EQ(::getsockname(Sock, reinterpret_cast<sockaddr*>(&Addr), &Len), 0);
    UseServer("127.0.0.1:" + std::to_string(ntohs(Addr.sin_port)));
    const auto Queries = [Sock] {
        int Count = 0;
        char Buffer[512];
        pollfd P{Sock, POLLIN, 0};
        while (::poll(&P, 1, 0) > 0 && ::recv(Sock, Buffer, sizeof Buffer, 0) >= 0)
            ++Count;
        return Count;
    };

    List({"From: a@good.test", "Subject: 1"});
    List({"From: a@bad.test", "Subject: 2"});
    JudgeListing();
    EXPECT_EQ(Verdict(0), -1);
    EXPECT_EQ(Verdict(1), -1);
    EXPECT_EQ(Main->lbOkDomains->Items()->Count(), 0);
    EXPECT_EQ(Main->lbBadDomains->Items()->Count(), 0);
    EXPECT_EQ(Opts->edUnknown->Caption(), "0");
    EXPECT_EQ(Queries(), 1);

    // The next listing tries again, against the server named then.
    UseServer(Server->Address() + ":" + std::to_string(Server->Port()));
    JudgeListing();
    EXPECT_EQ(Lines(Main->lbOkDomains), std::vector<std::string>{"good.test"});
    EXPECT_EQ(Lines(Main->lbBadDomains), std::vector<std::string>{"bad.test"});
    EXPECT_EQ(Verdict(1), 0);
    EXPECT_EQ(Queries(), 0);
    ::close(Sock);
}
