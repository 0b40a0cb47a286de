// The point-by-point order of series sharing one depth row in 3-D.
#include "chart/core/axispaneldraw.h"

#include <gtest/gtest.h>

#include <string>

namespace AxisPanelDrawTest {

// Writes each step as the member's letter (a for member 0) followed by the point index and a
// space; member 1 at index 2, for example, gives "b2 ".
std::string Text(const std::vector<TDepthStep>& Steps)
{
    std::string S;
    for (const TDepthStep& Step : Steps)
        S +=
            std::string(1, static_cast<char>('a' + Step.Member)) + std::to_string(Step.Index) + " ";
    return S;
}

// As the cases show, each member gives a point count and then the first and last visible index,
// with -1 when nothing is visible; AscendingAt, when set, chooses the member order at each index.
struct TCase {
    const char* Name;
    std::vector<TDepthMember> Members;
    bool Ascending;
    std::function<bool(int)> AscendingAt;
    const char* Expected;
};

TEST(AxisPanelDraw, DepthGroupsDrawPointByPoint)
{
    // In the "reverse at odd indexes" case, AscendingAt is true for even indexes, so index 0 runs
    // a b c, index 1 runs c b a, and index 2 runs a b c again.
    const TCase Cases[] = {
        {"two equal", {{3, 0, 2}, {3, 0, 2}}, true, {}, "a0 b0 a1 b1 a2 b2 "},
        {"descending", {{2, 0, 1}, {2, 0, 1}}, false, {}, "a1 b1 a0 b0 "},
        {"shorter member skips", {{3, 0, 2}, {1, 0, 0}}, true, {}, "a0 b0 a1 a2 "},
        {"longer member beyond the drawer",
         {{1, 0, 0}, {3, 0, 2}},
         true,
         [](int) { return false; },
         "b0 a0 b1 b2 "},
        {"reverse at odd indexes",
         {{3, 0, 2}, {3, 0, 2}, {3, 0, 2}},
         true,
         [](int i) { return i % 2 == 0; },
         "a0 b0 c0 c1 b1 a1 a2 b2 c2 "},
        {"union of the visible ranges", {{5, 2, 3}, {5, 1, 2}}, true, {}, "a1 b1 a2 b2 a3 b3 "},
        {"nothing visible", {{3, -1, -1}, {3, -1, -1}}, true, {}, ""},
        {"no members", {}, true, {}, ""},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(Text(DepthGroupOrder(C.Members, C.Ascending, C.AscendingAt)), C.Expected)
            << C.Name;
}

// Members that draw an index first go before the others, the last of them first.
TEST(AxisPanelDraw, MembersThatDrawFirstGoBeforeTheOthersLastFirst)
{
    const std::vector<TDepthMember> Four(4, TDepthMember{2, 0, 1});
    // At index 0, members 1 and 3 draw first, the last of them first (d, then b); at index 1, only
    // member 0 does. With AscendingAt false, the remaining members reverse, giving c a and d c b.
    auto FirstAt = [](int Member, int Index) { return Index == 0 ? Member % 2 == 1 : Member == 0; };
    EXPECT_EQ(Text(DepthGroupOrder(Four, true, {}, FirstAt)), "d0 b0 a0 c0 a1 b1 c1 d1 ");
    EXPECT_EQ(Text(DepthGroupOrder(
                  Four, true, [](int) { return false; }, FirstAt)),
              "d0 b0 c0 a0 a1 d1 c1 b1 ");
}

} // namespace AxisPanelDrawTest
