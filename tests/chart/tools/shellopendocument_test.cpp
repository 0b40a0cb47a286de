// Opening the editor's web address: only web and mail addresses reach the desktop's handler, as
// one argument, cut to 255 bytes without splitting a character.
#include "chart/tools/shellopendocument.h"
#include "platform/ui/shellopen.h"

#include <gtest/gtest.h>

namespace ShellOpenDocumentTest {

// Each address, including an upper-case scheme and one containing shell characters, must give a
// result above 32 and exactly one launch of xdg-open.
TEST(ShellOpenDocument, WebAndMailAddressesGoToTheHandlerAsOneArgument)
{
    for (const char* Address : {"http://example.com/chart", "https://example.com/?a=1&b=;rm -f",
                                "mailto:support@example.com", "HTTP://EXAMPLE.COM"}) {
        TLaunchRecorder Recorder;
        EXPECT_GT(ShellOpenDocument(0, Address), 32) << Address;
        ASSERT_EQ(Recorder.Launches().size(), 1u) << Address;
        // The address is the second element of the argument vector, unchanged, so characters such
        // as ";" and "&" never pass through a shell.
        const std::vector<std::string> Argv{"xdg-open", Address};
        EXPECT_EQ(Recorder.Launches()[0].Argv, Argv);
    }
}

// Each text must return 32 or less and launch nothing. The list covers an empty string, paths,
// other schemes, an option-like prefix, a missing scheme, a leading space and an embedded newline.
TEST(ShellOpenDocument, AnythingElseStartsNothing)
{
    for (const char* Text : {"", "/usr/bin/xterm", "xterm", "file:///etc/passwd", "ftp://host/x",
                             "javascript:alert(1)", "-e http://example.com", "www.example.com",
                             " http://example.com", "http://exa\nmple.com"}) {
        TLaunchRecorder Recorder;
        EXPECT_LE(ShellOpenDocument(0, Text), 32) << Text;
        EXPECT_TRUE(Recorder.Launches().empty()) << Text;
    }
}

// Head is 19 bytes and is followed by 235 copies of 'a', which puts "é" at bytes 254 and 255. A
// cut at 255 bytes would split that character, so the whole character is dropped and 254 bytes
// remain.
TEST(ShellOpenDocument, ALongAddressIsCutAtACharacterBoundary)
{
    // "é" is two bytes: the one that would straddle byte 255 is left out whole.
    const std::string Head = "http://example.com/";
    std::string Address = Head + std::string(255 - Head.size() - 1, 'a') + "\xC3\xA9" + "tail";
    TLaunchRecorder Recorder;
    EXPECT_GT(ShellOpenDocument(0, Address), 32);
    ASSERT_EQ(Recorder.Launches().size(), 1u);
    const std::string Opened = Recorder.Launches()[0].Argv.at(1);
    EXPECT_EQ(Opened.size(), 254u);
    EXPECT_EQ(Opened, Address.substr(0, 254));

    // With single-byte characters only, the cut falls at exactly 255 bytes.
    Address = Head + std::string(300, 'b');
    TLaunchRecorder Second;
    ShellOpenDocument(0, Address);
    ASSERT_EQ(Second.Launches().size(), 1u);
    EXPECT_EQ(Second.Launches()[0].Argv.at(1), Address.substr(0, 255));
}

// The recorder's failure code is passed back to the caller unchanged.
TEST(ShellOpenDocument, AFailedStartIsReported)
{
    TLaunchRecorder Recorder;
    Recorder.Result = SE_ERR_OOM;
    EXPECT_EQ(ShellOpenDocument(0, "http://example.com"), SE_ERR_OOM);
}

} // namespace ShellOpenDocumentTest
