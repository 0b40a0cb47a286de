/*
 * Works out the order in which the series sharing one depth row draw their points, as a list of
 * member and index steps, index by index over the union of the members' visible ranges. At each
 * index, the members FirstAt picks come first, from the last member down. The rest follow in list
 * order, or in reverse where AscendingAt answers false.
 */
#include "chart/core/axispaneldraw.h"

#include <algorithm>

std::vector<TDepthStep> DepthGroupOrder(const std::vector<TDepthMember>& Members, bool Ascending,
                                        const std::function<bool(int Index)>& AscendingAt,
                                        const std::function<bool(int Member, int Index)>& FirstAt)
{
    std::vector<TDepthStep> Steps;
    // Members with no visible range (First below 0 or Last below First) are left out of the union,
    // so Low stays -1 when none is visible and the list comes back empty.
    int Low = -1, High = -1;
    for (const TDepthMember& M : Members) {
        if (M.First < 0 || M.Last < M.First)
            continue;
        Low = Low < 0 ? M.First : std::min(Low, M.First);
        High = std::max(High, M.Last);
    }
    if (Members.empty() || Low < 0)
        return Steps;
    // AscendingAt is asked only below the drawer's count: with a drawer of 3 points, index 4 keeps
    // list order.
    const int DrawerCount = Members.front().Count;
    const int N = static_cast<int>(Members.size());
    auto DrawIndex = [&](int Index) {
        auto First = [&](int m) { return FirstAt && FirstAt(m, Index); };
        // A member draws an index only while it has more points than that: with counts 5 and 3,
        // index 3 draws member 0 alone.
        for (int m = N - 1; m >= 0; --m)
            if (Members[m].Count > Index && First(m))
                Steps.push_back({m, Index});
        const bool Reverse = Index < DrawerCount && AscendingAt && !AscendingAt(Index);
        for (int k = 0; k < N; ++k) {
            const int m = Reverse ? N - 1 - k : k;
            if (Members[m].Count > Index && !First(m))
                Steps.push_back({m, Index});
        }
    };
    if (Ascending)
        for (int i = Low; i <= High; ++i)
            DrawIndex(i);
    else
        for (int i = High; i >= Low; --i)
            DrawIndex(i);
    return Steps;
}
