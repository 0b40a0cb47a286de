// tests/support/sharedserver.h: a server that the tests of one test binary share during a CTest
// run, as a CTest fixture.
//
// tw_test(... FIXTURES <name>) adds the setup test "<library>.<label>.<name>.start" and the
// cleanup test "<library>.<label>.<name>.stop", which run the binary in the roles "<name>.start"
// and "<name>.stop"; every test of the binary requires them, and all three find the server's
// folder (under the binary's build folder) in TARNWICK_TEST_<NAME>. The start role launches a
// keeper, the binary again in the role "<name>.keep", in a session of its own: it starts the
// server, writes the description the tests read into the folder, and waits. It stops the server
// and removes the folder when the stop role asks, or as soon as the CTest process ends, so that
// no server outlives its run; a start finds and ends what a killed keeper left behind.
//
// A binary registers each of its servers once, at namespace scope (a header may do it):
//     TARNWICK_SHARED_SERVER(dovecot, TestSupport::TDovecot::StartShared);
// and a server's test helper attaches through SharedServerDescription("dovecot"), starting a
// private server when it is "" (a test binary run by hand, a benchmark).
#pragma once

#include <sys/types.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

namespace TestSupport {

// A running server as its keeper holds it; destroying it stops the server and removes its files.
class TSharedServer {
public:
    virtual ~TSharedServer() = default;
    // What the tests read through SharedServerDescription.
    virtual std::string Description() const = 0;
    // The process group the server runs in and the folder that holds its files: a start that
    // finds a killed keeper's record ends that group and removes that folder.
    virtual pid_t ProcessGroup() const = 0;
    virtual std::string Folder() const = 0;
};

using TSharedServerStart = std::function<std::unique_ptr<TSharedServer>()>;

// Registers the roles "<Name>.start", "<Name>.keep" and "<Name>.stop" of this binary.
bool RegisterSharedServer(const std::string& Name, TSharedServerStart Start);

// The environment variable that names the folder of the shared server Name.
inline std::string SharedServerVariable(const std::string& Name)
{
    std::string Variable = "TARNWICK_TEST_";
    for (char C : Name)
        Variable += static_cast<char>(C >= 'a' && C <= 'z' ? C - 'a' + 'A' : C);
    return Variable;
}

// The description of the shared server Name when a CTest fixture runs one for this test, ""
// when none does. Raises std::runtime_error when the fixture's server is not running.
inline std::string SharedServerDescription(const std::string& Name)
{
    const char* Folder = std::getenv(SharedServerVariable(Name).c_str());
    if (Folder == nullptr || *Folder == '\0')
        return "";
    std::ifstream In(std::string(Folder) + "/server", std::ios::binary);
    std::string Text{std::istreambuf_iterator<char>(In), {}};
    if (Text.empty())
        throw std::runtime_error("the CTest fixture's " + Name + " is not running (" + Folder +
                                 " holds no server); its setup test starts it");
    return Text;
}

} // namespace TestSupport

#define TARNWICK_SHARED_SERVER(Name, Start)                                                        \
    inline const bool SharedServerRegistered_##Name =                                              \
        ::TestSupport::RegisterSharedServer(#Name, Start)
