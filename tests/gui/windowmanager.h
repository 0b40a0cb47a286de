// tests/gui/windowmanager.h: openbox on a test's X server, for what a window manager decides
// (stacking, transient windows, focus on a click).
#pragma once

#include "tests/gui/xserver.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace guitest {

// Starts openbox on Display and waits until it manages windows: it runs its start-up command
// then (a window mapped before may be left unmanaged). Stops it at the end.
class TWindowManager {
public:
    // False when openbox is not installed; a failure is added when it did not come up.
    // Without Animated, windows are minimised and restored at once: while openbox draws a
    // window growing back from its icon, a click on it is lost.
    bool Start(const std::string& Display, bool Animated = true)
    {
        if (access("/usr/bin/openbox", X_OK) != 0)
            return false;
        char Ready[] = "/tmp/tarnwick-openbox-XXXXXX";
        const int Fd = mkstemp(Ready);
        if (Fd < 0)
            return false;
        close(Fd);
        unlink(Ready);
        std::string Config;
        if (!Animated) {
            FConfig = std::string(Ready) + ".xml";
            Config = "sed 's|<animateIconify>yes<|<animateIconify>no<|' /etc/xdg/openbox/rc.xml >" +
                     FConfig + " && ";
        }
        // Its complaints about a missing menu file are of no interest.
        FPid = StartTool(Display,
                         {"sh", "-c",
                          Config + "exec openbox --sm-disable" +
                              (FConfig.empty() ? "" : " --config-file " + FConfig) +
                              " --startup 'touch " + Ready + "' 2>/dev/null"},
                         "");
        const bool Started = FPid != 0 && PumpUntil([&] { return access(Ready, F_OK) == 0; });
        unlink(Ready);
        if (!Started)
            ADD_FAILURE() << "openbox did not come up";
        return Started;
    }

    void Stop()
    {
        if (FPid == 0)
            return;
        kill(FPid, SIGTERM);
        EndTool(FPid);
        FPid = 0;
        if (!FConfig.empty())
            unlink(FConfig.c_str());
        FConfig.clear();
    }

    ~TWindowManager() { Stop(); }

private:
    pid_t FPid = 0;
    std::string FConfig; // the settings of a still desktop
};

} // namespace guitest
