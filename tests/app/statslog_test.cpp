// Reading the activity log back: the records at the writer's columns, the lines that are no
// record, damaged and cut-off blocks, and the file that is missing or cannot be read.
#include "app/statslog.h"

#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A check line as the writer lays it out: count, mailbox in quotes, server, then weekday, date and
// time.
const std::string Check5 =
    "MAIL CHECK 5 msg(s) for \"alice.w\" on server pop.north.example at Mon 1/6/2025 9:15 AM";

// A deletion block: a header line carrying the stamp, then indented Server/Mailbox, Subject,
// Sender and Size/Date lines, each ended by CRLF; the Size is always 2345.
std::string Block(const std::string& Stamp, const std::string& Sender,
                  const std::string& Subject = "Cheap pills")
{
    return "DELETE SPAM on " + Stamp + "\r\n   Server:  pop.north.example Mailbox: alice.w\r\n" +
           "   Subject: " + Subject + "\r\n   Sender:  " + Sender +
           "\r\n   Size:    2345  Date: 1/6/2025 8:00 AM\r\n";
}

TEST(StatsLogRead, CheckRecordFieldsAtTheWritersColumns)
{
    const TStatsLog Log = ReadStatsLog(Check5 + "\r\n");
    ASSERT_EQ(Log.Checks.size(), 1u);
    const TStatsCheck& C = Log.Checks[0];
    EXPECT_EQ(C.Count, 5);
    EXPECT_EQ(C.CountText, "5");
    EXPECT_EQ(C.Mailbox, "alice.w");
    EXPECT_EQ(C.Server, "pop.north.example");
    EXPECT_EQ(C.Date, "1/6/2025");
    EXPECT_EQ(C.Time, "9:15 AM");
    // Mailboxes gathers the mailbox named by each check, so one check gives one entry.
    EXPECT_EQ(Log.Mailboxes, std::vector<std::string>{"alice.w"});
    EXPECT_TRUE(Log.Deletions.empty());
}

TEST(StatsLogRead, TimeIsTheTextAfterTheDateWithOrWithoutAmPm)
{
    // The check time "21:45" has no AM/PM and is taken whole; the second block's time keeps its
    // "PM".
    const TStatsLog Log = ReadStatsLog(
        "MAIL CHECK 1 msg(s) for \"a\" on server s at Mon 06/01/2025 21:45\r\n" +
        Block("Mon 06/01/2025 09:05", "x@y.com") + Block("Mon 1/6/2025 12:30 PM", "x@y.com"));
    ASSERT_EQ(Log.Checks.size(), 1u);
    EXPECT_EQ(Log.Checks[0].Date, "06/01/2025");
    EXPECT_EQ(Log.Checks[0].Time, "21:45");
    ASSERT_EQ(Log.Deletions.size(), 2u);
    EXPECT_EQ(Log.Deletions[0].Date, "06/01/2025");
    EXPECT_EQ(Log.Deletions[0].Time, "09:05");
    EXPECT_EQ(Log.Deletions[1].Time, "12:30 PM");
}

TEST(StatsLogRead, DeletionBlockFields)
{
    const TStatsLog Log = ReadStatsLog(Block("Mon 1/6/2025 9:15 AM", "John@X.com John Smith"));
    ASSERT_EQ(Log.Deletions.size(), 1u);
    const TStatsDeletion& D = Log.Deletions[0];
    EXPECT_EQ(D.Mailbox, "alice.w");
    EXPECT_EQ(D.Server, "pop.north.example");
    EXPECT_EQ(D.Date, "1/6/2025");
    EXPECT_EQ(D.Time, "9:15 AM");
    EXPECT_EQ(D.Size, "2345");
    EXPECT_EQ(D.Sender, "john@x.com john smith");
    EXPECT_EQ(D.Domain, "x.com");
    EXPECT_TRUE(Log.Checks.empty());
    EXPECT_TRUE(Log.Mailboxes.empty());
}

TEST(StatsLogRead, DomainEndsAtTheFirstBlank)
{
    struct TCase {
        std::string Sender, Domain;
    };
    const std::vector<TCase> Cases = {
        {"john@x.com John Smith", "x.com"},
        {"john@x.com ", "x.com"}, // no display name: the writer
                                  // still puts the blank
        {"a@b@c.org Name", "b@c.org"},
        {"no address here", ""},
        {"", ""},
    };
    for (const TCase& C : Cases) {
        const TStatsLog Log = ReadStatsLog(Block("Mon 1/6/2025 9:15 AM", C.Sender));
        ASSERT_EQ(Log.Deletions.size(), 1u) << C.Sender;
        EXPECT_EQ(Log.Deletions[0].Domain, C.Domain) << C.Sender;
    }
}

