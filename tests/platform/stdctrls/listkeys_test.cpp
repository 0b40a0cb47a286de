// The keys of the list box and of the combo box's list styles: where the arrow and page keys
// move, and the type-ahead prefix with the item its search starts after.
#include "platform/stdctrls/listkeys.h"

#include "platform/rtl/clock.h"
#include "platform/ui/input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

TEST(ListKeys, ArrowAndPageKeysStepFromTheItemInHand)
{
    struct TCase {
        WPARAM Key;
        int From;
        int To;
    };
    const int Page = 4;
    const TCase Cases[] = {
        {VK_UP, 5, 4},    {VK_LEFT, 5, 4},  {VK_UP, -1, 0},   {VK_UP, 0, -1},    {VK_DOWN, 5, 6},
        {VK_RIGHT, 5, 6}, {VK_DOWN, -1, 0}, {VK_PRIOR, 5, 1}, {VK_PRIOR, -1, 0}, {VK_NEXT, 5, 9},
        {VK_NEXT, -1, 4}, {VK_HOME, 5, 5},  {VK_SPACE, 5, 5},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(ListKeyStep(C.Key, C.From, Page), C.To) << "key " << C.Key << " from " << C.From;
}

TEST(ListKeys, TypeAheadExtendsThePrefixUntilAPause)
{
    std::uint32_t Tick = 5000;
    SetTickSource([&Tick] { return Tick; });
    struct TStep {
        std::string Letter;
        std::uint32_t Wait; // milliseconds since the letter before
        std::string Typed;
        int After; // searching from item 3
    };
    const std::vector<TStep> Steps = {
        {"b", 0, "b", 3},    // a first letter steps past the item in hand
        {"r", 200, "br", 2}, // a longer prefix may still fit it
        {"\xC3\xA9", 900, "br\xC3\xA9", 2},
        {"x", 1001, "x", 3}, // after a pause the prefix starts afresh
        {"X", 10, "X", 3},   // the same letter again steps on
        {"y", 10, "Xy", 2},
    };
    TTypeAhead Search;
    for (const TStep& Step : Steps) {
        Tick += Step.Wait;
        Search.Add(Step.Letter);
        EXPECT_EQ(Search.Typed(), Step.Typed) << Step.Letter;
        EXPECT_EQ(Search.After(3), Step.After) << Step.Letter;
    }
    EXPECT_EQ(Search.After(0), -1); // before the top, the search starts at the top
    SetTickSource(nullptr);
}
