// platform/richtext/rtflexer.h: the tokens of rich text: group marks, control words with their
// parameters, control symbols, \'hh bytes and runs of plain bytes. It never reads past the
// input; parameters saturate at the limits of int.
#pragma once

#include <cstddef>
#include <string_view>

enum TRtfTokenKind {
    rtkEnd,
    rtkOpen,   // {
    rtkClose,  // }
    rtkWord,   // \word or \wordN
    rtkSymbol, // \ and one character that is no letter
    rtkHex,    // \'hh
    rtkText,   // plain bytes, line ends left out
};

struct TRtfToken {
    TRtfTokenKind Kind = rtkEnd;
    std::string_view Word; // the word's letters (at most MaxRtfWordLength of them), or the text
    bool HasParam = false;
    int Param = 0;
    char Symbol = 0;        // rtkSymbol
    unsigned char Byte = 0; // rtkHex
};

constexpr std::size_t MaxRtfWordLength = 32;

class TRtfLexer {
public:
    explicit TRtfLexer(std::string_view Data) : FData(Data) {}

    TRtfToken Next();
    // The Count bytes after a \bin word (fewer at the end of the input).
    std::string_view TakeBytes(long long Count);
    std::size_t Position() const { return FPos; }

private:
    std::string_view FData;
    std::size_t FPos = 0;

    TRtfToken ReadControl();
};
