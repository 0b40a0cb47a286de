/*
 * Wraps POSIX sockets as non-blocking IPv4 TCP and UDP sockets whose calls return byte counts or
 * Winsock error numbers, translated from errno by WinsockError. Open creates the descriptor
 * already non-blocking. Every other call first checks FHandle and reports WSAENOTSOCK when the
 * socket is closed. A TCP connect still under way comes back as WSAEWOULDBLOCK, and its outcome is
 * read later through ConnectResult. RecvWithin switches a TCP socket to blocking mode with a
 * receive timeout and caches both in FBlocking and FRecvTimeout so repeated calls skip the system
 * calls; Close resets that cache.
 */
#include "platform/net/socket.h"

#include "platform/net/errors.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace {

int OpenSocket(int Type, int& Handle)
{
    // Both flags are set at creation, so no separate fcntl call follows. On failure Handle keeps
    // the negative result, which IsOpen treats as closed.
    Handle = ::socket(AF_INET, Type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    return Handle < 0 ? WinsockError(errno) : 0;
}

void CloseHandle(int& Handle)
{
    // The guard makes a second Close harmless. The reset to -1 is what IsOpen and every FHandle
    // check test.
    if (Handle >= 0)
        ::close(Handle);
    Handle = -1;
}

sockaddr_in MakeAddress(std::uint32_t Address, std::uint16_t Port)
{
    sockaddr_in A{};
    A.sin_family = AF_INET;
    A.sin_port = htons(Port);
    // Address is stored as given, so it must already be in network order, as ParseIPv4 yields it;
    // only the port is converted.
    A.sin_addr.s_addr = Address;
    return A;
}

std::size_t Capped(std::size_t Count)
{
    // A request above INT_MAX bytes is cut to INT_MAX, so one call may move fewer bytes than
    // asked, and the returned count tells how many went.
    return Count > static_cast<std::size_t>(INT_MAX) ? static_cast<std::size_t>(INT_MAX) : Count;
}

} // namespace

bool ParseIPv4(const std::string& Text, std::uint32_t& Address)
{
    in_addr A{};
    // inet_pton returns 1 only for valid dotted text. Both 0 and -1 give false and leave Address
    // untouched.
    if (inet_pton(AF_INET, Text.c_str(), &A) != 1)
        return false;
    Address = A.s_addr;
    return true;
}

std::string FormatIPv4(std::uint32_t Address)
{
    in_addr A{};
    A.s_addr = Address;
    char Text[INET_ADDRSTRLEN] = {};
    // Text was zero-filled, so it reads as empty if inet_ntop fails.
    inet_ntop(AF_INET, &A, Text, sizeof Text);
    return Text;
}

std::string LocalHostName()
{
    char Name[256] = {};
    // Passing one byte less than the zeroed buffer keeps a terminator even when a long name is cut
    // without one.
    if (gethostname(Name, sizeof Name - 1) != 0)
        return "";
    return Name;
}

TTcpSocket::~TTcpSocket()
{
    Close();
}

int TTcpSocket::Open()
{
    // Closing first lets Open run again on an open socket without losing the old descriptor, and
    // it clears the blocking cache.
    Close();
    return OpenSocket(SOCK_STREAM, FHandle);
}

int TTcpSocket::Connect(std::uint32_t Address, std::uint16_t Port)
{
    if (FHandle < 0)
        return WSAENOTSOCK;
    const sockaddr_in A = MakeAddress(Address, Port);
    if (::connect(FHandle, reinterpret_cast<const sockaddr*>(&A), sizeof A) == 0)
        return 0;
    // A non-blocking connect normally fails with EINPROGRESS. That case maps to WSAEWOULDBLOCK,
    // the same result a pending Winsock connect gives.
    return errno == EINPROGRESS ? WSAEWOULDBLOCK : WinsockError(errno);
}

int TTcpSocket::ConnectResult() const
{
    if (FHandle < 0)
        return WSAENOTSOCK;
    int Error = 0;
    socklen_t Length = sizeof Error;
    // SO_ERROR yields the pending error of the connect, and 0 means connected. It is meaningful
    // once the handle has turned writable.
    if (getsockopt(FHandle, SOL_SOCKET, SO_ERROR, &Error, &Length) != 0)
        return WinsockError(errno);
    return Error == 0 ? 0 : WinsockError(Error);
}

long TTcpSocket::Send(const void* Data, std::size_t Count, int& Error)
{
    Error = 0;
    if (FHandle < 0) {
        Error = WSAENOTSOCK;
        return -1;
    }
    // MSG_NOSIGNAL: a reset connection is an error to report, not a signal that ends the program.
    const ssize_t Sent = ::send(FHandle, Data, Capped(Count), MSG_NOSIGNAL | MSG_DONTWAIT);
    // Only a negative result sets Error. A short positive count means part of the data went and
    // the rest must be sent again.
    if (Sent < 0)
        Error = WinsockError(errno);
    return static_cast<long>(Sent);
}

