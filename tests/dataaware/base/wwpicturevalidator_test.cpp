// The picture-mask validator: the worked outcomes of the mask language (literals, digits, letters
// with case conversion, groups, alternatives, repetitions, auto-fill), the syntax rules, the typed
// blank taken as the expected literal, and UTF-8 text matched a character per mask position.
#include "dataaware/base/wwpicturevalidator.h"
#include "tests/support/growth.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* Name(TwwPictureResult R)
{
    static const char* const Names[] = {"pmComplete",        "pmIncomplete", "pmEmpty",
                                        "pmError",           "pmSyntax",     "pmAmbiguous",
                                        "pmIncompleteNoFill"};
    return R <= pmIncompleteNoFill ? Names[R] : "?";
}

struct TCase {
    std::string Mask;
    std::string Typed;
    std::vector<bool> AutoFill; // each run
    TwwPictureResult Result;
    std::string After;
};

void Check(const std::vector<TCase>& Cases)
{
    for (const TCase& Case : Cases) {
        for (bool Fill : Case.AutoFill) {
            SCOPED_TRACE("mask \"" + Case.Mask + "\" text \"" + Case.Typed + "\" fill " +
                         (Fill ? "yes" : "no"));
            TwwPictureValidator Validator(Case.Mask, Fill);
            std::string Text = Case.Typed;
            const TwwPictureResult R = Validator.ApplyPicture(Text, Fill);
            EXPECT_STREQ(Name(R), Name(Case.Result));
            EXPECT_EQ(Text, Case.After);
        }
    }
}

const std::vector<bool> Yes{true};
const std::vector<bool> No{false};
const std::vector<bool> Either{false, true};

} // namespace

TEST(WwPictureValidator, WorkedOutcomes)
{
    const std::string Phone = "(###)###-####";
    Check({
        {Phone, "(555)123-4567", Yes, pmComplete, "(555)123-4567"},
        {Phone, "(555)123", Yes, pmIncomplete, "(555)123-"},
        {Phone, "(555)123", No, pmIncomplete, "(555)123"},
        {Phone, "(555)123 ", No, pmIncomplete, "(555)123-"},
        {Phone, "5551234567", Yes, pmError, "5551234567"},
        {"{Jan,Feb,Mar}", "j", Yes, pmComplete, "Jan"},
        {"{Jan,Feb,Mar}", "j", No, pmIncomplete, "J"},
        {"{Jan,Feb,Mar}", "fe", Yes, pmComplete, "Feb"},
        {"&*?", "abc", Either, pmComplete, "Abc"},
        {"~~~", "ABC", Either, pmComplete, "abc"},
        {"*3#", "12", Either, pmIncomplete, "12"},
        {"*3#", "1234", Either, pmError, "1234"},
        {"*3[#]", "12", Either, pmComplete, "12"},
        {"#*12[#]", "1", Either, pmIncomplete, "1"},
        {"#[#][#]", "12", Either, pmComplete, "12"},
        {"##;###", "12", Yes, pmIncomplete, "12#"},
        {"{##-##,## ##}", "12 ", Yes, pmIncomplete, "12-"},
        {"{## ##,##-##}", "12 ", Yes, pmIncomplete, "12 "},
        {"#{[a]b}", "1", Either, pmIncomplete, "1"},
        {"#{[a],b}", "1", Either, pmComplete, "1"},
        {"{##}/{##}/{####}", "12", Yes, pmIncomplete, "12/"},
    });
}

TEST(WwPictureValidator, EmptyTextAndLeadingLiterals)
{
    Check({
        // Empty text returns before matching: no fill.
        {"-", "", Either, pmEmpty, ""},
        {"(###)", "", Either, pmEmpty, ""},
        // The caller supplies a leading literal.
        {"(###)###-####", "5", Yes, pmError, "5"},
        {"(###)", "(", Yes, pmIncomplete, "("},
    });
}

