// platform/gfx/textbidi.h: the reading order of a line of text by the Unicode bidirectional
// algorithm (FriBidi): the embedding level of each character, and the visual order of runs.
// The text itself stays in logical order; only where its pieces are drawn changes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Whether a character may turn the reading order (right-to-left letters and digits, the
// directional marks and embeddings); a line without one is drawn left to right as stored.
bool MayReorder(char32_t Code);

// The resolved level of each character of one line (even: left to right, odd: right to
// left) in a paragraph of the given direction, trailing blanks at the paragraph's level. The
// direction is the control's, never guessed from the text: a left-to-right field that starts
// with an Arabic word still reads from the left.
std::vector<std::uint8_t> BidiLevels(const std::u32string& Codes, bool RightToLeft = false);

// The visual order, left to right, of runs with these levels (the runs in logical order).
std::vector<std::size_t> VisualOrder(const std::vector<std::uint8_t>& RunLevels);

// How a character takes part in the reading order, as the bidirectional algorithm classes it:
// a letter read left to right (L), one read right to left (R, AL), an Arabic number (AN), a
// European number (EN), an explicit embedding, override or isolate, a paragraph or segment
// separator (B, S: a line end or a tab, put at the paragraph's level with the blanks before
// it), a non-spacing mark (NSM), anything else.
enum class TBidiClass : std::uint8_t {
    Left,
    Right,
    ArabicNumber,
    EuropeanNumber,
    Explicit,
    Separator,
    Mark,
    Other
};
TBidiClass BidiClassOf(char32_t Code);

// The pair a bracket belongs to (the same for its opening and closing one), 0 for a character
// that is none; Opening tells which of the two it is.
std::uint32_t BracketPair(char32_t Code, bool& Opening);
