// tests/support/growth.h: how the time or the memory of some work grows with the size of its
// input, so that a test can tell linear from quadratic work without a wall-clock limit, which a
// loaded machine would break.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <ctime>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <malloc.h>
#include <string>

// The sanitizers' allocators answer this; glibc's answers mallinfo2 instead.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));
// The sanitizers' allocators call these hooks on every allocation and release.
extern "C" int
__sanitizer_install_malloc_and_free_hooks(void (*Malloc)(const volatile void*, std::size_t),
                                          void (*Free)(const volatile void*)) __attribute__((weak));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void*) __attribute__((weak));

namespace TestSupport {

// Whether the sanitizers instrument this build: they weigh memory accesses far above arithmetic,
// so a comparison of two kinds of work's costs (rather than of one work's growth) means nothing
// there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool SanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool SanitizedBuild = true;
#else
inline constexpr bool SanitizedBuild = false;
#endif
#else
inline constexpr bool SanitizedBuild = false;
#endif

// The calling thread's CPU seconds: what a piece of work costs without the time slices a busy
// machine gives to others, which the wall clock counts.
inline double ThreadCpuSeconds()
{
    timespec Clock{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Clock);
    return static_cast<double>(Clock.tv_sec) + static_cast<double>(Clock.tv_nsec) * 1e-9;
}

// The least CPU time of Small and of Large over Rounds interleaved runs (both run on the
// calling thread), and the ratio of the two:
// near the sizes' ratio for linear work, near its square for quadratic work. The least time is
// the run the rest of the machine disturbed least. Memory freed between runs stays with the
// process, so that no run pays the system for pages handed back by the one before: on a
// virtual machine that costs more than the work measured.
inline double GrowthRatio(const std::function<void()>& Small, const std::function<void()>& Large,
                          int Rounds = 5)
{
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    const auto Time = [](const std::function<void()>& Work) {
        const double Began = ThreadCpuSeconds();
        Work();
        return ThreadCpuSeconds() - Began;
    };
    // Untimed: the first runs grow the heap and warm the caches.
    Small();
    Large();
    double LeastSmall = std::numeric_limits<double>::max();
    double LeastLarge = std::numeric_limits<double>::max();
    for (int Round = 0; Round < Rounds; ++Round) {
        LeastSmall = std::min(LeastSmall, Time(Small));
        LeastLarge = std::min(LeastLarge, Time(Large));
    }
    return LeastLarge / std::max(LeastSmall, 1e-9);
}

// Whether Large costs less than Limit times Small, by GrowthRatio. Other work on the machine
// (caches and memory bandwidth shared with it) can inflate a ratio, seldom by as much twice in
// a row, so a ratio at or over Limit is measured afresh, Tries times in all, before it counts:
// work that truly grows faster than Limit allows stays over it every time.
inline ::testing::AssertionResult GrowsLessThan(double Limit, const std::function<void()>& Small,
                                                const std::function<void()>& Large, int Rounds = 3,
                                                int Tries = 3)
{
    std::string Seen;
    for (int Try = 0; Try < Tries; ++Try) {
        const double Ratio = GrowthRatio(Small, Large, Rounds);
        if (Ratio < Limit)
            return ::testing::AssertionSuccess() << "grew " << Ratio << " times";
        Seen += (Seen.empty() ? "" : ", ") + std::to_string(Ratio);
    }
    return ::testing::AssertionFailure() << "grew " << Seen << " times, the limit " << Limit;
}

// Whether Small to Large grows no more than Slack times as much as the same sizes of a reference
// work do (a reference that grows less than Floor times counts as Floor), by GrowthRatio,
// measured afresh Tries times as GrowsLessThan does. For work whose linear cost outgrows its
// input on this machine (its memory outgrowing the caches) as the reference's does, where the
// reference is the same work known to be linear (2-D drawing for 3-D, freeing in the owner's
// order for another order).
inline ::testing::AssertionResult GrowsAsReference(const std::function<void()>& Small,
                                                   const std::function<void()>& Large,
                                                   const std::function<void()>& ReferenceSmall,
                                                   const std::function<void()>& ReferenceLarge,
                                                   double Slack = 1.3, double Floor = 4.0,
                                                   int Rounds = 3, int Tries = 3)
{
    std::string Seen;
    for (int Try = 0; Try < Tries; ++Try) {
        const double Ratio = GrowthRatio(Small, Large, Rounds);
        const double Reference = GrowthRatio(ReferenceSmall, ReferenceLarge, Rounds);
        if (Ratio < Slack * std::max(Reference, Floor))
            return ::testing::AssertionSuccess()
                   << "grew " << Ratio << " times, the reference " << Reference;
        Seen += (Seen.empty() ? "" : ", ") + std::to_string(Ratio) + " against " +
                std::to_string(Reference);
    }
    return ::testing::AssertionFailure() << "grew " << Seen << " times";
}

// The heap's live bytes and their peak, counted through the sanitizers' allocation hooks.
struct THeapPeak {
    static inline std::atomic<long long> Live{0};
    static inline std::atomic<long long> Peak{0};
    static void OnMalloc(const volatile void*, std::size_t Size)
    {
        const long long Now = Live += static_cast<long long>(Size);
        long long Seen = Peak.load(std::memory_order_relaxed);
        while (Now > Seen && !Peak.compare_exchange_weak(Seen, Now, std::memory_order_relaxed)) {
        }
    }
    static void OnFree(const volatile void* Block)
    {
        if (Block)
            Live -= static_cast<long long>(__sanitizer_get_allocated_size(Block));
    }
    // Whether the hooks count: only under a sanitizer's allocator, installed once.
    static bool Counting()
    {
        static const bool Installed = __sanitizer_install_malloc_and_free_hooks &&
                                      __sanitizer_get_allocated_size &&
                                      __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
        return Installed;
    }
};

// The most memory Work held at once, beyond what the process held before it: the peak of the
// process's resident pages, reset first. Every block of 64 KiB or more is a fresh mapping
// meanwhile, and the heap's free pages go back to the system first, so that memory freed by
// earlier work (GrowthRatio keeps it all) and reused here hides nothing. Under a sanitizer,
// whose allocator keeps freed blocks out of use for a while (so resident pages grow with all
// that was ever allocated), it is the peak of the heap's live bytes instead.
inline std::size_t PeakBytesOf(const std::function<void()>& Work)
{
    if (THeapPeak::Counting()) {
        const long long Before = THeapPeak::Live.load();
        THeapPeak::Peak = Before;
        Work();
        const long long Peak = THeapPeak::Peak.load();
        return Peak > Before ? static_cast<std::size_t>(Peak - Before) : 0;
    }
    malloc_trim(0);
    const auto StatusKiB = [](const std::string& Field) {
        std::ifstream Status("/proc/self/status");
        std::string Line;
        while (std::getline(Status, Line))
            if (Line.compare(0, Field.size(), Field) == 0)
                return static_cast<std::size_t>(std::stoull(Line.substr(Field.size())));
        return std::size_t(0);
    };
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    std::ofstream("/proc/self/clear_refs") << "5";
    const std::size_t Before = StatusKiB("VmRSS:");
    Work();
    const std::size_t Peak = StatusKiB("VmHWM:");
    return Peak > Before ? (Peak - Before) * 1024 : 0;
}

// The bytes the heap holds for the program now.
inline std::size_t HeapBytesInUse()
{
    if (__sanitizer_get_current_allocated_bytes)
        return __sanitizer_get_current_allocated_bytes();
    const struct mallinfo2 Info = mallinfo2();
    return Info.uordblks + Info.hblkhd;
}

} // namespace TestSupport
