// platform/richtext/richfind.h: finding a text in the document's text, forwards or backwards,
// with or without case, as a whole word or anywhere.
#pragma once

#include <string>

enum TRichFindOption : unsigned {
    rfoDown = 1,      // forwards from Start; else backwards from it
    rfoWholeWord = 2, // the match starts and ends at word boundaries (Unicode's)
    rfoMatchCase = 4, // else letters match in either case (per character, UTF-8 aware)
};

// Where What first occurs in Text, or -1. Forwards: the first match starting at or after Start
// and ending at or before Limit. Backwards: the last match ending at or before Start and
// starting at or after Limit. Limit -1 means the end (forwards) or the start (backwards); Start
// and Limit are clamped to the text. An empty What finds nothing. Matches never start or end
// inside a UTF-8 character.
long FindInText(const std::string& Text, long Start, long Limit, const std::string& What,
                unsigned Options);

// Whether the byte at Index belongs to a word (letters, digits, underscore, any character
// beyond ASCII).
bool IsWordByte(const std::string& Text, std::size_t Index);
