// platform/ui/helpservice.h: what F1 asks for. A control answers WM_HELP with a help context,
// and the help service shows the topic; replaceable, so tests record instead of showing.
#pragma once

#include "platform/rtl/geometry.h"
#include "platform/ui/wintypes.h"

#include <string>
#include <vector>

// The commands of TApplication::HelpCommand.
constexpr int HELP_CONTEXT = 1;
constexpr int HELP_QUIT = 2;
constexpr int HELP_CONTENTS = 3;
constexpr int HELP_CONTEXTPOPUP = 8;
constexpr int HELP_FINDER = 11;

constexpr int HELPINFO_WINDOW = 1;
constexpr int HELPINFO_MENUITEM = 2;

// WM_HELP's LParam points at one.
struct THelpInfo {
    UINT cbSize = sizeof(THelpInfo);
    int iContextType = HELPINFO_WINDOW;
    int iCtrlId = 0;
    HWND hItemHandle = 0;
    int dwContextId = 0; // the help context asked for; 0 = none
    TPoint MousePos;
};

class IHelpService {
public:
    virtual ~IHelpService() = default;
    // Shows topic Context of HelpFile ("" = the program's own help); false when there is none.
    virtual bool ShowContext(const std::string& HelpFile, int Context) = 0;
    // Shows the topic named Topic (a jump name such as "General_Settings") of HelpFile.
    virtual bool ShowTopic(const std::string& HelpFile, const std::string& Topic) = 0;
};

// The service in use, never null.
IHelpService& HelpService();
// Installs Service (not owned; null restores the built-in one); returns the one it replaces.
IHelpService* SetHelpService(IHelpService* Service);

// The built-in service: the program ships no help files, so nothing is shown. The first call
// says so in a box; the later ones are silent, so that F1 pressed again does not nag.
class TNoHelp : public IHelpService {
public:
    bool ShowContext(const std::string& HelpFile, int Context) override;
    bool ShowTopic(const std::string& HelpFile, const std::string& Topic) override;

    // The box's text.
    static const char* const Unavailable;

private:
    void TellOnce();
    bool FTold = false;
};

// For tests: installed while it lives; records each context asked for and answers Result.
class THelpRecorder : public IHelpService {
public:
    THelpRecorder();
    ~THelpRecorder() override;
    THelpRecorder(const THelpRecorder&) = delete;
    THelpRecorder& operator=(const THelpRecorder&) = delete;

    bool ShowContext(const std::string& HelpFile, int Context) override;
    bool ShowTopic(const std::string& HelpFile, const std::string& Topic) override;

    bool Result = true;
    const std::vector<int>& Contexts() const { return FContexts; }
    const std::vector<std::string>& Topics() const { return FTopics; }
    const std::vector<std::string>& HelpFiles() const { return FHelpFiles; }

private:
    IHelpService* FPrevious = nullptr;
    std::vector<int> FContexts;
    std::vector<std::string> FHelpFiles;
    std::vector<std::string> FTopics;
};
