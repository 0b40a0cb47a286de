/*
 * TTcpSocket and TUdpSocket are run against raw loopback sockets made with the system calls. The
 * wrapped sockets never block, so the test waits for readiness with WaitForDescriptor before
 * reading, and after a connect that reports WSAEWOULDBLOCK. Failures come back as Winsock error
 * numbers. A pending connect's outcome is read with ConnectResult once the socket turns writable.
 * ParseIPv4 and FormatIPv4 are checked as a round trip.
 */
#include "platform/net/socket.h"

#include "platform/loop/wait.h"
#include "platform/net/errors.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace {

// Network byte order: this is the form Connect and SendTo take and the form RecvFrom returns the
// sender address in.
const std::uint32_t Loopback = htonl(INADDR_LOOPBACK);

// A bound loopback socket of Type on a free port; listening when it is a stream.
int BoundSocket(int Type, std::uint16_t& Port)
{
    // Binding to port 0 lets the kernel pick a free port, which getsockname then reads back.
    const int Fd = ::socket(AF_INET, Type | SOCK_CLOEXEC, 0);
    sockaddr_in A{};
    A.sin_family = AF_INET;
    A.sin_addr.s_addr = Loopback;
    EXPECT_EQ(::bind(Fd, reinterpret_cast<sockaddr*>(&A), sizeof A), 0);
    if (Type == SOCK_STREAM) {
        EXPECT_EQ(::listen(Fd, 4), 0);
    }
    socklen_t Length = sizeof A;
    getsockname(Fd, reinterpret_cast<sockaddr*>(&A), &Length);
    Port = ntohs(A.sin_port);
    return Fd;
}

} // namespace

TEST(TcpSocket, ConnectsWithoutBlockingAndMovesBytesBothWays)
{
    std::uint16_t Port = 0;
    const int Listener = BoundSocket(SOCK_STREAM, Port);
    TTcpSocket Socket;
    ASSERT_EQ(Socket.Open(), 0);
    const int Started = Socket.Connect(Loopback, Port);
    // On loopback the connect may finish at once or still be pending. Both are accepted.
    ASSERT_TRUE(Started == 0 || Started == WSAEWOULDBLOCK);
    // Writable means the connect has ended, whether it succeeded or not. ConnectResult tells
    // which.
    ASSERT_NE(WaitForDescriptor(Socket.Handle(), POLLOUT, 5000) & POLLOUT, 0);
    EXPECT_EQ(Socket.ConnectResult(), 0);
    const int Peer = ::accept(Listener, nullptr, nullptr);
    ASSERT_GE(Peer, 0);

    char Buffer[16];
    int Error = 0;
    EXPECT_FALSE(Socket.InputPending());
    // An empty socket gives -1 with the error in Error rather than waiting.
    EXPECT_EQ(Socket.Recv(Buffer, sizeof Buffer, Error), -1);
    EXPECT_EQ(Error, WSAEWOULDBLOCK); // nothing there yet, and the call did not block

    EXPECT_EQ(Socket.Send("hello", 5, Error), 5);
    EXPECT_EQ(::recv(Peer, Buffer, sizeof Buffer, 0), 5);
    ASSERT_EQ(::send(Peer, "world", 5, 0), 5);
    ASSERT_NE(WaitForDescriptor(Socket.Handle(), POLLIN, 5000) & POLLIN, 0);
    EXPECT_TRUE(Socket.InputPending());
    EXPECT_EQ(Socket.Recv(Buffer, sizeof Buffer, Error), 5);
    EXPECT_EQ(std::string(Buffer, 5), "world");
    EXPECT_FALSE(Socket.InputPending()); // asking took nothing, and nothing is left

    ::close(Peer);
    // Any event is accepted here, not only POLLIN, since a closed peer may be reported with other
    // flags too.
    ASSERT_NE(WaitForDescriptor(Socket.Handle(), POLLIN, 5000), 0);
    EXPECT_TRUE(Socket.InputPending());                      // the close is pending input too
    EXPECT_EQ(Socket.Recv(Buffer, sizeof Buffer, Error), 0); // the peer closed
    Socket.Close();
    // After Close there is no socket to have input.
    EXPECT_FALSE(Socket.InputPending());
    ::close(Listener);
}

TEST(TcpSocket, AReadWithinATimeTakesWhatComesAndLeavesTheOtherCallsWithoutBlocking)
{
    std::uint16_t Port = 0;
    const int Listener = BoundSocket(SOCK_STREAM, Port);
    TTcpSocket Socket;
    ASSERT_EQ(Socket.Open(), 0);
    const int Started = Socket.Connect(Loopback, Port);
    ASSERT_TRUE(Started == 0 || Started == WSAEWOULDBLOCK);
    ASSERT_NE(WaitForDescriptor(Socket.Handle(), POLLOUT, 5000) & POLLOUT, 0);
    const int Peer = ::accept(Listener, nullptr, nullptr);
    ASSERT_GE(Peer, 0);

    char Buffer[16];
    int Error = 0;
    // Nothing comes: the time runs out and it says so as a read that would block does.
    EXPECT_EQ(Socket.RecvWithin(Buffer, sizeof Buffer, 2, Error), -1);
    EXPECT_EQ(Error, WSAEWOULDBLOCK);
    // Waiting there already: taken.
    ASSERT_EQ(::send(Peer, "abc", 3, 0), 3);
    EXPECT_EQ(Socket.RecvWithin(Buffer, sizeof Buffer, 1000, Error), 3);
    EXPECT_EQ(std::string(Buffer, 3), "abc");
    // The plain calls still never block afterwards.
    EXPECT_EQ(Socket.Recv(Buffer, sizeof Buffer, Error), -1);
    EXPECT_EQ(Error, WSAEWOULDBLOCK);
    const std::string Block(1 << 16, 'x');
    long Sent = 0;
    // Keeps sending 64 KiB blocks until a send returns 0 or less, capped at 10000 sends.
    while (Socket.Send(Block.data(), Block.size(), Error) > 0 && ++Sent < 10000) {
    }
    EXPECT_EQ(Error, WSAEWOULDBLOCK); // the peer reads nothing: the buffers filled up
    // The peer's end of its sending ends the read at once.
    ::shutdown(Peer, SHUT_WR);
    // The peer's shutdown gives end of stream, so the read returns 0 well before 5 seconds.
    EXPECT_EQ(Socket.RecvWithin(Buffer, sizeof Buffer, 5000, Error), 0);
    ::close(Peer);
    // A socket opened again is a non-blocking one as before.
    ASSERT_EQ(Socket.Open(), 0);
    EXPECT_EQ(Socket.Recv(Buffer, sizeof Buffer, Error), -1);
    EXPECT_EQ(Error, WSAENOTCONN);
    ::close(Listener);
}

