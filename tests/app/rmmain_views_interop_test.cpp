// The views behind a verdict against a mailbox listed from the private Dovecot (and the scripted
// fault server for a retrieval that breaks): the reasons, the header lines of the selected rows
// and a body fetched into msg_<n>.eml and shown decoded.
#include "app/viewhdr.h"
#include "tests/app/listcmdstest.h"
#include "tests/mail/pop3faultserver.h"

#include "controls/decor/explbtn.h"
#include "controls/entry/ovctimer.h"
#include "mail/mspop3.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/memo.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using TestSupport::Cell;
using TestSupport::MessageWith;
using TestSupport::ReadAll;
using TestSupport::SharedDovecot;
using TestSupport::WriteAll;

class ViewsTest : public TestSupport::TListFixture {
protected:
    struct TViewed {
        int Shown = 0;
        std::string Title;
        std::vector<std::string> Lines;
    };

    // What the next viewer the main window opens shows; it is closed with OK.
    TViewed& WatchViewer()
    {
        // Cleared first so the count and the lines describe only the next viewer; otherwise lines
        // from an earlier viewer would stay in front of the new ones.
        Viewed = TViewed();
        // The handler runs when the main window opens its next header viewer, so it must be
        // registered before the menu click that opens one.
        OnWindow<TfrmViewHeader>([this](TfrmViewHeader* Viewer) {
            ++Viewed.Shown;
            Viewed.Title = Viewer->lblTitle->Caption();
            // The text, not Lines: the viewer wraps long lines on screen.
            const std::string Text = Viewer->Memo1->Text();
            // Splits the memo text on CRLF: "a\r\n\r\nb" gives "a", "", "b", while a trailing CRLF
            // adds no empty last line because Start then equals the size, and an empty text gives
            // no lines at all.
            std::string::size_type Start = 0;
            while (Start < Text.size()) {
                std::string::size_type End = Text.find("\r\n", Start);
                if (End == std::string::npos)
                    End = Text.size();
                Viewed.Lines.push_back(Text.substr(Start, End - Start));
                Start = End + 2;
            }
            // Pressing OK ends the viewer's modal run, so the menu handler that opened it returns
            // to the test.
            Viewer->btOK->Click();
        });
        // A reference to the member, so a caller can read what the handler recorded once the
        // action that opens the viewer has run.
        return Viewed;
    }
    // Asks for the reasons of the one row Index, expects exactly one viewer under the reasons
    // title, and returns its lines: sender, subject, an empty line, then the verdict lines.
    std::vector<std::string> Reasons(int Index)
    {
        Select({Index});
        WatchViewer();
        Main->Why1Click(Main->Why1);
        EXPECT_EQ(Viewed.Shown, 1);
        EXPECT_EQ(Viewed.Title, "Reasons that e-mail is marked or not marked");
        return Viewed.Lines;
    }
    std::string MessageFile(int N) const
    {
        // N is the zero-based row: row 1 is saved as msg_1.eml, while the server calls it message
        // 2.
        return Program.Path() + "msg_" + std::to_string(N) + ".eml";
    }
    bool AnyMarkOnTheComponent() const
    {
        // Any nonzero Flags on a listed message counts as a mark, such as the delete mark that
        // MarkDelete sets.
        const ZevRemoteInfo* Info = Main->msRemotePOP1->RemoteInfo();
        for (int I = 0; I < Info->GetCount(); ++I)
            if (Info->GetItem(I)->Flags != 0)
                return true;
        return false;
    }

    TViewed Viewed;
};

