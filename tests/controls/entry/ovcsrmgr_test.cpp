// The STR0 reader over tables of the tests' own making, and the library's own tables.
#include "controls/entry/ovcsrmgr.h"

#include "platform/rtl/resources.h"
#include "tests/support/str0tables.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using str0test::BadTables;
using str0test::GoodTable;
using str0test::Le32;
using str0test::Table;
using str0test::TBadTable;
using str0test::TTestModule;

namespace {

// Builds STR0 tables in a TTestModule's resources, opens them with TOvcStringResource and checks
// lookups by id, the conversion of UTF-16 text to UTF-8, missing ids and tables, and the refusal
// of malformed tables. The library's own tables are then checked through FindResource,
// LibraryString and LoadStr. The layout written and read is the tag STR0, a little-endian 32-bit
// row count, then 12-byte rows from offset 8 holding an id, a text offset and a length in 16-bit
// units, with the text as little-endian units.
std::string OpeningError(const std::string& Bytes)
{
    return str0test::OpeningError<TOvcStringResource, ETpsStringResourceError>(Bytes);
}

} // namespace

TEST(OvcStringResource, AnEmptyTableOpensAndYieldsNothing)
{
    TTestModule M;
    // A count of zero and no rows: every id looks up as "".
    M.Resources["EMPTY"] = std::string("STR0") + Le32(0);
    TOvcStringResource Reader(M.Module(), "EMPTY");
    EXPECT_EQ(Reader.GetString(0), "");
    EXPECT_EQ(Reader.GetString(1), "");
}

TEST(OvcStringResource, FindsTheFirstAndLastIdsAndNothingBetweenTwo)
{
    TTestModule M;
    M.Resources["T"] = Table("-5=first\n10=ten\n12=twelve\n400=last\n");
    TOvcStringResource Reader(M.Module(), "T");
    // Ids between two rows, below the first, above the last, and 0 all give "".
    const std::vector<std::pair<int, std::string>> Cases = {
        {-5, "first"}, {10, "ten"}, {12, "twelve"}, {400, "last"},
        {11, ""},      {-6, ""},    {401, ""},      {0, ""},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Reader.GetString(Case.first), Case.second) << Case.first;
}

TEST(OvcStringResource, AMissingIdRaisesWhenAskedTo)
{
    TTestModule M;
    M.Resources["T"] = Table("1=one\n");
    TOvcStringResource Reader(M.Module(), "T");
    // Makes a missing id raise an error that names the id, instead of returning "".
    Reader.RaiseOnMissing = true;
    EXPECT_EQ(Reader.GetString(1), "one");
    try {
        Reader.GetString(7);
        FAIL() << "no exception";
    } catch (const ETpsStringResourceError& E) {
        EXPECT_EQ(E.Message(), "String not found: 7");
    }
}

