#include "platform/db/dbfile.h"
#include "platform/db/enginecursor.h"
#include "tests/interop/db/sqliteshell.h"
#include "tests/support/processrole.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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
    int Report[2];
    ASSERT_EQ(pipe(Report), 0);
    const pid_t Child = TestSupport::StartProcessRole(
        "DBBatchWriter",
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