TEST_F(ViewsTest, ReasonsOfNoMatchAMarkByHandAndAResetAndNoVerdictChanges)
{
    // Only the second subject contains "buy", so only row 1 matches the rule set on subject grid
    // row 1.
    List({MessageWith({"From: a@one.example", "Subject: hello"}),
          MessageWith({"From: b@two.example", "Subject: buy now"}),
          MessageWith({"From: c@three.example", "Subject: plain"})},
         [this] { SubjectRule(1, "Contains", "buy", true); });
    // One verdict per row in list order; only the matching row has a value other than -1.
    ASSERT_EQ(Verdicts(), (std::vector<int>{-1, 0, -1}));
    const std::string Neither =
        "Message was neither on the White List nor on the list of matching criteria";

    EXPECT_EQ(Reasons(0), (std::vector<std::string>{"Message from a@one.example",
                                                    "Subject of   hello", "", Neither}));

    // A mark by hand keeps the rule verdict ("neither") and adds a line saying the user marked the
    // row.
    Row(2)->SetStateIndex(0);
    EXPECT_EQ(Reasons(2),
              (std::vector<std::string>{"Message from c@three.example", "Subject of   plain", "",
                                        Neither, "** You marked this message **"}));

    // After the reset, the row the rule marked reports both the rule it hit and that it was
    // un-marked.
    Main->ResetButtonClick(Main);
    // Taken after the reset, so the check below shows that asking for the reasons leaves this
    // subject grid cell unchanged.
    const std::string Hits = Cell(Options->gridSubject, 5, 1);
    EXPECT_EQ(Reasons(1),
              (std::vector<std::string>{"Message from b@two.example", "Subject of   buy now", "",
                                        "Delete   :  Subject Contains \"buy\" ",
                                        "** You un-marked this message **"}));
    EXPECT_EQ(Cell(Options->gridSubject, 5, 1), Hits);
    EXPECT_EQ(Verdicts(), (std::vector<int>{-1, -1, -1}));
    EXPECT_FALSE(Main->WhyMode);
    EXPECT_TRUE(DialogTexts().empty());
}

TEST_F(ViewsTest, OneMessageViewsOfSeveralSelectedShowTheFirstInListOrder)
{
    List({MessageWith({"From: a@one.example", "Subject: first"}),
          MessageWith({"From: b@two.example", "Subject: second"})});
    // Rows are selected in reverse order. The viewer still shows row 0, the first in list order,
    // not the first one selected.
    Select({1, 0});
    // The OK answer is for the warning box about a view of several messages.
    Dialogs.Answer(mrOk);
    WatchViewer();
    Main->Why1Click(Main->Why1);
    EXPECT_EQ(DialogTexts(),
              std::vector<std::string>{"You have selected more than one message to view.  Only "
                                       "one message can be viewed at one time.  The first one "
                                       "selected will be displayed."});
    ASSERT_GE(Viewed.Lines.size(), 2u);
    EXPECT_EQ(Viewed.Lines[1], "Subject of   first");
}

// Each selected row's header block is preceded by a 38-asterisk line, then "Subject : ... Sender :
// address", then another asterisk line; the raw header lines follow as received.
TEST_F(ViewsTest, HeadersOfTwoRowsComeAsReceivedEachUnderItsAsteriskLines)
{
    // The tab-led continuation stays its own line in the viewer; it is not joined to "X-Note".
    const std::vector<std::string> First = {"From: Ann <a@one.example>", "Subject: first",
                                            "X-Note: folded", "\tcontinued"};
    // The encoded-word subject is decoded to UTF-8 ("caf\xC3\xA9") in the summary line only; the
    // raw header line keeps the encoding.
    const std::vector<std::string> Third = {"From: c@three.example",
                                            "Subject: =?UTF-8?Q?caf=C3=A9?="};
    List({MessageWith(First), MessageWith({"From: b@two.example", "Subject: second"}),
          MessageWith(Third)});
    Select({0, 2});
    TViewed& Shown = WatchViewer();
    Main->ViewHeader1Click(Main->ViewHeader1);
    const std::string Stars(38, '*');
    std::vector<std::string> Expected = {Stars, "Subject : first Sender : a@one.example", Stars};
    Expected.insert(Expected.end(), First.begin(), First.end());
    Expected.insert(Expected.end(),
                    {Stars, "Subject : caf\xC3\xA9 Sender : c@three.example", Stars});
    Expected.insert(Expected.end(), Third.begin(), Third.end());
    EXPECT_EQ(Shown.Title, "Contents of selected e-mail headers");
    EXPECT_EQ(Shown.Lines, Expected);
}

