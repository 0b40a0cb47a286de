// The full check of a Dovecot mailbox of 2,000 messages by the program's own windows on the
// headless back end: from the Check command to the end of the check (rows added and judged with
// the unknown-domain rule off, the log record, the rule files saved), against the plain C client
// listing the same mailbox in the same lock-step (the floor of bench_pop3_listing). It runs with
// two rule sets, each in a process of its own: a modest one of a few dozen rows, and the
// judging bench's (bench/app/judgingrules.h: 2,700 rule rows and 2,000 known spammers, every
// message run through every grid). Each rule set runs twice: on the headless back end and under
// X11 (a private Xvfb, which the program's windows then draw to and present on). Goals, for
// each: the check's wall time within 1.2 times the client's, the CPU of the check's thread
// within 1.6 times the client's.
//
// Both send QUIT inside their timing: the second mailbox slot names a server but takes no part
// in checks, so the session is not kept for a deletion.
//
// Fairness: the process and the server it starts run on one core (the first this process may
// use, or --cpu N), so that wake-ups across idle cores do not decide the figures. One untimed
// run of each first (Dovecot indexes the mailbox on first access), then rounds in which each
// runs once, the first alternating (A B, B A, ...); medians and per-round ratios. The CPU is
// that of the calling thread: the server's is left out.
//
// As the program runs: the program's folders (the rule files and the log a check saves, with
// their syncs) and the server's mailbox are in a temporary folder on disk, and memory comes from
// the allocator as the program leaves it (no freed memory kept back for reuse). The X server is
// started before the process pins itself, so that it draws on a core of its own as a desktop's
// server would.
//
//   bench_full_check [--rounds N (default 11, at least 5)] [--messages N] [--cpu N]
//                    [--rules modest|judging (default both)] [--backend headless|x11 (both)]
#include "bench/app/judgingrules.h"
#include "bench/inputs.h"
#include "bench/mail/pop3_floor.h"
#include "bench/rounds.h"

#include "app/general.h"
#include "app/import.h"
#include "app/optsmain.h"
#include "app/retrieving.h"
#include "app/rmmain.h"

#include "desktop/encryp.h"
#include "desktop/pgappwnd.h"
#include "platform/forms/form.h"
#include "platform/loop/wait.h"
#include "platform/rtl/registry.h"
#include "platform/stdctrls/listview.h"
#include "platform/ui/application.h"

#include "tests/interop/mail/childprocess.h"
#include "tests/interop/mail/dovecot.h"
#include "tests/support/rulelist.h"
#include "tests/support/xvfb.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TestSupport::RuleListText;

// One side's rounds; the CPU time is this thread's, the server's left out.
struct TSide : TWallCpu {
    TSide() { Clock = CLOCK_THREAD_CPUTIME_ID; }
};

// Which rules the check judges against.
enum class TRuleChoice { Modest, Judging };

// Where the program's windows are.
enum class TBackend { Headless, X11 };

// A modest rule set: a few dozen rows, some of which hit the generated messages (subjects
// "Message <n>", senders "Sender <n> <sender<n>@example.org>").
void SeedModestRules(const std::string& Home)
{
    std::vector<std::vector<std::string>> Subjects = {
        {"", "What", "Matches", "Case", "Del?", "Hits"},
        {"", "Ends with", "99", "No", "Yes", "0"},
        {"", "Contains (whole word)", "1000", "No", "No", "0"}};
    for (int I = 0; I < 18; ++I)
        Subjects.push_back({"", "Contains", "cheap offer " + std::to_string(I), "No", "Yes", "0"});
    std::vector<std::vector<std::string>> Senders = {
        {"", "What", "Condition", "Matches", "Del?", "Hits"},
        {"", "E-mail address", "Starts with", "sender7", "No", "0"}};
    for (int I = 0; I < 9; ++I)
        Senders.push_back(
            {"", "Domain name", "Equals", "bulk" + std::to_string(I) + ".example", "Yes", "0"});
    std::vector<std::vector<std::string>> Headers = {
        {"", "What", "Matches", "Case", "Del?", "Hits"}};
    for (int I = 0; I < 5; ++I)
        Headers.push_back(
            {"", "Contains", "X-Mailer: Blaster " + std::to_string(I), "No", "Yes", "0"});
    std::vector<std::vector<std::string>> White = {
        {"What", "Condition", "Matches", "Case?", "Hits"},
        {"E-mail address", "Equals", "sender5@example.org", "No", "0", "", "7"}};
    for (int I = 0; I < 4; ++I)
        White.push_back(
            {"Domain name", "Equals", "friend" + std::to_string(I) + ".example", "No", "0"});
    TestSupport::WriteWholeFile(Home + "subj.lst", RuleListText(6, Subjects));
    TestSupport::WriteWholeFile(Home + "from.lst", RuleListText(6, Senders));
    TestSupport::WriteWholeFile(Home + "header.lst", RuleListText(6, Headers));
    TestSupport::WriteWholeFile(Home + "except.lst", RuleListText(7, White));
    std::string Known;
    for (int I = 0; I < 50; ++I) {
        char Line[64];
        std::snprintf(Line, sizeof Line, "spammer%02d@bad.example\r\n", I);
        Known += Line;
    }
    TestSupport::WriteWholeFile(Home + "known.lst", Known);
    TestSupport::WriteWholeFile(Home + "tarnWick.ini",
                                "[Known]\r\nQMonitor=1\r\nValid=0\r\n[Ascii]\r\nQMonitor=1\r\n");
}

