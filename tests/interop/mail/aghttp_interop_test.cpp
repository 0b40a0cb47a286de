// tests/interop/mail/aghttp_interop_test.cpp: the HTTP client against Python's HTTP server,
// directly and through tinyproxy with Basic credentials.
#include "mail/aghttp.h"

#include "tests/interop/mail/httpserver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using TestSupport::THttpFileServer;
using TestSupport::TTinyProxy;

namespace {

// Builds the string from the stream's Memory() pointer and Size() byte count, so bodies holding
// any bytes, CR and LF included, compare exactly as strings.
std::string Text(TMemoryStream* Stream)
{
    return std::string(static_cast<const char*>(Stream->Memory()),
                       static_cast<std::size_t>(Stream->Size()));
}

// The body served as ver.txt, with CRLF line ends; it is compared byte for byte, so any change the
// client made to the line ends would fail the test.
const std::string VersionText = "10.2.1\r\nA newer version is ready.\r\n";
const std::string Note = "{\\rtf1\\ansi Release notes\\par}";

} // namespace

TEST(TagHTTPInterop, FilesMissingFilesAndEmptyFilesComeBackWithTheirStatus)
{
    THttpFileServer Server;
    Server.WriteFile("version/spam/ver.txt", VersionText);
    Server.WriteFile("version/spam/note.rtf", Note);
    Server.WriteFile("empty.txt", "");
    struct TCase {
        std::string Path;
        int Status;
        std::string Body; // "*" for any non-empty body
    };
    // Each case gives a path under the server's root, the expected status and the expected body;
    // the empty file checks that a zero-length body comes back as zero bytes.
    const std::vector<TCase> Cases = {
        {"/version/spam/ver.txt", 200, VersionText},
        {"/version/spam/note.rtf", 200, Note},
        {"/version/spam/missing.txt", 404, "*"},
        {"/empty.txt", 200, ""},
    };
    // One client serves every case in turn, so each request must leave it disconnected and ready
    // for the next URL, which the connection check at the end of the loop verifies.
    TagHTTP Http(nullptr);
    Http.SetTimeOut(60);
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Path);
        Http.SetURL("http://" + Server.Address() + Case.Path);
        const auto Start = std::chrono::steady_clock::now();
        // The server's log is streamed into the failure message only, so a failed case shows what
        // the server saw.
        EXPECT_EQ(Http.Get(), Case.Status) << Server.Log();
        // The response's end, not the time-out, ends the request: half of it tells them apart
        // on any machine.
        EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(30));
        if (Case.Body == "*") {
            EXPECT_GT(Http.Body()->Size(), 0);
        } else {
            EXPECT_EQ(Text(Http.Body()), Case.Body);
        }
        EXPECT_FALSE(Http.GetConnected());
        // The header list is expected to end with an empty entry after every response, the missing
        // file's included.
        EXPECT_EQ(Http.ResponseHeaders()->Get(Http.ResponseHeaders()->Count() - 1), "");
    }
}

TEST(TagHTTPInterop, TheProxyAsksForCredentialsAndPassesTheRightOnes)
{
    THttpFileServer Server;
    Server.WriteFile("version/spam/ver.txt", VersionText);
    TTinyProxy Proxy;
    struct TCase {
        std::string Name;
        std::string UserName;
        std::string Password;
        std::string Path;
        int Status;
    };
    // With no credentials the proxy is expected to answer 407; a wrong password is expected to
    // give 401, and only the right pair reaches the server and gets 200.
    const std::vector<TCase> Cases = {
        {"no credentials", "", "", "/version/spam/ver.txt", 407},
        {"wrong password", TTinyProxy::UserName, "wrong", "/version/spam/ver.txt", 401},
        {"right credentials", TTinyProxy::UserName, TTinyProxy::Password, "/version/spam/ver.txt",
         200},
        // No path: the proxy is asked for "/", the folder listing.
        {"host only", TTinyProxy::UserName, TTinyProxy::Password, "", 200},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // A fresh client for each case, so credentials or connection state set for one case cannot
        // carry over into the next.
        TagHTTP Http(nullptr);
        Http.SetTimeOut(10);
        Http.SetProxy(Proxy.Address());
        Http.SetURL("http://" + Server.Address() + Case.Path);
        Http.ProxyUserName = Case.UserName;
        Http.ProxyPassword = Case.Password;
        EXPECT_EQ(Http.Get(), Case.Status) << Proxy.Log() << Server.Log();
        // Only the successful file fetch has a body known in advance; the bodies of the refusals
        // are whatever the proxy sends.
        if (Case.Path == "/version/spam/ver.txt" && Case.Status == 200) {
            EXPECT_EQ(Text(Http.Body()), VersionText);
        }
        if (Case.Path.empty()) {
            // The listing of the server's root is expected to name the version/ folder written at
            // the start of the test.
            EXPECT_NE(Text(Http.Body()).find("version/"), std::string::npos);
        }
    }
}
