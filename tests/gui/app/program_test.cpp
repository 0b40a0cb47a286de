// The program as a user starts it, with program, registry, runtime and home folders of its own:
// the splash, then the main window, and the end of the run when that window is closed.
#include "tests/gui/xserver.h"
#include "tests/support/tempfolder.h"

#include <cstdlib>
#include <string>

using guitest::RunTool;

namespace {

class Program : public guitest::XServerTest {
protected:
    void SetUp() override
    {
        guitest::XServerTest::SetUp();
        for (const auto& [Name, Folder] :
             {std::pair{"TARNWICK_HOME", &Home}, std::pair{"TARNWICK_REGISTRY", &Registry},
              std::pair{"TARNWICK_RUNTIME_DIR", &Runtime}, std::pair{"HOME", &User}})
            setenv(Name, Folder->Path().c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }

    // The first visible window of a class, "" when none shows within xdotool's wait.
    std::string VisibleWindow(const std::string& Class)
    {
        const auto Found =
            RunTool(Display, {"xdotool", "search", "--sync", "--onlyvisible", "--class", Class});
        return Found.Output.substr(0, Found.Output.find('\n'));
    }

    TestSupport::TTempFolder Home, Registry, Runtime, User;
};

TEST_F(Program, ShowsTheMainWindowAfterItsSplashAndEndsWhenItIsClosed)
{
    const pid_t Tarnwick = guitest::StartTool(Display, {TARNWICK_EXECUTABLE}, "");
    ASSERT_NE(Tarnwick, 0);
    const std::string Window = VisibleWindow("TfrmMain");
    ASSERT_FALSE(Window.empty());
    const auto Name = RunTool(Display, {"xprop", "-id", Window, "_NET_WM_NAME"});
    EXPECT_NE(Name.Output.find("\"Tarnwick\""), std::string::npos) << Name.Output;
    // The splash goes 1.5 s after the main window's creation.
    EXPECT_TRUE(guitest::PumpUntil([&] {
        return RunTool(Display, {"xdotool", "search", "--onlyvisible", "--class", "TfrmSplash"})
            .Output.empty();
    }));

    ASSERT_EQ(RunTool(Display, {"python3", TARNWICK_GUI_TESTS "/wmclose.py", Window}).Status, 0);
    EXPECT_EQ(guitest::EndTool(Tarnwick), 0);
    // Closing kept the list's column widths and the window's place.
    const std::string Stored = TestSupport::ReadAll(Registry.Path() + "HKEY_CURRENT_USER.registry");
    EXPECT_NE(Stored.find("col1"), std::string::npos) << Stored;
    EXPECT_NE(Stored.find("FormWidth"), std::string::npos) << Stored;
}

} // namespace
