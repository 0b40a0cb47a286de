// The program at work from end to end: started as a user starts it, with its settings and rules
// written beforehand, it checks a mailbox on Dovecot (sender domains asked of dnsmasq; both the
// servers this binary's tests share in a CTest run), deletes what its rules mark on the keys C and
// D, and hands over to the mail program. Python's poplib then looks at the mailbox independently.
#include "tests/app/statswindowflat.h"
#include "tests/app/updateserver.h"
#include "tests/gui/app/appwindows.h"
#include "tests/gui/windowmanager.h"
#include "tests/gui/xserver.h"
#include "tests/interop/mail/dnsmasq.h"
#include "tests/interop/mail/dovecot.h"
#include "tests/support/pdftools.h"
#include "tests/support/picturecompare.h"
#include "tests/support/rulelist.h"
#include "tests/support/tempfolder.h"

#include "app/about.h"
#include "app/chartit.h"
#include "app/listrows.h"
#include "app/versioncheck.h"
#include "desktop/encryp.h"
#include "mail/msmime.h"
#include "mail/mspars.h"
#include "platform/forms/form.h"
#include "platform/gfx/bitmap.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/pagecontrol.h"
#include "tests/support/scripttexts.h"
#include "tests/support/updategoldens.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using guiapp::InForm;
using guiapp::Painted;
using guiapp::TabCentre;
using guitest::PumpUntil;
using guitest::RunTool;
using TestSupport::ReadAll;
using TestSupport::RuleListText;
using TestSupport::WriteAll;

namespace {

// Mail exchangers for the good domains; every other name under test does not exist.
const std::vector<std::string> DomainRecords = {
    "--mx-host=good.test,mx.good.test,10", "--mx-host=known.test,mx.known.test,10",
    "--mx-host=spam.test,mx.spam.test,10", "--local=/test/"};

} // namespace

TARNWICK_SHARED_SERVER(dovecot, TestSupport::TDovecot::StartShared);
TARNWICK_SHARED_SERVER(dnsmasq, [] { return TestSupport::TDnsmasq::StartShared(DomainRecords); });

namespace {

const std::string KeyPath = "Software\\Ombrel Corporation\\Tarnwick\\10";

// One message of the mailbox, with the verdict its rules give, worked out by hand.
struct TMail {
    std::string From;
    std::string Subject;
    std::string Extra; // further header lines, each ending in CR LF
    bool Deleted;      // marked for deletion (0) or as a known spammer (2)
};

// Against the rules seeded below (white list, subject, sender, header rules, unknown domains on
// with "delete", the known list), in the order the engine applies them.
const std::vector<TMail> Mails = {
    // The white list comes first: its subject would be deleted otherwise.
    {"Friend <friend@good.test>", "CHEAP PILLS inside", "", false},
    // Sender rule: domain equals spam.test.
    {"Seller <seller@spam.test>", "Hello", "", true},
    // Subject rule "cheap pills", which deletes.
    {"Bob <bob@good.test>", "Buy cheap pills now", "", true},
    // Subject rule "Is UPPERCASE", a question only: kept.
    {"Carol <carol@good.test>", "MEETING AT NOON", "", false},
    // Header rule on a whole line.
    {"Dave <dave@good.test>", "Report", "X-Mailer: BulkBlaster 3.1\r\n", true},
    // No mail exchanger: the domain does not exist. No display name.
    {"eve@nowhere.test", "Greetings", "", true},
    // Known spammer by domain (the domain itself has a mail exchanger).
    {"Mallory <mallory@known.test>", "Invoice", "", true},
    {"Alice Smith <alice.smith@good.test>", "Lunch tomorrow", "", false},
    // Three labels: the domain asked for is good.test.
    {"Grace <grace@mail.good.test>", "Photos", "", false},
};

std::string MessageText(const TMail& Mail, int Number)
{
    return "From: " + Mail.From + "\r\nTo: alice@good.test\r\nSubject: " + Mail.Subject +
           "\r\nDate: Sat, 01 Jan 2022 10:" + (Number < 10 ? "0" : "") + std::to_string(Number) +
           ":00 +0000\r\n" + "Message-ID: <" + std::to_string(Number) + ".e2e@good.test>\r\n" +
           Mail.Extra + "\r\nBody of message " + std::to_string(Number) + ".\r\n";
}

// The mailbox's texts of these mails, numbered from 0.
std::vector<std::string> MessageTexts(const std::vector<TMail>& Of)
{
    std::vector<std::string> Texts;
    for (std::size_t I = 0; I < Of.size(); ++I)
        Texts.push_back(MessageText(Of[I], static_cast<int>(I)));
    return Texts;
}

// A registry text: %, " and control characters as %xx.
std::string RegistryText(const std::string& Text)
{
    static const char Hex[] = "0123456789abcdef";
    std::string Result;
    for (unsigned char C : Text)
        if (C == '%' || C == '"' || C < 0x20 || C == 0x7F)
            Result += {'%', Hex[C >> 4], Hex[C & 15]};
        else
            Result += static_cast<char>(C);
    return Result;
}

std::vector<std::string> Lines(const std::string& Text)
{
    std::vector<std::string> Result;
    std::istringstream In(Text);
    for (std::string Line; std::getline(In, Line);) {
        if (!Line.empty() && Line.back() == '\r')
            Line.pop_back();
        Result.push_back(Line);
    }
    return Result;
}

class CheckEndToEnd : public guitest::XServerAppTest {
protected:
    void SetUp() override
    {
        guitest::XServerAppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        try {
            Dovecot = std::make_unique<TestSupport::TDovecot>();
            Dns = std::make_unique<TestSupport::TDnsmasq>(DomainRecords);
        } catch (const std::exception& E) {
            FAIL() << E.what();
        }
        guiapp::UseProgramFolders(Home, Registry, Runtime, User);
        // In the host:port form.
        setenv("TARNWICK_DNS_SERVER", (Dns->Address() + ":" + std::to_string(Dns->Port())).c_str(),
               1);
    }

    void TearDown() override
    {
        if (FRunning > 0) {
            kill(FRunning, SIGKILL);
            waitpid(FRunning, nullptr, 0);
        }
        unsetenv("TARNWICK_DNS_SERVER");
        Dns.reset();
        Dovecot.reset();
        guitest::XServerAppTest::TearDown();
    }

    // Settings as docs/settings.md describes them: one mailbox, the log in a folder still to
    // be made, confirmation and the mail program's launch on, no alarm.
    void SeedRegistry()
    {
        const std::string Cipher =
            TKessEncryption::Encipher(TestSupport::TDovecot::Password, "mupo", 90);
        auto Value = [](const std::string& Name, const std::string& Text) {
            return "\"" + Name + "\" = string \"" + RegistryText(Text) + "\"\n";
        };
        const std::string Text =
            "[" + KeyPath + "\\General]\n" + Value("Logfile", LogName()) +
            Value("Mailer", MailProgram()) + Value("Ask", "1") + Value("Launch", "1") +
            Value("Automatic", "0") + Value("Alarm", "0") + Value("Exit", "0") +
            Value("SysTray", "0") + Value("Count", "0") + "\n[" + KeyPath + "\\Logfile]\n" +
            Value("Asis", "1") + "\n[" + KeyPath + "\\Server]\n" + Value("Which", "1") +
            Value("Server1", Dovecot->Server()) + Value("Mailbox1", Dovecot->UserName()) +
            Value("Passwd1", Cipher) + Value("Check1", "1") + Value("Version161", "161");
        const std::string File = Registry.Path() + "HKEY_CURRENT_USER.registry";
        WriteAll(File, Text);
        ASSERT_EQ(::chmod(File.c_str(), 0600), 0);
    }

