// platform/rtl/utf8gather.h: TUtf8Gatherer, the one routine that gathers a character typed as
// several UTF-8 bytes (one WM_CHAR each) into the whole character, for every control that takes
// typed text.
#pragma once

#include <cstddef>
#include <string>

class TUtf8Gatherer {
public:
    struct TResult {
        // Bytes gathered before that the new byte could not continue (an unfinished
        // character), as they came; empty mostly.
        std::string Abandoned;
        // The character the byte completed; empty while more bytes are due. A byte that starts
        // no character (a stray continuation byte, 0xF5 and up) comes alone.
        std::string Char;
    };

    TResult Add(unsigned char Octet);
    // The bytes of an unfinished character, forgotten (a key other than a character came).
    std::string Flush();
    void Clear() { FPending.clear(); }
    bool Empty() const { return FPending.empty(); }

    // The bytes of a character whose first byte is Lead: 1 for ASCII and for a byte that
    // cannot start one.
    static std::size_t SequenceLength(unsigned char Lead);

private:
    std::string FPending;
};
