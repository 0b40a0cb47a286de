// Judging a listing of 2,000 messages twice (each row as it arrives, then all rows at the end)
// against 1,000 subject, 1,000 sender, 200 header and 500 white-list rows and 2,000 known
// spammers, beside the listing of the same Dovecot mailbox by the plain C client (the floor of
// the POP3 listing bench). The goal: the judging within 0.08 of the listing it rides on.
//
// The rule rows only ask (no deleting row), so that every message runs through every grid, and
// almost none of the white-list rows match, so that the white list is scanned whole.
//
// Fairness: the whole run, Dovecot included, is pinned to one core (the last one this process
// may use, or --cpu N), so that the listing's round trips over the loopback do not hop between
// cores and the judging is not moved about. One untimed round of each first (Dovecot indexes
// the mailbox, the rule engine indexes its grids), then rounds in which each runs once, the
// first alternating; medians of wall and CPU time (the CPU time of this thread: the client's
// side of the listing). The server's mailbox and index and the program's folder live in memory,
// so that neither side waits on a disk the rest of the machine keeps busy.
//
// --row-by-row judges without the grids' indexes, testing every rule row in turn.
//
//   bench_judging [--rounds N (at least 5)] [--messages N] [--cpu N] [--judging-only]
//                 [--row-by-row]
#include "app/listrows.h"
#include "app/optsmain.h"
#include "app/rmmain.h"
#include "bench/app/judgingrules.h"
#include "bench/inputs.h"
#include "bench/mail/pop3_floor.h"
#include "bench/rounds.h"
#include "controls/entry/ovcnf.h"
#include "controls/grid/advgrid.h"
#include "mail/mspop3.h"
#include "mail/mspop3cl.h"
#include "platform/gfx/fontengine.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/listview.h"
#include "platform/ui/application.h"
#include "tests/interop/mail/dovecot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>
#include <utility>

