// tests/support/printedglyphs.h: words on a printed page against the font's own advances. The
// font's glyphs of a word come from HarfBuzz's hb-shape (the advances FreeType gives at that
// size, hinted as the printer draws them, and each glyph's exact left bearing); the page's glyphs
// are its runs of inked columns. Every glyph's ink must start where the font's advances put it,
// counted from the word's first glyph, within a pixel.
#pragma once

#include "platform/gfx/pngformat.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/rtl/geometry.h"
#include "tests/support/pdftools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace TestSupport {

inline bool ShaperInstalled()
{
    return std::filesystem::exists("/usr/bin/hb-shape") &&
           std::filesystem::exists("/usr/bin/fc-match");
}

// The file fontconfig gives for Family.
inline std::string FontFileOf(const std::string& Family)
{
    return ProgramOutput({"/usr/bin/fc-match", "-f", "%{file}", Family});
}

struct TShapedGlyph {
    double Advance = 0; // pixels
    double Bearing = 0; // from the pen to the ink's left edge, pixels
    double Width = 0;   // of the ink, pixels
};

// hb-shape's glyphs of Text at Ppem pixels per em, without kerning and ligatures, as Latin text is
// drawn glyph by glyph. The advances are FreeType's hinted ones (whole pixels, as drawn), the
// bearings and widths the outline's own, to a 64th of a pixel.
inline std::vector<TShapedGlyph> ShapedGlyphs(const std::string& FontFile, int Ppem,
                                              const std::string& Text)
{
    // At a size of Ppem * 64 every value comes in 64ths of a pixel.
    auto Shape = [&](bool Hinted) {
        std::vector<std::string> Argv = {
            "/usr/bin/hb-shape",      "--font-size=" + std::to_string(Ppem * 64),
            "--features=-kern,-liga", "--show-extents",
            "--no-glyph-names",       "--no-clusters"};
        if (Hinted) {
            Argv.push_back("--font-funcs=ft");
            Argv.push_back("--ft-load-flags=0");
        }
        Argv.push_back(FontFile);
        Argv.push_back(Text);
        std::vector<TShapedGlyph> Glyphs;
        const std::string Out = ProgramOutput(Argv);
        // [72+1175<90,1136,991,-1157>|91+1056<...>|...]
        std::size_t At = 0;
        while ((At = Out.find('+', At)) != std::string::npos) {
            int Advance = 0, Bearing = 0, Top = 0, Width = 0, Height = 0;
            if (std::sscanf(Out.c_str() + At, "+%d<%d,%d,%d,%d>", &Advance, &Bearing, &Top, &Width,
                            &Height) != 5)
                break;
            Glyphs.push_back({Advance / 64.0, Bearing / 64.0, Width / 64.0});
            ++At;
        }
        return Glyphs;
    };
    std::vector<TShapedGlyph> Glyphs = Shape(false);
    const std::vector<TShapedGlyph> Hinted = Shape(true);
    if (Hinted.size() != Glyphs.size())
        return {};
    for (std::size_t I = 0; I < Glyphs.size(); ++I)
        Glyphs[I].Advance = Hinted[I].Advance;
    return Glyphs;
}

// Where each glyph's ink starts, in whole pixels from the pen at the word's start.
inline std::vector<int> GlyphInkLefts(const std::vector<TShapedGlyph>& Glyphs)
{
    std::vector<int> Lefts;
    double Pen = 0;
    for (const TShapedGlyph& G : Glyphs) {
        Lefts.push_back(static_cast<int>(std::floor(Pen + G.Bearing)));
        Pen += G.Advance;
    }
    return Lefts;
}

// Whether every two glyphs of Glyphs keep at least Gap blank pixels between their inks, so that
// the page's runs of ink tell them apart.
inline bool GlyphsStandApart(const std::vector<TShapedGlyph>& Glyphs, double Gap = 2)
{
    double Pen = 0;
    double Right = -1e9;
    for (const TShapedGlyph& G : Glyphs) {
        if (G.Width <= 0 || Pen + G.Bearing - Right < Gap)
            return false;
        Right = Pen + G.Bearing + G.Width;
        Pen += G.Advance;
    }
    return true;
}

// The runs of columns of Area that hold any ink (a pixel darker than white), left to right, as
// (first, last + 1).
inline std::vector<std::pair<int, int>> InkRuns(const TRasterDevice& Page, const TRect& Area)
{
    std::vector<std::pair<int, int>> Runs;
    bool InRun = false;
    for (int X = Area.Left; X < Area.Right; ++X) {
        bool Ink = false;
        for (int Y = Area.Top; Y < Area.Bottom && !Ink; ++Y)
            Ink = (Page.ScanLine(Y)[X] & 0xFFFFFF) != 0xFFFFFF;
        if (Ink && !InRun)
            Runs.push_back({X, X + 1});
        else if (Ink)
            Runs.back().second = X + 1;
        InRun = Ink;
    }
    return Runs;
}

