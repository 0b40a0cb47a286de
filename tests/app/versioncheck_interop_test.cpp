// The version check against Python's HTTP server (the "updateserver" fixture): the verdicts,
// the answers that are no version, the notes of abiword and pandoc as abiword reads them, the
// status following the HTTP events, a hostile note and its links.
#include "tests/app/updateserver.h"
#include "tests/app/versionchecktest.h"

#include "tests/interop/mail/childprocess.h"
#include "tests/interop/mail/dovecot.h"

#include "controls/decor/eslabel.h"
#include "mail/aghttp.h"
#include "platform/loop/ttimer.h"
#include "platform/rtl/exceptions.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/textattributes.h"
#include "platform/ui/screen.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>

namespace {

using TestSupport::TUpdateServer;

TARNWICK_SHARED_SERVER(updateserver, TUpdateServer::StartShared);

const std::string VersionFile = "version/spam/ver.txt";
const std::string NoteFile = "version/spam/note.rtf";

// Text as words with each stretch of one format marked: "<face size b i>words".
class TShown {
public:
    void Add(const std::string& Text, const std::string& Format)
    {
        for (char C : Text) {
            if (C == ' ' || C == '\t' || C == '\v' || C == '\n' || C == '\r') {
                FPendingSpace = !FText.empty();
                continue;
            }
            if (Format != FFormat) {
                FText += (FPendingSpace ? " <" : "<") + Format + ">";
                FFormat = Format;
            } else if (FPendingSpace) {
                FText += ' ';
            }
            FPendingSpace = false;
            FText += C;
        }
    }
    const std::string& Text() const { return FText; }

private:
    std::string FText;
    std::string FFormat = "-";
    bool FPendingSpace = false;
};

std::string FormatShown(const std::string& Face, int Points, bool Bold, bool Italic)
{
    return Face + " " + std::to_string(Points) + (Bold ? " b" : "") + (Italic ? " i" : "");
}

// The note as the control shows it, character by character.
std::string OursShown(TwwDBRichEdit* Rich)
{
    TShown Shown;
    for (int I = 0;; ++I) {
        Rich->SetSelStart(I);
        Rich->SetSelLength(1);
        if (Rich->SelText().empty())
            break;
        const TTextAttributes* A = Rich->SelAttributes();
        Shown.Add(Rich->SelText(), FormatShown(A->Name(), A->Size(), A->Style().Contains(fsBold),
                                               A->Style().Contains(fsItalic)));
    }
    Rich->SetSelLength(0);
    return Shown.Text();
}

std::string Prop(const std::string& Props, const std::string& Name)
{
    const std::size_t At = Props.find(Name + ":");
    if (At == std::string::npos)
        return "";
    const std::size_t From = At + Name.size() + 1;
    const std::size_t End = Props.find(';', From);
    std::string Value = Props.substr(From, End == std::string::npos ? End : End - From);
    Value.erase(0, Value.find_first_not_of(' '));
    return Value;
}

// abiword's .abw: the text of its <c> spans, paragraphs apart.
std::string AbiwordShown(const std::string& Abw)
{
    TShown Shown;
    const std::size_t Body = Abw.find("<section");
    for (std::size_t At = Abw.find('<', Body); At != std::string::npos;
         At = Abw.find('<', At + 1)) {
        if (Abw.compare(At, 3, "<p ") == 0 || Abw.compare(At, 3, "<p>") == 0) {
            Shown.Add(" ", "");
        } else if (Abw.compare(At, 10, "<c props=\"") == 0) {
            const std::size_t PropsEnd = Abw.find('"', At + 10);
            const std::string Props = Abw.substr(At + 10, PropsEnd - At - 10);
            const std::size_t TextStart = Abw.find('>', PropsEnd) + 1;
            const std::string Text = Abw.substr(TextStart, Abw.find('<', TextStart) - TextStart);
            Shown.Add(Text, FormatShown(Prop(Props, "font-family"),
                                        std::atoi(Prop(Props, "font-size").c_str()),
                                        Prop(Props, "font-weight") == "bold",
                                        Prop(Props, "font-style") == "italic"));
        }
    }
    return Shown.Text();
}

std::string Words(const std::string& Text)
{
    TShown Shown;
    Shown.Add(Text, "");
    return Shown.Text().substr(Shown.Text().find('>') + 1);
}

class VersionCheckInterop : public VersionCheckTest {
protected:
    static void SetUpTestSuite() { Server = std::make_unique<TUpdateServer>(); }
    static void TearDownTestSuite() { Server.reset(); }
    void SetUp() override
    {
        VersionCheckTest::SetUp();
        ::setenv("TARNWICK_UPDATE_SERVER", Server->Address().c_str(), 1);
        Server->WriteFile(VersionFile, "1.9.8\r\nMarch 3, 2027\r\n");
        Server->WriteFile(NoteFile, Server->Note("abiword.rtf"));
        ASSERT_NE(Screen, nullptr);
        // Each status the HTTP events leave, once, and the cursor meanwhile.
        const TNotifyEvent Open = Window->agHTTP1->OnOpen;
        const ZevProgressEvent Progress = Window->agHTTP1->OnProgress;
        const ZevErrorEvent Error = Window->agHTTP1->OnError;
        const ZevLineEvent Line = Window->agHTTP1->OnLineReceived;
        Window->agHTTP1->OnOpen = [this, Open](TObject* Sender) {
            Open(Sender);
            Seen(Screen->Cursor() == crHourGlass ? Status() : "no hourglass");
        };
        Window->agHTTP1->OnProgress = [this, Progress](TObject* Sender, int Perc, int Bytes) {
            Progress(Sender, Perc, Bytes);
            Seen(Status());
        };
        Window->agHTTP1->OnError = [this, Error](TObject* Sender, std::string& Msg) {
            Error(Sender, Msg);
            Seen(Status());
        };
        Window->agHTTP1->OnLineReceived = [this, Line](TObject* Sender, const std::string& Text) {
            Line(Sender, Text);
            Seen(Status());
        };
    }
    void Seen(const std::string& Text)
    {
        if (Statuses.empty() || Statuses.back() != Text)
            Statuses.push_back(Text);
    }
    // The user's click on "Check version now", the box answered.
    void Check()
    {
        Dialogs.Answer(mrOk);
        Window->btCheck->Click();
    }
    // The one box after the first Before is the connection's, and nothing else changed.
    void ExpectConnectionFailure(const std::string& Name, std::size_t Before = 0)
    {
        ASSERT_EQ(Dialogs.Calls().size(), Before + 1) << Name;
        EXPECT_EQ(Dialogs.Calls().back().Text, "Could not establish connection to internet.")
            << Name;
        EXPECT_EQ(Dialogs.Calls().back().DlgType, mtError) << Name;
        EXPECT_TRUE(Window->btCheck->Enabled()) << Name;
        EXPECT_FALSE(Window->btUpdate->Enabled()) << Name;
        EXPECT_EQ(Window->lblTitle->Caption(), "Version Check for Tarnwick") << Name;
        EXPECT_FALSE(DownloadLeft()) << Name;
        EXPECT_EQ(Screen->Cursor(), crDefault) << Name;
    }

