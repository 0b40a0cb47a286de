// Tests of the shared text tests: digit counting, blank texts, the comparisons, whole words and
// the mail domain.
#include "app/textrules.h"

#include <gtest/gtest.h>

TEST(TextRules, CountDigitCharsCountsDigitsAndUnderscore)
{
    struct Case {
        const char* Text;
        int Count;
    };
    // '_' counts alongside 0–9, a minus sign does not, and the two non-ASCII bytes count as no
    // digits.
    for (const Case& C : {Case{"", 0}, Case{"42", 2}, Case{"1_2", 3}, Case{"-3", 1}, Case{"abc", 0},
                          Case{"a1b_", 2}, Case{"\xd9\xa3", 0}})
        EXPECT_EQ(CountDigitChars(C.Text), C.Count) << C.Text;
}

TEST(TextRules, BlankTextIsEmptyOrOnlyBackspaceLineBreaksAndBlanks)
{
    EXPECT_TRUE(IsBlankText(""));
    EXPECT_TRUE(IsBlankText("   "));
    EXPECT_TRUE(IsBlankText(std::string("\b\r\n \n")));
    // A tab is not blank here, unlike backspace, carriage return, line feed and space.
    EXPECT_FALSE(IsBlankText("\t"));
    EXPECT_FALSE(IsBlankText(" a "));
    // Built as std::string because a "\0" literal would convert to an empty text and so test the
    // empty case again.
    EXPECT_FALSE(IsBlankText(std::string(1, '\0')));
}

TEST(TextRules, ComparisonsFoldOnlyAsciiLettersAndTreatEmptyPatternsAsTheRuleEngineDoes)
{
    struct Case {
        const char* Text;
        const char* Pattern;
        bool CaseSensitive;
        bool Contains, Equals, Starts, Ends;
    };
    // With an empty pattern, Contains is false while Starts and Ends are true; Equals is true only
    // for an empty text. Only ASCII letters fold, so the non-ASCII pair never matches.
    const Case Cases[] = {
        {"Hello World", "world", false, true, false, false, true},
        {"Hello World", "world", true, false, false, false, false},
        {"Hello", "", false, false, false, true, true},
        {"", "", false, false, true, true, true},
        {"ab", "abc", false, false, false, false, false},
        {"\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89", false, false, false, false, false},
        {"MIXED case", "mixed CASE", false, true, true, true, true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(std::string(C.Text) + " / " + C.Pattern);
        EXPECT_EQ(TextContains(C.Text, C.Pattern, C.CaseSensitive), C.Contains);
        EXPECT_EQ(TextEquals(C.Text, C.Pattern, C.CaseSensitive), C.Equals);
        EXPECT_EQ(TextStartsWith(C.Text, C.Pattern, C.CaseSensitive), C.Starts);
        EXPECT_EQ(TextEndsWith(C.Text, C.Pattern, C.CaseSensitive), C.Ends);
    }
}

TEST(TextRules, WholeWordsAreSplitAtEveryDelimiter)
{
    // There are 35 delimiters, running from tab to '*'. Each one is tried on both sides of the
    // word, and the pattern's case differs to check folding too.
    EXPECT_EQ(WordDelimiterChars.size(), 35u);
    EXPECT_EQ(WordDelimiterChars.front(), '\t');
    EXPECT_EQ(WordDelimiterChars.back(), '*');
    for (char D : WordDelimiterChars)
        EXPECT_TRUE(WholeWordCheck(std::string("a") + D + "free" + D + "b", "FREE", false))
            << static_cast<int>(D);
    struct Case {
        const char* Text;
        const char* Word;
        bool CaseSensitive;
        bool Hit;
    };
    // '_' is no delimiter, so "a_free_b" misses. A pattern of two words never hits, and a blank
    // text or a blank word never hits either.
    const Case Cases[] = {{"Get it FREE!", "free", false, true},
                          {"freedom", "free", false, false},
                          {"free free", "free offer", false, false},
                          {"free", "FREE", true, false},
                          {"   ", "x", false, false},
                          {"x", " ", false, false},
                          {"a_free_b", "free", false, false},
                          {"free", "free", true, true}};
    for (const Case& C : Cases)
        EXPECT_EQ(WholeWordCheck(C.Text, C.Word, C.CaseSensitive), C.Hit)
            << C.Text << " / " << C.Word;
}

TEST(TextRules, MailDomainDropsTheFirstLabelOfThreeOrMore)
{
    struct Case {
        const char* Address;
        const char* Domain;
    };
    // The domain is what follows the last '@', and an address without '@' is taken whole. Three or
    // more dot-separated labels lose the first one, so "x..y", which splits into x, empty, y,
    // gives ".y"; two labels or fewer are kept as they are.
    for (const Case& C : {Case{"a@x.co.uk", "co.uk"}, Case{"a@example.org", "example.org"},
                          Case{"a@mail.example.org", "example.org"}, Case{"a@a.b.c.d", "b.c.d"},
                          Case{"example.org", "example.org"}, Case{"a@b@c.d.e", "d.e"},
                          Case{"a@", ""}, Case{"", ""}, Case{"a@localhost", "localhost"},
                          Case{"a@x..y", ".y"}, Case{"a@x.", "x."}, Case{"a@.x", ".x"}})
        EXPECT_EQ(ExtractMailDomain(C.Address), C.Domain) << C.Address;
}

TEST(TextRules, FoldingTurnsOnlyAToZIntoCapitalsAtEveryPlaceOfAText)
{
    // Every byte value, at every place of texts long and short enough to be folded a word at a
    // time and byte by byte.
    std::string All;
    // All 256 byte values, from 0 up to 255, in order.
    for (int B = 0; B < 256; ++B)
        All += static_cast<char>(B);
    for (std::size_t From = 0; From < 20; ++From)
        for (std::size_t Length : {0u, 1u, 7u, 8u, 9u, 17u, 200u}) {
            // From*13 moves the start from 0 to 247 in steps of 13. Doubling All keeps the longest
            // slice in range: 247 plus 200 is 447, less than 512. The lengths lie on both sides of
            // 8 and 16.
            const std::string Text = (All + All).substr(From * 13, Length);
            std::string Expected = Text;
            for (char& C : Expected)
                C = C >= 'a' && C <= 'z' ? static_cast<char>(C - 32) : C;
            // Folded starts out with longer, stale content, so the test checks that the output
            // form replaces it entirely and leaves no tail behind.
            std::string Folded = "left over from before, longer than some of the texts";
            FoldText(Text, Folded);
            EXPECT_EQ(Folded, Expected) << From << " " << Length;
            EXPECT_EQ(FoldText(Text), Expected);
        }
}
