// Gives each test process a runtime folder of its own (tests/support/runtimefolder.h): the main
// window's single-instance guard looks for the windows published there, and would otherwise
// give way to a test running beside this one, or to the user's own copy of the program.
#include "tests/support/runtimefolder.h"

#include <gtest/gtest.h>

namespace {

const auto* const Registered =
    ::testing::AddGlobalTestEnvironment(new TestSupport::TRuntimeFolderEnvironment("app"));

} // namespace
