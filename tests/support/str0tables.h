// tests/support/str0tables.h: "STR0" string tables of a test's making, good and corrupted, and a
// module that holds them, for the tests of the libraries' table readers.
#pragma once

#include "cmake/tablelines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace str0test {

inline std::string Le32(std::uint32_t V)
{
    std::string S;
    for (int Shift = 0; Shift < 32; Shift += 8)
        S += static_cast<char>((V >> Shift) & 0xFF);
    return S;
}

// A table from "<id>=<text>" lines, as the resource step builds it.
inline std::string Table(const std::string& Lines)
{
    std::vector<tablelines::TLineError> Errors;
    std::string Result = tablelines::BuildStr0Table(Lines, Errors);
    EXPECT_TRUE(Errors.empty());
    return Result;
}

// A module of raw-data resources of the test's making.
struct TTestModule {
    std::map<std::string, std::string> Resources;

    std::function<std::optional<std::string_view>(const std::string&)> Module() const
    {
        return [this](const std::string& Name) -> std::optional<std::string_view> {
            auto Found = Resources.find(Name);
            if (Found == Resources.end())
                return std::nullopt;
            return std::string_view(Found->second);
        };
    }
};

// What opening Bytes as a table with a TReader raises, or "opened".
template <class TReader, class TError>
std::string OpeningError(const std::string& Bytes)
{
    TTestModule M;
    M.Resources["T"] = Bytes;
    try {
        TReader Reader(M.Module(), "T");
    } catch (const TError& E) {
        return E.Message();
    }
    return "opened";
}

struct TBadTable {
    const char* What;
    std::string Bytes;
};

// A good two-entry table (texts at 32, 2 units, and 36, 1 unit: 38 bytes) ...
inline std::string GoodTable()
{
    return Table("1=ab\n2=c\n");
}

// ... and that table corrupted every way a reader must refuse at opening.
inline std::vector<TBadTable> BadTables()
{
    const std::string Good = GoodTable();
    auto Patched = [&](std::size_t At, std::uint32_t Value) {
        std::string S = Good;
        S.replace(At, 4, Le32(Value));
        return S;
    };
    return {
        {"signature in lower case", "str0" + Good.substr(4)},
        {"signature one byte off", "STR1" + Good.substr(4)},
        {"shorter than the header", std::string("STR0\x01", 5)},
        {"nothing at all", ""},
        {"a negative count", Patched(4, 0xFFFFFFFF)},
        {"a count beyond the size", Patched(4, 3)},
        {"a huge count", Patched(4, 0x7FFFFFFF)},
        {"ids out of order", Patched(20, 0)},
        {"a repeated id", Patched(20, 1)},
        {"a text past the end", Patched(28, 2)},
        {"a length overflowing", Patched(28, 0x7FFFFFFF)},
        {"a negative length", Patched(28, 0xFFFFFFFF)},
        {"a negative offset", Patched(24, 0xFFFFFFF0)},
        {"an offset past the end", Patched(24, 39)},
        {"a text inside the index", Patched(12, 8)},
        {"the last text cut short", Good.substr(0, 37)},
    };
}

} // namespace str0test
