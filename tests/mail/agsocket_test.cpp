/*
 * Tests the mail socket component by driving a TTestSocket against a scripted local server, whose
 * lambda plays the peer's side of each conversation while the client runs its reads and writes.
 * Every test opens the socket through Open and then exchanges status lines, terminated blocks and
 * counted blocks, checking both what each read returns and which bytes stay buffered for the next
 * read. Hooks into the event loop (a poll counter, virtual time, delayed cancels, a busy timer and
 * a posted window message) show how the socket's waits behave. Recorded OnCancel, OnClosing,
 * OnClosed and OnError events check the order in which teardown fires, and further cases cover
 * ports, preconditions, host look-ups and the dial-up hook.
 */
#include "mail/agsocket.h"

#include "mail/agRasCmp.h"
#include "platform/loop/ttimer.h"
#include "platform/loop/virtualtime.h"
#include "platform/loop/wait.h"
#include "platform/net/errors.h"
#include "platform/net/lookup.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/mail/scriptserver.h"
#include "tests/mail/timing.h"
#include "tests/support/streamcontents.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

using TestSupport::SecondsSince;
using TestSupport::ThreadCpuSeconds;
using TestSupport::TLater;
using TestSupport::TPeer;
using TestSupport::TScriptServer;

using TestSupport::ContentsOf;

namespace {

// The transfer calls are the protocol layers'; the tests call them as one.
class TTestSocket : public TagSocket {
public:
    // Passes nullptr to the base constructor; each test owns the socket as a local, so it is
    // destroyed at the end of its scope.
    TTestSocket() : TagSocket(nullptr) {}
    using TagSocket::ConnectSocket;
    using TagSocket::ReadLine;
    using TagSocket::ReadMultiLine;
    using TagSocket::ReceiveCount;
    using TagSocket::ReceiveToTerminator;
    using TagSocket::SendLine;
    using TagSocket::SendStream;

    // The order is required: SetServer must come before Connect reads the server text, and Connect
    // only prepares the socket (the port test sees GetConnected already true after it), so
    // ConnectSocket must follow to reach the peer. A refused port makes this whole call throw.
    void Open(const std::string& Address)
    {
        SetServer(Address);
        Connect();
        ConnectSocket();
    }
    // The events in the order they fired; the error with its text.
    void Record(std::vector<std::string>& Events)
    {
        // Each handler captures Events by reference, so the vector must outlive the last event the
        // socket can fire, including those fired while it is closed or destroyed. A test that
        // assigns OnError afterwards replaces only that handler and keeps the other three.
        OnCancel = [&Events](TObject*) { Events.push_back("Cancel"); };
        OnClosing = [&Events](TObject*) { Events.push_back("Closing"); };
        OnClosed = [&Events](TObject*) { Events.push_back("Closed"); };
        OnError = [&Events](TObject*, std::string& Msg) { Events.push_back("Error " + Msg); };
    }
};

// Counts the polls of the loop's waits while it lives, passing each on to the system.
class TPollCounter {
public:
    TPollCounter()
    {
        // The hook captures this, which is why copying and assignment are deleted; a copy's
        // destructor would clear a hook that still points at the original.
        SetPollFunction([this](pollfd* Fds, nfds_t Count, int TimeoutMs) {
            ++Calls;
            // Forwards to the system poll unchanged, so counting changes how often a wait polls
            // but not what the wait sees.
            return ::poll(Fds, Count, TimeoutMs);
        });
    }
    // Removes the hook, so waits after the counter's scope go straight to the system again.
    ~TPollCounter() { SetPollFunction(nullptr); }
    TPollCounter(const TPollCounter&) = delete;
    TPollCounter& operator=(const TPollCounter&) = delete;

    // Tests set this back to 0 between phases, so each check counts only the waits of one
    // exchange.
    int Calls = 0;
};

} // namespace

