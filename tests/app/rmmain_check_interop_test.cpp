// The mailbox check against Dovecot and the scripted fault server: the rows against
// what Python's poplib sees, the choice of the mailbox, the failure boxes, cancel and close
// during a stalled listing, the events' texts, and the activity log's records.
#include "tests/app/mainfixture.h"

#include "app/listrows.h"
#include "app/whichmbx.h"

#include "controls/decor/explbtn.h"
#include "controls/decor/rzlabel.h"
#include "controls/entry/ovctimer.h"
#include "controls/grid/advgrid.h"
#include "mail/mspars.h"
#include "mail/mspop3.h"
#include "platform/forms/menus.h"
#include "platform/loop/wait.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/thread.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/listview.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/ui/screen.h"
#include "tests/app/modaldriver.h"
#include "tests/interop/mail/childprocess.h"
#include "tests/mail/pop3faultserver.h"
#include "tests/support/golden.h"
#include "tests/support/growth.h"
#include "tests/support/locales.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using TestSupport::MessageWith;
using TestSupport::ReadAll;
using TestSupport::SharedDovecot;
using TestSupport::TDovecot;
using TestSupport::TLyingCount;
using TestSupport::TPop3Connection;
using TestSupport::TPop3FaultServer;
using TestSupport::WriteAll;

using TRows = std::vector<std::vector<std::string>>;

// Each message as Python's standard library reads it: LIST size, the Subject with its encoded
// words undone (bytes as they are), the From field's address and name, and the Date in the US
// short date and time (or as written when it does not read).
TRows PoplibRows()
{
    const char* const Script = R"(
import poplib, sys, email.header, email.utils
p = poplib.POP3('127.0.0.1', int(sys.argv[1]))
p.user(sys.argv[2]); p.pass_(sys.argv[3])
out = sys.stdout.buffer
def field(lines, name):
    value = None
    for line in lines:
        if line == b'':
            break
        if value is not None and line[:1] in (b' ', b'\t'):
            value += b' ' + line.strip()
        elif value is not None:
            break
        elif line.lower().startswith(name.lower() + b':'):
            value = line[len(name) + 1:].strip()
    return value or b''
for n in range(1, p.stat()[0] + 1):
    size = p.list(n).split()[2]
    lines = p.top(n, 0)[1]
    subject = b''.join(t.decode(c).encode('utf-8') if isinstance(t, bytes) and c
                       else t if isinstance(t, bytes) else t.encode('latin-1')
                       for t, c in email.header.decode_header(field(lines, b'Subject').decode('latin-1')))
    name, addr = email.utils.parseaddr(field(lines, b'From').decode('latin-1'))
    raw_date = field(lines, b'Date')
    t = email.utils.parsedate_tz(raw_date.decode('latin-1'))
    if t:
        h = t[3] % 12 or 12
        date = ('%d/%d/%d %d:%02d %s' % (t[1], t[2], t[0], h, t[4], 'AM' if t[3] < 12 else 'PM')).encode()
    else:
        date = raw_date
    out.write(b'\t'.join([subject, addr.encode('latin-1'), name.encode('latin-1'), size, date]) + b'\n')
p.quit()
)";
    const TestSupport::TProgramResult Result =
        TestSupport::RunProgram({"python3", "-c", Script, std::to_string(SharedDovecot().Port()),
                                 SharedDovecot().UserName(), TDovecot::Password});
    EXPECT_EQ(Result.ExitCode, 0) << Result.Errors;
    TRows Rows;
    std::istringstream Lines(Result.Output);
    std::string Line;
    while (std::getline(Lines, Line)) {
        std::vector<std::string> Cells;
        std::size_t Start = 0;
        for (std::size_t Tab; (Tab = Line.find('\t', Start)) != std::string::npos; Start = Tab + 1)
            Cells.push_back(Line.substr(Start, Tab - Start));
        Cells.push_back(Line.substr(Start));
        Rows.push_back(Cells);
    }
    return Rows;
}

// The server's address put out of the way, for texts compared with fixed ones.
std::string WithoutServer(const std::string& Text, const std::string& Server)
{
    return StringReplace(Text, Server, "@SERVER@", rfReplaceAll);
}

// The same with the mailbox's user (each test has one of its own).
std::string WithoutMailbox(const std::string& Text)
{
    return StringReplace(WithoutServer(Text, SharedDovecot().Server()), SharedDovecot().UserName(),
                         "@USER@", rfReplaceAll);
}

class CheckTest : public TestSupport::TMainFixture {
protected:
    void SetUp() override
    {
        TMainFixture::SetUp();
        PinClock(EncodeDate(2026, 12, 12) + EncodeTime(14, 30, 0, 0));
    }

    // The MAIL CHECK line's fixed part for Count rows of the Dovecot mailbox.
    static std::string MailCheck(int Count)
    {
        return "MAIL CHECK " + std::to_string(Count) + " msg(s) for \"" +
               SharedDovecot().UserName() + "\" on server " + SharedDovecot().Server() +
               " at Sat 12/12/2026 2:30 PM\r\n";
    }

    // The program started, its window hidden, and a check run as the automatic cycle runs it
    // with nobody there: no box may show.
    void CheckHiddenAndUnattended()
    {
        Start();
        Main->Hide();
        Unattended = true;
        MinutesLeft = 0;
        Check();
        Unattended = false;
        EXPECT_TRUE(Dialogs.Calls().empty());
    }

    // Checks the fault server's mailbox as slot 1, which must show one box; its text.
    std::string CheckForTheOneBox(const TPop3FaultServer& Server)
    {
        SetSlot(1, Server.Server(), "alice", "pw");
        Start();
        Dialogs.Answer(mrOk);
        Check();
        EXPECT_EQ(Dialogs.Calls().size(), 1u);
        return Dialogs.Calls().empty() ? std::string() : Dialogs.Calls()[0].Text;
    }

    // What the box says of a connection cut while the messages were listed.
    static std::string CutText(const TPop3FaultServer& Server)
    {
        return "The connection to your remote POP Server - \"" + Server.Server() +
               "\" was cut while the messages were listed.";
    }
};

