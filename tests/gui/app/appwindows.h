// Helpers of the program's end-to-end tests: its windows as the X server shows them, and its
// controls as they paint themselves in the test's own process.
#pragma once

#include "tests/gui/xserver.h"
#include "tests/support/picturecompare.h"
#include "tests/support/tempfolder.h"

#include "platform/forms/form.h"
#include "platform/gfx/bitmap.h"
#include "platform/stdctrls/pagecontrol.h"

#include <sys/types.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace guiapp {

// The centre of tab Index of a page control of that size with these pages, in its client area:
// the program's windows lay their tabs out the same way on the same display.
inline TPoint TabCentre(int Width, int Height, const std::vector<std::string>& Captions, int Index)
{
    auto Form = std::make_unique<TForm>(nullptr);
    auto* Pages = new TPageControl(Form.get());
    Pages->SetParent(Form.get());
    Pages->SetBounds(0, 0, Width, Height);
    for (const std::string& Caption : Captions) {
        auto* Page = new TTabSheet(Form.get());
        Page->SetPageControl(Pages);
        Page->SetCaption(Caption);
    }
    Form->HandleNeeded();
    const TRect Tab = Pages->TabRect(Index);
    return TPoint{(Tab.Left + Tab.Right) / 2, (Tab.Top + Tab.Bottom) / 2};
}

// Whether the program started as Running has ended; once it has, it must have ended normally,
// and Running is cleared so that the fixture's tear-down leaves it alone.
inline bool EndedNormally(pid_t& Running)
{
    int Raw = 0;
    if (waitpid(Running, &Raw, WNOHANG) != Running)
        return false;
    EXPECT_TRUE(WIFEXITED(Raw) && WEXITSTATUS(Raw) == 0) << Raw;
    Running = 0;
    return true;
}

// The program started from this process keeps its files, settings, runtime files and the user's
// home in the given folders, and no desktop configuration of the machine.
inline void UseProgramFolders(const TestSupport::TTempFolder& Home,
                              const TestSupport::TTempFolder& Registry,
                              const TestSupport::TTempFolder& Runtime,
                              const TestSupport::TTempFolder& User)
{
    for (const auto& [Name, Folder] :
         {std::pair{"TARNWICK_HOME", &Home}, std::pair{"TARNWICK_REGISTRY", &Registry},
          std::pair{"TARNWICK_RUNTIME_DIR", &Runtime}, std::pair{"HOME", &User}})
        setenv(Name, Folder->Path().c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
}

// The first shown window of Class on Display, once there is one; "" when none came.
inline std::string FirstShownWindow(const std::string& Display, const std::string& Class)
{
    std::vector<std::string> Found;
    guitest::PumpUntil([&] {
        Found = guitest::ShownWindows(Display, {"--class", Class});
        return !Found.empty();
    });
    return Found.empty() ? std::string() : Found[0];
}

// Where a window lies on the screen, as the X server has it.
struct TGeometry {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

// Window's place on Display through xwininfo (also under a window manager, which puts the window
// into a frame of its own); all 0 for a window gone meanwhile.
inline TGeometry Geometry(const std::string& Display, const std::string& Window)
{
    std::istringstream Lines(
        guitest::RunTool(Display,
                         {"sh", "-c", "exec xwininfo -id \"$1\" 2>/dev/null", "xwininfo", Window})
            .Output);
    TGeometry G;
    for (std::string Line; std::getline(Lines, Line);) {
        const auto Value = [&](const std::string& Name, int& Into) {
            if (const auto At = Line.find(Name); At != std::string::npos)
                Into = std::atoi(Line.c_str() + At + Name.size());
        };
        Value("Absolute upper-left X:", G.X);
        Value("Absolute upper-left Y:", G.Y);
        Value("Width:", G.Width);
        Value("Height:", G.Height);
    }
    return G;
}

// Whether a window of Class is shown on Display now.
inline bool ClassShown(const std::string& Display, const std::string& Class)
{
    return !guitest::ShownWindows(Display, {"--class", Class}).empty();
}

// Where Control lies in the client area of its form.
inline TRect InForm(TWinControl* Control, TForm* Form)
{
    TRect R;
    GetWindowRect(Control->Handle(), R);
    TPoint Origin{0, 0};
    ClientToScreen(Form->Handle(), Origin);
    OffsetRect(R, -Origin.X, -Origin.Y);
    return R;
}

// Control as it paints itself in this process.
inline TestSupport::TPicture24 Painted(TWinControl* Control)
{
    TBitmap Picture;
    Picture.SetSize(Control->Width(), Control->Height());
    Control->PaintTo(Picture.Canvas()->Handle(), 0, 0);
    TestSupport::TPicture24 Result;
    Result.Width = Control->Width();
    Result.Height = Control->Height();
    for (int Y = 0; Y < Result.Height; ++Y)
        for (int X = 0; X < Result.Width; ++X) {
            const TColor C = Picture.Canvas()->Pixels(X, Y);
            Result.Pixels.push_back(static_cast<std::uint32_t>(GetRValue(C)) << 16 |
                                    static_cast<std::uint32_t>(GetGValue(C)) << 8 | GetBValue(C));
        }
    return Result;
}

} // namespace guiapp
