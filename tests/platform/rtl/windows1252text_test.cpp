// Text as Windows-1252 bytes: UTF-8 encoded (the euro, quotes and Latin-1 letters have their
// bytes, other characters "?"), a text that is not UTF-8 kept as it is; and bytes of both read
// as UTF-8 character by character.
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

// Each well-formed UTF-8 character stays; every other byte is read as Windows-1252, also inside
// a broken sequence, whose bytes each count alone.
TEST(BytesAsUtf8, KeepsUtf8AndReadsEveryOtherByteAsWindows1252)
{
    const struct {
        const char* In;
        const char* Out;
    } Cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 caf\xE9", "caf\xC3\xA9 caf\xC3\xA9"},
        {"\x80 \xE2\x82\xAC", "\xE2\x82\xAC \xE2\x82\xAC"},
        {"\xE2\x82x", "\xC3\xA2\xE2\x80\x9Ax"},           // a character cut short
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"}, // a surrogate
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                 // an overlong slash
        {"\x81\x9D", "\xC2\x81\xC2\x9D"},                 // no letter in the code page
        {"\xF0\x9F\x98\x80\xFF", "\xF0\x9F\x98\x80\xC3\xBF"},
        {"", ""},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(BytesAsUtf8(Case.In), Case.Out) << Case.In;
        EXPECT_TRUE(IsValidUtf8(BytesAsUtf8(Case.In))) << Case.In;
    }
}

} // namespace Windows1252TextTest
