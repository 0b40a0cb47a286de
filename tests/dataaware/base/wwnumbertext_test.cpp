// Integer and float text tests, and numbers read back from the texts display formats write:
// currency signs, grouping, parentheses and negative sections, round trips through FormatFloat
// for many values and formats, and a decimal-comma locale.
#include "dataaware/base/wwnumbertext.h"
#include "platform/rtl/convert.h"
#include "tests/support/locales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace wwnumbertext;

namespace {

class WwNumberText : public ::testing::Test {
protected:
    void SetUp() override
    {
        Saved = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
    }
    void TearDown() override { FormatSettings = Saved; }

    TFormatSettings Saved;
};

} // namespace

TEST_F(WwNumberText, IntegerText)
{
    struct TCase {
        std::string Text;
        bool Integer;
    };
    const std::vector<TCase> Cases = {
        {"", true},    {"-", false},   {"-5", true},   {"5-", false},  {"+5", false},
        {"007", true}, {"1 2", false}, {"1.0", false}, {"--5", false}, {"12345678901234", true},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(IsIntegerText(Case.Text), Case.Integer) << Case.Text;
}

TEST_F(WwNumberText, FloatTextChecksTheWholeText)
{
    EXPECT_TRUE(IsFloatTextOrEmpty(""));
    EXPECT_TRUE(IsFloatTextOrEmpty("1.5"));
    EXPECT_TRUE(IsFloatTextOrEmpty("-1.5e3"));
    EXPECT_FALSE(IsFloatTextOrEmpty("1.5x"));
    EXPECT_FALSE(IsFloatTextOrEmpty("1,5"));
    // A stray character after the 63rd is still seen.
    const std::string Long = "1." + std::string(70, '5');
    EXPECT_TRUE(IsFloatTextOrEmpty(Long));
    EXPECT_FALSE(IsFloatTextOrEmpty(Long + "x"));
    EXPECT_FALSE(IsFloatTextOrEmpty(std::string(64, '1') + "z"));
}

TEST_F(WwNumberText, DisplayTexts)
{
    struct TCase {
        std::string Text;
        std::string Format;
        bool Read;
        double Value;
    };
    const std::vector<TCase> Cases = {
        {"$ 1,234.56", "", true, 1234.56},
        {"-$1,234.56", "", true, -1234.56},
        {"(12)", "", true, -12},
        {"($1,234.50)", "", true, -1234.5},
        {"12 kg", "", true, 12},
        {".5", "", true, 0.5},
        {"USD", "", false, 0},
        {"1,234.56-", "#,##0.00;#,##0.00-", true, -1234.56},
        {"1,234.56 CR", "#,##0.00;#,##0.00 CR", true, -1234.56},
        {"1,234.56 CR", "#,##0.00", true, 1234.56},
        {"1,234.56", "#,##0.00;#,##0.00-", true, 1234.56},
        // An exponent is read, never dropped into the digits.
        {"1e3", "", true, 1000},
        {"2.5E2", "#,##0.00", true, 250},
        {"-1.5e-2", "", true, -0.015},
        {"1E+2", "", true, 100},
        {"1e400", "", false, 0},
        {"12 EUR", "", true, 12},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE("\"" + Case.Text + "\" format \"" + Case.Format + "\"");
        double Value = 99;
        ASSERT_EQ(ParseDisplayNumber(Case.Text, Value, Case.Format), Case.Read);
        if (Case.Read) {
            EXPECT_DOUBLE_EQ(Value, Case.Value);
        }
    }
}

TEST_F(WwNumberText, RoundedIntegerTextOnlyWhereADoubleIsExact)
{
    std::string Text;
    ASSERT_TRUE(RoundedIntegerText(9999999999.0, Text));
    EXPECT_EQ(Text, "9999999999");
    ASSERT_TRUE(RoundedIntegerText(-2.5, Text));
    EXPECT_EQ(Text, "-3");
    ASSERT_TRUE(RoundedIntegerText(9007199254740991.0, Text));
    EXPECT_EQ(Text, "9007199254740991");
    EXPECT_FALSE(RoundedIntegerText(9007199254740992.0, Text)); // what 2^53 + 1 reads as
    EXPECT_FALSE(RoundedIntegerText(1e19, Text));
    EXPECT_FALSE(RoundedIntegerText(NAN, Text));
}

TEST_F(WwNumberText, EmptyTextIsANumberAndLeavesTheValue)
{
    double Value = 42;
    EXPECT_TRUE(ParseDisplayNumber("", Value, "0.00"));
    EXPECT_EQ(Value, 42);
}

TEST_F(WwNumberText, ReadsBackWhatFormatFloatWrites)
{
    const std::vector<std::string> Formats = {
        "0",
        "0.00",
        "#,##0.00",
        "#,##0.00;(#,##0.00)",
        "$#,##0.00",
        "0.000 kg",
        "#,##0;#,##0-",
        "#,##0.00;#,##0.00 CR",
        "\"EUR \"0.00",
        "$#,##0.00;($#,##0.00)",
    };
    const std::vector<double> Values = {0,       1,        -1,        12.5,      -12.5,
                                        1234.56, -1234.56, 999999.99, -0.25,     1000000,
                                        3.75,    -42,      7.125,     -98765.43, 0.01};
    for (const std::string& Format : Formats) {
        // Digits the format shows, for the value it wrote.
        const int Decimals = [&] {
            const auto Dot = Format.find('.');
            if (Dot == std::string::npos)
                return 0;
            int N = 0;
            for (auto I = Dot + 1; I < Format.size() && Format[I] == '0'; ++I)
                ++N;
            return N;
        }();
        for (double Value : Values) {
            const std::string Text = FormatFloat(Format, Value);
            double Read = 0;
            SCOPED_TRACE("format \"" + Format + "\" text \"" + Text + "\"");
            ASSERT_TRUE(ParseDisplayNumber(Text, Read, Format));
            const double Shown =
                std::round(Value * std::pow(10, Decimals)) / std::pow(10, Decimals);
            // A negative value in a format without a negative section comes back as written,
            // with its minus sign in front.
            EXPECT_NEAR(Read, Shown, 1e-9);
        }
    }
}

TEST_F(WwNumberText, DecimalCommaLocale)
{
    FormatSettings = TestSupport::German();
    double Value = 0;
    ASSERT_TRUE(ParseDisplayNumber("1.234,56 \xE2\x82\xAC", Value, ""));
    EXPECT_DOUBLE_EQ(Value, 1234.56);
    ASSERT_TRUE(ParseDisplayNumber("-1.234,56 \xE2\x82\xAC", Value, ""));
    EXPECT_DOUBLE_EQ(Value, -1234.56);
    EXPECT_TRUE(IsFloatTextOrEmpty("1,5"));
    EXPECT_FALSE(IsFloatTextOrEmpty("1.5"));
}
