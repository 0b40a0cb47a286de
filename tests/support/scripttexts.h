// tests/support/scripttexts.h: texts in ten scripts, fribidi's reading order of a line, and the
// check that a drawn text shows each character with a face that has it: by glyph index, any
// character that some face on the machine has (as fontconfig's fc-list says) must not be the face's
// missing-glyph box.
#pragma once

#include "platform/gfx/fontengine.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/rtl/process.h"
#include "tests/support/linebreaktexts.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

struct TScriptSample {
    const char* Name;
    std::string Text;
};

inline const TScriptSample ScriptSamples[] = {
    {"Russian", "Привет"},        {"Greek", "Γειά σου"},   {"Arabic", "مرحبا بالعالم"},
    {"Hebrew", "שלום עולם"},      {"Chinese", "你好世界"}, {"Japanese", "こんにちは"},
    {"Korean", "안녕하세요"},     {"Hindi", "नमस्ते"},       {"Combining", "e\u0301"},
    {"Symbols", "\u2713 \u2605"},
};

// What fribidi prints for a line with Option ("--vtol", "--levels"), as numbers, the line a
// paragraph of its own that reads left to right (right to left with RightToLeft), as a
// control's text does.
inline std::vector<std::size_t> FribidiNumbers(const std::string& Text, const char* Option,
                                               bool RightToLeft = false)
{
    const TestSupport::TTempFolder Folder;
    const std::string File = Folder.Path() + "line.txt";
    std::FILE* F = std::fopen(File.c_str(), "wb");
    std::fwrite(Text.data(), 1, Text.size(), F);
    std::fputs("\n", F);
    std::fclose(F);
    std::string Output;
    EXPECT_TRUE(RunProcessOutput(
        {"fribidi", "--nobreak", "--novisual", RightToLeft ? "--rtl" : "--ltr", Option, File},
        Output))
        << "fribidi (libfribidi-bin) did not run";
    std::vector<std::size_t> Numbers;
    std::stringstream In(Output);
    std::size_t Number = 0;
    while (In >> Number)
        Numbers.push_back(Number);
    return Numbers;
}

// fribidi's visual order: the logical index of each character, left to right.
inline std::vector<std::size_t> FribidiOrder(const std::string& Text, bool RightToLeft = false)
{
    return FribidiNumbers(Text, "--vtol", RightToLeft);
}

// fribidi's embedding level of each character, in logical order (odd: right to left).
inline std::vector<std::size_t> FribidiLevels(const std::string& Text, bool RightToLeft = false)
{
    return FribidiNumbers(Text, "--levels", RightToLeft);
}

// Lines that mix Hebrew and Arabic with Latin and digits, some starting with a right-to-left
// word.
inline const char* const MixedDirectionTexts[] = {
    "abc \u05d0\u05d1\u05d2",                                 // left to right, ending in Hebrew
    "\u05e9\u05dc\u05d5\u05dd abc",                           // right to left, ending in Latin
    "\u0645\u0631\u062d\u0628\u0627 Re: 42",                  // Arabic with Latin and digits
    "Hi \u05e9\u05dc\u05d5\u05dd, \u05e2\u05d5\u05dc\u05dd!", // Hebrew words inside Latin
};

// Lines of characters made of several code points, "|" between every two characters as a
// person counts them: a letter and its combining mark, Hangul jamo, emoji sequences (a family
// joined by ZWJ, a wave with a skin tone, a flag of four code points), a Hebrew letter with
// its vowel inside a right-to-left run.
inline const TBreakSample ClusterLines[] = {
    {"Mark", "e\u0301|x|\u1100\u1161\u11a8|y"},
    {"Family", "a|\U0001f468\u200d\U0001f469\u200d\U0001f467|b"},
    {"Emoji", "\U0001f44b\U0001f3fd| |\U0001f3f3\ufe0f\u200d\U0001f308|!"},
    {"Hebrew", "a|b| |\u05e9\u05b8|\u05dc|\u05d5|\u05dd"},
};

