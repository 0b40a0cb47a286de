// chart/core/chartvalues.h: TChartValues, the array of doubles behind a value list. Its length
// grows in the list's steps; its storage grows by the C allocator's realloc, which moves a large
// block by remapping its pages, where a vector would copy it into fresh pages that must all be
// faulted in again: adding a million points touches each page of the values once.
#pragma once

#include <cstddef>

class TChartValues {
public:
    TChartValues() = default;
    ~TChartValues();
    TChartValues(const TChartValues&) = delete;
    TChartValues& operator=(const TChartValues&) = delete;

    std::size_t size() const { return FLength; }
    double* data() { return FData; }
    const double* data() const { return FData; }
    double* begin() { return FData; }
    double* end() { return FData + FLength; }
    double& operator[](std::size_t Index) { return FData[Index]; }
    double operator[](std::size_t Index) const { return FData[Index]; }

    // New places hold 0; std::bad_alloc when the memory is not there.
    void resize(std::size_t Length);
    // Length 0, the storage given back.
    void clear();

private:
    double* FData = nullptr;
    std::size_t FLength = 0;
    std::size_t FAllocated = 0;
};
