// The full check of a 2,000-message Dovecot mailbox by the program's own windows on the
// headless back end: from the Check command to the end of the check (rows added and judged
// against a modest rule set with the unknown-domain rule off, the log record, the rule files
// saved), against the plain C client listing the same mailbox in the same lock-step (the floor
// of bench_pop3_listing). The goal: within 1.15 times the floor.
//
// Both send QUIT inside their timing: the second mailbox slot names a server but takes no part
// in checks, so the session is not kept for a deletion.
//
// Fairness: one untimed run of each first (Dovecot indexes the mailbox on first access), then
// rounds in which each runs once, the first alternating; medians and per-round ratios.
//
//   bench_full_check [--rounds N] [--messages N]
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

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TestSupport::RuleListText;

// The CPU seconds this thread has used.
double ThreadCpuSeconds()
{
    timespec T{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
    return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) * 1e-9;
}

// One run of a client: its wall and CPU times, in the rounds' lists.
struct TClientTimes {
    TTimes Wall;
    TTimes Cpu;
    template <typename TAction>
    void Measure(TAction Action)
    {
        const double Cpu0 = ThreadCpuSeconds();
        Wall.Values.push_back(TimeOf(Action));
        Cpu.Values.push_back(ThreadCpuSeconds() - Cpu0);
    }
};

// A modest rule set: a few dozen rows, some of which hit the generated messages (subjects
// "Message <n>", senders "Sender <n> <sender<n>@example.org>").
void SeedRules(const std::string& Home)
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
    int Rounds = 3;
    int Messages = 2000;
};

TOptions ParseOptions(int argc, char** argv)
{
    TOptions Options;
    for (int I = 1; I < argc; ++I) {
        const std::string Arg = argv[I];
        if (Arg == "--rounds" && I + 1 < argc)
            Options.Rounds = std::max(1, std::atoi(argv[++I]));
        else if (Arg == "--messages" && I + 1 < argc)
            Options.Messages = std::max(1, std::atoi(argv[++I]));
        else
            throw std::runtime_error("usage: bench_full_check [--rounds N] [--messages N]");
    }
    return Options;
}

// A folder of its own under /tmp, removed with what it holds.
struct TWorkFolder {
    std::string Path;
    TWorkFolder()
    {
        char Pattern[] = "/tmp/tarnwick-check-XXXXXX";
        if (::mkdtemp(Pattern) == nullptr)
            throw std::runtime_error("cannot make a work folder");
        Path = std::string(Pattern) + "/";
    }
    ~TWorkFolder()
    {
        std::error_code Error;
        std::filesystem::remove_all(Path, Error);
    }
};

int Run(const TOptions& Options)
{
    TestSupport::TDovecot Dovecot;
    std::vector<std::string> Messages;
    for (int I = 1; I <= Options.Messages; ++I)
        Messages.push_back(TestSupport::GeneratedMessage(I));
    Dovecot.WriteMailbox(Messages);

    TWorkFolder Home, Registry, Runtime;
    ::setenv("TARNWICK_BACKEND", "headless", 1);
    ::setenv("TARNWICK_HOME", Home.Path.c_str(), 1);
    ::setenv("TARNWICK_REGISTRY", Registry.Path.c_str(), 1);
    ::setenv("TARNWICK_RUNTIME_DIR", Runtime.Path.c_str(), 1);
    SeedRules(Home.Path);
    SeedRegistry(Dovecot, Home.Path);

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
    TClientTimes Checks, Floors;
    auto Check = [&](TClientTimes* Times) {
        auto Run = [] { frmMain->btListClick(frmMain); };
        if (Times != nullptr)
            Times->Measure(Run);
        else
            Run();
        const int Rows = frmMain->ListView1->Items()->Count();
        if (Rows != Count)
            throw std::runtime_error("the check listed " + std::to_string(Rows) + " of " +
                                     std::to_string(Count) + " messages");
    };
    auto Floor = [&](TClientTimes* Times) {
        char Error[256] = "";
        int Listed = 0;
        auto Run = [&] {
            Listed = Pop3FloorListing(Dovecot.Port(), Dovecot.UserName().c_str(),
                                      TestSupport::TDovecot::Password, 0, Error, sizeof Error);
        };
        if (Times != nullptr)
            Times->Measure(Run);
        else
            Run();
        if (Listed != Count)
            throw std::runtime_error(std::string("floor: ") + (Listed < 0 ? Error : "miscounted"));
    };

    Check(nullptr);
    Floor(nullptr);
    for (int Round = 0; Round < Options.Rounds; ++Round) {
        if (Round % 2 == 0) {
            Check(&Checks);
            Floor(&Floors);
        } else {
            Floor(&Floors);
            Check(&Checks);
        }
    }

    std::printf("%d messages, %d rounds: medians (range)\n", Count, Options.Rounds);
    Checks.Wall.Print("full check, wall");
    Floors.Wall.Print("floor, wall");
    Checks.Cpu.Print("full check, CPU of its thread");
    Floors.Cpu.Print("floor, CPU of its thread");
    TTimes PerRound;
    for (std::size_t I = 0; I < Checks.Wall.Values.size(); ++I)
        PerRound.Values.push_back(Checks.Wall.Values[I] / Floors.Wall.Values[I]);
    const double Ratio = Checks.Wall.Median() / Floors.Wall.Median();
    std::printf("full check / floor: %.3f (round by round: %.3f); goal 1.15: %s\n", Ratio,
                PerRound.Median(), Ratio <= 1.15 ? "met" : "MISSED");

    App.reset();
    Application = nullptr;
    PGAppWndFinalize();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // A peer that goes away early must fail its listing, not end the benchmark.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        return Run(ParseOptions(argc, argv));
    } catch (const std::exception& E) {
        std::fprintf(stderr, "full_check: %s\n", E.what());
        return 1;
    }
}
