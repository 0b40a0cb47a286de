#include "platform/ui/helpservice.h"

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

bool TNoHelp::ShowContext(const std::string&, int)
{
    return false;
}

bool TNoHelp::ShowTopic(const std::string&, const std::string&)
{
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
