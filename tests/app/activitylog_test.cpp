// The activity log's records are whole or absent: one cut short by a kill is cut off when the
// log is next opened, and one that a full disk or the file size limit stops is taken back and
// reported once.
#include "app/activitylog.h"

#include "platform/ui/dialogservice.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using TestSupport::ReadAll;
using TestSupport::WriteAll;

class ActivityLogRecordTest : public TestSupport::TempFolderTest {
protected:
    void TearDown() override { CloseLogFile(); }
    std::string Log() const { return Folder + "activity.log"; }
};

// Record N: Lines lines of one repeated character and the record's number, about Size bytes.
std::vector<std::string> NumberedRecord(int N, int Lines, std::size_t Size)
{
    std::vector<std::string> Result;
    const std::size_t Width = Size / static_cast<std::size_t>(Lines) - 2;
    for (int L = 0; L < Lines; ++L) {
        std::string Line = "R" + std::to_string(N) + " " + std::to_string(L) + " ";
        Line.resize(Width, static_cast<char>('a' + N % 26));
        Result.push_back(Line);
    }
    return Result;
}

std::string RecordText(const std::vector<std::string>& Lines)
{
    std::string Text;
    for (const std::string& Line : Lines)
        Text += Line + "\r\n";
    return Text;
}

// True when Text is nothing but whole records of NumberedRecord(.., Lines, Size), each once,
// in increasing order; Count is how many.
bool OnlyWholeRecords(const std::string& Text, int Lines, std::size_t Size, int& Count)
{
    Count = 0;
    int Last = -1;
    std::size_t At = 0;
    while (At < Text.size()) {
        const std::size_t Space = Text.find(' ', At);
        if (Text.compare(At, 1, "R") != 0 || Space == std::string::npos)
            return false;
        const int N = std::atoi(Text.substr(At + 1, Space - At - 1).c_str());
        const std::string Whole = RecordText(NumberedRecord(N, Lines, Size));
        if (N <= Last || Text.compare(At, Whole.size(), Whole) != 0)
            return false;
        Last = N;
        At += Whole.size();
        ++Count;
    }
    return true;
}

TEST_F(ActivityLogRecordTest, RecordsCutByKillsAreCutOffBeforeTheNextAppend)
{
    constexpr int Lines = 16;
    constexpr std::size_t Size = 64 * 1024;
    constexpr int Kills = 800;
    std::mt19937 Random(20261212);
    int Torn = 0;
    int Killed = 0;
    int Limited = 0;
    int Next = 0;
    for (int Kill = 0; Kill < Kills; ++Kill) {
        // Each writer starts numbering above what the last one may have reached.
        const int First = Next;
        Next += 100000;
        int Ready[2];
        ASSERT_EQ(::pipe(Ready), 0);
        const pid_t Child = ::fork();
        ASSERT_GE(Child, 0);
        if (Child == 0) {
            ::close(Ready[0]);
            OpenLogFileNamed(Log());
            if (!LogOpen)
                ::_exit(2);
            // A quarter of the writers also meet a file size limit within their first record, whose
            // signal ends them in the middle of one as surely as a kill in the middle of a write.
            struct stat Info;
            ::fstat(LogFile, &Info);
            if (Kill % 4 == 1) {
                std::signal(SIGXFSZ, SIG_DFL);
                const rlim_t At =
                    static_cast<rlim_t>(Info.st_size) + 1 + static_cast<rlim_t>(Random() % Size);
                const rlimit Limit{At, At};
                ::setrlimit(RLIMIT_FSIZE, &Limit);
            }
            ::close(Ready[1]);
            for (int N = First;; ++N)
                WriteLogRecord(NumberedRecord(N, Lines, Size));
        }
        ::close(Ready[1]);
        char Byte;
        // The writer has opened the log (and cut a torn record off) when the pipe closes.
        ASSERT_EQ(::read(Ready[0], &Byte, 1), 0);
        ::close(Ready[0]);
        const auto Wait =
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 2000)(Random));
        // A writer under the size limit is left to its signal: on a loaded machine a kill could
        // come before it reaches the limit, and then no writer might end within a record.
        if (Kill % 4 != 1) {
            const auto Until = std::chrono::steady_clock::now() + Wait;
            while (std::chrono::steady_clock::now() < Until) {
            }
            ::kill(Child, SIGKILL);
        }
        int Status = 0;
        ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
        ASSERT_TRUE(WIFSIGNALED(Status)) << Status;
        ++(WTERMSIG(Status) == SIGKILL ? Killed : Limited);
        const std::string Text = ReadAll(Log());
        if (Text.size() % (RecordText(NumberedRecord(0, Lines, Size)).size()) != 0)
            ++Torn;
        // Keep the file small: a whole record or two is enough to meet a cut.
        if (Text.size() > 8 * Size) {
            OpenLogFileNamed(Log());
            CloseLogFile();
            int Count = 0;
            ASSERT_TRUE(OnlyWholeRecords(ReadAll(Log()), Lines, Size, Count)) << Kill;
            WriteAll(Log(), "");
        }
    }
    OpenLogFileNamed(Log());
    CloseLogFile();
    int Count = 0;
    EXPECT_TRUE(OnlyWholeRecords(ReadAll(Log()), Lines, Size, Count));
    std::printf("%d writers ended: %d by SIGKILL, %d by SIGXFSZ; %d left a record cut short\n",
                Kills, Killed, Limited, Torn);
    EXPECT_GE(Killed, 500);
    EXPECT_EQ(Limited, Kills / 4);
    EXPECT_GT(Torn, 0) << "no writer ended within a record: the test proves nothing";
}

