// tests/support/sharedxvfb.h: an X server (Xvfb) that the gui tests of one binary share as a
// CTest fixture. A binary registers it once:
//     TARNWICK_SHARED_SERVER(xvfb, TestSupport::StartSharedXvfb);
// and its tests find the display in SharedServerDescription("xvfb").
#pragma once

#include "tests/support/sharedserver.h"
#include "tests/support/xvfb.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace TestSupport {

class TSharedXvfb : public TSharedServer {
public:
    explicit TSharedXvfb(const std::string& ScreenSize)
    {
        std::string Pattern =
            (std::filesystem::temp_directory_path() / "tarnwick-xvfb-XXXXXX").string();
        if (::mkdtemp(Pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a folder for Xvfb");
        FFolder = Pattern;
        // A group of its own, whose leader names the folder: a start after a killed keeper
        // finds and ends it.
        FServer = StartXvfb(ScreenSize, 0, FFolder, sgNewProcessGroup);
        if (FServer.Display.empty()) {
            StopXvfb(FServer);
            std::error_code Error;
            std::filesystem::remove_all(FFolder, Error);
            throw std::runtime_error(FServer.Missing ? "Xvfb is not installed"
                                                     : "Xvfb did not start");
        }
    }
    ~TSharedXvfb() override
    {
        StopXvfb(FServer);
        std::error_code Error;
        std::filesystem::remove_all(FFolder, Error);
    }
    TSharedXvfb(const TSharedXvfb&) = delete;
    TSharedXvfb& operator=(const TSharedXvfb&) = delete;

    // The display, ":N".
    std::string Description() const override { return FServer.Display; }
    pid_t ProcessGroup() const override { return FServer.Pid; }
    std::string Folder() const override { return FFolder; }

private:
    TXvfb FServer;
    std::string FFolder;
};

inline std::unique_ptr<TSharedServer> StartSharedXvfb()
{
    return std::make_unique<TSharedXvfb>("1280x1024");
}

} // namespace TestSupport