TEST(OvcStringResource, TextsComeBackAsUtf8AndALoneSurrogateAsTheDefaultCharacter)
{
    // Packs each code as two bytes, low byte first, which is UTF-16LE.
    auto Units = [](std::vector<unsigned> Codes) {
        std::string S;
        for (unsigned U : Codes) {
            S += static_cast<char>(U & 0xFF);
            S += static_cast<char>(U >> 8);
        }
        return S;
    };
    struct TCase {
        std::vector<unsigned> Text;
        std::string Expected;
    };
    // A lone high surrogate, a low surrogate before a high one, or a high surrogate at the end
    // each become '?'.
    const std::vector<TCase> Cases = {
        {{'a', 0xE9, 0x20AC}, "a\xC3\xA9\xE2\x82\xAC"},
        {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        {{'x', 0xD83D, 'y'}, "x?y"},
        {{0xDE00, 0xD83D}, "??"},
        {{'z', 0xD83D}, "z?"},
    };
    for (const TCase& Case : Cases) {
        const std::string Text = Units(Case.Text);
        TTestModule M;
        // One row: id 3, text at offset 20 (4 tag, 4 count and 12 for the row), length counted in
        // units rather than bytes.
        M.Resources["T"] = "STR0" + Le32(1) + Le32(3) + Le32(20) +
                           Le32(static_cast<std::uint32_t>(Case.Text.size())) + Text;
        TOvcStringResource Reader(M.Module(), "T");
        EXPECT_EQ(Reader.GetString(3), Case.Expected);
    }
}

TEST(OvcStringResource, WithoutATableALookupCannotLock)
{
    TTestModule M;
    M.Resources["T"] = Table("1=one\n");
    TOvcStringResource Reader(M.Module(), "T");
    // An empty name leaves the reader with no table, so a lookup fails; selecting T again restores
    // it.
    Reader.SelectTable(M.Module(), "");
    try {
        Reader.GetString(1);
        FAIL() << "no exception";
    } catch (const ETpsStringResourceError& E) {
        EXPECT_EQ(E.Message(), "Cannot lock resource");
    }
    Reader.SelectTable(M.Module(), "T");
    EXPECT_EQ(Reader.GetString(1), "one");
}

TEST(OvcStringResource, ATableFoundNowhereIsNamed)
{
    TTestModule M;
    // The inner catch checks the message and rethrows, so EXPECT_THROW can also check the type.
    EXPECT_THROW(
        {
            try {
                TOvcStringResource Reader(M.Module(), "NOSUCHTABLE");
            } catch (const ETpsStringResourceError& E) {
                EXPECT_EQ(E.Message(), "String resource not found: NOSUCHTABLE");
                throw;
            }
        },
        ETpsStringResourceError);
}

TEST(OvcStringResource, ATableNotInTheModuleIsTakenFromTheProgram)
{
    TTestModule M;
    // The module has no such table, yet lookups succeed through the program's own resources.
    TOvcStringResource Reader(M.Module(), "OVCSRMGR_STRINGS");
    EXPECT_EQ(Reader.GetString(5), "Invalid TPString resource");
}

TEST(OvcStringResource, ABadTableIsRefusedAtOpening)
{
    for (const TBadTable& Case : BadTables())
        EXPECT_EQ(OpeningError(Case.Bytes), "Invalid TPString resource") << Case.What;
    // A good table must report "opened", which shows the helper can tell success from refusal.
    EXPECT_EQ(OpeningError(GoodTable()), "opened");
}

TEST(LibraryStrings, TheReaderAndLibraryTablesHoldEveryRow)
{
    struct TTableCount {
        const char* Name;
        std::uint32_t Rows;
        std::int32_t First;
        std::int32_t Last;
    };
    for (const TTableCount& T : {TTableCount{"OVCSRMGR_STRINGS", 5, 1, 5},
                                 TTableCount{"PELIDOR3_STRINGS_ENGLISH", 356, 30168, 34541}}) {
        const std::optional<std::string_view> Bytes = FindResource(RT_RCDATA, T.Name);
        ASSERT_TRUE(Bytes.has_value()) << T.Name;
        ASSERT_GE(Bytes->size(), 8u);
        EXPECT_EQ(Bytes->substr(0, 4), "STR0");
        EXPECT_EQ(Bytes->substr(4, 4), Le32(T.Rows)) << T.Name;
        EXPECT_EQ(Bytes->substr(8, 4), Le32(static_cast<std::uint32_t>(T.First))) << T.Name;
        // The last row starts at 8 + 12 × (Rows − 1); for the 5-row table that is offset 56.
        EXPECT_EQ(Bytes->substr(8 + 12 * (T.Rows - 1), 4), Le32(static_cast<std::uint32_t>(T.Last)))
            << T.Name;
    }
}

TEST(LibraryStrings, LibraryStringGivesTheTableTextOrUnknown)
{
    const std::vector<std::pair<int, std::string>> Cases = {
        {30275, "Default"},
        {30191, "Invalid trigger handle"},
        {30189, "No Window's timers are available"},
        {30197, "insufficient memory for requested operation"},
        {30281, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {30285, " - Desc"},
        {30371, "F"},
        {30515, "White"},
        {33768, "ccNone"},
        {33843, "ccWordRight"},
        {34083, "Time"},
        {34468, "X  any character"},
        {34491, "8  User 8"},
        {30167, "Unknown"},
        {30284, "Unknown"},
        {34492, "Unknown"},
        {0, "Unknown"},
        {65535, "Unknown"},
    };
    // Ids below the first row, in gaps between rows, or out of range all give "Unknown".
    for (const auto& Case : Cases)
        EXPECT_EQ(LibraryString(static_cast<std::uint16_t>(Case.first)), Case.second) << Case.first;
    // The row is returned as stored, with its %s unfilled.
    EXPECT_EQ(SrMgrStrings->GetString(3), "String resource not found: %s");
}

TEST(LibraryStrings, SampleMasksFillTheFirstTwentyColumnsAndADescriptionFollows)
{
    const std::vector<std::pair<int, std::string>> Cases = {
        {34493, "$##,###.##"},     {34510, "bbbbbbbb"}, {34518, "XXXXXXXXXX"},
        {34525, "(999) 999-9999"}, {34541, "HH:MM:SS"},
    };
    for (const auto& Case : Cases) {
        const std::string Text = LibraryString(static_cast<std::uint16_t>(Case.first));
        ASSERT_GT(Text.size(), 21u) << Case.first;
        // The mask is padded with spaces to 20 columns, and the description starts at the next
        // column, which must not be a space.
        EXPECT_EQ(Text.substr(0, 20), Case.second + std::string(20 - Case.second.size(), ' '));
        EXPECT_NE(Text[20], ' ') << Case.first;
    }
}

TEST(LibraryStrings, TheFileIteratorsMessagesAreInTheProgramsStringTable)
{
    // These ids come from the program's string table, not from an STR0 table.
    EXPECT_EQ(LoadStr(54260), "Cannot change options on fly. Try later");
    EXPECT_EQ(LoadStr(54261),
              "Iterator is not available at the moment. Please call later, but do call");
}