TEST_F(ViewsTest, ABodyIsFetchedIntoItsMessageFileAndShownDecoded)
{
    // Quoted-printable body: "=\r\n" is a soft break that joins "au lait" and " and more", and
    // "=3D" decodes to "=", so the viewer shows two lines.
    const std::string Second = MessageWith(
        {"From: b@two.example", "Subject: second", "MIME-Version: 1.0",
         "Content-Type: text/plain; charset=utf-8", "Content-Transfer-Encoding: quoted-printable"},
        "caf=C3=A9 au lait=\r\n and more\r\n=3D sign\r\n");
    List({MessageWith({"From: a@one.example", "Subject: first"}), Second});
    // A message file of an earlier retrieval must not pass for this one.
    WriteAll(MessageFile(1), "stale");
    // A delete mark set beforehand on message 0; the retrieval of row 1 must not leave it behind.
    Main->msRemotePOP1->MarkDelete(0);
    Select({1});
    TViewed& Shown = WatchViewer();
    Main->ViewMessages1Click(Main->ViewMessages1);
    // The file holds the message exactly as listed, replacing the stale text.
    EXPECT_EQ(ReadAll(MessageFile(1)), Second);
    EXPECT_EQ(Shown.Title, "Contents of e-mail");
    EXPECT_EQ(Shown.Lines, (std::vector<std::string>{"caf\xC3\xA9 au lait and more", "= sign"}));
    EXPECT_TRUE(DialogTexts().empty());
    // The stray delete mark went with the retrieval, and nothing stays marked.
    EXPECT_FALSE(AnyMarkOnTheComponent());
    EXPECT_FALSE(Main->InRetrieve);
    EXPECT_TRUE(Main->btList->Enabled());
    EXPECT_FALSE(Progress->Visible());
    // Listing again still shows both rows, so the earlier delete mark was not carried out.
    Check();
    EXPECT_EQ(Main->ListView1->Items()->Count(), 2);
}

TEST_F(ViewsTest, OnlyAMessageAbove50000BytesAsksBeforeItIsFetched)
{
    // A message of exactly Size bytes as the server counts them.
    auto OfSize = [](int Size) {
        // Head has an empty body. Size - Head.size() - 2 filler bytes plus the final CRLF make
        // exactly Size bytes: a 60-byte head and Size 50000 give 49938 'x' characters plus 2.
        const std::string Head = MessageWith({"From: a@one.example", "Subject: big"}, "");
        return Head + std::string(static_cast<std::size_t>(Size) - Head.size() - 2, 'x') + "\r\n";
    };
    // Answer 0 means that no box answer is queued, because no question is expected. At 50000 bytes
    // there is no question; at 50001 bytes, No skips the fetch and Yes fetches.
    const struct {
        int Size;
        int Answer; // to the question, when it is asked
        bool Fetched;
    } Cases[] = {{50000, 0, true}, {50001, mrNo, false}, {50001, mrYes, true}};
    List({OfSize(50000), OfSize(50001)});
    // Column 2 of a row shows the size the server reported.
    ASSERT_EQ(Row(0)->SubItems()->Strings(2), "50000");
    ASSERT_EQ(Row(1)->SubItems()->Strings(2), "50001");
    for (const auto& C : Cases) {
        const int Index = C.Size == 50000 ? 0 : 1;
        // Removed each time, so the existence check below reflects only this case; the 50001-byte
        // row is viewed twice.
        std::filesystem::remove(MessageFile(Index));
        Select({Index});
        // The number of boxes before the view, so that exactly one more box can be checked when a
        // question is expected.
        const std::size_t Boxes = Dialogs.Calls().size();
        if (C.Answer != 0)
            Dialogs.Answer(C.Answer);
        TViewed& Shown = WatchViewer();
        Main->ViewMessages1Click(Main->ViewMessages1);
        if (C.Answer != 0) {
            ASSERT_EQ(Dialogs.Calls().size(), Boxes + 1) << C.Size;
            EXPECT_EQ(Dialogs.Calls().back().Text,
                      "The message you have selected to view is quite large - 50001 bytes. Are "
                      "you sure you wish to download and view it?");
        } else {
            EXPECT_EQ(Dialogs.Calls().size(), Boxes) << C.Size;
        }
        EXPECT_EQ(std::filesystem::exists(MessageFile(Index)), C.Fetched) << C.Answer;
        EXPECT_EQ(Shown.Shown, C.Fetched ? 1 : 0) << C.Answer;
        if (!C.Fetched)
            Script.reset(); // the viewer it waited for never came
    }
}

