// tests/support/growth.h: how the time of some work grows with the size of its input, so that a
// test can tell linear from quadratic work without a wall-clock limit, which a loaded machine
// would break.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>

namespace TestSupport {

// The least time of Small and of Large over Rounds interleaved runs, and the ratio of the two:
// near the sizes' ratio for linear work, near its square for quadratic work. The least time is
// the run the rest of the machine disturbed least.
inline double GrowthRatio(const std::function<void()>& Small, const std::function<void()>& Large,
                          int Rounds = 5)
{
    const auto Time = [](const std::function<void()>& Work) {
        const auto Began = std::chrono::steady_clock::now();
        Work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - Began).count();
    };
    Small(); // untimed: the first run pays for the allocator's and the caches' warming
    double LeastSmall = std::numeric_limits<double>::max();
    double LeastLarge = std::numeric_limits<double>::max();
    for (int Round = 0; Round < Rounds; ++Round) {
        LeastSmall = std::min(LeastSmall, Time(Small));
        LeastLarge = std::min(LeastLarge, Time(Large));
    }
    return LeastLarge / std::max(LeastSmall, 1e-9);
}

} // namespace TestSupport
