#include "platform/db/dbfile.h"
#include "platform/db/enginecursor.h"
#include "tests/interop/db/midbatchkill.h"
#include "tests/interop/db/sqliteshell.h"
#include "tests/support/processrole.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using TestSupport::TempFolderTest;

namespace {

constexpr int PostsPerBatch = 5;
constexpr int BatchesBeforeReport = 10;

class KilledWriter : public TempFolderTest {};

} // namespace

// Posts batches of records to the file of TARNWICK_DB_FILE, one transaction each, until it is
// killed; after some batches it writes "mid-batch" to the descriptor TARNWICK_DB_REPORT, then
// goes on.
TARNWICK_PROCESS_ROLE(DBBatchWriter)
{
    const char* FileName = std::getenv("TARNWICK_DB_FILE");
    const char* Report = std::getenv("TARNWICK_DB_REPORT");
    if (FileName == nullptr || Report == nullptr)
        return 2;
    int ReportFd = std::atoi(Report);
    TDBFile File;
    File.Open(FileName);
    TEngineCursor Cursor(File, "posts");
    for (int Batch = 1;; ++Batch) {
        File.StartTransaction();
        for (int Post = 0; Post < PostsPerBatch; ++Post)
            Cursor.Insert({Null(), "batch " + std::to_string(Batch), std::string(200, 'x')});
        if (Batch == BatchesBeforeReport + 1) {
            // Told while a batch is open, so that the kill lands inside one.
            if (write(ReportFd, "mid-batch\n", 10) != 10)
                return 1;
            close(ReportFd);
        }
        File.Commit();
    }
}

TEST_F(KilledWriter, AMidBatchKillLeavesASoundFileOfWholeBatches)
{
    const std::string FileName = Folder + "posts.sqlite";
    DBInterop::Shell(FileName, "CREATE TABLE posts (No AUTOINC, Title VARCHAR(20), Body MEMO, "
                               "PRIMARY KEY (No));");
    const DBInterop::TMidBatchKill Kill = DBInterop::KillWriterMidBatch("DBBatchWriter", FileName);
    ASSERT_TRUE(Kill.Started);
    ASSERT_EQ(Kill.Reported, "mid-batch\n");
    ASSERT_TRUE(WIFSIGNALED(Kill.Status)) << "the writer ended by itself: " << Kill.Status;

    EXPECT_EQ(DBInterop::Shell(FileName, "PRAGMA integrity_check"), "ok\n");
    // Whole batches only: the one it was killed in is gone or complete.
    const std::string Count = DBInterop::Shell(FileName, "SELECT count(*) FROM posts");
    const int Posts = std::atoi(Count.c_str());
    EXPECT_GE(Posts, BatchesBeforeReport * PostsPerBatch);
    EXPECT_EQ(Posts % PostsPerBatch, 0) << Posts;

    TDBFile File;
    File.Open(FileName);
    TEngineCursor Cursor(File, "posts");
    EXPECT_EQ(Cursor.RecordCount(), Posts);
    ASSERT_TRUE(Cursor.Last());
    EXPECT_EQ(Cursor.Current()->Values[0].AsInteger(), Posts);
}
