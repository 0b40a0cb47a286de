// The label library's date, colour and integer routines.
#include "controls/decor/esutil.h"

#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"

#include <gtest/gtest.h>

#include <vector>

// Each case pairs a year and month with the expected day count: months outside 1 to 12 give 0
// instead of an error, and 1900, 4000 and 2000 test the century exceptions of the leap rule.
TEST(EsUtil, DaysInMonthFollowsTheLeapYearsAndGivesNothingForNoMonth)
{
    struct TCase {
        int Year;
        int Month;
        int Days;
    };
    const std::vector<TCase> Cases = {
        {2000, 2, 29},  {1900, 2, 28}, {4000, 2, 28}, {1996, 2, 29}, {1999, 2, 28},
        {1999, 1, 31},  {1999, 4, 30}, {1999, 6, 30}, {1999, 9, 30}, {1999, 11, 30},
        {1999, 12, 31}, {1999, 13, 0}, {1999, 0, 0},  {100, 7, 31},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(esutil::DaysInMonth(C.Year, C.Month), C.Days) << C.Year << "-" << C.Month;
}

// Years below 100, including zero and negatives, must throw EEssentialsError with a message that
// quotes the year. Reaching ADD_FAILURE means the call returned instead of throwing.
TEST(EsUtil, DaysInMonthRefusesAYearBelowOneHundred)
{
    for (const auto& [Year, Text] : std::vector<std::pair<int, std::string>>{
             {99, "Invalid year \"99\""}, {0, "Invalid year \"0\""}, {-4, "Invalid year \"-4\""}}) {
        try {
            esutil::DaysInMonth(Year, 2);
            ADD_FAILURE() << Year;
        } catch (const EEssentialsError& E) {
            EXPECT_EQ(E.Message(), Text);
        }
    }
}

TEST(EsUtil, LeapYearsAreDivisibleByFourButNotByFourThousand)
{
    const std::vector<std::pair<int, bool>> Cases = {
        {2000, true}, {1900, false}, {4000, false}, {2004, true}, {2001, false},
        {1600, true}, {8000, false}, {2100, false}, {2400, true}, {12000, false},
    };
    for (const auto& [Year, Leap] : Cases)
        EXPECT_EQ(esutil::IsLeapYear(Year), Leap) << Year;
}

// The clock source is replaced so that "now" is noon on 30 June of each case year. The cases show
// that 2099 still gives 2000 and 2100 starts the next century.
TEST(EsUtil, TheCurrentCenturyIsTodaysYearRoundedDown)
{
    for (const auto& [Year, Century] : std::vector<std::pair<Word, int>>{
             {2000, 2000}, {2099, 2000}, {1999, 1900}, {2100, 2100}}) {
        SetNowSource([Year = Year] { return EncodeDate(Year, 6, 30) + 0.5; });
        EXPECT_EQ(esutil::CurrentCentury(), Century) << Year;
    }
    // Puts the default source back, so later tests read the real clock.
    SetNowSource(nullptr);
}

TEST(EsUtil, SplitRGBAndTheIntegerRoutines)
{
    Byte R = 0;
    Byte G = 0;
    Byte B = 0;
    esutil::SplitRGB(RGB(0x12, 0x80, 0xFE), R, G, B);
    EXPECT_EQ(R, 0x12);
    EXPECT_EQ(G, 0x80);
    EXPECT_EQ(B, 0xFE);
    EXPECT_EQ(esutil::MaxInteger(-3, 2), 2);
    EXPECT_EQ(esutil::MaxInteger(5, 5), 5);
    EXPECT_EQ(esutil::MinInteger(-3, 2), -3);
    // The two ends of the 32-bit range check the result when the operands are as far apart as they
    // can be.
    EXPECT_EQ(esutil::MinInteger(INT32_MIN, INT32_MAX), INT32_MIN);
}
