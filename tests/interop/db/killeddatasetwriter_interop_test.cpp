#include "platform/db/database.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "tests/interop/db/sqliteshell.h"
#include "tests/support/processrole.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

constexpr int DataSetPostsPerBatch = 4;
constexpr int DataSetBatchesBeforeReport = 8;

class KilledDataSetWriter : public TestSupport::TempFolderTest {};

} // namespace

// Appends records through a table to the file of TARNWICK_DB_FILE, a transaction of its
// database per batch, until it is killed; inside batch 9 it writes "mid-batch" to the
// descriptor TARNWICK_DB_REPORT, then goes on.
TARNWICK_PROCESS_ROLE(DBDataSetBatchWriter)
{
    const char* FileName = std::getenv("TARNWICK_DB_FILE");
    const char* Report = std::getenv("TARNWICK_DB_REPORT");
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
    int Report[2];
    ASSERT_EQ(pipe(Report), 0);
    const pid_t Child = TestSupport::StartProcessRole(
        "DBDataSetBatchWriter",
        {"TARNWICK_DB_FILE=" + FileName, "TARNWICK_DB_REPORT=" + std::to_string(Report[1])});
    close(Report[1]);
    ASSERT_GT(Child, 0);

    std::string Seen;
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (Seen.find("mid-batch\n") == std::string::npos &&
           std::chrono::steady_clock::now() < Deadline) {
        pollfd P{Report[0], POLLIN, 0};
        if (poll(&P, 1, 1000) <= 0)
            continue;
        char Buffer[64];
        ssize_t Read = read(Report[0], Buffer, sizeof Buffer);
        if (Read <= 0)
            break; // the writer ended without reporting
        Seen.append(Buffer, static_cast<std::size_t>(Read));
    }
    kill(Child, SIGKILL);
    int Status = 0;
    ASSERT_EQ(waitpid(Child, &Status, 0), Child);
    close(Report[0]);
    ASSERT_EQ(Seen, "mid-batch\n");
    ASSERT_TRUE(WIFSIGNALED(Status)) << "the writer ended by itself: " << Status;

    EXPECT_EQ(DBInterop::Shell(FileName, "PRAGMA integrity_check"), "ok\n");
    const int Posts = std::atoi(DBInterop::Shell(FileName, "SELECT count(*) FROM posts").c_str());
    EXPECT_GE(Posts, DataSetBatchesBeforeReport * DataSetPostsPerBatch);
    EXPECT_EQ(Posts % DataSetPostsPerBatch, 0) << Posts;

    TComponent Owner(nullptr);
    auto* Table = new TTable(&Owner);
    Table->SetDatabaseName(FileName);
    Table->SetTableName("posts");
    Table->Open();
    EXPECT_EQ(Table->RecordCount(), Posts);
    Table->Last();
    EXPECT_EQ(Table->FieldByName("No")->AsInteger(), Posts);
}