    static std::unique_ptr<TUpdateServer> Server;
    std::vector<std::string> Statuses;
};

std::unique_ptr<TUpdateServer> VersionCheckInterop::Server;

TEST_F(VersionCheckInterop, TheLatestVersionSaysSoAndShowsAbiwordsNoteAsAbiwordReadsIt)
{
    Check();
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "You have the latest version - 1.9.8");
    EXPECT_EQ(Dialogs.Calls()[0].DlgType, mtInformation);
    EXPECT_EQ(Status(), "You have the latest version - 1.9.8");
    EXPECT_EQ(Window->lblTitle->Caption(), "Version Check for Tarnwick");
    EXPECT_TRUE(Window->btUpdate->Enabled());
    EXPECT_FALSE(Window->btCheck->Enabled());
    EXPECT_FALSE(Window->Panel1->Visible());
    EXPECT_FALSE(DownloadLeft());
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_EQ(Statuses,
              (std::vector<std::string>{"Opening website", "Waiting for the web server to answer",
                                        "Transferring version information", "Opening website",
                                        "Waiting for the web server to answer",
                                        "Transferring version information"}));

    EXPECT_EQ(Words(NoteText()), Words(Server->Note("abiword.txt")));
    EXPECT_EQ(OursShown(Window->richEd), AbiwordShown(Server->Note("abiword.abw")));
    EXPECT_NE(OursShown(Window->richEd).find(" b>Tarnwick 2.0.0 <"), std::string::npos)
        << OursShown(Window->richEd);

