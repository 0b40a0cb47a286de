// List numbers: each format's figures, and the counting of items by list and level.
#include "platform/richtext/richlists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(RichListsTest, NumbersInEachFormat)
{
    struct TCase {
        int Value;
        TRichNumbering Numbering;
        const char* Expected;
    };
    const std::string ThirtyZ(30, 'z');
    const TCase Cases[] = {
        {1, rnDecimal, "1"},
        {0, rnDecimal, "0"},
        {1, rnLowerRoman, "i"},
        {4, rnLowerRoman, "iv"},
        {9, rnUpperRoman, "IX"},
        {14, rnLowerRoman, "xiv"},
        {40, rnLowerRoman, "xl"},
        {90, rnUpperRoman, "XC"},
        {400, rnLowerRoman, "cd"},
        {1994, rnUpperRoman, "MCMXCIV"},
        {3999, rnLowerRoman, "mmmcmxcix"},
        {4000, rnLowerRoman, "4000"},
        {0, rnUpperRoman, "0"},
        {1, rnLowerLetter, "a"},
        {26, rnUpperLetter, "Z"},
        {27, rnLowerLetter, "aa"},
        {52, rnLowerLetter, "zz"},
        {53, rnUpperLetter, "AAA"},
        {780, rnLowerLetter, ThirtyZ.c_str()},
        {781, rnLowerLetter, "781"},
        {-1, rnLowerLetter, "-1"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(FormatListNumber(C.Value, C.Numbering), C.Expected) << C.Value;
}

// Each list counts on its own; an item starts the levels below it again, and a level's text
// names the numbers of the levels above that have had an item.
TEST(RichListsTest, ItemsCountByListAndLevel)
{
    using namespace std::string_literals;
    const TRichListPlace Outer{rnDecimal, 0, 1, 1, ""},
        Inner{rnLowerLetter, 1, 1, 1, "\x00.\x01)"s}, Other{rnUpperRoman, 0, 2, 3, ""},
        Deep{rnDecimal, 2, 1, 1, "\x01-\x02"s};
    const std::vector<std::pair<TRichListPlace, const char*>> Items = {
        {Deep, "1"}, // the levels above have had no item: left out with their texts
        {Inner, "a)"},   {Outer, "1."},   {Inner, "1.a)"}, {Other, "III."},
        {Inner, "1.b)"}, {Deep, "b-1"},   {Deep, "b-2"},   {Outer, "2."},
        {Deep, "1"},     {Inner, "2.a)"}, {Other, "IV."},  {TRichListPlace{}, ""},
    };
    TRichListCounter Counter;
    for (std::size_t I = 0; I < Items.size(); ++I)
        EXPECT_EQ(Counter.Next(Items[I].first), Items[I].second) << "item " << I;
}