TEST_F(CheckTest, RowsEqualWhatPoplibSees)
{
    SharedDovecot().WriteMailbox({
        MessageWith({"From: Bob Sender <bob@example.com>", "Subject: Cheap watches",
                     "Date: Tue, 1 Dec 2026 10:05:00 +0000"}),
        MessageWith(
            {"From: \"Ann Other\" <ann@example.org>",
             "Subject: =?ISO-8859-1?Q?Caf=E9_offer?=", "Date: Wed, 2 Dec 2026 23:59 -0500"}),
        MessageWith({"From: carl@example.net", "Subject: folded", " subject line",
                     "Date: 3 Dec 2026 00:01:02 GMT"}),
        TestSupport::GeneratedMessage(4, 900),
    });
    SetDovecotSlot(1);
    Start();
    Check();
    const TRows Expected = PoplibRows();
    ASSERT_EQ(Expected.size(), 4u);
    EXPECT_EQ(Rows(), Expected);
    EXPECT_TRUE(DialogTexts().empty());
    EXPECT_EQ(LogText(), MailCheck(4));
    EXPECT_EQ(Status().rfind("Message Total: 4 Number Marked: ", 0), 0u) << Status();
    EXPECT_EQ(Main->btExit->Caption(), "E&xit");
    EXPECT_EQ(Main->Exit1->Caption(), "Exit");
    EXPECT_FALSE(Main->SessionRunning);
    EXPECT_FALSE(Progress->Visible());
}

// A check judges each row as it arrives and all rows again at the end; the second judging takes
// each row's outcome from the first where nothing changed in between, and counts what judging
// again counts: a rule that hits a message once when the message ends marked for deletion,
// twice otherwise, the white list and the non-English counter twice.
TEST_F(CheckTest, TheSecondJudgingCountsAsJudgingEveryRowAgain)
{
    SharedDovecot().WriteMailbox({
        MessageWith({"From: a@b.example", "Subject: an offer"}),
        MessageWith({"From: c@d.example", "Subject: cheap offer", "X-Bulk: yes"}),
        MessageWith({"From: friend@e.example", "Subject: cheap"}),
        MessageWith({"From: r@h.example", "Subject: =?ISO-8859-1?Q?=E9t=E9?="}),
        MessageWith({"From: s@b.example", "Subject: plain", "X-Bulk: yes"}),
    });
    SetDovecotSlot(1);
    Start();
    const struct {
        TAdvStringGrid* Grid;
        std::vector<std::string> Cells;
    } Rules[] = {
        {Options->gridSubject, {"", "Contains", "offer", "No", "No", "0"}},
        {Options->gridSubject, {"", "Contains", "cheap", "No", "Yes", "0"}},
        {Options->gridFrom, {"", "Domain name", "Equals", "b.example", "No", "0"}},
        {Options->gridHeader, {"", "Contains", "X-Bulk: yes", "No", "No", "0"}},
        {Options->gridExcept, {"E-mail address", "Equals", "friend@", "No", "0", "", "5"}},
    };
    auto Judged = [&](bool Reuse) {
        for (TAdvStringGrid* Grid :
             {Options->gridSubject, Options->gridFrom, Options->gridHeader, Options->gridExcept})
            Grid->SetRowCount(2);
        std::map<TAdvStringGrid*, int> Rows;
        for (const auto& Rule : Rules) {
            const int Row = ++Rows[Rule.Grid];
            Rule.Grid->SetRowCount(Row + 1);
            for (std::size_t C = 0; C < Rule.Cells.size(); ++C)
                Rule.Grid->SetCells(static_cast<int>(C), Row, Rule.Cells[C]);
        }
        Options->cbAscii->SetChecked(true);
        Options->rbAsciiQuestion->SetChecked(true);
        Options->edAscii->SetCaption("0");
        Main->VerdictReuseOn = Reuse;
        Check();
        Main->VerdictReuseOn = true;
        std::vector<std::string> Out;
        const TListItems* Items = Main->ListView1->Items();
        for (int I = 0; I < Items->Count(); ++I)
            Out.push_back(std::to_string(Items->Item(I)->StateIndex()));
        for (TAdvStringGrid* Grid :
             {Options->gridSubject, Options->gridFrom, Options->gridHeader, Options->gridExcept})
            for (int R = 1; R < Grid->RowCount(); ++R)
                Out.push_back(Grid->Cells(Grid == Options->gridExcept ? 4 : 5, R));
        Out.push_back(Options->edAscii->Caption());
        return Out;
    };
    const std::vector<std::string> Again = Judged(false);
    // Verdicts, then the hits of each rule row, then the non-English counter.
    EXPECT_EQ(Again,
              (std::vector<std::string>{"1", "0", "5", "1", "1", "3", "1", "4", "2", "2", "2"}));
    EXPECT_EQ(Judged(true), Again);
    EXPECT_TRUE(DialogTexts().empty());
}

