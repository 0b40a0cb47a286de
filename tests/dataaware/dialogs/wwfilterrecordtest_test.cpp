// One criterion against one record's value, as local filtering tests each record: matches of
// each kind, alternatives and conjunctions, the null word, float ranges within Epsilon, a
// date-time maximum taking the whole day, and values kept at their own size.
#include "dataaware/dialogs/wwfilterrecordtest.h"

#include "platform/rtl/formatsettings.h"

#include <gtest/gtest.h>

namespace WwFilterRecordTestTest {

// English US formats make "3/4/2001" month first and "2.5" a decimal number, whatever the
// machine's settings.
class WwFilterRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSaved = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
    }
    void TearDown() override { FormatSettings = FSaved; }

    // A value criterion on field "F". It is not case-sensitive and not NonMatching unless those
    // are asked for.
    static TwwFieldInfo Value(const std::string& Text, TwwFilterMatchType Match,
                              bool CaseSensitive = false, bool NonMatching = false)
    {
        TwwFieldInfo Info;
        Info.FieldName = "F";
        Info.FilterValue = Text;
        Info.MatchType = Match;
        Info.CaseSensitive = CaseSensitive;
        Info.NonMatching = NonMatching;
        return Info;
    }
    static TwwFieldInfo Range(const std::string& Min, const std::string& Max)
    {
        TwwFieldInfo Info;
        Info.FieldName = "F";
        Info.MatchType = fdMatchRange;
        Info.MinValue = Min;
        Info.MaxValue = Max;
        return Info;
    }
    // The fields are type, size, a null flag and text. Null sets the flag, and Size matters only
    // where a range maximum is padded to the field's size, as in the string range cases.
    static TwwRecordValue Record(TFieldType Type, const std::string& Text, int Size = 0)
    {
        return {Type, Size, false, Text};
    }
    static TwwRecordValue Null(TFieldType Type) { return {Type, 0, true, ""}; }

    // The fixture's Settings are passed in, so a test can change them first, as the Epsilon test
    // does.
    bool Passes(const TwwFieldInfo& Criterion, const TwwRecordValue& Value) const
    {
        return RecordPassesCriterion(Criterion, Value, Settings);
    }

    TwwRecordTestSettings Settings;

private:
    TFormatSettings FSaved;
};

