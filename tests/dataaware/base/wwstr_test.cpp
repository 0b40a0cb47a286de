// The string routines: delimited tokens with short and word separators, splitting, trimming,
// character replacement, case-blind comparison, file names and the general tokenizer.
#include "dataaware/base/wwstr.h"
#include "platform/rtl/stringlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wwstr;

namespace {

// One call's result: the token it gave and the position it left.
struct TTokenStep {
    std::string Token;
    int Position;
};

// Positions are 1-based and the token starts as "unchanged", so a call that never assigns it would
// show. Each step continues from the position the previous call left.
std::vector<TTokenStep> DelimitedSteps(const std::string& Text, const std::string& Separator,
                                       int Steps)
{
    std::vector<TTokenStep> Result;
    int Position = 1;
    for (int I = 0; I < Steps; ++I) {
        std::string Token = "unchanged";
        GetDelimitedToken(Text, Separator, Position, Token);
        Result.push_back({Token, Position});
    }
    return Result;
}

// The list starts holding "old", so the results show that SplitToStringList empties it before
// adding the parts.
std::vector<std::string> Split(const std::string& Text, char Separator)
{
    TStringList List;
    List.Add("old");
    SplitToStringList(Text, Separator, &List);
    std::vector<std::string> Parts;
    for (int I = 0; I < List.Count(); ++I)
        Parts.push_back(List.Strings(I));
    return Parts;
}

// The loop stops once the position leaves the text or fails to advance, so a call that does not
// move cannot loop forever.
std::vector<std::string> ScanAll(const std::string& Text, int Options, const TCharSet& Delimiters)
{
    std::vector<std::string> Tokens;
    int Position = 1;
    while (Position >= 1 && Position <= static_cast<int>(Text.size())) {
        std::string Token;
        const int Before = Position;
        ScanToken(Text, Position, Options, Token, Delimiters);
        Tokens.push_back(Token);
        if (Position <= Before)
            break;
    }
    return Tokens;
}

} // namespace

// After "a" the position is 3, just past the separator. The last part sets -1, and later calls
// give an empty token and keep -1.
TEST(WwStrDelimited, OneCharacterSeparatorWalksThePartsThenStaysAtMinusOne)
{
    const auto Steps = DelimitedSteps("a;b", ";", 3);
    EXPECT_EQ(Steps[0].Token, "a");
    EXPECT_EQ(Steps[0].Position, 3);
    EXPECT_EQ(Steps[1].Token, "b");
    EXPECT_EQ(Steps[1].Position, -1);
    EXPECT_EQ(Steps[2].Token, "");
    EXPECT_EQ(Steps[2].Position, -1);
}

TEST(WwStrDelimited, TrailingSeparatorGivesAnEmptyLastCall)
{
    // After "ab" the position is 4, past the end of the three-character text, and the next call
    // gives an empty token and -1.
    const auto Steps = DelimitedSteps("ab;", ";", 2);
    EXPECT_EQ(Steps[0].Token, "ab");
    EXPECT_EQ(Steps[0].Position, 4);
    EXPECT_EQ(Steps[1].Token, "");
    EXPECT_EQ(Steps[1].Position, -1);
}

TEST(WwStrDelimited, WordSeparatorIsFoundBetweenBlanksIgnoringCase)
{
    // "Name" is at 1-4, a blank at 5, "and" at 6-8 and a blank at 9, so the next part starts at
    // 10. "City" is at 10-13, a blank at 14, "AND" at 15-17 and a blank at 18, so "Zip" starts at
    // 19.
    const auto Steps = DelimitedSteps("Name and City AND Zip", "and", 3);
    EXPECT_EQ(Steps[0].Token, "Name");
    EXPECT_EQ(Steps[0].Position, 10);
    EXPECT_EQ(Steps[1].Token, "City");
    EXPECT_EQ(Steps[1].Position, 19);
    EXPECT_EQ(Steps[2].Token, "Zip");
    EXPECT_EQ(Steps[2].Position, -1);
    // Not a word of its own: no separator.
    EXPECT_EQ(DelimitedSteps("Sandwich", "and", 1)[0].Token, "Sandwich");
}

