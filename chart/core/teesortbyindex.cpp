/*
 * Sorts a range by partitioning around a pivot index and recursing into both sides. The caller
 * supplies comparison and exchange, so no item ever passes through this code.
 */
#include "chart/core/teesortbyindex.h"

namespace {

void SortRange(int L, int R, const TSortCompare& Compare, const TSortExchange& Exchange)
{
    int I = L;
    int J = R;
    // The pivot is an index, so it follows its item through the exchanges.
    int M = L + (R - L) / 2;
    while (I < J) {
        while (Compare(I, M) < 0)
            ++I;
        while (Compare(M, J) < 0)
            --J;
        if (I < J) {
            Exchange(I, J);
            // When an exchange moves the pivot's item, M moves with it, so later comparisons are
            // still made against that same item.
            if (I == M)
                M = J;
            else if (J == M)
                M = I;
        }
        if (I <= J) {
            ++I;
            --J;
        }
    }
    if (L < J)
        SortRange(L, J, Compare, Exchange);
    if (I < R)
        SortRange(I, R, Compare, Exchange);
}

} // namespace

void SortByIndex(int First, int Last, const TSortCompare& Compare, const TSortExchange& Exchange)
{
    if (First < Last)
        SortRange(First, Last, Compare, Exchange);
}