// Emoji drawn as one colour picture each: an emoji of emoji presentation, a family joined by
// ZWJ, a wave with a skin tone, a white flag with a rainbow (with U+FE0F) and a flag of two
// regional indicators.
inline const TScriptSample EmojiSamples[] = {
    {"grinning face", "\U0001f600"},
    {"family", "\U0001f468\u200d\U0001f469\u200d\U0001f467"},
    {"waving hand, medium skin tone", "\U0001f44b\U0001f3fd"},
    {"rainbow flag", "\U0001f3f3\ufe0f\u200d\U0001f308"},
    {"flag of France", "\U0001f1eb\U0001f1f7"},
};

// The byte offsets a caret may stand at in a line of ClusterLines (0 and the end included).
inline std::vector<std::size_t> ClusterStarts(const TBreakSample& Line)
{
    const std::set<std::size_t> Starts = PermittedStarts(Line);
    return {Starts.begin(), Starts.end()};
}

// Places in left-to-right lines where the text before them does not read the line's way at
// its level: the end of a right-to-left run, of a number inside one and of a neutral after
// it, and a number's end before Latin. A letter typed there appears where the caret stands.
struct TTypingPlace {
    const char* Text;
    std::size_t At; // byte offset
};
inline const TTypingPlace TypingPlaces[] = {
    {"abc \u05e9\u05dc\u05d5\u05dd", 12},          // ends in a right-to-left run
    {"abc \u05e9\u05dc\u05d5\u05dd 123", 16},      // ends in a number inside it
    {"abc \u05e9\u05dc\u05d5\u05dd 123!", 17},     // ends in a neutral after the number
    {"abc \u05e9\u05dc\u05d5\u05dd, 123 def", 17}, // a number's end before Latin
};

// Where (in cells from the left) the character typed at byte At of Text appears, by
// fribidi's order of the new line.
inline int FribidiTypedSlot(const std::string& Text, std::size_t At, const std::string& Letter)
{
    const std::string Typed = std::string(Text).insert(At, Letter);
    std::size_t Char = 0;
    for (std::size_t I = 0; I < At; ++I)
        Char += (static_cast<unsigned char>(Typed[I]) & 0xC0) != 0x80;
    const std::vector<std::size_t> Order = FribidiOrder(Typed);
    return static_cast<int>(std::find(Order.begin(), Order.end(), Char) - Order.begin());
}

// Selections in a line of Latin and Hebrew, every character one cell wide, with the cells each
// is marked in: "abc " then Hebrew drawn right to left, alef in the last cell, gimel after the
// blank.
struct TMarkedSelection {
    std::size_t First, Last;                // the characters selected
    std::vector<std::pair<int, int>> Cells; // the cells marked, [from, to), left to right
};
inline const std::string MarkedLine = "abc \u05d0\u05d1\u05d2";
inline const TMarkedSelection MarkedSelections[] = {
    {4, 6, {{5, 7}}},         // alef and bet: the two right cells
    {2, 5, {{2, 4}, {6, 7}}}, // "c", the blank and alef: apart on the screen
};

// The byte offset of each UTF-8 character of Text, and its length last.
inline std::vector<std::size_t> CharOffsets(const std::string& Text)
{
    std::vector<std::size_t> Result;
    for (std::size_t I = 0; I < Text.size();) {
        Result.push_back(I);
        ++I;
        while (I < Text.size() && (static_cast<unsigned char>(Text[I]) & 0xC0) == 0x80)
            ++I;
    }
    Result.push_back(Text.size());
    return Result;
}

