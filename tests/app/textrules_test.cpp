// Tests of the shared text tests: digit counting and blank texts.
#include "app/textrules.h"

#include <gtest/gtest.h>

TEST(TextRules, CountDigitCharsCountsDigitsAndUnderscore)
{
    struct Case {
        const char* Text;
        int Count;
    };
    for (const Case& C : {Case{"", 0}, Case{"42", 2}, Case{"1_2", 3}, Case{"-3", 1}, Case{"abc", 0},
                          Case{"a1b_", 2}, Case{"\xd9\xa3", 0}})
        EXPECT_EQ(CountDigitChars(C.Text), C.Count) << C.Text;
}

TEST(TextRules, BlankTextIsEmptyOrOnlyBackspaceLineBreaksAndBlanks)
{
    EXPECT_TRUE(IsBlankText(""));
    EXPECT_TRUE(IsBlankText("   "));
    EXPECT_TRUE(IsBlankText(std::string("\b\r\n \n")));
    EXPECT_FALSE(IsBlankText("\t"));
    EXPECT_FALSE(IsBlankText(" a "));
    EXPECT_FALSE(IsBlankText(std::string(1, '\0')));
}
