/*
 * A child process appends posts through a TTable, one TDatabase transaction per batch, and is
 * killed with SIGKILL while a batch is still open. The parent then checks the file with the
 * shell's integrity check and requires a count of whole batches covering at least the batches
 * committed before the report. A fresh TTable must then read the same count, with the last No
 * equal to it. KillWriterMidBatch starts the child, waits for its report and reaps it.
 */
#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "tests/interop/db/midbatchkill.h"
#include "tests/interop/db/sqliteshell.h"
#include "tests/support/processrole.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// Both the child and the parent's checks use these two counts, so they must change together.
constexpr int DataSetPostsPerBatch = 4;
constexpr int DataSetBatchesBeforeReport = 8;

class KilledDataSetWriter : public TestSupport::TempFolderTest {};

} // namespace

// Appends records through a table to the file of TARNWICK_DB_FILE, a transaction of its
// database per batch, until it is killed; inside batch 9 it writes "mid-batch" to the
// descriptor TARNWICK_DB_REPORT, then goes on.
TARNWICK_PROCESS_ROLE(DBDataSetBatchWriter)
{
    // KillWriterMidBatch sets both variables; the report value is the number of a pipe's write
    // end.
    const char* FileName = std::getenv("TARNWICK_DB_FILE");
    const char* Report = std::getenv("TARNWICK_DB_REPORT");
    // Returning 2 or 1 is a normal exit, which the parent's WIFSIGNALED assertion treats as a
    // failure.
    if (FileName == nullptr || Report == nullptr)
        return 2;
    int ReportFd = std::atoi(Report);
    TComponent Owner(nullptr);
    auto* Database = new TDatabase(&Owner);
    Database->SetDatabaseName("Posts");
    Database->Params()->Add(std::string("PATH=") + FileName);
    auto* Table = new TTable(&Owner);
    Table->SetDatabaseName("Posts");
    Table->SetTableName("posts.db");
    Table->Open();
    for (int Batch = 1;; ++Batch) {
        Database->StartTransaction();
        for (int Post = 0; Post < DataSetPostsPerBatch; ++Post) {
            Table->Append();
            Table->FieldByName("Title")->SetAsString("batch " + std::to_string(Batch));
            Table->FieldByName("Body")->SetAsString(std::string(300, 'y'));
            Table->Post();
        }
        // In batch 9 the report goes out after its four posts but before Commit, so the kill lands
        // while that transaction is open.
        if (Batch == DataSetBatchesBeforeReport + 1) {
            if (write(ReportFd, "mid-batch\n", 10) != 10)
                return 1;
            close(ReportFd);
        }
        Database->Commit();
    }
}

TEST_F(KilledDataSetWriter, AChildKilledMidBatchOfPostsLeavesASoundFile)
{
    const std::string FileName = Folder + "posts.sqlite";
    DBInterop::Shell(FileName, "CREATE TABLE posts (No AUTOINC, Title VARCHAR(20), Body MEMO, "
                               "PRIMARY KEY (No));");
    const DBInterop::TMidBatchKill Kill =
        DBInterop::KillWriterMidBatch("DBDataSetBatchWriter", FileName);
    ASSERT_TRUE(Kill.Started);
    ASSERT_EQ(Kill.Reported, "mid-batch\n");
    ASSERT_TRUE(WIFSIGNALED(Kill.Status)) << "the writer ended by itself: " << Kill.Status;

    EXPECT_EQ(DBInterop::Shell(FileName, "PRAGMA integrity_check"), "ok\n");
    const int Posts = std::atoi(DBInterop::Shell(FileName, "SELECT count(*) FROM posts").c_str());
    // Batches 1 to 8 were committed before the report, so at least 8 × 4 = 32 rows must be there.
    EXPECT_GE(Posts, DataSetBatchesBeforeReport * DataSetPostsPerBatch);
    // The batch that was open at the kill leaves either all four of its rows or none of them.
    EXPECT_EQ(Posts % DataSetPostsPerBatch, 0) << Posts;

    TComponent Owner(nullptr);
    auto* Table = new TTable(&Owner);
    Table->SetDatabaseName(FileName);
    // This opens the file by path with the bare table name, without the writer's alias.
    Table->SetTableName("posts");
    Table->Open();
    EXPECT_EQ(Table->RecordCount(), Posts);
    Table->Last();
    // The test expects AUTOINC numbers from 1 with no gaps, so with 36 rows the last No is 36.
    EXPECT_EQ(Table->FieldByName("No")->AsInteger(), Posts);
}
