// The label library's STR0 reader over its own two tables and over tables of the tests' making,
// good and corrupted.
#include "controls/decor/essrmgr.h"
#include "controls/decor/esutil.h"

#include "cmake/tablelines.h"
#include "platform/rtl/resources.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

std::string Le32(std::uint32_t V)
{
    std::string S;
    for (int Shift = 0; Shift < 32; Shift += 8)
        S += static_cast<char>((V >> Shift) & 0xFF);
    return S;
}

std::string Table(const std::string& Lines)
{
    std::vector<tablelines::TLineError> Errors;
    std::string Result = tablelines::BuildStr0Table(Lines, Errors);
    EXPECT_TRUE(Errors.empty());
    return Result;
}

// A module of raw-data resources of the test's making.
struct TTestModule {
    std::map<std::string, std::string> Resources;

    TResourceModule Module() const
    {
        return [this](const std::string& Name) -> std::optional<std::string_view> {
            auto Found = Resources.find(Name);
            if (Found == Resources.end())
                return std::nullopt;
            return std::string_view(Found->second);
        };
    }
};

std::string OpeningError(const std::string& Bytes)
{
    TTestModule M;
    M.Resources["T"] = Bytes;
    try {
        TEsStringResource Reader(M.Module(), "T");
    } catch (const ETpsStringResourceError& E) {
        return E.Message();
    }
    return "opened";
}

} // namespace

TEST(EsStringResource, TheLibraryTableGivesItsTextsAndNothingForTheGaps)
{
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
        const std::optional<std::string_view> Bytes = FindResource(RT_RCDATA, T.Name);
        ASSERT_TRUE(Bytes.has_value()) << T.Name;
        ASSERT_GE(Bytes->size(), 20u);
        EXPECT_EQ(Bytes->substr(4, 4), Le32(T.Rows)) << T.Name;
        EXPECT_EQ(Bytes->substr(8, 4), Le32(static_cast<std::uint32_t>(T.First))) << T.Name;
        EXPECT_EQ(Bytes->substr(8 + 12 * (T.Rows - 1), 4), Le32(static_cast<std::uint32_t>(T.Last)))
            << T.Name;
    }
    const std::vector<std::string> Own = {
        "String not found: %d", "Cannot lock resource", "String resource not found: %s",
        "Unable to open string resource: %s", "Invalid string resource"};
    for (std::size_t I = 0; I < Own.size(); ++I)
        EXPECT_EQ(EsSrMgrStrings().GetString(static_cast<std::int32_t>(I + 1)), Own[I]);
}

TEST(EsStringResource, AMissingTableIsNamedAndAMissingIdRaisesOnlyWhenAskedTo)
{
    TTestModule M;
    try {
        TEsStringResource Reader(M.Module(), "NO_SUCH_TABLE");
        FAIL() << "opened";
    } catch (const ETpsStringResourceError& E) {
        EXPECT_EQ(E.Message(), "String resource not found: NO_SUCH_TABLE");
    }
    // An empty module stands for the program's own.
    TEsStringResource Own(TResourceModule(), "ESSENTIALS_STRINGS_ENGLISH");
    EXPECT_EQ(Own.GetString(12), "Blue");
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
    M.Resources["T"] = Table("-5=first\n1=Gr\xC3\xBCn\n400=last\n");
    TEsStringResource Reader(M.Module(), "T");
    EXPECT_EQ(Reader.GetString(-5), "first");
    EXPECT_EQ(Reader.GetString(1), "Gr\xC3\xBCn");
    EXPECT_EQ(Reader.GetString(400), "last");
    EXPECT_EQ(Reader.GetString(2), "");
}

TEST(EsStringResource, ABadTableIsRefusedAtOpening)
{
    const std::string Good = Table("1=ab\n2=c\n"); // texts at 32 (2 units) and 36 (1 unit)
    ASSERT_EQ(Good.size(), 38u);
    auto Patched = [&](std::size_t At, std::uint32_t Value) {
        std::string S = Good;
        S.replace(At, 4, Le32(Value));
        return S;
    };
    struct TCase {
        const char* What;
        std::string Bytes;
    };
    const std::vector<TCase> Cases = {
        {"wrong magic", "STR1" + Good.substr(4)},
        {"magic in lower case", "str0" + Good.substr(4)},
        {"shorter than the header", std::string("STR0\x01", 5)},
        {"nothing at all", ""},
        {"count past the end", Patched(4, 3)},
        {"a huge count", Patched(4, 0x7FFFFFFF)},
        {"a negative count", Patched(4, 0xFFFFFFFF)},
        {"ids out of order", Patched(20, 0)},
        {"a repeated id", Patched(20, 1)},
        {"offset past the end", Patched(24, 39)},
        {"a negative offset", Patched(24, 0xFFFFFFF0)},
        {"a text inside the index", Patched(12, 8)},
        {"length past the end", Patched(28, 2)},
        {"a length overflowing", Patched(28, 0x7FFFFFFF)},
        {"negative length", Patched(28, 0xFFFFFFFF)},
        {"the last text cut short", Good.substr(0, 37)},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(OpeningError(Case.Bytes), "Invalid string resource") << Case.What;
    EXPECT_EQ(OpeningError(Good), "opened");
}
