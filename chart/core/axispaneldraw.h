// chart/core/axispaneldraw.h: the order in which a chart draws the points of the series that
// share one depth row in 3-D: point by point, each point of every member before the next point.
#pragma once

#include <functional>
#include <vector>

struct TDepthMember {
    int Count = 0;  // points of the series
    int First = -1; // visible range, -1 when nothing is visible
    int Last = -1;
};

struct TDepthStep {
    int Member;
    int Index;
};

// Members in list order, the drawer first. The indexes run over the union of the visible
// ranges, upward unless Ascending is false; at an index below the drawer's count where
// AscendingAt answers false the members go in reverse list order; a member draws an index only
// when it has more points than that. Members for which FirstAt answers true at an index draw it
// before the others, in reverse list order.
std::vector<TDepthStep>
DepthGroupOrder(const std::vector<TDepthMember>& Members, bool Ascending,
                const std::function<bool(int Index)>& AscendingAt,
                const std::function<bool(int Member, int Index)>& FirstAt = {});
