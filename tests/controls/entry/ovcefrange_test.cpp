// Range limits of entry fields: range texts to raw limits and back for each data type and mask,
// the default limits and the data sizes.
#include "controls/entry/ovcdate.h"
#include "controls/entry/ovcef.h"
#include "controls/entry/ovcintl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// Table-driven tests check how entry-field range texts turn into raw TRangeType values and back
// again. ToRaw and ToText pass RangeTextToRaw and RawToRangeText a fixed 1900 argument and the
// shared OvcIntlSup() object, so every case is read and written with the same settings. Most tests
// take each case from text to raw value, compare it through AsLong or AsChar, then write that raw
// value back and compare the text. The last test checks DefaultRange and DataSizeOf for each field
// type.
std::optional<TRangeType> ToRaw(Byte Type, const std::string& Text, const std::string& Mask = {})
{
    return RangeTextToRaw(Type, Text, Mask, 1900, OvcIntlSup());
}

// The defaults are no mask, no decimals and a maximum length of 15. The integer, character and
// default-range tests use only these defaults.
std::string ToText(Byte Type, const TRangeType& Raw, const std::string& Mask = {}, int Decimals = 0,
                   int MaxLength = 15)
{
    return RawToRangeText(Type, Raw, Mask, Decimals, MaxLength, OvcIntlSup());
}

} // namespace

TEST(EntryRangeText, IntegerTextsConvertWithinWhatTheTypeHolds)
{
    struct TCase {
        Byte Type;
        std::string Mask;
        std::string Text;
        // When Raw is nullopt, the loop skips the case after the acceptance check, so Back is
        // never compared and is left empty.
        std::optional<std::int32_t> Raw; // nullopt: refused
        std::string Back;                // the raw value as a range text again
    };
    // Back shows how a text is normalised. Surrounding blanks are dropped, an empty text is 0, and
    // a mask pads the output to the type's full width. For example, "$1a" in a fidLongInt hex
    // field reads as 26 and is written as the 8 digits "0000001A". Octal "37777777777" is 32
    // one-bits, so it reads as -1.
    const std::vector<TCase> Cases = {
        {fidLongInt, "", "-2147483648", INT32_MIN, "-2147483648"},
        {fidLongInt, "", " 2147483647 ", INT32_MAX, "2147483647"},
        {fidLongInt, "", "2147483648", std::nullopt, ""},
        {fidLongInt, "", "", 0, "0"},
        {fidLongInt, "", "12a", std::nullopt, ""},
        {fidWord, "", "65535", 65535, "65535"},
        {fidWord, "", "70000", std::nullopt, ""},
        {fidWord, "", "-1", std::nullopt, ""},
        {fidSmallInt, "", "-32768", -32768, "-32768"},
        {fidSmallInt, "", "32768", std::nullopt, ""},
        {fidByte, "", "256", std::nullopt, ""},
        {fidShortInt, "", "-128", -128, "-128"},
        {fidShortInt, "", "128", std::nullopt, ""},
        // Hexadecimal: 8, 4 and 2 digits.
        {fidLongInt, "KKKK", "FFFFFFFF", -1, "FFFFFFFF"},
        {fidLongInt, "KKKK", "$1a", 26, "0000001A"},
        {fidWord, "KKKK", "ff", 255, "00FF"},
        {fidWord, "KKKK", "10000", std::nullopt, ""},
        {fidByte, "KK", "1F", 31, "1F"},
        {fidLongInt, "KKKK", "G", std::nullopt, ""},
        // Octal: 12, 8 and 4 digits; more than 32 bits fail.
        {fidLongInt, "OOO", "777", 511, "000000000777"},
        {fidLongInt, "OOO", "37777777777", -1, "037777777777"},
        {fidLongInt, "OOO", "77777777777", std::nullopt, ""},
        {fidWord, "OOO", "177777", 65535, "00177777"},
        {fidByte, "OOO", "377", 255, "0377"},
        {fidByte, "OOO", "8", std::nullopt, ""},
        // Binary: 32, 16 and 8 digits; a '1' beyond the 32nd digit fails, zeros do not.
        {fidLongInt, "bbb", "101", 5, "00000000000000000000000000000101"},
        {fidLongInt, "bbb", "00" + std::string(32, '1'), -1, std::string(32, '1')},
        {fidLongInt, "bbb", "1" + std::string(32, '0'), std::nullopt, ""},
        {fidWord, "bbb", "1", 1, "0000000000000001"},
        {fidByte, "bbb", "11111111", 255, "11111111"},
        {fidByte, "bbb", "2", std::nullopt, ""},
        // A text no wider than a signed 16- or 8-bit field is the field's bits; a wider one is
        // 32 bits, which must still lie in the type's range.
        {fidSmallInt, "KKKK", "FFFF", -1, "FFFF"},
        {fidSmallInt, "KKKK", "FFFFFFFF", -1, "FFFF"},
        {fidSmallInt, "KKKK", "8000", -32768, "8000"},
        {fidSmallInt, "KKKK", "7FFF", 32767, "7FFF"},
        {fidSmallInt, "KKKK", "1FFFF", std::nullopt, ""},
        {fidSmallInt, "OOO", "177777", -1, "00177777"},
        {fidSmallInt, "bbb", std::string(16, '1'), -1, std::string(16, '1')},
        {fidShortInt, "KK", "80", -128, "80"},
        {fidShortInt, "KK", "FFFFFF80", -128, "80"},
        {fidShortInt, "KK", "FFFFFF7F", std::nullopt, ""},
        {fidShortInt, "OOO", "377", -1, "0377"},
        {fidShortInt, "bbb", "11111111", -1, "11111111"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::to_string(Case.Type) + " '" + Case.Mask + "' '" + Case.Text + "'");
        const std::optional<TRangeType> Raw = ToRaw(Case.Type, Case.Text, Case.Mask);
        // ASSERT rather than EXPECT ends the test at the first acceptance mismatch. The
        // dereference of Raw below is then only reached when a value exists.
        ASSERT_EQ(Raw.has_value(), Case.Raw.has_value());
        if (!Raw)
            continue;
        EXPECT_EQ(Raw->AsLong(), *Case.Raw);
        EXPECT_EQ(ToText(Case.Type, *Raw, Case.Mask), Case.Back);
    }
}