TEST(WwPictureValidator, TypedBlankBecomesTheLiteralOnlyAtTheEnd)
{
    Check({
        {"##-##", "12 ", No, pmIncomplete, "12-"},
        {"##-##", "12 3", No, pmError, "12 3"},
        // A literal blank matched by a typed blank at the end uses up the exception for the
        // rest of the same alternative scan.
        {"{## ##,##-##}", "12 ", No, pmIncomplete, "12 "},
    });
}

TEST(WwPictureValidator, ClassesAndCase)
{
    Check({
        {"#", "a", Either, pmError, "a"},
        {"?", "1", Either, pmError, "1"},
        {"?", "\x80", Either, pmError, "\x80"},    // 128 is no letter
        {"&", "\xE9", Either, pmComplete, "\xC9"}, // é upper-cased as Windows-1252
        {"!!", "a1", Either, pmComplete, "A1"},
        {"@@", "a ", Either, pmComplete, "a "},
        {"abc", "ABC", Either, pmComplete, "abc"}, // literals ignore ASCII case
        {";*;#", "*#", Either, pmComplete, "*#"},
        {";*;#", "*1", Either, pmError, "*1"},
    });
}

TEST(WwPictureValidator, SyntaxRules)
{
    for (const std::string Mask : {"", "##;", "#*", "[#", "{#", "#]", "#}", "[#}"}) {
        TwwPictureValidator Validator(Mask, true);
        EXPECT_EQ(Validator.Status(), 1) << Mask;
        std::string Text;
        EXPECT_EQ(Validator.ApplyPicture(Text, false), pmSyntax) << Mask;
        std::string Typed = "anything";
        EXPECT_TRUE(Validator.CheckInput(Typed, false)) << Mask;
        EXPECT_FALSE(Validator.IsCompleteInput("")) << Mask;
    }
    for (const std::string Mask : {";*", "[;]]", "#", "{a,b}", "*[#]", "]["}) {
        TwwPictureValidator Validator(Mask, false);
        EXPECT_EQ(Validator.Status(), 0) << Mask;
    }
}

TEST(WwPictureValidator, MasksNestedDeeperThanAnyPictureAreRefused)
{
    const std::string Deep = std::string(300, '{') + "#" + std::string(300, '}');
    EXPECT_EQ(TwwPictureValidator(Deep, false).Status(), 1);
    const std::string Stars = std::string(300, '*') + "#";
    EXPECT_EQ(TwwPictureValidator(Stars, false).Status(), 1);
    const std::string Fine = std::string(100, '{') + "#" + std::string(100, '}');
    TwwPictureValidator Validator(Fine, false);
    EXPECT_EQ(Validator.Status(), 0);
    std::string Text = "1";
    EXPECT_EQ(Validator.ApplyPicture(Text, false), pmComplete);
}

TEST(WwPictureValidator, AGroupLeftOpenMatchesNoText)
{
    // Brackets balance in total, so the mask is usable, but the last brace opens a group that
    // never closes.
    TwwPictureValidator Validator("#[b,}a]{", true);
    EXPECT_EQ(Validator.Status(), 0);
    Check({{"#[b,}a]{", "1\xF0", Either, pmError, "1\xF0"},
           {"#[b,}a]{", "1", Either, pmIncomplete, "1"},
           {"#}{", "1}", Either, pmIncomplete, "1}"},
           {"#}{", "1}x", Either, pmError, "1}x"},
           // The repetition inside takes the closing bracket as its element: an optional group
           // left open, skipped each time.
           {"*4[#*]", "112", Either, pmError, "112"},
           {"#[#*]", "1", Either, pmComplete, "1"}});
}

TEST(WwPictureValidator, CheckInputAndIsCompleteInput)
{
    TwwPictureValidator Fill("(###)###-####", true);
    EXPECT_EQ(Fill.Options(), TwwPictureValidator::poAutoFill);
    EXPECT_EQ(Fill.PictureText(), "(###)###-####");
    std::string Text = "(555)123";
    EXPECT_TRUE(Fill.CheckInput(Text, false));
    EXPECT_EQ(Text, "(555)123-");
    Text = "(555)123";
    EXPECT_TRUE(Fill.CheckInput(Text, true));
    EXPECT_EQ(Text, "(555)123");
    Text = "x";
    EXPECT_FALSE(Fill.CheckInput(Text, false));

    EXPECT_TRUE(Fill.IsCompleteInput(""));
    EXPECT_TRUE(Fill.IsCompleteInput("(555)123-4567"));
    EXPECT_FALSE(Fill.IsCompleteInput("(555)123"));

    TwwPictureValidator Plain("#", false);
    EXPECT_EQ(Plain.Options(), 0);
}