// Checks of a mailbox again and again, with its messages, the rules and the settings changing
// between them: a message listed again takes the outcome of an earlier judging only while
// nothing that judging read has changed, so each check ends as a check that judges every row
// afresh does (verdicts, every rule's count, the non-English counter).
TEST_F(CheckTest, ChecksAgainAndAgainEndAsChecksThatJudgeEveryRowAfresh)
{
    const std::vector<std::string> Senders = {"a@b.example",
                                              "friend@e.example",
                                              "123@c.example",
                                              "x@known.example",
                                              "q@g.example",
                                              "\"Cheap Deals\" <deals@b.example>",
                                              "=?ISO-8859-1?Q?=E9t=E9?= <r@h.example>"};
    const std::vector<std::string> Subjects = {
        "an offer", "cheap offer", "hello", "the invoice", "=?ISO-8859-1?Q?caf=E9?=",
        "news",     "plain"};
    const std::vector<std::vector<std::string>> Extras = {
        {}, {"X-Bulk: yes"}, {"Reply-To: z@f.example"}, {"X-Bulk: yes", "Reply-To: y@e.example"}};
    std::mt19937 Random(116);
    const auto Pick = [&](std::size_t N) {
        return std::uniform_int_distribution<std::size_t>(0, N - 1)(Random);
    };
    const auto NewMessage = [&] {
        std::vector<std::string> Lines = {"From: " + Senders[Pick(Senders.size())],
                                          "Subject: " + Subjects[Pick(Subjects.size())]};
        for (const std::string& Line : Extras[Pick(Extras.size())])
            Lines.push_back(Line);
        return MessageWith(Lines, std::string(1 + Pick(300), 'b') + "\r\n");
    };
    // The messages of both runs, made before either.
    std::vector<std::string> First, Later;
    for (int I = 0; I < 40; ++I)
        First.push_back(NewMessage());
    for (int I = 0; I < 3; ++I)
        Later.push_back(NewMessage());
    // Another header line, of the same length: the same size and texts.
    const std::string Long(400, 'b');
    First.push_back(MessageWith({"From: m@m.example", "Subject: plain", "X-Tag: no!!"}, Long));
    Later.push_back(MessageWith({"From: m@m.example", "Subject: plain", "X-Bulk: yes"}, Long));
    // The same header lines, another size: under the size limit.
    First.push_back(MessageWith({"From: n@n.example", "Subject: sized"}, Long));
    Later.push_back(MessageWith({"From: n@n.example", "Subject: sized"}, "b\r\n"));
    // The changes before each check, made alike in both runs.
    std::vector<std::string> Box;
    const auto Changes = std::vector<std::function<void()>>{
        [] {},
        [] {},
        [&] {
            Box[3] = Later[0];
            Box[17] = Later[1];
        },
        [&] {
            Box[40] = Later[3];
            Box[41] = Later[4];
        },
        [&] { Box.erase(Box.begin() + 5); },
        [&] { Options->gridSubject->SetCells(2, 1, "news"); },
        [&] { Main->lbKnown->Items()->Add("b.example"); },
        [&] { Options->nSmaller->SetIntegerValue(250); },
        [&] { Options->cbAscii->SetChecked(false); },
        [&] { Box.push_back(Later[2]); },
        [] {},
    };
    SetDovecotSlot(1);
    Start();
    const auto Run = [&](bool Reuse) {
        Box = First;
        for (TAdvStringGrid* Grid :
             {Options->gridSubject, Options->gridFrom, Options->gridHeader, Options->gridExcept})
            Grid->SetRowCount(2);
        const std::vector<std::pair<TAdvStringGrid*, std::vector<std::string>>> Rules = {
            {Options->gridSubject, {"", "Contains", "offer", "No", "No", "0"}},
            {Options->gridSubject, {"", "Contains (whole word)", "cheap", "No", "Yes", "0"}},
            {Options->gridFrom, {"", "Domain name", "Equals", "b.example", "No", "0"}},
            {Options->gridFrom, {"", "E-mail address", "All numeric", "", "Yes", "0"}},
            {Options->gridHeader, {"", "Contains", "X-Bulk: yes", "No", "No", "0"}},
            {Options->gridHeader, {"", "Sender", "does not match Reply-to", "No", "No", "0"}},
            {Options->gridExcept, {"E-mail address", "Equals", "friend@", "No", "0", "", "5"}},
            {Options->gridExcept, {"Subject", "Contains", "invoice", "No", "0"}},
        };
        std::map<TAdvStringGrid*, int> Rows;
        for (const auto& [Grid, Cells] : Rules) {
            const int Row = ++Rows[Grid];
            Grid->SetRowCount(Row + 1);
            for (std::size_t C = 0; C < Cells.size(); ++C)
                Grid->SetCells(static_cast<int>(C), Row, Cells[C]);
        }
        Options->cbAscii->SetChecked(true);
        Options->rbAsciiQuestion->SetChecked(true);
        Options->edAscii->SetCaption("0");
        Options->cbSmaller->SetChecked(true);
        Options->nSmaller->SetIntegerValue(120);
        Options->cbKnownSpammers->SetChecked(true);
        Main->lbKnown->Items()->Clear();
        Main->lbKnown->Items()->Add("known.example");
        Main->VerdictReuseOn = Reuse;
        std::vector<std::vector<std::string>> Outcomes;
        for (const auto& Change : Changes) {
            Change();
            SharedDovecot().WriteMailbox(Box);
            Check();
            std::vector<std::string> Out;
            const TListItems* Items = Main->ListView1->Items();
            for (int I = 0; I < Items->Count(); ++I)
                Out.push_back(std::to_string(Items->Item(I)->StateIndex()));
            for (TAdvStringGrid* Grid : {Options->gridSubject, Options->gridFrom,
                                         Options->gridHeader, Options->gridExcept})
                for (int R = 1; R < Grid->RowCount(); ++R)
                    Out.push_back(Grid->Cells(Grid == Options->gridExcept ? 4 : 5, R));
            Out.push_back(Options->edAscii->Caption());
            Outcomes.push_back(Out);
        }
        Main->VerdictReuseOn = true;
        return Outcomes;
    };
    const auto Afresh = Run(false);
    const auto Reused = Run(true);
    // Every verdict comes about: none, deleted, question, known spammer, white-listed with
    // either picture.
    const std::set<std::string> Verdicts(Afresh[0].begin(), Afresh[0].begin() + 40);
    EXPECT_EQ(Verdicts, (std::set<std::string>{"-1", "0", "1", "2", "3", "5"}));
    ASSERT_EQ(Reused.size(), Afresh.size());
    for (std::size_t I = 0; I < Afresh.size(); ++I)
        EXPECT_EQ(Reused[I], Afresh[I]) << "check " << I;
    EXPECT_TRUE(DialogTexts().empty());
}

// A row judged as it is listed takes its Subject and From fields from what its row's texts
// read; a later judging reads them from the header lines again. Both must judge alike: with
// reuse off every row is judged twice, so the non-English counter counts each garbled message
// twice, whichever field garbles it and however the header names it.
TEST_F(CheckTest, ARowJudgedAsItIsListedReadsItsFieldsAsALaterJudgingDoes)
{
    SharedDovecot().WriteMailbox({
        MessageWith({"From: =?UTF-8?B?w6nDqcOp?= <e@x.example>", "Subject: plain"}),
        MessageWith({"FROM: plain <p@x.example>", "SUBJECT: =?ISO-8859-1?Q?=E9t=E9?="}),
        MessageWith({"Subject: no sender at all"}),
        MessageWith({"From: q@x.example", "Subject: =?ISO-8859-1?Q?caf=E9?=", " folded on"}),
        MessageWith({"From: \"=?UTF-8?Q?=C3=A9?=\" <r@x.example>"}),
    });
    SetDovecotSlot(1);
    Start();
    Options->cbAscii->SetChecked(true);
    Options->rbAsciiQuestion->SetChecked(true);
    Options->edAscii->SetCaption("0");
    Main->VerdictReuseOn = false;
    Check();
    Main->VerdictReuseOn = true;
    std::vector<int> States;
    const TListItems* Items = Main->ListView1->Items();
    for (int I = 0; I < Items->Count(); ++I)
        States.push_back(Items->Item(I)->StateIndex());
    // 1: marked with a question; the message without a sender keeps the state it was listed in.
    EXPECT_EQ(States, (std::vector<int>{1, 1, -1, 1, 1}));
    EXPECT_EQ(Options->edAscii->Caption(), "8");
    EXPECT_TRUE(DialogTexts().empty());
}

