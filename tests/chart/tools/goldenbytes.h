// tests/chart/tools/goldenbytes.h: byte-exact golden files of the chart tools under
// tests/fixtures/charttools/; TARNWICK_UPDATE_GOLDEN=1 writes them anew.
#pragma once

#include "tests/support/tempfolder.h"
#include "tests/support/updategoldens.h"

#include <gtest/gtest.h>

#include <string>

// The path is built under the TARNWICK_FIXTURES folder in "charttools".
inline std::string ChartToolsFixture(const std::string& Name)
{
    return std::string(TARNWICK_FIXTURES) + "/charttools/" + Name;
}

inline void ExpectMatchesGoldenBytes(const std::string& Bytes, const std::string& Name)
{
    const std::string Path = ChartToolsFixture(Name);
    // In update mode, the bytes are written and nothing is checked.
    if (UpdatingGoldens()) {
        TestSupport::WriteAll(Path, Bytes);
        return;
    }
    const std::string Golden = TestSupport::ReadAll(Path);
    // An empty or unreadable golden file stops the test before comparing.
    ASSERT_FALSE(Golden.empty()) << "missing golden " << Path;
    // Comparing with == inside EXPECT_TRUE reports only the name, not the two byte strings.
    EXPECT_TRUE(Golden == Bytes) << Name << " differs; TARNWICK_UPDATE_GOLDEN=1 rewrites it";
}
