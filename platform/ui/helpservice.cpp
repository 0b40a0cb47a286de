/*
 * Keeps the help service in use behind an atomic pointer and falls back to a function-local
 * TNoHelp when none is installed, so HelpService never yields null. TNoHelp tells the user once in
 * a box that help is unavailable and then stays silent. THelpRecorder installs itself when made
 * and puts back the service it replaced when destroyed, so nested recorders must end in the
 * reverse order of their making.
 */
#include "platform/ui/helpservice.h"

#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"

#include <atomic>

namespace {

std::atomic<IHelpService*> InstalledHelp{nullptr};

TNoHelp& NoHelpService()
{
    static TNoHelp Service;
    return Service;
}

} // namespace

IHelpService& HelpService()
{
    IHelpService* Service = InstalledHelp.load();
    return Service ? *Service : NoHelpService();
}

IHelpService* SetHelpService(IHelpService* Service)
{
    return InstalledHelp.exchange(Service);
}

const char* const TNoHelp::Unavailable = "Help is not available in this version.";

void TNoHelp::TellOnce()
{
    if (FTold)
        return;
    FTold = true;
    // Without an application the box gets an empty caption.
    const std::string Caption = Application != nullptr ? Application->Title() : std::string();
    MessageBox(Unavailable, Caption, MB_OK | MB_ICONINFORMATION);
}

bool TNoHelp::ShowContext(const std::string&, int)
{
    TellOnce();
    return false;
}

bool TNoHelp::ShowTopic(const std::string&, const std::string&)
{
    TellOnce();
    return false;
}

THelpRecorder::THelpRecorder() : FPrevious(SetHelpService(this)) {}

THelpRecorder::~THelpRecorder()
{
    SetHelpService(FPrevious);
}

bool THelpRecorder::ShowContext(const std::string& HelpFile, int Context)
{
    FContexts.push_back(Context);
    FHelpFiles.push_back(HelpFile);
    return Result;
}

bool THelpRecorder::ShowTopic(const std::string& HelpFile, const std::string& Topic)
{
    FTopics.push_back(Topic);
    FHelpFiles.push_back(HelpFile);
    return Result;
}
