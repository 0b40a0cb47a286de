// tests/support/updategoldens.h: whether this run writes the golden files anew
// (TARNWICK_UPDATE_GOLDEN=1) instead of comparing with them.
#pragma once

#include <cstdlib>
#include <string>

inline bool UpdatingGoldens()
{
    const char* Value = std::getenv("TARNWICK_UPDATE_GOLDEN");
    return Value != nullptr && std::string(Value) == "1";
}