// The judging bench's rules and options, as the program's files hold them.
void SeedJudgingRules(const std::string& Home)
{
    const BenchRules::TRuleSet Rules = BenchRules::JudgingRules();
    // A list's rows behind its headings, shifted right by Shift empty cells.
    const auto List = [](const std::vector<std::string>& Headings,
                         const std::vector<BenchRules::TRow>& Rows, int Shift) {
        std::vector<std::vector<std::string>> Cells{Headings};
        for (const BenchRules::TRow& Row : Rows) {
            Cells.emplace_back(static_cast<std::size_t>(Shift), "");
            Cells.back().insert(Cells.back().end(), Row.begin(), Row.end());
        }
        return Cells;
    };
    TestSupport::WriteWholeFile(
        Home + "subj.lst",
        RuleListText(6, List({"", "What", "Matches", "Case", "Del?", "Hits"}, Rules.Subject, 1)));
    TestSupport::WriteWholeFile(
        Home + "from.lst",
        RuleListText(6,
                     List({"", "What", "Condition", "Matches", "Del?", "Hits"}, Rules.Sender, 1)));
    TestSupport::WriteWholeFile(
        Home + "header.lst",
        RuleListText(6, List({"", "What", "Matches", "Case", "Del?", "Hits"}, Rules.Header, 1)));
    TestSupport::WriteWholeFile(
        Home + "except.lst",
        RuleListText(7, List({"What", "Condition", "Matches", "Case?", "Hits"}, Rules.White, 0)));
    std::string Known;
    for (const std::string& Line : Rules.Known)
        Known += Line + "\r\n";
    TestSupport::WriteWholeFile(Home + "known.lst", Known);
    TestSupport::WriteWholeFile(Home + "tarnWick.ini",
                                "[Smaller]\r\nQSmaller=1\r\nNum=100\r\n"
                                "[Larger]\r\nQLarger=1\r\nNum=100000\r\n"
                                "[Known]\r\nQMonitor=1\r\nValid=0\r\n[Ascii]\r\nQMonitor=1\r\n"
                                "[WhiteList]\r\nQOnly=0\r\n");
}

void SeedRegistry(const TestSupport::TDovecot& Dovecot, const std::string& Home)
{
    TRegIniFile Reg(ProductKey);
    Reg.WriteString("General", "Logfile", Home + "logfile.txt");
    Reg.WriteString("General", "Alarm", "0");
    Reg.WriteString("General", "Automatic", "0");
    Reg.WriteString("General", "Exit", "0");
    Reg.WriteString("Server", "Which", "1");
    Reg.WriteString("Server", "Server1", Dovecot.Server());
    Reg.WriteString("Server", "Mailbox1", Dovecot.UserName());
    Reg.WriteString("Server", "Passwd1",
                    TKessEncryption::Encipher(TestSupport::TDovecot::Password, "mupo", 90));
    Reg.WriteString("Server", "Check1", "1");
    Reg.WriteString("Server", "Server2", Dovecot.Server());
    Reg.WriteString("Server", "Mailbox2", "nobody");
    for (int Slot = 2; Slot <= 12; ++Slot)
        Reg.WriteString("Server", "Check" + std::to_string(Slot), "0");
    Reg.WriteString("Server", "Version161", "161");
}