    void SeedRules()
    {
        const std::vector<std::string> Headings = {"", "What", "Matches", "Case", "Del?", "Hits"};
        Seeded["subj.lst"] = RuleListText(6, {Headings,
                                              {"", "Contains", "cheap pills", "No", "Yes", "0"},
                                              {"", "Is UPPERCASE", "", "No", "No", "0"}});
        Seeded["header.lst"] = RuleListText(
            6, {Headings, {"", "Contains", "X-Mailer: BulkBlaster", "No", "Yes", "0"}});
        Seeded["from.lst"] =
            RuleListText(6, {{"", "What", "Condition", "Matches", "Del?", "Hits"},
                             {"", "Domain name", "Equals", "spam.test", "Yes", "0"}});
        Seeded["except.lst"] =
            RuleListText(7, {{"What", "Condition", "Matches", "Case?", "Hits"},
                             {"E-mail address", "Equals", "friend@good.test", "No", "0", "", "7"}});
        for (const auto& [Name, Text] : Seeded)
            WriteAll(Home.Path() + Name, Text);
        WriteAll(Home.Path() + "known.lst", "known.test\r\nzz@elsewhere.test\r\n");
        WriteAll(Home.Path() + "tarnWick.ini", "[Known]\r\nQMonitor=1\r\nValid=1\r\nQuestion=1\r\n"
                                               "Num=0\r\n[Ascii]\r\nQMonitor=1\r\nRange=0\r\n");
    }

    // The mail program: the fixture copied to a path that a shell would take apart.
    std::string MailFolder() const { return User.Path() + "it's a \"mail\" $(touch pwned)/"; }
    std::string MailProgram() const { return MailFolder() + "Netscape Mail.sh"; }
    std::string LogName() const { return Home.Path() + "logs/activity.txt"; }

    void InstallMailProgram()
    {
        std::filesystem::create_directories(MailFolder());
        std::filesystem::copy_file(TARNWICK_FIXTURES "/app/e2e/mailprogram.sh", MailProgram());
        std::filesystem::permissions(MailProgram(), std::filesystem::perms::owner_all);
    }