TEST_F(ActivityLogRecordTest, AnAppendThatFailsIsTakenBackAndReportedOnce)
{
    WriteAll(Log(), "");
    const std::string First = RecordText(NumberedRecord(1, 2, 200));
    const pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        // The file size limit stands in for a full disk: the write into the file fails either way.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit Limit{First.size() + 100, First.size() + 100};
        ::setrlimit(RLIMIT_FSIZE, &Limit);
        TScriptedDialogs Dialogs;
        Dialogs.Answer(mrOk);
        OpenLogFileNamed(Log());
        WriteLogRecord(NumberedRecord(1, 2, 200));
        WriteLogRecord(NumberedRecord(2, 2, 200));
        WriteLogRecord(NumberedRecord(3, 2, 200));
        CloseLogFile();
        if (Dialogs.Calls().size() != 1 ||
            Dialogs.Calls()[0].Text != "Unable to write to the log file \"" + Log() +
                                           "\": File too large  Records are not logged until "
                                           "it can be written again.")
            ::_exit(3);
        ::_exit(0);
    }
    int Status = 0;
    ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << Status;
    EXPECT_EQ(ReadAll(Log()), First);
    EXPECT_FALSE(std::filesystem::exists(Folder + ".activity.log.append"));
}

} // namespace

// A header of megabytes reaches the log as a line's worth: each field is cut to 998 bytes,
// before a character rather than inside one, and the record's other fields stay in place.
TEST(ActivityLogLines, FieldsAreCutToALinesWorthBetweenCharacters)
{
    const std::string Huge = std::string(997, 'a') + "\xC3\xA9" + std::string(1 << 20, 'b');
    const std::vector<std::string> Lines =
        DeleteSpamLines("pop.example", "anne", Huge, "x@y.example", Huge, "1234", "today");
    ASSERT_EQ(Lines.size(), 5u);
    EXPECT_EQ(Lines[2], "   Subject: " + std::string(997, 'a'));
    EXPECT_EQ(Lines[3], "   Sender:  x@y.example " + std::string(997, 'a'));
    EXPECT_EQ(Lines[4], "   Size:    1234  Date: today");
    const std::string Check = MailCheckLine(3, std::string(5000, 'u'), "pop.example");
    EXPECT_EQ(Check.find("\" on server pop.example at "),
              std::string("MAIL CHECK 3 msg(s) for \"").size() + 998)
        << Check.substr(0, 40);
    EXPECT_EQ(LoggedField("short \xC3\xA9"), "short \xC3\xA9");
}

// A NUL byte in a header field shows as nothing in the list, and the log leaves it out too, so
// that the log stays text that every reader takes whole. NULs count nothing toward a field's
// 998 bytes.
TEST(ActivityLogLines, NulBytesInFieldsAreLeftOut)
{
    const std::string Nul(1, '\0');
    const std::vector<std::string> Lines =
        DeleteSpamLines("pop" + Nul + ".example", "an" + Nul + "ne", "Buy" + Nul + Nul + " now",
                        Nul + "x@y.example", "Ann" + Nul, "12" + Nul + "34", Nul);
    ASSERT_EQ(Lines.size(), 5u);
    EXPECT_EQ(Lines[1], "   Server:  pop.example Mailbox: anne");
    EXPECT_EQ(Lines[2], "   Subject: Buy now");
    EXPECT_EQ(Lines[3], "   Sender:  x@y.example Ann");
    EXPECT_EQ(Lines[4], "   Size:    1234  Date: ");
    for (const std::string& Line : Lines)
        EXPECT_EQ(Line.find('\0'), std::string::npos);
    EXPECT_EQ(LoggedField(std::string(5000, '\0') + std::string(997, 'a') + Nul + "\xC3\xA9z"),
              std::string(997, 'a'));
    EXPECT_EQ(LoggedField(std::string(996, 'a') + Nul + "\xC3\xA9z"),
              std::string(996, 'a') + "\xC3\xA9");
    EXPECT_EQ(ErrorLine("bad" + Nul, "u" + Nul, Nul + "s").find('\0'), std::string::npos);
}