    // The URL in the note opens in the browser, once, as it stands.
    const std::size_t Link = Window->richEd->Text().find(TestSupport::NoteLink);
    ASSERT_NE(Link, std::string::npos) << Window->richEd->Text();
    ClickAt(static_cast<int>(Link) + 12);
    ASSERT_EQ(Launches.Launches().size(), 1u);
    EXPECT_EQ(Launches.Launches()[0].Argv,
              (std::vector<std::string>{"xdg-open", TestSupport::NoteLink}));
}

TEST_F(VersionCheckInterop, AnyOtherVersionIsOutOfDateWithItsDate)
{
    struct TCase {
        const char* Name;
        std::string File;
        std::string Warning;
        std::string Status;
    };
    const std::vector<TCase> Cases = {
        {"newer, with a date", "2.0.0\nJune 1, 2027\n",
         "Your version is out of date, the latest version is 2.0.0 last updated on June 1, 2027",
         "Out of date!  Last version was on June 1, 2027"},
        {"older", "1.9.7\r\nMay 5, 2026\r\n",
         "Your version is out of date, the latest version is 1.9.7 last updated on May 5, 2026",
         "Out of date!  Last version was on May 5, 2026"},
        {"no date line", "2.1.0",
         "Your version is out of date, the latest version is 2.1.0 last updated on ",
         "Out of date!  Last version was on "},
    };
    Server->WriteFile(NoteFile, Server->Note("pandoc.rtf"));
    for (const TCase& Case : Cases) {
        Server->WriteFile(VersionFile, Case.File);
        Window->btCheck->SetEnabled(true);
        Window->lblTitle->SetCaption("Version Check for Tarnwick");
        const std::size_t Before = Dialogs.Calls().size();
        Check();
        ASSERT_EQ(Dialogs.Calls().size(), Before + 1) << Case.Name;
        EXPECT_EQ(Dialogs.Calls().back().Text, Case.Warning) << Case.Name;
        EXPECT_EQ(Dialogs.Calls().back().DlgType, mtWarning) << Case.Name;
        EXPECT_EQ(Window->lblTitle->Caption(), "Out of date!") << Case.Name;
        EXPECT_EQ(Status(), Case.Status) << Case.Name;
        EXPECT_TRUE(Window->btUpdate->Enabled()) << Case.Name;
        EXPECT_FALSE(Window->btCheck->Enabled()) << Case.Name;
        EXPECT_FALSE(DownloadLeft()) << Case.Name;
    }
    // pandoc's note, its link a field.
    EXPECT_EQ(Words(NoteText()), "Tarnwick 2.0.0 is out. It filters faster. Read more at " +
                                     std::string(TestSupport::NoteLink) + " today.");
    EXPECT_NE(OursShown(Window->richEd).find(" b>Tarnwick 2.0.0 <"), std::string::npos);
    EXPECT_NE(OursShown(Window->richEd).find(" i>filters <"), std::string::npos);
}

TEST_F(VersionCheckInterop, AnswersThatAreNoVersionFailTheCheckAndLeaveNothing)
{
    struct TCase {
        const char* Name;
        std::optional<std::string> File; // none: 404
    };
    const std::vector<TCase> Cases = {
        {"empty file", ""},
        {"empty first line", "\r\n2.0.0\r\n"},
        {"blank first line", "  \r\nJune 1, 2027\r\n"},
    };
    for (const TCase& Case : Cases) {
        const std::size_t Before = Dialogs.Calls().size();
        if (Case.File)
            Server->WriteFile(VersionFile, *Case.File);
        else
            Server->RemoveFile(VersionFile);
        Window->richEd->SetText("as it was");
        Statuses.clear();
        Check();
        ExpectConnectionFailure(Case.Name, Before);
        EXPECT_EQ(Window->richEd->Text(), "as it was") << Case.Name;
        EXPECT_EQ(Statuses.front(), "Opening website") << Case.Name;
    }
}

TEST_F(VersionCheckInterop, NoServerFailsTheCheckWithTheErrorOnTheStatus)
{
    ::setenv("TARNWICK_UPDATE_SERVER",
             ("127.0.0.1:" + std::to_string(TestSupport::FreeLoopbackPort())).c_str(), 1);
    Check();
    ExpectConnectionFailure("no server");
    ASSERT_EQ(Statuses.size(), 2u);
    EXPECT_EQ(Statuses[0], "Opening website");
    EXPECT_EQ(Statuses[1].rfind("Error : ", 0), 0u) << Statuses[1];
    EXPECT_EQ(Status(), Statuses[1]);
}

