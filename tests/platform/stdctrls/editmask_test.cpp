// The edit mask language alone: parsing the fields, which characters each position takes with
// its case, the edit and value forms of a text, completeness, and malformed masks.
#include "platform/stdctrls/editmask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace EditMask {
namespace {

// Parses with '/' as the date separator and ':' as the time separator. Those mask characters show
// as these two in the edit text.
TParsedMask ParseWithUSSeparators(const std::string& Mask)
{
    return ParseMask(Mask, '/', ':');
}

} // namespace

TEST(EditMaskTest, ParsesFieldsLiteralsAndDirectives)
{
    struct TCase {
        const char* Mask;
        const char* Empty; // the edit text with every input blank
        bool SaveLiterals;
        char Blank;
        bool Reverse;
    };
    // A mask may end with ";save;blank". A 1 or 0 sets SaveLiterals, and the last part gives the
    // blank character, '_' when absent. A leading '!' sets Reverse. '\' makes the next character a
    // literal. Case directives such as '>' and '<' take no position, so ">LL<ll<>cc" has six.
    const std::vector<TCase> Cases = {
        {"!\\(999\\)000-0000;1;_", "(___)___-____", true, '_', true},
        {"(999)000-0000;0;*", "(***)***-****", false, '*', false},
        {"00/00/00", "__/__/__", true, '_', false},
        {"90:00", "__:__", true, '_', false},
        {"\\L\\0_A", "L0 _", true, '_', false},
        {"\\;0;0; ", "; ", false, ' ', false}, // an escaped separator is a literal
        {">LL<ll<>cc", "______", true, '_', false},
        {"", "", true, '_', false},
        {";0;#", "", false, '#', false},
        {"x\\", "x", true, '_', false}, // a trailing escape is dropped
        {"\xE2\x82\xAC"
         "00",
         "\xE2\x82\xAC__", true, '_', false},
        // Bytes that start no character cannot join in the edit text.
        {"\xC9\\\x83", "\xEF\xBF\xBD\xEF\xBF\xBD", true, '_', false},
    };
    for (const TCase& Case : Cases) {
        const TParsedMask Mask = ParseWithUSSeparators(Case.Mask);
        EXPECT_EQ(EmptyEditText(Mask), Case.Empty) << Case.Mask;
        EXPECT_EQ(Mask.SaveLiterals, Case.SaveLiterals) << Case.Mask;
        EXPECT_EQ(Mask.Reverse, Case.Reverse) << Case.Mask;
        // A row whose Blank is a space skips the Blank check, so there only the edit text and the
        // two flags are compared.
        if (Case.Blank != ' ') {
            EXPECT_EQ(Mask.Blank, Case.Blank) << Case.Mask;
        }
    }
    // The separators come from the locale.
    EXPECT_EQ(EmptyEditText(ParseMask("00/00 00:00", '.', '-')), "__.__ __-__");
}

TEST(EditMaskTest, EachPositionTakesItsCharactersWithCaseForced)
{
    struct TCase {
        const char* Mask;
        const char* Ch;
        bool Taken;
        const char* Out;
    };
    // Traced by rule: L takes letters, including a two-byte one; 0 takes digits; 9 refuses a
    // blank; # takes a sign; c refuses a tab. A '>' or '<' before L forces the case into Out. A
    // lone byte that starts no whole character is refused by both c and C.
    const std::vector<TCase> Cases = {
        {"L", "a", true, "a"},   {"L", "5", false, ""},    {"l", "\xC3\xA9", true, "\xC3\xA9"},
        {"A", "7", true, "7"},   {"a", "-", false, ""},    {"C", "-", true, "-"},
        {"c", "\t", false, ""},  {"0", "9", true, "9"},    {"0", "x", false, ""},
        {"9", " ", false, ""},   {"#", "+", true, "+"},    {"#", "-", true, "-"},
        {"#", "e", false, ""},   {">L", "q", true, "Q"},   {"<L", "Q", true, "q"},
        {"><L", "q", true, "q"}, {"<>L", "Q", true, "Q"},  {">c", "\xC3\xA9", true, "\xC3\xA9"},
        {">A", "3", true, "3"},  {"c", "\xC9", false, ""}, {"C", "\x83", false, ""},
    };
    for (const TCase& Case : Cases) {
        const TParsedMask Mask = ParseWithUSSeparators(Case.Mask);
        // Each mask must parse to exactly one position, since only Positions[0] is tested.
        ASSERT_EQ(Mask.Positions.size(), 1u) << Case.Mask;
        std::string Out;
        EXPECT_EQ(Accepts(Mask.Positions[0], Case.Ch, Out), Case.Taken)
            << Case.Mask << " " << Case.Ch;
        // Out is compared only when the character was taken.
        if (Case.Taken) {
            EXPECT_EQ(Out, Case.Out) << Case.Mask << " " << Case.Ch;
        }
    }
    // A literal takes nothing, not even itself.
    std::string Out;
    EXPECT_FALSE(Accepts(ParseWithUSSeparators("\\0").Positions[0], "0", Out));
}

