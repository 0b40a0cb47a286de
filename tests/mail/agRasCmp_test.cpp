#include "mail/agRasCmp.h"

#include "mail/aghttp.h"
#include "mail/mailerrors.h"
#include "platform/loop/ttimer.h"
#include "platform/rtl/stringlist.h"
#include "tests/mail/timing.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using TestSupport::ReadAll;
using TestSupport::SecondsSince;
using TestSupport::ThreadCpuSeconds;
using TestSupport::WriteAll;

namespace {

// A ppp set-up in a temporary folder: peer files, the interfaces' states, pppd's pid files,
// and pon and poff scripts that log their arguments and raise or drop the link of ppp0.
// Peers named "fails", "odd", "silent" and "slow" make pon fail, fail without a known
// status, never bring the link up, or hang.
class TFakePpp {
public:
    TFakePpp()
    {
        for (const char* Sub : {"peers", "net", "run"})
            std::filesystem::create_directories(Path(Sub));
        for (const char* Peer : {"isp", "work", "fails", "odd", "silent", "slow"})
            WriteAll(Path("peers/") + Peer, "# peer\n");
        // For an ordinary peer, pon writes operstate "unknown" under net/ppp0 and a pid file under
        // run/ holding 4242 and ppp0, which is the layout Link also writes. The slow peer records
        // its shell's pid and then execs sleep, so the recorded pid is the hanging process itself.
        Script("pon", "case \"$1\" in\n"
                      "fails) echo 'Connect script failed' >&2; exit 8;;\n"
                      "odd) echo 'pppd: strange trouble' >&2; exit 42;;\n"
                      "silent) exit 0;;\n"
                      "slow) echo $$ > '" +
                          Path("slow.pid") +
                          "'; exec sleep 30;;\n"
                          "esac\n"
                          "mkdir -p '" +
                          Path("net/ppp0") +
                          "'\n"
                          "echo unknown > '" +
                          Path("net/ppp0/operstate") +
                          "'\n"
                          "printf '4242\\nppp0\\n' > '" +
                          Path("run/") + "'\"ppp-$1.pid\"\n");
        // poff removes the same two paths, so after it the link looks gone.
        Script("poff", "rm -rf '" + Path("net/ppp0") + "' '" + Path("run/") + "'\"ppp-$1.pid\"\n");
    }

    std::string Path(const std::string& Name) const { return FFolder.Path() + Name; }
    // The calls of pon and poff so far, one line each.
    std::string Calls() const { return ReadAll(Path("calls")); }

    // A link of Entry on Interface in State, as pppd leaves it.
    void Link(const std::string& Entry, const std::string& Interface, const std::string& State)
    {
        std::filesystem::create_directories(Path("net/" + Interface));
        // The interface is tied to Entry only by the second line of the pid file, which is why a
        // link on ppp3 is found even though pon itself uses ppp0.
        WriteAll(Path("net/" + Interface + "/operstate"), State + "\n");
        WriteAll(Path("run/ppp-" + Entry + ".pid"), "4242\n" + Interface + "\n");
    }

    // A component that looks here.
    void Configure(TagRas& Ras) const
    {
        Ras.PeersFolder = Path("peers");
        Ras.NetFolder = Path("net");
        Ras.RunFolder = Path("run");
        Ras.PonCommand = Path("pon");
        Ras.PoffCommand = Path("poff");
        // Time-outs are in seconds here: the time-out test sets 1 and expects at least 0.9 s to
        // pass.
        Ras.SetTimeOut(5);
        // GetEntries runs last, after PeersFolder is set, so the list comes from this folder; a
        // peer file written before Configure is listed even if it is removed later.
        Ras.GetEntries();
    }

private:
    void Script(const std::string& Name, const std::string& Body)
    {
        // Each script first appends its name and arguments to the calls file, so Calls() shows the
        // order, for example "pon isp\npoff isp\n".
        WriteAll(Path(Name),
                 "#!/bin/sh\necho \"" + Name + " $*\" >> '" + Path("calls") + "'\n" + Body);
        ::chmod(Path(Name).c_str(), 0755);
    }