    // The program with its standard output and error kept in files, from a working folder of
    // its own.
    pid_t Start()
    {
        const int Out = ::open((Output.Path() + "stdout").c_str(),
                               O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const int Err = ::open((Output.Path() + "stderr").c_str(),
                               O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        TSpawnOptions Options = guitest::ToolOptions(Display, {TARNWICK_EXECUTABLE});
        Options.Directory = Work.Path();
        Options.OutputFd = Out;
        Options.ErrorFd = Err;
        FRunning = SpawnProcess(Options).Pid;
        ::close(Out);
        ::close(Err);
        return FRunning;
    }

    // A mailbox holding Of, with the seeded settings, rules and mail program.
    void Seed(const std::vector<TMail>& Of)
    {
        Dovecot->WriteMailbox(MessageTexts(Of));
        SeedRegistry();
        SeedRules();
        InstallMailProgram();
    }

    // The program started, once its check (C in its main window, Main) has ended.
    void StartAndCheck(std::string& Main)
    {
        ASSERT_NE(Start(), 0);
        Main = VisibleWindow("TfrmMain");
        ASSERT_FALSE(Main.empty());
        ASSERT_TRUE(PumpUntil([&] { return !Shown("TfrmSplash"); }));
        KeyInMain(Main, "c");
        ASSERT_TRUE(PumpUntil([&] {
            return ReadAll(LogName()).find("MAIL CHECK") != std::string::npos &&
                   !Shown("TfrmRetrieving");
        }));
    }

    // The first shown window of Class, once there is one; "" when none came.
    std::string VisibleWindow(const std::string& Class)
    {
        return guiapp::FirstShownWindow(Display, Class);
    }

    bool Shown(const std::string& Class) { return guiapp::ClassShown(Display, Class); }

    // A key pressed in the main window, after a click on its title panel has focused it.
    void KeyInMain(const std::string& Main, const std::string& Key)
    {
        ASSERT_EQ(RunTool(Display, {"xdotool", "mousemove", "--window", Main, "300", "20", "click",
                                    "1", "key", Key})
                      .Status,
                  0);
    }

    // Clicks at a point of Window's client area (the X window is the client area).
    void ClickIn(const std::string& Window, int X, int Y)
    {
        const guiapp::TGeometry G = guiapp::Geometry(Display, Window);
        ASSERT_GT(G.Width, 0) << Window;
        ASSERT_EQ(RunTool(Display, {"xdotool", "mousemove", std::to_string(G.X + X),
                                    std::to_string(G.Y + Y), "click", "1"})
                      .Status,
                  0);
    }

    // A button of the popup under "Settings & Stats" (0 general settings, 2 statistics).
    void FromSettingsAndStats(const std::string& Main, int Row)
    {
        // btOptions: (86, 40) 105 x 58; its popup's buttons (2, 2 + Row * 24) 108 x 24 below.
        // The popup stays dropped after the window it opened, until a click outside.
        if (!Shown("^TForm$")) {
            ClickIn(Main, 86 + 48, 40 + 25);
            ASSERT_TRUE(PumpUntil([&] { return Shown("^TForm$"); }));
        }
        ClickIn(Main, 86 + 2 + 54, 40 + 58 + 2 + Row * 24 + 12);
    }

    // Prints the grid on page Index of the chart window through the print dialog (OK on its
    // default, the "PDF file" printer) into the file the save dialog is given; its text.
    std::string PrintGridPage(const std::string& Chart, int Index, const std::string& FileName)
    {
        ShowChartPage(Chart, Index);
        // "Print": right-aligned after "Close", 75 wide, 5 pixels between.
        ClickIn(Chart, 780 - 5 - 75 - 5 - 37, 540 - 38 + 6 + 12);
        EXPECT_FALSE(VisibleWindow("TPrintForm").empty());
        EXPECT_EQ(RunTool(Display, {"xdotool", "key", "Return"}).Status, 0);
        EXPECT_FALSE(VisibleWindow("TFileDialogForm").empty());
        EXPECT_EQ(RunTool(Display, {"xdotool", "key", "ctrl+a"}).Status, 0);
        EXPECT_EQ(RunTool(Display, {"xdotool", "type", "--delay", "10", FileName}).Status, 0);
        EXPECT_EQ(RunTool(Display, {"xdotool", "key", "Return"}).Status, 0);
        std::string Text;
        PumpUntil([&] {
            if (Shown("TFileDialogForm") || !std::filesystem::exists(FileName))
                return false;
            Text = TestSupport::ProgramOutput({"/usr/bin/pdftotext", "-layout", FileName, "-"});
            return !Text.empty();
        });
        return Text;
    }

    // The tab of page Index of the chart window clicked.
    void ShowChartPage(const std::string& Chart, int Index)
    {
        // PageControl1 fills the client between the title (30 high) and the button row (38).
        const auto [TabX, TabY] = TabCentre(780, 540 - 30 - 38, ChartPageCaptions, Index);
        ClickIn(Chart, TabX, 30 + TabY);
    }

    // Area of window Id as the X server shows it, through import.
    TestSupport::TPicture24 Captured(const std::string& Id, const TRect& Area,
                                     const std::string& FileName)
    {
        const std::string Crop = std::to_string(Area.Width()) + "x" +
                                 std::to_string(Area.Height()) + "+" + std::to_string(Area.Left) +
                                 "+" + std::to_string(Area.Top);
        if (RunTool(Display,
                    {"import", "-window", Id, "-crop", Crop, "+repage", "png24:" + FileName})
                .Status != 0)
            return {};
        return TestSupport::ReadPicture24(FileName);
    }

    const std::vector<std::string> ChartPageCaptions = {
        "Day of week",         "Hour of day",     "Day by day",    "% Deleted",
        "Top 10 Spam Domains", "Top 10 Spammers", "Email traffic", "Spam Deleted"};

    // The subjects the server still holds, as poplib reads them.
    std::vector<std::string> SubjectsOnServer()
    {
        static const char Script[] = "import poplib, sys\n"
                                     "p = poplib.POP3('127.0.0.1', int(sys.argv[1]))\n"
                                     "p.user(sys.argv[2])\n"
                                     "p.pass_(sys.argv[3])\n"
                                     "for n in range(1, p.stat()[0] + 1):\n"
                                     "    for line in p.top(n, 0)[1]:\n"
                                     "        if line.startswith(b'Subject: '):\n"
                                     "            print(line[9:].decode())\n"
                                     "p.quit()\n";
        const auto Result =
            RunTool(Display, {"python3", "-c", Script, std::to_string(Dovecot->Port()),
                              Dovecot->UserName(), TestSupport::TDovecot::Password});
        EXPECT_EQ(Result.Status, 0);
        return Lines(Result.Output);
    }

    std::unique_ptr<TestSupport::TDovecot> Dovecot;
    std::unique_ptr<TestSupport::TDnsmasq> Dns;
    TestSupport::TTempFolder Home, Registry, Runtime, User, Work, Output;
    std::map<std::string, std::string> Seeded;
    pid_t FRunning = 0;
};

TEST_F(CheckEndToEnd, ChecksDeletesWhatTheRulesMarkAndHandsOverToTheMailProgram)
{
    Dovecot->WriteMailbox(MessageTexts(Mails));
    SeedRegistry();
    SeedRules();
    InstallMailProgram();

    ASSERT_NE(Start(), 0);
    const std::string Main = VisibleWindow("TfrmMain");
    ASSERT_FALSE(Main.empty());
    // The splash goes 1.5 s after the main window's creation; keys go to the main window after.
    ASSERT_TRUE(PumpUntil([&] { return !Shown("TfrmSplash"); }));

    // C: the check ends with its log record and the rule files saved with their counters.
    KeyInMain(Main, "c");
    const bool Checked = PumpUntil([&] {
        if (ReadAll(LogName()).find("MAIL CHECK") == std::string::npos)
            return false;
        for (const auto& [Name, Text] : Seeded)
            if (ReadAll(Home.Path() + Name) == Text)
                return false;
        return true;
    });
    ASSERT_TRUE(Checked) << "log:\n" << ReadAll(LogName());

    // D, and Yes (the default button) to "Really delete 5 messages from server?".
    KeyInMain(Main, "d");
    const std::string Box = VisibleWindow("TMessageForm");
    ASSERT_FALSE(Box.empty());
    EXPECT_NE(RunTool(Display, {"xprop", "-id", Box, "_NET_WM_NAME"}).Output.find("\"Confirm\""),
              std::string::npos);
    // The modal box has the focus.
    ASSERT_EQ(RunTool(Display, {"xdotool", "key", "Return"}).Status, 0);
    const std::string Arguments = MailFolder() + "arguments";
    ASSERT_TRUE(PumpUntil([&] { return !ReadAll(Arguments).empty(); }))
        << "the mail program did not run; log:\n"
        << ReadAll(LogName());

    // x ends the program, which saves its settings on the way.
    KeyInMain(Main, "x");
    ASSERT_TRUE(PumpUntil([&] { return guiapp::EndedNormally(FRunning); }));

    // The server holds exactly the messages the rules leave unmarked.
    std::vector<std::string> Kept;
    for (const TMail& Mail : Mails)
        if (!Mail.Deleted)
            Kept.push_back(Mail.Subject);
    EXPECT_EQ(SubjectsOnServer(), Kept);

    // The mail program ran once, without a shell, with "-mail" for a path naming Netscape.
    EXPECT_EQ(ReadAll(Arguments), "run 1\n[-mail]\n");

    // The log: the check, then one block of five lines per deleted message, nothing else.
    const auto Log = Lines(ReadAll(LogName()));
    const std::string Server = Dovecot->Server();
    ASSERT_FALSE(Log.empty());
    const std::string CheckLine =
        "MAIL CHECK 9 msg(s) for \"" + Dovecot->UserName() + "\" on server " + Server + " at ";
    EXPECT_EQ(Log[0].substr(0, CheckLine.size()), CheckLine) << Log[0];
    EXPECT_GT(Log[0].size(), CheckLine.size()) << Log[0];
    std::vector<std::string> Expected;
    for (const TMail& Mail : Mails) {
        if (!Mail.Deleted)
            continue;
        const auto Open = Mail.From.find('<');
        const std::string Address = Open == std::string::npos
                                        ? Mail.From
                                        : Mail.From.substr(Open + 1, Mail.From.size() - Open - 2);
        const std::string Name = Open == std::string::npos ? "" : Mail.From.substr(0, Open - 1);
        Expected.push_back("   Server:  " + Server + " Mailbox: " + Dovecot->UserName());
        Expected.push_back("   Subject: " + Mail.Subject);
        Expected.push_back("   Sender:  " + Address + " " + Name);
    }
    std::vector<std::string> Blocks;
    int Records = 0;
    for (std::size_t I = 1; I < Log.size(); ++I) {
        if (Log[I].rfind("DELETE SPAM on ", 0) == 0) {
            ++Records;
            EXPECT_GT(Log[I].size(), 15u);
        } else if (Log[I].rfind("   Size:    ", 0) == 0) {
            EXPECT_NE(Log[I].find("  Date: "), std::string::npos) << Log[I];
        } else {
            Blocks.push_back(Log[I]);
        }
    }
    EXPECT_EQ(Records, 5);
    EXPECT_EQ(Blocks, Expected);

    // The counters: a kept message is judged twice, a deleted one stops at its rule once it is
    // marked; one unknown domain looked up once.
    auto Hits = [&](const std::string& Name, int Column, int Row) {
        return TestSupport::RuleListCells(ReadAll(Home.Path() + Name))[{Column, Row}];
    };
    EXPECT_EQ(Hits("subj.lst", 5, 1), "1");
    EXPECT_EQ(Hits("subj.lst", 5, 2), "2");
    EXPECT_EQ(Hits("header.lst", 5, 1), "1");
    EXPECT_EQ(Hits("from.lst", 5, 1), "1");
    EXPECT_EQ(Hits("except.lst", 4, 1), "2");
    EXPECT_EQ(Hits("except.lst", 6, 1), "7");
    const std::string Ini = ReadAll(Home.Path() + "tarnWick.ini");
    const auto Known = Ini.find("[Known]");
    ASSERT_NE(Known, std::string::npos) << Ini;
    const std::string KnownSection = Ini.substr(Known, Ini.find('[', Known + 1) - Known);
    EXPECT_NE(KnownSection.find("Num=1\r\n"), std::string::npos) << Ini;
    const std::string Settings = ReadAll(Registry.Path() + "HKEY_CURRENT_USER.registry");
    EXPECT_NE(Settings.find("\"Count\" = string \"5\""), std::string::npos) << Settings;

    // Nothing reached a shell, and the password is in no file and no output.
    for (const TestSupport::TTempFolder* Folder :
         {&Home, &Registry, &Runtime, &User, &Work, &Output})
        for (const auto& Entry : std::filesystem::recursive_directory_iterator(Folder->Path())) {
            EXPECT_NE(Entry.path().filename(), "pwned") << Entry.path();
            if (Entry.is_regular_file()) {
                EXPECT_EQ(ReadAll(Entry.path().string()).find(TestSupport::TDovecot::Password),
                          std::string::npos)
                    << Entry.path();
            }
        }
}

// After a check and a deletion, "Settings & Stats" then "S&tats": the file window with the log's
// path, OK, the chart window (each chart page as this process draws it from the same log, its
// tables as the oracle counts them) with its date range window, "Close"; the general settings'
// "View &Statistics" opens the file window again, Cancel; the program ends cleanly.
TEST_F(CheckEndToEnd, TheStatisticsOpenOnTheLogTheRunWrote)
{
    Seed(Mails);
    std::string Main;
    ASSERT_NO_FATAL_FAILURE(StartAndCheck(Main));
    KeyInMain(Main, "d");
    ASSERT_FALSE(VisibleWindow("TMessageForm").empty());
    ASSERT_EQ(RunTool(Display, {"xdotool", "key", "Return"}).Status, 0);
    ASSERT_TRUE(PumpUntil([&] { return !ReadAll(MailFolder() + "arguments").empty(); }));
    ASSERT_TRUE(
        PumpUntil([&] { return ReadAll(LogName()).find("DELETE SPAM") != std::string::npos; }));

    FromSettingsAndStats(Main, 2);
    const std::string File = VisibleWindow("TfrmChartMain");
    ASSERT_FALSE(File.empty());
    // The file window offers the log the settings name: its edit (12, 60) 404 x 22, copied.
    if (std::filesystem::exists("/usr/bin/xclip")) {
        ClickIn(File, 12 + 200, 60 + 11);
        ASSERT_EQ(RunTool(Display, {"xdotool", "key", "End", "shift+Home", "ctrl+c"}).Status, 0);
        std::string Copied;
        PumpUntil([&] {
            Copied = RunTool(Display, {"xclip", "-o", "-selection", "clipboard"}).Output;
            return Copied == LogName();
        });
        EXPECT_EQ(Copied, LogName());
    }
    // OK, the default button: the log the run wrote is read, no box comes.
    ASSERT_EQ(RunTool(Display, {"xdotool", "key", "Return"}).Status, 0);
    const std::string Chart = VisibleWindow("^TfrmChart$");
    ASSERT_FALSE(Chart.empty()) << "no chart window; log:\n" << ReadAll(LogName());
    EXPECT_FALSE(Shown("TMessageForm"));
    EXPECT_FALSE(Shown("TfrmChartMain")) << "the file window hides";

    // The same window built here from the log that run wrote: its series, grids and title are
    // what the oracle counts, and each chart page the program shows equals it drawn here.
    {
        char Now[32];
        const std::time_t Clock = std::time(nullptr);
        std::tm Local{};
        localtime_r(&Clock, &Local);
        std::strftime(Now, sizeof Now, "%Y-%m-%dT%H:%M", &Local);
        auto Here = std::make_unique<TfrmChart>(nullptr);
        Here->LogFileName = LogName();
        ASSERT_TRUE(Here->readInLogFile());
        Here->fillInGrids();
        Here->PlotReadings();
        Here->RecomputePie();
        Here->FormShow(Here.get());
        StatsOracle::ExpectSame(StatsOracle::Count(LogName(), Output.Path() + "oracle.txt", Now),
                                StatsOracle::TWindowFlat(Here.get()).F);
        Here->HandleNeeded();
        const struct {
            TTabSheet* Page;
            TChart* Drawn;
        } Pages[] = {{Here->tsWeek, Here->Chart1},    {Here->tsHour, Here->Chart4},
                     {Here->tsDay, Here->Chart2},     {Here->tsPie, Here->Chart3},
                     {Here->tsDomains, Here->Chart5}, {Here->tsSpammers, Here->Chart6}};
        for (int Index = 0; Index < 6; ++Index) {
            SCOPED_TRACE(ChartPageCaptions[static_cast<std::size_t>(Index)]);
            Here->PageControl1->SetActivePage(Pages[Index].Page);
            const TestSupport::TPicture24 Mine = Painted(Pages[Index].Drawn);
            const TRect Area = InForm(Pages[Index].Drawn, Here.get());
            ShowChartPage(Chart, Index);
            // The program paints the page once it has the click: look until it matches.
            TestSupport::TDifference Apart{255, 1};
            TestSupport::TPicture24 Theirs;
            PumpUntil([&] {
                Theirs =
                    Captured(Chart, Area, Output.Path() + "page" + std::to_string(Index) + ".png");
                if (Theirs.Width != Mine.Width || Theirs.Height != Mine.Height)
                    return false;
                Apart = TestSupport::Compare(Theirs, Mine);
                return Apart.Mean < 0.5 && Apart.FarShare < 0.001;
            });
            EXPECT_EQ(Theirs.Width, Mine.Width);
            EXPECT_EQ(Theirs.Height, Mine.Height);
            EXPECT_LT(Apart.Mean, 0.5);
            EXPECT_LT(Apart.FarShare, 0.001);
        }
    }

    // Both grids printed: the check record and every deletion block, row for row.
    if (std::filesystem::exists("/usr/bin/pdftotext")) {
        const std::string Traffic = PrintGridPage(Chart, 6, Output.Path() + "traffic.pdf");
        EXPECT_NE(Traffic.find("E-mail traffic"), std::string::npos) << Traffic;
        const auto Row = Traffic.find(Dovecot->Server());
        ASSERT_NE(Row, std::string::npos) << Traffic;
        const std::string CheckRow = Traffic.substr(Row, Traffic.find('\n', Row) - Row);
        EXPECT_NE(CheckRow.find(Dovecot->UserName()), std::string::npos) << CheckRow;
        EXPECT_NE(CheckRow.find(" 9"), std::string::npos) << CheckRow;
        const std::string Deleted = PrintGridPage(Chart, 7, Output.Path() + "deleted.pdf");
        EXPECT_NE(Deleted.find("Deleted Spam"), std::string::npos) << Deleted;
        std::size_t At = 0;
        for (const TMail& Mail : Mails) {
            if (!Mail.Deleted)
                continue;
            const auto Open = Mail.From.find('<');
            std::string Address = Open == std::string::npos
                                      ? Mail.From
                                      : Mail.From.substr(Open + 1, Mail.From.size() - Open - 2);
            At = Deleted.find(Address, At);
            EXPECT_NE(At, std::string::npos) << Address << " in order in\n" << Deleted;
            if (At == std::string::npos)
                break;
        }
    }

    // "Date Range": (270, 6) 75 x 25 on the button row at the client's bottom (38 high); in its
    // window rbDays (12, 84), dtStart (148, 12), btOK (200, 130) 80 x 28.
    const auto ChooseRange = [&](const std::function<void(const std::string&)>& Choose) {
        ClickIn(Chart, 270 + 37, 540 - 38 + 6 + 12);
        const std::string Range = VisibleWindow("TfrmSelectDateRange");
        ASSERT_FALSE(Range.empty());
        Choose(Range);
        ClickIn(Range, 240, 144);
        ASSERT_TRUE(PumpUntil([&] { return !Shown("TfrmSelectDateRange"); }));
    };
    if (std::filesystem::exists("/usr/bin/pdftotext")) {
        // "during the previous 1 days": the run's records are today's, all kept.
        ChooseRange([&](const std::string& Range) { ClickIn(Range, 40, 95); });
        const std::string Today = PrintGridPage(Chart, 6, Output.Path() + "today.pdf");
        EXPECT_NE(Today.find(Dovecot->Server()), std::string::npos) << Today;
        // "between", the start typed as tomorrow: the end moves along and nothing is left.
        ChooseRange([&](const std::string& Range) {
            ClickIn(Range, 40, 23);
            ClickIn(Range, 198, 23);
            RunTool(Display, {"xdotool", "key", "End"});
            RunTool(Display, {"xdotool", "key", "--repeat", "12", "BackSpace"});
            RunTool(Display,
                    {"xdotool", "type", "--delay", "10", FormatDateTime("m/d/yyyy", Date() + 1)});
            RunTool(Display, {"xdotool", "key", "Tab"});
        });
        const std::string Tomorrow = PrintGridPage(Chart, 6, Output.Path() + "tomorrow.pdf");
        EXPECT_NE(Tomorrow.find("E-mail traffic"), std::string::npos) << Tomorrow;
        EXPECT_EQ(Tomorrow.find(Dovecot->Server()), std::string::npos) << Tomorrow;
        const std::string None = PrintGridPage(Chart, 7, Output.Path() + "none.pdf");
        EXPECT_EQ(None.find("@"), std::string::npos) << None;
    }

    // "Close": right-aligned, 5 pixels in.
    ClickIn(Chart, 780 - 5 - 37, 540 - 38 + 6 + 12);
    ASSERT_TRUE(PumpUntil([&] { return !Shown("^TfrmChart$") && !Shown("TfrmChartMain"); }));

    // The general settings' "View &Statistics", on the "Activity Log" page of PageControl1 at
    // (12, 42), 560 x 380.
    FromSettingsAndStats(Main, 0);
    const std::string General = VisibleWindow("TfrmGeneral");
    ASSERT_FALSE(General.empty());
    const auto [TabX, TabY] = TabCentre(
        560, 380,
        {"Mailboxes", "Connection", "Automatic", "Start Up", "Activity Log", "Mail program"}, 4);
    ClickIn(General, 12 + TabX, 42 + TabY);
    ASSERT_EQ(RunTool(Display, {"xdotool", "key", "alt+s"}).Status, 0);
    const std::string Again = VisibleWindow("TfrmChartMain");
    ASSERT_FALSE(Again.empty());
    ASSERT_EQ(RunTool(Display, {"xdotool", "key", "Escape"}).Status, 0);
    ASSERT_TRUE(PumpUntil([&] { return !Shown("TfrmChartMain"); }));
    ASSERT_EQ(RunTool(Display, {"xdotool", "key", "Escape"}).Status, 0);
    ASSERT_TRUE(PumpUntil([&] { return !Shown("TfrmGeneral"); }));

    KeyInMain(Main, "x");
    ASSERT_TRUE(PumpUntil([&] { return guiapp::EndedNormally(FRunning); }));
}

// Spam in many scripts: subjects and senders as encoded words (UTF-8 in base64 and in
// quoted-printable form; ISO-8859-5, GB2312, ISO-2022-JP and windows-1256, with characters
// split between words as real mail splits them) and as raw UTF-8. The program's main list and
// its reasons window show them with a face that has each character; the list against a golden
// with the real fonts.
const std::vector<TMail> ScriptMails = {
    {"=?UTF-8?B?" + Base64Encode("Иван Петров") + "?= <ivan@good.test>",
     "=?UTF-8?B?" + Base64Encode("Привет! Выгодное предложение") + "?=", "", false},
    {"=?utf-8?B?" + Base64Encode("أحمد") + "?= <ahmed@good.test>",
     "=?utf-8?B?" + Base64Encode("مرحبا بالعالم") + "?=", "", false},
    {"=?UTF-8?Q?=D7=93=D7=95=D7=93?= <david@good.test>",
     "=?UTF-8?Q?=D7=A9=D7=9C=D7=95=D7=9D_=D7=A2=D7=95=D7=9C=D7=9D?=", "", false},
    {"=?UTF-8?B?" + Base64Encode("王伟") + "?= <wang@good.test>",
     "=?UTF-8?B?" + Base64Encode("你好世界 特价") + "?=", "", false},
    {"=?UTF-8?B?" + Base64Encode("田中") + "?= <tanaka@good.test>",
     "=?UTF-8?B?" + Base64Encode("こんにちは セール") + "?=", "", false},
    {"=?UTF-8?B?" + Base64Encode("김민수") + "?= <kim@good.test>",
     "=?UTF-8?B?" + Base64Encode("안녕하세요 할인") + "?=", "", false},
    {"=?UTF-8?B?" + Base64Encode("राज") + "?= <raj@good.test>",
     "=?UTF-8?B?" + Base64Encode("नमस्ते ऑफ़र") + "?=", "", false},
    {"Νίκος <nikos@good.test>", "Γειά σου \u2713 \u2605 Caf\u00e9", "", false},
    {"=?ISO-8859-5?Q?=C1=D5=E0=D3=D5=D9_=B8=D2=D0=DD=DE=D2?= <sergei@good.test>",
     "=?ISO-8859-5?B?wdrY1NrQIN3QIOfQ4es=?=", "", false},
    {"=?GB2312?B?wO7EyA==?= <li@good.test>", "=?GB2312?B?w+K30bc=?= =?GB2312?B?osaxINPFu90=?=", "",
     false},
    {"=?ISO-2022-JP?B?GyRCTmtMWhsoQg==?= <suzuki@good.test>",
     "=?ISO-2022-JP?B?GyRCJCpGQCRK?= =?ISO-2022-JP?B?JTshPCVrPnBKcxsoQg==?=", "", false},
    {"=?windows-1256?Q?=E3=CD=E3=CF?= <mohammed@good.test>",
     "=?windows-1256?B?2tHWIM7H1SDH4e3m4w==?=", "", false},
};

// The display name and subject of each of ScriptMails as a mail reader shows them.
const std::vector<std::pair<std::string, std::string>> ScriptMailsReadable = {
    {"Иван Петров", "Привет! Выгодное предложение"},
    {"أحمد", "مرحبا بالعالم"},
    {"דוד", "שלום עולם"},
    {"王伟", "你好世界 特价"},
    {"田中", "こんにちは セール"},
    {"김민수", "안녕하세요 할인"},
    {"राज", "नमस्ते ऑफ़र"},
    {"Νίκος", "Γειά σου \u2713 \u2605 Caf\u00e9"},
    {"Сергей Иванов", "Скидка на часы"},
    {"李娜", "免费发票 优惠"},
    {"鈴木", "お得なセール情報"},
    {"محمد", "عرض خاص اليوم"},
};

TEST_F(CheckEndToEnd, SubjectsAndSendersInEveryScriptShowReadable)
{
    SetDeterministicFontMetrics(false);
    if (!FontFamilyInstalled("Liberation Sans") || !FontFamilyInstalled("DejaVu Sans"))
        GTEST_SKIP() << "the Liberation and DejaVu fonts are not installed";
    const std::vector<std::string> Texts = MessageTexts(ScriptMails);
    Dovecot->WriteMailbox(Texts);
    SeedRegistry();
    SeedRules();

    // The texts of each row as the program reads them, each drawn without a missing glyph in
    // the list's font.
    TFontRequest ListFont;
    ListFont.FaceName = "MS Sans Serif";
    ListFont.Height = 13;
    ASSERT_EQ(ScriptMailsReadable.size(), Texts.size());
    for (std::size_t I = 0; I < Texts.size(); ++I) {
        const std::string& Text = Texts[I];
        ZevHeaders Headers;
        Headers.SetText(Text.substr(0, Text.find("\r\n\r\n")));
        const TMessageRowTexts Row = MessageRowTexts(Headers, static_cast<int>(Text.size()));
        EXPECT_TRUE(IsValidUtf8(Row.Subject)) << Row.Subject;
        EXPECT_EQ(Row.RealName, ScriptMailsReadable[I].first);
        EXPECT_EQ(Row.Subject, ScriptMailsReadable[I].second);
        for (const std::string& Cell : {Row.Subject, Row.RealName})
            ExpectNoMissingGlyphs(ListFont, Cell, tcAuto, "main list");
    }

    std::string Main;
    ASSERT_NO_FATAL_FAILURE(StartAndCheck(Main));

    // The list's header and rows (below the 96-pixel top panel) against the golden.
    const TRect ListArea{0, 100, 640, 100 + 240};
    const std::string Golden = TARNWICK_FIXTURES "/app/scripts/mainlist.png";
    TestSupport::TPicture24 Shot;
    TestSupport::TDifference Apart{255, 1};
    const TestSupport::TPicture24 Expected =
        UpdatingGoldens() ? TestSupport::TPicture24{} : TestSupport::ReadPicture24(Golden);
    // A new golden is taken once the last row is drawn: the list fills after the check ends.
    const int LastRowTop = 24 + (static_cast<int>(Texts.size()) - 1) * 17;
    const auto LastRowDrawn = [&] {
        if (Shot.Height < LastRowTop + 17)
            return false;
        // Inside the Subject column: the list's black border runs down every row.
        for (int Y = LastRowTop; Y < LastRowTop + 17; ++Y)
            for (int X = 20; X < 190 && X < Shot.Width; ++X)
                if ((Shot.At(X, Y) & 0xFFFFFF) == 0)
                    return true;
        return false;
    };
    PumpUntil([&] {
        Shot = Captured(Main, ListArea, Output.Path() + "mainlist.png");
        if (UpdatingGoldens() || Shot.Width != Expected.Width || Shot.Height != Expected.Height)
            return UpdatingGoldens() && Shot.Width > 0 && LastRowDrawn();
        Apart = TestSupport::Compare(Shot, Expected);
        return Apart.Mean < 0.5 && Apart.FarShare < 0.001;
    });
    if (UpdatingGoldens()) {
        std::filesystem::create_directories(std::filesystem::path(Golden).parent_path());
        std::filesystem::copy_file(Output.Path() + "mainlist.png", Golden,
                                   std::filesystem::copy_options::overwrite_existing);
    } else {
        EXPECT_LT(Apart.Mean, 0.5);
        EXPECT_LT(Apart.FarShare, 0.001);
    }

    // The reasons window of the Arabic row (the second, rows 17 pixels high under a header
    // that ends at 123): its context menu's first item.
    ClickIn(Main, 60, 124 + 17 + 8);
    ASSERT_EQ(RunTool(Display, {"xdotool", "click", "3"}).Status, 0);
    ASSERT_EQ(RunTool(Display, {"xdotool", "key", "Down", "Return"}).Status, 0);
    const std::string Reasons = VisibleWindow("TfrmViewHeader");
    ASSERT_FALSE(Reasons.empty()) << "no reasons window";
    const TestSupport::TPicture24 Why =
        Captured(Reasons, TRect{0, 0, 400, 120}, Output.Path() + "reasons.png");
    EXPECT_GT(Why.Width, 0);
}

// The keys C and D reach the main window after a check without a click in it first: when the
// progress window goes, the keyboard goes back to the main window that had it.
TEST_F(CheckEndToEnd, AfterACheckTheKeysStillReachTheMainWindow)
{
    Dovecot->WriteMailbox(MessageTexts(Mails));
    SeedRegistry();
    SeedRules();

    ASSERT_NE(Start(), 0);
    const std::string Main = VisibleWindow("TfrmMain");
    ASSERT_FALSE(Main.empty());
    ASSERT_TRUE(PumpUntil([&] { return !Shown("TfrmSplash"); }));
    auto Checks = [&] {
        const std::string Log = ReadAll(LogName());
        int Count = 0;
        for (std::size_t At = 0; (At = Log.find("MAIL CHECK", At)) != std::string::npos; ++At)
            ++Count;
        return Count;
    };
    auto Key = [&](const std::string& Name) {
        ASSERT_EQ(RunTool(Display, {"xdotool", "key", Name}).Status, 0);
    };

    KeyInMain(Main, "c");
    ASSERT_TRUE(PumpUntil([&] { return Checks() == 1 && !Shown("TfrmRetrieving"); }));
    // No click from here on.
    Key("c");
    ASSERT_TRUE(PumpUntil([&] { return Checks() == 2 && !Shown("TfrmRetrieving"); }))
        << "C after the check was not taken; log:\n"
        << ReadAll(LogName());
    Key("d");
    const std::string Box = VisibleWindow("TMessageForm");
    ASSERT_FALSE(Box.empty()) << "D after the check showed no box";
    EXPECT_NE(RunTool(Display, {"xprop", "-id", Box, "_NET_WM_NAME"}).Output.find("\"Confirm\""),
              std::string::npos);
}

// M on a chosen row of the message list marks that row: the letter does not first move the
// list's type-ahead to the next subject starting with "M". D then deletes what was marked.
TEST_F(CheckEndToEnd, TheCommandLettersActOnTheChosenRowOnly)
{
    const std::vector<TMail> Kept = {{"Ann <ann@good.test>", "Minutes of Monday", "", false},
                                     {"Ben <ben@good.test>", "Menu for Friday", "", false},
                                     {"Cat <cat@good.test>", "Lunch", "", false}};
    Seed(Kept);
    std::string Main;
    ASSERT_NO_FATAL_FAILURE(StartAndCheck(Main));

    // The first row ("Minutes of Monday"), below the list's heading, clicked; then M and D.
    ClickIn(Main, 60, 124 + 8);
    for (const char* Key : {"m", "d"})
        ASSERT_EQ(RunTool(Display, {"xdotool", "key", Key}).Status, 0);
    const std::string Box = VisibleWindow("TMessageForm");
    ASSERT_FALSE(Box.empty()) << "D showed no box: nothing was marked";
    ASSERT_EQ(RunTool(Display, {"xdotool", "key", "Return"}).Status, 0);
    ASSERT_TRUE(PumpUntil([&] { return !ReadAll(MailFolder() + "arguments").empty(); }))
        << "log:\n"
        << ReadAll(LogName());
    EXPECT_EQ(SubjectsOnServer(), (std::vector<std::string>{"Menu for Friday", "Lunch"}));
}

// A day of use as a person meets it, on a display that openbox manages: checks by hand and on
// the timer, settings refused and saved, the about box against a web server that never
// answers, one that drips and one that lies, Hide with no tray and with trayer's, and second
// starts. Run by hand (--gtest_also_run_disabled_tests, some minutes); with TARNWICK_CAPTURES
// set, each step leaves a picture of the screen in that folder.
TEST_F(CheckEndToEnd, DISABLED_ADayOfUse)
{
    guitest::TWindowManager WindowManager;
    ASSERT_TRUE(WindowManager.Start(Display));
    const char* Captures = std::getenv("TARNWICK_CAPTURES");
    int Step = 0;
    const auto Capture = [&](const std::string& Name) {
        if (Captures == nullptr)
            return;
        char Number[16];
        std::snprintf(Number, sizeof Number, "%02d-", ++Step);
        RunTool(Display,
                {"import", "-window", "root", std::string(Captures) + "/" + Number + Name + ".png"},
                "", false);
    };
    const auto Checks = [&] {
        const std::string Log = ReadAll(LogName());
        int Count = 0;
        for (std::size_t At = Log.find("MAIL CHECK"); At != std::string::npos;
             At = Log.find("MAIL CHECK", At + 1))
            ++Count;
        return Count;
    };
    const auto Ended = [&] {
        return PumpUntil([&] {
            if (waitpid(FRunning, nullptr, WNOHANG) != FRunning)
                return false;
            FRunning = 0;
            return true;
        });
    };
    const auto Stop = [&] {
        if (FRunning > 0) {
            kill(FRunning, SIGTERM);
            if (!Ended()) {
                kill(FRunning, SIGKILL);
                waitpid(FRunning, nullptr, 0);
                FRunning = 0;
            }
        }
    };
    const auto StartAgain = [&] {
        return guitest::WaitForChild(guitest::StartTool(Display, {TARNWICK_EXECUTABLE}, ""),
                                     std::chrono::steady_clock::now() + std::chrono::seconds(20));
    };
    Dovecot->WriteMailbox(MessageTexts(Mails));
    SeedRegistry();
    SeedRules();

    // Two checks by hand.
    ASSERT_NE(Start(), 0);
    std::string Main = VisibleWindow("TfrmMain");
    ASSERT_FALSE(Main.empty());
    ASSERT_TRUE(PumpUntil([&] { return !Shown("TfrmSplash"); }));
    Capture("started");
    for (int Round = 1; Round <= 2; ++Round) {
        KeyInMain(Main, "c");
        ASSERT_TRUE(PumpUntil([&] { return Checks() == Round; }));
        Capture("checked-by-hand-" + std::to_string(Round));
    }

    // The general settings: automatic checks every 700 minutes are refused, every 2 saved.
    FromSettingsAndStats(Main, 0);
    const std::string General = VisibleWindow("TfrmGeneral");
    ASSERT_FALSE(General.empty());
    const auto [TabX, TabY] = TabCentre(
        560, 380,
        {"Mailboxes", "Connection", "Automatic", "Start Up", "Activity Log", "Mail program"}, 2);
    ClickIn(General, 12 + TabX, 42 + TabY);
    const TPoint Page = [] {
        auto Form = std::make_unique<TForm>(nullptr);
        auto* Pages = new TPageControl(Form.get());
        Pages->SetParent(Form.get());
        Pages->SetBounds(0, 0, 560, 380);
        for (int I = 0; I < 6; ++I) {
            auto* Sheet = new TTabSheet(Form.get());
            Sheet->SetPageControl(Pages);
            Sheet->SetCaption("Page " + std::to_string(I));
        }
        Pages->SetActivePage(Pages->Pages(0));
        Form->HandleNeeded();
        return Pages->DisplayRect().TopLeft();
    }();
    ClickIn(General, 12 + Page.X + 16 + 8, 42 + Page.Y + 36 + 10);
    ClickIn(General, 12 + Page.X + 16 + 140 + 30, 42 + Page.Y + 64 + 8 + 11);
    RunTool(Display, {"xdotool", "key", "End", "BackSpace", "BackSpace", "BackSpace", "BackSpace"});
    RunTool(Display, {"xdotool", "type", "700"});
    RunTool(Display, {"xdotool", "key", "Return"});
    ASSERT_FALSE(VisibleWindow("TMessageForm").empty());
    Capture("minutes-700-refused");
    RunTool(Display, {"xdotool", "key", "Return"});
    ASSERT_TRUE(PumpUntil([&] { return !Shown("TMessageForm"); }));
    RunTool(Display, {"xdotool", "key", "End", "BackSpace", "BackSpace", "BackSpace", "BackSpace"});
    RunTool(Display, {"xdotool", "type", "2"});
    RunTool(Display, {"xdotool", "key", "Return"});
    ASSERT_TRUE(PumpUntil([&] { return !Shown("TfrmGeneral"); }));
    Capture("automatic-every-2-minutes");

    // The automatic check comes two minutes later.
    const auto Until = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (Checks() < 3 && std::chrono::steady_clock::now() < Until)
        guitest::Pump(500);
    EXPECT_EQ(Checks(), 3) << ReadAll(LogName());
    Capture("checked-automatically");
    KeyInMain(Main, "c");
    PumpUntil([&] { return Shown("TfrmWhichMailbox") || Checks() == 4; });
    if (Shown("TfrmWhichMailbox"))
        RunTool(Display, {"xdotool", "key", "Return"});
    EXPECT_TRUE(PumpUntil([&] { return Checks() == 4; })) << "a check by hand after it";
    EXPECT_FALSE(Shown("TfrmGeneral")) << "the check asked for a mailbox";
    Capture("checked-by-hand-after-the-automatic-one");
    Stop();

    // The about box's version check against three bad web servers.
    for (const std::string Mode : {"dead", "drip", "garbage"}) {
        TestSupport::TBadUpdateServer Bad(Mode);
        setenv("TARNWICK_UPDATE_SERVER", Bad.Address().c_str(), 1);
        ASSERT_NE(Start(), 0);
        Main = VisibleWindow("TfrmMain");
        ASSERT_FALSE(Main.empty());
        ASSERT_TRUE(PumpUntil([&] { return !Shown("TfrmSplash"); }));
        FromSettingsAndStats(Main, 3);
        const std::string About = VisibleWindow("TfrmAbout");
        ASSERT_FALSE(About.empty());
        auto Mine = std::make_unique<TfrmAbout>(nullptr);
        Mine->HandleNeeded();
        const TRect Pages = InForm(Mine->PageControl1, Mine.get());
        const TRect Tab = Mine->PageControl1->TabRect(2);
        ClickIn(About, Pages.Left + (Tab.Left + Tab.Right) / 2,
                Pages.Top + (Tab.Top + Tab.Bottom) / 2);
        Mine->PageControl1->SetActivePage(Mine->tsVersion);
        const TRect Vers = InForm(Mine->btVers, Mine.get());
        ClickIn(About, (Vers.Left + Vers.Right) / 2, (Vers.Top + Vers.Bottom) / 2);
        Mine.reset();
        const std::string Window = VisibleWindow("TfrmVersionCheck");
        ASSERT_FALSE(Window.empty());
        auto Check = std::make_unique<TfrmVersionCheck>(nullptr);
        Check->HandleNeeded();
        const TRect CheckButton = InForm(Check->btCheck, Check.get());
        const TRect CloseButton = InForm(Check->btClose, Check.get());
        Check.reset();
        ClickIn(Window, (CheckButton.Left + CheckButton.Right) / 2,
                (CheckButton.Top + CheckButton.Bottom) / 2);
        guitest::Pump(2000);
        Capture("version-check-" + Mode + "-waiting");
        if (Mode == "drip") {
            const auto Clicked = std::chrono::steady_clock::now();
            ClickIn(Window, (CloseButton.Left + CloseButton.Right) / 2,
                    (CloseButton.Top + CloseButton.Bottom) / 2);
            EXPECT_TRUE(PumpUntil([&] { return !Shown("TfrmVersionCheck"); }));
            EXPECT_LT(std::chrono::steady_clock::now() - Clicked, std::chrono::seconds(3));
            Capture("version-check-drip-closed");
        } else {
            const auto Waited = std::chrono::steady_clock::now() + std::chrono::seconds(40);
            while (!Shown("TMessageForm") && std::chrono::steady_clock::now() < Waited)
                guitest::Pump(500);
            EXPECT_TRUE(Shown("TMessageForm"));
            Capture("version-check-" + Mode + "-said");
            RunTool(Display, {"xdotool", "key", "Return"});
        }
        Stop();
        unsetenv("TARNWICK_UPDATE_SERVER");
    }

    // Tray mode with no tray: Hide minimises, and a second start brings the window back.
    {
        const std::string File = Registry.Path() + "HKEY_CURRENT_USER.registry";
        std::string Text = ReadAll(File);
        const std::string Off = "\"SysTray\" = string \"0\"";
        const std::size_t At = Text.find(Off);
        ASSERT_NE(At, std::string::npos) << Text;
        Text.replace(At, Off.size(), "\"SysTray\" = string \"1\"");
        WriteAll(File, Text);
    }
    ASSERT_NE(Start(), 0);
    Main = VisibleWindow("TfrmMain");
    ASSERT_FALSE(Main.empty());
    ASSERT_TRUE(PumpUntil([&] { return !Shown("TfrmSplash"); }));
    Capture("tray-mode-without-tray");
    KeyInMain(Main, "x");
    EXPECT_TRUE(PumpUntil([&] { return !Shown("TfrmMain"); }));
    Capture("hidden-without-tray-minimised");
    EXPECT_EQ(StartAgain(), 0);
    EXPECT_TRUE(PumpUntil([&] { return Shown("TfrmMain"); }));
    Capture("restored-by-a-second-start");
    Stop();

    // With trayer's tray: the icon alone, its hint, a second start, Hide into the tray.
    const pid_t Trayer =
        guitest::StartTool(Display,
                           {"trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel",
                            "--width", "120", "--heighttype", "pixel", "--height", "26"},
                           "");
    ASSERT_NE(Trayer, 0);
    guitest::Pump(1500);
    ASSERT_NE(Start(), 0);
    std::string Icon;
    PumpUntil([&] {
        std::istringstream Tree(RunTool(Display, {"xwininfo", "-root", "-tree"}).Output);
        for (std::string Line; std::getline(Tree, Line);) {
            const std::size_t Indent = Line.find_first_not_of(' ');
            if (Indent != std::string::npos && Indent > 5 &&
                Line.find("\"tarnwick-tray\"") != std::string::npos)
                Icon = Line.substr(Indent, Line.find(' ', Indent) - Indent);
        }
        return !Icon.empty() && !Shown("TfrmSplash");
    });
    ASSERT_FALSE(Icon.empty());
    Capture("in-the-tray");
    RunTool(Display, {"xdotool", "mousemove", "--window", Icon, "8", "8"});
    PumpUntil([&] { return Shown("THintWindow"); });
    Capture("tray-icon-hint");
    EXPECT_EQ(StartAgain(), 0);
    Main = VisibleWindow("TfrmMain");
    EXPECT_FALSE(Main.empty()) << "a second start shows the first";
    Capture("shown-by-a-second-start");
    if (!Main.empty()) {
        KeyInMain(Main, "x");
        EXPECT_TRUE(PumpUntil([&] { return !Shown("TfrmMain"); }));
        Capture("hidden-into-the-tray");
    }
    Stop();
    kill(Trayer, SIGTERM);
    guitest::EndTool(Trayer);
}

} // namespace
