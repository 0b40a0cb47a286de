// The increment texts: what the editors show beside their Change buttons, and what the increment
// dialog reads back from its edit.
#include "chart/tools/incrementtext.h"

#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(IncrementText, TextsByKindAndStepNames)
{
    const std::string Hour = TimeToStr(1.0 / 24);
    const std::string SixHours = TimeToStr(0.25);
    const std::string Second = TimeToStr(DateTimeStep[dtOneSecond]);
    struct TCase {
        bool IsDateTime;
        bool UseStepNames;
        double Increment;
        std::string Text;
    };
    const TCase Cases[] = {
        {false, true, 2.5, "2.50"},
        {false, false, 1, "1.00"},
        {true, false, 1, "1"},
        {true, true, 1, "One Day"},
        {true, true, 0, Second},
        {true, false, -3, Second},
        {true, false, 2.25, "2 " + SixHours},
        {true, true, 2.25, "2 " + SixHours},
        {true, false, 1.0 / 24, Hour},
        {true, true, 1.0 / 24, "One Hour"},
        {true, true, 365, "One Year"},
        {true, true, 400, "400"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(IncrementText(Case.IsDateTime, Case.UseStepNames, "0.00", Case.Increment),
                  Case.Text)
            << Case.Increment;
    EXPECT_STREQ(DateTimeStepNames[0], "One Millisecond");
    EXPECT_STREQ(DateTimeStepNames[dtOneDay], "One Day");
    EXPECT_STREQ(DateTimeStepNames[DateTimeStepCount - 1], "One Year");
}

TEST(IncrementText, FreeDateTimeTexts)
{
    struct TCase {
        std::string Text;
        double Value;
    };
    const TCase Cases[] = {
        {"2 06:00:00", 2.25},
        {"2 " + TimeToStr(0.25), 2.25},
        {"0.5", 0.5},
        {"12:00:00", 0.5},
        {"3", 3},
        {"-1", -1},
    };
    for (const TCase& Case : Cases)
        EXPECT_NEAR(ParseDateTimeIncrement(Case.Text), Case.Value, 1e-9) << Case.Text;

    // A shown text reads back as the value it shows, also a time below a day written with its
    // "AM" or "PM" after a blank.
    for (double Shown : {2.25, 0.5, 0.75, 3.0})
        EXPECT_NEAR(ParseDateTimeIncrement(DateTimeIncrementText(Shown)), Shown, 1e-9) << Shown;

    for (const char* Bad : {"abc", "x 06:00:00", "2 abc", ""})
        EXPECT_THROW(ParseDateTimeIncrement(Bad), EConvertError) << Bad;
}