TEST(TagSocket, LinesAndBlocksKeepTheBytesPastALineEndForTheNextRead)
{
    TestSupport::TTempFolder Folder;
    std::string Got;
    TScriptServer Server([&](TPeer& Peer) {
        // The second line ends in CR CR LF, and the read below yields "second", so a stray CR
        // before the line end is not kept in the line.
        Peer.Send("+OK hello\r\nsecond\r\r\n");
        Got = Peer.ReadLine();
        // The terminator CRLF.CRLF is split over three writes ("\r", "\n.", "\r\n..."), so it must
        // be recognised across segment boundaries; "+OK after" arrives in the same segment as the
        // terminator's end and must stay buffered.
        Peer.SendPieces({"line1\r\n..stuffed\r\n", "\r", "\n.", "\r\n+OK after\r\n"});
        // A body that is only the terminator, then ten counted bytes, then a status line, all in
        // one write.
        Peer.Send(".\r\n0123456789+OK count\r\n");
        Got += "|" + Peer.ReadBytes(5000);
        Peer.Send("+OK stored\r\n");
    });
    {
        TTestSocket Socket;
        Socket.SetLogFileName(Folder.Path() + "log/socket.log");
        Socket.Open(Server.Address());
        std::string Line;
        // ReadLine returns the reply's code, and -1 when the line does not start with three
        // digits.
        EXPECT_EQ(Socket.ReadLine(Line), -1); // "+OK" is no three-digit code
        EXPECT_EQ(Line, "+OK hello");
        Socket.ReadLine(Line);
        EXPECT_EQ(Line, "second");
        Socket.SendLine("USER me");

        TMemoryStream Data;
        EXPECT_TRUE(Socket.ReceiveToTerminator(&Data, -1));
        // The stored block keeps the doubled dot as it came in and ends with the terminator line.
        EXPECT_EQ(ContentsOf(Data), "line1\r\n..stuffed\r\n\r\n.\r\n");
        Socket.ReadLine(Line);
        EXPECT_EQ(Line, "+OK after");

        TMemoryStream Empty;
        EXPECT_TRUE(Socket.ReceiveToTerminator(&Empty, -1));
        EXPECT_EQ(ContentsOf(Empty), ".\r\n");
        TMemoryStream Block;
        // Takes exactly ten bytes; "+OK count\r\n" from the same write stays buffered for the
        // ReadLine below.
        Socket.ReceiveCount(&Block, 10);
        EXPECT_EQ(ContentsOf(Block), "0123456789");
        Socket.ReadLine(Line);
        EXPECT_EQ(Line, "+OK count");

        TMemoryStream Out;
        const std::string Body(5000, 'b');
        Out.WriteBuffer(Body.data(), Body.size());
        // The server reads exactly 5000 bytes, so the whole stream must be sent. The log records
        // the suppression notice checked at the end instead of the body.
        Socket.SendStream(&Out);
        Socket.ReadLine(Line);
        EXPECT_EQ(Line, "+OK stored");
        // The block then ends the socket's life, so the log file is complete before it is read
        // below.
        Socket.Close();
    }
    // Got joins the command line the server read and the 5000 streamed bytes.
    EXPECT_EQ(Got, "USER me|" + std::string(5000, 'b'));
    const std::string Log = TestSupport::ReadAll(Folder.Path() + "log/socket.log");
    EXPECT_NE(Log.find("USER me"), std::string::npos);
    EXPECT_NE(Log.find("+OK hello"), std::string::npos);
    EXPECT_NE(Log.find("Suppressing the message body"), std::string::npos);
}

TEST(TagSocket, TheLogFileNeverHoldsThePassword)
{
    TestSupport::TTempFolder Folder;
    std::string Got;
    {
        TScriptServer Server([&](TPeer& Peer) { Got = Peer.ReadLine(); });
        TTestSocket Socket; // goes first, writing its log; then the server ends
        Socket.SetLogFileName(Folder.Path() + "socket.log");
        Socket.Open(Server.Address());
        // The password is six letters and the log shows eight stars, so the mask does not reveal
        // the password's length.
        Socket.SendLine("PASS secret");
    }
    EXPECT_EQ(Got, "PASS secret"); // the server still gets it
    const std::string Log = TestSupport::ReadAll(Folder.Path() + "socket.log");
    // The log text is printed on failure so the masked line can be seen.
    EXPECT_NE(Log.find("PASS ********"), std::string::npos) << Log;
    EXPECT_EQ(Log.find("secret"), std::string::npos) << Log;
}

