// Text as Windows-1252 bytes: UTF-8 encoded (the euro, quotes and Latin-1 letters have their
// bytes, other characters "?"), a text that is not UTF-8 kept as it is.
#include "platform/rtl/strings.h"

#include <gtest/gtest.h>

namespace Windows1252TextTest {

TEST(TextAsWindows1252, EncodesUtf8AndKeepsOtherBytes)
{
    const struct {
        const char* In;
        const char* Out;
    } Cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xE9"},
        {"\xE2\x82\xAC 5", "\x80 5"},
        {"\xE2\x80\x9Cq\xE2\x80\x9D", "\x93q\x94"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", "??"},
        {"gr\xFC\xDF", "gr\xFC\xDF"},
        {"", ""},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(TextAsWindows1252(Case.In), Case.Out) << Case.In;
}

} // namespace Windows1252TextTest
