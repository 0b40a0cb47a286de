// platform/gfx/textshaping.h: shaping a run of text with HarfBuzz, for the scripts whose
// glyphs depend on their neighbours (Arabic joining, Indic conjuncts, combining marks placed
// over their base), and the character properties that split a line into runs.
#pragma once

#include "platform/gfx/fontface.h"

#include <cstdint>
#include <string>
#include <vector>

// A glyph as shaping placed it, in whole pixels.
struct TShapedGlyph {
    unsigned Glyph = 0;      // in the run's face; 0 is its missing glyph
    std::size_t Cluster = 0; // the first character (index into the line) it stands for
    int Advance = 0;         // along the base line
    int XOffset = 0;         // from the pen position
    int YOffset = 0;         // downwards
};

// The script of a character (an ISO 15924 tag, as HarfBuzz gives it); common and inherited
// characters give ScriptCommon and take their neighbours' script.
using TScript = std::uint32_t;
extern const TScript ScriptCommon;
TScript ScriptOf(char32_t Code);
// Whether a character is a combining mark, which stays with the face of its base.
bool IsCombiningMark(char32_t Code);

// Where the emoji sequence that starts at Codes[At] ends, when it is drawn as an emoji picture
// (an emoji of emoji presentation, or one asked for by U+FE0F, with its skin tone, joined
// emoji, a flag's pair of regional indicators or tag characters, a keycap): At when none
// starts there. Such a sequence is drawn with one face, so that the face makes it one glyph.
std::size_t EmojiSequenceEnd(const std::u32string& Codes, std::size_t At);

// Shapes Codes[Start, Start + Length) with the face (the rest of the line as context, so that
// letters join across a change of face), in visual order. Under the font engine's lock.
std::vector<TShapedGlyph> ShapeRun(TFontFace& Face, const std::u32string& Codes, std::size_t Start,
                                   std::size_t Length, bool RightToLeft, TScript Script);
