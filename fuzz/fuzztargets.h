#pragma once
// The fuzz targets the replay driver holds: each target's LLVMFuzzerTestOneInput, compiled
// under its own name so that all of them can live in one program.
#include <cstddef>
#include <cstdint>

struct TFuzzTarget {
    const char* Name;
    int (*TestOneInput)(const uint8_t* Data, std::size_t Size);
};

extern const TFuzzTarget FuzzTargets[];
extern const std::size_t FuzzTargetCount;
