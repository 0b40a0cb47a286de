// Tests of the grid's text-field, cell-kind and line-break helpers.
#include "controls/grid/advutil.h"

#include "platform/rtl/stringlist.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The escape character is the marker that both starts an escaped coding and prefixes each escaped
// character.
const std::string ESC = "\x1b";

TEST(AdvUtilText, CutFieldTakesThePartBeforeTheDelimiter)
{
    // With the delimiter ", " the rest keeps " two": only "one" and the comma are removed. Without
    // a match the result is empty and the text stays whole.
    std::string Text = "one, two";
    EXPECT_EQ(CutField(Text, ", "), "one");
    EXPECT_EQ(Text, " two");
    std::string Without = "plain";
    EXPECT_EQ(CutField(Without, ";"), "");
    EXPECT_EQ(Without, "plain");
}

TEST(AdvUtilText, JoinLinesRunsStringsTogether)
{
    TStringList Lines;
    Lines.Add("a");
    Lines.Add("bc");
    Lines.Add("");
    Lines.Add("d");
    EXPECT_EQ(JoinLines(&Lines), "abcd");
}

TEST(AdvUtilText, SmallSearchesAndCharacterHelpers)
{
    EXPECT_EQ(FirstCharInSet(",;", "ab;c,d"), ';');
    EXPECT_EQ(FirstCharInSet(",;", "abc"), '\0');
    // With TGridRect{1, 2, 3, 4}, column 3 on row 2 lies inside, while column 4 and row 5 fall
    // outside.
    EXPECT_TRUE(IsInGridRect(TGridRect{1, 2, 3, 4}, 3, 2));
    EXPECT_FALSE(IsInGridRect(TGridRect{1, 2, 3, 4}, 4, 2));
    EXPECT_FALSE(IsInGridRect(TGridRect{1, 2, 3, 4}, 1, 5));
    EXPECT_EQ(CollapseCharRuns(' ', "a  b   c d"), "a b c d");
    EXPECT_EQ(CollapseCharRuns(';', "abc"), "abc");
    std::string Text = "secret";
    FillWithChar(Text, '*');
    EXPECT_EQ(Text, "******");
}

// Positions are 1-based and 0 means none. In "a,b,,c," the first single comma sits at 2, the
// doubled pair at 4 and 5 is skipped, and the final comma at 7 still counts, giving 2. In "ab,,"
// the pair ends the text, so its last comma counts: position 4, count 1.
TEST(AdvUtilText, SingleCharactersSkipDoubledOnesButTheLastAlwaysCounts)
{
    struct Case {
        std::string Text;
        int Pos;
        int Count;
    };
    const std::vector<Case> Cases = {
        {"a,b,,c,", 2, 2}, {"a,,b", 0, 0}, {",", 1, 1}, {"ab,,", 4, 1},
        {"a;b", 0, 0},     {",a,b", 1, 2}, {"", 0, 0},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(PosSingleChar(',', C.Text), C.Pos) << C.Text;
        EXPECT_EQ(CountSingleChar(',', C.Text), C.Count) << C.Text;
    }
}

