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
    std::vector<std::size_t> Starts; // the characters' first bytes, ascending
    std::size_t Length = 0;          // the line's end
    std::vector<TCaretStop> Stops;   // per byte and the end (TCanvas::DrawnCaretStops)
    std::vector<int> Widths;         // per character (as Starts)
    // The end takes no caret (a wrapped line's end is the next line's start).
    bool EndTakesCaret = true;

    bool RightToLeft() const; // some character reads right to left
    // The position whose caret stands nearest beyond Pos's in that direction; among positions
    // in one place, the one nearest Pos in the text, so that the caret leaves a run of one
    // direction for the other at the side it came from. npos at the line's edge.
    std::size_t Step(std::size_t Pos, bool Right) const;
    // The position a click at X puts the caret at: on a character, the side of it nearer X
    // (its right half stands before it where it reads right to left); beside the text, the
    // nearest caret.
    std::size_t Hit(int X) const;
    // The character drawn at X (its first byte), or npos when none is.
    std::size_t CharAt(int X) const;
    // Where the characters starting in [From, To) are drawn, left to right: [left, right)
    // spans, neighbours joined.
    std::vector<std::pair<int, int>> Marks(std::size_t From, std::size_t To) const;

private:
    int LeftOf(std::size_t Char) const; // Char indexes Starts
};

// The line Text with its caret stops (one per byte and the end): a character starts at each
// byte that does not continue a UTF-8 sequence, as wide as the sum of its bytes' widths.
TDrawnLine MakeDrawnLine(const std::string& Text, std::vector<TCaretStop> Stops,
                         const std::vector<int>& ByteWidths);