struct TOptions {
    // Eleven: on a shared machine the median of fewer rounds moves too much from run to run.
    int Rounds = 11;
    int Messages = 2000;
    int Cpu = -1; // the first core this process may use
    std::vector<TRuleChoice> RuleSets{TRuleChoice::Modest, TRuleChoice::Judging};
    std::vector<TBackend> Backends{TBackend::Headless, TBackend::X11};
};

constexpr const char* Usage =
    "usage: bench_full_check [--rounds N] [--messages N] [--cpu N] [--rules modest|judging] "
    "[--backend headless|x11]";

TOptions ParseOptions(int argc, char** argv)
{
    TOptions Options;
    // "--rules" and "--backend" take a word; the numbers go to ReadOptions.
    std::vector<char*> Numbers{argv[0]};
    for (int I = 1; I < argc; ++I) {
        if (std::string(argv[I]) == "--backend") {
            const std::string Backend = I + 1 < argc ? argv[++I] : "";
            if (Backend != "headless" && Backend != "x11")
                throw std::runtime_error(Usage);
            Options.Backends = {Backend == "x11" ? TBackend::X11 : TBackend::Headless};
            continue;
        }
        if (std::string(argv[I]) != "--rules") {
            Numbers.push_back(argv[I]);
            continue;
        }
        const std::string Set = I + 1 < argc ? argv[++I] : "";
        if (Set != "modest" && Set != "judging")
            throw std::runtime_error(Usage);
        Options.RuleSets = {Set == "modest" ? TRuleChoice::Modest : TRuleChoice::Judging};
    }
    ReadOptions(static_cast<int>(Numbers.size()), Numbers.data(),
                {{"--rounds", &Options.Rounds, 5},
                 {"--messages", &Options.Messages, 1},
                 {"--cpu", &Options.Cpu, -1}},
                Usage);
    return Options;
}

