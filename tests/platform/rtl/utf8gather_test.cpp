// Gathering a typed character's UTF-8 bytes: whole characters, stray and abandoned bytes.
#include "platform/rtl/utf8gather.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Gather, GathersWholeCharacters)
{
    TUtf8Gatherer G;
    EXPECT_EQ(G.Add('a').Char, "a");
    EXPECT_EQ(G.Add(0xC3).Char, "");
    EXPECT_EQ(G.Add(0xA9).Char, "\xC3\xA9");
    EXPECT_EQ(G.Add(0xE2).Char, "");
    EXPECT_EQ(G.Add(0x82).Char, "");
    EXPECT_EQ(G.Add(0xAC).Char, "\xE2\x82\xAC");
    EXPECT_TRUE(G.Empty());
}

TEST(Utf8Gather, StrayAndAbandonedBytes)
{
    TUtf8Gatherer G;
    EXPECT_EQ(G.Add(0x80).Char, "\x80"); // a continuation byte on its own
    G.Add(0xE2);
    const TUtf8Gatherer::TResult R = G.Add('x');
    EXPECT_EQ(R.Abandoned, "\xE2");
    EXPECT_EQ(R.Char, "x");
    G.Add(0xC3);
    EXPECT_EQ(G.Flush(), "\xC3");
    EXPECT_TRUE(G.Empty());
}

} // namespace