// Lower-case "</b>" and upper-case "<B>" or "<I>" mark HTML, but lower-case "<b>" alone does not.
// CheckHtml false turns HTML detection off, and a lone "=" is not a formula.
TEST(AdvUtilCells, CellTextKindTellsFormulaRichTextHtmlAndPlain)
{
    struct Case {
        std::string Text;
        bool CheckHtml;
        int Kind;
    };
    const std::vector<Case> Cases = {
        {"a</b>", true, ctkHtml},
        {"<b>bold", true, ctkPlain},
        {"<B>bold", true, ctkHtml},
        {"<I>x", true, ctkHtml},
        {"a</b>", false, ctkPlain},
        {"=A1+B1", true, ctkFormula},
        {"{\\rtf1 x}", true, ctkRichText},
        {"=", true, ctkPlain},
        {"", true, ctkPlain},
        {"plain", true, ctkPlain},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(CellTextKind(C.Text, C.CheckHtml), C.Kind) << C.Text;
}

TEST(AdvUtilCells, UrlsAreRecognisedAndTheirPrefixStripped)
{
    // A prefix anywhere in the text counts, but only in lower case.
    EXPECT_TRUE(IsUrlText("see http://x.org"));
    EXPECT_TRUE(IsUrlText("mailto:a@b.c"));
    EXPECT_FALSE(IsUrlText("MAILTO:a@b.c"));
    EXPECT_FALSE(IsUrlText("plain"));
    struct Case {
        std::string Text, Stripped;
    };
    const std::vector<Case> Cases = {{"http://x.org/a", "x.org/a"},
                                     {"mailto:a@b.c", "a@b.c"},
                                     {"x mailto:a http://b", "b"},
                                     {"plain", "plain"}};
    for (const Case& C : Cases) {
        std::string Text = C.Text;
        StripUrlPrefix(Text);
        EXPECT_EQ(Text, C.Stripped) << C.Text;
    }
}

TEST(AdvUtilCells, CellReferencesGiveColumnAndRow)
{
    TGridCoord Cell;
    // Lower-case letters are accepted; X takes the column after c and Y the row after r.
    ASSERT_TRUE(ParseCellReference("r12c3", Cell));
    EXPECT_EQ(Cell.X, 3);
    EXPECT_EQ(Cell.Y, 12);
    // A reference must be exactly R, digits, C, digits in that order, with no sign and nothing
    // after it.
    for (const char* Bad : {"R1C", "RC1", "R1X1", "C1R1", "R1C1x", "R-1C2", "R1", ""})
        EXPECT_FALSE(ParseCellReference(Bad, Cell)) << Bad;
}

// Each CR LF pair is coded as #9 #8 and other text is left as it is. Decoding with true restores
// every line, and with false it keeps the text before the first break.
TEST(AdvUtilLineBreaks, CrLfTextsAreCodedAsBeforeAndComeBack)
{
    struct Case {
        std::string Text, Coded, FirstLine;
    };
    const std::vector<Case> Cases = {
        {"a\r\nb",
         "a\x09\x08"
         "b",
         "a"},
        {"x\r\n\r\ny\r\n", "x\x09\x08\x09\x08y\x09\x08", "x"},
        {"plain text", "plain text", "plain text"},
        {"", "", ""},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(EncodeLineBreaks(C.Text), C.Coded);
        EXPECT_EQ(DecodeLineBreaks(C.Coded, true), C.Text);
        EXPECT_EQ(DecodeLineBreaks(C.Coded, false), C.FirstLine);
    }
}

// Codings written before escaping existed must still decode unchanged.
TEST(AdvUtilLineBreaks, OldCodedTextsDecodeAsBefore)
{
    // A CR alone was coded as #9 only; without #8 it stays as it is.
    EXPECT_EQ(DecodeLineBreaks("a\x09"
                               "b",
                               true),
              "a\x09"
              "b");
    // LF without CR was written unchanged.
    EXPECT_EQ(DecodeLineBreaks("a\nb", true), "a\nb");
}

// A lone CR, LF, #8 or #9, or a leading escape, would not survive the plain coding. Such texts
// start with ESC, and every code character is then written as ESC plus a letter. In "a\r\nb\nc"
// the lone LF forces escaping, so the CR LF pair itself becomes ESC r ESC n.
TEST(AdvUtilLineBreaks, TextsThePlainCodingWouldLoseAreEscaped)
{
    struct Case {
        std::string Text, Coded;
    };
    const std::vector<Case> Cases = {
        {"a\rb", ESC + "a" + ESC + "rb"},
        {"a\nb", ESC + "a" + ESC + "nb"},
        {"a\x08"
         "b",
         ESC + "a" + ESC + "bb"},
        {"a\tb", ESC + "a" + ESC + "tb"},
        {ESC + "x", ESC + ESC + "ex"},
        {"a\r\nb\nc", ESC + "a" + ESC + "r" + ESC + "nb" + ESC + "nc"},
    };
    for (const Case& C : Cases) {
        const std::string Coded = EncodeLineBreaks(C.Text);
        EXPECT_EQ(Coded, C.Coded);
        // Whatever the text, the coded form holds none of the four characters the plain coding
        // uses.
        EXPECT_EQ(Coded.find_first_of("\r\n\x08\x09"), std::string::npos);
    }
}

// Every text must come back byte for byte, including NUL, multi-byte characters and stray escapes.
// The first-line decode must also agree with CutFirstLine.
TEST(AdvUtilLineBreaks, EveryTextSurvivesEncodeAndDecode)
{
    const std::vector<std::string> Texts = {
        "",
        "plain",
        "a\r\nb",
        "\r\n",
        "a\rb",
        "a\nb",
        "\r",
        "\n",
        "\n\r",
        "a\r\r\nb",
        "tab\there",
        "back\x08space",
        "\x09\x08",
        ESC,
        ESC + "r",
        "mid" + ESC + "dle",
        "end" + ESC,
        ESC + ESC,
        "a\x1b\r\n",
        std::string("nul\0byte", 8),
        "\xC3\xA9t\xC3\xA9\r\n\xE2\x82\xAC",
    };
    for (const std::string& Text : Texts) {
        const std::string Coded = EncodeLineBreaks(Text);
        EXPECT_EQ(Coded.find_first_of("\r\n"), std::string::npos) << Text;
        EXPECT_EQ(DecodeLineBreaks(Coded, true), Text) << Text;
        std::string Rest = Text;
        std::string Line;
        CutFirstLine(Rest, false, Line);
        EXPECT_EQ(DecodeLineBreaks(Coded, false), Line) << Text;
    }
}

// The coding as its description in the header states it, character by character.
std::string ReferenceCoding(const std::string& Text)
{
    std::string Plain;
    // A text starting with ESC cannot take the plain coding, because the decoder would read it as
    // escaped.
    bool PlainComesBack = Text.empty() || Text[0] != '\x1b';
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        // A CR directly followed by LF becomes #9 #8, and the LF is skipped; every other code
        // character makes the plain coding unusable.
        if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n') {
            Plain += "\x09\x08";
            ++I;
        } else {
            if (C == '\r' || C == '\n' || C == '\x08' || C == '\x09')
                PlainComesBack = false;
            Plain += C;
        }
    }
    if (PlainComesBack)
        return Plain;
    std::string Escaped = ESC;
    for (const char C : Text) {
        const std::string Codes = "\x1b\r\n\x08\x09";
        const std::size_t K = Codes.find(C);
        // K indexes "ernbt" in step with Codes, so ESC, CR, LF, #8 and #9 become ESC followed by
        // e, r, n, b and t.
        Escaped += K == std::string::npos ? std::string(1, C) : ESC + "ernbt"[K];
    }
    return Escaped;
}