long TTcpSocket::Recv(void* Buffer, std::size_t Count, int& Error)
{
    Error = 0;
    if (FHandle < 0) {
        Error = WSAENOTSOCK;
        return -1;
    }
    // MSG_DONTWAIT keeps this read from waiting even after RecvWithin has cleared O_NONBLOCK on
    // the descriptor.
    const ssize_t Got = ::recv(FHandle, Buffer, Capped(Count), MSG_DONTWAIT);
    if (Got < 0)
        Error = WinsockError(errno);
    return static_cast<long>(Got);
}

long TTcpSocket::RecvWithin(void* Buffer, std::size_t Count, int TimeoutMs, int& Error)
{
    Error = 0;
    if (FHandle < 0) {
        Error = WSAENOTSOCK;
        return -1;
    }
    // The switch to blocking happens once and holds until Close. Send and Recv keep not waiting
    // through MSG_DONTWAIT.
    if (!FBlocking) {
        const int Flags = ::fcntl(FHandle, F_GETFL);
        if (Flags < 0 || ::fcntl(FHandle, F_SETFL, Flags & ~O_NONBLOCK) != 0) {
            Error = WinsockError(errno);
            return -1;
        }
        FBlocking = true;
    }
    // setsockopt is skipped while the limit is unchanged; for example, 2500 ms becomes 2 s and
    // 500000 us. TimeoutMs must be above 0: 0 matches the cleared cache, so no limit would be set
    // and the recv below would have no time limit.
    if (FRecvTimeout != TimeoutMs) {
        const timeval Limit{TimeoutMs / 1000, (TimeoutMs % 1000) * 1000};
        if (setsockopt(FHandle, SOL_SOCKET, SO_RCVTIMEO, &Limit, sizeof Limit) != 0) {
            Error = WinsockError(errno);
            return -1;
        }
        FRecvTimeout = TimeoutMs;
    }
    // With blocking on and SO_RCVTIMEO set, recv waits inside this one call. When the limit
    // passes, it fails with errno EAGAIN.
    const ssize_t Got = ::recv(FHandle, Buffer, Capped(Count), 0);
    if (Got < 0)
        // A signal ends the wait as the time limit does.
        Error = errno == EINTR ? WSAEWOULDBLOCK : WinsockError(errno);
    return static_cast<long>(Got);
}

bool TTcpSocket::InputPending() const
{
    if (FHandle < 0)
        return false;
    // A zero timeout makes poll only test readiness.
    pollfd Fd = {FHandle, POLLIN, 0};
    // POLLHUP and POLLERR come without being asked for: a close or reset counts as input.
    return ::poll(&Fd, 1, 0) > 0 && Fd.revents != 0;
}

void TTcpSocket::Close()
{
    CloseHandle(FHandle);
    // A later Open creates a fresh non-blocking descriptor with no timeout, so RecvWithin has to
    // set both again.
    FBlocking = false;
    FRecvTimeout = 0;
}

TUdpSocket::~TUdpSocket()
{
    Close();
}

int TUdpSocket::Open()
{
    Close();
    return OpenSocket(SOCK_DGRAM, FHandle);
}

int TUdpSocket::SendTo(std::uint32_t Address, std::uint16_t Port, const void* Data,
                       std::size_t Count)
{
    if (FHandle < 0)
        return WSAENOTSOCK;
    const sockaddr_in A = MakeAddress(Address, Port);
    // A datagram goes whole, so Count is not capped. A send that takes fewer bytes than Count is
    // reported as WSAEMSGSIZE rather than as a count.
    const ssize_t Sent = ::sendto(FHandle, Data, Count, MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&A), sizeof A);
    if (Sent < 0)
        return WinsockError(errno);
    return static_cast<std::size_t>(Sent) == Count ? 0 : WSAEMSGSIZE;
}

long TUdpSocket::RecvFrom(void* Buffer, std::size_t Count, std::uint32_t& Address,
                          std::uint16_t& Port, int& Error)
{
    Error = 0;
    if (FHandle < 0) {
        Error = WSAENOTSOCK;
        return -1;
    }
    sockaddr_in From{};
    socklen_t Length = sizeof From;
    // A datagram larger than Count loses its excess bytes. Because the descriptor is non-blocking,
    // the call fails at once when nothing is queued.
    const ssize_t Got =
        ::recvfrom(FHandle, Buffer, Capped(Count), 0, reinterpret_cast<sockaddr*>(&From), &Length);
    if (Got < 0) {
        Error = WinsockError(errno);
        return -1;
    }
    // Address stays in network order to match ParseIPv4 and SendTo; only the port is turned to
    // host order.
    Address = From.sin_addr.s_addr;
    Port = ntohs(From.sin_port);
    return static_cast<long>(Got);
}

void TUdpSocket::Close()
{
    CloseHandle(FHandle);
}
