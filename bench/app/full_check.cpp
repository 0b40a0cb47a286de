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

#include "app/general.h"
#include "app/import.h"
#include "app/optsmain.h"
#include "app/retrieving.h"
#include "app/rmmain.h"

#include "desktop/encryp.h"
#include "desktop/pgappwnd.h"
#include "platform/forms/form.h"
#include "platform/rtl/registry.h"
#include "platform/stdctrls/listview.h"
#include "platform/ui/application.h"
#include "platform/ui/wait.h"

#include "tests/interop/mail/childprocess.h"
#include "tests/interop/mail/dovecot.h"

#include <sys/resource.h>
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

double Seconds(clockid_t Clock)
{
    timespec T{};
    clock_gettime(Clock, &T);
    return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) * 1e-9;
}

struct TSample {
    double Wall = 0; // seconds
    double Cpu = 0;  // this thread's user and system seconds
};

template <typename TAction>
TSample Measure(TAction Action)
{
    const double Wall = Seconds(CLOCK_MONOTONIC);
    const double Cpu = Seconds(CLOCK_THREAD_CPUTIME_ID);
    Action();
    return {Seconds(CLOCK_MONOTONIC) - Wall, Seconds(CLOCK_THREAD_CPUTIME_ID) - Cpu};
}

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    const std::size_t Middle = Values.size() / 2;
    return Values.size() % 2 ? Values[Middle] : (Values[Middle - 1] + Values[Middle]) / 2;
}

// A rule list in the grid's text file (docs/settings.md).
std::string GridFile(int Columns, const std::vector<std::vector<std::string>>& Rows)
{
    std::string Text = std::to_string(Columns) + "," + std::to_string(Rows.size()) + "\r\n";
    for (int Column = 0; Column < Columns; ++Column)
        Text += "cw " + std::to_string(Column) + ",60\r\n";
    for (std::size_t Row = 0; Row < Rows.size(); ++Row)
        for (std::size_t Column = 0; Column < Rows[Row].size(); ++Column)
            if (!Rows[Row][Column].empty())
                Text += std::to_string(Column) + "," + std::to_string(Row) + "," +
                        Rows[Row][Column] + "\r\n";
    return Text;
}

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
    TestSupport::WriteWholeFile(Home + "subj.lst", GridFile(6, Subjects));
    TestSupport::WriteWholeFile(Home + "from.lst", GridFile(6, Senders));
    TestSupport::WriteWholeFile(Home + "header.lst", GridFile(6, Headers));
    TestSupport::WriteWholeFile(Home + "except.lst", GridFile(7, White));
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
    Reg.WriteString("Server", "Mailbox1", TestSupport::TDovecot::UserName);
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
    auto Check = [&] {
        const TSample Sample = Measure([] { frmMain->btListClick(frmMain); });
        const int Rows = frmMain->ListView1->Items()->Count();
        if (Rows != Count)
            throw std::runtime_error("the check listed " + std::to_string(Rows) + " of " +
                                     std::to_string(Count) + " messages");
        return Sample;
    };
    auto Floor = [&] {
        char Error[256] = "";
        int Listed = 0;
        const TSample Sample = Measure([&] {
            Listed = Pop3FloorListing(Dovecot.Port(), TestSupport::TDovecot::UserName,
                                      TestSupport::TDovecot::Password, 0, Error, sizeof Error);
        });
        if (Listed != Count)
            throw std::runtime_error(std::string("floor: ") + (Listed < 0 ? Error : "miscounted"));
        return Sample;
    };

    Check();
    Floor();
    std::vector<TSample> Checks, Floors;
    for (int Round = 0; Round < Options.Rounds; ++Round) {
        if (Round % 2 == 0) {
            Checks.push_back(Check());
            Floors.push_back(Floor());
        } else {
            Floors.push_back(Floor());
            Checks.push_back(Check());
        }
    }

    auto Column = [](const std::vector<TSample>& Samples, bool Cpu) {
        std::vector<double> Values;
        for (const TSample& Sample : Samples)
            Values.push_back(Cpu ? Sample.Cpu : Sample.Wall);
        return Values;
    };
    std::printf("%d messages, %d rounds; medians (min-max)\n", Count, Options.Rounds);
    auto Row = [&](const char* Name, const std::vector<TSample>& Samples) {
        const auto Walls = Column(Samples, false);
        const auto Range = std::minmax_element(Walls.begin(), Walls.end());
        std::printf("%-12s wall %8.1f ms (%.1f-%.1f)  CPU %8.1f ms\n", Name, Median(Walls) * 1e3,
                    *Range.first * 1e3, *Range.second * 1e3, Median(Column(Samples, true)) * 1e3);
    };
    Row("full check", Checks);
    Row("floor", Floors);
    std::vector<double> PerRound;
    for (std::size_t I = 0; I < Checks.size(); ++I)
        PerRound.push_back(Checks[I].Wall / Floors[I].Wall);
    const double Ratio = Median(Column(Checks, false)) / Median(Column(Floors, false));
    std::printf("full check / floor: %.3f (rounds: median %.3f); goal 1.15: %s\n", Ratio,
                Median(PerRound), Ratio <= 1.15 ? "met" : "MISSED");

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
