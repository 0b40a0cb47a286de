/*
 * Checks the byte-classification and ASCII case helpers from chars.h against every one of the 256
 * byte values. A table of boundary bytes pins each predicate's answer at its edges. A counting
 * pass over all bytes then shows that nothing between those edges is accepted. A last test checks
 * that the case mappings change only ASCII letters. Every byte is passed in as a char through
 * static_cast, so values above 0x7F reach the helpers exactly as char holds them on the platform.
 */
#include "platform/rtl/chars.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The tests are usable in constant expressions.
static_assert(IsAsciiDigit('7') && !IsSpaceOrTab('\n') && HexDigitValue('c') == 12);

// One row per boundary byte, giving the expected answer of every helper for it. Byte is an int so
// that 0x80 to 0xFF can be written without narrowing. Hex is -1 where HexDigitValue must reject
// the byte, since the counting test treats any negative result as "not a hex digit".
struct TRow {
    int Byte;
    bool SpaceOrTab, SpaceTabOrCr, SpaceTabOrLineBreak, SpaceOrBelow, Digit, Letter, Continuation;
    int Hex;
};

// Each byte at the edge of some test, with what every test says of it.
// clang-format off
const std::vector<TRow> Rows = {
    // byte   sp/tab  +cr    +lf    <=sp   digit  letter cont   hex
    {0x00,    false,  false, false, true,  false, false, false, -1},
    {0x01,    false,  false, false, true,  false, false, false, -1},
    {'\t',    true,   true,  true,  true,  false, false, false, -1},
    {'\n',    false,  false, true,  true,  false, false, false, -1},
    {'\v',    false,  false, false, true,  false, false, false, -1},
    {'\r',    false,  true,  true,  true,  false, false, false, -1},
    {0x1F,    false,  false, false, true,  false, false, false, -1},
    {' ',     true,   true,  true,  true,  false, false, false, -1},
    {'!',     false,  false, false, false, false, false, false, -1},
    {'/',     false,  false, false, false, false, false, false, -1},
    {'0',     false,  false, false, false, true,  false, false, 0},
    {'9',     false,  false, false, false, true,  false, false, 9},
    {':',     false,  false, false, false, false, false, false, -1},
    {'@',     false,  false, false, false, false, false, false, -1},
    {'A',     false,  false, false, false, false, true,  false, 10},
    {'F',     false,  false, false, false, false, true,  false, 15},
    {'G',     false,  false, false, false, false, true,  false, -1},
    {'Z',     false,  false, false, false, false, true,  false, -1},
    {'[',     false,  false, false, false, false, false, false, -1},
    {'`',     false,  false, false, false, false, false, false, -1},
    {'a',     false,  false, false, false, false, true,  false, 10},
    {'f',     false,  false, false, false, false, true,  false, 15},
    {'g',     false,  false, false, false, false, true,  false, -1},
    {'z',     false,  false, false, false, false, true,  false, -1},
    {'{',     false,  false, false, false, false, false, false, -1},
    {0x7F,    false,  false, false, false, false, false, false, -1},
    {0x80,    false,  false, false, false, false, false, true,  -1},
    {0xA0,    false,  false, false, false, false, false, true,  -1},
    {0xBF,    false,  false, false, false, false, false, true,  -1},
    {0xC0,    false,  false, false, false, false, false, false, -1},
    {0xE9,    false,  false, false, false, false, false, false, -1},
    {0xFF,    false,  false, false, false, false, false, false, -1},
};
// clang-format on

} // namespace

TEST(Chars, EachTestAcceptsExactlyItsBytesAtTheEdges)
{
    for (const TRow& R : Rows) {
        // The cast lets bytes above 0x7F be tested even where char is signed. Streaming R.Byte
        // after each check labels a failure with the byte's number.
        const char C = static_cast<char>(R.Byte);
        EXPECT_EQ(IsSpaceOrTab(C), R.SpaceOrTab) << R.Byte;
        EXPECT_EQ(IsSpaceTabOrCr(C), R.SpaceTabOrCr) << R.Byte;
        EXPECT_EQ(IsSpaceTabOrLineBreak(C), R.SpaceTabOrLineBreak) << R.Byte;
        EXPECT_EQ(IsSpaceOrBelow(C), R.SpaceOrBelow) << R.Byte;
        EXPECT_EQ(IsAsciiDigit(C), R.Digit) << R.Byte;
        EXPECT_EQ(IsAsciiLetter(C), R.Letter) << R.Byte;
        EXPECT_EQ(IsUtf8Continuation(C), R.Continuation) << R.Byte;
        EXPECT_EQ(HexDigitValue(C), R.Hex) << R.Byte;
    }
}