// Texts of every length up to a few hundred, mostly plain, with the coded characters, other
// control characters and multi-byte characters at any place.
TEST(AdvUtilLineBreaks, CodingMatchesItsDescriptionForRandomTexts)
{
    const std::vector<std::string> Plain = {"a", "Z", " ", ",", "\xC3\xA9", "\xE2\x82\xAC", "\xff"};
    const std::vector<std::string> Controls = {
        "\r\n", "\r", "\n", "\x08", "\x09", ESC, "\x01", "\x1f", "\x7f", std::string(1, '\0')};
    // The fixed seed makes every run draw the same 4000 texts, so a failing round number can be
    // replayed.
    std::mt19937 Random(3);
    for (int Round = 0; Round < 4000; ++Round) {
        // Every tenth round draws up to 400 bytes and the others under 40. Multi-byte pieces may
        // push a text a few bytes past Length.
        const int Length = int(Random() % (Round % 10 == 0 ? 400 : 40));
        // A third of the texts hold no control character, as most cells.
        const bool WithControls = Round % 3 != 0;
        std::string Text;
        while (int(Text.size()) < Length) {
            if (WithControls && Random() % 8 == 0)
                Text += Controls[Random() % Controls.size()];
            else
                Text += Plain[Random() % Plain.size()];
        }
        ASSERT_EQ(EncodeLineBreaks(Text), ReferenceCoding(Text)) << Round;
        // Written into exactly the room promised, which the sanitizer builds would see overrun.
        std::vector<char> Out(MaxEncodedSize(Text));
        const char* Start = Out.data();
        const char* End = EncodeLineBreaksTo(Out.data(), Text);
        ASSERT_EQ(std::string(Start, End), ReferenceCoding(Text)) << Round;
        ASSERT_EQ(DecodeLineBreaks(ReferenceCoding(Text), true), Text) << Round;
    }
}