// Every value of the 16- and 8-bit types, written as a range text by each mask, reads back as
// itself.
TEST(EntryRangeText, EverySmallIntegerReadsBackFromItsRangeText)
{
    // Low and High are both included in the loop below, so they are the type's full span.
    struct TType {
        Byte Type;
        std::int32_t Low, High;
    };
    const std::vector<TType> Types = {{fidWord, 0, 65535},
                                      {fidSmallInt, -32768, 32767},
                                      {fidByte, 0, 255},
                                      {fidShortInt, -128, 127}};
    // There are four masks, and the types hold 65536, 65536, 256 and 256 values. That gives 4 ×
    // 131584 = 526336 round trips. ASSERT stops the test at the first failure instead of reporting
    // thousands.
    for (const TType& T : Types)
        for (const std::string Mask : {"", "KKKK", "OOO", "bbb"})
            for (std::int32_t V = T.Low; V <= T.High; ++V) {
                // For a signed type, the text comes from the field's own bits. For example, -1 as
                // fidSmallInt with "KKKK" gives "FFFF", and the narrow-text rule in the previous
                // test must read it back as -1.
                const std::string Text = ToText(T.Type, TRangeType::FromLong(V), Mask);
                const std::optional<TRangeType> Raw = ToRaw(T.Type, Text, Mask);
                ASSERT_TRUE(Raw.has_value()) << int(T.Type) << " '" << Mask << "' " << Text;
                ASSERT_EQ(Raw->AsLong(), V) << int(T.Type) << " '" << Mask << "' " << Text;
            }
}

