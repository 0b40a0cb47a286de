// platform/gfx/textruns.h: a line of text as the glyphs that draw it: split into runs of one
// face (the font's own or a fallback for the characters it lacks), one script and one
// reading direction, each run shaped, the runs put in visual order. Measuring and drawing
// both use it, so widths, carets and glyphs agree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TFontFallback;

// A glyph placed in the line.
struct TGlyphPlace {
    int Slot = 0;         // its face: 0 the font's own, else a fallback slot
    unsigned Glyph = 0;   // glyph index in that face (under deterministic metrics the code)
    int X = 0;            // from the line's origin along the base line
    int Y = 0;            // downwards from the base line
    int Advance = 0;      // the pen step after it, as shaped
    std::size_t Char = 0; // the characters [Char, CharEnd) its cluster stands for
    std::size_t CharEnd = 0;
    std::size_t Run = 0; // index into TGlyphLayout::Runs
};

// Characters [First, End) in logical order, drawn as one piece.
struct TGlyphRun {
    std::size_t First = 0;
    std::size_t End = 0;
    bool RightToLeft = false;
    std::uint8_t Level = 0; // its resolved bidirectional level
};

struct TGlyphLayout {
    std::vector<int> Advances;       // each character's share of the width, logical order
    std::vector<TGlyphRun> Runs;     // left to right as drawn
    std::vector<TGlyphPlace> Glyphs; // left to right run by run
};

// Control characters take no room and draw nothing.
inline bool IsControlCode(char32_t Code)
{
    return Code < 0x20 || Code == 0x7F;
}

// The characters around a piece of a line that is laid out apart from the rest (another
// format or colour): shaped as context only, they draw nothing.
struct TShapingContext {
    std::u32string Before;
    std::u32string After;
    bool Empty() const { return Before.empty() && After.empty(); }
};

// The face of each character (under the font engine's lock): the first that has it, a mark
// staying with its base's face and a control with its neighbour's; an emoji sequence drawn as
// a picture takes, as a whole, the first colour face that has it.
std::vector<int> FaceSlots(const std::u32string& Codes, TFontFallback& Fallback);

// Lays out a line: with Fallback, through the font's faces (under the font engine's lock);
// without, as deterministic cells of CellWidth, only the reading order applied. With Context,
// Codes is a piece of a longer line, its letters shaped with their neighbours there, so that
// they join across the piece's ends as in the whole line; its reading order is its own.
// RightToLeft is the paragraph's direction (a right-to-left control's).
TGlyphLayout LayOutGlyphs(const std::u32string& Codes, TFontFallback* Fallback, int CellWidth,
                          const TShapingContext* Context = nullptr, bool RightToLeft = false);

// Where each glyph of Layout goes when the characters advance by Steps (one per character,
// as ExtTextOut's spacing or an inter-character extra gives them) instead of their own
// advances: each cluster keeps its place within its run, each glyph its place within its
// cluster.
std::vector<int> PlaceGlyphs(const TGlyphLayout& Layout, const std::vector<int>& Steps);