int Run(const TOptions& Options, TRuleChoice Rules, TBackend Backend)
{
    // The X server before the process pins itself: it keeps the cores it may use.
    TestSupport::TXvfb Xvfb;
    struct TStopXvfb {
        TestSupport::TXvfb& Server;
        ~TStopXvfb() { TestSupport::StopXvfb(Server); }
    } const StopXvfb{Xvfb};
    if (Backend == TBackend::X11) {
        Xvfb = TestSupport::StartXvfb();
        if (Xvfb.Display.empty())
            throw std::runtime_error("Xvfb did not start (is it installed?)");
        ::setenv("DISPLAY", Xvfb.Display.c_str(), 1);
    }
    // Before the mail server starts: it inherits the core.
    const int Core = PinToOneCore(Options.Cpu);
    TestSupport::TDovecot Dovecot;
    std::vector<std::string> Messages;
    for (int I = 1; I <= Options.Messages; ++I)
        Messages.push_back(TestSupport::GeneratedMessage(I));
    Dovecot.WriteMailbox(Messages);

    // Folders of their own in the temporary folder, removed with what they hold.
    const TBenchFolder Home("tarnwick-check-home");
    const TBenchFolder Registry("tarnwick-check-registry");
    const TBenchFolder Runtime("tarnwick-check-runtime");
    // The program refuses a runtime folder others may read, and the check would then run on
    // that error's path.
    std::filesystem::permissions(Runtime.Path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    ::setenv("TARNWICK_BACKEND", Backend == TBackend::X11 ? "x11" : "headless", 1);
    ::setenv("TARNWICK_HOME", Home.Path().c_str(), 1);
    ::setenv("TARNWICK_REGISTRY", Registry.Path().c_str(), 1);
    ::setenv("TARNWICK_RUNTIME_DIR", Runtime.Path().c_str(), 1);
    if (Rules == TRuleChoice::Modest)
        SeedModestRules(Home.Path());
    else
        SeedJudgingRules(Home.Path());
    SeedRegistry(Dovecot, Home.Path());

    InitMessageLoop();
    auto App = std::make_unique<TApplication>(nullptr);
    Application = App.get();
    Application->Initialize();
    CreateForm(Application, frmMain);
    CreateForm(Application, frmOptionsMain);
    CreateForm(Application, frmRetrieving);
    CreateForm(Application, frmGeneral);
    CreateForm(Application, frmImportSpam);
    Application->ProcessMessages();

    const int Count = Options.Messages;
    auto Check = [&] {
        frmMain->btListClick(frmMain);
        const int Rows = frmMain->ListView1->Items()->Count();
        if (Rows != Count)
            throw std::runtime_error("the check listed " + std::to_string(Rows) + " of " +
                                     std::to_string(Count) + " messages");
    };
    auto Floor = [&] {
        char Error[256] = "";
        const int Listed =
            Pop3FloorListing(Dovecot.Port(), Dovecot.UserName().c_str(),
                             TestSupport::TDovecot::Password, 0, Error, sizeof Error);
        if (Listed != Count)
            throw std::runtime_error(std::string("floor: ") + (Listed < 0 ? Error : "miscounted"));
    };

    Check();
    Floor();
    TSide Checks, Floors;
    for (int Round = 0; Round < Options.Rounds; ++Round) {
        if (Round % 2 == 0) {
            Checks.Take(Check);
            Floors.Take(Floor);
        } else {
            Floors.Take(Floor);
            Checks.Take(Check);
        }
    }

    const std::string RuleName =
        std::string(Rules == TRuleChoice::Modest ? "modest rules" : "the judging bench's rules") +
        (Backend == TBackend::X11 ? ", under X11" : "");
    std::printf("%d messages, %s, %d rounds, core %d: medians (range)\n", Count, RuleName.c_str(),
                Options.Rounds, Core);
    Checks.Wall.Print("full check (wall)");
    Checks.Cpu.Print("full check (CPU of its thread)");
    Floors.Wall.Print("C client (wall)");
    Floors.Cpu.Print("C client (CPU of its thread)");
    const std::vector<double> Wall = RoundRatios(Checks.Wall.Values, Floors.Wall.Values);
    const std::vector<double> Cpu = RoundRatios(Checks.Cpu.Values, Floors.Cpu.Values);
    std::printf("%-44s %8.3f  (goal 1.2)\n", "full check / C client (wall)", Median(Wall));
    std::printf("%-44s %8.3f  (goal 1.6)\n", "full check / C client (CPU)", Median(Cpu));
    std::string Counted = std::to_string(Count);
    for (int At = static_cast<int>(Counted.size()) - 3; At > 0; At -= 3)
        Counted.insert(static_cast<std::size_t>(At), ",");
    const std::string Work = "full check of " + Counted + " messages, " + RuleName;
    PrintGoalRow(Work + " / C client (wall)", Wall, 1.2);
    PrintGoalRow(Work + " / C client (CPU)", Cpu, 1.6);

    App.reset();
    Application = nullptr;
    PGAppWndFinalize();
    return 0;
}

// Each rule set on each back end in a process of its own, one after the other: the program reads
// its rules when its windows are made, and each run starts from fresh folders and its own
// servers.
int RunBench(int argc, char** argv)
{
    const TOptions Options = ParseOptions(argc, argv);
    int Status = 0;
    for (const TBackend Backend : Options.Backends)
        for (const TRuleChoice Rules : Options.RuleSets) {
            std::fflush(stdout);
            const pid_t Child = fork();
            if (Child < 0)
                throw std::runtime_error("cannot start the bench's run");
            if (Child == 0) {
                int Code = 1;
                try {
                    Code = Run(Options, Rules, Backend);
                } catch (const std::exception& E) {
                    std::fprintf(stderr, "full_check: %s\n", E.what());
                }
                std::fflush(stdout);
                std::exit(Code);
            }
            int ChildStatus = 0;
            if (waitpid(Child, &ChildStatus, 0) != Child || !WIFEXITED(ChildStatus) ||
                WEXITSTATUS(ChildStatus) != 0)
                Status = 1;
        }
    return Status;
}

} // namespace

int main(int argc, char** argv)
{
    // A peer that goes away early must fail its listing, not end the benchmark.
    std::signal(SIGPIPE, SIG_IGN);
    return RunReporting("full_check", RunBench, argc, argv);
}
