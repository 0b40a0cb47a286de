/*
 * Keeps a process-wide table of published library names behind one mutex, which every function
 * holds for its whole lookup. Publishing gives a name a handle once; loads and frees move its
 * count, and a handle is found by name or by handle only while that count is above 0. LoadLibrary
 * runs a name's OnLoad only when its count goes from 0 to 1, and it does so after releasing the
 * lock.
 */
#include "platform/rtl/modules.h"

#include "platform/rtl/strings.h"

#include <map>
#include <mutex>

namespace {

// There is one entry per upper-cased name. It stays in the table after being withdrawn or freed,
// so republishing reuses its handle.
struct TModule {
    std::string Name;
    std::function<void()> OnLoad;
    bool Published = false;
    HMODULE Handle = 0; // given at publication, kept for the name
    int Count = 0;
};

struct TModules {
    std::mutex Lock;
    std::map<std::string, TModule> ByName; // upper-case name
    // Handles step by 0x10000 from here, so the first published name gets 0x10000 and the second
    // 0x20000, all above HINSTANCE_ERROR.
    HMODULE NextHandle = 0x10000;
    UINT ErrorMode = 0;

    // A linear scan. Entries with Count 0 are skipped, so a handle freed down to 0 is no longer
    // found by FreeLibrary or ModuleLoadCount.
    TModule* OfHandle(HMODULE Handle)
    {
        for (auto& [Key, Module] : ByName)
            if (Module.Handle == Handle && Module.Count > 0)
                return &Module;
        return nullptr;
    }
};

TModules& Modules()
{
    static TModules Instance;
    return Instance;
}

} // namespace

void PublishModule(const std::string& Name, std::function<void()> OnLoad)
{
    TModules& M = Modules();
    std::lock_guard Guard(M.Lock);
    TModule& Module = M.ByName[UpperCase(Name)];
    // Only a new entry gets a handle; republishing keeps the one it had.
    if (Module.Handle == 0) {
        Module.Handle = M.NextHandle;
        M.NextHandle += 0x10000;
    }
    Module.Name = Name;
    Module.OnLoad = std::move(OnLoad);
    Module.Published = true;
}

void WithdrawModule(const std::string& Name)
{
    TModules& M = Modules();
    std::lock_guard Guard(M.Lock);
    auto Found = M.ByName.find(UpperCase(Name));
    if (Found != M.ByName.end())
        Found->second.Published = false;
}

bool IsModulePublished(const std::string& Name)
{
    TModules& M = Modules();
    std::lock_guard Guard(M.Lock);
    auto Found = M.ByName.find(UpperCase(Name));
    return Found != M.ByName.end() && Found->second.Published;
}

HMODULE LoadLibrary(const std::string& Name)
{
    TModules& M = Modules();
    std::function<void()> OnLoad;
    HMODULE Handle = 0;
    {
        std::lock_guard Guard(M.Lock);
        auto Found = M.ByName.find(UpperCase(Name));
        if (Found == M.ByName.end() || !Found->second.Published)
            return 0;
        TModule& Module = Found->second;
        // Post-increment: OnLoad is copied only when the count was 0 before this load.
        if (Module.Count++ == 0)
            OnLoad = Module.OnLoad;
        Handle = Module.Handle;
    }
    // Outside the lock: what a library sets up may load others.
    if (OnLoad)
        OnLoad();
    return Handle;
}

bool FreeLibrary(HMODULE Module)
{
    TModules& M = Modules();
    std::lock_guard Guard(M.Lock);
    TModule* Loaded = M.OfHandle(Module);
    if (Loaded == nullptr)
        return false;
    --Loaded->Count;
    return true;
}

HMODULE GetModuleHandle(const std::string& Name)
{
    TModules& M = Modules();
    std::lock_guard Guard(M.Lock);
    auto Found = M.ByName.find(UpperCase(Name));
    // Checks the count but not Published, so a withdrawn library that is still loaded keeps
    // returning its handle.
    return Found != M.ByName.end() && Found->second.Count > 0 ? Found->second.Handle : 0;
}

int ModuleLoadCount(HMODULE Module)
{
    TModules& M = Modules();
    std::lock_guard Guard(M.Lock);
    const TModule* Loaded = M.OfHandle(Module);
    return Loaded != nullptr ? Loaded->Count : 0;
}

UINT SetErrorMode(UINT Mode)
{
    TModules& M = Modules();
    std::lock_guard Guard(M.Lock);
    const UINT Old = M.ErrorMode;
    // The mode is only recorded and returned by the next call.
    M.ErrorMode = Mode;
    return Old;
}
