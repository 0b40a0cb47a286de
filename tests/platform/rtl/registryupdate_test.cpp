// A save of many values made as one rewrite of the store, and a store that cannot be read: the
// program reads its defaults and the file is never written over.
#include "platform/rtl/registry.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using TestSupport::ReadAll;
using TestSupport::WriteAll;

class RegistryUpdateTest : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        ::setenv("TARNWICK_REGISTRY", Folder.c_str(), 1);
        SetRegistryCommitHook([this] { ++Rewrites; });
    }
    void TearDown() override
    {
        SetRegistryCommitHook(nullptr);
        ::unsetenv("TARNWICK_REGISTRY");
    }
    std::string UserFile() const { return Folder + "HKEY_CURRENT_USER.registry"; }

    int Rewrites = 0;
};

TEST_F(RegistryUpdateTest, ManyWritesOfOneUpdateAreOneRewriteThatReadsSeeBeforeIt)
{
    TRegIniFile("App").WriteString("Old", "Gone", "g");
    TRegIniFile("App").WriteString("Old", "Kept", "k");
    Rewrites = 0;
    {
        TRegistryUpdate Outer;
        {
            TRegistryUpdate Inner;
            TRegIniFile Ini("App");
            for (int N = 1; N <= 40; ++N)
                Ini.WriteInteger("General", "V" + std::to_string(N), N);
            Ini.DeleteKey("Old", "Gone");
            Inner.Commit();
        }
        EXPECT_EQ(Rewrites, 0) << "an inner update writes nothing";
        EXPECT_EQ(TRegIniFile("App").ReadInteger("General", "V40", 0), 40);
        EXPECT_FALSE(TRegIniFile("App").ValueExists("Old", "Gone"));
        // Another process writes meanwhile; what the update did not touch stays its.
        const std::string Text = ReadAll(UserFile());
        WriteAll(UserFile(), Text + "[App\\Other]\n\"Theirs\" = string \"t\"\n");
        Outer.Commit();
    }
    EXPECT_EQ(Rewrites, 1);
    TRegIniFile Ini("App");
    EXPECT_EQ(Ini.ReadInteger("General", "V1", 0), 1);
    EXPECT_EQ(Ini.ReadInteger("General", "V40", 0), 40);
    EXPECT_EQ(Ini.ReadString("Old", "Kept", ""), "k");
    EXPECT_FALSE(Ini.ValueExists("Old", "Gone"));
    EXPECT_EQ(Ini.ReadString("Other", "Theirs", ""), "t");
}

TEST_F(RegistryUpdateTest, AnUpdateLeftWithoutCommitDropsItsChanges)
{
    TRegIniFile("App").WriteString("S", "A", "before");
    const std::string Before = ReadAll(UserFile());
    Rewrites = 0;
    {
        TRegistryUpdate Update;
        TRegIniFile("App").WriteString("S", "A", "after");
        EXPECT_EQ(TRegIniFile("App").ReadString("S", "A", ""), "after");
    }
    EXPECT_EQ(Rewrites, 0);
    EXPECT_EQ(ReadAll(UserFile()), Before);
    EXPECT_EQ(TRegIniFile("App").ReadString("S", "A", ""), "before");
}

// As root no permission stops a read, so a folder stands in the file's place; a file of another
// user with mode 0600 fails the same way for anyone else.
TEST_F(RegistryUpdateTest, AStoreThatCannotBeReadReadsAsDefaultsAndIsNeverWrittenOver)
{
    std::filesystem::create_directories(UserFile());
    WriteAll(UserFile() + "/inside", "kept");
    const std::string Why = "Cannot read " + UserFile() + ": Is a directory";

    TRegIniFile Ini("App");
    EXPECT_EQ(Ini.ReadInteger("General", "Minutes", 10), 10);
    EXPECT_EQ(RegistryReadFailure(HKEY_CURRENT_USER), Why);

    struct Case {
        const char* What;
        bool Batched;
    };
    for (const Case& C : std::vector<Case>{{"one value", false}, {"an update", true}}) {
        SCOPED_TRACE(C.What);
        try {
            TRegistryUpdate Update;
            Ini.WriteString("General", "Mailer", "m");
            if (C.Batched)
                Update.Commit();
            ADD_FAILURE() << "no exception";
        } catch (const ERegistryException& E) {
            EXPECT_EQ(E.Message(), "Failed to set data for 'Mailer': " + Why);
        }
    }
    EXPECT_EQ(ReadAll(UserFile() + "/inside"), "kept");
    EXPECT_EQ(Rewrites, 0);

    // Mended while the program runs: the next read sees it.
    std::filesystem::remove_all(UserFile());
    WriteAll(UserFile(), "[App\\General]\n\"Minutes\" = string \"25\"\n");
    EXPECT_EQ(TRegIniFile("App").ReadInteger("General", "Minutes", 10), 25);
    EXPECT_EQ(RegistryReadFailure(HKEY_CURRENT_USER), "");
}

} // namespace