TEST_F(WwFilterRecordTest, ValueCriteria)
{
    struct TCase {
        TwwFieldInfo Criterion;
        TwwRecordValue Value;
        bool Passes;
    };
    // Values are compared by type. "012" equals the integer 12 and "2.50" equals 2.5. "x" on an
    // integer simply fails to match. " or " gives alternatives, " and " requires every part, and
    // "null" matches a null value or an empty memo. Booleans match "t" even when the criterion is
    // case-sensitive.
    const TCase Cases[] = {
        {Value("sm", fdMatchStart), Record(ftString, "Smith"), true},
        {Value("sm", fdMatchStart, true), Record(ftString, "Smith"), false},
        {Value("MIT", fdMatchAny), Record(ftString, "Smith"), true},
        {Value("ith", fdMatchEnd), Record(ftString, "Smith"), true},
        {Value("smith", fdMatchExact), Record(ftString, "Smith"), true},
        {Value("smit", fdMatchExact), Record(ftString, "Smith"), false},
        {Value("Jones or sm", fdMatchStart), Record(ftString, "Smith"), true},
        {Value("s and h", fdMatchAny), Record(ftString, "Smith"), true},
        {Value("s and x", fdMatchAny), Record(ftString, "Smith"), false},
        {Value("null", fdMatchExact), Null(ftString), true},
        {Value("null or a", fdMatchStart), Record(ftString, "Anna"), true},
        {Value("a", fdMatchStart), Null(ftString), false},
        // Non-matching Smith: every record not beginning with SMITH, nulls too.
        {Value("Smith", fdMatchStart, false, true), Record(ftString, "SMITHSON"), false},
        {Value("Smith", fdMatchStart, false, true), Record(ftString, "Jones"), true},
        {Value("Smith", fdMatchStart, false, true), Null(ftString), true},
        // Numbers, dates and Booleans by value.
        {Value("012", fdMatchExact), Record(ftInteger, "12"), true},
        {Value("2.50", fdMatchExact), Record(ftFloat, "2.5"), true},
        {Value("x", fdMatchExact), Record(ftInteger, "12"), false},
        {Value("03/04/2001", fdMatchExact), Record(ftDate, "3/4/2001"), true},
        {Value("true", fdMatchExact), Record(ftBoolean, "True"), true},
        // Booleans by value, whatever the case.
        {Value("t", fdMatchExact, true), Record(ftBoolean, "True"), true},
        {Value("no", fdMatchExact, true), Record(ftBoolean, "True"), false},
        // A memo is searched whole, however long.
        {Value("needle", fdMatchAny), Record(ftMemo, std::string(100000, 'x') + "needle"), true},
        {Value("null", fdMatchExact), Record(ftMemo, ""), true},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(Passes(Case.Criterion, Case.Value), Case.Passes)
            << Case.Criterion.FilterValue << " / " << Case.Value.Text;
}

TEST_F(WwFilterRecordTest, RangeCriteria)
{
    struct TCase {
        TwwFieldInfo Criterion;
        TwwRecordValue Value;
        bool Passes;
    };
    // With default settings a float up to 0.00005 outside either bound still passes, but 0.0002
    // outside fails. A null fails any range with a bound but passes an empty one. A memo passes
    // whatever the range.
    const TCase Cases[] = {
        {Range("1", "2"), Record(ftFloat, "2.00005"), true},
        {Range("1", "2"), Record(ftFloat, "2.0002"), false},
        {Range("1", "2"), Record(ftFloat, "0.99995"), true},
        {Range("1", "2"), Record(ftFloat, "0.9998"), false},
        {Range("10", ""), Record(ftInteger, "9"), false},
        {Range("", "10"), Record(ftInteger, "10"), true},
        {Range("", "10"), Null(ftInteger), false},
        {Range("", ""), Null(ftInteger), true},
        // The maximum padded to the field's size.
        {Range("B", "D"), Record(ftString, "Dylan", 10), true},
        {Range("B", "D"), Record(ftString, "E", 10), false},
        {Range("B", "D"), Record(ftString, "Anna", 10), false},
        // The default pad reaches past every key, beyond ASCII too.
        {Range("L", "M"), Record(ftString, "Müller", 10), true},
        {Range("L", "M"), Record(ftString, "Nils", 10), false},
        {Range("1/1/2001", "1/31/2001"), Record(ftDate, "1/31/2001"), true},
        {Range("1/1/2001", "1/31/2001"), Record(ftDate, "2/1/2001"), false},
        // A date-time maximum without a time takes the whole day.
        {Range("", "1/31/2001"), Record(ftDateTime, "1/31/2001 11:59:00 PM"), true},
        {Range("", "1/31/2001"), Record(ftDateTime, "2/1/2001"), false},
        {Range("", "1/31/2001 10:00"), Record(ftDateTime, "1/31/2001 11:00"), false},
        {Range("10:00", "11:00"), Record(ftTime, "10:30"), true},
        {Range("x", "y"), Record(ftMemo, "anything"), true},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(Passes(Case.Criterion, Case.Value), Case.Passes)
            << Case.Criterion.MinValue << ".." << Case.Criterion.MaxValue << " / "
            << Case.Value.Text;
}

// With Epsilon at 0.01, 2.005 passes the range 1..2, where the default tolerance rejects even
// 2.0002.
TEST_F(WwFilterRecordTest, EpsilonIsTheDialogs)
{
    Settings.Epsilon = 0.01;
    EXPECT_TRUE(Passes(Range("1", "2"), Record(ftFloat, "2.005")));
}

} // namespace WwFilterRecordTestTest