// Header blocks that do not read as they should still give a row: the cell shows the text.
TEST_F(CheckTest, MalformedFieldsNeverAbortTheListing)
{
    struct TCase {
        std::vector<std::string> Header;
        std::vector<std::string> Cells; // subject, address, name, date
    };
    const std::vector<TCase> Cases = {
        {{"Subject: =?utf-8?B?!!not-base64!!?=", "From: x@example.com", "Date: yesterday"},
         {"=?utf-8?B?!!not-base64!!?=", "x@example.com", "", "yesterday"}},
        {{"Subject: =?unknown?Q?abc", "From: Broken <no-close@example.com", "Date: 99 Foo 2026"},
         {"=?unknown?Q?abc", "", "Broken <no-close@example.com", "99 Foo 2026"}},
        {{"Subject: no sender, no date"}, {"no sender, no date", "", "", ""}},
        {{"Subject: far future", "From: <>", "Date: Tue, 1 Dec 99999 10:05:00 +0000"},
         {"far future", "", "", "Tue, 1 Dec 99999 10:05:00 +0000"}},
    };
    std::vector<std::string> Messages;
    for (const TCase& Case : Cases)
        Messages.push_back(MessageWith(Case.Header));
    SharedDovecot().WriteMailbox(Messages);
    SetDovecotSlot(1);
    Start();
    Check();
    const TRows Listed = Rows();
    ASSERT_EQ(Listed.size(), Cases.size());
    for (std::size_t I = 0; I < Cases.size(); ++I) {
        const std::vector<std::string>& Want = Cases[I].Cells;
        EXPECT_EQ(Listed[I][0], Want[0]) << I;
        EXPECT_EQ(Listed[I][1], Want[1]) << I;
        EXPECT_EQ(Listed[I][2], Want[2]) << I;
        EXPECT_EQ(Listed[I][4], Want[3]) << I;
    }
    EXPECT_TRUE(DialogTexts().empty());
}

TEST_F(CheckTest, OneCheckedSlotIsTakenWithoutAskingEvenWhenAnotherIsPreferred)
{
    SharedDovecot().WriteMailbox({TestSupport::GeneratedMessage(1)});
    SetSlot(1, "pop.elsewhere.invalid", "nobody", "other", false);
    SetDovecotSlot(3);
    SetPreferred(1);
    Start();
    Check();
    EXPECT_EQ(Main->WhichMailbox, 3);
    EXPECT_TRUE(General->rb[3]->Checked());
    EXPECT_FALSE(General->rb[1]->Checked());
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0][0], "Message 1");
    EXPECT_TRUE(DialogTexts().empty());
}

// With two slots taking part the chooser asks; its Cancel ends the check before anything is
// cleared, listed or logged, and its OK lists the slot chosen.
TEST_F(CheckTest, TheChooserDecidesWhichSlotIsListed)
{
    SharedDovecot().WriteMailbox({TestSupport::GeneratedMessage(1)});
    TPop3FaultServer Other({MessageWith({"Subject: from slot two"})});
    SetDovecotSlot(1);
    SetSlot(2, Other.Server(), "bob", "pw");
    Start();
    Main->ListView1->Items()->Add()->SetCaption("an earlier row");
    const bool TriggerBefore = Main->TimerPool->GetTriggerEnabled(CheckTrigger);
    auto Choose = [this](std::function<void(TfrmWhichMailbox*)> Act) {
        TModalScript Script;
        Script.Then([this, Act] {
            auto* Chooser = dynamic_cast<TfrmWhichMailbox*>(Main->FindComponent("frmWhichMailbox"));
            ASSERT_NE(Chooser, nullptr);
            EXPECT_EQ(Chooser->cbWhich->Items()->Count(), 2);
            Act(Chooser);
        });
        Check();
        EXPECT_TRUE(Script.Done());
    };

    Choose([](TfrmWhichMailbox* Chooser) { Chooser->btCancel->Click(); });
    EXPECT_EQ(Rows(), (TRows{{"an earlier row", "", "", "", ""}}));
    EXPECT_EQ(LogText(), "");
    EXPECT_EQ(Main->TimerPool->GetTriggerEnabled(CheckTrigger), TriggerBefore);
    EXPECT_EQ(Other.Sessions(), 0);
    EXPECT_EQ(Main->FindComponent("frmWhichMailbox"), nullptr);

    Choose([](TfrmWhichMailbox* Chooser) {
        Chooser->cbWhich->SetItemIndex(1);
        Chooser->btOK->Click();
    });
    EXPECT_EQ(Main->WhichMailbox, 2);
    EXPECT_TRUE(General->rb[2]->Checked());
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0][0], "from slot two");
    EXPECT_EQ(LogText().rfind("MAIL CHECK 1 msg(s) for \"bob\" on server " + Other.Server(), 0), 0u)
        << LogText();
    EXPECT_TRUE(DialogTexts().empty());
}

// An empty mailbox closes the program in manual mode with "exit after checking"; a check that
// failed or was cancelled does not, whatever it listed.
TEST_F(CheckTest, OnlyASuccessfulEmptyListingEndsTheProgram)
{
    SharedDovecot().WriteMailbox({});
    SetDovecotSlot(1, "wrong");
    Put("General", "Exit", "1");
    Dialogs.Answer(mrOk);
    Start();
    Check();
    App->ProcessMessages();
    EXPECT_FALSE(App->Terminated());
    EXPECT_EQ(DialogTexts().size(), 1u);

    SetDovecotSlot(1);
    Check();
    App->ProcessMessages();
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(App->Terminated());
    const std::string Log = LogText();
    EXPECT_NE(Log.find(MailCheck(0)), std::string::npos) << Log;
}

TEST_F(CheckTest, TheFailureBoxesSayWhatWentWrongAndLogIt)
{
    // A port on which nothing listens.
    const TestSupport::TLoopbackListener Closed = TestSupport::ListenOnLoopback(1);
    const std::string Refused = "127.0.0.1:" + std::to_string(Closed.Port);
    ::close(Closed.Fd);
    struct TCase {
        std::string Server;
        std::string Password;
        std::string Box;
    };
    const std::string User = SharedDovecot().UserName();
    const std::vector<TCase> Cases = {
        {SharedDovecot().Server(), "wrong-Pa55",
         "\"-ERR [AUTH] Authentication failed.\"  Unable to connect to your mailbox - \"" + User +
             "\".  Either your UserName/Mailbox or Password is incorrect.  Go to the General "
             "Settings screen to correct your mailbox or password."},
        {Refused, "wrong-Pa55",
         "\"Connection refused\"  Unable to connect to your remote POP Server - \"" + Refused +
             "\".  Your remote POP server is either unavailable or incorrectly specified.  Go to "
             "the General Settings screen to correct the POP server."},
    };
    SharedDovecot().WriteMailbox({TestSupport::GeneratedMessage(1)});
    SetDovecotSlot(1);
    Start();
    for (const TCase& Case : Cases) {
        Put("Server", "Server1", Case.Server);
        Put("Server", "Passwd1", TKessEncryption::Encipher(Case.Password, "mupo", 3));
        std::filesystem::remove(LogPath());
        const std::size_t Before = Dialogs.Calls().size();
        Dialogs.Answer(mrOk);
        Check();
        ASSERT_EQ(Dialogs.Calls().size(), Before + 1) << Case.Server;
        EXPECT_EQ(Dialogs.Calls().back().Text, Case.Box);
        EXPECT_EQ(Dialogs.Calls().back().DlgType, mtError);
        const std::string Log = LogText();
        const std::string Reason = Case.Box.substr(1, Case.Box.find('"', 1) - 1);
        EXPECT_EQ(Log, "ERROR " + Reason + " FOR " + User + " ON " + Case.Server +
                           " AT Sat 12/12/2026 2:30 PM\r\n" + "MAIL CHECK 0 msg(s) for \"" + User +
                           "\" on server " + Case.Server + " at Sat 12/12/2026 2:30 PM\r\n");
        EXPECT_EQ(Log.find(Case.Password), std::string::npos);
        EXPECT_EQ(Status(), "Message Total: 0 Number Marked: 0");
        EXPECT_TRUE(Main->btList->Enabled());
        EXPECT_EQ(Main->btExit->Caption(), "E&xit");
    }
}

