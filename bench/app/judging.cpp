// Judging a listing of 2,000 messages twice (each row as it arrives, then all rows at the end)
// against 1,000 subject, 1,000 sender, 200 header and 500 white-list rows and 2,000 known
// spammers, beside the listing of the same Dovecot mailbox by the plain C client (the floor of
// the POP3 listing bench): the judging must take less than the listing it rides on.
//
// The rule rows only ask (no deleting row), so that every message runs through every grid, and
// almost none of the white-list rows match, so that the white list is scanned whole. Rounds
// alternate the two, the first rotating; each one's median is reported.
//
//   bench_judging [--rounds N] [--messages N]
#include "app/listrows.h"
#include "app/optsmain.h"
#include "app/rmmain.h"
#include "bench/mail/pop3_floor.h"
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
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>
#include <utility>

namespace {

double Seconds()
{
    timespec T{};
    clock_gettime(CLOCK_MONOTONIC, &T);
    return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) * 1e-9;
}

double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    const std::size_t Middle = Values.size() / 2;
    return Values.size() % 2 ? Values[Middle] : (Values[Middle - 1] + Values[Middle]) / 2;
}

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

using TRow = std::vector<std::string>;

void SetRows(TAdvStringGrid* Grid, const std::vector<TRow>& Rows, int FromCol)
{
    Grid->SetRowCount(static_cast<int>(Rows.size()) + 1);
    for (std::size_t R = 0; R < Rows.size(); ++R)
        for (std::size_t C = 0; C < Rows[R].size(); ++C)
            Grid->SetCells(FromCol + static_cast<int>(C), static_cast<int>(R) + 1, Rows[R][C]);
}

void SetUpRules(TfrmMain* Main, TfrmOptionsMain* Opts)
{
    const char* Ops[] = {"Contains", "Contains (whole word)", "Equals", "Ends with", "Starts with"};
    std::vector<TRow> Subject, Sender, Header, White;
    for (int I = 0; I < 1000; ++I)
        Subject.push_back(
            {Ops[I % 5], "word" + std::to_string(I), I % 2 ? "Yes" : "No", "No", "0"});
    Subject[10] = {"Contains", "free", "No", "No", "0"};
    Subject[11] = {"Is UPPERCASE", "", "No", "No", "0"};
    const char* Targets[] = {"E-mail address", "Domain name", "Real name"};
    for (int I = 0; I < 1000; ++I)
        Sender.push_back({Targets[I % 3], Ops[I % 5], "name" + std::to_string(I), "No", "0"});
    Sender[20] = {"E-mail address", "All numeric", "", "No", "0"};
    for (int I = 0; I < 200; ++I)
        Header.push_back({Ops[I % 5], "X-Header-" + std::to_string(I), "No", "No", "0"});
    Header[5] = {"Sender", "does not match Reply-to", "No", "No", "0"};
    const char* WhiteTargets[] = {"Domain name", "E-mail address", "Real name",
                                  "Subject",     "Any Header",     "Reply-To:"};
    for (int I = 0; I < 500; ++I)
        White.push_back(
            {WhiteTargets[I % 6], Ops[I % 5], "friend" + std::to_string(I), "No", "0", "", ""});
    White[499] = {"Domain name", "Equals", "d299.example", "No", "0", "", ""};
    SetRows(Opts->gridSubject, Subject, 1);
    SetRows(Opts->gridFrom, Sender, 1);
    SetRows(Opts->gridHeader, Header, 1);
    SetRows(Opts->gridExcept, White, 0);
    Main->lbKnown->Items()->BeginUpdate();
    for (int I = 0; I < 2000; ++I)
        Main->lbKnown->Items()->Add(I % 2 ? "spammer" + std::to_string(I) + "@bulk.example"
                                          : "d" + std::to_string(I) + ".example");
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

int Run(int Rounds, int Count)
{
    TestSupport::TDovecot Dovecot;
    std::vector<std::string> Messages;
    for (int I = 1; I <= Count; ++I)
        Messages.push_back(MessageText(I));
    Dovecot.WriteMailbox(Messages);

    char Pattern[] = "/tmp/tarnwick-judging-XXXXXX";
    if (::mkdtemp(Pattern) == nullptr)
        throw std::runtime_error("cannot make a program folder");
    const std::string Folder = std::string(Pattern) + "/";
    ::setenv("TARNWICK_HOME", Folder.c_str(), 1);
    ::setenv("TARNWICK_REGISTRY", (Folder + "registry").c_str(), 1);
    ::setenv("TARNWICK_BACKEND", "headless", 0);
    SetDeterministicFontMetrics(true);
    auto* App = new TApplication(nullptr);
    Application = App;
    auto* Main = new TfrmMain(App);
    auto* Opts = new TfrmOptionsMain(App);
    SetUpRules(Main, Opts);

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
        const double Start = Seconds();
        for (int R = 0; R < Items->Count(); ++R)
            Main->MarkForDeletion(R);
        Main->MarkForDeletion(-1);
        return Seconds() - Start;
    };
    const auto Floor = [&] {
        char Error[256] = "";
        const double Start = Seconds();
        const int Listed =
            Pop3FloorListing(Dovecot.Port(), Dovecot.UserName().c_str(),
                             TestSupport::TDovecot::Password, 0, Error, sizeof Error);
        if (Listed != Count)
            throw std::runtime_error(std::string("floor: ") + Error);
        return Seconds() - Start;
    };
    Judge();
    Floor();
    std::vector<double> Judging, Listing;
    for (int Round = 0; Round < Rounds; ++Round) {
        if (Round % 2) {
            Listing.push_back(Floor());
            Judging.push_back(Judge());
        } else {
            Judging.push_back(Judge());
            Listing.push_back(Floor());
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
    const double J = Median(Judging) * 1000, L = Median(Listing) * 1000;
    std::printf("messages %d, rounds %d; verdicts: %d delete, %d question, %d known, %d white\n",
                Count, Rounds, Marked, Asked, Known, White);
    std::printf("%-34s %9.1f ms\n", "judging, two passes (median)", J);
    std::printf("%-34s %9.1f ms\n", "C client listing (median)", L);
    std::printf("%-34s %9.3f\n", "judging / listing", J / L);
    delete Opts;
    delete Main;
    return J < L ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    int Rounds = 5, Count = 2000;
    for (int I = 1; I + 1 < argc; I += 2) {
        const std::string Arg = argv[I];
        if (Arg == "--rounds")
            Rounds = std::max(1, std::atoi(argv[I + 1]));
        else if (Arg == "--messages")
            Count = std::max(1, std::atoi(argv[I + 1]));
    }
    try {
        return Run(Rounds, Count);
    } catch (const std::exception& E) {
        std::fprintf(stderr, "bench_judging: %s\n", E.what());
        return 2;
    }
}
