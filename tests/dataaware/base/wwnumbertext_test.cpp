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
    // Each test runs under US-English settings, restored afterwards, because parsing depends on
    // the decimal and grouping separators.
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
    // An empty text counts as an integer; a minus sign is allowed only in front, never a plus.
    // Fourteen digits pass, so length alone does not reject a text.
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
    // Under US settings the comma is not a decimal separator.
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
    // Currency signs, units, spaces and grouping are skipped, and parentheses mean negative. A
    // trailing negative mark such as "CR" counts only when the format's negative section has it;
    // otherwise the same text reads positive. 1e400 overflows a double and is refused.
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
        // Seeded so a successful read must write the value; it is checked only when the read
        // succeeds.
        double Value = 99;
        ASSERT_EQ(ParseDisplayNumber(Case.Text, Value, Case.Format), Case.Read);
        if (Case.Read) {
            EXPECT_DOUBLE_EQ(Value, Case.Value);
        }
    }
}

TEST_F(WwNumberText, EmptyTextIsANumberAndLeavesTheValue)
{
    double Value = 42;
    // An empty text counts as a number but writes nothing, so the 42 stays.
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
            // Rounds the value to those digits. 7.125 under "0.00" gives round(712.5)/100 = 7.13;
            // 999999.99 under "0" gives 1000000; -0.25 under "0" gives 0.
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
    // The German settings swap the separators: the dot groups and the comma is decimal. A trailing
    // currency text is skipped.
    FormatSettings = TestSupport::German();
    double Value = 0;
    ASSERT_TRUE(ParseDisplayNumber("1.234,56 \xE2\x82\xAC", Value, ""));
    EXPECT_DOUBLE_EQ(Value, 1234.56);
    ASSERT_TRUE(ParseDisplayNumber("-1.234,56 \xE2\x82\xAC", Value, ""));
    EXPECT_DOUBLE_EQ(Value, -1234.56);
    // The float text check follows the locale's decimal separator too.
    EXPECT_TRUE(IsFloatTextOrEmpty("1,5"));
    EXPECT_FALSE(IsFloatTextOrEmpty("1.5"));
}

