/*
 * Random starts, kills, takes and clock advances drive the shared looptimers table, and after each
 * step NextTimerDelay is checked against ModelDelay over a plain vector that mirrors the same
 * steps. The table is process-wide, so each run ends by killing every owner's timers. The vector
 * holds one entry per (Owner, Id) key. Two checks follow every step: one at the current virtual
 * tick and one at a random other tick.
 */
#include "platform/loop/timers.h"
#include "platform/loop/virtualtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace {

// The table as its users see it: each timer falls due its period after it was started or
// taken.
struct TModelTimer {
    std::uintptr_t Owner;
    // Owner and Id together are the key. A second start of the same key replaces the entry instead
    // of adding one.
    std::uintptr_t Id;
    std::uint32_t Elapse;
    // Due is the tick count at which the timer falls due, kept modulo 2^32 and set to Now +
    // Elapse.
    std::uint32_t Due;
};

// Due - Now wraps in unsigned arithmetic and is then read as signed. For example, Due 5 with Now
// 0xFFFFFFFB gives 10, and Due 100 with Now 150 gives -50, which is clamped to 0. A Due more than
// INT32_MAX ticks ahead also reads as negative, so the model counts it as due now. An empty model
// gives nullopt, matching an empty table.
std::optional<std::int32_t> ModelDelay(const std::vector<TModelTimer>& Model, std::uint32_t Now)
{
    if (Model.empty())
        return std::nullopt;
    std::int32_t Least = INT32_MAX;
    for (const TModelTimer& T : Model)
        Least = std::min(Least, static_cast<std::int32_t>(T.Due - Now));
    return std::max<std::int32_t>(Least, 0);
}

} // namespace

// The next delay is kept as the table changes rather than searched for at each question: over
// random starts, kills and takes, at tick counts near and far (across the wrap of the tick
// count, and with timers weeks apart), it is the least of the timers' own delays.
TEST(LoopTimers, TheNextDelayIsTheNearestTimersWhateverTheTableAndTheTickCount)
{
    ASSERT_FALSE(NextTimerDelay()) << "the table starts empty";
    // A fixed seed makes a failing run repeat exactly.
    std::mt19937 Random(20261216);
    auto Below = [&](std::uint64_t Bound) {
        return static_cast<std::uint32_t>(
            std::uniform_int_distribution<std::uint64_t>(0, Bound - 1)(Random));
    };
    // Periods are drawn from four sizes: a few ticks, under 100, under 2^31, or anywhere in the
    // 32-bit range, so both near and very distant dues occur.
    auto Elapse = [&] {
        switch (Below(4)) {
        case 0:
            return Below(4); // 0 counts as 1
        case 1:
            return Below(100);
        case 2:
            return Below(std::uint64_t(1) << 31);
        default:
            return Below(std::uint64_t(1) << 32);
        }
    };
    for (int Run = 0; Run < 40; ++Run) {
        SCOPED_TRACE(Run);
        // Even runs start 257 to 1256 ticks below the 32-bit wrap, so later advances carry the
        // clock across it. Odd runs start anywhere.
        TVirtualTime Clock(Run % 2 == 0 ? 0xFFFFFF00u - Below(1000)
                                        : Below(std::uint64_t(1) << 32));
        std::vector<TModelTimer> Model;
        auto Find = [&](std::uintptr_t Owner, std::uintptr_t Id) {
            return std::find_if(Model.begin(), Model.end(), [&](const TModelTimer& T) {
                return T.Owner == Owner && T.Id == Id;
            });
        };
        for (int Step = 0; Step < 300; ++Step) {
            // Only 3 owners and 4 ids (12 keys), so restarts of live timers and kills that hit
            // something are frequent.
            const std::uintptr_t Owner = 1 + Below(3);
            const std::uintptr_t Id = 1 + Below(4);
            // Each step picks one of 8 actions: a start with weight 3, then one each for kill,
            // kill-all, take, a short advance and a long advance.
            switch (Below(8)) {
            case 0:
            case 1:
            case 2: {
                // A drawn period of 0 is raised to 1 before both the table and the model see it.
                const std::uint32_t Period = std::max<std::uint32_t>(Elapse(), 1);
                looptimers::Start(Owner, Id, Period);
                const auto It = Find(Owner, Id);
                if (It != Model.end())
                    *It = TModelTimer{Owner, Id, Period, Clock.Now() + Period};
                else
                    Model.push_back(TModelTimer{Owner, Id, Period, Clock.Now() + Period});
                break;
            }
            case 3: {
                const auto It = Find(Owner, Id);
                // Kill must report whether the key was present, which the model knows beforehand.
                EXPECT_EQ(looptimers::Kill(Owner, Id), It != Model.end());
                if (It != Model.end())
                    Model.erase(It);
                break;
            }
            case 4:
                looptimers::KillAll(Owner);
                Model.erase(std::remove_if(Model.begin(), Model.end(),
                                           [&](const TModelTimer& T) { return T.Owner == Owner; }),
                            Model.end());
                break;
            case 5: {
                const bool Remove = Below(2) == 0;
                // Half the time 0 is passed in place of the drawn owner. Whatever comes back must
                // be a timer the model holds, and it must already be due.
                if (const auto Due = looptimers::TakeDue(Below(2) == 0 ? 0 : Owner, Remove)) {
                    const auto It = Find(Due->Owner, Due->Id);
                    ASSERT_NE(It, Model.end());
                    EXPECT_LE(static_cast<std::int32_t>(It->Due - Clock.Now()), 0);
                    // When Remove is set, the model re-arms the taken timer one period from now.
                    // Otherwise it stays due.
                    if (Remove)
                        It->Due = Clock.Now() + It->Elapse;
                }
                break;
            }
            case 6:
                Clock.Advance(Below(50));
                break;
            default:
                Clock.Advance(Elapse());
                break;
            }
            EXPECT_EQ(NextTimerDelay(), ModelDelay(Model, Clock.Now()));
            const std::uint32_t Elsewhere = Below(std::uint64_t(1) << 32);
            EXPECT_EQ(NextTimerDelay(Elsewhere), ModelDelay(Model, Elsewhere));
        }
        // Clears the shared table so that the next run, and the emptiness check below, start from
        // nothing.
        for (std::uintptr_t Owner = 1; Owner <= 3; ++Owner)
            looptimers::KillAll(Owner);
        EXPECT_FALSE(NextTimerDelay());
    }
}
