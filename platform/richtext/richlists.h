// platform/richtext/richlists.h: the numbers list items show, worked out from their lists and
// levels as the text goes: each list counts on item by item, a level starting again after an
// item of a level above it.
#pragma once

#include "platform/richtext/richformat.h"

#include <map>
#include <string>
#include <vector>

class TRichDocument; // richdocument.h

// Value in a number format: "12", "xii", "XII", "l", "L" (aa, bb ... past z); decimal for a
// value a format cannot show.
std::string FormatListNumber(int Value, TRichNumbering Numbering);

// The numbers of list items as they come, each list on its own.
class TRichListCounter {
public:
    // The number the next item at Place shows: its level's text with the numbers of the levels
    // it names ("1.", "2.a)"), or its number and a point without one. A level above that has
    // had no item yet is left out with the text after it, as an inner list of its own shows
    // ("a)", not "1.a)"). Empty outside numbered lists.
    std::string Next(const TRichListPlace& Place);

private:
    struct TLevel {
        int Last = 0;
        bool Reached = false; // the level has had an item since it started
        TRichNumbering Numbering = rnDecimal;
    };
    std::map<int, std::vector<TLevel>> FLists; // by TRichListPlace::List
};

// The mark a bullet shows: its level's own character ("\u25e6", "\u25aa") or the plain bullet.
std::string BulletMark(const TRichParaFormat& F);

// The number each paragraph of Doc shows, empty outside numbered lists.
std::vector<std::string> ListNumbers(const TRichDocument& Doc);
