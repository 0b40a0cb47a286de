// tests/interop/mail/dnsmasq.h: a dnsmasq DNS server on port 53 of a loopback address of its own
// (127.0.0.2 to 127.0.0.254), so that servers of test processes running side by side each have
// one. It answers only from the records it is given and forwards nothing.
//
// Inside a CTest run whose fixture shares a server (tw_test FIXTURES dnsmasq, which sets
// TARNWICK_TEST_DNSMASQ), a TDnsmasq stands for that server, which serves the records of every
// test of the binary: they are declared once, and both the registration and the tests name that
// declaration. Otherwise it starts a private server, stopped with it.
#pragma once

#include "tests/support/sharedserver.h"

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

class TDnsmasq {
public:
    // Records: dnsmasq options such as "--mx-host=...", "--cname=...", "--local=/test/". A
    // private server is started in the foreground and waited for until it answers; raises
    // std::runtime_error with the reason and the server's log when it does not come up, or when
    // the fixture's server serves other records.
    explicit TDnsmasq(const std::vector<std::string>& Records);
    // Stops a private server and removes its folder.
    ~TDnsmasq();
    TDnsmasq(const TDnsmasq&) = delete;
    TDnsmasq& operator=(const TDnsmasq&) = delete;

    // The dotted loopback address it listens on.
    const std::string& Address() const { return FAddress; }
    std::uint16_t Port() const { return 53; }
    // The server's log so far, for failure messages.
    std::string Log() const;

    // Starts a server with Records for the tests of a CTest run to share (the fixture's keeper
    // runs it).
    static std::unique_ptr<TSharedServer> StartShared(const std::vector<std::string>& Records);

private:
    class TServer;

    std::unique_ptr<TServer> FPrivate;
    std::string FFolder; // the server's, ending with '/'
    std::string FAddress;
};

} // namespace TestSupport
