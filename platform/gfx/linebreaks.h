// platform/gfx/linebreaks.h: where a line of text may break, by the Unicode line-breaking rules
// with dictionary breaks for Thai, Lao, Khmer and Myanmar (ICU's line break iterator). Every
// control that wraps text asks here: DrawText's word break (labels, grid cells, hints), the
// memo, the rich edit.
#pragma once

#include "platform/gfx/textlayout.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The units text is counted in, by ICU's break iterators: user-perceived characters (grapheme
// clusters: a letter with its marks, an emoji sequence), words (Unicode's word boundaries,
// dictionary words in Thai, Lao, Khmer, Myanmar, Chinese and Japanese) and line-break
// opportunities.
enum TTextBoundary { tbCharacter, tbWord, tbLine };

// The byte offsets after 0 where a unit of Kind ends, ascending, Text.size() last (nothing for
// empty text). Text is read as TLineBreaks reads it. Without ICU's data: characters by UTF-8,
// words of ASCII letters and digits with every other character a word, lines after blanks.
std::vector<std::size_t> TextBoundaries(const std::string& Text, TTextBoundary Kind,
                                        TTextCoding Coding = tcUtf8);

// The user-perceived character boundary after At (Text.size() at the end) and before it (0 at
// the start), for caret moves and deletion: a letter and its marks, an emoji sequence and a
// CR LF are each one. Only the text around At is read.
std::size_t NextCharacterBoundary(std::string_view Text, std::size_t At);
std::size_t PreviousCharacterBoundary(std::string_view Text, std::size_t At);

// Whether the line-breaking rules break Text, read with Coding (tcUtf8 or tcAnsi) as TLineBreaks
// reads it, only where a run of spaces gives way to another character. True for text of ASCII
// letters and digits, Latin letters (U+00C0 to U+024F), spaces and the marks , . : ; where no
// mark follows a space; false for any other text, whose breaks may still fall there. What holds
// for a text holds for every part of it.
bool BreaksOnlyAfterSpaces(std::string_view Text, TTextCoding Coding);

class TLineBreaks {
public:
    // The opportunities of Text, one paragraph or hard line: read as UTF-8 (a byte that forms
    // no character as Windows-1252), as Windows-1252 with tcAnsi, as UTF-8 when the whole is
    // valid under tcAuto.
    explicit TLineBreaks(const std::string& Text, TTextCoding Coding = tcUtf8);

    // Whether a line may start at byte Pos (never at 0; always at the text's end).
    bool At(std::size_t Pos) const;
    // The end of a line that starts at Start and whose bytes [Start, Fit) fit: the last
    // opportunity after Start whose text, the blanks before it left out (they hang beyond the
    // edge), ends by Fit. npos when there is none: the first word does not fit.
    std::size_t LastFitting(std::size_t Start, std::size_t Fit) const;
    // The first opportunity after Start (the end of a word too wide for the line).
    std::size_t FirstAfter(std::size_t Start) const;
    // Pos less the blanks (spaces and tabs) before it, down to Start at most: where a line
    // that breaks at Pos shows its last character.
    std::size_t ContentEnd(std::size_t Start, std::size_t Pos) const;

    const std::vector<std::size_t>& Positions() const { return FBreaks; }

private:
    std::string FText;
    std::vector<std::size_t> FBreaks; // ascending, Text.size() last
};