namespace {

// The judging's share of the listing it rides on, about 1.5 times what it takes: a goal that
// fails when the judging slows down.
constexpr double JudgingGoal = 0.08;

// One side's rounds; the CPU time is this thread's, the server's left out.
struct TSide : TWallCpu {
    TSide() { Clock = CLOCK_THREAD_CPUTIME_ID; }
};

struct TOptions {
    int Rounds = 5, Count = 2000, Cpu = -1;
    bool JudgingOnly = false; // for a profiler: no listings
    bool RowByRow = false;
};

// Senders from a spread of domains, some on the known list; a few subjects with rule words.
std::string MessageText(int N)
{
    const std::string S = std::to_string(N);
    const std::string Domain = "d" + std::to_string(N % 300) + ".example";
    std::string Subject = "Message " + S + " about the weekly report";
    if (N % 7 == 0)
        Subject = "FREE offer " + S;
    std::string Text =
        "Return-Path: <sender" + S + "@" + Domain + ">\r\n" + "Received: from mx" + S +
        ".example by mail.example\r\n" + "From: \"Sender " + S + "\" <sender" + S + "@" + Domain +
        ">\r\n" + "To: alice@example.org\r\n" + "Subject: " + Subject + "\r\n" +
        "Date: Sat, 01 Jan 2022 10:00:00 +0000\r\n" + "Message-ID: <" + S + ".generated@" + Domain +
        ">\r\n" + "Content-Type: text/plain; charset=us-ascii\r\n" + "\r\n";
    for (int I = 0; I < 6; ++I)
        Text += std::string(68, static_cast<char>('a' + N % 26)) + "\r\n";
    return Text;
}

using BenchRules::TRow;

void SetRows(TAdvStringGrid* Grid, const std::vector<TRow>& Rows, int FromCol)
{
    Grid->SetRowCount(static_cast<int>(Rows.size()) + 1);
    for (std::size_t R = 0; R < Rows.size(); ++R)
        for (std::size_t C = 0; C < Rows[R].size(); ++C)
            Grid->SetCells(FromCol + static_cast<int>(C), static_cast<int>(R) + 1, Rows[R][C]);
}

void SetUpRules(TfrmMain* Main, TfrmOptionsMain* Opts)
{
    const BenchRules::TRuleSet Rules = BenchRules::JudgingRules();
    SetRows(Opts->gridSubject, Rules.Subject, 1);
    SetRows(Opts->gridFrom, Rules.Sender, 1);
    SetRows(Opts->gridHeader, Rules.Header, 1);
    SetRows(Opts->gridExcept, Rules.White, 0);
    Main->lbKnown->Items()->BeginUpdate();
    for (const std::string& Known : Rules.Known)
        Main->lbKnown->Items()->Add(Known);
    Main->lbKnown->Items()->EndUpdate();
    Opts->cbWhite->SetChecked(false);
    Opts->cbSmaller->SetChecked(true);
    Opts->nSmaller->SetIntegerValue(100);
    Opts->cbLarger->SetChecked(true);
    Opts->nLarger->SetIntegerValue(100000);
    Opts->cbAscii->SetChecked(true);
    Opts->cbValid->SetChecked(false);
    Opts->cbKnownSpammers->SetChecked(true);
}

int Run(const TOptions& Options)
{
    const int Count = Options.Count;
    const int Core = PinToOneCore(Options.Cpu, TCorePick::Last);
    // Before the server starts: it makes its folder in memory.
    TemporaryFilesInMemory();
    TestSupport::TDovecot Dovecot;
    std::vector<std::string> Messages;
    for (int I = 1; I <= Count; ++I)
        Messages.push_back(MessageText(I));
    Dovecot.WriteMailbox(Messages);

    // The program folder of the run, removed at its end whatever happens.
    const TBenchFolder Home("tarnwick-judging", TBenchPlace::Memory);
    const std::string& Folder = Home.Path();
    ::setenv("TARNWICK_HOME", Folder.c_str(), 1);
    ::setenv("TARNWICK_REGISTRY", (Folder + "registry").c_str(), 1);
    ::setenv("TARNWICK_BACKEND", "headless", 0);
    SetDeterministicFontMetrics(true);
    auto* App = new TApplication(nullptr);
    Application = App;
    auto* Main = new TfrmMain(App);
    auto* Opts = new TfrmOptionsMain(App);
    SetUpRules(Main, Opts);
    Main->RuleIndexOn = !Options.RowByRow;

    // The listing's header lines as the component received them, behind the window's rows.
    {
        ZevRemotePOP Pop(nullptr);
        Pop.SetServer(Dovecot.Server());
        Pop.SetUserName(Dovecot.UserName());
        Pop.SetPassword(TestSupport::TDovecot::Password);
        Pop.UpdateInfo();
        if (Pop.RemoteInfo()->GetCount() != Count)
            throw std::runtime_error("the listing lost messages");
        for (int I = 0; I < Count; ++I) {
            const ZevRemoteInfoItem* From = Pop.RemoteInfo()->GetItem(I);
            auto Item = std::make_unique<ZevRemoteInfoItem>();
            Item->Headers()->Assign(From->Headers());
            Item->Size = From->Size;
            TListItem* Row = Main->ListView1->Items()->Add();
            FillMessageRow(Row, MessageRowTexts(*Item->Headers(), Item->Size));
            Main->msRemotePOP1->RemoteInfo()->Add(std::move(Item));
        }
    }

    const auto Judge = [&] {
        TListItems* Items = Main->ListView1->Items();
        for (int R = 0; R < Items->Count(); ++R)
            Items->Item(R)->SetStateIndex(-1);
        // As a listing does: each row as it arrives, then all of them.
        for (int R = 0; R < Items->Count(); ++R)
            Main->MarkForDeletion(R);
        Main->MarkForDeletion(-1);
    };
    const auto Floor = [&] {
        char Error[256] = "";
        const int Listed =
            Pop3FloorListing(Dovecot.Port(), Dovecot.UserName().c_str(),
                             TestSupport::TDovecot::Password, 0, Error, sizeof Error);
        if (Listed != Count)
            throw std::runtime_error(std::string("floor: ") + Error);
    };
    TSide First, Judging, Listing;
    First.Take(Judge); // builds the grids' indexes
    if (!Options.JudgingOnly)
        Floor();
    for (int Round = 0; Round < Options.Rounds; ++Round) {
        if (Options.JudgingOnly) {
            Judging.Take(Judge);
        } else if (Round % 2) {
            Listing.Take(Floor);
            Judging.Take(Judge);
        } else {
            Judging.Take(Judge);
            Listing.Take(Floor);
        }
    }
    int Marked = 0, Asked = 0, White = 0, Known = 0;
    for (int R = 0; R < Main->ListView1->Items()->Count(); ++R) {
        const int V = Main->ListView1->Items()->Item(R)->StateIndex();
        Marked += V == 0;
        Asked += V == 1;
        Known += V == 2;
        White += V >= 3;
    }
    std::printf("messages %d, rounds %d, core %d, %s; verdicts: %d delete, %d question, "
                "%d known, %d white\n",
                Count, Options.Rounds, Core, Options.RowByRow ? "row by row" : "indexed", Marked,
                Asked, Known, White);
    First.Wall.Print("first judging, untimed (wall)");
    Judging.Wall.Print("judging, two passes (wall)");
    Judging.Cpu.Print("judging, two passes (CPU)");
    if (Options.JudgingOnly) {
        delete Opts;
        delete Main;
        return 0;
    }
    Listing.Wall.Print("C client listing (wall)");
    Listing.Cpu.Print("C client listing (client CPU)");
    const double Ratio = Judging.Wall.Median() / Listing.Wall.Median();
    std::printf("%-44s %8.3f  (goal %.2f)\n", "judging / listing (wall)", Ratio, JudgingGoal);
    std::printf("%-44s %8.3f\n", "judging / listing (CPU)",
                Judging.Cpu.Median() / Listing.Cpu.Median());
    std::string Counted = std::to_string(Count);
    for (int At = static_cast<int>(Counted.size()) - 3; At > 0; At -= 3)
        Counted.insert(static_cast<std::size_t>(At), ",");
    PrintGoalRow("judging " + Counted + " messages / pinned listing (wall)",
                 RoundRatios(Judging.Wall.Values, Listing.Wall.Values), JudgingGoal);
    delete Opts;
    delete Main;
    return Ratio <= JudgingGoal ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    TOptions Options;
    for (int I = 1; I < argc; ++I) {
        const std::string Arg = argv[I];
        const bool HasValue = I + 1 < argc;
        if (Arg == "--rounds" && HasValue)
            Options.Rounds = std::max(5, std::atoi(argv[++I]));
        else if (Arg == "--messages" && HasValue)
            Options.Count = std::max(1, std::atoi(argv[++I]));
        else if (Arg == "--cpu" && HasValue)
            Options.Cpu = std::max(0, std::atoi(argv[++I]));
        else if (Arg == "--judging-only")
            Options.JudgingOnly = true;
        else if (Arg == "--row-by-row")
            Options.RowByRow = true;
    }
    try {
        return Run(Options);
    } catch (const std::exception& E) {
        std::fprintf(stderr, "bench_judging: %s\n", E.what());
        return 2;
    }
}