// Between the edges nothing else is accepted: each test's count over all 256 bytes.
TEST(Chars, EachTestAcceptsItsNumberOfTheByteValues)
{
    int SpaceOrTab = 0, SpaceTabOrCr = 0, SpaceTabOrLineBreak = 0, SpaceOrBelow = 0, Digit = 0,
        Letter = 0, Continuation = 0, Hex = 0, HexSum = 0;
    // B is an int because a char loop variable could never reach 256 and the loop would not end.
    for (int B = 0; B < 256; ++B) {
        const char C = static_cast<char>(B);
        SpaceOrTab += IsSpaceOrTab(C);
        SpaceTabOrCr += IsSpaceTabOrCr(C);
        SpaceTabOrLineBreak += IsSpaceTabOrLineBreak(C);
        SpaceOrBelow += IsSpaceOrBelow(C);
        Digit += IsAsciiDigit(C);
        Letter += IsAsciiLetter(C);
        Continuation += IsUtf8Continuation(C);
        // HexSum checks the values as well as the acceptance: 0 to 9 add up to 45, and each of 10
        // to 15 is counted twice, once for the upper-case and once for the lower-case letter,
        // giving 45 + 2 * 75 = 195.
        if (HexDigitValue(C) >= 0) {
            ++Hex;
            HexSum += HexDigitValue(C);
        }
    }
    EXPECT_EQ(SpaceOrTab, 2);
    EXPECT_EQ(SpaceTabOrCr, 3);
    EXPECT_EQ(SpaceTabOrLineBreak, 4);
    // 33 accepted bytes are 0x00 through 0x20 inclusive.
    EXPECT_EQ(SpaceOrBelow, 33);
    EXPECT_EQ(Digit, 10);
    EXPECT_EQ(Letter, 52);
    // 64 accepted bytes are 0x80 through 0xBF, matching the table's continuation edges.
    EXPECT_EQ(Continuation, 64);
    // 22 accepted bytes are 10 digits plus A to F and a to f.
    EXPECT_EQ(Hex, 22);
    EXPECT_EQ(HexSum, 45 + 2 * (10 + 11 + 12 + 13 + 14 + 15));
}

TEST(Chars, AsciiCaseMapsOnlyTheAsciiLetters)
{
    struct Case {
        char C, Upper, Lower;
    };
    // Each letter range is bracketed by its neighbours ('@', '[', '`', '{'). The NUL byte and two
    // bytes above 0x7F must come back unchanged.
    const std::vector<Case> Cases = {
        {'@', '@', '@'}, {'A', 'A', 'a'},    {'Z', 'Z', 'z'},          {'[', '[', '['},
        {'`', '`', '`'}, {'a', 'A', 'a'},    {'q', 'Q', 'q'},          {'z', 'Z', 'z'},
        {'{', '{', '{'}, {'\0', '\0', '\0'}, {'\xE9', '\xE9', '\xE9'}, {'\xC9', '\xC9', '\xC9'},
    };
    for (const Case& T : Cases) {
        // The cast to int makes a failure print the byte's number rather than a possibly
        // unprintable char.
        EXPECT_EQ(AsciiUpper(T.C), T.Upper) << static_cast<int>(T.C);
        EXPECT_EQ(AsciiLower(T.C), T.Lower) << static_cast<int>(T.C);
    }
    int Changed = 0;
    for (int B = 0; B < 256; ++B) {
        const char C = static_cast<char>(B);
        Changed += (AsciiUpper(C) != C) + (AsciiLower(C) != C);
    }
    // 52 changes means each of the 26 upper-case letters is changed only by AsciiLower and each of
    // the 26 lower-case letters only by AsciiUpper. No other byte is touched by either mapping.
    EXPECT_EQ(Changed, 52);
}
