// The period typed into the period page: read as a number or refused with the conversion
// error, and shown beside the Change button.
#include "chart/tools/periodtext.h"

#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

namespace PeriodTextTest {

TEST(PeriodText, NumbersReadAndOthersAreRefused)
{
    EXPECT_DOUBLE_EQ(ReadPeriodText("3"), 3);
    EXPECT_DOUBLE_EQ(ReadPeriodText("2.5"), 2.5);
    for (const char* Text : {"", "abc", "1,,2", "3x"}) {
        try {
            ReadPeriodText(Text);
            ADD_FAILURE() << Text;
        } catch (const EConvertError& E) {
            EXPECT_EQ(E.Message(),
                      std::string("'") + Text + "' is not a valid floating point value");
        }
    }
}

TEST(PeriodText, LabelIsEmptyForAnEmptyEditAndNamesDateTimeSteps)
{
    EXPECT_EQ(PeriodLabelText("", false), "");
    EXPECT_EQ(PeriodLabelText("4", false), "4");
    EXPECT_EQ(PeriodLabelText("1", true), "One Day");
    EXPECT_THROW(PeriodLabelText("z", true), EConvertError);
}

} // namespace PeriodTextTest
