// Runs the data-aware foundation tests headless, each test process with a runtime folder of its
// own, and with the library's texts made before any test's application: made first under a
// test's application, DefaultIntl went with it, and every later test found it nil.
#include "dataaware/base/wwintl.h"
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
        // Owned by no application: it lasts the process, as a program's lasts its run.
        CreateDefaultIntl();
    }
};

const auto* const Registered = ::testing::AddGlobalTestEnvironment(new TDataAwareBaseEnvironment);

} // namespace