    TestSupport::TTempFolder FFolder;
};

struct TDialed {
    std::string Error;
    int Code = 0;
};

// ERASError is caught first, so its code is kept. Any other Exception gives only its text with
// Code 0, and a dial that throws nothing gives an empty Error.
TDialed DialOf(TagRas& Ras)
{
    TDialed Result;
    try {
        Ras.Dial();
    } catch (const ERASError& E) {
        Result.Error = E.Message();
        Result.Code = E.ErrorCode;
    } catch (const Exception& E) {
        Result.Error = E.Message();
    }
    return Result;
}

// The texts OnError reports while Action runs.
std::vector<std::string> ErrorsOf(TagRas& Ras, const std::function<void()>& Action)
{
    std::vector<std::string> Errors;
    // The handler checks that the component itself is the sender. It is cleared after Action
    // because it holds a reference to the local Errors.
    Ras.OnError = [&](TObject* Sender, std::string& Msg) {
        EXPECT_EQ(Sender, &Ras);
        Errors.push_back(Msg);
    };
    Action();
    Ras.OnError = nullptr;
    return Errors;
}

} // namespace

TEST(TagRas, TheEntriesAreThePeerFilesThatPonCanBeGiven)
{
    TFakePpp Ppp;
    std::filesystem::create_directories(Ppp.Path("peers/folder"));
    // A subfolder, a dot file, a backup with '~', a name that starts with '-' and one with a space
    // are all added; none of them appear in the expected list, which is the six peers in sorted
    // order.
    for (const char* Name : {".hidden", "isp~", "-option", "two words"})
        WriteAll(Ppp.Path("peers/") + Name, "");
    TagRas Ras(nullptr);
    Ppp.Configure(Ras);
    EXPECT_EQ(Ras.GetEntries()->CommaText(), "fails,isp,odd,silent,slow,work");
}

TEST(TagRas, WithoutPppNothingIsListedAndNothingIsDialled)
{
    TFakePpp Ppp;
    TagRas Ras(nullptr);
    Ppp.Configure(Ras);
    Ras.SetService("isp");
    // With pon missing, Dial raises nothing and does not connect, and EndDial runs no poff, so the
    // call log stays empty.
    Ras.PonCommand = Ppp.Path("no-such-pon");
    Ras.PoffCommand = "no-such-poff-on-path";
    EXPECT_EQ(DialOf(Ras).Error, "");
    EXPECT_FALSE(Ras.IsConnected());
    Ras.EndDial();
    EXPECT_EQ(Ppp.Calls(), "");

    TagRas Bare(nullptr);
    Bare.PeersFolder = Ppp.Path("no-such-folder");
    EXPECT_EQ(Bare.GetEntries()->Count(), 0);
    // With no peers folder the entry cannot be set: OnError reports it and the service stays
    // empty.
    const std::vector<std::string> Errors = ErrorsOf(Bare, [&] { Bare.SetService("isp"); });
    EXPECT_EQ(Bare.Service(), "");
    EXPECT_EQ(Errors, std::vector<std::string>{
                          "TagRas component was unable to detect\rRAS on your system."});
}

TEST(TagRas, TheServiceIsAnEntryAndChangesOnlyWhileNotConnected)
{
    TFakePpp Ppp;
    TagRas Ras(nullptr);
    Ppp.Configure(Ras);
    Ras.SetService("isp");
    EXPECT_EQ(Ras.Service(), "isp");
    // A name that is not an entry clears the service rather than keeping "isp".
    Ras.SetService("unknown");
    EXPECT_EQ(Ras.Service(), "");

    Ras.SetService("isp");
    Ras.Dial();
    // While connected, a change is refused through OnError and the dialled service stays.
    const std::vector<std::string> Errors = ErrorsOf(Ras, [&] { Ras.SetService("work"); });
    EXPECT_EQ(Ras.Service(), "isp");
    EXPECT_EQ(Errors, std::vector<std::string>{
                          "This property can be set only before\restablishing the connection"});
    Ras.EndDial();
}

