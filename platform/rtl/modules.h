// platform/rtl/modules.h: libraries loaded by name. A library is a name the layer that provides it
// has published, with what it sets up on its first load; loads are counted per name, and the
// handle stays the same while the count is above 0.
#pragma once

#include "platform/rtl/systypes.h"

#include <functional>
#include <string>

using HMODULE = HANDLE;

// Handles of loaded libraries are 32 and up; below 32 a load failed (0 here).
constexpr HMODULE HINSTANCE_ERROR = 32;

// Error modes: which of the system's error boxes stay hidden.
enum : UINT {
    SEM_FAILCRITICALERRORS = 0x0001,
    SEM_NOGPFAULTERRORBOX = 0x0002,
    SEM_NOALIGNMENTFAULTEXCEPT = 0x0004,
    SEM_NOOPENFILEERRORBOX = 0x8000,
};

// Publishes a library under Name (names compare without regard to case); OnLoad runs on each
// first load, that is when the count goes from 0 to 1. Publishing a name again replaces what it
// sets up; a withdrawn name is published again.
void PublishModule(const std::string& Name, std::function<void()> OnLoad = {});
// Takes the name back: later loads fail. Handles already given stay valid until freed.
void WithdrawModule(const std::string& Name);
bool IsModulePublished(const std::string& Name);

// The library's handle with its count raised, or 0 when no such library is published.
HMODULE LoadLibrary(const std::string& Name);
// Lowers the count; at 0 the handle is no longer valid. False for a handle not loaded.
bool FreeLibrary(HMODULE Module);
// The handle of a loaded library without raising its count; 0 when it is not loaded.
HMODULE GetModuleHandle(const std::string& Name);
// The loads not yet freed (0 for a handle not loaded).
int ModuleLoadCount(HMODULE Module);

// Sets the error mode of the process and returns the previous one.
UINT SetErrorMode(UINT Mode);