TEST(TagSocket, MultiLineRepliesReadToTheLineWithASpaceAfterTheCode)
{
    TScriptServer Server(
        [](TPeer& Peer) { Peer.Send("250-first\r\n250-second\r\n250 last\r\n220 next\r\n"); });
    TTestSocket Socket;
    Socket.Open(Server.Address());
    // ReadMultiLine returns the code of the final line and leaves only that line in LastReply;
    // "220 next" stays buffered.
    EXPECT_EQ(Socket.ReadMultiLine(), 250);
    EXPECT_EQ(Socket.LastReply, "250 last");
    std::string Line;
    EXPECT_EQ(Socket.ReadLine(Line), 220);
}

TEST(TagSocket, AFinalLineWithNoTextEndsAMultiLineReply)
{
    // Here the final line is only the code, with no space and no text after it.
    TScriptServer Server([](TPeer& Peer) { Peer.Send("250-first\r\n250\r\n221 next\r\n"); });
    TTestSocket Socket;
    Socket.Open(Server.Address());
    EXPECT_EQ(Socket.ReadMultiLine(), 250);
    EXPECT_EQ(Socket.LastReply, "250");
    std::string Line;
    EXPECT_EQ(Socket.ReadLine(Line), 221);
}

TEST(TagSocket, DataOverTheBudgetIsDroppedAndTheConnectionStaysInStep)
{
    // 3000 data bytes plus CRLF: 3002 bytes, three times the 1000-byte budget given below.
    const std::string Body = std::string(3000, 'x') + "\r\n";
    // Into a stream, and appended to a string.
    for (const bool IntoText : {false, true}) {
        SCOPED_TRACE(IntoText ? "string" : "stream");
        TScriptServer Server([&](TPeer& Peer) {
            // The first piece (700 bytes) fits in the budget, the second crosses it at byte 1000,
            // and the terminator's LF arrives only with the third piece.
            Peer.SendPieces({Body.substr(0, 700), Body.substr(700) + ".\r", "\n+OK synced\r\n"});
        });
        TTestSocket Socket;
        Socket.Open(Server.Address());
        TMemoryStream Data;
        std::string Text = "kept:";
        // Over budget, the read returns false but still consumes up to the terminator. The string
        // overload appends after "kept:" rather than replacing it.
        EXPECT_FALSE(IntoText ? Socket.ReceiveToTerminator(Text, -1, 1000)
                              : Socket.ReceiveToTerminator(&Data, -1, 1000));
        // Exactly the first 1000 bytes are kept, and the other 2002 are dropped.
        EXPECT_EQ(IntoText ? Text : "kept:" + ContentsOf(Data), "kept:" + Body.substr(0, 1000));
        std::string Line;
        Socket.ReadLine(Line);
        EXPECT_EQ(Line, "+OK synced");
    }
}

TEST(TagSocket, APeerClosingEarlyEndsEveryReceiveAtOnce)
{
    struct TCase {
        const char* Name;
        std::string Sent;
        std::function<void(TTestSocket&)> Receive;
    };
    // Each case leaves its receive unfinished: a line without CRLF, data without the terminator,
    // and ten of the hundred bytes asked for.
    const std::vector<TCase> Cases = {
        {"line", "+OK no line end",
         [](TTestSocket& S) {
             std::string Line;
             S.ReadLine(Line);
         }},
        {"terminator", "data\r\n",
         [](TTestSocket& S) {
             TMemoryStream Stream;
             S.ReceiveToTerminator(&Stream, -1);
         }},
        {"count", "ten bytes!",
         [](TTestSocket& S) {
             TMemoryStream Stream;
             S.ReceiveCount(&Stream, 100);
         }},
    };
    for (const auto& C : Cases) {
        // The lambda returns after sending, and the test expects that to read as the peer closing.
        TScriptServer Server([&](TPeer& Peer) { Peer.Send(C.Sent); });
        TTestSocket Socket;
        // The 60-second time-out makes the 30-second bound below impossible to meet by timing out.
        Socket.SetTimeOut(60);
        Socket.Open(Server.Address());
        const auto Start = std::chrono::steady_clock::now();
        EXPECT_THROW(C.Receive(Socket), ESocketError) << C.Name;
        // The close ends the read, not the time-out; half the time-out tells them apart on
        // any machine.
        EXPECT_LT(SecondsSince(Start), 30.0) << C.Name;
        EXPECT_FALSE(Socket.GetConnected()) << C.Name;
        // The close is reported as a disconnect, not as a time-out.
        EXPECT_EQ(Socket.ErrorCode(), WSAEDISCON) << C.Name;
    }
}