TEST(EditMaskTest, FormatMaskTextLaysTheValueIntoTheMask)
{
    struct TCase {
        const char* Mask;
        const char* Value;
        const char* Formatted;
    };
    // With save 0 the value fills the input positions in order, past the literals, and unfilled
    // positions show as blanks: "555123" leaves the last four empty. With save 1 the value is
    // matched position by position, so a refused "x" leaves a blank. '!' fills from the right, "7"
    // giving two blanks then 7. Excess value characters are dropped, as with "00".
    const std::vector<TCase> Cases = {
        {"(999)000-0000;0;_", "5551234567", "(555)123-4567"},
        {"(999)000-0000;0;_", "555123", "(555)123-    "},
        {"(999)000-0000;1;_", "(555)123-4567", "(555)123-4567"},
        {"(999)000-0000;1;_", "(5x5)12", "(5 5)12 -    "}, // refused characters stay blank
        {"!999;0;_", "7", "  7"},
        {">LL;0;_", "ab", "AB"},
        {"00;0;_", "123456", "12"},
        {"", "anything", ""},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(FormatMaskText(Case.Mask, Case.Value), Case.Formatted) << Case.Mask;
}

TEST(EditMaskTest, ValueFormDropsUnsavedLiteralsAndBlanks)
{
    struct TCase {
        const char* Mask;
        const char* EditText;
        const char* Value;
        int FirstIncomplete;
    };
    // FirstIncomplete is the index of the first required position still blank, -1 when none. In
    // "(555)12_-____" that is 7, under a '0'. The 9s are optional, so "(___)123-4567" and "__" are
    // complete. With save 0 the first row keeps only the filled inputs, "55512". With save 1 the
    // literals stay and the blanks become spaces.
    const std::vector<TCase> Cases = {
        {"(999)000-0000;0;_", "(555)12_-____", "55512", 7},
        {"(999)000-0000;1;_", "(555)12_-____", "(555)12 -    ", 7},
        {"(999)000-0000;0;_", "(___)123-4567", "   1234567", -1},
        {"!999;0;_", "__7", "7", -1},
        {"LL;0;_", "a_", "a", 1},
        {"00;0;*", "**", "", 0},
        {"99;0;_", "__", "", -1},
    };
    for (const TCase& Case : Cases) {
        const TParsedMask Mask = ParseWithUSSeparators(Case.Mask);
        EXPECT_EQ(ValueOf(Mask, Case.EditText), Case.Value) << Case.Mask << " " << Case.EditText;
        EXPECT_EQ(FirstIncomplete(Mask, Case.EditText), Case.FirstIncomplete)
            << Case.Mask << " " << Case.EditText;
    }
}

TEST(EditMaskTest, ConformKeepsLiteralsAndBlanksRefusedCharacters)
{
    const TParsedMask Mask = ParseWithUSSeparators("(000)>LL;1;_");
    // Conforming goes position by position. A literal position gets its own character whatever the
    // text holds, an input keeps the text's character if it accepts it (case forced), and anything
    // else is blanked. "#99999999999" thus becomes "(" from the literal, three 9s, ")" over a 9,
    // then blanks where L refuses 9. The text past the mask is dropped.
    EXPECT_EQ(ConformEditText(Mask, "(12x)ab"), "(12_)AB");
    EXPECT_EQ(ConformEditText(Mask, ""), "(___)__");
    EXPECT_EQ(ConformEditText(Mask, "#99999999999"), "(999)__");
}

TEST(EditMaskTest, MalformedMasksKeepTheLengthOfTheirPositions)
{
    // The masks include a lone escape, bare separators, repeated directives, invalid and cut-short
    // UTF-8, and a 6-byte mask with NULs built with an explicit length, since a literal would stop
    // at the first NUL.
    const std::vector<std::string> Masks = {
        "\\",       ";",        ";;", ";;;", "\\;;", "!!!",
        "<<>>",     "\xFF\xFE", "0;", "0;1", "0;1;", std::string("0\0;1;\0", 6),
        "\xE2\x82",
    };
    const std::vector<std::string> Values = {"", "1", "abc", "\xFF\xC3", "(((((("};
    for (const std::string& Text : Masks) {
        const TParsedMask Mask = ParseWithUSSeparators(Text);
        for (const std::string& Value : Values) {
            // Whatever the mask and value, the formatted edit text has exactly one character per
            // position. ValueOf and FirstIncomplete are run on it only to see that they cope.
            const std::string Edit = FormatValue(Mask, Value, Mask.Blank);
            EXPECT_EQ(SplitChars(Edit).size(), Mask.Positions.size()) << Text;
            ValueOf(Mask, Edit);
            FirstIncomplete(Mask, Edit);
        }
    }
}

TEST(EditMaskTest, PastingFillsPositionsPassingMatchingLiteralsAndDroppingRefusals)
{
    const TParsedMask Mask = ParseWithUSSeparators("(999)000-0000;0;_");
    struct TCase {
        const char* Before;
        int Start;
        int Stop;
        const char* Pasted;
        const char* After;
        int Caret;
        bool Refused;
    };
    // Traced: ten digits pasted at 1 fill every input, caret 13. "(555)-12" at 0 passes the '('
    // and ')' it matches, but '-' is refused at input 5, so 1 and 2 go to 5 and 6, caret 7,
    // Refused set. Replacing 2 to 6 with "9" fills 2 and blanks the other inputs, keeping ')'.
    // Extra digits past the end are simply dropped. An empty paste leaves the caret at Start.
    const std::vector<TCase> Cases = {
        {"(___)___-____", 1, 1, "5551234567", "(555)123-4567", 13, false},
        {"(___)___-____", 0, 0, "(555)-12", "(555)12_-____", 7, true},
        {"(555)123-4567", 2, 6, "9", "(59_)_23-4567", 3, false},
        {"(555)123-4567", 12, 13, "1234", "(555)123-4561", 13, false},
        {"(555)123-4567", 1, 1, "", "(555)123-4567", 1, false},
    };
    for (const TCase& Case : Cases) {
        int Caret = -1;
        bool Refused = false;
        EXPECT_EQ(PasteInto(Mask, Case.Before, Case.Start, Case.Stop, Case.Pasted, Caret, Refused),
                  Case.After)
            << Case.Pasted;
        EXPECT_EQ(Caret, Case.Caret) << Case.Pasted;
        EXPECT_EQ(Refused, Case.Refused) << Case.Pasted;
    }
}

TEST(EditMaskTest, TypingOverwritesTheNextInputPosition)
{
    const TParsedMask Mask = ParseWithUSSeparators(">L-0;1;_");
    struct TCase {
        const char* Before;
        int Start;
        int Stop;
        const char* Ch;
        bool Taken;
        const char* After;
        int Caret;
    };
    // A refused character leaves the text unchanged and the caller's -1 in Caret, both at a
    // position L refuses and past the last position.
    const std::vector<TCase> Cases = {
        {"_-_", 0, 0, "x", true, "X-_", 1},
        {"X-_", 1, 1, "4", true, "X-4", 3}, // past the literal
        {"X-4", 0, 3, "q", true, "Q-_", 1}, // a wide selection is blanked first
        {"X-4", 0, 1, "5", false, "X-4", -1},
        {"X-4", 3, 3, "5", false, "X-4", -1}, // past the end
    };
    for (const TCase& Case : Cases) {
        std::string Text = Case.Before;
        int Caret = -1;
        EXPECT_EQ(TypeInto(Mask, Text, Case.Start, Case.Stop, Case.Ch, Caret), Case.Taken)
            << Case.Before << " " << Case.Ch;
        EXPECT_EQ(Text, Case.After) << Case.Before << " " << Case.Ch;
        EXPECT_EQ(Caret, Case.Caret) << Case.Before << " " << Case.Ch;
    }
}

} // namespace EditMask