TEST_F(VersionCheckInterop, ANoteThatIsMissingOrPlainTextStillGivesTheVerdict)
{
    Server->RemoveFile(NoteFile);
    Window->richEd->SetText("as it was");
    Check();
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "You have the latest version - 1.9.8");
    // Said in the note's place, as every note that does not come.
    EXPECT_EQ(Window->richEd->Text(), "The release note could not be fetched: the web server "
                                      "answered 404 instead of the note.");
    EXPECT_FALSE(DownloadLeft());

    Server->WriteFile(NoteFile, "Tarnwick 2.0.0 is out.\r\nNo rich text here.\r\n");
    Window->btCheck->SetEnabled(true);
    Check();
    EXPECT_EQ(Dialogs.Calls().size(), 2u);
    EXPECT_EQ(NoteText(), "Tarnwick 2.0.0 is out.\nNo rich text here.\n");
    EXPECT_EQ(Status(), "You have the latest version - 1.9.8");
    EXPECT_FALSE(DownloadLeft());
}

TEST_F(VersionCheckInterop, AHostileNoteEndsCleanlyAndItsLinksOpenOnlyTheWebAndMail)
{
    const int Depth = 20000;
    // A link opens the text it shows.
    std::string Note = "{\\rtf1\\ansi Notes ";
    for (const char* Link : {"file:///etc/passwd", "-oProxyCommand=touch", "javascript:alert(1)",
                             "mailto:sales@ombrel.example"})
        Note += std::string("{\\field{\\*\\fldinst{HYPERLINK \"") + Link + "\"}}{\\fldrslt{" +
                Link + "}}} and ";
    Note += "\\par ";
    Note += std::string(Depth, '{') + "deep" + std::string(Depth, '}');
    Note += "{\\pict\\wmetafile8\\picw10\\pich10 \\bin2147483647 abc";
    Server->WriteFile(NoteFile, Note);
    Check();
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Status(), "You have the latest version - 1.9.8");
    EXPECT_FALSE(DownloadLeft());
    EXPECT_EQ(Screen->Cursor(), crDefault);

    // The file link is a link like the mail link; the shell gets only the mail link.
    std::vector<std::string> Clicked;
    Window->richEd->OnURLOpen = [&](TwwCustomRichEdit*, const std::string& URL, bool&) {
        Clicked.push_back(URL);
    };
    const std::string Text = Window->richEd->Text();
    for (const char* Link : {"file:///etc/passwd", "-oProxyCommand=touch", "javascript:alert(1)"}) {
        const std::size_t At = Text.find(Link);
        ASSERT_NE(At, std::string::npos) << Link << " in " << Text;
        ClickAt(static_cast<int>(At) + 2);
        EXPECT_TRUE(Launches.Launches().empty()) << Link;
    }
    EXPECT_EQ(Clicked, std::vector<std::string>{"file:///etc/passwd"});
    const std::size_t Mail = Text.find("mailto:");
    ASSERT_NE(Mail, std::string::npos);
    ClickAt(static_cast<int>(Mail) + 2);
    ASSERT_EQ(Launches.Launches().size(), 1u);
    EXPECT_EQ(Launches.Launches()[0].Argv,
              (std::vector<std::string>{"xdg-open", "mailto:sales@ombrel.example"}));
}

// The note is news beside the verdict: one that fails says why where it would be, and the
// verdict is given all the same.
TEST_F(VersionCheckInterop, ANoteOverTheClientsLimitIsSaidInItsPlaceAndTheVerdictFollows)
{
    Server->WriteFile(NoteFile, "{\\rtf1 " + std::string(DefaultMaxBodySize, 'x') + "}");
    Window->richEd->SetText("as it was");
    Check();
    Server->WriteFile(NoteFile, Server->Note("abiword.rtf"));
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "You have the latest version - 1.9.8");
    EXPECT_EQ(Status(), "You have the latest version - 1.9.8");
    EXPECT_EQ(Window->richEd->Text().rfind("The release note could not be fetched: ", 0), 0u)
        << Window->richEd->Text();
    EXPECT_FALSE(Window->btCheck->Enabled());
    EXPECT_TRUE(Window->btUpdate->Enabled());
    EXPECT_FALSE(DownloadLeft());
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

// A web server that answers the check badly, started by the test, and the check pointed at it.
class TBadServer {
public:
    explicit TBadServer(const std::string& Mode) : FServer(Mode)
    {
        ::setenv("TARNWICK_UPDATE_SERVER", FServer.Address().c_str(), 1);
    }

private:
    TestSupport::TBadUpdateServer FServer;
};

