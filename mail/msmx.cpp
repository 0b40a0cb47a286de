/*
 * Looks up a domain's MX records by sending one UDP query to a DNS server and waiting, through the
 * event loop, for a reply that matches it. Resolve stores the message of any std::exception in
 * FLastFailure and rethrows it. Ask resets the per-call flags, checks the name and the server
 * address, opens the socket and registers a watch whose callback sets Readable. Exchange then
 * sends the query and reads datagrams until one parses as the answer. The socket and the watch are
 * released on success and on failure, and OnClosingConnection fires in both cases.
 */
#include "mail/msmx.h"

#include "mail/agsocket.h"
#include "mail/mailerrors.h"
#include "platform/loop/wait.h"
#include "platform/net/errors.h"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <random>
#include <sstream>

namespace {

// The largest datagram UDP carries, so that no reply is cut on receipt.
constexpr std::size_t MaxDatagram = 65536;

// Unpredictable, so that an off-path sender cannot guess the identifier of a reply.
Word NewQueryId()
{
    std::random_device Source;
    // Masking keeps the low 16 bits, the width of the DNS identifier field.
    return static_cast<Word>(Source() & 0xFFFF);
}

} // namespace

ZevMXResolver::ZevMXResolver(TComponent* AOwner)
    : TComponent(AOwner), FDNSAddress(DefaultDNSAddress()),
      FLogLines(std::make_unique<TStringList>()), FCounter(std::make_unique<TTimeCounter>()),
      FMXList(std::make_unique<TMXList>())
{
}

ZevMXResolver::~ZevMXResolver()
{
    Destroying();
    // Closing before the object goes away stops the counter and removes the descriptor watch,
    // whose callback captures this.
    CloseSocket();
    SaveLogAtDestruction(*FLogLines, FLogFileName);
}

int ZevMXResolver::TimeOut() const
{
    return FCounter->TimeOut;
}

void ZevMXResolver::SetTimeOut(int Value)
{
    FCounter->TimeOut = Value;
}

void ZevMXResolver::Cancel()
{
    Canceled = true;
}

void ZevMXResolver::Log(const std::string& Line)
{
    FLogLines->Add(Line);
}

bool ZevMXResolver::TimedOut() const
{
    return FCounter->TimedOut;
}

void ZevMXResolver::Resolve()
{
    FLastFailure.clear();
    try {
        Ask();
    } catch (const std::exception& E) {
        FLastFailure = E.what();
        throw;
    }
}

void ZevMXResolver::Ask()
{
    // Every flag is reset on each call, so a Cancel or timeout from an earlier Resolve cannot end
    // this one, and MXList is emptied even when the look-up later fails.
    Canceled = false;
    Readable = false;
    FCounter->TimedOut = false;
    FMXList->Clear();
    // Nothing is sent for a name or server that cannot be asked.
    const std::string WireName = msmxcls::EncodeDomainName(FDomain);
    // On success ParseIPv4 fills FServerAddress, which Exchange later uses to filter the senders
    // of replies.
    if (!ParseIPv4(FDNSAddress, FServerAddress))
        throw ESocketError("Invalid DNS server address \"" + FDNSAddress + "\"");

    if (OnSendingQuery)
        OnSendingQuery(this);
    Log("Opening connection");
    if (const int Error = FSocket.Open())
        RaiseSocketError(Error);
    // The callback only sets a flag, which the wait predicate in Exchange reads.
    FWatchId =
        RegisterDescriptor(FSocket.Handle(), POLLIN, [this](int, short) { Readable = true; });
    try {
        Exchange(WireName);
    } catch (...) {
        CloseSocket();
        if (OnClosingConnection)
            OnClosingConnection(this);
        throw;
    }
    CloseSocket();
    if (OnClosingConnection)
        OnClosingConnection(this);
}

void ZevMXResolver::Exchange(const std::string& WireName)
{
    Log("Constructing query");
    const Word Id = NewQueryId();
    const std::string Query = msmxcls::BuildMXQuery(Id, WireName);
    Log("Sending query");
    if (const int Error = FSocket.SendTo(FServerAddress, FPort, Query.data(), Query.size()))
        RaiseSocketError(Error);
    if (OnWaitingForResponse)
        OnWaitingForResponse(this);

    // Datagrams that answer nothing of ours do not restart the idle count.
    FCounter->Restart();
    std::string Buffer(MaxDatagram, '\0');
    for (;;) {
        // prQuit from the pump is handled like Cancel. Canceled is tested before TimedOut, so when
        // both are set the error is ECanceledError.
        const TPumpResult Result =
            WaitUntil([this] { return Readable || Canceled || FCounter->TimedOut; });
        if (Result == prQuit)
            Canceled = true;
        if (Canceled)
            throw ECanceledError(MailText(sidCanceled));
        if (FCounter->TimedOut)
            throw ETimedOutError(MailText(sidTimedOut));
        // Readable is cleared before the socket is drained, so a notification that arrives during
        // the drain still wakes the next wait.
        Readable = false;
        for (;;) {
            std::uint32_t From = 0;
            std::uint16_t FromPort = 0;
            int Error = 0;
            const long Got = FSocket.RecvFrom(Buffer.data(), Buffer.size(), From, FromPort, Error);
            if (Got < 0) {
                // WSAEWOULDBLOCK means the socket is empty, so control returns to the wait.
                if (Error == WSAEWOULDBLOCK)
                    break;
                RaiseSocketError(Error);
            }
            if (From != FServerAddress || FromPort != FPort)
                continue;
            const std::string Reply(Buffer.data(), static_cast<std::size_t>(Got));
            // A false result (wrong id or a question that is not ours) keeps the loop reading,
            // while a true result ends the exchange with MXList filled.
            if (msmxcls::ParseMXReply(Reply, Id, WireName, *FMXList, FLogLines.get()))
                return;
        }
    }
}

void ZevMXResolver::RaiseSocketError(int Code)
{
    std::string Text = WinsockErrorText(Code);
    // When no text is known, for example for code 99, the message is "Error #99".
    throw ESocketError(Text.empty() ? "Error #" + std::to_string(Code) : Text);
}

void ZevMXResolver::CloseSocket()
{
    FCounter->Stop();
    // Zero means no watch is registered, so a second CloseSocket, as in the destructor after
    // Resolve, unregisters nothing.
    if (FWatchId != 0)
        UnregisterDescriptor(FWatchId);
    FWatchId = 0;
    FSocket.Close();
}

std::string DefaultDNSAddress()
{
    if (const char* Server = std::getenv("TARNWICK_DNS_SERVER"); Server != nullptr && *Server)
        return Server;
    // An unreadable file leaves the text empty, which makes the function fall back to loopback.
    std::ifstream In("/etc/resolv.conf");
    std::stringstream Text;
    Text << In.rdbuf();
    const std::string Found = msmx::FirstIPv4NameServer(Text.str());
    return Found.empty() ? "127.0.0.1" : Found;
}

namespace msmx {

std::string FirstIPv4NameServer(const std::string& Text)
{
    std::istringstream Lines(Text);
    std::string Line;
    while (std::getline(Lines, Line)) {
        std::istringstream Words(Line);
        std::string Keyword, Address;
        std::uint32_t Parsed = 0;
        if (Words >> Keyword >> Address && Keyword == "nameserver" && ParseIPv4(Address, Parsed))
            return Address;
    }
    return "";
}

} // namespace msmx
