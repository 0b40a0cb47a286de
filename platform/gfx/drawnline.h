// platform/gfx/drawnline.h: a line of text as it is drawn, for the carets and selections of
// the controls that edit text: which place a step Left or Right goes to, which position a
// click at an x stands for, and where a selection is marked. In right-to-left runs characters
// stand against their stored order; the text itself stays in stored order.
#pragma once

#include "platform/gfx/fontengine.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// Whether a line must be drawn by the reading order: it holds a character that may turn it
// (MayReorder). Text without a byte beyond ASCII is left to right at once.
bool TextMayReorder(const std::string& Text);

// Positions are byte offsets from the line's start; a caret may stand before each character
// and at the line's end.
struct TDrawnLine {
    std::vector<std::size_t> Starts; // the characters' (grapheme clusters') first bytes
    std::size_t Length = 0;          // the line's end
    // Per byte and the end: where the caret of that position is drawn, which is where a
    // letter of the paragraph's direction typed there appears. After a character of the
    // paragraph's direction (or at the line's start) that is beside it; after one of the
    // other direction, beside the character that follows (at the end, the line's far edge in
    // the paragraph's direction). RightToLeft: the direction of the character there.
    std::vector<TCaretStop> Stops;
    std::vector<int> Widths; // per character (as Starts)
    std::vector<int> Lefts;  // per character: its left edge as drawn
    bool RightToLeftParagraph = false;
    // The end takes no caret (a wrapped line's end is the next line's start).
    bool EndTakesCaret = true;

    bool RightToLeft() const; // some character reads right to left
    // The position whose caret stands nearest beyond Pos's in that direction; among positions
    // in one place, the one nearest Pos in the text, so that the caret leaves a run of one
    // direction for the other at the side it came from. npos at the line's edge.
    std::size_t Step(std::size_t Pos, bool Right) const;
    // The position a click at X puts the caret at: on a character, the caret at the side of
    // it nearer X; beyond the text's far end in the paragraph's direction, the line's end (the
    // logical end, where typing goes on), beyond its near end the line's start.
    std::size_t Hit(int X) const;
    // The character drawn at X (its first byte), or npos when none is.
    std::size_t CharAt(int X) const;
    // Where the characters starting in [From, To) are drawn, left to right: [left, right)
    // spans, neighbours joined.
    std::vector<std::pair<int, int>> Marks(std::size_t From, std::size_t To) const;
};

// The line Text with Stops, the leading edge of each byte's character as drawn and the last
// character's trailing edge (TCanvas::DrawnCaretStops): a code point starts at each byte that
// does not continue a UTF-8 sequence, as wide as the sum of its bytes' widths, and gives the
// carets of its bytes; the line's characters (Starts) are grapheme clusters, as wide as their
// code points together. RightToLeft is
// the paragraph's direction; the result's Stops are the carets (TDrawnLine::Stops).
TDrawnLine MakeDrawnLine(const std::string& Text, const std::vector<TCaretStop>& Stops,
                         const std::vector<int>& ByteWidths, bool RightToLeft = false);