TEST(EntryRangeText, CharactersTakeCodesAfterAHash)
{
    struct TCase {
        std::string Text;
        char Raw;
        std::string Back;
    };
    // Every text here is accepted. Texts with a bad, out-of-range or missing code after the hash
    // yield a blank. A blank and a tab are written back as "#32" and "#9", while letters are
    // written as themselves.
    const std::vector<TCase> Cases = {
        {"#65", 'A', "A"},  {"#9", '\t', "#9"},   {"Q", 'Q', "Q"},     {"", ' ', "#32"},
        {"#x", ' ', "#32"}, {"#300", ' ', "#32"}, {"#0651", 'A', "A"}, {"#", ' ', "#32"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        const std::optional<TRangeType> Raw = ToRaw(fidChar, Case.Text);
        // No character text is refused, which differs from the integer types.
        ASSERT_TRUE(Raw.has_value());
        EXPECT_EQ(Raw->AsChar(), Case.Raw);
        EXPECT_EQ(ToText(fidChar, *Raw), Case.Back);
    }
}

TEST(EntryRangeText, FloatsUseTheMasksDecimalsOrTheExponentForm)
{
    struct TCase {
        Byte Type;
        std::string Mask;
        int Decimals;
        int MaxLength;
        std::string Text;
        bool Converts;
        std::string Back;
    };
    // The mask's places after the point set the decimals, so "###.##" writes 3.14159 as "3.14".
    // With no mask and 0 decimals, 0.001 is written as "0", while 3 decimals keep "0.001". The
    // exponent mask "E.EE" writes 1234.5 as "1.23E+3". Texts beyond the type's limits are refused,
    // such as 3.5e38 for fidSingle, whose default high is 3.4E+38. Malformed numbers are refused
    // as well.
    const std::vector<TCase> Cases = {
        {fidDouble, "###.##", 0, 15, "1.5", true, "1.5"},
        {fidDouble, "###.##", 0, 15, "3.14159", true, "3.14"},
        {fidExtended, "##########", 2, 15, "-12.5", true, "-12.5"},
        {fidExtended, "##########", 0, 15, "7", true, "7"},
        {fidDouble, "", 0, 15, "1.7e308", true, "1.7E+308"},
        {fidReal, "", 0, 15, "-1.7E38", true, "-1.7E+38"},
        {fidExtended, "E.EE", 0, 15, "1234.5", true, "1.23E+3"},
        {fidSingle, "", 0, 15, "0.001", true, "0"},
        {fidSingle, "", 3, 15, "0.001", true, "0.001"},
        {fidDouble, "", 0, 15, "", true, "0"},
        {fidDouble, "", 0, 15, "1e309", false, ""},
        {fidSingle, "", 0, 15, "3.5e38", false, ""},
        {fidComp, "", 0, 15, "9.3e18", false, ""},
        {fidDouble, "", 0, 15, "1.2.3", false, ""},
        {fidDouble, "", 0, 15, "e5", false, ""},
        {fidReal, "", 0, 15, "1e400", false, ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::to_string(Case.Type) + " '" + Case.Mask + "' '" + Case.Text + "'");
        const std::optional<TRangeType> Raw = ToRaw(Case.Type, Case.Text, Case.Mask);
        // Only accepted texts are written back, with the case's own decimals and maximum length.
        ASSERT_EQ(Raw.has_value(), Case.Converts);
        if (Raw) {
            EXPECT_EQ(ToText(Case.Type, *Raw, Case.Mask, Case.Decimals, Case.MaxLength), Case.Back);
        }
    }
}

TEST(EntryRangeText, DatesAndTimesNeedTheirPicturesLength)
{
    const TOvcIntlSup& Intl = OvcIntlSup();
    const std::string First = ToText(fidDate, TRangeType::FromLong(0));
    // A date range text is exactly as long as the date picture that DatePicture(true) returns.
    EXPECT_EQ(First.size(), Intl.DatePicture(true).size());
    const std::optional<TRangeType> Day = ToRaw(fidDate, First);
    ASSERT_TRUE(Day.has_value());
    EXPECT_EQ(Day->AsLong(), 0);
    // Adding one trailing blank makes the length wrong, and the date is refused.
    EXPECT_FALSE(ToRaw(fidDate, First + " ").has_value());
    // The BadDate value has no text and is written as an empty string.
    EXPECT_EQ(ToText(fidDate, TRangeType::FromLong(OvcDate::BadDate)), "");

    // 12 × 3600 + 30 × 60 = 45000 seconds, written in the time picture and read back unchanged.
    const std::string Noon = ToText(fidTime, TRangeType::FromLong(12 * 3600 + 30 * 60));
    const std::optional<TRangeType> Seconds = ToRaw(fidTime, Noon);
    ASSERT_TRUE(Seconds.has_value());
    EXPECT_EQ(Seconds->AsLong(), 12 * 3600 + 30 * 60);
    // A one-character text does not fill the time picture, so it is refused.
    EXPECT_FALSE(ToRaw(fidTime, "1").has_value());
}

TEST(EntryRangeText, DefaultRangesAndDataSizesFollowTheType)
{
    struct TCase {
        Byte Type;
        std::string Lo;
        std::string Hi;
        // This is the byte count DataSizeOf reports when the maximum length is 15. A string takes
        // 16.
        Word Size;
    };
    // The time bounds are built with ToText itself, so these cases do not depend on the time
    // picture. 86399 is the last second of a day.
    const std::vector<TCase> Cases = {
        {fidString, "", "", 16},
        {fidChar, "#32", "#32", 1},
        {fidBoolean, "", "", 1},
        {fidLongInt, "-2147483648", "2147483647", 4},
        {fidWord, "0", "65535", 2},
        {fidSmallInt, "-32768", "32767", 2},
        {fidByte, "0", "255", 1},
        {fidShortInt, "-128", "127", 1},
        {fidReal, "-1.7E+38", "1.7E+38", 8},
        {fidExtended, "-1.1E+4932", "1.1E+4932", 10},
        {fidDouble, "-1.7E+308", "1.7E+308", 8},
        {fidSingle, "-3.4E+38", "3.4E+38", 4},
        {fidComp, "-9.2E+18", "9.2E+18", 8},
        {fidTime, ToText(fidTime, TRangeType::FromLong(0)),
         ToText(fidTime, TRangeType::FromLong(86399)), 4},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(static_cast<int>(Case.Type));
        TRangeType Lo;
        TRangeType Hi;
        DefaultRange(Case.Type, Lo, Hi);
        EXPECT_EQ(ToText(Case.Type, Lo), Case.Lo);
        EXPECT_EQ(ToText(Case.Type, Hi), Case.Hi);
        EXPECT_EQ(DataSizeOf(Case.Type, 15), Case.Size);
    }
    // Dates are checked outside the loop on their raw day numbers, 0 through MaxDayNumber, because
    // their texts depend on the date picture.
    TRangeType Lo;
    TRangeType Hi;
    DefaultRange(fidDate, Lo, Hi);
    EXPECT_EQ(Lo.AsLong(), 0);
    EXPECT_EQ(Hi.AsLong(), OvcDate::MaxDayNumber);
}
