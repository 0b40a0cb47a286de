/*
 * Checks the charset helpers against fixed tables: charset numbers to code pages and back, bytes
 * of a code page turned into UTF-8, lead-byte tests for the double-byte pages, bytes of the Symbol
 * font, and the reverse lookup from code point to a Windows-1252 byte. Each test stands alone and
 * shares no state.
 */
#include "platform/richtext/richcharset.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RichCharsetTest, CharsetsNameTheirCodePages)
{
    // Each pair is a charset and the code page it must name. Charset 99 is outside the other
    // entries yet still gives 1252, and charset 2 gives 0.
    const std::vector<std::pair<int, int>> Cases = {
        {0, 1252},   {1, 1252},   {2, 0},      {77, 10000}, {128, 932},  {129, 949},  {130, 1361},
        {134, 936},  {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
        {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {255, 437},  {99, 1252},
    };
    for (const auto& [Charset, Page] : Cases)
        EXPECT_EQ(CodePageOfCharset(Charset), Page) << Charset;
    EXPECT_EQ(CharsetOfCodePage(1251), 204);
    // Charsets 0 and 1 both name 1252, so the reverse lookup must choose 0. A page that no charset
    // names gives -1.
    EXPECT_EQ(CharsetOfCodePage(1252), 0);
    EXPECT_EQ(CharsetOfCodePage(12345), -1);
}

TEST(RichCharsetTest, BytesOfEachPageReadAsUtf8)
{
    struct TCase {
        int Page;
        const char* Bytes;
        const char* Utf8;
    };
    // Each case holds raw bytes in a page and the UTF-8 the converter must return. The 932 cases
    // cover a single byte that is not a lead byte (0xB1), a lead-and-trail pair, and the lead byte
    // 0x82 left without its trail byte.
    const std::vector<TCase> Cases = {
        {1252, "a\x80\x93\xE9", "a\xE2\x82\xAC\xE2\x80\x9C\xC3\xA9"},
        {1252, "\x81", "\xEF\xBF\xBD"},
        {1250, "\xB9", "\xC4\x85"},
        {1251, "\xC0", "\xD0\x90"},
        {1255, "\xE0", "\xD7\x90"},
        {1258, "\xC3", "\xC4\x82"},
        {874, "\xA1", "\xE0\xB8\x81"},
        {437, "\x81", "\xC3\xBC"},
        {10000, "\x8A", "\xC3\xA4"},
        {932, "x\x82\xA0y", "x\xE3\x81\x82y"},
        {932, "\xB1", "\xEF\xBD\xB1"},
        {936, "\xC4\xE3", "\xE4\xBD\xA0"},
        {949, "\xB0\xA1", "\xEA\xB0\x80"},
        {950, "\xA4\x40", "\xE4\xB8\x80"},
        {932, "\x82", "\xEF\xBF\xBD"},
        {4242, "\xE9", "\xC3\xA9"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(CodePageToUtf8(C.Page, C.Bytes), C.Utf8) << C.Page << " " << C.Bytes;
}

// Lead bytes belong only to the double-byte pages: 0xC4 leads in 936 but not in 1252.
TEST(RichCharsetTest, LeadBytesOfTheDoubleBytePages)
{
    EXPECT_TRUE(IsLeadByte(932, 0x82));
    EXPECT_FALSE(IsLeadByte(932, 0xB1));
    EXPECT_TRUE(IsLeadByte(936, 0xC4));
    EXPECT_FALSE(IsLeadByte(1252, 0xC4));
}

TEST(RichCharsetTest, SymbolBytesGoThroughTheFontsTable)
{
    EXPECT_EQ(SymbolToUtf8("Symbol", "\xB7"), "\xE2\x80\xA2");
    EXPECT_EQ(SymbolToUtf8("Symbol", "a"), "\xCE\xB1");
}

// The reverse lookup gives -1 for a code point that 1252 has no byte for, as with 0x0081 and
// 0x0430.
TEST(RichCharsetTest, Windows1252BytesOfCodePoints)
{
    EXPECT_EQ(Windows1252Byte('a'), 'a');
    EXPECT_EQ(Windows1252Byte(0xE9), 0xE9);
    EXPECT_EQ(Windows1252Byte(0x20AC), 0x80);
    EXPECT_EQ(Windows1252Byte(0x0178), 0x9F);
    EXPECT_EQ(Windows1252Byte(0x0081), -1);
    EXPECT_EQ(Windows1252Byte(0x0430), -1);
}

} // namespace
