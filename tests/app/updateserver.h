// tests/app/updateserver.h: the maker's web server of the version check tests: Python's HTTP
// server on a free loopback port serving a folder, with release notes that abiword and pandoc
// wrote and abiword's own reading of its note beside them. Made once per CTest run of a test
// binary as the shared server "updateserver"; a run by hand makes a private one.
#pragma once

#include "tests/support/sharedserver.h"

#include <memory>
#include <string>

namespace TestSupport {

class TUpdateServer {
public:
    TUpdateServer();
    ~TUpdateServer();
    TUpdateServer(const TUpdateServer&) = delete;
    TUpdateServer& operator=(const TUpdateServer&) = delete;

    // "127.0.0.1:<port>", as TARNWICK_UPDATE_SERVER takes it.
    std::string Address() const;
    // Writes a file under the served folder (Path like "version/spam/ver.txt").
    void WriteFile(const std::string& Path, const std::string& Contents) const;
    // Takes a served file away: it answers 404.
    void RemoveFile(const std::string& Path) const;
    // The notes: "abiword.rtf", "pandoc.rtf", and abiword's readings of its own note,
    // "abiword.txt" and "abiword.abw".
    std::string Note(const std::string& Name) const;

    static std::unique_ptr<TSharedServer> StartShared();

private:
    class TServer;
    std::unique_ptr<TSharedServer> FPrivate;
    std::string FFolder;
    int FPort = 0;
};

// A web server that answers the version check badly (tests/app/badupdateserver.py in one of its
// modes: "dead", "drip", "garbage", "html", "nonote") on a free loopback port, until it goes.
class TBadUpdateServer {
public:
    explicit TBadUpdateServer(const std::string& Mode);
    ~TBadUpdateServer();
    TBadUpdateServer(const TBadUpdateServer&) = delete;
    TBadUpdateServer& operator=(const TBadUpdateServer&) = delete;

    // "127.0.0.1:<port>", as TARNWICK_UPDATE_SERVER takes it.
    std::string Address() const;

private:
    std::string FFolder;
    int FPort = 0;
    int FPid = 0;
};

// The URL the notes hold.
inline constexpr const char* NoteLink = "http://www.ombrel.example/news.htm";

} // namespace TestSupport