TEST(StatsLogRead, CheckWhoseCountIsNoWholeNumberIsSkipped)
{
    // Each count here is rejected: a word, a sign, a fraction, nothing, a ten-digit number and
    // trailing letters; a rejected check also adds no mailbox.
    const std::vector<std::string> Counts = {"many", "-3", "1.5", "", "1234567890", "12x"};
    for (const std::string& Count : Counts) {
        const TStatsLog Log = ReadStatsLog("MAIL CHECK " + Count +
                                           " msg(s) for \"bob\" on server s at Mon 1/6/2025 9:15 "
                                           "AM\r\n");
        EXPECT_TRUE(Log.Checks.empty()) << Count;
        EXPECT_TRUE(Log.Mailboxes.empty()) << Count;
    }
    // Leading zeros are accepted, "007" reading as 7, and a line with no "on server" part still
    // gives a check.
    EXPECT_EQ(ReadStatsLog("MAIL CHECK 007 msg(s) for \"b\" at Mon 1/6/2025 9:15 AM\n")
                  .Checks.at(0)
                  .Count,
              7);
}

TEST(StatsLogRead, LoneCarriageReturnIsTextAndBlocksStayInStep)
{
    // The lone '\r' in the first subject does not end that line, so the first block keeps its five
    // lines and the second block's fields are read from the right lines.
    const std::string Text = Block("Mon 1/6/2025 9:15 AM", "a@one.com A", "Half\rand half") +
                             Block("Mon 1/6/2025 9:30 AM", "b@two.com B") + Check5 + "\r\n";
    const TStatsLog Log = ReadStatsLog(Text);
    ASSERT_EQ(Log.Deletions.size(), 2u);
    EXPECT_EQ(Log.Deletions[0].Domain, "one.com");
    EXPECT_EQ(Log.Deletions[0].Size, "2345");
    EXPECT_EQ(Log.Deletions[1].Sender, "b@two.com b");
    EXPECT_EQ(Log.Checks.size(), 1u);
}

TEST(StatsLogRead, LinesEndAtLfAlone)
{
    std::string Text = Block("Mon 1/6/2025 9:15 AM", "a@one.com A") + Check5 + "\r\n";
    std::string Lf;
    // Every '\r' is dropped, so each line ends in LF alone, and the same records must still come
    // out.
    for (const char C : Text)
        if (C != '\r')
            Lf += C;
    const TStatsLog Log = ReadStatsLog(Lf);
    ASSERT_EQ(Log.Deletions.size(), 1u);
    EXPECT_EQ(Log.Deletions[0].Size, "2345");
    ASSERT_EQ(Log.Checks.size(), 1u);
    EXPECT_EQ(Log.Checks[0].Time, "9:15 AM");
}

TEST(StatsLogRead, TabInsideAFieldReadsAsABlank)
{
    const TStatsLog Log =
        ReadStatsLog("MAIL CHECK 2 msg(s) for \"bob\tk\" on server s at Mon 1/6/2025 9:15 AM\r\n" +
                     Block("Mon 1/6/2025 9:15 AM", "a@one.com\tTabbed\tName"));
    ASSERT_EQ(Log.Checks.size(), 1u);
    // The tab in "bob\tk" becomes a blank, giving "bob k"; the sender's tabs become blanks the
    // same way before it is lowercased.
    EXPECT_EQ(Log.Checks[0].Mailbox, "bob k");
    ASSERT_EQ(Log.Deletions.size(), 1u);
    EXPECT_EQ(Log.Deletions[0].Sender, "a@one.com tabbed name");
    EXPECT_EQ(Log.Deletions[0].Domain, "one.com");
}

TEST(StatsLogRead, BlockCutOffAtTheEndKeepsWhatItHas)
{
    struct TCase {
        std::string Text;
        std::string Server, Mailbox, Sender, Size;
    };
    const std::string Head = "DELETE SPAM on Mon 1/6/2025 9:15 AM";
    const std::string ServerLine = "   Server:  pop.x Mailbox: alice.w";
    // Each case cuts the block one step further on; the date comes from the header line every
    // time, and fields whose line was never reached stay empty.
    const std::vector<TCase> Cases = {
        {Head, "", "", "", ""},
        {Head + "\r\n", "", "", "", ""},
        {Head + "\r\n" + ServerLine + "\r\n", "pop.x", "alice.w", "", ""},
        {Head + "\r\n" + ServerLine + "\r\n   Subject: s\r\n   Sender:  a@b.c A", "pop.x",
         "alice.w", "a@b.c a", ""},
    };
    for (const TCase& C : Cases) {
        const TStatsLog Log = ReadStatsLog(C.Text);
        ASSERT_EQ(Log.Deletions.size(), 1u) << C.Text;
        const TStatsDeletion& D = Log.Deletions[0];
        EXPECT_EQ(D.Date, "1/6/2025") << C.Text;
        EXPECT_EQ(D.Server, C.Server) << C.Text;
        EXPECT_EQ(D.Mailbox, C.Mailbox) << C.Text;
        EXPECT_EQ(D.Sender, C.Sender) << C.Text;
        EXPECT_EQ(D.Size, C.Size) << C.Text;
    }
}