// The rows of Page that hold ink, as a rectangle across the page.
inline TRect InkBand(const TRasterDevice& Page)
{
    int Top = -1, Bottom = -1;
    for (int Y = 0; Y < Page.Height(); ++Y) {
        const std::uint32_t* Row = Page.ScanLine(Y);
        for (int X = 0; X < Page.Width(); ++X)
            if ((Row[X] & 0xFFFFFF) != 0xFFFFFF) {
                if (Top < 0)
                    Top = Y;
                Bottom = Y + 1;
                break;
            }
    }
    return Top < 0 ? TRect{} : TRect{0, Top, Page.Width(), Bottom};
}

// The words of a line printed in Area of Page, each a word of Words whose glyphs stand apart in
// the font (FontFile at Ppem): each glyph's ink starts where the font's advances put it, counted
// from its word's first glyph, within a pixel.
inline void ExpectWordsSetAsTheFontSetsThem(const TRasterDevice& Page, const TRect& Area,
                                            const std::vector<std::string>& Words,
                                            const std::string& FontFile, int Ppem,
                                            const std::string& Where)
{
    const std::vector<std::pair<int, int>> Runs = InkRuns(Page, Area);
    std::size_t Run = 0;
    for (const std::string& Spelled : Words) {
        const std::vector<TShapedGlyph> Glyphs = ShapedGlyphs(FontFile, Ppem, Spelled);
        ASSERT_EQ(Glyphs.size(), Spelled.size()) << Spelled;
        ASSERT_TRUE(GlyphsStandApart(Glyphs)) << Spelled << ": glyphs that touch prove nothing";
        const std::vector<int> Want = GlyphInkLefts(Glyphs);
        std::string All, Wanted;
        for (const auto& [Left, Right] : Runs)
            All += " " + std::to_string(Left) + "-" + std::to_string(Right);
        for (std::size_t I = 0; I < Glyphs.size(); ++I)
            Wanted += " " + std::to_string(Want[I] - Want[0]) + "-" +
                      std::to_string(static_cast<int>(Want[I] - Want[0] + Glyphs[I].Width));
        ASSERT_LE(Run + Glyphs.size(), Runs.size())
            << Where << ": fewer runs of ink than glyphs, at \"" << Spelled << "\" (ppem " << Ppem
            << ", the font's glyphs at" << Wanted << "); the page's runs:" << All;
        std::string Seen;
        Wanted.clear();
        bool Off = false;
        for (std::size_t I = 0; I < Glyphs.size(); ++I) {
            const int Have = Runs[Run + I].first - Runs[Run].first;
            const int Should = Want[I] - Want[0];
            Off = Off || std::abs(Have - Should) > 1;
            Seen += " " + std::to_string(Have);
            Wanted += " " + std::to_string(Should);
        }
        EXPECT_FALSE(Off) << Where << ": \"" << Spelled << "\" at ppem " << Ppem
                          << ", its glyphs' ink starts at" << Seen << ", the font's at" << Wanted;
        Run += Glyphs.size();
    }
    EXPECT_EQ(Run, Runs.size()) << Where << ": more ink than the words";
}

// The words of a line printed in Area of Page (as ExpectWordsSetAsTheFontSetsThem takes them) stand
// at least as far apart as the font sets two of them with a space between: the blank between one
// word's ink and the next one's is no narrower than hb-shape's, less a pixel.
inline void ExpectWordsASpaceApart(const TRasterDevice& Page, const TRect& Area,
                                   const std::vector<std::string>& Words,
                                   const std::string& FontFile, int Ppem, const std::string& Where)
{
    const std::vector<std::pair<int, int>> Runs = InkRuns(Page, Area);
    std::size_t Run = 0;
    for (std::size_t W = 0; W + 1 < Words.size(); ++W) {
        Run += Words[W].size();
        ASSERT_LT(Run, Runs.size()) << Where << ": fewer runs of ink than glyphs";
        const std::vector<TShapedGlyph> Pair =
            ShapedGlyphs(FontFile, Ppem, Words[W] + " " + Words[W + 1]);
        ASSERT_EQ(Pair.size(), Words[W].size() + 1 + Words[W + 1].size());
        double Pen = 0;
        for (std::size_t I = 0; I <= Words[W].size(); ++I)
            Pen += Pair[I].Advance;
        const TShapedGlyph& Last = Pair[Words[W].size() - 1];
        const double LastRight =
            Pen - Pair[Words[W].size()].Advance - Last.Advance + Last.Bearing + Last.Width;
        const double Want = Pen + Pair[Words[W].size() + 1].Bearing - LastRight;
        const int Have = Runs[Run].first - Runs[Run - 1].second;
        EXPECT_GE(Have, static_cast<int>(std::floor(Want)) - 1)
            << Where << ": \"" << Words[W] << "\" and \"" << Words[W + 1] << "\" stand " << Have
            << " pixels apart, the font sets them " << Want << " apart";
    }
}

