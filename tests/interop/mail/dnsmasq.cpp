// tests/interop/mail/dnsmasq.cpp: a dnsmasq DNS server for the interop tests.
#include "tests/interop/mail/dnsmasq.h"

#include "tests/interop/mail/childprocess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <stdexcept>

namespace TestSupport {

namespace {

const char* const DnsmasqBinary = "/usr/sbin/dnsmasq";

sockaddr_in DnsAddress(const std::string& Address)
{
    sockaddr_in A{};
    A.sin_family = AF_INET;
    A.sin_port = htons(53);
    ::inet_pton(AF_INET, Address.c_str(), &A.sin_addr);
    return A;
}

// Nothing holds UDP port 53 on Address (a server of another test process would).
bool PortFree(const std::string& Address)
{
    // The probe binds a UDP socket to port 53 and closes it at once; without the right to bind
    // port 53 every address reads as taken.
    const int Fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (Fd < 0)
        return false;
    const sockaddr_in A = DnsAddress(Address);
    const bool Free = ::bind(Fd, reinterpret_cast<const sockaddr*>(&A), sizeof A) == 0;
    ::close(Fd);
    return Free;
}

// A TXT query for Name with identifier 1.
std::string TxtQuery(const std::string& Name)
{
    std::string Packet("\x00\x01\x01\x00\x00\x01\x00\x00\x00\x00\x00\x00", 12);
    std::size_t Start = 0;
    // Each dot-separated part becomes a length byte followed by its characters, "ab.ready" giving
    // 2, "ab", 5, "ready"; the <= lets the part after the last dot be written.
    while (Start <= Name.size()) {
        const std::size_t Dot = std::min(Name.find('.', Start), Name.size());
        Packet += static_cast<char>(Dot - Start);
        Packet.append(Name, Start, Dot - Start);
        Start = Dot + 1;
    }
    return Packet + std::string("\x00\x00\x10\x00\x01", 5);
}

// True when the server on Address answers the TXT query for Token's name with Token.
bool Answers(const std::string& Address, const std::string& Token)
{
    // One query and a single 200 ms wait for the reply; any failure gives false, and the caller
    // keeps asking until its deadline.
    const int Fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (Fd < 0)
        return false;
    // The name is the one the extra TXT record in StartOn gives this server, with the token as its
    // text.
    const std::string Query = TxtQuery(Token + ".ready");
    const sockaddr_in A = DnsAddress(Address);
    bool Seen = false;
    if (::sendto(Fd, Query.data(), Query.size(), 0, reinterpret_cast<const sockaddr*>(&A),
                 sizeof A) == static_cast<ssize_t>(Query.size())) {
        pollfd P{Fd, POLLIN, 0};
        char Reply[512];
        if (::poll(&P, 1, 200) > 0) {
            const ssize_t Got = ::recv(Fd, Reply, sizeof Reply, 0);
            // The token is in the question too: the answer brings it a second time.
            const std::string Text(Reply, Got > 0 ? static_cast<std::size_t>(Got) : 0);
            const std::size_t First = Text.find(Token);
            // Two occurrences are needed: a reply that only echoes the question holds the token
            // once.
            Seen = First != std::string::npos && Text.find(Token, First + 1) != std::string::npos;
        }
    }
    ::close(Fd);
    return Seen;
}

// Passed to --user, so dnsmasq runs as the user who runs the test.
std::string CurrentUserName()
{
    const passwd* Entry = ::getpwuid(::geteuid());
    if (Entry == nullptr)
        throw std::runtime_error("the current user has no passwd entry");
    return Entry->pw_name;
}

} // namespace

class TDnsmasq::TServer : public TSharedServer {
public:
    // The token joins a random number and the pid, so servers of processes starting together
    // answer to different names.
    explicit TServer(const std::vector<std::string>& Records) : FRecords(Records)
    {
        std::random_device Random;
        FToken = "t" + std::to_string(Random()) + "x" + std::to_string(::getpid());
        std::string Pattern =
            (std::filesystem::temp_directory_path() / "tarnwick-dnsmasq-XXXXXX").string();
        if (::mkdtemp(Pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a folder for dnsmasq");
        FFolder = Pattern + "/";
        try {
            // Start anywhere in the range, so that processes starting together seldom collide.
            const int First = static_cast<int>(Random() % 253);
            for (int Step = 0; Step < 253 && FPid == 0; ++Step) {
                const std::string Address = "127.0.0." + std::to_string(2 + (First + Step) % 253);
                // PortFree is only a quick check: when the server still ends at start-up, StartOn
                // returns false and the loop moves to the next address.
                if (PortFree(Address) && StartOn(Address))
                    FAddress = Address;
            }
            if (FPid == 0)
                throw std::runtime_error("no loopback address where dnsmasq could take port 53 "
                                         "(it needs root or CAP_NET_BIND_SERVICE):\n" +
                                         Log());
        } catch (...) {
            // Stops any process already started and removes the folder before passing the error
            // on.
            Stop();
            throw;
        }
    }
    ~TServer() override { Stop(); }
    TServer(const TServer&) = delete;
    TServer& operator=(const TServer&) = delete;

    // The folder, the address and the records, a line each.
    std::string Description() const override
    {
        // TDnsmasq's constructor reads this back line by line: folder, address, then one record
        // per line.
        std::string Text = FFolder + "\n" + FAddress + "\n";
        for (const std::string& Record : FRecords)
            Text += Record + "\n";
        return Text;
    }
    // The pid is also the group id, as StartProcessGroup makes the server lead its own group.
    pid_t ProcessGroup() const override { return FPid; }
    std::string Folder() const override { return FFolder; }

    std::string Log() const
    {
        // Empty once Stop has cleared the folder.
        return FFolder.empty() ? ""
                               : ReadWholeFile(FFolder + "output") + ReadWholeFile(FFolder + "log");
    }

private:
    // Starts on Address; false when the server ended at start-up (the address was taken).
    bool StartOn(const std::string& Address)
    {
        // The fixed options keep dnsmasq in the foreground and answering only from the records
        // given on its command line, bound to the one loopback address.
        std::vector<std::string> Argv = {DnsmasqBinary,
                                         "-k",
                                         "--pid-file=",
                                         "--conf-file=/dev/null",
                                         "--no-resolv",
                                         "--no-hosts",
                                         "--port=53",
                                         "--listen-address=" + Address,
                                         "--bind-interfaces",
                                         "--user=" + CurrentUserName(),
                                         "--log-queries",
                                         "--log-facility=" + FFolder + "log",
                                         "--txt-record=" + FToken + ".ready," + FToken};
        // The caller's records follow the fixed options.
        Argv.insert(Argv.end(), FRecords.begin(), FRecords.end());
        FPid = StartProcessGroup(Argv, FFolder + "output");
        const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // Each pass spends up to 200 ms in Answers, which paces the loop.
        for (;;) {
            int Status = 0;
            // A reaped exit means start-up failed; FPid goes back to 0, so the constructor's loop
            // tries another address.
            if (::waitpid(FPid, &Status, WNOHANG) == FPid) {
                FPid = 0;
                return false;
            }
            if (Answers(Address, FToken))
                return true;
            if (std::chrono::steady_clock::now() > Deadline) {
                // The log is read before Stop removes the folder holding it.
                const std::string Output = Log();
                Stop();
                throw std::runtime_error("dnsmasq on " + Address + " does not answer:\n" + Output);
            }
        }
    }

    // The process group is stopped before its folder is removed; clearing FFolder makes later
    // calls of Log return empty and repeated calls of Stop do nothing.
    void Stop()
    {
        StopProcessGroup(FPid);
        FPid = 0;
        std::error_code Error;
        if (!FFolder.empty())
            std::filesystem::remove_all(FFolder, Error);
        FFolder.clear();
    }

    std::vector<std::string> FRecords;
    std::string FFolder; // ends with '/'
    std::string FAddress;
    std::string FToken; // answered by this server alone, to tell it from a neighbour's
    pid_t FPid = 0;
};

// A non-empty description means the fixture's shared server; otherwise a private server is
// started, and both cases are read from the same description format.
TDnsmasq::TDnsmasq(const std::vector<std::string>& Records)
{
    std::string Description = SharedServerDescription("dnsmasq");
    if (Description.empty()) {
        FPrivate = std::make_unique<TServer>(Records);
        Description = FPrivate->Description();
    }
    std::istringstream Lines(Description);
    std::getline(Lines, FFolder);
    std::getline(Lines, FAddress);
    std::vector<std::string> Served;
    // Every line after the address is a record; the comparison counts order and duplicates, so the
    // test's list must match the fixture's exactly.
    for (std::string Line; std::getline(Lines, Line);)
        Served.push_back(Line);
    if (Served != Records)
        throw std::runtime_error("the CTest fixture's dnsmasq serves other records than this "
                                 "test asks for: the binary's tests and its registration must "
                                 "name one declaration of them");
}

TDnsmasq::~TDnsmasq() = default;

std::unique_ptr<TSharedServer> TDnsmasq::StartShared(const std::vector<std::string>& Records)
{
    return std::make_unique<TServer>(Records);
}

std::string TDnsmasq::Log() const
{
    // For the shared server the files are read straight from its folder.
    return FPrivate ? FPrivate->Log()
                    : ReadWholeFile(FFolder + "output") + ReadWholeFile(FFolder + "log");
}

} // namespace TestSupport
