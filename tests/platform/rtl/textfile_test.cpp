/*
 * Tests TTextFile's Pascal-style cycle: AssignFile, then Reset for reading or Rewrite/Append for
 * writing, ReadLn/WriteLn/Eof, and CloseFile. The reader reads 64 KiB blocks and ends a line at CR
 * LF, a lone CR or a lone LF, even when the line end is split between blocks. Writes end lines
 * with CR LF and are buffered until the close. A Rewrite only replaces the file at CloseFile, and
 * is dropped if the object dies unclosed, whereas an Append's lines survive destruction. Failures
 * raise EInOutError carrying a message and an errno code.
 */
#include "platform/rtl/exceptions.h"
#include "platform/rtl/textfile.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

using TestSupport::ReadAll;
using TestSupport::WriteAll;

// Folder comes from the TempFolderTest base; file names are joined to it by plain concatenation.
class TextFileTest : public TestSupport::TempFolderTest {
protected:
    static std::vector<std::string> ReadLines(const std::string& FileName)
    {
        TTextFile F;
        F.AssignFile(FileName);
        F.Reset();
        std::vector<std::string> Lines;
        // Eof is checked before each ReadLn, so an empty file gives no lines and a final line end
        // adds no empty line. For "a\n\r", the lone CR ends a second, empty line.
        while (!F.Eof()) {
            Lines.emplace_back();
            F.ReadLn(Lines.back());
        }
        F.CloseFile();
        return Lines;
    }
};

// Runs Action and expects EInOutError with Message and Code.
void ExpectInOutError(const std::function<void()>& Action, const std::string& Message, int Code)
{
    try {
        Action();
        // Reached only if Action returns normally; an exception of another type escapes and fails
        // the test.
        ADD_FAILURE() << "no exception";
    } catch (const EInOutError& E) {
        EXPECT_EQ(E.Message(), Message);
        EXPECT_EQ(E.ErrorCode, Code);
    }
}

} // namespace

TEST_F(TextFileTest, ReaderSplitsAtCrLfCrOrLf)
{
    // 65535 bytes, so the CR after it is the last byte of the first block and the LF is the first
    // byte of the second.
    const std::string Long(64 * 1024 - 1, 'x'); // its CR LF straddles the first read
    struct Case {
        std::string Bytes;
        std::vector<std::string> Lines;
    };
    std::vector<Case> Cases = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"a\nb\rc\r\n\r\nd", {"a", "b", "c", "", "d"}},
        {"\r\r\n\n", {"", "", ""}},
        {"a\n\r", {"a", ""}},
        {"a\r", {"a"}},
        {"tab\there \x01\xff\r\n", {"tab\there \x01\xff"}},
        {Long + "\r\nnext\r\n", {Long, "next"}},
        {Long + "yz\r\n", {Long + "yz"}},
    };
    for (const auto& C : Cases) {
        // Only 20 bytes are traced, which keeps the 64 KiB cases readable.
        SCOPED_TRACE(C.Bytes.substr(0, 20));
        WriteAll(Folder + "in.txt", C.Bytes);
        EXPECT_EQ(ReadLines(Folder + "in.txt"), C.Lines);
    }
}