TEST(AdvUtilLineBreaks, MalformedEscapesStayAsTheyAre)
{
    // An unknown letter after ESC, or an ESC at the very end, stays in the output; only the
    // leading marker is dropped. With false the first line ends at ESC r.
    EXPECT_EQ(DecodeLineBreaks(ESC + "a" + ESC + "qb", true), "a" + ESC + "qb");
    EXPECT_EQ(DecodeLineBreaks(ESC + "ab" + ESC, true), "ab" + ESC);
    EXPECT_EQ(DecodeLineBreaks(ESC + "one" + ESC + "rtwo", false), "one");
}

TEST(AdvUtilLineBreaks, CutFirstLineKeepsTheRestOnlyWhenAsked)
{
    struct Case {
        std::string Text;
        bool KeepRest;
        std::string Line, Rest;
    };
    // A line ends at CR LF or at a lone CR. Only one break is removed, so "a\r\n\nb" keeps "\nb",
    // and KeepRest false empties the text.
    const std::vector<Case> Cases = {
        {"a\r\nb\r\nc", true, "a", "b\r\nc"}, {"a\r\nb", false, "a", ""},
        {"a\r\n\nb", true, "a", "\nb"},       {"a\rb", true, "a", "b"},
        {"no break", true, "no break", ""},   {"", true, "", ""},
    };
    for (const Case& C : Cases) {
        std::string Text = C.Text;
        std::string Line;
        CutFirstLine(Text, C.KeepRest, Line);
        EXPECT_EQ(Line, C.Line) << C.Text;
        EXPECT_EQ(Text, C.Rest) << C.Text;
    }
}

TEST(AdvUtilLineBreaks, LineConversions)
{
    // With false the text counts as one line whatever it holds, and an empty text still counts as
    // one line.
    EXPECT_EQ(LineCount("a\r\nb\r\nc", true), 3);
    EXPECT_EQ(LineCount("a\r\nb\r\nc", false), 1);
    EXPECT_EQ(LineCount("", true), 1);
    // Backslash n becomes CR. In "\\n" the second backslash pairs with n, so one backslash and a
    // CR remain, and a trailing lone backslash stays.
    EXPECT_EQ(ExpandNewlineEscapes("one\\ntwo\\\\n\\"), "one\rtwo\\\r\\");
    std::string Quoted = "a\r\nb\rc";
    QuoteMultiLineText(Quoted);
    // CR LF shrinks to LF, a lone CR stays, and the whole text is wrapped in double quotes.
    EXPECT_EQ(Quoted, "\"a\nb\rc\"");
    std::string Lf = "a\nb\r\nc";
    LFToCRLF(Lf);
    // Every LF gains a CR before it, even one already preceded by CR, so "\r\n" becomes "\r\r\n".
    EXPECT_EQ(Lf, "a\r\nb\r\r\nc");
    std::string NoLf = "a\rb";
    LFToCRLF(NoLf);
    EXPECT_EQ(NoLf, "a\rb");
    std::string Tilde = "a~b~";
    TildeToCRLF(Tilde);
    EXPECT_EQ(Tilde, "a\r\nb\r\n");
}

} // namespace
