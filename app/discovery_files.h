// app/discovery_files.h: where the account and mail-program searches look: the user's folders as
// HOME and the XDG variables give them, whole-file reads that never block or fail loudly, and
// programs on PATH.
#pragma once

#include <string>
#include <vector>

namespace Discovery {

// $HOME without a trailing '/'; "" when unset or not absolute.
std::string HomeFolder();
// $XDG_CONFIG_HOME, else $HOME/.config; "" without a home.
std::string ConfigHome();
// $XDG_DATA_HOME, else $HOME/.local/share; "" without a home.
std::string DataHome();
// The absolute entries of $XDG_DATA_DIRS, else /usr/local/share and /usr/share.
std::vector<std::string> DataDirs();

bool IsRegularFile(const std::string& FileName);
// The whole of a regular file; "" when it is missing, unreadable, not a plain file or too large
// to be a settings file.
std::string ReadSettingsFile(const std::string& FileName);

// The full path of Program: as it stands when it holds a '/' (absolute only), else the first
// executable plain file of that name in an absolute folder of $PATH; "" when there is none.
std::string FindOnPath(const std::string& Program);

} // namespace Discovery