// The caret's x before each character of a line and after the last (by fribidi's order and
// levels, every character Cell wide): where a letter of the paragraph's direction typed there
// appears. After a character that reads the paragraph's way (or at the start) that is its
// trailing edge (the line's near edge at the start); after one of the other direction, the
// leading edge of the character that follows (the line's far edge at the end). A number among
// right-to-left letters reads left to right yet above the paragraph's level: what follows it
// goes where its run ends.
inline std::vector<int> FribidiCarets(const std::string& Text, int Cell, bool RightToLeft = false)
{
    const std::vector<std::size_t> Order = FribidiOrder(Text, RightToLeft);
    const std::vector<std::size_t> Levels = FribidiLevels(Text, RightToLeft);
    const std::size_t N = Order.size();
    EXPECT_EQ(Levels.size(), N) << Text;
    std::vector<std::size_t> Slot(N);
    for (std::size_t V = 0; V < N; ++V)
        Slot[Order[V]] = V;
    const auto Odd = [&](std::size_t C) { return Levels[C] % 2 == 1; };
    const auto Leading = [&](std::size_t C) {
        return static_cast<int>(Odd(C) ? Slot[C] + 1 : Slot[C]) * Cell;
    };
    const auto Trailing = [&](std::size_t C) {
        return static_cast<int>(Odd(C) ? Slot[C] : Slot[C] + 1) * Cell;
    };
    const int Near = RightToLeft ? static_cast<int>(N) * Cell : 0;
    const int Far = RightToLeft ? 0 : static_cast<int>(N) * Cell;
    std::vector<int> X(N + 1);
    for (std::size_t C = 0; C <= N; ++C) {
        if (C == 0)
            X[C] = Near;
        else if (Levels[C - 1] == (RightToLeft ? 1u : 0u))
            X[C] = Trailing(C - 1);
        else
            X[C] = C == N ? Far : Leading(C);
    }
    return X;
}

// The places a caret can stand in a line, left to right (every character Cell wide), each with
// a position (byte offset) whose caret stands there: where runs of both directions meet, two
// positions may share one place.
inline std::vector<std::pair<int, std::size_t>> FribidiCaretPlaces(const std::string& Text,
                                                                   int Cell)
{
    const std::vector<int> X = FribidiCarets(Text, Cell);
    const std::vector<std::size_t> At = CharOffsets(Text);
    std::vector<std::pair<int, std::size_t>> Places;
    for (std::size_t C = 0; C < X.size() && C < At.size(); ++C)
        if (std::none_of(Places.begin(), Places.end(),
                         [&](const auto& P) { return P.first == X[C]; }))
            Places.emplace_back(X[C], At[C]);
    std::sort(Places.begin(), Places.end());
    return Places;
}

// Whether any face on the machine has the character, as fontconfig's own tool lists them.
inline bool MachineHas(char32_t Code)
{
    static std::map<char32_t, bool> Known;
    auto It = Known.find(Code);
    if (It != Known.end())
        return It->second;
    char Hex[16];
    std::snprintf(Hex, sizeof Hex, "%x", static_cast<unsigned>(Code));
    std::string Output;
    const bool Has =
        RunProcessOutput({"fc-list", std::string(":charset=") + Hex, "file"}, Output) &&
        !Output.empty();
    return Known[Code] = Has;
}

inline bool IsScriptBlank(char32_t Code)
{
    return Code == U' ' || Code < 0x20;
}

// Every character of a drawn text that some face on the machine has is drawn with a glyph
// other than the missing-glyph box.
inline void ExpectNoMissingGlyphs(const TFontRequest& Font, const std::string& Text,
                                  TTextCoding Coding, const std::string& Where)
{
    const auto Instance = TFontInstance::Get(Font);
    const std::u32string Codes = Instance->Decode(Text, nullptr, Coding);
    const std::vector<TTextGlyph> Glyphs = Instance->TextGlyphs(Text, Coding);
    for (std::size_t I = 0; I < Codes.size(); ++I) {
        if (IsScriptBlank(Codes[I]) || !MachineHas(Codes[I]))
            continue;
        bool Drawn = false;
        for (const TTextGlyph& G : Glyphs)
            if (G.Char <= I && I < G.CharEnd && G.Glyph != 0)
                Drawn = true;
        EXPECT_TRUE(Drawn) << Where << ": U+" << std::hex << static_cast<unsigned>(Codes[I])
                           << " of \"" << Text << "\" in " << Font.FaceName;
    }
}

// A glyph as hb-shape (libharfbuzz-bin) shapes it.
struct THbGlyph {
    unsigned Glyph = 0;
    std::size_t Cluster = 0;
    int Advance = 0; // pixels at 32 to the em
};

