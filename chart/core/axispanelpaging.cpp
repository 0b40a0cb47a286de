/*
 * Stores the paging settings and turns the current page into point indexes and axis limits. Each
 * setter returns whether the value changed. PagesFor counts pages, PageRange maps FPage onto a
 * first and last index, and PageLimit stretches the top of a short last page.
 */
#include "chart/core/axispanelpaging.h"

#include "chart/core/axispanel.h"

#include <algorithm>

bool TAxisPanelPaging::SetPage(int Value, int Pages)
{
    Value = std::max(1, std::min(Value, Pages));
    if (Value == FPage)
        return false;
    FPage = Value;
    return true;
}

bool TAxisPanelPaging::SetMaxPointsPerPage(int Value)
{
    if (Value < 0)
        throw ChartException("MaxPointsPerPage must be >= 0");
    if (Value == FMaxPointsPerPage)
        return false;
    FMaxPointsPerPage = Value;
    return true;
}

bool TAxisPanelPaging::SetScaleLastPage(bool Value)
{
    if (Value == FScaleLastPage)
        return false;
    FScaleLastPage = Value;
    return true;
}

int TAxisPanelPaging::PagesFor(int Points) const
{
    if (FMaxPointsPerPage < 1 || Points <= 0)
        return 1;
    // Ceiling division in long long, so a count near the int limit plus the page size cannot
    // overflow: 10 points at 4 a page give (10 + 3) / 4 = 3 pages.
    return static_cast<int>((static_cast<long long>(Points) + FMaxPointsPerPage - 1) /
                            FMaxPointsPerPage);
}

void TAxisPanelPaging::PageRange(int Count, int& First, int& Last) const
{
    const long long M = std::max(1, FMaxPointsPerPage);
    long long F = M * (static_cast<long long>(FPage) - 1);
    // A page past the points falls back: with Count 10 and 4 a page, page 5 gives F = 16, which
    // becomes (10 / 4 - 1) * 4 = 4, so indexes 4 to 7.
    if (F >= Count)
        F = std::max<long long>(0, Count / M - 1) * M;
    long long L = F + M - 1;
    // A short last page ends at the last point: with Count 10 and 4 a page, page 3 gives F = 8 and
    // L = 8 + 2 - 1 = 9.
    if (L >= Count)
        L = F + Count % M - 1;
    // A count that is a whole number of pages leaves the last page full.
    if (L < F)
        L = std::min<long long>(F + M - 1, Count - 1);
    First = static_cast<int>(F);
    Last = static_cast<int>(L);
}

double TAxisPanelPaging::PageLimit(double FirstValue, double LastValue, int First, int Last,
                                   bool Lowest) const
{
    if (Lowest)
        return FirstValue;
    const int OnPage = Last - First + 1;
    // Values 0 to 3 over 4 points with 10 a page give a top of 0 + 3 * 10 / 4 = 7.5, so the points
    // keep a full page's spacing.
    if (!FScaleLastPage && OnPage > 0 && OnPage < FMaxPointsPerPage)
        return FirstValue + (LastValue - FirstValue) * FMaxPointsPerPage / OnPage;
    return LastValue;
}