// A connection reset in the middle of the listing: the mailbox had been opened, so the box
// says the connection was cut, not that it could not be made.
TEST_F(CheckTest, AResetMidListingSaysTheConnectionWasCut)
{
    TPop3FaultServer Server{{MessageWith({"Subject: first"}), MessageWith({"Subject: second"})}};
    Server.SetOverride([](const std::string& Command, TPop3Connection& Client) {
        if (Command.rfind("TOP 2 ", 0) != 0)
            return false;
        Client.Reset();
        return true;
    });
    const std::string Box = CheckForTheOneBox(Server);
    EXPECT_NE(Box.find(CutText(Server)), std::string::npos) << Box;
    EXPECT_EQ(Box.find("Unable to connect"), std::string::npos) << Box;
    EXPECT_TRUE(Main->btList->Enabled());
}

// The messages listed before the connection was cut keep their rows, the last of them too,
// with no box shown.
TEST_F(CheckTest, TheRowsListedBeforeACutStay)
{
    TPop3FaultServer Server{{MessageWith({"Subject: first"}), MessageWith({"Subject: second"}),
                             MessageWith({"Subject: third"})}};
    Server.SetOverride([](const std::string& Command, TPop3Connection& Client) {
        if (Command.rfind("TOP 3 ", 0) != 0)
            return false;
        Client.Reset();
        return true;
    });
    SetSlot(1, Server.Server(), "alice", "pw");
    CheckHiddenAndUnattended();
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Main->ListView1->Items()->Item(1)->Caption(), "second");
}

// A server without ids that claims two thousand million messages: nothing can disprove the
// count, so the listing goes on until the server gives out, and the rows take room as they come.
TEST_F(CheckTest, AHugeCountFromAServerWithoutIdsTakesRoomOnlyForTheRowsThatCome)
{
    const int Held = 3;
    std::vector<std::string> Messages;
    for (int I = 1; I <= Held; ++I)
        Messages.push_back(MessageWith({"Subject: message " + std::to_string(I)}));
    TPop3FaultServer Server(Messages);
    TLyingCount Count;
    Count.Lying = true;
    std::atomic<std::size_t> Before{0}, Most{0};
    Server.SetOverride(
        [&, Lie = Count.Override(Held)](const std::string& Command, TPop3Connection& Client) {
            const std::size_t Now = TestSupport::HeapBytesInUse();
            if (Command == "STAT")
                Before = Now;
            else
                Most = std::max<std::size_t>(Most, Now);
            return Lie(Command, Client);
        });
    const std::string Box = CheckForTheOneBox(Server);
    EXPECT_NE(Box.find(CutText(Server)), std::string::npos) << Box;
    EXPECT_EQ(LogText().rfind("ERROR ", 0), 0u) << LogText();
    EXPECT_GT(Count.Invented, 20);
    EXPECT_LT(Most, Before + 16 * 1024 * 1024) << "room taken while the rows were listed";
    EXPECT_TRUE(Main->btList->Enabled());
}

// A server that echoes the password in its complaint: the text reaches the status bar, the
// box and the log without it.
TEST_F(CheckTest, ThePasswordEchoedByAServerIsShownNowhere)
{
    TPop3FaultServer Server;
    Server.SetOverride([](const std::string& Command, TPop3Connection& Client) {
        if (Command.rfind("PASS ", 0) != 0)
            return false;
        Client.Write("-ERR bad password " + Command.substr(5) + "\r\n");
        return true;
    });
    SetSlot(1, Server.Server(), "alice", "Sekr1t-Word");
    Dialogs.Answer(mrOk);
    Start();
    Check();
    ASSERT_EQ(DialogTexts().size(), 1u);
    // The error event itself, as a component that reports through it calls it.
    std::string Echo = "-ERR bad password Sekr1t-Word";
    Main->msRemotePOP1Error(Main->msRemotePOP1, Echo);
    const std::string Shown = Status();
    for (const std::string& Seen : {DialogTexts()[0], LogText(), Shown}) {
        EXPECT_EQ(Seen.find("Sekr1t-Word"), std::string::npos) << Seen;
        EXPECT_NE(Seen.find("bad password *****"), std::string::npos) << Seen;
    }
}

TEST_F(CheckTest, ASlotWithoutPasswordNeverSendsAnotherSlotsPassword)
{
    SharedDovecot().WriteMailbox({TestSupport::GeneratedMessage(1)});
    TPop3FaultServer Other;
    SetDovecotSlot(1);
    SetSlot(2, Other.Server(), "bob", "", false);
    Start();
    Check();
    ASSERT_EQ(Rows().size(), 1u);
    ASSERT_EQ(Main->msRemotePOP1->Password(), TDovecot::Password);
    // Now only slot 2 takes part.
    General->cb[1]->SetChecked(false);
    General->cb[2]->SetChecked(true);
    Dialogs.Answer(mrOk);
    Check();
    EXPECT_EQ(Main->WhichMailbox, 2);
    for (const std::string& Command : Other.Commands())
        EXPECT_EQ(Command.find(TDovecot::Password), std::string::npos) << Command;
    ASSERT_EQ(DialogTexts().size(), 1u);
    EXPECT_NE(DialogTexts()[0].find("Password property is required"), std::string::npos)
        << DialogTexts()[0];
}