TEST(TagSocket, ReceivingUntilThePeerClosesCompletesAndFiresOnClosed)
{
    TScriptServer Server([](TPeer& Peer) { Peer.Send("all of it"); });
    TTestSocket Socket;
    Socket.Open(Server.Address());
    int Closed = 0;
    Socket.OnClosed = [&](TObject*) { ++Closed; };
    TMemoryStream Stream;
    // A count of -1 reads until the peer closes; unlike a positive count that falls short, this
    // completes without throwing.
    Socket.ReceiveCount(&Stream, -1);
    EXPECT_EQ(ContentsOf(Stream), "all of it");
    // OnClosed fires exactly once for the peer's close.
    EXPECT_EQ(Closed, 1);
}

TEST(TagSocket, AStatusLineOverTheLimitIsAnErrorThatClosesTheConnection)
{
    struct TCase {
        std::size_t Length;
        bool Accepted;
    };
    // MaxReplyLine counts the line without its CRLF: that length is read, one byte more is
    // refused.
    const std::vector<TCase> Cases = {{MaxReplyLine, true}, {MaxReplyLine + 1, false}};
    for (const auto& C : Cases) {
        TScriptServer Server([&](TPeer& Peer) {
            Peer.Send(std::string(C.Length, 'x') + "\r\n");
            // Keeps the peer open, so the failing case fails on the length and not on a close.
            Peer.WaitForClose();
        });
        TTestSocket Socket;
        Socket.Open(Server.Address());
        std::string Line;
        if (C.Accepted) {
            Socket.ReadLine(Line);
            EXPECT_EQ(Line.size(), C.Length);
            Socket.Close();
        } else {
            EXPECT_THROW(Socket.ReadLine(Line), ESocketError);
            EXPECT_FALSE(Socket.GetConnected());
        }
    }
}

TEST(TagSocket, AStallTimesOutAfterTheIdleSecondsAndClosesTheSocket)
{
    bool ServerSawClose = false;
    auto Server = std::make_unique<TScriptServer>([&](TPeer& Peer) {
        Peer.Send("+OK hello\r\n+OK "); // one write: the part line is in before the stall
        ServerSawClose = Peer.WaitForClose();
    });
    TTestSocket Socket;
    Socket.SetTimeOut(10);
    Socket.Open(Server->Address());
    std::string Greeting;
    Socket.ReadLine(Greeting);
    std::vector<std::string> Events;
    Socket.Record(Events);
    // This handler rewrites Msg, yet the exception below keeps "Operation timed out"; for a
    // refused connection the rewritten text does reach the exception.
    Socket.OnError = [&](TObject*, std::string& Msg) {
        Events.push_back("Error " + Msg);
        Msg = "not used for a time-out";
    };
    {
        // Virtual time runs only around the stalled read, so the greeting read above used real
        // time.
        TVirtualTime Clock;
        std::string Line;
        try {
            Socket.ReadLine(Line);
            ADD_FAILURE() << "no time-out";
        } catch (const ETimedOutError& E) {
            EXPECT_EQ(E.Message(), "Operation timed out");
        }
        // The skipped time lies between the 10-second time-out and one second past it.
        EXPECT_GE(Clock.Skipped(), 10000u);
        EXPECT_LT(Clock.Skipped(), 11000u);
    }
    EXPECT_FALSE(Socket.GetConnected());
    // For a time-out the error fires first and the close events follow.
    const std::vector<std::string> Expected = {"Error Operation timed out", "Closing", "Closed"};
    EXPECT_EQ(Events, Expected);
    // Destroying the server ends its lambda before ServerSawClose is read; it is true because the
    // time-out closed the client's socket.
    Server.reset();
    EXPECT_TRUE(ServerSawClose);
}

