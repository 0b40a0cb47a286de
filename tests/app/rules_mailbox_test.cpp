// Tests of the header rule "To does not contain", which applies only to the mailbox slot whose
// server and user name are the ones being listed.
#include "app/general.h"
#include "platform/stdctrls/edit.h"
#include "tests/app/rulestest.h"

using RulesTest::RulesFixture;

// Fills only slots 2 and 5 of the general settings window. Both slots hold the user joe, written
// in different case, on two servers, so a listing's server and user decide which slot its rows
// apply to.
class RuleEngineMailbox : public RulesFixture {
protected:
    void SetUp() override
    {
        RulesFixture::SetUp();
        // These are set before TfrmGeneral is built, so any path it derives from them lies in the
        // test's own folder.
        for (const char* Name :
             {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"})
            ::setenv(Name, Folder.c_str(), 1);
        General = new TfrmGeneral(&App);
        // Every slot is emptied first, so the empty-server case below finds slot 1 as the first
        // empty slot.
        for (int N = 1; N <= 12; ++N) {
            General->edServe[N]->SetText("");
            General->edName[N]->SetText("");
        }
        General->edServe[2]->SetText("pop.one.test");
        General->edName[2]->SetText("joe");
        General->edServe[5]->SetText("POP.two.test");
        General->edName[5]->SetText("Joe");
    }
    void TearDown() override
    {
        delete General;
        RulesFixture::TearDown();
    }
    // Sets the server and user of the listing being judged; serverToIndex reads these to pick the
    // slot.
    void Listing(const std::string& Server, const std::string& User)
    {
        Main->msRemotePOP1->SetServer(Server);
        Main->msRemotePOP1->SetUserName(User);
    }
    TfrmGeneral* General = nullptr;
};

TEST_F(RuleEngineMailbox, ServerToIndexComparesServerAndUserWithoutCase)
{
    const struct {
        const char* Server;
        const char* User;
        int Slot;
    } Cases[] = {{"pop.one.test", "joe", 2},
                 {"POP.ONE.TEST", "JOE", 2},
                 {"pop.two.test", "joe", 5},
                 {"pop.one.test", "ann", 0},
                 {"", "", 1}}; // the first empty slot
    for (const auto& C : Cases) {
        Listing(C.Server, C.User);
        EXPECT_EQ(Main->serverToIndex(), C.Slot) << C.Server << " " << C.User;
    }
}

TEST_F(RuleEngineMailbox, ToDoesNotContainAppliesToItsSlotOnly)
{
    const int Slot2 = Header("To does not contain", "joe@one.test - MailBox #2", false, true);
    const int Slot5 = Header("To does not contain", "joe@two.test - MailBox #5", false, false);
    const struct {
        std::vector<std::string> Header;
        int VerdictOnSlot2;
        int VerdictOnSlot5;
    } Messages[] = {
        {{"To: Joe <JOE@one.test>", "Subject: a"}, -1, 1},
        {{"To: list@else.test", "Subject: b"}, 0, 1},
        {{"Subject: no recipients"}, -1, -1},
        {{"To: joe@one.test", "X-Rcpt-To: other@two.test", "Subject: d"}, 0, 1},
    };
    // Pass 0 lists slot 2 and pass 1 lists slot 5. The grids are not cleared between passes, so
    // the hit counters below add up over both passes.
    for (int Pass = 0; Pass < 2; ++Pass) {
        Main->ListView1->Items()->Clear();
        Main->msRemotePOP1->RemoteInfo()->Clear();
        Listing(Pass == 0 ? "pop.one.test" : "pop.two.test", "joe");
        for (const auto& M : Messages)
            List(M.Header);
        JudgeListing();
        for (int I = 0; I < 4; ++I)
            EXPECT_EQ(Verdict(I),
                      Pass == 0 ? Messages[I].VerdictOnSlot2 : Messages[I].VerdictOnSlot5)
                << Pass << " " << I;
    }
    // Slot 2 deletes: two messages hit at the first judging only. Slot 5 asks: the first and
    // second hit on To, the fourth on To and X-Rcpt-To, at both judgings.
    EXPECT_EQ(Hits(Opts->gridHeader, Slot2), "2");
    // For slot 5, each judging adds 1 + 1 + 2 hits (messages one, two and four); two judgings give
    // 8.
    EXPECT_EQ(Hits(Opts->gridHeader, Slot5), "8");
    // The fourth message's reasons from the last judging, with slot 5 listed: one line for each
    // recipient line that lacks the slot's address, compared verbatim.
    EXPECT_EQ(Reasons(3), (std::vector<std::string>{
                              "Question :  Header \"joe@one.test\" To does not contain "
                              "\"joe@two.test\" ",
                              "Question :  Header \"other@two.test\" X-Rctp-To does not contain "
                              "\"joe@two.test\" "}));
}

TEST_F(RuleEngineMailbox, MalformedMailboxConditionsNeverMatch)
{
    Listing("pop.one.test", "joe");
    for (const char* Match : {"joe@one.test - MailBox #", "joe@one.test", "- MailBox #2x",
                              "x - MailBox #99999999999999999999", "x - MailBox #-2", ""})
        Header("To does not contain", Match, false, true);
    List({"To: stranger@else.test", "Subject: s"});
    JudgeListing();
    EXPECT_EQ(Verdict(0), -1);
}