TEST_F(ViewsTest, AMessageGoneFromTheServerIsSaidSoAndLeavesNoFile)
{
    const std::string First = MessageWith({"From: a@one.example", "Subject: first"});
    List({First, MessageWith({"From: b@two.example", "Subject: second"})});
    // Another client took the second message meanwhile, and the server closed the session.
    Main->msRemotePOP1->CloseSession();
    SharedDovecot().WriteMailbox({First});
    // The stale file must not survive a retrieval that found no message.
    WriteAll(MessageFile(1), "stale");
    Select({1});
    Dialogs.Answer(mrOk);
    FailOnUnplayedWindow();
    Main->ViewMessages1Click(Main->ViewMessages1);
    // "Message 2" is the server's one-based number for row 1.
    EXPECT_EQ(DialogTexts(), std::vector<std::string>{"Message 2 is no longer on the server"});
    EXPECT_FALSE(std::filesystem::exists(MessageFile(1)));
    // The view does not fall back to the message that is still on the server.
    EXPECT_FALSE(std::filesystem::exists(MessageFile(0)));
    EXPECT_FALSE(AnyMarkOnTheComponent());
}

TEST_F(ViewsTest, ABodyIsNotFetchedWhileAnotherServerOperationRuns)
{
    List({MessageWith({"From: a@one.example", "Subject: first"})});
    Select({0});
    const std::string Before = Status();
    FailOnUnplayedWindow();
    // Each busy flag is set alone. A view must then do nothing: no file, no status change, no
    // progress bar and no box.
    bool* const Flags[] = {&InCheck, &InDelete, &Main->InRetrieve};
    for (bool* Busy : Flags) {
        *Busy = true;
        Main->ViewMessages1Click(Main->ViewMessages1);
        *Busy = false;
        EXPECT_FALSE(std::filesystem::exists(MessageFile(0)));
        EXPECT_EQ(Status(), Before);
        EXPECT_FALSE(Progress->Visible());
        EXPECT_TRUE(DialogTexts().empty());
    }
}

TEST_F(ViewsTest, AFailedRetrievalRestoresTheWindowAndShowsTheErrorInTheStatus)
{
    TestSupport::TPop3FaultServer Fault({MessageWith({"From: a@one.example", "Subject: first"})});
    // Any command starting with RETR drops the connection and counts as handled; returning false
    // leaves every other command to the server's normal replies.
    Fault.SetOverride([](const std::string& Command, TestSupport::TPop3Connection& Client) {
        if (Command.rfind("RETR", 0) != 0)
            return false;
        Client.Reset();
        return true;
    });
    // Mailbox slot 1 points at the fault server, so listing works and only the retrieval fails.
    SetSlot(1, Fault.Server(), "alice", "secret");
    SetPreferred(1);
    Put("General", "Automatic", "1");
    Start();
    Check();
    // On failure, the boxes shown are printed to explain why listing gave no row.
    ASSERT_EQ(Main->ListView1->Items()->Count(), 1) << testing::PrintToString(DialogTexts());
    Select({0});
    FailOnUnplayedWindow();
    Main->ViewMessages1Click(Main->ViewMessages1);
    // The status holds the error, not the retrieval progress text, and never the password.
    EXPECT_FALSE(Status().empty());
    EXPECT_EQ(Status().find("Retriev"), std::string::npos) << Status();
    EXPECT_EQ(Status().find("secret"), std::string::npos);
    EXPECT_FALSE(Progress->Visible());
    EXPECT_TRUE(Main->btList->Enabled());
    EXPECT_TRUE(Main->btMark->Visible());
    EXPECT_EQ(Main->btExit->Caption(), "E&xit");
    EXPECT_FALSE(LogOpen);
    EXPECT_FALSE(Main->InRetrieve);
    // The check trigger is enabled again after the failed retrieval.
    EXPECT_TRUE(Main->TimerPool->GetTriggerEnabled(CheckTrigger));
    EXPECT_FALSE(AnyMarkOnTheComponent());
    EXPECT_FALSE(std::filesystem::exists(MessageFile(0)));
    EXPECT_TRUE(DialogTexts().empty());
}

} // namespace
