// platform/rtl/criticalsection.h: the lock objects (TSynchroObject, TCriticalSection), apart from
// the threads and events of platform/rtl/thread.h so that a class holding a lock does not bring
// the thread headers to every unit that uses it.
#pragma once

#include "platform/rtl/object.h"

#include <mutex>

// Base of the objects threads wait on or lock.
class TSynchroObject : public TObject {
public:
    virtual void Acquire() {}
    virtual void Release() {}
};

// A lock the owning thread may take again (every Enter needs its Leave).
class TCriticalSection : public TSynchroObject {
public:
    void Acquire() override { FMutex.lock(); }
    void Release() override { FMutex.unlock(); }
    void Enter() { Acquire(); }
    void Leave() { Release(); }
    // Takes the lock when it is free; false otherwise.
    bool TryEnter() { return FMutex.try_lock(); }

private:
    std::recursive_mutex FMutex;
};