// hb-shape's glyphs for the characters with the face file at 32 pixels to the em, in its
// visual order.
inline std::vector<THbGlyph> HbShape(const std::string& File, int FaceIndex,
                                     const std::u32string& Codes)
{
    std::string Unicodes;
    for (char32_t C : Codes) {
        char Hex[16];
        std::snprintf(Hex, sizeof Hex, "%sU+%04X", Unicodes.empty() ? "" : ",",
                      static_cast<unsigned>(C));
        Unicodes += Hex;
    }
    std::string Output;
    EXPECT_TRUE(RunProcessOutput({"hb-shape", "--no-glyph-names", "--font-size=32",
                                  "--face-index=" + std::to_string(FaceIndex),
                                  "--unicodes=" + Unicodes, File},
                                 Output))
        << "hb-shape (libharfbuzz-bin) did not run";
    // [gid=cluster+advance|gid=cluster@x,y+advance|...]
    std::vector<THbGlyph> Glyphs;
    std::string Body = Output.substr(Output.find('[') + 1);
    Body = Body.substr(0, Body.find(']'));
    std::stringstream In(Body);
    std::string Item;
    while (std::getline(In, Item, '|')) {
        THbGlyph G;
        G.Glyph = static_cast<unsigned>(std::stoul(Item));
        G.Cluster = std::stoul(Item.substr(Item.find('=') + 1));
        G.Advance = std::stoi(Item.substr(Item.find('+') + 1));
        Glyphs.push_back(G);
    }
    return Glyphs;
}

// Glyphs drawn for the characters Codes (each glyph's Char counting in Codes, whatever pieces
// drew them) against hb-shape's of the whole text with that glyph's face: the same glyph for
// each cluster, none the missing-glyph box; with Advances (a font of 32 pixels to the em),
// each advance within the pixel the hinting rounds to.
inline void ExpectShapedAsHbShapes(const std::vector<TTextGlyph>& Ours, const std::u32string& Codes,
                                   bool Advances, const std::string& Where)
{
    ASSERT_FALSE(Ours.empty()) << Where;
    std::map<std::pair<std::string, int>, std::vector<const TTextGlyph*>> ByFace;
    for (const TTextGlyph& G : Ours)
        ByFace[{G.File, G.FaceIndex}].push_back(&G);
    for (const auto& [Face, Glyphs] : ByFace) {
        const std::vector<THbGlyph> Theirs = HbShape(Face.first, Face.second, Codes);
        std::vector<const THbGlyph*> Matched;
        for (const TTextGlyph* G : Glyphs) {
            std::vector<const THbGlyph*> Same;
            for (const THbGlyph& H : Theirs)
                if (H.Cluster == G->Char)
                    Same.push_back(&H);
            std::vector<const TTextGlyph*> OursSame;
            for (const TTextGlyph* O : Glyphs)
                if (O->Char == G->Char)
                    OursSame.push_back(O);
            ASSERT_EQ(Same.size(), OursSame.size()) << Where << " cluster " << G->Char;
            const std::size_t K = std::find(OursSame.begin(), OursSame.end(), G) - OursSame.begin();
            EXPECT_EQ(G->Glyph, Same[K]->Glyph) << Where << " cluster " << G->Char;
            EXPECT_NE(G->Glyph, 0u) << Where << " cluster " << G->Char;
            Matched.push_back(Same[K]);
        }
        for (std::size_t I = 0; Advances && I < Glyphs.size(); ++I)
            EXPECT_NEAR(Glyphs[I]->Advance, Matched[I]->Advance, 1)
                << Where << " cluster " << Glyphs[I]->Char;
    }
}

// The drawn texts a recording device saw, each checked.
inline void ExpectRecordedTextsDrawn(const TRecordingDevice& Device, const std::string& Where)
{
    int Texts = 0;
    for (const auto& Call : Device.Calls())
        if (Call.Name == "TextOut" && !Call.DeviceText.Text.empty()) {
            ExpectNoMissingGlyphs(Call.State.Font, Call.DeviceText.Text, Call.DeviceText.Coding,
                                  Where);
            ++Texts;
        }
    EXPECT_GT(Texts, 0) << Where;
}
