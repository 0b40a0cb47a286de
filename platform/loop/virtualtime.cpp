/*
 * TVirtualTime replaces the tick source and the poll function for its lifetime. A poll with a time
 * limit that finds nothing ready returns at once and moves the clock forward by that limit, adding
 * it to the skipped total.
 */
#include "platform/loop/virtualtime.h"

#include "platform/loop/wait.h"
#include "platform/rtl/clock.h"

TVirtualTime::TVirtualTime(std::uint32_t Start) : FNow(Start)
{
    SetTickSource([this] { return FNow.load(); });
    SetPollFunction([this](pollfd* Fds, nfds_t Count, int TimeoutMs) {
        // A zero-timeout look first, so descriptors that are already ready are reported without
        // advancing the clock.
        const int Ready = ::poll(Fds, Count, 0);
        if (Ready != 0 || TimeoutMs == 0)
            return Ready;
        if (TimeoutMs < 0)
            return ::poll(Fds, Count, -1);
        FNow += static_cast<std::uint32_t>(TimeoutMs);
        FSkipped += static_cast<std::uint64_t>(TimeoutMs);
        return 0;
    });
}

TVirtualTime::~TVirtualTime()
{
    SetPollFunction(nullptr);
    SetTickSource(nullptr);
}