TEST_F(CheckTest, AHiddenUnattendedFailureShowsNothing)
{
    SetDovecotSlot(1, "wrong");
    Put("General", "Automatic", "1");
    Put("General", "Minutes", "5");
    CheckHiddenAndUnattended();
    EXPECT_FALSE(Progress->Visible());
    EXPECT_FALSE(Main->Visible());
    // The log still tells.
    EXPECT_EQ(LogText().rfind("ERROR -ERR [AUTH] Authentication failed.", 0), 0u) << LogText();
    EXPECT_TRUE(Main->TimerPool->GetTriggerEnabled(CheckTrigger));
}

// Each of the component's events leaves its texts in the status bar and the progress window.
// A DNS server that takes the queries and never answers: the look-ups stop for the listing (one
// query, not one per message), the status bar says that the domains were not checked and its
// hint and the log say why.
TEST_F(CheckTest, ASilentDnsServerIsReportedInTheStatusAndTheLog)
{
    const int Sock = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(Sock, 0);
    sockaddr_in Addr{};
    Addr.sin_family = AF_INET;
    Addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(Sock, reinterpret_cast<sockaddr*>(&Addr), sizeof Addr), 0);
    socklen_t Len = sizeof Addr;
    ASSERT_EQ(::getsockname(Sock, reinterpret_cast<sockaddr*>(&Addr), &Len), 0);
    const std::string Port = std::to_string(ntohs(Addr.sin_port));
    ::setenv("TARNWICK_DNS_SERVER", ("127.0.0.1:" + Port).c_str(), 1);
    SharedDovecot().WriteMailbox({MessageWith({"From: a@one.test", "Subject: 1"}),
                                  MessageWith({"From: b@two.test", "Subject: 2"})});
    SetDovecotSlot(1);
    Start();
    Options->cbValid->SetChecked(true);
    Options->rbCheck->SetChecked(true);
    Check();
    ::unsetenv("TARNWICK_DNS_SERVER");

    ASSERT_EQ(Rows().size(), 2u);
    const std::string Note = "Domain checking was skipped: the DNS server 127.0.0.1 port " + Port +
                             " did not answer within 3 seconds.";
    EXPECT_EQ(Status(), "Message Total: 2 Number Marked: 0  Domains not checked");
    EXPECT_EQ(Main->StatusBar1->Hint(), Note);
    EXPECT_TRUE(Main->StatusBar1->ShowHint());
    const std::string Log = WithoutMailbox(LogText());
    EXPECT_EQ(Log, "ERROR " + Note + " FOR @USER@ ON @SERVER@ AT Sat 12/12/2026 2:30 PM\r\n" +
                       WithoutMailbox(MailCheck(2)));
    int Queries = 0;
    char Buffer[512];
    pollfd P{Sock, POLLIN, 0};
    while (::poll(&P, 1, 0) > 0 && ::recv(Sock, Buffer, sizeof Buffer, 0) >= 0)
        ++Queries;
    EXPECT_EQ(Queries, 1);
    ::close(Sock);
}

TEST_F(CheckTest, EachEventShowsItsStatusAndProgressTexts)
{
    SharedDovecot().WriteMailbox(
        {TestSupport::GeneratedMessage(1), TestSupport::GeneratedMessage(2)});
    SetDovecotSlot(1);
    Start();
    std::vector<std::string> Seen;
    ZevRemotePOP* Pop = Main->msRemotePOP1;
    auto Record = [&](const std::string& Event) {
        Seen.push_back(
            Event + " | " + WithoutMailbox(Status()) + " | " + Progress->lblMsg->Caption() + " | " +
            (Progress->progbar->Visible() ? std::to_string(Progress->progbar->Position()) + "/" +
                                                std::to_string(Progress->progbar->Max())
                                          : "-"));
    };
    auto Wrap = [&](TNotifyEvent& Event, const std::string& Name) {
        TNotifyEvent Original = Event;
        Event = [Original, Record, Name](TObject* Sender) {
            Original(Sender);
            Record(Name);
        };
    };
    Wrap(Pop->OnOpen, "Open");
    Wrap(Pop->OnUpdatingInfo, "UpdatingInfo");
    Wrap(Pop->OnInfoUpdated, "InfoUpdated");
    Wrap(Pop->OnClosing, "Closing");
    Wrap(Pop->OnClosed, "Closed");
    const ZevNumNotifyEvent Next = Pop->OnNextInfoUpdated;
    Pop->OnNextInfoUpdated = [&](TObject* Sender, int Num) {
        Next(Sender, Num);
        Record("Next " + std::to_string(Num));
    };
    Check();
    const std::vector<std::string> Expected = {
        "Open | Opening connection for @USER@ on @SERVER@ | Opening connection ...  | -",
        "UpdatingInfo | Updating headers | Updating headers ...  | -",
        "Next 0 | Checking message 1 of 2 total waiting messages | Message 1 of 2 | 1/2",
        "Next 1 | Checking message 2 of 2 total waiting messages | Message 2 of 2 | 2/2",
        "InfoUpdated | 2 msg(s) for @USER@ on @SERVER@ | Message 2 of 2 | 2/2",
    };
    ASSERT_GE(Seen.size(), Expected.size());
    EXPECT_EQ(std::vector<std::string>(Seen.begin(), Seen.begin() + Expected.size()), Expected);
    // With one mailbox the session stays open for a deletion.
    EXPECT_TRUE(Main->msRemotePOP1->GetConnected());
    std::vector<std::string> Texts;
    Pop->OnDataTransfered = nullptr;
    Main->msRemotePOP1TransferringData(Pop);
    Texts.push_back(Status() + " | " + Progress->lblMsg->Caption());
    Main->msRemotePOP1DataTransfered(Pop);
    Texts.push_back(Status());
    Main->msRemotePOP1Closing(Pop);
    Texts.push_back(Status());
    Main->msRemotePOP1Closed(Pop);
    Texts.push_back(Status());
    EXPECT_EQ(Texts, (std::vector<std::string>{"Transferring data | Transferring data ... ",
                                               "Data has been transfered", "Closing connection",
                                               "Connection closed"}));
}

// A second check starts a session of its own: new mail shows, and the earlier session is
// closed with QUIT first.
TEST_F(CheckTest, EveryCheckStartsAFreshSession)
{
    SharedDovecot().WriteMailbox({TestSupport::GeneratedMessage(1)});
    SetDovecotSlot(1);
    Start();
    Check();
    ASSERT_EQ(Rows().size(), 1u);
    ASSERT_TRUE(Main->msRemotePOP1->KeepConnection);
    ASSERT_TRUE(Main->msRemotePOP1->GetConnected());
    SharedDovecot().WriteMailbox(
        {TestSupport::GeneratedMessage(1), TestSupport::GeneratedMessage(2)});
    Check();
    EXPECT_EQ(Rows().size(), 2u);
}