double SecondsSince(std::chrono::steady_clock::time_point Start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// A server that never answers, and one that drips its header a line a second, are given the
// check's one deadline in all, then the check says it stopped.
TEST_F(VersionCheckInterop, TheWholeCheckHasOneDeadline)
{
    for (const char* Mode : {"dead", "drip"}) {
        SCOPED_TRACE(Mode);
        TBadServer Bad(Mode);
        Window->CheckSeconds = 3;
        Statuses.clear();
        const std::size_t Before = Dialogs.Calls().size();
        const auto Start = std::chrono::steady_clock::now();
        Check();
        EXPECT_GE(SecondsSince(Start), 2.5);
        EXPECT_LT(SecondsSince(Start), 8.0);
        ASSERT_EQ(Dialogs.Calls().size(), Before + 1);
        const std::string Stopped = "The version check was stopped: the web server took longer "
                                    "than 3 seconds to answer.";
        EXPECT_EQ(Dialogs.Calls().back().Text, Stopped);
        // While the server is silent the status says it is awaited; its first line is news.
        ASSERT_GE(Statuses.size(), 3u);
        EXPECT_EQ(Statuses[0], "Opening website");
        EXPECT_EQ(Statuses[1], "Waiting for the web server to answer");
        const bool Transferred = std::find(Statuses.begin(), Statuses.end(),
                                           "Transferring version information") != Statuses.end();
        EXPECT_EQ(Transferred, std::string(Mode) == "drip");
        EXPECT_EQ(Status(), "Error : " + Stopped);
        EXPECT_TRUE(Window->btCheck->Enabled());
        EXPECT_FALSE(Window->btUpdate->Enabled());
        EXPECT_FALSE(DownloadLeft());
        EXPECT_EQ(Screen->Cursor(), crDefault);
    }
}

// Close, or the window manager's close, while the server keeps the check waiting ends the
// check at once, with no box after; the window runs modally, as the about box shows it.
TEST_F(VersionCheckInterop, CloseEndsAWaitingCheckAtOnce)
{
    TBadServer Bad("dead");
    Window->Hide();
    for (const bool ByWindowManager : {false, true}) {
        SCOPED_TRACE(ByWindowManager ? "the window manager's close" : "Close");
        Window->btCheck->SetEnabled(true);
        bool Checking = false;
        TTimer Check(nullptr), User(nullptr);
        Check.SetInterval(100);
        Check.OnTimer = [&](TObject*) {
            Check.SetEnabled(false);
            User.SetEnabled(true);
            Window->btCheck->Click();
        };
        User.SetInterval(400);
        User.OnTimer = [&](TObject*) {
            User.SetEnabled(false);
            Checking = Window->Checking();
            if (ByWindowManager)
                SendMessage(Window->Handle(), WM_CLOSE, 0, 0);
            else
                Window->btClose->Click();
        };
        Check.SetEnabled(true);
        const auto Start = std::chrono::steady_clock::now();
        EXPECT_EQ(Window->ShowModal(), mrCancel);
        EXPECT_LT(SecondsSince(Start), 3.0);
        EXPECT_TRUE(Checking);
        EXPECT_FALSE(Window->Visible());
        EXPECT_TRUE(Dialogs.Calls().empty());
        EXPECT_FALSE(Window->Checking());
        EXPECT_FALSE(DownloadLeft());
    }
}

// What a server answers in place of the version file is said for what it is: the box says
// what the status bar knows, and a server that was reached is no connection that failed.
TEST_F(VersionCheckInterop, AnAnswerThatIsNoVersionIsSaidForWhatItIs)
{
    const std::string Unreadable =
        "The version information could not be read: the web server's answer is no version "
        "number.";
    const std::string NotThere = "The version information could not be fetched: the web server "
                                 "answered 404 instead of the version.";
    // A server of another kind: its reply is said to be no web server's, at once.
    const std::string NotWeb = "The version information could not be fetched: the server's reply "
                               "was not a web server's answer.";
    struct TCase {
        const char* Mode; // "" for the fixture's server without the file
        std::string Said;
    };
    for (const TCase& Case :
         {TCase{"garbage", Unreadable}, TCase{"html", Unreadable}, TCase{"", NotThere},
          TCase{"nothttp", NotWeb}, TCase{"noline", NotWeb}, TCase{"nostatus", NotWeb},
          TCase{"banner", NotWeb}, TCase{"dovecot", NotWeb},
          TCase{"huge",
                "The version information could not be fetched: Response body is too large."}}) {
        SCOPED_TRACE(*Case.Mode != '\0' ? Case.Mode : "404");
        std::unique_ptr<TBadServer> Bad;
        std::unique_ptr<TestSupport::TDovecot> Pop;
        if (std::string(Case.Mode) == "dovecot") {
            // A POP3 server greets first, then answers every line of the request with -ERR.
            Pop = std::make_unique<TestSupport::TDovecot>();
            ::setenv("TARNWICK_UPDATE_SERVER", Pop->Server().c_str(), 1);
        } else if (*Case.Mode != '\0') {
            Bad = std::make_unique<TBadServer>(Case.Mode);
        } else {
            Server->RemoveFile(VersionFile);
        }
        Window->richEd->SetText("as it was");
        const std::size_t Before = Dialogs.Calls().size();
        const auto Start = std::chrono::steady_clock::now();
        Check();
        EXPECT_LT(SecondsSince(Start), 5.0);
        ASSERT_EQ(Dialogs.Calls().size(), Before + 1);
        EXPECT_EQ(Dialogs.Calls().back().Text, Case.Said);
        EXPECT_EQ(Dialogs.Calls().back().DlgType, mtError);
        EXPECT_EQ(Status(), "Error : " + Case.Said);
        EXPECT_EQ(Window->richEd->Text(), "as it was");
        EXPECT_EQ(Window->lblTitle->Caption(), "Version Check for Tarnwick");
        EXPECT_TRUE(Window->btCheck->Enabled());
        EXPECT_FALSE(DownloadLeft());
        ::setenv("TARNWICK_UPDATE_SERVER", Server->Address().c_str(), 1);
    }
}

// A release note answered by a server of another kind: the verdict is given and the note's
// place says what came instead.
TEST_F(VersionCheckInterop, ANoteFromAServerOfAnotherKindIsSaidForWhatItIs)
{
    TBadServer Bad("sshnote");
    Check();
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "You have the latest version - 1.9.8");
    EXPECT_EQ(Window->richEd->Text(), "The release note could not be fetched: the server's reply "
                                      "was not a web server's answer.");
    EXPECT_TRUE(Window->btUpdate->Enabled());
    EXPECT_FALSE(DownloadLeft());
}

