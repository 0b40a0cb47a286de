// Many INI writes made as one rewrite: nothing before Commit, all of them after it, and the old
// file whole when the rewrite fails.
#include "platform/rtl/iniupdate.h"

#include "platform/rtl/files.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using TestSupport::ReadAll;
using TestSupport::WriteAll;

// Adds nothing; each test gets its temporary Folder from TempFolderTest.
class IniUpdateTest : public TestSupport::TempFolderTest {};

TEST_F(IniUpdateTest, WritesReachTheFileTogetherOnCommitAndKeepTheRest)
{
    const std::string Name = Folder + "opts.ini";
    WriteAll(Name, "; kept\r\n[Smaller]\r\nNum=5\r\nOther=x\r\n");
    // Writes are held in the update; the file reads back unchanged until Commit.
    TIniUpdate Update(Name);
    Update.WriteInteger("Smaller", "Num", 100);
    Update.WriteBool("smaller", "QSmaller", true);
    Update.WriteString("Known", "Num", "7");
    EXPECT_EQ(ReadAll(Name), "; kept\r\n[Smaller]\r\nNum=5\r\nOther=x\r\n") << "before Commit";
    Update.Commit();
    // The comment and Other keep their place, and Num is replaced in place. QSmaller joins the
    // existing section though written in lower case, Known is appended as a new section, and
    // WriteBool stores 1.
    EXPECT_EQ(ReadAll(Name),
              "; kept\r\n[Smaller]\r\nNum=100\r\nOther=x\r\nQSmaller=1\r\n[Known]\r\nNum=7\r\n");
    EXPECT_EQ(TIniFile(Name).ReadBool("Smaller", "QSmaller", false), true);
}

TEST_F(IniUpdateTest, AnErasedSectionIsWrittenAnewAtTheEndInTheSameRewrite)
{
    const std::string Name = Folder + "hist.ini";
    WriteAll(Name, "[Combo]\r\n0=old\r\n1=older\r\n[Other]\r\nA=1\r\n[combo]\r\n2=twice\r\n");
    TIniUpdate Update(Name);
    // Erasing removes both copies of the section, whatever their case. The later write then starts
    // a new section at the end, and both edits land in the same rewrite.
    Update.EraseSection("COMBO");
    Update.WriteString("Combo", "5", "new");
    EXPECT_EQ(ReadAll(Name),
              "[Combo]\r\n0=old\r\n1=older\r\n[Other]\r\nA=1\r\n[combo]\r\n2=twice\r\n")
        << "before Commit";
    Update.Commit();
    EXPECT_EQ(ReadAll(Name), "[Other]\r\nA=1\r\n[Combo]\r\n5=new\r\n");
}

TEST_F(IniUpdateTest, MissingFileIsCreatedAndUncommittedWritesAreDropped)
{
    const std::string Name = Folder + "new.ini";
    {
        // This update leaves scope without Commit, so no file is created.
        TIniUpdate Dropped(Name);
        Dropped.WriteBool("A", "b", false);
    }
    EXPECT_FALSE(FileExists(Name));
    TIniUpdate Update(Name);
    Update.WriteBool("A", "b", false);
    Update.Commit();
    EXPECT_EQ(ReadAll(Name), "[A]\r\nb=0\r\n");
}

TEST_F(IniUpdateTest, FailedRewriteRaisesWithTheReasonAndLeavesTheOldFile)
{
    // A missing parent folder makes Commit throw.
    EXPECT_THROW(
        {
            TIniUpdate Update(Folder + "missing/x.ini");
            Update.WriteBool("A", "b", true);
            Update.Commit();
        },
        EIniFileException);

    const std::string Name = Folder + "big.ini";
    WriteAll(Name, "[S]\r\nk=small\r\n");
    // A forked child runs under a 4096-byte size limit with SIGXFSZ ignored. The 5000-byte value
    // cannot fit, so Commit must throw "File too large". The parent then finds the old file whole,
    // with no trace of section T either.
    const pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        rlimit Limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &Limit);
        ::signal(SIGXFSZ, SIG_IGN);
        try {
            TIniUpdate Update(Name);
            Update.WriteString("S", "k", std::string(5000, 'v'));
            Update.WriteString("T", "k", "other");
            Update.Commit();
        } catch (const EIniFileException& E) {
            ::_exit(E.Message() == "Unable to write to " + Name + ": File too large" ? 0 : 2);
        }
        ::_exit(1);
    }
    int Status = 0;
    ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << Status;
    EXPECT_EQ(ReadAll(Name), "[S]\r\nk=small\r\n");
}

// A file that cannot be read is neither a crash nor replaced by the new values alone.
TEST_F(IniUpdateTest, AFileThatCannotBeReadRaisesOnCommitAndStaysAsItIs)
{
    // A directory stands at the INI path. Commit must throw "Is a directory" and leave the file
    // inside it untouched.
    const std::string Name = Folder + "tarnWick.ini";
    ::mkdir(Name.c_str(), 0700);
    WriteAll(Name + "/inside", "kept");
    try {
        TIniUpdate Update(Name);
        Update.WriteString("S", "k", "v");
        Update.Commit();
        ADD_FAILURE() << "no exception";
    } catch (const EIniFileException& E) {
        EXPECT_EQ(E.Message(), "Unable to write to " + Name + ": Is a directory");
    }
    EXPECT_EQ(ReadAll(Name + "/inside"), "kept");
}

} // namespace