// The reader takes the file in blocks of 64 KiB: lines that run across one or more block ends,
// and every split of a line end between two blocks.
TEST_F(TextFileTest, ReaderJoinsLinesAcrossBlocks)
{
    const std::size_t Block = 64 * 1024;
    // Block - 1 bytes: for example, Fill + "\r\n" puts the CR at offset 65535 and the LF at offset
    // 65536.
    const std::string Fill(Block - 1, 'f'); // a line end after it starts at the last byte
    const std::string Full(Block, 'g');     // a line end after it starts the next block
    std::string ManyCr, ManyLf;             // short lines of one kind of line end over three blocks
    std::vector<std::string> Short;
    // Lines are added until the CR text spans three blocks. Each line end is one byte, so ManyLf
    // has the same length and crosses the block ends at the same offsets.
    for (int I = 0; ManyCr.size() < 3 * Block; ++I) {
        Short.push_back("line " + std::to_string(I));
        ManyCr += Short.back() + "\r";
        ManyLf += Short.back() + "\n";
    }
    struct Case {
        const char* What;
        std::string Bytes;
        std::vector<std::string> Lines;
    };
    const std::vector<Case> Cases = {
        {"CR last in the block, LF first in the next", Fill + "\r\nb", {Fill, "b"}},
        {"CR last in the block, text next", Fill + "\rb", {Fill, "b"}},
        {"CR last in the block, CR next", Fill + "\r\rb", {Fill, "", "b"}},
        {"CR last in the block and in the file", Fill + "\r", {Fill}},
        {"LF last in the block", Fill + "\nb\r\n", {Fill, "b"}},
        {"CR LF first in the block", Full + "\r\nb", {Full, "b"}},
        {"a line over three blocks", "a\n" + Full + Full + "h\r\nb", {"a", Full + Full + "h", "b"}},
        {"a line over three blocks, no line end", Full + Full + "h", {Full + Full + "h"}},
        {"CR only", ManyCr, Short},
        {"LF only", ManyLf, Short},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.What);
        WriteAll(Folder + "in.txt", C.Bytes);
        EXPECT_EQ(ReadLines(Folder + "in.txt"), C.Lines);
    }
}

TEST_F(TextFileTest, ReadLnAtTheEndGivesAnEmptyLine)
{
    WriteAll(Folder + "in.txt", "only\r\n");
    TTextFile F;
    F.AssignFile(Folder + "in.txt");
    F.Reset();
    // Preset to show that ReadLn replaces the string rather than appending to it.
    std::string S = "stale";
    F.ReadLn(S);
    EXPECT_EQ(S, "only");
    EXPECT_TRUE(F.Eof());
    // Reading past the end does not raise: it yields an empty string and Eof stays true.
    F.ReadLn(S);
    EXPECT_EQ(S, "");
    EXPECT_TRUE(F.Eof());
}

TEST_F(TextFileTest, RewriteEndsLinesWithCrLfAndReplacesTheFileAtClose)
{
    const std::string Name = Folder + "known.lst";
    WriteAll(Name, "old\r\n");
    std::string Expected;
    {
        TTextFile F;
        F.AssignFile(Name);
        F.Rewrite();
        for (int I = 0; I < 20000; ++I) { // more than one buffer
            F.WriteLn("spammer" + std::to_string(I) + "@example.com");
            Expected += "spammer" + std::to_string(I) + "@example.com\r\n";
        }
        // With no argument, WriteLn writes only CR LF.
        F.WriteLn();
        Expected += "\r\n";
        EXPECT_EQ(ReadAll(Name), "old\r\n") << "the old file stays until the close";
        F.CloseFile();
        EXPECT_FALSE(F.IsOpen());
    }
    EXPECT_EQ(ReadAll(Name), Expected);

    {
        TTextFile F;
        F.AssignFile(Name);
        F.Rewrite();
        // The object dies without CloseFile, so the rewrite is discarded.
        F.WriteLn("never closed");
    }
    EXPECT_EQ(ReadAll(Name), Expected) << "a rewrite that is not closed changes nothing";
    // Only known.lst remains, so the discarded rewrite leaves no other file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder), {}), 1);
}

