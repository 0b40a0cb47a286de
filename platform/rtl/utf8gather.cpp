// platform/rtl/utf8gather.cpp: gathering a character's UTF-8 bytes.
#include "platform/rtl/utf8gather.h"

#include <utility>

// A byte from 0xC2 to 0xDF leads 2 bytes, 0xE0 to 0xEF leads 3, and 0xF0 to 0xF4 leads 4;
// continuation bytes, 0xC0, 0xC1 and 0xF5 up fall to 1 and so pass through alone.
std::size_t TUtf8Gatherer::SequenceLength(unsigned char Lead)
{
    if (Lead >= 0xC2 && Lead <= 0xDF)
        return 2;
    if (Lead >= 0xE0 && Lead <= 0xEF)
        return 3;
    if (Lead >= 0xF0 && Lead <= 0xF4)
        return 4;
    return 1;
}

TUtf8Gatherer::TResult TUtf8Gatherer::Add(unsigned char Octet)
{
    TResult Result;
    const bool Continues = (Octet & 0xC0) == 0x80;
    // Any non-continuation byte ends a pending sequence unfinished and then starts afresh: 0xE2
    // followed by 'a' gives Abandoned "\xE2" and Char "a".
    if (!FPending.empty() && !Continues)
        Result.Abandoned = std::exchange(FPending, {});
    if (FPending.empty()) {
        if (SequenceLength(Octet) == 1)
            Result.Char.assign(1, static_cast<char>(Octet));
        else
            FPending.assign(1, static_cast<char>(Octet));
        return Result;
    }
    FPending += static_cast<char>(Octet);
    // For 0xE2 0x82 0xAC the lead asks for 3 bytes, so the character is completed by the third
    // byte.
    if (FPending.size() >= SequenceLength(static_cast<unsigned char>(FPending[0])))
        Result.Char = std::exchange(FPending, {});
    return Result;
}

std::string TUtf8Gatherer::Flush()
{
    return std::exchange(FPending, {});
}