TEST(TagSocket, CancelFromAHandlerDuringAWaitEndsItWithTheEventsInOrder)
{
    TScriptServer Server([](TPeer& Peer) { Peer.WaitForClose(); });
    TTestSocket Socket;
    Socket.Open(Server.Address());
    std::vector<std::string> Events;
    Socket.Record(Events);
    // The server never sends, so ReadLine is still waiting when the delayed cancel runs.
    TLater Cancel(300, [&] { Socket.Cancel(); });
    std::string Line;
    const double CpuBefore = ThreadCpuSeconds();
    try {
        Socket.ReadLine(Line);
        ADD_FAILURE() << "not canceled";
    } catch (const ECanceledError& E) {
        EXPECT_EQ(E.Message(), "Operation has been canceled");
    }
    // The wait slept in poll() rather than spinning.
    EXPECT_LT(ThreadCpuSeconds() - CpuBefore, 0.1);
    // For a cancel the close events come before the error, the reverse of the time-out's order.
    const std::vector<std::string> Expected = {"Cancel", "Closing", "Closed",
                                               "Error Operation has been canceled"};
    EXPECT_EQ(Events, Expected);
    EXPECT_FALSE(Socket.GetConnected());
}

TEST(TagSocket, AReplyCostsOneWaitAndDataThatHasComeIsReadWithoutOne)
{
    std::promise<void> StatusRead;
    std::promise<void> DataThere;
    std::future<void> StatusReadSignal = StatusRead.get_future();
    std::future<void> DataThereSignal = DataThere.get_future();
    TScriptServer Server([&](TPeer& Peer) {
        Peer.Send("+OK hello\r\n");
        Peer.ReadLine();
        Peer.Send("+OK\r\n");
        // The data is held back until the client has read the status line, so it arrives
        // separately.
        StatusReadSignal.wait_for(std::chrono::seconds(10));
        Peer.Send("line\r\n..dot\r\n.\r\n");
        // The server signals only once the bytes are delivered, so the client's read below finds
        // them already there.
        Peer.WaitUntilDelivered();
        DataThere.set_value();
        Peer.WaitForClose();
    });
    TTestSocket Socket;
    Socket.Open(Server.Address());
    std::string Line;
    Socket.ReadLine(Line);

    // Installed after the greeting, so only the TOP exchange is counted.
    TPollCounter Polls;
    Socket.SendLine("TOP 1 1");
    Socket.ReadLine(Line);
    EXPECT_EQ(Line, "+OK");
    EXPECT_EQ(Polls.Calls, 1); // the wait for the reply, and no look at the loop besides

    StatusRead.set_value();
    ASSERT_EQ(DataThereSignal.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    Polls.Calls = 0;
    TMemoryStream Data;
    EXPECT_TRUE(Socket.ReceiveToTerminator(&Data, -1));
    EXPECT_EQ(ContentsOf(Data), "line\r\n..dot\r\n.\r\n");
    EXPECT_EQ(Polls.Calls, 0); // the data had come: read at once
    Socket.Close();
}

TEST(TagSocket, RepliesSplitAnywhereAcrossSegmentsReadTheSame)
{
    const std::string Reply = "+OK two\r\ndata\r\n..dot\r\n.\r\n+OK next\r\n";
    // Cut offsets into Reply: "+OK two" ends at 7, so {7, 8} splits the status line's CR from its
    // LF; 16 falls between the two dots; 24 splits the terminator's CR (23) from its LF; 25 to 27
    // cut just after the terminator; 29 falls inside "+OK next".
    const std::vector<std::vector<std::size_t>> Splits = {{},   {2},          {7, 8}, {9, 10, 16},
                                                          {24}, {25, 26, 27}, {29}};
    for (const auto& Split : Splits) {
        std::vector<std::string> Pieces;
        std::size_t Start = 0;
        for (std::size_t At : Split) {
            // Each piece runs from the previous cut to this one; for {7, 8} this gives "+OK two",
            // "\r", "\n", and the line below appends the rest.
            Pieces.push_back(Reply.substr(Start, At - Start));
            Start = At;
        }
        Pieces.push_back(Reply.substr(Start));
        TScriptServer Server([&](TPeer& Peer) {
            Peer.ReadLine();
            Peer.SendPieces(Pieces);
            Peer.WaitForClose();
        });
        TTestSocket Socket;
        Socket.Open(Server.Address());
        Socket.SendLine("RETR 1");
        std::string Line;
        Socket.ReadLine(Line);
        // The number of cuts tells which split failed.
        EXPECT_EQ(Line, "+OK two") << Split.size();
        TMemoryStream Data;
        EXPECT_TRUE(Socket.ReceiveToTerminator(&Data, -1));
        EXPECT_EQ(ContentsOf(Data), "data\r\n..dot\r\n.\r\n") << Split.size();
        Socket.ReadLine(Line);
        EXPECT_EQ(Line, "+OK next") << Split.size();
        Socket.Close();
    }
}

TEST(TagSocket, ALongTransferDispatchesMessagesAndACancelFromOneEndsItMidway)
{
    const std::string Chunk = std::string(1022, 'x') + "\r\n";
    // Chunks of 1024 bytes each: 8192 of them make 8 MiB.
    constexpr int Chunks = 8192; // 8 MiB: far more than the socket buffers hold
    TScriptServer Server([&](TPeer& Peer) {
        Peer.Send("+OK\r\n");
        for (int I = 0; I < Chunks; ++I)
            Peer.Send(Chunk); // fails at once after the cancel
        Peer.Send(".\r\n");
    });
    TTestSocket Socket;
    Socket.Open(Server.Address());
    std::string Line;
    Socket.ReadLine(Line);
    bool Dispatched = false;
    // The window handler cancels the socket; the socket is captured by reference and outlives the
    // window, which is freed at the end.
    const HWND Window = AllocateHWnd([&](TMessage& Message) {
        if (Message.Msg == WM_USER + 1) {
            Dispatched = true;
            Socket.Cancel();
        }
    });
    // Posted before the receive starts, the message can only be handled by the receive's own wait
    // dispatching it.
    PostMessage(Window, WM_USER + 1, 0, 0);
    TMemoryStream Data;
    EXPECT_THROW(Socket.ReceiveToTerminator(&Data, -1), ECanceledError);
    EXPECT_TRUE(Dispatched);
    // Fewer bytes than the server would send prove the cancel ended the transfer partway through.
    EXPECT_LT(Data.Size(), static_cast<std::int64_t>(Chunk.size()) * Chunks);
    EXPECT_FALSE(Socket.GetConnected());
    DeallocateHWnd(Window);
}

TEST(TagSocket, ATimerDueAgainAfterEveryTickDoesNotKeepAWaitFromItsSocket)
{
    // The server answers once the client's wait has run the busy timer many times over.
    constexpr int TicksBeforeTheReply = 20;
    std::mutex Lock;
    std::condition_variable Ticked;
    int Ticks = 0;
    TScriptServer Server([&](TPeer& Peer) {
        {
            std::unique_lock<std::mutex> Guard(Lock);
            // Waits up to 10 seconds for the client's timer to tick 20 times before sending the
            // reply.
            EXPECT_TRUE(Ticked.wait_for(Guard, std::chrono::seconds(10),
                                        [&] { return Ticks >= TicksBeforeTheReply; }))
                << "the timer ran " << Ticks << " times";
        }
        Peer.Send("+OK late\r\n");
        Peer.WaitForClose();
    });
    TTestSocket Socket;
    // A 30-second time-out leaves room for the ticks without the read timing out first.
    Socket.SetTimeOut(30);
    Socket.Open(Server.Address());
    TTimer Busy(nullptr);
    // A 1 ms interval against the 2 ms sleep in each tick keeps the timer always due.
    Busy.SetInterval(1);
    // Each tick outlasts the interval, so the timer is due whenever the wait looks at it.
    Busy.OnTimer = [&](TObject*) {
        {
            std::lock_guard<std::mutex> Guard(Lock);
            ++Ticks;
        }
        Ticked.notify_all();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    Busy.SetEnabled(true);
    std::string Line;
    Socket.ReadLine(Line);
    Busy.SetEnabled(false);
    EXPECT_EQ(Line, "+OK late");
    Socket.Close();
    // Ends the server before Ticks is read under the lock.
    Server.Finish();
    std::lock_guard<std::mutex> Guard(Lock);
    EXPECT_GE(Ticks, TicksBeforeTheReply);
}

TEST(TagSocket, CancelDuringAHostLookUpAbandonsItWithoutALeak)
{
    std::mutex Lock;
    std::condition_variable Changed;
    bool Release = false;
    // The hook blocks each look-up until Release is set, so the look-up is still running when the
    // cancel comes.
    SetLookupHook([&] {
        std::unique_lock<std::mutex> Guard(Lock);
        Changed.wait(Guard, [&] { return Release; });
    });
    TTestSocket Socket;
    Socket.SetServer("localhost:110");
    // The cancel runs 50 ms into Connect, while the blocked look-up is still in progress.
    TLater Cancel(50, [&] { Socket.Cancel(); });
    EXPECT_THROW(Socket.Connect(), ECanceledError);
    // Connect has returned, but the abandoned look-up still counts as running.
    EXPECT_EQ(RunningLookups(), 1);
    {
        std::lock_guard<std::mutex> Guard(Lock);
        Release = true;
    }
    Changed.notify_all();
    // Once released, the abandoned look-up must finish within 60000 ms.
    EXPECT_EQ(WaitUntil([] { return RunningLookups() == 0; }, 60000), prDone);
    // Clears the hook so later look-ups are not blocked.
    SetLookupHook(nullptr);
}

TEST(TagSocket, ARefusedConnectionFailsAtOnceWithItsWording)
{
    // The probe server takes a free port; once it is gone, nothing listens there, so connecting to
    // it is refused.
    std::uint16_t Port = 0;
    {
        TScriptServer Probe([](TPeer&) {});
        Port = Probe.Port();
        TTestSocket Wake;
        Wake.Open(Probe.Address()); // lets the probe's thread end
    }
    TTestSocket Socket;
    std::vector<std::string> Events;
    Socket.Record(Events);
    try {
        Socket.Open("127.0.0.1:" + std::to_string(Port));
        ADD_FAILURE() << "connected";
    } catch (const ESocketError& E) {
        EXPECT_EQ(E.Message(), "Connection refused");
    }
    // The error code is kept on the socket after the exception.
    EXPECT_EQ(Socket.ErrorCode(), WSAECONNREFUSED);
    ASSERT_FALSE(Events.empty());
    EXPECT_EQ(Events.front(), "Error Connection refused");

    // The handler's wording is the one the exception carries.
    Socket.OnError = [](TObject*, std::string& Msg) { Msg = "No server at " + Msg; };
    try {
        Socket.Open("127.0.0.1:" + std::to_string(Port));
        ADD_FAILURE() << "connected";
    } catch (const ESocketError& E) {
        EXPECT_EQ(E.Message(), "No server at Connection refused");
    }
}

TEST(TagSocket, AHostThatDoesNotExistFailsWithTheLookUpError)
{
    TTestSocket Socket;
    // The .invalid top-level domain is reserved and never resolves.
    Socket.SetServer("no-such-host.invalid:110");
    try {
        Socket.Connect();
        ADD_FAILURE() << "resolved";
    } catch (const ESocketError& E) {
        // Any look-up failure code from host-not-found to no-data is accepted.
        EXPECT_GE(Socket.ErrorCode(), WSAHOST_NOT_FOUND);
        EXPECT_LE(Socket.ErrorCode(), WSANO_DATA);
        EXPECT_EQ(E.Message(), WinsockErrorText(Socket.ErrorCode()));
    }
    EXPECT_FALSE(Socket.GetConnected());
}

TEST(TagSocket, ThePortComesFromTheServerTextOrElseFromTheService)
{
    struct TCase {
        std::string Server;
        std::string Service;
        int Port; // -1: refused
    };
    // Ports 65536 and the 20-digit number are out of range and refused, while 0 and "abc" fall
    // back to the service's port. With no port in the text the service decides, and an unknown
    // service falls back to the default port set below. An explicit port makes an empty service
    // name acceptable.
    const std::vector<TCase> Cases = {
        {"127.0.0.1:995", "pop3", 995},  {"127.0.0.1:65535", "pop3", 65535},
        {"127.0.0.1:65536", "pop3", -1}, {"127.0.0.1:99999999999999999999", "pop3", -1},
        {"127.0.0.1:0", "pop3", 110},    {"127.0.0.1:abc", "pop3", 110},
        {"127.0.0.1", "whois", 43},      {"127.0.0.1", "no-such-service", 2110}, // the default port
        {"localhost:25", "", 25},
    };
    for (const auto& C : Cases) {
        TTestSocket Socket;
        Socket.SetServer(C.Server);
        Socket.SetServiceName(C.Service);
        // 2110 is used only when neither the text nor the service gives a port.
        Socket.SetDefaultPort(2110);
        if (C.Port < 0) {
            EXPECT_THROW(Socket.Connect(), ESocketError) << C.Server;
            continue;
        }
        // Connect alone resolves the address and prepares the socket without contacting a server,
        // so no listener is needed.
        Socket.Connect();
        EXPECT_EQ(Socket.Port(), C.Port) << C.Server;
        EXPECT_EQ(Socket.RemoteAddressText().substr(0, 4), "127.") << C.Server;
        EXPECT_TRUE(Socket.GetConnected()); // prepared: the socket exists
        Socket.Close();
        EXPECT_FALSE(Socket.GetConnected());
    }
}

TEST(TagSocket, PreconditionsAreSocketErrorsWithTheProgramsTexts)
{
    struct TCase {
        std::string Server;
        std::string Service;
        std::string Message;
    };
    // An empty server text and an empty service with no port in the text each fail in Connect,
    // before any look-up.
    const std::vector<TCase> Cases = {
        {"", "pop3", "Server property is required"},
        {"127.0.0.1", "", "Service name is required"},
    };
    for (const auto& C : Cases) {
        TTestSocket Socket;
        Socket.SetServer(C.Server);
        Socket.SetServiceName(C.Service);
        try {
            Socket.Connect();
            ADD_FAILURE() << C.Message;
        } catch (const ESocketError& E) {
            EXPECT_EQ(E.Message(), C.Message);
        }
    }
    TTestSocket Socket;
    std::string Line;
    // A socket that was never opened refuses to read.
    try {
        Socket.ReadLine(Line);
        ADD_FAILURE() << "read without a connection";
    } catch (const ESocketError& E) {
        EXPECT_EQ(E.Message(), "You have to connect to the server first");
    }
}

TEST(TagSocket, TheDialUpComponentIsAskedAroundTheConnectionAndForgottenWhenFreed)
{
    class TCountingRas : public TagRas {
    public:
        TCountingRas() : TagRas(nullptr) {}
        void Dial() override { ++Dials; }
        void EndDial() override { ++Ends; }
        int Dials = 0;
        int Ends = 0;
    };
    TScriptServer Server([](TPeer& Peer) { Peer.WaitForClose(); });
    auto Ras = std::make_unique<TCountingRas>();
    TTestSocket Socket;
    // The socket keeps the dial-up component's pointer and must learn when it is freed.
    Socket.SetRAS(Ras.get());
    Socket.Open(Server.Address());
    Socket.Close();
    // Opening dials once and closing ends the dial once.
    EXPECT_EQ(Ras->Dials, 1);
    EXPECT_EQ(Ras->Ends, 1);
    Ras.reset();
    // Freeing the component clears the socket's pointer to it.
    EXPECT_EQ(Socket.RAS(), nullptr);
    Socket.Close(); // safe on a closed component without a dial-up component
}
