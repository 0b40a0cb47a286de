// Lines broken where the Unicode line-breaking rules let them: Thai and Khmer between their
// words, Chinese between ideographs but not before closing punctuation, a URL after its
// slashes, English at blanks; by the breaks themselves and by DrawText's word break.
#include "platform/gfx/fontengine.h"
#include "platform/gfx/linebreaks.h"
#include "platform/gfx/textlayout.h"
#include "tests/support/icubreaks.h"
#include "tests/support/linebreaktexts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The byte offset each line starts at in Text, the lines' texts found in order.
std::vector<std::size_t> LineStarts(const std::string& Text, const std::vector<std::string>& Lines)
{
    std::vector<std::size_t> Starts;
    std::size_t At = 0;
    for (const std::string& Line : Lines) {
        const std::size_t Found = Text.find(Line, At);
        EXPECT_NE(Found, std::string::npos) << Line;
        if (Found == std::string::npos)
            break;
        Starts.push_back(Found);
        At = Found + Line.size();
    }
    return Starts;
}

} // namespace

TEST(LineBreaks, EveryOpportunityIsAPermittedOne)
{
    for (const TBreakSample& Sample : BreakSamples) {
        const std::string Text = BreakSampleText(Sample);
        const std::set<std::size_t> Permitted = PermittedStarts(Sample);
        const TLineBreaks Breaks(Text);
        for (std::size_t B : Breaks.Positions())
            EXPECT_TRUE(Permitted.count(B))
                << Sample.Name << ": a break before byte " << B << ", \"" << Text.substr(B) << "\"";
        // Words are found: more than the end.
        EXPECT_GT(Breaks.Positions().size(), 3u) << Sample.Name;
    }
}

TEST(LineBreaks, ATextThatIsNoUtf8BreaksAtItsBlanks)
{
    const std::string Text = "caf\xE9 cr\xE8"
                             "me br\xFB"
                             "l\xE9"
                             "e"; // Windows-1252
    const TLineBreaks Breaks(Text, tcAuto);
    EXPECT_EQ(Breaks.Positions(), (std::vector<std::size_t>{5, 11, Text.size()}));
}

// Texts drawn a character or a word at a time break where ICU's iterator, asked directly, breaks
// them, both those found by their spaces alone and the others; many of them are the former.
TEST(LineBreaks, DrawnTextsBreakWhereTheIteratorBreaksThem)
{
    std::mt19937 Random(20261216u);
    const std::vector<std::string> Joined = {""}, Gaps = {" ", " ", " ", "", "  "};
    int Plain = 0;
    const int Draws = 20000;
    for (int Draw = 0; Draw < Draws; ++Draw) {
        const int Count = std::uniform_int_distribution<int>(1, 30)(Random);
        // Every third from the characters that may break by their spaces only.
        const std::string Text =
            Draw % 3 == 0 ? DrawText(Random, MixedWords, Gaps, Count / 4 + 1)
            : Draw % 3 == 1
                ? DrawText(Random, EdgeCharacters, Joined, Count)
                : DrawText(Random, {EdgeCharacters.begin(), EdgeCharacters.begin() + 17}, Joined,
                           Count);
        Plain += BreaksOnlyAfterSpaces(Text, tcUtf8);
        ASSERT_EQ(TextBoundaries(Text, tbLine), IcuLineBreaks(Text)) << "\"" << Text << "\"";
    }
    EXPECT_GT(Plain, Draws / 8);
}

// The same for Windows-1252 text: ICU is given each byte's character as UTF-8.
TEST(LineBreaks, DrawnWindows1252TextsBreakWhereTheIteratorBreaksThem)
{
    std::mt19937 Random(1252u);
    const std::string Bytes = "aZ07   ,.:;\xC0\xFF\xDF\xD7\xF7\xBF\xA0\xE9-/";
    int Plain = 0;
    const int Draws = 10000;
    for (int Draw = 0; Draw < Draws; ++Draw) {
        std::string Text, Utf8;
        std::vector<std::size_t> ByteOf; // Text's offset of each offset of Utf8
        const int Count = std::uniform_int_distribution<int>(1, 30)(Random);
        for (int I = 0; I < Count; ++I) {
            // Half the texts from the bytes that may break by their spaces only.
            const std::size_t Last = Draw % 2 ? Bytes.size() - 1 : 13;
            const auto Code = static_cast<unsigned char>(
                Bytes[std::uniform_int_distribution<std::size_t>(0, Last)(Random)]);
            ByteOf.resize(Utf8.size() + 1, Text.size());
            if (Code < 0x80)
                Utf8 += static_cast<char>(Code);
            else {
                Utf8 += static_cast<char>(0xC0 | (Code >> 6));
                Utf8 += static_cast<char>(0x80 | (Code & 0x3F));
            }
            Text += static_cast<char>(Code);
        }
        ByteOf.resize(Utf8.size() + 1, Text.size());
        std::vector<std::size_t> Expected;
        for (std::size_t B : IcuLineBreaks(Utf8))
            Expected.push_back(ByteOf[B]);
        Plain += BreaksOnlyAfterSpaces(Text, tcAnsi);
        ASSERT_EQ(TextBoundaries(Text, tbLine, tcAnsi), Expected) << "\"" << Text << "\"";
    }
    EXPECT_GT(Plain, Draws / 8);
}

TEST(LineBreaks, DrawTextWrapsEveryScriptAtPermittedPlaces)
{
    SetDeterministicFontMetrics(true);
    TFontRequest Request;
    Request.FaceName = "Arial";
    Request.Height = 20; // every character 10 wide
    const auto Font = TFontInstance::Get(Request);
    for (const TBreakSample& Sample : BreakSamples) {
        const std::string Text = BreakSampleText(Sample);
        const std::set<std::size_t> Permitted = PermittedStarts(Sample);
        const TLineBreaks Breaks(Text);
        for (int Cells : BreakSampleCells) {
            const TDrawTextLayout Layout =
                LayoutDrawText(*Font, Text, TRect{0, 0, Cells * 10, 1000}, DT_WORDBREAK);
            std::vector<std::string> Lines;
            for (const TDrawTextLine& Line : Layout.Lines) {
                std::string S;
                for (const TTextRun& Run : Line.Runs)
                    S += Run.Text;
                Lines.push_back(S);
            }
            const std::vector<std::size_t> Starts = LineStarts(Text, Lines);
            ASSERT_EQ(Starts.size(), Lines.size()) << Sample.Name;
            for (std::size_t L = 0; L < Starts.size(); ++L) {
                EXPECT_TRUE(Permitted.count(Starts[L]))
                    << Sample.Name << " at " << Cells << " cells: a line starts with \"" << Lines[L]
                    << "\"";
                // A line that could break within fits: only a word alone overflows.
                const std::size_t End = Starts[L] + Lines[L].size();
                bool Breakable = false;
                for (std::size_t P : Breaks.Positions())
                    Breakable = Breakable || (P > Starts[L] && P < End);
                if (Breakable) {
                    EXPECT_LE(Layout.Lines[L].Width, Cells * 10)
                        << Sample.Name << " at " << Cells << " cells: \"" << Lines[L] << "\"";
                }
            }
            if (Cells <= 5) {
                EXPECT_GT(Lines.size(), 2u) << Sample.Name << " at " << Cells << " cells";
            }
        }
    }
    SetDeterministicFontMetrics(false);
}
