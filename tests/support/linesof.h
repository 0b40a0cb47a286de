// tests/support/linesof.h: the strings of a string list as a vector, to compare in one check.
#pragma once

#include "platform/rtl/stringlist.h"

#include <string>
#include <vector>

namespace TestSupport {

inline std::vector<std::string> LinesOf(const TStrings& Strings)
{
    std::vector<std::string> Result;
    for (int I = 0; I < Strings.Count(); ++I)
        Result.push_back(Strings.Strings(I));
    return Result;
}

inline std::vector<std::string> LinesOf(const TStrings* Strings)
{
    return LinesOf(*Strings);
}

} // namespace TestSupport
