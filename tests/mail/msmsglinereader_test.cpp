// tests/mail/msmsglinereader_test.cpp: the line reader of the message decoder.
#include "mail/msmsglinereader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reset follows the write so that ReadLine starts at the first byte; the second test shows Reset
// also rewinding a stream that has been read to its end.
void FillStream(TLineStream& Stream, const std::string& Text)
{
    Stream.WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
    Stream.Reset();
}

} // namespace

TEST(LineStream, LineEndsAndLastLine)
{
    struct Case {
        std::string Text;
        std::vector<std::string> Lines;
        std::vector<bool> Ended; // LineEnded after each line
    };
    // A line ends at CR LF, at a lone CR or at a lone LF, so "\n\r" is two line ends with an empty
    // line between them. A last line without a break has LineEnded false. NUL and 0xFF bytes stay
    // in the line, and a 70000-byte line comes back whole.
    const std::vector<Case> Cases = {
        {"", {}, {}},
        {"a", {"a"}, {false}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}, {true, true, true, false}},
        {"a\n\rb", {"a", "", "b"}, {true, true, false}},
        {"\r\n\r\n", {"", ""}, {true, true}},
        {std::string("\xFF\0\xFF\xFF\r\nx\n", 8),
         {std::string("\xFF\0\xFF\xFF", 4), "x"},
         {true, true}},
        {std::string(70000, 'z') + "\r", {std::string(70000, 'z')}, {true}},
    };
    for (const Case& C : Cases) {
        TLineStream Stream;
        FillStream(Stream, C.Text);
        std::vector<std::string> Got;
        std::vector<bool> Ended;
        std::string Line;
        // ReadLine returns false only after the last line. At that point it sets EndOfData and
        // leaves Line empty, which the checks after the loop rely on.
        while (Stream.ReadLine(Line)) {
            EXPECT_FALSE(Stream.EndOfData);
            Got.push_back(Line);
            Ended.push_back(Stream.LineEnded);
        }
        EXPECT_EQ(Got, C.Lines) << C.Text.substr(0, 20);
        EXPECT_EQ(Ended, C.Ended) << C.Text.substr(0, 20);
        EXPECT_TRUE(Stream.EndOfData);
        EXPECT_TRUE(Line.empty());
    }
}

TEST(LineStream, ResetStartsAgainFromTheFirstLine)
{
    TLineStream Stream;
    FillStream(Stream, "one\r\ntwo");
    std::string Line;
    while (Stream.ReadLine(Line)) {
    }
    ASSERT_TRUE(Stream.EndOfData);
    Stream.Reset();
    EXPECT_FALSE(Stream.EndOfData);
    ASSERT_TRUE(Stream.ReadLine(Line));
    EXPECT_EQ(Line, "one");
    ASSERT_TRUE(Stream.ReadLine(Line));
    EXPECT_EQ(Line, "two");
    EXPECT_FALSE(Stream.ReadLine(Line));
}