TEST_F(TextFileTest, AppendAddsLinesAtTheEndOnClose)
{
    const std::string Name = Folder + "logfile.txt";
    WriteAll(Name, "MAIL CHECK 1 msg(s)\r\n");
    TTextFile Log;
    Log.AssignFile(Name);
    Log.Append();
    Log.WriteLn("DELETE SPAM on Mon 1/2/2006 10:00 AM");
    Log.WriteLn("   Server:  pop.example.com Mailbox: user");
    // Appended lines are held in the buffer, so the file is unchanged until CloseFile.
    EXPECT_EQ(ReadAll(Name), "MAIL CHECK 1 msg(s)\r\n") << "lines are buffered until the close";
    Log.CloseFile();
    EXPECT_EQ(ReadAll(Name), "MAIL CHECK 1 msg(s)\r\nDELETE SPAM on Mon 1/2/2006 10:00 AM\r\n"
                             "   Server:  pop.example.com Mailbox: user\r\n");

    {
        TTextFile Again;
        Again.AssignFile(Name);
        Again.Append();
        Again.WriteLn("Automatic mode enabled");
    }
    // Unlike the unclosed Rewrite above, an appender destroyed without CloseFile still writes its
    // lines.
    EXPECT_EQ(ReadLines(Name).back(), "Automatic mode enabled")
        << "an appender that goes away keeps its lines";
}

TEST_F(TextFileTest, FailuresRaiseInOutErrorWithErrno)
{
    ::mkdir((Folder + "sub").c_str(), 0777);
    WriteAll(Folder + "in.txt", "x\r\n");
    struct Case {
        const char* What;
        std::function<void(TTextFile&)> Action;
        std::string Message;
        int Code;
    };
    std::vector<Case> Cases = {
        {"reset of a missing file",
         [&](TTextFile& F) {
             F.AssignFile(Folder + "none.txt");
             F.Reset();
         },
         "Cannot open file \"" + Folder + "none.txt\". No such file or directory", ENOENT},
        {"append to a missing file",
         [&](TTextFile& F) {
             F.AssignFile(Folder + "none.txt");
             // Append needs an existing file and reports the failure as "open", while Rewrite
             // reports "create".
             F.Append();
         },
         "Cannot open file \"" + Folder + "none.txt\". No such file or directory", ENOENT},
        {"rewrite in a missing folder",
         [&](TTextFile& F) {
             F.AssignFile(Folder + "no/new.txt");
             F.Rewrite();
         },
         "Cannot create file \"" + Folder + "no/new.txt\". No such file or directory", ENOENT},
        {"reset of a folder",
         [&](TTextFile& F) {
             F.AssignFile(Folder + "sub");
             F.Reset();
         },
         "Cannot open file \"" + Folder + "sub\". Is a directory", EISDIR},
        {"append to a full device",
         [](TTextFile& F) {
             F.AssignFile("/dev/full");
             // The open succeeds. The ENOSPC appears at CloseFile, because that is when the
             // buffered line is first written, so the lambda must close.
             F.Append();
             F.WriteLn("lost");
             F.CloseFile();
         },
         "Cannot write file \"/dev/full\". No space left on device", ENOSPC},
        {"read when closed",
         [](TTextFile& F) {
             std::string S;
             // The object was never assigned, so this checks the "File not open" path.
             F.ReadLn(S);
         },
         "File not open", EBADF},
        {"write when closed", [](TTextFile& F) { F.WriteLn("x"); }, "File not open", EBADF},
        {"write to a reader",
         [&](TTextFile& F) {
             F.AssignFile(Folder + "in.txt");
             F.Reset();
             // Using a file in the wrong direction also gives EBADF, but with its own message.
             F.WriteLn("x");
         },
         "File not open for output", EBADF},
        {"read from a writer",
         [&](TTextFile& F) {
             F.AssignFile(Folder + "out.txt");
             F.Rewrite();
             F.Eof();
         },
         "File not open for input", EBADF},
        {"assign while open",
         [&](TTextFile& F) {
             F.AssignFile(Folder + "in.txt");
             F.Reset();
             F.AssignFile(Folder + "other.txt");
         },
         "File already open", EBUSY},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.What);
        // Each case gets a fresh object, which is destroyed at the end of its iteration even if
        // still open.
        TTextFile F;
        ExpectInOutError([&] { C.Action(F); }, C.Message, C.Code);
    }
    // The Rewrite of out.txt was never closed, so no file of that name may exist.
    EXPECT_FALSE(std::filesystem::exists(Folder + "out.txt"));
}