// The runs of inked columns of Text as hb-view (libharfbuzz-bin) draws it with FontFile at Ppem
// pixels per em, with FreeType's hinted advances as the printer's.
inline std::vector<std::pair<int, int>> ViewedInkRuns(const std::string& FontFile, int Ppem,
                                                      const std::string& Text)
{
    const std::string Png = (std::filesystem::temp_directory_path() /
                             ("hb-view-" + std::to_string(::getpid()) + ".png"))
                                .string();
    int Exit = -1;
    ProgramOutput({"/usr/bin/hb-view", "--font-size=" + std::to_string(Ppem), "--margin=8",
                   "--font-funcs=ft", "--ft-load-flags=0", "--features=-kern,-liga",
                   "--output-format=png", "--output-file=" + Png, FontFile, Text},
                  &Exit);
    EXPECT_EQ(Exit, 0) << "hb-view " << Text;
    if (Exit != 0)
        return {};
    TPngImage Picture;
    Picture.LoadFromFile(Png);
    std::filesystem::remove(Png);
    TRasterDevice Page(Picture.Width(), Picture.Height());
    for (int Y = 0; Y < Picture.Height(); ++Y)
        for (int X = 0; X < Picture.Width(); ++X)
            Page.ScanLine(Y)[X] = static_cast<std::uint32_t>(Picture.Canvas()->Pixels(X, Y));
    return InkRuns(Page, TRect{0, 0, Page.Width(), Page.Height()});
}

// A line of Words printed in Area of Page (as ExpectWordsSetAsTheFontSetsThem takes them) is as
// wide as the font sets it, blanks and all: each word's ink starts, counted from the line's, and
// the line's ink ends where hb-view puts them at the printed size, within Slack pixels.
inline void ExpectPhraseSetAsTheFontSetsIt(const TRasterDevice& Page, const TRect& Area,
                                           const std::vector<std::string>& Words,
                                           const std::string& FontFile, int Ppem, int Slack,
                                           const std::string& Where)
{
    std::string Phrase;
    for (const std::string& Each : Words)
        Phrase += (Phrase.empty() ? "" : " ") + Each;
    const std::vector<std::pair<int, int>> Printed = InkRuns(Page, Area);
    const std::vector<std::pair<int, int>> Viewed = ViewedInkRuns(FontFile, Ppem, Phrase);
    const std::size_t Letters = Phrase.size() - (Words.size() - 1);
    ASSERT_EQ(Printed.size(), Letters) << Where << ": the page's runs of ink are not its letters";
    ASSERT_EQ(Viewed.size(), Letters) << Where << ": hb-view's runs of ink are not its letters";
    std::string Have, Want;
    bool Off = false;
    std::size_t Run = 0;
    auto Compare = [&](int P, int V) {
        Have += " " + std::to_string(P);
        Want += " " + std::to_string(V);
        Off = Off || std::abs(P - V) > Slack;
    };
    for (const std::string& Each : Words) {
        Compare(Printed[Run].first - Printed.front().first,
                Viewed[Run].first - Viewed.front().first);
        Run += Each.size();
    }
    Compare(Printed.back().second - Printed.front().first,
            Viewed.back().second - Viewed.front().first);
    EXPECT_FALSE(Off) << Where << ": \"" << Phrase << "\" at ppem " << Ppem
                      << ": its words start and its ink ends at" << Have << ", hb-view's at" << Want
                      << " (within " << Slack << ")";
}

// Words of lower-case letters drawn from a fixed seed whose glyphs stand apart in the font: Count
// of them, 3 to 8 letters long.
inline std::vector<std::string> ApartWords(const std::string& FontFile, int Ppem, int Count,
                                           unsigned Seed)
{
    std::mt19937 Random(Seed);
    const std::string Letters = "abcdeghkmnopqsuz";
    std::vector<std::string> Words;
    for (int Tries = 0; Tries < 20 * Count && static_cast<int>(Words.size()) < Count; ++Tries) {
        std::string Spelled;
        const int Length = 3 + static_cast<int>(Random() % 6);
        for (int I = 0; I < Length; ++I)
            Spelled += Letters[Random() % Letters.size()];
        if (GlyphsStandApart(ShapedGlyphs(FontFile, Ppem, Spelled)))
            Words.push_back(Spelled);
    }
    return Words;
}

} // namespace TestSupport