// A release note that never comes: the verdict is given when the deadline ends the wait for
// it, and the note's place says what became of it.
TEST_F(VersionCheckInterop, ANoteThatNeverComesLeavesTheVerdictAndSaysSo)
{
    TBadServer Bad("nonote");
    Window->CheckSeconds = 3;
    const auto Start = std::chrono::steady_clock::now();
    Check();
    EXPECT_LT(SecondsSince(Start), 8.0);
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "You have the latest version - 1.9.8");
    EXPECT_EQ(Status(), "You have the latest version - 1.9.8");
    EXPECT_EQ(Window->richEd->Text(), "The release note could not be fetched: the web server took "
                                      "longer than 3 seconds to answer.");
    EXPECT_TRUE(Window->btUpdate->Enabled());
    EXPECT_FALSE(DownloadLeft());
}

} // namespace

namespace {

// "Check version now" is off while a check runs, so that a second click sends no second
// request; a check that gave no verdict gives it back, one with a verdict keeps it off.
TEST_F(VersionCheckInterop, CheckVersionNowIsOffWhileTheCheckRuns)
{
    std::vector<bool> EnabledWhileChecking;
    const TNotifyEvent Open = Window->agHTTP1->OnOpen;
    Window->agHTTP1->OnOpen = [&](TObject* Sender) {
        Open(Sender);
        EnabledWhileChecking.push_back(Window->btCheck->Enabled());
    };
    Server->RemoveFile(VersionFile);
    Check();
    EXPECT_EQ(EnabledWhileChecking, std::vector<bool>{false});
    EXPECT_TRUE(Window->btCheck->Enabled()) << "no verdict: the user may try again";

    Server->WriteFile(VersionFile, "1.9.8\r\nMarch 3, 2027\r\n");
    EnabledWhileChecking.clear();
    Check();
    EXPECT_EQ(EnabledWhileChecking, (std::vector<bool>{false, false}));
    EXPECT_FALSE(Window->btCheck->Enabled());
    EXPECT_EQ(Dialogs.Calls().back().Text, "You have the latest version - 1.9.8");
}

} // namespace