TEST_F(WwNumberText, AFormattedNumberIsReadWholeOrNotAtAll)
{
    struct TCase {
        std::string Text;
        std::string Format;
        const char* Plain; // nullptr: no writing of one number in that format
    };
    // A text is turned into a plain number only when all of it is one writing in the format.
    // Surrounding spaces are trimmed, a minus sign is accepted even where the format uses
    // parentheses, and an exponent is kept as typed. Grouping counts only where the format groups,
    // in groups of three. An empty text is refused here, unlike in ParseDisplayNumber.
    const std::vector<TCase> Cases = {
        {"$1,234.56", "$#,##0.00", "1234.56"},
        {"1,234.56", "$#,##0.00", "1234.56"}, // the sign before a positive number may be left out
        {"$1234.5", "$#,##0.00", "1234.5"},
        {"-$1,234.56", "$#,##0.00", "-1234.56"},
        {"($1,234.56)", "$#,##0.00;($#,##0.00)", "-1234.56"},
        {"-$5", "$#,##0.00;($#,##0.00)", "-5"},
        {"$5)", "$#,##0.00;($#,##0.00)", nullptr},
        {"5-", "#,##0.00;#,##0.00-", "-5"},
        {"5-", "#,##0.00", nullptr},
        {"1,234.56 CR", "#,##0.00;#,##0.00 CR", "-1234.56"},
        {"1,234.56 CR", "#,##0.00", nullptr},
        {"12 kg", "0.000 kg", "12"},
        {" 1,234 ", "#,##0", "1234"},
        {"1e3", "#,##0.00", "1e3"},
        {"2.5E-2", "#,##0.00", "2.5E-2"},
        // typos: nothing of them is dropped
        {"1e3.5", "#,##0.00", nullptr},
        {"1e5e5", "#,##0.00", nullptr},
        {"1-2", "#,##0.00", nullptr},
        {"1e", "#,##0.00", nullptr},
        {"12abc", "#,##0.00", nullptr},
        {"$", "$#,##0.00", nullptr},
        {"", "#,##0", nullptr},
        // grouping separators only where the format groups, between groups of three
        {"1,2,3", "#,##0", nullptr},
        {"12,34", "#,##0", nullptr},
        {",123", "#,##0", nullptr},
        {"1,234,567", "#,##0", "1234567"},
        {"1,234", "0.00", nullptr},
        {"1.234,5", "#,##0.00", nullptr},
        // a fraction is the field's to refuse where it holds integers
        {"1.5", "#,##0", "1.5"},
        {"9,007,199,254,740,993", "#,##0", "9007199254740993"},
        {"-1,235.00", "#,##0.00", "-1235.00"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE("\"" + Case.Text + "\" format \"" + Case.Format + "\"");
        // Seeded to prove that a refusal leaves the output untouched.
        std::string Plain = "unchanged";
        ASSERT_EQ(PlainNumberText(Case.Text, Case.Format, Plain), Case.Plain != nullptr);
        if (Case.Plain != nullptr) {
            EXPECT_EQ(Plain, Case.Plain);
        } else {
            EXPECT_EQ(Plain, "unchanged");
        }
    }
}

// An integer's format may write decimals; they are zeros, and a number it wrote reads back whole.
TEST_F(WwNumberText, AnIntegersZeroDecimalsAreDropped)
{
    std::string Plain;
    // The fourth argument asks for an integer: zero decimals and a bare trailing dot are dropped,
    // and a nonzero fraction is kept for the field to refuse.
    ASSERT_TRUE(PlainNumberText("-1,235.00", "#,##0.00", Plain, true));
    EXPECT_EQ(Plain, "-1235");
    ASSERT_TRUE(PlainNumberText("1,234.50", "#,##0.00", Plain, true));
    EXPECT_EQ(Plain, "1234.50"); // a fraction: the field's to refuse
    ASSERT_TRUE(PlainNumberText("7.", "0.00", Plain, true));
    EXPECT_EQ(Plain, "7");
}

TEST_F(WwNumberText, EveryWritingOfAFormatReadsBackAsItsNumber)
{
    for (const std::string Format :
         {"0", "0.00", "#,##0.00", "#,##0.00;(#,##0.00)", "$#,##0.00", "0.000 kg", "#,##0;#,##0-",
          "\"EUR \"0.00", "$#,##0.00;($#,##0.00)", "000", "0,000.0"}) {
        for (const double Value : {0.0, 1.0, -1.0, 12.5, -12.5, 1234.5, -1234.5, 1000000.0}) {
            const std::string Text = FormatFloat(Format, Value);
            SCOPED_TRACE("format \"" + Format + "\" text \"" + Text + "\"");
            std::string Plain;
            ASSERT_TRUE(PlainNumberText(Text, Format, Plain));
            double Read = 0;
            ASSERT_TRUE(TextToFloat(Plain, Read));
            // The text that FormatFloat wrote goes through PlainNumberText and TextToFloat, and
            // must format back to exactly the same text, including for "000" and "0,000.0".
            EXPECT_EQ(FormatFloat(Format, Read), Text);
        }
    }
}

TEST_F(WwNumberText, ATextCanBecomeANumberWhileItsMarksStandInOrder)
{
    struct TCase {
        std::string Text;
        bool Float;
        bool Integer;
    };
    // Texts typed so far that could still grow into a number: a lone sign, a trailing dot or
    // exponent mark, "-.". A second sign, a second dot or exponent, a trailing space, or a minus
    // after digits cannot. In integer mode any dot or exponent mark is refused.
    const std::vector<TCase> Cases = {
        {"", true, true},       {"-", true, true},       {"+1", true, true},
        {"1.", true, false},    {".5", true, false},     {"1e", true, false},
        {"1e-", true, false},   {"1.5E+3", true, false}, {"e", false, false},
        {".e5", false, false},  {"1-", false, false},    {"1e5e", false, false},
        {"1e3.", false, false}, {"--1", false, false},   {"1.2.", false, false},
        {"1 ", false, false},   {"-.", true, false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE("\"" + Case.Text + "\"");
        EXPECT_EQ(CanBecomeNumber(Case.Text, false), Case.Float);
        EXPECT_EQ(CanBecomeNumber(Case.Text, true), Case.Integer);
    }
}
