// Calendar labels of a date-time axis against Python: for random date ranges and every
// calendar step, and weekly steps with exact date-times, the label dates and their
// "dd/mmm/yy" texts equal what Python's datetime and strftime give from the same rule: the
// highest label is the range's end cut to the step, then one step back at a time while the
// label is not below the range's start. One interpreter run reads all the ranges.
#include "chart/core/axislabels.h"
#include "chart/core/teedatetimestep.h"
#include "platform/rtl/datetime.h"
#include "tests/interop/grid/pythonpeer.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace CalendarLabelsPeerTest {

constexpr const char* PeerScript = R"PY(
import datetime, locale, sys
locale.setlocale(locale.LC_ALL, "C")
EPOCH = datetime.date(1899, 12, 30)
MONTHS = {20: 1, 21: 2, 22: 3, 23: 4, 24: 6}

def back(d, entry):
    if entry == 18:
        return d - datetime.timedelta(days=7)
    if entry == 19:
        if d.day > 15:
            return d.replace(day=15)
        if d.day > 1:
            return d.replace(day=1)
        prev = d.replace(day=1) - datetime.timedelta(days=1)
        return prev.replace(day=15)
    if entry in MONTHS:
        m = d.year * 12 + (d.month - 1) - MONTHS[entry]
        return datetime.date(m // 12, m % 12 + 1, 1)
    return d.replace(year=d.year - 1)

def first(d, entry):
    if entry == 18:
        return d
    if entry == 19:
        return d.replace(day=1 if d.day < 15 else 15)
    if entry in MONTHS:
        return d.replace(day=1)
    return d.replace(month=1, day=1)

with open(sys.argv[1]) as cases, open(sys.argv[2], "w") as out:
    for line in cases:
        entry, low, high = line.split()
        entry, low, high = int(entry), float(low), float(high)
        d = first(EPOCH + datetime.timedelta(days=int(high)), entry)
        labels = []
        while (d - EPOCH).days >= low:
            labels.append(d.isoformat() + "|" + d.strftime("%d/%b/%y"))
            d = back(d, entry)
        out.write(" ".join(labels) + "\n")
)PY";

struct TCase {
    int Entry;
    double Low;
    double High;
};

// The labels as Python writes them.
std::string OurLabels(const TCase& Case)
{
    TValueLabelRule Rule;
    Rule.ScaleMinimum = Case.Low;
    Rule.ScaleMaximum = Case.High;
    Rule.Step = DateTimeStep[Case.Entry];
    // Weekly labels take the exact entry only with ExactDateTime and that increment.
    Rule.StepEntry = Case.Entry == dtOneWeek ? ExactDateTimeEntry(true, true, 7, 7) : Case.Entry;
    std::string Result;
    for (double Value : ValueLabelValues(Rule)) {
        if (!Result.empty())
            Result += ' ';
        Result += FormatDateTime("yyyy-mm-dd", Value) + "|" + FormatDateTime("dd/mmm/yy", Value);
    }
    return Result;
}

TEST(CalendarLabelsPeer, EveryCalendarStepMatchesPython)
{
    const int Entries[] = {dtOneWeek,     dtHalfMonth,  dtOneMonth,  dtTwoMonths,
                           dtThreeMonths, dtFourMonths, dtSixMonths, dtOneYear};
    std::mt19937 Random(20261213);
    std::uniform_int_distribution<int> Day(int(EncodeDate(1950, 1, 1)),
                                           int(EncodeDate(2080, 1, 1)));
    std::uniform_real_distribution<double> Fraction(0.1, 0.9);
    std::uniform_int_distribution<int> Span(1, 3650);
    std::vector<TCase> Cases;
    std::ostringstream Batch;
    Batch.precision(17);
    for (int Range = 0; Range < 220; ++Range) {
        const double Low = Day(Random) + Fraction(Random);
        const double High = Low + Span(Random) + Fraction(Random);
        for (int Entry : Entries) {
            Cases.push_back({Entry, Low, High});
            Batch << Entry << ' ' << Low << ' ' << High << '\n';
        }
    }
    TestSupport::TTempFolder Folder;
    const std::string Script = Folder.Path() + "labels.py";
    const std::string Input = Folder.Path() + "ranges.txt";
    const std::string Output = Folder.Path() + "labels.txt";
    TestSupport::WriteAll(Script, PeerScript);
    TestSupport::WriteAll(Input, Batch.str());
    ASSERT_EQ(RunPython({"/usr/bin/python3", Script, Input, Output}), 0);

    std::istringstream Theirs(TestSupport::ReadAll(Output));
    std::string Line;
    std::size_t Index = 0;
    int Labels = 0;
    for (; std::getline(Theirs, Line); ++Index) {
        ASSERT_LT(Index, Cases.size());
        const TCase& Case = Cases[Index];
        EXPECT_EQ(OurLabels(Case), Line)
            << "entry " << Case.Entry << " from " << Case.Low << " to " << Case.High;
        Labels += Line.empty() ? 0 : int(std::count(Line.begin(), Line.end(), ' ')) + 1;
    }
    EXPECT_EQ(Index, Cases.size());
    EXPECT_GT(Labels, 10000); // the comparison is not an empty one
}

} // namespace CalendarLabelsPeerTest