// Each check saves the rule lists and the settings; a file saved as it was stays the same file
// (no rewrite), and one whose rule changed is replaced whole.
TEST_F(CheckTest, ACheckRewritesOnlyTheSavedFilesThatChanged)
{
    SharedDovecot().WriteMailbox(
        {MessageWith({"Subject: cheap offer"}), TestSupport::GeneratedMessage(2)});
    SetDovecotSlot(1);
    Start();
    Check();
    ASSERT_EQ(Rows().size(), 2u);
    struct TSaved {
        ino_t Inode;
        std::int64_t Modified; // ns
        std::string Contents;
        bool operator==(const TSaved&) const = default;
    };
    const std::vector<std::string> Names = {"subj.lst", "header.lst", "from.lst", "except.lst",
                                            "tarnWick.ini"};
    auto Snapshot = [&] {
        std::map<std::string, TSaved> Files;
        for (const std::string& Name : Names) {
            struct stat Info;
            const std::string Path = Program.Path() + Name;
            EXPECT_EQ(::stat(Path.c_str(), &Info), 0) << Name;
            Files[Name] = {Info.st_ino,
                           std::int64_t(Info.st_mtim.tv_sec) * 1000000000 + Info.st_mtim.tv_nsec,
                           ReadAll(Path)};
        }
        return Files;
    };
    const std::map<std::string, TSaved> First = Snapshot();
    Check();
    ASSERT_EQ(Rows().size(), 2u);
    const std::map<std::string, TSaved> Second = Snapshot();
    for (const std::string& Name : Names)
        EXPECT_TRUE(Second.at(Name) == First.at(Name)) << Name << " was written again";

    TAdvStringGrid* Subject = Options->gridSubject;
    const int Row = Subject->RowCount();
    Subject->SetRowCount(Row + 1);
    Subject->SetCells(1, Row, "Contains");
    Subject->SetCells(2, Row, "no such words anywhere");
    Check();
    const std::map<std::string, TSaved> Third = Snapshot();
    for (const std::string& Name : Names) {
        if (Name != "subj.lst") {
            EXPECT_TRUE(Third.at(Name) == First.at(Name)) << Name << " was written again";
        }
    }
    EXPECT_NE(Third.at("subj.lst").Inode, First.at("subj.lst").Inode);
    // Whole: the old lines past the count line, then the new rule's.
    const std::string& Old = First.at("subj.lst").Contents;
    const std::string& Written = Third.at("subj.lst").Contents;
    const std::string Kept = Old.substr(Old.find("\r\n") + 2);
    ASSERT_FALSE(Kept.empty());
    EXPECT_EQ(Written.substr(Written.find("\r\n") + 2),
              Kept + "1," + std::to_string(Row) + ",Contains\r\n2," + std::to_string(Row) +
                  ",no such words anywhere\r\n")
        << Written;
}

TEST_F(CheckTest, AKeptSessionIsClosedBeforeTheNextCheck)
{
    TPop3FaultServer Server({MessageWith({"Subject: one"})});
    SetSlot(1, Server.Server(), "alice", "pw");
    Start();
    Check();
    ASSERT_EQ(Rows().size(), 1u);
    Server.SetMessages({MessageWith({"Subject: one"}), MessageWith({"Subject: two"})});
    Check();
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Server.Sessions(), 2);
    const std::vector<std::string> Commands = Server.Commands();
    const auto Quit = std::find(Commands.begin(), Commands.end(), "QUIT");
    const auto SecondUser =
        std::find(std::next(std::find(Commands.begin(), Commands.end(), "USER alice")),
                  Commands.end(), "USER alice");
    EXPECT_LT(Quit, SecondUser);
}

// The fault server stalls on a message's header lines (the second's unless told otherwise);
// what the test does there runs on the user-interface thread while the listing waits.
class StalledCheckTest : public CheckTest {
protected:
    void StallOnSecondMessage(std::function<void()> WhileWaiting, int Stalling = 2)
    {
        const std::string Top = "TOP " + std::to_string(Stalling) + " ";
        Server.SetOverride(
            [WhileWaiting, Top](const std::string& Command, TPop3Connection& Client) {
                if (Command.rfind(Top, 0) != 0)
                    return false;
                TThread::Queue(nullptr, WhileWaiting);
                Client.Stall();
                return true;
            });
        SetSlot(1, Server.Server(), "alice", "pw");
    }

    TPop3FaultServer Server{{MessageWith({"Subject: first"}), MessageWith({"Subject: second"}),
                             MessageWith({"Subject: third"})}};
};

TEST_F(StalledCheckTest, CancelEmptiesTheListAndShowsTheBareBox)
{
    bool Busy = false;
    int RowsWhileWaiting = -1;
    StallOnSecondMessage([&] {
        Busy = Main->ServerBusy();
        RowsWhileWaiting = Main->ListView1->Items()->Count();
        EXPECT_EQ(Main->btExit->Caption(), "Cancel");
        EXPECT_EQ(Main->Exit1->Caption(), "Cancel");
        // C and D while the listing waits start nothing on the same connection.
        Main->ListView1->Items()->Item(0)->SetStateIndex(0);
        for (Word Key : {Word('C'), Word('D')})
            Main->FormKeyUp(Main, Key, TShiftState{});
        Main->btExitClick(Main->btExit);
    });
    Dialogs.Answer(mrOk);
    Start();
    Check();
    EXPECT_TRUE(Busy);
    EXPECT_EQ(RowsWhileWaiting, 1);
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"Operation has been canceled"});
    EXPECT_EQ(Server.Sessions(), 1);
    const std::vector<std::string> Commands = Server.Commands();
    EXPECT_EQ(std::count(Commands.begin(), Commands.end(), "QUIT"), 0);
    for (const std::string& Command : Commands)
        EXPECT_NE(Command.rfind("DELE", 0), 0u) << Command;
    EXPECT_FALSE(Main->ServerBusy());
    EXPECT_EQ(Main->btExit->Caption(), "E&xit");
    EXPECT_EQ(Main->Exit1->Caption(), "Exit");
    EXPECT_TRUE(Main->btList->Enabled());
    EXPECT_FALSE(Progress->Visible());
    const std::string Log = LogText();
    EXPECT_NE(Log.find("ERROR Operation has been canceled FOR alice"), std::string::npos) << Log;
    EXPECT_NE(Log.find("MAIL CHECK 0 msg(s)"), std::string::npos) << Log;
}

