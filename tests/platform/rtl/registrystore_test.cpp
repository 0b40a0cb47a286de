// The store's file is rewritten only when a write changes its text: settings saved again as they
// were leave the file, its modification time and its inode alone.
#include "platform/rtl/registry.h"
#include "tests/support/productkey.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sys/stat.h>

using TestSupport::ProductKey;

namespace {

// Points the store at the test's temporary folder through TARNWICK_REGISTRY, so every write lands
// in its own HKEY_CURRENT_USER.registry file, whose stat results the test compares.
class RegistryStoreRewrite : public TestSupport::TempFolderTest {
protected:
    // The final argument 1 replaces any value already in the environment, so an outside setting
    // cannot send writes elsewhere.
    void SetUp() override { ::setenv("TARNWICK_REGISTRY", Folder.c_str(), 1); }
    void TearDown() override { ::unsetenv("TARNWICK_REGISTRY"); }

    struct stat Stat() const
    {
        // A failed stat is only a non-fatal expectation, so the zeroed struct is returned and the
        // later comparisons still run.
        struct stat Info {};
        EXPECT_EQ(::stat((Folder + "HKEY_CURRENT_USER.registry").c_str(), &Info), 0);
        return Info;
    }
    // The same inode and the same modification time to the nanosecond mean the file was neither
    // replaced nor written; the checks below expect a real rewrite to give a new inode.
    static bool SameFile(const struct stat& A, const struct stat& B)
    {
        return A.st_ino == B.st_ino && A.st_mtim.tv_sec == B.st_mtim.tv_sec &&
               A.st_mtim.tv_nsec == B.st_mtim.tv_nsec;
    }
};

TEST_F(RegistryStoreRewrite, AWriteThatChangesNothingLeavesTheFileAlone)
{
    TRegIniFile Ini(ProductKey);
    Ini.WriteString("Server", "Version161", "161");
    Ini.WriteBool("General", "Alarm", true);
    Ini.WriteInteger("General", "Minutes", 10);
    // Baseline taken after the three first writes; every repeat below must leave it as it is.
    const struct stat Before = Stat();

    struct TCase {
        const char* Name;
        std::function<void()> Write;
    };
    // The last case differs only in the letter case of the section and value names, and must count
    // as the same value.
    const TCase Same[] = {
        {"string", [&] { Ini.WriteString("Server", "Version161", "161"); }},
        {"Boolean", [&] { Ini.WriteBool("General", "Alarm", true); }},
        {"integer", [&] { Ini.WriteInteger("General", "Minutes", 10); }},
        {"name in another case", [&] { Ini.WriteString("server", "VERSION161", "161"); }},
    };
    for (const TCase& Case : Same) {
        SCOPED_TRACE(Case.Name);
        Case.Write();
        EXPECT_TRUE(SameFile(Before, Stat()));
    }

    // New text for an existing value must replace the file, so its inode differs from the
    // baseline.
    Ini.WriteString("Server", "Version161", "xx");
    const struct stat Changed = Stat();
    EXPECT_NE(Changed.st_ino, Before.st_ino);
    EXPECT_EQ(Ini.ReadString("Server", "Version161", ""), "xx");

    // A new value, and a value of another type with the same text, are changes too.
    Ini.WriteString("Server", "Server1", "");
    const struct stat Added = Stat();
    EXPECT_NE(Added.st_ino, Changed.st_ino);
    // Ini stored Minutes through WriteInteger; writing 10 through TRegistry gives the same text
    // under another type, which must still rewrite the file while Ini reads back 10.
    TRegistry Typed;
    ASSERT_TRUE(Typed.OpenKey(ProductKey + "\\General", false));
    Typed.WriteInteger("Minutes", 10);
    EXPECT_NE(Stat().st_ino, Added.st_ino);
    EXPECT_EQ(Ini.ReadInteger("General", "Minutes", 0), 10);
}

} // namespace