TEST(TagRas, DialRunsPonWaitsForTheLinkAndEndDialRunsPoff)
{
    TFakePpp Ppp;
    TagRas Ras(nullptr);
    Ppp.Configure(Ras);
    Ras.SetService("isp");
    std::vector<std::string> Events;
    Ras.OnStatusChange = [&](TObject*, const std::string& Text) { Events.push_back(Text); };
    Ras.OnDisconnected = [&](TObject*) { Events.push_back("Disconnected"); };

    Ras.Dial();
    EXPECT_TRUE(Ras.DialledHere());
    EXPECT_TRUE(Ras.IsConnected());
    // A second dial while our call is up keeps it ours.
    Ras.Dial();
    EXPECT_TRUE(Ras.DialledHere());
    Ras.EndDial();
    EXPECT_FALSE(Ras.IsConnected());
    // Nothing of ours is left to hang up.
    Ras.EndDial();
    EXPECT_EQ(Ppp.Calls(), "pon isp\npoff isp\n");
    EXPECT_EQ(Events, (std::vector<std::string>{"Initializing...", "Dialing...",
                                                "Successfully connected", "Disconnected"}));
}

TEST(TagRas, ALinkAlreadyUpIsUsedAndNeverHungUp)
{
    struct TCase {
        std::string Name;
        std::string LinkEntry;
        std::string State;
        bool ForceService;
        bool Dials;
    };
    // Each case puts Link's interface on ppp3 in State. A link of isp in "unknown" is used as it
    // is, while one that is "down" is dialled anew. Another entry's link that is up leads to a
    // dial only with ForceService on; without it any link counts. An empty LinkEntry sets no
    // service, and nothing is dialled.
    const std::vector<TCase> Cases = {
        {"the entry's link", "isp", "unknown", true, false},
        {"the entry's link, down", "isp", "down", true, true},
        {"another entry's link", "work", "up", true, true},
        {"another entry's link, any counts", "work", "up", false, false},
        {"nothing, empty service", "", "", true, false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TFakePpp Ppp;
        TagRas Ras(nullptr);
        Ppp.Configure(Ras);
        Ras.ForceService = Case.ForceService;
        if (!Case.LinkEntry.empty()) {
            Ppp.Link(Case.LinkEntry, "ppp3", Case.State);
            Ras.SetService("isp");
        }
        Ras.Dial();
        EXPECT_EQ(Ras.DialledHere(), Case.Dials);
        Ras.EndDial();
        // poff runs only for a call that this component dialled.
        EXPECT_EQ(Ppp.Calls(), Case.Dials ? "pon isp\npoff isp\n" : "");
    }
}

TEST(TagRas, DialFailuresHangUpAndCarryTheirCode)
{
    struct TCase {
        std::string Service;
        int Code;
        std::string Error;
        std::string Calls;
    };
    // Exit 8 gets a known text by its code, not pon's stderr line. Exit 42 has none, so the stderr
    // line is used. "gone" is listed when Configure runs and removed before Dial, so Dial finds no
    // peer file and runs no script.
    const std::vector<TCase> Cases = {
        {"fails", 8, "The connect script failed", "pon fails\npoff fails\n"},
        {"odd", 42, "pppd: strange trouble", "pon odd\npoff odd\n"},
        {"gone", ERROR_CANNOT_FIND_PHONEBOOK_ENTRY,
         "The phone book entry for this connection does not exist", ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Service);
        TFakePpp Ppp;
        WriteAll(Ppp.Path("peers/gone"), "");
        TagRas Ras(nullptr);
        Ppp.Configure(Ras);
        Ras.SetService(Case.Service);
        std::filesystem::remove(Ppp.Path("peers/gone"));
        const TDialed Dialed = DialOf(Ras);
        EXPECT_EQ(Dialed.Code, Case.Code);
        EXPECT_EQ(Dialed.Error, Case.Error);
        EXPECT_EQ(Ppp.Calls(), Case.Calls);
        EXPECT_FALSE(Ras.IsConnected());
        // LastResult keeps the same code that the exception carried.
        EXPECT_EQ(Ras.LastResult(), Case.Code);
    }
}

TEST(TagRas, ADialThatDoesNotCompleteTimesOutWithoutSpinningAndIsAbandoned)
{
    // "silent" exits 0 without a link and "slow" hangs in sleep 30, so both can only end through
    // the 1 s time-out.
    for (const std::string Service : {"silent", "slow"}) {
        SCOPED_TRACE(Service);
        TFakePpp Ppp;
        TagRas Ras(nullptr);
        Ppp.Configure(Ras);
        Ras.SetService(Service);
        Ras.SetTimeOut(1);
        const auto Start = std::chrono::steady_clock::now();
        const double Cpu = ThreadCpuSeconds();
        EXPECT_EQ(DialOf(Ras).Error, "Operation timed out");
        // Not before the second is up; the upper bound only catches a dial never abandoned.
        EXPECT_GE(SecondsSince(Start), 0.9);
        EXPECT_LT(SecondsSince(Start), 30.0);
        // Under half a second of thread CPU time over the wait shows that it sleeps instead of
        // polling in a tight loop.
        EXPECT_LT(ThreadCpuSeconds() - Cpu, 0.5);
        EXPECT_EQ(Ppp.Calls(), "pon " + Service + "\npoff " + Service + "\n");
        if (Service == "slow") {
            // The hanging dialler was ended and reaped.
            const int Pid = std::stoi(ReadAll(Ppp.Path("slow.pid")));
            // kill with signal 0 only probes for the pid; ESRCH means no such process, not even an
            // unreaped zombie, so the sleeper was both killed and reaped.
            EXPECT_EQ(::kill(Pid, 0), -1);
            EXPECT_EQ(errno, ESRCH);
        }
    }
}

TEST(TagRas, EndDialFromAHandlerCancelsAWaitingDial)
{
    TFakePpp Ppp;
    TagRas Ras(nullptr);
    Ppp.Configure(Ras);
    Ras.SetService("silent");
    // The timer fires 200 ms into Dial's wait, so the cancel only arrives if Dial runs the event
    // loop while it waits; the handler disables the timer first so it fires once.
    TTimer Later(nullptr);
    Later.SetInterval(200);
    Later.OnTimer = [&](TObject*) {
        Later.SetEnabled(false);
        Ras.EndDial();
    };
    Later.SetEnabled(true);
    const auto Start = std::chrono::steady_clock::now();
    EXPECT_EQ(DialOf(Ras).Error, "Operation has been canceled");
    // Well before the default two minutes' time-out would end the dial.
    EXPECT_LT(SecondsSince(Start), 30.0);
    // A cancelled dial still runs poff for the call it started.
    EXPECT_EQ(Ppp.Calls(), "pon silent\npoff silent\n");
}

TEST(TagRas, AFailedRequestEndsTheCallItsSocketDialled)
{
    TFakePpp Ppp;
    TagRas Ras(nullptr);
    Ppp.Configure(Ras);
    Ras.SetService("isp");
    TagHTTP Http(nullptr);
    Http.SetRAS(&Ras);
    // Nothing listens on port 1, so the connection is refused after the socket's dial, and Get
    // throws.
    Http.SetURL("http://127.0.0.1:1/");
    EXPECT_THROW(Http.Get(), ESocketError);
    EXPECT_EQ(Ppp.Calls(), "pon isp\npoff isp\n");
    EXPECT_FALSE(Ras.IsConnected());
}

TEST(TagRas, StatesAndResultsHaveTexts)
{
    EXPECT_EQ(RasStatusText(RASCS_Connected), "Successfully connected");
    // Code 3 has a text while 7 has none. An unknown error code such as 700 falls back to a text
    // that names its number.
    EXPECT_EQ(RasStatusText(3), "Dialing...");
    EXPECT_EQ(RasStatusText(7), "");
    EXPECT_EQ(RasErrorText(11), "The peer did not authenticate itself");
    EXPECT_EQ(RasErrorText(700), "RAS error no 700");
}
