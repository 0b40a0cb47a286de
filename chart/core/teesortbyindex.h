// chart/core/teesortbyindex.h: a quick sort that sees only indices, so that a series can sort
// all its lists, colours and labels together by one of them.
#pragma once

#include <functional>

// Compare(A, B) answers below, equal or above 0 as the item at A sorts before, with or after
// the one at B; Exchange(A, B) swaps them. Sorts the items First..Last.
using TSortCompare = std::function<int(int A, int B)>;
using TSortExchange = std::function<void(int A, int B)>;
void SortByIndex(int First, int Last, const TSortCompare& Compare, const TSortExchange& Exchange);
