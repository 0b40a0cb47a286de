// tests/interop/mail/dovecot.h: a mailbox of its own on a Dovecot POP3 server on loopback, whose
// mbox inbox a test writes before it connects. Shared by the interop tests and the POP3
// benchmarks.
//
// Inside a CTest run whose fixture shares a server (tw_test FIXTURES dovecot, which sets
// TARNWICK_TEST_DOVECOT), a TDovecot claims a user of its own on that server, so that tests
// running at once never see each other's mail; otherwise (a benchmark, a test binary run by hand)
// it starts a private server, stopped with it, and its user is alice.
#pragma once

#include "tests/support/sharedserver.h"

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

class TDovecot {
public:
    // Every user's password.
    static constexpr const char* Password = "secret";
    // The server listens on this many ports, so that the mailboxes of one test can differ by
    // their server's address as well.
    static constexpr int Listeners = 3;

    // A mailbox with an empty inbox, reached through the server's port number Listener (0 to
    // Listeners - 1). Raises std::runtime_error with the reason (and the server's log) when
    // there is no server to use. With a Domain, the user is an address at it
    // ("alice3@example.com"), as some providers have their users log in.
    explicit TDovecot(int Listener = 0, const std::string& Domain = "");
    // Stops a private server and everything it started, and removes its folder.
    ~TDovecot();
    TDovecot(const TDovecot&) = delete;
    TDovecot& operator=(const TDovecot&) = delete;

    // The mailbox's user.
    const std::string& UserName() const { return FUser; }
    int Port() const { return FPort; }
    // "127.0.0.1:<port>", as a component's Server property takes it.
    std::string Server() const;

    // Replaces the inbox with Messages (whole messages, LF or CR LF line ends), in order.
    void WriteMailbox(const std::vector<std::string>& Messages);
    // What the server logged about this mailbox's user so far, for failure messages (a private
    // server's whole log).
    std::string Log() const;

    // Starts a server for the tests of a CTest run to share (the fixture's keeper runs it).
    static std::unique_ptr<TSharedServer> StartShared();

private:
    class TServer;

    std::unique_ptr<TServer> FPrivate;
    std::string FFolder; // the server's, ending with '/'
    std::string FUser;
    uid_t FUid = 0;
    gid_t FGid = 0;
    int FPort = 0;
};

// A generated message: headers Subject "Message <Number>", a sender, a date and a message id,
// then a body of about BodyBytes bytes in lines of 70 characters.
std::string GeneratedMessage(int Number, int BodyBytes = 400);

} // namespace TestSupport
