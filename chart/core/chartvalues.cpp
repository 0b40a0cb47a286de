/*
 * Keeps a length over a larger block obtained from malloc/realloc. resize grows the block to the
 * larger of the new length and twice the old size, and zeroes the new places; clear frees
 * everything.
 */
#include "chart/core/chartvalues.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

TChartValues::~TChartValues()
{
    std::free(FData);
}

void TChartValues::resize(std::size_t Length)
{
    if (Length > FAllocated) {
        // Doubling keeps the calls few while a list grows a step at a time.
        const std::size_t Allocated = std::max(Length, FAllocated * 2);
        // Stops the byte count Allocated * sizeof(double) from overflowing.
        if (Allocated > static_cast<std::size_t>(-1) / sizeof(double))
            throw std::bad_alloc();
        // realloc on a null FData allocates fresh memory. On failure the old block and sizes stay
        // as they were and bad_alloc is raised. Example: 1000 allocated, length 3000 asked:
        // max(3000, 2000) gives 3000.
        void* Data = std::realloc(FData, Allocated * sizeof(double));
        if (Data == nullptr)
            throw std::bad_alloc();
        FData = static_cast<double*>(Data);
        FAllocated = Allocated;
    }
    if (Length > FLength)
        std::memset(FData + FLength, 0, (Length - FLength) * sizeof(double));
    // A smaller length keeps the storage.
    FLength = Length;
}

void TChartValues::clear()
{
    std::free(FData);
    FData = nullptr;
    FLength = 0;
    FAllocated = 0;
}