TEST(TcpSocket, ARefusedConnectionReportsItsWinsockNumber)
{
    std::uint16_t Port = 0;
    ::close(BoundSocket(SOCK_STREAM, Port)); // nothing listens there now
    TTcpSocket Socket;
    ASSERT_EQ(Socket.Open(), 0);
    int Result = Socket.Connect(Loopback, Port);
    // The refusal may come straight from Connect or only after the socket turns writable.
    if (Result == WSAEWOULDBLOCK) {
        WaitForDescriptor(Socket.Handle(), POLLOUT, 5000);
        Result = Socket.ConnectResult();
    }
    EXPECT_EQ(Result, WSAECONNREFUSED);
    EXPECT_EQ(WinsockErrorText(Result), "Connection refused");
}

TEST(TcpSocket, ASendToAResetConnectionIsAnErrorNotASignal)
{
    std::uint16_t Port = 0;
    const int Listener = BoundSocket(SOCK_STREAM, Port);
    TTcpSocket Socket;
    ASSERT_EQ(Socket.Open(), 0);
    Socket.Connect(Loopback, Port);
    WaitForDescriptor(Socket.Handle(), POLLOUT, 5000);
    const int Peer = ::accept(Listener, nullptr, nullptr);
    // Lingering on with a zero timeout makes close abort the connection with a reset rather than a
    // normal close.
    linger Abort{1, 0};
    setsockopt(Peer, SOL_SOCKET, SO_LINGER, &Abort, sizeof Abort);
    ::close(Peer); // a reset
    WaitForDescriptor(Socket.Handle(), POLLIN, 5000);
    EXPECT_TRUE(Socket.InputPending());
    int Error = 0;
    const std::string Data(1000, 'x');
    long Result = 0;
    // Up to three sends, stopping at the first failure. The error must come back as a value; a
    // SIGPIPE left to its default action would end the test process.
    for (int I = 0; I < 3 && Result >= 0; ++I)
        Result = Socket.Send(Data.data(), Data.size(), Error);
    EXPECT_EQ(Result, -1);
    EXPECT_EQ(Error, WSAECONNRESET);
    ::close(Listener);
}

TEST(UdpSocket, SendsADatagramAndReceivesTheAnswerWithItsSender)
{
    std::uint16_t Port = 0;
    const int Server = BoundSocket(SOCK_DGRAM, Port);
    TUdpSocket Socket;
    ASSERT_EQ(Socket.Open(), 0);
    // SendTo returns 0 on success, unlike Send, which returns the byte count.
    ASSERT_EQ(Socket.SendTo(Loopback, Port, "query", 5), 0);

    char Buffer[64];
    sockaddr_in From{};
    socklen_t Length = sizeof From;
    ASSERT_EQ(
        ::recvfrom(Server, Buffer, sizeof Buffer, 0, reinterpret_cast<sockaddr*>(&From), &Length),
        5);
    // Replies to the address recvfrom reported, which is the wrapper's own port.
    ASSERT_EQ(::sendto(Server, "answer", 6, 0, reinterpret_cast<sockaddr*>(&From), Length), 6);

    ASSERT_NE(WaitForDescriptor(Socket.Handle(), POLLIN, 5000) & POLLIN, 0);
    std::uint32_t Address = 0;
    std::uint16_t SenderPort = 0;
    int Error = 0;
    ASSERT_EQ(Socket.RecvFrom(Buffer, sizeof Buffer, Address, SenderPort, Error), 6);
    EXPECT_EQ(std::string(Buffer, 6), "answer");
    EXPECT_EQ(Address, Loopback);
    // Port came from ntohs, so the sender port is given in host order even though the address
    // stays in network order.
    EXPECT_EQ(SenderPort, Port);
    ::close(Server);
}

TEST(IPv4Text, OnlyFourDecimalPartsAreAnAddress)
{
    struct TCase {
        const char* Text;
        bool Valid;
    };
    // Rejected texts: three parts, a name, a part above 255 and an empty string.
    const std::vector<TCase> Cases = {
        {"127.0.0.1", true},  {"255.255.255.255", true}, {"10.1.2", false},
        {"localhost", false}, {"1.2.3.256", false},      {"", false},
    };
    for (const auto& C : Cases) {
        std::uint32_t Address = 0;
        EXPECT_EQ(ParseIPv4(C.Text, Address), C.Valid) << C.Text;
        if (C.Valid) {
            // A valid text must format back to exactly the same characters.
            EXPECT_EQ(FormatIPv4(Address), C.Text);
        }
    }
}
