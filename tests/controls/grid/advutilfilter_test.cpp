// Tests of the row filter's condition matcher and of name capitalisation.
#include "controls/grid/advutil.h"

#include "tests/support/growth.h"
#include "tests/support/locales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using TestSupport::US;

namespace {

struct TConditionCase {
    std::string Condition;
    std::string Value;
    bool CaseSensitive;
    bool Match;
};

void ExpectConditions(const std::vector<TConditionCase>& Cases,
                      const TFormatSettings& Settings = US)
{
    for (const TConditionCase& C : Cases)
        EXPECT_EQ(MatchFilterCondition(C.Condition, C.Value, C.CaseSensitive, Settings), C.Match)
            << "'" << C.Condition << "' on '" << C.Value << "'";
}

TEST(AdvUtilFilter, ConditionsOfTheUsualKinds)
{
    ExpectConditions({
        {">10 & <20", "15", false, true},
        {">10 & <20", "25", false, false},
        {"a*", "ABC", false, true},
        {"a*", "ABC", true, false},
        {"!a*", "abc", false, false},
        {"!a*", "xyz", false, true},
        {"x;y", "y", false, true},
        {"x^y", "y", false, true},
        {"x ; y", "z", false, false},
        {"a*a", "a", false, false},
        {"", "", false, true},
        {"", "x", false, false},
        {"a?c", "abc", true, true},
        {"a?c", "ac", true, false},
        {"*b*", "abc", true, true},
        {"  abc  ", "abc", true, true},
        {"a b", "a b", true, true},
    });
}

TEST(AdvUtilFilter, TermsCombineFromLeftToRightWithoutPrecedence)
{
    // (x or y) and z: false for y alone although "x;y&z" reads like x or (y and z) would be.
    ExpectConditions({
        {"x;y&z", "y", true, false},
        {"x;y&y*", "y", true, true},
        {"x&y;y", "y", true, true},
    });
}

TEST(AdvUtilFilter, ComparisonsTryNumbersThenDatesThenTexts)
{
    ExpectConditions({
        {">=10", "10", false, true},
        {">10", "10", false, false},
        {"<=10", "10", false, true},
        {"<9", "10", false, false},
        {">9", "10", false, true},               // numbers, not texts
        {">1/2/2020", "1/10/2020", false, true}, // dates
        {">b", "c", true, true},                 // texts
        {"<b", "c", true, false},
        {"> 5", "6", false, true},
        {"<5", "abc", false, false}, // "ABC" after "5" as texts
    });
    ExpectConditions({{">31.12.2019", "1.1.2020", false, true}}, TestSupport::DotsAndComma());
}

TEST(AdvUtilFilter, LongComparisonOperandsAreNotCut)
{
    const std::string Long(300, 'a');
    EXPECT_TRUE(MatchFilterPattern(">" + Long, Long + "b", US));
    EXPECT_FALSE(MatchFilterPattern(">" + Long + "b", Long + "a", US));
}

TEST(AdvUtilFilter, BangInvertsWhenThePatternBeforeItMatchesTheStart)
{
    struct Case {
        std::string Pattern, Value;
        bool Match;
    };
    const std::vector<Case> Cases = {
        {"!abc", "abc", false}, {"!abc", "abd", true}, {"a!bc", "abc", false},
        {"a!bc", "xbc", false}, {"a!b*", "axe", true}, {"!", "", false},
        {"!", "x", true},       {"a*!", "abc", false},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(MatchFilterPattern(C.Pattern, C.Value, US), C.Match)
            << C.Pattern << " on " << C.Value;
}

TEST(AdvUtilFilter, ManyStarsTakeTimeBoundedByTheLengths)
{
    const std::string Pattern = std::string(40, '*') + std::string(40, 'a') + "*b";
    const auto Run = [&](std::size_t Length) {
        const std::string Value(Length, 'a');
        EXPECT_FALSE(MatchFilterPattern(Pattern, Value, US));
        EXPECT_TRUE(MatchFilterPattern(Pattern, Value + "b", US));
    };
    // Sixteen times the value may take about sixteen times as long, never 256; backtracking
    // over the stars would not end at all.
    EXPECT_TRUE(TestSupport::GrowsLessThan(
        64.0, [&] { Run(1250); }, [&] { Run(20000); }));
}

// The matcher's answer as a table of booleans over the value's prefixes, a row per pattern
// character: slow, and plainly right.
bool WildcardsByTable(const std::string& Pattern, const std::string& Value)
{
    std::vector<bool> Row(Value.size() + 1, false);
    Row[0] = true;
    bool Inverted = false;
    bool SeenBang = false;
    for (const char P : Pattern) {
        if (P == '!') {
            if (!SeenBang)
                Inverted = std::find(Row.begin(), Row.end(), true) != Row.end();
            SeenBang = true;
            continue;
        }
        std::vector<bool> Next(Row.size(), false);
        Next[0] = P == '*' && Row[0];
        for (std::size_t J = 1; J < Row.size(); ++J)
            Next[J] =
                P == '*' ? Row[J] || Next[J - 1] : Row[J - 1] && (P == '?' || P == Value[J - 1]);
        Row.swap(Next);
    }
    return Row.back() != Inverted;
}

TEST(AdvUtilFilter, WildcardsAnswerAsTheTableOverThePrefixes)
{
    std::mt19937 Random(7);
    const auto Pick = [&Random](int N) { return int(Random() % unsigned(N)); };
    // Values across the 64-character steps of the matcher's rows.
    for (int Round = 0; Round < 4000; ++Round) {
        std::string Value(std::size_t(Pick(200)), 'a');
        for (char& C : Value)
            C = "aab"[Pick(3)];
        std::string Pattern;
        const int Length = Pick(12);
        for (int I = 0; I < Length; ++I)
            Pattern += "ab*?!"[Pick(Round % 2 ? 5 : 4)];
        if (Round % 3 == 0 && !Value.empty()) // a pattern that nearly fits
            Pattern = Value.substr(0, std::size_t(Pick(int(Value.size())))) + "*" +
                      Value.substr(std::size_t(Pick(int(Value.size()))));
        ASSERT_EQ(MatchFilterPattern(Pattern, Value, US), WildcardsByTable(Pattern, Value))
            << "'" << Pattern << "' on '" << Value << "'";
    }
}

// A long pattern against a long cell, and a long run of blanks in a condition, cost time in
// proportion to their length: sixteen times the text may take about sixteen times as long,
// never 256 (a 64 KiB filter on a 64 KiB cell took seconds).
TEST(AdvUtilFilter, LongPatternsAndCellsTakeTimeLinearInTheirLength)
{
    const auto Alternating = [](std::size_t Length) {
        std::string Text;
        while (Text.size() < Length)
            Text += "a|";
        return Text;
    };
    const auto Match = [&](std::size_t Length) {
        const std::string Pattern = Alternating(Length);
        ASSERT_TRUE(MatchFilterCondition(Pattern, Pattern, false, US));
        ASSERT_FALSE(MatchFilterCondition(Pattern, Pattern + "a", false, US));
        ASSERT_TRUE(MatchFilterCondition("?" + Pattern.substr(1), Pattern, true, US));
        const std::string Blanks = "a" + std::string(Length, ' ') + "b";
        ASSERT_TRUE(MatchFilterCondition(Blanks, Blanks, true, US));
    };
    EXPECT_TRUE(TestSupport::GrowsLessThan(
        64.0, [&] { Match(1024); }, [&] { Match(16384); }));
}

TEST(AdvUtilNames, CapitalizeNameGivesNamesTheirCapitals)
{
    struct Case {
        std::string Text, Name;
    };
    const std::vector<Case> Cases = {
        {"JOHN MCDONALD II", "John McDonald II"},
        {"mcintyre", "McIntyre"},
        {"mary o'brien-smith", "Mary O'Brien-Smith"},
        {"louis xiv iii", "Louis Xiv III"},
        {"henry iv", "Henry IV"},
        {"smith, j.r.", "Smith, J.R."},
        {"", ""},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(CapitalizeName(C.Text), C.Name) << C.Text;
}

} // namespace
