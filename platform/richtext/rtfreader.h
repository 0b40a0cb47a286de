// platform/richtext/rtfreader.h: rich text read into a document. Input that does not start
// "{\rtf", or that nests deeper than the reader allows, is refused whole, so callers can take it
// as plain text instead.
#pragma once

#include "platform/richtext/richdocument.h"

#include <cstddef>
#include <string>

enum TRtfReadResult {
    rrOk,
    rrNotRtf,  // not rich text: read it as plain text
    rrTooDeep, // groups nested beyond MaxRtfDepth: refused as not rich text
};

// Bounds that keep hostile input in check.
constexpr int MaxRtfDepth = 200;          // nested groups
constexpr int MaxRtfNumberDigits = 10;    // a longer parameter is cut at its limits
constexpr int MaxRtfTableEntries = 32768; // fonts, colours, list entries each

// Reads Data into Doc (replacing it); Doc's default format is the starting format.
TRtfReadResult ReadRtf(const std::string& Data, TRichDocument& Doc);
// Whether Data starts as rich text does ("{\rtf"); enough bytes to tell are five.
bool LooksLikeRtf(const std::string& Data);

// Rich text that comes in chunks of any size, as a stream hands it over: the chunks are
// gathered and read at the end, so every chunking gives one result. Input that cannot be rich
// text is refused as soon as its first bytes show it.
class TRtfChunkReader {
public:
    // False once the input is known not to be rich text (the rest need not be read).
    bool Add(const char* Data, std::size_t Count);
    bool Refused() const { return FRefused; }
    TRtfReadResult Finish(TRichDocument& Doc);

private:
    std::string FData;
    bool FRefused = false;
};
