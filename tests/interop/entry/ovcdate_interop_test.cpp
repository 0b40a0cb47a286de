// The day-number calendar against Python's datetime for every date from 1600 to 3999: the day
// number is the proleptic ordinal less that of 1 January 1600, and Python's weekday (Monday 0)
// is ours (Sunday 0) less one.
#include "controls/entry/ovcdate.h"
#include "tests/support/pipecloser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

using TestSupport::TPipeCloser;

namespace {

// Prints one line per date: day, month, year, proleptic ordinal and Monday-based weekday.
constexpr const char* Program =
    "import datetime\n"
    "d = datetime.date(1600, 1, 1)\n"
    "end = datetime.date(3999, 12, 31)\n"
    "one = datetime.timedelta(days=1)\n"
    "out = []\n"
    "while True:\n"
    "    out.append('%d %d %d %d %d' % (d.day, d.month, d.year, d.toordinal(), d.weekday()))\n"
    "    if d == end:\n"
    "        break\n"
    "    d += one\n"
    "print('\\n'.join(out))\n";

} // namespace

TEST(OvcDateInterop, EveryDateMatchesPythonsOrdinalAndWeekday)
{
    const std::string Command = "python3 -c \"" + std::string(Program) + "\"";
    std::unique_ptr<FILE, TPipeCloser> Pipe(::popen(Command.c_str(), "r"));
    ASSERT_NE(Pipe, nullptr);
    int Day = 0, Month = 0, Year = 0, Ordinal = 0, Weekday = 0;
    int Count = 0;
    // The first line read is 1 January 1600, so its Expected is 0 and 2 January 1600 expects 1.
    int FirstOrdinal = -1;
    int Mismatches = 0;
    while (std::fscanf(Pipe.get(), "%d %d %d %d %d", &Day, &Month, &Year, &Ordinal, &Weekday) ==
           5) {
        if (FirstOrdinal < 0)
            FirstOrdinal = Ordinal;
        const int Expected = Ordinal - FirstOrdinal;
        const int Number = DMYToDayNumber(Day, Month, Year, 1900);
        int D = 0, M = 0, Y = 0;
        DayNumberToDMY(Expected, D, M, Y);
        // Day number, weekday and the reverse conversion are all checked; Python's Sunday is 6,
        // and (6 + 1) % 7 gives our 0.
        if (Number != Expected || WeekdayOf(Number) != (Weekday + 1) % 7 || D != Day ||
            M != Month || Y != Year) {
            // Only the first five mismatches are reported, but all of them are counted.
            if (++Mismatches <= 5)
                ADD_FAILURE() << Day << "." << Month << "." << Year << ": ours " << Number
                              << ", Python's " << Expected;
        }
        ++Count;
    }
    // One line per day number from 0 to MaxDayNumber.
    EXPECT_EQ(Count, OvcDate::MaxDayNumber + 1);
    EXPECT_EQ(Mismatches, 0);
}
