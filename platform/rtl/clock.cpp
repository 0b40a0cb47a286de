/*
 * Serves the local time, a millisecond tick count and pseudo-random numbers. The time and the tick
 * count come from the system clocks unless a replacement function has been installed; an installed
 * function answers every call until an empty one is set. The random numbers come from one shared
 * seed, so seeding it again repeats the sequence.
 */
#include "platform/rtl/clock.h"

#include <chrono>
#include <ctime>

namespace {

// Empty until set; while empty, the system clocks are read.
std::function<TDateTime()> NowSource;
std::function<std::uint32_t()> TickSource;

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
long DaysFromCivil(long Year, unsigned Month, unsigned Day)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day ends its year. Trace for 1970-01-01: Year 1969, Era 4, YearOfEra 369, DayOfYear 306,
    // DayOfEra 135080; 4 * 146097 + 135080 - 719468 = 0.
    Year -= Month <= 2;
    // Rounds toward minus infinity for years before 0.
    const long Era = (Year >= 0 ? Year : Year - 399) / 400;
    const unsigned YearOfEra = static_cast<unsigned>(Year - Era * 400);
    const unsigned DayOfYear = (153 * (Month + (Month > 2 ? -3 : 9)) + 2) / 5 + Day - 1;
    const unsigned DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
    return Era * 146097 + static_cast<long>(DayOfEra) - 719468;
}

TDateTime SystemNow()
{
    const auto Point = std::chrono::system_clock::now();
    const auto Micro =
        std::chrono::duration_cast<std::chrono::microseconds>(Point.time_since_epoch()).count();
    const std::time_t Seconds = static_cast<std::time_t>(Micro / 1000000);
    std::tm Local{};
    localtime_r(&Seconds, &Local);
    // 25569 days lie between 30 December 1899 and 1 January 1970.
    const long Days = DaysFromCivil(Local.tm_year + 1900, Local.tm_mon + 1, Local.tm_mday) + 25569;
    // The part of a second below one millisecond is dropped.
    const double Millis = ((Local.tm_hour * 60.0 + Local.tm_min) * 60.0 + Local.tm_sec) * 1000.0 +
                          static_cast<double>((Micro % 1000000) / 1000);
    // The day count is the whole part and the time of day the fraction: noon adds 0.5.
    return static_cast<double>(Days) + Millis / 86400000.0;
}

std::uint32_t TicksOf(std::chrono::steady_clock::time_point Point)
{
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Point.time_since_epoch()).count());
}

} // namespace

std::uint32_t RandSeed = 0;

TDateTime Now()
{
    return NowSource ? NowSource() : SystemNow();
}

void SetNowSource(std::function<TDateTime()> Source)
{
    NowSource = std::move(Source);
}

std::uint32_t GetTickCount()
{
    return TickSource ? TickSource() : TicksOf(std::chrono::steady_clock::now());
}

std::uint32_t TickCountAt(std::chrono::steady_clock::time_point Point)
{
    // A replacement source is asked for the present, not for Point.
    return TickSource ? TickSource() : TicksOf(Point);
}

void SetTickSource(std::function<std::uint32_t()> Source)
{
    TickSource = std::move(Source);
}

void Randomize()
{
    const auto Since = std::chrono::system_clock::now().time_since_epoch();
    RandSeed = static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(Since).count());
}

static std::uint32_t NextRandom()
{
    // Unsigned arithmetic wraps modulo 2^32.
    RandSeed = RandSeed * 0x08088405u + 1u;
    return RandSeed;
}

int Random(int Range)
{
    if (Range <= 0)
        return 0;
    // Keeps the top 32 bits of the 64-bit product, which always lie in [0, Range): a draw of 2^31
    // with Range 10 gives 5.
    return static_cast<int>((static_cast<std::uint64_t>(NextRandom()) * Range) >> 32);
}

double Random()
{
    // The largest draw, 2^32 - 1, still gives less than 1.
    return NextRandom() / 4294967296.0;
}