// The rows of the messages listed before the server stalls show while it stalls, not only when
// the next message comes: within about a frame of the last answer.
TEST_F(StalledCheckTest, TheRowsListedBeforeAStallShowWhileItLasts)
{
    int RowsWhileWaiting = -1;
    TPumpResult Waited = prTimedOut;
    StallOnSecondMessage(
        [&] {
            Waited = WaitUntil([&] { return Main->ListView1->Items()->Count() == 2; }, 2000);
            RowsWhileWaiting = Main->ListView1->Items()->Count();
            Main->btExitClick(Main->btExit);
        },
        3);
    Dialogs.Answer(mrOk);
    Start();
    Check();
    EXPECT_EQ(Waited, prDone);
    EXPECT_EQ(RowsWhileWaiting, 2);
}

// Closing the window while the listing waits cancels it, and the window closes once the
// check has unwound: the component is never freed inside its own wait.
TEST_F(StalledCheckTest, ClosingTheWindowCancelsTheCheckFirst)
{
    StallOnSecondMessage([&] { Main->Close(); });
    Dialogs.Answer(mrOk);
    Start();
    Check();
    EXPECT_FALSE(Main->ServerBusy());
    App->ProcessMessages();
    EXPECT_TRUE(App->Terminated());
    const std::vector<std::string> Commands = Server.Commands();
    EXPECT_EQ(std::count(Commands.begin(), Commands.end(), "QUIT"), 0);
}

// --- the activity log ---

class ActivityLogTest : public CheckTest {};

TEST_F(ActivityLogTest, RecordsMatchTheGoldenLog)
{
    SharedDovecot().WriteMailbox(
        {TestSupport::GeneratedMessage(1), TestSupport::GeneratedMessage(2)});
    SetDovecotSlot(1);
    WriteAll(LogPath(), "an earlier line\r\n");
    Start();
    Check();
    Put("Server", "Passwd1", TKessEncryption::Encipher("wrong", "mupo", 5));
    Dialogs.Answer(mrOk);
    Check();
    LogRecord({AutomaticModeLine(true)});
    LogRecord({AutomaticModeLine(false)});
    PinClock(EncodeDate(2026, 3, 1) + EncodeTime(9, 5, 0, 0), TestSupport::DottedSettings());
    LogRecord({MailCheckLine(7, "bob", "pop.example.org")});
    const std::string Text = WithoutMailbox(LogText());
    const std::string Golden = std::string(TARNWICK_FIXTURES) + "/app/log/check.log";
    if (UpdatingGoldens())
        WriteAll(Golden, Text);
    EXPECT_EQ(Text, ReadAll(Golden));
}

TEST_F(ActivityLogTest, ARecordIsWrittenWholeWithItsLineBreaksAsBlanks)
{
    Start();
    OpenLogFile();
    ASSERT_TRUE(LogOpen);
    WriteLogRecord({"one\r\nline", "two\nlines\r", "three"});
    WriteLogRecord(DeleteSpamLines("pop.example.org", "alice", "Hello", "bob@example.com", "",
                                   "1234", "12/1/2026 10:05 AM"));
    CloseLogFile();
    EXPECT_FALSE(LogOpen);
    EXPECT_EQ(LogFile, -1);
    EXPECT_EQ(LogText(), "one line\r\ntwo lines \r\nthree\r\n"
                         "DELETE SPAM on Sat 12/12/2026 2:30 PM\r\n"
                         "   Server:  pop.example.org Mailbox: alice\r\n"
                         "   Subject: Hello\r\n"
                         "   Sender:  bob@example.com \r\n"
                         "   Size:    1234  Date: 12/1/2026 10:05 AM\r\n");
}

class BlankLogNameTest : public CheckTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BlankLogNameTest, WritesNothingAndRaisesNothing)
{
    Put("General", "Logfile", GetParam());
    SharedDovecot().WriteMailbox({});
    SetDovecotSlot(1);
    Start();
    Check();
    EXPECT_NO_THROW(LogRecord({AutomaticModeLine(true)}));
    EXPECT_FALSE(LogOpen);
    EXPECT_TRUE(Dialogs.Calls().empty());
    for (const auto& Entry : std::filesystem::directory_iterator(Program.Path()))
        EXPECT_NE(Entry.path().extension(), ".log") << Entry.path();
    EXPECT_FALSE(std::filesystem::exists(Program.Path() + "logfile.txt"));
}

INSTANTIATE_TEST_SUITE_P(Names, BlankLogNameTest, ::testing::Values("", "  \r\n\b"));

TEST_F(ActivityLogTest, AMissingFolderIsMadeAndOneThatCannotBeGivesItsBox)
{
    Put("General", "Logfile", Program.Path() + "logs/2026/activity.log");
    WriteAll(Program.Path() + "plain-file", "x");
    Start();
    LogRecord({AutomaticModeLine(true)});
    EXPECT_EQ(ReadAll(Program.Path() + "logs/2026/activity.log"),
              "Automatic mode enabled at Sat 12/12/2026 2:30 PM\r\n");
    General->Edit1->SetText(Program.Path() + "plain-file/sub/activity.log");
    Dialogs.Answer(mrOk);
    LogRecord({AutomaticModeLine(false)});
    EXPECT_FALSE(LogOpen);
    EXPECT_EQ(DialogTexts(),
              std::vector<std::string>{"Unable to create directory = \"" + Program.Path() +
                                       "plain-file/sub" + "\"  Logging will not take place."});
}

TEST_F(ActivityLogTest, AFileThatCannotBeOpenedIsSilentlySkipped)
{
    std::filesystem::create_directory(Program.Path() + "a-folder");
    Put("General", "Logfile", Program.Path() + "a-folder");
    Start();
    EXPECT_NO_THROW(LogRecord({AutomaticModeLine(true)}));
    EXPECT_FALSE(LogOpen);
    EXPECT_TRUE(Dialogs.Calls().empty());
}

// --- the row filling on its own ---

TEST(MessageRowTexts, TheDateFollowsTheLocaleAndAnUnreadableOneStaysAsWritten)
{
    const TFormatSettings Saved = FormatSettings;
    FormatSettings = TestSupport::DottedSettings();
    ZevHeaders Headers;
    Headers.Add("Date: Tue, 1 Dec 2026 18:05:00 +0100");
    Headers.Add("From: =?utf-8?Q?J=C3=B6rg?= <joerg@example.de>");
    const TMessageRowTexts Texts = MessageRowTexts(Headers, 4321);
    FormatSettings = Saved;
    EXPECT_EQ(Texts.Date, "01.12.2026 18.05");
    EXPECT_EQ(Texts.Address, "joerg@example.de");
    EXPECT_EQ(Texts.RealName, "J\xC3\xB6rg");
    EXPECT_EQ(Texts.Size, "4321");
    EXPECT_EQ(Texts.Subject, "");
}

} // namespace