TEST(StatsLogRead, LinesThatAreNoRecordAreSkipped)
{
    // Garbage holds embedded NUL bytes, so the string is built with an explicit length of sizeof
    // minus one, dropping only the terminating NUL; the error line, the automatic-mode line, the
    // bare "MAIL CHECK" and the stray Subject line outside any block give no record.
    const char Garbage[] = "\0\x01garbage\0 MAIL\x07\r\n";
    const std::string Text = std::string(Garbage, sizeof Garbage - 1) + "\r\n" +
                             "ERROR Connection refused FOR a ON s AT Mon 1/6/2025 9:15 AM\r\n" +
                             "Automatic mode enabled at Mon 1/6/2025 9:15 AM\r\n" +
                             "MAIL CHECK\r\n" + "   Subject: stray\r\n" + Check5;
    const TStatsLog Log = ReadStatsLog(Text);
    ASSERT_EQ(Log.Checks.size(), 1u);
    // The last line has no line end; its last character is never part of a token.
    EXPECT_EQ(Log.Checks[0].Time, "9:15 AM");
    EXPECT_TRUE(Log.Deletions.empty());
}

// Memory follows the records kept, not the lines read: a log of blank lines holds no room for
// records that never come (a reservation per line break ran out of memory on 100 MB of them).
TEST(StatsLogRead, RoomIsKeptForRecordsNotForLines)
{
    // 1 << 20 is 1,048,576 line breaks and nothing else.
    const std::string Blank(1 << 20, '\n');
    const TStatsLog Empty = ReadStatsLog(Blank);
    EXPECT_EQ(Empty.Checks.capacity(), 0u);
    EXPECT_EQ(Empty.Deletions.capacity(), 0u);
    const TStatsLog Log = ReadStatsLog(Blank + Check5 + "\r\n" + Blank +
                                       Block("Mon 1/6/2025 9:15 AM", "john@x.com") + Blank);
    EXPECT_EQ(Log.Checks.size(), 1u);
    EXPECT_EQ(Log.Deletions.size(), 1u);
    // One check and one deletion must fit in at most one slot each, whatever the number of blank
    // lines around them.
    EXPECT_LE(Log.Checks.capacity() + Log.Deletions.capacity(), 2u);
}

TEST(StatsLogRead, CheckLineCutShortHasEmptyFields)
{
    // The line stops inside "server", so the mailbox is read but the server, date and time stay
    // empty; the check is still counted.
    const TStatsLog Log = ReadStatsLog("MAIL CHECK 12 msg(s) for \"alice.w\" on ser\r\n");
    ASSERT_EQ(Log.Checks.size(), 1u);
    EXPECT_EQ(Log.Checks[0].Mailbox, "alice.w");
    EXPECT_EQ(Log.Checks[0].Server, "");
    EXPECT_EQ(Log.Checks[0].Date, "");
    EXPECT_EQ(Log.Checks[0].Time, "");
}

TEST(StatsLogRead, MailboxesInTheOrderMetCaseIgnored)
{
    std::string Text;
    for (const char* Box : {"bob", "alice", "BOB", "carol", "Alice"})
        Text += std::string("MAIL CHECK 1 msg(s) for \"") + Box +
                "\" on server s at Mon 1/6/2025 9:15 AM\r\n";
    // "BOB" and "Alice" match earlier entries when case is ignored, so they add nothing and the
    // first spelling met is the one kept.
    EXPECT_EQ(ReadStatsLog(Text).Mailboxes, (std::vector<std::string>{"bob", "alice", "carol"}));
}

TEST(StatsLogRead, ProgressCountsTheBlocksLines)
{
    std::vector<std::size_t> Lines;
    const std::string Text = Check5 + "\r\n" + Block("Mon 1/6/2025 9:15 AM", "a@b.c") + Check5;
    ReadStatsLog(Text, [&](std::size_t Line, std::uint64_t Size) {
        Lines.push_back(Line);
        EXPECT_EQ(Size, Text.size());
    });
    EXPECT_EQ(Lines, (std::vector<std::size_t>{1, 2, 7}));
}

class StatsLogFile : public TestSupport::TempFolderTest {};

TEST_F(StatsLogFile, ReadMissingAndUnreadable)
{
    TStatsLog Log;
    // Three checks are put in first to show that a read which finds no file empties the log.
    Log.Checks.resize(3);
    EXPECT_EQ(ReadStatsLogFile(Folder + "none.txt", Log), TStatsReadResult::Missing);
    EXPECT_TRUE(Log.Checks.empty());
    // A folder is reported as Missing, like an absent file, not as Unopenable.
    EXPECT_EQ(ReadStatsLogFile(Folder, Log), TStatsReadResult::Missing); // a folder

    // A file that exists but whose reading fails.
    EXPECT_EQ(ReadStatsLogFile("/proc/self/mem", Log), TStatsReadResult::Unopenable);

    TestSupport::WriteAll(Folder + "log.txt", Check5 + "\r\n");
    ASSERT_EQ(ReadStatsLogFile(Folder + "log.txt", Log), TStatsReadResult::Read);
    EXPECT_EQ(Log.Checks.size(), 1u);

    TestSupport::WriteAll(Folder + "empty.txt", "");
    // An empty file is a successful read with no records, and it clears the check left by the
    // previous read.
    ASSERT_EQ(ReadStatsLogFile(Folder + "empty.txt", Log), TStatsReadResult::Read);
    EXPECT_TRUE(Log.Checks.empty());
}

} // namespace
