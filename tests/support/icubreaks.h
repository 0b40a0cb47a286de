// tests/support/icubreaks.h: where ICU's line break iterator lets a valid UTF-8 text break, asked
// directly: the oracle the wrappers' own breaks are held to.
#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include <unicode/ubrk.h>
#include <unicode/utf8.h>

// The byte offsets after 0 where a line may start, the text's end last.
inline std::vector<std::size_t> IcuLineBreaks(const std::string& Utf8)
{
    std::u16string Units;
    std::vector<std::size_t> ByteOfUnit;
    const auto* Bytes = reinterpret_cast<const uint8_t*>(Utf8.data());
    const auto Length = static_cast<int32_t>(Utf8.size());
    for (int32_t I = 0; I < Length;) {
        const int32_t From = I;
        UChar32 Code = 0;
        U8_NEXT(Bytes, I, Length, Code);
        if (Code > 0xFFFF) {
            Units.push_back(static_cast<char16_t>(U16_LEAD(Code)));
            Units.push_back(static_cast<char16_t>(U16_TRAIL(Code)));
        } else
            Units.push_back(static_cast<char16_t>(Code < 0 ? 0xFFFD : Code));
        ByteOfUnit.resize(Units.size(), static_cast<std::size_t>(From));
    }
    ByteOfUnit.push_back(Utf8.size());
    std::vector<std::size_t> Result;
    UErrorCode Status = U_ZERO_ERROR;
    UBreakIterator* It = ubrk_open(UBRK_LINE, "", reinterpret_cast<const UChar*>(Units.data()),
                                   static_cast<int32_t>(Units.size()), &Status);
    if (U_FAILURE(Status))
        return Result;
    for (int32_t B = ubrk_following(It, 0); B != UBRK_DONE; B = ubrk_next(It))
        Result.push_back(ByteOfUnit[static_cast<std::size_t>(B)]);
    ubrk_close(It);
    return Result;
}

// A text of Count pieces drawn from Pieces, each followed by one of Gaps: most texts made of
// letters, digits, spaces and , . : ; hold the whole class a wrapper may break by its spaces,
// the rest mix in the characters that end it (other scripts, other marks, marks after spaces
// and before digits).
inline std::string DrawText(std::mt19937& Random, const std::vector<std::string>& Pieces,
                            const std::vector<std::string>& Gaps, int Count)
{
    std::string Text;
    for (int I = 0; I < Count; ++I) {
        Text += Pieces[std::uniform_int_distribution<std::size_t>(0, Pieces.size() - 1)(Random)];
        Text += Gaps[std::uniform_int_distribution<std::size_t>(0, Gaps.size() - 1)(Random)];
    }
    return Text;
}

// Single characters, near the edges of the class that breaks by its spaces alone: ASCII and
// Latin letters (the first and last, a click letter), digits, the four marks (these 17 first),
// the signs U+00D7 and U+00F7 among the Latin letters; and just beyond: U+00BF, U+0250, a
// hyphen, a slash, an apostrophe, a no-break space, a combining accent, Thai, an ideograph.
inline const std::vector<std::string> EdgeCharacters = {"a",           "Z",        "0",
                                                        "7",           " ",        " ",
                                                        " ",           ",",        ".",
                                                        ":",           ";",        "\xC3\x80",
                                                        "\xC3\xBF",    "\xC3\x9F", "\xC4\x80",
                                                        "\xC7\x80",    "\xC9\x8F", "\xC3\x97",
                                                        "\xC3\xB7",    "\xC2\xBF", "\xC9\x90",
                                                        "-",           "/",        "'",
                                                        "\xC2\xA0",    "\xCC\x81", "\xE0\xB8\x81",
                                                        "\xE4\xB8\xAD"};

// Words as mail holds them, and others in other scripts and with other marks.
inline const std::vector<std::string> MixedWords = {
    "spam",
    "Received:",
    "from",
    "f\xC3\xBCr",
    "caf\xC3\xA9,",
    "\xC5\x81\xC3\xB3"
    "d\xC5\xBA",
    "12:30",
    "1.5",
    "a,b",
    "end.",
    "x;",
    "A1",
    "9",
    "(note)",
    "well-known",
    "path/to",
    "it's",
    "\"q\"",
    "$5",
    "50%",
    "why?",
    "\xE0\xB8\xA0\xE0\xB8\xB2\xE0\xB8\xA9\xE0\xB8\xB2",
    "\xE4\xB8\xAD\xE6\x96\x87\xE3\x80\x82",
    "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82",
    "\xD1\x81\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE",
    "\xF0\x9F\x98\x80",
    "e\xCC\x81",
    "supercalifragilisticexpialidocious"};
