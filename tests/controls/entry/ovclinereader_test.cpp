// The text-file editor's line reader: the same lines and UTF-8 judgement whatever the block
// size, so line ends and characters split between two reads come out whole.
#include "controls/entry/ovclinereader.h"

#include "controls/entry/ovcedcols.h"
#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Checks the line reader against a plain in-memory splitter. Each sample file is written to a
// temporary folder and read through TOvcLineReader at block sizes from 1 to 65536. The lines
// gathered, each with its Text, Utf8 and Ascii flags, are compared with what Reference gives for
// the same bytes. Read also expects one more Next to stay false once the file is used up. A second
// test opens a missing path and a folder and checks the error code each EInOutError carries.
struct TReadLine {
    std::string Text;
    bool Utf8;
    bool Ascii;
    bool operator==(const TReadLine&) const = default;
};

// Lets gtest show a failing line as quoted text plus its flags, instead of the struct's raw bytes.
void PrintTo(const TReadLine& L, std::ostream* Out)
{
    *Out << testing::PrintToString(L.Text) << (L.Utf8 ? " utf8" : " bytes")
         << (L.Ascii ? " ascii" : "");
}

// The plain reading: lines end at CR LF, CR or LF; a last line without an end counts.
std::vector<TReadLine> Reference(const std::string& Bytes)
{
    std::vector<TReadLine> Lines;
    std::size_t Start = 0;
    while (Start < Bytes.size()) {
        std::size_t End = Start;
        // Stops at either end byte, so a bare CR ends a line just as LF does.
        while (End < Bytes.size() && Bytes[End] != '\r' && Bytes[End] != '\n')
            ++End;
        const std::string Text = Bytes.substr(Start, End - Start);
        bool Ascii = true;
        // An empty line stays Ascii, since the loop never runs.
        for (const char C : Text)
            Ascii = Ascii && static_cast<unsigned char>(C) < 0x80;
        Lines.push_back({Text, IsValidUtf8(Text), Ascii});
        // Steps past the end byte; a final end adds no empty line: "a\n" ends the loop at Start 2
        // with one line, while "\r" alone gives one empty line.
        Start = End + 1;
        // A CR directly followed by LF is one end, so "a\r\nb" gives a and b with no empty line
        // between.
        if (End + 1 < Bytes.size() && Bytes[End] == '\r' && Bytes[End + 1] == '\n')
            ++Start;
    }
    return Lines;
}

class LineReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char Template[] = "/tmp/linereadXXXXXX";
        // mkdtemp fills in the X's of Template in place and returns its address; Dir copies that
        // text before Template leaves scope.
        Dir = ::mkdtemp(Template);
    }
    void TearDown() override { std::system(("rm -rf " + Dir).c_str()); }

    std::vector<TReadLine> Read(const std::string& Bytes, std::size_t BlockSize)
    {
        const std::string File = Dir + "/f.txt";
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // whole before the reader opens it.
        std::ofstream(File, std::ios::binary) << Bytes;
        TOvcLineReader Reader(File, BlockSize);
        std::vector<TReadLine> Lines;
        TOvcLineReader::TLine Line;
        while (Reader.Next(Line))
            Lines.push_back({std::string(Line.Text), Line.Utf8, Line.Ascii});
        EXPECT_FALSE(Reader.Next(Line));
        return Lines;
    }

    std::string Dir;
};

} // namespace

TEST_F(LineReaderTest, EveryBlockSizeGivesThePlainReading)
{
    const std::vector<std::string> Files = {
        "",
        "a",
        "\r",
        "\n",
        "\r\n",
        "a\r\nb\rc\nd",
        "a\n\r\r\n\n\rb\r",
        "abcdefgh\r\nijklmnopqrstuvwxyz0123456789\r\n",
        "\xC3\xA9t\xC3\xA9 caf\xC3\xA9\r\n\xF0\x9F\x98\x80\n\xE2\x82\xAC\r",
        "0123456789abcdef\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 tail of the line\n",
        "\xC3\n\xA9\r\nx\xE2\x82\ry\xF0\x9F\x98\r\n",
        "abcdefgh\x80ijklmnop\r\n\xC0\x80\n\xED\xA0\x80\n\xF4\x90\x80\x80\n\xF8\x88\n\xFF",
        "bad \xFF then good \xC3\xA9 and LF far away: 0123456789abcdefghij\nnext",
        std::string("nul\0inside\r\n\0", 14),
        std::string(100, 'x') + "\r" + std::string(37, 'y') + "\r\n" + std::string(9, 'z'),
    };
    for (const std::string& Bytes : Files)
        for (const std::size_t Block : {1, 2, 3, 5, 7, 8, 9, 16, 17, 64, 65536}) {
            SCOPED_TRACE(testing::PrintToString(Bytes) + " in blocks of " + std::to_string(Block));
            EXPECT_EQ(Read(Bytes, Block), Reference(Bytes));
        }
}

TEST_F(LineReaderTest, OpenFailuresRaiseWithTheirCode)
{
    try {
        // A missing path must raise with ENOENT, and its message must name the path.
        TOvcLineReader Reader(Dir + "/missing.txt");
        FAIL() << "opened a missing file";
    } catch (const EInOutError& E) {
        EXPECT_EQ(E.ErrorCode, ENOENT);
        EXPECT_NE(E.Message().find("Cannot open file \"" + Dir + "/missing.txt\""),
                  std::string::npos);
    }
    try {
        // Opening a folder must raise with EISDIR.
        TOvcLineReader Reader(Dir);
        FAIL() << "opened a folder";
    } catch (const EInOutError& E) {
        EXPECT_EQ(E.ErrorCode, EISDIR);
    }
}
