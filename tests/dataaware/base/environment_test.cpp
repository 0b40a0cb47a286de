// Runs the data-aware foundation tests headless, each test process with a runtime folder of its
// own.
#include "tests/support/runtimefolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class TDataAwareBaseEnvironment : public TestSupport::TRuntimeFolderEnvironment {
public:
    TDataAwareBaseEnvironment() : TRuntimeFolderEnvironment("dataaware_base") {}
    void SetUp() override
    {
        setenv("TARNWICK_BACKEND", "headless", 1);
        TRuntimeFolderEnvironment::SetUp();
    }
};

const auto* const Registered = ::testing::AddGlobalTestEnvironment(new TDataAwareBaseEnvironment);

} // namespace
