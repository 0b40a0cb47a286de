// platform/richtext/rtflists.h: the lists of rich text's list table (each level's number format,
// start and level text) and the numbers their paragraphs show, counted as the reader meets them.
// Writers that leave a list item's own text empty (or give none) rely on these.
#pragma once

#include <map>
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

// Value in a number format ("12", "xii", "L", "l"; decimal for formats not known).
std::string FormatListNumber(int Value, int Format);

// The numbers of each list instance (\ls) as its items come.
class TRtfListNumbers {
public:
    // The next item's number text at Level of instance Ls of List, as its level text gives it
    // ("1.", "2.a)"), "N." without one; deeper levels start again. A higher level that has had
    // no item yet is left out with the text after it, as an inner list of its own shows ("a)",
    // not "1.a)"). Empty for a bullet or no number, or a level the list lacks.
    std::string Next(int Ls, const TRtfList& List, int Level);

private:
    struct TCounters {
        std::vector<int> Last;     // the last number of each level
        std::vector<bool> Reached; // whether the level has had an item since it started
    };
    std::map<int, TCounters> FCounters; // by \ls
};
