// platform/richtext/rtflists.h: the lists of rich text's list table, as the reader gathers them:
// each level's number format, start and level text, which the items of the level take.
#pragma once

#include <string>
#include <vector>

// \levelnfc values the reader tells apart.
constexpr int RtfListDecimal = 0;
constexpr int RtfListUpperRoman = 1;
constexpr int RtfListLowerRoman = 2;
constexpr int RtfListUpperLetter = 3;
constexpr int RtfListLowerLetter = 4;
constexpr int RtfListDecimalZero = 22;
constexpr int RtfListBullet = 23;
constexpr int RtfListNone = 255;

struct TRtfListLevel {
    int Format = RtfListDecimal;
    int Start = 1;
    // \leveltext after its length: characters, and the numbers of levels (0 to 8) standing for
    // those levels' numbers. Empty when the writer gave none.
    std::u32string Text;
};

using TRtfList = std::vector<TRtfListLevel>;