TEST(WwStrDelimited, NothingHappensAtPositionZeroOrBelow)
{
    // A position of zero or below empties the token and leaves the position as it was. A position
    // past the end (9 on a three-character text) becomes -1 instead.
    for (int Start : {0, -1, -7}) {
        int Position = Start;
        std::string Token = "x";
        GetDelimitedToken("a;b", ";", Position, Token);
        EXPECT_EQ(Token, "");
        EXPECT_EQ(Position, Start);
    }
    int Past = 9;
    std::string Token;
    GetDelimitedToken("a;b", ";", Past, Token);
    EXPECT_EQ(Past, -1);
}

TEST(WwStrDelimited, Utf8PartsStayWhole)
{
    const auto Steps = DelimitedSteps("Gr\xC3\xBC\xC3\x9F"
                                      "e\tK\xC3\xB6ln",
                                      "\t", 2);
    EXPECT_EQ(Steps[0].Token, "Gr\xC3\xBC\xC3\x9F"
                              "e");
    EXPECT_EQ(Steps[1].Token, "K\xC3\xB6ln");
}

TEST(WwStrSplit, Table)
{
    struct TCase {
        std::string Text;
        std::vector<std::string> Parts;
    };
    // An empty text gives one empty part, and n separators always give n + 1 parts, empty ones
    // included.
    const std::vector<TCase> Cases = {
        {"", {""}},       {";;", {"", "", ""}}, {"a;b;", {"a", "b", ""}}, {"a;;b", {"a", "", "b"}},
        {"one", {"one"}},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(Split(Case.Text, ';'), Case.Parts) << Case.Text;
    EXPECT_EQ(Split("F1\tF2", '\t'), (std::vector<std::string>{"F1", "F2"}));
}

TEST(WwStrTrim, BlanksTabsAndSets)
{
    std::string Text = " \t a b \t ";
    TrimBlanksAndTabs(Text);
    EXPECT_EQ(Text, "a b");

    std::string All = "xxyx";
    // When every character is in the set, the whole text goes.
    TrimLeadingChars(All, TCharSet("xy"));
    EXPECT_EQ(All, "");

    std::string Lead = "00120";
    TrimLeadingChars(Lead, TCharSet("0"));
    EXPECT_EQ(Lead, "120");

    std::string Trail = "12.500";
    TrimTrailingChars(Trail, TCharSet("0"));
    EXPECT_EQ(Trail, "12.5");
}

TEST(WwStrCharacters, ReplaceRemoveCountAndSplitAtACharacter)
{
    EXPECT_EQ(RemoveCharacter("a-b-c", '-'), "abc");
    EXPECT_EQ(ReplaceCharacter("a~b~c", '~', ' '), "a b c");
    // A replacement holding the character is not replaced again.
    EXPECT_EQ(ReplaceCharacterWithText("a~b~", '~', "~~"), "a~~b~~");
    EXPECT_EQ(ReplaceCharacterWithText("abc", '~', "x"), "abc");
    // Adjacent separators each count: "a;b;;c" holds three.
    EXPECT_EQ(CountCharacter("a;b;;c", ';'), 3);
    EXPECT_EQ(CountCharacter("", ';'), 0);
    // Both routines split at the first '=' only. Without the character, both give an empty text.
    EXPECT_EQ(TextBeforeChar("Name=Value=2", '='), "Name");
    EXPECT_EQ(TextAfterChar("Name=Value=2", '='), "Value=2");
    EXPECT_EQ(TextBeforeChar("NoSign", '='), "");
    EXPECT_EQ(TextAfterChar("NoSign", '='), "");
}

TEST(WwStrCharacters, EqualIgnoringCaseFoldsAsciiOnly)
{
    EXPECT_TRUE(EqualIgnoringCase("TCustomGrid", "tcustomgrid"));
    EXPECT_FALSE(EqualIgnoringCase("TCustomGrid", "TCustomGrids"));
    // Only ASCII letters fold, so the two-byte forms of a lowercase and an uppercase umlaut
    // differ.
    EXPECT_FALSE(EqualIgnoringCase("\xC3\xA4", "\xC3\x84")); // ä and Ä are not ASCII
    EXPECT_TRUE(EqualIgnoringCase("", ""));
}

TEST(WwStrFileName, BareFileName)
{
    // The directory and everything from the first dot on are dropped, so a name with two dots
    // keeps only its first part.
    EXPECT_EQ(BareFileName("/opt/tarnwick/tarnwick.backup.ini"), "tarnwick");
    EXPECT_EQ(BareFileName("/opt/tarnwick/tarnwick"), "tarnwick");
    EXPECT_EQ(BareFileName("name.ext"), "name");
    EXPECT_EQ(BareFileName(""), "");
}

TEST(WwStrScan, DelimitersAreTokensOfTheirOwn)
{
    const TCharSet Comma(",");
    // With stSkipBlanks, blanks before a token are passed over, and each delimiter comes back as a
    // one-character token.
    EXPECT_EQ(ScanAll("ab,c", stSkipBlanks, Comma), (std::vector<std::string>{"ab", ",", "c"}));
    EXPECT_EQ(ScanAll("a,c", stSkipBlanks, Comma), (std::vector<std::string>{"a", ",", "c"}));
    EXPECT_EQ(ScanAll("  ab ,  c", stSkipBlanks, Comma),
              (std::vector<std::string>{"ab", ",", "c"}));
}

TEST(WwStrScan, BlanksEndATokenUnlessOptionEight)
{
    const TCharSet Comma(",");
    int Position = 1;
    std::string Token;
    ScanToken("two words,x", Position, 0, Token, Comma);
    EXPECT_EQ(Token, "two");
    // Position 4 is the blank after "two". With stBlanksInToken the token runs on to the comma at
    // 10.
    EXPECT_EQ(Position, 4);
    // Without skipping, the blank itself is the next one-character token.
    ScanToken("two words,x", Position, 0, Token, Comma);
    EXPECT_EQ(Token, " ");

    Position = 1;
    ScanToken("two words,x", Position, stBlanksInToken, Token, Comma);
    EXPECT_EQ(Token, "two words");
    EXPECT_EQ(Position, 10);
}

TEST(WwStrScan, QuotedTokens)
{
    const TCharSet None;
    struct TCase {
        std::string Text;
        int Options;
        std::string Token;
        int Position;
    };
    // A quoted token stops after its closing quote: in "\"a b\" c" it ends at 5, leaving position
    // 6. An unclosed quote runs to the end, 10 for the nine-character text. Without stQuoted, the
    // quote is an ordinary character and the blank at 3 ends the token.
    const std::vector<TCase> Cases = {
        {"\"a b\" c", stQuoted, "\"a b\"", 6},
        {"\"a b\" c", stQuoted | stStripQuotes, "a b", 6},
        {"\"open end", stQuoted, "\"open end", 10},
        {"\"open end", stQuoted | stStripQuotes, "open end", 10},
        {"\"\"", stQuoted | stStripQuotes, "", 3},
        {"  \"x\"", stSkipBlanks | stQuoted | stStripQuotes, "x", 6},
        {"\"a b\"", 0, "\"a", 3},
    };
    for (const TCase& Case : Cases) {
        int Position = 1;
        std::string Token;
        ScanToken(Case.Text, Position, Case.Options, Token, None);
        EXPECT_EQ(Token, Case.Token) << Case.Text << " options " << Case.Options;
        EXPECT_EQ(Position, Case.Position) << Case.Text << " options " << Case.Options;
    }
}

TEST(WwStrScan, NothingAtTheEndOrOutside)
{
    // Position 4 on "abc" is one past the end: nothing is read and the position stays.
    for (int Start : {0, -1, 4}) {
        int Position = Start;
        std::string Token = "x";
        ScanToken("abc", Position, stSkipBlanks, Token, TCharSet());
        EXPECT_EQ(Token, "");
        EXPECT_EQ(Position, Start);
    }
    int Position = 4;
    std::string Token = "x";
    // From 4, skipping the trailing blanks reaches 7, one past the six characters, with an empty
    // token.
    ScanToken("abc   ", Position, stSkipBlanks, Token, TCharSet());
    EXPECT_EQ(Token, "");
    EXPECT_EQ(Position, 7);
}

TEST(WwStrScan, Utf8LettersBelongToTheToken)
{
    int Position = 1;
    std::string Token;
    // Each accented letter is two bytes, so "\xC3\xA9t\xC3\xA9" is five bytes and the blank after
    // it is at 6.
    ScanToken("\xC3\xA9t\xC3\xA9 x", Position, 0, Token, TCharSet());
    EXPECT_EQ(Token, "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(Position, 6);
}

TEST(WwStrNumbers, LargerOf)
{
    EXPECT_EQ(LargerOf(3, 7), 7);
    EXPECT_EQ(LargerOf(-3, -7), -3);
    EXPECT_EQ(LargerOf(5, 5), 5);
}