TEST(WwPictureValidator, AlternativesSeeEarlierRewriting)
{
    // The first alternative upper-cases the letter before failing; the second sees "A".
    Check(
        {{"{&1,A2}", "a2", Either, pmComplete, "A2"}, {"{&1,a2}", "a2", Either, pmComplete, "a2"}});
}

TEST(WwPictureValidator, OpenRepetitionOfSomethingThatMatchesNothingEnds)
{
    Check({
        {"*[#]", "x", Either, pmError, "x"},
        {"*[#]", "12", Either, pmComplete, "12"},
        {"*{[#]}", "a", Either, pmError, "a"},
    });
}

TEST(WwPictureValidator, NestedCountedRepetitionsOfNothingEndQuickly)
{
    // Each occurrence takes no text, so the outer ones need not run 65535 times each.
    TwwPictureValidator Validator("*65535[*65535[*65535[#]]]x", false);
    std::string Text = "x";
    EXPECT_EQ(Validator.ApplyPicture(Text, false), pmComplete);
}

// A mask costs time in proportion to its length: a repetition of a repetition of ... is walked
// once, however many levels try their alternatives on the text. Masks of 16, 64 and 256
// levels (the most the syntax rules allow) each cost about 4 times the one before; a walk per
// level and alternative would cost 16 times. The bound lies between, as a loaded machine's
// caches move a small work's ratio well past 4.
TEST(WwPictureValidator, NestedRepetitionsCostTimeInProportionToTheMask)
{
    const auto Apply = [](int Levels, const std::string& Typed) {
        return [Levels, Typed] {
            const std::string Mask = "&" + std::string(static_cast<std::size_t>(Levels), '*') + "?";
            for (int Round = 0; Round < 4; ++Round)
                for (bool Fill : {false, true}) {
                    TwwPictureValidator Validator(Mask, Fill);
                    std::string Text = Typed;
                    Validator.ApplyPicture(Text, Fill);
                    EXPECT_EQ(Text.substr(0, 1), "A");
                }
        };
    };
    for (const std::string& Typed : {std::string("ab"), std::string("abcdefgh1")}) {
        SCOPED_TRACE(Typed);
        EXPECT_TRUE(TestSupport::GrowsLessThan(8, Apply(16, Typed), Apply(64, Typed)));
        EXPECT_TRUE(TestSupport::GrowsLessThan(8, Apply(64, Typed), Apply(256, Typed)));
    }
}

TEST(WwPictureValidator, Utf8TextTakesOneCharacterPerPosition)
{
    Check({
        {"???", "\xC3\xA9t\xC3\xA9", Either, pmComplete, "\xC3\xA9t\xC3\xA9"},
        {"&&", "\xC3\xA9\xC3\xBC", Either, pmComplete, "\xC3\x89\xC3\x9C"},
        {"~~", "\xC3\x89\xD0\x96", Either, pmComplete, "\xC3\xA9\xD0\xB6"},
        {"##", "1\xC3\xA9", Either, pmError, "1\xC3\xA9"},
        {"?", "\xE2\x82\xAC", Either, pmError, "\xE2\x82\xAC"}, // the euro sign is no letter
        {"@-@", "\xE2\x82\xAC-\xC3\xA9", Either, pmComplete, "\xE2\x82\xAC-\xC3\xA9"},
        {"\xC3\xA4#",
         "\xC3\xA4"
         "1",
         Either, pmComplete,
         "\xC3\xA4"
         "1"},
        {"!!", "\xC3\xA6x", Either, pmComplete, "\xC3\x86X"},
    });
}
