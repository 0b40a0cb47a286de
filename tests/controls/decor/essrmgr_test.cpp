// The label library's STR0 reader over its own two tables and over tables of the tests' making,
// good and corrupted.
#include "controls/decor/essrmgr.h"
#include "controls/decor/esutil.h"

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

std::string OpeningError(const std::string& Bytes)
{
    // Gives the error message raised on opening the given bytes, or "opened" when the table opens.
    return str0test::OpeningError<TEsStringResource, ETpsStringResourceError>(Bytes);
}

} // namespace

TEST(EsStringResource, TheLibraryTableGivesItsTextsAndNothingForTheGaps)
{
    // The library table holds the 16 colour names at 0 to 15 and ten messages at 30 to 39, 26
    // rows; any id outside them, gaps included, reads as empty.
    const std::vector<std::pair<std::int32_t, std::string>> Cases = {
        {0, "Black"},
        {7, "Gray"},
        {15, "White"},
        {16, ""},
        {29, ""},
        {30, "No label is attached"},
        {35, "Invalid year"},
        {39, "Invalid date"},
        {40, ""},
        {-1, ""},
    };
    for (const auto& [Id, Text] : Cases)
        EXPECT_EQ(EsLibraryStrings().GetString(Id), Text) << Id;
}

TEST(EsStringResource, TheTablesHoldTheirRowsAndTheReadersOwnMessages)
{
    struct TTableCount {
        const char* Name;
        std::uint32_t Rows;
        std::int32_t First;
        std::int32_t Last;
    };
    for (const TTableCount& T : {TTableCount{"ESSRMGR_STRINGS", 5, 1, 5},
                                 TTableCount{"ESSENTIALS_STRINGS_ENGLISH", 26, 0, 39}}) {
        // A table has its row count at offset 4 and rows of 12 bytes from offset 8, each beginning
        // with its id; 20 bytes is the header and one row.
        const std::optional<std::string_view> Bytes = FindResource(RT_RCDATA, T.Name);
        ASSERT_TRUE(Bytes.has_value()) << T.Name;
        ASSERT_GE(Bytes->size(), 20u);
        EXPECT_EQ(Bytes->substr(4, 4), Le32(T.Rows)) << T.Name;
        EXPECT_EQ(Bytes->substr(8, 4), Le32(static_cast<std::uint32_t>(T.First))) << T.Name;
        // The last id sits at 8 + 12 times (rows - 1): byte 308 for the 26-row table.
        EXPECT_EQ(Bytes->substr(8 + 12 * (T.Rows - 1), 4), Le32(static_cast<std::uint32_t>(T.Last)))
            << T.Name;
    }
    const std::vector<std::string> Own = {
        "String not found: %d", "Cannot lock resource", "String resource not found: %s",
        "Unable to open string resource: %s", "Invalid string resource"};
    // The reader's own five messages are ids 1 to 5 of its table, in this order.
    for (std::size_t I = 0; I < Own.size(); ++I)
        EXPECT_EQ(EsSrMgrStrings().GetString(static_cast<std::int32_t>(I + 1)), Own[I]);
}

TEST(EsStringResource, AMissingTableIsNamedAndAMissingIdRaisesOnlyWhenAskedTo)
{
    TTestModule M;
    try {
        // An empty test module has no tables, so opening names the one asked for.
        TEsStringResource Reader(M.Module(), "NO_SUCH_TABLE");
        FAIL() << "opened";
    } catch (const ETpsStringResourceError& E) {
        EXPECT_EQ(E.Message(), "String resource not found: NO_SUCH_TABLE");
    }
    // An empty module stands for the program's own.
    TEsStringResource Own(TResourceModule(), "ESSENTIALS_STRINGS_ENGLISH");
    EXPECT_EQ(Own.GetString(12), "Blue");
    // With ReportMissing, a gap raises, formatting the id into the message.
    Own.ReportMissing = true;
    try {
        Own.GetString(16);
        FAIL() << "no exception";
    } catch (const ETpsStringResourceError& E) {
        EXPECT_EQ(E.Message(), "String not found: 16");
    }
    // A failed look-up leaves the table usable.
    EXPECT_EQ(Own.GetString(13), "Fuchsia");
}

TEST(EsStringResource, TextsComeBackAsUtf8)
{
    TTestModule M;
    // Ids may be negative or large and far apart; multi-byte text comes back byte for byte.
    M.Resources["T"] = Table("-5=first\n1=Gr\xC3\xBCn\n400=last\n");
    TEsStringResource Reader(M.Module(), "T");
    EXPECT_EQ(Reader.GetString(-5), "first");
    EXPECT_EQ(Reader.GetString(1), "Gr\xC3\xBCn");
    EXPECT_EQ(Reader.GetString(400), "last");
    EXPECT_EQ(Reader.GetString(2), "");
}

TEST(EsStringResource, ABadTableIsRefusedAtOpening)
{
    // Every corrupted table is rejected when the reader is built, with one shared message.
    for (const TBadTable& Case : BadTables())
        EXPECT_EQ(OpeningError(Case.Bytes), "Invalid string resource") << Case.What;
    EXPECT_EQ(OpeningError(GoodTable()), "opened");
}
