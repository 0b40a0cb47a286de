/*
 * Tests the module table: names published with PublishModule load by LoadLibrary in any letter
 * case, and one handle per name is counted up by each load and down by each FreeLibrary. The setup
 * callback runs only on a first load, and also after the count has fallen to zero. Names that are
 * unknown, empty or withdrawn fail to load, but a handle loaded before a withdrawal stays until
 * freed. Last, SetErrorMode hands back the mode it replaced.
 */
#include "platform/rtl/modules.h"

#include <gtest/gtest.h>

namespace {

TEST(Modules, LoadsArePerNameAndCounted)
{
    int Setups = 0;
    PublishModule("TESTLIB1.DLL", [&Setups] { ++Setups; });
    const HMODULE First = LoadLibrary("testlib1.dll");
    // ASSERT, not EXPECT, since every later step uses First; values below HINSTANCE_ERROR are the
    // failure results.
    ASSERT_GE(First, HINSTANCE_ERROR);
    EXPECT_EQ(LoadLibrary("TestLib1.DLL"), First);
    EXPECT_EQ(Setups, 1);
    // The two loads name the library in different case yet share one handle, so its count is 2
    // while setup ran once.
    EXPECT_EQ(ModuleLoadCount(First), 2);
    EXPECT_EQ(GetModuleHandle("TESTLIB1.DLL"), First);
    EXPECT_TRUE(FreeLibrary(First));
    // One free takes the count from 2 to 1, and the handle is still found by name.
    EXPECT_EQ(GetModuleHandle("TESTLIB1.DLL"), First);
    EXPECT_TRUE(FreeLibrary(First));
    EXPECT_EQ(GetModuleHandle("TESTLIB1.DLL"), HMODULE{0});
    // The count is already zero, so this free has nothing to release and reports false.
    EXPECT_FALSE(FreeLibrary(First));
    // A new first load sets the library up again.
    const HMODULE Again = LoadLibrary("TESTLIB1.DLL");
    EXPECT_EQ(Setups, 2);
    EXPECT_TRUE(FreeLibrary(Again));
}

TEST(Modules, UnknownAndWithdrawnNamesFail)
{
    EXPECT_LT(LoadLibrary("NO_SUCH_LIBRARY.DLL"), HINSTANCE_ERROR);
    EXPECT_LT(LoadLibrary(""), HINSTANCE_ERROR);
    PublishModule("TESTLIB2.DLL");
    const HMODULE Held = LoadLibrary("TESTLIB2.DLL");
    ASSERT_GE(Held, HINSTANCE_ERROR);
    WithdrawModule("testlib2.dll");
    EXPECT_FALSE(IsModulePublished("TESTLIB2.DLL"));
    // A withdrawn name gives exactly 0 rather than some other error value.
    EXPECT_EQ(LoadLibrary("TESTLIB2.DLL"), HMODULE{0});
    // What was loaded before stays until it is freed.
    EXPECT_EQ(ModuleLoadCount(Held), 1);
    EXPECT_TRUE(FreeLibrary(Held));
    PublishModule("TESTLIB2.DLL");
    // Published again, the name gives back the same handle value as before the withdrawal.
    EXPECT_EQ(LoadLibrary("TESTLIB2.DLL"), Held);
    EXPECT_TRUE(FreeLibrary(Held));
}

TEST(Modules, DistinctNamesHaveDistinctHandles)
{
    PublishModule("TESTLIB3.DLL");
    PublishModule("TESTLIB4.DLL");
    const HMODULE A = LoadLibrary("TESTLIB3.DLL");
    const HMODULE B = LoadLibrary("TESTLIB4.DLL");
    EXPECT_NE(A, B);
    EXPECT_TRUE(FreeLibrary(A));
    EXPECT_EQ(ModuleLoadCount(B), 1);
    EXPECT_TRUE(FreeLibrary(B));
}

TEST(Modules, ErrorModeGivesThePreviousOne)
{
    const UINT Before = SetErrorMode(SEM_NOOPENFILEERRORBOX);
    // Restoring Before checks the returned previous mode and also leaves the mode as other tests
    // found it.
    EXPECT_EQ(SetErrorMode(Before), UINT(SEM_NOOPENFILEERRORBOX));
}

} // namespace
